/*
 * Defines an experiment element whose text value is the folder of its owner's file, worked out
 * anew on each request rather than stored.
 */
#include "QVExperimentVariable.h"

#include "QVExperiment.h"

#include <wx/filename.h>

namespace Quorvel {

QVExperimentVariable::QVExperimentVariable(QVExperiment* experiment, int variableId, const wxString& name)
    : QVElement(nullptr, QVElementType_ExperimentVariable) {
  SetOwner(experiment);
  SetID(variableId);
  SetName(name);
}

QVExperimentVariable::QVExperimentVariable(const QVExperimentVariable& other, QVExperiment* experiment)
    : QVElement(other, experiment) {}

Minimal_QVElement* QVExperimentVariable::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVExperimentVariable(*this, target);
}

// An experiment without a file name, or no owner at all, gives an empty folder; the quoted form of
// that is a bare pair of quotes, not an empty string.
wxString QVExperimentVariable::GetValueAsText(bool quoted) const {
  const QVExperiment* experiment = GetOwnerExperiment();
  const wxString file = experiment ? experiment->GetFilename() : wxString();
  const wxString folder = file.empty() ? wxString() : wxFileName(file).GetPath();
  return quoted ? "\"" + folder + "\"" : folder;
}

}  // namespace Quorvel
