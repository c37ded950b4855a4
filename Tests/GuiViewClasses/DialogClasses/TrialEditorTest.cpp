// The trial editor opened through its launcher on fixture experiments and
// driven through its controls; the model is checked after OK and Cancel.
#include "BlockTrialEditorTestSupport.h"

#include "GuiViewClasses/DialogClasses/QVEditTrialDlg.h"
#include "GuiViewClasses/MiscGui/QVTagsGrid.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include "ListAccessHelper.h"
#include "QVRule.h"
#include "QVTagSet.h"
#include "QVTrial.h"

#include <wx/hyperlink.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

using namespace Quorvel;
using namespace editortest;

namespace {

const char* const kTrials = R"({"name": "Trials",
  "stimulus_lists": [{"name": "L1", "kind": 330, "items": ["a", "b", "c"]},
                     {"name": "L2", "kind": 330, "items": ["x", "y"]},
                     {"name": "L3", "kind": 330, "items": ["p", "q", "r", "s"]}],
  "rules": [{"name": "Bonus", "for": "trials", "actions": [{"actionCode": 2122}]}],
  "events": [{"name": "E1", "list": "L1"}, {"name": "E2", "list": "L2"}, {"name": "E3", "list": "L3"},
             {"name": "E4", "text": "Hi"}],
  "trials": [{"name": "T3", "events": ["E1", "E2", "E3"], "list_access": [0, 0]},
             {"name": "T1", "events": ["E1"], "list_access": [62, 2]},
             {"name": "T0", "events": ["E4"], "list_access": [61, 1]},
             {"name": "TR", "events": ["E4"], "randomize_events": 62},
             {"name": "TU", "events": ["E4"], "randomize_events": -1}]})";

class TrialFixture : public ExperimentFixture {
 public:
  TrialFixture() : ExperimentFixture(kTrials, QVElementType_Trial) {}
  QVTrial* Trial(const char* name) { return Element<QVTrial>(QVElementType_Trial, name); }
  std::pair<int, int> ListAccess(const char* name) {
    const ListAccessHelper& access = Trial(name)->GetReadOnlyReferenceToListAccess();
    return {access.WhenToShuffle(), access.ListAccessType()};
  }

  int Edit(const char* name, std::vector<std::function<void(QVEditTrialDlg*)>> steps) {
    SelectRow(name);
    QVEditTrialDlg* editor = LaunchTrialEditor(&experiment, owner.list, false, false, false);
    std::vector<std::function<void()>> bound;
    for (auto& step : steps) bound.push_back([editor, step] { step(editor); });
    return RunModal(editor, std::move(bound));
  }
};

// Within the notebook: the heading's icons share some of the pages' ids.
wxRadioButton* Radio(wxDialog* editor, int id) {
  return Child<wxRadioButton>(editor->FindWindow(QVEditTrialDlg::ID_NOTEBOOK), id);
}

int ListAccessPage(wxDialog* editor) {
  return Child<Halvorn::HalvornChoiceBookWithHiddenCtrl>(editor, QVEditTrialDlg::ID_LIST_ACCESS_BOOK)->GetSelection();
}

// The book of pictures beside the list-access book.
int PicturePage(wxDialog* editor) {
  for (wxWindow* child : editor->FindWindow(QVEditTrialDlg::ID_LIST_ACCESS_PAGE)->GetChildren())
    if (auto* book = dynamic_cast<Halvorn::HalvornChoiceBookWithHiddenCtrl*>(child))
      if (book->GetId() != QVEditTrialDlg::ID_LIST_ACCESS_BOOK) return book->GetSelection();
  ADD_FAILURE() << "no picture book";
  return -1;
}

// The bold count of a list-access page.
wxString CountOnPage(wxDialog* editor, int pageId) {
  for (wxWindow* child : editor->FindWindow(pageId)->GetChildren())
    if (auto* label = dynamic_cast<wxStaticText*>(child))
      if (label->GetFont().GetWeight() == wxFONTWEIGHT_BOLD) return label->GetLabel();
  return "none";
}

