#include <gtest/gtest.h>

#include "Kit/LogRecorder.h"
#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

// With the variable set to any value, even "0", both helpers pop up with the prefix.
TEST(ObtrusiveDiagnostics, VariableSetMakesPopUps) {
  testkit::LogRecorder log;
  EXPECT_TRUE(Halvorn::IsObtrusiveDiagnosticLoggingOn());
  Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment("disk 100% full");
  Halvorn::EitherLogVerboseOrLogNormalPopupMessageBasedOnEnvironment("period 250");
  ASSERT_EQ(log.records.size(), 2u);
  EXPECT_TRUE(log.Has(wxLOG_Error, "[OBTRUSIVE] disk 100% full"));
  EXPECT_TRUE(log.Has(wxLOG_Message, "[OBTRUSIVE] period 250"));
}
