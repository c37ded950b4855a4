/*
 * Declares the view that shows an experiment document as a task wizard in an MDI child frame.
 * wxWidgets drives it through the wxView overrides, while the wizard reaches its frame, starts
 * runs and asks for closing through ITaskWizardHost. Both sides share the panel and frame
 * pointers, which are null in a new view.
 */
#pragma once
#include <wx/docmdi.h>
#include <wx/docview.h>

#include "GuiViewClasses/MiscGui/TaskWizardHost.h"

class CloudExperimentPanel;

namespace Quorvel {

class QVExperiment;

// The view of an experiment document: a child frame holding the task wizard.
class QVRunTaskView : public wxView, public ITaskWizardHost {
 public:
  QVRunTaskView() = default;
  ~QVRunTaskView() override;

  // wxView declares this pure virtual, so a body is required even though nothing is drawn here.
  void OnDraw(wxDC*) override {}
  bool OnCreate(wxDocument* document, long flags) override;
  bool OnClose(bool deleteWindow) override;
  // The tab follows the document's file name.
  void OnChangeFilename() override;

  wxWindow* GetHostFrame() override { return GetFrame(); }
  RunTaskResult RunTask(const wxString& dataFile, int groupId, bool save) override;
  static bool IsRunInProgress();

  void RaiseChildFrame() override;
  bool CloseTopWindow() override;
  // Sets a flag and returns, so the view is not torn down inside the wizard's own call.
  void RequestClose() override { m_closeRequested = true; }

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
