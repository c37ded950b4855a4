#pragma once
#include "MetaTFPredicate.h"
#include "QVActionList.h"
#include "QVElement.h"

namespace Quorvel {

// A rule that blocks or trials run: when its condition holds (always, with
// none), its actions run. A rule belongs to the experiment and is either a
// block rule or a trial rule.
class QVRule : public QVElement {
 public:
  explicit QVRule(QVExperiment* experiment);
  QVRule(const QVRule& other, QVExperiment* experiment);

  // A new rule in the experiment's list of rules, for the elements of type
  // `ownerKind` (blocks 0, trials 1), with a copy of `predicate` (none:
  // always) and no actions. With `numberTakenName` a name in use gets the
  // next free number, otherwise a name in use (or an empty one) makes no
  // rule; `markModified` marks the document modified. Null when no rule was made.
  static QVRule* FactoryFunction_GetQVRule_AlreadyAddedToExperiment_v5(
      const wxString& name, QVExperiment* experiment, int ownerKind,
      const boost::shared_ptr<const MetaTFPredicate>& predicate, bool numberTakenName, bool markModified);

  int GetElementType() const override { return QVElementType_Rule; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  bool IsUsedWithBlocks() const { return m_ownerKind == QVElementType_Block; }
  int GetOwnerKind() const { return m_ownerKind; }
  void SetOwnerKind(int ownerKind) { m_ownerKind = ownerKind; }

  // A copy of the condition; empty for "always".
  MetaTFPredicatePtr GetCopyOfExpression() const { return CopyOfPredicate(m_predicate); }
  // The rule keeps a copy; none means "always".
  void SetMetaTFPredicate(const boost::shared_ptr<const MetaTFPredicate>& predicate);
  const MetaTFPredicatePtr& GetPredicate() const { return m_predicate; }

  boost::shared_ptr<std::vector<OrderFormForActionCreation>> GetOrderFormsToShowActionsInGUI() const {
    return m_actions->GetOrderFormsToShowActionsInGUI();
  }
  // The rule keeps a copy; none leaves it without actions.
  void ReplaceActionsWithNewList(const boost::shared_ptr<const QVActionList>& actions);
  const QVActionListPtr& GetActionList() const { return m_actions; }

  bool IsUsing(const Minimal_QVElement* other) const override;
  void RemoveUsesOf(const Minimal_QVElement* other) override;
  bool DropUnresolvedReferences(ReferenceResolution& resolution) override;

 protected:
  void WriteAddedFields(QDataStream& out) const override;
  void ReadAddedFields(QDataStream& in) override;

 private:
  int m_ownerKind = QVElementType_Trial;
  MetaTFPredicatePtr m_predicate;
  QVActionListPtr m_actions;
};

}  // namespace Quorvel
