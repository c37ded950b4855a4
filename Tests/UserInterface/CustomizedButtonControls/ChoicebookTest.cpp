/*
 * Exercises a choice book whose page selector is hidden, so that pages are changed from code and
 * the page fills the whole book. Most tests concern the keyboard focus: after a page change it
 * moves into a suitable child of the new page, unless the change was asked to keep it. The fixture
 * starts each test on page 0 with the focus in a text entry outside the book, so a moved focus can
 * be told from one left alone. The last test applies the same hiding to a plain wxChoicebook
 * loaded from XRC.
 */
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"
#include "Kit/TempFolder.h"
#include "Kit/LogRecorder.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

using Halvorn::HalvornChoiceBookWithHiddenCtrl;
using Halvorn::HalvornHiddenChoiceControl;

namespace {

// Pages: 0 a text entry; 1 a text entry inside a nested panel; 2 only a radio
// button; 3 nothing focusable at all.
class ChoicebookTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "book", wxPoint(50, 50), wxSize(400, 300));
    // Created before the book and so ahead of it in the Tab order, which the Tab test depends on.
    outside = new wxTextCtrl(frame, wxID_ANY, "outside");
    book = new HalvornChoiceBookWithHiddenCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(outside, 0, wxEXPAND);
    sizer->Add(book, 1, wxEXPAND);
    frame->SetSizer(sizer);

    auto* page0 = new wxPanel(book);
    text0 = new wxTextCtrl(page0, wxID_ANY, "zero");
    book->AddPage(page0, "zero");

    auto* page1 = new wxPanel(book);
    // The extra panel puts the text entry two levels below the page, so a search through the
    // page's direct children alone would miss it.
    auto* inner = new wxPanel(page1, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    text1 = new wxTextCtrl(inner, wxID_ANY, "one");
    book->AddPage(page1, "one");

    auto* page2 = new wxPanel(book);
    new wxRadioButton(page2, wxID_ANY, "radio");
    book->AddPage(page2, "two");

    page3 = new wxWindow(book, wxID_ANY);
    book->AddPage(page3, "three");

    book->Bind(wxEVT_CHOICEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
      ++pageChangedEvents;
      // Lets handlers bound elsewhere see the event as well; this one only counts.
      event.Skip();
    });
    frame->Show();
    frame->Layout();
    testkit::PumpEvents();
    // The page comes first and the focus second: a page change can pull the focus into the book,
    // so the reverse order could leave it there.
    book->ChangeSelection(0);
    outside->SetFocus();
  }
  void TearDown() override {
    frame->Destroy();
    testkit::PumpEvents();
  }

  wxFrame* frame = nullptr;
  wxTextCtrl* outside = nullptr;
  HalvornChoiceBookWithHiddenCtrl* book = nullptr;
  wxTextCtrl* text0 = nullptr;
  wxTextCtrl* text1 = nullptr;
  wxWindow* page3 = nullptr;
  int pageChangedEvents = 0;
};

TEST_F(ChoicebookTest, SelectorIsHiddenAndThePageFillsTheBook) {
  wxChoice* selector = book->GetChoiceCtrl();
  ASSERT_NE(dynamic_cast<HalvornHiddenChoiceControl*>(selector), nullptr);
  EXPECT_FALSE(selector->IsShown());
  // The hidden selector still holds one entry for each page.
  EXPECT_EQ(selector->GetCount(), 4u);
  // The rectangle starts at the origin and has the book's full client size, so no strip is left
  // where the selector would be.
  EXPECT_EQ(book->GetCurrentPage()->GetRect(), wxRect(book->GetClientSize()));
}

TEST_F(ChoicebookTest, SetSelectionMovesFocusIntoTheDeepestFocusableChild) {
  book->SetSelection(1);
  EXPECT_EQ(book->GetSelection(), 1);
  EXPECT_EQ(wxWindow::FindFocus(), text1) << "the nested text entry, not its panel";
  EXPECT_EQ(pageChangedEvents, 1);
}

TEST_F(ChoicebookTest, SetSelectionOfTheCurrentPageMovesNoFocus) {
  book->SetSelection(0);
  // Page 0 has a text entry that could take the focus, so a focus still outside shows that
  // selecting the page already shown is not treated as a change.
  EXPECT_EQ(wxWindow::FindFocus(), outside);
}

TEST_F(ChoicebookTest, ChangeSelectionOfTheCurrentPageDoesNothing) {
  // The return value is the page that was selected before the call, here the same one.
  EXPECT_EQ(book->ChangeSelection(0), 0);
  EXPECT_EQ(wxWindow::FindFocus(), outside);
  EXPECT_EQ(pageChangedEvents, 0);
}

TEST_F(ChoicebookTest, ChangeSelectionSendsNoEventButMovesFocus) {
  book->ChangeSelection(1);
  EXPECT_EQ(book->GetSelection(), 1);
  EXPECT_EQ(pageChangedEvents, 0);
  EXPECT_EQ(wxWindow::FindFocus(), text1);
}

