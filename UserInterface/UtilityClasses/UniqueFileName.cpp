/*
 * Probes the disk for a free name, counting up from 1; nothing is created, so the result is not
 * reserved for the caller.
 */
#include "UserInterface/UtilityClasses/UniqueFileName.h"

#include <wx/filename.h>

namespace Quorvel {

wxString MakeUniqueFileName(const wxString& path) {
  if (!wxFileName::Exists(path)) return path;
  const wxFileName name(path);
  // GetName drops just the last extension, so "a/b.tar.gz" is tried as "a/b.tar 1.gz".
  const wxString stem = name.GetPathWithSep() + name.GetName();
  for (unsigned n = 1;; ++n) {
    // A name without an extension gets no trailing dot.
    const wxString candidate = name.HasExt() ? wxString::Format("%s %u.%s", stem, n, name.GetExt())
                                             : wxString::Format("%s %u", stem, n);
    if (!wxFileName::Exists(candidate)) return candidate;
  }
}

}  // namespace Quorvel
