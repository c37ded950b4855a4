#pragma once
// Addresses of the maker's technical notes, on the web site of the settings.
#include <wx/string.h>

// The note on devices whose single-key strings may conflict.
wxString SingleKeyStringsTechNoteAddress();
