#include <gtest/gtest.h>
#include <wx/utils.h>

#include "Kit/LogRecorder.h"
#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

using Halvorn::EasyRedirectMinimalErrorLog;

// Off (variable unset, verbose off): nothing shows; on with verbose logging,
// a verbose record. The switch is computed once.
TEST(LogHelpers, QuietWithoutObtrusiveDiagnostics) {
  ASSERT_FALSE(wxGetEnv("HALVORN_OBTRUSIVE_DIAGNOSTIC_LOGGING", nullptr));
  testkit::LogRecorder log;
  EXPECT_FALSE(Halvorn::IsObtrusiveDiagnosticLoggingOn());
  Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment("a");
  Halvorn::EitherLogVerboseOrLogNormalPopupMessageBasedOnEnvironment("b");
  EXPECT_TRUE(log.records.empty());
  wxLog::SetVerbose(true);
  Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment("c");
  wxLog::SetVerbose(false);
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_EQ(log.records[0].level, wxLOG_Info);
  EXPECT_FALSE(Halvorn::IsObtrusiveDiagnosticLoggingOn());
}

// Lines carry their level's prefix; the ignore prefix is tested on the whole line.
TEST(LogHelpers, CollectorPrefixesAndIgnores) {
  EasyRedirectMinimalErrorLog collector("Sorry");
  wxLog* previous = wxLog::SetActiveTarget(&collector);
  wxLogError("Sorry, an error");
  wxLogMessage("Sorry, a message");
  wxLogWarning("%s", "careful");
  wxLogMessage("%s", "100% plain");
  wxLog::SetActiveTarget(previous);
  EXPECT_EQ(std::string(collector.JoinCollectedMessages("|").utf8_str()), "Error: Sorry, an error|Warning: careful|100% plain");
}

// Joining marks the lines taken: joining again gives the same text, the next
// record starts a new list.
TEST(LogHelpers, JoinMarksTaken) {
  EasyRedirectMinimalErrorLog collector;
  EXPECT_EQ(collector.JoinCollectedMessages("\r\n"), "");
  wxLog* previous = wxLog::SetActiveTarget(&collector);
  wxLogMessage("one");
  wxLogMessage("two");
  EXPECT_EQ(collector.JoinCollectedMessages("\r\n"), "one\r\ntwo");
  EXPECT_EQ(collector.JoinCollectedMessages("\r\n"), "one\r\ntwo");
  wxLogMessage("three");
  wxLog::SetActiveTarget(previous);
  EXPECT_EQ(collector.JoinCollectedMessages("\r\n"), "three");
}

TEST(LogHelpers, ScopedRedirects) {
  testkit::LogRecorder outer;
  {
    // The handler form gets the collector at the end; nothing reaches the outer target.
    wxString seen;
    {
      ScopedErrorLogRedirect redirect("skip", [&](EasyRedirectMinimalErrorLog& c) { seen = c.JoinCollectedMessages(","); });
      wxLogMessage("skip me");
      wxLogMessage("keep");
    }
    EXPECT_EQ(seen, "keep");
    EXPECT_TRUE(outer.records.empty());
  }
  {
    // The chained form collects and still passes every record on.
    wxString seen;
    {
      ScopedErrorLogRedirect redirect([&](EasyRedirectMinimalErrorLog& c) { seen = c.JoinCollectedMessages(","); });
      wxLogMessage("both");
    }
    EXPECT_EQ(seen, "both");
    ASSERT_EQ(outer.records.size(), 1u);
    EXPECT_EQ(outer.records[0].text, "both");
  }
  EXPECT_EQ(wxLog::GetActiveTarget(), &outer);
}

TEST(LogHelpers, TimingLineAndIntegerOverride) {
  EXPECT_EQ(Halvorn::FormatTimingMessage(12, 34, "start"), "TIMING DATA: second 12,\t milli 34.\t start");
  wxSetEnv("AMBRIX_TEST_OVERRIDE", "250");
  EXPECT_EQ(GetIntegerOverrideFromEnvironment(7, "AMBRIX_TEST_OVERRIDE", true), 250);
  wxSetEnv("AMBRIX_TEST_OVERRIDE", "x");
  EXPECT_EQ(GetIntegerOverrideFromEnvironment(7, "AMBRIX_TEST_OVERRIDE", true), 7);
  wxSetEnv("AMBRIX_TEST_OVERRIDE", "99999999999");
  EXPECT_EQ(GetIntegerOverrideFromEnvironment(7, "AMBRIX_TEST_OVERRIDE", true), 7);
  wxUnsetEnv("AMBRIX_TEST_OVERRIDE");
  EXPECT_EQ(GetIntegerOverrideFromEnvironment(7, "AMBRIX_TEST_OVERRIDE", true), 7);
}
