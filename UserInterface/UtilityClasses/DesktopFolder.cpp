/*
 * Finds the user's desktop folder, creates it on request and names the data file on it.
 */
#include "UserInterface/UtilityClasses/DesktopFolder.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

wxString GetDesktopFolder() {
  wxStandardPaths& paths = wxStandardPaths::Get();
  // Set on the process-wide object, so the layout stays in force for its other users.
  paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
  const wxString desktop = paths.GetUserDir(wxStandardPaths::Dir_Desktop);
  const wxString home = wxGetHomeDir();
  // Compared as folder names, so a trailing separator on one side makes no difference.
  if (desktop.empty() || wxFileName::DirName(desktop).SameAs(wxFileName::DirName(home)))
    return home + wxFILE_SEP_PATH + "Desktop";
  return desktop;
}

bool EnsureFolderExists(const wxString& folder) {
  if (wxFileName::DirExists(folder)) return true;
  // Something else in its place: the caller's own check decides what to do.
  if (wxFileName::Exists(folder)) return false;
  // Silences wxWidgets' own error message for a failed Mkdir; the caller learns of it from the
  // result.
  wxLogNull quiet;
  return wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
}

bool EnsureDesktopFolderExists() { return EnsureFolderExists(GetDesktopFolder()); }

namespace Quorvel {
wxString GetDesktopDataFile() { return GetDesktopFolder() + wxFILE_SEP_PATH + "Task Data.txt"; }
}  // namespace Quorvel
