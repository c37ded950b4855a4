// The parameter collection's rules; a parameter's rename and deletion and an
// element's deletion reaching rules, conditions and feedback; rules, conditions
// and feedback saved with the document, and damaged records refused.
#include "ModelFixture.h"

#include "Kit/TempFolder.h"

#include "DynamicRuntimeEnvironment.h"
#include "QVDeletionMgr.h"
#include "QVDocumentFormat.h"
#include "QVException.h"
#include "QVResponse.h"
#include "QVRule.h"
#include "QVTagSet.h"

#include <QDataStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace Quorvel;
using modeltest::Add;

namespace {

// Limits count only with their flags set, so both flags go with the values. A parameter without
// limits reports the full int range instead.
OrderFormForParameterCreation Counter(const char* name, int minimum, int maximum) {
  OrderFormForParameterCreation item(name, ParameterType_Counter);
  item.hasMinimum = item.hasMaximum = true;
  item.minimum = minimum;
  item.maximum = maximum;
  return item;
}

// A criterion on a counter. With a second name it becomes a comparison, code 882, and the name
// goes into textOperand, where renames and deletions must find it too; without one the code is 883
// and the operand stays empty.
ExpressionFromGUI ParameterCriterion(const char* name, const char* comparedWith = "") {
  ExpressionFromGUI form;
  form.leftSideKind = 2;
  form.parameterName = name;
  form.referenceId = ParameterType_Counter;
  form.detailCode = *comparedWith ? 882 : 883;
  form.textOperand = comparedWith;
  return form;
}

// An action on a counter. An operand switches the code from 2013 to 2017 and, like the
// criterion's, may name a second parameter: ParameterAction("Bonus", "Score") depends on both.
OrderFormForActionCreation ParameterAction(const char* name, const char* operand = "") {
  OrderFormForActionCreation form;
  form.actionCode = *operand ? 2017 : 2013;
  form.parameterType = ParameterType_Counter;
  form.actionDetail = 3;
  form.parameterName = name;
  form.textOperand = operand;
  return form;
}

// Refers to its block by id and names no parameter, so parameter changes must leave it alone while
// deleting the block removes it.
OrderFormForActionCreation PresentBlock(int blockId) {
  OrderFormForActionCreation form;
  form.actionCode = 2002;
  form.targetId = blockId;
  return form;
}

// Goes through the factory that takes the rows of the editor's form; the number of rows is passed
// along with them.
MetaTFPredicatePtr Predicate(std::vector<ExpressionFromGUI> rows, bool negated = false) {
  return MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(nullptr, rows, negated, "condition",
                                                                   static_cast<int>(rows.size()));
}

QVActionListPtr Actions(std::vector<OrderFormForActionCreation> forms) {
  return QVActionListPtr(new QVActionList("actions", std::move(forms)));
}

// An experiment whose rules, conditions and feedback name the parameters
// "Score" and "Bonus", a block, a tag and a response.
struct RulesExperiment {
  // The pointers below refer to elements held by this experiment, and a test that deletes one must
  // not use its pointer afterwards.
  QVExperiment experiment;
  QVBlock* block = nullptr;
  QVTrial* trial = nullptr;
  QVEvent* event = nullptr;
  QVRule* rule = nullptr;
  QVTag* tag = nullptr;
  QVResponse* response = nullptr;

