// Under a display: the book's sheets and settings link, its lock, its
// re-emitted events and the layout cache in the preferences.
#include "RuleRowFixture.h"

#include "Kit/RealInput.h"

#include "GuiViewClasses/DialogClasses/SheetDialogCollectionExpression.h"
#include "GuiViewClasses/DialogClasses/SheetDialogConfigureTIBSubset.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/hyperlink.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>

using namespace rulerowtest;
using namespace Quorvel;

namespace {

// The first id of the collection range; the menu tests find the fixture's first collection under
// it.
constexpr int kCollectionSubmenuId = 28000;
constexpr int kParameterOptionId = 13299;

// Sheets are answered without showing; each records its class.
class SheetRecorder : public testkit::ModalDialogRecorder {
 public:
  // Without a responder of the test's own, a sheet is answered with Cancel and so changes nothing.
  explicit SheetRecorder(Responder responder = [](wxDialog*) { return static_cast<int>(wxID_CANCEL); })
      : ModalDialogRecorder(std::move(responder)) {}
  std::vector<std::string> Classes() const {
    std::vector<std::string> classes;
    for (const Shown& shown : Dialogs()) classes.push_back(shown.className);
    return classes;
  }
};

// Raises the frame and gives it 100 ms to come up, so that another window lying over it does not
// take the click.
void ClickOn(wxWindow* window) {
  wxGetTopLevelParent(window)->Raise();
  testkit::PumpEvents(std::chrono::milliseconds(100));
  testkit::Click(window);
}

}  // namespace

class RuleRowBookTest : public BookTest {
 protected:
  // TearDown destroys the frame and its books before this member goes, so a book does not outlive
  // the experiment it was filled from.
  std::unique_ptr<Quorvel::QVExperiment> experiment = LoadFixture();
};

// The sheet needs two things together: a page change to the collection page and a mark that the
// user made it. The rest of the test takes away one at a time.
TEST_F(RuleRowBookTest, CollectionSheetOpensByItselfAfterTheUsersPick) {
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(4, experiment.get());
  int notified = 0;
  book->SetChangeNotifier([&] { ++notified; });
  SheetRecorder sheets;
  // The left side is told first, so the book already knows that a collection is meant when the
  // page changes.
  book->ShowOptionalControlsForLeftSide(kParameterOptionId, 30, kCollectionSubmenuId);
  book->MarkUserInteraction();
  // Taken before the page change, so the measured time cannot come out shorter than the book's own
  // delay.
  const auto picked = std::chrono::steady_clock::now();
  book->SetSelection(30);
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return !sheets.Dialogs().empty(); }, std::chrono::seconds(3)));
  // The sheet must not open within the pick itself but at least 250 ms later.
  EXPECT_GE(std::chrono::steady_clock::now() - picked, std::chrono::milliseconds(250));
  EXPECT_EQ(sheets.Classes(), std::vector<std::string>{"SheetDialogCollectionExpression"});
  EXPECT_EQ(sheets.Dialogs()[0].title, "Select Trial Collection Option");
  EXPECT_EQ(book->GetCollectionSheet()->GetId(), 10066);
  // The sheet's parent is the frame, not the book.
  EXPECT_EQ(book->GetCollectionSheet()->GetParent(), frame);
  // The pick and the cancelled sheet together tell the row of one change.
  EXPECT_EQ(notified, 1);

  // The same pick again while the page shows, or a pick by code, opens nothing.
  book->MarkUserInteraction();
  // Page 30 is already selected, so this is no page change in spite of the mark.
  book->SetSelection(30);
  // Twice the 250 ms delay, so a sheet that was still to come would have opened by now.
  testkit::PumpEvents(std::chrono::milliseconds(500));
  // Leaving and coming back is a real page change, but no mark was set for it. The mark from the
  // repeated pick must not carry over to it either.
  book->SetSelection(2);
  book->SetSelection(30);
  testkit::PumpEvents(std::chrono::milliseconds(500));
  EXPECT_EQ(sheets.Dialogs().size(), 1u);
}

