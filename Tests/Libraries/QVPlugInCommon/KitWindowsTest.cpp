// The kit's windows under a real X server: lists and the panel switcher made
// from XRC by subclass through wx's own handlers, clicks on boxes and texts,
// and the presenter's own window.
#include "GeneralAppHelpers.h"
#include "KitXmlHandlers.h"
#include "QVModelChangedEvent.h"
#include "QVPanelSwitcher.h"
#include "QVPresenter.h"
#include "QVSdkPicturePreviewControl.h"
#include "QVSimpleListView.h"
#include "wxStaticWithEvents.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"
#include "Kit/TempFolder.h"

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/uiaction.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// The subclass attributes make XRC create the kit's classes in place of the plain wx ones, so they
// must match the names those classes register with wx. The tests look windows up by the name
// attributes.
const char kLayout[] = R"xrc(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxPanel" name="kit_panel">
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem">
        <option>1</option>
        <flag>wxGROW</flag>
        <object class="wxListCtrl" name="checks" subclass="Quorvel::QVListCtrlCheckableSimple">
          <size>250,120</size>
          <style>wxLC_REPORT|wxLC_NO_HEADER|wxLC_SINGLE_SEL</style>
        </object>
      </object>
      <object class="sizeritem">
        <flag>wxGROW</flag>
        <object class="wxListCtrl" name="plain" subclass="Quorvel::QVSimpleListView">
          <size>250,80</size>
          <style>wxLC_REPORT|wxLC_SINGLE_SEL</style>
        </object>
      </object>
      <object class="sizeritem">
        <object class="wxChoice" name="pages">
          <content><item>First</item><item>Second</item></content>
        </object>
      </object>
      <object class="sizeritem">
        <option>1</option>
        <flag>wxGROW</flag>
        <object class="wxPanel" name="switcher" subclass="QVPanelSwitcher">
          <object class="wxPanel" name="page_a"/>
          <object class="wxPanel" name="page_b"/>
        </object>
      </object>
    </object>
  </object>
</resource>
)xrc";

// Builds the layout in a fresh, visible frame for each test. The resource object is a member, so a
// test loads its own copy and leaves nothing in the global wxXmlResource.
class KitWindows : public testing::Test {
 protected:
  void SetUp() override {
    resources.InitAllHandlers();
    wxStringInputStream stream(wxString::FromUTF8(kLayout));
    auto document = std::make_unique<wxXmlDocument>();
    ASSERT_TRUE(document->Load(stream));
    // LoadDocument takes ownership of the document, hence the release.
    ASSERT_TRUE(resources.LoadDocument(document.release(), "kit.xrc"));
    frame = new wxFrame(nullptr, wxID_ANY, "Kit", wxPoint(20, 20), wxSize(420, 520));
    panel = resources.LoadPanel(frame, "kit_panel");
    ASSERT_NE(panel, nullptr);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxGROW);
    frame->SetSizer(sizer);
    frame->Show();
    // Layout stretches the panel over the frame at once; the event pump then lets the X server map
    // the windows before a test reads sizes or clicks.
    frame->Layout();
    testkit::PumpEvents(100ms);
  }
  void TearDown() override {
    // Destroy only queues a top-level window for deletion; running events afterwards carries it
    // out before the next test starts.
    frame->Destroy();
    testkit::PumpEvents();
  }
  template <typename T>
  T* Find(const char* name) {
    // Gives null both for a missing name and for a window of another class, so one null check in a
    // test covers both.
    return dynamic_cast<T*>(panel->FindWindow(name));
  }
  // Answers -2 when the row cannot be read, which stays distinct from the -1 that wx uses for a
  // row without an image.
  int ImageOf(QVSimpleListView* list, int row) {
    wxListItem item;
    item.SetId(row);
    item.SetMask(wxLIST_MASK_IMAGE);
    return list->GetItem(item) ? item.GetImage() : -2;
  }
  void DoubleClickAt(wxWindow* window, wxPoint point) {
    wxUIActionSimulator mouse;
    // The pointer has to arrive before the buttons are pressed, so events run between the move and
    // the double click.
    mouse.MouseMove(window->ClientToScreen(point));
    testkit::PumpEvents(50ms);
    mouse.MouseDblClick();
    testkit::PumpEvents(150ms);
  }

  // The flags leave out wxXRC_NO_SUBCLASSING, without which the subclass attributes take effect.
  wxXmlResource resources{wxXRC_USE_LOCALE};
  // wx owns both windows: destroying the frame also deletes the panel and the controls that tests
  // create on it.
  wxFrame* frame = nullptr;
  wxWindow* panel = nullptr;
};

