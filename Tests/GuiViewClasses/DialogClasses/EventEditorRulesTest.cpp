// The event editor's rules without its window: end options, the time-limit
// label, the fixed limit typed as text and the pool labels.
#include <gtest/gtest.h>

#include "GuiViewClasses/DialogClasses/EventEditorRules.h"

using namespace Quorvel;

namespace {

EndOptions Options(const char* ticked) {
  const std::string t(ticked);
  return EndOptions{t.find('I') != std::string::npos, t.find('A') != std::string::npos,
                    t.find('C') != std::string::npos, t.find('T') != std::string::npos};
}

// Writes the letters in the fixed order I, A, C, T, so an expected string must keep that order
// too: "CT" can match, "TC" cannot.
std::string Ticked(const EndOptions& o) {
  return std::string(o.immediately ? "I" : "") + (o.anyResponse ? "A" : "") + (o.correctResponse ? "C" : "") +
         (o.timeLimit ? "T" : "");
}

// The state after the click (the box already toggled) becomes the one shown.
TEST(EventEditorRules, EndOptionClicks) {
  struct Case {
    const char* afterToggle;
    EndOption clicked;
    bool accepted;
    const char* shown;
  };
  // In the row "ACT" with CorrectResponse clicked, C has just joined A and T; the two response
  // options exclude each other, so A goes and T stays, giving "CT". An empty first column is the
  // last tick being removed, which is turned down and put back.
  const Case cases[] = {
      {"", EndOption::TimeLimit, false, "T"},
      {"", EndOption::AnyResponse, false, "A"},
      {"IACT", EndOption::Immediately, true, "I"},
      {"IA", EndOption::AnyResponse, true, "A"},
      {"ACT", EndOption::CorrectResponse, true, "CT"},
      {"ACT", EndOption::AnyResponse, true, "AT"},
      {"IT", EndOption::TimeLimit, true, "T"},
      {"A", EndOption::TimeLimit, true, "A"},
  };
  for (const Case& c : cases) {
    EndOptions options = Options(c.afterToggle);
    EXPECT_EQ(ApplyEndOptionClick(options, c.clicked), c.accepted) << c.afterToggle;
    EXPECT_EQ(Ticked(options), c.shown) << c.afterToggle;
  }
}

// Only a ticked response option changes the wording: "IT" reads like "T" alone.
TEST(EventEditorRules, TimeLimitLabelAndFixedValue) {
  EXPECT_EQ(TimeLimitLabel(Options("T")), "Only after a time limit. The time limit is:");
  EXPECT_EQ(TimeLimitLabel(Options("IT")), "Only after a time limit. The time limit is:");
  EXPECT_EQ(TimeLimitLabel(Options("AT")), "...or a time limit, whichever happens first. The time limit is:");
  EXPECT_EQ(TimeLimitLabel(Options("C")), "...or a time limit, whichever happens first. The time limit is:");

  // Leading blanks and a plus are skipped and reading stops at the first character that is no
  // digit, so "12abc3" gives 12. Too large a number stops at 2147483647, the top of a 32-bit int.
  const std::pair<const char*, int> texts[] = {
      {"250 ms", 250}, {"  +75", 75},  {"abc", 0},  {"", 0},           {"-250", 0},
      {"- 5", 0},      {"12abc3", 12}, {"99999999999", 2147483647}, {"2147483647", 2147483647},
  };
  for (const auto& [text, ms] : texts) EXPECT_EQ(ParseFixedTimeLimitMs(text), ms) << text;
}

TEST(EventEditorRules, PoolLabelsByPlugIn) {
  EXPECT_EQ(PoolLabelForListItems(330), "For the following text item(s):");
  EXPECT_EQ(PoolLabelForListItems(310), "For the following sound file(s):");
  EXPECT_EQ(PoolLabelForListItems(311), "For the following audio file(s):");
  EXPECT_EQ(PoolLabelForListItems(320), "For the following movie file(s):");
  EXPECT_EQ(PoolLabelForListItems(300), "For the following picture file(s):");
  EXPECT_EQ(PoolLabelForListItems(341), "For the following picture file(s):");
}

}  // namespace
