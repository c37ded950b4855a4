#include "Cloud/TaskPackageUnpacker.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>

#include "GuiViewClasses/MiscGui/ZipBuilder.h"
#include "Kit/FileSizeLimit.h"
#include "Kit/LogRecorder.h"
#include "Kit/TempFolder.h"

namespace fs = std::filesystem;
using testkit::ZipBuilder;

namespace {

// A sandbox with the cloud folder's layout: <root>/cloud/42 is the task folder,
// the package lies beside it; everything else under <root> is "outside".
class UnpackSandbox {
 public:
  UnpackSandbox() : cloud(root.Sub("cloud")), task(root.Sub("cloud/42")), package(root.Sub("cloud/42.zip")) {
    fs::create_directories(task);
    testkit::WriteFile(task + "/exp_info", "qv_ver=6.5.1\nr_email=r@example.org\n");
    testkit::WriteFile(task + "/rt_info", "'group_id':'1'\n");
    testkit::WriteFile(root.Sub("outside.txt"), "keep");
  }
  // Every path under the root that is not inside the task folder.
  std::set<std::string> Outside() const {
    std::set<std::string> found;
    for (const auto& item : fs::recursive_directory_iterator(root.Path())) {
      const std::string p = item.path().string();
      if (p.rfind(task, 0) != 0 && p != package) found.insert(p);
    }
    return found;
  }
  // Files inside the task folder, relative, with their contents.
  std::map<std::string, std::string> Inside() const {
    std::map<std::string, std::string> found;
    for (const auto& item : fs::recursive_directory_iterator(task))
      if (item.is_regular_file() && !item.is_symlink())
        found[fs::relative(item.path(), task).string()] = testkit::ReadFile(item.path().string());
    return found;
  }

  testkit::TempFolder root;
  std::string cloud, task, package;
};

class TaskPackageUnpacker : public ::testing::Test {
 protected:
  wxLogNull quiet;  // the refusals are logged as errors; the results are what counts here
};

// Text of a small alphabet: it deflates with codes, not as stored blocks, so
// inflating it takes a while.
std::string Letters(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string text(size, ' ');
  for (char& c : text) c = static_cast<char>('a' + random() % 16);
  return text;
}

}  // namespace

TEST_F(TaskPackageUnpacker, UnpacksFoldersNamedOnlyByFilePaths) {
  UnpackSandbox box;
  ZipBuilder zip;
  zip.AddFile("Demo/Demo.qv6", "document");
  zip.AddFile("Demo/media/a/b.txt", std::string(100000, 'x'));
  zip.AddFile("stored.bin", "raw bytes", ZipBuilder::Options{false, 0100644, -1});
  zip.AddFolder("empty/");
  zip.Write(box.package);

  ASSERT_TRUE(ExtractZip(box.package, box.task));
  const auto inside = box.Inside();
  EXPECT_EQ(inside.at("Demo/Demo.qv6"), "document");
  EXPECT_EQ(inside.at("Demo/media/a/b.txt"), std::string(100000, 'x'));
  EXPECT_EQ(inside.at("stored.bin"), "raw bytes");
  EXPECT_TRUE(fs::is_directory(box.task + "/empty"));
  EXPECT_TRUE(HasExperimentFile(box.task));
  EXPECT_EQ(FindExperimentFiles(box.task).size(), 1u);
}

TEST_F(TaskPackageUnpacker, ReadsWhatTheZipToolWrites) {
  UnpackSandbox box;
  testkit::TempFolder source;
  testkit::WriteFile(source.Sub("Study/Study.qv6"), "doc");
  testkit::WriteFile(source.Sub("Study/pics/p1.txt"), std::string(5000, 'p'));
  ASSERT_EQ(std::system(("cd '" + source.Path() + "' && zip -qr '" + box.package + "' Study").c_str()), 0);
  ASSERT_TRUE(ExtractZip(box.package, box.task));
  EXPECT_EQ(box.Inside().at("Study/pics/p1.txt"), std::string(5000, 'p'));
  EXPECT_TRUE(HasExperimentFile(box.task));
}

