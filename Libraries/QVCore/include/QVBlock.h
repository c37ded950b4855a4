#pragma once
#include "MetaTFPredicate.h"
#include "QVElement.h"

#include <cstdint>

namespace Quorvel {

// Looping codes of a block.
enum BlockLooping {
  BlockLooping_None = 81,     // the trials are presented once
  BlockLooping_NTimes = 82,   // presented m_LoopCount times
  BlockLooping_Forever = 83,
};

// A block: the trials it presents, in order, the rules it runs, how it
// repeats them and the extra actions that stop or pause it.
class QVBlock : public QVElement, public Interface_UsesRules {
 public:
  enum TimeLimitExtraActionUnits { Units_Seconds = 91, Units_Milliseconds = 92 };

  explicit QVBlock(QVExperiment* experiment);
  QVBlock(const QVBlock& other, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_Block; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  QVUsedElements& GetTrialsUsedByTheBlock() { return m_trials; }
  const QVUsedElements& GetTrialsUsedByTheBlock() const { return m_trials; }
  unsigned GetNumberOfUsedTrials() const { return static_cast<unsigned>(m_trials.GetCount()); }
  unsigned GetNumberOfUsedRules() const { return static_cast<unsigned>(m_rules.GetCount()); }

  bool ContainsThisRule(const QVElement* rule) const override { return m_rules.ContainsElement(rule); }
  void ReorderRulesToMatchOrderingInOwnerExperiment() override { m_rules.ReorderToMatchExperimentOrder(); }
  void AddChildRule(QVElement* rule) override { m_rules.AddElement(rule, 0); }
  void RemoveUsedRule(QVElement* rule) override { m_rules.RemoveElement(rule); }
  QVUsedElements& GetUsedRules() override { return m_rules; }

  // When the block is presented; none: always. Both hand out copies.
  void ReplaceWhenToPresentExpression(const boost::shared_ptr<const MetaTFPredicate>& predicate) {
    m_whenToPresent = CopyOfPredicate(predicate);
  }
  MetaTFPredicatePtr GetCopyOfExpressionOrElseNull(QVExperiment*) const { return CopyOfPredicate(m_whenToPresent); }
  const MetaTFPredicatePtr& GetWhenToPresentExpression() const { return m_whenToPresent; }
  bool IsUsing(const Minimal_QVElement* other) const override;
  void RemoveUsesOf(const Minimal_QVElement* other) override;
  bool DropUnresolvedReferences(ReferenceResolution& resolution) override;
  // The block's trials draw their stimulus-list items from one shuffled pool.
  void SetJumbleStimListsTogether(bool jumble) { m_jumbleLists = jumble; }
  bool GetListJumblingSetting() const { return m_jumbleLists; }

  void SetTimeLimitExtraActionSettings(bool on, unsigned value, TimeLimitExtraActionUnits units);
  void GetTimeLimitExtraActionSettings(bool& on, unsigned& value, TimeLimitExtraActionUnits& units) const;
  void SetTrialLimitExtraActionSettings(bool on, unsigned trials);
  void GetTrialLimitExtraActionSettings(bool& on, unsigned& trials) const;
  void SetPauseExtraActionSettings(bool on, unsigned everyTrials, const wxString& message);
  void GetPauseExtraActionSettings(bool& on, unsigned& everyTrials, wxString& message) const;

  // Names of the block's trials that use stimulus lists and shuffle them.
  void GetListOfTrialsUsingListAccessRandomization(std::vector<wxString>& names);

  // Read and written directly by the editor; stored as given, -1 included.
  std::int32_t m_LoopingCode = BlockLooping_None;
  std::int32_t m_LoopCount = 2;

 protected:
  std::vector<QVUsedElements*> LinkLists() override { return {&m_trials, &m_rules}; }
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;
  void WriteAddedFields(QDataStream& out) const override;
  void ReadAddedFields(QDataStream& in) override;

 private:
  void TakeOverBlockSettings(const QVBlock& other);

  QVUsedElements m_trials;
  QVUsedElements m_rules;
  MetaTFPredicatePtr m_whenToPresent;
  bool m_jumbleLists = false;
  bool m_timeLimitOn = false;
  unsigned m_timeLimit = 20;
  TimeLimitExtraActionUnits m_timeLimitUnits = Units_Seconds;
  bool m_trialLimitOn = false;
  unsigned m_trialLimit = 20;
  bool m_pauseOn = false;
  unsigned m_pauseEvery = 50;
  wxString m_pauseMessage;
};

}  // namespace Quorvel
