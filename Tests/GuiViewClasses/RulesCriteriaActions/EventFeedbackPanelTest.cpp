// The event editor's Feedback page on a working event, driven by mouse and
// keyboard through the X server.
#include "RowBuilderTestHost.h"
#include "RuleRowInput.h"

#include "Kit/LogRecorder.h"
#include "Kit/ProcessRunner.h"
#include "Kit/RealInput.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "Kit/X11Windows.h"

#include "GuiViewClasses/RulesCriteriaActions/EventFeedbackPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/PanelForActionsRows.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include "QVElementType.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVFeedback.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <stdexcept>

using Quorvel::OrderFormForActionCreation;
using Quorvel::QVEvent;
using Quorvel::QVFeedback;
using Quorvel::QVFeedbackSet;
using rowbuildertest::TestHost;

namespace {

// Three events for three starting points: "Untimed" has neither limit nor feedback, "Timed" has a
// limit only, and "Stored" has a limit and three feedbacks. Those are, in order, correct with an
// action, too slow at 700 ms, and response "B" with an action. The tests rely on this order and on
// "Score" being the single parameter.
const char* const kDescription = R"({"name": "Feedback",
  "groups": [{"id": 1, "name": "Main Group", "blocks": ["B1"]}],
  "blocks": [{"name": "B1", "trials": ["T1"]}],
  "trials": [{"name": "T1", "events": ["Untimed", "Timed", "Stored"]}],
  "parameters": [{"name": "Score", "type": 2102, "min": 0, "max": 10}],
  "responses": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
  "events": [{"name": "Untimed", "text": "Go"}, {"name": "Timed", "text": "Go", "time_limit_ms": 1500},
             {"name": "Stored", "text": "Go", "time_limit_ms": 1000, "feedback": [
               {"condition": 0, "actions": [{"actionCode": 2013, "parameterType": 2102, "actionDetail": 3,
                                             "parameterName": "Score", "amount": 2}]},
               {"condition": 3, "rt_ms": 700},
               {"condition": 6, "response": "B", "actions": [{"actionCode": 2013, "parameterType": 2102,
                                                              "actionDetail": 2, "parameterName": "Score",
                                                              "amount": 7}]}]}]})";

// Makes the experiment file on the first call and hands the same path to later tests. The folder
// is declared before the path because the lambda writes into it, and being static it outlives the
// tests. A throw leaves the path uninitialized, so the next call tries again.
const std::string& Document() {
  static testkit::TempFolder folder;
  static const std::string document = [] {
    const std::string description = folder.Sub("feedback.json"), path = folder.Sub("Feedback.qv6");
    testkit::WriteFile(description, kDescription);
    testkit::ProcessOptions options;
    options.args = {description, path};
    const testkit::ProcessResult made = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
    if (made.exitCode != 0) throw std::runtime_error("make-experiment failed: " + made.err);
    return path;
  }();
  return document;
}

std::vector<std::string> Items(const wxCheckListBox* list) {
  std::vector<std::string> items;
  for (unsigned i = 0; i < list->GetCount(); ++i) items.push_back(std::string(list->GetString(i).utf8_str()));
  return items;
}

std::vector<bool> Checks(const wxCheckListBox* list) {
  std::vector<bool> checks;
  for (unsigned i = 0; i < list->GetCount(); ++i) checks.push_back(list->IsChecked(i));
  return checks;
}

// The order matters as much as the content: the set's order is what the move buttons change.
std::vector<int> Conditions(const QVFeedbackSet& set) {
  std::vector<int> conditions;
  for (int i = 0; i < set.Size(); ++i) conditions.push_back(set[i].condition);
  return conditions;
}

// The order is that of a list with nothing checked, so an index here is also the row to click
// there: 4 is "too quick". Once a condition is checked and moves up, rows and indexes no longer
// have to agree.
const std::vector<std::string> kFixedTexts = {
    "The response is correct",
    "The response is not correct",
    "There is no response after the event's time limit has elapsed",
    "The reaction time is too slow",
    "The reaction time is too quick",
    "Always, at the end of the event",
    "When there is a response",
};

