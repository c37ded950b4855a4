// Data that earlier runs left in a task folder, as the participant's road
// meets it: sent after the run's own, never overwritten by a package, and a
// desktop that cannot take a copy is left as it was.
#include <wx/config.h>
#include <wx/timer.h>

#include <filesystem>
#include <optional>

#include "Cloud/CloudWizardState.h"
#include "Cloud/TaskPackageUnpacker.h"
#include "GuiViewClasses/MiscGui/ZipBuilder.h"
#include "Kit/FileSizeLimit.h"
#include "Kit/X11Windows.h"
#include "WizardRoadFixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace wizardtest;

namespace {

const char* const kEarlierAnswers = "Participant\tGroup ID\tGroup\nAda\t1\tMain Group\n";

// The labels of a page of the wizard, one a line.
std::string PageText(wxWindow* panel, int pageId) {
  std::string text;
  for (wxWindow* child : panel->FindWindow(pageId)->GetChildren())
    if (!child->GetLabel().empty()) text += child->GetLabel().utf8_string() + "\n";
  return text;
}

bool HasRowOf(const std::string& data, const std::string& event) {
  return data.rfind("Participant\tGroup ID\t", 0) == 0 && data.find("\t" + event + "\t") != std::string::npos;
}

}  // namespace

// A run whose data file could not be written to its end keeps the answers it
// has; Run Task again once there is room: the new run's data goes first, the
// kept answers after it by the same road (to the service, or by mail and to
// the desktop when the service refuses), and only the new run is recorded.
TEST_F(WizardRoad, AnswersKeptAfterAFailedWriteAreSentAfterTheNextRunsOwn) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "upload refused" : "uploaded");
    SetUp();
    AddTask(ExpInfo(""));
    if (refused) {
      testkit::FakeFault refuse;
      refuse.mode = "refuse";
      Service().SetFault("user/v1/upload-result", refuse);
    }
    CloudExperimentPanel* first = OpenWizard();
    EnterCode(first, kTaskCode);
    CloudExperimentPanel* ready = WaitForReadyWizard();
    ASSERT_NE(ready, nullptr);
    {
      // Room for the heading and the first event's row, not for the second's.
      testkit::FileSizeLimit full(180);
      Press(ready, kDownloadButton);
      testkit::PumpEvents(100ms);
    }
    ASSERT_EQ(Dialogs().Messages().size(), 1u);
    const std::string kept = testkit::ReadFile(TaskFolder() + "/Task Data.txt");
    ASSERT_TRUE(HasRowOf(kept, "E1")) << kept;
    ASSERT_FALSE(HasRowOf(kept, "E2")) << kept;

    Press(ready, kDownloadButton);
    EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kThankYouStep);
    if (!refused) {
      const auto results = Service().Results(kTaskId);
      ASSERT_EQ(results.size(), 2u);
      EXPECT_TRUE(HasRowOf(results[0].data, "E2")) << "the new run's data goes first";
      EXPECT_EQ(results[1].data, kept);
      EXPECT_EQ(Service().RtInfo(kTaskId), "'group_id':'1'\n") << "only the new run is recorded";
      EXPECT_TRUE(NewMails().empty());
    } else {
      const auto mails = NewMails();
      ASSERT_EQ(mails.size(), 2u);
      EXPECT_EQ(AttachedFile(mails[0].data).name, "Task Data.txt");
      EXPECT_TRUE(HasRowOf(AttachedFile(mails[0].data).data, "E2"));
      EXPECT_EQ(AttachedFile(mails[1].data).name, "Task Data 1.txt");
      EXPECT_EQ(AttachedFile(mails[1].data).data, kept);
      EXPECT_TRUE(HasRowOf(testkit::ReadFile(Desktop()), "E2"));
      EXPECT_EQ(testkit::ReadFile(Desktop("Task Data 1.txt")), kept);
      EXPECT_EQ(Service().RtInfo(kTaskId), "");
    }
    EXPECT_EQ(LastRunId(), "42");
    EXPECT_FALSE(fs::exists(TaskFolder())) << "every file reached someone";
  }
}

