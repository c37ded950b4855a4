// A result handed over from another thread reaches its window once, on the
// GUI thread and never inside the hand-over; a window that has gone gets nothing.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include "Kit/GuiTestSupport.h"
#include "UserInterface/UtilityClasses/GuiCompletion.h"

#include <atomic>
#include <memory>
#include <thread>

namespace {

struct Delivery {
  int runs = 0;
  bool onGuiThread = false;
  wxWindow* target = nullptr;
};

// Posts from a thread of its own, as a worker finishing its job does.
void PostFromWorker(const GuiCompletion<wxFrame>& completion, Delivery& delivery) {
  std::thread([completion, &delivery] {
    completion.Post([&delivery](wxFrame& frame) {
      ++delivery.runs;
      delivery.onGuiThread = wxThread::IsMain();
      delivery.target = &frame;
    });
  }).join();
}

TEST(GuiCompletion, ALiveWindowGetsTheResultOnceOnTheGuiThread) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner");
  Delivery delivery;
  PostFromWorker(GuiCompletion<wxFrame>(frame), delivery);
  EXPECT_EQ(delivery.runs, 0);
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return delivery.runs > 0; }, std::chrono::seconds(5)));
  testkit::PumpEvents(std::chrono::milliseconds(200));
  EXPECT_EQ(delivery.runs, 1);
  EXPECT_TRUE(delivery.onGuiThread);
  EXPECT_EQ(delivery.target, frame);
  frame->Destroy();
}

TEST(GuiCompletion, APostFromTheGuiThreadRunsOnlyAfterTheCall) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner");
  int runs = 0;
  GuiCompletion<wxFrame>(frame).Post([&runs](wxFrame&) { ++runs; });
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return runs == 1; }, std::chrono::seconds(5)));
  frame->Destroy();
}

// Gone before the result arrives, or after it was queued: nothing runs.
TEST(GuiCompletion, AWindowThatHasGoneGetsNothing) {
  for (const bool queuedFirst : {false, true}) {
    SCOPED_TRACE(queuedFirst ? "queued before the window went" : "arrived after the window went");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner");
    wxWeakRef<wxFrame> watched(frame);
    const GuiCompletion<wxFrame> completion(frame);
    Delivery delivery;
    if (queuedFirst) {
      PostFromWorker(completion, delivery);
      delete frame;  // at once: a deferred destruction would come after the queued result
    } else {
      frame->Destroy();
    }
    ASSERT_TRUE(testkit::RunEventsUntil([&] { return !watched; }, std::chrono::seconds(5)));
    if (!queuedFirst) PostFromWorker(completion, delivery);
    testkit::PumpEvents(std::chrono::milliseconds(300));
    EXPECT_EQ(delivery.runs, 0);
  }
}

// A completion whose last copy dies on a worker thread, its window still
// open, leaves the window sound.
TEST(GuiCompletion, ACopyReleasedOnAWorkerLeavesTheWindowSound) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner");
  std::thread([completion = GuiCompletion<wxFrame>(frame)]() mutable { (void)completion; }).join();
  testkit::PumpEvents(std::chrono::milliseconds(100));
  wxWeakRef<wxFrame> watched(frame);
  frame->Destroy();
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return !watched; }, std::chrono::seconds(5)));
}

}  // namespace
