#pragma once
#include "QVElement.h"

namespace Quorvel {

// A variable the experiment itself provides (element kind 10), such as the
// folder it is saved in. Its value follows the experiment; it is not stored.
class QVExperimentVariable : public QVElement {
 public:
  // The variable ids, which are also the elements' ids.
  enum VariableId { FolderPathID = 44 };

  QVExperimentVariable(QVExperiment* experiment, int variableId, const wxString& name);
  QVExperimentVariable(const QVExperimentVariable& other, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_ExperimentVariable; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  // Its value is the experiment's, not an editor's.
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement*) override {}

  // The folder path: the folder of the experiment's file, empty while it
  // has none. With `quoted`, in double quotes.
  wxString GetValueAsText(bool quoted) const;
};

}  // namespace Quorvel
