/*
 * Turns data-folder text into a choice, a name and a path, and builds such text again; the rest
 * formats colours, reads numbers and makes folders. SubfolderString joins what ParseFolderString
 * takes apart. No state is kept between calls.
 */
#include "GuiViewClasses/DialogClasses/OptionsDialogRules.h"

#include <wx/filename.h>

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace Quorvel {
namespace OptionsDialogRules {

namespace {

bool IsSeparator(wxUniChar c) { return wxFileName::GetPathSeparators().Find(c) != wxNOT_FOUND; }

}  // namespace

wxString VariableReference(const wxString& variable) { return "$(" + variable + ")"; }

wxString SubfolderString(const wxString& variable, const wxString& folderName) {
  return VariableReference(variable) + wxFILE_SEP_PATH + folderName;
}

ParsedFolder ParseFolderString(const wxString& text, const wxString& variable, const wxString& variableValue,
                               const wxString& folderName) {
  ParsedFolder parsed;
  parsed.folderString = text;
  wxString name = folderName;
  if (text.Find('$') == wxNOT_FOUND) {
    name.clear();
    parsed.folderName = name;
    if (!text.empty()) {
      parsed.choice = kAnotherFolder;
      parsed.resolvedFolder = text;
      return parsed;
    }
    parsed.folderString = VariableReference(variable);
    parsed.choice = kExperimentFolder;
  } else if (text[0] == '$') {
    const int open = text.Find('(');
    const int close = open == wxNOT_FOUND ? wxNOT_FOUND : text.find(')', open);
    if (open != wxNOT_FOUND && close != wxNOT_FOUND && text.Mid(open + 1, close - open - 1) == variable) {
      wxString rest = text.Mid(close + 1);
      // With variable V standing for /d, $(V) and $(V)/ both mean the experiment folder, while
      // $(V)/run is a subfolder named run that resolves to /d/run.
      if (rest.empty() || (rest.length() == 1 && IsSeparator(rest[0]))) {
        parsed.choice = kExperimentFolder;
        name.clear();
      } else {
        parsed.choice = kSubfolder;
        while (!rest.empty() && IsSeparator(rest[0])) rest.erase(0, 1);
        name = rest;
      }
      parsed.folderName = name;
    }
  }
  // Text with another variable, or with a $ past its start, also ends here: choice and name stay
  // unset and the path uses the name passed in.
  parsed.resolvedFolder = variableValue + wxFILE_SEP_PATH + name;
  return parsed;
}

wxString RgbText(const wxColour& colour) {
  return wxString::Format("( %d, %d, %d )", colour.Red(), colour.Green(), colour.Blue());
}

std::optional<int> ReadWholeNumber(const wxString& text) {
  long value = 0;
  // A long can be wider than an int, so the range is checked before the cast. Empty text and text
  // such as 12a fail in ToLong.
  if (!text.ToLong(&value, 10) || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

bool CreateFolderWithParents(const wxString& folder, wxString& reason) {
  const wxFileName target = wxFileName::DirName(folder);
  wxString path = target.GetVolume().empty() ? wxString() : target.GetVolume() + wxFileName::GetVolumeSeparator();
  // GetDirs leaves out the root; without this separator an absolute path would be made under the
  // working directory.
  if (target.IsAbsolute()) path += wxFILE_SEP_PATH;
  for (const wxString& part : target.GetDirs()) {
    path += part + wxFILE_SEP_PATH;
    if (wxFileName::DirExists(path)) continue;
    // EEXIST is let through because another process may have just made the folder. If a plain file
    // has the name instead, the check after the loop catches it.
    if (::mkdir(path.fn_str(), 0755) != 0 && errno != EEXIST) {
      reason = wxString::FromUTF8(std::strerror(errno));
      return false;
    }
  }
  if (wxFileName::DirExists(folder)) return true;
  reason = wxString::FromUTF8(std::strerror(ENOTDIR));
  return false;
}

}  // namespace OptionsDialogRules
}  // namespace Quorvel
