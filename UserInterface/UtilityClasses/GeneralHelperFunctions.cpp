#include "UserInterface/UtilityClasses/GeneralHelperFunctions.h"

#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

#include <wx/file.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

const size_t kUtf8ProbeBytes = 1003;
const size_t kReadPieceBytes = 4096;

// Up to the first zero byte; invalid UTF-8 gives an empty text.
wxString DecodeUtf8(const char* bytes, size_t count) {
  const void* zero = std::memchr(bytes, 0, count);
  if (zero) count = static_cast<size_t>(static_cast<const char*>(zero) - bytes);
  return wxString::FromUTF8(bytes, count);
}

// Reads at most count bytes; false on a read error.
bool ReadStart(int fd, char* into, size_t count, size_t& got) {
  got = 0;
  while (got < count) {
    const ssize_t n = read(fd, into + got, count - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool IsReadableUtf8TextFile(const wxString& path) {
  const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char bytes[kUtf8ProbeBytes];
  size_t got = 0;
  const bool read = ReadStart(fd, bytes, sizeof bytes, got);
  if (close(fd) != 0 || !read) return false;
  if (!DecodeUtf8(bytes, got).empty()) return true;
  if (got < kUtf8ProbeBytes) return false;
  // A multi-byte character cut at the end of the sample must not spoil it.
  for (size_t cut = 1; cut <= 3; ++cut)
    if (!DecodeUtf8(bytes, got - cut).empty()) return true;
  return false;
}

bool ReadWholeFileIntoString(wxFile& file, wxString& out) {
  if (!file.IsOpened()) return false;
  const wxFileOffset length = file.Length();
  if (length == wxInvalidOffset || file.Seek(0) == wxInvalidOffset) return false;
  std::vector<char> bytes(static_cast<size_t>(length));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = file.Read(bytes.data() + got, std::min(kReadPieceBytes, bytes.size() - got));
    if (n == wxInvalidOffset) return false;
    // The file became shorter while it was read.
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got == 0) {
    out.clear();
    return true;
  }
  // Text saved as UTF-8 reads the same in every locale; anything else is
  // taken to be in the locale's own encoding.
  wxString text = wxString::FromUTF8(bytes.data(), got);
  if (text.empty()) text = wxString(bytes.data(), wxConvLibc, got);
  if (text.empty()) return false;
  out.swap(text);
  return true;
}

bool HostNameMatches(const wxString& pattern) {
  return wxGetHostName().Upper().Matches("*" + pattern.Upper() + "*");
}

bool IsAutomatedTestEnvironment_Cached() {
  static const bool set = IsAutomatedTestEnvironment();
  return set;
}

bool IsAutomatedTestEnvironment() { return wxGetEnv(Halvorn::AUTOMATED_TEST_ENVIRONMENT_FLAG, nullptr); }
