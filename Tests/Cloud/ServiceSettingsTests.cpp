#include "Cloud/ServiceSettings.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

namespace {

// Collects error records instead of showing them.
class ErrorCollector : public wxLog {
 public:
  ErrorCollector() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~ErrorCollector() override { wxLog::SetActiveTarget(m_previous); }
  std::vector<std::string> errors;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
    if (level == wxLOG_Error) errors.push_back(msg.utf8_string());
  }

 private:
  wxLog* m_previous;
};

ServiceSettings ReadFrom(const std::string& ini) {
  wxStringInputStream in(wxString::FromUTF8(ini));
  wxFileConfig config(in);
  return ReadServiceSettings(config);
}

}  // namespace

TEST(ServiceSettings, MissingKeysKeepTheDefaultsAndNoSecretIsBuiltIn) {
  const ServiceSettings s = ReadFrom("[Other]\ncloud_api_key=not-this-one\n");
  EXPECT_EQ(s.cloudBaseUrl, "https://cloud.quorvel.invalid/api/");
  EXPECT_EQ(s.cloudApiKey, "");
  EXPECT_EQ(s.tlsCaFile, "");
  EXPECT_EQ(s.smtpRelayUrl, "smtp://mail.quorvel.invalid:587");
  EXPECT_EQ(s.mailSender, "noreply@quorvel.invalid");
  EXPECT_EQ(s.mailFrom, "Quorvel Cloud <noreply@quorvel.invalid>");
  EXPECT_EQ(s.crashReportAddress, "crashreports@quorvel.invalid");
  EXPECT_EQ(s.versionCheckHost, "https://www.quorvel.invalid");
  EXPECT_EQ(s.websiteUrl, "https://www.quorvel.invalid");
  const std::string prefix = "https://www.quorvel.invalid/quorvel/update/";
  ASSERT_EQ(s.mailCredentialsUrl.size(), prefix.size() + 13);
  EXPECT_EQ(s.mailCredentialsUrl.substr(0, prefix.size()), prefix);
  for (char c : s.mailCredentialsUrl.substr(prefix.size())) EXPECT_TRUE(c >= 'a' && c <= 'z');
}

TEST(ServiceSettings, ReadsEveryKeyOfTheSettingsGroup) {
  const ServiceSettings s = ReadFrom(
      "[Settings]\ncloud_base_url=http://127.0.0.1:8080/api/\ncloud_api_key=KEY\ntls_ca_file=/tmp/ca.pem\n"
      "smtp_relay_url=smtp://127.0.0.1:2525\nmail_sender=s@x.example\nmail_from=X <s@x.example>\n"
      "mail_credentials_url=http://localhost:9/c\ncrash_report_address=c@x.example\n"
      "version_check_host=http://[::1]:81\nwebsite_url=https://w.example\n");
  EXPECT_EQ(s.cloudBaseUrl, "http://127.0.0.1:8080/api/");
  EXPECT_EQ(s.cloudApiKey, "KEY");
  EXPECT_EQ(s.tlsCaFile, "/tmp/ca.pem");
  EXPECT_EQ(s.smtpRelayUrl, "smtp://127.0.0.1:2525");
  EXPECT_EQ(s.mailSender, "s@x.example");
  EXPECT_EQ(s.mailFrom, "X <s@x.example>");
  EXPECT_EQ(s.mailCredentialsUrl, "http://localhost:9/c");
  EXPECT_EQ(s.crashReportAddress, "c@x.example");
  EXPECT_EQ(s.versionCheckHost, "http://[::1]:81");
  EXPECT_EQ(s.websiteUrl, "https://w.example");
}

// Keys, data files and credentials never travel in the clear: an http URL to
// any host but loopback is refused with a logged error.
TEST(ServiceSettings, RefusesPlainHttpBeyondLoopback) {
  ErrorCollector log;
  const ServiceSettings s = ReadFrom(
      "[Settings]\ncloud_base_url=http://cloud.example/api/\nmail_credentials_url=HTTP://evil.example/c\n"
      "version_check_host=http://127.0.0.1.evil.example\nwebsite_url=http://user@localhost.example:80/\n");
  EXPECT_EQ(s.cloudBaseUrl, "https://cloud.quorvel.invalid/api/");
  EXPECT_EQ(s.mailCredentialsUrl.rfind("https://www.quorvel.invalid/quorvel/update/", 0), 0u);
  EXPECT_EQ(s.versionCheckHost, "https://www.quorvel.invalid");
  EXPECT_EQ(s.websiteUrl, "https://www.quorvel.invalid");
  EXPECT_EQ(log.errors.size(), 4u);
}

TEST(ServiceSettings, UrlRules) {
  const struct {
    const char* url;
    bool secureOrLoopback;
    bool relay;
  } cases[] = {{"https://cloud.example/api/", true, false},     {"http://127.0.0.1:5/api/", true, false},
               {"http://localhost/api/", true, false},          {"http://[::1]:8/", true, false},
               {"http://user@127.0.0.1:5/", true, false},       {"http://cloud.example/", false, false},
               {"http://127.0.0.1@evil.example/", false, false}, {"ftp://127.0.0.1/", false, false},
               {"file:///etc/passwd", false, false},            {"smtp://mail.example:587", false, true},
               {"smtps://mail.example", false, true},           {"127.0.0.1:5", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsSecureOrLoopbackHttpUrl(c.url), c.secureOrLoopback) << c.url;
    EXPECT_EQ(IsMailRelayUrl(c.url), c.relay) << c.url;
  }
}