// Every crafted package: nothing is written outside the task folder, the task's
// own files keep their contents, and the acceptable entries are written.
TEST_F(TaskPackageUnpacker, CraftedPackagesWriteNothingOutsideTheTaskFolder) {
  struct Case {
    const char* what;
    std::function<void(ZipBuilder&, const UnpackSandbox&)> build;
    bool result;
    std::map<std::string, std::string> written;  // expected files besides exp_info and rt_info
    UnpackLimits limits;
  };
  const std::vector<Case> cases = {
      {"parent step", [](ZipBuilder& z, const UnpackSandbox&) { z.AddFile("../evil.txt", "x"); z.AddFile("ok.txt", "ok"); },
       true, {{"ok.txt", "ok"}}, {}},
      {"parent step inside a path",
       [](ZipBuilder& z, const UnpackSandbox&) { z.AddFile("a/../../../evil.txt", "x"); }, true, {}, {}},
      {"absolute name into the sandbox",
       [](ZipBuilder& z, const UnpackSandbox& b) { z.AddFile(b.root.Sub("abs.txt"), "x"); }, true, {}, {}},
      {"drive letter", [](ZipBuilder& z, const UnpackSandbox&) { z.AddFile("C:/evil.txt", "x"); z.AddFile("C:evil", "x"); },
       true, {}, {}},
      {"backslashes", [](ZipBuilder& z, const UnpackSandbox&) { z.AddFile("..\\evil.txt", "x"); z.AddFile("a\\b", "x"); },
       true, {}, {}},
      {"symbolic link then a file through it",
       [](ZipBuilder& z, const UnpackSandbox& b) {
         z.AddSymlink("link", b.root.Path());
         z.AddFile("link/through.txt", "inside");
       },
       true, {{"link/through.txt", "inside"}}, {}},
      {"duplicate name keeps the first",
       [](ZipBuilder& z, const UnpackSandbox&) { z.AddFile("twice.txt", "first"); z.AddFile("./twice.txt", "second"); },
       true, {{"twice.txt", "first"}}, {}},
      {"the task's own files",
       [](ZipBuilder& z, const UnpackSandbox&) {
         z.AddFile("exp_info", "qv_ver=evil");
         z.AddFile("rt_info", "");
         z.AddFile("Task Data.txt", "forged data");
         z.AddFile("exp_info/inner", "x");
         z.AddFile("sub/exp_info", "allowed below");
       },
       true, {{"sub/exp_info", "allowed below"}}, {}},
      {"zip bomb announcing less than it holds",
       [](ZipBuilder& z, const UnpackSandbox&) {
         z.AddFile("bomb.txt", std::string(8 << 20, '\0'), ZipBuilder::Options{true, 0100644, 1000});
       },
       false, {}, {}},
      {"honest package over the size bound is refused before writing",
       [](ZipBuilder& z, const UnpackSandbox&) {
         z.AddFile("first.txt", "small");
         z.AddFile("big.txt", std::string(4096, 'b'));
       },
       false, {}, UnpackLimits{4000, 100}},
      {"too many entries",
       [](ZipBuilder& z, const UnpackSandbox&) {
         for (int i = 0; i < 11; ++i) z.AddFile("f" + std::to_string(i), "x");
       },
       false, {}, UnpackLimits{1 << 20, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnpackSandbox box;
    const auto before = box.Outside();
    ZipBuilder zip;
    c.build(zip, box);
    zip.Write(box.package);
    EXPECT_EQ(ExtractZip(box.package, box.task, c.limits), c.result);
    EXPECT_EQ(box.Outside(), before);
    auto inside = box.Inside();
    EXPECT_EQ(inside["exp_info"], "qv_ver=6.5.1\nr_email=r@example.org\n");
    EXPECT_EQ(inside["rt_info"], "'group_id':'1'\n");
    inside.erase("exp_info");
    inside.erase("rt_info");
    EXPECT_EQ(inside, c.written);
    EXPECT_FALSE(fs::is_symlink(box.task + "/link"));
  }
}

// A package that is refused, or whose unpacking fails part way, leaves the
// task folder as it was: nothing of it stays, the reason is logged.
TEST(TaskPackageUnpackerFailures, LeaveNothingAndSayWhy) {
  struct Case {
    const char* what;
    std::function<void(ZipBuilder&)> build;
    std::string logged;  // a part of the error logged
    UnpackLimits limits;
  };
  const std::string document = "Study/Study.qv6";
  const std::vector<Case> cases = {
      {"deep folders",
       [](ZipBuilder& z) {
         std::string deep;
         for (int i = 0; i < 2000; ++i) deep += "d/";
         for (int i = 0; i < 90; ++i) z.AddFile(deep + "f" + std::to_string(i), "x");
       },
       "its folders are nested more than 64 deep", {}},
      {"too many folders",
       [&](ZipBuilder& z) {
         z.AddFile(document, "doc");
         for (int i = 0; i < 10; ++i) z.AddFile("media/" + std::to_string(i) + "/a.png", "x");
       },
       "it has more than 10 folders", UnpackLimits{1 << 20, 100, 10, 64}},
      {"entries sharing one stream",
       [&](ZipBuilder& z) {
         z.AddFile(document, "doc");
         z.AddFile("media/big.bin", std::string(1 << 20, '\0'));
         for (int i = 0; i < 50; ++i) z.AddAlias("media/copy" + std::to_string(i) + ".bin", 1);
       },
       "its entries share their data", {}},
      {"checksum mismatch after the document",
       [&](ZipBuilder& z) {
         z.AddFile(document, "doc");
         z.AddFile("Study/media/a.png", std::string(5000, 'p'), ZipBuilder::Options{true, 0100644, -1, true});
       },
       "Couldn't read the zip entry 'Study/media/a.png'.", {}},
      {"a later name that is a folder already",
       [&](ZipBuilder& z) {
         z.AddFile(document, "doc");
         z.AddFile("Study/media/a.png", "x");
         z.AddFile("Study/media", "a file where a folder is");
       },
       "'Study/media' is both a file and a folder in it", {}},
      {"a name too long",
       [&](ZipBuilder& z) {
         z.AddFile(document, "doc");
         z.AddFile("Study/" + std::string(300, 'n'), "x");
       },
       "it has a name longer than the file system takes", {}},
      {"exactly 65,535 entries past a lower bound",
       [](ZipBuilder& z) {
         for (int i = 0; i < 65535; ++i) z.AddFile("f" + std::to_string(i), "");
       },
       "it has more than 65534 entries", UnpackLimits{1 << 20, 65534}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnpackSandbox box;
    const auto before = box.Inside();
    ZipBuilder zip;
    c.build(zip);
    zip.Write(box.package);
    testkit::LogRecorder log;
    EXPECT_FALSE(ExtractZip(box.package, box.task, c.limits));
    EXPECT_EQ(box.Inside(), before);
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(box.task), fs::recursive_directory_iterator()), 2)
        << "no folder of the package stays";
    const auto errors = log.Texts(wxLOG_Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find(c.logged), std::string::npos) << errors.front();
  }
}

// 65,535 is the highest count of the classic format and within the bound: it
// is no marker of the 64-bit format.
TEST(TaskPackageUnpackerFailures, ExactlyTheBoundOfEntriesIsUnpacked) {
  UnpackSandbox box;
  ZipBuilder zip;
  for (int i = 0; i < 65534; ++i) zip.AddFile("rt_info", "");  // skipped: never written
  zip.AddFile("Study/Study.qv6", "doc");
  zip.Write(box.package);
  testkit::LogRecorder log;
  EXPECT_TRUE(ExtractZip(box.package, box.task));
  EXPECT_EQ(box.Inside().at("Study/Study.qv6"), "doc");
  EXPECT_EQ(log.Count(wxLOG_Error), 0u);
}

// A real 64-bit archive (its end record's fields only markers, a locator
// before it) is refused as such, or by the entry bound when its true count
// passes it.
TEST(TaskPackageUnpackerFailures, A64BitArchiveIsRefusedByWhatItPasses) {
  const auto put = [](std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const auto zip64 = [&](std::uint64_t entries) {
    std::string out;
    put(out, 0x06064b50, 4);  // the 64-bit end record, at offset 0
    put(out, 44, 8);
    put(out, 45, 2);
    put(out, 45, 2);
    put(out, 0, 4);
    put(out, 0, 4);
    put(out, entries, 8);
    put(out, entries, 8);
    put(out, 0, 8);
    put(out, 0, 8);
    put(out, 0x07064b50, 4);  // its locator
    put(out, 0, 4);
    put(out, 0, 8);
    put(out, 1, 4);
    put(out, 0x06054b50, 4);  // the classic end record, all markers
    put(out, 0, 4);
    put(out, 0xFFFF, 2);
    put(out, 0xFFFF, 2);
    put(out, 0xFFFFFFFF, 4);
    put(out, 0xFFFFFFFF, 4);
    put(out, 0, 2);
    return out;
  };
  const std::vector<std::pair<std::uint64_t, std::string>> cases = {
      {3, "archives in the 64-bit zip format are not supported"},
      {70000, "it has more than 65535 entries"},
  };
  for (const auto& [entries, logged] : cases) {
    SCOPED_TRACE(entries);
    UnpackSandbox box;
    testkit::WriteFile(box.package, zip64(entries));
    testkit::LogRecorder log;
    EXPECT_FALSE(ExtractZip(box.package, box.task));
    EXPECT_TRUE(log.Has(wxLOG_Error, "Couldn't unpack the file '" + box.package + "': " + logged + "."))
        << (log.records.empty() ? "" : log.records.front().text);
  }
}

// A write that fails (a full disk, here a file-size limit) says that the disk
// did not take the file and takes away what was unpacked before it.
TEST(TaskPackageUnpackerFailures, AFailedWriteNamesTheDiskAndLeavesNothing) {
  UnpackSandbox box;
  const auto before = box.Inside();
  ZipBuilder zip;
  zip.AddFile("Study/Study.qv6", "doc");
  zip.AddFile("Study/media/film.bin", std::string(1 << 20, 'f'));
  zip.Write(box.package);
  testkit::LogRecorder log;
  const bool unpacked = [&] {
    testkit::FileSizeLimit small(64 << 10);
    return ExtractZip(box.package, box.task);
  }();
  EXPECT_FALSE(unpacked);
  EXPECT_EQ(box.Inside(), before);
  EXPECT_FALSE(fs::exists(box.task + "/Study"));
  EXPECT_TRUE(log.Has(wxLOG_Error, "Couldn't write the file '" + box.task +
                                       "/Study/media/film.bin' to the disk: File too large."))
      << (log.records.empty() ? "" : log.records.front().text);
}

// Files of every size about the unpacker's chunk, stored and deflated, many
// of them at once: each arrives whole, with nothing else beside it.
TEST_F(TaskPackageUnpacker, ManyFilesOfEverySizeArriveWhole) {
  UnpackSandbox box;
  ZipBuilder zip;
  std::map<std::string, std::string> expected = box.Inside();
  const std::size_t chunk = 1 << 20;
  const std::vector<std::size_t> sizes = {0, 1, 4095, chunk - 1, chunk, chunk + 1, 3 * chunk + 17};
  for (int i = 0; i < 300; ++i) {
    const std::string name = "Study/media/" + std::to_string(i % 7) + "/file" + std::to_string(i) + ".dat";
    const std::string data = Letters(i < 28 ? sizes[i % sizes.size()] : 100 + i * 37, static_cast<unsigned>(i));
    zip.AddFile(name, data, ZipBuilder::Options{i % 2 == 0, 0100644, -1});
    expected[name] = data;
  }
  zip.Write(box.package);
  ASSERT_TRUE(ExtractZip(box.package, box.task));
  EXPECT_EQ(box.Inside(), expected);
}

// Files are unpacked side by side, but when several things go wrong the one
// named is the first in the package, however long each took to fail, and
// nothing of the package stays. Each case runs a few times: a report of
// whichever failed first in time shows as a different name.
TEST(TaskPackageUnpackerFailures, AmongSeveralFailuresTheFirstInThePackageIsNamed) {
  struct Case {
    const char* what;
    std::function<void(ZipBuilder&)> build;
    std::string logged;            // a part of the one error logged
    const char* blocking;          // a file already in the task folder where the package wants a folder
    rlim_t fileSizeLimit;          // 0: none
  };
  const ZipBuilder::Options damaged{true, 0100644, -1, true};
  const auto smallFiles = [](ZipBuilder& z) {
    for (int i = 0; i < 60; ++i) z.AddFile("Study/media/" + std::to_string(i) + ".png", "picture " + std::to_string(i));
  };
  const std::vector<Case> cases = {
      {"a large damaged entry before small damaged ones",
       [&](ZipBuilder& z) {
         z.AddFile("Study/Study.qv6", "doc");
         z.AddFile("Study/big.bin", Letters(8 << 20, 1), damaged);
         smallFiles(z);
         z.AddFile("Study/late1.png", "late", damaged);
         z.AddFile("Study/late2.png", "late", damaged);
       },
       "Couldn't read the zip entry 'Study/big.bin'.", nullptr, 0},
      {"a refused write before a damaged entry",
       [&](ZipBuilder& z) {
         z.AddFile("Study/Study.qv6", "doc");
         z.AddFile("Study/film.bin", Letters(4 << 20, 2));
         smallFiles(z);
         z.AddFile("Study/late.png", "late", damaged);
       },
       "/Study/film.bin' to the disk: File too large.", nullptr, 64 << 10},
      {"a damaged entry before a folder that cannot be made",
       [&](ZipBuilder& z) {
         z.AddFile("Study/Study.qv6", "doc");
         z.AddFile("Study/big.bin", Letters(8 << 20, 3), damaged);
         smallFiles(z);
         z.AddFile("media/a.png", "picture");
       },
       "Couldn't read the zip entry 'Study/big.bin'.", "media", 0},
      {"a folder that cannot be made before a damaged entry",
       [&](ZipBuilder& z) {
         z.AddFile("Study/Study.qv6", "doc");
         smallFiles(z);
         z.AddFile("media/a.png", "picture");
         z.AddFile("Study/late.png", "late", damaged);
       },
       "/media/a.png'.", "media", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZipBuilder zip;
    c.build(zip);
    for (int run = 0; run < 5; ++run) {
      SCOPED_TRACE(run);
      UnpackSandbox box;
      if (c.blocking) testkit::WriteFile(box.task + "/" + c.blocking, "in the way");
      const auto before = box.Inside();
      zip.Write(box.package);
      testkit::LogRecorder log;
      const bool unpacked = [&] {
        std::optional<testkit::FileSizeLimit> small;
        if (c.fileSizeLimit) small.emplace(c.fileSizeLimit);
        return ExtractZip(box.package, box.task);
      }();
      EXPECT_FALSE(unpacked);
      EXPECT_EQ(box.Inside(), before);
      EXPECT_FALSE(fs::exists(box.task + "/Study"));
      const auto errors = log.Texts(wxLOG_Error);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors.front().find(c.logged), std::string::npos) << errors.front();
    }
  }
}

TEST_F(TaskPackageUnpacker, DoesNotFollowALinkAlreadyInTheFolder) {
  UnpackSandbox box;
  fs::create_directory_symlink(box.root.Path(), box.task + "/media");
  fs::create_symlink(box.root.Sub("outside.txt"), box.task + "/note.txt");
  ZipBuilder zip;
  zip.AddFile("media/evil.txt", "x");
  zip.AddFile("note.txt", "replaced");
  zip.Write(box.package);
  const auto before = box.Outside();
  EXPECT_FALSE(ExtractZip(box.package, box.task));
  EXPECT_EQ(box.Outside(), before);
  EXPECT_EQ(testkit::ReadFile(box.root.Sub("outside.txt")), "keep");
}

// A task whose experiment does not open is taken away for a fresh download:
// all the package brought and the package itself go; the task's own files and
// earlier runs' data stay, and nothing a link points at is touched.
TEST_F(TaskPackageUnpacker, RemovingAnUnpackedTaskKeepsTheTaskFilesAndTheData) {
  UnpackSandbox box;
  ZipBuilder zip;
  zip.AddFile("Study/Study.qv6", "no experiment");
  zip.AddFile("Study/media/a.png", "picture");
  zip.AddFile("readme.txt", "read me");
  zip.AddFile(".hidden", "hidden");
  zip.AddFile("Task Data.txt.bak", "not a data file");
  zip.Write(box.package);
  ASSERT_TRUE(ExtractZip(box.package, box.task));
  testkit::WriteFile(box.task + "/Task Data.txt", "this run's data");
  testkit::WriteFile(box.task + "/Task Data 2.txt", "an earlier run's data");
  fs::create_directory_symlink(box.root.Path(), box.task + "/linked");
  const auto before = box.Outside();

  RemoveUnpackedTask(box.task);
  std::set<std::string> left;
  for (const auto& item : fs::directory_iterator(box.task)) left.insert(item.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"exp_info", "rt_info", "Task Data.txt", "Task Data 2.txt"}));
  EXPECT_EQ(testkit::ReadFile(box.task + "/Task Data 2.txt"), "an earlier run's data");
  EXPECT_FALSE(fs::exists(box.package));
  EXPECT_EQ(box.Outside(), before);
  EXPECT_FALSE(HasExperimentFile(box.task));
}

