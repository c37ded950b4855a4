/*
 * Carries out the client's HTTP exchanges with libcurl. Each starts in BeginTransfer, which clears
 * the previous error, refuses an unencrypted address and creates a fresh handle;
 * SetUpServiceRequest then adds the headers, including the bearer line that a login left in the
 * client. JSON and multipart requests collect the reply in memory and return it as an object,
 * while downloads write it to a file. Failures are kept in the client's error members until the
 * next transfer, so a caller must read them before sending again.
 */
#include "Cloud/CloudApiClient.h"

#include "Cloud/CloudTransferSupport.h"

#include <QByteArray>
#include <QJsonDocument>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <ctime>

namespace {

const char* const kAcceptJson = "accept: application/json";
const char* const kCsrfHeader = "X-CSRF-TOKEN;";  // the form that sends the header with an empty value

const char* const kRefusedAddress = "The address of the cloud service is not encrypted; nothing was sent.";

// Requests go only to an encrypted base URL, or to loopback.
bool BaseUrlAllowed(const CloudClientSetup& setup) { return IsSecureOrLoopbackHttpUrl(setup.settings.cloudBaseUrl); }

// Broken JSON, an empty reply and a top-level array all give an empty object, so callers see
// missing values and need no separate check.
QJsonObject ParseReply(const std::string& reply) {
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reply.c_str()));
  return document.isObject() ? document.object() : QJsonObject();
}

// What a request to the service carries besides its body.
struct ServiceRequest {
  std::string url;
  const char* acceptLine;          // "accept: application/json", or "Accept:" for none
  const char* contentTypeLine;     // null: the library's own
  curl_write_callback write;
  // Must be what the write callback expects: a std::string for AppendToReplyBuffer, a
  // DownloadTarget for WriteToFile.
  void* replyTarget;
  TransferProgress* progress;      // may be null
};

// Sets up every request to the service alike: the headers in their order on
// the wire, the URL, where the reply goes, progress and the options of every
// transfer.
void SetUpServiceRequest(CURL* h, const ServiceRequest& request, CurlStringList& headers, const CloudClientSetup& setup,
                         const std::string& bearerLine) {
  headers.Append(request.acceptLine);
  headers.Append("X-Authorization: " + setup.settings.cloudApiKey);
  if (!bearerLine.empty()) headers.Append(bearerLine);
  if (request.contentTypeLine) headers.Append(request.contentTypeLine);
  headers.Append(kCsrfHeader);
  // libcurl does not copy the list, so the caller owns it and must keep it until the transfer is
  // over.
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.Get());
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, request.write);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, request.replyTarget);
  if (request.progress) {
    // Progress reports are off by default in libcurl; without this the callback would never be
    // called.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, ReportTransferProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, request.progress);
  }
  ApplyTransferOptions(h, setup);
}

}  // namespace

// The layout is set on the one wxStandardPaths object of the process, so it holds for its other
// users too. With XDG the folder lies under XDG_CONFIG_HOME, or ~/.config when that is not set.
std::string DefaultPreferencesFolder() {
  wxStandardPaths& paths = wxStandardPaths::Get();
  paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
  return (paths.GetUserConfigDir() + "/Halvorn/Ambrix 6").utf8_string();
}

// Seeds the process-wide generator that the random ids below draw from; creating another client
// seeds it again.
CloudApiClient::CloudApiClient(CloudClientSetup setup) : m_setup(std::move(setup)) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

CloudApiClient::~CloudApiClient() = default;

// Leaves m_messageText alone: that is the service's answer, not a transfer error.
void CloudApiClient::ResetErrorState() {
  m_hasError = false;
  m_timedOut = false;
  m_errorText.clear();
}

void CloudApiClient::RecordFailure(const std::string& text) {
  m_hasError = true;
  m_errorText = text;
}

// The timeout flag is set only for libcurl's own timeout result, so callers can tell a slow
// connection from other failures.
void CloudApiClient::RecordTransferFailure(int transferResult) {
  const auto result = static_cast<CURLcode>(transferResult);
  RecordFailure(curl_easy_strerror(result));
  m_timedOut = result == CURLE_OPERATION_TIMEDOUT;
}

// The address is checked before a handle exists, so nothing can be sent to a refused one. On false
// the reason is already recorded and the caller just returns.
bool CloudApiClient::BeginTransfer(CurlEasy& handle) {
  ResetErrorState();
  if (!BaseUrlAllowed(m_setup)) {
    RecordFailure(kRefusedAddress);
    return false;
  }
  handle.reset(curl_easy_init());
  if (!handle) RecordFailure("cannot create a transfer");
  return static_cast<bool>(handle);
}

