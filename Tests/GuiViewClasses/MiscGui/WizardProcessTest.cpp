// ambrix run as a participant runs it: a separate process in a fresh profile,
// pointed at the fake service, driven from outside through the accessibility
// bus and the X server's keyboard; what it did is read from its files and the
// service's log.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>
#include <signal.h>
#include <sstream>
#include <thread>

#include "Kit/FakeCloudService.h"
#include "Kit/FakeSmtpRelay.h"
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestCertificates.h"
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

  // The participant's actions, through the accessibility bus; with a
  // process id, on that process's windows alone.
  std::string Drive(const std::string& stepsJson, int pid = 0) {
    testkit::ProcessOptions options;
    options.args = {testkit::SourceDir() + "/Tests/GuiViewClasses/MiscGui/atspi_driver.py", stepsJson};
    if (pid) options.env["ATSPI_APP_PID"] = std::to_string(pid);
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

  // Runs the task and waits until its window has the focus.
  void StartRun() {
    const std::string started =
        Drive(R"([{"wait": "The task is ready, click button below to proceed."}, {"click": "   Run Task   "}])");
    ASSERT_NE(started.find("ok"), std::string::npos) << started;
    // A new look at the program, which now has a window more.
    const std::string running = Drive(R"([{"wait": "Press a key"}, {"active": "Experiment Run"}])");
    ASSERT_NE(running.find("ok"), std::string::npos) << running;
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

// The researcher's own document, opened on this machine before, keeps its
// place in the preferences' history; the task's document leaves nothing
// outside the preferences folder (no entry in the desktop's recent files)
// and no history entry of its own.
TEST_F(WizardProcess, TheTaskDocumentLeavesNoHistory) {
  AddTask(ExpInfo(""));
  const std::string own = m_root.Sub("Stroop.qv6");
  testkit::WriteFile(own, DefaultDocument());
  const std::string prefsFile = m_profile.PreferencesFolder() + "/Ambrix 6 Preferences.ini";
  testkit::WriteFile(prefsFile, "file1=" + own + "\n" + testkit::ReadFile(prefsFile));
  auto ambrix = Start({"--taskid", kTaskCode});
  const std::string driven =
      Drive(R"([{"wait": "The task is ready, click button below to proceed."}, {"click": "   Run Task   "},)"
            R"( {"wait": "Thank you for participating in the study."}, {"click": "   Exit   "}])");
  EXPECT_NE(driven.find("ok"), std::string::npos) << driven;
  const testkit::ProcessResult ended = ambrix->Wait(30s);
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  ASSERT_EQ(s_service->Results(kTaskId).size(), 1u) << "the road was not walked to its end";
  EXPECT_FALSE(fs::exists(TaskFolder()));

  const std::string prefs = testkit::ReadFile(prefsFile);
  EXPECT_NE(prefs.find("file1=" + own + "\n"), std::string::npos) << prefs;
  EXPECT_EQ(prefs.find("Study.qv6"), std::string::npos) << prefs;
  const fs::path preferencesFolder = fs::weakly_canonical(m_profile.PreferencesFolder());
  for (auto it = fs::recursive_directory_iterator(m_profile.home); it != fs::recursive_directory_iterator(); ++it) {
    if (fs::weakly_canonical(it->path()) == preferencesFolder) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file()) continue;
    const std::string text = testkit::ReadFile(it->path().string());
    EXPECT_EQ(text.find("/cloud/"), std::string::npos) << it->path() << ":\n" << text;
    EXPECT_EQ(text.find("Study.qv6"), std::string::npos) << it->path() << ":\n" << text;
  }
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
  void Expect(const std::string& stepsJson, int pid = 0) {
    const std::string driven = Drive(stepsJson, pid);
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
  // The later start ends at once, without starting the program; what it
  // wrote to its standard error.
  std::string StartAgainAndExpectItToEnd(std::vector<std::string> args) {
    const testkit::ProcessResult ended = Start(std::move(args))->Wait(30s);
    EXPECT_FALSE(ended.timedOut);
    EXPECT_NE(ended.exitCode, 0) << "a later start does not run";
    EXPECT_NE(ended.err.find("Ambrix is already running"), std::string::npos) << ended.err;
    return ended.err;
  }
  // A second task, besides the fixture's, that asks for name and e-mail.
  void AddPromptingTask() {
    testkit::FakeExperiment task;
    task.code = kOtherTaskId;
    task.expInfo = ExpInfo("prompt_info=1\n");
    task.package = MakeKeyPackage();
    s_service->AddExperiment(task);
  }
  // From the ready step through a run answered with "k" to the thank-you step.
  void RunAnsweringK() {
    StartRun();
    ASSERT_TRUE(testkit::TypeKey("k"));
    Expect(R"([{"wait": "Thank you for participating in the study."}])");
  }
  static constexpr int kOtherTaskId = 1;
  static constexpr const char* kOtherTaskCode = "67893341";  // the code of experiment 1
  static constexpr const char* kBusyText = "A task is already in progress. Finish it first, then open the new task again.";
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

// A task link opened while the program waits on step 1 starts that task in
// the open window; the later start ends.
TEST_F(WizardInstances, ASecondStartWithACodeStartsItInTheOpenWindow) {
  AddPromptingTask();
  auto first = Start();
  const unsigned long window = testkit::WaitForWindow("Ambrix", 30s);
  ASSERT_NE(window, 0u);
  Expect(R"([{"wait": "Step 1 of 4"}])");
  const std::string said = StartAgainAndExpectItToEnd({"--taskid", kOtherTaskCode});
  EXPECT_NE(said.find("the task was passed to it"), std::string::npos) << said;
  Expect(R"([{"wait": "Step 2 of 4"}, {"active": "Ambrix"}])");
  EXPECT_EQ(testkit::WaitForWindow("Ambrix", 5s), window);
  EXPECT_EQ(CountRequests("user/v1/get-experiment-details/" + std::to_string(kOtherTaskId)), 1);
  testkit::RequestClose(window);
  EXPECT_EQ(first->Wait(30s).exitCode, 0);
}

// A task link opened on the thank-you step starts that task in the open
// window, on a new wizard.
TEST_F(WizardInstances, ASecondStartWithACodeAfterATaskStartsTheNextOne) {
  AddPromptingTask();
  auto first = Start({"--taskid", kTaskCode});
  const unsigned long window = testkit::WaitForWindow("Ambrix", 30s);
  ASSERT_NE(window, 0u);
  RunAnsweringK();
  StartAgainAndExpectItToEnd({"--taskid", kOtherTaskCode});
  Expect(R"([{"wait": "Step 2 of 4"}, {"wait": "Halvorn Ambrix.qv6", "role": "page tab"}, {"active": "Ambrix"}])");
  EXPECT_EQ(testkit::WaitForWindow("Ambrix", 5s), window);
  testkit::RequestClose(window);
  EXPECT_EQ(first->Wait(30s).exitCode, 0);
  const auto results = s_service->Results(kTaskId);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_NE(results[0].data.find("\tE1\tK\t"), std::string::npos) << results[0].data;
  EXPECT_EQ(CountRequests("user/v1/get-experiment-details/" + std::to_string(kOtherTaskId)), 1);
}

// Another task's link opened during a run: the run keeps the screen and the
// keyboard and ends with the participant's answer; then the program says
// why the new task did not start, and nothing of it was asked of the service.
TEST_F(WizardInstances, ASecondStartWithAnotherCodeDuringARunSaysWhyOnceTheRunIsOver) {
  AddPromptingTask();
  auto first = Start({"--taskid", kTaskCode});
  StartRun();
  const std::size_t requests = s_service->Requests().size();
  StartAgainAndExpectItToEnd({"--taskid", kOtherTaskCode});
  Expect(R"([{"active": "Experiment Run"}])");
  EXPECT_EQ(s_service->Requests().size(), requests) << "the second start's task was looked up";
  ASSERT_TRUE(testkit::TypeKey("k"));
  Expect(std::string(R"([{"wait": ")") + kBusyText + R"("}, {"click": "OK"},)" +
         R"( {"wait": "Thank you for participating in the study."}, {"click": "   Exit   "}])");
  EXPECT_EQ(first->Wait(30s).exitCode, 0);
  const auto results = s_service->Results(kTaskId);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_NE(results[0].data.find("\tE1\tK\t"), std::string::npos) << results[0].data;
  EXPECT_TRUE(s_service->Results(kOtherTaskId).empty());
  EXPECT_EQ(CountRequests("user/v1/get-experiment-details/" + std::to_string(kOtherTaskId)), 0);
}

// Out of a run, the same task's link again only brings the wizard forward:
// the task goes on where it was, with no message.
TEST_F(WizardInstances, TheSameCodeAgainLeavesTheTaskWhereItWas) {
  AddPromptingTask();
  auto first = Start({"--taskid", kOtherTaskCode});
  Expect(R"([{"wait": "Step 2 of 4"}, {"type": "Ada", "field": 0}])");
  const std::size_t requests = s_service->Requests().size();
  StartAgainAndExpectItToEnd({"--taskid", kOtherTaskCode});
  Expect(R"([{"active": "Ambrix"}, {"click": "  Get Started  >  "}])");
  RunAnsweringK();
  Expect(R"([{"click": "   Exit   "}])");
  EXPECT_EQ(first->Wait(30s).exitCode, 0);
  EXPECT_GT(s_service->Requests().size(), requests);
  ASSERT_EQ(s_service->Results(kOtherTaskId).size(), 1u);
  EXPECT_NE(s_service->Results(kOtherTaskId)[0].data.find("\nAda\t1\t"), std::string::npos);
}

// The usage, and a command line's error, are the later start's own, also
// while the program runs.
TEST_F(WizardInstances, HelpPrintsTheUsageWhileOneRuns) {
  auto first = Start();
  const unsigned long window = testkit::WaitForWindow("Ambrix", 30s);
  ASSERT_NE(window, 0u);
  const testkit::ProcessResult help = Start({"--help"})->Wait(30s);
  EXPECT_FALSE(help.timedOut);
  for (const char* text : {"The following options can be specified when running Quorvel from a command line:",
                           "-t, --taskid=<str>", "--noupload"})
    EXPECT_NE((help.out + help.err).find(text), std::string::npos) << text << "\n" << help.out << help.err;
  EXPECT_EQ(help.err.find("already running"), std::string::npos) << help.err;
  const testkit::ProcessResult wrong = Start({"Stroop.qv6"})->Wait(30s);
  EXPECT_NE(wrong.exitCode, 0);
  EXPECT_NE((wrong.out + wrong.err).find("--taskid"), std::string::npos) << wrong.err;
  EXPECT_EQ(wrong.err.find("already running"), std::string::npos) << wrong.err;
  EXPECT_EQ(testkit::WaitForWindow("Ambrix", 5s), window);
  testkit::RequestClose(window);
  EXPECT_EQ(first->Wait(30s).exitCode, 0);
}

// A running program that does not answer (stopped here) is not said to have
// come forward: the later start says on screen that it does not respond and
// ends; the task it carried is not started when the program goes on.
TEST_F(WizardInstances, AStoppedInstanceIsSaidNotToRespond) {
  auto first = Start();
  const unsigned long window = testkit::WaitForWindow("Ambrix", 30s);
  ASSERT_NE(window, 0u);
  Expect(R"([{"wait": "Step 1 of 4"}])");
  ASSERT_EQ(kill(first->Pid(), SIGSTOP), 0);
  auto second = Start({"--taskid", kTaskCode});
  const std::string shown =
      Drive(R"([{"wait": "Ambrix is already open but is not responding. Wait a moment, then try again."},)"
            R"( {"click": "OK"}])",
            second->Pid());
  const testkit::ProcessResult ended = second->Wait(30s);
  kill(first->Pid(), SIGCONT);
  EXPECT_NE(shown.find("ok"), std::string::npos) << shown;
  EXPECT_FALSE(ended.timedOut);
  EXPECT_NE(ended.exitCode, 0);
  EXPECT_NE(ended.err.find("Ambrix is already running but does not respond."), std::string::npos) << ended.err;
  EXPECT_EQ(ended.err.find("came forward"), std::string::npos) << ended.err;
  EXPECT_EQ(ended.err.find("passed to it"), std::string::npos) << ended.err;

  Expect(R"([{"wait": "Step 1 of 4"}, {"wait": "  Next  >  "}])", first->Pid());
  std::this_thread::sleep_for(2s);
  EXPECT_EQ(CountRequests("user/v1/"), 0) << "the dropped request started its task";
  testkit::RequestClose(window);
  EXPECT_EQ(first->Wait(30s).exitCode, 0);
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
    StartRun();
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

// Closing the run window (Alt+F4 under the window manager; on a bare display
// the close request a window manager would send) cancels the run as Escape
// does: the thank-you step, nothing sent, and nothing left disabled: the
// main window closes on the window manager's request.
TEST_P(WizardKeys, ClosingTheRunWindowCancelsTheRun) {
  auto ambrix = Start({"--taskid", kTaskCode});
  StartRun();
  if (m_windowManager) {
    ASSERT_TRUE(testkit::TypeChord({"Alt_L", "F4"}));
  } else {
    const unsigned long runWindow = testkit::WaitForWindow("Experiment Run", 5s);
    ASSERT_NE(runWindow, 0u);
    ASSERT_TRUE(testkit::RequestClose(runWindow));
  }
  const std::string ended = Drive(R"([{"wait": "Thank you for participating in the study."}])");
  EXPECT_NE(ended.find("ok"), std::string::npos) << ended;
  const unsigned long mainWindow = testkit::WaitForWindow("Ambrix", 5s);
  ASSERT_NE(mainWindow, 0u);
  ASSERT_TRUE(testkit::RequestClose(mainWindow));
  const testkit::ProcessResult closed = ambrix->Wait(30s);
  EXPECT_FALSE(closed.timedOut);
  EXPECT_EQ(closed.exitCode, 0) << closed.err;
  EXPECT_EQ(CountRequests("user/v1/upload-result"), 0);
  EXPECT_EQ(CountRequests("user/v1/update-rtinfo-file"), 0);
  EXPECT_FALSE(fs::exists(TaskFolder()));
}

INSTANTIATE_TEST_SUITE_P(Desktop, WizardKeys, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "UnderAWindowManager" : "OnABareDisplay";
});

namespace {

// The program against the service and a relay that takes the mail (STARTTLS
// with the test CA, the credentials from the service).
class WizardWithRelay : public WizardProcess {
 protected:
  static void SetUpTestSuite() {
    WizardProcess::SetUpTestSuite();
    s_certificates = std::make_unique<testkit::TempFolder>();
    testkit::FakeSmtpRelayOptions relay;
    relay.tls = testkit::MakeTestCertificates(s_certificates->Path());
    s_caFile = relay.tls.caFile;
    s_relay = std::make_unique<testkit::FakeSmtpRelay>(relay);
  }
  static void TearDownTestSuite() {
    s_relay.reset();
    s_certificates.reset();
    WizardProcess::TearDownTestSuite();
  }
  // A fresh relay log and the profile's settings for both servers, with the
  // extra lines given.
  void SetUpRelay(const std::string& extraSettings) {
    s_relay->Clear();
    s_service->SetMailCredentials("relay credentials\nPW=relay-password;\r\nUN=relay-user;\r\n");
    testkit::WriteFile(m_profile.PreferencesFolder() + "/Ambrix 6 Preferences.ini",
                       "[Settings]\ncloud_base_url=" + s_service->BaseUrl() + "\ncloud_api_key=" +
                           s_service->ApiKey() + "\nmail_credentials_url=" + s_service->CredentialsUrl() +
                           "\nsmtp_relay_url=" + s_relay->Url() + "\ntls_ca_file=" + s_caFile + "\n" +
                           extraSettings);
  }

  static inline std::unique_ptr<testkit::TempFolder> s_certificates;
  static inline std::string s_caFile;
  static inline std::unique_ptr<testkit::FakeSmtpRelay> s_relay;
};

// A task whose upload stalls, with a relay that takes the mail, under a window
// manager; the program keeps its own time bounds.
class WizardStalledUpload : public WizardWithRelay {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_windowManager.IsManaging());
    WizardProcess::SetUp();
    SetUpRelay("");
    AddTask(ExpInfo(""), MakeKeyPackage());
  }

  static bool RunWindowShows() {
    for (const auto& window : testkit::ListTopLevelWindows())
      if (window.mapped && window.title == "Experiment Run") return true;
    return false;
  }

  testkit::WindowManager m_windowManager;
};

}  // namespace

// The service takes the upload's connection and never answers. The run
// window goes as the run ends, the wizard says that the data is being sent,
// and the stalled upload is given up within the program's bound (below one
// byte a second for 10 s, and no second try of a stalled service): the mail reaches the
// relay well under a minute after the answer, with no stimulus on screen
// meanwhile, and the data file is on the desktop.
TEST_F(WizardStalledUpload, MailGoesOutWithinTheStallBound) {
  testkit::FakeFault stall;
  stall.mode = "stall";
  stall.seconds = 120;
  s_service->SetFault("user/v1/upload-result", stall);
  auto ambrix = Start({"--taskid", kTaskCode});
  const std::string started =
      Drive(R"([{"wait": "The task is ready, click button below to proceed."}, {"click": "   Run Task   "}])");
  ASSERT_NE(started.find("ok"), std::string::npos) << started;
  const std::string running = Drive(R"([{"wait": "Press a key"}, {"active": "Experiment Run"}])");
  ASSERT_NE(running.find("ok"), std::string::npos) << running;
  ASSERT_TRUE(testkit::TypeKey("k"));
  const auto answered = std::chrono::steady_clock::now();

  const std::string sending = Drive(R"([{"wait": "The data is being sent..."}])");
  EXPECT_NE(sending.find("ok"), std::string::npos) << sending;
  EXPECT_EQ(CountRequests("user/v1/upload-result"), 1);
  bool stimulusShown = false;
  while (s_relay->Mails().empty() && std::chrono::steady_clock::now() - answered < 60s) {
    stimulusShown = stimulusShown || RunWindowShows();
    std::this_thread::sleep_for(100ms);
  }
  const auto mailed = std::chrono::steady_clock::now();
  EXPECT_FALSE(stimulusShown) << "the run window stayed on screen while the data was sent";
  ASSERT_EQ(s_relay->Mails().size(), 1u);
  // libcurl's speed is an average over its last seconds: below one byte a
  // second for 10 s is some 16 s after the last byte.
  EXPECT_LT(mailed - answered, 25s);
  EXPECT_EQ(s_relay->Mails()[0].recipients, std::vector<std::string>{kResearcher});
  EXPECT_EQ(CountRequests("user/v1/upload-result"), 1) << "a stalled service is not tried again";

  const std::string ended = Drive(R"([{"wait": "Thank you for participating in the study."}, {"click": "   Exit   "}])");
  EXPECT_NE(ended.find("ok"), std::string::npos) << ended;
  EXPECT_EQ(ambrix->Wait(30s).exitCode, 0);
  ASSERT_TRUE(fs::exists(m_profile.desktop + "/Task Data.txt"));
  EXPECT_NE(testkit::ReadFile(m_profile.desktop + "/Task Data.txt").find("\tE1\tK\t"), std::string::npos);
}

namespace {

// Onsets as a participant meets them, under a window manager: keys typed
// before a stimulus has reached the screen answer nothing.
class WizardOnsets : public WizardProcess {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_windowManager.IsManaging());
    WizardProcess::SetUp();
    AddTask(ExpInfo(""), MakeBusyPicturePackage());
  }

  // The fields of the data file's row of an event, from the response on.
  std::vector<std::string> RowOf(const std::string& data, const std::string& eventName) {
    const std::size_t at = data.find("\t" + eventName + "\t");
    if (at == std::string::npos) return {};
    std::istringstream rest(data.substr(at + eventName.size() + 2, data.find('\n', at) - at - eventName.size() - 2));
    std::vector<std::string> fields;
    for (std::string field; std::getline(rest, field, '\t');) fields.push_back(field);
    return fields;
  }

  // Waits until the picture's colour shows in the middle of the screen, which
  // the picture covers however the window is placed and the first event's
  // white text never shows; `notYet` becomes the time of the last look that
  // did not find it, before which it was not drawn.
  static bool WaitForPicture(std::chrono::milliseconds timeout, std::chrono::steady_clock::time_point& notYet) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto look = std::chrono::steady_clock::now();
      if (testkit::ScreenPixel(640, 512) == kPictureColour) return true;
      notYet = look;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  static bool WaitForPicture(std::chrono::milliseconds timeout) {
    std::chrono::steady_clock::time_point notYet;
    return WaitForPicture(timeout, notYet);
  }

  // Ends the run on the thank-you step and the program with Exit; the data
  // file the service received.
  std::string FinishAndCollect(testkit::RunningProcess& ambrix) {
    const std::string ended = Drive(R"([{"wait": "Thank you for participating in the study."}, {"click": "   Exit   "}])");
    EXPECT_NE(ended.find("ok"), std::string::npos) << ended;
    EXPECT_EQ(ambrix.Wait(30s).exitCode, 0);
    const auto results = s_service->Results(kTaskId);
    return results.size() == 1 ? results[0].data : std::string();
  }

  testkit::WindowManager m_windowManager;
};

}  // namespace

