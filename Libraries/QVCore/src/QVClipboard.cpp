/*
 * Keeps one process-wide set of copied elements, all of one type, and makes new instances of them
 * for pasting. Copies are clones without an experiment, so each paste clones them again for its
 * target.
 */
#include "QVClipboard.h"

#include "Minimal_QVElement.h"
#include "QVExperiment.h"

namespace Quorvel {

QVClipboard& QVClipboard::GetRef() {
  static QVClipboard clipboard;
  return clipboard;
}

bool QVClipboard::TryToAdd(const Minimal_QVElement* element) {
  if (!element) return false;
  // Comparing with the first copy is enough, since every later one passed this same test.
  if (!m_copies.empty() && m_copies.front()->GetElementType() != element->GetElementType()) return false;
  std::unique_ptr<Minimal_QVElement> copy(element->CloneElementFor_EXPANDED_Experiment(nullptr));
  // The copy outlives its experiment; it belongs to none.
  copy->SetOwner(nullptr);
  m_copies.push_back(std::move(copy));
  return true;
}

bool QVClipboard::IsPasteEnabledForType(int elementType) const {
  return !m_copies.empty() && m_copies.front()->GetElementType() == elementType;
}

std::vector<Minimal_QVElement*> QVClipboard::GetNewInstances(QVExperiment* target) const {
  std::vector<Minimal_QVElement*> instances;
  if (!target) return instances;
  for (const auto& copy : m_copies) {
    Minimal_QVElement* instance = copy->CloneElementFor_EXPANDED_Experiment(target);
    instance->SetOwner(target);
    // Each instance takes a new id from the target, so pasting twice yields distinct elements.
    // Adding them to the experiment is left to the caller.
    instance->SetID(target->TakeNewElementID(instance->GetElementType()));
    instances.push_back(instance);
  }
  return instances;
}

}  // namespace Quorvel
