/*
 * Works out where the preferences live, mends the file if needed and opens it as the global
 * configuration. InitPreferencesConfig drives the rest: names first, then the repair, then the
 * folder, then the wxFileConfig. The repair must come before the opening because wxFileConfig
 * reads the file in its constructor. It works on the raw text lines and asks the user before it
 * changes anything.
 */
#include "AppMain/PreferencesConfig.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/stdpaths.h>
#include <wx/textfile.h>
#include <wx/xrc/xmlres.h>

#include <set>
#include <sys/stat.h>

#include "AppMain/QVApp.h"
#include "GuiViewClasses/DialogClasses/XrcResources.h"

namespace Quorvel {

// The XDG layout must be set before the directory is asked for, as it decides the answer: usually
// ~/.config, giving ~/.config/Halvorn/Ambrix 6/. The closing separator lets callers append a file
// name directly.
wxString GetPreferencesFolder() {
  wxStandardPaths& paths = wxStandardPaths::Get();
  paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
  return paths.GetUserConfigDir() + wxFILE_SEP_PATH +
         wxString::Format("%s%c%s %s", QVApp::VendorName(), wxFILE_SEP_PATH, QVApp::AppName(), QVApp::VersionWord()) +
         wxFILE_SEP_PATH;
}

wxString GetPreferencesFilePath() {
  return GetPreferencesFolder() + wxString::Format("%s %s Preferences.ini", QVApp::AppName(), QVApp::VersionWord());
}

// Makes one pass per key. The set puts the indices in ascending order, whatever pass found them:
// for file1, file2, file2, file1 the passes add 3 and then 2, and the result is {2, 3}. The repair
// relies on that order.
std::vector<size_t> FindRepeatedFileHistoryLines(const std::vector<wxString>& lines) {
  std::set<size_t> repeats;
  for (unsigned n = 1; n <= 9; ++n) {
    // The equals sign is part of the key, so "file1=" does not match a line that begins "file10=".
    const wxString key = wxString::Format("file%u=", n);
    bool seen = false;
    // Whole lines of the whole file: a repeat inside a later group counts too.
    for (size_t i = 0; i < lines.size(); ++i) {
      if (!lines[i].StartsWith(key)) continue;
      if (seen)
        repeats.insert(i);
      else
        seen = true;
    }
  }
  return {repeats.begin(), repeats.end()};
}

namespace {

enum class RepairChoice { Leave, DeleteDuplicates, MoveFile };

RepairChoice AskHowToRepair() {
  wxDialog dialog;
  LoadDialogXrcDatabaseOnce();
  // If the dialog cannot be loaded, the user has not been asked, so the file is left alone.
  if (!wxXmlResource::Get()->LoadDialog(&dialog, nullptr, "dlg_delete_preferences")) return RepairChoice::Leave;
  const bool ok = dialog.ShowModal() == wxID_OK;
  auto* deleteDuplicates = XRCCTRL(dialog, "id_delete_duplicates", wxRadioButton);
  // Read while the dialog still exists. Without the radio button this is false, and OK then means
  // moving the file.
  const bool deleteChosen = deleteDuplicates && deleteDuplicates->GetValue();
  if (!ok) return RepairChoice::Leave;
  return deleteChosen ? RepairChoice::DeleteDuplicates : RepairChoice::MoveFile;
}

}  // namespace

bool RepairDuplicateFileHistoryEntries(wxApp&, const wxString& path) {
  InitStartupXrcResources();
  if (!wxFileName::FileExists(path)) return true;
  wxTextFile file;
  if (!file.Open(path)) return true;

  std::vector<wxString> lines;
  for (size_t i = 0; i < file.GetLineCount(); ++i) lines.push_back(file.GetLine(i));
  const std::vector<size_t> repeats = FindRepeatedFileHistoryLines(lines);
  if (repeats.empty()) return true;

  switch (AskHowToRepair()) {
    case RepairChoice::Leave:
      return true;
    case RepairChoice::MoveFile:
      file.Close();
      // A failed rename leaves the file in place; it is opened as usual.
      wxRenameFile(path, path + " (old)", true);
      return true;
    case RepairChoice::DeleteDuplicates:
      // From the last index to the first, since removing a line shifts those after it: with {2,
      // 3}, taking out 3 first leaves 2 valid.
      for (auto it = repeats.rbegin(); it != repeats.rend(); ++it) file.RemoveLine(*it);
      // Keeps the line endings the file mostly uses already.
      file.Write(file.GuessType());
      return true;
  }
  return true;
}

bool InitPreferencesConfig(wxApp& app) {
  app.SetVendorName(QVApp::VendorName());
  app.SetAppName(QVApp::AppName());
  const wxString folder = GetPreferencesFolder();
  const wxString path = GetPreferencesFilePath();
  if (!RepairDuplicateFileHistoryEntries(app, path)) return false;
  // The preferences hold the participant's task history: readable by the user alone.
  wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
  auto* config = new wxFileConfig(QVApp::AppName(), QVApp::VendorName(), path, wxString(),
                                  wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
  // wxWidgets owns the object from here on. Code that calls wxConfigBase::Get() must run after
  // this, or Get() would create a default configuration instead.
  wxConfigBase::Set(config);
  return true;
}

}  // namespace Quorvel