// One page serves several left-hand choices, so whether its link or help text shows depends on the
// ids passed in, not on the page alone.
TEST_F(RuleRowBookTest, SettingsLinkAndZeroTimerHelpShowOnlyForTheirChoices) {
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(4, experiment.get());
  // For the parameter option the submenu id decides: 28000 and 28999 show the link, while 27000
  // and 29000, just outside the collection range, hide it.
  const struct {
    int leftSideId, kind, submenuId;
    bool linkShown;
  } links[] = {
      {14098, 2, -1, true}, {14099, 4, -1, true},  {14100, 3, -1, true},   {14097, 2, -1, false},
      {14101, 3, -1, false}, {13093, 1, -1, false}, {kParameterOptionId, 30, kCollectionSubmenuId, true},
      {kParameterOptionId, 30, 28999, true}, {kParameterOptionId, 2, 27000, false}, {kParameterOptionId, 30, 29000, false},
  };
  for (const auto& c : links) {
    SCOPED_TRACE(c.leftSideId);
    SCOPED_TRACE(c.submenuId);
    book->ShowOptionalControlsForLeftSide(c.leftSideId, c.kind, c.submenuId);
    book->SetSelection(c.kind);
    auto* link = Named<wxHyperlinkCtrl>(book->GetPageOfKind(c.kind), "settings_hyperlink");
    ASSERT_NE(link, nullptr);
    // IsShown reads the control's own flag, not whether its page is on screen.
    EXPECT_EQ(link->IsShown(), c.linkShown);
  }
  // A subset criterion's link reads the subset.
  book->ShowOptionalControlsForLeftSide(14098, 4, -1);
  EXPECT_EQ(Named<wxHyperlinkCtrl>(book->GetPageOfKind(4), "settings_hyperlink")->GetLabel(),
            book->GetTrialSubsetDescription()->GetFriendlySummaryText(""));
  // These three choices share page 36, and only 15047 shows the help. The page is never selected
  // here, which IsShown does not mind.
  for (int leftSideId : {15047, 15046, 15001}) {
    SCOPED_TRACE(leftSideId);
    book->ShowOptionalControlsForLeftSide(leftSideId, 36, -1);
    EXPECT_EQ(Named<wxStaticText>(book->GetPageOfKind(36), "id_helptext_zero_timer")->IsShown(), leftSideId == 15047);
  }
}

// Follows one setting all the way round: a click on the link, the sheet's controls, its OK, then
// the book's description and the link's text.
TEST_F(RuleRowBookTest, SettingsLinkClickOpensTheSubsetSheetAndItsOkReachesTheLink) {
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(4, experiment.get());
  int notified = 0;
  book->SetChangeNotifier([&] { ++notified; });
  book->ShowOptionalControlsForLeftSide(14098, 4, -1);
  book->SetSelection(4);
  // Gives the page and its link their places before the click is aimed at them.
  frame->Layout();
  auto* link = Named<wxHyperlinkCtrl>(book->GetCurrentPage(), "settings_hyperlink");
  // The answer: the last 3 trials, through the sheet's own controls and OK.
  SheetRecorder sheets([](wxDialog* sheet) {
    auto* count = dynamic_cast<wxSpinCtrl*>(sheet->FindWindow(10131));
    count->SetValue(3);
    // SetValue sends no wxEVT_SPINCTRL, so the event a user's change would cause is made by hand;
    // without it the sheet's handler would not run.
    wxSpinEvent spun(wxEVT_SPINCTRL, count->GetId());
    spun.SetEventObject(count);
    spun.SetPosition(3);
    count->HandleWindowEvent(spun);
    testkit::SendButtonEvent(sheet->FindWindow(wxID_OK));
    // The code comes from the sheet's own handling of OK, so the book sees what a real modal run
    // would return.
    return sheet->GetReturnCode();
  });
  ClickOn(link);
  // The click arrives through the event loop, so the sheet is waited for.
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return !sheets.Dialogs().empty(); }));
  EXPECT_EQ(sheets.Classes(), std::vector<std::string>{"SheetDialogConfigureTIBSubset"});
  EXPECT_EQ(sheets.Dialogs()[0].title, "Subset of Trials");
  EXPECT_EQ(book->GetTrialSubsetSheet()->GetId(), 10048);
  EXPECT_EQ(book->GetTrialSubsetDescription()->rangeKind, 1);
  EXPECT_EQ(book->GetTrialSubsetDescription()->count, 3);
  EXPECT_EQ(link->GetLabel(), book->GetTrialSubsetDescription()->GetFriendlySummaryText(""));
  // Opening the sheet is no change; its OK is one.
  EXPECT_EQ(notified, 1);
  // The sheet is kept for the next click.
  SheetDialogConfigureTIBSubset* sheet = book->GetTrialSubsetSheet();
  ClickOn(link);
  // The first sheet is still in the record, so the wait is for a count of two.
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return sheets.Dialogs().size() == 2; }));
  EXPECT_EQ(book->GetTrialSubsetSheet(), sheet);
}

