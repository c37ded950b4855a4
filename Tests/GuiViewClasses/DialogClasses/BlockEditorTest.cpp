// The block editor opened through its launcher on fixture experiments and
// driven through its controls; the model is checked after OK and Cancel.
#include "BlockTrialEditorTestSupport.h"

#include "GuiViewClasses/DialogClasses/QVEditBlockDlg.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include "QVBlock.h"
#include "QVRule.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowInput.h"

#include <wx/hyperlink.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

using namespace Quorvel;
using namespace editortest;

namespace {

// B1's trial shuffles its stimulus list; B2's trial uses none.
const char* const kBlocks = R"({"name": "Blocks",
  "stimulus_lists": [{"name": "Words", "kind": 330, "items": ["a", "b", "c"]}],
  "rules": [{"name": "Leave", "for": "blocks", "actions": [{"actionCode": 2001}]},
            {"name": "Bonus", "for": "trials", "actions": [{"actionCode": 2122}]}],
  "events": [{"name": "E1", "list": "Words"}, {"name": "E2", "text": "Hi"}],
  "trials": [{"name": "T1", "events": ["E1"], "list_access": [62, 0]}, {"name": "T2", "events": ["E2"]}],
  "blocks": [{"name": "B1", "trials": ["T1"]},
             {"name": "B2", "trials": ["T2"], "randomize": 62, "looping": 82, "loop_count": 7, "rules": ["Leave"]},
             {"name": "B3", "randomize": -1, "looping": -1, "loop_count": 3, "rules": ["Leave"]}]})";

class BlockFixture : public ExperimentFixture {
 public:
  BlockFixture() : ExperimentFixture(kBlocks, QVElementType_Block) {}
  QVBlock* Block(const char* name) { return Element<QVBlock>(QVElementType_Block, name); }

  // Opens the kept editor on the block and runs it with the steps.
  int Edit(const char* name, std::vector<std::function<void(QVEditBlockDlg*)>> steps) {
    SelectRow(name);
    QVEditBlockDlg* editor = LaunchBlockEditor(&experiment, owner.list, false, false, false);
    std::vector<std::function<void()>> bound;
    for (auto& step : steps) bound.push_back([editor, step] { step(editor); });
    return RunModal(editor, std::move(bound));
  }
};

wxRadioButton* Radio(wxDialog* editor, int id) { return Child<wxRadioButton>(editor, id); }

CriteriaExpressionPanel* WhenCriteria(wxDialog* editor) {
  auto* panel = FindIn<CriteriaExpressionPanel>(editor->FindWindow(QVEditBlockDlg::ID_WHEN_PAGE));
  EXPECT_NE(panel, nullptr);
  return panel;
}

// The label of the explanation page shown, as the user reads it.
wxString ShownExplanation(wxDialog* editor) {
  auto* book = Child<Halvorn::HalvornChoiceBookWithHiddenCtrl>(editor, QVEditBlockDlg::ID_EXPLANATION_BOOK);
  wxString text;
  for (wxWindow* child : book->GetCurrentPage()->GetChildren())
    if (auto* label = dynamic_cast<wxStaticText*>(child)) text += label->GetLabel();
  text.Replace("\n", " ");
  return text;
}

