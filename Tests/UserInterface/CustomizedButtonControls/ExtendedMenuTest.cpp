/*
 * Tests a combo-like control that opens a real menu and shows the label of the chosen item. The
 * control gets a list of alternative menus, of which one is in use for popping up, and an id map
 * that can change the id reported to the owner. A choice reaches the frame as a menu event with
 * the mapped id and the plain label, and the control then shows the item that carries the mapped
 * id. Menus are opened through Popup and worked by typed keys, so SetMenus has to come first in
 * each test.
 */
#include "UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h"

#include "Kit/GuiTestSupport.h"
#include "UserInterface/CustomizedButtonControls/KeysLater.h"
#include "Kit/LogRecorder.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <boost/make_shared.hpp>
#include <memory>

namespace {

// kSame0 and kSame1 belong to items with the same label in different menus, so the id shows which
// menu a label was found in.
enum { kAlpha = 101, kBeta = 102, kGamma = 103, kSame0 = 104, kExtra = 300, kMapped = 201, kSame1 = 202 };

struct MenuEvent {
  int id;
  std::string text;
};

// Menu 0: Alpha, Beta, a separator, "More" with Gamma inside, Same.
// Menu 1: the same plus a top-level Extra (disabled) and Mapped, and its own Same.
class ExtendedMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "menu", wxPoint(100, 100), wxSize(400, 200));
    combo = new ChoiceDropdownExtendedMenu(frame, wxID_ANY);
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(combo, 0, wxALL, 10);
    frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
      events.push_back({event.GetId(), std::string(event.GetString().utf8_str())});
    });
    for (int alternative = 0; alternative < 2; ++alternative) {
      auto* menu = new wxMenu;
      menu->Append(kAlpha, "&Alpha");
      menu->Append(kBeta, "Beta\tCtrl-B");
      menu->AppendSeparator();
      auto* more = new wxMenu;
      more->Append(kGamma, "Gamma");
      menu->AppendSubMenu(more, "More");
      menu->Append(alternative == 0 ? kSame0 : kSame1, "Same");
      if (alternative == 1) {
        // Starts disabled and under another label; the owner is expected to rename and enable it
        // when it is needed.
        menu->Append(kExtra, "placeholder");
        menu->Enable(kExtra, false);
        menu->Append(kMapped, "Mapped");
      }
      // The fixture keeps ownership, since the control works on copies; these originals are freed
      // with the fixture.
      menus.emplace_back(menu);
    }
    frame->Show();
    frame->Layout();
    testkit::PumpEvents(std::chrono::milliseconds(100));
  }
  void TearDown() override {
    frame->Destroy();
    testkit::PumpEvents();
  }

  // The default map is empty, and ids are then reported unchanged.
  void Install(boost::shared_ptr<std::map<int, int>> idMap = boost::make_shared<std::map<int, int>>()) {
    combo->SetMenus({menus[0].get(), menus[1].get()}, idMap);
  }

  // Opens the control as its button does and types into the menu.
  void OpenAndType(std::vector<int> keys) {
    // Has to be set up before Popup, because an open menu runs its own event loop and the keys
    // must arrive while it is up.
    testkit::KeysLater typist(std::move(keys));
    combo->Popup();
    testkit::PumpEvents(std::chrono::milliseconds(100));
  }

  wxFrame* frame = nullptr;
  ChoiceDropdownExtendedMenu* combo = nullptr;
  std::vector<std::unique_ptr<wxMenu>> menus;
  std::vector<MenuEvent> events;
};

TEST_F(ExtendedMenuTest, ShowsTheFirstItemOfTheFirstMenuAfterSetMenus) {
  Install();
  EXPECT_EQ(combo->GetValue(), "Alpha") << "label text, without mnemonic";
  EXPECT_EQ(combo->GetCurrentText(), "Alpha");
  EXPECT_EQ(combo->GetIdOfCurrentText(), kAlpha);
}

TEST_F(ExtendedMenuTest, FirstItemOpeningASubMenuLeavesTheTextEmpty) {
  wxMenu menu;
  auto* sub = new wxMenu;
  sub->Append(kGamma, "Gamma");
  menu.AppendSubMenu(sub, "More");
  menu.Append(kAlpha, "Alpha");
  combo->SetMenus({&menu}, boost::make_shared<std::map<int, int>>());
  // The text stays empty and does not move on to "Alpha", the first item that could be chosen.
  EXPECT_EQ(combo->GetValue(), "");
}

TEST_F(ExtendedMenuTest, ChosenItemReachesTheOwnerAndShowsItsLabel) {
  Install();
  // The first Down highlights Alpha and the second Beta; Return chooses it.
  OpenAndType({WXK_DOWN, WXK_DOWN, WXK_RETURN});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, kBeta);
  EXPECT_EQ(events[0].text, "Beta") << "no accelerator in the event's string";
  EXPECT_EQ(combo->GetValue(), "Beta");
}

TEST_F(ExtendedMenuTest, DismissedMenuSendsNothingAndTheControlOpensAgain) {
  Install();
  OpenAndType({WXK_ESCAPE});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(combo->GetValue(), "Alpha");
  OpenAndType({WXK_DOWN, WXK_DOWN, WXK_RETURN});
  ASSERT_EQ(events.size(), 1u) << "the second opening showed the menu again";
  EXPECT_EQ(events[0].id, kBeta);
}

