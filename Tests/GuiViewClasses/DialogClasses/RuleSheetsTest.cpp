// Under a display: the collection and trial-subset sheets, shown over their
// frame and driven through their controls with input through the X server.
#include "GuiViewClasses/RulesCriteriaActions/RuleRowFixture.h"

#include "GuiViewClasses/DialogClasses/SheetDialogCollectionExpression.h"
#include "GuiViewClasses/DialogClasses/SheetDialogConfigureTIBSubset.h"

#include "Kit/RealInput.h"
#include "QVTagSet.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

#include <chrono>

using namespace rulerowtest;
using namespace Quorvel;

namespace {

// Drives two option sheets with simulated mouse and keyboard input and checks the record each one
// hands back. A test first calls Prepare, which loads a record into the sheet with a completion
// callback and shows it, then works the controls by their window ids and presses OK or Cancel. The
// sheet's getter already reflects edits while it is open; OK runs the callback, Cancel doesn't,
// and the caller's own record stays unchanged. The helpers wait for events where input has to
// travel through the X server before a control changes.
constexpr long kSheetStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

template <typename Control>
Control* Control_(wxWindow* sheet, int id) {
  // The cast catches an id that belongs to another kind of control as well as a missing one. The
  // failure is recorded with EXPECT because the ASSERT macros can't be used in a function that
  // returns a value, so null still reaches the caller.
  auto* control = dynamic_cast<Control*>(sheet->FindWindow(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}

void Pick(wxRadioButton* option) {
  // The click arrives as a queued event, so the value is polled until the button is really
  // selected; reading it at once could see the old state.
  testkit::ClickMark(option);
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return option->GetValue(); }));
}

void Tick(wxCheckBox* box, bool ticked) {
  // A click toggles, so a box already in the wanted state is left alone. The result isn't awaited
  // or checked here, because a sheet may refuse the tick, as the one without tags does.
  if (box->GetValue() != ticked) testkit::ClickMark(box);
}

// Types the number into the spin control's field; Tab takes it, as leaving
// the field does.
void Spin(wxSpinCtrl* spin, int value) {
  // Ten pixels from the left edge and halfway down lies in the text field, away from the arrows at
  // the right.
  testkit::ClickAt(spin, wxPoint(10, spin->GetClientSize().y / 2));
  wxUIActionSimulator keys;
  // Selecting everything first makes the typed digits replace the old number; otherwise 7 typed
  // into a field showing 5 could give 57 or 75.
  keys.Char('a', wxMOD_CONTROL);
  keys.Text(std::to_string(value).c_str());
  testkit::PressKey(WXK_TAB);
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return spin->GetValue() == value; })) << spin->GetValue();
}

// A sheet is shown over its frame before a user can work in it.
void ShowOnScreen(wxDialog* sheet) {
  sheet->Show();
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return sheet->IsShownOnScreen(); }));
  sheet->Raise();
  // Raising goes through the window manager, so events are pumped for a moment before any input is
  // sent to the sheet.
  testkit::PumpEvents(std::chrono::milliseconds(200));
}

}  // namespace

class RuleSheetsTest : public BookTest {
 protected:
  std::unique_ptr<QVExperiment> experiment = LoadFixture();
  testkit::LogRecorder log;
  // Counts runs of the callback given to the sheet: one after OK, none after Cancel.
  int completions = 0;
};

class CollectionSheetTest : public RuleSheetsTest {
 protected:
  CollectionSheetTest() {
    // The frame is the parent and wxWidgets destroys child windows with their parent, so the
    // fixture keeps a plain pointer and never deletes the sheet.
    sheet = new SheetDialogCollectionExpression(frame, 10066, "Select Trial Collection Option", wxDefaultPosition,
                                                wxDefaultSize, kSheetStyle);
  }
  void Prepare(const CollectionFunctionInfo& record, int context) {
    // One sheet can be loaded again and again, as the table-driven tests do, so each call has to
    // replace all that the previous round left in the controls.
    sheet->ReinitializeWithData(experiment.get(), record, [this] { ++completions; }, context);
    ShowOnScreen(sheet);
  }
  SheetDialogCollectionExpression* sheet;
};