// Each test loads its own experiment from the shared file, so edits do not reach the next test.
// The experiment is declared before the host because the host is constructed with a pointer to it.
class FeedbackPage : public ::testing::Test {
 protected:
  FeedbackPage() : experiment(new Quorvel::QVExperiment), host(experiment.get()) {
    experiment->LoadFromFile(wxString::FromUTF8(Document()));
  }
  // An error logged during a test fails it, even when its own expectations hold.
  void TearDown() override { EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<std::string>{}); }

  // The page on a working copy of the named event, shown and settled.
  void Open(const char* eventName, const std::function<void(QVEvent&)>& prepare = {}) {
    QVEvent* original = nullptr;
    for (Quorvel::Minimal_QVElement* element : experiment->GetReadOnlyElementsOfType(Quorvel::QVElementType_Event))
      if (element->GetName() == eventName) original = dynamic_cast<QVEvent*>(element);
    ASSERT_NE(original, nullptr);
    // The page edits a temporary copy, not the event in the experiment. The preparation runs on
    // that copy before the page is constructed, so the page meets the prepared state from the
    // start.
    working = QVEvent::CreateTemporary_CallerMustDelete(original, experiment.get());
    if (prepare) prepare(*working);
    host.SetWorkingCopy(working);
    page = new EventFeedbackPanel(&host, experiment.get(), host.frame);
    host.frame->GetSizer()->Add(page, 1, wxEXPAND);
    host.Show();
    Settle();
    list = dynamic_cast<wxCheckListBox*>(page->FindWindow(EventFeedbackPanel::ID_CONDITION_LIST));
    ASSERT_NE(list, nullptr);
  }
  // The page commits edits on idle, so a test must let idle rounds pass before it compares the
  // controls with the set.
  static void Settle() {
    for (int i = 0; i < 4; ++i) TestHost::Idle();
  }
  void ClickAt(wxWindow* window, wxPoint point) {
    testkit::ClickAt(window, point);
    Settle();
  }
  // Twelve pixels from the left lies on the check box, so this changes the check. Select clicks
  // the middle of the row instead, which lands on the text and leaves the check alone.
  void ToggleCheckOf(int item) { ClickAt(list, testkit::ItemPoint(list, item, 12)); }
  void Select(int item) { ClickAt(list, testkit::ItemPoint(list, item, list->GetClientSize().x / 2)); }
  // The id must be that of a book control on the page, as the cast result is used directly.
  int PageOf(int bookId) const {
    return dynamic_cast<wxBookCtrlBase*>(page->FindWindow(bookId))->GetSelection();
  }
  bool ShownOnScreen(const std::string& text) const { return ShownUnder(page, text); }
  // Searches the whole tree below the parent and compares complete labels, not parts of them. Line
  // breaks count as spaces, so a wrapped label still matches. A label with the right text on a
  // hidden book page does not end the search; a visible one further on can still match.
  static bool ShownUnder(wxWindow* parent, const std::string& text) {
    for (wxWindow* child : parent->GetChildren()) {
      if (auto* label = dynamic_cast<wxStaticText*>(child)) {
        wxString shown = label->GetLabel();
        shown.Replace("\n", " ");
        if (shown == wxString::FromUTF8(text) && label->IsShownOnScreen()) return true;
      }
      if (ShownUnder(child, text)) return true;
    }
    return false;
  }
  // False also when a parent window is disabled, not only the control itself.
  bool Enabled(int id) const { return page->FindWindow(id)->IsEnabled(); }
  // Gives the live set of the working copy. A test that needs the state before an edit has to copy
  // it.
  QVFeedbackSet& Set() { return working->GetFeedbackSet(); }

  std::unique_ptr<Quorvel::QVExperiment> experiment;
  TestHost host;
  QVEvent* working = nullptr;
  EventFeedbackPanel* page = nullptr;
  wxCheckListBox* list = nullptr;
  testkit::LogRecorder log;
};

