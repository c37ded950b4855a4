/*
 * Shows an experiment document in an MDI child frame and runs it. OnCreate builds the frame and
 * its panel, and may start a task named on the command line. RunTask picks the group, has the
 * experiment compiled and runs the result, with background work suspended meanwhile. A requested
 * close waits for the next idle event, and OnClose then takes the windows down.
 */
#include "AppMain/QVRunTaskView.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "AppMain/QVApp.h"
#include "AppMain/QVMainFrame.h"
#include "GuiViewClasses/MiscGui/CloudExperimentPanel.h"
#include "QVCompiledExperiment.h"
#include "QVException.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVPresenter.h"

namespace Quorvel {

wxIMPLEMENT_DYNAMIC_CLASS(QVRunTaskView, wxView);

wxBEGIN_EVENT_TABLE(QVRunTaskView, wxView)
  EVT_IDLE(QVRunTaskView::OnIdle)
wxEND_EVENT_TABLE()

namespace {

// Shared by all views, so a run in one view makes RunTask refuse in every other.
bool g_runInProgress = false;

// The tab shows the document's file name. wxWidgets gives a new document the
// title "unnamedN", which would outlast the name it is given afterwards.
wxString TabTitle(const wxDocument& document) {
  const wxString name = wxFileNameFromPath(document.GetFilename());
  return name.empty() ? document.GetUserReadableName() : name;
}

// Marks a run in progress, background work suspended, until the run ends,
// also by an exception.
class RunScope {
 public:
  // The member is constructed before this body runs, so background work is already off when the
  // flag is set. On leaving, the flag is cleared first and the work resumes after it.
  explicit RunScope(QVApp& app) : m_suspension(app) { g_runInProgress = true; }
  ~RunScope() { g_runInProgress = false; }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  ScopedIntensiveWorkSuspension m_suspension;
};

}  // namespace

// OnClose nulls m_panel when it destroys the windows, so this deletes only a panel that is still
// left.
QVRunTaskView::~QVRunTaskView() { delete m_panel; }

bool QVRunTaskView::OnCreate(wxDocument* document, long) {
  QVApp& app = GetApp();
  auto* parent = wxDynamicCast(app.GetTopWindow(), wxDocMDIParentFrame);
  auto* experiment = wxDynamicCast(document, QVExperiment);
  m_childFrame = new wxDocMDIChildFrame(document, this, parent, wxID_ANY, TabTitle(*document),
                                        wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE | wxMAXIMIZE,
                                        wxFrameNameStr);
  if (wxMenuBar* menuBar = m_childFrame->GetMenuBar()) menuBar->Enable(wxID_UNDO, false);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_panel = new CloudExperimentPanel(this, experiment, app.GetDocManagerASIO(), 10083, wxDefaultPosition,
                                     wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN | wxRESIZE_BORDER);
  sizer->Add(m_panel, 1, wxEXPAND, 0);
  m_childFrame->SetSizeHints(sizer->GetMinSize());
  m_childFrame->SetSizer(sizer);
  const wxSize min = m_childFrame->GetMinSize();
  wxSize size = m_childFrame->GetSize();
  // Width and height are raised separately: with a minimum of 900 x 600, a frame of 800 x 650
  // becomes 900 x 650, and the height test then changes nothing.
  if (size.x < min.x) m_childFrame->SetSize(wxSize(min.x, size.y));
  size = m_childFrame->GetSize();
  if (size.y < min.y) m_childFrame->SetSize(wxSize(size.x, min.y));
  m_childFrame->Layout();

  app.ReleaseSplashscreen();
  m_childFrame->Show(true);
  Activate(true);

  m_panel->SetMinSize(m_panel->GetBestSize());
  m_childFrame->SetMinSize(m_childFrame->GetBestSize());
  const wxSize grown = m_childFrame->GetSize();
  m_childFrame->SetSize(wxSize(grown.x, grown.y + 60));

  if (parent) parent->Refresh();
  m_panel->SetFocus();

  const int taskId = app.GetStartupOptions().GetTaskId();
  // An id of -1 means that no task was asked for. The start comes last, when the panel is laid
  // out, shown and focused.
  if (taskId != -1) m_panel->StartWithTaskIdFromCommandLine(taskId, app.GetStartupOptions().IsNoUpload());
  return true;
}

bool QVRunTaskView::OnClose(bool deleteWindow) {
  // Get(false) returns null instead of creating a config object. The flush happens even if the
  // close is refused below.
  if (wxConfigBase* config = wxConfigBase::Get(false)) config->Flush();
  // A refusal here leaves the frame and panel untouched, so the view stays usable.
  if (!wxView::OnClose(deleteWindow)) return false;
  if (m_childFrame) m_childFrame->Hide();
  Activate(false);
  if (!deleteWindow) return true;
  if (m_panel) m_panel->Destroy();
  // Nulling the pointer keeps the destructor from deleting the panel a second time.
  m_panel = nullptr;
  if (m_childFrame) {
    SetFrame(nullptr);
    m_childFrame->Destroy();
  }
  m_childFrame = nullptr;
  return true;
}

void QVRunTaskView::OnChangeFilename() {
  if (m_childFrame && GetDocument()) m_childFrame->SetTitle(TabTitle(*GetDocument()));
}

void QVRunTaskView::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (!m_closeRequested) return;
  // Cleared before closing, because a dialog shown by Close can send further idle events. A
  // refused close is therefore not retried until it is requested again.
  m_closeRequested = false;
  Close(true);
}