// First in this binary: before any launch there is no editor, and a
// pre-created one has computed no presentation counts.
TEST(TrialEditorLauncher, KeepsOneEditorAndComputesNothingBeforeTheFirstTrial) {
  EXPECT_EQ(LaunchTrialEditor(nullptr, nullptr, false, false, false), nullptr);
  TrialFixture f;
  testkit::ModalDialogRecorder shown;
  QVEditTrialDlg* editor = LaunchTrialEditor(&f.experiment, f.owner.list, false, false, true);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetId(), 10163);
  EXPECT_EQ(editor->GetTitle(), "Trial Editor");
  EXPECT_EQ(editor->GetWorkingCopy(), nullptr);
  EXPECT_EQ(CountOnPage(editor, QVEditTrialDlg::ID_ONE_LIST_PAGE), "120");
  EXPECT_EQ(CountOnPage(editor, QVEditTrialDlg::ID_LISTS_PAGE), "1000");
  EXPECT_EQ(editor->ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(shown.Dialogs().empty());
  for (int launch = 0; launch < 4; ++launch)
    EXPECT_EQ(LaunchTrialEditor(&f.experiment, f.owner.list, false, false, launch % 2 == 0), editor);
  int editors = 0;
  for (wxWindow* window : wxTopLevelWindows) editors += dynamic_cast<QVEditTrialDlg*>(window) != nullptr;
  EXPECT_EQ(editors, 1);
}