// The page is selected without MarkUserInteraction, so no sheet opens by itself and the one
// recorded comes from the click.
TEST_F(RuleRowBookTest, CollectionSheetOkReachesTheBookAndThePage) {
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(4, experiment.get());
  book->ShowOptionalControlsForLeftSide(kParameterOptionId, 30, kCollectionSubmenuId);
  book->SetSelection(30);
  frame->Layout();
  SheetRecorder sheets([](wxDialog* sheet) {
    auto* average = dynamic_cast<wxRadioButton*>(sheet->FindWindow(10003));
    average->SetValue(true);
    // SetValue on a radio button sends no event either, so the pick is sent by hand, with 1
    // meaning chosen.
    wxCommandEvent picked(wxEVT_RADIOBUTTON, average->GetId());
    picked.SetEventObject(average);
    picked.SetInt(1);
    average->HandleWindowEvent(picked);
    testkit::SendButtonEvent(sheet->FindWindow(wxID_OK));
    return sheet->GetReturnCode();
  });
  ClickOn(Named<wxHyperlinkCtrl>(book->GetCurrentPage(), "settings_hyperlink"));
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return !sheets.Dialogs().empty(); }));
  // One choice reaches three places: the function code in the book, the link's text and the units
  // label on the page.
  EXPECT_EQ(book->GetCollectionFunctionInfo()->functionCode, 4);
  EXPECT_EQ(Named<wxHyperlinkCtrl>(book->GetCurrentPage(), "settings_hyperlink")->GetLabel(), "average reation time");
  EXPECT_EQ(Named<wxStaticText>(book->GetCurrentPage(), "rule_rhs_units_label")->GetLabel(), " milliseconds");
  EXPECT_TRUE(book->CurrentPageHasUnitsLabel());
}

// Each call after the lock could enable controls again by refilling or refreshing a page. The lock
// has to win over all of them.
TEST_F(RuleRowBookTest, LockedExperimentKeepsEveryPageControlDisabledAndOpensNoSheet) {
  // Locked before the book is made, so its first refresh already meets a locked experiment.
  experiment->SetLocked(true, "Published");
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(4, experiment.get());
  // Called for its effect: with a valid cache the book starts without pages, and asking for an
  // index makes the page.
  for (int kind = 0; kind < RuleRowRHSChoiceBookWithHiddenCtrl::kPageKindCount; ++kind) book->GetPageIndexForKind(kind);
  book->SetPagesDisabled(false);
  book->RefreshPagesFromExperiment(experiment.get());
  book->AdjustParamRHS(2102, "Bounded");
  book->FillTrialTagChoice(IdOf(*experiment, QVElementType_TagSet, "Colour"));
  for (int kind = 0; kind < RuleRowRHSChoiceBookWithHiddenCtrl::kPageKindCount; ++kind) {
    SCOPED_TRACE(kind);
    for (wxWindow* control : book->GetPageOfKind(kind)->GetChildren()) {
      // Labels take no input, so the lock does not have to disable them.
      if (dynamic_cast<wxStaticText*>(control)) continue;
      EXPECT_FALSE(control->IsEnabled()) << control->GetName();
    }
  }
  SheetRecorder sheets;
  book->ShowOptionalControlsForLeftSide(14098, 2, -1);
  book->SetSelection(2);
  frame->Layout();
  ClickOn(Named<wxHyperlinkCtrl>(book->GetCurrentPage(), "settings_hyperlink"));
  // Nothing will happen that could be waited for, so events run for a fixed time before the record
  // is checked.
  testkit::PumpEvents(std::chrono::milliseconds(400));
  EXPECT_TRUE(sheets.Dialogs().empty());

  // Unlocked, the same controls follow the row again.
  experiment->SetLocked(false, "");
  // The test calls this after unlocking, so that the pages take up the new state before they are
  // looked at.
  book->SetPagesDisabled(false);
  EXPECT_TRUE(book->ExistingPage<13>()->m_parameters->IsEnabled());
  book->SetPagesDisabled(true);
  EXPECT_FALSE(book->ExistingPage<13>()->m_parameters->IsEnabled());
}

