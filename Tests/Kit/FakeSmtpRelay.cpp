/*
 * Starts the relay script with command-line arguments made from the options, then reads back over
 * the control interface what it recorded. Mails() and Sessions() send a new request on each call
 * and keep nothing here, so their results are snapshots. A failed request surfaces as the
 * exception that Control() throws.
 */
#include "Kit/FakeSmtpRelay.h"

#include <QJsonArray>

namespace testkit {
namespace {

std::vector<std::string> Arguments(const FakeSmtpRelayOptions& options) {
  std::vector<std::string> args{"--cert", options.tls.certFile, "--key",      options.tls.keyFile,
                                "--user", options.user,         "--password", options.password};
  if (!options.offerStartTls) args.push_back("--no-starttls");
  return args;
}

std::string S(const QJsonValue& value) { return value.toString().toStdString(); }

}  // namespace

FakeSmtpRelay::FakeSmtpRelay(const FakeSmtpRelayOptions& options) : m_process("fake_smtp_relay.py", Arguments(options)) {}

std::string FakeSmtpRelay::Url() const { return "smtp://127.0.0.1:" + std::to_string(m_process.Port()); }

// An answer without a "mails" array gives an empty result, not an error.
std::vector<RelayedMail> FakeSmtpRelay::Mails() const {
  std::vector<RelayedMail> mails;
  for (const QJsonValue& value : m_process.Control("GET", "mails").value("mails").toArray()) {
    const QJsonObject m = value.toObject();
    // Filled by position, so the order must match the fields of RelayedMail; the recipients start
    // empty and are added below. The message travels as Base64 because JSON strings cannot hold
    // arbitrary bytes.
    RelayedMail mail{S(m.value("mail_from")), {}, S(m.value("auth_user")), m.value("tls").toBool(),
                     Base64Decode(S(m.value("data_base64")))};
    for (const QJsonValue& r : m.value("rcpt_to").toArray()) mail.recipients.push_back(S(r));
    mails.push_back(mail);
  }
  return mails;
}

std::vector<RelaySession> FakeSmtpRelay::Sessions() const {
  std::vector<RelaySession> sessions;
  for (const QJsonValue& value : m_process.Control("GET", "sessions").value("sessions").toArray()) {
    const QJsonObject s = value.toObject();
    RelaySession session{s.value("tls").toBool(), {}};
    for (const QJsonValue& c : s.value("commands").toArray()) session.commands.push_back(S(c));
    sessions.push_back(session);
  }
  return sessions;
}

// The answer is dropped, but a refusal by the service still throws.
void FakeSmtpRelay::Clear() { m_process.Control("DELETE", "mails"); }

}  // namespace testkit
