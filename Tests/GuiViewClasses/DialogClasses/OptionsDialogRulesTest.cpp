/*
 * Checks the options dialog's rules for folder strings, colours, whole numbers and folder creation
 * as plain functions, with no dialog opened. ParseFolderString turns one text into a folder
 * string, a choice, a folder name and a resolved path, and SubfolderString builds a text that it
 * must read back. Only the folder-creation test touches the disk, inside a temporary folder.
 */
#include "GuiViewClasses/DialogClasses/OptionsDialogRules.h"

#include "Kit/TempFolder.h"

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <sys/stat.h>

#include <filesystem>

using namespace Quorvel::OptionsDialogRules;

namespace {

TEST(OptionsDialogRules, FolderStringsGiveTheirChoiceNameAndFolder) {
  const wxString v = "ExperimentFolder", value = "/data/study";
  struct Case {
    const char* text;
    const char* before;  // the folder-name field
    const char* folderString;
    std::optional<FolderChoice> choice;
    // No value differs from an empty one: an empty string clears the name field, while no value
    // leaves it alone. The path is then resolved from the name already there, so
    // "$(OtherVariable)/Data" with "Kept" in the field gives "/data/study/Kept".
    std::optional<wxString> folderName;
    const char* resolved;
  };
  // Extra slashes after the variable stay in the folder string but not in the name: "//Data/Raw"
  // yields "Data/Raw".
  const Case cases[] = {
      {"/elsewhere/out", "Old", "/elsewhere/out", kAnotherFolder, wxString(), "/elsewhere/out"},
      {"", "Old", "$(ExperimentFolder)", kExperimentFolder, wxString(), "/data/study/"},
      {"$(ExperimentFolder)", "Old", "$(ExperimentFolder)", kExperimentFolder, wxString(), "/data/study/"},
      {"$(ExperimentFolder)/", "Old", "$(ExperimentFolder)/", kExperimentFolder, wxString(), "/data/study/"},
      {"$(ExperimentFolder)/Data", "", "$(ExperimentFolder)/Data", kSubfolder, wxString("Data"), "/data/study/Data"},
      {"$(ExperimentFolder)//Data/Raw", "", "$(ExperimentFolder)//Data/Raw", kSubfolder, wxString("Data/Raw"),
       "/data/study/Data/Raw"},
      {"$(OtherVariable)/Data", "Kept", "$(OtherVariable)/Data", std::nullopt, std::nullopt, "/data/study/Kept"},
      {"x$(ExperimentFolder)", "Kept", "x$(ExperimentFolder)", std::nullopt, std::nullopt, "/data/study/Kept"},
      {"$(ExperimentFolder", "Kept", "$(ExperimentFolder", std::nullopt, std::nullopt, "/data/study/Kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedFolder parsed = ParseFolderString(c.text, v, value, c.before);
    EXPECT_EQ(parsed.folderString, c.folderString);
    EXPECT_EQ(parsed.choice, c.choice);
    EXPECT_EQ(parsed.folderName, c.folderName);
    EXPECT_EQ(parsed.resolvedFolder, c.resolved);
  }
}

TEST(OptionsDialogRules, SubfolderStringReadsBackUnchanged) {
  wxString text = SubfolderString("V", "Data");
  EXPECT_EQ(text, "$(V)/Data");
  // Repeating the round trip exposes any growth: a name read back as "/Data" would turn the text
  // into "$(V)//Data" on the first pass.
  for (int pass = 0; pass < 5; ++pass) {
    const ParsedFolder parsed = ParseFolderString(text, "V", "/e", "");
    text = SubfolderString("V", *parsed.folderName);
  }
  EXPECT_EQ(text, "$(V)/Data");
}

TEST(OptionsDialogRules, ColoursAndNumbers) {
  EXPECT_EQ(RgbText(*wxWHITE), "( 255, 255, 255 )");
  EXPECT_EQ(RgbText(wxColour(1, 20, 255)), "( 1, 20, 255 )");
  // The entire text must be a number that fits an int, so "7px" and 99999999999 give no value
  // while 2147483647, the largest int, is accepted.
  const std::pair<const char*, std::optional<int>> numbers[] = {
      {"12", 12}, {"-4", -4}, {"", std::nullopt}, {"1.5", std::nullopt}, {"1e3", std::nullopt},
      {"7px", std::nullopt}, {"99999999999", std::nullopt}, {"2147483647", 2147483647},
  };
  for (const auto& [text, value] : numbers) EXPECT_EQ(ReadWholeNumber(text), value) << text;
}

TEST(OptionsDialogRules, MissingFoldersAreCreatedWithTheirParentsOrTheReasonGiven) {
  testkit::TempFolder folder;
  wxString reason;
  const std::string nested = folder.Sub("a/b/c");
  ASSERT_TRUE(CreateFolderWithParents(nested, reason)) << reason;
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  struct stat info {};
  ASSERT_EQ(stat(folder.Sub("a/b").c_str(), &info), 0);
  // The mask 0022 picks the write bits of group and others. It is tested on "a/b", a parent
  // created along the way.
  EXPECT_EQ(info.st_mode & 0022, 0u) << "no one else may write into it";

  // A regular file where a parent folder is needed makes creation fail, and the system's own error
  // text is handed back as the reason.
  testkit::WriteFile(folder.Sub("file"), "in the way");
  EXPECT_FALSE(CreateFolderWithParents(folder.Sub("file/sub"), reason));
  EXPECT_EQ(reason, "Not a directory");
}

}  // namespace
