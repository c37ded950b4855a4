// Trial variables: their typed levels, who owns a level, and the
// level-selection settings.
#include "ModelFixture.h"
#include "QVTrialVariable.h"

#include "QVException.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quorvel;
using namespace Halvorn::Var;

namespace {

LocationSingleLevel* Location(const char* name, int x, int y) {
  auto* level = new LocationSingleLevel(0);
  level->SetName(name);
  level->SetX(x);
  level->SetY(y);
  return level;
}

}  // namespace

// Each kind makes a variable of its type, whose levels are of that type.
TEST(TrialVariable, KindsAndTheirVariables) {
  struct Case {
    int kind;
    int typeId;
    const char* firstValue;
  };
  const Case cases[] = {{QVTrialVariable::Kind_Location, 2003, "0,0"},
                        {QVTrialVariable::Kind_Colour, 2006, "#000000"},
                        {QVTrialVariable::Kind_TimeLimit, 2001, "0"}};
  for (const Case& c : cases) {
    QVExperiment experiment;
    QVTrialVariable variable(&experiment, c.kind);
    variable.SetName("Where");
    ASSERT_NE(variable.GetVariable(), nullptr);
    EXPECT_EQ(variable.GetVariable()->GetTypeId(), c.typeId);
    EXPECT_EQ(variable.GetVariable()->GetName(), "Where");
    EXPECT_EQ(variable.GetKind(), c.kind);
    variable.GetVariable()->AddLevel(variable.GetVariable()->CreateLevel(0));
    EXPECT_EQ(variable.GetValueAsText(false), c.firstValue);
    std::unique_ptr<Variable> made(VarType::CreateNewVariable(c.typeId, "Made"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeId(), c.typeId);
    EXPECT_EQ(made->GetLevelCount(), 0);
  }
  EXPECT_EQ(VarType::CreateNewVariable(44, "Folder"), nullptr);
}

// The variable keeps copies of the levels it is given: the giver's levels
// stay its own, valid and unchanged by the variable, and the reverse.
TEST(TrialVariable, SetValueListTakesCopies) {
  std::vector<LocationSingleLevel*> editorLevels{Location("Left", -300, 0), Location("Right", 300, 0)};
  {
    std::unique_ptr<Variable> variable(VarType::CreateNewVariable(VarTypeId_Location, "Where"));
    variable->SetValueList(editorLevels);
    ASSERT_EQ(variable->GetLevelCount(), 2);
    EXPECT_NE(variable->GetValueList()[0], editorLevels[0]);
    editorLevels[0]->SetX(-1);
    EXPECT_EQ(static_cast<LocationSingleLevel*>(variable->GetValueList()[0])->GetX(), -300);
    variable->SetValueList(editorLevels);
    variable->DeleteValueList();
    EXPECT_EQ(variable->GetLevelCount(), 0);
  }
  EXPECT_EQ(editorLevels[1]->GetName(), "Right");
  EXPECT_EQ(editorLevels[0]->GetValueAsText(), "-1,0");

  // A level of another type is refused and nothing changes.
  std::unique_ptr<Variable> colours(VarType::CreateNewVariable(VarTypeId_Colour, "Ink"));
  colours->AddLevel(new ColorSingleLevel(0));
  EXPECT_THROW(colours->SetValueList(editorLevels), QuorvelSDK::QVException);
  EXPECT_EQ(colours->GetLevelCount(), 1);
  EXPECT_THROW(colours->AddLevel(new IntSingleLevel(5)), QuorvelSDK::QVException);
  EXPECT_EQ(colours->GetLevelCount(), 1);
  for (LocationSingleLevel* level : editorLevels) delete level;
}

// Copies of an element, its commit and SetVariable never share a variable.
TEST(TrialVariable, ElementsOwnTheirVariables) {
  QVExperiment experiment;
  auto* stored = modeltest::Add<QVTrialVariable>(experiment, "Delay");
  stored->SetVariable(VarType::CreateNewVariable(VarTypeId_Integer, "Delay"), true);
  QVTrialVariable copy(*stored, nullptr);
  EXPECT_NE(copy.GetVariable(), stored->GetVariable());
  auto* fast = new IntSingleLevel(250);
  fast->SetName("Fast");
  copy.GetVariable()->AddLevel(fast);
  copy.GetVariable()->SetLevelSelectionOrder(LevelSelectionOrder_RandomNoReplacement);
  copy.GetVariable()->SetLevelSelectionScope(4);
  copy.GetVariable()->SetLevelSelectionFlag(false);
  copy.SetSaveToDataFlag(true);
  copy.SetName("Pause");
  EXPECT_EQ(stored->GetVariable()->GetLevelCount(), 0);

  stored->UpdateStateToReflectTheseNewEditsFromTheEditorWindow(&copy);
  EXPECT_NE(copy.GetVariable(), stored->GetVariable());
  EXPECT_TRUE(*copy.GetVariable() == *stored->GetVariable());
  EXPECT_EQ(stored->GetVariable()->GetName(), "Pause");
  EXPECT_TRUE(stored->GetSaveToDataFlag());
  EXPECT_EQ(stored->GetValueAsText(true), "250");

  std::unique_ptr<Variable> kept(copy.GetVariable()->Clone());
  stored->SetVariable(kept.get(), false);
  EXPECT_NE(stored->GetVariable(), kept.get());
  EXPECT_TRUE(*stored->GetVariable() == *kept);
  stored->SetVariable(nullptr, true);
  ASSERT_NE(stored->GetVariable(), nullptr);

  // Deleting a level removes it and nothing else.
  auto* slow = new IntSingleLevel(900);
  stored->GetVariable()->AddLevel(slow);
  EXPECT_TRUE(stored->GetVariable()->DeleteLevelAt(0));
  EXPECT_FALSE(stored->GetVariable()->DeleteLevelAt(1));
  EXPECT_EQ(stored->GetValueAsText(true), "900");
}

// A new variable picks its levels in order, restarting before each trial.
TEST(TrialVariable, NewVariablesStartSequential) {
  std::unique_ptr<Variable> variable(VarType::CreateNewVariable(VarTypeId_Colour, "Ink"));
  EXPECT_EQ(variable->GetLevelSelectionOrder(), LevelSelectionOrder_Sequential);
  EXPECT_EQ(variable->GetLevelSelectionScope(), 3);
  EXPECT_TRUE(variable->GetLevelSelectionFlag());
  auto* red = new ColorSingleLevel(0);
  red->SetColour(wxColour(255, 16, 0));
  variable->AddLevel(red);
  EXPECT_EQ(red->GetValueAsText(), "#ff1000");
}
