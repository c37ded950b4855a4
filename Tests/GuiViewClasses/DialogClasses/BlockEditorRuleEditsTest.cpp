// Rules edited in the block editor through the X server, as a researcher
// edits them, and read back from the saved document: what the rows showed is
// what the document holds.
#include "BlockTrialEditorTestSupport.h"

#include "GuiViewClasses/RulesCriteriaActions/PanelForActionsRows.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowInput.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrlPanels.h"

#include "QVBlock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

using namespace Quorvel;
using namespace editortest;

namespace {

// Three counters, a timer and the only text parameter; block rules in list
// order: one that leaves, one with negated criteria, one without criteria,
// one that resets "Gone" (which a test deletes), one that exits the block,
// one that increments "Bonus" by 205, one that tests "Words" is not equal to
// 107, and one that tests "Score" > 3.
const char* const kRuleEdits = R"({"name": "Rule edits",
  "parameters": [{"name": "Score", "type": 2102}, {"name": "Bonus", "type": 2102}, {"name": "Clock", "type": 2101},
                 {"name": "Gone", "type": 2102}, {"name": "Words", "type": 2104}],
  "rules": [{"name": "Leave", "for": "blocks", "actions": [{"actionCode": 2001}]},
            {"name": "Negated", "for": "blocks", "criteria": [{"leftSideKind": 801}], "negated": true,
             "actions": [{"actionCode": 2009}]},
            {"name": "Plain", "for": "blocks", "actions": [{"actionCode": 2009}]},
            {"name": "Stale", "for": "blocks",
             "actions": [{"actionCode": 2013, "actionDetail": 5, "parameterType": 0, "parameterName": "Gone"}]},
            {"name": "Exit", "for": "blocks", "actions": [{"actionCode": 2122}]},
            {"name": "Counting", "for": "blocks", "actions": [{"actionCode": 2013, "actionDetail": 3,
             "parameterType": 2102, "parameterName": "Bonus", "amount": 205}]},
            {"name": "Typed", "for": "blocks", "criteria": [{"leftSideKind": 2, "parameterName": "Words",
             "referenceId": 2104, "detailCode": 884, "operatorCode": 1, "textOperand": "107"}],
             "actions": [{"actionCode": 2009}]},
            {"name": "Scored", "for": "blocks", "criteria": [{"leftSideKind": 2, "parameterName": "Score",
             "referenceId": 2102, "detailCode": 883, "operatorCode": 2, "value": 3}],
             "actions": [{"actionCode": 2009}]}],
  "blocks": [{"name": "B1", "rules": ["Leave", "Negated", "Plain"]}, {"name": "B2", "rules": ["Stale", "Exit"]},
             {"name": "B3", "rules": ["Counting", "Typed", "Scored"]}]})";

class RuleEditsFixture : public ExperimentFixture {
 public:
  RuleEditsFixture() : ExperimentFixture(kRuleEdits, QVElementType_Block) {}

  // Opens the kept editor on the block, on its "Rules" page, and runs it with the steps.
  int Edit(const char* name, std::vector<std::function<void(QVEditBlockDlg*, RulesPanel*)>> steps) {
    SelectRow(name);
    QVEditBlockDlg* editor = LaunchBlockEditor(&experiment, owner.list, false, false, false);
    std::vector<std::function<void()>> bound;
    bound.push_back([editor] {
      Child<wxNotebook>(editor, QVEditBlockDlg::ID_NOTEBOOK)->SetSelection(4);
      testkit::PumpEvents(std::chrono::milliseconds(200));
    });
    for (auto& step : steps)
      bound.push_back([editor, step] { step(editor, RulesPage(editor, QVEditBlockDlg::ID_RULES_PAGE)); });
    return RunModal(editor, std::move(bound));
  }

  // The saved document's rule of that name, as the fixture tool describes it.
  QJsonObject SavedRule(const char* name) {
    const QJsonObject document = fixturedoc::DescribeSaved(experiment, folder.Sub("saved.qv6"));
    for (const QJsonValue& rule : document["rules"].toArray())
      if (rule.toObject()["name"].toString() == name) return rule.toObject();
    ADD_FAILURE() << "no rule " << name << " in the saved document";
    return {};
  }
};

