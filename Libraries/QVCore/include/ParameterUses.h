#pragma once
// The rules and feedback of an experiment that name a parameter: blocks' and
// trials' conditions, rules, and events' feedback actions, also in the
// working copies that editors hold.
#include <wx/string.h>

namespace Quorvel {

class QVExperiment;

void RenameParameterUses(QVExperiment& experiment, const wxString& oldName, const wxString& newName);
// How many elements use the parameter.
int CountParameterUsers(QVExperiment& experiment, const wxString& name);
// Criteria and actions naming the parameter go.
void RemoveParameterUses(QVExperiment& experiment, const wxString& name);

}  // namespace Quorvel
