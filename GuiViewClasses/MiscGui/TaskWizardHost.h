#pragma once
#include <wx/string.h>

class wxWindow;

namespace Quorvel {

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

// What the task wizard asks of the document view that holds it.
class ITaskWizardHost {
 public:
  virtual ~ITaskWizardHost() = default;
  // The window the wizard is placed in.
  virtual wxWindow* GetHostFrame() = 0;
  // Runs the view's experiment with the group of that id (or its only group)
  // through the engine, background work suspended; returns when the run ended.
  virtual RunTaskResult RunTask(const wxString& dataFile, int groupId, bool save) = 0;
  virtual void RaiseChildFrame() = 0;
  virtual bool CloseTopWindow() = 0;
  // The view goes away at the next idle event, after the caller's handler returned.
  virtual void RequestClose() = 0;
};

}  // namespace Quorvel
