#pragma once
// Text files that list stimulus files, one path per line, as the file page
// of the stimulus-list editor imports them.
#include <wx/arrstr.h>

namespace Quorvel {

// The stimulus files that the list files name, the list files read in
// sorted order (case-sensitive) and their lines in order, each as a full
// path; a relative line names a file beside its list file. Blank lines and
// blanks around a path are ignored. A list file that is not UTF-8 text is
// reported and skipped; a line that names no existing file is reported, and
// then nothing at all is taken. Reports are logged errors.
wxArrayString CollectStimulusFilesFromPathLists(const wxArrayString& listFiles);

}  // namespace Quorvel
