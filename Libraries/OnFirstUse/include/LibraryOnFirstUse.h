#pragma once
// Libraries the program needs long after its window shows are opened the
// first time it calls into them, not by the loader at start-up: each costs a
// start-up its mapping and relocation (and that of the libraries it needs).
#include <dlfcn.h>

namespace OnFirstUse {

// The library, opened on this call; null (said on standard error) when it
// can't be.
void* OpenLibrary(const char* name);

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Said on standard error when the library lacks one of the functions.
void ReportMissingFunction(const char* library);

}  // namespace OnFirstUse