// Three lists: page 2 with their number, a picture for each choice, the
// count from the working copy, and OK stores the chosen pair.
TEST(TrialEditor, ChoosesListAccessForSeveralLists) {
  TrialFixture f;
  wxString boxLabel;
  std::vector<int> pictures;
  wxString crossedCount;
  int page = -1;
  const int result = f.Edit("T3", {[&](QVEditTrialDlg* editor) {
    ShowPage(Notebook(editor), 1);
    page = ListAccessPage(editor);
    boxLabel = Child<wxRadioButton>(editor, QVEditTrialDlg::ID_TWO_PAIRED)->GetParent()->GetLabel();
    const std::pair<int, int> choices[] = {
        {QVEditTrialDlg::ID_TWO_NEVER, QVEditTrialDlg::ID_TWO_UNPAIRED},
        {QVEditTrialDlg::ID_TWO_ONCE_PER_GROUP, QVEditTrialDlg::ID_TWO_UNPAIRED},
        {QVEditTrialDlg::ID_TWO_EVERY_TIME, QVEditTrialDlg::ID_TWO_CROSSED},
        {QVEditTrialDlg::ID_TWO_NEVER, QVEditTrialDlg::ID_TWO_PAIRED},
        {QVEditTrialDlg::ID_TWO_ONCE_PER_GROUP, QVEditTrialDlg::ID_TWO_CROSSED},
    };
    for (const auto& [when, type] : choices) {
      ClickMark(Radio(editor, when));
      ClickMark(Radio(editor, type));
      pictures.push_back(PicturePage(editor));
    }
    crossedCount = CountOnPage(editor, QVEditTrialDlg::ID_LISTS_PAGE);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(page, 2);
  EXPECT_EQ(boxLabel, "The trial is linked to events that use 3 stimulus lists. List access is:");
  EXPECT_EQ(pictures, (std::vector<int>{4, 5, 1, 2, 1}));
  EXPECT_EQ(crossedCount, "24");
  EXPECT_EQ(f.ListAccess("T3"), std::make_pair(61, 2));
}

// One list: page 1 with the stored pair and the type fixed; no list: page 0,
// and the stored pair stays whatever it is. Neither shows a picture.
TEST(TrialEditor, ShowsTheStoredAccessForOneListAndKeepsItWithoutLists) {
  TrialFixture f;
  f.Edit("T1", {[&](QVEditTrialDlg* editor) {
    ShowPage(Notebook(editor), 1);
    EXPECT_EQ(ListAccessPage(editor), 1);
    EXPECT_TRUE(Radio(editor, QVEditTrialDlg::ID_ONE_ONCE_PER_RUN)->GetValue());
    EXPECT_TRUE(Radio(editor, QVEditTrialDlg::ID_ONE_CROSSED)->GetValue());
    EXPECT_FALSE(Radio(editor, QVEditTrialDlg::ID_ONE_CROSSED)->IsEnabled());
    EXPECT_EQ(CountOnPage(editor, QVEditTrialDlg::ID_ONE_LIST_PAGE), "3");
    EXPECT_EQ(PicturePage(editor), 6);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(f.ListAccess("T1"), std::make_pair(62, 2));
  f.Edit("T0", {[&](QVEditTrialDlg* editor) {
    EXPECT_EQ(ListAccessPage(editor), 0);
    EXPECT_EQ(PicturePage(editor), 6);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(f.ListAccess("T0"), std::make_pair(61, 1));
}

// The Options page: the event-randomisation controls follow their box, the
// second "Except" box is relabelled, a restart limit shows without its flag,
// and an emptied pacing field keeps the stored period.
TEST(TrialEditor, StoresTheOptionsAsShown) {
  TrialFixture f;
  QVTrial* trial = f.Trial("TU");
  trial->SetNumberOfRepeatsDueToFeedback(3);
  trial->SetLimitOfRepeatsDueToFeedbackFlag(false);
  trial->SetStartPeriod(1500);
  std::vector<wxString> lastLabels;
  std::vector<bool> enabledWhileOff;
  wxString restarts;
  const int result = f.Edit("TU", {[&](QVEditTrialDlg* editor) {
    ShowPage(Notebook(editor), 4);
    editor->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    for (int id : {QVEditTrialDlg::ID_EVENT_RANDOMIZATION, QVEditTrialDlg::ID_EXCEPT_FIRST,
                   QVEditTrialDlg::ID_EXCEPT_LAST, QVEditTrialDlg::ID_GROUPS})
      enabledWhileOff.push_back(editor->FindWindow(id)->IsEnabled());
    restarts = Child<wxTextCtrl>(editor, QVEditTrialDlg::ID_RESTARTS)->GetValue();
    ClickMark(Child<wxCheckBox>(editor, QVEditTrialDlg::ID_RANDOMIZE_EVENTS));
    ClickMark(Child<wxCheckBox>(editor, QVEditTrialDlg::ID_EXCEPT_FIRST));
    lastLabels.push_back(editor->FindWindow(QVEditTrialDlg::ID_EXCEPT_LAST)->GetLabel());
    ClickMark(Child<wxCheckBox>(editor, QVEditTrialDlg::ID_EXCEPT_FIRST));
    lastLabels.push_back(editor->FindWindow(QVEditTrialDlg::ID_EXCEPT_LAST)->GetLabel());
    TypeInto(Child<wxTextCtrl>(editor, QVEditTrialDlg::ID_PACING), "");
    testkit::PressKey(WXK_BACK);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(enabledWhileOff, (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(restarts, "3");
  EXPECT_EQ(lastLabels, (std::vector<wxString>{"...and the last one", "Except the last one"}));
  EXPECT_EQ(trial->GetLimitOfRepeatsDueToFeedback(), 3u);
  EXPECT_FALSE(trial->GetLimitOfRepeatsDueToFeedbackFlag());
  EXPECT_EQ(trial->StartPeriod, 1500);
  EXPECT_TRUE(trial->GetRandomizationFlag());
  EXPECT_EQ(trial->GetWhenToRandomizeParam(), -1) << "no item chosen: the stored code stays";
}

// The kept editor shows a trial without an event-randomisation code with no
// item chosen, right after a trial that had one, and keeps the code.
TEST(TrialEditor, KeepsAnEventRandomizationCodeWithoutItemAfterAnotherTrial) {
  TrialFixture f;
  int choiceForTR = -2, choiceForTU = -2;
  f.Edit("TR", {[&](QVEditTrialDlg* editor) {
    choiceForTR = Child<wxChoice>(editor, QVEditTrialDlg::ID_EVENT_RANDOMIZATION)->GetSelection();
    Press(editor->FindWindow(wxID_OK));
  }});
  f.Edit("TU", {[&](QVEditTrialDlg* editor) {
    choiceForTU = Child<wxChoice>(editor, QVEditTrialDlg::ID_EVENT_RANDOMIZATION)->GetSelection();
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(choiceForTR, 0);
  EXPECT_EQ(choiceForTU, wxNOT_FOUND);
  EXPECT_EQ(f.Trial("TR")->GetWhenToRandomizeParam(), 62);
  EXPECT_EQ(f.Trial("TU")->GetWhenToRandomizeParam(), -1);
}

// A rule ticked while a new trial is made is the new trial's after OK.
TEST(TrialEditor, GivesANewTrialTheRuleTickedForIt) {
  TrialFixture f;
  QVEditTrialDlg* editor = LaunchTrialEditor(&f.experiment, f.owner.list, true, false, false);
  const int result = RunModal(editor, {[&] {
    ShowPage(Notebook(editor), 3);
    RulesPanel* rules = RulesPage(editor, QVEditTrialDlg::ID_RULES_PAGE);
    ASSERT_EQ(rules->GetRulesList()->GetCount(), 1);
    ClickRuleBox(rules, 0);
    EXPECT_EQ(rules->GetUsageLabel()->GetLabel(), "Rule is used only by this trial.");
    TypeInto(NameField(editor), "New");
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(result, wxID_OK);
  QVRule* bonus = f.Element<QVRule>(QVElementType_Rule, "Bonus");
  EXPECT_TRUE(f.Trial("New")->ContainsThisRule(bonus));
  for (const char* name : {"T3", "T1", "T0", "TR", "TU"}) EXPECT_FALSE(f.Trial(name)->ContainsThisRule(bonus));
}

// Keep-inserting: each new trial goes after the one made before it.
TEST(TrialEditor, KeepsInsertedTrialsInTheOrderMade) {
  TrialFixture f;
  f.SelectRow("T1");
  QVEditTrialDlg* editor = LaunchTrialEditor(&f.experiment, f.owner.list, true, true, false);
  EXPECT_EQ(InsertEachInTurn(editor, {"New A", "New B", "New C"}), wxID_CANCEL);
  EXPECT_EQ(f.Names(QVElementType_Trial),
            (std::vector<wxString>{"T3", "New A", "New B", "New C", "T1", "T0", "TR", "TU"}));
}

// The criteria follow the link, and are stored under the trial's name; the
// support note points at the web site's page; no tag sets, no grid.
TEST(TrialEditor, StoresTheCriteriaAndShowsTheOtherPages) {
  TrialFixture f;
  wxString address;
  bool placeholderShown = false;
  f.Edit("T0", {[&](QVEditTrialDlg* editor) {
    ShowPage(Notebook(editor), 0);
    Click(Child<wxHyperlinkCtrl>(editor, QVEditTrialDlg::ID_ARE_MET));
    EXPECT_TRUE(Radio(editor, QVEditTrialDlg::ID_ONLY_IF)->GetValue());
    address = Child<wxHyperlinkCtrl>(editor, QVEditTrialDlg::ID_SUPPORT_NOTE)->GetURL();
    ShowPage(Notebook(editor), 2);
    placeholderShown = editor->FindWindow(QVEditTrialDlg::ID_NO_TAG_SETS)->IsShown();
    Press(editor->FindWindow(wxID_OK));
  }});
  MetaTFPredicatePtr predicate = f.Trial("T0")->GetCopyOfExpressionOrElseNull(&f.experiment);
  ASSERT_TRUE(predicate);
  EXPECT_EQ(predicate->GetName(), "trial \"T0\"");
  EXPECT_TRUE(predicate->ExpressionSetToBeNegated());
  EXPECT_EQ(address, "https://www.quorvel.invalid/support/synchronizing-trials-with-fmri");
  EXPECT_TRUE(placeholderShown);
}

// Tab and Shift+Tab leave the tags grid for the controls beside it, and
// Return in it presses OK, as on the other pages.
TEST(TrialEditor, TheKeyboardLeavesTheTagsGrid) {
  ExperimentFixture f(R"({"name": "Tagged", "tag_sets": [{"name": "Phase", "context": 0, "tags": ["Practice", "Test"]}],
    "events": [{"name": "E", "text": "Hi"}], "trials": [{"name": "T", "events": ["E"]}]})",
                      QVElementType_Trial);
  f.SelectRow("T");
  QVEditTrialDlg* editor = LaunchTrialEditor(&f.experiment, f.owner.list, false, false, false);
  std::vector<std::string> focus;
  const int result = RunModal(editor, {[&] {
                                ShowPage(Notebook(editor), 2);
                                QVTagsGrid* grid = nullptr;
                                for (wxWindow* child : editor->FindWindow(QVEditTrialDlg::ID_TAGS_PAGE)->GetChildren())
                                  if (auto* found = dynamic_cast<QVTagsGrid*>(child)) grid = found;
                                ASSERT_NE(grid, nullptr);
                                focus = TabThroughGridThenReturn(grid, 1, 0);
                              }});
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(focus, (std::vector<std::string>{"grid", "Tags...", "grid", "notebook"}));
  QVTrial* trial = f.Element<QVTrial>(QVElementType_Trial, "T");
  ASSERT_EQ(trial->GetTags().GetCount(), 1);
  EXPECT_EQ(trial->GetTags().GetElementAt(0)->GetName(), "Test");
}

}  // namespace
