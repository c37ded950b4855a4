#pragma once
#include <wx/string.h>

// The user's desktop folder: the XDG desktop directory, or "~/Desktop" when
// the account names none (wxWidgets then answers the home folder itself,
// where no desktop copy belongs). It may not exist yet.
wxString GetDesktopFolder();
// Create the folder (with its parents) when nothing is there yet; false when
// it is not a folder afterwards. Failures are left to the caller to report.
bool EnsureFolderExists(const wxString& folder);
bool EnsureDesktopFolderExists();

namespace Quorvel {
// "Task Data.txt" on the user's desktop.
wxString GetDesktopDataFile();
}  // namespace Quorvel