// A participant's kept data and any other file already in the folder are
// never written by a package, and a package that fails takes away only what
// it created: an entry named as kept data is skipped, one named as another
// file already there fails the unpacking.
TEST_F(TaskPackageUnpacker, FilesAlreadyInTheFolderKeepTheirBytes) {
  const std::string earlier = "Participant\tGroup ID\t\nan earlier participant's answers\n";
  struct Case {
    const char* what;
    std::string name;  // of the entry and of the file already in the folder
    bool goodDocument;
    bool unpacked;
  };
  const Case cases[] = {
      {"kept data, good document", "Task Data 2.txt", true, true},
      {"kept data, damaged document", "Task Data 2.txt", false, false},
      {"sent data, good document", "Sent Task Data.txt", true, true},
      {"another file, good document", "notes.txt", true, false},
      {"another file, damaged document", "notes.txt", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnpackSandbox box;
    testkit::WriteFile(box.task + "/" + c.name, earlier);
    ZipBuilder zip;
    zip.AddFile(c.name, "the package's own bytes");
    zip.AddFile("Study/Study.qv6", "document", ZipBuilder::Options{true, 0100644, -1, !c.goodDocument});
    zip.Write(box.package);
    EXPECT_EQ(ExtractZip(box.package, box.task), c.unpacked);
    EXPECT_EQ(HasExperimentFile(box.task), c.unpacked);
    EXPECT_EQ(testkit::ReadFile(box.task + "/" + c.name), earlier);
    if (!c.unpacked) {
      EXPECT_FALSE(fs::exists(box.task + "/Study"));
    }
  }
}

TEST_F(TaskPackageUnpacker, RefusesWhatIsNoArchive) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const std::vector<Case> cases = {
      {"missing file", [](const std::string&) {}},
      {"error reply of the service", [](const std::string& p) { testkit::WriteFile(p, R"({"success":false,"message":"no"})"); }},
      {"empty file", [](const std::string& p) { testkit::WriteFile(p, ""); }},
      {"cut short",
       [](const std::string& p) {
         ZipBuilder z;
         z.AddFile("Demo.qv6", std::string(50000, 'd'), ZipBuilder::Options{false, 0100644, -1});
         z.Write(p);
         const std::string whole = testkit::ReadFile(p);
         testkit::WriteFile(p, whole.substr(0, 100) + whole.substr(whole.size() - 80));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnpackSandbox box;
    c.make(box.package);
    EXPECT_FALSE(ExtractZip(box.package, box.task));
    EXPECT_FALSE(HasExperimentFile(box.task));
  }
}

TEST_F(TaskPackageUnpacker, DamagedEntryDataFails) {
  UnpackSandbox box;
  ZipBuilder zip;
  zip.AddFile("Demo.qv6", "document", ZipBuilder::Options{false, 0100644, -1});
  zip.Write(box.package);
  std::string bytes = testkit::ReadFile(box.package);
  bytes[30 + 8] = 'X';  // a byte of the stored data: the checksum no longer matches
  testkit::WriteFile(box.package, bytes);
  EXPECT_FALSE(ExtractZip(box.package, box.task));
  EXPECT_FALSE(HasExperimentFile(box.task));
}

TEST(SafeEntryPath, NormalisesHarmlessNamesAndNamesTheRefusal) {
  struct Case {
    std::string raw;
    std::string path;
    EntryRefusal refusal;
  };
  const std::vector<Case> cases = {
      {"a/b.txt", "a/b.txt", EntryRefusal::None},
      {"./a//b/", "a/b", EntryRefusal::None},
      {"dir/", "dir", EntryRefusal::None},
      {"../x", "", EntryRefusal::UnsafeName},
      {"a/..", "", EntryRefusal::UnsafeName},
      {"/etc/passwd", "", EntryRefusal::UnsafeName},
      {"D:\\x", "", EntryRefusal::UnsafeName},
      {"c:x", "", EntryRefusal::UnsafeName},
      {std::string("a\0b", 3), "", EntryRefusal::UnsafeName},
      {"./", "", EntryRefusal::UnsafeName},
      {"rt_info", "", EntryRefusal::ReservedName},
      {"./Task Data.txt", "", EntryRefusal::ReservedName},
      {"Task Data 2.txt", "", EntryRefusal::ReservedName},
      {"Task Data 17.txt/x", "", EntryRefusal::ReservedName},
      {"Sent Task Data.txt", "", EntryRefusal::ReservedName},
      {"Sent Task Data 3.txt", "", EntryRefusal::ReservedName},
      {"Cancelled Task Data.txt", "", EntryRefusal::ReservedName},
      {"Task Data.txt.bak", "Task Data.txt.bak", EntryRefusal::None},
      {"Task Data 2.txt.bak", "Task Data 2.txt.bak", EntryRefusal::None},
      {"Task Data x.txt", "Task Data x.txt", EntryRefusal::None},
      {"Study/Task Data 2.txt", "Study/Task Data 2.txt", EntryRefusal::None},
  };
  for (const Case& c : cases) {
    EntryRefusal refusal = EntryRefusal::Duplicate;
    EXPECT_EQ(SafeEntryPath(c.raw, &refusal), c.path) << c.raw;
    EXPECT_EQ(refusal, c.refusal) << c.raw;
  }
}
