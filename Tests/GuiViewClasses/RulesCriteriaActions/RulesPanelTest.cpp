// The rules panel in the test host, driven through the gears menu, real
// clicks on the list's check boxes and the sheets it opens, answered inside
// their modal loops; the experiment is checked afterwards.
#include "RulesFixture.h"
#include "RulesPanelTestHost.h"

#include "GuiViewClasses/DialogClasses/EditorTestSupport.h"
#include "GuiViewClasses/DialogClasses/MultipleParentRuleLinkDlg.h"
#include "GuiViewClasses/DialogClasses/SheetDialogObjectNameOrRename.h"
#include "Kit/RealInput.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include "QVSimpleListView.h"

#include <gtest/gtest-spi.h>
#include <wx/uiaction.h>

using namespace Quorvel;
using namespace rulestest;
using editortest::DriveModal;
using editortest::Press;
using Gears = RulesPanel::GearsItem;

namespace {

// Rules in the experiment's order: Wide (trials; T1 to T4; two actions),
// Leave (blocks; B1 and B2), Own (trials; T1), Idle (blocks; none), Pair
// (trials; T2 and T3).
const char* const kRules = R"({"name": "Rules",
  "groups": [{"id": 1, "name": "Main Group", "blocks": ["B1", "B2"]}],
  "blocks": [{"name": "B1", "trials": ["T1", "T2", "T3"], "rules": ["Leave"]},
             {"name": "B2", "trials": ["T4", "T5"], "rules": ["Leave"]}],
  "trials": [{"name": "T1", "events": ["E1"], "rules": ["Wide", "Own"]},
             {"name": "T2", "events": ["E1"], "rules": ["Wide", "Pair"]},
             {"name": "T3", "events": ["E1"], "rules": ["Wide", "Pair"]},
             {"name": "T4", "events": ["E1"], "rules": ["Wide"]}, {"name": "T5", "events": ["E1"]}],
  "events": [{"name": "E1", "text": "Hello"}],
  "rules": [{"name": "Wide", "for": "trials", "actions": [{"actionCode": 2008}, {"actionCode": 2010}]},
            {"name": "Leave", "for": "blocks", "actions": [{"actionCode": 2122}]},
            {"name": "Own", "for": "trials"}, {"name": "Idle", "for": "blocks"},
            {"name": "Pair", "for": "trials"}]})";

const char* const kOnlyBlockRules = R"({"name": "Blocks only",
  "groups": [{"id": 1, "name": "Main Group", "blocks": ["B1"]}],
  "blocks": [{"name": "B1", "trials": ["T1"], "rules": ["Leave"]}], "trials": [{"name": "T1", "events": ["E1"]}],
  "events": [{"name": "E1", "text": "Hello"}], "rules": [{"name": "Leave", "for": "blocks"}]})";

std::vector<std::string> Rows(QVListCtrlCheckableSimple* list) {
  std::vector<std::string> rows;
  for (int row = 0; row < list->GetCount(); ++row)
    rows.push_back((list->IsChecked(row) ? "[x] " : "[ ] ") + std::string(list->GetItemText(row).utf8_str()));
  return rows;
}

std::vector<std::string> RuleOrder(QVExperiment& experiment) {
  std::vector<std::string> names;
  QVElementsList* rules = experiment.GetElementsOfType(QVElementType_Rule);
  for (int i = 0; i < rules->GetCount(); ++i) names.push_back(std::string(rules->GetAt(i)->GetName().utf8_str()));
  return names;
}

class RulesPanelTest : public testing::Test {
 protected:
  ~RulesPanelTest() override { testkit::PumpEvents(); }