// The HTTP status is not examined here: a reply with an error status is parsed like any other, and
// callers go by its "success" value.
QJsonObject CloudApiClient::SendJsonRequest(const std::string& requestPath, const std::vector<CloudRequestField>& fields,
                                            int method, TransferProgress* progress) {
  CurlEasy handle;
  if (!BeginTransfer(handle)) return {};
  std::string reply;
  CURL* h = handle.get();

  // Must live until the transfer is done, because CURLOPT_POSTFIELDS keeps only the pointer.
  const std::string body = WriteJsonBody(fields);
  switch (method) {
    case kCloudPost: curl_easy_setopt(h, CURLOPT_POST, 1L); break;
    case kCloudGet: curl_easy_setopt(h, CURLOPT_HTTPGET, 1L); break;
    // CUSTOMREQUEST changes only the verb. The body comes from POSTFIELDS below, which by itself
    // would make the request a POST; so a GET must be called without fields.
    case kCloudPut: curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "PUT"); break;
    case kCloudPatch: curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "PATCH"); break;
    case kCloudDelete: curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
    default: break;
  }

  CurlStringList headers;
  SetUpServiceRequest(h,
                      {m_setup.settings.cloudBaseUrl + requestPath, kAcceptJson, "Content-Type: application/json",
                       AppendToReplyBuffer, &reply, progress},
                      headers, m_setup, m_bearerLine);
  if (!fields.empty()) {
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
  } else if (method == kCloudPost) {
    // A POST without fields sends an empty body; libcurl would otherwise read one from stdin.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, 0L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, "");
  }

  const CURLcode result = curl_easy_perform(h);
  // What arrived before the failure is still parsed; a reply cut off in the middle gives an empty
  // object.
  if (result != CURLE_OK) RecordTransferFailure(result);
  return ParseReply(reply);
}

QJsonObject CloudApiClient::SendMultipartRequest(const std::string& requestPath,
                                                 const std::vector<CloudRequestField>& fields,
                                                 TransferProgress* progress) {
  CurlEasy handle;
  if (!BeginTransfer(handle)) return {};
  std::string reply;
  CURL* h = handle.get();

  CurlMime mime;
  if (!fields.empty()) {
    mime.reset(curl_mime_init(h));
    for (const CloudRequestField& field : fields) {
      curl_mimepart* part = curl_mime_addpart(mime.get());
      curl_mime_name(part, field.key.c_str());
      // A file part stores the path, and libcurl reads the file while sending; a text part is
      // copied at once and ends at its first zero byte.
      if (field.isFile)
        curl_mime_filedata(part, field.value.c_str());
      else
        curl_mime_data(part, field.value.c_str(), CURL_ZERO_TERMINATED);
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
  }

  CurlStringList headers;
  // No content type is given, so that libcurl writes its own with the boundary between the parts.
  SetUpServiceRequest(h,
                      {m_setup.settings.cloudBaseUrl + requestPath, kAcceptJson, nullptr, AppendToReplyBuffer, &reply,
                       progress},
                      headers, m_setup, m_bearerLine);

  const CURLcode result = curl_easy_perform(h);
  if (result != CURLE_OK) RecordTransferFailure(result);
  handle.reset();  // the handle goes before the MIME structure it uses
  return ParseReply(reply);
}

bool CloudApiClient::DownloadToFile(const std::string& requestPath, int experimentId, const std::string& localPath) {
  return Download(requestPath, experimentId, nullptr, localPath);
}

bool CloudApiClient::DownloadToFileWithProgress(const std::string& requestPath, int experimentId,
                                                TransferProgress* progress, const std::string& localPath) {
  return Download(requestPath, experimentId, progress, localPath);
}

// Returns true only when the whole body arrived within maxBytes, with a 2xx status, and was
// flushed. After a later failure the file remains with whatever was written, so its presence does
// not prove success.
bool CloudApiClient::Download(const std::string& requestPath, int experimentId, TransferProgress* progress,
                              const std::string& localPath, std::uint64_t maxBytes) {
  CurlEasy handle;
  if (!BeginTransfer(handle)) return false;
  CURL* h = handle.get();

  // Opened only after the address was accepted, since "wb" empties an existing file at once.
  OpenFile file(std::fopen(localPath.c_str(), "wb"));
  if (!file) {
    RecordFailure("Cannot open the file \"" + localPath + "\" for writing.");
    return false;
  }

  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  DownloadTarget target{file.get(), maxBytes};
  CurlStringList headers;
  // The download with progress asks for no particular type.
  SetUpServiceRequest(h,
                      {m_setup.settings.cloudBaseUrl + requestPath + "/" + std::to_string(experimentId),
                       progress ? "Accept:" : kAcceptJson, nullptr, WriteToFile, &target, progress},
                      headers, m_setup, m_bearerLine);

  const CURLcode result = curl_easy_perform(h);
  // Tested before the transfer result, so that the error names the size limit instead of libcurl's
  // general message.
  if (target.tooLarge) {
    RecordFailure("The reply is larger than " + std::to_string(maxBytes) + " bytes.");
    return false;
  }
  if (result != CURLE_OK) {
    RecordTransferFailure(result);
    return false;
  }
  // Only a success status carries the file: a redirect's body is none.
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status >= 300) {
    RecordFailure("The server answered with HTTP status " + std::to_string(status) + ".");
    return false;
  }
  // The last bytes may still sit in the stream's buffer; a full disk can show up only here.
  if (std::fflush(file.get()) != 0) {
    RecordFailure("Cannot write the file \"" + localPath + "\".");
    return false;
  }
  return true;
}

char RandomAlphanumericCharacter() {
  static const char kCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  // The remainder is 0 to 35, which covers the 10 digits and 26 letters and never reaches the
  // terminating zero.
  return kCharacters[std::rand() % 36];
}

// Eight characters from the shared generator; nothing checks whether an id was given out before.
std::string RandomAlphanumericId() {
  std::string id;
  for (int i = 0; i < 8; ++i) id += RandomAlphanumericCharacter();
  return id;
}
