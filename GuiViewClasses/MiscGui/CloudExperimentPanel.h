#pragma once
#include <wx/panel.h>

class wxDocManager;
class wxStaticText;

namespace Quorvel {
class QVExperiment;
class QVRunTaskView;
}  // namespace Quorvel

// The task wizard of a task view.
class CloudExperimentPanel : public wxPanel {
 public:
  CloudExperimentPanel(Quorvel::QVRunTaskView* view, Quorvel::QVExperiment* experiment, wxDocManager* manager,
                       wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

  // A task code given on the command line, looked up at once.
  void StartWithTaskIdFromCommandLine(int taskId, bool noUpload);

 private:
  Quorvel::QVRunTaskView* m_view;
  Quorvel::QVExperiment* m_experiment;
  wxDocManager* m_manager;
  wxStaticText* m_prompt;
};
