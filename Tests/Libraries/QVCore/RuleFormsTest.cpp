// Rule forms: tokens and the time-unit round trip, equality, the trial
// subset, and the factories that make conditions and action lists of them.
#include "ModelFixture.h"

#include "MetaTFPredicate.h"
#include "QVActionList.h"
#include "QVTagSet.h"
#include "QVTrialVariable.h"
#include "RuleForms.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quorvel;
using modeltest::Add;

namespace {

// Checks that the forms describing one criterion or one action keep what was entered, and that the
// factories build rule parts from such forms and refuse unusable ones. Side information such as
// the time unit travels as tokens inside a form's optionString, so several checks count tokens in
// that string. The tests go from a single form, through comparison and the trial subset, to rows
// of forms handed to the factories. A test that needs tags, parameters or elements fills its own
// QVExperiment, so no test depends on another having run.
int Occurrences(const wxString& text, const wchar_t* token) {
  int count = 0;
  // The search resumes one character after the start of a match, not after its end, so overlapping
  // matches would count as well.
  for (size_t at = text.find(token); at != wxString::npos; at = text.find(token, at + 1)) ++count;
  return count;
}

}  // namespace

// The unit a value was entered in comes back with the value as entered, and
// each write leaves one time-unit token.
TEST(RuleForms, TimeUnitRoundTripKeepsUnitAndValue) {
  // The name passed in and the name read back are separate fields because an unknown unit falls
  // back: "fortnights" with 7 keeps the 7 but reads back as milliseconds.
  struct Case {
    const char* unit;
    int value;
    const char* shown;
    const wchar_t* token;
  } const cases[] = {
      {"milliseconds", 250, "milliseconds", RuleTokens::kTimeUnitMilliseconds},
      {"seconds", 3, "seconds", RuleTokens::kTimeUnitSeconds},
      {"minutes", 2, "minutes", RuleTokens::kTimeUnitMinutes},
      {"fortnights", 7, "milliseconds", RuleTokens::kTimeUnitMilliseconds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    OrderFormForExpressionCreation form;
    // The form starts with a unit token already in place, next to a token of another family, so
    // that a write which merely appended would leave two unit tokens.
    form.optionString = wxString("|collmem=T|") + RuleTokens::kTimeUnitMilliseconds;
    // A first write with a different value makes the second one replace a unit and a value that
    // were themselves written by this method.
    form.ApplyAppropriateTimeUnitTranslation("seconds", 99);
    form.ApplyAppropriateTimeUnitTranslation(c.unit, c.value);
    // The value is not converted to a common unit: 3 seconds stays 3 and does not become 3000.
    EXPECT_EQ(form.value, c.value);
    EXPECT_EQ(form.GetUserInterfaceStringFromTimeUnitCode(), c.shown);
    EXPECT_EQ(Occurrences(form.optionString, c.token), 1);
    // This prefix matches a token of whichever unit. Together with the check above it proves that
    // the one unit token left is the expected one.
    EXPECT_EQ(Occurrences(form.optionString, L"|blk_exp_timeu="), 1);
    EXPECT_EQ(Occurrences(form.optionString, RuleTokens::kCollectionMember), 1);
  }
  // A form without a unit token reads as milliseconds, so the absence of a token is a valid state.
  OrderFormForExpressionCreation fresh;
  EXPECT_EQ(fresh.GetUserInterfaceStringFromTimeUnitCode(), "milliseconds");
}

// Removing one family leaves the others; the timer mark is written once.
TEST(RuleForms, TokenFamiliesAreRemovedAlone) {
  // The literal strings further down spell these tokens out, so their exact text is pinned first.
  // Changing a constant has to fail here.
  EXPECT_STREQ(RuleTokens::kCollectionMember, L"|collmem=T|");
  EXPECT_STREQ(RuleTokens::kCollectionNotMember, L"|collmem=F|");
  EXPECT_STREQ(RuleTokens::kTimeUnitMilliseconds, L"|blk_exp_timeu=O|");
  EXPECT_STREQ(RuleTokens::kTimeUnitSeconds, L"|blk_exp_timeu=S|");
  EXPECT_STREQ(RuleTokens::kTimeUnitMinutes, L"|blk_exp_timeu=N|");
  EXPECT_STREQ(RuleTokens::kTimerFeature, L"|timer=Y|");

  OrderFormForExpressionCreation form;
  // Members of the two families alternate, and both membership values occur, so a removal that
  // stops at the first match or handles only one value is noticed.
  form.optionString = "note|collmem=T||blk_exp_timeu=O||collmem=F||blk_exp_timeu=N||blk_exp_timeu=S|";
  form.MarkFormForTimerFeature503();
  form.MarkFormForTimerFeature503();
  EXPECT_EQ(Occurrences(form.optionString, RuleTokens::kTimerFeature), 1);
  EXPECT_TRUE(form.IsMarkedForTimerFeature());
  form.RemoveAnyTimeCollMembershipStrings();
  // Each token owns both of its bars, so neighbours meet as "||". Taking out a token with its two
  // bars leaves the free text "note" and the order of the other tokens untouched.
  EXPECT_EQ(form.optionString, "note|blk_exp_timeu=O||blk_exp_timeu=N||blk_exp_timeu=S||timer=Y|");
  form.RemoveAnyTimeUnitStrings();
  EXPECT_EQ(form.optionString, "note|timer=Y|");

  // The action form has the same mark, here written twice into an empty optionString.
  OrderFormForActionCreation action;
  action.MarkFormForTimerFeature503();
  action.MarkFormForTimerFeature503();
  EXPECT_EQ(action.optionString, "|timer=Y|");
}

// Any field that differs makes forms unequal; the row's join and the trial
// subset are part of a criterion row.
TEST(RuleForms, EqualityCoversEveryField) {
  using Change = std::function<void(ExpressionFromGUI&)>;
  // Each entry pairs a field name for the failure trace with a change to that field alone. The new
  // value must differ from the field's default, or the inequality check below fails. A field added
  // to the form needs an entry here to be covered.
  const std::pair<const char*, Change> criterionChanges[] = {
      {"optionString", [](ExpressionFromGUI& f) { f.optionString = "|timer=Y|"; }},
      {"leftSideKind", [](ExpressionFromGUI& f) { f.leftSideKind = 1; }},
      {"value", [](ExpressionFromGUI& f) { f.value = 4; }},
      {"operatorCode", [](ExpressionFromGUI& f) { f.operatorCode = 2; }},
      {"leftSideCode", [](ExpressionFromGUI& f) { f.leftSideCode = 2010; }},
      {"detailCode", [](ExpressionFromGUI& f) { f.detailCode = 882; }},
      {"referenceId", [](ExpressionFromGUI& f) { f.referenceId = 7; }},
      {"parameterName", [](ExpressionFromGUI& f) { f.parameterName = "Score"; }},
      {"textOperand", [](ExpressionFromGUI& f) { f.textOperand = "yes"; }},
      {"trialSubset.rangeKind", [](ExpressionFromGUI& f) { f.trialSubset.rangeKind = 1; }},
      {"trialSubset.count", [](ExpressionFromGUI& f) { f.trialSubset.count = 3; }},
      {"trialSubset.usesTag", [](ExpressionFromGUI& f) { f.trialSubset.usesTag = true; }},
      {"trialSubset.tagId", [](ExpressionFromGUI& f) { f.trialSubset.tagId = 9; }},
      {"joinedWithAnd", [](ExpressionFromGUI& f) { f.joinedWithAnd = false; }},
  };
  const ExpressionFromGUI base;
  // Two default forms must be equal first; otherwise the inequalities in the loop would prove
  // nothing about the changed field.
  EXPECT_TRUE(base == ExpressionFromGUI());
  for (const auto& change : criterionChanges) {
    SCOPED_TRACE(change.first);
    ExpressionFromGUI changed;
    change.second(changed);
    EXPECT_FALSE(changed == base);
    // Both operators are exercised, since a class can define them separately and they could then
    // disagree.
    EXPECT_TRUE(changed != base);
    ExpressionFromGUI copy(changed);
    EXPECT_TRUE(copy == changed);
    copy.ResetDefaults();
    // The casts select the base class's comparison, so whatever ExpressionFromGUI adds to that
    // base is not checked after the reset.
    EXPECT_TRUE(static_cast<OrderFormForExpressionCreation&>(copy) ==
                static_cast<const OrderFormForExpressionCreation&>(base));
  }

  using ActionChange = std::function<void(OrderFormForActionCreation&)>;
  const std::pair<const char*, ActionChange> actionChanges[] = {
      {"actionCode", [](OrderFormForActionCreation& f) { f.actionCode = 2013; }},
      {"targetId", [](OrderFormForActionCreation& f) { f.targetId = 3; }},
      {"secondTargetId", [](OrderFormForActionCreation& f) { f.secondTargetId = 3; }},
      {"actionDetail", [](OrderFormForActionCreation& f) { f.actionDetail = 5; }},
      {"parameterType", [](OrderFormForActionCreation& f) { f.parameterType = 0; }},
      {"amount", [](OrderFormForActionCreation& f) { f.amount = 2; }},
      {"parameterName", [](OrderFormForActionCreation& f) { f.parameterName = "Score"; }},
      {"textOperand", [](OrderFormForActionCreation& f) { f.textOperand = "x"; }},
      {"colour", [](OrderFormForActionCreation& f) { f.colour = wxColour(1, 2, 3); }},
      {"optionString", [](OrderFormForActionCreation& f) { f.MarkFormForTimerFeature503(); }},
  };
  const OrderFormForActionCreation action;
  for (const auto& change : actionChanges) {
    SCOPED_TRACE(change.first);
    OrderFormForActionCreation changed;
    change.second(changed);
    EXPECT_FALSE(changed == action);
    OrderFormForActionCreation assigned;
    // Assignment to an existing form is tested here, where the criterion loop above tests the copy
    // constructor.
    assigned = changed;
    EXPECT_TRUE(assigned == changed);
    assigned.ResetDefaults();
    // Unlike the criterion loop, this compares the whole form, so the reset has to restore
    // whichever field the entry changed.
    EXPECT_TRUE(assigned == action);
  }
}

// The subset's tag filter takes only tags the experiment holds; the summary
// names the range and the tag.
TEST(RuleForms, TrialSubsetTagAndSummary) {
  QVExperiment experiment;
  QVTag* hard = Add<QVTagSet>(experiment, "Difficulty")->AddTag("Hard", -1);
  TrialSubsetDescription subset;
  EXPECT_EQ(subset.rangeKind, 0);
  EXPECT_FALSE(subset.usesTag);
  // -1 stands for "no tag".
  EXPECT_EQ(subset.GetRangeTagID(), -1);
  EXPECT_EQ(subset.GetFriendlySummaryText(""), "all presented trials");

  subset.UseRangeTag(&experiment, hard->GetID());
  EXPECT_TRUE(subset.usesTag);
  EXPECT_EQ(subset.GetRangeTagID(), hard->GetID());
  subset.rangeKind = 1;
  subset.count = 5;
  // The caller supplies the tag's name. With range kind 1 the count of 5 enters the text as "the
  // last 5".
  EXPECT_EQ(subset.GetFriendlySummaryText("Hard"), "the last 5 presented trials tagged \"Hard\"");
  // An empty name while the filter is on is worded as a vanished tag, not as an unfiltered range.
  EXPECT_EQ(subset.GetFriendlySummaryText(""), "the last 5 presented trials with a tag that no longer exists");

  // No tag of this experiment has that id. The filter stays switched on but the id becomes -1, so
  // the earlier tag is not silently kept.
  subset.UseRangeTag(&experiment, hard->GetID() + 100);
  EXPECT_TRUE(subset.usesTag);
  EXPECT_EQ(subset.GetRangeTagID(), -1);
  subset.StopUsingTags();
  EXPECT_FALSE(subset.usesTag);
  // With the filter off a name passed in is ignored, while the range kind and count set earlier
  // still apply.
  EXPECT_EQ(subset.GetFriendlySummaryText("Hard"), "the last 5 presented trials");
}

// Both factories read the given number of leading forms, and keep more than
// twelve when asked to.
TEST(RuleForms, FactoriesReadTheGivenRowCount) {
  QVExperiment experiment;
  experiment.GetParameters().AddNewItem({"Score", ParameterType_Counter});
  std::vector<ExpressionFromGUI> rows(15);
  // Each row carries its own index, so the last row read back tells which rows were kept.
  for (int i = 0; i < 15; ++i) rows[i].value = i;
  // The count asked for is limited to the rows that exist: 20 of 15 rows gives 15, and -3 gives
  // none.
  struct Case {
    int count;
    size_t kept;
  } const cases[] = {{14, 14}, {15, 15}, {20, 15}, {0, 0}, {-3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    MetaTFPredicatePtr predicate =
        MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(&experiment, rows, true, "rule \"R\"", c.count);
    // A predicate is expected even when no rows are kept, for the counts 0 and -3.
    ASSERT_TRUE(predicate);
    // The vector starts with two elements, so the call has to replace its contents; appending
    // would give 16 instead of 14 in the first case.
    std::vector<ExpressionFromGUI> back(2);
    predicate->RetrieveSafeCopyOfExpression(back);
    ASSERT_EQ(back.size(), c.kept);
    // Calling back() on an empty vector is undefined, so the value is read only when rows were
    // kept. For 14 rows the last value is 13.
    if (c.kept) {
      EXPECT_EQ(back.back().value, static_cast<int>(c.kept) - 1);
    }
    EXPECT_TRUE(predicate->ExpressionSetToBeNegated());
    EXPECT_EQ(predicate->GetName(), "rule \"R\"");
  }

  std::vector<OrderFormForActionCreation> actions(14);
  for (int i = 0; i < 14; ++i) {
    // These fields make each form usable, with a counter named Score that the experiment holds.
    // Forms left at their defaults would be refused and the list would come out empty.
    actions[i].actionCode = 2013;
    actions[i].parameterType = ParameterType_Counter;
    actions[i].actionDetail = 2;
    actions[i].parameterName = "Score";
    actions[i].amount = i;
  }
  QVActionListPtr list = ActionFactory::MakeActionListFromOrderForms(&experiment, actions, "rule \"R\"", 13);
  ASSERT_TRUE(list);
  boost::shared_ptr<std::vector<OrderFormForActionCreation>> shown = list->GetOrderFormsToShowActionsInGUI();
  ASSERT_EQ(shown->size(), 13u);
  // 13 of the 14 forms are taken from the front, so the last amount is 12 and the form with amount
  // 13 is left out.
  EXPECT_EQ(shown->back().amount, 12);
  EXPECT_EQ(list->GetName(), "rule \"R\"");
}

// Which action forms the factory refuses: unknown codes, and forms naming a
// parameter, element or variant the experiment does not have.
TEST(RuleForms, ActionFactoryRefusesFormsNamingWhatIsNotThere) {
  QVExperiment experiment;
  experiment.GetParameters().AddNewItem({"Score", ParameterType_Counter});
  experiment.GetParameters().AddNewItem({"Bonus", ParameterType_Counter});
  // A text parameter beside the two counters lets a case name a parameter that exists but has the
  // wrong type.
  experiment.GetParameters().AddNewItem({"Word", ParameterType_Text});
  auto* block = Add<QVBlock>(experiment, "B");
  auto* event = Add<QVEvent>(experiment, "E");
  auto* variable = Add<QVTrialVariable>(experiment, "V");
  auto* colours = Add<QVTagSet>(experiment, "Colour");
  QVTag* red = colours->AddTag("Red", -1);
  // The second set provides a tag that exists in the experiment yet does not belong to the set a
  // form names.
  auto* sizes = Add<QVTagSet>(experiment, "Size");
  QVTag* big = sizes->AddTag("Big", -1);

  // Starts from a default form and sets only the code, so a case shows just the fields that matter
  // to it. The fill step may be left out.
  auto form = [](int code, std::function<void(OrderFormForActionCreation&)> fill = nullptr) {
    OrderFormForActionCreation f;
    f.actionCode = code;
    if (fill) fill(f);
    return f;
  };
  auto parameter = [&](int code, int type, int operation, const char* name, const char* operand = "") {
    return form(code, [=](OrderFormForActionCreation& f) {
      f.parameterType = type;
      f.actionDetail = operation;
      f.parameterName = name;
      f.textOperand = operand;
    });
  };
  // Many cases come in pairs that differ in little, to pin down the reason for a refusal: code
  // 2017 with operand "Bonus", a counter, is usable, but with "Word", a text, it is not. Operation
  // 5 with type 0 accepts the text parameter.
  struct Case {
    const char* what;
    OrderFormForActionCreation form;
    bool usable;
  } const cases[] = {
      {"reset form", OrderFormForActionCreation(), false},
      {"unknown code", form(2999), false},
      {"reset a parameter of any type", parameter(2013, 0, 5, "Word"), true},
      {"reset without a name", parameter(2013, 0, 5, ""), false},
      {"reset an unknown parameter", parameter(2013, 0, 5, "Nope"), false},
      {"set counter", parameter(2013, ParameterType_Counter, 2, "Score"), true},
      {"counter action on a text", parameter(2013, ParameterType_Counter, 2, "Word"), false},
      {"unknown operation", parameter(2013, ParameterType_Counter, 9, "Score"), false},
      {"counter from a counter", parameter(2017, ParameterType_Counter, 3, "Score", "Bonus"), true},
      {"counter from a text", parameter(2017, ParameterType_Counter, 3, "Score", "Word"), false},
      {"operand for an operation without one", parameter(2017, ParameterType_Counter, 8, "Score", "Bonus"), false},
      {"background colour", form(2013, [](OrderFormForActionCreation& f) { f.actionDetail = 1001; }), true},
      {"exit experiment", form(2001), true},
      {"exit block", form(2122), true},
      {"exit block with a target", form(2122, [](OrderFormForActionCreation& f) { f.targetId = 2; }), false},
      {"restart trial", form(2004, [](OrderFormForActionCreation& f) { f.actionDetail = 0; }), true},
      {"restart variant 1", form(2004, [](OrderFormForActionCreation& f) { f.actionDetail = 1; }), false},
      {"present block", form(2002, [&](OrderFormForActionCreation& f) { f.targetId = block->GetID(); }), true},
      {"present a missing block", form(2002, [&](OrderFormForActionCreation& f) { f.targetId = 99; }), false},
      {"present event", form(2003, [&](OrderFormForActionCreation& f) { f.targetId = event->GetID(); }), true},
      {"set trial level",
       form(2016, [&](OrderFormForActionCreation& f) { f.targetId = variable->GetID(), f.actionDetail = 3021; }), true},
      {"level without a variant",
       form(2016, [&](OrderFormForActionCreation& f) { f.targetId = variable->GetID(), f.actionDetail = 5; }), false},
      {"set trial's tag",
       form(2007, [&](OrderFormForActionCreation& f) { f.targetId = colours->GetID(), f.secondTargetId = red->GetID(); }),
       true},
      {"tag of another set",
       form(2011, [&](OrderFormForActionCreation& f) { f.targetId = colours->GetID(), f.secondTargetId = big->GetID(); }),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ActionFactory::IsUsableActionForm(&experiment, c.form), c.usable);
    QVActionListPtr list = ActionFactory::MakeActionListFromOrderForms(&experiment, {c.form}, "", 1);
    // The factory must agree with the predicate above. A refused form is dropped, and the result
    // is an empty list instead of a null pointer.
    EXPECT_EQ(list->IsEmpty(), !c.usable);
  }
  // Code 2001 is usable above without naming an element, so the refusal here comes from the null
  // experiment alone.
  EXPECT_FALSE(ActionFactory::IsUsableActionForm(nullptr, form(2001)));
  EXPECT_EQ(ActionFactory::GetDropDownLabelForTrialLevelForcedTarget(3018), "First level");
  EXPECT_EQ(ActionFactory::GetDropDownLabelForTrialLevelForcedTarget(3019), "Last level");
  EXPECT_EQ(ActionFactory::GetDropDownLabelForTrialLevelForcedTarget(3020), "Random level");
  EXPECT_EQ(ActionFactory::GetDropDownLabelForTrialLevelForcedTarget(3021), "Chosen level");
  // 3017 lies just below the four labelled codes and yields an empty label.
  EXPECT_EQ(ActionFactory::GetDropDownLabelForTrialLevelForcedTarget(3017), "");
}
