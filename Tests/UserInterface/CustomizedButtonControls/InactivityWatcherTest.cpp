/*
 * Feeds a WindowSurveillorThatWaitsForInactivity real key, button, motion and wheel input and
 * counts how often its callback runs. SetUp gives a pad the keyboard, Watch then builds a watcher
 * on that pad, and the test starts it and pumps events, because time and input only take effect
 * while the event loop runs. The callback adds to calls, while handlers on the pad count keys and
 * passive mouse events separately. That second set of counts tells input the watcher ignored from
 * input that never reached the window.
 */
#include "UserInterface/CustomizedButtonControls/WindowSurveillorThatWaitsForInactivity.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"
#include "Kit/X11Windows.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <thread>

// Last: its macros would clash with the names of the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using Halvorn::WindowSurveillorThatWaitsForInactivity;
using std::chrono::milliseconds;

// Milliseconds of quiet handed to the watcher. The waits are derived from it, for example 500 ms
// for five thresholds and 25 ms between typed keys, so changing it scales the pauses but not the
// fixed 3000 ms limits.
const int kThreshold = 100;

// A window that takes the keyboard, with no behaviour of its own on the
// buttons (no context menu, no paste) to disturb what the watcher sees.
class Pad : public wxWindow {
 public:
  explicit Pad(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 120), wxWANTS_CHARS) {}
  bool AcceptsFocus() const override { return true; }
};

// One notch of the wheel: X has no wheel events, only the presses of
// buttons 4 and 5, as a mouse sends them.
void TurnWheel() {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  // Button 5 is pressed and released as a pair; a press alone would leave the button held down on
  // the server for later input.
  XTestFakeButtonEvent(display, 5, True, CurrentTime);
  XTestFakeButtonEvent(display, 5, False, CurrentTime);
  // Waits until the server has handled both requests before the connection that sent them is
  // closed.
  XSync(display, False);
  XCloseDisplay(display);
}

class InactivityWatcherTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "watch", wxPoint(100, 100), wxSize(300, 200));
    pad = new Pad(frame);
    // Skip lets the key go on to further handlers after it is counted; without it this handler
    // would end the processing of the event.
    pad->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      ++keysReceived;
      event.Skip();
    });
    for (const wxEventTypeTag<wxMouseEvent>& passive : {wxEVT_MOTION, wxEVT_MOUSEWHEEL, wxEVT_ENTER_WINDOW})
      pad->Bind(passive, [this](wxMouseEvent& event) {
        ++passiveReceived[event.GetEventType()];
        event.Skip();
      });
    frame->Show();
    // The click that gives the pad the keyboard comes before any watcher.
    testkit::Click(pad);
    ASSERT_TRUE(testkit::RunEventsUntil([this] { return wxWindow::FindFocus() == pad; })) << "the pad took no focus";
  }
  void TearDown() override {
    // The watcher was given the pad, so it is destroyed while the pad still exists. Destroying the
    // frame is deferred by wxWidgets, and the pumping afterwards lets the frame and its child
    // really go before the next test.
    watcher.reset();
    frame->Destroy();
    testkit::PumpEvents();
  }
  // Builds the watcher but does not start it; a test calls Start itself. The count goes up before
  // the extra action runs, so a slow action is already included in calls.
  void Watch(std::function<void()> extra = {}) {
    watcher = std::make_unique<WindowSurveillorThatWaitsForInactivity>(pad, kThreshold, [this, extra] {
      ++calls;
      if (extra) extra();
    });
  }
  // Key presses closer together than the threshold, for a while.
  void TypeSteadily(milliseconds duration) {
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
      // A failed assertion here leaves only this helper, not the calling test, though the test is
      // still marked as failed.
      ASSERT_TRUE(testkit::TypeKey("a"));
      testkit::PumpEvents(milliseconds(kThreshold / 4));
    }
  }
  wxPoint OnPad(int x, int y) const { return pad->ClientToScreen(wxPoint(x, y)); }

  wxFrame* frame = nullptr;
  Pad* pad = nullptr;
  std::unique_ptr<WindowSurveillorThatWaitsForInactivity> watcher;
  int calls = 0;
  int keysReceived = 0;
  std::map<wxEventType, int> passiveReceived;
};

TEST_F(InactivityWatcherTest, NewWatcherIsArmedAndFiresOncePerPause) {
  Watch();
  watcher->Start();
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return calls == 1; }, milliseconds(3000)));
  // Five more thresholds without input would give a repeating watcher time for several further
  // callbacks.
  testkit::PumpEvents(milliseconds(kThreshold * 5));
  EXPECT_EQ(calls, 1) << "nothing re-armed it";
}

