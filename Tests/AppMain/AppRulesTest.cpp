#include <gtest/gtest.h>

#include "AppMain/PreferencesConfig.h"
#include "AppMain/QVApp.h"
#include "AppMain/SplashScreen.h"

using Quorvel::QVApp;

// Only the four known assertions of wxWidgets' Mac sources are ignored, each by
// exact file, line and message.
TEST(AppRules, IgnoredAssertions) {
  struct Case {
    const char* file;
    int line;
    const char* message;
    bool ignored;
  } cases[] = {
      {"../src/mac/carbon/font.cpp", 488, "couldn't modify ATSU style", true},
      {"../src/mac/carbon/font.cpp", 489, "couldn't modify ATSU style", false},
      {"../src/mac/carbon/graphics.cpp", 779, "couldn't modify ATSU style", true},
      {"../src/osx/carbon/font.cpp", 463, "Point size should not be zero.", true},
      {"/build/wx/src/osx/carbon/font.cpp", 453, "Point size should not be zero.", true},
      {"/build/wx/src/osx/carbon/font.cpp", 463, "Point size should not be zero.", false},
      {"../src/MAC/carbon/font.cpp", 488, "couldn't modify ATSU style", false},
      {"../src/mac/carbon/font.cpp", 488, "Couldn't modify ATSU style", false},
  };
  for (const auto& c : cases) EXPECT_EQ(QVApp::IsIgnoredAssertion(c.file, c.line, c.message), c.ignored) << c.file << c.line;
  EXPECT_EQ(QVApp::FormatAssertion("a.cpp", 7, "f", "x > 0", "bad"), "a.cpp - line 7 - func f - cond [[ x > 0 ]] - msg: bad");
}

// The polling override must be an unsigned number that fits the timer's int.
TEST(AppRules, PollingPeriodOverride) {
  struct Case {
    const char* text;
    unsigned period;
    bool valid;
  } cases[] = {{"250", 250, true}, {"0", 0, true}, {"abc", 1000, false}, {"-5", 1000, false},
               {"", 1000, false},  {"2147483647", 2147483647u, true}, {"2147483648", 1000, false},
               {"99999999999", 1000, false}};
  for (const auto& c : cases) {
    bool valid = !c.valid;
    EXPECT_EQ(QVApp::ParsePollingPeriod(c.text, &valid), c.period) << c.text;
    EXPECT_EQ(valid, c.valid) << c.text;
  }
}

// Repeats of a "fileN=" line are found wherever they stand, inside a later
// [group] too; "file10=" is another key, and a line must begin with the key.
TEST(AppRules, RepeatedFileHistoryLines) {
  struct Case {
    std::vector<wxString> lines;
    std::vector<size_t> repeats;
  } cases[] = {
      {{"file1=a", "file1=b"}, {1}},
      {{"file1=a", "file1=b", "file1=c"}, {1, 2}},
      {{"file1=a", "file10=x"}, {}},
      {{"file1=a", "file2=b", "file2=c", "file1=d"}, {2, 3}},
      {{"file1=a", "[Group]", "file1=b"}, {2}},
      {{"[Group]", "file1=a", "file1=b"}, {2}},
      {{"file2=a", "[One]", "file1=b", "[Two]", "file2=c", "file1=d"}, {4, 5}},
      {{" file1=a", "file1=b"}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Quorvel::FindRepeatedFileHistoryLines(c.lines), c.repeats);
}

// The progress text sits centred in the band, or at its top edge when taller.
TEST(AppRules, SplashTextPosition) {
  EXPECT_EQ(Quorvel::QVSplashScreen::TextPosition(280, 35, 15), wxPoint(5, 255));
  EXPECT_EQ(Quorvel::QVSplashScreen::TextPosition(280, 35, 35), wxPoint(5, 245));
  EXPECT_EQ(Quorvel::QVSplashScreen::TextPosition(280, 35, 50), wxPoint(5, 245));
}