// First in this binary: before any launch there is no editor.
TEST(BlockEditorLauncher, KeepsOneEditorAndShowsNoneWithoutAnElement) {
  EXPECT_EQ(LaunchBlockEditor(nullptr, nullptr, false, false, false), nullptr);
  EXPECT_EQ(LaunchBlockEditor(nullptr, nullptr, false, false, true), nullptr);
  BlockFixture f;
  testkit::ModalDialogRecorder shown;
  QVEditBlockDlg* preCreated = LaunchBlockEditor(&f.experiment, f.owner.list, false, false, true);
  ASSERT_NE(preCreated, nullptr);
  EXPECT_EQ(preCreated->GetWorkingCopy(), nullptr);
  EXPECT_EQ(preCreated->GetId(), 10007);
  EXPECT_EQ(preCreated->GetTitle(), "Block Editor");
  EXPECT_EQ(preCreated->ShowModal(), wxID_CANCEL);
  EXPECT_FALSE(preCreated->IsShown());
  EXPECT_TRUE(shown.Dialogs().empty());

  for (int launch = 0; launch < 5; ++launch)
    EXPECT_EQ(LaunchBlockEditor(&f.experiment, f.owner.list, false, false, launch % 2 == 1), preCreated);
  EXPECT_EQ(LaunchBlockEditor(nullptr, nullptr, false, false, false), preCreated);
  int editors = 0;
  for (wxWindow* window : wxTopLevelWindows) editors += dynamic_cast<QVEditBlockDlg*>(window) != nullptr;
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(f.Block("B1")->GetName(), "B1");
  EXPECT_FALSE(f.experiment.IsModified());
}

