#pragma once
#include <string>

namespace testkit {

// Where the build put the program (bin/), the test binaries and the sources;
// CTest passes them in the environment.
std::string BinDir();
std::string TestBinDir();
std::string SourceDir();

}  // namespace testkit
