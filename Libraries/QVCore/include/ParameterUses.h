#pragma once
// The rules and feedback of an experiment that name a parameter (or a trial
// variable's level): blocks' and trials' conditions, rules, and events'
// feedback actions, also in the working copies that editors hold.
#include <wx/string.h>

#include <vector>

namespace Quorvel {

class QVExperiment;

void RenameParameterUses(QVExperiment& experiment, const wxString& oldName, const wxString& newName);
// How many elements use the parameter.
int CountParameterUsers(QVExperiment& experiment, const wxString& name);
// Criteria and actions naming the parameter go.
void RemoveParameterUses(QVExperiment& experiment, const wxString& name);
// The levels of the trial variable `variableId` moved (`newPositions[i]` is
// where the level at position i went, -1 for one deleted): criteria and
// actions naming a deleted level go, the others follow their level.
void FollowLevelMoves(QVExperiment& experiment, int variableId, const std::vector<int>& newPositions);

}  // namespace Quorvel
