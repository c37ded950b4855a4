#pragma once
#include <wx/string.h>

#include <vector>

class wxApp;

namespace Quorvel {

// "<user config dir>/Halvorn/Ambrix 6/" and "Ambrix 6 Preferences.ini" in it.
wxString GetPreferencesFolder();
wxString GetPreferencesFilePath();

// Sets vendor and application name, repairs and opens the preferences file and
// installs it as wxWidgets' global configuration. Always true.
bool InitPreferencesConfig(wxApp& app);

// Offers to repair a preferences file that repeats file-history entries.
// Always true: nothing here stops start-up.
bool RepairDuplicateFileHistoryEntries(wxApp& app, const wxString& path);

// The lines that repeat a "fileN=" line (N 1 to 9) anywhere in the file, by
// index; the first line of each key is kept.
std::vector<size_t> FindRepeatedFileHistoryLines(const std::vector<wxString>& lines);

}  // namespace Quorvel
