#pragma once
// Writes a text file that every user of the computer may read and change.
#include <wx/string.h>

namespace Halvorn {

// Opens the file or creates it (with tryNumberedNames, falling back to
// "name001.ext" ... "name099.ext"), writes the text (at most its first 8192
// characters, up to a zero character) as UTF-8, replacing the contents with
// overwrite or appending without, then grants the group "users" access.
// Every fault is logged; nothing is returned.
void Win32PreservePermissions_WriteOneStringToSimpleFileThenClose(bool overwrite, const wxString& path,
                                                                  const wxString& text, bool tryNumberedNames);

}  // namespace Halvorn

// Gives the group "users" read and write access to the file, replacing any
// entry it had. Deleting a file is a right of its folder here, so
// includeDelete changes nothing. True only when the access was granted.
bool GrantUsersAccessToFile(const wxString& path, bool includeDelete);
