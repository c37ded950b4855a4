// The data-file mail against the fake relay (STARTTLS with the test CA, AUTH)
// and the fake cloud service's credentials address.
#include "Cloud/CloudApiClient.h"
#include "Kit/FakeCloudService.h"
#include "Kit/FakeSmtpRelay.h"
#include "Kit/TempFolder.h"
#include "Kit/TestCertificates.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The reply has three lines and the login sits in the last two: "pw=relay-password;\r\n" yields
// relay-password and "un=relay-user;\r\n" yields relay-user. The first line is free text; other
// tests put "first" there.
const char* const kCredentials = "quorvel relay access\npw=relay-password;\r\nun=relay-user;\r\n";
// These carry no line ends. The message test looks for each one followed by "\r\n", so the client
// has to add them.
const std::vector<std::string> kHeaderLines = {"Date: Mon, 21 Dec 2026 10:00:00 +0100", "To: researcher@uni.example",
                                               "From: Quorvel Cloud <noreply@quorvel.invalid>",
                                               "Subject: Failed to upload experiment data"};
const std::string kHtml = "<html><body><p>The participant's data file is attached.</p></body></html>";

// A data file that a careless mail path would damage: a line longer than a
// relay allows, a line that starts with a dot, bare line feeds and binary bytes.
std::string DataFile() {
  // Builds 2794 bytes: 17 for the first row, 2500 x, 21 up to "end", then 256 byte values. One of
  // them is zero, which std::string carries without cutting the later comparison short.
  std::string data = "Subject\tTrial\tRT\n" + std::string(2500, 'x') + "\n.hidden line\r\n.\r\nend";
  for (int b = 0; b < 256; ++b) data += static_cast<char>(b);
  return data;
}

// The body of one MIME part of the relayed message, by the start of its headers.
struct MimePart {
  std::string headers;
  std::string body;
};

// Takes the boundary from the message's own header and cuts the text between its delimiter lines.
// With boundary B, "--B\r\nH\r\n\r\nbody\r\n--B--" gives one part with headers "H" and body
// "body". A message without a boundary gives no parts, and a part whose closing delimiter is
// missing is dropped, so the caller must check the count before indexing.
std::vector<MimePart> SplitMultipart(const std::string& message) {
  const std::string marker = "boundary=";
  const auto at = message.find(marker);
  if (at == std::string::npos) return {};
  auto end = message.find_first_of("\r\n;", at + marker.size());
  std::string boundary = message.substr(at + marker.size(), end - at - marker.size());
  boundary.erase(std::remove(boundary.begin(), boundary.end(), '"'), boundary.end());
  std::vector<MimePart> parts;
  const std::string delimiter = "--" + boundary;
  size_t pos = message.find(delimiter);
  while (pos != std::string::npos) {
    const size_t start = pos + delimiter.size();
    if (message.compare(start, 2, "--") == 0) break;
    // The CRLF before a delimiter belongs to the delimiter, so both are searched for together and
    // the CRLF stays out of the body; otherwise the exact comparison with kHtml would fail by two
    // bytes.
    const size_t next = message.find("\r\n" + delimiter, start);
    if (next == std::string::npos) break;
    const std::string section = message.substr(start + 2, next - start - 2);
    const auto split = section.find("\r\n\r\n");
    // Without a blank line the whole section counts as headers. The check on npos is needed
    // because npos + 4 wraps round to 3.
    parts.push_back({section.substr(0, split), split == std::string::npos ? "" : section.substr(split + 4)});
    pos = next + 2;
  }
  return parts;
}

// fromBase64 skips characters outside the alphabet by default, so the line breaks of the encoded
// body need no removal first.
std::string DecodeBase64Lines(const std::string& text) {
  return QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString();
}

