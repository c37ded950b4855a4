/*
 * Gives a test a scratch folder that lives as long as its object, and small helpers to read, write
 * and create files below it or elsewhere.
 */
#include "Kit/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testkit {

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "ambrix-test-XXXXXX").string();
  // mkdtemp writes the unique name over the Xs in place and creates the folder, so tests running
  // side by side do not share one.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing. The variable keeps the folder even
  // when it is set to an empty value.
  if (std::getenv("AMBRIX_KEEP_TEST_FOLDERS") == nullptr) fs::remove_all(m_path, ignored);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << contents;
}

bool FileExists(const std::string& path) { return fs::exists(path); }

void MakeFolders(const std::string& path) { fs::create_directories(path); }

}  // namespace testkit
