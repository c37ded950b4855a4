// The wizard's steps, refusals and closing steps as a participant meets them,
// against the fake service and relay.
#include <wx/config.h>
#include <wx/dnd.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>

#include <QDate>
#include <filesystem>
#include <set>

#include "AppMain/QVApp.h"
#include "AppMain/QVMainFrame.h"
#include "Cloud/TaskCode.h"
#include "Cloud/CloudWizardState.h"
#include "GuiViewClasses/MiscGui/ZipBuilder.h"
#include "Kit/FileSizeLimit.h"
#include "Kit/X11Windows.h"
#include "WizardRoadFixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace wizardtest;

namespace {

// The texts a participant sees on the page: its labels that are on screen.
std::set<wxString> TextsOnScreen(wxWindow* page) {
  std::set<wxString> texts;
  for (wxWindow* child : page->GetChildren())
    if (child->IsShownOnScreen() && !child->GetLabel().empty()) texts.insert(child->GetLabel());
  return texts;
}

bool IsDataFileOf(const std::string& data, const std::string& participant, int groupId) {
  return data.rfind("Participant\tGroup ID\t", 0) == 0 &&
         data.find("\n" + participant + "\t" + std::to_string(groupId) + "\t") != std::string::npos;
}

}  // namespace

// The happy road: name and e-mail asked for, download with progress, ready
// step, run, upload, rt_info entry, thank-you, the task files cleaned up.
TEST_F(WizardRoad, HappyRoadFromCodeToThankYou) {
  AddTask(ExpInfo("prompt_info=1\n"));
  CloudExperimentPanel* first = OpenWizard();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetStep(), CloudExperimentPanel::kCodeStep);
  EXPECT_EQ(Label(first, kNextButton), "  Next  >  ");
  EnterCode(first, kTaskCode);
  ASSERT_EQ(first->GetStep(), CloudExperimentPanel::kInfoStep);
  EXPECT_EQ(first->GetButtonPage(), CloudExperimentPanel::kGetStartedButton);
  Type(first, kNameField, "Ada");
  Type(first, kEmailField, "ada@example.org");
  Press(first, kGetStartedButton);
  EXPECT_EQ(first->GetStep(), CloudExperimentPanel::kDownloadStep);
  EXPECT_EQ(Label(first, kDownloadButton), "   Cancel Download   ");

  CloudExperimentPanel* ready = WaitForReadyWizard();
  ASSERT_NE(ready, nullptr);
  EXPECT_FALSE(ready->FindWindow(10000)->IsShown()) << "the ready step hides the gauge";
  EXPECT_TRUE(fs::exists(TaskFolder() + "/Study/Study.qv6"));

  Press(ready, kDownloadButton);
  EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kThankYouStep);
  EXPECT_EQ(ready->GetButtonPage(), CloudExperimentPanel::kExitButton);
  const auto results = Service().Results(kTaskId);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].experimentCode, "42");
  EXPECT_TRUE(IsDataFileOf(results[0].data, "Ada (ada@example.org)", 1)) << results[0].data;
  EXPECT_EQ(Service().RtInfo(kTaskId), "'group_id':'1'\n");
  EXPECT_EQ(LastRunId(), "42");
  EXPECT_FALSE(fs::exists(TaskFolder())) << "the task folder is removed";
  EXPECT_TRUE(fs::exists(TaskFolder() + ".zip")) << "the package beside it stays";
  EXPECT_FALSE(fs::exists(Desktop()));
  EXPECT_TRUE(NewMails().empty());
}

