// ambrix-remote run as a participant gets it: the program in a package folder
// with its config/QVRemoteSettings.ini, started in a fresh profile.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "Kit/X11Windows.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Closes every message box the program shows (as its close button would) and
// remembers their titles in order.
class MessageBoxCloser {
 public:
  MessageBoxCloser() : m_thread([this] { Loop(); }) {}
  ~MessageBoxCloser() {
    m_stop = true;
    m_thread.join();
  }
  std::vector<std::string> Titles() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_titles;
  }

 private:
  void Loop() {
    std::vector<unsigned long> closed;
    while (!m_stop) {
      for (const auto& w : testkit::ListTopLevelWindows()) {
        // Everything but the main window, the run and GTK's hidden helpers is a message.
        if (!w.mapped || w.title == "Ambrix" || w.title == "ambrix-remote" || w.title == "Experiment Run") continue;
        if (std::find(closed.begin(), closed.end(), w.id) != closed.end()) continue;
        std::this_thread::sleep_for(200ms);
        testkit::RequestClose(w.id);
        closed.push_back(w.id);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_titles.push_back(w.title);
      }
      std::this_thread::sleep_for(50ms);
    }
  }
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::vector<std::string> m_titles;
  std::thread m_thread;
};

// A package: bin/ambrix-remote with its support files, config/ beside bin/.
struct Package {
  testkit::TempFolder folder;
  testkit::Profile profile{folder.Sub("user")};
  std::string bin = folder.Sub("package/bin");
  std::string config = folder.Sub("package/config");

  Package() {
    fs::create_directories(bin);
    fs::create_directories(config);
    for (const char* file : {"ambrix-remote", "Quorvel 6 splash screen.png"})
      fs::copy_file(testkit::BinDir() + "/" + file, bin + "/" + file);
  }
  void Settings(const std::string& text) { testkit::WriteFile(config + "/QVRemoteSettings.ini", text); }
  // An experiment document beside the program, made by the fixture tool.
  void Experiment(const std::string& name, const std::string& groupsJson) {
    const std::string description = folder.Sub(name + ".json");
    testkit::WriteFile(description,
                       R"({"name": ")" + name + R"(", "groups": )" + groupsJson +
                           R"(, "blocks": [{"name": "B1", "trials": ["T1"]}], "trials": [{"name": "T1", "events": ["E1"]}],)"
                           R"( "events": [{"name": "E1", "text": "Hello", "time_limit_ms": 200}]})");
    testkit::ProcessOptions options;
    options.args = {description, bin + "/" + name};
    const auto made = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
    ASSERT_EQ(made.exitCode, 0) << made.err;
  }
  testkit::ProcessResult Run() {
    testkit::ProcessOptions options;
    options.env = profile.Environment();
    options.env["HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING"] = "1";
    options.timeout = 60s;
    return testkit::RunProcess(bin + "/ambrix-remote", options);
  }
  std::string Desktop(const std::string& name) const { return profile.desktop + "/" + name; }
};

const char* kMainGroup = R"([{"id": 1, "name": "Practice", "blocks": ["B1"]}, {"id": 2, "name": "Main Group", "blocks": ["B1"]}])";

}  // namespace

TEST(RemotePackageProcess, NotConfiguredSaysSoAndEnds) {
  Package package;
  MessageBoxCloser boxes;
  const auto result = package.Run();
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(boxes.Titles(), std::vector<std::string>{"Error"});
}

// A run-once package runs once with "Main Group", writes the data file to the
// desktop, shows the closing message, and is used up afterwards.
TEST(RemotePackageProcess, RunOnceThenUsedUp) {
  Package package;
  package.Experiment("Stroop.qv6", kMainGroup);
  package.Settings("[target_experiment]\npath=Stroop.qv6\n[run_experiment_once]\nrun_enum=1\n"
                   "[message_to_show_at_end]\nmsg=Thanks!\n");
  {
    MessageBoxCloser boxes;
    const auto result = package.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(boxes.Titles(), std::vector<std::string>{"Message from Researcher"});
  }
  const std::string data = testkit::ReadFile(package.Desktop("Task Data.txt"));
  EXPECT_NE(data.find("Main Group"), std::string::npos) << data;
  EXPECT_NE(testkit::ReadFile(package.config + "/QVRemoteSettings.ini").find("run_enum=2"), std::string::npos);

  MessageBoxCloser boxes;
  const auto again = package.Run();
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(boxes.Titles(), std::vector<std::string>{"Sorry"});
  EXPECT_FALSE(testkit::FileExists(package.Desktop("Task Data 1.txt")));
}