TEST_F(CollectionSheetTest, MembershipGivesTheCodeOfItsContext) {
  const struct {
    int context;
    bool enabled;
    // The function code expected after OK. The same membership option gives 6 in context 4 and 7
    // in context 3; in contexts 2 and 1 it is disabled and the sheet stays on option 10004, which
    // gives 5.
    int code;
  } cases[] = {{4, true, 6}, {3, true, 7}, {2, false, 5}, {1, false, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.context);
    // The sheet and the counter are shared by all rounds, so the count restarts for each.
    completions = 0;
    Prepare(CollectionFunctionInfo(), c.context);
    auto* membership = Control_<wxRadioButton>(sheet, 10005);
    EXPECT_EQ(membership->IsEnabled(), c.enabled);
    EXPECT_EQ(Control_<wxChoice>(sheet, 10001)->IsEnabled(), c.enabled);
    EXPECT_EQ(sheet->FindWindow(10115)->IsEnabled(), c.enabled);
    EXPECT_TRUE(Control_<wxRadioButton>(sheet, 10004)->GetValue());
    if (c.enabled) {
      Pick(membership);
      testkit::ChooseEntry(Control_<wxChoice>(sheet, 10001), "does not contain");
    } else {
      // The current trial's text does nothing but read the options again.
      sheet->ClickableTextWasClicked(10115);
      // The handler is called directly because the text is disabled in these contexts, and even
      // then it must not select the disabled option.
      EXPECT_FALSE(membership->GetValue());
    }
    testkit::Press(sheet, wxID_OK);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sheet->GetCollectionFunctionInfo().functionCode, c.code);
    // Only the enabled rounds choose "does not contain". They run first, so the false expected in
    // the later rounds also shows that the flag isn't carried over from the record before.
    EXPECT_EQ(sheet->GetCollectionFunctionInfo().doesNotContain, c.enabled);
  }
  EXPECT_TRUE(log.records.empty());
  // OK ends the sheet with its return code but doesn't destroy it, which lets its owner read the
  // result and show it again.
  EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
  EXPECT_FALSE(sheet->IsBeingDeleted());
}

TEST_F(CollectionSheetTest, StoredCodesAreShownAndRemovedOnesBecomeFull) {
  const int green = IdOf(*experiment, QVElementType_Tag, "Green");
  const struct {
    // From left to right: the stored code, the radio button it selects, the error logged while
    // loading, if any, and the code handed back on OK. Codes 2 and 3 show the path of a removed
    // option: button 10004 is selected, one error is logged and OK gives 5. Code 42 ends the same
    // way with another message.
    int code;
    int option;
    const char* error;
    int codeOnOk;
  } cases[] = {
      {0, 10083, nullptr, 0},
      {1, 10083, nullptr, 1},
      {2, 10004,
       "Experiment uses an option from Beta 5 that is now removed. Please contact Halvorn if you need help "
       "restructuring the experiment.",
       5},
      {3, 10004,
       "Experiment uses an option from Beta 5 that is now removed. Please contact Halvorn if you need help "
       "restructuring the experiment.",
       5},
      {4, 10003, nullptr, 4},
      {5, 10004, nullptr, 5},
      {6, 10005, nullptr, 6},
      {42, 10004, "Unrecognized function.", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The recorder lives as long as the test, so errors of the previous case would otherwise count
    // for this one.
    log.records.clear();
    CollectionFunctionInfo record;
    record.functionCode = c.code;
    record.tagId = green;
    // Context 4 is one where membership is enabled and has code 6, so the row for 6 can keep its
    // code.
    Prepare(record, 4);
    EXPECT_TRUE(Control_<wxRadioButton>(sheet, c.option)->GetValue());
    if (c.code <= 1) {
      // Codes 0 and 1 share button 10083 and differ only in the count choice, whose entry index is
      // the code itself.
      EXPECT_EQ(Control_<wxChoice>(sheet, 10084)->GetSelection(), c.code);
      EXPECT_EQ(Selected(Control_<wxChoice>(sheet, 10085)), "Colour: Green");
    }
    EXPECT_EQ(log.Texts(wxLOG_Error), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    testkit::Press(sheet, wxID_OK);
    EXPECT_EQ(sheet->GetCollectionFunctionInfo().functionCode, c.codeOnOk);
  }
}

TEST_F(CollectionSheetTest, TaggedTrialsTakeTheChosenCountAndTag) {
  Prepare(CollectionFunctionInfo(), 4);
  EXPECT_EQ(Items(Control_<wxChoice>(sheet, 10085)), (std::vector<std::string>{"Colour: Red", "Colour: Green"}));
  // Moving to another option first makes the next step meaningful: choosing a count must bring the
  // selection back to 10083 by itself.
  Pick(Control_<wxRadioButton>(sheet, 10003));
  testkit::ChooseEntry(Control_<wxChoice>(sheet, 10084), "Percentage");
  EXPECT_TRUE(Control_<wxRadioButton>(sheet, 10083)->GetValue());
  EXPECT_EQ(sheet->GetCollectionFunctionInfo().functionCode, 1);
  // No tag was given, so the first one in the list applies until another is chosen.
  EXPECT_EQ(sheet->GetCollectionFunctionInfo().tagId, IdOf(*experiment, QVElementType_Tag, "Red"));
  testkit::ChooseEntry(Control_<wxChoice>(sheet, 10085), "Colour: Green");
  EXPECT_EQ(sheet->GetCollectionFunctionInfo().tagId, IdOf(*experiment, QVElementType_Tag, "Green"));

  // A click on the tagged text through the X server picks its option.
  Pick(Control_<wxRadioButton>(sheet, 10004));
  EXPECT_EQ(sheet->GetCollectionFunctionInfo().functionCode, 5);
  testkit::Click(sheet->FindWindow(10112));
  // The percentage chosen earlier survived the detour through option 10004, so the code returns to
  // 1 and not to 0.
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return sheet->GetCollectionFunctionInfo().functionCode == 1; }));
  EXPECT_TRUE(Control_<wxRadioButton>(sheet, 10083)->GetValue());
  testkit::Press(sheet, wxID_CANCEL);
  EXPECT_FALSE(sheet->IsShown());
  EXPECT_EQ(sheet->GetReturnCode(), wxID_CANCEL);
  EXPECT_EQ(completions, 0);
}

