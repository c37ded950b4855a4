/*
 * Hands messages to wxEmail::Send and checks the options with which a recording mail client was
 * then started, as well as the returned result and the log. A test creates the recording client
 * first, so that the send finds it, then builds the EmailMessage, sends it and takes the arguments
 * from Calls. The fixture moves TMPDIR into the test's own folder and holds the log recorder. A
 * table of failure cases runs through one shared body, and the last test drives SimpleMapiSession
 * directly, from logon through name resolution to logoff.
 */
#include <gtest/gtest.h>

#include "Kit/LogRecorder.h"
#include <wx/log.h>

#include <filesystem>

#include "Kit/TempFolder.h"
#include "RecordingMailClient.h"
#include "SimpleMapiSession.h"
#include "email.h"

using testkit::OptionValue;
using testkit::OptionValues;

namespace {

// Attachment copies made for their titles land in the test's own folder.
class MailFixture : public testing::Test {
 protected:
  void SetUp() override {
    const char* previous = getenv("TMPDIR");
    // Copied at once, because setenv may invalidate the pointer from getenv. An unset and an empty
    // TMPDIR both end up as "", and TearDown then removes the variable.
    m_previousTemp = previous ? previous : "";
    setenv("TMPDIR", folder.Path().c_str(), 1);
  }
  void TearDown() override {
    if (m_previousTemp.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", m_previousTemp.c_str(), 1);
  }
  std::string MakeFile(const std::string& name, const std::string& contents) {
    const std::string path = folder.Sub(name);
    testkit::WriteFile(path, contents);
    return path;
  }
  testkit::TempFolder folder;
  testkit::LogRecorder log;

 private:
  std::string m_previousTemp;
};

using MailHandOver = MailFixture;

// The crash report's mail: one recipient, no sender, one attachment under its title.
TEST_F(MailHandOver, CrashReportMailReachesTheClientWithItsAttachmentTitle) {
  testkit::RecordingMailClient client;
  const std::string zip = MakeFile("ambrix_dbgrpt-1-2.zip", "PK zip bytes");
  EmailMessage message("Ambrix crash report QV6.5.1", "crashreports@quorvel.invalid", "", "", zip, "crashreport.zip");

  EXPECT_TRUE(wxEmail::Send(message, "", "", -1));

  const auto calls = client.Calls();
  ASSERT_EQ(calls.size(), 1u);
  const auto& args = calls[0];
  EXPECT_EQ(OptionValues(args, "--to"), std::vector<std::string>{"crashreports@quorvel.invalid"});
  EXPECT_EQ(OptionValue(args, "--subject"), "Ambrix crash report QV6.5.1");
  EXPECT_TRUE(OptionValues(args, "--body").empty());
  const auto attached = OptionValues(args, "--attach");
  ASSERT_EQ(attached.size(), 1u);
  EXPECT_EQ(std::filesystem::path(attached[0]).filename(), "crashreport.zip");
  // The title differs from the file's name, so the client receives a copy called crashreport.zip.
  // It is read after Send has returned, so Send must not delete it on the way out.
  EXPECT_EQ(testkit::ReadFile(attached[0]), "PK zip bytes");
  EXPECT_TRUE(log.records.empty());
}

// Titles pair with attachments by index; one without a title keeps its own file.
TEST_F(MailHandOver, AnAttachmentWithoutTitleGoesUnderItsOwnName) {
  testkit::RecordingMailClient client;
  EmailMessage message("Subject", "someone@example.invalid", "Body text", "", MakeFile("a.zip", "A"), "first.zip");
  // Now there are two attachments but one title: index 0 is copied as first.zip, while index 1 is
  // passed by its original path.
  message.m_attachments.Add(MakeFile("b.txt", "B"));

  EXPECT_TRUE(wxEmail::Send(message));

  const auto calls = client.Calls();
  ASSERT_EQ(calls.size(), 1u);
  const auto attached = OptionValues(calls[0], "--attach");
  ASSERT_EQ(attached.size(), 2u);
  EXPECT_EQ(std::filesystem::path(attached[0]).filename(), "first.zip");
  EXPECT_EQ(attached[1], folder.Sub("b.txt"));
  EXPECT_EQ(OptionValue(calls[0], "--body"), "Body text");
}

// Recipients keep their classes; one that is no address is sent unchanged.
TEST_F(MailHandOver, RecipientsKeepTheirClasses) {
  testkit::RecordingMailClient client;
  EmailMessage message("S", "to@example.invalid", "", "sender@example.invalid", "", "");
  message.m_to.Add("Research Team");
  message.m_cc.Add("cc@example.invalid");
  message.m_bcc.Add("bcc@example.invalid");

  EXPECT_TRUE(wxEmail::Send(message));

  const auto calls = client.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(OptionValues(calls[0], "--to"), (std::vector<std::string>{"to@example.invalid", "Research Team"}));
  EXPECT_EQ(OptionValues(calls[0], "--cc"), std::vector<std::string>{"cc@example.invalid"});
  EXPECT_EQ(OptionValues(calls[0], "--bcc"), std::vector<std::string>{"bcc@example.invalid"});
  EXPECT_TRUE(OptionValues(calls[0], "--attach").empty());
  // Sending must leave the message itself as it was, even for a name that is no address.
  EXPECT_EQ(message.m_to[1], "Research Team");
}

// Texts travel as single arguments: nothing in them is run or read as an option.
TEST_F(MailHandOver, TextsAreNeverInterpretedByAShell) {
  testkit::RecordingMailClient client;
  const std::string marker = folder.Sub("ran");
  // A shell would run the touch commands and create the marker file; splitting the text into words
  // would yield an --attach option. The checks below rule out both, and the recipient starts with
  // dashes for the same reason.
  const std::string hostile = "$(touch " + marker + "); `touch " + marker + "` --attach /etc/passwd";
  EmailMessage message(hostile, "--cc@example.invalid", hostile, "", "", "");

  EXPECT_TRUE(wxEmail::Send(message));

  const auto calls = client.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(OptionValue(calls[0], "--subject"), hostile);
  EXPECT_EQ(OptionValue(calls[0], "--to"), "--cc@example.invalid");
  EXPECT_TRUE(OptionValues(calls[0], "--attach").empty());
  EXPECT_FALSE(testkit::FileExists(marker));
}

struct FailedHandOver {
  const char* name;
  int clientExit;  // -1: no mail client on PATH
  bool attachmentExists;
  size_t expectedCalls;
  const char* expectedError;  // "" when none
};

// MailFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MailHandOverFailure : public MailFixture, public testing::WithParamInterface<FailedHandOver> {};

// Success means the client took the mail; every other outcome is false.
TEST_P(MailHandOverFailure, IsReportedAsFailure) {
  const FailedHandOver& c = GetParam();
  std::unique_ptr<testkit::RecordingMailClient> client;
  const char* previousPath = getenv("PATH");
  const std::string savedPath = previousPath ? previousPath : "";
  if (c.clientExit >= 0)
    client = std::make_unique<testkit::RecordingMailClient>(c.clientExit);
  else
    setenv("PATH", folder.Path().c_str(), 1);
  const std::string attachment = c.attachmentExists ? MakeFile("r.zip", "R") : folder.Sub("missing.zip");
  EmailMessage message("S", "to@example.invalid", "", "", attachment, "crashreport.zip");

  EXPECT_FALSE(wxEmail::Send(message));

  if (client) {
    EXPECT_EQ(client->Calls().size(), c.expectedCalls);
  }
  // An empty string has '\0' as its first character, so this asks whether a message is expected;
  // otherwise the log must stay empty.
  if (*c.expectedError) {
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].level, wxLOG_Error);
    EXPECT_EQ(log.records[0].text, c.expectedError);
  } else {
    EXPECT_TRUE(log.records.empty());
  }
  setenv("PATH", savedPath.c_str(), 1);
}

