/*
 * Reads the build's folders from environment variables and throws, naming the variable, when one
 * is missing.
 */
#include "Kit/TestPaths.h"

#include <cstdlib>
#include <stdexcept>

namespace testkit {
namespace {
std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An empty value counts as missing, so no path is built on it.
  if (!value || !*value) throw std::runtime_error(std::string(name) + " is not set; run the tests through ctest");
  return value;
}
}  // namespace

std::string BinDir() { return FromEnvironment("AMBRIX_BIN_DIR"); }
std::string TestBinDir() { return FromEnvironment("AMBRIX_TEST_BIN_DIR"); }
std::string SourceDir() { return FromEnvironment("AMBRIX_SOURCE_DIR"); }

}  // namespace testkit
