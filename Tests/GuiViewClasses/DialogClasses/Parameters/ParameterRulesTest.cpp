/*
 * Checks the naming, limit and number-reading rules for parameters by calling them directly,
 * without opening a window. Each test walks a table of inputs and expected results, and a trace or
 * failure text names the case that broke. The refusal functions answer with the messages a user
 * would see: an empty text or an empty list means that the input is accepted.
 */
#include "GuiViewClasses/DialogClasses/Parameters/ParameterRules.h"
#include "GuiViewClasses/DialogClasses/Parameters/ParametersDialog.h"

#include <gtest/gtest.h>

using namespace Quorvel;
using namespace Quorvel::ParameterRules;

namespace {

// A free name comes back unchanged. A taken one has its trailing number raised until the result is
// free, starting at 1 when there is no number: "Param5" with 5, 6 and 7 taken gives "Param8".
TEST(MakeUniqueParamName, CountsOnFromTheTrailingNumberOrOne) {
  struct Case {
    const char* text;
    std::vector<wxString> taken;
    const char* expected;
  };
  // Leading zeros are lost in counting, so "Param09" becomes "Param9" and then "Param10". Names
  // that differ only in case do not clash. A trailing number too long to count on from is kept as
  // text and gets a 1 appended.
  const Case cases[] = {
      {"Untitled Counter Parameter", {}, "Untitled Counter Parameter"},
      {"Untitled Counter Parameter", {"Untitled Counter Parameter"}, "Untitled Counter Parameter1"},
      {"Untitled Counter Parameter", {"Untitled Counter Parameter", "Untitled Counter Parameter1"},
       "Untitled Counter Parameter2"},
      {"Param5", {"Param5"}, "Param6"},
      {"Param5", {"Param5", "Param6", "Param7"}, "Param8"},
      {"Param09", {"Param09"}, "Param9"},
      {"Param09", {"Param09", "Param9"}, "Param10"},
      {"Untitled Counter Parameter", {"untitled counter parameter"}, "Untitled Counter Parameter"},
      {"7", {"7", "8"}, "9"},
      {"Big99999999999999999999999", {"Big99999999999999999999999"}, "Big999999999999999999999991"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParametersDialog::MakeUniqueParamName(c.text, c.taken), c.expected);
  }
}

TEST(ParameterNameRules, RefuseEmptyAndBuiltInNamesAfterTrimmingTheEnd) {
  struct Case {
    const char* typed;
    const char* trimmed;
    const char* refusal;
  };
  // Leading blanks survive the trim, and trailing ones go before the name is judged, so
  // "ReactionTime " is refused like "ReactionTime". The reserved name is matched with its case, so
  // "reactiontime" passes.
  const Case cases[] = {
      {"   ", "", "A parameter name must have at least one non-whitespace character in it."},
      {"\t\n", "", "A parameter name must have at least one non-whitespace character in it."},
      {"  Score  ", "  Score", ""},
      {"ReactionTime", "ReactionTime", "Sorry, but this name is reserved for Quorvel use."},
      {"ReactionTime ", "ReactionTime", "Sorry, but this name is reserved for Quorvel use."},
      {"reactiontime", "reactiontime", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(TrimTrailingWhiteSpace(c.typed), c.trimmed);
    EXPECT_EQ(NameRefusal(TrimTrailingWhiteSpace(c.typed)), c.refusal);
  }
  const wxString& excluded = ExcludedNameCharacters();
  // ASCII has 32 punctuation characters, and all but the underscore are excluded. The loop proves
  // that those 31 are in the text; the length proves that nothing else is, such as a blank or a
  // repeated character.
  EXPECT_EQ(excluded.length(), 31u);
  for (char c = 33; c < 127; ++c)
    EXPECT_EQ(excluded.Find(c) != wxNOT_FOUND, static_cast<bool>(ispunct(c)) && c != '_') << c;
}

TEST(ParameterNameRules, CounterLimitsReportEveryBrokenRuleInOrder) {
  const wxString smaller = "Initial value cannot be smaller than minimum!";
  const wxString larger = "Initial value cannot be larger than maximum!";
  const wxString order = "Maximum value must be larger than minimum value!";
  struct Case {
    int initial;
    bool hasMinimum;
    int minimum;
    bool hasMaximum;
    int maximum;
    std::vector<wxString> refusals;
  };
  // A limit counts only when its flag is set, and the order rule needs both. With 50, minimum 100
  // and maximum 10 all three rules break: 50 is below 100, 50 is above 10, and 10 is not larger
  // than 100. Equal limits are refused as well, even when the initial value matches them.
  const Case cases[] = {
      {100, true, 100, true, 100, {order}},
      {0, true, 100, true, 100, {smaller, order}},
      {0, false, 100, true, 100, {}},
      {200, false, 100, true, 100, {larger}},
      {50, true, 100, true, 10, {smaller, larger, order}},
      {5, true, 0, true, 10, {}},
      {-5, false, 0, false, -10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial);
    EXPECT_EQ(CounterRefusals(c.initial, c.hasMinimum, c.minimum, c.hasMaximum, c.maximum), c.refusals);
  }
}

TEST(ParameterNameRules, NumberFieldsReadLikeTheCLibrary) {
  // Leading blanks and a sign are accepted, and reading stops at the first character that does not
  // fit, so "12abc" gives 12 and "1.9" gives 1. Text without digits gives 0. Values beyond the
  // range of int stop at INT_MAX or INT_MIN and do not wrap.
  const std::pair<const char*, int> cases[] = {
      {"42", 42},   {"  -7", -7},  {"+3", 3},          {"12abc", 12},          {"", 0},
      {"abc", 0},   {"1.9", 1},    {"-", 0},           {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
      {"2147483647", INT_MAX},     {"-2147483648", INT_MIN},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadNumberField(text), value) << '"' << text << '"';
}

}  // namespace