// An earlier data file is never replaced: the run takes the next free name.
TEST(RemotePackageProcess, ExistingDataFileIsKept) {
  Package package;
  package.Experiment("Stroop.qv6", kMainGroup);
  package.Settings("[target_experiment]\npath=Stroop.qv6\n");
  testkit::WriteFile(package.Desktop("Task Data.txt"), "earlier participant");
  MessageBoxCloser boxes;
  EXPECT_EQ(package.Run().exitCode, 0);
  EXPECT_EQ(testkit::ReadFile(package.Desktop("Task Data.txt")), "earlier participant");
  EXPECT_TRUE(testkit::FileExists(package.Desktop("Task Data 1.txt")));
  EXPECT_TRUE(boxes.Titles().empty());
}

// A list naming a missing experiment rejects the whole list and the program ends.
TEST(RemotePackageProcess, ListWithAMissingExperimentRunsNothing) {
  Package package;
  package.Experiment("A.qv6", kMainGroup);
  testkit::WriteFile(package.bin + "/list.txt", "A.qv6\n\n   \nMissing.qv6\n");
  package.Settings("[target_experiment]\npath=list.txt\n");
  MessageBoxCloser boxes;
  const auto result = package.Run();
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(boxes.Titles(), std::vector<std::string>{"Warning"});
  EXPECT_FALSE(fs::exists(package.profile.desktop) && !fs::is_empty(package.profile.desktop));
}

// An experiment that cannot be opened: the program says so and ends.
TEST(RemotePackageProcess, UnreadableExperimentEnds) {
  Package package;
  testkit::WriteFile(package.bin + "/Broken.qv6", "not an experiment");
  package.Settings("[target_experiment]\npath=Broken.qv6\n");
  MessageBoxCloser boxes;
  const auto result = package.Run();
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_FALSE(fs::exists(package.Desktop("Task Data.txt")));
  EXPECT_FALSE(boxes.Titles().empty()) << "the failed open is reported";
}

// A list of experiments: each data file is named after its document.
TEST(RemotePackageProcess, ListNamesDataFilesAfterTheExperiments) {
  Package package;
  package.Experiment("A.qv6", kMainGroup);
  package.Experiment("B.qv6", R"([{"id": 5, "name": "Only", "blocks": ["B1"]}])");
  testkit::WriteFile(package.bin + "/list.TXT", "A.qv6\nB.qv6\n");
  package.Settings("[target_experiment]\npath=list.TXT\n");
  MessageBoxCloser boxes;
  EXPECT_EQ(package.Run().exitCode, 0);
  EXPECT_TRUE(testkit::FileExists(package.Desktop("A.qv6.txt")));
  EXPECT_TRUE(testkit::FileExists(package.Desktop("B.qv6.txt")));
  // B has one group, not named "Main Group": the warning, then that group runs.
  EXPECT_EQ(boxes.Titles(), std::vector<std::string>{"Warning"});
  EXPECT_NE(testkit::ReadFile(package.Desktop("B.qv6.txt")).find("Only"), std::string::npos);
}

// A desktop that cannot take the file: the participant is asked where to save it.
TEST(RemotePackageProcess, UnwritableDesktopAsksWhereToSave) {
  Package package;
  package.Experiment("Stroop.qv6", kMainGroup);
  package.Settings("[target_experiment]\npath=Stroop.qv6\n");
  testkit::WriteFile(package.profile.desktop, "a file where the desktop folder should be");
  MessageBoxCloser boxes;
  const auto result = package.Run();
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(boxes.Titles(), std::vector<std::string>{"Please save the task data file to your desktop:"});
}

