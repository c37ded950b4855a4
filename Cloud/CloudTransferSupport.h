#pragma once
// The pieces the transports share: libcurl callbacks, the JSON body writer
// and path-segment encoding; the set-up of every request comes from the
// networking library.
#include "Cloud/CloudApiClient.h"

#include "CurlTransfer.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using HalvornSDK::AppendToReplyBuffer;
using HalvornSDK::CurlEasy;
using HalvornSDK::CurlMime;
using HalvornSDK::CurlStringList;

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

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<FILE, FileCloser>;

// The networking library's options of every transfer, from the client's set-up.
void ApplyTransferOptions(CURL* handle, const CloudClientSetup& setup);
