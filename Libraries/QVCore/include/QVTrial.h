#pragma once
#include "MetaTFPredicate.h"
#include "QVElement.h"

namespace Quorvel {

// A trial: the events it presents, in order, the rules it runs and the tags
// attached to it.
class QVTrial : public QVElement, public Interface_UsesRules {
 public:
  explicit QVTrial(QVExperiment* experiment);
  QVTrial(const QVTrial& other, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_Trial; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  QVUsedElements& GetEventsUsedByTheTrial() { return m_events; }
  const QVUsedElements& GetEventsUsedByTheTrial() const { return m_events; }
  QVUsedElements& GetTags() { return m_tags; }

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

 protected:
  std::vector<QVUsedElements*> LinkLists() override { return {&m_events, &m_rules, &m_tags}; }
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;
  void WriteAddedFields(QDataStream& out) const override;
  void ReadAddedFields(QDataStream& in) override;

 private:
  QVUsedElements m_events;
  QVUsedElements m_rules;
  QVUsedElements m_tags;
  MetaTFPredicatePtr m_whenToPresent;
};

}  // namespace Quorvel