// A document dropped on the program's window enters the file history; the
// task's document, which the wizard opens, does not, though it was opened,
// run and closed.
TEST_F(WizardRoad, OnlyTheResearchersOwnDocumentsEnterTheFileHistory) {
  auto& app = static_cast<Quorvel::QVApp&>(*wxTheApp);
  Halvorn::wxDocManagerASIO* documents = app.GetDocManagerASIO();
  const auto history = [documents] {
    std::vector<std::string> files;
    for (size_t i = 0; i < documents->GetHistoryFilesCount(); ++i)
      files.push_back(documents->GetHistoryFile(i).utf8_string());
    return files;
  };
  testkit::TempFolder folder;
  const std::string own = folder.Sub("Stroop.qv6");
  testkit::WriteFile(own, DefaultDocument());
  auto* drop = dynamic_cast<wxFileDropTarget*>(app.GetMainFrame()->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  wxArrayString dropped;
  dropped.Add(wxString::FromUTF8(own));
  drop->OnDropFiles(10, 10, dropped);
  ASSERT_EQ(documents->GetDocumentsVector().size(), 1u);
  ASSERT_FALSE(history().empty());
  EXPECT_EQ(history().front(), own);

  AddTask(ExpInfo(""));
  CloudExperimentPanel* ready = RunWholeRoad();
  ASSERT_NE(ready, nullptr);
  ASSERT_EQ(ready->GetStep(), CloudExperimentPanel::kThankYouStep);
  documents->CloseDocuments(true);
  testkit::PumpEvents(50ms);
  ASSERT_FALSE(history().empty());
  EXPECT_EQ(history().front(), own);
  for (const std::string& file : history()) EXPECT_EQ(file.find("/cloud/"), std::string::npos) << file;
}

// Every refusal of the checks keeps the code step with the reason, and leaves
// no task in hand: a wizard opened afterwards starts at the code step too.
TEST_F(WizardRoad, RefusalsShowTheirReasonAndLeaveNoTaskInHand) {
  const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
  struct Case {
    const char* what;
    std::function<void(WizardRoad&)> setUp;
    wxString code;
    std::string error;    // on the error line
    std::string message;  // or shown as a message
  };
  auto task = [](std::string expInfo, std::string rtInfo = "", std::string expiry = "", int terminated = 0) {
    return [=](WizardRoad& road) {
      testkit::FakeExperiment e;
      e.code = kTaskId;
      e.expInfo = expInfo;
      e.rtInfo = rtInfo;
      e.expiryDate = expiry;
      e.isTerminated = terminated;
      e.package = DefaultPackage();
      road.Service().AddExperiment(e);
    };
  };
  const std::vector<Case> cases = {
      {"empty code", task(ExpInfo("")), "", "", "Please enter an experiment ID."},
      {"zero code", task(ExpInfo("")), "00000000", "", "Please enter an experiment ID."},
      {"letters", task(ExpInfo("")), "6189ab41", "", "Please enter an experiment ID."},
      {"nine digits", task(ExpInfo("")), "618943411", "", "Please enter an experiment ID."},
      {"unknown", [](WizardRoad&) {}, kTaskCode, "Invalid experiment ID. Contact the researcher if you have questions.", ""},
      {"expired", task(ExpInfo(""), "", yesterday.toStdString()), kTaskCode,
       "This experiment has expired. Contact the researcher if you have questions.", ""},
      {"deleted", task(ExpInfo(""), "", "", 1), kTaskCode,
       "This experiment was deleted. Contact the researcher if you have questions.", ""},
      {"not a task file", task("<html>maintenance</html>\n"), kTaskCode,
       "Unable to retrieve experiment info. Try again.", ""},
      {"run once, already run here",
       [&](WizardRoad& road) {
         task(ExpInfo("run_once=1\n"))(road);
         wxConfigBase::Get()->Write("/QVCloudSettings/last_exp_id", "42");
       },
       kTaskCode, "This experiment can only be run once per participant! Contact the researcher if you have questions.",
       ""},
      {"participant limit", task(ExpInfo("max_prtcpnt=2\n"), "'group_id':'1'\n'group_id':'1'\n"), kTaskCode,
       "Maximum number of participants reached. Contact the researcher if you have questions.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.setUp(*this);
    CloudExperimentPanel* wizard = OpenWizard();
    ASSERT_NE(wizard, nullptr);
    EnterCode(wizard, c.code);
    testkit::PumpEvents(100ms);  // a message shows at the next idle
    EXPECT_EQ(wizard->GetStep(), CloudExperimentPanel::kCodeStep);
    if (!c.error.empty()) {
      EXPECT_EQ(Label(wizard, kErrorLine), c.error);
    }
    if (!c.message.empty()) {
      EXPECT_TRUE(DialogShown(c.message));
    }
    EXPECT_EQ(GetCloudWizardState().currentExperimentId, 0);
    EXPECT_EQ(CountRequests("user/v1/download-experiment"), 0);
    CloudExperimentPanel* later = OpenWizard();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->GetStep(), CloudExperimentPanel::kCodeStep) << "a later wizard does not start at the ready step";
  }
  // A limit not yet reached, and run_once for another task, let the participant in.
  SetUp();
  AddTask(ExpInfo("max_prtcpnt=3\nrun_once=1\n"), "'group_id':'1'\n'group_id':'1'\n");
  wxConfigBase::Get()->Write("/QVCloudSettings/last_exp_id", "41");
  CloudExperimentPanel* wizard = OpenWizard();
  EnterCode(wizard, kTaskCode);
  EXPECT_NE(WaitForReadyWizard(), nullptr);
}

// Upload refused three times: the mail goes to the researcher with the data
// file, a copy lands on the desktop, the participant is thanked.
TEST_F(WizardRoad, FailedUploadIsMailedAndCopiedToTheDesktop) {
  AddTask(ExpInfo(""));
  testkit::FakeFault refuse;
  refuse.mode = "refuse";
  Service().SetFault("user/v1/upload-result", refuse);
  CloudExperimentPanel* ready = RunWholeRoad();
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kThankYouStep);
  EXPECT_EQ(CountRequests("user/v1/upload-result"), 3);
  EXPECT_EQ(CountRequests("user/v1/update-rtinfo-file"), 0);
  EXPECT_EQ(LastRunId(), "42");
  const auto mails = NewMails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{kResearcher});
  EXPECT_TRUE(mails[0].tls);
  EXPECT_NE(mails[0].data.find("Subject: Failed to upload experiment data"), std::string::npos);
  EXPECT_NE(mails[0].data.find("To: researcher@example.org"), std::string::npos);
  EXPECT_NE(mails[0].data.find("Task Data.txt"), std::string::npos) << "the data file is attached";
  ASSERT_TRUE(fs::exists(Desktop()));
  EXPECT_TRUE(IsDataFileOf(testkit::ReadFile(Desktop()), "", 1));
}

