/*
 * Grants named groups access to a temporary file and reads the file's ACL back as text through the
 * system's own library, so the result is judged apart from the code that wrote it. Failures are
 * told apart by the step they stop at.
 */
#include <gtest/gtest.h>
#include <sys/acl.h>

#include "FileAccessControl.h"
#include "Kit/TempFolder.h"

using Platform::FilePermissions;
using Platform::GroupAccessResult;
using Platform::ReplaceGroupEntryInFileAccessList;

namespace {

// Returns one entry a line, such as "group:users:rw-", or an empty text when the list cannot be
// read. The text is the library's allocation and is released with acl_free, like the list itself.
std::string AccessList(const std::string& path) {
  acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (!acl) return "";
  char* text = acl_to_text(acl, nullptr);
  std::string result(text ? text : "");
  acl_free(text);
  acl_free(acl);
  return result;
}

// Only the named group's entry changes; the owner's, the group's and other
// named groups' entries stay, and the mask lets the new entry take effect.
TEST(FileAccessControlTest, ReplacesOnlyTheNamedGroupsEntry) {
  testkit::TempFolder folder;
  const std::string path = folder.Sub("f.txt");
  testkit::WriteFile(path, "x");
  ASSERT_EQ(ReplaceGroupEntryInFileAccessList(path, "daemon", FilePermissions{true, false, false}),
            GroupAccessResult::Granted);
  ASSERT_EQ(ReplaceGroupEntryInFileAccessList(path, "users", FilePermissions{true, false, true}),
            GroupAccessResult::Granted);
  // The same group again with other rights: rw- has to replace r-x, not join it.
  ASSERT_EQ(ReplaceGroupEntryInFileAccessList(path, "users", FilePermissions{true, true, false}),
            GroupAccessResult::Granted);
  const std::string list = AccessList(path);
  EXPECT_NE(list.find("group:daemon:r--\n"), std::string::npos) << list;
  EXPECT_NE(list.find("group:users:rw-\n"), std::string::npos) << list;
  // Searches on from one character past the first match, so a second entry for the group would be
  // found.
  EXPECT_EQ(list.find("group:users:", list.find("group:users:") + 1), std::string::npos) << list;
  // The mask covers r-- and rw- together; the x of the replaced entry is gone from it.
  EXPECT_NE(list.find("mask::rw-\n"), std::string::npos) << list;
  EXPECT_NE(list.find("user::rw-\n"), std::string::npos) << list;
}

TEST(FileAccessControlTest, ReportsWhichStepFailed) {
  testkit::TempFolder folder;
  const std::string path = folder.Sub("f.txt");
  // The file does not exist yet, so reading its list is the step that fails.
  EXPECT_EQ(ReplaceGroupEntryInFileAccessList(path, "users", FilePermissions{true, true, false}),
            GroupAccessResult::CannotReadList);
  testkit::WriteFile(path, "x");
  EXPECT_EQ(ReplaceGroupEntryInFileAccessList(path, "no-such-group-here", FilePermissions{true, true, false}),
            GroupAccessResult::CannotAddEntry);
}

}  // namespace
