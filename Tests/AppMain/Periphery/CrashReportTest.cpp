/*
 * Runs the separate crashing-program as a child process and judges it from outside, by the marker
 * lines it prints and by the calls the recording mail client has noted. The fixture gives each run
 * its own profile, temp folder and PATH. Each test starts one run, makes sure it did not time out,
 * and only then reads the output and the mail calls.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>

#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "RecordingMailClient.h"

namespace {

// Returns what follows the prefix on each line that starts with it, in order: "FILE a.xml" with
// "FILE " gives "a.xml". Searching backwards from position 0 can match only at the start of the
// line.
std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
  return lines;
}

class CrashReport : public testing::Test {
 protected:
  testkit::ProcessResult Crash(const std::vector<std::string>& args) {
    testkit::ProcessOptions options;
    options.args = args;
    options.env = testkit::Profile(folder.Sub("profile")).Environment();
    options.env["PATH"] = client.Path();
    options.env["RECORDING_XDG_EMAIL_DIR"] = client.CallsFolder();
    options.env["TMPDIR"] = folder.Path();
    // Bounds a run whose dialog never closes.
    options.timeout = std::chrono::seconds(60);
    return testkit::RunProcess(testkit::TestBinDir() + "/crashing-program", options);
  }
  testkit::TempFolder folder;
  testkit::RecordingMailClient client;
};

// A fatal signal produces the debug report; accepting its preview hands
// exactly one mail with "crashreport.zip" to the mail client.
TEST_F(CrashReport, AcceptedReportIsMailedOnce) {
  const auto result = Crash({});
  ASSERT_FALSE(result.timedOut) << result.out << result.err;
  // The program raises SIGSEGV, but wxWidgets calls abort() once OnFatalException has returned, so
  // the parent sees SIGABRT.
  EXPECT_EQ(result.signal, SIGABRT) << result.out << result.err;

  const auto previews = Lines(result.out, "PREVIEW ");
  ASSERT_EQ(previews.size(), 1u) << result.out << result.err;
  const auto files = Lines(result.out, "FILE ");
  ASSERT_FALSE(files.empty()) << result.out;
  EXPECT_EQ(files[0], "Ambrix.xml (process context description)");

  const auto calls = client.Calls();
  ASSERT_EQ(calls.size(), 1u) << result.out << result.err;
  EXPECT_EQ(testkit::OptionValues(calls[0], "--to"), std::vector<std::string>{"crashreports@quorvel.invalid"});
  EXPECT_EQ(testkit::OptionValue(calls[0], "--subject"), "Ambrix crash report QV6.5.1");
  const auto attached = testkit::OptionValues(calls[0], "--attach");
  ASSERT_EQ(attached.size(), 1u);
  EXPECT_EQ(std::filesystem::path(attached[0]).filename(), "crashreport.zip");
  const std::string zip = testkit::ReadFile(attached[0]);
  // Zip data starts with "PK", and entry names are stored uncompressed, so the raw bytes can be
  // searched for the name.
  EXPECT_EQ(zip.substr(0, 2), "PK");
  EXPECT_NE(zip.find("Ambrix.xml"), std::string::npos);

  EXPECT_EQ(Lines(result.out, "MESSAGE "), std::vector<std::string>{"Report was successfully uploaded."});
}

// A cancelled preview sends and says nothing.
TEST_F(CrashReport, CancelledReportIsNotMailed) {
  const auto result = Crash({"cancel"});
  ASSERT_FALSE(result.timedOut) << result.out << result.err;
  EXPECT_EQ(Lines(result.out, "PREVIEW ").size(), 1u) << result.out << result.err;
  EXPECT_TRUE(client.Calls().empty());
  EXPECT_TRUE(Lines(result.out, "MESSAGE ").empty()) << result.out;
}

}  // namespace
