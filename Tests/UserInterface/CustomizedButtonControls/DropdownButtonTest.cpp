/*
 * Checks a panel made of a bitmap button and a drop-down menu, using real clicks and menu picks. A
 * click sends up to two button events to the frame: first the bitmap button's own, then, if an
 * item was chosen, one with the panel's id and the item's id as its integer. The fixture records
 * both in events, so tests read the order and the sender from one vector. Item ids are handed out
 * in the order of appending, which is why the expected numbers depend on what was appended before.
 */
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"

#include "HalvornImagesArtworkEtc.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <boost/bind/bind.hpp>
#include <vector>

namespace {

using Art = Halvorn::HalvornImagesArtworkEtc;

const int kPanelId = 10035;

// The id tells the click on the bitmap button from a choice in the menu; the integer matters for a
// choice, where it holds the id of the chosen item.
struct ButtonEvent {
  int id;
  int integer;
};

class DropdownButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "dropdown", wxPoint(100, 100), wxSize(300, 200));
    // The pictures are passed as functions that the button calls when it needs a bitmap, one for
    // the normal and one for the disabled look.
    button = new DropdownButton(&Art::GetListboxSupportIcon_New_DropDown_Basic, frame, kPanelId, wxDefaultPosition,
                                wxDefaultSize, wxTAB_TRAVERSAL, &Art::GetListboxSupportIcon_New_DropDown_Disabled);
    // Both kinds of event travel up from the button as command events, so one handler on the frame
    // catches them.
    frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { events.push_back({event.GetId(), event.GetInt()}); });
    frame->Show();
    testkit::PumpEvents(std::chrono::milliseconds(100));
  }
  void TearDown() override {
    frame->Destroy();
    testkit::PumpEvents();
  }

  // A real click on the bitmap button and the pick of an item of its menu.
  void Pick(const wxString& label) { testkit::ClickAndPickFromMenu(button->GetBitmapButton(), label); }

  wxFrame* frame = nullptr;
  DropdownButton* button = nullptr;
  std::vector<ButtonEvent> events;
};

TEST_F(DropdownButtonTest, ItemIdsCountFrom17014AndRestartAfterDeleteAll) {
  EXPECT_EQ(button->AppendItem("Create a Stimulus List of Type:"), 17014);
  button->AppendSeparator();
  EXPECT_EQ(button->AppendItem("   Text"), 17015) << "a separator takes no id";
  button->DeleteAllItems();
  // The count includes separators, so DeleteAllItems has removed those too.
  EXPECT_EQ(button->GetMenu()->GetMenuItemCount(), 0u);
  EXPECT_EQ(button->AppendItem("again"), 17014);
}

TEST_F(DropdownButtonTest, BitmapButtonHasThePictureSizeAndNoBorder) {
  const wxBitmap& picture = Art::GetListboxSupportIcon_New_DropDown_Basic();
  // One below the first item id, so the button and its items never share an id.
  EXPECT_EQ(button->GetBitmapButton()->GetId(), 17013);
  EXPECT_EQ(button->GetBitmapButton()->GetSize(), picture.GetSize());
  EXPECT_TRUE(button->GetBitmapButton()->HasFlag(wxBORDER_NONE));
}

TEST_F(DropdownButtonTest, FindAndEnableByIndexIdAndLabel) {
  button->AppendItem("heading");
  button->AppendItem("first");
  button->AppendItem("second");
  button->EnableItem(0, false);
  EXPECT_FALSE(button->FindItemByIndex(0)->IsEnabled());
  button->EnableItemWithLabel("second", false);
  // Ids follow the order of appending: heading 17014, first 17015, second 17016.
  EXPECT_FALSE(button->FindItemById(17016)->IsEnabled());
  EXPECT_EQ(button->FindItemWithLabel("first")->GetId(), 17015);
  EXPECT_EQ(button->FindItemWithLabel("missing"), nullptr);
  EXPECT_EQ(button->FindItemById(17999), nullptr);
  button->EnableMenuId(17999, false);  // an id the menu lacks changes nothing
  button->DisableAllItems();
  // "first" was still enabled up to this point, so the change comes from DisableAllItems.
  EXPECT_FALSE(button->FindItemByIndex(1)->IsEnabled());
}

TEST_F(DropdownButtonTest, ChosenItemArrivesAsButtonEventOfThePanelAfterTheClick) {
  button->AppendItem("heading");
  button->EnableItem(0, false);
  button->AppendItem("   first");
  button->AppendSeparator();
  button->AppendItem("   second");
  // The item was appended with leading blanks, but the helper finds it by the bare word.
  Pick("second");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].id, DropdownButton::kBitmapButtonId) << "the click itself goes on first";
  EXPECT_EQ(events[1].id, kPanelId);
  // The heading has 17014 and "first" 17015; the separator takes none, so "second" is 17016.
  EXPECT_EQ(events[1].integer, 17016) << "the second choice under the greyed heading";
  events.clear();
  Pick("first");
  ASSERT_EQ(events.size(), 2u) << "the menu opens again";
  EXPECT_EQ(events[1].integer, 17015);
}

// The helper's refusals dismiss the menu, as Escape does.
TEST_F(DropdownButtonTest, DismissedMenuDeliversOnlyTheClick) {
  button->AppendItem("heading");
  button->EnableItem(0, false);
  button->AppendItem("only");
  // The helper reports its refusal as a test failure. This macro expects exactly that failure,
  // matches part of its text and keeps the test from failing.
  EXPECT_NONFATAL_FAILURE(Pick("missing"), "the menu has no enabled item \"missing\"");
  EXPECT_NONFATAL_FAILURE(Pick("heading"), "(\"heading\" disabled), \"only\"");
  // One click event for each of the two attempts and none with the panel's id, so a dismissed menu
  // reports no choice.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].id, DropdownButton::kBitmapButtonId);
  EXPECT_EQ(events[1].id, DropdownButton::kBitmapButtonId);

  // With the panel disabled the click does not even produce the button's own event, and the count
  // stays at 2.
  button->Enable(false);
  EXPECT_NONFATAL_FAILURE(Pick("only"), "no popup menu showed after the click");
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(DropdownButtonTest, EnabledFlagGreysTheButtonWhileThePanelStaysEnabled) {
  button->SetEnabledFlag(false);
  // Runs the update-UI pass at once, children included, without waiting for idle time, so the flag
  // has reached the bitmap button when it is checked.
  button->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(button->GetBitmapButton()->IsEnabled());
  EXPECT_TRUE(button->IsEnabled());
  button->SetEnabledFlag(true);
  button->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(button->GetBitmapButton()->IsEnabled());
  // The flag is still true here, so a disabled panel outweighs it.
  button->Enable(false);
  button->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_FALSE(button->GetBitmapButton()->IsEnabled());
}

TEST(DropdownButtonConstruction, EmptyNormalBitmapFunctionThrows) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "empty");
  // The constructor calls the function for its picture, and calling an empty boost function
  // throws. No button comes into being, so only the frame is left to destroy.
  EXPECT_THROW(new DropdownButton(DropdownButton::BitmapFunction(), frame, kPanelId), boost::bad_function_call);
  frame->Destroy();
  testkit::PumpEvents();
}

}  // namespace
