// Typed text to the items of text, SPR/RSVP and digital-output lists and back.
#include <gtest/gtest.h>

#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimlistTextConversion.h"
#include "Kit/LogRecorder.h"
#include "Kit/TempFolder.h"

#include <string>
#include <vector>

using namespace Quorvel;

namespace {

// Feeds typed text to ConvertStimlistText and compares the acceptance flag, the item texts, the
// text left for the control and the number of logged messages. A second table goes the other way:
// StimlistItemsToText renders items, and the conversion must give the same items back, which holds
// the two functions to one format. The last tests join files with ReadStimlistTextFiles, which
// reports a failure in its result and not in the log. Where logging is checked, the LogRecorder
// has to exist before the call it observes.
const int kText = 330;
const int kSpr = 340;
const int kDigOut = 1000;

// Compares as UTF-8 bytes. Each std::string copies the bytes while the temporary buffer from
// utf8_str() is still alive.
std::vector<std::string> Utf8(const std::vector<wxString>& texts) {
  std::vector<std::string> out;
  for (const wxString& text : texts) out.push_back(std::string(text.utf8_str()));
  return out;
}

// Rows fill this aggregate by position, so a new or moved field means revisiting each row. The two
// adjacent bools would swap without a compile error.
struct ConversionCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  // Selects the rules: text and SPR lists split into passages at separator lines, while digital
  // output treats a lone dot as one more bad code.
  int kind;
  // A literal with a \x05 in it is split before a following "b", because b is a hex digit and
  // would be read as part of the escape.
  std::string typed;
  // Silences the messages and leaves the control's text alone, but does not change the verdict:
  // ".\n.\n" is still refused, with 0 warnings.
  bool quiet;
  bool accepted;
  // Empty after a refusal, but also for accepted empty text, so only the accepted flag tells the
  // two apart.
  std::vector<std::string> items;
  std::string shown;  // the control's text afterwards
  // Text made of separators alone costs one warning in total, whereas bad codes cost one error per
  // line.
  size_t warnings;
  size_t errors;
};

class TextToItems : public testing::TestWithParam<ConversionCase> {};

TEST_P(TextToItems, GivesTheItemsAndTheShownText) {
  const ConversionCase& c = GetParam();
  testkit::LogRecorder log;
  const StimlistTextConversion result = ConvertStimlistText(wxString::FromUTF8(c.typed), c.kind, c.quiet);
  EXPECT_EQ(result.accepted, c.accepted);
  EXPECT_EQ(Utf8(result.ItemTexts()), c.items);
  EXPECT_EQ(std::string(result.shownText.utf8_str()), c.shown);
  EXPECT_EQ(log.Count(wxLOG_Warning), c.warnings);
  EXPECT_EQ(log.Count(wxLOG_Error), c.errors);
  // Catches messages of any other level, which the two counts above would miss.
  EXPECT_EQ(log.records.size(), c.warnings + c.errors);
}

// Compared whole, so the double space and the blank line in it matter.
const std::string kDotsOnlyWarning =
    "The single dot \".\" is a stim list paragraph separator.  Quorvel cannot create a list that consists only of "
    "single dots.\n\nTry placing blank (or non-blank) lines between the dots.";