bool QVRunTaskView::IsRunInProgress() { return g_runInProgress; }

RunTaskResult QVRunTaskView::RunTask(const wxString& dataFile, int groupId, bool save) {
  // Refused before RunScope exists; otherwise this call's scope would clear the flag of the run
  // still going on.
  if (g_runInProgress) return {RunTaskOutcome::Refused};
  auto* experiment = wxDynamicCast(GetDocument(), QVExperiment);
  if (!experiment) return {RunTaskOutcome::NothingToRun};
  QVApp& app = GetApp();
  RunScope scope(app);

  // A group matching groupId wins. Without a match, the default group is taken only if the count
  // is 1; with a count of 3, say, the run options keep the group they had.
  int count = 0;
  if (QVParticipantGroup* group = experiment->GetGroupElementById(groupId))
    experiment->GetRunOptions().SetGroupID(group->GetID());
  else if (QVParticipantGroup* only = experiment->GetDefaultGroup(&count); only && count == 1)
    experiment->GetRunOptions().SetGroupID(only->GetID());

  // The callback lets the compiled experiment switch background work itself while it runs.
  QVCompiledExperiment compiled([&app](bool allowed, bool unused) { app.SetIntensiveTasksAllowed(allowed, unused); });
  auto* expanded = dynamic_cast<QVExperiment*>(experiment->InstructCompiledExperimentBuilderToBuild(compiled, false));
  if (!expanded) return {RunTaskOutcome::NothingToRun};
  // These options go to the experiment the builder returned, whereas the group was set on the
  // document's own before the build.
  expanded->GetRunOptions().SetBlockUseRestrictedByGroup(false);
  expanded->GetRunOptions().SetSaveCollectedDataFlag(save, dataFile);
  try {
    // Other exception types pass through to the caller, and RunScope still clears the flag and
    // resumes background work.
    compiled.Run(false, false);
  } catch (const QuorvelSDK::QVException& e) {
    // Shown here once; left to the event loop it would come with the loop's
    // own restart messages.
    e.DisplayErrorMessage();
    return {RunTaskOutcome::Failed, compiled.GetRanGroupId()};
  }
  // Read after Run returns, since the presenter reports on the last run.
  return {QuorvelSDK::GetPresenter()->WasLastRunCanceled() ? RunTaskOutcome::Cancelled : RunTaskOutcome::Completed,
          compiled.GetRanGroupId()};
}

void QVRunTaskView::RaiseChildFrame() {
  if (m_childFrame) m_childFrame->Raise();
}

bool QVRunTaskView::CloseTopWindow() {
  wxWindow* top = GetApp().GetTopWindow();
  // Close(false) allows a veto, so false means there was no top window or it declined to close.
  return top && top->Close(false);
}

}  // namespace Quorvel
