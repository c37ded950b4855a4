#pragma once
#include <string>

// One plain address ("local@domain"), as a relay takes it for MAIL or RCPT:
// no control characters (CR and LF included), blanks, separators of an
// address list or angle brackets, and exactly one "@" between two non-empty parts.
// Addresses that come from task files or replies are checked with it before a send.
bool IsSingleMailAddress(const std::string& address);

// A header line that stays one line: no CR, LF or other control character
// but the tab.
bool IsSingleHeaderLine(const std::string& line);
