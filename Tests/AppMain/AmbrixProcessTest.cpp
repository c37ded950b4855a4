// The built program run as a participant would run it: a separate process in
// a fresh profile, on the test display.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "Kit/X11Windows.h"

using namespace std::chrono_literals;

namespace {

testkit::ProcessOptions InProfile(const testkit::Profile& profile, std::vector<std::string> args) {
  testkit::ProcessOptions options;
  options.args = std::move(args);
  options.env = profile.Environment();
  options.env["HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING"] = "1";
  options.timeout = 60s;
  return options;
}

std::string Ambrix() { return testkit::BinDir() + "/ambrix"; }

}  // namespace

// --help shows the usage with the program's two options and ends the program.
TEST(AmbrixProcess, HelpPrintsTheOptions) {
  testkit::TempFolder folder;
  testkit::Profile profile(folder.Path());
  const auto result = testkit::RunProcess(Ambrix(), InProfile(profile, {"--help"}));
  ASSERT_FALSE(result.timedOut);
  const std::string usage = result.out + result.err;
  for (const char* text : {"The following options can be specified when running Quorvel from a command line:",
                           "-t, --taskid=<str>", "task id to automatically input into Ambrix", "--noupload",
                           "disable data upload in Ambrix (this will break random group options and participant limits)"})
    EXPECT_NE(usage.find(text), std::string::npos) << text << "\n" << usage;
  EXPECT_EQ(usage.find("expfile"), std::string::npos);
}

// A file name on the command line is refused with the usage text; no window opens.
TEST(AmbrixProcess, RefusesABareFileName) {
  testkit::TempFolder folder;
  testkit::Profile profile(folder.Path());
  const auto result = testkit::RunProcess(Ambrix(), InProfile(profile, {"Stroop.qv6"}));
  ASSERT_FALSE(result.timedOut);
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE((result.out + result.err).find("--taskid"), std::string::npos) << result.err;
}

// A new user starts the program: one window titled "Ambrix" opens, and closing
// it ends the program with status 0 without writing any experiment file.
TEST(AmbrixProcess, StartsAndClosesCleanly) {
  testkit::TempFolder folder;
  testkit::Profile profile(folder.Path());
  testkit::RunningProcess ambrix(Ambrix(), InProfile(profile, {}));
  const unsigned long window = testkit::WaitForWindow("Ambrix", 30s);
  ASSERT_NE(window, 0u) << "no main window";
  std::this_thread::sleep_for(500ms);
  int shown = 0;
  for (const auto& w : testkit::ListTopLevelWindows()) shown += w.mapped ? 1 : 0;
  EXPECT_EQ(shown, 1) << "only the main window is on screen once start-up is over";

  ASSERT_TRUE(testkit::RequestClose(window));
  const auto result = ambrix.Wait(30s);
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
    EXPECT_NE(entry.path().extension(), ".qv6") << entry.path();
  // The file history is kept in the preferences file.
  EXPECT_NE(testkit::ReadFile(profile.PreferencesFolder() + "/Ambrix 6 Preferences.ini").find("file1="),
            std::string::npos);
  EXPECT_EQ(std::filesystem::status(profile.PreferencesFolder()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}
