/*
 * Opens shared libraries and reports failures on standard error.
 */
#include "LibraryOnFirstUse.h"

#include <cstdio>

namespace OnFirstUse {

void* OpenLibrary(const char* name) {
  // RTLD_NOW makes unresolved symbols fail here, not in a later call.
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!library) std::fprintf(stderr, "Could not load %s: %s\n", name, dlerror());
  return library;
}

// Call it straight after the failed lookup, before dlerror's text is lost.
void ReportMissingFunction(const char* library) {
  std::fprintf(stderr, "%s lacks a function the program uses: %s\n", library, dlerror());
}

}  // namespace OnFirstUse
