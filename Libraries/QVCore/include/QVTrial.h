#pragma once
#include "MetaTFPredicate.h"
#include "ListAccessHelper.h"
#include "QVElement.h"

#include <cstddef>

namespace Quorvel {

// The trial side of stimulus lists: how many distinct lists its events use.
class Interface_ContainsZeroToManyStimlists {
 public:
  virtual ~Interface_ContainsZeroToManyStimlists() = default;
  virtual std::size_t CountStimlists() const = 0;
};

// A trial: the events it presents, in order, the rules it runs, the tags
// attached to it, its list access, pacing and event randomisation.
class QVTrial : public QVElement, public Interface_UsesRules, public Interface_ContainsZeroToManyStimlists {
 public:
  explicit QVTrial(QVExperiment* experiment);
  QVTrial(const QVTrial& other, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_Trial; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  QVUsedElements& GetEventsUsedByTheTrial() { return m_events; }
  const QVUsedElements& GetEventsUsedByTheTrial() const { return m_events; }
  QVUsedElements& GetTags() { return m_tags; }
  // With 1: the trial's tags.
  QVUsedElements& GetListOfChildrenOfThisTrial_deprecated(int which);
  unsigned GetNumberOfUsedEvents() const { return static_cast<unsigned>(m_events.GetCount()); }
  unsigned GetNumberOfUsedRules() const { return static_cast<unsigned>(m_rules.GetCount()); }

  bool ContainsThisRule(const QVElement* rule) const override { return m_rules.ContainsElement(rule); }
  void ReorderRulesToMatchOrderingInOwnerExperiment() override { m_rules.ReorderToMatchExperimentOrder(); }
  void AddChildRule(QVElement* rule) override { m_rules.AddElement(rule, 0); }
  void RemoveUsedRule(QVElement* rule) override { m_rules.RemoveElement(rule); }
  QVUsedElements& GetUsedRules() override { return m_rules; }

  // When the trial is presented; none: always. Both hand out copies.
  void ReplaceWhenToPresentExpression(const boost::shared_ptr<const MetaTFPredicate>& predicate) {
    m_whenToPresent = CopyOfPredicate(predicate);
  }
  MetaTFPredicatePtr GetCopyOfExpressionOrElseNull(QVExperiment*) const { return CopyOfPredicate(m_whenToPresent); }
  const MetaTFPredicatePtr& GetWhenToPresentExpression() const { return m_whenToPresent; }
  bool IsUsing(const Minimal_QVElement* other) const override;
  void RemoveUsesOf(const Minimal_QVElement* other) override;
  bool DropUnresolvedReferences(ReferenceResolution& resolution) override;
  // The distinct stimulus lists of the trial's list events.
  std::size_t CountStimlists() const override;
  // Answers with the list sizes as they are now.
  const ListAccessHelper& GetReadOnlyReferenceToListAccess() const;
  void SetListAccessConfiguration(int whenToShuffle, int listAccessType);

  bool GetLimitOfRepeatsDueToFeedbackFlag() const { return m_limitRepeats; }
  void SetLimitOfRepeatsDueToFeedbackFlag(bool limit) { m_limitRepeats = limit; }
  unsigned GetLimitOfRepeatsDueToFeedback() const { return m_repeatLimit; }
  void SetNumberOfRepeatsDueToFeedback(unsigned repeats) { m_repeatLimit = repeats; }

  // The next trial starts StartPeriod ms after this one started.
  bool UsingTrialSync() const { return m_trialSync; }
  void SetTrialSyncEnabledness(bool on) { m_trialSync = on; }
  void SetStartPeriod(int ms) { StartPeriod = ms; }

  // Read and written directly by the editor.
  bool ExcludeFirstEventFromRandomization = false;
  bool ExcludeLastEventFromRandomization = false;
  bool NewLevelOnFeedbackRestart = false;
  int StartPeriod = 0;

 protected:
  std::vector<QVUsedElements*> LinkLists() override { return {&m_events, &m_rules, &m_tags}; }
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;
  void WriteAddedFields(QDataStream& out) const override;
  void ReadAddedFields(QDataStream& in) override;

 private:
  void TakeOverTrialSettings(const QVTrial& other);
  std::vector<int> DistinctListIds() const;

  QVUsedElements m_events;
  QVUsedElements m_rules;
  QVUsedElements m_tags;
  MetaTFPredicatePtr m_whenToPresent;
  mutable ListAccessHelper m_listAccess;
  bool m_limitRepeats = false;
  unsigned m_repeatLimit = 0;
  bool m_trialSync = false;
};

}  // namespace Quorvel
