#include <gtest/gtest.h>
#include <wx/timer.h>

#include "AppMain/wxAppASIO.h"
#include "Kit/GuiTestSupport.h"

using Halvorn::wxDocManagerASIO;

namespace {

// Counts the handlers the document manager's layer runs.
struct PollCounter {
  explicit PollCounter(wxDocManagerASIO& manager) : manager(manager) {}
  void Post() {
    manager.GetLayer().Post([this] { ++ran; });
  }
  wxDocManagerASIO& manager;
  int ran = 0;
};

}  // namespace

// With a period, the timer polls the layer on the GUI thread.
TEST(DocManagerASIO, TimerPollsTheLayer) {
  wxDocManagerASIO manager(1, true, 20);
  EXPECT_TRUE(manager.HasPollTimer());
  PollCounter counter(manager);
  counter.Post();
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return counter.ran == 1; }));
}

// A period of 0 makes no timer: only events processed by the manager poll.
TEST(DocManagerASIO, NoTimerPollsOnlyOnEvents) {
  wxDocManagerASIO manager(1, true, 0);
  EXPECT_FALSE(manager.HasPollTimer());
  PollCounter counter(manager);
  counter.Post();
  testkit::PumpEvents(std::chrono::milliseconds(100));
  EXPECT_EQ(counter.ran, 0);
  wxCommandEvent event(wxEVT_MENU, wxID_ANY);
  manager.ProcessEvent(event);
  EXPECT_EQ(counter.ran, 1);
}

// While polling is off (a run in progress) nothing reaches the layer, not even
// from a timer event already queued; switching it on resumes.
TEST(DocManagerASIO, PollingSwitchedOffDuringARun) {
  wxDocManagerASIO manager(1, true, 20);
  PollCounter counter(manager);
  manager.EnablePolling(false);
  counter.Post();
  wxTimer timer(&manager, wxDocManagerASIO::ID_POLL_TIMER);
  wxTimerEvent queued(timer);
  manager.SafelyProcessEvent(queued);
  testkit::PumpEvents(std::chrono::milliseconds(100));
  EXPECT_EQ(counter.ran, 0);
  manager.EnablePolling(true);
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return counter.ran == 1; }));
}