TEST_F(CollectionSheetTest, AGoneTagIsLoggedAndTheShownTagReachesTheRowOnlyOnOk) {
  CollectionFunctionInfo record;
  record.functionCode = 0;
  record.tagId = 999;
  // A copy taken before loading, to compare with the caller's record after Cancel.
  const CollectionFunctionInfo before = record;
  Prepare(record, 4);
  EXPECT_EQ(log.Texts(wxLOG_Error),
            std::vector<std::string>{"Tag from collection data does not match any known tag."});
  // An unknown tag id is replaced by the first tag in the list, and the getter shows this at once,
  // before OK.
  EXPECT_EQ(sheet->GetCollectionFunctionInfo().tagId, IdOf(*experiment, QVElementType_Tag, "Red"));
  testkit::Press(sheet, wxID_CANCEL);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(record, before);
}

class SubsetSheetTest : public RuleSheetsTest {
 protected:
  SubsetSheetTest() {
    sheet = new SheetDialogConfigureTIBSubset(frame, 10048, "Subset of Trials", wxDefaultPosition, wxDefaultSize,
                                              kSheetStyle);
  }
  // The experiment is a parameter here, so a test can load one that has no tags.
  void Prepare(QVExperiment* from, const TrialSubsetDescription& subset) {
    sheet->ReinitializeWithData(from, subset, [this] { ++completions; });
    ShowOnScreen(sheet);
  }
  SheetDialogConfigureTIBSubset* sheet;
};