// A single separator line switches the whole text from one item per line to passages, and the
// rewritten text then closes each passage with a dot. For example "a\n.\n.\nb\n" gives a and b and
// is shown as "a\n.\nb\n.\n". A blank line before a dot belongs to its passage, so "a\n\n." yields
// "a\n". Empty text gives no items, but "\n\n" gives one empty item.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToItems,
    testing::Values(
        // One item per line; the control is rewritten only when normalising changed it.
        ConversionCase{"OneItemPerLine", kText, "a\nb\nc\n", false, true, {"a", "b", "c"}, "a\nb\nc\n", 0, 0},
        ConversionCase{"NoBreakAfterTheLastLine", kText, "a\nb", false, true, {"a", "b"}, "a\nb", 0, 0},
        ConversionCase{"RightTrimOnly", kText, "a  \n  b\t\n", false, true, {"a", "  b"}, "a\n  b\n", 0, 0},
        ConversionCase{"EmptyInnerLine", kText, "a\n\nb\n", false, true, {"a", "", "b"}, "a\n\nb\n", 0, 0},
        ConversionCase{"TrailingBlankLines", kText, "a\nb\n\n\n", false, true, {"a", "b"}, "a\nb\n", 0, 0},
        ConversionCase{"EmptyText", kText, "", false, true, {}, "", 0, 0},
        ConversionCase{"OnlyLineBreaks", kText, "\n\n", false, true, {""}, "\n", 0, 0},
        // Passages between separator lines.
        ConversionCase{"Passages", kText, "line1\nline2\n.\nline3\n", false, true, {"line1\nline2", "line3"},
                       "line1\nline2\n.\nline3\n.\n", 0, 0},
        ConversionCase{"RunOfSeparators", kText, "a\n.\n.\nb\n", false, true, {"a", "b"}, "a\n.\nb\n.\n", 0, 0},
        ConversionCase{"LeadingSeparators", kText, ".\n.\na\n.\nb\n", false, true, {"a", "b"}, "a\n.\nb\n.\n", 0,
                       0},
        ConversionCase{"LastLineEndsInAPeriod", kText, "a\n.\nThe end.", false, true, {"a", "The end."},
                       "a\n.\nThe end.\n.\n", 0, 0},
        ConversionCase{"EmptyLineBeforeASeparator", kText, "a\n\n.\nb\n", false, true, {"a\n", "b"},
                       "a\n\n.\nb\n.\n", 0, 0},
        ConversionCase{"SeparatorWithTrailingBlanks", kText, "a\n.  \nb\n", false, true, {"a", "b"},
                       "a\n.\nb\n.\n", 0, 0},
        ConversionCase{"BlankBeforeADotIsAnOrdinaryLine", kText, " .\nb\n", false, true, {" .", "b"}, " .\nb\n", 0,
                       0},
        ConversionCase{"OneEmptyPassage", kText, "\n.\n", false, true, {""}, "\n.\n", 0, 0},
        ConversionCase{"ControlCharacterFiveInsideAPassage", kSpr, "a\x05" "b\nc\n.\nd\n", false, true,
                       {"a", "b\nc", "d"}, "a\x05" "b\nc\n.\nd\n.\n", 0, 0},
        ConversionCase{"SprPassages", kSpr, "one two\nthree\n.\nfour\n", false, true, {"one two\nthree", "four"},
                       "one two\nthree\n.\nfour\n.\n", 0, 0},
        // A quiet conversion changes the list but never the control.
        ConversionCase{"QuietLeavesTheControl", kText, "a\n.\n.\nb  \n", true, true, {"a", "b"}, "a\n.\n.\nb  \n",
                       0, 0},
        // Separator lines only: refused, no items for the list, the text as it was.
        ConversionCase{"OneSeparatorOnly", kText, ".\n", false, false, {}, ".\n", 1, 0},
        ConversionCase{"SeparatorsOnly", kSpr, ".\n.\n.", false, false, {}, ".\n.\n.", 1, 0},
        ConversionCase{"SeparatorsOnlyQuiet", kText, ".\n.\n", true, false, {}, ".\n.\n", 0, 0},
        // Digital output: lines as typed, digits only, an empty line is the code 0.
        ConversionCase{"DigitCodes", kDigOut, "7\n31\n18\n", false, true, {"7", "31", "18"}, "7\n31\n18\n", 0, 0},
        ConversionCase{"EmptyCodeIsZero", kDigOut, "7\n\n18\n", false, true, {"7", "0", "18"}, "7\n\n18\n", 0, 0},
        ConversionCase{"NegativeAndFractionFailOnceEach", kDigOut, "7\n-3\n3.5\n", false, false, {},
                       "7\n-3\n3.5\n", 0, 2},
        ConversionCase{"TrailingBlankIsNotADigit", kDigOut, "7 \n", false, false, {}, "7 \n", 0, 1},
        ConversionCase{"DotIsAnOrdinaryBadLine", kDigOut, "e\n.\n", false, false, {}, "e\n.\n", 0, 2},
        ConversionCase{"BadCodesQuiet", kDigOut, "-3\n", true, false, {}, "-3\n", 0, 0}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// The table only counts messages; this checks their wording. The valid 7 must add nothing, leaving
// one error that quotes 3.5.
TEST(TextToItemsMessages, NameTheProblem) {
  testkit::LogRecorder log;
  ConvertStimlistText(".\n", kText, false);
  ConvertStimlistText("7\n3.5\n", kDigOut, false);
  EXPECT_EQ(log.Texts(wxLOG_Warning), (std::vector<std::string>{kDotsOnlyWarning}));
  EXPECT_EQ(log.Texts(wxLOG_Error),
            (std::vector<std::string>{"\"3.5\" is invalid as it contains non-numeric characters."}));
}

// One item with a line break puts all items into passage form: "x\ny" and "z" become
// "x\ny\n.\nz\n.\n". Without such an item each takes one line.
struct ItemsCase {
  const char* name;
  std::vector<std::string> items;
  std::string text;
};

class ItemsToText : public testing::TestWithParam<ItemsCase> {};

// Items shown as text convert back to the same items.
TEST_P(ItemsToText, ShowsTheItemsAndConvertsBack) {
  std::vector<wxString> items;
  for (const std::string& item : GetParam().items) items.push_back(wxString::FromUTF8(item));
  const wxString text = StimlistItemsToText(items);
  EXPECT_EQ(std::string(text.utf8_str()), GetParam().text);
  // Not quiet on purpose: a quiet conversion returns the text untouched, and the last check could
  // then never fail.
  const StimlistTextConversion back = ConvertStimlistText(text, kText, false);
  EXPECT_TRUE(back.accepted);
  EXPECT_EQ(Utf8(back.ItemTexts()), GetParam().items);
  // The rendered text must already be in normal form, so that converting it changes nothing.
  EXPECT_EQ(back.shownText, text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemsToText,
    testing::Values(ItemsCase{"Lines", {"a", "b"}, "a\nb\n"},
                    ItemsCase{"Passages", {"x\ny", "z"}, "x\ny\n.\nz\n.\n"},
                    ItemsCase{"LastPassageEndsInAPeriod", {"x\ny", "The end."}, "x\ny\n.\nThe end.\n.\n"},
                    ItemsCase{"LastLineEndsInAPeriod", {"a", "The end."}, "a\nThe end.\n"},
                    ItemsCase{"NoItems", {}, ""}),
    [](const testing::TestParamInfo<ItemsCase>& info) { return info.param.name; });

// Files are read in sorted order and joined as they are; an unreadable one
// stops the import.
TEST(TextFileImport, JoinsTheFilesInSortedOrder) {
  testkit::TempFolder folder;
  testkit::WriteFile(folder.Sub("b.txt"), "b1\nb2\n");
  // No final line break here, so the join runs a2 and b1 together as "a2b1"; nothing is inserted
  // between files.
  testkit::WriteFile(folder.Sub("a.txt"), "a1\na2");
  testkit::WriteFile(folder.Sub("c.txt"), "caf\xC3\xA9\n");
  wxArrayString paths;
  // Added out of order, so keeping the caller's order would give a different text.
  for (const char* name : {"b.txt", "c.txt", "a.txt"}) paths.Add(wxString::FromUTF8(folder.Sub(name)));
  const StimlistTextImport import = ReadStimlistTextFiles(paths);
  EXPECT_TRUE(import.ok);
  EXPECT_EQ(std::string(import.text.utf8_str()), "a1\na2b1\nb2\ncaf\xC3\xA9\n");
}

TEST(TextFileImport, StopsAtAFileThatCannotBeRead) {
  testkit::TempFolder folder;
  testkit::WriteFile(folder.Sub("a.txt"), "a\n");
  // The byte FF never occurs in UTF-8, so this file exists but cannot be decoded.
  testkit::WriteFile(folder.Sub("b.txt"), "\xFF\xFE\xFD");
  wxArrayString paths;
  paths.Add(wxString::FromUTF8(folder.Sub("b.txt")));
  // Sorted order reads this good file before the bad one, so the empty text below shows that what
  // was already read is dropped.
  paths.Add(wxString::FromUTF8(folder.Sub("a.txt")));
  testkit::LogRecorder log;
  StimlistTextImport import = ReadStimlistTextFiles(paths);
  EXPECT_FALSE(import.ok);
  EXPECT_EQ(import.unreadablePath, wxString::FromUTF8(folder.Sub("b.txt")));
  EXPECT_TRUE(import.text.empty());

  // The digit 0 sorts before the letters, so the missing file is met first and is the one named,
  // although b.txt is still in the list.
  paths.Add(wxString::FromUTF8(folder.Sub("0-missing.txt")));
  import = ReadStimlistTextFiles(paths);
  EXPECT_FALSE(import.ok);
  EXPECT_EQ(import.unreadablePath, wxString::FromUTF8(folder.Sub("0-missing.txt")));
  // The recorder spans both imports: neither the undecodable nor the missing file may log
  // anything.
  EXPECT_TRUE(log.records.empty());
}

}  // namespace
