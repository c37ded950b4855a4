#pragma once
#include <wx/string.h>

namespace Quorvel {

// The path, or the first of "name 1.ext", "name 2.ext", ... that is free.
wxString MakeUniqueFileName(const wxString& path);

}  // namespace Quorvel
