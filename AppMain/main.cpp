#include "AppMain/QVApp.h"

#include <cstdlib>

// The program draws nothing through OpenGL. Unless told not to, GTK loads the
// display's GL driver only to choose its visuals: with Mesa's software
// renderer that is LLVM, some 50 MiB resident and a slower start. A choice
// the user made in the environment stays.
int main(int argc, char** argv) {
  setenv("GDK_GL", "disable", 0);
  return wxEntry(argc, argv);
}

wxIMPLEMENT_APP_NO_MAIN(Quorvel::QVApp);