  RulesExperiment() {
    // "Score" is at index 0 and "Bonus" at 1, and the rename test fetches "Score" by that index.
    experiment.GetParameters().AddNewItem(Counter("Score", 0, 10));
    experiment.GetParameters().AddNewItem({"Bonus", ParameterType_Counter});
    block = Add<QVBlock>(experiment, "B");
    trial = Add<QVTrial>(experiment, "T");
    event = Add<QVEvent>(experiment, "E");
    response = Add<QVResponse>(experiment, "Left");
    tag = Add<QVTagSet>(experiment, "Difficulty")->AddTag("Hard", -1);
    // The factory puts the rule into the experiment itself, so Add is not used. The kind given
    // here makes it a rule for trials.
    rule = QVRule::FactoryFunction_GetQVRule_AlreadyAddedToExperiment_v5("R", &experiment, QVElementType_Trial,
                                                                        nullptr, false, false);
    // This row names "Bonus" and also refers to the tag by id. Deleting "Score" leaves it in
    // place, while deleting the tag removes it.
    ExpressionFromGUI tagged;
    tagged.leftSideKind = 4;
    tagged.parameterName = "Bonus";
    tagged.detailCode = 0;
    tagged.referenceId = tag->GetID();
    rule->SetMetaTFPredicate(Predicate({ParameterCriterion("Score", "Bonus"), tagged}));
    rule->ReplaceActionsWithNewList(Actions({ParameterAction("Score"), ParameterAction("Bonus", "Score"),
                                             PresentBlock(block->GetID())}));
    trial->AddChildRule(rule);
    // The block's condition rests on "Score" alone and the trial's on two parameters. Deleting
    // "Score" therefore empties the first but only shortens the second.
    block->ReplaceWhenToPresentExpression(Predicate({ParameterCriterion("Score")}));
    trial->ReplaceWhenToPresentExpression(Predicate({ParameterCriterion("Bonus"), ParameterCriterion("Score")}));
    // The feedback for slow responses is at index 0 and belongs to no response, hence -1. The one
    // at index 1 is tied to "Left" by id.
    auto* slow = new QVFeedback(&experiment, QVFeedback::Condition_TooSlow, 400, -1);
    slow->SetActionList(Actions({ParameterAction("Score"), PresentBlock(block->GetID())}));
    event->GetFeedbackSet().AddFeedback(slow);
    auto* left = new QVFeedback(&experiment, QVFeedback::Condition_SpecificResponse, 0, response->GetID());
    left->SetActionList(Actions({ParameterAction("Bonus")}));
    event->GetFeedbackSet().AddFeedback(left);
  }
};

// Joins both places where a row can name a parameter. Comparing "Score" with "Bonus" gives
// "Score/Bonus", and a row without an operand gives "Bonus/".
std::vector<wxString> ParameterNames(const std::vector<ExpressionFromGUI>& rows) {
  std::vector<wxString> names;
  for (const ExpressionFromGUI& row : rows) names.push_back(row.parameterName + "/" + row.textOperand);
  return names;
}

// The same for actions. One that names no parameter, such as presenting a block, shows as a bare
// "/".
std::vector<wxString> ParameterNames(const QVActionList& list) {
  std::vector<wxString> names;
  for (const OrderFormForActionCreation& form : list.GetForms()) names.push_back(form.parameterName + "/" + form.textOperand);
  return names;
}

}  // namespace

