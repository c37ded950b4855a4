/*
 * Tests the update check against a loopback HTTP server: the query it sends, how a reply is split
 * and judged, and when its callback runs. The string helpers for URL encoding and OS names are
 * tested first, without a server. The fixture then starts a check and runs the GUI event loop
 * until the callback has delivered a result, while a log recorder gathers the diagnostics. The
 * last tests use the application-level wrapper, which they poll through IsRunning() because they
 * give it no callback. The expectations take 6.5.1 as the running version and must change along
 * with it.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <wx/app.h>

#include <cstdlib>
#include <optional>

#include "AppMain/QVAppVersionCheck.h"
#include "AppMain/QVVersionCheckHelper.h"
#include "Kit/LogRecorder.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/LoopbackHttpServer.h"

using Quorvel::QVVersionCheckHelper;

namespace {

// Diagnostics of the check show only when obtrusive logging is on; the switch
// is read once per process.
const bool kObtrusive = (setenv("HALVORN_OBTRUSIVE_DIAGNOSTIC_LOGGING", "1", 1), true);

// An input and the exact text that UrlEncode must make of it.
struct Encoding {
  wxString in;
  wxString out;
};

// Each reserved character has its escape, "%" becomes %25 and is not encoded
// again; letters, digits and other characters pass unchanged.
TEST(UrlEncodeTest, EncodesExactlyTheReservedCharacters) {
  const std::vector<Encoding> cases = {
      {" !\"#$&'()*+,-./", "%20%21%22%23%24%26%27%28%29%2A%2B%2C%2D%2E%2F"},
      {":;<=>?@[\\]^_`{|}~", "%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%5F%60%7B%7C%7D%7E"},
      {"50%", "50%25"},
      {"%2E", "%252E"},
      {"windows8.1_64bit", "windows8%2E1%5F64bit"},
      {"Az09", "Az09"},
      {wxString::FromUTF8("\xC3\xA9\xE2\x82\xAC"), wxString::FromUTF8("\xC3\xA9\xE2\x82\xAC")},
      {wxString("a\bb"), wxString("a\bb")},
  };
  // The last two rows expect non-ASCII characters and a backspace to pass through unescaped.
  // Escaping such characters as bytes is the task of PercentEncodeUtf8, tested next.
  for (const auto& c : cases) EXPECT_EQ(Quorvel::UrlEncode(c.in), c.out) << c.in;
}

// This encoder works on UTF-8 bytes and spares nothing: "a1é" has three characters but four bytes,
// which gives four escapes, with the letter and the digit among them.
TEST(UrlEncodeTest, PercentEncodeUtf8EncodesEveryByte) {
  EXPECT_EQ(Quorvel::PercentEncodeUtf8(wxString::FromUTF8("a1\xC3\xA9")), "%61%31%C3%A9");
}

// A Windows version, the environment it is seen in and the identifier expected for it.
struct WindowsVersion {
  int major, minor;
  const char* x86Folder;  // null: the variable is not set
  const char* identifier;
};

// The bitness comes from the ProgramFiles(x86) variable and not from the version: with a folder in
// it the result ends in "_64bit", and without the variable in "_32bit". Versions that have no name
// of their own are spelled from their numbers, so 10.0 becomes "win10_0" and 5.2 becomes "win5_2".
TEST(OsIdentifierTest, WindowsVersionsByTable) {
  const std::vector<WindowsVersion> cases = {
      {5, 1, "C:\\Program Files (x86)", "windowsXP_64bit"},  {6, 0, "C:\\x86", "windowsVista_64bit"},
      {6, 1, "C:\\x86", "windows7_64bit"},                  {6, 2, "C:\\x86", "windows8_64bit"},
      {6, 3, "C:\\x86", "windows8.1_64bit"},                {10, 0, "C:\\x86", "win10_0_64bit"},
      {5, 2, nullptr, "win5_2_32bit"},                      {6, 1, "", "windows7_32bit"},
  };
  for (const auto& c : cases) {
    if (c.x86Folder)
      setenv("ProgramFiles(x86)", c.x86Folder, 1);
    else
      unsetenv("ProgramFiles(x86)");
    EXPECT_EQ(Quorvel::GetOsIdentifier(c.major, c.minor), c.identifier) << c.major << "." << c.minor;
  }
  // The environment belongs to the whole process, so the variable must not leak into later tests.
  unsetenv("ProgramFiles(x86)");
}

// The identifier names the running system: kernel major and minor, bitness.
std::string ExpectedLinuxIdentifier() {
  utsname name{};
  uname(&name);
  // A release such as "6.8.0-45-generic" gives 6 and 8; a number that cannot be parsed stays 0.
  int major = 0, minor = 0;
  sscanf(name.release, "%d.%d", &major, &minor);
  const std::string machine = name.machine;
  // Names such as "x86_64" and "aarch64" carry the 64 themselves; s390x is a 64-bit machine whose
  // name does not.
  const bool is64 = machine.find("64") != std::string::npos || machine == "s390x";
  return "linux" + std::to_string(major) + "_" + std::to_string(minor) + (is64 ? "_64bit" : "_32bit");
}

TEST(OsIdentifierTest, NamesTheRunningLinuxSystem) {
  EXPECT_EQ(std::string(Quorvel::GetOsIdentifier().utf8_str()), ExpectedLinuxIdentifier());
}

// Every test gets a fresh server and log recorder. Checkers are locals of the test body, so they
// are gone before the server they talk to is destroyed.
class VersionCheck : public testing::Test {
 protected:
  struct Result {
    bool success;
    std::string message;
  };

  // Runs one check to its result (bounded).
  std::optional<Result> Check(QVVersionCheckHelper& checker) {
    // Still empty on return means that no callback came within 20 seconds. A check that failed
    // does return a Result, with success false, so callers must look at both.
    std::optional<Result> result;
    checker.StartCheck([&](bool success, const wxString& message) {
      result = Result{success, std::string(message.utf8_str())};
    });
    testkit::RunEventsUntil([&] { return result.has_value(); }, std::chrono::seconds(20));
    return result;
  }

  testkit::LoopbackHttpServer server;
  testkit::LogRecorder log;
};

// The one request: the fixed path with the encoded OS identifier and version.
TEST_F(VersionCheck, SendsOneRequestWithTheEncodedQuery) {
  server.Answer(200, "6.5.1||pro_file_separator||none");
  QVVersionCheckHelper checker(server.Host());
  ASSERT_TRUE(Check(checker).has_value());
  const std::string os = std::string(Quorvel::UrlEncode(ExpectedLinuxIdentifier()).utf8_str());
  // Comparing the whole list also proves that there was just one request. The dots and underscores
  // are escaped: "6.5.1" becomes "6%2E5%2E1", and "linux6_8_64bit" becomes "linux6%5F8%5F64bit".
  EXPECT_EQ(server.Targets(), std::vector<std::string>{"/quorvel/update/qv6ver?qvapp_os=" + os + "&qvapp_qv=6%2E5%2E1"});
}

// A server reply and all that must follow from it. `newer` and `text` are the return value and the
// output of IsNewerVersionAvailable. `name` becomes part of the test's name, so it must be unique
// and consist of letters, digits or underscores.
struct ReplyCase {
  const char* name;
  std::string reply;
  bool newer;
  std::string text;
  std::string latest;
  std::string changeLog;
  bool diagnostic;  // the missing-separator diagnostic
};

class VersionReplies : public VersionCheck, public testing::WithParamInterface<ReplyCase> {};

TEST_P(VersionReplies, GiveTheirResult) {
  const ReplyCase& c = GetParam();
  server.Answer(200, c.reply);
  QVVersionCheckHelper checker(server.Host());
  const auto result = Check(checker);
  ASSERT_TRUE(result.has_value());
  // Success says that the download worked, not that the reply made sense: even the page without a
  // separator arrives as a success and shows up only in the log.
  EXPECT_TRUE(result->success);
  // Starts with a text that no case expects, so a call that left it untouched would fail.
  wxString text = "unset";
  EXPECT_EQ(checker.IsNewerVersionAvailable(&text), c.newer);
  EXPECT_EQ(std::string(text.utf8_str()), c.text);
  EXPECT_EQ(std::string(checker.GetLatestVersion().utf8_str()), c.latest);
  EXPECT_EQ(std::string(checker.GetChangeLog().utf8_str()), c.changeLog);
  const auto errors = log.Texts(wxLOG_Error);
  if (c.diagnostic)
    EXPECT_EQ(errors, std::vector<std::string>{"[OBTRUSIVE] Web version-update file is missing expected flag content."});
  else
    EXPECT_TRUE(errors.empty());
}

// The reply is split at the first separator, so a second one stays in the change log, and blanks
// around both parts are trimmed. "Newer" means different from the running version: 6.4.9 is
// announced just as 6.6.0 is. With nothing before the separator there is no version to announce,
// and this does not count as a missing separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionReplies,
    testing::Values(
        ReplyCase{"Same", "6.5.1||pro_file_separator||Fixes.", false, "You are using the most recent version.",
                  "6.5.1", "Fixes.", false},
        ReplyCase{"SameWithBlanksAround", " 6.5.1 \r\n||pro_file_separator||\n log \n", false,
                  "You are using the most recent version.", "6.5.1", "log", false},
        ReplyCase{"Newer", "6.6.0||pro_file_separator||New things", true, "Version 6.6.0 is now available.", "6.6.0",
                  "New things", false},
        ReplyCase{"OlderCountsAsNewer", "6.4.9||pro_file_separator||", true, "Version 6.4.9 is now available.",
                  "6.4.9", "", false},
        ReplyCase{"SeparatorAlone", "||pro_file_separator||", false, "", "", "", false},
        ReplyCase{"SeparatorInTheChangeLog", "7.0||pro_file_separator||a||pro_file_separator||b", true,
                  "Version 7.0 is now available.", "7.0", "a||pro_file_separator||b", false},
        ReplyCase{"NoSeparator", "<html>not found</html>", false, "", "", "", true}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

// The body is a well-formed reply naming a newer version, so this shows that the HTTP status
// decides and that the body of a failed download is not used.
TEST_F(VersionCheck, AFailedDownloadReportsItsMessage) {
  server.Answer(500, "6.6.0||pro_file_separator||x");
  QVVersionCheckHelper checker(server.Host());
  const auto result = Check(checker);
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->success);
  EXPECT_EQ(result->message, "HTTP status 500");
  EXPECT_FALSE(checker.IsNewerVersionAvailable());
}

// Plain http to another computer is refused before anything is sent.
TEST_F(VersionCheck, PlainHttpToAnotherHostIsRefused) {
  // The refusal reaches the owner through the usual callback, with success false, so an owner
  // waiting for a result is not left hanging.
  QVVersionCheckHelper checker("http://www.quorvel.invalid");
  const auto result = Check(checker);
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->success);
  EXPECT_EQ(log.Texts(wxLOG_Error).front(),
            "Refused to fetch the version file over plain http from \"http://www.quorvel.invalid\".");
}

// A check given up by its owner, or whose checker is gone, calls nothing.
TEST_F(VersionCheck, AStoppedCheckCallsNothing) {
  server.Stall();
  bool called = false;
  {
    QVVersionCheckHelper stopped(server.Host());
    stopped.StartCheck([&](bool, const wxString&) { called = true; });
    // Waiting until the server has seen the request makes sure that the check is under way when it
    // is given up. The second check below waits for two targets for the same reason, then ends by
    // destruction instead of Stop().
    testkit::RunEventsUntil([&] { return server.Targets().size() == 1; }, std::chrono::seconds(10));
    stopped.Stop();
    auto destroyed = std::make_unique<QVVersionCheckHelper>(server.Host());
    destroyed->StartCheck([&](bool, const wxString&) { called = true; });
    testkit::RunEventsUntil([&] { return server.Targets().size() == 2; }, std::chrono::seconds(10));
    destroyed.reset();
  }
  ASSERT_EQ(server.Targets().size(), 2u);
  // The absence of a call cannot be awaited, so a late callback gets 300 ms in which to show
  // itself.
  testkit::PumpEvents(std::chrono::milliseconds(300));
  EXPECT_FALSE(called);
}

// The owner may release the checker inside its result callback.
TEST_F(VersionCheck, TheOwnerMayReleaseTheCheckerInTheCallback) {
  server.Answer(200, "6.6.0||pro_file_separator||x");
  // The callback captures this pointer by reference and so adds no owner: reset() drops the test's
  // only hold on the checker while the callback is still running.
  boost::shared_ptr<QVVersionCheckHelper> checker(new QVVersionCheckHelper(server.Host()));
  bool called = false;
  checker->StartCheck([&](bool success, const wxString&) {
    called = success;
    checker->Stop();
    checker.reset();
  });
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return called; }, std::chrono::seconds(20)));
  EXPECT_FALSE(checker);
}

// With a dispatcher that hands completions to the GUI thread the result arrives the same way.
TEST_F(VersionCheck, ResultsArriveThroughTheCompletionDispatcher) {
  HalvornSDK::QVSdkNetConnectionInfo::SetCompletionDispatcher(
      [](std::function<void()> completion) { wxTheApp->CallAfter(completion); });
  server.Answer(200, "6.6.0||pro_file_separator||x");
  QVVersionCheckHelper checker(server.Host());
  const auto result = Check(checker);
  // The dispatcher is static and would serve later tests too. It is removed before the assertions,
  // because a failing ASSERT returns at once and would leave it installed.
  HalvornSDK::QVSdkNetConnectionInfo::SetCompletionDispatcher({});
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(checker.IsNewerVersionAvailable());
}

// Adds nothing to the fixture; it gives the tests of the wrapper a suite name of their own.
class AppVersionCheck : public VersionCheck {};

TEST_F(AppVersionCheck, KeepsTheTextsOfANewerVersion) {
  server.Answer(200, "6.6.0||pro_file_separator||Better.");
  Quorvel::QVAppVersionCheck check;
  check.Start(server.Host());
  // Start() returns while the check is still running. Without this assertion, a check that never
  // started would satisfy the wait below immediately.
  ASSERT_TRUE(check.IsRunning());
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return !check.IsRunning(); }, std::chrono::seconds(20)));
  EXPECT_EQ(check.GetLatestVersion(), "6.6.0");
  EXPECT_EQ(check.GetChangeLog(), "Better.");
  EXPECT_EQ(check.GetUpdateMessage(), "Version 6.6.0 is now available.");
  check.Clear();
  EXPECT_TRUE(check.GetLatestVersion().empty());
}

// The latest version is kept even when it equals the running one, so callers must go by the update
// message to learn whether there is anything to offer.
TEST_F(AppVersionCheck, TheRunningVersionLeavesNoUpdateMessage) {
  server.Answer(200, "6.5.1||pro_file_separator||Same.");
  Quorvel::QVAppVersionCheck check;
  check.Start(server.Host());
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return !check.IsRunning(); }, std::chrono::seconds(20)));
  EXPECT_EQ(check.GetLatestVersion(), "6.5.1");
  EXPECT_TRUE(check.GetUpdateMessage().empty());
}

TEST_F(AppVersionCheck, AFailureIsOnlyADiagnostic) {
  server.Answer(404, "");
  Quorvel::QVAppVersionCheck check;
  check.Start(server.Host());
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return !check.IsRunning(); }, std::chrono::seconds(20)));
  EXPECT_TRUE(check.GetUpdateMessage().empty());
  // The whole list is compared, so the failure must be logged once and with nothing else at error
  // level.
  EXPECT_EQ(log.Texts(wxLOG_Error),
            std::vector<std::string>{
                "[OBTRUSIVE] Obtrusive diagnostics: Error retrieving version file. Message: \"HTTP status 404\""});
}

// With the disabling variable set no request is made.
TEST_F(AppVersionCheck, TheDisablingVariableStopsTheRequest) {
  server.Answer(200, "6.6.0||pro_file_separator||x");
  setenv("HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING", "", 1);
  Quorvel::QVAppVersionCheck check;
  check.Start(server.Host());
  // Unset before events are pumped, so the decision must have been made inside Start(); later
  // tests also need the check enabled again.
  unsetenv("HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING");
  EXPECT_FALSE(check.IsRunning());
  testkit::PumpEvents(std::chrono::milliseconds(300));
  EXPECT_TRUE(server.Targets().empty());
  EXPECT_TRUE(check.GetLatestVersion().empty());
}

}  // namespace
