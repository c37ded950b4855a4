#pragma once
// What the value dialogs' OK buttons accept, kept apart from the windows.
#include <wx/list.h>
#include <wx/string.h>

namespace Quorvel {

// A name that is not empty (blanks count as text) and is none of the taken
// names, compared exactly.
bool IsFreeValueName(const wxString& name, const wxStringList& takenNames);

// The whole text is a decimal signed 32-bit number: an optional leading
// minus, then ASCII digits only.
bool ReadsAsSigned32(const wxString& text);

}  // namespace Quorvel
