// ambrix run as a participant runs it: a separate process in a fresh profile,
// pointed at the fake service, driven from outside through the accessibility
// bus and the X server's keyboard; what it did is read from its files and the
// service's log.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "Kit/FakeCloudService.h"
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "Kit/X11Windows.h"
#include "TaskFixtures.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace wizardtest;

namespace {

class WizardProcess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_service = std::make_unique<testkit::FakeCloudService>(); }
  static void TearDownTestSuite() { s_service.reset(); }

  void SetUp() override {
    s_service->Reset();
    const std::string prefs = m_profile.PreferencesFolder();
    fs::create_directories(prefs);
    // Every address the program may use is on this machine; mail has no relay
    // here, so a mail fails at once.
    testkit::WriteFile(prefs + "/Ambrix 6 Preferences.ini",
                       "[Settings]\ncloud_base_url=" + s_service->BaseUrl() + "\ncloud_api_key=" +
                           s_service->ApiKey() + "\nmail_credentials_url=" + s_service->CredentialsUrl() +
                           "\nsmtp_relay_url=smtp://127.0.0.1:9\ntransfer_stall_seconds=3\n");
  }

  void AddTask(const std::string& expInfo, const std::string& package = DefaultPackage()) {
    testkit::FakeExperiment task;
    task.code = kTaskId;
    task.expInfo = expInfo;
    task.package = package;
    s_service->AddExperiment(task);
  }

  std::unique_ptr<testkit::RunningProcess> Start(std::vector<std::string> args = {}) {
    testkit::ProcessOptions options;
    options.args = std::move(args);
    options.env = m_profile.Environment();
    options.env["HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING"] = "1";
    options.timeout = 90s;
    return std::make_unique<testkit::RunningProcess>(testkit::BinDir() + "/ambrix", options);
  }

  // The participant's actions, through the accessibility bus.
  std::string Drive(const std::string& stepsJson) {
    testkit::ProcessOptions options;
    options.args = {testkit::SourceDir() + "/Tests/GuiViewClasses/MiscGui/atspi_driver.py", stepsJson};
    options.timeout = 120s;
    const testkit::ProcessResult result = testkit::RunProcess("/usr/bin/python3", options);
    return result.out + result.err;
  }

  int CountRequests(const std::string& pathPrefix) const {
    int count = 0;
    for (const auto& request : s_service->Requests())
      if (request.path.find("/api/" + pathPrefix) != std::string::npos) ++count;
    return count;
  }

  std::string TaskFolder() const { return m_profile.PreferencesFolder() + "/cloud/" + std::to_string(kTaskId); }

  static inline std::unique_ptr<testkit::FakeCloudService> s_service;
  testkit::TempFolder m_root;
  testkit::Profile m_profile{m_root.Path()};
};

}  // namespace

// The whole road as a new user walks it: the task's tab, the code typed, name
// and e-mail, the download, Run Task, the thank-you, Exit; the data at the
// service, the run recorded, the task files gone.
TEST_F(WizardProcess, HappyRoadTypedByTheParticipant) {
  AddTask(ExpInfo("prompt_info=1\n"));
  auto ambrix = Start();
  const std::string driven = Drive(std::string(R"([{"wait": "Halvorn Ambrix.qv6", "role": "page tab"},)"
                                               R"( {"wait": "Step 1 of 4"}, {"type": ")") +
                                   kTaskCode +
                                   R"("}, {"click": "  Next  >  "}, {"wait": "Step 2 of 4"},)"
                                   R"( {"type": "Ada", "field": 0}, {"type": "ada@example.org", "field": 1},)"
                                   R"( {"click": "  Get Started  >  "},)"
                                   R"( {"wait": "The task is ready, click button below to proceed."},)"
                                   R"( {"click": "   Run Task   "}, {"wait": "Thank you for participating in the study."},)"
                                   R"( {"click": "   Exit   "}])");
  EXPECT_NE(driven.find("ok"), std::string::npos) << driven;
  const testkit::ProcessResult ended = ambrix->Wait(30s);
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  const auto results = s_service->Results(kTaskId);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_NE(results[0].data.find("\nAda (ada@example.org)\t1\t"), std::string::npos) << results[0].data;
  EXPECT_EQ(s_service->RtInfo(kTaskId), "'group_id':'1'\n");
  EXPECT_FALSE(fs::exists(TaskFolder()));
}

