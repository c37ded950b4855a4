/*
 * Counts the users of libcurl under one lock, so that its process-wide set-up and clean-up each
 * happen once for overlapping users. A transfer takes its common limits from ApplyTransferOptions
 * and collects its reply through AppendToReplyBuffer. A CurlLibraryUse must live as long as the
 * transfers made under it.
 */
#include "CurlTransfer.h"

#include <cstdio>
#include <mutex>
#include <new>

namespace HalvornSDK {
namespace {

std::mutex g_libraryMutex;
int g_libraryUsers = 0;

}  // namespace

CurlLibraryUse::CurlLibraryUse() {
  std::lock_guard<std::mutex> lock(g_libraryMutex);
  // With two overlapping users the count goes 0, 1, 2, 1, 0: only the first step up initialises
  // and only the last step down cleans up.
  if (g_libraryUsers++ == 0) curl_global_init(CURL_GLOBAL_ALL);
}

CurlLibraryUse::~CurlLibraryUse() {
  std::lock_guard<std::mutex> lock(g_libraryMutex);
  if (--g_libraryUsers == 0) curl_global_cleanup();
}

size_t AppendToReplyBuffer(char* data, size_t itemSize, size_t itemCount, void* replyBuffer) {
  const size_t chunk = itemSize * itemCount;
  try {
    static_cast<std::string*>(replyBuffer)->append(data, chunk);
  } catch (const std::bad_alloc&) {
    std::fputs("not enough memory (realloc returned NULL)\n", stdout);
    // Taking fewer bytes than were offered makes libcurl end the transfer with a write error; an
    // exception must not pass through its C code.
    return 0;
  }
  return chunk;
}

void ApplyTransferOptions(CURL* handle, const TransferOptions& options) {
  // Keeps libcurl's timeouts from using signals, which don't suit transfers on worker threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  if (options.lowSpeedSeconds > 0) {
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, options.lowSpeedSeconds);
  }
  if (options.totalTimeoutMs > 0) curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
  if (!options.tlsCaFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, options.tlsCaFile.c_str());
}

}  // namespace HalvornSDK
