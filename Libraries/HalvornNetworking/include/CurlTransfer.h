#pragma once
// What every libcurl request of the program sets up alike: the library's
// global set-up, ownership of handles, lists and MIME structures, the reply
// collector and the options each request takes (time bounds, the CA bundle
// that verifies every TLS connection).
#include "CurlLibraryUse.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace HalvornSDK {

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

// Write callback: appends the chunk to the reply (a std::string). Returns 0,
// which aborts the transfer, when memory runs out.
size_t AppendToReplyBuffer(char* data, size_t itemSize, size_t itemCount, void* replyBuffer);

struct TransferOptions {
  std::string tlsCaFile;  // empty: the system store
  long connectTimeoutMs = 10000;
  // A transfer that moves less than one byte per second for this long ends; 0: no bound.
  long lowSpeedSeconds = 0;
  // The whole transfer; 0: no bound.
  long totalTimeoutMs = 0;
};

// Sets on `handle` what every request takes: no signals (transfers run on
// worker threads too), the time bounds and the CA bundle.
void ApplyTransferOptions(CURL* handle, const TransferOptions& options);

}  // namespace HalvornSDK