// An empty code is refused with a message the participant closes.
TEST_F(WizardProcess, EmptyCodeIsRefused) {
  AddTask(ExpInfo(""));
  auto ambrix = Start();
  const std::string driven = Drive(R"([{"wait": "Step 1 of 4"}, {"click": "  Next  >  "},)"
                                   R"( {"wait": "Please enter an experiment ID."}, {"click": "OK"},)"
                                   R"( {"wait": "Step 1 of 4"}])");
  EXPECT_NE(driven.find("ok"), std::string::npos) << driven;
  EXPECT_EQ(CountRequests("user/v1/"), 0);
  if (unsigned long window = testkit::WaitForWindow("Ambrix", 5s)) testkit::RequestClose(window);
  EXPECT_EQ(ambrix->Wait(30s).exitCode, 0);
}

// Upload and mail both fail: the error step with the researcher's address,
// the data file on the desktop; "Copy Email Address" puts the address on the
// desktop's clipboard, where another program reads it.
TEST_F(WizardProcess, UploadAndMailFailureShowTheErrorStep) {
  AddTask(ExpInfo(""));
  testkit::FakeFault refuse;
  refuse.mode = "refuse";
  s_service->SetFault("user/v1/upload-result", refuse);
  auto ambrix = Start({"--taskid", kTaskCode});
  const std::string driven =
      Drive(R"([{"wait": "The task is ready, click button below to proceed."}, {"click": "   Run Task   "},)"
            R"( {"wait": "Ambrix needs your help!"},)"
            R"( {"wait": "We have placed the data file on the desktop. Please send it\nto the researcher at )"
            R"(researcher@example.org."}, {"click": "Copy Email Address"}])");
  EXPECT_NE(driven.find("ok"), std::string::npos) << driven;
  testkit::ProcessOptions paste;
  paste.args = {"-o", "-selection", "clipboard"};
  paste.timeout = 10s;
  const testkit::ProcessResult pasted = testkit::RunProcess("/usr/bin/xclip", paste);
  EXPECT_EQ(pasted.out, kResearcher) << pasted.err;
  EXPECT_NE(Drive(R"([{"click": "   Exit   "}])").find("ok"), std::string::npos);
  EXPECT_EQ(ambrix->Wait(30s).exitCode, 0);
  ASSERT_TRUE(fs::exists(m_profile.desktop + "/Task Data.txt"));
  EXPECT_EQ(testkit::ReadFile(m_profile.desktop + "/Task Data.txt").rfind("Participant\tGroup ID\t", 0), 0u);
}

// "noupload" with the code: the run saves nothing and nothing is sent.
TEST_F(WizardProcess, NoUploadSendsNothing) {
  AddTask(ExpInfo(""));
  auto ambrix = Start({"--taskid", kTaskCode, "--noupload"});
  const std::string driven =
      Drive(R"([{"wait": "The task is ready, click button below to proceed."}, {"click": "   Run Task   "},)"
            R"( {"wait": "Thank you for participating in the study."}, {"click": "   Exit   "}])");
  EXPECT_NE(driven.find("ok"), std::string::npos) << driven;
  EXPECT_EQ(ambrix->Wait(30s).exitCode, 0);
  EXPECT_EQ(CountRequests("user/v1/upload-result"), 0);
  EXPECT_EQ(CountRequests("user/v1/update-rtinfo-file"), 0);
}

// Closing the program while the package is still coming ends it cleanly.
TEST_F(WizardProcess, ClosingDuringADownloadEndsCleanly) {
  AddTask(ExpInfo(""));
  testkit::FakeFault stall;
  stall.mode = "stall";
  stall.seconds = 20;
  stall.afterBytes = 10;
  s_service->SetFault("user/v1/download-experiment", stall);
  auto ambrix = Start({"--taskid", kTaskCode});
  const unsigned long window = testkit::WaitForWindow("Ambrix", 30s);
  ASSERT_NE(window, 0u);
  for (int i = 0; i < 100 && CountRequests("user/v1/download-experiment") == 0; ++i)
    std::this_thread::sleep_for(100ms);
  ASSERT_EQ(CountRequests("user/v1/download-experiment"), 1);
  testkit::RequestClose(window);
  const testkit::ProcessResult ended = ambrix->Wait(30s);
  EXPECT_FALSE(ended.timedOut);
  EXPECT_EQ(ended.signal, 0) << ended.err;
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
}