bool Contains(const std::vector<std::string>& commands, const std::string& prefix) {
  return std::any_of(commands.begin(), commands.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

// Collects what goes to standard error while it lives.
class CapturedStandardError {
 public:
  // Works on descriptor 2 rather than on the stream, so output that bypasses stdio is caught as
  // well. dup keeps the real target for Restore, and the flush comes before dup2 so that text
  // buffered earlier still goes there.
  CapturedStandardError() : m_file(std::tmpfile()), m_saved(dup(2)) {
    std::fflush(stderr);
    dup2(fileno(m_file), 2);
  }
  ~CapturedStandardError() {
    Restore();
    std::fclose(m_file);
  }
  // Ends the capture before reading, so later output is not collected. Both descriptors share one
  // file offset, which the writes have moved to the end, hence the rewind.
  std::string Text() {
    Restore();
    std::string text;
    std::rewind(m_file);
    for (int c; (c = std::fgetc(m_file)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  // Runs from Text and again from the destructor; m_saved becomes -1 after the first run, so the
  // second does nothing and no descriptor is closed twice. The flush must precede dup2, or
  // buffered text would miss the file.
  void Restore() {
    if (m_saved < 0) return;
    std::fflush(stderr);
    dup2(m_saved, 2);
    close(m_saved);
    m_saved = -1;
  }
  FILE* m_file;
  int m_saved;
};

}  // namespace

// The servers and certificates are made once for the whole suite, while each test gets a fresh
// fixture object with its own m_temp. State left in a shared server would reach the next test
// unless SetUp clears it.
class Mailer : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_folder = std::make_unique<testkit::TempFolder>();
    s_certificates = testkit::MakeTestCertificates(s_folder->Sub("ca"));
    s_otherCa = testkit::MakeTestCertificates(s_folder->Sub("other"), "Some Other CA").caFile;
    s_cloud = std::make_unique<testkit::FakeCloudService>();
    s_relay = std::make_unique<testkit::FakeSmtpRelay>(testkit::FakeSmtpRelayOptions{.tls = s_certificates});
    s_plainRelay = std::make_unique<testkit::FakeSmtpRelay>(
        testkit::FakeSmtpRelayOptions{.tls = s_certificates, .offerStartTls = false});
  }
  static void TearDownTestSuite() {
    // The servers go before the folder, which holds the certificate files they were started with.
    s_plainRelay.reset();
    s_relay.reset();
    s_cloud.reset();
    s_folder.reset();
  }
  void SetUp() override {
    // The tests compare sessions, mails and fetches with absolute numbers, so the records have to
    // start empty each time.
    s_cloud->Reset();
    s_cloud->SetMailCredentials(kCredentials);
    s_relay->Clear();
    s_plainRelay->Clear();
    testkit::WriteFile(Attachment(), DataFile());
  }

  CloudClientSetup ClientSetup(const testkit::FakeSmtpRelay& relay) const {
    CloudClientSetup setup;
    setup.settings.cloudBaseUrl = s_cloud->BaseUrl();
    setup.settings.mailCredentialsUrl = s_cloud->CredentialsUrl();
    setup.settings.smtpRelayUrl = relay.Url();
    setup.settings.tlsCaFile = s_certificates.caFile;
    setup.settings.mailSender = "noreply@quorvel.invalid";
    setup.preferencesFolder = m_temp.Sub("prefs");
    setup.timeouts.lowSpeedWindow = std::chrono::seconds(5);
    return setup;
  }
  std::string Attachment() const { return m_temp.Sub("task/Task Data.txt"); }

  bool Send(CloudApiClient& client, const std::string& to = "researcher@uni.example", const std::string& cc = "") {
    return client.SendDataFileMail(kHeaderLines, kHtml, to, cc, Attachment());
  }

  size_t CredentialFetches() const {
    size_t fetches = 0;
    for (const auto& request : s_cloud->Requests())
      if (request.path.rfind("/quorvel/update/", 0) == 0) ++fetches;
    return fetches;
  }

  static inline std::unique_ptr<testkit::TempFolder> s_folder;
  static inline testkit::TestCertificates s_certificates;
  static inline std::string s_otherCa;
  static inline std::unique_ptr<testkit::FakeCloudService> s_cloud;
  static inline std::unique_ptr<testkit::FakeSmtpRelay> s_relay;
  static inline std::unique_ptr<testkit::FakeSmtpRelay> s_plainRelay;
  testkit::TempFolder m_temp;
};

TEST_F(Mailer, MailGoesOutOverStartTlsWithTheFetchedLogin) {
  CloudApiClient client(ClientSetup(*s_relay));
  ASSERT_TRUE(Send(client));

  const auto sessions = s_relay->Sessions();
  ASSERT_EQ(sessions.size(), 1u);
  const auto& commands = sessions[0].commands;
  const auto starttls = std::find(commands.begin(), commands.end(), "STARTTLS");
  ASSERT_NE(starttls, commands.end());
  // Matches the whole entry, so the relay must log AUTH without arguments; RCPT below is matched
  // by prefix instead.
  const auto auth = std::find(commands.begin(), commands.end(), "AUTH");
  ASSERT_NE(auth, commands.end());
  EXPECT_LT(starttls, auth) << "AUTH only after STARTTLS";
  EXPECT_EQ(std::count_if(commands.begin(), commands.end(), [](const auto& c) { return c.rfind("RCPT", 0) == 0; }), 1);

  const auto mails = s_relay->Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_TRUE(mails[0].tls);
  EXPECT_EQ(mails[0].authUser, "relay-user");
  EXPECT_EQ(mails[0].mailFrom, "noreply@quorvel.invalid");
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"researcher@uni.example"});
}