// Selects the rule's row with a click on its name, as a user does.
void SelectRule(RulesPanel* panel, int row) {
  QVListCtrlCheckableSimple* list = panel->GetRulesList();
  testkit::PumpEvents(std::chrono::milliseconds(100));
  list->EnsureVisible(row);
  testkit::PumpEvents(std::chrono::milliseconds(100));
  wxRect bounds;
  list->GetItemRect(row, bounds, wxLIST_RECT_BOUNDS);
  ClickAt(list, bounds.GetPosition() + wxPoint(bounds.width / 2, bounds.height / 2));
  EXPECT_EQ(list->GetSelection(), row) << "the click did not select the rule";
  testkit::PumpEvents(std::chrono::milliseconds(200));
}

std::vector<RuleComponentRowPanel*> ShownRows(wxSizer* rows) {
  std::vector<RuleComponentRowPanel*> shown;
  for (wxSizerItem* item : rows->GetChildren())
    if (auto* row = dynamic_cast<RuleComponentRowPanel*>(item->GetWindow()); row && item->IsShown())
      shown.push_back(row);
  return shown;
}

std::vector<RuleComponentRowPanel*> ActionRows(RulesPanel* panel) {
  return ShownRows(dynamic_cast<PanelForActionsRows*>(panel->GetActionsPanel())->GetRowsSizer());
}

std::vector<RuleComponentRowPanel*> CriterionRows(RulesPanel* panel) {
  return ShownRows(dynamic_cast<CriteriaExpressionPanel*>(panel->GetCriteriaPanel())->GetRowsSizer());
}

wxString Shown(RuleComponentRowPanel* row, const char* name) {
  auto* choice = rulerowinput::OnPage<wxChoice>(row, name);
  return choice ? choice->GetStringSelection() : wxString("<none>");
}

std::string Text(const QJsonValue& value) { return value.toString().toStdString(); }

void Apply(wxDialog* editor) {
  Press(editor->FindWindow(QVEditBlockDlg::ID_APPLY));
  testkit::PumpEvents(std::chrono::milliseconds(100));
}

