// Editing a trial variable's levels reaches the rules, conditions and
// feedback that name a level by its position: a deleted level's criteria and
// actions go (a condition left without criteria becomes "never"), the others
// follow their level to its new position.
#include "ModelFixture.h"

#include "QVFeedback.h"
#include "QVRule.h"
#include "QVTrialVariable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Quorvel;
using Halvorn::Var::LocationSingleLevel;
using Halvorn::Var::SingleLevel;
using modeltest::Add;

namespace {

constexpr int kFirstLevel = 3302, kLastLevel = 3303;

ExpressionFromGUI LevelCriterion(int variableId, int level) {
  ExpressionFromGUI form;
  form.leftSideKind = 3;
  form.referenceId = variableId;
  form.value = level;
  return form;
}

OrderFormForActionCreation LevelAction(int variableId, int levelCode, int level = -1) {
  OrderFormForActionCreation form;
  form.actionCode = 2016;
  form.targetId = variableId;
  form.actionDetail = levelCode;
  form.amount = level;
  return form;
}

MetaTFPredicatePtr Predicate(std::vector<ExpressionFromGUI> rows) {
  return MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(nullptr, rows, false, "condition",
                                                                   static_cast<int>(rows.size()));
}

QVActionListPtr Actions(std::vector<OrderFormForActionCreation> forms) {
  return QVActionListPtr(new QVActionList("actions", std::move(forms)));
}

// A location variable with the levels A, B, C and D; a rule, a block's
// condition and an event's feedback naming them, and a second variable.
struct LevelsExperiment {
  QVExperiment experiment;
  QVTrialVariable* places = nullptr;
  QVTrialVariable* other = nullptr;
  QVBlock* block = nullptr;
  QVEvent* event = nullptr;
  QVRule* rule = nullptr;

  LevelsExperiment() {
    places = Add<QVTrialVariable>(experiment, "Places");
    for (const char* name : {"A", "B", "C", "D"}) {
      SingleLevel* level = places->GetVariable()->CreateLevel(0);
      level->SetName(name);
      places->GetVariable()->AddLevel(level);
    }
    other = Add<QVTrialVariable>(experiment, "Other");
    other->GetVariable()->AddLevel(other->GetVariable()->CreateLevel(0));
    other->GetVariable()->AddLevel(other->GetVariable()->CreateLevel(1));
    block = Add<QVBlock>(experiment, "B");
    event = Add<QVEvent>(experiment, "E");
    const int id = places->GetID();
    rule = QVRule::FactoryFunction_GetQVRule_AlreadyAddedToExperiment_v5("R", &experiment, QVElementType_Trial,
                                                                        nullptr, false, false);
    // Levels A and C, the first and last level, and the other variable's second.
    rule->SetMetaTFPredicate(Predicate({LevelCriterion(id, 0), LevelCriterion(id, 2), LevelCriterion(id, kFirstLevel),
                                        LevelCriterion(id, kLastLevel), LevelCriterion(other->GetID(), 1)}));
    // Set to B, set to D, first, next, random; the chosen levels count from 1.
    rule->ReplaceActionsWithNewList(Actions({LevelAction(id, 3021, 2), LevelAction(id, 3021, 4),
                                             LevelAction(id, 3018), LevelAction(id, 3016), LevelAction(id, 3020)}));
    // Level B only.
    block->ReplaceWhenToPresentExpression(Predicate({LevelCriterion(id, 1)}));
    auto* slow = new QVFeedback(&experiment, QVFeedback::Condition_TooSlow, 400, -1);
    slow->SetActionList(Actions({LevelAction(id, 3021, 3), LevelAction(id, 3021, 2)}));
    event->GetFeedbackSet().AddFeedback(slow);
  }