// One call of a click observer. Comparing whole values checks the row and the box flag together.
struct Click {
  long row;
  bool onBox;
  bool operator==(const Click& other) const { return row == other.row && onBox == other.onBox; }
};

// The lists come out of XRC as the kit's classes; their rows show ticked and
// unticked boxes; a real click on a box ticks it and reaches the observer, a
// click on the text only selects, and a double click reaches the other one.
TEST_F(KitWindows, CheckableListFromXrcShowsAndTakesTicks) {
  auto* checks = Find<QVListCtrlCheckableSimple>("checks");
  ASSERT_NE(checks, nullptr);
  EXPECT_EQ(wxString(checks->GetClassInfo()->GetClassName()), "Quorvel::QVListCtrlCheckableSimple");
  ASSERT_NE(Find<QVSimpleListView>("plain"), nullptr);
  // The checkable list is itself a QVSimpleListView, so finding "plain" under that type would also
  // succeed for a checkable list. This cast rules that out.
  EXPECT_EQ(dynamic_cast<QVListCtrlCheckableSimple*>(Find<QVSimpleListView>("plain")), nullptr);

  for (const char* name : {"Keyboard", "Mouse", "Button box"}) checks->Append(name);
  checks->Check(1, true);
  ASSERT_NE(checks->GetImageList(wxIMAGE_LIST_SMALL), nullptr);
  EXPECT_EQ(checks->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 4);
  EXPECT_EQ(ImageOf(checks, 0), QVListCtrlCheckableSimple::IMAGE_UNCHECKED);
  EXPECT_EQ(ImageOf(checks, 1), QVListCtrlCheckableSimple::IMAGE_CHECKED);
  EXPECT_EQ(checks->GetNumberOfCheckedItems(), 1);

  std::vector<Click> singles, doubles;
  checks->SetLeftClickObservers([&](long row, bool onBox) { singles.push_back({row, onBox}); },
                                [&](long row, bool onBox) { doubles.push_back({row, onBox}); });
  testkit::PumpEvents(100ms);
  wxRect bounds;
  checks->GetItemRect(0, bounds, wxLIST_RECT_BOUNDS);
  // Eight pixels in from the row's left edge, at half its height, falls on the box. Row 1 is
  // already ticked, so ticking row 0 brings the count to 2.
  testkit::ClickAt(checks, bounds.GetPosition() + wxPoint(8, bounds.height / 2));
  EXPECT_TRUE(checks->IsChecked(0));
  EXPECT_EQ(checks->GetNumberOfCheckedItems(), 2);
  ASSERT_EQ(singles.size(), 1u);
  EXPECT_EQ(singles[0], (Click{0, true}));

  wxRect label;
  // The label rectangle leaves out the image, so its centre is clear of the box. The click moves
  // the selection to row 2 while the count of ticks stays at 2.
  checks->GetItemRect(2, label, wxLIST_RECT_LABEL);
  testkit::ClickAt(checks, label.GetPosition() + wxPoint(label.width / 2, label.height / 2));
  EXPECT_FALSE(checks->IsChecked(2));
  EXPECT_EQ(checks->GetSelection(), 2);
  EXPECT_EQ(checks->GetNumberOfCheckedItems(), 2);
  ASSERT_EQ(singles.size(), 2u);
  EXPECT_EQ(singles[1], (Click{2, false}));

  testkit::PumpEvents(600ms);  // not a double click with the click before
  DoubleClickAt(checks, label.GetPosition() + wxPoint(label.width / 2, label.height / 2));
  ASSERT_FALSE(doubles.empty());
  // Only the latest report is compared, so the test does not depend on how many were made.
  EXPECT_EQ(doubles.back(), (Click{2, false}));
}