TEST_F(FeedbackPage, ListsTheSevenConditionsAndOnePerResponse) {
  Open("Untimed");
  std::vector<std::string> expected = kFixedTexts;
  // One row per response follows the seven fixed ones, in the order of the description, which
  // makes ten rows in all.
  for (const char* name : {"A", "B", "C"}) expected.push_back(std::string("When response is \"") + name + "\"");
  EXPECT_EQ(Items(list), expected);
  EXPECT_EQ(Checks(list), std::vector<bool>(10, false));
  EXPECT_EQ(PageOf(EventFeedbackPanel::ID_FEEDBACK_BOOK), EventFeedbackPanel::PAGE_NO_FEEDBACKS);
  EXPECT_TRUE(ShownOnScreen("No feedbacks have"));
  EXPECT_STREQ(page->GetClassInfo()->GetClassName(), L"EventFeedbackPanel");
}

TEST_F(FeedbackPage, CheckedConditionsMoveToTheTopAndUncheckingTheLastEmptiesThePage) {
  Open("Untimed");
  // Nothing is checked yet, so row 4 is "too quick", which then moves to row 0.
  ToggleCheckOf(4);
  ASSERT_EQ(Conditions(Set()), std::vector<int>{QVFeedback::Condition_TooQuick});
  EXPECT_EQ(Items(list)[0], "The reaction time is too quick (under 0 ms)");
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_TRUE(list->IsChecked(0));
  EXPECT_EQ(PageOf(EventFeedbackPanel::ID_FEEDBACK_BOOK), EventFeedbackPanel::PAGE_HAVE_FEEDBACKS);
  EXPECT_TRUE(ShownOnScreen("The conditions that you select are automatically moved to the top of the list."));

  // The same row now holds another condition: with "too quick" on top, the four rows before its
  // old place have each moved down by one, and row 4 is "too slow".
  ToggleCheckOf(4);
  EXPECT_EQ(Conditions(Set()), (std::vector<int>{QVFeedback::Condition_TooQuick, QVFeedback::Condition_TooSlow}));
  EXPECT_EQ(list->GetSelection(), 1);
  EXPECT_EQ(PageOf(EventFeedbackPanel::ID_HINT_BOOK), EventFeedbackPanel::PAGE_MOVE_ARROWS);
  EXPECT_TRUE(page->FindWindow(EventFeedbackPanel::ID_MOVE_UP)->IsShownOnScreen());
  // The selected condition is the second of two checked ones, so it can go up but not down,
  // although unchecked rows follow it.
  EXPECT_TRUE(Enabled(EventFeedbackPanel::ID_MOVE_UP));
  EXPECT_FALSE(Enabled(EventFeedbackPanel::ID_MOVE_DOWN));

  // The first click unchecks "too quick"; "too slow" then takes row 0, so the same click unchecks
  // it as well.
  ToggleCheckOf(0);
  ToggleCheckOf(0);
  EXPECT_TRUE(Set().IsEmpty());
  EXPECT_EQ(Checks(list), std::vector<bool>(10, false));
  EXPECT_EQ(PageOf(EventFeedbackPanel::ID_FEEDBACK_BOOK), EventFeedbackPanel::PAGE_NO_FEEDBACKS);
  EXPECT_TRUE(ShownOnScreen("No feedbacks have"));
}

TEST_F(FeedbackPage, TheReactionTimeTakesTypedWholeMilliseconds) {
  Open("Timed");
  ToggleCheckOf(3);
  wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(page->FindWindow(EventFeedbackPanel::ID_REACTION_TIME));
  EXPECT_EQ(PageOf(EventFeedbackPanel::ID_PARAMETER_BOOK), EventFeedbackPanel::PAGE_REACTION_TIME);
  ASSERT_TRUE(field->IsEnabled());
  // Checking the condition puts the focus into the field, so the keys below need no click first.
  ASSERT_EQ(wxWindow::FindFocus(), field);

  for (const char* key : {"2", "5", "0"}) testkit::TypeKey(key);
  Settle();
  EXPECT_EQ(Set()[0].reactionTimeMs, 250);
  EXPECT_EQ(field->GetValue(), "250");
  EXPECT_EQ(Items(list)[0], "The reaction time is too slow (over 250 ms)");
  EXPECT_TRUE(list->IsChecked(0));

  field->SelectAll();
  // Of these nine keys only 1, 5 and 3 are accepted, which leaves 153. The rest could appear in a
  // decimal, signed or exponent number, but not in a whole count of milliseconds.
  for (const char* key : {"1", "period", "5", "e", "E", "minus", "plus", "comma", "3"}) testkit::TypeKey(key);
  Settle();
  EXPECT_EQ(field->GetValue(), "153");
  EXPECT_EQ(Set()[0].reactionTimeMs, 153);

  // Text set without key presses is checked too: "1.5" is not a whole number, so the field returns
  // to its last good value and the stored time stays.
  field->SetValue("1.5");
  EXPECT_EQ(field->GetValue(), "153");
  EXPECT_EQ(Set()[0].reactionTimeMs, 153);
}

