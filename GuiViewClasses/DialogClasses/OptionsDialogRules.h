#pragma once
// The experiment options dialog's rules, kept apart from its windows: how a
// data-folder string is read and built, how colours are written and numbers
// read, and how a missing folder is made.
#include <wx/colour.h>
#include <wx/string.h>

#include <optional>

namespace Quorvel {
namespace OptionsDialogRules {

// The data-folder choices, as the experiment's save options store them.
enum FolderChoice { kExperimentFolder = 0, kSubfolder = 1, kAnotherFolder = 2, kPreviousFolder = 3 };

// A reference to the folder variable named `variable`: "$(" name ")".
wxString VariableReference(const wxString& variable);

// The reference followed by one path separator and the folder name.
wxString SubfolderString(const wxString& variable, const wxString& folderName);

// What a folder string says once read.
struct ParsedFolder {
  wxString folderString;
  std::optional<FolderChoice> choice;     // none: the choice stays as it is
  std::optional<wxString> folderName;     // none: the folder-name field stays as it is
  wxString resolvedFolder;
};

// Reads `text` as a folder string; `folderName` is the folder-name field's
// text before, `variableValue` the folder the variable stands for. A
// subfolder's name loses its leading separators, so that building the string
// again gives the same string.
ParsedFolder ParseFolderString(const wxString& text, const wxString& variable, const wxString& variableValue,
                               const wxString& folderName);

// "( r, g, b )" in decimal.
wxString RgbText(const wxColour& colour);

// The whole text as a base-10 int, or none.
std::optional<int> ReadWholeNumber(const wxString& text);

// Creates the folder and every missing parent with permissions 0755. False
// with the system's reason when that fails.
bool CreateFolderWithParents(const wxString& folder, wxString& reason);

}  // namespace OptionsDialogRules
}  // namespace Quorvel
