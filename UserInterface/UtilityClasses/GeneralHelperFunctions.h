#pragma once
// Small helpers shared across the application.
#include <wx/string.h>

class wxFile;

// True when the start of the file (its first 1003 bytes, less up to three
// when a character is cut there) decodes as UTF-8 to a non-empty text.
bool IsReadableUtf8TextFile(const wxString& path);
// The whole file, decoded as UTF-8 when it is valid UTF-8, else with the
// locale's multibyte encoding. On success the text replaces out; false on a
// read error or bytes that convert in neither way, out unchanged.
bool ReadWholeFileIntoString(wxFile& file, wxString& out);
// True when the computer's name contains the pattern, case ignored; "*" and
// "?" in the pattern keep their wildcard meaning.
bool HostNameMatches(const wxString& pattern);
// Whether the automated-test flag is set: looked up once per process, or at every call.
bool IsAutomatedTestEnvironment_Cached();
bool IsAutomatedTestEnvironment();