TEST(ParameterCollection, NamesAreUniqueAndLookupsAnswerForUnknownNames) {
  PerExperimentParameterCollection parameters;
  EXPECT_TRUE(parameters.AddNewItem(Counter("Score", -5, 5)));
  EXPECT_TRUE(parameters.AddNewItem({"Word", ParameterType_Text}));
  // The name alone decides: another type does not make "Score" free. Case does, so "score" is
  // accepted below as a third parameter.
  EXPECT_FALSE(parameters.AddNewItem({"Score", ParameterType_Timer}));
  EXPECT_FALSE(parameters.AddNewItem({"", ParameterType_Timer}));
  EXPECT_TRUE(parameters.AddNewItem({"score", ParameterType_Timer}));
  EXPECT_EQ(parameters.ItemCount(), 3);
  EXPECT_EQ(parameters.GetVisibleParamNamesVector(), (std::vector<wxString>{"Score", "Word", "score"}));
  EXPECT_TRUE(parameters.NameAlreadyExists("Word"));
  EXPECT_FALSE(parameters.NameAlreadyExists("word"));
  EXPECT_EQ(parameters.GetParamTypeByParamName("score"), ParameterType_Timer);
  EXPECT_EQ(parameters.GetParamTypeByParamName("Nope"), PerExperimentParameterCollection::kUnknownParamType);
  EXPECT_EQ(PerExperimentParameterCollection::kUnknownParamType, -1);

  // The starting values differ from the expected limits, so the checks prove that both were
  // written.
  int minimum = 1, maximum = 2;
  EXPECT_TRUE(parameters.GetParamMinMaxLimits("Score", minimum, maximum));
  EXPECT_EQ(minimum, -5);
  EXPECT_EQ(maximum, 5);
  // A known parameter without limits still answers true, with the whole int range; false is kept
  // for unknown names, where the caller's values stay untouched.
  EXPECT_TRUE(parameters.GetParamMinMaxLimits("Word", minimum, maximum));
  EXPECT_EQ(minimum, std::numeric_limits<int>::min());
  EXPECT_EQ(maximum, std::numeric_limits<int>::max());
  minimum = maximum = 7;
  EXPECT_FALSE(parameters.GetParamMinMaxLimits("Nope", minimum, maximum));
  EXPECT_EQ(minimum, 7);

  // Replacing: an unknown old name, an empty name and a name in use change nothing.
  OrderFormForParameterCreation renamed = parameters.ItemDataAtIndex(1);
  renamed.name = "Phrase";
  EXPECT_FALSE(parameters.ReplaceItem("Nope", renamed));
  renamed.name = "";
  EXPECT_FALSE(parameters.ReplaceItem("Word", renamed));
  renamed.name = "Score";
  EXPECT_FALSE(parameters.ReplaceItem("Word", renamed));
  EXPECT_EQ(parameters.ItemCount(), 3);
  EXPECT_EQ(parameters.ItemDataAtIndex(1).name, "Word");
  // Keeping its own name is not a clash, so the other fields can be changed without renaming.
  renamed.name = "Word";
  renamed.description = "kept";
  EXPECT_TRUE(parameters.ReplaceItem("Word", renamed));
  renamed.name = "Phrase";
  // The renamed parameter stays at index 1, and the description comes along because it is part of
  // the replacing item.
  EXPECT_TRUE(parameters.ReplaceItem("Word", renamed));
  EXPECT_EQ(parameters.GetVisibleParamNamesVector(), (std::vector<wxString>{"Score", "Phrase", "score"}));
  EXPECT_EQ(parameters.ItemDataAtIndex(1).description, "kept");

  // Built-in names come from the runtime environment, not from the experiment's collection, and
  // are available without an experiment.
  const std::vector<wxString>& builtIn = DynamicRuntimeEnvironment::GetVectorOfBuiltInParamNames();
  EXPECT_FALSE(builtIn.empty());
  EXPECT_NE(std::find(builtIn.begin(), builtIn.end(), "ReactionTime"), builtIn.end());
}

// A rename through the experiment's collection reaches every criterion and
// action that named the parameter, also in an editor's working copy.
TEST(ParameterUses, RenameReachesRulesConditionsAndFeedback) {
  RulesExperiment fixture;
  // The copy is made before the rename, so it still says "Score". It is not in the experiment's
  // event list, and its notifications are switched on for the change to reach it.
  QVEvent* copy = QVEvent::CreateTemporary_CallerMustDelete(fixture.event, nullptr);
  copy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
  // Replacing swaps the whole item, so the new one starts as a copy of the old to keep its type
  // and its limits of 0 and 10.
  OrderFormForParameterCreation score = fixture.experiment.GetParameters().ItemDataAtIndex(0);
  score.name = "Points";
  ASSERT_TRUE(fixture.experiment.GetParameters().ReplaceItem("Score", score));

  EXPECT_EQ(ParameterNames(fixture.rule->GetPredicate()->GetRows()),
            (std::vector<wxString>{"Points/Bonus", "Bonus/"}));
  // The second action shows the operand being renamed: "Bonus/Score" becomes "Bonus/Points". The
  // action presenting the block stays "/".
  EXPECT_EQ(ParameterNames(*fixture.rule->GetActionList()),
            (std::vector<wxString>{"Points/", "Bonus/Points", "/"}));
  EXPECT_EQ(ParameterNames(fixture.block->GetWhenToPresentExpression()->GetRows()), (std::vector<wxString>{"Points/"}));
  EXPECT_EQ(ParameterNames(fixture.trial->GetWhenToPresentExpression()->GetRows()),
            (std::vector<wxString>{"Bonus/", "Points/"}));
  // The document's event and the working copy must agree after the rename.
  for (QVEvent* event : {fixture.event, copy}) {
    EXPECT_EQ(ParameterNames(*event->GetFeedbackSet()[0].GetActionList()), (std::vector<wxString>{"Points/", "/"}));
    EXPECT_EQ(ParameterNames(*event->GetFeedbackSet()[1].GetActionList()), (std::vector<wxString>{"Bonus/"}));
  }
  delete copy;
}

