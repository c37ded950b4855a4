#pragma once
#include <wx/panel.h>
#include <wx/timer.h>

#include <map>
#include <memory>
#include <vector>

#include "Cloud/CloudApiClient.h"
#include "Cloud/CloudRecords.h"
#include "QVExperiment.h"

class DocManagerOutsideHistory;
class PackageDownload;
class wxButton;
class wxGauge;
class wxStaticText;
class wxTextCtrl;
struct DeliveryReport;
struct FinishedRun;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {
class ITaskWizardHost;
}

// The client set-up of the wizards: the service settings of the preferences
// file, the preferences folder, and the stall bound of transfers (the setting
// "transfer_stall_seconds", default 10).
CloudClientSetup MakeCloudClientSetup();

// The participant's task wizard: task code, optional name and e-mail, the
// download, the run, and the closing or error step. What two wizards of one
// program run share lives in the process-wide wizard state.
class CloudExperimentPanel : public wxPanel {
 public:
  // Pages of the step book and the button book.
  enum StepPage { kCodeStep = 0, kInfoStep = 1, kDownloadStep = 2, kThankYouStep = 3, kErrorStep = 4 };
  enum ButtonPage { kNextButton = 0, kGetStartedButton = 1, kDownloadButton = 2, kExitButton = 3 };

  CloudExperimentPanel();
  CloudExperimentPanel(Quorvel::ITaskWizardHost* view, Quorvel::QVExperiment* experiment, DocManagerOutsideHistory* manager,
                       wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
  void CreateControls();

  // A task code given on the command line is looked up at once; the no-upload
  // switch counts only together with it. Nothing happens on a ready wizard.
  void StartWithTaskIdFromCommandLine(int taskCode, bool noUpload);

  // Where this wizard is with its task: waiting for a code, holding a task
  // (from the checks passed to the end of its run and delivery), or done with
  // it (thank-you or error step).
  enum class TaskStatus { AwaitingCode, InHand, Finished };
  TaskStatus GetTaskStatus() const;

  // The checks behind Next: true when the task may be run.
  bool LoadExperimentInfo();
  // The run and what follows it, on the ready wizard.
  void RunExperiment();
  // False only when the configured fixed group does not exist.
  bool DetermineRunGroup();

  int GetStep() const;
  int GetButtonPage() const;

 private:
  bool GetExpInfo(int experimentId);
  bool GetRTInfo(int experimentId);
  void StartDownload();
  bool OpenDownloadedExperiment(const wxString& taskFolder);
  void ShowReadyStep();
  // Back to the code step with the reason; the task is no longer in hand.
  void ReturnToCodeStep(const wxString& reason);
  void ShowStep(int step, int buttons);
  // The keyboard's way through the wizard, in order: the shown step's
  // controls, its button, the footer's link.
  std::vector<wxWindow*> KeyboardStops();
  void ShowHelpPage(const DeliveryReport& delivery);
  // Delivers the run's data (when it has some to send), then earlier runs'
  // data set aside in the task folder, off the GUI thread while the wizard
  // says that the data is being sent and takes no input; returns when the
  // delivery is over.
  DeliveryReport SendDataFiles(const FinishedRun& run, bool sendsThisRun);
  std::vector<int> GroupIds() const;

  void OnNext(wxCommandEvent& event);
  void OnGetStarted(wxCommandEvent& event);
  void OnCancelDownloadOrRunTask(wxCommandEvent& event);
  void OnExit(wxCommandEvent& event);
  void OnCopyEmailAddress(wxCommandEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnDownloadTick(wxTimerEvent& event);
  // On the GUI thread, for the wizard that started the download.
  void OnDownloadFinished(const std::shared_ptr<PackageDownload>& download);
  void OnCharHook(wxKeyEvent& event);
  // Enter in a field presses the step's button.
  void OnFieldEnter(wxCommandEvent& event);

  Halvorn::HalvornChoiceBookWithHiddenCtrl* stepBook = nullptr;
  wxTextCtrl* taskIdCtrl = nullptr;
  wxStaticText* errorText = nullptr;
  wxTextCtrl* nameCtrl = nullptr;
  wxTextCtrl* emailCtrl = nullptr;
  wxPanel* downloadPage = nullptr;
  wxStaticText* downloadStatusText = nullptr;
  wxGauge* downloadGauge = nullptr;
  wxStaticText* closingNoteText = nullptr;
  wxStaticText* helpText = nullptr;
  wxButton* copyEmailButton = nullptr;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* buttonBook = nullptr;
  wxButton* downloadButton = nullptr;

  DocManagerOutsideHistory* m_docManager = nullptr;
  Quorvel::QVCloudSettings m_cloudSettings;
  CloudExperimentRecord m_task;
  Quorvel::ITaskWizardHost* m_view = nullptr;
  Quorvel::QVExperiment* m_experiment = nullptr;
  CloudApiClient m_client;
  int runGroupId = 0;
  unsigned participantCount = 0;
  std::map<int, unsigned> groupEntryCounts;
  bool promptForInfo = false;
  // Made while the package was in hand: this wizard runs the task.
  bool m_readyWizard = false;
  // The download's result came since the last idle event.
  bool m_packageJustArrived = false;
  // Its ticks move the gauge with the transfer while a download runs.
  wxTimer m_downloadTick;

  wxDECLARE_DYNAMIC_CLASS(CloudExperimentPanel);
  wxDECLARE_EVENT_TABLE();
};