  // Opens the panel on the element of that name (empty: a new one), as an
  // editor does when it puts its values into the window.
  void Open(const char* description, int elementType, const wxString& name,
            const std::function<void(TestHost&)>& beforeRefresh = {}) {
    LoadFixture(experiment, description);
    host = std::make_unique<TestHost>(experiment, elementType, name);
    if (beforeRefresh) beforeRefresh(*host);
    host->panel->RefreshFromExperiment(host->GetWorkingCopyRulesInterface());
    Idle();
  }
  void Idle() { testkit::PumpEvents(std::chrono::milliseconds(60)); }
  RulesPanel* Panel() const { return host->panel; }
  QVListCtrlCheckableSimple* List() const { return Panel()->GetRulesList(); }
  wxString Usage() const { return Panel()->GetUsageLabel()->GetLabel(); }
  void Select(int row) {
    List()->SetSelection(row);
    Idle();
  }
  // A click on the gears button and the pick of the item from its menu.
  void Pick(Gears item) {
    DropdownButton* gears = Panel()->GetGearsButton();
    wxMenuItem* entry = gears->FindItemById(Panel()->GetGearsItemId(item));
    ASSERT_NE(entry, nullptr);
    testkit::ClickAndPickFromMenu(gears->GetBitmapButton(), entry->GetItemLabelText());
    Idle();
  }
  bool Enabled(Gears item) const {
    return Panel()->GetGearsButton()->GetMenu()->IsEnabled(Panel()->GetGearsItemId(item));
  }
  // Picks the item and runs the steps inside the modal loop of the name sheet it opens.
  void PickWithSheet(Gears item, std::function<void(SheetDialogObjectNameOrRename*)> answer) {
    testkit::ModalDialogRecorder recorder([&](wxDialog* dialog) {
      if (dynamic_cast<wxMessageDialogBase*>(dialog)) return static_cast<int>(wxID_OK);
      if (auto* sheet = dynamic_cast<SheetDialogObjectNameOrRename*>(dialog))
        DriveModal(sheet, {[sheet, answer] { answer(sheet); }});
      return static_cast<int>(wxID_NONE);
    });
    Pick(item);
    messages = recorder.Messages();
  }
  void Rename(const wxString& typed) {
    PickWithSheet(Gears::Gears_Rename, [typed](SheetDialogObjectNameOrRename* sheet) {
      sheet->GetNameField()->ChangeValue(typed);
      Press(sheet->FindWindow(wxID_OK));
    });
  }
  void ClickBox(int row) {
    wxRect bounds;
    ASSERT_TRUE(List()->GetItemRect(row, bounds, wxLIST_RECT_BOUNDS));
    testkit::ClickAt(List(), bounds.GetPosition() + wxPoint(8, bounds.height / 2));
    // Two clicks on one row must not make a double click.
    testkit::PumpEvents(std::chrono::milliseconds(600));
  }
  QVTrial* Trial(const char* name) { return Named<QVTrial>(experiment, QVElementType_Trial, name); }
  QVBlock* Block(const char* name) { return Named<QVBlock>(experiment, QVElementType_Block, name); }
  Interface_UsesRules* WorkingCopy() { return host->GetWorkingCopyRulesInterface(); }

  QVExperiment experiment;
  std::unique_ptr<TestHost> host;
  std::vector<std::string> messages;
};

}  // namespace

TEST_F(RulesPanelTest, IsRegisteredWithItsControls) {
  std::unique_ptr<wxObject> made(wxCreateDynamicObject("RulesPanel"));
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(wxPanel)));
  Open(kRules, QVElementType_Trial, "T1");
  EXPECT_EQ(Panel()->GetId(), 10216);
  EXPECT_EQ(List()->GetId(), RulesPanel::ID_RULES_LIST);
  EXPECT_EQ(Panel()->GetGearsButton()->GetId(), RulesPanel::ID_GEARS);
  EXPECT_EQ(Panel()->GetNegationLink()->GetId(), RulesPanel::ID_NEGATION_LINK);
  EXPECT_EQ(host->Criteria()->GetId(), RulesPanel::ID_CRITERIA_PANEL);
  EXPECT_EQ(host->Actions()->GetId(), RulesPanel::ID_ACTIONS_PANEL);
  EXPECT_EQ(host->Criteria()->context, 4);
  EXPECT_EQ(host->Criteria()->initialRowsCreated, 1);
  EXPECT_EQ(host->Criteria()->container, Panel());
  EXPECT_EQ(host->Actions()->container, Panel());
  auto* sizing = dynamic_cast<StandInCriteria*>(Panel()->FindWindow(RulesPanel::ID_SIZING_CRITERIA_PANEL));
  ASSERT_NE(sizing, nullptr);
  EXPECT_EQ(sizing->context, 999);
  EXPECT_FALSE(sizing->IsShownOnScreen());
  auto* editingBook = dynamic_cast<wxChoicebook*>(Panel()->FindWindow(RulesPanel::ID_EDITING_BOOK));
  ASSERT_NE(editingBook, nullptr);
  EXPECT_EQ(editingBook->GetSelection(), 0);
  std::vector<std::string> labels;
  wxMenu* menu = Panel()->GetGearsButton()->GetMenu();
  for (size_t i = 0; i < menu->GetMenuItemCount(); ++i)
    labels.push_back(std::string(menu->FindItemByPosition(i)->GetItemLabelText().utf8_str()));
  EXPECT_EQ(labels, (std::vector<std::string>{"Create Rule...", "Delete Rule", "Rename Rule...", "Move Up",
                                              "Move Down", "Attach Rule To Multiple Trials..."}));
  EXPECT_EQ(Panel()->GetNegationLink()->GetLabel(), "are met");
}

