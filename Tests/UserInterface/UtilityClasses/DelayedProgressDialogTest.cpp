#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/progdlg.h>

#include "Kit/GuiTestSupport.h"
#include "UserInterface/UtilityClasses/DelayedProgressDialog.h"
#include "QVExperiment.h"
#include "QVStimList.h"

namespace {

wxGenericProgressDialog* FindProgressDialog() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxGenericProgressDialog*>(window)) return dialog;
  return nullptr;
}

TEST(DelayedProgressDialogTest, ARangeBelowOneCountsAsOne) {
  DelayedProgressDialog progress(2, 60000, nullptr, "Checking", 0);
  EXPECT_EQ(progress.GetRange(), 1);
  progress.SetRange(-5);
  EXPECT_EQ(progress.GetRange(), 1);
}

// A pass quicker than the delay shows nothing.
TEST(DelayedProgressDialogTest, NoDialogBeforeTheDelay) {
  DelayedProgressDialog progress(3, 60000, nullptr, "Checking", 10);
  progress.Update(5, "half");
  progress.Advance(2);
  EXPECT_EQ(progress.GetValue(), 7);
  EXPECT_EQ(progress.GetMessage(), "half");
  EXPECT_FALSE(progress.IsDialogShown());
  EXPECT_EQ(FindProgressDialog(), nullptr);
}

// Once the delay has passed the next update shows the progress dialog,
// with the value and message so far; closing removes it.
TEST(DelayedProgressDialogTest, ShowsTheDialogOnceTheDelayHasPassed) {
  // As in the program, an event loop runs; without one the dialog would make its own.
  wxEventLoop loop;
  wxEventLoopActivator activate(&loop);
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Owner");
  frame->Show();
  {
    DelayedProgressDialog progress(3, 0, frame, "Checking files", 4);
    progress.Update(1, "Checking a.png");
    ASSERT_TRUE(progress.IsDialogShown());
    wxGenericProgressDialog* dialog = FindProgressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Checking files");
    EXPECT_EQ(dialog->GetValue(), 1);
    EXPECT_EQ(dialog->GetRange(), 4);
    progress.ExtendRange(2);
    EXPECT_EQ(dialog->GetRange(), 6);
    EXPECT_FALSE(progress.WasCancelled());
    progress.Close();
    EXPECT_FALSE(progress.IsDialogShown());
  }
  testkit::PumpEvents();
  EXPECT_EQ(FindProgressDialog(), nullptr);
  frame->Destroy();
  testkit::PumpEvents();
}

// After Close nothing changes any more and the pass counts as cancelled.
TEST(DelayedProgressDialogTest, ClosedIgnoresUpdates) {
  DelayedProgressDialog progress(2, 0, nullptr, "Counting", 5);
  progress.Close();
  progress.Update(3, "late");
  progress.SetRange(50);
  EXPECT_EQ(progress.GetValue(), 0);
  EXPECT_EQ(progress.GetRange(), 5);
  EXPECT_TRUE(progress.WasCancelled());
  EXPECT_FALSE(progress.IsDialogShown());
}

}  // namespace

// The model's long passes report into the dialog.
TEST(DelayedProgressDialogTest, TakesTheModelsProgress) {
  DelayedProgressDialog progress(2, 60000, nullptr, "Checking", 1);
  Quorvel::QVExperiment experiment;
  Quorvel::QVStimList list(&experiment, 300);
  for (const char* path : {"/a.png", "/b.png", "/a.png"}) list.AddFileItem(path);
  list.RecalculateDuplicationCountsOnEachItem(&progress);
  EXPECT_EQ(progress.GetRange(), 6);
  EXPECT_EQ(progress.GetValue(), 6);
}
