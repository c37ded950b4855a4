// The start-up run's settings, list files and data-file names, in-process;
// the package run as a process is tested in RemotePackageProcessTest.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "AppMain/QVStartupOptions.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/TempFolder.h"

using namespace Quorvel;

// "Task Data.txt" taken: the next free number, with the extension kept (or
// none added when the name has none).
TEST(RemotePackage, UniqueFileNames) {
  testkit::TempFolder folder;
  const std::string data = folder.Sub("Task Data.txt");
  // Only a name comes back and no file is made, so the test writes each file itself before asking
  // for the next name.
  EXPECT_EQ(MakeUniqueFileName(data), data);
  testkit::WriteFile(data, "x");
  EXPECT_EQ(MakeUniqueFileName(data), folder.Sub("Task Data 1.txt"));
  testkit::WriteFile(folder.Sub("Task Data 1.txt"), "x");
  // The number is counted from the requested name: with the plain name and 1 taken the result is
  // 2, not "Task Data 1 1.txt".
  EXPECT_EQ(MakeUniqueFileName(data), folder.Sub("Task Data 2.txt"));
  testkit::WriteFile(folder.Sub("results"), "x");
  EXPECT_EQ(MakeUniqueFileName(folder.Sub("results")), folder.Sub("results 1"));

  // The folder comes from the first argument and the name from the experiment, whose own folder is
  // dropped and whose ".qv6" stays.
  EXPECT_EQ(MakeDataFileNameForExperiment(data, "/somewhere/Stroop.qv6"), folder.Sub("Stroop.qv6.txt"));
  testkit::WriteFile(folder.Sub("Stroop.qv6.txt"), "x");
  // The number goes before the last extension only, so ".qv6" counts as part of the name.
  EXPECT_EQ(MakeDataFileNameForExperiment(data, "/somewhere/Stroop.qv6"), folder.Sub("Stroop.qv6 1.txt"));
}

TEST(RemotePackage, WritableFilePaths) {
  testkit::TempFolder folder;
  // An empty path counts as writable, while an existing folder or a file in a folder that does not
  // exist does not.
  EXPECT_TRUE(IsWritableFilePath(""));
  EXPECT_TRUE(IsWritableFilePath(folder.Sub("new.txt")));
  EXPECT_FALSE(IsWritableFilePath(folder.Path()));
  EXPECT_FALSE(IsWritableFilePath(folder.Sub("missing/new.txt")));
  // Root may write whatever the mode bits say, so the read-only folder proves something only for
  // other users.
  if (geteuid() != 0) {
    testkit::MakeFolders(folder.Sub("locked"));
    chmod(folder.Sub("locked").c_str(), 0500);
    EXPECT_FALSE(IsWritableFilePath(folder.Sub("locked/new.txt")));
  }
}

namespace {

// Write returns the full path, so a file can be created and passed on, or named in a list, in one
// expression.
struct ListFixture {
  testkit::TempFolder folder;
  std::string Write(const std::string& name, const std::string& text) {
    testkit::WriteFile(folder.Sub(name), text);
    return folder.Sub(name);
  }
};

}  // namespace

// A list file (".TXT" in any case) names documents line by line; blank lines
// are skipped and one missing document rejects the whole list.
TEST(RemotePackage, ListFiles) {
  ListFixture f;
  const std::string a = f.Write("a.qv6", "doc"), b = f.Write("b.qv6", "doc");
  {
    QVStartupOptions options;
    testkit::ModalDialogRecorder dialogs;
    // Four lines give two paths: the empty one and the one of three spaces drop out, and the
    // spaces around b are trimmed.
    EXPECT_TRUE(options.LoadStartupExperiments(f.Write("list.txt", a + "\n\n   \n  " + b + "  \n")));
    EXPECT_TRUE(dialogs.Dialogs().empty());
    ASSERT_EQ(options.GetStartupExperimentPaths().size(), 2u);
    EXPECT_EQ(options.GetStartupExperimentPaths()[1], b);
    EXPECT_TRUE(options.ExperimentsFromListFile());
  }
  {
    QVStartupOptions options;
    testkit::ModalDialogRecorder dialogs;
    // Both a and b exist, yet neither is kept, and the warning names only the missing path.
    EXPECT_FALSE(options.LoadStartupExperiments(f.Write("LIST.TXT", a + "\n" + f.folder.Sub("gone.qv6") + "\n" + b)));
    EXPECT_TRUE(options.GetStartupExperimentPaths().empty());
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].title, "Warning");
    EXPECT_EQ(dialogs.Dialogs()[0].message, "Invalid experiments listed in input file:\n\n\t" + f.folder.Sub("gone.qv6") + "\n\n");
  }
  {
    QVStartupOptions options;
    testkit::ModalDialogRecorder dialogs;
    // A list with nothing but blank lines fails too, with its own message.
    EXPECT_FALSE(options.LoadStartupExperiments(f.Write("empty.txt", "\n \n")));
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].message,
              "Could not locate any experiments listed in input file: " + f.folder.Sub("empty.txt"));
  }
  {
    QVStartupOptions options;
    testkit::ModalDialogRecorder dialogs;
    // The length is given because the text starts with a zero byte; without it the string would be
    // empty.
    EXPECT_FALSE(options.LoadStartupExperiments(f.Write("binary.txt", std::string("\0\1\2", 3))));
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].message, "Could not read text from input file: " + f.folder.Sub("binary.txt"));
  }
  {
    QVStartupOptions options;
    // A path without the list extension is taken as the one experiment itself, and its content
    // "doc" does not stop it from being accepted here.
    EXPECT_TRUE(options.LoadStartupExperiments(a));
    EXPECT_FALSE(options.ExperimentsFromListFile());
  }
}