// The row learns a new page's values from the events its controls send again, so changing the page
// must be heard as if the user had set them.
TEST_F(RuleRowBookTest, PageChangeMakesTheNewPageReemitItsControls) {
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(4, experiment.get());
  // Done before the handlers are bound, so this page's own events are not recorded and the next
  // selection is a real change.
  book->SetSelection(16);
  std::vector<std::string> heard;
  // Command events travel up from the control to the frame, where the test listens in place of the
  // row.
  frame->Bind(wxEVT_CHOICE, [&](wxCommandEvent& e) { heard.push_back("choice " + std::string(e.GetString().utf8_str())); });
  frame->Bind(wxEVT_TEXT, [&](wxCommandEvent& e) { heard.push_back("text " + std::string(e.GetString().utf8_str())); });
  frame->Bind(wxEVT_COLOURPICKER_CHANGED, [&](wxColourPickerEvent& e) {
    heard.push_back("colour " + std::string(e.GetColour().GetAsString(wxC2S_HTML_SYNTAX).utf8_str()));
  });
  book->SetSelection(13);
  // The order counts: the parameter is heard before its value.
  EXPECT_EQ(heard, (std::vector<std::string>{"choice Bounded", "text 0"}));
  heard.clear();
  book->SetSelection(25);
  EXPECT_EQ(heard, std::vector<std::string>{"colour #FFFFFF"});
  heard.clear();
  // With this off, the same page change to 13 that was heard above passes in silence.
  book->SetReemitOnPageChange(false);
  book->SetSelection(13);
  EXPECT_TRUE(heard.empty());
  // Placing a record sets the controls without a word to the row.
  Quorvel::GUIDataNeededByRulesHelper record;
  record.choice1Text = "Unbounded";
  record.fieldText = "12";
  book->PlaceRowDataOntoCurrentPage(record);
  EXPECT_TRUE(heard.empty());
  // Silence alone would also pass if nothing had been placed, so the controls are checked for the
  // record's values.
  EXPECT_EQ(Selected(book->ExistingPage<13>()->m_parameters), "Unbounded");
  EXPECT_EQ(book->ExistingPage<13>()->m_value->GetValue(), "12");
}

// The layout cache

namespace {

// One state of the stored cache and whether a book may use it. missingKey names a key to delete
// after writing; null keeps all four.
struct CacheCase {
  const char* what;
  int version;
  double ageDays;
  int height, width;
  const char* missingKey;
  bool used;
};

}  // namespace