// The answer to the first event and, right behind it, a key typed while the
// program is still busy fitting the next event's picture: that key was
// pressed before the picture was on the screen and answers nothing; the key
// typed once it shows does, with a reaction time counted from its showing.
TEST_F(WizardOnsets, KeysTypedWhileTheNextEventIsReadiedAnswerNothing) {
  auto ambrix = Start({"--taskid", kTaskCode});
  StartRun();
  ASSERT_TRUE(testkit::TypeKeys({"k", "j"}));
  auto notYetDrawn = std::chrono::steady_clock::now();
  const bool pictureShown = WaitForPicture(20s, notYetDrawn);
  EXPECT_TRUE(pictureShown) << "the picture never stayed on the screen";
  std::this_thread::sleep_for(150ms);
  if (pictureShown) {
    ASSERT_TRUE(testkit::TypeKey("m"));
  }
  const auto typed = std::chrono::steady_clock::now();

  const std::string data = FinishAndCollect(*ambrix);
  const std::vector<std::string> first = RowOf(data, "E1"), picture = RowOf(data, "E2");
  ASSERT_EQ(first.size(), 3u) << data;
  EXPECT_EQ(first[0], "K");
  ASSERT_EQ(picture.size(), 3u) << data;
  EXPECT_EQ(picture[0], "M") << "a key typed before the picture showed answered it";
  EXPECT_EQ(picture[2], "key");
  // Counted from when the picture reached the screen, never from before it
  // was drawn (a millisecond each way for the two clocks' ticks).
  const long reaction = std::stol(picture[1]);
  EXPECT_GT(reaction, 0);
  EXPECT_LE(reaction, std::chrono::duration_cast<std::chrono::milliseconds>(typed - notYetDrawn).count() + 2);
}