namespace {

// The program on a desktop: under a window manager, keys typed through the X
// server, what it shows (and where the focus is) read from outside.
class WizardOnADesktop : public WizardProcess {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_windowManager.IsManaging());
    WizardProcess::SetUp();
  }
  void Expect(const std::string& stepsJson) {
    const std::string driven = Drive(stepsJson);
    ASSERT_NE(driven.find("ok"), std::string::npos) << driven;
  }
  testkit::WindowManager m_windowManager;
};

// What a participant's keyboard meets on the wizard's first two steps.
class WizardKeyboard : public WizardOnADesktop {
 protected:
  void SetUp() override {
    WizardOnADesktop::SetUp();
    AddTask(ExpInfo("prompt_info=1\n"));
  }
  // From the ready step to the end, and the participant's name in the data.
  void RunToTheEndAndExpectParticipant(testkit::RunningProcess& ambrix, const std::string& participant) {
    Expect(R"([{"wait": "The task is ready, click button below to proceed."}, {"click": "   Run Task   "},)"
           R"( {"wait": "Thank you for participating in the study."}, {"click": "   Exit   "}])");
    EXPECT_EQ(ambrix.Wait(30s).exitCode, 0);
    const auto results = s_service->Results(kTaskId);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0].data.find("\n" + participant + "\t1\t"), std::string::npos) << results[0].data;
  }
};

}  // namespace

// Enter in a field presses the step's button: the code, then name and e-mail,
// reach the run without the mouse.
TEST_F(WizardKeyboard, EnterInAFieldPressesTheStepsButton) {
  auto ambrix = Start();
  Expect(R"([{"wait": "Step 1 of 4"}, {"focused": 0}])");
  ASSERT_TRUE(testkit::TypeText(kTaskCode));
  ASSERT_TRUE(testkit::TypeKey("Return"));
  Expect(R"([{"wait": "Step 2 of 4"}, {"focused": 0}])");
  ASSERT_TRUE(testkit::TypeText("Ada Lovelace"));
  ASSERT_TRUE(testkit::TypeKey("Tab"));
  Expect(R"([{"focused": 1}])");
  ASSERT_TRUE(testkit::TypeText("ada@example.org"));
  ASSERT_TRUE(testkit::TypeKey("Return"));
  RunToTheEndAndExpectParticipant(*ambrix, "Ada Lovelace (ada@example.org)");
}