// Upload and mail both fail: the error step names the researcher, the data
// file is on the desktop under a free name, an earlier file there is kept.
TEST_F(WizardRoad, UploadAndMailFailingShowTheErrorStepWithTheDesktopCopy) {
  AddTask(ExpInfo(""));
  ReachNoOne();
  testkit::WriteFile(Desktop(), "an earlier participant's data");
  CloudExperimentPanel* ready = RunWholeRoad();
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kErrorStep);
  EXPECT_EQ(ready->GetButtonPage(), CloudExperimentPanel::kExitButton);
  EXPECT_EQ(Label(ready, 10022), "Copy Email Address");
  EXPECT_TRUE(NewMails().empty());
  EXPECT_EQ(testkit::ReadFile(Desktop()), "an earlier participant's data");
  ASSERT_TRUE(fs::exists(Desktop("Task Data 1.txt")));
  EXPECT_TRUE(IsDataFileOf(testkit::ReadFile(Desktop("Task Data 1.txt")), "", 1));
  bool named = false;
  for (wxWindow* child : ready->FindWindow(10021)->GetChildren())
    named |= child->GetLabel().Contains("researcher@example.org") && child->GetLabel().Contains("\"Task Data 1.txt\"");
  EXPECT_TRUE(named) << "the help text names the researcher and the file";
  EXPECT_FALSE(fs::exists(TaskFolder()));
}

// When not even the desktop copy can be made, the task folder with the data
// file stays and the error step says where it is.
TEST_F(WizardRoad, DataFileStaysInTheTaskFolderWhenTheDesktopCannotTakeIt) {
  AddTask(ExpInfo(""));
  ReachNoOne();
  testkit::WriteFile(Desktop("").substr(0, Desktop("").size() - 1), "a file where the desktop folder should be");
  CloudExperimentPanel* ready = RunWholeRoad();
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kErrorStep);
  const std::string kept = TaskFolder() + "/Task Data.txt";
  ASSERT_TRUE(fs::exists(kept));
  EXPECT_TRUE(IsDataFileOf(testkit::ReadFile(kept), "", 1));
  bool named = false;
  for (wxWindow* child : ready->FindWindow(10021)->GetChildren()) named |= child->GetLabel().Contains(kept);
  EXPECT_TRUE(named);
}

