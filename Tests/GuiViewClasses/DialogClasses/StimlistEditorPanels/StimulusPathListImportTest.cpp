// Text files listing stimulus files, as the file page imports them.
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/init.h>

#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimulusPathListImport.h"
#include "Kit/LogRecorder.h"
#include "Kit/TempFolder.h"

#include <string>
#include <vector>

using namespace Quorvel;

namespace {

class PathListImport : public testing::Test {
 protected:
  PathListImport() {
    testkit::MakeFolders(stimuli.Sub("sub"));
    for (const char* name : {"a.png", "b.png", "sub/c.png"}) testkit::WriteFile(stimuli.Sub(name), "picture");
    // Relative lines must not depend on the working folder.
    previousFolder = wxGetCwd();
    wxSetWorkingDirectory(wxString::FromUTF8(elsewhere.Path()));
    testkit::WriteFile(elsewhere.Sub("a.png"), "a decoy");
  }
  ~PathListImport() override { wxSetWorkingDirectory(previousFolder); }

  wxString List(const std::string& name, const std::string& contents) {
    testkit::WriteFile(stimuli.Sub(name), contents);
    return wxString::FromUTF8(stimuli.Sub(name));
  }
  std::vector<std::string> Collect(std::initializer_list<wxString> lists) {
    wxArrayString files;
    for (const wxString& list : lists) files.Add(list);
    std::vector<std::string> found;
    for (const wxString& path : CollectStimulusFilesFromPathLists(files)) found.push_back(std::string(path.utf8_str()));
    return found;
  }

  wxInitializer wx;
  testkit::TempFolder stimuli;
  testkit::TempFolder elsewhere;
  wxString previousFolder;
  testkit::LogRecorder log;
};

// Relative lines resolve against the list's folder; blanks around a path
// and blank lines are ignored; lists are read in sorted order.
TEST_F(PathListImport, RelativeLinesResolveAgainstTheListsFolder) {
  const wxString second = List("2.txt", "sub/c.png\n");
  const wxString first = List("1.txt", "  b.png \r\n\r\n\ta.png\r\n" + stimuli.Sub("sub/../a.png") + "\n\n");
  EXPECT_EQ(Collect({second, first}), (std::vector<std::string>{stimuli.Sub("b.png"), stimuli.Sub("a.png"),
                                                                stimuli.Sub("a.png"), stimuli.Sub("sub/c.png")}));
  EXPECT_TRUE(log.records.empty());
}

// One line that names no file makes the whole import take nothing.
TEST_F(PathListImport, AMissingFileTakesNothingAndLogsOneError) {
  const wxString good = List("good.txt", "a.png\n");
  const wxString bad = List("mixed.txt", "b.png\n  missing.png  \nsub/c.png\n");
  EXPECT_TRUE(Collect({good, bad}).empty());
  EXPECT_EQ(log.Texts(wxLOG_Error),
            (std::vector<std::string>{"\"missing.png\" is either not a valid file path or this file does not exist!"}));
  EXPECT_EQ(log.records.size(), 1u);
}

// A folder is not a stimulus file.
TEST_F(PathListImport, AFolderIsNotAFile) {
  EXPECT_TRUE(Collect({List("folder.txt", "sub\n")}).empty());
  EXPECT_EQ(log.Count(wxLOG_Error), 1u);
}

// A list that is not UTF-8 text is skipped with its own error; the others
// still count.
TEST_F(PathListImport, AListThatIsNotTextIsSkipped) {
  const wxString binary = List("0.txt", "\xFF\xFE\x00\x01");
  const wxString empty = List("00.txt", "");
  const wxString good = List("1.txt", "a.png\n");
  EXPECT_EQ(Collect({good, binary, empty}), (std::vector<std::string>{stimuli.Sub("a.png")}));
  EXPECT_EQ(log.Texts(wxLOG_Error),
            (std::vector<std::string>{"\"" + stimuli.Sub("0.txt") + "\" is not a valid text file!",
                                      "\"" + stimuli.Sub("00.txt") + "\" is not a valid text file!"}));
}

}  // namespace
