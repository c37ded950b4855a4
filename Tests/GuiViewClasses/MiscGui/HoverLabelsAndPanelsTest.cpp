/*
 * Drives a row panel with simulated pointer input and checks its hover state, icons, title colour
 * and the button events it sends. The fixture puts the row on a background panel in a shown frame,
 * parks the pointer away from it and collects the id of each button event that reaches the frame.
 * Pointer moves and clicks need pumped events before a check, since the row learns of them through
 * the event loop. Forced hover is checked without pumping.
 */
#include "GuiViewClasses/MiscGui/HoverLabelsAndPanels.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

namespace {

const int kRowId = 10500;
const wxColour kBlue(0, 0, 255);

class HoverRowTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "rows", wxPoint(100, 100), wxSize(500, 200));
    // A frame would stretch its only child over the whole client area.
    auto* background = new wxPanel(frame);
    row = new PanelWithHoverActions(background, kRowId);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 0 without wxEXPAND leaves the row at its own size, and the border of 20 keeps it
    // off the frame's edges, so there is free space to move the pointer to.
    sizer->Add(row, 0, wxALL, 20);
    background->SetSizer(sizer);
    row->SetIconKind(2);
    row->SetTexts("Stroop.qv6", "In \"Experiments\"", "/home/me/Experiments/Stroop.qv6");
    // Button events are command events and travel up the parent chain, so binding on the frame is
    // enough to hear the row.
    frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { clicks.push_back(event.GetId()); });
    frame->Show();
    // The pointer stays where the previous test left it, perhaps over the new row, so it is moved
    // to the lower right corner before a test begins.
    MoveMouseTo(wxPoint(460, 180));
  }
  void TearDown() override {
    frame->Destroy();
    // Destroy only schedules the deletion of a top-level window; pumping lets it happen before the
    // next test opens its own frame.
    testkit::PumpEvents();
  }

  // Other programs' windows may lie on top: the pointer must find ours.
  void MoveMouseTo(const wxPoint& clientOfFrame) {
    frame->Raise();
    wxUIActionSimulator().MouseMove(frame->ClientToScreen(clientOfFrame));
    testkit::PumpEvents(std::chrono::milliseconds(100));
  }
  void MoveMouseOnto(wxWindow* window) {
    frame->Raise();
    wxUIActionSimulator().MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
    testkit::PumpEvents(std::chrono::milliseconds(100));
  }

  wxFrame* frame = nullptr;
  PanelWithHoverActions* row = nullptr;
  std::vector<int> clicks;
};

TEST_F(HoverRowTest, StartsUnhoveredWithTheNormalIcon) {
  EXPECT_FALSE(row->IsHoverShown());
  EXPECT_TRUE(row->GetNormalIcon()->IsShown());
  EXPECT_FALSE(row->GetHoverIcon()->IsShown());
  EXPECT_TRUE(row->GetNormalIcon()->GetBitmap().IsSameAs(LookupBuiltInArtworkByFileName("icon_mru2_std.png")));
  EXPECT_EQ(row->GetPath(), "/home/me/Experiments/Stroop.qv6");
  EXPECT_EQ(row->GetToolTipText(), "/home/me/Experiments/Stroop.qv6");
}

TEST_F(HoverRowTest, HoveringTurnsTheTitleBlueAndSwapsTheIcon) {
  MoveMouseOnto(row->GetTitle());
  EXPECT_TRUE(row->IsHoverShown());
  EXPECT_EQ(row->GetTitle()->GetForegroundColour(), kBlue);
  EXPECT_TRUE(row->GetHoverIcon()->IsShown());
  EXPECT_FALSE(row->GetNormalIcon()->IsShown());
  MoveMouseTo(wxPoint(460, 180));
  EXPECT_FALSE(row->IsHoverShown());
  EXPECT_EQ(row->GetTitle()->GetForegroundColour(), *wxBLACK);
  EXPECT_TRUE(row->GetNormalIcon()->IsShown());
}

TEST_F(HoverRowTest, MovingFromIconToTitleKeepsTheHover) {
  MoveMouseOnto(row->GetNormalIcon());
  ASSERT_TRUE(row->IsHoverShown());
  // Crossing the detail line on the way checks that moving between the row's child windows does
  // not count as leaving the row.
  MoveMouseOnto(row->GetDetail());
  MoveMouseOnto(row->GetTitle());
  EXPECT_TRUE(row->IsHoverShown());
  EXPECT_TRUE(row->GetHoverIcon()->IsShown());
}