// Only rules of the panel's kind are listed, ticked where the working copy
// uses them, the first ticked one selected.
TEST_F(RulesPanelTest, ListsTheRulesOfItsKindTickedByUse) {
  Open(kRules, QVElementType_Trial, "T2");
  EXPECT_EQ(Rows(List()), (std::vector<std::string>{"[x] Wide", "[ ] Own", "[x] Pair"}));
  EXPECT_EQ(List()->GetSelection(), 0);
  EXPECT_EQ(Panel()->GetMainBook()->GetSelection(), 1);
  host.reset();
  Open(kRules, QVElementType_Block, "B2");
  EXPECT_EQ(Rows(List()), (std::vector<std::string>{"[x] Leave", "[ ] Idle"}));
  host.reset();
  Open(kRules, QVElementType_Trial, "T5");
  EXPECT_EQ(Rows(List()), (std::vector<std::string>{"[ ] Wide", "[ ] Own", "[ ] Pair"}));
  EXPECT_EQ(List()->GetSelection(), 0);
}

// The usage label counts the elements that use the selected rule, the edited
// one as its working copy stands.
TEST_F(RulesPanelTest, UsageTexts) {
  struct Case {
    int elementType;
    const char* edited;  // empty: a new element
    const char* addedToWorkingCopy;
    const char* removedFromWorkingCopy;
    int row;
    const char* usage;
  };
  const Case cases[] = {
      {QVElementType_Trial, "T1", "", "", 0, "Rule is used by 4 trials including this one."},
      {QVElementType_Trial, "T1", "", "", 1, "Rule is used only by this trial."},
      {QVElementType_Trial, "T1", "", "", 2, "Rule is used by 2 trials."},
      {QVElementType_Trial, "T5", "", "", 1, "Rule is used by 1 trial."},
      {QVElementType_Block, "B1", "", "", 1, "Rule is used by 0 blocks."},
      {QVElementType_Block, "B1", "", "", 0, "Rule is used by 2 blocks including this one."},
      {QVElementType_Trial, "", "Pair", "", 2, "Rule is used by 3 trials including this one."},
      {QVElementType_Trial, "T4", "Pair", "", 2, "Rule is used by 3 trials including this one."},
      {QVElementType_Trial, "T2", "", "Pair", 2, "Rule is used by 1 trial."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edited) + " row " + std::to_string(c.row));
    Open(kRules, c.elementType, c.edited, [&](TestHost& h) {
      if (*c.addedToWorkingCopy) h.GetWorkingCopyRulesInterface()->AddChildRule(RuleNamed(experiment, c.addedToWorkingCopy));
      if (*c.removedFromWorkingCopy)
        h.GetWorkingCopyRulesInterface()->RemoveUsedRule(RuleNamed(experiment, c.removedFromWorkingCopy));
    });
    Select(c.row);
    EXPECT_EQ(Usage(), c.usage);
    host.reset();
  }
}

TEST_F(RulesPanelTest, WithoutRulesOfItsKindOnlyCreateIsOffered) {
  Open(kOnlyBlockRules, QVElementType_Trial, "T1");
  EXPECT_EQ(List()->GetCount(), 0);
  EXPECT_EQ(Panel()->GetMainBook()->GetSelection(), 0);
  EXPECT_EQ(Panel()->GetMainBook()->GetPageText(0), "no rules found");
  EXPECT_TRUE(Enabled(Gears::Gears_Create));
  for (Gears item : {Gears::Gears_Delete, Gears::Gears_Rename, Gears::Gears_MoveUp, Gears::Gears_MoveDown,
                     Gears::Gears_Attach})
    EXPECT_FALSE(Enabled(item)) << item;
  EXPECT_TRUE(host->Criteria()->disabled);
  EXPECT_TRUE(host->Actions()->disabled);
  EXPECT_FALSE(Panel()->GetNegationLink()->IsEnabled());
}