namespace {

// Three groups, none named "Main Group"; the first uses two of the five
// blocks. Every event ends by itself.
void ThreeGroupExperiment(Package& package) {
  const std::string description = package.folder.Sub("Groups.json");
  testkit::WriteFile(description,
                     R"({"name": "Groups", "groups": [{"id": 1, "name": "Short", "blocks": ["B1", "B2"]},)"
                     R"( {"id": 2, "name": "Long", "blocks": ["B1", "B2", "B3", "B4", "B5"]},)"
                     R"( {"id": 3, "name": "Any", "run_all_blocks": true, "blocks": ["B1"]}],)"
                     R"( "blocks": [{"name": "B1", "trials": ["T1"]}, {"name": "B2", "trials": ["T1"]},)"
                     R"( {"name": "B3", "trials": ["T1"]}, {"name": "B4", "trials": ["T1"]}, {"name": "B5", "trials": ["T1"]}],)"
                     R"( "trials": [{"name": "T1", "events": ["E1"]}], "events": [{"name": "E1", "text": "Hi", "time_limit_ms": 100}]})");
  testkit::ProcessOptions options;
  options.args = {description, package.bin + "/Groups.qv6"};
  const auto made = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
  ASSERT_EQ(made.exitCode, 0) << made.err;
  package.Settings("[target_experiment]\npath=Groups.qv6\n");
}

std::unique_ptr<testkit::RunningProcess> StartRemote(Package& package) {
  testkit::ProcessOptions options;
  options.env = package.profile.Environment();
  options.env["HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING"] = "1";
  options.timeout = 90s;
  return std::make_unique<testkit::RunningProcess>(package.bin + "/ambrix-remote", options);
}

// What the person at the computer does, through the accessibility bus.
std::string DriveRemote(const std::string& stepsJson) {
  testkit::ProcessOptions options;
  options.args = {testkit::SourceDir() + "/Tests/GuiViewClasses/MiscGui/atspi_driver.py", stepsJson};
  options.env["ATSPI_APP_NAME"] = "ambrix-remote";
  options.timeout = 120s;
  const testkit::ProcessResult result = testkit::RunProcess("/usr/bin/python3", options);
  return result.out + result.err;
}

// Up to the run dialog: the offered group declined, the first group's
// block count read.
const char* kDeclineAndReadTheRunDialog =
    R"({"wait": "The participant group that you specified, Main Group, does not exist.  Would you like to use )"
    R"(the group Short instead?"}, {"click": "No"}, {"wait": "Participant Group:"}, {"wait": "Group contains only "},)"
    R"( {"wait": "2"}, {"wait": " (out of "}, {"wait": "5"}, {"wait": ") blocks."})";

}  // namespace

// Declining the offered group opens the run dialog; Run runs the group it
// shows into the configured data file on the desktop.
TEST(RemotePackageProcess, DeclinedGroupRunsFromTheRunDialog) {
  Package package;
  ThreeGroupExperiment(package);
  auto program = StartRemote(package);
  const std::string driven = DriveRemote(std::string("[") + kDeclineAndReadTheRunDialog + R"(, {"click": "Run"}])");
  EXPECT_NE(driven.find("ok"), std::string::npos) << driven;
  const testkit::ProcessResult ended = program->Wait(60s);
  EXPECT_FALSE(ended.timedOut);
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  const std::string data = testkit::ReadFile(package.Desktop("Task Data.txt"));
  EXPECT_NE(data.find("\t1\tShort\t"), std::string::npos) << data;
  EXPECT_EQ(data.find("B3"), std::string::npos) << "the group runs its own two blocks";
}

// Cancel in the run dialog runs nothing.
TEST(RemotePackageProcess, CancelInTheRunDialogRunsNothing) {
  Package package;
  ThreeGroupExperiment(package);
  auto program = StartRemote(package);
  const std::string driven = DriveRemote(std::string("[") + kDeclineAndReadTheRunDialog + R"(, {"click": "Cancel"}])");
  EXPECT_NE(driven.find("ok"), std::string::npos) << driven;
  std::this_thread::sleep_for(2s);
  EXPECT_FALSE(testkit::FileExists(package.Desktop("Task Data.txt")));
  for (const auto& window : testkit::ListTopLevelWindows())
    EXPECT_NE(window.title, "Experiment Run") << "nothing runs";
  // The program stays with its main window; closing it ends the program.
  for (const auto& window : testkit::ListTopLevelWindows())
    if (window.mapped) testkit::RequestClose(window.id);
  EXPECT_FALSE(program->Wait(30s).timedOut);
}