TEST_F(ChoicebookTest, RadioButtonIsNeverGivenTheFocus) {
  // The page does change. Its one child is passed over, and the focus stays outside and does not
  // fall back to the page, as it does for page 3.
  book->SetSelection(2);
  EXPECT_EQ(book->GetSelection(), 2);
  EXPECT_EQ(wxWindow::FindFocus(), outside);
}

TEST_F(ChoicebookTest, PageWithoutFocusableChildTakesTheFocusItself) {
  book->SetSelection(3);
  EXPECT_EQ(wxWindow::FindFocus(), page3);
}

TEST_F(ChoicebookTest, KeepingFocusChangesThePageWithEvents) {
  // Sends the event as SetSelection does; the difference lies only in the focus.
  book->SetSelectionKeepingFocus(1);
  EXPECT_EQ(book->GetSelection(), 1);
  EXPECT_EQ(pageChangedEvents, 1);
  EXPECT_EQ(wxWindow::FindFocus(), outside);
}

// By Tab from the entry before the book, and when its window hands the
// focus to the book itself.
TEST_F(ChoicebookTest, FocusGivenToTheBookPassesIntoTheCurrentPage) {
  book->ChangeSelection(1);
  // A real click gives the entry the keyboard focus, and the wait is needed because the change
  // arrives through the event loop. Without it the Tab key could be sent too early.
  testkit::Click(outside);
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return wxWindow::FindFocus() == outside; }));
  testkit::PressKey(WXK_TAB);
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return wxWindow::FindFocus() == text1; }))
      << "the focus went to " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("nothing"));

  // Brings the focus back out, so that the second way in is tested from the same starting point.
  testkit::Click(outside);
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return wxWindow::FindFocus() == outside; }));
  book->SetFocus();
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return wxWindow::FindFocus() == text1; }))
      << "the focus went to " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("nothing"));
}

TEST(ChoicebookFromXrc, InstalledSelectorIsHiddenAndPagesStillSelect) {
  testkit::TempFolder folder;
  // The folder object is declared first and so is destroyed last, after the resource has been
  // unloaded.
  const std::string path = folder.Sub("book.xrc");
  testkit::WriteFile(path, R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxPanel" name="panel_with_book">
    <object class="wxBoxSizer"><orient>wxVERTICAL</orient>
      <object class="sizeritem"><option>1</option><flag>wxEXPAND</flag>
        <object class="wxChoicebook" name="book">
          <object class="choicebookpage"><label>First</label>
            <object class="wxPanel" name="first"><object class="wxTextCtrl" name="first_text"/></object>
          </object>
          <object class="choicebookpage"><label>Second</label>
            <object class="wxPanel" name="second"/>
          </object>
        </object>
      </object>
    </object>
  </object>
</resource>)");
  // Starts before the resource is loaded, so errors from parsing and from creating the windows are
  // counted as well.
  testkit::LogRecorder log;
  wxXmlResource::Get()->InitAllHandlers();
  ASSERT_TRUE(wxXmlResource::Get()->Load(wxString::FromUTF8(path)));
  auto* frame = new wxFrame(nullptr, wxID_ANY, "xrc", wxPoint(50, 50), wxSize(300, 200));
  wxPanel* panel = wxXmlResource::Get()->LoadPanel(frame, "panel_with_book");
  ASSERT_NE(panel, nullptr);
  auto* book = XRCCTRL(*panel, "book", wxChoicebook);
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->GetPageCount(), 2u);

  // Works on an existing wxChoicebook that already has its pages. It runs before the frame is
  // shown and replaces the selector that XRC created.
  HalvornChoiceBookWithHiddenCtrl::InstallHiddenChoiceControl(book);
  frame->Show();
  // Forces a new layout, so that the page takes over the space of the selector that is now hidden.
  frame->SendSizeEvent();
  testkit::PumpEvents();

  ASSERT_NE(dynamic_cast<HalvornHiddenChoiceControl*>(book->GetChoiceCtrl()), nullptr);
  EXPECT_FALSE(book->GetChoiceCtrl()->IsShown());
  EXPECT_EQ(book->GetCurrentPage()->GetRect(), wxRect(book->GetClientSize()));
  book->SetSelection(1);
  EXPECT_EQ(book->GetSelection(), 1);
  EXPECT_EQ(book->GetCurrentPage()->GetName(), "second");
  frame->Destroy();
  // wxXmlResource::Get is one object for the whole program; without this the loaded file would
  // stay known to the tests that follow.
  wxXmlResource::Get()->Unload(wxString::FromUTF8(path));
  testkit::PumpEvents();
  EXPECT_EQ(log.Count(wxLOG_Error), 0u);
}

}  // namespace