// A key typed in the same instant as "Run Task" is clicked (both through the
// X server) comes before the first event is on the screen: it answers
// nothing, and the event waits for the key typed once it shows.
TEST_F(WizardOnsets, AKeyTypedAsRunTaskIsPressedAnswersNothing) {
  auto ambrix = Start({"--taskid", kTaskCode});
  const std::string where =
      Drive(R"([{"wait": "The task is ready, click button below to proceed."}, {"where": "   Run Task   "}])");
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(where.c_str(), "at %d %d", &x, &y), 2) << where;
  ASSERT_TRUE(testkit::ClickAndType(x, y, {"j"}));
  const std::string running = Drive(R"([{"wait": "Press a key"}, {"active": "Experiment Run"}])");
  ASSERT_NE(running.find("ok"), std::string::npos) << running;
  ASSERT_TRUE(testkit::TypeKey("k"));
  ASSERT_TRUE(WaitForPicture(20s));
  ASSERT_TRUE(testkit::TypeKey("m"));

  const std::string data = FinishAndCollect(*ambrix);
  const std::vector<std::string> first = RowOf(data, "E1");
  ASSERT_EQ(first.size(), 3u) << data;
  EXPECT_EQ(first[0], "K") << "the key typed with the click answered the first event";
  EXPECT_EQ(RowOf(data, "E2").at(0), "M") << data;
}