TEST_F(FeedbackPage, NoResponseAfterTheTimeLimitNeedsATimeLimit) {
  Open("Untimed");
  // Gives the set a first feedback. "Correct" is already at the top, so the other rows keep their
  // places and row 2 is still the time limit condition.
  ToggleCheckOf(0);
  Select(2);
  ASSERT_EQ(Items(list)[2], kFixedTexts[2]);
  // Selecting the condition is enough for the warning; it need not be checked.
  EXPECT_EQ(PageOf(EventFeedbackPanel::ID_PARAMETER_BOOK), EventFeedbackPanel::PAGE_TIME_LIMIT_WARNING);
  EXPECT_TRUE(ShownOnScreen("Please set time limit using the Input tab."));
  EXPECT_FALSE(Enabled(EventFeedbackPanel::ID_REACTION_TIME));
  ToggleCheckOf(2);
  // Checked, the condition moves from row 2 to row 1, behind the one checked earlier, and the
  // warning stays with it.
  ASSERT_EQ(list->GetSelection(), 1);
  EXPECT_TRUE(ShownOnScreen("Please set time limit using the Input tab."));
}

TEST_F(FeedbackPage, TheTimeLimitParameterAndNoticeOnATimedEvent) {
  Open("Timed", [](QVEvent& event) { event.SetWhenToPresentFeedback(true); });
  Select(2);
  // With a time limit set, the same condition shows the page without a parameter where the untimed
  // event shows the warning.
  EXPECT_EQ(PageOf(EventFeedbackPanel::ID_PARAMETER_BOOK), EventFeedbackPanel::PAGE_NO_PARAMETER);
  ToggleCheckOf(2);
  EXPECT_TRUE(ShownOnScreen("No actions will happen until"));
}

TEST_F(FeedbackPage, MovingUpExchangesTheFirstTwoAndKeepsTheSelection) {
  Open("Untimed");
  ToggleCheckOf(0);
  // The first check left the order as it was, so row 5 is still "Always". It joins the set as the
  // second feedback and becomes the selected row.
  ToggleCheckOf(5);
  ASSERT_EQ(Conditions(Set()), (std::vector<int>{QVFeedback::Condition_Correct, QVFeedback::Condition_Always}));
  ASSERT_EQ(list->GetSelection(), 1);

  testkit::Press(page, EventFeedbackPanel::ID_MOVE_UP);
  Settle();

  EXPECT_EQ(Conditions(Set()), (std::vector<int>{QVFeedback::Condition_Always, QVFeedback::Condition_Correct}));
  // The selection follows the moved condition, not the row number, so the two buttons change
  // roles: at the top only moving down is left.
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_EQ(Items(list)[0], "Always, at the end of the event");
  EXPECT_FALSE(Enabled(EventFeedbackPanel::ID_MOVE_UP));
  EXPECT_TRUE(Enabled(EventFeedbackPanel::ID_MOVE_DOWN));
}

