/*
 * Checks that a list box can bring back its selection after being cleared and refilled. The list
 * keeps a remembered index apart from its current selection: SetSelection and user clicks set it,
 * Clear leaves it alone, and RestoreSelection turns it into a new selection according to a mode.
 * The tests therefore follow one order: fill, select, refill, restore.
 */
#include "UserInterface/CustomizedButtonControls/AugmentedListBox.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

class AugmentedListBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(100, 100), wxSize(300, 300));
    list = new AugmentedListBox(frame, wxID_ANY, wxDefaultPosition, wxSize(280, 260), wxArrayString());
    frame->Show();
    testkit::PumpEvents();
  }
  void TearDown() override {
    frame->Destroy();
    testkit::PumpEvents();
  }
  // Clearing drops the selection but not the remembered index, which is what lets a restore after
  // the refill work.
  void Fill(int count) {
    list->Clear();
    for (int i = 0; i < count; ++i) list->Append(wxString::Format("<b>item</b> %d", i));
  }

  wxFrame* frame = nullptr;
  AugmentedListBox* list = nullptr;
};

TEST_F(AugmentedListBoxTest, NothingIsRememberedBeforeTheFirstSelection) {
  EXPECT_EQ(list->GetRememberedIndex(), -1);
  Fill(3);
  list->RestoreSelection(AugmentedListBox::RestoreRemembered);
  EXPECT_EQ(list->GetSelection(), 2) << "a remembered -1 is past the end";
}

// Remembered index, refill size, mode -> selection after the restore.
TEST_F(AugmentedListBoxTest, RestoreAfterARefill) {
  struct Case {
    int remembered, refill, mode, expected;
  };
  // Mode 0 returns to the remembered index, cut down to the last item: 5 in a list of 3 becomes 2,
  // while 1 stays 1. Mode 1 takes item 0 and mode 2 the last item. With no items, modes 0 and 2
  // end at -1 and the remembered index follows.
  for (const Case& c : {Case{5, 3, 0, 2}, Case{1, 3, 0, 1}, Case{1, 3, 1, 0}, Case{0, 3, 2, 2}, Case{1, 0, 0, -1},
                        Case{1, 0, 2, -1}}) {
    // Six items, so that the largest remembered index in the table, 5, can be selected.
    Fill(6);
    list->SetSelection(c.remembered);
    Fill(c.refill);
    list->RestoreSelection(c.mode);
    EXPECT_EQ(list->GetSelection(), c.expected) << "remembered " << c.remembered << ", mode " << c.mode;
    EXPECT_EQ(list->GetRememberedIndex(), c.expected);
  }
}

TEST_F(AugmentedListBoxTest, FirstOnAnEmptyListAndUnknownModesDoNothing) {
  Fill(4);
  list->SetSelection(3);
  Fill(0);
  list->RestoreSelection(AugmentedListBox::RestoreFirst);
  // Unlike the other two modes, restoring the first item of an empty list keeps the old index.
  EXPECT_EQ(list->GetRememberedIndex(), 3);
  Fill(4);
  list->RestoreSelection(7);
  EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(list->GetRememberedIndex(), 3);
}

TEST_F(AugmentedListBoxTest, UserClickIsRememberedAndStillReachesOtherHandlers) {
  Fill(4);
  int seen = -1;
  // The frame sees the event only if the list's own handling lets it pass on up the window chain.
  frame->Bind(wxEVT_LISTBOX, [&](wxCommandEvent& event) { seen = event.GetInt(); });
  const wxRect item = list->GetItemRect(2);
  frame->Raise();
  testkit::ClickAt(list, item.GetPosition() + wxSize(item.width / 2, item.height / 2));
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return seen != -1; }));
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(list->GetRememberedIndex(), 2);
  // The refill removes the clicked selection, so the restore can only work from the remembered
  // index.
  Fill(4);
  list->RestoreSelection(AugmentedListBox::RestoreRemembered);
  EXPECT_EQ(list->GetSelection(), 2);
}

}  // namespace