// In ClientRefuses the client is started once and exits with 4, which gives false without a log
// entry. In AttachmentMissing the client would exit with 0, yet no call is expected, so the file
// must be checked before the client starts. The name field becomes part of the test name, which
// has to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, MailHandOverFailure,
                         testing::Values(FailedHandOver{"NoMailClient", -1, true, 0,
                                                        "MAPI is not installed or properly configured!"},
                                         FailedHandOver{"ClientRefuses", 4, true, 1, ""},
                                         FailedHandOver{"AttachmentMissing", 0, false, 0, ""}),
                         [](const testing::TestParamInfo<FailedHandOver>& info) { return info.param.name; });

// A name that is a mail address resolves to itself; the buffer comes from the library.
TEST(SimpleMapiSessionTest, ResolvesAddressesOnly) {
  testkit::RecordingMailClient client;
  SimpleMapiSession session;
  ASSERT_TRUE(session.IsInstalled());
  ASSERT_TRUE(session.Logon("profile"));
  EXPECT_TRUE(session.IsLoggedOn());

  SimpleMapi::MapiRecipDesc* resolved = nullptr;
  // On success the entry must go back through FreeBuffer. The name stays bare while the address
  // gains the prefix "SMTP:".
  ASSERT_TRUE(session.ResolveName("person@example.invalid", &resolved));
  EXPECT_STREQ(resolved->lpszName, "person@example.invalid");
  EXPECT_STREQ(resolved->lpszAddress, "SMTP:person@example.invalid");
  session.FreeBuffer(resolved);

  EXPECT_FALSE(session.ResolveName("Research Team", &resolved));
  EXPECT_EQ(session.GetLastError(), SimpleMapi::MAPI_E_UNKNOWN_RECIPIENT);

  EXPECT_TRUE(session.Logoff());
  EXPECT_FALSE(session.IsLoggedOn());
  // A second logoff has no session left to end and reports false.
  EXPECT_FALSE(session.Logoff());
}

}  // namespace