TEST_F(FeedbackPage, HidingUnusedConditionsListsOnlyUsedOnesUnlessThereAreNone) {
  Open("Untimed");
  wxWindow* hide = page->FindWindow(EventFeedbackPanel::ID_HIDE_UNUSED);
  ToggleCheckOf(1);
  ToggleCheckOf(5);
  // Eight pixels from the left at half height hits the box of the check box control.
  ClickAt(hide, wxPoint(8, hide->GetClientSize().y / 2));
  ASSERT_TRUE(dynamic_cast<wxCheckBox*>(hide)->GetValue());
  EXPECT_EQ(Items(list), (std::vector<std::string>{"The response is not correct", "Always, at the end of the event"}));

  // Unticked, the condition leaves the list: nothing is selected, nothing moves, no actions are edited.
  ToggleCheckOf(1);
  EXPECT_EQ(Items(list), std::vector<std::string>{"The response is not correct"});
  EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
  EXPECT_FALSE(Enabled(EventFeedbackPanel::ID_MOVE_UP));
  EXPECT_FALSE(Enabled(EventFeedbackPanel::ID_MOVE_DOWN));
  PanelForActionsRows* rows = page->GetActionRows();
  // Without a selected condition one action row still shows, but its gear is disabled, so no
  // action can be added to a feedback that is not there.
  EXPECT_EQ(rows->GetShownRowCount(), 1u);
  EXPECT_FALSE(rowbuildertest::ShownRows(rows->GetRowsSizer()).at(0)->GetGearButton()->IsEnabled());

  // Hiding is still on, but with no used condition left the filter would empty the list and leave
  // nothing to check. All ten rows come back instead.
  ToggleCheckOf(0);
  EXPECT_TRUE(Set().IsEmpty());
  EXPECT_EQ(list->GetCount(), 10u);
  EXPECT_EQ(PageOf(EventFeedbackPanel::ID_FEEDBACK_BOOK), EventFeedbackPanel::PAGE_NO_FEEDBACKS);
}

TEST_F(FeedbackPage, OpeningStoredFeedbackRewritesNothingAndAnEditIsCommittedOnIdle) {
  Open("Stored");
  // A copy, since Set() returns a reference to the set that the page edits.
  const QVFeedbackSet stored = Set();
  // Each selection loads that feedback's parameter and action rows into the controls. If filling
  // them counted as an edit, the set would differ or the experiment would be marked modified.
  for (int item = 0; item < 3; ++item) {
    Select(item);
    Settle();
  }
  Select(0);
  Settle();
  EXPECT_TRUE(Set() == stored);
  EXPECT_FALSE(experiment->IsModified());
  EXPECT_EQ(Checks(list), (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));

  // The amount of "increment Score by 2", typed anew.
  PanelForActionsRows* rows = page->GetActionRows();
  ASSERT_EQ(rows->GetShownRowCount(), 1u);
  RuleComponentRowPanel* row = rowbuildertest::ShownRows(rows->GetRowsSizer()).at(0);
  // The search starts at the book's current page, so it finds the amount field of the action now
  // shown and not one on another page.
  auto* amount = dynamic_cast<wxTextCtrl*>(row->GetRightSideBook()->GetCurrentPage()->FindWindow(10157));
  ASSERT_NE(amount, nullptr);
  ASSERT_EQ(amount->GetValue(), "2");
  ClickAt(amount, wxPoint(amount->GetClientSize().x / 2, amount->GetClientSize().y / 2));
  amount->SelectAll();
  testkit::TypeKey("5");
  // A single idle round has to be enough to commit the typed amount.
  TestHost::Idle();
  // The expected form is the stored one with only the amount changed from 2 to 5, so the
  // comparison also fails if the commit alters another field.
  OrderFormForActionCreation edited = stored[0].GetActionList()->GetForms().at(0);
  edited.amount = 5;

  ASSERT_EQ(Set()[0].GetActionList()->GetForms().size(), 1u);
  EXPECT_EQ(Set()[0].GetActionList()->GetForms()[0], edited);
  // The feedback for "B" has an action on the same parameter; editing the first feedback must
  // leave it as it was.
  EXPECT_TRUE(Set()[2] == stored[2]);
  EXPECT_TRUE(experiment->IsModified());
}

