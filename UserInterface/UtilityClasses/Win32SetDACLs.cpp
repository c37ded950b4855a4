/*
 * Writes a short text to a file through POSIX descriptors, then opens that file to the group
 * "users". The writer first settles on one path and descriptor, writes through it and grants
 * access last. Once a file is open, a failed step is logged through the shared log helpers and the
 * later steps still run.
 */
#include "UserInterface/UtilityClasses/Win32SetDACLs.h"
#include "UserInterface/UtilityClasses/FileDescriptor.h"

#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

#include <FileAccessControl.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Counts characters, not UTF-8 bytes: 8192 times "é" comes to 16384 bytes written.
const size_t kMaximumCharacters = 8192;
const int kMaximumNumberedName = 99;

int OpenExisting(const wxString& path) { return open(path.fn_str(), O_RDWR | O_CLOEXEC); }

// O_EXCL makes this fail on a name already taken, so it never hands back a file that was there
// before.
int CreateNew(const wxString& path) { return open(path.fn_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }

// Number 7 turns "log.txt" into "log007.txt"; folder and extension stay.
wxString NumberedName(const wxString& path, int number) {
  wxFileName name(path);
  name.SetName(name.GetName() + wxString::Format("%03d", number));
  return name.GetFullPath();
}

bool WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    // write may take fewer bytes than asked, so the loop goes on from the first unwritten byte; a
    // call interrupted by a signal is repeated.
    const ssize_t written = write(fd, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

namespace Halvorn {

void Win32PreservePermissions_WriteOneStringToSimpleFileThenClose(bool overwrite, const wxString& path,
                                                                  const wxString& text, bool tryNumberedNames) {
  wxString usedPath = path;
  int fd = OpenExisting(path);
  if (fd < 0) fd = CreateNew(path);
  // Runs only when the path itself could be neither opened nor created. A numbered file that
  // exists is passed over, not appended to: with "log001.txt" present, "log002.txt" is next.
  for (int number = 1; fd < 0 && tryNumberedNames && number <= kMaximumNumberedName; ++number) {
    usedPath = NumberedName(path, number);
    fd = CreateNew(usedPath);
  }
  if (fd < 0) {
    wxLogError("%s", wxString::Format("We could neither open nor create \"%s\".", path));
    return;
  }
  {
    FileDescriptor file(fd);
    if (overwrite) {
      if (lseek(fd, 0, SEEK_SET) < 0 || ftruncate(fd, 0) != 0)
        EitherLogVerboseOrLogErrorBasedOnEnvironment(
            wxString::Format("Unable to truncate prior contents of \"%s\".", path));
    } else if (lseek(fd, 0, SEEK_END) < 0) {
      EitherLogVerboseOrLogErrorBasedOnEnvironment(
          wxString::Format("Unable to move file pointer to end of \"%s\".", path));
    }
    // The whole of the cut text is converted; a zero character ends it.
    const wxString cut = text.Left(kMaximumCharacters);
    const wxScopedCharBuffer utf8 = cut.utf8_str();
    if (!WriteAll(fd, utf8.data(), std::strlen(utf8.data())))
      EitherLogVerboseOrLogErrorBasedOnEnvironment(wxString::Format("Win32 failed on WriteFile for \"%s\".", path));
  }
  // The grant must name usedPath, since the text may have gone to a numbered file instead of path.
  GrantUsersAccessToFile(usedPath, true);
}

}  // namespace Halvorn

bool GrantUsersAccessToFile(const wxString& path, bool) {
  const Platform::FilePermissions readWrite{true, true, false};
  const std::string fileName(path.fn_str());
  switch (Platform::ReplaceGroupEntryInFileAccessList(fileName, "users", readWrite)) {
    case Platform::GroupAccessResult::Granted:
      return true;
    case Platform::GroupAccessResult::CannotReadList:
      Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment(wxString::Format("Unable to get DACL for: %s", path));
      return false;
    case Platform::GroupAccessResult::CannotAddEntry:
      Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment(
          wxString::Format("Unable to add ACE to DACL for: %s", path));
      return false;
    case Platform::GroupAccessResult::CannotWriteList:
      Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment(
          wxString::Format("Unable to set modified DACL for: %s", path));
      return false;
  }
  // Reached only by a result outside the cases above, which counts as not granted.
  return false;
}
