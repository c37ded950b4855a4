/*
 * Writes short texts through the permission-preserving writer, then reads back the file, its
 * access list and the logged errors. Each test gets a new temporary folder and log recorder from
 * the Writer fixture, so a count of errors covers that test alone. UsersEntries turns the access
 * list into something comparable: one string per entry for the group, which lets a single equality
 * check cover both the number of entries and their permissions. Names are blocked by putting
 * folders where the files would go.
 */
#include <gtest/gtest.h>

#include "Kit/LogRecorder.h"
#include <sys/acl.h>
#include <wx/log.h>

#include <filesystem>

#include "Kit/TempFolder.h"
#include "UserInterface/UtilityClasses/Win32SetDACLs.h"

namespace {

// How often the file's access list names the group "users", and with what.
std::vector<std::string> UsersEntries(const std::string& path) {
  // An unreadable access list gives an empty result, so a comparison with {"rw-"} fails instead of
  // passing unnoticed.
  std::vector<std::string> entries;
  acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (!acl) return entries;
  char* text = acl_to_text(acl, nullptr);
  // Copied before acl_free releases the text that the pointer refers to.
  std::string all(text ? text : "");
  acl_free(text);
  acl_free(acl);
  size_t start = 0;
  // Takes one line per round, and only lines closed by a newline; acl_to_text ends each entry with
  // one.
  for (size_t end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = all.substr(start, end - start);
    // The prefix "group:users:" is 12 characters long, so "group:users:rw-" yields "rw-" from
    // position 12.
    if (line.rfind("group:users:", 0) == 0) entries.push_back(line.substr(12, 3));
  }
  return entries;
}

class Writer : public testing::Test {
 protected:
  // Runs before the first test of a suite, so the variable is in place before any helper reads it;
  // the "[OBTRUSIVE] " prefix expected in GrantingOnAMissingFileFails depends on it.
  static void SetUpTestSuite() { setenv("HALVORN_OBTRUSIVE_DIAGNOSTIC_LOGGING", "1", 1); }
  testkit::TempFolder folder;
  testkit::LogRecorder log;
};

struct WriteCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  bool existing;
  bool overwrite;
  std::string expected;
};

class WriterModes : public Writer, public testing::WithParamInterface<WriteCase> {};