// A new feedback's action rows start from "Reset parameter" of the first
// parameter, and each row, the one added with the gear too, is stored as shown.
TEST_F(FeedbackPage, ActionRowsAreStoredAsTheyStartAndAsAdded) {
  Open("Untimed");
  // Row 5 is "Always" in the untouched list. Checking it creates the feedback whose rows are
  // examined here.
  ToggleCheckOf(5);
  PanelForActionsRows* rows = page->GetActionRows();
  ASSERT_EQ(rows->GetShownRowCount(), 1u);
  rulerowinput::Gear(rowbuildertest::ShownRows(rows->GetRowsSizer()).at(0), "Add Action");
  Settle();
  std::vector<std::string> shown;
  // Joins the left menu's text and the right side's choice, so each row reads as one phrase such
  // as "Reset parameter Score".
  for (RuleComponentRowPanel* row : rowbuildertest::ShownRows(rows->GetRowsSizer()))
    shown.push_back(std::string(row->GetLeftSideMenu()->GetValue().utf8_str()) + " " +
                    std::string(rulerowinput::OnPage<wxChoice>(row, "rule_rhs_choice1")->GetStringSelection().utf8_str()));
  EXPECT_EQ(shown, (std::vector<std::string>{"Reset parameter Score", "Reset parameter Score"}));
  ASSERT_EQ(Set().Size(), 1);
  ASSERT_TRUE(Set()[0].GetActionList());
  const std::vector<OrderFormForActionCreation> stored = Set()[0].GetActionList()->GetForms();
  ASSERT_EQ(stored.size(), 2u);
  // Both forms must carry the detail that goes with "Reset parameter", though neither row was
  // edited after it appeared: a row's starting values are stored without a further input.
  for (const OrderFormForActionCreation& form : stored) {
    EXPECT_EQ(form.actionDetail, 5);
    EXPECT_EQ(std::string(form.parameterName.utf8_str()), "Score");
  }
}

TEST_F(FeedbackPage, AFeedbackOfADeletedResponseIsNotListed) {
  Open("Stored", [](QVEvent& event) {
    QVFeedbackSet& set = event.GetFeedbackSet();
    // No response has the id 9999, so this feedback stands for one whose response is gone. It is
    // appended at index 3, and the exchange then puts it at index 1 and "too slow" at index 3.
    // Sitting between listed feedbacks, it makes list rows and set indexes differ.
    set.AddFeedback(new QVFeedback(event.GetOwnerExperiment(), QVFeedback::Condition_SpecificResponse, 0, 9999));
    set.ExchangeFeedbacks(1, 3);
    set.AddFeedback(new QVFeedback(event.GetOwnerExperiment(), QVFeedback::Condition_Always, 0, -1));
  });
  // The set: correct, a gone response, B, too slow, always.
  ASSERT_EQ(Set().Size(), 5);
  // The listed rows 0 to 3 stand for the set's indexes 0, 2, 3 and 4. The six unused conditions
  // fill the list up to ten.
  EXPECT_EQ(Items(list)[0], "The response is correct");
  EXPECT_EQ(Items(list)[1], "When response is \"B\"");
  EXPECT_EQ(Items(list)[2], "The reaction time is too slow (over 700 ms)");
  EXPECT_EQ(Items(list)[3], "Always, at the end of the event");
  EXPECT_EQ(list->GetCount(), 10u);
  EXPECT_EQ(Checks(list), (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));

  // Row 3 is index 4 of the set, the last feedback, so only moving up is possible.
  Select(3);
  EXPECT_TRUE(Enabled(EventFeedbackPanel::ID_MOVE_UP));
  EXPECT_FALSE(Enabled(EventFeedbackPanel::ID_MOVE_DOWN));
  testkit::Press(page, EventFeedbackPanel::ID_MOVE_UP);
  Settle();

  // "Always" changes places with "too slow", the listed condition above it, at indexes 4 and 3.
  // The code has to turn rows into set indexes for this: using row numbers 3 and 2 directly would
  // exchange "too slow" with "B".
  EXPECT_EQ(Conditions(Set()), (std::vector<int>{QVFeedback::Condition_Correct, QVFeedback::Condition_SpecificResponse,
                                                 QVFeedback::Condition_SpecificResponse, QVFeedback::Condition_Always,
                                                 QVFeedback::Condition_TooSlow}));
  // The unlisted feedback is kept in the set at its own place; leaving it out of the list does not
  // delete it.
  EXPECT_EQ(Set()[1].GetResponseID(), 9999);
  EXPECT_EQ(Items(list)[2], "Always, at the end of the event");
  EXPECT_EQ(list->GetSelection(), 2);
}

}  // namespace
