/*
 * Checks mail text one character at a time and stops at the first forbidden one. Bytes are read as
 * unsigned, so those above 0x7F pass both checks.
 */
#include "Mail/MailAddress.h"

#include <cstring>

bool IsSingleMailAddress(const std::string& address) {
  const auto at = address.find('@');
  if (at == std::string::npos || at == 0 || at + 1 == address.size()) return false;
  if (address.find('@', at + 1) != std::string::npos) return false;
  for (unsigned char c : address) {
    if (c < 0x21 || c == 0x7F) return false;  // control characters and blanks
    // The zero byte is already refused above; here strchr would match it with the end of its own
    // list.
    if (std::strchr(",;<>()[]\\\":", c) != nullptr) return false;
  }
  return true;
}

bool IsSingleHeaderLine(const std::string& line) {
  for (unsigned char c : line)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  return true;
}
