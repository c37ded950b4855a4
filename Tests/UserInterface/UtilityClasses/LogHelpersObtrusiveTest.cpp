#include <gtest/gtest.h>

#include "LogRecorder.h"
#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

// With the variable set to any value, even "0", both helpers pop up with the prefix.
TEST(ObtrusiveDiagnostics, VariableSetMakesPopUps) {
  LogRecorder log;
  EXPECT_TRUE(Halvorn::IsObtrusiveDiagnosticLoggingOn());
  Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment("disk 100% full");
  Halvorn::EitherLogVerboseOrLogNormalPopupMessageBasedOnEnvironment("period 250");
  ASSERT_EQ(log.records.size(), 2u);
  EXPECT_EQ(log.records[0], std::make_pair(wxLogLevel(wxLOG_Error), wxString("[OBTRUSIVE] disk 100% full")));
  EXPECT_EQ(log.records[1], std::make_pair(wxLogLevel(wxLOG_Message), wxString("[OBTRUSIVE] period 250")));
}
