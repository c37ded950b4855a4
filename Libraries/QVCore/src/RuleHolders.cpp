// The rule conditions and feedback that blocks, trials and events hold: the
// elements they name count as used, and go from them with the element.
#include "QVBlock.h"
#include "QVEvent.h"
#include "QVTrial.h"

namespace Quorvel {

namespace {

// A null element or a holder without a condition counts as not using it. The match goes by element
// type and ID together, not by pointer.
bool PredicateUses(const MetaTFPredicatePtr& predicate, const Minimal_QVElement* other) {
  return other && predicate && predicate->UsesElement(other->GetElementType(), other->GetID());
}

void RemoveFromPredicate(const MetaTFPredicatePtr& predicate, const Minimal_QVElement* other) {
  if (other && predicate) predicate->RemoveUsesOfElement(other->GetElementType(), other->GetID());
}

}  // namespace

bool QVBlock::IsUsing(const Minimal_QVElement* other) const {
  return QVElement::IsUsing(other) || PredicateUses(m_whenToPresent, other);
}

// The base class drops its own uses first, then the condition is edited in place; m_whenToPresent
// itself stays set.
void QVBlock::RemoveUsesOf(const Minimal_QVElement* other) {
  QVElement::RemoveUsesOf(other);
  RemoveFromPredicate(m_whenToPresent, other);
}

bool QVTrial::IsUsing(const Minimal_QVElement* other) const {
  return QVElement::IsUsing(other) || PredicateUses(m_whenToPresent, other);
}

void QVTrial::RemoveUsesOf(const Minimal_QVElement* other) {
  QVElement::RemoveUsesOf(other);
  RemoveFromPredicate(m_whenToPresent, other);
}

// Returns true with or without a condition, so the result says nothing about what was dropped.
bool QVBlock::DropUnresolvedReferences(ReferenceResolution& resolution) {
  if (m_whenToPresent) m_whenToPresent->DropUnresolvedElements(resolution);
  return true;
}

bool QVTrial::DropUnresolvedReferences(ReferenceResolution& resolution) {
  if (m_whenToPresent) m_whenToPresent->DropUnresolvedElements(resolution);
  return true;
}

// The feedback is handed the same experiment in the same call, null included, so that it and the
// event cannot end up naming different ones.
void QVEvent::SetOwner(QVExperiment* owner) {
  QVElement::SetOwner(owner);
  m_feedback.SetExperiment(owner);
}

}  // namespace Quorvel
