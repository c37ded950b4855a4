// What the block and trial editors compute without their windows.
#include "GuiViewClasses/DialogClasses/BlockTrialEditorRules.h"

#include <gtest/gtest.h>

using namespace Quorvel;

namespace {

// ConvertTimeLimit takes the target unit and reads the value in the other one. Seconds round to
// the nearest: 1500 ms gives 2 and 2499 gives 2. A nonzero limit under half a second still gives
// 1, because 0 is kept for an input of 0. Going to milliseconds the product is capped: 5000000 *
// 1000 does not fit in 32 bits and gives 4294967295, while 4294967 * 1000 still fits.
TEST(BlockTrialEditorRules, ConvertsTimeLimitsBetweenUnits) {
  struct Case {
    unsigned value;
    int toUnit;
    unsigned expected;
  };
  const Case cases[] = {
      {20, TimeLimitUnit_Milliseconds, 20000},
      {1500, TimeLimitUnit_Seconds, 2},
      {400, TimeLimitUnit_Seconds, 1},
      {499, TimeLimitUnit_Seconds, 1},
      {2499, TimeLimitUnit_Seconds, 2},
      {0, TimeLimitUnit_Seconds, 0},
      {0, TimeLimitUnit_Milliseconds, 0},
      {5000000, TimeLimitUnit_Milliseconds, 4294967295u},
      {4294967, TimeLimitUnit_Milliseconds, 4294967000u},
      {4294967295u, TimeLimitUnit_Seconds, 4294967},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConvertTimeLimit(c.value, c.toUnit), c.expected) << c.value << " to unit " << c.toUnit;
}

// Digits count from the very first character up to the first that is not one, so "12abc" gives 12,
// but a leading space or sign gives 0. Values too large for 32 bits stop at 4294967295 instead of
// wrapping.
TEST(BlockTrialEditorRules, ReadsTheLeadingNumberOfAField) {
  const std::pair<const char*, unsigned> cases[] = {
      {"20", 20},           {"", 0},         {"abc", 0},  {"12abc", 12}, {" 5", 0},
      {"007", 7},           {"-3", 0},       {"4294967295", 4294967295u},
      {"4294967296", 4294967295u},           {"99999999999999999999", 4294967295u},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ReadLeadingNumber(text), expected) << '"' << text << '"';
  EXPECT_EQ(FormatFieldNumber(4294967295u), "4294967295");
}

// A field that does not hold a whole decimal number gives nothing, so the
// stored value stays.
TEST(BlockTrialEditorRules, ReadsOnlyWholeDecimalNumbers) {
  EXPECT_EQ(ReadWholeUnsigned("3"), 3u);
  EXPECT_EQ(ReadWholeUnsigned("4294967295"), 4294967295u);
  // One past the maximum is refused here, whereas ReadLeadingNumber clamps the same text.
  for (const char* text : {"", " 3", "3 ", "3a", "-3", "+3", "4294967296", "1e3", "0x10"})
    EXPECT_FALSE(ReadWholeUnsigned(text)) << '"' << text << '"';
  EXPECT_EQ(ReadWholeInt("1500"), 1500);
  EXPECT_EQ(ReadWholeInt("-20"), -20);
  EXPECT_EQ(ReadWholeInt("0"), 0);
  // The signed reader takes a leading minus but needs digits after it, and 2147483648 is one more
  // than an int holds.
  for (const char* text : {"", "-", "2147483648", "12ms", "1.5"}) EXPECT_FALSE(ReadWholeInt(text)) << '"' << text << '"';
}

TEST(BlockTrialEditorRules, MapsListAccessToItsPicture) {
  struct Case {
    int when;
    int type;
    int page;
  };
  // The page depends on both codes together: when 0 gives page 4, 0 or 2 as the type is 1, 2 or 0.
  // Types 7 and -1 get the blank picture.
  const Case cases[] = {
      {0, 1, 4}, {61, 1, 5}, {63, 2, 1}, {0, 2, 0}, {0, 0, 2}, {62, 0, 3}, {0, 7, kBlankListAccessPicture},
      {5, -1, kBlankListAccessPicture},
  };
  for (const Case& c : cases) EXPECT_EQ(ListAccessPicturePage(c.when, c.type), c.page) << c.when << ", " << c.type;
  EXPECT_EQ(ListAccessPageForListCount(0), 0);
  EXPECT_EQ(ListAccessPageForListCount(1), 1);
  EXPECT_EQ(ListAccessPageForListCount(3), 2);
}

// The flags are weighed from left to right and the first false one picks the page. Page 3 needs
// all three.
TEST(BlockTrialEditorRules, ExplainsTheBlockRandomization) {
  EXPECT_EQ(RandomizationExplanationPage(false, true, true), 0);
  EXPECT_EQ(RandomizationExplanationPage(true, false, true), 1);
  EXPECT_EQ(RandomizationExplanationPage(true, true, false), 2);
  EXPECT_EQ(RandomizationExplanationPage(true, true, true), 3);
}

// The codes do not follow the order of the choices, so index arithmetic would not do. Both
// directions use -1 for no match.
TEST(BlockTrialEditorRules, MapsEventRandomizationChoices) {
  EXPECT_EQ(EventRandomizationCodeForChoice(0), 62);
  EXPECT_EQ(EventRandomizationCodeForChoice(1), 63);
  EXPECT_EQ(EventRandomizationCodeForChoice(2), 61);
  EXPECT_EQ(EventRandomizationCodeForChoice(-1), -1);
  EXPECT_EQ(ChoiceForEventRandomizationCode(61), 2);
  EXPECT_EQ(ChoiceForEventRandomizationCode(-1), -1);
  EXPECT_EQ(ChoiceForEventRandomizationCode(5), -1);
}

// The support note opens the web site's page, and only http or https
// addresses reach the browser.
TEST(BlockTrialEditorRules, OpensOnlyWebAddresses) {
  // The base address already ends in a slash, and the joined address must not double it.
  EXPECT_EQ(TrialPacingSupportNoteAddress("https://www.quorvel.invalid/"),
            "https://www.quorvel.invalid/support/synchronizing-trials-with-fmri");
  EXPECT_TRUE(IsBrowsableAddress("https://www.quorvel.invalid/support/synchronizing-trials-with-fmri"));
  // The scheme is matched without regard to case, and a port is accepted.
  EXPECT_TRUE(IsBrowsableAddress("HTTP://127.0.0.1:8080/x"));
  // A scheme with no host after it is refused, as are blanks and quotes inside the address.
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b", "ftp://host/x",
                              "/support", "https://x\";rm"})
    EXPECT_FALSE(IsBrowsableAddress(address)) << address;
}

}  // namespace
