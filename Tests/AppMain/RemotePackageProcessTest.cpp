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
        if (!w.mapped || (w.title != "Error" && w.title != "Sorry" && w.title != "Warning" &&
                          w.title != "Message from Researcher" &&
                          w.title != "Please save the task data file to your desktop:"))
          continue;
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