// A researcher address that could add header lines or recipients is never
// put into a mail.
TEST_F(WizardRoad, UnsafeResearcherAddressIsNotMailed) {
  AddTask("qv_ver=6.5.1\nr_email=researcher@example.org\\nBcc: thief@example.org\n");
  testkit::FakeFault refuse;
  refuse.mode = "refuse";
  Service().SetFault("user/v1/upload-result", refuse);
  CloudExperimentPanel* ready = RunWholeRoad();
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kErrorStep);
  EXPECT_TRUE(NewMails().empty());
  EXPECT_TRUE(fs::exists(Desktop()));
}

// Cancel Download goes back at once, publishes nothing, and a later download
// of the same task works.
TEST_F(WizardRoad, CancelledDownloadReturnsToTheCodeStepAndALaterOneWorks) {
  AddTask(ExpInfo(""));
  testkit::FakeFault stall;
  stall.mode = "stall";
  stall.seconds = 30;
  stall.afterBytes = 100;
  stall.times = 1;
  Service().SetFault("user/v1/download-experiment", stall);
  CloudExperimentPanel* first = OpenWizard();
  EnterCode(first, kTaskCode);
  ASSERT_EQ(first->GetStep(), CloudExperimentPanel::kDownloadStep);
  testkit::RunEventsUntil([&] { return CountRequests("user/v1/download-experiment") == 1; }, 5s);
  Press(first, kDownloadButton);
  EXPECT_EQ(first->GetStep(), CloudExperimentPanel::kCodeStep);
  EXPECT_EQ(Label(first, kTaskIdField), kTaskCode) << "the code stays in the field";
  testkit::PumpEvents(1500ms);
  EXPECT_EQ(ReadyWizardIfAny(), nullptr);
  EXPECT_FALSE(fs::exists(TaskFolder() + "/Study")) << "nothing is unpacked";

  Press(first, kNextButton);
  EXPECT_NE(WaitForReadyWizard(), nullptr) << "the cancel of the first download does not stop the second";
}

// A download that breaks off leaves the code step with a reason, not a
// gauge that never moves.
TEST_F(WizardRoad, FailedDownloadSaysSo) {
  AddTask(ExpInfo(""));
  testkit::FakeFault drop;
  drop.mode = "drop";
  Service().SetFault("user/v1/download-experiment", drop);
  CloudExperimentPanel* first = OpenWizard();
  EnterCode(first, kTaskCode);
  testkit::RunEventsUntil([&] { return first->GetStep() == CloudExperimentPanel::kCodeStep; }, 10s);
  EXPECT_EQ(first->GetStep(), CloudExperimentPanel::kCodeStep);
  EXPECT_EQ(Label(first, kErrorLine), "Unable to download the task. Try again.");
  EXPECT_EQ(GetCloudWizardState().currentExperimentId, 0);
}

// A package without an experiment document says so on the code step; the
// wizard stays instead of leaving an empty window.
TEST_F(WizardRoad, PackageWithoutAnExperimentSaysSo) {
  testkit::TempFolder folder;
  testkit::ZipBuilder zip;
  zip.AddFile("readme.txt", "no experiment here");
  zip.Write(folder.Sub("p.zip"));
  AddTask(ExpInfo(""), "", testkit::ReadFile(folder.Sub("p.zip")));
  CloudExperimentPanel* first = OpenWizard();
  EnterCode(first, kTaskCode);
  testkit::RunEventsUntil([&] { return first->GetStep() == CloudExperimentPanel::kCodeStep; }, 15s);
  EXPECT_EQ(first->GetStep(), CloudExperimentPanel::kCodeStep);
  EXPECT_TRUE(Label(first, kErrorLine).StartsWith("The downloaded task holds no experiment"));
  EXPECT_EQ(ReadyWizardIfAny(), nullptr);
}

