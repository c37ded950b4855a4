#include "ParameterUses.h"

#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVRule.h"
#include "QVTrial.h"

#include <functional>

namespace Quorvel {

namespace {

// What an element holds that may name parameters.
struct ParameterHolders {
  MetaTFPredicate* predicate = nullptr;
  QVActionList* actions = nullptr;
  QVFeedbackSet* feedback = nullptr;

  bool Uses(const wxString& name) const {
    return (predicate && predicate->UsesParameter(name)) || (actions && actions->UsesParameter(name)) ||
           (feedback && feedback->UsesParameter(name));
  }
};

ParameterHolders HoldersOf(Minimal_QVElement* element) {
  ParameterHolders holders;
  if (auto* rule = dynamic_cast<QVRule*>(element)) {
    holders.predicate = rule->GetPredicate().get();
    holders.actions = rule->GetActionList().get();
  } else if (auto* block = dynamic_cast<QVBlock*>(element)) {
    holders.predicate = block->GetWhenToPresentExpression().get();
  } else if (auto* trial = dynamic_cast<QVTrial*>(element)) {
    holders.predicate = trial->GetWhenToPresentExpression().get();
  } else if (auto* event = dynamic_cast<QVEvent*>(element)) {
    holders.feedback = &event->GetFeedbackSet();
  }
  return holders;
}

// The experiment's elements, then the editors' working copies.
void ForEachHolder(QVExperiment& experiment, const std::function<void(const ParameterHolders&)>& visit) {
  for (int type : {QVElementType_Rule, QVElementType_Block, QVElementType_Trial, QVElementType_Event})
    for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(type)) visit(HoldersOf(element));
  for (Minimal_QVElement* copy : experiment.GetDeletionListeners()) visit(HoldersOf(copy));
}

}  // namespace

void RenameParameterUses(QVExperiment& experiment, const wxString& oldName, const wxString& newName) {
  ForEachHolder(experiment, [&](const ParameterHolders& holders) {
    if (holders.predicate) holders.predicate->RenameParameter(oldName, newName);
    if (holders.actions) holders.actions->RenameParameter(oldName, newName);
    if (holders.feedback) holders.feedback->RenameParameter(oldName, newName);
  });
}

int CountParameterUsers(QVExperiment& experiment, const wxString& name) {
  int users = 0;
  for (int type : {QVElementType_Rule, QVElementType_Block, QVElementType_Trial, QVElementType_Event})
    for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(type))
      if (HoldersOf(element).Uses(name)) ++users;
  return users;
}

void RemoveParameterUses(QVExperiment& experiment, const wxString& name) {
  ForEachHolder(experiment, [&](const ParameterHolders& holders) {
    if (holders.predicate) holders.predicate->RemoveUsesOfParameter(name);
    if (holders.actions) holders.actions->RemoveUsesOfParameter(name);
    if (holders.feedback) holders.feedback->RemoveUsesOfParameter(name);
  });
}

void FollowLevelMoves(QVExperiment& experiment, int variableId, const std::vector<int>& newPositions) {
  ForEachHolder(experiment, [&](const ParameterHolders& holders) {
    if (holders.predicate) holders.predicate->FollowLevelMoves(variableId, newPositions);
    if (holders.actions) holders.actions->FollowLevelMoves(variableId, newPositions);
    if (holders.feedback) holders.feedback->FollowLevelMoves(variableId, newPositions);
  });
}

}  // namespace Quorvel