TEST_F(InactivityWatcherTest, SteadyTypingPostponesTheCallbackUntilThePause) {
  Watch();
  watcher->Start();
  // Typing lasts 800 ms, eight times the threshold, with pauses of about 25 ms, so a watcher that
  // keys did not postpone would have fired before the check for 0.
  TypeSteadily(milliseconds(kThreshold * 8));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return calls == 1; }, milliseconds(3000)));
  testkit::PumpEvents(milliseconds(kThreshold * 5));
  EXPECT_EQ(calls, 1);
  EXPECT_GT(keysReceived, 4) << "the watched window still gets its keys";
}

TEST_F(InactivityWatcherTest, KeysAndButtonsRearmButMotionAndWheelDoNot) {
  Watch();
  watcher->Start();
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return calls == 1; }, milliseconds(3000)));
  wxUIActionSimulator mouse;
  // From outside the window onto it.
  mouse.MouseMove(frame->GetScreenRect().GetTopLeft() - wxPoint(40, 40));
  testkit::PumpEvents();
  for (int step = 0; step < 5; ++step) {
    // The five points run from (20, 40) to (140, 80), within the size the pad asks for.
    mouse.MouseMove(OnPad(20 + 30 * step, 40 + 10 * step));
    testkit::PumpEvents(milliseconds(20));
  }
  TurnWheel();
  testkit::PumpEvents(milliseconds(kThreshold * 5));
  // The watcher has already fired once, so a second callback here could only mean that motion,
  // entering or the wheel had re-armed it.
  EXPECT_EQ(calls, 1);
  EXPECT_GT(passiveReceived[wxEVT_MOTION], 0) << "the pointer moved over the window";
  EXPECT_GT(passiveReceived[wxEVT_ENTER_WINDOW], 0);
  EXPECT_GT(passiveReceived[wxEVT_MOUSEWHEEL], 0) << "the wheel turned over the window";

  struct Activity {
    const char* what;
    std::function<void()> act;
  };
  const Activity activities[] = {
      {"left click", [&] { mouse.MouseClick(wxMOUSE_BTN_LEFT); }},
      {"right click", [&] { mouse.MouseClick(wxMOUSE_BTN_RIGHT); }},
      {"middle double click", [&] { mouse.MouseDblClick(wxMOUSE_BTN_MIDDLE); }},
      {"typed key", [&] { testkit::TypeKey("a"); }},
  };
  int expected = 1;
  // Each activity starts from a watcher that has already fired, so expected climbs from 1 to 5
  // over the four entries. The extra 300 ms after each callback catches a second one, such as from
  // the several button events of the double click.
  for (const Activity& activity : activities) {
    SCOPED_TRACE(activity.what);
    activity.act();
    ++expected;
    EXPECT_TRUE(testkit::RunEventsUntil([&] { return calls == expected; }, milliseconds(3000)));
    testkit::PumpEvents(milliseconds(kThreshold * 3));
    EXPECT_EQ(calls, expected) << "one activity, one callback";
  }
}

TEST_F(InactivityWatcherTest, StopHaltsTheTicks) {
  Watch();
  watcher->Start();
  // No events are pumped between Start and this call, so the callback cannot have run before
  // watching is switched off.
  watcher->SetWatching(false);
  testkit::PumpEvents(milliseconds(kThreshold * 4));
  EXPECT_EQ(calls, 0);
  watcher->SetWatching(true);
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return calls == 1; }, milliseconds(3000)));
}

TEST_F(InactivityWatcherTest, CallbackSlowerThanTheThresholdStopsTheWatcherForGood) {
  // The callback blocks for 160 ms against a threshold of 100, which is what puts the watcher into
  // its permanent stop.
  Watch([] { std::this_thread::sleep_for(milliseconds(kThreshold + 60)); });
  watcher->Start();
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return calls == 1; }, milliseconds(3000)));
  EXPECT_TRUE(watcher->IsStoppedForGood());
  ASSERT_TRUE(testkit::TypeKey("a"));
  testkit::PumpEvents();
  // Neither the key above nor a full Stop and Start may revive the watcher, so the count must
  // still be 1 after another 500 ms.
  watcher->Stop();
  watcher->Start();
  testkit::PumpEvents(milliseconds(kThreshold * 5));
  EXPECT_EQ(calls, 1);
}

}  // namespace