TEST_F(ExtendedMenuTest, DisabledControlShowsNoMenu) {
  Install();
  combo->Disable();
  // The same kind of typing would choose Alpha if a menu opened, so the empty event list shows
  // that none did.
  OpenAndType({WXK_DOWN, WXK_RETURN});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(combo->GetValue(), "Alpha");
}

TEST_F(ExtendedMenuTest, MappedIdIsReportedWithTheChosenLabel) {
  auto idMap = boost::make_shared<std::map<int, int>>();
  (*idMap)[kBeta] = kMapped;
  // Beta's own id 102 is reported as 201, but the event's string is still the chosen label. The
  // control then looks up 201, which only menu 1 has, and shows that item's label, "Mapped".
  Install(idMap);
  OpenAndType({WXK_DOWN, WXK_DOWN, WXK_RETURN});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, kMapped);
  EXPECT_EQ(events[0].text, "Beta");
  EXPECT_EQ(combo->GetValue(), "Mapped") << "the control shows the item carrying the mapped id";
}

TEST_F(ExtendedMenuTest, MappedIdThatNoItemCarriesEmptiesTheTextWithAnError) {
  auto idMap = boost::make_shared<std::map<int, int>>();
  (*idMap)[kBeta] = 999;
  Install(idMap);
  // Started after SetMenus, so the error found below comes from the choice and not from the
  // installation.
  testkit::LogRecorder log;
  OpenAndType({WXK_DOWN, WXK_DOWN, WXK_RETURN});
  ASSERT_EQ(events.size(), 1u);
  // The owner still gets the event with the mapped id; it is only the control's text that cannot
  // be resolved.
  EXPECT_EQ(events[0].id, 999);
  EXPECT_EQ(combo->GetValue(), "");
  EXPECT_TRUE(log.Has(wxLOG_Error, "Drop-down choice contains invalid empty text. Please cancel changes."));
}

TEST_F(ExtendedMenuTest, OwnerShowsASubMenuChoiceThroughTheAlternativeMenu) {
  Install();
  // The order matters: the item is renamed before it is looked up by its label. "Gamma" in the
  // sub-menu has id 103 but is not considered, so the search ends at the top-level item 300.
  combo->ChooseExtendedMenuIndex(1);
  combo->SetItemLabel(kExtra, "Gamma");
  combo->EnableItem(kExtra, true);
  combo->ChooseTheMenuItemLinkedToThisString("Gamma");
  EXPECT_EQ(combo->GetValue(), "Gamma");
  EXPECT_EQ(combo->GetIdOfCurrentText(), kExtra);
  EXPECT_EQ(combo->GetLabelOfMenuItemWithThisId(kExtra), "Gamma");
  EXPECT_EQ(menus[1]->FindItem(kExtra)->GetItemLabelText(), "placeholder") << "the owner's menus are copied";
}

TEST_F(ExtendedMenuTest, LowerNumberedMenuWinsForARepeatedLabel) {
  Install();
  combo->ChooseTheMenuItemLinkedToThisString("Same");
  // Both menus have a top-level "Same", with ids 104 and 202; the search meets menu 0 first.
  EXPECT_EQ(combo->GetIdOfCurrentText(), kSame0);
}

TEST_F(ExtendedMenuTest, RefusalsAreLoggedAndChangeNothing) {
  Install();
  testkit::LogRecorder log;
  combo->ChooseTheMenuItemLinkedToThisString("Gamma");
  EXPECT_TRUE(log.Has(wxLOG_Error, "Cannot select Gamma from the extended menu.")) << "sub-menu items are never matched";
  // Two menus are installed, so 1 is the highest valid index.
  combo->ChooseExtendedMenuIndex(2);
  EXPECT_TRUE(log.Has(wxLOG_Error, "No such extended menu index!"));
  // Requests for the separator id are ignored without a message, so the error count below stays at
  // 2.
  combo->SetItemLabel(wxID_SEPARATOR, "not a separator");
  combo->EnableItem(wxID_SEPARATOR, false);
  EXPECT_EQ(combo->GetValue(), "Alpha");
  EXPECT_EQ(log.Count(wxLOG_Error), 2u);
}

TEST_F(ExtendedMenuTest, NoMenuOrAnEmptyMenuIsRefused) {
  testkit::LogRecorder log;
  wxMenu empty;
  // No menus, a menu without items and a null pointer are each refused with one error, and the
  // control keeps its empty state: id -1 and no text.
  combo->SetMenus({}, boost::make_shared<std::map<int, int>>());
  combo->SetMenus({&empty}, boost::make_shared<std::map<int, int>>());
  combo->SetMenus({nullptr}, boost::make_shared<std::map<int, int>>());
  EXPECT_EQ(log.Count(wxLOG_Error), 3u);
  EXPECT_EQ(combo->GetIdOfCurrentText(), -1);
  EXPECT_EQ(combo->GetCurrentText(), "");
}

TEST_F(ExtendedMenuTest, IsWiderThanAPlainReadOnlyComboByHalfAgainAndMore) {
  auto* plain = new wxComboCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxCB_READONLY);
  // The product is cut to whole pixels: a plain width of 87 gives 139.2 and so 139. The sizer adds
  // only a border and does not stretch the control, so its own width is what gets measured.
  EXPECT_EQ(combo->GetSize().x, static_cast<int>(plain->GetSize().x * 1.6));
  EXPECT_EQ(combo->GetSize().y, plain->GetSize().y);
}

}  // namespace
