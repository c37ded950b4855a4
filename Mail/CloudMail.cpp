// The SMTP mailer of the data file: relay credentials fetched once per
// client, the mail sent only over TLS (STARTTLS required).
#include "Cloud/CloudApiClient.h"

#include "Cloud/CloudTransferSupport.h"
#include "Mail/MailAddress.h"

#include <cstdio>

namespace {

// A cached line carries its value between 3 leading and 2 trailing characters.
constexpr size_t kCredentialFrame = 5;

// "abcKEYyz" has 8 characters, so 8 - 5 = 3 are taken from position 3, giving "KEY". The length
// test also keeps that subtraction from wrapping below zero.
std::string CredentialValue(const std::string& line) {
  if (line.size() < kCredentialFrame) return {};
  return line.substr(3, line.size() - kCredentialFrame);
}

// Empty lines are kept, so later lines keep their index, but a line feed at the end adds no empty
// last line. A carriage return stays part of its line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1)
    lines.push_back(text.substr(start, lf - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void ReportFailure(CURLcode result) {
  std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(result));
}

}  // namespace

// Replaces both cached lines or neither: an early return leaves the earlier values in place. The
// address must be encrypted or loopback because the reply carries a password.
void CloudApiClient::FetchMailCredentials() {
  ResetErrorState();
  std::string reply;
  const std::string& url = m_setup.settings.mailCredentialsUrl;
  if (!IsSecureOrLoopbackHttpUrl(url)) {
    RecordFailure("The address of the mail credentials is not encrypted; nothing was fetched.");
    return;
  }
  CurlEasy handle(curl_easy_init());
  if (!handle) return;
  CURL* h = handle.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, AppendToReplyBuffer);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
  ApplyTransferOptions(h, m_setup);
  const CURLcode result = curl_easy_perform(h);
  if (result != CURLE_OK) {
    RecordFailure(curl_easy_strerror(result));
    return;
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // By itself libcurl counts an error status as a successful transfer, and the lines of the error
  // page would be taken as credentials.
  if (status >= 400) {
    RecordFailure("The server answered with HTTP status " + std::to_string(status) + ".");
    return;
  }
  const std::vector<std::string> lines = SplitLines(reply);
  if (lines.size() < 3) return;
  m_mailPassword = lines[1];
  m_mailUserName = lines[2];
}

// A successful fetch also fills the password, so a following GetMailPassword needs no second
// request.
std::string CloudApiClient::GetMailUserName() {
  if (m_mailUserName.empty()) FetchMailCredentials();
  return CredentialValue(m_mailUserName);
}

std::string CloudApiClient::GetMailPassword() {
  if (m_mailPassword.empty()) FetchMailCredentials();
  return CredentialValue(m_mailPassword);
}

bool CloudApiClient::MailCredentialsUsable() const {
  return m_mailUserName.size() >= kCredentialFrame && m_mailPassword.size() >= kCredentialFrame;
}

// Common setup of both kinds of mail. Recipients and relay are checked first, so bad input causes
// no credential fetch, and a refusal returns its code before the handle is given any option. The
// first recipient is required; an empty second one means there is none.
int CloudApiClient::PrepareMailTransfer(void* handle, CurlStringList& recipients, const std::string& firstRecipient,
                                        const std::string& secondRecipient) {
  if (!IsSingleMailAddress(firstRecipient) || (!secondRecipient.empty() && !IsSingleMailAddress(secondRecipient))) {
    std::fputs("The mail was not sent: a recipient is not one plain address.\n", stderr);
    return CURLE_BAD_FUNCTION_ARGUMENT;
  }
  const std::string& relay = m_setup.settings.smtpRelayUrl;
  if (!IsMailRelayUrl(relay)) {
    std::fputs("The mail was not sent: the relay is not an SMTP address.\n", stderr);
    return CURLE_UNSUPPORTED_PROTOCOL;
  }
  CURL* h = static_cast<CURL*>(handle);
  if (!MailCredentialsUsable()) FetchMailCredentials();  // one fetch per send at most
  if (!MailCredentialsUsable()) {
    std::fputs("The mail was not sent: the relay's credentials are not available.\n", stderr);
    return CURLE_LOGIN_DENIED;
  }
  // libcurl copies string options, so these temporary strings may end with the statement.
  curl_easy_setopt(h, CURLOPT_USERNAME, CredentialValue(m_mailUserName).c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, CredentialValue(m_mailPassword).c_str());
  curl_easy_setopt(h, CURLOPT_URL, relay.c_str());
  // With CURLUSESSL_ALL the transfer fails when the relay offers no TLS, rather than sending the
  // login in clear text.
  curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, m_setup.settings.mailSender.c_str());
  recipients.Append(firstRecipient);
  if (!secondRecipient.empty()) recipients.Append(secondRecipient);
  // Unlike strings, a list is not copied: recipients belongs to the caller and must live until the
  // transfer is over.
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.Get());
  ApplyTransferOptions(h, m_setup);
  return CURLE_OK;
}

