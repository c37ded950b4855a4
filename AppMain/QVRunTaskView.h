#pragma once
#include <wx/docmdi.h>
#include <wx/docview.h>

class CloudExperimentPanel;

namespace Quorvel {

class QVExperiment;

// What a call of RunTask did, so that no caller mistakes a refused or empty
// run, or a data file left from an earlier run, for a new one.
enum class RunTaskOutcome {
  Refused,       // another run was in progress
  NothingToRun,  // the experiment did not build into a runnable one
  Completed,
  Cancelled,     // the participant cancelled the run
  Failed,        // the run could not go on (its data file could not be written); the reason was shown
};

struct RunTaskResult {
  RunTaskOutcome outcome = RunTaskOutcome::Refused;
  // The group the engine ran, which the data file names; -1 when none ran.
  int ranGroupId = -1;
};

// The view of an experiment document: a child frame holding the task wizard.
class QVRunTaskView : public wxView {
 public:
  QVRunTaskView() = default;
  ~QVRunTaskView() override;

  void OnDraw(wxDC*) override {}
  bool OnCreate(wxDocument* document, long flags) override;
  bool OnClose(bool deleteWindow) override;
  // The tab follows the document's file name.
  void OnChangeFilename() override;

  // Runs the view's experiment with the group of that id (or its only group)
  // through the engine, background work suspended; returns when the run ended.
  RunTaskResult RunTask(const wxString& dataFile, int groupId, bool save);
  static bool IsRunInProgress();

  void RaiseChildFrame();
  bool CloseTopWindow();
  // The view goes away at the next idle event, after the caller's handler returned.
  void RequestClose() { m_closeRequested = true; }

  CloudExperimentPanel* GetPanel() const { return m_panel; }
  wxDocMDIChildFrame* GetChildFrame() const { return m_childFrame; }

 private:
  void OnIdle(wxIdleEvent& event);

  CloudExperimentPanel* m_panel = nullptr;
  wxDocMDIChildFrame* m_childFrame = nullptr;
  bool m_closeRequested = false;

  wxDECLARE_DYNAMIC_CLASS(QVRunTaskView);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
