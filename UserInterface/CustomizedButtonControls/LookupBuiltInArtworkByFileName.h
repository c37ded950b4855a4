#pragma once
#include <wx/bitmap.h>
#include <wx/string.h>

// The built-in picture that stands for a legacy image file name, matched
// exactly (case, extension and folder included); the null bitmap for any
// other name. No file is read.
wxBitmap LookupBuiltInArtworkByFileName(const wxString& fileName);