namespace {

// How a run's data came to stay behind in the task folder.
enum class Interruption { WhileSending, DuringTheRun };
struct InterruptedCase {
  Interruption interruption;
  bool secondUploadRefused;
};

// The program killed after a participant's first answers, then the next
// participant's run on the same profile, with a relay that takes mail.
class WizardInterrupted : public WizardWithRelay, public ::testing::WithParamInterface<InterruptedCase> {
 protected:
  void SetUp() override {
    WizardProcess::SetUp();
    SetUpRelay("transfer_stall_seconds=3\n");
    AddTask(ExpInfo(""), MakeTwoKeyPackage());
  }
  void Expect(const std::string& stepsJson) {
    const std::string driven = Drive(stepsJson);
    ASSERT_NE(driven.find("ok"), std::string::npos) << driven;
  }
  std::string DataFile() const { return TaskFolder() + "/Task Data.txt"; }
};

}  // namespace

// The first participant's answers, left in the task folder by a program that
// was killed, reach the service (or, when it refuses, the researcher's mail
// and the desktop) after the next participant's run, which alone is recorded;
// then the task folder goes.
TEST_P(WizardInterrupted, AnswersLeftByAKilledProgramAreSentAfterTheNextRun) {
  if (GetParam().interruption == Interruption::WhileSending) {
    testkit::FakeFault stall;
    stall.mode = "stall";
    stall.seconds = 120;
    s_service->SetFault("user/v1/upload-result", stall);
  }
  auto killed = Start({"--taskid", kTaskCode});
  StartRun();
  ASSERT_TRUE(testkit::TypeKey("a"));
  if (GetParam().interruption == Interruption::WhileSending) {
    Expect(R"([{"wait": "Press another key"}])");
    ASSERT_TRUE(testkit::TypeKey("b"));
    Expect(R"([{"wait": "The data is being sent..."}])");
  } else {
    const auto answered = [this] {
      return fs::exists(DataFile()) && testkit::ReadFile(DataFile()).find("\tE1\tA\t") != std::string::npos;
    };
    for (int i = 0; i < 100 && !answered(); ++i) std::this_thread::sleep_for(100ms);
  }
  kill(killed->Pid(), SIGKILL);
  killed->Wait(10s);
  const std::string earlier = testkit::ReadFile(DataFile());
  ASSERT_NE(earlier.find("\tE1\tA\t"), std::string::npos) << earlier;
  EXPECT_EQ(s_service->Results(kTaskId).size(), 0u);

  s_service->ClearFaults();
  if (GetParam().secondUploadRefused) {
    testkit::FakeFault refuse;
    refuse.mode = "refuse";
    s_service->SetFault("user/v1/upload-result", refuse);
  }
  auto ambrix = Start({"--taskid", kTaskCode});
  StartRun();
  ASSERT_TRUE(testkit::TypeKey("c"));
  Expect(R"([{"wait": "Press another key"}])");
  ASSERT_TRUE(testkit::TypeKey("d"));
  Expect(R"([{"wait": "Thank you for participating in the study."}, {"click": "   Exit   "}])");
  EXPECT_EQ(ambrix->Wait(30s).exitCode, 0);

  if (!GetParam().secondUploadRefused) {
    const auto results = s_service->Results(kTaskId);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_NE(results[0].data.find("\tE2\tD\t"), std::string::npos) << results[0].data;
    EXPECT_EQ(results[1].data, earlier);
    EXPECT_TRUE(s_relay->Mails().empty());
  } else {
    const auto mails = s_relay->Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_NE(AttachedFile(mails[0].data).data.find("\tE2\tD\t"), std::string::npos);
    EXPECT_EQ(AttachedFile(mails[1].data).data, earlier);
    EXPECT_EQ(testkit::ReadFile(m_profile.desktop + "/Task Data 1.txt"), earlier);
  }
  EXPECT_EQ(s_service->RtInfo(kTaskId), GetParam().secondUploadRefused ? "" : "'group_id':'1'\n");
  EXPECT_FALSE(fs::exists(TaskFolder()));
}

INSTANTIATE_TEST_SUITE_P(
    Road, WizardInterrupted,
    ::testing::Values(InterruptedCase{Interruption::WhileSending, false}, InterruptedCase{Interruption::WhileSending, true},
                      InterruptedCase{Interruption::DuringTheRun, false}, InterruptedCase{Interruption::DuringTheRun, true}),
    [](const ::testing::TestParamInfo<InterruptedCase>& info) {
      return std::string(info.param.interruption == Interruption::WhileSending ? "KilledWhileSending"
                                                                               : "KilledDuringTheRun") +
             (info.param.secondUploadRefused ? "ThenMailed" : "ThenUploaded");
    });