TEST_F(Mailer, MessageCarriesTheHeaderLinesInOrderTheHtmlAndTheAttachment) {
  CloudApiClient client(ClientSetup(*s_relay));
  ASSERT_TRUE(Send(client));
  const auto mails = s_relay->Mails();
  ASSERT_EQ(mails.size(), 1u);
  const std::string& message = mails[0].data;

  size_t previous = 0;
  for (const std::string& line : kHeaderLines) {
    const size_t at = message.find(line + "\r\n");
    ASSERT_NE(at, std::string::npos) << line;
    // Positions may not fall, and the last line has to lie before the first blank line; together
    // this places all four in the header block, in order.
    EXPECT_GE(at, previous) << line;
    previous = at;
  }
  EXPECT_LT(previous, message.find("\r\n\r\n")) << "the given lines are message headers";

  const auto parts = SplitMultipart(message);
  ASSERT_EQ(parts.size(), 2u) << message.substr(0, 800);
  EXPECT_NE(parts[0].headers.find("text/html"), std::string::npos);
  // Exact equality means the HTML travels without a transfer encoding, whereas the attachment is
  // expected in base64, which brings its bare line feeds and zero byte through unchanged.
  EXPECT_EQ(parts[0].body, kHtml);
  EXPECT_NE(parts[1].headers.find("filename=\"Task Data.txt\""), std::string::npos) << parts[1].headers;
  EXPECT_EQ(DecodeBase64Lines(parts[1].body), DataFile());
}

TEST_F(Mailer, CredentialsAreFetchedOncePerClient) {
  CloudApiClient client(ClientSetup(*s_relay));
  ASSERT_TRUE(Send(client));
  ASSERT_TRUE(Send(client));
  // The second send is served from the client's cache, as are both getters below, so the count
  // stays at 1. The cache belongs to the client object: another client raises the count to 2.
  EXPECT_EQ(CredentialFetches(), 1u);
  EXPECT_EQ(s_relay->Mails().size(), 2u);
  EXPECT_EQ(client.GetMailUserName(), "relay-user");
  EXPECT_EQ(client.GetMailPassword(), "relay-password");
  EXPECT_EQ(CredentialFetches(), 1u);

  CloudApiClient another(ClientSetup(*s_relay));
  ASSERT_TRUE(Send(another));
  EXPECT_EQ(CredentialFetches(), 2u);
}