// A list that requires a selection gets one back when its row is
// deselected; even columns share the width after a resize.
TEST_F(KitWindows, SelectionAndColumnsAreKept) {
  auto* plain = Find<QVSimpleListView>("plain");
  ASSERT_NE(plain, nullptr);
  // InitColumns supplies column 0, which is why the insertion at 1 results in two columns.
  plain->InitColumns();
  plain->InsertColumn(1, "Second");
  for (const char* name : {"a", "b", "c"}) plain->Append(name);
  EXPECT_EQ(plain->GetColumnCount(), 2);
  // Nothing is selected yet, so requiring a selection has to pick row 0 immediately.
  plain->RequireSelection(true);
  EXPECT_EQ(plain->GetSelection(), 0);
  plain->SetSelection(1);
  plain->Select(1, false);
  // Row 1 must come back, not the default row 0. The wait allows for the list restoring it from a
  // later event instead of inside Select.
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return plain->GetSelection() == 1; }, 2000ms));
  plain->RequireSelection(false);
  plain->Select(1, false);
  testkit::PumpEvents(100ms);
  EXPECT_EQ(plain->GetSelection(), -1);

  // Each column gets half the client width, rounded down: a client width of 297 would give 148 and
  // 148, with one pixel left over.
  plain->KeepColumnsEven();
  plain->SetSize(wxSize(300, 80));
  EXPECT_TRUE(testkit::RunEventsUntil(
      [&] { return plain->GetColumnWidth(0) == plain->GetClientSize().x / 2 && plain->GetColumnWidth(1) == plain->GetColumnWidth(0); },
      2000ms))
      << plain->GetColumnWidth(0) << " " << plain->GetColumnWidth(1) << " " << plain->GetClientSize().x;
}

// The switcher's children are its pages; one shows at a time, and a
// managing choice switches them and follows them.
TEST_F(KitWindows, PanelSwitcherFromXrcShowsOnePage) {
  auto* switcher = Find<QVPanelSwitcher>("switcher");
  ASSERT_NE(switcher, nullptr);
  ASSERT_EQ(switcher->GetPageCount(), 2);
  wxWindow* first = switcher->GetPage(0);
  wxWindow* second = switcher->GetPage(1);
  EXPECT_EQ(first->GetName(), "page_a");
  EXPECT_EQ(switcher->GetSelection(), 0);
  EXPECT_TRUE(first->IsShown());
  EXPECT_FALSE(second->IsShown());
  EXPECT_EQ(first->GetSize(), switcher->GetClientSize());

  auto* choice = Find<wxChoice>("pages");
  ASSERT_NE(choice, nullptr);
  // The choice starts on the entry that matches the page on show, so the later change to 1 can
  // only come from the switcher.
  choice->SetSelection(0);
  switcher->SetManagingChoice(choice);
  switcher->SetSelection(1);
  EXPECT_TRUE(second->IsShown());
  EXPECT_FALSE(first->IsShown());
  EXPECT_EQ(choice->GetSelection(), 1);
  // Now the other direction: picking an entry in the choice has to turn the page.
  testkit::ChooseEntry(choice, 0);
  EXPECT_EQ(switcher->GetSelection(), 0);
  EXPECT_TRUE(first->IsShown());
  // There is no page 5, and the request leaves page 0 selected.
  switcher->SetSelection(5);
  EXPECT_EQ(switcher->GetSelection(), 0);

  // A page made later by a plug-in joins the pages, hidden.
  auto* third = new wxPanel(switcher, wxID_ANY);
  // Being created as a child of the switcher is enough to join; no call adds the page. Events run
  // first, so the switcher may take it in after the constructor returns.
  testkit::PumpEvents(50ms);
  EXPECT_EQ(switcher->GetPageCount(), 3);
  EXPECT_FALSE(third->IsShown());
}

// Stands in for a window that owns clickable texts and keeps the reported ids in order, so an
// extra or missing report shows up in the comparison.
class ClickOwner : public Halvorn::Interface_WindowThatCanParentClickableText {
 public:
  void ClickableTextWasClicked(int id) override { clicked.push_back(id); }
  void ClickableTextWasDoubleClicked(int id) override { doubleClicked.push_back(id); }
  std::vector<int> clicked, doubleClicked;
};

// A clickable text tells its owner of a real click, with its window id.
TEST_F(KitWindows, ClickableTextReportsClicksToItsOwner) {
  auto* text = new Halvorn::wxStaticWithEvents(panel, 10112, "of trials that are tagged", wxPoint(5, 5));
  text->SetSize(text->GetBestSize());
  // The text lies outside the sizer and overlaps the controls already on the panel. Raising it
  // puts it on top, so the real click lands on it and not on a list.
  text->Raise();
  ClickOwner owner;
  text->SetOwner(&owner);
  testkit::PumpEvents(100ms);
  testkit::ClickAt(text, wxPoint(text->GetSize().x / 2, text->GetSize().y / 2));
  EXPECT_EQ(owner.clicked, std::vector<int>{10112});
  testkit::PumpEvents(600ms);
  DoubleClickAt(text, wxPoint(text->GetSize().x / 2, text->GetSize().y / 2));
  EXPECT_EQ(owner.doubleClicked, std::vector<int>{10112});
}

