/*
 * Checks the general helpers for probing and reading text files, matching the host name and
 * detecting an automated test run. The file tests write exact bytes into a temporary folder and
 * compare the result, and on failure also that the output string is untouched. Whole-file reading
 * is tested under a UTF-8 locale and under the C locale, since the conversion can depend on that
 * process-wide setting. The environment flag is process-wide too, and its cached form keeps its
 * first answer, so the order of calls matters there.
 */
#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/utils.h>

#include <clocale>

#include "Kit/TempFolder.h"
#include "UserInterface/UtilityClasses/GeneralHelperFunctions.h"

namespace {

// One file and the verdict expected for it. The contents are a std::string so that they can hold
// zero bytes, and the name becomes part of the test's name, so it may contain only letters, digits
// and underscores.
struct Utf8Case {
  const char* name;
  std::string contents;
  bool readable;
};

std::string Ascii(size_t count) { return std::string(count, 'a'); }
const std::string kEuro = "\xE2\x82\xAC";         // three bytes
const std::string kEmoji = "\xF0\x9F\x98\x80";    // four bytes

class Utf8Probe : public testing::TestWithParam<Utf8Case> {};

// The sample is the first 1003 bytes, cut back by up to three when a
// character is split there; decoding stops at the first zero byte.
TEST_P(Utf8Probe, JudgesTheStartOfTheFile) {
  testkit::TempFolder folder;
  const std::string path = folder.Sub("f.txt");
  testkit::WriteFile(path, GetParam().contents);
  EXPECT_EQ(IsReadableUtf8TextFile(path), GetParam().readable);
}

// The lengths place a character around the end of the 1003-byte sample. After 1001 letters the
// euro sign fills bytes 1002 to 1004, so two of its three bytes are inside and get cut back; after
// 1000 it ends exactly at 1003 and stays whole. The emoji cases leave one or three of its four
// bytes inside. Contents with a zero byte pass an explicit length, because a plain literal would
// end at the zero. Bad bytes after that zero, or beyond the sample, do not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Probe,
    testing::Values(Utf8Case{"Empty", "", false}, Utf8Case{"Ascii", "hello", true},
                    Utf8Case{"StartsWithZero", std::string("\0abc", 4), false},
                    Utf8Case{"ZeroAfterText", std::string("abc\0\xFF\xFE", 6), true},
                    Utf8Case{"Invalid", "ab\xFF\xFE", false},
                    Utf8Case{"CharacterAtByte1002", Ascii(1001) + kEuro + Ascii(10), true},
                    Utf8Case{"CharacterAtByte1001", Ascii(1000) + kEuro + Ascii(10), true},
                    Utf8Case{"FourByteCharacterEndingAtByte1003", Ascii(999) + kEmoji + Ascii(10), true},
                    Utf8Case{"FourByteCharacterCutAfterItsFirstByte", Ascii(1002) + kEmoji, true},
                    Utf8Case{"FourByteCharacterCutAfterThreeBytes", Ascii(1000) + kEmoji + Ascii(10), true},
                    Utf8Case{"ExactlyTheSample", Ascii(1000) + kEuro, true},
                    Utf8Case{"InvalidBeyondTheSample", Ascii(1500) + "\xFF" + Ascii(10), true},
                    Utf8Case{"InvalidInsideTheSample", Ascii(500) + "\xFF" + Ascii(1000), false}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

TEST(Utf8ProbeMissing, AFileThatCannotBeOpenedIsNotReadable) {
  testkit::TempFolder folder;
  EXPECT_FALSE(IsReadableUtf8TextFile(folder.Sub("none.txt")));
}

class WholeFileReader : public testing::Test {
 protected:
  // The locale applies to the whole process, so TearDown sets it back to "C" for the tests that
  // follow.
  void SetUp() override { std::setlocale(LC_ALL, "C.UTF-8"); }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
  testkit::TempFolder folder;
};

// Files longer than one read piece arrive whole.
TEST_F(WholeFileReader, ReadsEveryPiece) {
  std::string contents;
  // The 3000 lines come to 28890 bytes. The euro sign added when writing puts a multi-byte
  // character at the very end, where a lost last piece would show.
  for (int i = 0; i < 3000; ++i) contents += "line " + std::to_string(i) + "\n";
  testkit::WriteFile(folder.Sub("long.txt"), contents + kEuro);
  wxFile file(folder.Sub("long.txt"));
  wxString text;
  ASSERT_TRUE(ReadWholeFileIntoString(file, text));
  EXPECT_EQ(std::string(text.utf8_str()), contents + kEuro);
}

TEST_F(WholeFileReader, AnEmptyFileIsAnEmptyText) {
  testkit::WriteFile(folder.Sub("empty.txt"), "");
  wxFile file(folder.Sub("empty.txt"));
  // Starting with text shows that a successful read of an empty file replaces the old value
  // instead of leaving it.
  wxString text = "before";
  ASSERT_TRUE(ReadWholeFileIntoString(file, text));
  EXPECT_TRUE(text.empty());
}

// Bytes that do not convert are a failure, and the out text stays as it was.
TEST_F(WholeFileReader, BytesThatDoNotConvertFail) {
  testkit::WriteFile(folder.Sub("bad.txt"), "abc\xFF\xFE");
  wxFile file(folder.Sub("bad.txt"));
  wxString text = "before";
  EXPECT_FALSE(ReadWholeFileIntoString(file, text));
  EXPECT_EQ(text, "before");
}

// Under the C locale, which converts nothing but ASCII, UTF-8 text still
// reads whole; bytes that neither UTF-8 nor the locale take are a failure.
class WholeFileReaderInTheCLocale : public testing::Test {
 protected:
  // Sets the locale itself rather than relying on what an earlier test left. No TearDown is
  // needed, as "C" is also what the other fixture restores.
  void SetUp() override { std::setlocale(LC_ALL, "C"); }
  testkit::TempFolder folder;
};

TEST_F(WholeFileReaderInTheCLocale, ReadsUtf8TextWhole) {
  // The literal is split before the "e" because a hex escape takes in all hex digits that follow;
  // joined, \x9Fe would be read as one oversized value.
  const std::string contents = "Gr\xC3\xBC\xC3\x9F""e " + kEuro + "\n" + kEmoji + " fin\n";
  testkit::WriteFile(folder.Sub("utf8.txt"), contents);
  wxFile file(folder.Sub("utf8.txt"));
  wxString text = "before";
  ASSERT_TRUE(ReadWholeFileIntoString(file, text));
  EXPECT_EQ(std::string(text.utf8_str()), contents);
}

TEST_F(WholeFileReaderInTheCLocale, BytesValidInNeitherEncodingFail) {
  // In UTF-8 the byte E9 opens a three-byte character, but a space follows, so the text is invalid
  // there, and the C locale accepts only ASCII.
  testkit::WriteFile(folder.Sub("bad.txt"), "caf\xE9 \xFF\xFE");
  wxFile file(folder.Sub("bad.txt"));
  wxString text = "before";
  EXPECT_FALSE(ReadWholeFileIntoString(file, text));
  EXPECT_EQ(text, "before");
}

TEST_F(WholeFileReaderInTheCLocale, AClosedFileFails) {
  // A default-constructed wxFile has no file open, so the read has to fail and leave the text
  // alone.
  wxFile file;
  wxString text = "before";
  EXPECT_FALSE(ReadWholeFileIntoString(file, text));
  EXPECT_EQ(text, "before");
}

// The whole file, whatever was read from it before.
TEST_F(WholeFileReader, StartsAtTheBeginning) {
  testkit::WriteFile(folder.Sub("f.txt"), "whole text");
  wxFile file(folder.Sub("f.txt"));
  char skipped[5];
  // Moves the file position past "whole"; a reader that carried on from there would return only "
  // text".
  ASSERT_EQ(file.Read(skipped, sizeof skipped), 5);
  wxString text;
  ASSERT_TRUE(ReadWholeFileIntoString(file, text));
  EXPECT_EQ(text, "whole text");
}

// Any host name containing the pattern matches, case ignored; wildcards keep their meaning.
TEST(HostNameMatchesTest, MatchesAPartOfTheNameCaseIgnored) {
  const wxString host = wxGetHostName();
  ASSERT_FALSE(host.empty());
  // The second half of the name in lower case tests a partial match and case folding together. The
  // name was checked to be non-empty, so this pattern has at least one character.
  EXPECT_TRUE(HostNameMatches(host.Mid(host.length() / 2).Lower()));
  EXPECT_TRUE(HostNameMatches(host.Upper()));
  EXPECT_TRUE(HostNameMatches("?"));
  // A pattern longer than the host name cannot be contained in it.
  EXPECT_FALSE(HostNameMatches(host + "-not-this-host"));
}

TEST(AutomatedTestFlag, TheCachedAnswerKeepsItsFirstValue) {
  unsetenv("QUORVEL_AUTOMATED_TESTING");
  // This call must come while the variable is unset, as it fixes the cached answer at false. Once
  // the variable is set, the uncached function sees it and the cached one still says false. An
  // earlier cached call in the same process, made with the variable set, would break this check.
  EXPECT_FALSE(IsAutomatedTestEnvironment_Cached());
  setenv("QUORVEL_AUTOMATED_TESTING", "1", 1);
  EXPECT_TRUE(IsAutomatedTestEnvironment());
  EXPECT_FALSE(IsAutomatedTestEnvironment_Cached());
  // Removes the variable again so that later tests in this process don't run as automated ones.
  unsetenv("QUORVEL_AUTOMATED_TESTING");
}

}  // namespace
