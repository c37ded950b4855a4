#pragma once
// The pieces the transports share: libcurl callbacks, handle ownership, the
// JSON body writer and path-segment encoding.
#include "Cloud/CloudApiClient.h"

#include <curl/curl.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Write callback: appends the chunk to the reply (a std::string). Returns 0,
// which aborts the transfer, when memory runs out.
size_t AppendToReplyBuffer(char* data, size_t itemSize, size_t itemCount, void* replyBuffer);
// Where a download goes: the open file and the most bytes the reply may have
// (0: no bound).
struct DownloadTarget {
  FILE* file = nullptr;
  std::uint64_t maxBytes = 0;
  std::uint64_t written = 0;
  bool tooLarge = false;
};
// Write callback (a DownloadTarget): writes the chunk to the file; writes
// nothing and returns 0, which ends the transfer, once the reply would grow
// past the bound.
size_t WriteToFile(char* data, size_t itemSize, size_t itemCount, void* target);
// Progress callback (a TransferProgress): sets the percentage from the download
// figures, else the upload figures; non-zero (abort) once cancel is set.
int ReportTransferProgress(void* progress, curl_off_t downloadTotal, curl_off_t downloadedNow,
                           curl_off_t uploadTotal, curl_off_t uploadedNow);

// Read callback state of a message sent as it stands.
struct TextReadState {
  size_t position = 0;
  const char* text = nullptr;
};
size_t ReadFromText(char* destination, size_t itemSize, size_t itemCount, void* textReadState);

// {"key": "value", ...} with keys and values escaped as JSON string contents.
std::string WriteJsonBody(const std::vector<CloudRequestField>& fields);
// Every byte but the unreserved characters of RFC 3986 as %XX.
std::string EncodePathSegment(const std::string& segment);

struct CurlEasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

struct CurlMimeDeleter {
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using CurlMime = std::unique_ptr<curl_mime, CurlMimeDeleter>;

class CurlStringList {
 public:
  CurlStringList() = default;
  ~CurlStringList() { curl_slist_free_all(m_list); }
  CurlStringList(const CurlStringList&) = delete;
  CurlStringList& operator=(const CurlStringList&) = delete;
  void Append(const std::string& line) {
    if (curl_slist* grown = curl_slist_append(m_list, line.c_str())) m_list = grown;
  }
  curl_slist* Get() const { return m_list; }

 private:
  curl_slist* m_list = nullptr;
};

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<FILE, FileCloser>;

// Time-outs, the CA bundle and thread-safe time-out handling for one transfer.
void ApplyTransferOptions(CURL* handle, const CloudClientSetup& setup);
