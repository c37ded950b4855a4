#pragma once
// The file's access-control list, in place of a Windows DACL: POSIX access
// lists, where a named group gets an entry of its own.
#include <string>

namespace Platform {

enum class GroupAccessResult {
  Granted,
  CannotReadList,   // the file's list could not be read
  CannotAddEntry,   // no such group, or the entry could not be made
  CannotWriteList,  // the changed list could not be set on the file
};

struct FilePermissions {
  bool read = false;
  bool write = false;
  bool execute = false;
};

// Replaces every entry of the group in the file's access list by one entry
// with the given permissions; the rest of the list stays as it was.
GroupAccessResult ReplaceGroupEntryInFileAccessList(const std::string& path, const std::string& groupName,
                                                    FilePermissions permissions);

}  // namespace Platform
