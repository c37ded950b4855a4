/*
 * Joins an optional predicate to a list of actions, for use by blocks or trials. The constructors,
 * setters and editor update copy both parts instead of sharing them with their source. They also
 * leave m_actions non-null, while m_predicate may be null and is checked before use. References to
 * other elements are held as type and id inside these two parts, so questions about use and
 * removals are passed on to them. The experiment's counts of a rule's users are worked out by
 * asking its blocks or trials.
 */
#include "QVRule.h"

#include "QVStreamReading.h"
#include "QVBlock.h"
#include "QVExperiment.h"
#include "QVTrial.h"

#include "QVException.h"

#include <QDataStream>

namespace Quorvel {

QVRule::QVRule(QVExperiment* experiment) : QVElement(experiment, QVElementType_Rule), m_actions(new QVActionList) {}

// The other rule's action list is dereferenced without a check, which relies on every rule having
// one, even if empty.
QVRule::QVRule(const QVRule& other, QVExperiment* experiment)
    : QVElement(other, experiment),
      m_ownerKind(other.m_ownerKind),
      m_predicate(CopyOfPredicate(other.m_predicate)),
      m_actions(new QVActionList(*other.m_actions)) {}

// Returns null for a missing experiment, an empty name, or a taken name when numberTakenName is
// false. Otherwise the rule is already in the experiment's list, and its name may differ from the
// one asked for, so callers should read it back.
QVRule* QVRule::FactoryFunction_GetQVRule_AlreadyAddedToExperiment_v5(
    const wxString& name, QVExperiment* experiment, int ownerKind,
    const boost::shared_ptr<const MetaTFPredicate>& predicate, bool numberTakenName, bool markModified) {
  if (!experiment || name.empty()) return nullptr;
  QVElementsList_Concrete* rules = experiment->GetConcreteListOfType(QVElementType_Rule);
  wxString ruleName = name;
  if (rules->FindByName(name, nullptr)) {
    if (!numberTakenName) return nullptr;
    ruleName = experiment->GetNextAvailableUniqueElementName(name, QVElementType_Rule, wxString());
  }
  auto* rule = new QVRule(experiment);
  rule->SetName(ruleName);
  rule->m_ownerKind = ownerKind;
  rule->SetMetaTFPredicate(predicate);
  // Inserted last, so the list receives a rule whose name, owner kind and predicate are already
  // set.
  rules->InsertElement(rule, -1);
  if (markModified) experiment->Modify(true);
  return rule;
}

Minimal_QVElement* QVRule::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVRule(*this, target);
}

namespace {

// Throws before the caller has changed anything, so a copy of the wrong kind leaves the target
// rule whole.
const QVRule& RuleCopy(const Minimal_QVElement* editedCopy, const QVRule& target) {
  const auto* copy = dynamic_cast<const QVRule*>(editedCopy);
  if (!copy)
    throw QuorvelSDK::QVException(
        wxString::Format("An edited copy of another kind cannot update the rule \"%s\".", target.GetName()));
  return *copy;
}

}  // namespace

void QVRule::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const QVRule& copy = RuleCopy(editedCopy, *this);
  TakeOverElementState(copy);
  m_ownerKind = copy.m_ownerKind;
  m_predicate = CopyOfPredicate(copy.m_predicate);
  // A new list rather than the copy's pointer: the edited copy may live on and be edited again.
  m_actions.reset(new QVActionList(*copy.m_actions));
}

void QVRule::SetMetaTFPredicate(const boost::shared_ptr<const MetaTFPredicate>& predicate) {
  m_predicate = CopyOfPredicate(predicate);
}

// Null clears the actions by installing an empty list, which the methods that use m_actions
// without a check depend on.
void QVRule::ReplaceActionsWithNewList(const boost::shared_ptr<const QVActionList>& actions) {
  m_actions.reset(actions ? new QVActionList(*actions) : new QVActionList);
}

// The base class is asked first, then the predicate and the actions by type and id. A null element
// reaches the base class but is stopped before its type is read.
bool QVRule::IsUsing(const Minimal_QVElement* other) const {
  if (QVElement::IsUsing(other)) return true;
  if (!other) return false;
  return (m_predicate && m_predicate->UsesElement(other->GetElementType(), other->GetID())) ||
         m_actions->UsesElement(other->GetElementType(), other->GetID());
}

void QVRule::RemoveUsesOf(const Minimal_QVElement* other) {
  QVElement::RemoveUsesOf(other);
  if (!other) return;
  if (m_predicate) m_predicate->RemoveUsesOfElement(other->GetElementType(), other->GetID());
  m_actions->RemoveUsesOfElement(other->GetElementType(), other->GetID());
}

// The rule keeps its place even if its predicate or actions lose parts, and the result is true
// whatever was dropped.
bool QVRule::DropUnresolvedReferences(ReferenceResolution& resolution) {
  if (m_predicate) m_predicate->DropUnresolvedElements(resolution);
  m_actions->DropUnresolvedElements(resolution);
  return true;
}

// The predicate may be null, so it goes through WriteOptionalPredicate, the counterpart of the
// reader used in ReadAddedFields.
void QVRule::WriteAddedFields(QDataStream& out) const {
  QVElement::WriteAddedFields(out);
  out << static_cast<qint32>(m_ownerKind);
  WriteOptionalPredicate(out, m_predicate);
  m_actions->WriteTo(out);
}

void QVRule::ReadAddedFields(QDataStream& in) {
  // The base class must take its fields first: only then does the end of the stream tell whether
  // the rule's own fields follow.
  QVElement::ReadAddedFields(in);
  // Rules stored before conditions and actions were kept end here.
  if (in.atEnd()) return;
  const qint32 ownerKind = StreamReading::ReadInt(in, "a rule");
  // The number is checked in a local variable before it reaches m_ownerKind; block and trial are
  // the two kinds accepted.
  if (ownerKind != QVElementType_Block && ownerKind != QVElementType_Trial)
    StreamReading::Refuse(wxString::Format("the rule \"%s\"", GetName()), "is for an unknown kind of element");
  m_ownerKind = ownerKind;
  m_predicate = ReadOptionalPredicate(in);
  m_actions->ReadFrom(in);
}

// The experiment's counts of a rule's users.

namespace {

// Counts elements and not uses, so a block that holds the rule twice adds one. Elements that don't
// implement Interface_UsesRules are passed over.
int CountUsers(QVExperiment& experiment, int elementType, const QVRule* rule) {
  int users = 0;
  for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(elementType))
    if (auto* user = dynamic_cast<Interface_UsesRules*>(element))
      if (user->ContainsThisRule(rule)) ++users;
  return users;
}

}  // namespace

int QVExperiment::HowManyBlocksUseThisRule(const QVRule* rule) { return CountUsers(*this, QVElementType_Block, rule); }

int QVExperiment::HowManyTrialsUseThisRule(const QVRule* rule) { return CountUsers(*this, QVElementType_Trial, rule); }

}  // namespace Quorvel