bool CloudApiClient::SendDataFileMail(const std::vector<std::string>& headerLines, const std::string& htmlText,
                                      const std::string& firstRecipient, const std::string& secondRecipient,
                                      const std::string& attachmentPath) {
  // A line break inside a header line would begin another header or end the header block, so this
  // is checked before anything is set up.
  for (const std::string& line : headerLines) {
    if (!IsSingleHeaderLine(line)) {
      std::fputs("The mail was not sent: a header line holds a line break.\n", stderr);
      return false;
    }
  }
  CurlEasy handle(curl_easy_init());
  if (!handle) return false;
  CURL* h = handle.get();
  CurlStringList recipients;
  if (PrepareMailTransfer(h, recipients, firstRecipient, secondRecipient) != CURLE_OK) return false;

  CurlStringList headers;
  for (const std::string& line : headerLines) headers.Append(line);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.Get());

  // Declared after handle, mime would be destroyed first on return, hence the explicit reset of
  // handle below.
  CurlMime mime(curl_mime_init(h));
  curl_mimepart* text = curl_mime_addpart(mime.get());
  curl_mime_data(text, htmlText.c_str(), htmlText.size());
  curl_mime_type(text, "text/html");
  curl_mimepart* attachment = curl_mime_addpart(mime.get());
  // The file is read while the mail is sent, so it must stay in place until curl_easy_perform
  // returns; its base name becomes the attachment's file name.
  curl_mime_filedata(attachment, attachmentPath.c_str());
  // Relays reject or rewrap long lines and bare line feeds; base64 carries the data file unchanged.
  curl_mime_encoder(attachment, "base64");
  curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());

  const CURLcode result = curl_easy_perform(h);
  if (result != CURLE_OK) ReportFailure(result);
  handle.reset();  // the handle goes before the MIME structure it uses
  return result == CURLE_OK;
}

// The text has to be the whole message, header lines included, since no headers are set here. A
// refusal comes back as the code from PrepareMailTransfer, before any mail is sent.
int CloudApiClient::SendPlainMail(const char* messageText, const std::string& firstRecipient,
                                  const std::string& secondRecipient) {
  CurlEasy handle(curl_easy_init());
  if (!handle) return CURLE_FAILED_INIT;
  CURL* h = handle.get();
  CurlStringList recipients;
  const int refused = PrepareMailTransfer(h, recipients, firstRecipient, secondRecipient);
  if (refused != CURLE_OK) return refused;

  TextReadState state;
  state.text = messageText;
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, ReadFromText);
  // The callback reads through this pointer during curl_easy_perform, so state has to live until
  // that returns.
  curl_easy_setopt(h, CURLOPT_READDATA, &state);
  const CURLcode result = curl_easy_perform(h);
  if (result != CURLE_OK) ReportFailure(result);
  return result;
}
