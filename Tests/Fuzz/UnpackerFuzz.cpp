// Coverage-guided fuzzing of the task-package unpacker: any bytes are the
// package, unpacked into a fresh folder. A package that is refused, or fails
// part way, leaves the folder empty; one that is unpacked leaves only folders
// and regular files there, within the size bound.
#include "Cloud/TaskPackageUnpacker.h"

#include <wx/log.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path& Scratch() {
  static const fs::path scratch = [] {
    std::string pattern = (fs::temp_directory_path() / "unpacker-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] { fs::remove_all(Scratch()); });
    return fs::path(pattern);
  }();
  return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wxLogNull quiet;
  const fs::path package = Scratch() / "package.zip", task = Scratch() / "task";
  {
    std::ofstream out(package, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  fs::remove_all(task);
  fs::create_directory(task);
  UnpackLimits limits;
  limits.maxTotalBytes = 8 << 20;
  limits.maxEntries = 4096;
  const bool unpacked = ExtractZip(wxString::FromUTF8(package.string()), wxString::FromUTF8(task.string()), limits);

  std::uintmax_t bytes = 0;
  for (const fs::directory_entry& item : fs::recursive_directory_iterator(task)) {
    if (!unpacked) std::abort();  // a failed unpacking left something behind
    if (item.is_symlink() || !(item.is_regular_file() || item.is_directory())) std::abort();
    if (item.is_regular_file()) bytes += item.file_size();
  }
  if (bytes > limits.maxTotalBytes) std::abort();
  return 0;
}
