#pragma once
#include <wx/string.h>

// Element names are single-line: line breaks, tabs and other control
// characters typed or pasted into a name become blanks.
void ReplaceControlCharactersInName(wxString& name);