TEST_F(HoverRowTest, ClickAnywhereOnTheRowReportsTheRowId) {
  MoveMouseOnto(row->GetTitle());
  // Hovering swaps the icons, so the one now visible is picked; a click needs a window that is on
  // screen.
  wxWindow* icon = row->GetHoverIcon()->IsShown() ? row->GetHoverIcon() : row->GetNormalIcon();
  const wxSize rowSize = row->GetClientSize();
  const auto middle = [](wxWindow* window) {
    const wxSize size = window->GetClientSize();
    return wxPoint(size.x / 2, size.y / 2);
  };
  struct Place {
    const char* what;
    wxWindow* window;
    wxPoint at;
  };
  const Place places[] = {
      {"detail", row->GetDetail(), middle(row->GetDetail())},
      {"title", row->GetTitle(), middle(row->GetTitle())},
      {"icon", icon, middle(icon)},
      {"the row's own margin, beside its texts", row, wxPoint(rowSize.x - 1, rowSize.y / 2)},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.what);
    // Ids from the previous place would satisfy the wait below at once and hide a place that does
    // not respond.
    clicks.clear();
    frame->Raise();
    testkit::ClickAt(place.window, place.at);
    // An assertion rather than an expectation, because front() on an empty vector is undefined.
    ASSERT_TRUE(testkit::RunEventsUntil([&] { return !clicks.empty(); }));
    EXPECT_EQ(clicks.front(), kRowId);
  }
}

TEST_F(HoverRowTest, DoubleClickGivesThreeClicks) {
  MoveMouseOnto(row->GetTitle());
  wxUIActionSimulator().MouseDblClick();
  testkit::RunEventsUntil([&] { return clicks.size() >= 3; }, std::chrono::milliseconds(2000));
  // The wait ends at the third click, so events are pumped a little longer to let a surplus fourth
  // one arrive and fail the count.
  testkit::PumpEvents(std::chrono::milliseconds(200));
  EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(HoverRowTest, ForcedHoverIsPaintedAtOnce) {
  // No events are pumped between setting and checking: the state and the colour must change within
  // the call itself.
  row->SetForcedHover(true);
  EXPECT_TRUE(row->IsHoverShown());
  EXPECT_EQ(row->GetTitle()->GetForegroundColour(), kBlue);
  row->SetForcedHover(false);
  EXPECT_FALSE(row->IsHoverShown());
}

TEST_F(HoverRowTest, EmptyDetailHidesTheDetailLine) {
  row->SetTexts("Only a title", "", "/tmp/a.qv6");
  EXPECT_FALSE(row->GetDetail()->IsShown());
  // A second call with text must bring the hidden line back, since a row can be given new texts at
  // any time.
  row->SetTexts("Both", "detail again", "/tmp/b.qv6");
  EXPECT_TRUE(row->GetDetail()->IsShown());
  EXPECT_EQ(row->GetDetail()->GetLabel(), "detail again");
}

TEST_F(HoverRowTest, IconKinds) {
  struct Case {
    int kind;
    const char* normal;
    const char* hover;
  };
  for (const Case& c : {Case{1, "icon_mru1_std.png", "icon_mru1_hover.png"},
                        Case{4, "icon_mru4_std.png", "icon_mru4_hover.png"},
                        Case{5, "icon_open_file_std.png", "icon_open_file_hover.png"}}) {
    row->SetIconKind(c.kind);
    EXPECT_TRUE(row->GetNormalIcon()->GetBitmap().IsSameAs(LookupBuiltInArtworkByFileName(c.normal))) << c.kind;
    EXPECT_TRUE(row->GetHoverIcon()->GetBitmap().IsSameAs(LookupBuiltInArtworkByFileName(c.hover))) << c.kind;
  }
  // Kinds just outside the range clear both icons; the bitmaps of kind 5, set last in the loop
  // above, must not remain.
  for (int kind : {0, 6}) {
    row->SetIconKind(kind);
    EXPECT_FALSE(row->GetNormalIcon()->GetBitmap().IsOk()) << kind;
    EXPECT_FALSE(row->GetHoverIcon()->GetBitmap().IsOk()) << kind;
  }
}

TEST(HoverParts, DetailLineIsGreyAndSmaller) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "parts");
  auto* detail = new LabelTwo(frame, wxID_ANY, "detail");
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  EXPECT_EQ(detail->GetForegroundColour(), wxColour(80, 80, 80));
  // The cast drops the fraction, so a 10 point system font gives 9.5 and then 9.
  EXPECT_EQ(detail->GetFont().GetPointSize(), static_cast<int>(gui.GetPointSize() * 0.95));
  frame->Destroy();
  testkit::PumpEvents();
}

}  // namespace
