// What the trial-variable editor reads from its time-limit text, and the
// scope codes its level-selection pages load and save.
#include "GuiViewClasses/DialogClasses/TrialVariableRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

using namespace Quorvel;

// One refused piece discards the whole reading: "10, abc, 30" gives no values, not 10 alone.
// Commas and line breaks both separate, and blank pieces are skipped, but a space inside a piece
// does not separate, so "1 000" is refused whole.
TEST(TrialVariableRules, TimeLimitTextReadsAsWholeNumbersOrNamesTheRefusedPiece) {
  struct Case {
    const char* text;
    std::vector<int> values;
    // The refused piece without its surrounding blanks, or empty when the text is accepted.
    const char* refused;
  };
  const Case cases[] = {
      {"10,20,30", {10, 20, 30}, ""},
      {" 10 ,\t20 , ,30,", {10, 20, 30}, ""},
      {"-5,+7,007", {-5, 7, 7}, ""},
      {"10\n20", {10, 20}, ""},
      {"10\r\n20,\n30", {10, 20, 30}, ""},
      {"10, abc, 30", {}, "abc"},
      {"10,1.5,30", {}, "1.5"},
      {"-2147483648,2147483647", {INT_MIN, INT_MAX}, ""},
      {"10,2147483648", {}, "2147483648"},
      {"-2147483649", {}, "-2147483649"},
      {"99999999999999999999", {}, "99999999999999999999"},
      {"1 000", {}, "1 000"},
      {"+,5", {}, "+"},
      {"0x10", {}, "0x10"},
      {"", {}, ""},
      {" , \n ", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const IntegerLevelsReading reading = ReadIntegerLevels(c.text);
    EXPECT_EQ(reading.values, c.values);
    EXPECT_EQ(reading.refusedPiece, c.refused);
    // Acceptance depends on the refused piece alone: blank text is accepted although it yields no
    // values.
    EXPECT_EQ(reading.Accepted(), std::string(c.refused).empty());
  }
}

TEST(TrialVariableRules, ScopeOfRandomWithoutReplacementKeepsTheFeedbackRepeat) {
  using namespace LevelSelectionScopes;
  struct Load {
    int scope;
    std::optional<int> index;
    bool feedbackApplies;
    bool again;
  };
  // Scopes 3 and 4 share choice 3 and differ only in the repeat flag, so without that flag a
  // loaded 4 would be saved as 3.
  const Load loads[] = {{0, 0, false, false}, {1, 1, false, false}, {2, 2, false, false},
                        {3, 3, true, false},  {4, 3, true, true},   {5, std::nullopt, false, false},
                        {-1, std::nullopt, false, false}};
  for (const Load& l : loads) {
    SCOPED_TRACE(l.scope);
    EXPECT_EQ(RandNoReplChoiceIndex(l.scope), l.index);
    EXPECT_EQ(RandNoReplFeedbackApplies(l.scope), l.feedbackApplies);
    EXPECT_EQ(RandNoReplRandomizesAgain(l.scope), l.again);
    // What loads saves back unchanged.
    if (l.index) {
      EXPECT_EQ(RandNoReplScopeToSave(*l.index, l.again), l.scope);
    }
  }
  // The feedback repeat counts for "Each trial" only.
  EXPECT_EQ(RandNoReplScopeToSave(2, true), 2);
  // The sequential mapping ends at 3, so 4 has no choice here.
  EXPECT_EQ(SequentialChoiceIndex(4), std::nullopt);
  EXPECT_EQ(SequentialChoiceIndex(3), 3);
}

TEST(TrialVariableRules, PerRunOrPerGroupScopes) {
  using namespace LevelSelectionScopes;
  // An empty optional compares unequal to false, so this also tells per group from an unknown
  // scope.
  EXPECT_EQ(PerRunFromScope(0), false);
  // Loading folds 1 to 4 into one answer while saving writes 1, so a 3 passed through both
  // functions comes back as 1.
  for (int scope : {1, 2, 3, 4}) EXPECT_EQ(PerRunFromScope(scope), true) << scope;
  EXPECT_EQ(PerRunFromScope(5), std::nullopt);
  EXPECT_EQ(PerRunFromScope(-1), std::nullopt);
  EXPECT_EQ(ScopeOfPerRun(true), 1);
  EXPECT_EQ(ScopeOfPerRun(false), 0);
}