// An existing file is appended to, or cut and rewritten; a missing one is made.
TEST_P(WriterModes, WritesUnderTheGivenName) {
  const WriteCase& c = GetParam();
  const std::string path = folder.Sub("notes.txt");
  // The seed text shows which mode ran: appending gives "old;new", overwriting leaves just "new".
  if (c.existing) testkit::WriteFile(path, "old;");
  Halvorn::Win32PreservePermissions_WriteOneStringToSimpleFileThenClose(c.overwrite, path, "new", false);
  EXPECT_EQ(testkit::ReadFile(path), c.expected);
  // Holds in all four cases, so a file that was there before is granted access just like a new
  // one.
  EXPECT_EQ(UsersEntries(path), std::vector<std::string>{"rw-"});
  EXPECT_TRUE(log.Texts(wxLOG_Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, WriterModes,
                         testing::Values(WriteCase{"AppendsToExisting", true, false, "old;new"},
                                         WriteCase{"OverwritesExisting", true, true, "new"},
                                         WriteCase{"CreatesMissing", false, false, "new"},
                                         WriteCase{"CreatesMissingWithOverwrite", false, true, "new"}),
                         [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

// At most 8192 characters, all of them written whatever their UTF-8 length;
// a zero character ends the text.
TEST_F(Writer, CutsTheTextByCharactersNotBytes) {
  const std::string path = folder.Sub("t.txt");
  // Overwrites on each call, so every read below sees the latest text and nothing of the one
  // before.
  Halvorn::Win32PreservePermissions_WriteOneStringToSimpleFileThenClose(true, path, wxString(wxUniChar('a'), 9000),
                                                                        false);
  EXPECT_EQ(testkit::ReadFile(path), std::string(8192, 'a'));

  // The euro sign takes three bytes in UTF-8, so the 8192 characters kept become 24576 bytes; a
  // limit counted in bytes would leave a shorter file.
  Halvorn::Win32PreservePermissions_WriteOneStringToSimpleFileThenClose(true, path,
                                                                        wxString(wxUniChar(0x20AC), 8200), false);
  std::string euros;
  for (int i = 0; i < 8192; ++i) euros += "\xE2\x82\xAC";
  EXPECT_EQ(testkit::ReadFile(path), euros);

  // The explicit length 5 makes the string hold the zero character and "cd" as well; without it
  // the string would end at "ab" before reaching the writer.
  Halvorn::Win32PreservePermissions_WriteOneStringToSimpleFileThenClose(true, path, wxString("ab\0cd", 5), false);
  EXPECT_EQ(testkit::ReadFile(path), "ab");
}

// A name that can be neither opened nor made falls back to name001 ... name099.
TEST_F(Writer, FallsBackToTheFirstFreeNumberedName) {
  const std::string path = folder.Sub("data.txt");
  // A folder under the file's name cannot be opened for writing. With data001.txt blocked too,
  // data002.txt is the first name left.
  testkit::MakeFolders(path);
  testkit::MakeFolders(folder.Sub("data001.txt"));
  Halvorn::Win32PreservePermissions_WriteOneStringToSimpleFileThenClose(false, path, "x", true);
  EXPECT_EQ(testkit::ReadFile(folder.Sub("data002.txt")), "x");
  EXPECT_EQ(UsersEntries(folder.Sub("data002.txt")), std::vector<std::string>{"rw-"});
  EXPECT_TRUE(log.Texts(wxLOG_Error).empty());
}

TEST_F(Writer, ReportsTheCallersPathWhenNoNameCanBeMade) {
  const std::string path = folder.Sub("data.txt");
  testkit::MakeFolders(path);
  for (int i = 1; i <= 99; ++i) {
    char name[32];
    // Three digits with leading zeros give data001.txt to data099.txt, the whole range of fallback
    // names.
    snprintf(name, sizeof name, "data%03d.txt", i);
    testkit::MakeFolders(folder.Sub(name));
  }
  Halvorn::Win32PreservePermissions_WriteOneStringToSimpleFileThenClose(false, path, "x", true);
  // Comparing the whole list proves that one error is logged, not one per failed name, and that it
  // names data.txt rather than the last name tried.
  EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<std::string>{"We could neither open nor create \"" + path + "\"."});
}

TEST_F(Writer, WithoutNumberedNamesNothingElseIsTried) {
  const std::string path = folder.Sub("data.txt");
  testkit::MakeFolders(path);
  Halvorn::Win32PreservePermissions_WriteOneStringToSimpleFileThenClose(false, path, "x", false);
  EXPECT_FALSE(testkit::FileExists(folder.Sub("data001.txt")));
  EXPECT_EQ(log.Texts(wxLOG_Error).size(), 1u);
}

// Granting twice leaves one entry; the result says whether it worked.
TEST_F(Writer, GrantingTwiceLeavesOneEntry) {
  const std::string path = folder.Sub("g.txt");
  // The file has to exist first, since granting works on an access list that is already there.
  testkit::WriteFile(path, "g");
  EXPECT_TRUE(GrantUsersAccessToFile(path, true));
  EXPECT_TRUE(GrantUsersAccessToFile(path, false));
  EXPECT_EQ(UsersEntries(path), std::vector<std::string>{"rw-"});
}

TEST_F(Writer, GrantingOnAMissingFileFails) {
  const std::string path = folder.Sub("missing.txt");
  EXPECT_FALSE(GrantUsersAccessToFile(path, true));
  EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<std::string>{"[OBTRUSIVE] Unable to get DACL for: " + path});
}

}  // namespace