// Deleting a parameter removes the criteria and actions naming it; a
// condition left without criteria becomes "never".
TEST(ParameterUses, DeletionRemovesCriteriaAndActions) {
  RulesExperiment fixture;
  // An unknown name answers false; the experiment has nothing to remove.
  EXPECT_FALSE(QVDeletionMgr(nullptr, &fixture.experiment, wxString("Nope")).HandleDeletionOfParameter(false));
  ASSERT_TRUE(QVDeletionMgr(nullptr, &fixture.experiment, wxString("Score")).HandleDeletionOfParameter(false));
  EXPECT_FALSE(fixture.experiment.GetParameters().NameAlreadyExists("Score"));
  EXPECT_TRUE(fixture.experiment.IsModified());

  EXPECT_EQ(ParameterNames(fixture.rule->GetPredicate()->GetRows()), (std::vector<wxString>{"Bonus/"}));
  // Two of the three actions go: one acts on "Score" and the other uses it as an operand. Only
  // presenting the block remains.
  EXPECT_EQ(ParameterNames(*fixture.rule->GetActionList()), (std::vector<wxString>{"/"}));
  EXPECT_EQ(ParameterNames(fixture.trial->GetWhenToPresentExpression()->GetRows()), (std::vector<wxString>{"Bonus/"}));
  // "Never" is stored as a single row of kind 801 with the whole condition negated. Without it,
  // the empty condition would be hard to tell from one that was never set.
  const MetaTFPredicatePtr& never = fixture.block->GetWhenToPresentExpression();
  ASSERT_EQ(never->GetRows().size(), 1u);
  EXPECT_EQ(never->GetRows()[0].leftSideKind, 801);
  EXPECT_TRUE(never->ExpressionSetToBeNegated());
  EXPECT_EQ(ParameterNames(*fixture.event->GetFeedbackSet()[0].GetActionList()), (std::vector<wxString>{"/"}));
}

// Deleting an element removes the criteria and actions naming it; a deleted
// response takes its feedback along.
TEST(ParameterUses, ElementDeletionReachesRulesAndFeedback) {
  RulesExperiment fixture;
  // The three uses sit in different places: the block in an action, the tag in a criterion and the
  // response in a feedback.
  EXPECT_TRUE(fixture.rule->IsUsing(fixture.block));
  EXPECT_TRUE(fixture.rule->IsUsing(fixture.tag));
  EXPECT_TRUE(fixture.event->IsUsing(fixture.response));
  ASSERT_TRUE(QVDeletionMgr(nullptr, &fixture.experiment, fixture.block).HandleDeletion(QVDeletionMgr::RemovalType_Element, false, true));
  // One of three actions named the block, and so did one of the two in the slow feedback, leaving
  // 2 and 1.
  EXPECT_EQ(fixture.rule->GetActionList()->GetForms().size(), 2u);
  EXPECT_EQ(fixture.event->GetFeedbackSet()[0].GetActionList()->GetForms().size(), 1u);
  ASSERT_TRUE(QVDeletionMgr(nullptr, &fixture.experiment, fixture.tag).HandleDeletion(QVDeletionMgr::RemovalType_Element, false, true));
  EXPECT_EQ(fixture.rule->GetPredicate()->GetRows().size(), 1u);

  ASSERT_EQ(fixture.event->GetFeedbackSet().Size(), 2);
  // The id is read now because the response is gone after the deletion, and the last check still
  // needs it.
  const int responseId = fixture.response->GetID();
  ASSERT_TRUE(QVDeletionMgr(nullptr, &fixture.experiment, fixture.response).HandleDeletion(QVDeletionMgr::RemovalType_Element, false, true));
  ASSERT_EQ(fixture.event->GetFeedbackSet().Size(), 1);
  // Condition 6 is the one for a specific response, and it is looked up together with the
  // response's id.
  EXPECT_FALSE(fixture.event->GetFeedbackSet().IsConditionWithThisResponseIdUsed(6, responseId));
}