// Without usable credentials nothing is sent, and the relay is never contacted.
TEST_F(Mailer, MissingOrShortCredentialsFailWithoutContactingTheRelay) {
  // An empty mode means no fault, so just the last two cases set one. The 404 body has three
  // lines, none of them short, so that case fails only if the client looks at the status and not
  // just at the text.
  const struct {
    const char* name;
    std::string reply;
    testkit::FakeFault fault;
  } cases[] = {
      {"two lines", "first\npw=relay-password;\r\n", {}},
      {"short user line", "first\npw=relay-password;\r\nun=\n", {}},
      {"short password line", "first\nab\nun=relay-user;\r\n", {}},
      {"empty reply", "", {}},
      {"error status", kCredentials, {.mode = "reply", .status = 404, .body = "first\nxxxyyyyzz\nxxxyyyyzz\n"}},
      {"dropped", kCredentials, {.mode = "drop"}},
  };
  for (const auto& c : cases) {
    s_cloud->Reset();
    s_cloud->SetMailCredentials(c.reply);
    if (!c.fault.mode.empty()) s_cloud->SetFault("credentials", c.fault);
    s_relay->Clear();
    // A new client per case, because a login cached earlier would skip the fetch under test.
    CloudApiClient client(ClientSetup(*s_relay));
    EXPECT_FALSE(Send(client)) << c.name;
    EXPECT_TRUE(s_relay->Sessions().empty()) << c.name;
  }
}

// A reply of fewer than three lines leaves the cache empty: the next send fetches again.
TEST_F(Mailer, IncompleteCredentialsAreFetchedAgain) {
  s_cloud->SetMailCredentials("first\npw=relay-password;\r\n");
  CloudApiClient client(ClientSetup(*s_relay));
  EXPECT_FALSE(Send(client));
  EXPECT_EQ(CredentialFetches(), 1u);
  s_cloud->SetMailCredentials(kCredentials);
  EXPECT_TRUE(Send(client));
  EXPECT_EQ(CredentialFetches(), 2u);
}

TEST_F(Mailer, FailedCredentialFetchSetsTheErrorState) {
  s_cloud->SetFault("credentials", testkit::FakeFault{.mode = "drop"});
  CloudApiClient client(ClientSetup(*s_relay));
  client.FetchMailCredentials();
  EXPECT_TRUE(client.HasError());
  EXPECT_FALSE(client.GetErrorText().empty());
  EXPECT_EQ(client.GetMailUserName(), "");
}

// Nothing goes out in the clear: a relay that offers no STARTTLS gets no
// AUTH, MAIL or RCPT.
TEST_F(Mailer, RelayWithoutStartTlsGetsNothing) {
  CloudApiClient client(ClientSetup(*s_plainRelay));
  EXPECT_FALSE(Send(client));
  const auto sessions = s_plainRelay->Sessions();
  // The client does connect: it has to hear what the relay offers before it can give up.
  ASSERT_EQ(sessions.size(), 1u);
  for (const char* command : {"AUTH", "MAIL", "RCPT", "DATA"})
    EXPECT_FALSE(Contains(sessions[0].commands, command)) << command;
  EXPECT_TRUE(s_plainRelay->Mails().empty());
}

TEST_F(Mailer, RelayCertificateFromAnotherCaFails) {
  CloudClientSetup setup = ClientSetup(*s_relay);
  setup.settings.tlsCaFile = s_otherCa;
  setup.settings.mailCredentialsUrl = s_cloud->CredentialsUrl();  // plain http on loopback needs no CA
  CloudApiClient client(setup);
  EXPECT_FALSE(Send(client));
  const auto sessions = s_relay->Sessions();
  // The connection opens in plain text and the certificate is seen only after STARTTLS, so a
  // session exists although verification fails; what must be absent is the login.
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_FALSE(Contains(sessions[0].commands, "AUTH"));
  EXPECT_TRUE(s_relay->Mails().empty());
}