// A package whose experiment does not open leaves nothing that blocks the
// next try: Next downloads the task again and, with a good package on the
// service, reaches the ready step. An earlier run's data file stays.
TEST_F(WizardRoad, UnopenablePackageIsDownloadedAgainOnTheNextTry) {
  testkit::TempFolder folder;
  testkit::ZipBuilder zip;
  zip.AddFile("Study/Study.qv6", "not an experiment document");
  zip.Write(folder.Sub("bad.zip"));
  AddTask(ExpInfo(""), "", testkit::ReadFile(folder.Sub("bad.zip")));
  fs::create_directories(TaskFolder());
  testkit::WriteFile(TaskFolder() + "/Task Data 1.txt", "an earlier participant's data");
  CloudExperimentPanel* first = OpenWizard();
  EnterCode(first, kTaskCode);
  testkit::RunEventsUntil([&] { return first->GetStep() == CloudExperimentPanel::kCodeStep; }, 15s);
  ASSERT_EQ(first->GetStep(), CloudExperimentPanel::kCodeStep);
  EXPECT_TRUE(Label(first, kErrorLine).StartsWith("The downloaded task holds no experiment"));
  EXPECT_EQ(CountRequests("user/v1/download-experiment"), 1);
  EXPECT_FALSE(fs::exists(TaskFolder() + "/Study"));
  EXPECT_FALSE(fs::exists(TaskFolder() + ".zip"));

  AddTask(ExpInfo(""));
  Press(first, kNextButton);
  EXPECT_NE(WaitForReadyWizard(), nullptr);
  EXPECT_EQ(CountRequests("user/v1/download-experiment"), 2);
  EXPECT_EQ(testkit::ReadFile(TaskFolder() + "/Task Data 1.txt"), "an earlier participant's data");
}

// "noupload" with a code from the command line: no data file, nothing sent,
// the thank-you step.
TEST_F(WizardRoad, NoUploadRunsWithoutData) {
  AddTask(ExpInfo(""));
  CloudExperimentPanel* first = OpenWizard();
  first->StartWithTaskIdFromCommandLine(61894341, true);
  CloudExperimentPanel* ready = WaitForReadyWizard();
  ASSERT_NE(ready, nullptr);
  ready->StartWithTaskIdFromCommandLine(61894341, false);
  EXPECT_TRUE(GetCloudWizardState().noUpload) << "the ready wizard ignores the command line";
  Press(ready, kDownloadButton);
  EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kThankYouStep);
  EXPECT_EQ(CountRequests("user/v1/upload-result"), 0);
  EXPECT_EQ(CountRequests("user/v1/update-rtinfo-file"), 0);
  EXPECT_EQ(LastRunId(), "");
  EXPECT_FALSE(fs::exists(Desktop()));
}

// no_delete keeps the unpacked task, so the same code later skips the
// download; save_desktop puts a copy of the uploaded data on the desktop.
TEST_F(WizardRoad, NoDeleteKeepsTheTaskForReuseAndSaveDesktopCopiesTheUpload) {
  AddTask(ExpInfo("no_delete=1\nsave_desktop=1\n"));
  CloudExperimentPanel* ready = RunWholeRoad();
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kThankYouStep);
  bool note = false;
  for (wxWindow* child : ready->FindWindow(10010)->GetChildren())
    note |= child->GetLabel() == "You can uninstall this app if you want.";
  EXPECT_TRUE(note);
  EXPECT_TRUE(fs::exists(TaskFolder() + "/Study/Study.qv6"));
  EXPECT_FALSE(fs::exists(TaskFolder() + ".zip"));
  const auto results = Service().Results(kTaskId);
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(fs::exists(Desktop()));
  EXPECT_EQ(testkit::ReadFile(Desktop()), results[0].data) << "the desktop copy is the uploaded file, byte for byte";

  // The same task again: no download, ready at once; the earlier data file in
  // the kept folder is never sent as this run's.
  GetCloudWizardState().currentExperimentId = 0;
  GetCloudWizardState().packageReady = false;
  Service().ClearRequests();
  CloudExperimentPanel* again = RunWholeRoad();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(CountRequests("user/v1/download-experiment"), 0);
  EXPECT_EQ(again->GetStep(), CloudExperimentPanel::kThankYouStep);
  EXPECT_EQ(Service().Results(kTaskId).size(), 2u);
  EXPECT_TRUE(fs::exists(Desktop("Task Data 1.txt"))) << "the first desktop copy is not replaced";
}

