/*
 * Collects stimulus file paths from list files in two stages: each list file is read as text and
 * cut into lines, then each line is resolved against that list file's folder. Unreadable list
 * files only drop out, but a single bad line empties the whole result.
 */
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimulusPathListImport.h"

#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimlistTextConversion.h"
#include "UserInterface/UtilityClasses/GeneralHelperFunctions.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <vector>

namespace Quorvel {

namespace {

bool ReadListFile(const wxString& path, wxString& text) {
  if (!IsReadableUtf8TextFile(path)) return false;
  wxLogNull quietOpen;
  wxFile file(path);
  return ReadWholeFileIntoString(file, text);
}

// The full path of the file a line names, relative lines taken from the
// list's folder; empty when the line names no existing file.
wxString ResolveListedFile(const wxString& line, const wxString& listFolder) {
  wxFileName name(line);
  if (!name.IsOk()) return wxString();
  // Environment variables and "~" are not expanded, as their flags are left out. In the folder /x,
  // "s/../a.png" gives /x/a.png.
  name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE, listFolder);
  const wxString path = name.GetFullPath();
  return wxFileName::FileExists(path) ? path : wxString();
}

}  // namespace

wxArrayString CollectStimulusFilesFromPathLists(const wxArrayString& listFiles) {
  std::vector<wxString> sorted(listFiles.begin(), listFiles.end());
  std::sort(sorted.begin(), sorted.end(), [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
  wxArrayString found;
  bool badLineSeen = false;
  for (const wxString& listFile : sorted) {
    wxString text;
    if (!ReadListFile(listFile, text)) {
      wxLogError(_("\"%s\" is not a valid text file!"), listFile);
      continue;
    }
    // Made absolute first, so that relative lines do not depend on how the list file's own path
    // was given.
    wxFileName listName(listFile);
    listName.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    const wxString listFolder = listName.GetPath();
    for (wxString line : SplitKeepingInnerEmptyPieces(text, '\n')) {
      // This also removes the "\r" of files with Windows line ends.
      line.Trim(true).Trim(false);
      if (line.empty()) continue;
      const wxString path = ResolveListedFile(line, listFolder);
      if (path.empty()) {
        wxLogError(_("\"%s\" is either not a valid file path or this file does not exist!"), line);
        // Later lines are still checked, so one run reports all bad ones.
        badLineSeen = true;
      } else if (!badLineSeen) {
        found.Add(path);
      }
    }
  }
  if (badLineSeen) found.clear();
  return found;
}

}  // namespace Quorvel
