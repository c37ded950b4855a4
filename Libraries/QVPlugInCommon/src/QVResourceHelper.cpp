/*
 * Looks for a named support file, first beside the executable and then in ../share/ambrix relative
 * to it, and returns the first one that exists as a full path. An empty name or no match gives an
 * empty string.
 */
#include "QVResourceHelper.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

wxString QVResourceHelper::GetExecutableFolder() {
  return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

wxString QVResourceHelper::FindPath_SharedSupport_OrWin32Substitute(const wxString& fileName) {
  if (fileName.empty()) return wxString();
  const wxString exeFolder = GetExecutableFolder();
  const wxString candidates[] = {
      exeFolder + wxFILE_SEP_PATH + fileName,
      exeFolder + wxFILE_SEP_PATH + ".." + wxFILE_SEP_PATH + "share" + wxFILE_SEP_PATH + "ambrix" + wxFILE_SEP_PATH +
          fileName,
  };
  for (const auto& candidate : candidates) {
    wxFileName name(candidate);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    if (name.FileExists()) return name.GetFullPath();
  }
  return wxString();
}