// Colour rows show their colour; the picture preview shows a readable
// picture and nothing for anything else.
TEST_F(KitWindows, SwatchesAndPicturePreview) {
  auto* colours = new QVListCtrlColor(panel, wxID_ANY);
  colours->AppendColor("Red", wxColour(255, 0, 0));
  colours->AppendColor("Blue", wxColour(0, 0, 255));
  ASSERT_EQ(colours->GetItemCount(), 2);
  EXPECT_EQ(colours->GetItemText(1), "Blue");
  // Samples a pixel inside the swatch of row 1, found through that row's own image index. This
  // checks that the row points to the right picture, not just that a blue one exists.
  const wxImage swatch = colours->GetImageList(wxIMAGE_LIST_SMALL)->GetBitmap(ImageOf(colours, 1)).ConvertToImage();
  EXPECT_EQ(wxColour(swatch.GetRed(8, 8), swatch.GetGreen(8, 8), swatch.GetBlue(8, 8)), wxColour(0, 0, 255));

  testkit::TempFolder folder;
  wxImage picture(40, 20);
  picture.SetRGB(wxRect(0, 0, 40, 20), 0, 200, 0);
  // Saving as PNG needs a registered handler, and wxImage takes ownership of it.
  wxImage::AddHandler(new wxPNGHandler);
  ASSERT_TRUE(picture.SaveFile(folder.Sub("green.png"), wxBITMAP_TYPE_PNG));
  // The name ends in .png but the content is text, so the preview has to judge by what it can
  // read.
  testkit::WriteFile(folder.Sub("fake.png"), "not a picture");
  auto* preview = new QuorvelSDK::QVSdkPicturePreviewControl;
  preview->Create(panel, wxID_ANY, wxDefaultPosition, wxSize(80, 80));
  EXPECT_TRUE(preview->ShowPicture(folder.Sub("green.png")));
  EXPECT_EQ(preview->GetPicturePath(), folder.Sub("green.png"));
  // The green picture is still on show here, so a failed load must also remove the previous
  // picture.
  EXPECT_FALSE(preview->ShowPicture(folder.Sub("fake.png")));
  EXPECT_FALSE(preview->HasPicture());
  // Puts a picture back so that ClearPicture has something to clear.
  preview->ShowPicture(folder.Sub("green.png"));
  preview->ClearPicture();
  EXPECT_FALSE(preview->HasPicture());
}

// The presenter's window is visible from Start to Terminate, shows the
// regions added, and takes a real Escape as the user's confirmation.
TEST(Presenter, ShowsLabelledRegionsUntilEscape) {
  // This test does without the fixture because the presenter brings its own window, which is found
  // by name below.
  QuorvelSDK::QVPresenter* presenter = QuorvelSDK::GetPresenter();
  EXPECT_FALSE(presenter->IsVisible());
  EXPECT_GT(presenter->GetDisplayRect().width, 0);
  presenter->Start(true, true);
  const std::vector<QuorvelSDK::NamedRect> regions{{"Left", wxRect(10, 10, 100, 50)}, {"Right", wxRect(300, 10, 80, 80)}};
  // Clearing what AddLabeledRects returns does not take the regions away: GetShownRegions still
  // lists both.
  presenter->AddLabeledRects(regions, true).clear();
  EXPECT_TRUE(presenter->IsVisible());
  EXPECT_EQ(presenter->GetShownRegions(), regions);
  wxWindow* window = wxWindow::FindWindowByName("QVPresenterWindow");
  ASSERT_NE(window, nullptr);
  testkit::RunEventsUntil([&] { return window->IsShownOnScreen(); }, 3000ms);

  // With no window manager the keyboard follows the pointer.
  wxUIActionSimulator keys;
  // The offset of 200,200 lies below both regions, which end at 60 and 90 pixels down.
  keys.MouseMove(presenter->GetDisplayRect().GetPosition() + wxPoint(200, 200));
  testkit::PumpEvents(200ms);
  EXPECT_FALSE(presenter->GetUserConfirmationOfEscapeKeypress());
  keys.Char(WXK_ESCAPE);
  // The key press arrives through the event queue, so the loop keeps processing events. The
  // five-second limit turns a lost key into a failed check instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!presenter->GetUserConfirmationOfEscapeKeypress() && std::chrono::steady_clock::now() < deadline)
    QuorvelSDK::ProcessQtEvents();
  // The loop can also end by timeout, so the answer is asked for again. It must still be true,
  // which means that reading a confirmation does not use it up.
  EXPECT_TRUE(presenter->GetUserConfirmationOfEscapeKeypress());
  presenter->Terminate();
  EXPECT_FALSE(presenter->IsVisible());
  EXPECT_TRUE(presenter->GetShownRegions().empty());
  {
    // The object shows the presenter for its own lifetime: the constructor starts it and leaving
    // the block ends it.
    QuorvelSDK::QVPresenter::RunOnScreen run(*presenter);
    EXPECT_TRUE(presenter->IsVisible());
  }
  EXPECT_FALSE(presenter->IsVisible());
}

}  // namespace

