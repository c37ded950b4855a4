#include "UserInterface/CustomizedButtonControls/WindowSurveillorThatWaitsForInactivity.h"

#include "Kit/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using Halvorn::WindowSurveillorThatWaitsForInactivity;
using std::chrono::milliseconds;

const int kThreshold = 100;

class InactivityWatcherTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "watch", wxPoint(100, 100), wxSize(300, 200));
    text = new wxTextCtrl(frame, wxID_ANY);
    text->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      ++keysReceived;
      event.Skip();
    });
    frame->Show();
    testkit::PumpEvents();
  }
  void TearDown() override {
    watcher.reset();
    frame->Destroy();
    testkit::PumpEvents();
  }
  void Watch(std::function<void()> extra = {}) {
    watcher = std::make_unique<WindowSurveillorThatWaitsForInactivity>(text, kThreshold, [this, extra] {
      ++calls;
      if (extra) extra();
    });
  }
  void Send(wxEventType type) {
    if (type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP || type == wxEVT_CHAR) {
      wxKeyEvent key(type);
      key.m_keyCode = 'a';
      key.SetEventObject(text);
      text->GetEventHandler()->ProcessEvent(key);
    } else {
      wxMouseEvent mouse(type);
      mouse.SetEventObject(text);
      text->GetEventHandler()->ProcessEvent(mouse);
    }
  }
  // Key presses closer together than the threshold, for a while.
  void TypeSteadily(milliseconds duration) {
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
      Send(wxEVT_KEY_DOWN);
      testkit::PumpEvents(milliseconds(kThreshold / 4));
    }
  }

  wxFrame* frame = nullptr;
  wxTextCtrl* text = nullptr;
  std::unique_ptr<WindowSurveillorThatWaitsForInactivity> watcher;
  int calls = 0;
  int keysReceived = 0;
};

TEST_F(InactivityWatcherTest, NewWatcherIsArmedAndFiresOncePerPause) {
  Watch();
  watcher->Start();
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return calls == 1; }, milliseconds(3000)));
  testkit::PumpEvents(milliseconds(kThreshold * 5));
  EXPECT_EQ(calls, 1) << "nothing re-armed it";
}

TEST_F(InactivityWatcherTest, SteadyTypingPostponesTheCallbackUntilThePause) {
  Watch();
  watcher->Start();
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
  Send(wxEVT_MOTION);
  Send(wxEVT_MOUSEWHEEL);
  Send(wxEVT_ENTER_WINDOW);
  testkit::PumpEvents(milliseconds(kThreshold * 5));
  EXPECT_EQ(calls, 1);
  int expected = 1;
  for (wxEventType activity :
       std::initializer_list<wxEventType>{wxEVT_LEFT_DOWN, wxEVT_RIGHT_UP, wxEVT_MIDDLE_DCLICK, wxEVT_CHAR}) {
    Send(activity);
    ++expected;
    EXPECT_TRUE(testkit::RunEventsUntil([&] { return calls == expected; }, milliseconds(3000)));
  }
}

TEST_F(InactivityWatcherTest, StopHaltsTheTicks) {
  Watch();
  watcher->Start();
  watcher->SetWatching(false);
  testkit::PumpEvents(milliseconds(kThreshold * 4));
  EXPECT_EQ(calls, 0);
  watcher->SetWatching(true);
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return calls == 1; }, milliseconds(3000)));
}

TEST_F(InactivityWatcherTest, CallbackSlowerThanTheThresholdStopsTheWatcherForGood) {
  Watch([] { std::this_thread::sleep_for(milliseconds(kThreshold + 60)); });
  watcher->Start();
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return calls == 1; }, milliseconds(3000)));
  EXPECT_TRUE(watcher->IsStoppedForGood());
  Send(wxEVT_KEY_DOWN);
  watcher->Stop();
  watcher->Start();
  testkit::PumpEvents(milliseconds(kThreshold * 5));
  EXPECT_EQ(calls, 1);
}

}  // namespace
