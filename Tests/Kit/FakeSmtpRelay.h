#pragma once
// The fake SMTP relay (Tests/Kit/FakeServices/fake_smtp_relay.py) started for
// a test on 127.0.0.1: STARTTLS with the test CA, AUTH, and a record of
// every mail and of the commands of every session.
#include "Kit/FakeServices/FakeServiceProcess.h"
#include "Kit/TestCertificates.h"

#include <string>
#include <vector>

namespace testkit {

struct FakeSmtpRelayOptions {
  TestCertificates tls{};
  std::string user = "relay-user";
  std::string password = "relay-password";
  bool offerStartTls = true;
};

struct RelayedMail {
  std::string mailFrom;
  std::vector<std::string> recipients;
  std::string authUser;
  bool tls = false;
  std::string data;  // the message as sent, dot-stuffing undone
};

struct RelaySession {
  bool tls = false;
  std::vector<std::string> commands;  // AUTH without its arguments
};

class FakeSmtpRelay {
 public:
  explicit FakeSmtpRelay(const FakeSmtpRelayOptions& options);
  std::string Url() const;  // "smtp://127.0.0.1:<port>"
  std::vector<RelayedMail> Mails() const;
  std::vector<RelaySession> Sessions() const;
  // Forgets mails and sessions.
  void Clear();

 private:
  FakeServiceProcess m_process;
};

}  // namespace testkit
