#pragma once
#include "QVElement.h"

namespace Quorvel {

class QVTag;

// A set of tags, and what its tags are attached to.
class QVTagSet : public QVElement {
 public:
  enum TagsetContext { TagsetContext_Trial = 0, TagsetContext_EventOrListItem = 1 };

  explicit QVTagSet(QVExperiment* experiment);
  QVTagSet(const QVTagSet& other, QVExperiment* experiment);
  // The editors' working copy; the caller owns it.
  static QVTagSet* CreateTemporary_CallerMustDelete(const QVTagSet* element, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_TagSet; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  void SetContext(TagsetContext context) { m_Context = context; }
  bool ContextIsEvent() const { return m_Context == TagsetContext_EventOrListItem; }

  using QVElement::IsUsing;
  // True when the set holds `tag`; `isTag`, when given, tells whether the
  // element is a tag at all.
  bool IsUsing(const Minimal_QVElement& tag, bool* isTag) const;

  // The set's tags, in order.
  QVUsedElements& GetCollectionOfUsedTags_deprecated() { return m_tags; }
  int GetNumberOfUsedTags() const { return m_tags.GetCount(); }
  // Makes the tag one of this set's, at the end.
  void AdoptTag(QVTag* tag);
  // A new tag of this set's experiment with that name, appended to the
  // experiment's tags and, at `position` (-1: the end), to this set's.
  QVTag* AddTag(const wxString& name, int position);

  TagsetContext m_Context = TagsetContext_Trial;

 protected:
  std::vector<QVUsedElements*> LinkLists() override { return {&m_tags}; }
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;

 private:
  QVUsedElements m_tags;
};

// One tag of a tag set.
class QVTag : public QVElement {
 public:
  explicit QVTag(QVExperiment* experiment);
  QVTag(const QVTag& other, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_Tag; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  int GetParentIdFromTagId() const override { return m_tagSetId; }
  void SetParentTagSetId(int id) { m_tagSetId = id; }
  // Null when the set is gone.
  QVTagSet* GetParentTagset_CallerMustCheckForNull() const;
  // "Set: Tag", or the tag's own name when it has no set.
  wxString GetLongName_PrependsTagSetNameToTag() const;
  // A tag of a set that is missing goes with it.
  bool DropUnresolvedReferences(ReferenceResolution& resolution) override;

 protected:
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;

 private:
  int m_tagSetId = -1;
};

}  // namespace Quorvel