// A real click on a box attaches the rule through the host's callback and the
// working copy; the usage text follows.
TEST_F(RulesPanelTest, ClickingABoxAttachesAndDetachesTheRule) {
  Open(kRules, QVElementType_Trial, "T5");
  QVRule* pair = RuleNamed(experiment, "Pair");
  Select(2);
  EXPECT_EQ(Usage(), "Rule is used by 2 trials.");
  ClickBox(2);
  EXPECT_EQ(Rows(List()), (std::vector<std::string>{"[ ] Wide", "[ ] Own", "[x] Pair"}));
  EXPECT_TRUE(WorkingCopy()->ContainsThisRule(pair));
  EXPECT_EQ(host->attachments, (std::vector<TestHost::Attachment>{{pair, true}}));
  EXPECT_EQ(Usage(), "Rule is used by 3 trials including this one.");
  EXPECT_FALSE(Trial("T5")->IsUsing(pair));
  ClickBox(2);
  EXPECT_FALSE(WorkingCopy()->ContainsThisRule(pair));
  EXPECT_EQ(host->attachments.back(), (TestHost::Attachment{pair, false}));
  EXPECT_EQ(Usage(), "Rule is used by 2 trials.");
}

// A new rule's name is trimmed; it is ticked, selected and shown, and the
// host's callback is told. The default action resets a parameter, and this
// experiment has none: the rule is committed without actions and says so.
TEST_F(RulesPanelTest, CreatingARule) {
  Open(kRules, QVElementType_Trial, "T5");
  PickWithSheet(Gears::Gears_Create, [](SheetDialogObjectNameOrRename* sheet) {
    EXPECT_EQ(sheet->GetNameField()->GetValue(), "");
    EXPECT_EQ(sheet->GetDescriptionLabel()->GetLabel(), "Once created, a rule can be used with any trial.");
    sheet->GetNameField()->ChangeValue("  Speed  ");
    Press(sheet->FindWindow(wxID_OK));
  });
  QVRule* speed = RuleNamed(experiment, "Speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_FALSE(speed->IsUsedWithBlocks());
  EXPECT_EQ(Rows(List()), (std::vector<std::string>{"[ ] Wide", "[ ] Own", "[ ] Pair", "[x] Speed"}));
  EXPECT_EQ(List()->GetSelection(), 3);
  EXPECT_TRUE(WorkingCopy()->ContainsThisRule(speed));
  EXPECT_EQ(host->attachments, (std::vector<TestHost::Attachment>{{speed, true}}));
  EXPECT_EQ(Usage(), "Rule is used only by this trial.");
  EXPECT_FALSE(host->Criteria()->HasUncommittedChanges());
  EXPECT_TRUE(experiment.IsModified());
  EXPECT_EQ(messages, (std::vector<std::string>{"Error. Empty action list."}));
}

TEST_F(RulesPanelTest, CreatingARuleWithATakenNameShowsTheModelsMessage) {
  Open(kRules, QVElementType_Block, "B1");
  PickWithSheet(Gears::Gears_Create, [](SheetDialogObjectNameOrRename* sheet) {
    sheet->GetNameField()->ChangeValue("Pair");
    Press(sheet->FindWindow(wxID_OK));
  });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Pair"), std::string::npos);
  EXPECT_EQ(RuleOrder(experiment), (std::vector<std::string>{"Wide", "Leave", "Own", "Idle", "Pair"}));
  EXPECT_TRUE(host->attachments.empty());
}

// Renaming: a name in use is refused by the model and the rule keeps its
// name; the same name between blanks changes nothing; a change of case goes through.
TEST_F(RulesPanelTest, RenamingARule) {
  Open(kRules, QVElementType_Trial, "T1");
  Select(1);
  Rename("Wide");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(RuleNamed(experiment, "Own")->GetName(), "Own");
  EXPECT_EQ(List()->GetItemText(1), "Own");
  EXPECT_FALSE(experiment.IsModified());

  Rename("   Own  ");
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(experiment.IsModified());

  Rename(" own");
  EXPECT_TRUE(messages.empty());
  EXPECT_NE(RuleNamed(experiment, "own"), nullptr);
  EXPECT_EQ(List()->GetItemText(1), "own");
  EXPECT_TRUE(experiment.IsModified());
}

// Moves exchange two rules of the panel's kind in the experiment's list,
// skipping the other kind's rules between them.
TEST_F(RulesPanelTest, MovingARuleSkipsTheOtherKind) {
  Open(kRules, QVElementType_Trial, "T5");
  Select(0);
  EXPECT_FALSE(Enabled(Gears::Gears_MoveUp));
  EXPECT_TRUE(Enabled(Gears::Gears_MoveDown));
  Pick(Gears::Gears_MoveDown);
  EXPECT_EQ(RuleOrder(experiment), (std::vector<std::string>{"Own", "Leave", "Wide", "Idle", "Pair"}));
  EXPECT_EQ(Rows(List()), (std::vector<std::string>{"[ ] Own", "[ ] Wide", "[ ] Pair"}));
  EXPECT_EQ(List()->GetSelection(), 1);
  EXPECT_EQ(Usage(), "Rule is used by 4 trials.");
  EXPECT_TRUE(Enabled(Gears::Gears_MoveUp));
  EXPECT_TRUE(experiment.IsModified());
  Select(2);
  EXPECT_FALSE(Enabled(Gears::Gears_MoveDown));
}

// Deleting asks through the deletion manager; declined, nothing goes; agreed,
// the rule goes from every trial and from the working copy.
TEST_F(RulesPanelTest, DeletingARule) {
  Open(kRules, QVElementType_Trial, "T1");
  QVRule* wide = RuleNamed(experiment, "Wide");
  Select(0);
  {
    editortest::MessageBoxes no(wxID_NO);
    Pick(Gears::Gears_Delete);
    EXPECT_EQ(no.Messages().size(), 1u);
  }
  EXPECT_EQ(List()->GetCount(), 3);
  EXPECT_TRUE(Trial("T4")->IsUsing(wide));
  {
    editortest::MessageBoxes yes(wxID_YES);
    Pick(Gears::Gears_Delete);
    ASSERT_EQ(yes.Messages().size(), 1u);
    EXPECT_NE(yes.Messages()[0].find("Wide"), std::string::npos);
  }
  EXPECT_EQ(RuleNamed(experiment, "Wide"), nullptr);
  EXPECT_EQ(Rows(List()), (std::vector<std::string>{"[x] Own", "[ ] Pair"}));
  EXPECT_EQ(List()->GetSelection(), 0);
  EXPECT_EQ(Usage(), "Rule is used only by this trial.");
  for (const char* name : {"T1", "T2", "T3", "T4"}) EXPECT_EQ(Trial(name)->GetUsedRules().GetCount(), name[1] == '4' ? 0 : 1) << name;
  EXPECT_EQ(WorkingCopy()->GetUsedRules().GetCount(), 1);
  EXPECT_TRUE(experiment.IsModified());
}

// The first change of a row disables the list and the gears and tells the
// host how many elements the change affects; discarding restores the rows.
TEST_F(RulesPanelTest, EditingStartsAndIsDiscarded) {
  Open(kRules, QVElementType_Block, "B1");
  const std::vector<ExpressionFromGUI> saved = host->Criteria()->current;
  ExpressionFromGUI edited = saved.front();
  edited.value = 7;
  host->Criteria()->Edit({edited});
  EXPECT_EQ(host->editingMessages, (std::vector<std::string>{"Changes made apply to all 2 blocks using this rule."}));
  EXPECT_FALSE(List()->IsEnabled());
  EXPECT_FALSE(Panel()->GetGearsButton()->IsEnabled());
  Panel()->DiscardUncommittedEdits();
  EXPECT_EQ(host->Criteria()->current, saved);
  EXPECT_TRUE(List()->IsEnabled());
  EXPECT_TRUE(Panel()->GetGearsButton()->IsEnabled());
}

// Committing stores the criteria and the actions in the rule; an empty action
// list keeps the rule's actions, which show again, with the new criteria stored.
TEST_F(RulesPanelTest, CommittingStoresTheRowsInTheRule) {
  Open(kRules, QVElementType_Trial, "T1");
  QVRule* wide = RuleNamed(experiment, "Wide");
  ASSERT_EQ(host->Actions()->current.size(), 2u);
  ExpressionFromGUI criterion = host->Criteria()->current.front();
  criterion.leftSideKind = RuleFormCodes::kBuiltInQuantity;
  criterion.leftSideCode = RuleFormCodes::kTrialsPresentedInBlock;
  criterion.value = 5;
  host->Criteria()->Edit({criterion});
  OrderFormForActionCreation skip = host->Actions()->current.front();
  host->Actions()->Edit({skip});
  Panel()->CommitCurrentEdits();
  ASSERT_NE(wide->GetPredicate(), nullptr);
  EXPECT_EQ(wide->GetPredicate()->GetRows(), (std::vector<ExpressionFromGUI>{criterion}));
  EXPECT_EQ(wide->GetPredicate()->GetName(), "rule \"Wide\"");
  EXPECT_EQ(wide->GetActionList()->GetForms(), (std::vector<OrderFormForActionCreation>{skip}));
  EXPECT_TRUE(List()->IsEnabled());
  EXPECT_TRUE(experiment.IsModified());

  testkit::LogRecorder log;
  criterion.value = 9;
  host->Criteria()->Edit({criterion});
  host->Actions()->Edit({RulesHelperMappingsFromLeftSideToRightSideAndMore::GetDefaultActionForm()});
  Panel()->CommitCurrentEdits();
  EXPECT_EQ(log.Texts(wxLOG_Error), (std::vector<std::string>{"Error. Empty action list."}));
  EXPECT_EQ(wide->GetActionList()->GetForms(), (std::vector<OrderFormForActionCreation>{skip}));
  EXPECT_EQ(host->Actions()->current, (std::vector<OrderFormForActionCreation>{skip}));
  EXPECT_EQ(wide->GetPredicate()->GetRows().front().value, 9);
}

// Without a rule to take them, the rows stay uncommitted.
TEST_F(RulesPanelTest, CommittingWithoutARuleKeepsTheRowsUncommitted) {
  Open(kOnlyBlockRules, QVElementType_Trial, "T1");
  ExpressionFromGUI criterion = host->Criteria()->current.front();
  criterion.value = 3;
  host->Criteria()->Edit({criterion});
  testkit::LogRecorder log;
  Panel()->CommitCurrentEdits();
  EXPECT_EQ(log.Texts(wxLOG_Error),
            (std::vector<std::string>{"Unable to commit expression changes due to invalid rule index."}));
  EXPECT_TRUE(host->Criteria()->HasUncommittedChanges());
  EXPECT_FALSE(experiment.IsModified());
}

// The attach dialog opens on the selected rule; after it the edited
// element's tick follows the element as the experiment holds it.
TEST_F(RulesPanelTest, AttachingToManyTrialsThroughTheDialog) {
  Open(kRules, QVElementType_Trial, "T1");
  QVRule* wide = RuleNamed(experiment, "Wide");
  Select(0);
  {
    testkit::ModalDialogRecorder recorder([&](wxDialog* dialog) {
      if (auto* attach = dynamic_cast<MultipleParentRuleLinkDlg*>(dialog))
        DriveModal(attach, {[attach] {
                     EXPECT_EQ(attach->GetTitle(), "Parameters");
                     EXPECT_EQ(attach->GetId(), RulesPanel::ID_ATTACH_DIALOG);
                     attach->GetCheckList()->Check(0, false);
                     attach->GetCheckList()->Check(4, true);
                     Press(attach->FindWindow(wxID_OK));
                   }});
      return static_cast<int>(wxID_NONE);
    });
    Pick(Gears::Gears_Attach);
    EXPECT_EQ(recorder.Dialogs().size(), 1u);
  }
  EXPECT_FALSE(Trial("T1")->IsUsing(wide));
  EXPECT_TRUE(Trial("T5")->IsUsing(wide));
  EXPECT_FALSE(WorkingCopy()->ContainsThisRule(wide));
  EXPECT_EQ(Rows(List()), (std::vector<std::string>{"[ ] Wide", "[x] Own", "[ ] Pair"}));
  EXPECT_EQ(List()->GetSelection(), 0);
  EXPECT_EQ(Usage(), "Rule is used by 4 trials.");
  EXPECT_TRUE(experiment.IsModified());
  Idle();
  for (wxWindow* window : wxTopLevelWindows) EXPECT_EQ(dynamic_cast<MultipleParentRuleLinkDlg*>(window), nullptr);
}

// In a locked experiment the rules and ticks show, and nothing changes them.
TEST_F(RulesPanelTest, LockedExperimentChangesNothing) {
  LoadFixture(experiment, kRules);
  experiment.SetLocked(true, "Published");
  experiment.Modify(false);
  host = std::make_unique<TestHost>(experiment, QVElementType_Trial, "T1");
  host->panel->RefreshFromExperiment(host->GetWorkingCopyRulesInterface());
  Idle();
  EXPECT_EQ(Rows(List()), (std::vector<std::string>{"[x] Wide", "[x] Own", "[ ] Pair"}));
  EXPECT_FALSE(Panel()->GetGearsButton()->IsEnabled());
  EXPECT_TRUE(host->Criteria()->disabled);
  EXPECT_TRUE(host->Actions()->disabled);
  EXPECT_FALSE(Panel()->GetNegationLink()->IsEnabled());

  ClickBox(0);
  ClickBox(2);
  EXPECT_EQ(Rows(List()), (std::vector<std::string>{"[x] Wide", "[x] Own", "[ ] Pair"}));
  EXPECT_NONFATAL_FAILURE(Pick(Gears::Gears_Create), "no popup menu showed after the click");
  // Nor does a pick that reaches the panel all the same.
  for (Gears item : {Gears::Gears_Create, Gears::Gears_Delete, Gears::Gears_MoveDown}) {
    editortest::MessageBoxes yes(wxID_YES);
    wxCommandEvent pick(wxEVT_MENU, Panel()->GetGearsItemId(item));
    Panel()->GetGearsButton()->GetEventHandler()->ProcessEvent(pick);
    Idle();
  }
  for (wxWindow* window : wxTopLevelWindows)
    EXPECT_FALSE(dynamic_cast<wxDialog*>(window) && window->IsShown()) << window->GetName();
  ExpressionFromGUI criterion = host->Criteria()->current.front();
  criterion.value = 4;
  host->Criteria()->current = {criterion};
  Panel()->CommitCurrentEdits();

  EXPECT_EQ(RuleOrder(experiment), (std::vector<std::string>{"Wide", "Leave", "Own", "Idle", "Pair"}));
  EXPECT_EQ(RuleNamed(experiment, "Wide")->GetPredicate(), nullptr);
  EXPECT_TRUE(WorkingCopy()->ContainsThisRule(RuleNamed(experiment, "Wide")));
  EXPECT_FALSE(WorkingCopy()->ContainsThisRule(RuleNamed(experiment, "Pair")));
  EXPECT_EQ(experiment.HowManyTrialsUseThisRule(RuleNamed(experiment, "Wide")), 4);
  EXPECT_EQ(experiment.HowManyTrialsUseThisRule(RuleNamed(experiment, "Pair")), 2);
  EXPECT_TRUE(host->attachments.empty());
  EXPECT_FALSE(experiment.IsModified());
}

// A double click on a rule opens the rename sheet on its name; a click on the
// heading's link switches the criteria between "are met" and "are not met".
TEST_F(RulesPanelTest, DoubleClickRenamesAndTheLinkNegates) {
  Open(kRules, QVElementType_Trial, "T1");
  wxString prepared;
  {
    testkit::ModalDialogRecorder recorder([&](wxDialog* dialog) {
      if (auto* sheet = dynamic_cast<SheetDialogObjectNameOrRename*>(dialog))
        DriveModal(sheet, {[&prepared, sheet] {
                     prepared = sheet->GetNameField()->GetValue();
                     sheet->GetNameField()->ChangeValue("Mine");
                     Press(sheet->FindWindow(wxID_OK));
                   }});
      return static_cast<int>(wxID_NONE);
    });
    wxRect label;
    ASSERT_TRUE(List()->GetItemRect(1, label, wxLIST_RECT_LABEL));
    wxUIActionSimulator mouse;
    mouse.MouseMove(List()->ClientToScreen(label.GetPosition() + wxPoint(label.width / 2, label.height / 2)));
    testkit::PumpEvents(std::chrono::milliseconds(50));
    mouse.MouseDblClick();
    ASSERT_TRUE(testkit::RunEventsUntil([&] { return !recorder.Dialogs().empty(); }));
    Idle();
  }
  EXPECT_EQ(prepared, "Own");
  EXPECT_EQ(Rows(List()), (std::vector<std::string>{"[x] Wide", "[x] Mine", "[ ] Pair"}));

  wxHyperlinkCtrl* link = Panel()->GetNegationLink();
  ASSERT_TRUE(link->IsEnabled());
  for (const char* expected : {"are not met", "are met"}) {
    testkit::Click(link);
    EXPECT_TRUE(testkit::RunEventsUntil([&] { return link->GetLabel() == expected; })) << expected;
    testkit::PumpEvents(std::chrono::milliseconds(600));
  }
}
