#pragma once
#include "MetaTFPredicate.h"
#include "QVElement.h"

namespace Quorvel {

// A block: the trials it presents, in order, and the rules it runs.
class QVBlock : public QVElement, public Interface_UsesRules {
 public:
  explicit QVBlock(QVExperiment* experiment);
  QVBlock(const QVBlock& other, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_Block; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  QVUsedElements& GetTrialsUsedByTheBlock() { return m_trials; }
  const QVUsedElements& GetTrialsUsedByTheBlock() const { return m_trials; }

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

 protected:
  std::vector<QVUsedElements*> LinkLists() override { return {&m_trials, &m_rules}; }
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;
  void WriteAddedFields(QDataStream& out) const override;
  void ReadAddedFields(QDataStream& in) override;

 private:
  QVUsedElements m_trials;
  QVUsedElements m_rules;
  MetaTFPredicatePtr m_whenToPresent;
};

}  // namespace Quorvel
