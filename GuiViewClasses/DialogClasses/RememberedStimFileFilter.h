#pragma once
// The file-type filter last chosen in a stimulus-file dialog, kept in the
// preferences per plug-in so the next dialog for that plug-in opens on it.
// A wildcard is a file-dialog wildcard: descriptions and patterns
// alternating, separated by "|".
#include <wx/string.h>

namespace Quorvel {

// The filter index of the remembered description (or of the filter whose
// pattern it equals); 0 when nothing is remembered or the wildcard lacks it.
int ReadRememberedStimFileFilterIndex(const wxString& plugInKey, const wxString& wildcard);
// Remembers the description of the filter at the index (an empty text for an
// index beyond the wildcard's filters) and flushes the preferences.
void WriteRememberedStimFileFilter(const wxString& plugInKey, const wxString& wildcard, int filterIndex);

// The preferences group of a plug-in's remembered filter, ending in "/". The
// key becomes one path component: "/" and control characters are replaced,
// and a key of dots only (or none) cannot name a parent or the group itself.
wxString RememberedStimFileFilterGroup(const wxString& plugInKey);

}  // namespace Quorvel