namespace {

// Counts the closings and then forwards to the base class, whose handler forgets the earlier
// showing. Without the forwarding, the check after the closing would fail.
class TrackedPanel : public Halvorn::PanelWithVisibilityTracking {
 public:
  void OnHostDialogClosing() override {
    ++closings;
    PanelWithVisibilityTracking::OnHostDialogClosing();
  }
  int closings = 0;
};

// A tracked panel remembers having been shown until its host starts over;
// a host may register a showing the panel did not see.
TEST_F(KitWindows, VisibilityTrackingRemembersAShowing) {
  auto* tracked = new TrackedPanel;
  tracked->Create(panel, wxID_ANY);
  // wx creates a panel in the shown state, so hiding and resetting it gives a known starting
  // point.
  tracked->Hide();
  tracked->ResetToNeverYetShown();
  EXPECT_FALSE(tracked->WasDisplayedVisiblyAtSomePoint());
  tracked->Show();
  tracked->Hide();
  // The panel is hidden again by now; the answer is about its past, not its present state.
  EXPECT_TRUE(tracked->WasDisplayedVisiblyAtSomePoint());
  tracked->OnHostDialogClosing();
  EXPECT_EQ(tracked->closings, 1);
  EXPECT_FALSE(tracked->WasDisplayedVisiblyAtSomePoint());
  // The panel stays hidden, so only the forced registration can make the next answer true.
  tracked->ForceRegisteringVisibility();
  EXPECT_TRUE(tracked->WasDisplayedVisiblyAtSomePoint());
}

// A model change sent up from a page reaches the dialog, which may veto it.
TEST_F(KitWindows, ModelChangeTravelsUpAndCanBeVetoed) {
  auto* page = new wxPanel(panel, wxID_ANY);
  int seen = 0;
  bool veto = false;
  // The fixture's panel plays the dialog. The page has no handler of its own, so the event climbs
  // to its parent.
  panel->Bind(QV_EVT_MODEL_CHANGED, [&](QVModelChangedEvent& event) {
    ++seen;
    if (veto) event.Allow(false);
  });
  QVModelChangedEvent change(QV_EVT_MODEL_CHANGED, page->GetId());
  change.SetEventObject(page);
  // ProcessEvent returns after the handlers have run, so the verdict can be read from the event
  // object straight away.
  page->GetEventHandler()->ProcessEvent(change);
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(change.IsAllowed());
  veto = true;
  // A second event is built because the verdict is stored in the event itself.
  QVModelChangedEvent refused(QV_EVT_MODEL_CHANGED, page->GetId());
  refused.SetEventObject(page);
  page->GetEventHandler()->ProcessEvent(refused);
  EXPECT_EQ(seen, 2);
  EXPECT_FALSE(refused.IsAllowed());
}

// Items are found by their untyped client data; a control without any
// answers not found.
TEST_F(KitWindows, ItemsAreFoundByClientData) {
  auto* choice = new wxChoice(panel, wxID_ANY);
  // The choice is still empty here, so there is no client data to compare.
  EXPECT_EQ(Halvorn::GuiHelpers::FindIndexByClientData(*choice, 1), wxNOT_FOUND);
  // The labels are all the same, so only the data tells items apart: 255 sits at index 0, 1 at 1,
  // 2 at 2 and 4 at 3. The codes are stored as pointers but are plain numbers, and the control
  // does not free untyped data.
  for (wxUIntPtr code : {255u, 1u, 2u, 4u}) choice->Append("button", reinterpret_cast<void*>(code));
  EXPECT_EQ(Halvorn::GuiHelpers::FindIndexByClientData(*choice, 2), 2);
  EXPECT_EQ(Halvorn::GuiHelpers::FindIndexByClientData(*choice, 255), 0);
  EXPECT_EQ(Halvorn::GuiHelpers::FindIndexByClientData(*choice, 14), wxNOT_FOUND);
}

}  // namespace