TEST_F(SubsetSheetTest, LastTrialsWithATagShowAndTakeTheNewCount) {
  const int red = IdOf(*experiment, QVElementType_Tag, "Red");
  TrialSubsetDescription subset;
  // Range kind 1 stands for the last trials and selects button 10130, with the count in the spin
  // control next to it; kind 0 selects button 10000, all trials.
  subset.rangeKind = 1;
  subset.count = 5;
  subset.usesTag = true;
  subset.tagId = red;
  Prepare(experiment.get(), subset);
  EXPECT_TRUE(Control_<wxRadioButton>(sheet, 10130)->GetValue());
  EXPECT_EQ(Control_<wxSpinCtrl>(sheet, 10131)->GetValue(), 5);
  EXPECT_TRUE(Control_<wxCheckBox>(sheet, 10133)->GetValue());
  EXPECT_TRUE(Control_<wxChoice>(sheet, 10116)->IsEnabled());
  EXPECT_EQ(Selected(Control_<wxChoice>(sheet, 10116)), "Colour: Red");
  Spin(Control_<wxSpinCtrl>(sheet, 10131), 7);
  testkit::Press(sheet, wxID_OK);
  EXPECT_EQ(completions, 1);
  // The reference is taken after OK, so it shows the new count of 7 while the tag and range kind
  // loaded at the start are kept.
  const TrialSubsetDescription& edited = sheet->GetTrialSubsetDescription();
  EXPECT_EQ(edited.rangeKind, 1);
  EXPECT_EQ(edited.count, 7);
  EXPECT_TRUE(edited.usesTag);
  EXPECT_EQ(edited.tagId, red);
  EXPECT_TRUE(log.records.empty());
  // The caller's subset is the caller's.
  EXPECT_EQ(subset.count, 5);
}

TEST_F(SubsetSheetTest, AllTrialsSwitchToTheLastOnesWhenTheCountChanges) {
  Prepare(experiment.get(), TrialSubsetDescription());
  EXPECT_TRUE(Control_<wxRadioButton>(sheet, 10000)->GetValue());
  EXPECT_FALSE(Control_<wxCheckBox>(sheet, 10133)->GetValue());
  EXPECT_FALSE(Control_<wxChoice>(sheet, 10116)->IsEnabled());
  Spin(Control_<wxSpinCtrl>(sheet, 10131), 12);
  // Nobody clicked this button: changing the count to 12 moved the selection from all trials to
  // the last ones.
  EXPECT_TRUE(Control_<wxRadioButton>(sheet, 10130)->GetValue());
  Tick(Control_<wxCheckBox>(sheet, 10133), true);
  testkit::ChooseEntry(Control_<wxChoice>(sheet, 10116), "Colour: Green");
  EXPECT_TRUE(sheet->GetTrialSubsetDescription().usesTag);
  Pick(Control_<wxRadioButton>(sheet, 10000));
  testkit::Press(sheet, wxID_OK);
  EXPECT_EQ(sheet->GetTrialSubsetDescription().rangeKind, 0);
  // Going back to all trials resets only the range kind; the tag filter is independent of it and
  // keeps Green.
  EXPECT_EQ(sheet->GetTrialSubsetDescription().tagId, IdOf(*experiment, QVElementType_Tag, "Green"));
}

TEST_F(SubsetSheetTest, TagFilterWithoutTagsStaysOff) {
  QVExperiment noTags;
  Prepare(&noTags, TrialSubsetDescription());
  Tick(Control_<wxCheckBox>(sheet, 10133), true);
  // With an empty tag list there is nothing to select, so the sheet logs the error, unticks the
  // box again and leaves the tag choice disabled.
  EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<std::string>{"Selection error on tag list."});
  EXPECT_FALSE(Control_<wxCheckBox>(sheet, 10133)->GetValue());
  EXPECT_FALSE(Control_<wxChoice>(sheet, 10116)->IsEnabled());
  EXPECT_FALSE(sheet->GetTrialSubsetDescription().usesTag);
}

TEST_F(SubsetSheetTest, AGoneTagIsLoggedAndCancelLeavesTheSubset) {
  TrialSubsetDescription subset;
  subset.usesTag = true;
  subset.tagId = 999;
  Prepare(experiment.get(), subset);
  EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<std::string>{"Tag from subset data does not match any known tag."});
  EXPECT_EQ(sheet->GetTrialSubsetDescription().tagId, IdOf(*experiment, QVElementType_Tag, "Red"));
  // Changing the count also switches the sheet to the last trials, so both the replaced tag and
  // the new range are pending edits that Cancel has to drop.
  Spin(Control_<wxSpinCtrl>(sheet, 10131), 3);
  testkit::Press(sheet, wxID_CANCEL);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(sheet->GetReturnCode(), wxID_CANCEL);
  // The caller's subset still holds the unknown id 999 and range kind 0, although the sheet had
  // moved on from both.
  EXPECT_EQ(subset.tagId, 999);
  EXPECT_EQ(subset.rangeKind, 0);
}