// BookTest's constructor has already written a valid cache, which the test overwrites with its
// case.
class RuleRowLayoutCacheTest : public BookTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(RuleRowLayoutCacheTest, StoredSizeIsUsedOrMeasuredAgain) {
  const CacheCase& c = GetParam();
  // Must come before NewBook, because the book decides on the cache when it is built.
  prefs.WriteCache(c.version, c.ageDays, c.height, c.width);
  if (c.missingKey) prefs.Config()->DeleteEntry(wxString("/RulesRowLayoutCaching/") + c.missingKey);
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook();
  if (c.used) {
    // A usable cache spares the book from making its pages: none at first, then only the one
    // selected.
    EXPECT_EQ(book->GetPageCount(), 0u);
    book->SetSelection(5);
    EXPECT_EQ(book->GetPageCount(), 1u);
    // Best, minimum and maximum size agree, so a sizer cannot stretch the book. wxSize takes the
    // width first, while WriteCache takes the height first.
    EXPECT_EQ(book->GetBestSize(), wxSize(c.width, c.height));
    EXPECT_EQ(book->GetMinSize(), wxSize(c.width, c.height));
    EXPECT_EQ(book->GetMaxSize(), wxSize(c.width, c.height));
    return;
  }
  // An unusable cache makes the book build every page at once, since measuring needs them all.
  // Fatal, because the texts below are read up to index 36.
  ASSERT_EQ(book->GetPageCount(), 37u);
  EXPECT_EQ(book->GetName(), "Expression Parameters");
  EXPECT_EQ(book->GetPageText(0), "Compare to Parameter");
  EXPECT_EQ(book->GetPageText(16), "Assign random number");
  EXPECT_EQ(book->GetPageText(30), "RHS for Collections Parameters");
  EXPECT_EQ(book->GetPageText(36), "Timer Parameter");
  wxSize largest(0, 0);
  // IncTo keeps the larger of each dimension separately: pages of 200 by 40 and 300 by 20 would
  // give 300 by 40, a size neither page has.
  for (size_t k = 0; k < book->GetPageCount(); ++k) largest.IncTo(book->GetPage(k)->GetBestSize());
  // The cases that get here start with a stamp at least a day old or with none, so a stored time
  // not below this one must be new.
  const long writtenAfter = wxGetUTCTime();
  const wxSize measured = book->GetBestSize();
  EXPECT_EQ(measured, largest);
  // ReadLong falls back to 0, so a key that was not written fails its check.
  EXPECT_EQ(prefs.Config()->ReadLong("/RulesRowLayoutCaching/Version", 0), 6);
  EXPECT_GE(prefs.Config()->ReadLong("/RulesRowLayoutCaching/Refresh", 0), writtenAfter);
  EXPECT_EQ(prefs.Config()->ReadLong("/RulesRowLayoutCaching/Height", 0), measured.y);
  EXPECT_EQ(prefs.Config()->ReadLong("/RulesRowLayoutCaching/Width", 0), measured.x);
  // Later books make pages on demand and answer the same size.
  RuleRowRHSChoiceBookWithHiddenCtrl* later = NewBook();
  // The first book's measurement is enough: the next one starts without pages again, though it was
  // made in the same test.
  EXPECT_EQ(later->GetPageCount(), 0u);
  EXPECT_EQ(later->GetMinSize(), measured);
}

// The cases stand on both sides of the limits: 55 days is still used and 57 is not, and a time two
// days ahead counts as fresh. Each refused case spoils one value or removes one key, so a failure
// points at a single check.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuleRowLayoutCacheTest,
    ::testing::Values(CacheCase{"fresh", 6, 55, 30, 400, nullptr, true},
                      CacheCase{"written later than now", 6, -2, 30, 400, nullptr, true},
                      CacheCase{"too old", 6, 57, 30, 400, nullptr, false},
                      CacheCase{"other version", 5, 1, 30, 400, nullptr, false},
                      CacheCase{"too low", 6, 1, 4, 400, nullptr, false},
                      CacheCase{"too narrow", 6, 1, 30, 100, nullptr, false},
                      CacheCase{"no version", 6, 1, 30, 400, "Version", false},
                      CacheCase{"no time", 6, 1, 30, 400, "Refresh", false},
                      CacheCase{"no height", 6, 1, 30, 400, "Height", false},
                      CacheCase{"no width", 6, 1, 30, 400, "Width", false}),
    [](const ::testing::TestParamInfo<CacheCase>& info) {
      std::string name = info.param.what;
      // GoogleTest takes only letters, digits and underscores in these names, so "too old" becomes
      // "too_old". The names must also stay distinct after this. The cast matters because isalnum
      // is undefined for negative values.
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });
