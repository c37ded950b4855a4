/*
 * Moves data in and out of running libcurl transfers and prepares the text their requests carry.
 * libcurl calls the callbacks during a transfer and hands each a pointer to its own state, which
 * must outlive that transfer. Their return values steer it: a short write count or a non-zero
 * progress result ends it, and a read of 0 bytes marks the end of the message. The client's
 * certificate file and time bounds reach a handle through the networking library's options.
 */
#include "Cloud/CloudTransferSupport.h"

#include <algorithm>
#include <cstring>

size_t WriteToFile(char* data, size_t itemSize, size_t itemCount, void* target) {
  auto* download = static_cast<DownloadTarget*>(target);
  const size_t chunk = itemSize * itemCount;
  // Comparing with the room left avoids a sum that could overflow; written never passes a non-zero
  // bound. With a bound of 65,536 and 60,000 written, 5,536 remain, so a chunk of 6,000 is refused
  // whole.
  if (download->maxBytes != 0 && chunk > download->maxBytes - download->written) {
    download->tooLarge = true;
    return 0;
  }
  download->written += chunk;
  return std::fwrite(data, itemSize, itemCount, download->file);
}

int ReportTransferProgress(void* progress, curl_off_t downloadTotal, curl_off_t downloadedNow,
                           curl_off_t uploadTotal, curl_off_t uploadedNow) {
  auto* record = static_cast<TransferProgress*>(progress);
  // libcurl gives a total of 0 while a size is unknown; the percentage then keeps its last value
  // and nothing is divided by zero. 512 of 2,048 bytes gives 25.
  if (downloadTotal > 0)
    record->percent = static_cast<int32_t>(static_cast<float>(downloadedNow) / static_cast<float>(downloadTotal) * 100.0f);
  else if (uploadTotal > 0)
    record->percent = static_cast<int32_t>(static_cast<float>(uploadedNow) / static_cast<float>(uploadTotal) * 100.0f);
  return record->cancel ? 1 : 0;
}

size_t ReadFromText(char* destination, size_t itemSize, size_t itemCount, void* textReadState) {
  auto* state = static_cast<TextReadState*>(textReadState);
  const size_t room = itemSize * itemCount;
  if (itemSize == 0 || itemCount == 0 || room == 0 || state->text == nullptr) return 0;
  const char* from = state->text + state->position;
  // The text ends at its first zero byte, so what is left is measured afresh from the current
  // position. At the end this is 0, which tells libcurl the message is complete.
  const size_t count = std::min(room, std::strlen(from));
  std::memcpy(destination, from, count);
  state->position += count;
  return count;
}

namespace {

void AppendJsonString(std::string& out, const std::string& text) {
  static const char* const hex = "0123456789abcdef";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
}

}  // namespace

std::string WriteJsonBody(const std::vector<CloudRequestField>& fields) {
  std::string body = "{";
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) body += ", ";
    body += '"';
    AppendJsonString(body, fields[i].key);
    body += "\": \"";
    AppendJsonString(body, fields[i].value);
    body += '"';
  }
  body += "}";
  return body;
}

std::string EncodePathSegment(const std::string& segment) {
  static const char* const hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : segment) {
    // A slash is encoded too, as %2F, so a value stays one segment of the path. UTF-8 is encoded
    // byte by byte: the bytes C3 A9 become %C3%A9.
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

void ApplyTransferOptions(CURL* handle, const CloudClientSetup& setup) {
  HalvornSDK::TransferOptions options;
  options.tlsCaFile = setup.settings.tlsCaFile;
  options.connectTimeoutMs = static_cast<long>(setup.timeouts.connect.count());
  options.lowSpeedSeconds = static_cast<long>(setup.timeouts.lowSpeedWindow.count());
  HalvornSDK::ApplyTransferOptions(handle, options);
}