// A disk that cannot take the data file as the run starts: its error is
// shown once, not with the event loop's restart messages; nothing is sent, no
// empty data file is kept, and the task stays ready, so the run goes through
// once there is room.
TEST_F(WizardRoad, DataFileThatCannotBeWrittenIsSaidOnceAndTheTaskStaysReady) {
  AddTask(ExpInfo(""));
  CloudExperimentPanel* first = OpenWizard();
  EnterCode(first, kTaskCode);
  CloudExperimentPanel* ready = WaitForReadyWizard();
  ASSERT_NE(ready, nullptr);
  {
    // Files cannot grow past 64 bytes, as on a full disk.
    testkit::FileSizeLimit full(64);
    Press(ready, kDownloadButton);
    testkit::PumpEvents(100ms);
  }
  EXPECT_EQ(Dialogs().Messages(),
            std::vector<std::string>{"Cannot write to the data file \"" + TaskFolder() + "/Task Data.txt\"."});
  EXPECT_EQ(CountRequests("user/v1/upload-result"), 0);
  EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kDownloadStep);
  EXPECT_EQ(Label(ready, kDownloadButton), "   Run Task   ");
  EXPECT_FALSE(fs::exists(TaskFolder() + "/Task Data.txt"));

  Press(ready, kDownloadButton);
  EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kThankYouStep);
  ASSERT_EQ(Service().Results(kTaskId).size(), 1u);
  EXPECT_TRUE(IsDataFileOf(Service().Results(kTaskId).front().data, "", 1));
  EXPECT_FALSE(fs::exists(TaskFolder())) << "no empty earlier data file keeps the task folder";
}

// A run the participant cancels with a typed Escape sends nothing and records
// nothing; the wizard thanks the participant and the task files go.
TEST_F(WizardRoad, CancelledRunSendsNothing) {
  AddTask(ExpInfo(""), "", MakeKeyPackage());
  wxTimer escape;
  bool typed = false, lost = false;
  std::chrono::steady_clock::time_point typedAt;
  escape.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxWindow* run = wxWindow::FindWindowByName("QVRunWindow");
    if (!run || !run->IsShown()) return;
    if (!typed) {
      typed = testkit::TypeKey("Escape");
      typedAt = std::chrono::steady_clock::now();
    } else if (!lost && std::chrono::steady_clock::now() - typedAt > 10s) {
      lost = true;  // the typed key never arrived: leave the run's loop, where this tick runs, so the test ends
      wxEventLoopBase::GetActive()->Exit();
    }
  });
  escape.Start(15);
  CloudExperimentPanel* ready = RunWholeRoad();
  escape.Stop();
  EXPECT_TRUE(typed);
  EXPECT_FALSE(lost);
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kThankYouStep);
  EXPECT_EQ(CountRequests("user/v1/upload-result"), 0);
  EXPECT_EQ(CountRequests("user/v1/update-rtinfo-file"), 0);
  EXPECT_EQ(LastRunId(), "");
  EXPECT_FALSE(fs::exists(TaskFolder()));
  EXPECT_FALSE(fs::exists(Desktop()));
}