// "Add Action" on the gear makes a row that shows "Reset parameter" of
// "Score"; Apply and OK keep it in the rule after the action it follows.
TEST(BlockEditorRuleEdits, KeepsAnAddedActionRowAfterApplyAndOk) {
  RuleEditsFixture f;
  wxString leftSide, parameter;
  const int result = f.Edit("B1", {[&](QVEditBlockDlg* editor, RulesPanel* rules) {
    SelectRule(rules, 0);
    rulerowinput::Gear(ActionRows(rules).at(0), "Add Action");
    testkit::PumpEvents(std::chrono::milliseconds(200));
    ASSERT_EQ(ActionRows(rules).size(), 2u);
    RuleComponentRowPanel* added = ActionRows(rules)[1];
    leftSide = added->GetLeftSideMenu()->GetValue();
    parameter = Shown(added, "rule_rhs_choice1");
    Apply(editor);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(leftSide, "Reset parameter");
  EXPECT_EQ(parameter, "Score");
  const QJsonArray actions = f.SavedRule("Leave")["actions"].toArray();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0].toObject()["actionCode"].toInt(), 2001);
  EXPECT_EQ(actions[1].toObject()["actionCode"].toInt(), 2013);
  EXPECT_EQ(actions[1].toObject()["actionDetail"].toInt(), 5);
  EXPECT_EQ(Text(actions[1].toObject()["parameterName"]), "Score");
}

// The parameter that "Compare to Parameter" shows is stored as the operand,
// also after a page whose second choice held a time unit.
TEST(BlockEditorRuleEdits, StoresTheParameterComparedToAsShown) {
  RuleEditsFixture f;
  wxString compared;
  f.Edit("B1", {[&](QVEditBlockDlg* editor, RulesPanel* rules) {
    SelectRule(rules, 2);
    RuleComponentRowPanel* row = CriterionRows(rules).at(0);
    rulerowinput::PickLeftSide(row, "Time since start of block");
    testkit::ChooseEntry(rulerowinput::OnPage<wxChoice>(row, "rule_rhs_choice2"), "seconds");
    rulerowinput::PickLeftSide(row, std::vector<wxString>{"Parameter", "Score"});
    rulerowinput::Gear(row, "Compare to Parameter");
    testkit::PumpEvents(std::chrono::milliseconds(200));
    compared = Shown(row, "rule_rhs_choice2");
    Apply(editor);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(compared, "Bonus");
  const QJsonArray criteria = f.SavedRule("Plain")["criteria"].toArray();
  ASSERT_EQ(criteria.size(), 1);
  const QJsonObject criterion = criteria[0].toObject();
  EXPECT_EQ(criterion["leftSideKind"].toInt(), 2);
  EXPECT_EQ(Text(criterion["parameterName"]), "Score");
  EXPECT_EQ(criterion["detailCode"].toInt(), 882);
  EXPECT_EQ(Text(criterion["textOperand"]), "Bonus");
}

// A rule without criteria shown after a negated one reads "are met" and is
// stored so; one click on the link then negates it.
TEST(BlockEditorRuleEdits, StoresARuleShownAfterANegatedOneAsShown) {
  RuleEditsFixture f;
  std::vector<wxString> links;
  f.Edit("B1", {[&](QVEditBlockDlg* editor, RulesPanel* rules) {
    SelectRule(rules, 1);
    links.push_back(rules->GetNegationLink()->GetLabel());
    SelectRule(rules, 2);
    links.push_back(rules->GetNegationLink()->GetLabel());
    rulerowinput::EditTimeInBlock(CriterionRows(rules).at(0), ">", 7);
    Apply(editor);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(links, (std::vector<wxString>{"are not met", "are met"}));
  const QJsonObject plain = f.SavedRule("Plain");
  EXPECT_FALSE(plain["negated"].toBool());
  ASSERT_EQ(plain["criteria"].toArray().size(), 1);
  EXPECT_EQ(plain["criteria"].toArray()[0].toObject()["value"].toInt(), 7);
  EXPECT_TRUE(f.SavedRule("Negated")["negated"].toBool());

  links.clear();
  f.Edit("B1", {[&](QVEditBlockDlg* editor, RulesPanel* rules) {
    SelectRule(rules, 1);
    SelectRule(rules, 2);
    testkit::Click(rules->GetNegationLink());
    testkit::PumpEvents(std::chrono::milliseconds(200));
    links.push_back(rules->GetNegationLink()->GetLabel());
    Apply(editor);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(links, (std::vector<wxString>{"are not met"}));
  EXPECT_TRUE(f.SavedRule("Plain")["negated"].toBool());
}

// What the row's page for forms it cannot show says; empty on any other page.
wxString UndisplayableText(RuleComponentRowPanel* row) {
  RuleRowRHSChoiceBookWithHiddenCtrl* book = row->GetRightSideBook();
  return book->GetCurrentPageKind() == 28 ? book->ExistingPage<28>()->m_message->GetLabel() : wxString();
}

// A reset of a parameter the experiment no longer has is shown as a form
// the row cannot display, not as a reset of the first parameter; the
// document keeps it.
TEST(BlockEditorRuleEdits, ShowsAGoneParameterAsAnUndisplayableForm) {
  RuleEditsFixture f;
  ASSERT_TRUE(f.experiment.GetParameters().RemoveItem("Gone"));
  wxString leftSide, page;
  f.Edit("B2", {[&](QVEditBlockDlg* editor, RulesPanel* rules) {
    SelectRule(rules, 3);
    RuleComponentRowPanel* row = ActionRows(rules).at(0);
    leftSide = row->GetLeftSideMenu()->GetValue();
    page = UndisplayableText(row);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(leftSide, "Reset parameter");
  EXPECT_EQ(page, "Unable to display the stored action using the current GUI.");
  // Each time the rule's rows are filled.
  const std::vector<std::string> errors = f.log.Texts(wxLOG_Error);
  EXPECT_FALSE(errors.empty());
  for (const std::string& error : errors)
    EXPECT_EQ(error, "There is a Parameter-related error in one of the Rules/Feedbacks. Please verify they're correct "
                     "and re-save them.");
  f.log.records.clear();
  const QJsonArray actions = f.SavedRule("Stale")["actions"].toArray();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(Text(actions[0].toObject()["parameterName"]), "Gone");
}

// "Exit block" is no action of block rules: such a stored action goes to
// the page for forms the row cannot show, without a message, and stays.
TEST(BlockEditorRuleEdits, ShowsAnActionTheContextLacksQuietly) {
  RuleEditsFixture f;
  wxString page;
  f.Edit("B2", {[&](QVEditBlockDlg* editor, RulesPanel* rules) {
    SelectRule(rules, 4);
    page = UndisplayableText(ActionRows(rules).at(0));
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(page, "Unable to display the stored action using the current GUI.");
  const QJsonArray actions = f.SavedRule("Exit")["actions"].toArray();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0].toObject()["actionCode"].toInt(), 2122);
}

// "Enter a Parameter" and back on "Increment counter | Bonus | 205" change
// only the amount: the counter stays "Bonus", and the fixed amount comes back.
TEST(BlockEditorRuleEdits, TheOperandToggleOfAnActionKeepsItsCounter) {
  RuleEditsFixture f;
  wxString counter, operand;
  f.Edit("B3", {[&](QVEditBlockDlg* editor, RulesPanel* rules) {
    SelectRule(rules, 5);
    RuleComponentRowPanel* row = ActionRows(rules).at(0);
    ASSERT_EQ(Shown(row, "rule_rhs_choice1"), "Bonus");
    rulerowinput::Gear(row, "Enter a Parameter");
    testkit::PumpEvents(std::chrono::milliseconds(200));
    counter = Shown(row, "rule_rhs_choice1");
    operand = Shown(row, "rule_rhs_choice2");
    Apply(editor);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(counter, "Bonus");
  QJsonArray actions = f.SavedRule("Counting")["actions"].toArray();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0].toObject()["actionCode"].toInt(), 2017);
  EXPECT_EQ(actions[0].toObject()["actionDetail"].toInt(), 3);
  EXPECT_EQ(Text(actions[0].toObject()["parameterName"]), "Bonus");
  EXPECT_EQ(Text(actions[0].toObject()["textOperand"]), std::string(operand.utf8_str()));

  f.Edit("B3", {[&](QVEditBlockDlg* editor, RulesPanel* rules) {
    SelectRule(rules, 5);
    rulerowinput::Gear(ActionRows(rules).at(0), "Enter a Fixed Value");
    testkit::PumpEvents(std::chrono::milliseconds(200));
    Apply(editor);
    Press(editor->FindWindow(wxID_OK));
  }});
  actions = f.SavedRule("Counting")["actions"].toArray();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0].toObject()["actionCode"].toInt(), 2013);
  EXPECT_EQ(Text(actions[0].toObject()["parameterName"]), "Bonus");
  EXPECT_EQ(actions[0].toObject()["amount"].toInt(), 205);
}

// "Compare to Parameter" on "Parameter Score | > | 3" keeps the ">".
TEST(BlockEditorRuleEdits, TheOperandToggleOfACriterionKeepsItsOperator) {
  RuleEditsFixture f;
  wxString shownOperator, compared;
  f.Edit("B3", {[&](QVEditBlockDlg* editor, RulesPanel* rules) {
    SelectRule(rules, 7);
    RuleComponentRowPanel* row = CriterionRows(rules).at(0);
    ASSERT_EQ(Shown(row, "rule_rhs_choice1"), ">");
    rulerowinput::Gear(row, "Compare to Parameter");
    testkit::PumpEvents(std::chrono::milliseconds(200));
    shownOperator = Shown(row, "rule_rhs_choice1");
    compared = Shown(row, "rule_rhs_choice2");
    Apply(editor);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(shownOperator, ">");
  EXPECT_EQ(compared, "Bonus");
  const QJsonArray criteria = f.SavedRule("Scored")["criteria"].toArray();
  ASSERT_EQ(criteria.size(), 1);
  const QJsonObject criterion = criteria[0].toObject();
  EXPECT_EQ(Text(criterion["parameterName"]), "Score");
  EXPECT_EQ(criterion["operatorCode"].toInt(), 2);
  EXPECT_EQ(criterion["detailCode"].toInt(), 882);
  EXPECT_EQ(Text(criterion["textOperand"]), "Bonus");
}

// With no other text parameter, "Parameter Words | is not equal to | 107"
// offers no switch to a parameter: the gear's entry is greyed, and the rule
// is stored as it was.
TEST(BlockEditorRuleEdits, NoOperandToggleWithoutAParameterToCompareWith) {
  RuleEditsFixture f;
  bool toggleEnabled = true;
  wxString toggleLabel;
  f.Edit("B3", {[&](QVEditBlockDlg* editor, RulesPanel* rules) {
    SelectRule(rules, 6);
    RuleComponentRowPanel* row = CriterionRows(rules).at(0);
    ASSERT_EQ(Shown(row, "rule_rhs_choice1"), "is not equal to");
    wxMenuItem* toggle = row->GetGearButton()->FindItemById(row->GetOperandToggleMenuId());
    ASSERT_NE(toggle, nullptr);
    toggleLabel = toggle->GetItemLabelText();
    toggleEnabled = toggle->IsEnabled();
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(toggleLabel, "Compare to Parameter");
  EXPECT_FALSE(toggleEnabled);
  const QJsonArray criteria = f.SavedRule("Typed")["criteria"].toArray();
  ASSERT_EQ(criteria.size(), 1);
  const QJsonObject criterion = criteria[0].toObject();
  EXPECT_EQ(Text(criterion["parameterName"]), "Words");
  EXPECT_EQ(criterion["operatorCode"].toInt(), 1);
  EXPECT_EQ(criterion["detailCode"].toInt(), 884);
  EXPECT_EQ(Text(criterion["textOperand"]), "107");
}

// A row comparing with a parameter whose left side becomes one with nothing
// to compare with goes back to a fixed value, and stores what is typed there.
TEST(BlockEditorRuleEdits, ALeftSideWithNothingToCompareWithTakesAFixedValue) {
  RuleEditsFixture f;
  wxString toggleLabel;
  f.Edit("B3", {[&](QVEditBlockDlg* editor, RulesPanel* rules) {
    SelectRule(rules, 7);
    RuleComponentRowPanel* row = CriterionRows(rules).at(0);
    rulerowinput::Gear(row, "Compare to Parameter");
    rulerowinput::PickLeftSide(row, std::vector<wxString>{"Parameter", "Words"});
    testkit::PumpEvents(std::chrono::milliseconds(200));
    auto* field = rulerowinput::OnPage<wxTextCtrl>(row, "rule_rhs_field1");
    ASSERT_NE(field, nullptr) << "the row shows no field for a fixed text";
    testkit::TypeInto(field, "abc");
    toggleLabel = row->GetGearButton()->FindItemById(row->GetOperandToggleMenuId())->GetItemLabelText();
    Apply(editor);
    Press(editor->FindWindow(wxID_OK));
  }});
  EXPECT_EQ(toggleLabel, "Compare to Parameter");
  const QJsonArray criteria = f.SavedRule("Scored")["criteria"].toArray();
  ASSERT_EQ(criteria.size(), 1);
  const QJsonObject criterion = criteria[0].toObject();
  EXPECT_EQ(Text(criterion["parameterName"]), "Words");
  EXPECT_EQ(criterion["detailCode"].toInt(), 884);
  EXPECT_EQ(Text(criterion["textOperand"]), "abc");
}

// The block's own criteria reload through the same rows: after a negated
// block, OK-Next shows the next block's "are met" and stores it so.
TEST(BlockEditorRuleEdits, StoresTheNextBlocksCriteriaAsShownAfterANegatedBlock) {
  RuleEditsFixture f;
  f.SelectRow("B1");
  QVEditBlockDlg* editor = LaunchBlockEditor(&f.experiment, f.owner.list, false, false, false);
  wxString linkOfNext;
  RunModal(editor, {[&] {
                      Child<wxNotebook>(editor, QVEditBlockDlg::ID_NOTEBOOK)->SetSelection(0);
                      testkit::PumpEvents(std::chrono::milliseconds(200));
                      Click(Child<wxHyperlinkCtrl>(editor, QVEditBlockDlg::ID_ARE_MET));
                      EXPECT_EQ(Child<wxHyperlinkCtrl>(editor, QVEditBlockDlg::ID_ARE_MET)->GetLabel(), "are not met");
                      Press(editor->FindWindow(QVEditBlockDlg::ID_OK_NEXT));
                    },
                    [&] {
                      testkit::PumpEvents(std::chrono::milliseconds(200));
                      EXPECT_EQ(editor->GetWorkingCopy()->GetName(), "B2");
                      linkOfNext = Child<wxHyperlinkCtrl>(editor, QVEditBlockDlg::ID_ARE_MET)->GetLabel();
                      ClickMark(Child<wxRadioButton>(editor, QVEditBlockDlg::ID_ONLY_IF));
                      testkit::PumpEvents(std::chrono::milliseconds(200));
                      Press(editor->FindWindow(wxID_OK));
                    }});
  EXPECT_EQ(linkOfNext, "are met");
  MetaTFPredicatePtr first = f.Element<QVBlock>(QVElementType_Block, "B1")->GetCopyOfExpressionOrElseNull(&f.experiment);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->ExpressionSetToBeNegated());
  MetaTFPredicatePtr next = f.Element<QVBlock>(QVElementType_Block, "B2")->GetCopyOfExpressionOrElseNull(&f.experiment);
  ASSERT_TRUE(next);
  EXPECT_FALSE(next->ExpressionSetToBeNegated());
}

}  // namespace