// Addresses from task files or replies cannot add recipients or headers.
TEST_F(Mailer, RecipientsAndHeaderLinesThatCouldInjectAreRefused) {
  // Refused are a line break, a comma, a space and an empty address in to, and a line feed or a
  // semicolon in cc. An empty cc is allowed and means no second recipient.
  const struct {
    const char* to;
    const char* cc;
  } cases[] = {{"researcher@uni.example\r\nRCPT TO:<spy@evil.example>", ""},
               {"researcher@uni.example,spy@evil.example", ""},
               {"researcher@uni.example spy@evil.example", ""},
               {"", ""},
               {"researcher@uni.example", "spy@evil.example\n"},
               {"researcher@uni.example", "a@b.example;c@d.example"}};
  for (const auto& c : cases) {
    CloudApiClient client(ClientSetup(*s_relay));
    EXPECT_FALSE(Send(client, c.to, c.cc)) << c.to << " / " << c.cc;
  }
  CloudApiClient client(ClientSetup(*s_relay));
  // Here the addresses are good and the header line itself holds a CRLF, which would turn one line
  // into two and add a Bcc.
  EXPECT_FALSE(client.SendDataFileMail({"To: researcher@uni.example\r\nBcc: spy@evil.example"}, kHtml,
                                       "researcher@uni.example", "", Attachment()));
  // Covers the loop as well: each refusal has to come before a connection is opened.
  EXPECT_TRUE(s_relay->Sessions().empty());
}

TEST_F(Mailer, SecondRecipientJoinsTheEnvelope) {
  CloudApiClient client(ClientSetup(*s_relay));
  ASSERT_TRUE(Send(client, "researcher@uni.example", "assistant@uni.example"));
  const auto mails = s_relay->Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].recipients, (std::vector<std::string>{"researcher@uni.example", "assistant@uni.example"}));
}

// A refused login is reported on standard error without the credentials.
TEST_F(Mailer, RefusedLoginFailsAndNeverShowsTheCredentials) {
  s_cloud->SetMailCredentials("first\npw=wrong-password;\r\nun=relay-user;\r\n");
  CloudApiClient client(ClientSetup(*s_relay));
  CapturedStandardError err;
  EXPECT_FALSE(Send(client));
  const std::string text = err.Text();
  // This check shows that the capture worked; without it the two searches below would also pass on
  // an empty text.
  EXPECT_NE(text.find("curl_easy_perform() failed: "), std::string::npos) << text;
  EXPECT_EQ(text.find("wrong-password"), std::string::npos) << text;
  EXPECT_EQ(text.find("relay-user"), std::string::npos) << text;
  EXPECT_TRUE(s_relay->Mails().empty());
}

TEST_F(Mailer, MissingAttachmentFails) {
  CloudApiClient client(ClientSetup(*s_relay));
  EXPECT_FALSE(client.SendDataFileMail(kHeaderLines, kHtml, "researcher@uni.example", "", m_temp.Sub("none.txt")));
  EXPECT_TRUE(s_relay->Mails().empty());
}

TEST_F(Mailer, PlainMailSendsTheTextAsItStands) {
  CloudApiClient client(ClientSetup(*s_relay));
  const std::string text = "Subject: crash report\r\nTo: crashreports@quorvel.invalid\r\n\r\nline one\r\n.dot line\r\n";
  // Returns 0 for success, unlike the bool of SendDataFileMail.
  EXPECT_EQ(client.SendPlainMail(text.c_str(), "crashreports@quorvel.invalid", ""), 0);
  const auto mails = s_relay->Mails();
  ASSERT_EQ(mails.size(), 1u);
  // Equality also covers ".dot line": SMTP doubles a leading dot in transit and the receiver
  // removes the extra one.
  EXPECT_EQ(mails[0].data, text);
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"crashreports@quorvel.invalid"});

  CloudApiClient plain(ClientSetup(*s_plainRelay));
  EXPECT_NE(plain.SendPlainMail(text.c_str(), "crashreports@quorvel.invalid", ""), 0);
  // The argument holds one address, so a list is refused even with the relay that took the mail
  // above.
  EXPECT_NE(client.SendPlainMail(text.c_str(), "two@a.example, three@b.example", ""), 0);
}