  // As the trial-variable editor commits: a working copy whose levels the
  // value editor replaced with its own copies, in the order `kept` gives by
  // the old positions, then the commit.
  void CommitLevels(const std::vector<int>& kept) {
    QVTrialVariable copy(*places, &experiment);
    std::vector<LocationSingleLevel*> levels;
    for (int position : kept)
      levels.push_back(new LocationSingleLevel(
          *static_cast<const LocationSingleLevel*>(places->GetVariable()->GetValueList()[position])));
    copy.GetVariable()->DeleteValueList();
    copy.GetVariable()->SetValueList(levels);
    for (LocationSingleLevel* level : levels) delete level;
    places->UpdateStateToReflectTheseNewEditsFromTheEditorWindow(&copy);
  }
};

// The criteria's level values, "other" for the other variable's row.
std::vector<wxString> Levels(const MetaTFPredicatePtr& predicate, int variableId) {
  std::vector<wxString> values;
  for (const ExpressionFromGUI& row : predicate->GetRows())
    values.push_back(row.leftSideKind != 3 ? wxString("never")
                     : row.referenceId == variableId ? wxString::Format("%d", row.value)
                                                     : wxString("other"));
  return values;
}

// The actions' codes, with the chosen level.
std::vector<wxString> Levels(const QVActionList& actions) {
  std::vector<wxString> values;
  for (const OrderFormForActionCreation& form : actions.GetForms())
    values.push_back(form.actionDetail == 3021 ? wxString::Format("%d", form.amount)
                                               : wxString::Format("code %d", form.actionDetail));
  return values;
}

using Texts = std::vector<wxString>;

}  // namespace

TEST(LevelUses, EditedLevelsReachRulesConditionsAndFeedback) {
  struct Case {
    const char* name;
    std::vector<int> kept;
    Texts criteria, blockCondition, actions, feedback;
  };
  const Texts codes{"code 3018", "code 3016", "code 3020"};
  auto with = [](Texts chosen, const Texts& more) {
    chosen.insert(chosen.end(), more.begin(), more.end());
    return chosen;
  };
  const std::vector<Case> cases{
      {"unchanged", {0, 1, 2, 3}, {"0", "2", "3302", "3303", "other"}, {"1"}, with({"2", "4"}, codes), {"3", "2"}},
      {"B deleted", {0, 2, 3}, {"0", "1", "3302", "3303", "other"}, {"never"}, with({"3"}, codes), {"2"}},
      {"D moved first", {3, 0, 1, 2}, {"1", "3", "3302", "3303", "other"}, {"2"}, with({"3", "1"}, codes), {"4", "3"}},
      {"A and C deleted, D before B", {3, 1}, {"3302", "3303", "other"}, {"1"}, with({"2", "1"}, codes), {"2"}},
      {"all deleted", {}, {"3302", "3303", "other"}, {"never"}, codes, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    LevelsExperiment fixture;
    QVEvent* editorsCopy = QVEvent::CreateTemporary_CallerMustDelete(fixture.event, nullptr);
    editorsCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
    fixture.CommitLevels(test.kept);
    const int id = fixture.places->GetID();
    EXPECT_EQ(Levels(fixture.rule->GetPredicate(), id), test.criteria);
    EXPECT_EQ(Levels(fixture.block->GetWhenToPresentExpression(), id), test.blockCondition);
    EXPECT_EQ(Levels(*fixture.rule->GetActionList()), test.actions);
    for (QVEvent* event : {fixture.event, editorsCopy})
      EXPECT_EQ(Levels(*event->GetFeedbackSet()[0].GetActionList()), test.feedback);
    delete editorsCopy;
  }
}

// A variable given levels of another kind keeps none of the old ones.
TEST(LevelUses, VariableOfAnotherKindDropsEveryLevelUse) {
  LevelsExperiment fixture;
  QVTrialVariable copy(*fixture.places, &fixture.experiment);
  Halvorn::Var::Variable* times =
      Halvorn::Var::VarType::CreateNewVariable(Halvorn::Var::VarTypeId_Integer, fixture.places->GetName());
  times->AddLevel(times->CreateLevel(0));
  copy.SetVariable(times, true);
  fixture.places->UpdateStateToReflectTheseNewEditsFromTheEditorWindow(&copy);
  EXPECT_EQ(Levels(fixture.rule->GetPredicate(), fixture.places->GetID()), (Texts{"3302", "3303", "other"}));
  EXPECT_EQ(Levels(*fixture.rule->GetActionList()), (Texts{"code 3018", "code 3016", "code 3020"}));
  EXPECT_TRUE(fixture.event->GetFeedbackSet()[0].GetActionList()->GetForms().empty());
}
