#pragma once
#include "Minimal_QVElement.h"
#include "QVUsedElements.h"

#include <vector>

namespace Quorvel {

// Randomisation codes of an element's children.
enum WhenToRandomize {
  WhenToRandomize_Unset = -1,
  WhenToRandomize_OncePerGroup = 61,
  WhenToRandomize_OncePerRun = 62,
  WhenToRandomize_EveryPresentation = 63,
};

// The full element interface: a sort key, randomisation settings and links
// to other elements.
class QVElement : public Minimal_QVElement {
 public:
  // The kinds' names by element-type code (empty for unused codes).
  static const wchar_t* const m_ElementTypeName[QVElementType_CodeCount];

  int GetSortKey() const { return m_sortKey; }
  void SetSortKey(int key) { m_sortKey = key; }

  bool GetRandomizationFlag() const { return m_randomize; }
  void SetRandomizationFlag(bool randomize) { m_randomize = randomize; }
  int GetWhenToRandomizeParam() const { return m_whenToRandomize; }
  void SetWhenToRandomizeParam(int code) { m_whenToRandomize = code; }

  // The number the engine gives an element while it randomises its siblings.
  int GetChildNumForRandomization() const { return m_childNumForRandomization; }
  void SetChildNumForRandomization(int number) { m_childNumForRandomization = number; }

  // Marks an element picked for a run or a preview; never stored.
  void SetSelected(bool selected) { m_selected = selected; }
  bool IsSelected() const { return m_selected; }

  // Appends `child` to the list of this element's children of its kind (the
  // blocks of a group, the trials of a block, the events of a trial) with
  // `extra`; false when this element has no such list or refuses it.
  virtual bool AddChildElement(QVElement* child, int extra);

  // For a tag, the id of its tag set; -1 for every other element.
  virtual int GetParentIdFromTagId() const { return -1; }

  // Resolves every link again and drops those to elements the experiment no
  // longer holds, one warning each.
  virtual void RefreshChildElementPointers();

  void SetOwner(QVExperiment* owner) override;
  bool IsUsing(const Minimal_QVElement* other) const override;
  void RemoveUsesOf(const Minimal_QVElement* other) override;

 protected:
  QVElement(QVExperiment* experiment, int elementType) : Minimal_QVElement(experiment, elementType) {}
  QVElement(const QVElement& other, QVExperiment* experiment);

  // The element's lists of links, in the order they are stored.
  virtual std::vector<QVUsedElements*> LinkLists() { return {}; }
  std::vector<const QVUsedElements*> LinkLists() const;

  void TakeOverElementState(const QVElement& editedCopy);
  // Each list takes over the copy's links, resolved in this element's experiment.
  void TakeOverLinks(QVElement& editedCopy);

  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;
  void WriteAddedFields(QDataStream& out) const override;
  void ReadAddedFields(QDataStream& in) override;

  // Reads a stored list into `links`; throws QVException when it links
  // another kind than the list is for.
  void ReadLinks(QDataStream& in, QVUsedElements& links) const;

 private:
  int m_sortKey = 0;
  int m_whenToRandomize = WhenToRandomize_Unset;
  int m_childNumForRandomization = 0;
  bool m_randomize = false;
  bool m_selected = false;
};

// Blocks and trials run rules (element type 4).
class Interface_UsesRules {
 public:
  virtual ~Interface_UsesRules() = default;
  virtual bool ContainsThisRule(const QVElement* rule) const = 0;
  // Orders the used rules as the experiment orders its rules.
  virtual void ReorderRulesToMatchOrderingInOwnerExperiment() = 0;
  // Both are harmless when repeated.
  virtual void AddChildRule(QVElement* rule) = 0;
  virtual void RemoveUsedRule(QVElement* rule) = 0;
  virtual QVUsedElements& GetUsedRules() = 0;
};

}  // namespace Quorvel
