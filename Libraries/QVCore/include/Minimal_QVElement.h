#pragma once
#include "QVElementType.h"

#include <wx/string.h>

#include <memory>
#include <set>

class QDataStream;

namespace Quorvel {

class QVExperiment;

// Resolves, after a document is read, the ids by which its elements refer to
// others outside their link lists (an event's stimulus list, a tag's set, the
// tags of a list item...). A reference the experiment does not hold is
// dropped, and each kind of element found missing is reported once.
class ReferenceResolution {
 public:
  explicit ReferenceResolution(const QVExperiment& experiment) : m_experiment(experiment) {}
  // True when the experiment holds that element; otherwise notes it missing.
  bool Holds(int elementType, int id);
  // One warning per kind of element found missing.
  void Report() const;
  // The warning for links or references to a missing element of that type.
  static void WarnUnresolved(int elementType);

 private:
  const QVExperiment& m_experiment;
  std::set<int> m_missingTypes;
};

// Base of every experiment element: an id unique within its kind, a name and
// notes, and the experiment it belongs to.
class Minimal_QVElement {
 public:
  virtual ~Minimal_QVElement();

  virtual int GetID() const { return m_id; }
  virtual int GetElementType() const = 0;
  virtual wxString GetElementTypeName(NounForm form) const;
  virtual wxString GetName() const { return m_name; }
  virtual void SetName(const wxString& name) { m_name = name; }
  virtual wxString GetNotes() const { return m_notes ? *m_notes : wxString(); }
  virtual void SetNotes(const wxString& notes);
  virtual void SetOwner(QVExperiment* owner) { m_owner = owner; }
  virtual QVExperiment* GetOwnerExperiment() const { return m_owner; }

  // A copy of this element that belongs to `target` (an expanded experiment);
  // it keeps this element's id. The caller owns it.
  virtual Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const = 0;

  // On while an editor works on this element as a working copy: the deletion
  // manager then removes from it the links to elements it deletes, as it does
  // for the elements of the experiment.
  virtual void EnableNotificationsIfAnyDeletionsHappenInSubdialogs(bool enable);
  bool AreDeletionNotificationsEnabled() const { return m_deletionNotices; }

  // The commit of an editor: this element takes over the edited copy's state
  // (not its id, not its owner). Throws QVException for a copy of another kind.
  virtual void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) = 0;

  // Whether this element links to `other`; and the removal of those links,
  // run by the deletion manager before `other` goes.
  virtual bool IsUsing(const Minimal_QVElement* other) const;
  virtual void RemoveUsesOf(const Minimal_QVElement* other);

  // Drops the references to elements that `resolution` does not find;
  // false when this element cannot stand without what it refers to.
  virtual bool DropUnresolvedReferences(ReferenceResolution&) { return true; }

  // Puts this element at the end of its experiment's list of its kind; false
  // without an experiment or when the list already holds its id.
  bool AddSelfToExperimentList();
  // A copy with a fresh id of the owner experiment, inserted into its list
  // at `position` (-1: the end); the experiment owns it. Null without one.
  Minimal_QVElement* CloneElement(int position);

  // The document reader sets the stored id; elements already in a list keep theirs.
  void SetID(int id) { m_id = id; }

  // The element's document record: the fields of the first format version,
  // then the fields added since, which records of that version lack.
  void WriteFields(QDataStream& out) const;
  void ReadFields(QDataStream& in);

 protected:
  // A new element: the experiment assigns the id (none when null).
  Minimal_QVElement(QVExperiment* experiment, int elementType);
  // A copy for `experiment`; with null, a working copy that still answers the
  // source's experiment.
  Minimal_QVElement(const Minimal_QVElement& other, QVExperiment* experiment);
  Minimal_QVElement& operator=(const Minimal_QVElement&) = delete;

  // Derived kinds chain to their base first and append their own fields.
  virtual void WriteCoreFields(QDataStream& out) const;
  virtual void ReadCoreFields(QDataStream& in);
  virtual void WriteAddedFields(QDataStream&) const {}
  virtual void ReadAddedFields(QDataStream&) {}

  // The shared part of the commit.
  void TakeOverMinimalState(const Minimal_QVElement& editedCopy);

 private:
  int m_id = -1;
  bool m_deletionNotices = false;
  wxString m_name;
  // Few elements have notes: those without keep no string for them.
  std::unique_ptr<wxString> m_notes;
  QVExperiment* m_owner = nullptr;
};

}  // namespace Quorvel