TEST(RulesModel, RuleFactoryAndUsers) {
  RulesExperiment fixture;
  // "R" is taken and the call does not allow another name, so no rule is made. An empty name is
  // refused below even when another name is allowed.
  EXPECT_EQ(QVRule::FactoryFunction_GetQVRule_AlreadyAddedToExperiment_v5("R", &fixture.experiment, 0, nullptr, false,
                                                                          false),
            nullptr);
  EXPECT_EQ(QVRule::FactoryFunction_GetQVRule_AlreadyAddedToExperiment_v5("", &fixture.experiment, 0, nullptr, true,
                                                                          false),
            nullptr);
  // With another name allowed, the factory finds one that is free instead of failing. Owner kind 0
  // makes this a rule for blocks.
  QVRule* numbered = QVRule::FactoryFunction_GetQVRule_AlreadyAddedToExperiment_v5("R", &fixture.experiment, 0,
                                                                                   nullptr, true, true);
  ASSERT_NE(numbered, nullptr);
  EXPECT_NE(numbered->GetName(), "R");
  EXPECT_TRUE(numbered->IsUsedWithBlocks());
  EXPECT_FALSE(fixture.rule->IsUsedWithBlocks());
  EXPECT_TRUE(fixture.experiment.IsModified());
  // A new rule has no condition, so the copy is empty, while its actions come back as an empty
  // list rather than a null one.
  EXPECT_FALSE(numbered->GetCopyOfExpression());
  EXPECT_TRUE(numbered->GetOrderFormsToShowActionsInGUI()->empty());

  auto* other = Add<QVTrial>(fixture.experiment, "T2");
  // The rule was already on "T", so a second trial makes two. Counts for trials and blocks are
  // kept apart, and each rule counts only where it was added.
  other->AddChildRule(fixture.rule);
  fixture.block->AddChildRule(numbered);
  EXPECT_EQ(fixture.experiment.HowManyTrialsUseThisRule(fixture.rule), 2);
  EXPECT_EQ(fixture.experiment.HowManyBlocksUseThisRule(fixture.rule), 0);
  EXPECT_EQ(fixture.experiment.HowManyBlocksUseThisRule(numbered), 1);

  // Copies are the rule's own: changing one leaves the other.
  MetaTFPredicatePtr copy = fixture.rule->GetCopyOfExpression();
  copy->RenameParameter("Score", "Changed");
  EXPECT_EQ(fixture.rule->GetPredicate()->GetRows()[0].parameterName, "Score");
  // Passing null clears the actions but still leaves the rule a list, so GetActionList can be used
  // without a null check.
  fixture.rule->ReplaceActionsWithNewList(nullptr);
  EXPECT_TRUE(fixture.rule->GetActionList()->IsEmpty());
}

