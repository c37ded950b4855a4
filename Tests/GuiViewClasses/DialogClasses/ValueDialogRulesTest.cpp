// What the value dialogs' OK buttons accept.
#include "GuiViewClasses/DialogClasses/ValueDialogRules.h"

#include <gtest/gtest.h>

using namespace Quorvel;

// Accepted text is an optional minus sign and plain digits, from -2147483648 to 2147483647. Plus
// signs and surrounding blanks are refused here, although the time-limit list accepts them.
TEST(ValueDialogRules, CoordinatesReadWholeAsSigned32BitNumbers) {
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {"0", true},           {"-120", true},         {"0035", true},         {"-0", true},
      {"2147483647", true},  {"-2147483648", true},  {"2147483648", false},  {"-2147483649", false},
      {"99999999999", false}, {"184467440737095516160", false},
      {"", false},           {"-", false},           {"+5", false},          {" 5", false},
      {"5 ", false},         {"1.5", false},         {"3e2", false},         {"12px", false},
      {"1-2", false},        {"--1", false},         {"0x10", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadsAsSigned32(c.text), c.accepted) << c.text;
  // Unicode counts this character as a digit, so a digit test that follows Unicode instead of
  // ASCII would let it through.
  EXPECT_FALSE(ReadsAsSigned32(wxString::FromUTF8("\xd9\xa3")));  // an Arabic-Indic three
}

// Case and trailing blanks count as differences, and a name of blanks alone is free. The empty
// name is refused though the list does not hold it.
TEST(ValueDialogRules, TakenNamesAreComparedExactly) {
  wxStringList taken;
  taken.Add(wxT("Red"));
  taken.Add(wxT("Blue"));
  EXPECT_FALSE(IsFreeValueName("Red", taken));
  EXPECT_FALSE(IsFreeValueName("Blue", taken));
  EXPECT_TRUE(IsFreeValueName("red", taken));
  EXPECT_TRUE(IsFreeValueName("Red ", taken));
  EXPECT_TRUE(IsFreeValueName("   ", taken));
  EXPECT_FALSE(IsFreeValueName("", taken));
  EXPECT_TRUE(IsFreeValueName("Red", wxStringList()));
}