// The closing note tells the truth about the task files: deleted only when
// the task folder is gone; otherwise (a data file kept for the participant
// after a mailed file whose desktop copy failed, an earlier run's data file)
// the note says only that the app may be uninstalled.
TEST_F(WizardRoad, ClosingNoteSaysTheFilesGoOnlyWhenTheyGo) {
  const wxString deleted =
      "The task files will be automatically\ndeleted from your computer. You can\nuninstall this app as well if you want.";
  const wxString kept = "You can uninstall this app if you want.";
  struct Case {
    const char* what;
    std::function<void(WizardRoad&)> setUp;
    bool folderKept;
  };
  const Case cases[] = {
      {"uploaded", [](WizardRoad&) {}, false},
      {"mailed, the desktop copy failed",
       [](WizardRoad& road) {
         testkit::FakeFault refuse;
         refuse.mode = "refuse";
         road.Service().SetFault("user/v1/upload-result", refuse);
         const std::string desktop = road.Desktop("");
         testkit::WriteFile(desktop.substr(0, desktop.size() - 1), "a file where the desktop folder should be");
       },
       true},
      {"an earlier run's data file kept after it was sent",
       [](WizardRoad& road) {
         fs::create_directories(road.TaskFolder());
         testkit::WriteFile(road.TaskFolder() + "/Sent Task Data.txt", "an earlier participant's data");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    AddTask(ExpInfo(""));
    c.setUp(*this);
    CloudExperimentPanel* ready = RunWholeRoad();
    ASSERT_NE(ready, nullptr);
    ASSERT_EQ(ready->GetStep(), CloudExperimentPanel::kThankYouStep);
    testkit::PumpEvents(50ms);
    EXPECT_EQ(fs::exists(TaskFolder()), c.folderKept);
    const std::set<wxString> shown = TextsOnScreen(ready->FindWindow(10010));
    EXPECT_EQ(shown.count(c.folderKept ? kept : deleted), 1u);
    EXPECT_EQ(shown.count(c.folderKept ? deleted : kept), 0u);
  }
}

// A data file that was sent and stays with the task (no_delete) is kept as
// sent: a later run neither sends it again nor deletes it in its clean-up,
// even without no_delete.
TEST_F(WizardRoad, SentDataFileInTheTaskFolderIsNeitherSentAgainNorDeleted) {
  AddTask(ExpInfo("no_delete=1\n"));
  ASSERT_NE(RunWholeRoad(), nullptr);
  EXPECT_FALSE(fs::exists(TaskFolder() + "/Task Data.txt"));
  ASSERT_TRUE(fs::exists(TaskFolder() + "/Sent Task Data.txt"));
  const std::string earlier = testkit::ReadFile(TaskFolder() + "/Sent Task Data.txt");
  ASSERT_EQ(Service().Results(kTaskId).size(), 1u);
  EXPECT_EQ(Service().Results(kTaskId)[0].data, earlier);

  AddTask(ExpInfo(""));  // the service's results start anew
  GetCloudWizardState().currentExperimentId = 0;
  GetCloudWizardState().packageReady = false;
  CloudExperimentPanel* again = RunWholeRoad();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetStep(), CloudExperimentPanel::kThankYouStep);
  EXPECT_EQ(testkit::ReadFile(TaskFolder() + "/Sent Task Data.txt"), earlier);
  EXPECT_FALSE(fs::exists(TaskFolder() + "/Task Data 1.txt"));
  EXPECT_EQ(Service().Results(kTaskId).size(), 1u) << "the new run's data went up, the sent one not again";
}

// Balanced assignment runs the least-used group and records that group.
TEST_F(WizardRoad, BalancedGroupChoiceRecordsTheGroupThatRan) {
  AddTask(ExpInfo(""), "'group_id':'1'\n'group_id':'1'\n'group_id':'2'\n",
          MakePackage(R"([{"id": 1, "name": "A", "blocks": ["B1"]}, {"id": 2, "name": "B", "blocks": ["B1"]},)"
                      R"( {"id": 3, "name": "C", "blocks": ["B1"]}])",
                      1));
  CloudExperimentPanel* ready = RunWholeRoad();
  ASSERT_NE(ready, nullptr);
  const auto results = Service().Results(kTaskId);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(IsDataFileOf(results[0].data, "", 3)) << results[0].data;
  EXPECT_EQ(Service().RtInfo(kTaskId), "'group_id':'1'\n'group_id':'1'\n'group_id':'2'\n'group_id':'3'\n");
}

// Whatever group the wizard asked for, the run is recorded in rt_info under
// the group that ran, the one its data file names: a fixed group that does
// not exist, or a balanced pick of a group the experiment no longer has.
TEST_F(WizardRoad, TheRunIsRecordedUnderTheGroupThatRan) {
  const std::string twoGroups = R"([{"id": 1, "name": "A", "blocks": ["B1"]}, {"id": 2, "name": "B", "blocks": ["B1"]}])";
  struct Case {
    const char* what;
    std::string groups;
    int cloudGroup;
    std::string rtInfo;
    bool missingGroupError;
    int ran;
  };
  const Case cases[] = {
      {"missing fixed group, only group", R"([{"id": 5, "name": "Only", "blocks": ["B1"]}])", 7, "", true, 5},
      {"missing fixed group, two groups", twoGroups, 7, "", true, 1},
      {"balanced pick of a stale id", twoGroups, 1,
       "'group_id':'1'\n'group_id':'1'\n'group_id':'2'\n'group_id':'2'\n'group_id':'9'\n", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    AddTask(ExpInfo(""), c.rtInfo, MakePackage(c.groups, c.cloudGroup));
    ASSERT_NE(RunWholeRoad(), nullptr);
    testkit::PumpEvents(100ms);
    EXPECT_EQ(DialogShown("Couldn't find the necessary group in the experiment!"), c.missingGroupError);
    const auto results = Service().Results(kTaskId);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(IsDataFileOf(results[0].data, "", c.ran)) << results[0].data;
    EXPECT_EQ(Service().RtInfo(kTaskId), c.rtInfo + "'group_id':'" + std::to_string(c.ran) + "'\n");
  }
}