// Feedback sets keep one feedback per condition and response, in order.
TEST(RulesModel, FeedbackSetOperations) {
  QVExperiment experiment;
  QVResponse* left = Add<QVResponse>(experiment, "Left");
  QVFeedbackSet set;
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_TRUE(set.AddFeedback(new QVFeedback(&experiment, QVFeedback::Condition_Correct, 0, -1)));
  EXPECT_TRUE(set.AddFeedback(new QVFeedback(&experiment, QVFeedback::Condition_TooSlow, 0, -1)));
  EXPECT_TRUE(set.AddFeedback(new QVFeedback(&experiment, QVFeedback::Condition_SpecificResponse, 0, left->GetID())));
  // A second feedback for "correct" clashes because both condition and response id match the
  // first.
  EXPECT_FALSE(set.AddFeedback(new QVFeedback(&experiment, QVFeedback::Condition_Correct, 0, -1)));
  ASSERT_EQ(set.Size(), 3);
  // After the exchange the slow feedback is at 0 and the correct one at 1. Index 3 is past the end
  // of three entries, so the next exchange is refused.
  EXPECT_TRUE(set.ExchangeFeedbacks(0, 1));
  EXPECT_FALSE(set.ExchangeFeedbacks(2, 3));
  EXPECT_EQ(set[0].condition, QVFeedback::Condition_TooSlow);
  // The entry was added with 0 ms; the text built below must use the time as it stands now.
  set[0].reactionTimeMs = 250;

  const struct {
    int index;
    const char* text;
  } texts[] = {{0, "The reaction time is too slow (over 250 ms)"},
               {1, "The response is correct"},
               {2, "When response is \"Left\""}};
  for (const auto& expected : texts) {
    wxString text;
    set[expected.index].BuildString(text);
    EXPECT_EQ(text, expected.text);
  }
  QVFeedback quick(&experiment, QVFeedback::Condition_TooQuick, 90, -1);
  wxString text;
  quick.BuildString(text);
  EXPECT_EQ(text, "The reaction time is too quick (under 90 ms)");

  // Condition and response id must both match: -1 does not stand for any response and finds
  // nothing.
  EXPECT_EQ(set.GetFeedbackByConditionTypeAndResponseId_CanReturnNull(6, left->GetID()), &set[2]);
  EXPECT_EQ(set.GetFeedbackByConditionTypeAndResponseId_CanReturnNull(6, -1), nullptr);
  // The first call removes the only match, so the same call then answers false and two entries
  // remain.
  EXPECT_TRUE(set.DeleteFeedbackViaCondTypeAndRespID(0, -1));
  EXPECT_FALSE(set.DeleteFeedbackViaCondTypeAndRespID(0, -1));
  EXPECT_EQ(set.Size(), 2);
}

// Rules, conditions and feedback come back from the document as they were.
TEST(RulesDocument, SavedAndReopenedUnchanged) {
  testkit::TempFolder folder;
  const wxString path = wxString::FromUTF8(folder.Sub("rules.qv6"));
  RulesExperiment fixture;
  // Sets the start text, the save flag and the description, which the two counters leave at their
  // defaults.
  OrderFormForParameterCreation text("Word", ParameterType_Text);
  text.initialText = "hello";
  text.saveToDataFile = true;
  text.description = "a word";
  fixture.experiment.GetParameters().AddNewItem(text);
  fixture.event->SetWhenToPresentFeedback(true);
  fixture.experiment.SaveToFile(path);

  QVExperiment read;
  read.LoadFromFile(path);
  ASSERT_EQ(read.GetParameters().ItemCount(), 3);
  // Compared index by index, so the order of the parameters has to survive as well as their
  // fields.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(read.GetParameters().ItemDataAtIndex(i) == fixture.experiment.GetParameters().ItemDataAtIndex(i));
  // Ids are stored with the document, so the original's id finds its counterpart in the reopened
  // one.
  auto* rule = dynamic_cast<QVRule*>(read.FindElement(QVElementType_Rule, fixture.rule->GetID()));
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->GetOwnerKind(), QVElementType_Trial);
  EXPECT_TRUE(*rule->GetPredicate() == *fixture.rule->GetPredicate());
  EXPECT_TRUE(*rule->GetActionList() == *fixture.rule->GetActionList());
  auto* block = dynamic_cast<QVBlock*>(read.FindElement(QVElementType_Block, fixture.block->GetID()));
  EXPECT_TRUE(*block->GetWhenToPresentExpression() == *fixture.block->GetWhenToPresentExpression());
  auto* trial = dynamic_cast<QVTrial*>(read.FindElement(QVElementType_Trial, fixture.trial->GetID()));
  EXPECT_TRUE(*trial->GetWhenToPresentExpression() == *fixture.trial->GetWhenToPresentExpression());
  // The trial's link must lead to the very rule object found above.
  EXPECT_TRUE(trial->ContainsThisRule(rule));
  auto* event = dynamic_cast<QVEvent*>(read.FindElement(QVElementType_Event, fixture.event->GetID()));
  EXPECT_TRUE(event->GetFeedbackSet() == fixture.event->GetFeedbackSet());
  EXPECT_EQ(event->GetWhenToPresentFeedback(), 1);
  wxString shown;
  // The feedback stores only the response's id, so showing "Left" proves that the id is resolved
  // in the reopened experiment.
  event->GetFeedbackSet()[1].BuildString(shown);
  EXPECT_EQ(shown, "When response is \"Left\"");
}