// Earlier answers that reach neither the service nor the relay are on the
// desktop, and the help page says so beside this run's file; an earlier file
// with no answers in it is not sent.
TEST_F(WizardRoad, EarlierAnswersThatReachNoOneAreNamedOnTheHelpPage) {
  AddTask(ExpInfo(""));
  ReachNoOne();
  fs::create_directories(TaskFolder());
  testkit::WriteFile(TaskFolder() + "/Task Data.txt", kEarlierAnswers);
  testkit::WriteFile(TaskFolder() + "/Task Data 4.txt", "Participant\tGroup ID\tGroup\n");
  CloudExperimentPanel* ready = RunWholeRoad();
  ASSERT_NE(ready, nullptr);
  ASSERT_EQ(ready->GetStep(), CloudExperimentPanel::kErrorStep);
  EXPECT_NE(PageText(ready, 10021).find("We have placed the data file on the desktop. Please send it\nto the "
                                        "researcher at researcher@example.org.\nAlso the data of an earlier run is "
                                        "on the desktop as \"Task Data 1.txt\"."),
            std::string::npos)
      << PageText(ready, 10021);
  EXPECT_TRUE(HasRowOf(testkit::ReadFile(Desktop()), "E2"));
  EXPECT_EQ(testkit::ReadFile(Desktop("Task Data 1.txt")), kEarlierAnswers);
  EXPECT_FALSE(fs::exists(Desktop("Task Data 2.txt")));
  EXPECT_EQ(CountRequests("user/v1/upload-result"), 6);
  EXPECT_FALSE(fs::exists(TaskFolder()));
}

// A run the participant cancels sends nothing of its own, now or later, and
// records nothing; earlier answers in the task folder are sent all the same,
// and when they reach no one the help page speaks of them alone.
TEST_F(WizardRoad, EarlierAnswersAreSentAfterACancelledRun) {
  for (const bool reachesNoOne : {false, true}) {
    SCOPED_TRACE(reachesNoOne ? "reaches no one" : "uploaded");
    SetUp();
    AddTask(ExpInfo(""), "", MakeKeyPackage());
    if (reachesNoOne) ReachNoOne();
    fs::create_directories(TaskFolder());
    testkit::WriteFile(TaskFolder() + "/Task Data.txt", kEarlierAnswers);
    const auto [ready, typed] = RunWholeRoadTyping("Escape");
    ASSERT_TRUE(typed);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(LastRunId(), "");
    EXPECT_EQ(CountRequests("user/v1/update-rtinfo-file"), 0);
    if (!reachesNoOne) {
      EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kThankYouStep);
      const auto results = Service().Results(kTaskId);
      ASSERT_EQ(results.size(), 1u);
      EXPECT_EQ(results[0].data, kEarlierAnswers);
    } else {
      EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kErrorStep);
      EXPECT_NE(PageText(ready, 10021).find("The data of an earlier run is on the desktop as \"Task Data.txt\". Please "
                                            "send it\nto the researcher at researcher@example.org."),
                std::string::npos)
          << PageText(ready, 10021);
      EXPECT_EQ(testkit::ReadFile(Desktop()), kEarlierAnswers);
      EXPECT_FALSE(fs::exists(Desktop("Task Data 1.txt"))) << "the cancelled run's data is not there";
    }
    EXPECT_FALSE(fs::exists(TaskFolder()));
  }
}

// The desktop cannot take the copy (a full disk): what the copy wrote goes
// again, so no empty or cut "Task Data.txt" lies there for the participant to
// send, and nothing but the help page speaks of it; the data file stays in
// the task folder, where the help page says it is.
TEST_F(WizardRoad, ACopyTheDesktopCannotTakeLeavesNothingThere) {
  const wxString relay = wxConfigBase::Get()->Read("/Settings/smtp_relay_url");
  wxConfigBase::Get()->Write("/Settings/smtp_relay_url", "smtp://127.0.0.1:9");  // no relay
  AddTask(ExpInfo(""), "", MakeManyEventsPackage(60));
  testkit::FakeFault refuse;
  refuse.mode = "refuse";
  Service().SetFault("user/v1/upload-result", refuse);
  // The mail waits a moment for its credentials, long enough for the disk to
  // fill once the run's data file is written whole.
  testkit::FakeFault slow;
  slow.mode = "stall";
  slow.seconds = 1;
  Service().SetFault("credentials", slow);
  const std::uintmax_t limit = 2048;
  std::optional<testkit::FileSizeLimit> full;
  wxTimer watch;
  watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!full && CountRequests("user/v1/upload-result") > 0) full.emplace(limit);
  });
  watch.Start(20);
  CloudExperimentPanel* ready = RunWholeRoad();
  watch.Stop();
  testkit::PumpEvents(200ms);  // errors would show when idle
  full.reset();
  wxConfigBase::Get()->Write("/Settings/smtp_relay_url", relay);
  ASSERT_NE(ready, nullptr);

  const std::string kept = TaskFolder() + "/Task Data.txt";
  ASSERT_GT(fs::file_size(kept), limit) << "the data file is larger than the disk takes";
  ASSERT_LT(fs::file_size(fs::path(TaskFolder()).parent_path().parent_path() / "Ambrix 6 Preferences.ini"), limit);
  EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kErrorStep);
  EXPECT_NE(PageText(ready, 10021).find("We could not place the data file on the desktop. It is kept at\n" + kept),
            std::string::npos)
      << PageText(ready, 10021);
  EXPECT_FALSE(fs::exists(Desktop()));
  EXPECT_TRUE(!fs::exists(Desktop("")) || fs::is_empty(Desktop(""))) << "nothing of the copy is left on the desktop";
  EXPECT_TRUE(Dialogs().Dialogs().empty()) << Dialogs().Dialogs().front().message;
  EXPECT_TRUE(HasRowOf(testkit::ReadFile(kept), "E60"));
}

