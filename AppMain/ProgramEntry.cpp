#include "AppMain/ProgramConfiguration.h"
#include "AppMain/QVApp.h"

#include <cstdlib>

namespace Quorvel {

// The program draws nothing through OpenGL. Unless told not to, GTK loads the
// display's GL driver only to choose its visuals: with Mesa's software
// renderer that is LLVM, some 50 MiB resident and a slower start. A choice
// the user made in the environment stays.
int RunProgram(int argc, char** argv, ProgramConfiguration configuration) {
  SetProgramConfiguration(configuration);
  setenv("GDK_GL", "disable", 0);
  return wxEntry(argc, argv);
}

}  // namespace Quorvel

wxIMPLEMENT_APP_NO_MAIN(Quorvel::QVApp);