// A block stored in milliseconds opens in milliseconds; switching the unit
// converts the field, and OK stores the value in the unit shown.
TEST(BlockEditor, ConvertsTheTimeLimitWithItsUnit) {
  BlockFixture f;
  f.Block("B1")->SetTimeLimitExtraActionSettings(true, 5000, QVBlock::Units_Milliseconds);
  std::vector<wxString> shown;
  const int result = f.Edit("B1", {[&](QVEditBlockDlg* editor) {
    ShowPage(Notebook(editor), 3);
    auto* field = Child<wxTextCtrl>(editor, QVEditBlockDlg::ID_TIME_LIMIT);
    auto* unit = Child<wxChoice>(editor, QVEditBlockDlg::ID_TIME_UNIT);
    shown.push_back(unit->GetStringSelection() + " " + field->GetValue());
    testkit::ChooseEntry(unit, 0);
    shown.push_back(unit->GetStringSelection() + " " + field->GetValue());
    testkit::ChooseEntry(unit, 0);  // the same unit again changes nothing
    shown.push_back(field->GetValue());
    // Only digits can be typed into the number fields.
    auto* trials = Child<wxTextCtrl>(editor, QVEditBlockDlg::ID_TRIAL_LIMIT);
    TypeInto(trials, "1-+eE,.5");
    shown.push_back(trials->GetValue());
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(shown, (std::vector<wxString>{"milliseconds 5000", "seconds 5", "5", "15"}));
  bool on = false;
  unsigned value = 0;
  QVBlock::TimeLimitExtraActionUnits units = QVBlock::Units_Milliseconds;
  f.Block("B1")->GetTimeLimitExtraActionSettings(on, value, units);
  EXPECT_TRUE(on);
  EXPECT_EQ(value, 5u);
  EXPECT_EQ(units, QVBlock::Units_Seconds);
  unsigned trials = 0;
  f.Block("B1")->GetTrialLimitExtraActionSettings(on, trials);
  EXPECT_EQ(trials, 15u);
}

// 0 seconds stays 0 both ways; a huge number of seconds stops at the
// largest number of milliseconds.
TEST(BlockEditor, KeepsZeroAndTheUpperBoundWhenSwitchingUnits) {
  BlockFixture f;
  std::vector<wxString> shown;
  f.Edit("B2", {[&](QVEditBlockDlg* editor) {
    ShowPage(Notebook(editor), 3);
    auto* field = Child<wxTextCtrl>(editor, QVEditBlockDlg::ID_TIME_LIMIT);
    auto* unit = Child<wxChoice>(editor, QVEditBlockDlg::ID_TIME_UNIT);
    TypeInto(field, "0");
    testkit::ChooseEntry(unit, 1);
    testkit::ChooseEntry(unit, 0);
    shown.push_back(field->GetValue());
    TypeInto(field, "5000000");
    testkit::ChooseEntry(unit, 1);
    shown.push_back(field->GetValue());
    Press(editor->FindWindow(wxID_CANCEL));
  }});
  EXPECT_EQ(shown, (std::vector<wxString>{"0", "4294967295"}));
}

// Both boxes ticked: a block whose trial shuffles its own list warns of the
// conflict, one without such a trial says the trials are randomized.
// "Once per group of participants" enables "Groups..." and stores 61.
TEST(BlockEditor, ExplainsRandomizationAndStoresItWithLooping) {
  BlockFixture f;
  const wxString conflict =
      "These randomization settings conflict with those in the Trial Editor's List Access tab for some of the trials.";
  std::vector<wxString> explanations;
  // B2 shuffles its trials already.
  f.Edit("B2", {[&](QVEditBlockDlg* editor) {
    ShowPage(Notebook(editor), 1);
    ClickMark(Child<wxCheckBox>(editor, QVEditBlockDlg::ID_JUMBLE_LISTS));
    explanations.push_back(ShownExplanation(editor));
    Press(editor->FindWindow(wxID_CANCEL));
  }});
  bool groupsBefore = true, groupsAfter = false, jumbleWhileOff = true;
  const int result = f.Edit("B1", {[&](QVEditBlockDlg* editor) {
    ShowPage(Notebook(editor), 1);
    auto* jumble = Child<wxCheckBox>(editor, QVEditBlockDlg::ID_JUMBLE_LISTS);
    ClickMark(jumble);
    jumbleWhileOff = jumble->GetValue();
    ClickMark(Child<wxCheckBox>(editor, QVEditBlockDlg::ID_RANDOMIZE_TRIALS));
    explanations.push_back(ShownExplanation(editor));
    ClickMark(jumble);
    explanations.push_back(ShownExplanation(editor));
    editor->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    groupsBefore = editor->FindWindow(QVEditBlockDlg::ID_GROUPS)->IsEnabled();
    ClickMark(Radio(editor, QVEditBlockDlg::ID_ONCE_PER_GROUP));
    editor->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    groupsAfter = editor->FindWindow(QVEditBlockDlg::ID_GROUPS)->IsEnabled();
    ShowPage(Notebook(editor), QVEditBlockDlg::kLoopingPage);
    ClickMark(Radio(editor, QVEditBlockDlg::ID_LOOP_N_TIMES));
    Child<wxSpinCtrl>(editor, QVEditBlockDlg::ID_LOOP_COUNT)->SetValue(7);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_FALSE(jumbleWhileOff) << "disabled while the trials are not shuffled";
  EXPECT_EQ(result, wxID_OK);
  ASSERT_EQ(explanations.size(), 3u);
  EXPECT_EQ(explanations[0], "Trials are randomized.");
  EXPECT_TRUE(explanations[1].StartsWith("Trials are randomized. If a trial uses")) << explanations[1];
  EXPECT_EQ(explanations[2], conflict);
  EXPECT_FALSE(groupsBefore);
  EXPECT_TRUE(groupsAfter);
  QVBlock* block = f.Block("B1");
  EXPECT_TRUE(block->GetRandomizationFlag());
  EXPECT_TRUE(block->GetListJumblingSetting());
  EXPECT_EQ(block->GetWhenToRandomizeParam(), 61);
  EXPECT_EQ(block->m_LoopingCode, 82);
  EXPECT_EQ(block->m_LoopCount, 7);
  EXPECT_EQ(f.Block("B2")->GetWhenToRandomizeParam(), 62) << "Cancel kept B2";
}

// Codes that no button has survive OK untouched, also right after a block
// whose codes had buttons, in the same kept editor.
TEST(BlockEditor, KeepsCodesWithoutButtonsAfterAnotherBlock) {
  BlockFixture f;
  std::vector<bool> randomizeShownOn, loopingShownOn;
  auto note = [&](QVEditBlockDlg* editor) {
    randomizeShownOn.clear();
    loopingShownOn.clear();
    for (int id : {QVEditBlockDlg::ID_ONCE_PER_RUN, QVEditBlockDlg::ID_EVERY_PRESENTATION,
                   QVEditBlockDlg::ID_ONCE_PER_GROUP})
      randomizeShownOn.push_back(Radio(editor, id)->GetValue());
    for (int id : {QVEditBlockDlg::ID_NO_LOOPING, QVEditBlockDlg::ID_LOOP_N_TIMES, QVEditBlockDlg::ID_LOOP_FOREVER})
      loopingShownOn.push_back(Radio(editor, id)->GetValue());
  };
  f.Edit("B2", {[&](QVEditBlockDlg* editor) {
    note(editor);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(randomizeShownOn, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(loopingShownOn, (std::vector<bool>{false, true, false}));
  f.Edit("B3", {[&](QVEditBlockDlg* editor) {
    note(editor);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(randomizeShownOn, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(loopingShownOn, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(f.Block("B2")->GetWhenToRandomizeParam(), 62);
  EXPECT_EQ(f.Block("B2")->m_LoopingCode, 82);
  EXPECT_EQ(f.Block("B2")->m_LoopCount, 7);
  EXPECT_EQ(f.Block("B3")->GetWhenToRandomizeParam(), -1);
  EXPECT_EQ(f.Block("B3")->m_LoopingCode, -1);
  EXPECT_EQ(f.Block("B3")->m_LoopCount, 3);
}

// The "are met" link negates the criteria and chooses them; OK stores the
// predicate under the block's name. "Always" stores none.
TEST(BlockEditor, StoresTheCriteriaUnlessAlwaysPresented) {
  BlockFixture f;
  wxString linkAfterClick;
  bool onlyIfOn = false, rowsEnabled = false, rowsDisabledAtFirst = false;
  f.Edit("B1", {[&](QVEditBlockDlg* editor) {
    auto* link = Child<wxHyperlinkCtrl>(editor, QVEditBlockDlg::ID_ARE_MET);
    auto* onlyIf = Radio(editor, QVEditBlockDlg::ID_ONLY_IF);
    ShowPage(Notebook(editor), 0);
    rowsDisabledAtFirst = !FirstRowEnabled(WhenCriteria(editor));
    Click(link);
    linkAfterClick = link->GetLabel();
    onlyIfOn = onlyIf->GetValue();
    rowsEnabled = FirstRowEnabled(WhenCriteria(editor));
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_TRUE(rowsDisabledAtFirst);
  EXPECT_EQ(linkAfterClick, "are not met");
  EXPECT_TRUE(onlyIfOn);
  EXPECT_TRUE(rowsEnabled);
  MetaTFPredicatePtr predicate = f.Block("B1")->GetCopyOfExpressionOrElseNull(&f.experiment);
  ASSERT_TRUE(predicate);
  EXPECT_EQ(predicate->GetName(), "block \"B1\"");
  EXPECT_TRUE(predicate->ExpressionSetToBeNegated());

  wxString linkOnOpening;
  f.Edit("B1", {[&](QVEditBlockDlg* editor) {
    linkOnOpening = Child<wxHyperlinkCtrl>(editor, QVEditBlockDlg::ID_ARE_MET)->GetLabel();
    EXPECT_TRUE(Radio(editor, QVEditBlockDlg::ID_ONLY_IF)->GetValue());
    ClickMark(Radio(editor, QVEditBlockDlg::ID_ALWAYS));
    EXPECT_FALSE(FirstRowEnabled(WhenCriteria(editor)));
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(linkOnOpening, "are not met");
  EXPECT_FALSE(f.Block("B1")->GetCopyOfExpressionOrElseNull(&f.experiment));
}

// A rule ticked for a block in the experiment is attached at once: Cancel
// keeps it, and the document is modified. The block rules only are listed.
TEST(BlockEditor, AttachesATickedRuleAtOnce) {
  BlockFixture f;
  std::vector<wxString> listed;
  const int result = f.Edit("B1", {[&](QVEditBlockDlg* editor) {
    ShowPage(Notebook(editor), 4);
    RulesPanel* rules = RulesPage(editor, QVEditBlockDlg::ID_RULES_PAGE);
    QVListCtrlCheckableSimple* list = rules->GetRulesList();
    for (int row = 0; row < list->GetCount(); ++row) listed.push_back(list->GetItemText(row));
    ClickRuleBox(rules, 0);
    EXPECT_TRUE(list->IsChecked(0));
    EXPECT_EQ(rules->GetUsageLabel()->GetLabel(), "Rule is used by 3 blocks including this one.");
    Press(editor->FindWindow(wxID_CANCEL));
  }});
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(listed, (std::vector<wxString>{"Leave"}));
  QVRule* leave = f.Element<QVRule>(QVElementType_Rule, "Leave");
  EXPECT_TRUE(f.Block("B1")->ContainsThisRule(leave));
  EXPECT_TRUE(f.experiment.IsModified());
}

// The rows' own forms, in row order.
std::vector<ExpressionFromGUI> ShownCriteria(CriteriaExpressionPanel* panel) {
  std::vector<ExpressionFromGUI> forms;
  for (wxSizerItem* item : panel->GetRowsSizer()->GetChildren())
    if (auto* row = dynamic_cast<RuleComponentRowPanel*>(item->GetWindow()); row && item->IsShown()) {
      ExpressionFromGUI form;
      row->PlaceGUIStateOntoForm(form);
      forms.push_back(form);
    }
  return forms;
}

// The user edits the first criterion row through its controls: the time
// since the start of the block above the value.
void EditFirstCriterion(CriteriaExpressionPanel* panel, int value) {
  rulerowinput::EditTimeInBlock(panel->GetFirstRowPanel(), ">", value);
}

// The first edit of a rule's row, in a block context with two users, shows
// its scope on the rule bar with "Apply" the default and locks the list and
// the gears; "Cancel Rule Changes" brings the saved rows back, and "Apply"
// stores the edited rows in the rule.
TEST(BlockEditor, EditsARuleUntilAppliedOrCancelled) {
  BlockFixture f;
  QVRule* leave = f.Element<QVRule>(QVElementType_Rule, "Leave");
  EXPECT_FALSE(leave->GetCopyOfExpression()) << "the fixture's rule has no criteria yet";
  wxString message, usage;
  bool applyDefault = false, listDuring = true, gearsDuring = true, listAfterCancel = false;
  std::vector<ExpressionFromGUI> edited, afterCancel;
  f.Edit("B3", {[&](QVEditBlockDlg* editor) {
    ShowPage(Notebook(editor), 4);
    testkit::PumpEvents(std::chrono::milliseconds(200));
    RulesPanel* rules = RulesPage(editor, QVEditBlockDlg::ID_RULES_PAGE);
    auto* criteria = dynamic_cast<CriteriaExpressionPanel*>(rules->GetCriteriaPanel());
    ASSERT_NE(criteria, nullptr);
    usage = rules->GetUsageLabel()->GetLabel();
    const std::vector<ExpressionFromGUI> saved = ShownCriteria(criteria);
    EditFirstCriterion(criteria, 7);
    testkit::PumpEvents(std::chrono::milliseconds(200));
    message = Child<wxStaticText>(editor, QVEditBlockDlg::ID_RULE_MESSAGE)->GetLabel();
    applyDefault = editor->GetDefaultItem() == editor->FindWindow(QVEditBlockDlg::ID_APPLY);
    listDuring = rules->GetRulesList()->IsEnabled();
    gearsDuring = rules->GetGearsButton()->IsEnabled();
    EXPECT_NE(ShownCriteria(criteria), saved);
    Press(editor->FindWindow(QVEditBlockDlg::ID_CANCEL_RULE_CHANGES));
    testkit::PumpEvents(std::chrono::milliseconds(100));
    afterCancel = ShownCriteria(criteria);
    EXPECT_EQ(afterCancel, saved);
    listAfterCancel = rules->GetRulesList()->IsEnabled();
    EditFirstCriterion(criteria, 9);
    testkit::PumpEvents(std::chrono::milliseconds(200));
    edited = ShownCriteria(criteria);
    Press(editor->FindWindow(QVEditBlockDlg::ID_APPLY));
    EXPECT_TRUE(rules->GetRulesList()->IsEnabled());
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(usage, "Rule is used by 2 blocks including this one.");
  EXPECT_EQ(message, "Changes made apply to all 2 blocks using this rule.");
  EXPECT_TRUE(applyDefault);
  EXPECT_FALSE(listDuring);
  EXPECT_FALSE(gearsDuring);
  EXPECT_TRUE(listAfterCancel);
  MetaTFPredicatePtr predicate = leave->GetCopyOfExpression();
  ASSERT_TRUE(predicate);
  std::vector<ExpressionFromGUI> stored;
  predicate->RetrieveSafeCopyOfExpression(stored);
  EXPECT_EQ(stored, edited);
  EXPECT_NE(edited, afterCancel);
  EXPECT_TRUE(f.Block("B3")->ContainsThisRule(leave));
}

// Keep-inserting: each new block goes after the one made before it.
TEST(BlockEditor, KeepsInsertedBlocksInTheOrderMade) {
  BlockFixture f;
  f.SelectRow("B2");
  QVEditBlockDlg* editor = LaunchBlockEditor(&f.experiment, f.owner.list, true, true, false);
  EXPECT_EQ(InsertEachInTurn(editor, {"New A", "New B", "New C"}), wxID_CANCEL);
  EXPECT_EQ(f.Names(QVElementType_Block), (std::vector<wxString>{"B1", "New A", "New B", "New C", "B2", "B3"}));
}

// With the name emptied neither OK nor the steps to the neighbours can be
// pressed, in the block and the trial editor; a name of blanks may be
// stepped past but not confirmed.
TEST(BlockAndTrialEditors, NeedANameToConfirmOrStepOn) {
  struct Case {
    const char* what;
    int ownerType;
    const char* row;
    std::function<wxDialog*(ExperimentFixture&)> launch;
    int okPrev, okNext;
  };
  const Case cases[] = {
      {"block", QVElementType_Block, "B2",
       [](ExperimentFixture& f) { return LaunchBlockEditor(&f.experiment, f.owner.list, false, false, false); },
       QVEditBlockDlg::ID_OK_PREV, QVEditBlockDlg::ID_OK_NEXT},
      {"trial", QVElementType_Trial, "T2",
       [](ExperimentFixture& f) { return LaunchTrialEditor(&f.experiment, f.owner.list, false, false, false); },
       QVEditTrialDlg::ID_OK_PREV, QVEditTrialDlg::ID_OK_NEXT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExperimentFixture f(kBlocks, c.ownerType);
    f.SelectRow(c.row);
    wxDialog* editor = c.launch(f);
    ASSERT_NE(editor, nullptr);
    struct Buttons {
      bool ok, previous, next;
    };
    std::vector<Buttons> seen;
    const auto look = [&] {
      testkit::PumpEvents();
      editor->UpdateWindowUI(wxUPDATE_UI_RECURSE);
      seen.push_back({editor->FindWindow(wxID_OK)->IsEnabled(), editor->FindWindow(c.okPrev)->IsEnabled(),
                      editor->FindWindow(c.okNext)->IsEnabled()});
    };
    const int result = RunModal(editor, {[&] {
      look();
      TypeInto(NameField(editor), "");
      testkit::PressKey(WXK_BACK);
      look();
      TypeInto(NameField(editor), " ");
      look();
      Press(editor->FindWindow(wxID_CANCEL));
    }});
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].ok && seen[0].previous && seen[0].next);
    EXPECT_FALSE(seen[1].ok || seen[1].previous || seen[1].next) << "emptied";
    EXPECT_FALSE(seen[2].ok) << "blanks";
    EXPECT_TRUE(seen[2].previous && seen[2].next) << "blanks";
  }
}

}  // namespace