// Tab goes through each step's controls in order, the step's button and the
// footer's link among them, and round again; Shift+Tab goes back; Space
// presses the button. A name typed at once after Next lands in the name
// field: its blank does not press "Get Started".
TEST_F(WizardKeyboard, TabReachesEachControlOfTheStepInOrder) {
  auto ambrix = Start();
  Expect(R"([{"wait": "Step 1 of 4"}, {"focused": 0}])");
  ASSERT_TRUE(testkit::TypeText(kTaskCode));
  ASSERT_TRUE(testkit::TypeKey("Tab"));
  Expect(R"([{"focused": "  Next  >  "}])");
  ASSERT_TRUE(testkit::TypeKey("Tab"));
  Expect(R"([{"focused": "https://www.quorvel.invalid"}])");
  ASSERT_TRUE(testkit::TypeKey("Tab"));
  Expect(R"([{"focused": 0}])");
  ASSERT_TRUE(testkit::TypeKey("Tab", true));
  Expect(R"([{"focused": "https://www.quorvel.invalid"}])");
  ASSERT_TRUE(testkit::TypeKey("Tab", true));
  Expect(R"([{"focused": "  Next  >  "}])");
  ASSERT_TRUE(testkit::TypeKey("space"));
  Expect(R"([{"wait": "Step 2 of 4"}])");
  ASSERT_TRUE(testkit::TypeText("Ada Lovelace"));
  ASSERT_TRUE(testkit::TypeKey("Tab"));
  Expect(R"([{"focused": 1}])");
  ASSERT_TRUE(testkit::TypeKey("Tab"));
  Expect(R"([{"focused": "  Get Started  >  "}])");
  ASSERT_TRUE(testkit::TypeKey("space"));
  RunToTheEndAndExpectParticipant(*ambrix, "Ada Lovelace");
}

namespace {

// Two starts of the program in one profile, as when a participant starts it
// again while it runs.
class WizardInstances : public WizardOnADesktop {
 protected:
  void SetUp() override {
    WizardOnADesktop::SetUp();
    AddTask(ExpInfo(""), MakeKeyPackage());
  }
  // The later start ends at once, without starting the program.
  void StartAgainAndExpectItToEnd(std::vector<std::string> args) {
    const testkit::ProcessResult ended = Start(std::move(args))->Wait(30s);
    EXPECT_FALSE(ended.timedOut);
    EXPECT_NE(ended.exitCode, 0) << "a later start does not run";
    EXPECT_NE(ended.err.find("Ambrix is already running"), std::string::npos) << ended.err;
  }
  // Another program holding a folder (flock), until it is killed.
  static std::unique_ptr<testkit::RunningProcess> HoldFolder(const std::string& folder) {
    testkit::ProcessOptions options;
    options.args = {"--nonblock", folder, "sleep", "120"};
    options.timeout = 150s;
    return std::make_unique<testkit::RunningProcess>("/usr/bin/flock", options);
  }
};

}  // namespace

// The second start while a run waits for a key: it asks the service nothing,
// the run keeps the keyboard, and the one answer typed is the participant's.
TEST_F(WizardInstances, ASecondStartDuringARunTakesNeitherTheKeyboardNorTheTask) {
  auto first = Start({"--taskid", kTaskCode});
  Expect(R"([{"wait": "The task is ready, click button below to proceed."}, {"click": "   Run Task   "}])");
  Expect(R"([{"wait": "Press a key"}, {"active": "Experiment Run"}])");
  const std::size_t requests = s_service->Requests().size();
  StartAgainAndExpectItToEnd({"--taskid", kTaskCode});
  EXPECT_EQ(s_service->Requests().size(), requests) << "the second start reached the service";
  Expect(R"([{"active": "Experiment Run"}])");
  ASSERT_TRUE(testkit::TypeKey("k"));
  Expect(R"([{"wait": "Thank you for participating in the study."}, {"click": "   Exit   "}])");
  EXPECT_EQ(first->Wait(30s).exitCode, 0);
  const auto results = s_service->Results(kTaskId);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_NE(results[0].data.find("\tE1\tK\t"), std::string::npos) << results[0].data;
  EXPECT_EQ(s_service->RtInfo(kTaskId), "'group_id':'1'\n");
}

// Out of a run, a second start brings the running program's window forward.
TEST_F(WizardInstances, ASecondStartBringsTheRunningOneForward) {
  auto first = Start();
  const unsigned long window = testkit::WaitForWindow("Ambrix", 30s);
  ASSERT_NE(window, 0u);
  Expect(R"([{"wait": "Step 1 of 4"}, {"active": "Ambrix"}])");
  const auto shown = [window] {
    for (const auto& w : testkit::ListTopLevelWindows())
      if (w.id == window) return w.mapped;
    return false;
  };
  ASSERT_TRUE(testkit::Iconify(window));
  for (int i = 0; i < 100 && shown(); ++i) std::this_thread::sleep_for(50ms);
  ASSERT_FALSE(shown()) << "the window was not minimised";
  StartAgainAndExpectItToEnd({});
  EXPECT_EQ(testkit::WaitForWindow("Ambrix", 10s), window);
  Expect(R"([{"active": "Ambrix"}])");
  testkit::RequestClose(window);
  EXPECT_EQ(first->Wait(30s).exitCode, 0);
}

// A task folder that another program holds (one that got past the single
// start, or an older version) is not taken: the live data file in it stays as
// it is, and nothing is fetched into the folder.
TEST_F(WizardInstances, ATaskFolderHeldByAnotherProgramIsLeftAlone) {
  testkit::MakeFolders(TaskFolder());
  const std::string liveData = TaskFolder() + "/Task Data.txt";
  testkit::WriteFile(liveData, "Participant\tGroup ID\t\nthe other participant's answers\n");
  auto holder = HoldFolder(TaskFolder());
  auto ambrix = Start({"--taskid", kTaskCode});
  Expect(R"([{"wait": "This task is open in another Ambrix. Finish or close it there, then try again."}])");
  EXPECT_EQ(testkit::ReadFile(liveData), "Participant\tGroup ID\t\nthe other participant's answers\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(TaskFolder()), fs::directory_iterator()), 1);
  EXPECT_EQ(CountRequests("user/v1/download-info-file"), 0);
  EXPECT_EQ(CountRequests("user/v1/download-experiment"), 0);
  if (unsigned long window = testkit::WaitForWindow("Ambrix", 5s)) testkit::RequestClose(window);
  EXPECT_EQ(ambrix->Wait(30s).exitCode, 0);
  EXPECT_EQ(testkit::ReadFile(liveData), "Participant\tGroup ID\t\nthe other participant's answers\n");
  ASSERT_TRUE(holder->IsRunning()) << "the holder ended before the program had tried";
}

namespace {

// The road of a task whose event waits for a key, on a bare display and under
// a window manager.
class WizardKeys : public WizardProcess, public ::testing::WithParamInterface<bool> {
 protected:
  WizardKeys() {
    if (GetParam()) m_windowManager = std::make_unique<testkit::WindowManager>();
  }
  void SetUp() override {
    if (m_windowManager) {
      ASSERT_TRUE(m_windowManager->IsManaging());
    }
    WizardProcess::SetUp();
    AddTask(ExpInfo(""), MakeKeyPackage());
  }
  // Runs the task and, once its window has the focus, types the key.
  void RunAndType(const std::string& keysym) {
    const std::string started =
        Drive(R"([{"wait": "The task is ready, click button below to proceed."}, {"click": "   Run Task   "}])");
    ASSERT_NE(started.find("ok"), std::string::npos) << started;
    // A new look at the program, which now has a window more.
    const std::string running = Drive(R"([{"wait": "Press a key"}, {"active": "Experiment Run"}])");
    ASSERT_NE(running.find("ok"), std::string::npos) << running;
    ASSERT_TRUE(testkit::TypeKey(keysym));
    const std::string ended = Drive(R"([{"wait": "Thank you for participating in the study."}, {"click": "   Exit   "}])");
    EXPECT_NE(ended.find("ok"), std::string::npos) << ended;
  }
  std::unique_ptr<testkit::WindowManager> m_windowManager;
};

}  // namespace

// A key typed on the keyboard answers the waiting event: the data file at the
// service records the key with its reaction time.
TEST_P(WizardKeys, TypedKeyAnswersTheEvent) {
  auto ambrix = Start({"--taskid", kTaskCode});
  RunAndType("k");
  const testkit::ProcessResult ended = ambrix->Wait(30s);
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  const auto results = s_service->Results(kTaskId);
  ASSERT_EQ(results.size(), 1u);
  const std::string& data = results[0].data;
  const std::size_t row = data.find("\tE1\tK\t");
  ASSERT_NE(row, std::string::npos) << data;
  const std::string rest = data.substr(row + 6);
  EXPECT_GT(std::stol(rest), 0) << "reaction time";
  EXPECT_EQ(rest.substr(rest.find('\t'), 5), "\tkey\n") << data;
  EXPECT_EQ(s_service->RtInfo(kTaskId), "'group_id':'1'\n");
}

// A typed Escape cancels the run: nothing is sent, nothing recorded.
TEST_P(WizardKeys, TypedEscapeCancelsTheRun) {
  auto ambrix = Start({"--taskid", kTaskCode});
  RunAndType("Escape");
  EXPECT_EQ(ambrix->Wait(30s).exitCode, 0);
  EXPECT_EQ(CountRequests("user/v1/upload-result"), 0);
  EXPECT_EQ(CountRequests("user/v1/update-rtinfo-file"), 0);
  EXPECT_FALSE(fs::exists(m_profile.PreferencesFolder() + "/cloud/" + std::to_string(kTaskId)));
}

INSTANTIATE_TEST_SUITE_P(Desktop, WizardKeys, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "UnderAWindowManager" : "OnABareDisplay";
});
