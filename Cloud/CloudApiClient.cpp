#include "Cloud/CloudApiClient.h"

#include "Cloud/CloudTransferSupport.h"

#include <QByteArray>
#include <QJsonDocument>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <ctime>
#include <mutex>

namespace {

// libcurl's global set-up runs once for all clients alive at a time.
std::mutex g_libraryMutex;
int g_libraryUsers = 0;

const char* const kCsrfHeader = "X-CSRF-TOKEN;";  // the form that sends the header with an empty value

const char* const kRefusedAddress = "The address of the cloud service is not encrypted; nothing was sent.";

// Requests go only to an encrypted base URL, or to loopback.
bool BaseUrlAllowed(const CloudClientSetup& setup) { return IsSecureOrLoopbackHttpUrl(setup.settings.cloudBaseUrl); }

QJsonObject ParseReply(const std::string& reply) {
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reply.c_str()));
  return document.isObject() ? document.object() : QJsonObject();
}

}  // namespace

std::string DefaultPreferencesFolder() {
  wxStandardPaths& paths = wxStandardPaths::Get();
  paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
  return (paths.GetUserConfigDir() + "/Halvorn/Ambrix 6").utf8_string();
}

CloudApiClient::GlobalLibraryUse::GlobalLibraryUse() {
  std::lock_guard<std::mutex> lock(g_libraryMutex);
  if (g_libraryUsers++ == 0) curl_global_init(CURL_GLOBAL_ALL);
}

CloudApiClient::GlobalLibraryUse::~GlobalLibraryUse() {
  std::lock_guard<std::mutex> lock(g_libraryMutex);
  if (--g_libraryUsers == 0) curl_global_cleanup();
}

CloudApiClient::CloudApiClient(CloudClientSetup setup) : m_setup(std::move(setup)) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

CloudApiClient::~CloudApiClient() = default;

void CloudApiClient::ResetErrorState() {
  m_hasError = false;
  m_timedOut = false;
  m_errorText.clear();
}

void CloudApiClient::RecordFailure(const std::string& text) {
  m_hasError = true;
  m_errorText = text;
}

void CloudApiClient::RecordTransferFailure(int transferResult) {
  const auto result = static_cast<CURLcode>(transferResult);
  RecordFailure(curl_easy_strerror(result));
  m_timedOut = result == CURLE_OPERATION_TIMEDOUT;
}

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

QJsonObject CloudApiClient::SendJsonRequest(const std::string& requestPath, const std::vector<CloudRequestField>& fields,
                                            int method, TransferProgress* progress) {
  CurlEasy handle;
  if (!BeginTransfer(handle)) return {};
  std::string reply;
  const std::string url = m_setup.settings.cloudBaseUrl + requestPath;
  CURL* h = handle.get();

  const std::string body = WriteJsonBody(fields);
  switch (method) {
    case kCloudPost: curl_easy_setopt(h, CURLOPT_POST, 1L); break;
    case kCloudGet: curl_easy_setopt(h, CURLOPT_HTTPGET, 1L); break;
    case kCloudPut: curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "PUT"); break;
    case kCloudPatch: curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "PATCH"); break;
    case kCloudDelete: curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
    default: break;
  }

  CurlStringList headers;
  headers.Append("accept: application/json");
  headers.Append("X-Authorization: " + m_setup.settings.cloudApiKey);
  if (!m_bearerLine.empty()) headers.Append(m_bearerLine);
  headers.Append("Content-Type: application/json");
  headers.Append(kCsrfHeader);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.Get());
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, AppendToReplyBuffer);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
  if (!fields.empty()) {
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
  } else if (method == kCloudPost) {
    // A POST without fields sends an empty body; libcurl would otherwise read one from stdin.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, 0L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, "");
  }
  if (progress) {
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, ReportTransferProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, progress);
  }
  ApplyTransferOptions(h, m_setup);

  const CURLcode result = curl_easy_perform(h);
  if (result != CURLE_OK) RecordTransferFailure(result);
  return ParseReply(reply);
}

QJsonObject CloudApiClient::SendMultipartRequest(const std::string& requestPath,
                                                 const std::vector<CloudRequestField>& fields,
                                                 TransferProgress* progress) {
  CurlEasy handle;
  if (!BeginTransfer(handle)) return {};
  std::string reply;
  const std::string url = m_setup.settings.cloudBaseUrl + requestPath;
  CURL* h = handle.get();

  CurlMime mime;
  if (!fields.empty()) {
    mime.reset(curl_mime_init(h));
    for (const CloudRequestField& field : fields) {
      curl_mimepart* part = curl_mime_addpart(mime.get());
      curl_mime_name(part, field.key.c_str());
      if (field.isFile)
        curl_mime_filedata(part, field.value.c_str());
      else
        curl_mime_data(part, field.value.c_str(), CURL_ZERO_TERMINATED);
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
  }

  CurlStringList headers;
  headers.Append("accept: application/json");
  headers.Append("X-Authorization: " + m_setup.settings.cloudApiKey);
  if (!m_bearerLine.empty()) headers.Append(m_bearerLine);
  headers.Append(kCsrfHeader);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.Get());
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, AppendToReplyBuffer);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
  if (progress) {
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, ReportTransferProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, progress);
  }
  ApplyTransferOptions(h, m_setup);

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

bool CloudApiClient::Download(const std::string& requestPath, int experimentId, TransferProgress* progress,
                              const std::string& localPath, std::uint64_t maxBytes) {
  CurlEasy handle;
  if (!BeginTransfer(handle)) return false;
  const std::string url = m_setup.settings.cloudBaseUrl + requestPath + "/" + std::to_string(experimentId);
  CURL* h = handle.get();

  OpenFile file(std::fopen(localPath.c_str(), "wb"));
  if (!file) {
    RecordFailure("Cannot open the file \"" + localPath + "\" for writing.");
    return false;
  }

  CurlStringList headers;
  if (progress)
    headers.Append("Accept:");  // this download asks for no particular type
  else
    headers.Append("accept: application/json");
  headers.Append("X-Authorization: " + m_setup.settings.cloudApiKey);
  if (!m_bearerLine.empty()) headers.Append(m_bearerLine);
  headers.Append(kCsrfHeader);

  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  DownloadTarget target{file.get(), maxBytes};
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, WriteToFile);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &target);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.Get());
  if (progress) {
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, ReportTransferProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, progress);
  }
  ApplyTransferOptions(h, m_setup);

  const CURLcode result = curl_easy_perform(h);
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
  if (std::fflush(file.get()) != 0) {
    RecordFailure("Cannot write the file \"" + localPath + "\".");
    return false;
  }
  return true;
}

char RandomAlphanumericCharacter() {
  static const char kCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  return kCharacters[std::rand() % 36];
}

std::string RandomAlphanumericId() {
  std::string id;
  for (int i = 0; i < 8; ++i) id += RandomAlphanumericCharacter();
  return id;
}
