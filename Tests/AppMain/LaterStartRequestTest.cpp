// What a later start sends the running program, and what the running
// program accepts of it.
#include <gtest/gtest.h>

#include "AppMain/SingleInstance.h"
#include "LaterStartRequests.h"

using Quorvel::FormatLaterStartRequest;
using Quorvel::LaterStartRequest;
using Quorvel::ParseLaterStartRequest;

// Only a task code (1 to 8 decimal digits) travels; any other task id of the
// command line asks only to come forward, and "noupload" goes with a code alone.
TEST(LaterStartRequest, CarriesOnlyATaskCodeFromTheCommandLine) {
  struct Case {
    int32_t taskId;
    bool noUpload;
    LaterStartRequest expected;
  };
  const Case cases[] = {
      {-1, false, {}},
      {-1, true, {}},
      {61894341, false, Code(61894341)},
      {61894341, true, Code(61894341, true)},
      {99999999, false, Code(99999999)},
      {123, false, Code(123)},
      {0, false, Code(0)},
      {100000000, false, {}},
      {-5, true, {}},
      {INT32_MAX, false, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LaterStartRequest::FromCommandLine(c.taskId, c.noUpload), c.expected) << c.taskId;
}

TEST(LaterStartRequest, ComesBackAsItWasSent) {
  for (const LaterStartRequest& request : {LaterStartRequest{}, Code(61894341), Code(7, true), Code(0)}) {
    const std::string line = FormatLaterStartRequest(request);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(ParseLaterStartRequest(line.substr(0, line.size() - 1)), request) << line;
  }
  EXPECT_EQ(ParseLaterStartRequest("start-task 00000042"), Code(42));
}

// Whatever else reaches the socket is no request: a code that is no task
// code never gets into the wizard.
TEST(LaterStartRequest, RefusesAnythingElse) {
  for (const char* line :
       {"", "come-forward ", "Come-forward", "come-forward noupload", "start-task", "start-task ", "start-task 123456789",
        "start-task -1", "start-task +1", "start-task 12a", "start-task 0x10", "start-task  1", "start-task 1 ",
        "start-task 1 noupload noupload", "start-task 1 NOUPLOAD", "start-task noupload", "start-task 1\r",
        "start-task 1\tnoupload", "start-task \xd9\xa1", "start-task 1;rm", "start-task 1\n"})
    EXPECT_FALSE(ParseLaterStartRequest(line).has_value()) << line;
}