// A task folder that holds a participant's kept data but no document (a reuse
// that failed) downloads its package again. A package that brings a file of
// the same name never writes it: with a good document the task is ready and
// the kept answers are what the service receives after the run's; with a
// document that fails its checksum nothing of the package stays, and the
// kept answers are there as they were.
TEST_F(WizardRoad, KeptDataOutlivesAPackageThatNamesIt) {
  const std::string document = DefaultDocument();
  for (const bool goodDocument : {true, false}) {
    SCOPED_TRACE(goodDocument ? "good document" : "damaged document");
    SetUp();
    testkit::TempFolder work;
    testkit::ZipBuilder zip;
    zip.AddFile("Task Data 2.txt", "the package's own bytes");
    zip.AddFolder("Study/");
    zip.AddFile("Study/Study.qv6", document, testkit::ZipBuilder::Options{true, 0100644, -1, !goodDocument});
    zip.Write(work.Sub("package.zip"));
    AddTask(ExpInfo(""), "", testkit::ReadFile(work.Sub("package.zip")));
    fs::create_directories(TaskFolder());
    testkit::WriteFile(TaskFolder() + "/Task Data 2.txt", kEarlierAnswers);

    CloudExperimentPanel* first = OpenWizard();
    ASSERT_NE(first, nullptr);
    EnterCode(first, kTaskCode);
    testkit::RunEventsUntil(
        [&] { return ReadyWizardIfAny() || first->GetStep() == CloudExperimentPanel::kCodeStep; }, 30s);
    EXPECT_EQ(testkit::ReadFile(TaskFolder() + "/Task Data 2.txt"), kEarlierAnswers);
    if (!goodDocument) {
      EXPECT_EQ(ReadyWizardIfAny(), nullptr);
      EXPECT_EQ(Label(first, kErrorLine),
                "The downloaded task could not be unpacked. Try again, or contact the researcher if you have "
                "questions.");
      EXPECT_FALSE(fs::exists(TaskFolder() + "/Study"));
      continue;
    }
    CloudExperimentPanel* ready = ReadyWizardIfAny();
    ASSERT_NE(ready, nullptr);
    Press(ready, kDownloadButton);
    EXPECT_EQ(ready->GetStep(), CloudExperimentPanel::kThankYouStep);
    const auto results = Service().Results(kTaskId);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].data, kEarlierAnswers);
    EXPECT_FALSE(fs::exists(TaskFolder()));
  }
}

// With no_delete a cancelled run's data stays with the task, as the rest of
// the task does, under a name of its own: a later run neither sends it nor
// takes it for an earlier run's data to send.
TEST_F(WizardRoad, ACancelledRunsDataStaysWithAKeptTaskAndIsNeverSent) {
  AddTask(ExpInfo("no_delete=1\n"), "", MakeKeyPackage());
  const TypedRoad cancelled = RunWholeRoadTyping("Escape");
  EXPECT_TRUE(cancelled.typed) << "Escape";
  ASSERT_NE(cancelled.ready, nullptr);
  EXPECT_EQ(cancelled.ready->GetStep(), CloudExperimentPanel::kThankYouStep);
  EXPECT_FALSE(fs::exists(TaskFolder() + "/Task Data.txt"));
  ASSERT_TRUE(fs::exists(TaskFolder() + "/Cancelled Task Data.txt"));
  const std::string kept = testkit::ReadFile(TaskFolder() + "/Cancelled Task Data.txt");

  GetCloudWizardState().currentExperimentId = 0;
  GetCloudWizardState().packageReady = false;
  const TypedRoad again = RunWholeRoadTyping("space");
  EXPECT_TRUE(again.typed) << "space";
  ASSERT_NE(again.ready, nullptr);
  EXPECT_EQ(again.ready->GetStep(), CloudExperimentPanel::kThankYouStep);
  EXPECT_EQ(testkit::ReadFile(TaskFolder() + "/Cancelled Task Data.txt"), kept);
  EXPECT_FALSE(fs::exists(TaskFolder() + "/Task Data 1.txt"));
  ASSERT_EQ(Service().Results(kTaskId).size(), 1u) << "only the second run's data went up";
  EXPECT_TRUE(HasRowOf(Service().Results(kTaskId)[0].data, "E1"));
  EXPECT_FALSE(fs::exists(Desktop()));
}
