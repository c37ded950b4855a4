#pragma once
// Small rules of the participant's road through a cloud task.
#include <wx/string.h>

#include <string>

// The participant name given to the run: "name (e-mail)", the name alone, the
// e-mail address alone, or empty.
wxString ComposeParticipantName(const wxString& name, const wxString& email);

// Days from today to the ISO date (negative when it lies in the past); 0 for an
// empty or unreadable date, which never counts as expired.
long long DaysUntilExpiry(const std::string& isoDate);
bool IsExpiryDatePassed(const std::string& isoDate);

// The number of line-feed bytes in the file (the participants recorded in
// rt_info); 0 when it cannot be read.
unsigned CountLineFeeds(const wxString& path);