// A record whose count or text length runs past its end is refused with a
// QVException naming the fault, at every place a count is read.
TEST(RulesDocument, DamagedCountsAndLengthsAreRefused) {
  // Returns the stream by pointer because QDataStream cannot be copied. It writes into the
  // caller's array, which has to outlive it.
  auto stream = [](QByteArray& bytes) {
    auto* out = new QDataStream(&bytes, QIODevice::WriteOnly);
    out->setByteOrder(QDataStream::BigEndian);
    return std::unique_ptr<QDataStream>(out);
  };
  struct Case {
    const char* what;
    std::function<void(QDataStream&)> write;
    std::function<void(QDataStream&)> read;
  };
  // Each writer puts down just enough for the reader to reach the faulty value. The predicate
  // needs a name and a flag before its count; the action list needs only a name. The text claims
  // 2147483646 bytes, an even number as a QString needs, in a record of 4 bytes. The feedback
  // count of 1000000 has nothing behind it.
  const Case cases[] = {
      {"huge criterion count",
       [](QDataStream& out) { out << QString("name") << false << qint32(0x7fffffff); },
       [](QDataStream& in) { MetaTFPredicate().ReadFrom(in); }},
      {"negative action count",
       [](QDataStream& out) { out << QString("name") << qint32(-1); },
       [](QDataStream& in) { QVActionList().ReadFrom(in); }},
      {"text longer than the record",
       [](QDataStream& out) { out << quint32(0x7ffffffe); },
       [](QDataStream& in) { OrderFormForExpressionCreation().ReadFrom(in); }},
      {"huge feedback count",
       [](QDataStream& out) { out << qint32(1000000); },
       [](QDataStream& in) { QVFeedbackSet().ReadFrom(in, nullptr); }},
      {"cut-short action",
       [](QDataStream& out) { out << qint32(2013) << qint32(1); },
       [](QDataStream& in) { OrderFormForActionCreation().ReadFrom(in); }},
      {"parameter settings beyond the record",
       [](QDataStream& out) { out << qint32(5000); },
       [](QDataStream& in) { PerExperimentParameterCollection().ReadAddedFieldsFrom(in); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bytes;
    // The temporary stream is destroyed at the end of this statement, before the bytes are read
    // back.
    c.write(*stream(bytes));
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    try {
      c.read(in);
      ADD_FAILURE() << "accepted";
    } catch (const QuorvelSDK::QVException& refused) {
      // Every fault must be reported with the same opening words, whichever class was reading.
      EXPECT_TRUE(refused.GetMessage().StartsWith("The document is damaged: ")) << refused.what();
    }
  }
}

// Every truncation of a rule's record is refused or reads without harm.
TEST(RulesDocument, TruncatedRuleRecordsAreRefused) {
  RulesExperiment fixture;
  QByteArray record;
  {
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out.setByteOrder(QDataStream::BigEndian);
    fixture.rule->WriteFields(out);
  }
  int refused = 0;
  // Tries every length from an empty record to one byte short; the whole record is left out
  // because it must be readable.
  for (int length = 0; length < record.size(); ++length) {
    QDataStream in(record.left(length));
    in.setVersion(QDataStream::Qt_5_15);
    in.setByteOrder(QDataStream::BigEndian);
    // A new rule for each length, so nothing read from a shorter record can carry over.
    QVRule rule(nullptr);
    try {
      rule.ReadFields(in);
    } catch (const QuorvelSDK::QVException&) {
      ++refused;
      continue;
    }
    // The reader of whole records then refuses what ran short.
    EXPECT_TRUE(in.status() != QDataStream::Ok || in.atEnd());
  }
  // Some cuts may end without an exception, but more than half must throw: for a record of 301
  // bytes, at least 151.
  EXPECT_GT(refused, record.size() / 2);
}
