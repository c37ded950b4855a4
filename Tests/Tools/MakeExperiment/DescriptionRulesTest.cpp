// The description keys of parameters, rules and feedback: read into the model,
// saved and reopened, described back with every field, and refused when they
// cannot be honoured.
#include "DescriptionRules.h"
#include "ExperimentDescription.h"

#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVRule.h"
#include "QVTrial.h"

#include <gtest/gtest.h>

using namespace Quorvel;

namespace {

// One description serves the first two tests, and their expected strings are tied to it, so a
// change here has to be followed there. Some fields are left out on purpose of the forms: the
// second criterion gives no value, operatorCode or referenceId, and the second feedback gives no
// rt_ms or actions, which lets the tests see the reset values.
const char* const kDescription = R"({"name": "Rules", "responses": [{"name": "Left"}],
  "parameters": [{"name": "Score", "type": 2102, "min": 0, "max": 10}, {"name": "Word", "type": 2104}],
  "rules": [{"name": "Bonus", "for": "trials", "negated": true,
             "criteria": [{"leftSideKind": 2, "parameterName": "Score", "referenceId": 2102, "detailCode": 883,
                           "value": 5, "operatorCode": 2},
                          {"leftSideKind": 1, "leftSideCode": 2010, "optionString": "|blk_exp_timeu=S|",
                           "joinedWithAnd": false, "trialSubset": {"rangeKind": 1, "count": 3}}],
             "actions": [{"actionCode": 2013, "parameterType": 2102, "actionDetail": 3, "parameterName": "Score",
                          "amount": 2},
                         {"actionCode": 2013, "actionDetail": 1001, "colour": "#ff8000"}]},
            {"name": "Leave", "for": "blocks", "actions": [{"actionCode": 2122}]}],
  "blocks": [{"name": "B1", "trials": ["T1"], "rules": ["Leave"]}],
  "trials": [{"name": "T1", "events": ["E1"], "rules": ["Bonus"]}],
  "events": [{"name": "E1", "text": "Go", "feedback": [
      {"condition": 3, "rt_ms": 700, "actions": [{"actionCode": 2013, "parameterType": 0, "actionDetail": 5,
                                                  "parameterName": "Word"}]},
      {"condition": 6, "response": "Left"}]}]})";

// Fills the caller's experiment in place and lets a DescriptionError pass through, which the
// refusal test below depends on.
void Build(const char* json, QVExperiment& experiment) { BuildExperimentFromDescription(QByteArray(json), experiment); }

// The lookup goes by list type and name, and the cast gives null when nothing is found or the
// element is of another class. Several callers dereference the result at once, so the name they
// ask for must exist in the description they built.
template <typename Element>
Element* Named(QVExperiment& experiment, int type, const char* name) {
  return dynamic_cast<Element*>(experiment.GetConcreteListOfType(type)->FindByName(name, nullptr));
}

}  // namespace

// The model is checked after a trip through a saved document, so one set of expectations covers
// both the reading of the keys and their storage.
TEST(DescriptionRules, KeysReachTheModelAndSurviveTheDocument) {
  testkit::TempFolder folder;
  const wxString path = wxString::FromUTF8(folder.Sub("rules.qv6"));
  {
    // The scope destroys the first experiment before the file is opened, so the values checked
    // below come from the document and not from shared objects.
    QVExperiment written;
    Build(kDescription, written);
    written.SaveToFile(path);
  }
  QVExperiment experiment;
  experiment.LoadFromFile(path);

  const PerExperimentParameterCollection& parameters = experiment.GetParameters();
  ASSERT_EQ(parameters.ItemCount(), 2);
  int minimum = 0, maximum = 0;
  // The limits come back through the two arguments and the return value tells whether there are
  // any. Both start at 0, so the 10 expected in maximum has to come from the call.
  EXPECT_TRUE(parameters.GetParamMinMaxLimits("Score", minimum, maximum));
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 10);
  EXPECT_EQ(parameters.GetParamTypeByParamName("Word"), ParameterType_Text);

  auto* bonus = Named<QVRule>(experiment, QVElementType_Rule, "Bonus");
  auto* leave = Named<QVRule>(experiment, QVElementType_Rule, "Leave");
  // Stops the test here if either rule is missing, since both pointers are dereferenced below.
  ASSERT_TRUE(bonus && leave);
  EXPECT_FALSE(bonus->IsUsedWithBlocks());
  EXPECT_TRUE(leave->IsUsedWithBlocks());
  MetaTFPredicatePtr predicate = bonus->GetCopyOfExpression();
  ASSERT_TRUE(predicate);
  EXPECT_TRUE(predicate->ExpressionSetToBeNegated());
  // A fatal check, because the rows are indexed right after it.
  ASSERT_EQ(predicate->GetRows().size(), 2u);
  EXPECT_EQ(predicate->GetRows()[0].value, 5);
  EXPECT_EQ(predicate->GetRows()[0].operatorCode, 2);
  // The unit is read out of the row's option string: the S in "|blk_exp_timeu=S|" comes back as
  // "seconds".
  EXPECT_EQ(predicate->GetRows()[1].GetUserInterfaceStringFromTimeUnitCode(), "seconds");
  EXPECT_FALSE(predicate->GetRows()[1].joinedWithAnd);
  EXPECT_EQ(predicate->GetRows()[1].trialSubset.count, 3);
  // The second criterion gives no referenceId, so -1 is the reset value, kept through saving and
  // loading.
  EXPECT_EQ(predicate->GetRows()[1].referenceId, -1);
  boost::shared_ptr<std::vector<OrderFormForActionCreation>> actions = bonus->GetOrderFormsToShowActionsInGUI();
  ASSERT_EQ(actions->size(), 2u);
  EXPECT_EQ((*actions)[0].amount, 2);
  // Each pair of hex digits is one channel: ff is 255, 80 is 128 and 00 is 0.
  EXPECT_EQ((*actions)[1].colour, wxColour(255, 128, 0));
  // A rule described without criteria has no expression at all, so the copy is null rather than an
  // empty predicate.
  EXPECT_FALSE(leave->GetCopyOfExpression());

  EXPECT_TRUE(Named<QVTrial>(experiment, QVElementType_Trial, "T1")->ContainsThisRule(bonus));
  EXPECT_TRUE(Named<QVBlock>(experiment, QVElementType_Block, "B1")->ContainsThisRule(leave));
  const QVFeedbackSet& feedback = Named<QVEvent>(experiment, QVElementType_Event, "E1")->GetFeedbackSet();
  ASSERT_EQ(feedback.Size(), 2);
  EXPECT_EQ(feedback[0].reactionTimeMs, 700);
  EXPECT_EQ(feedback[0].GetActionList()->GetForms().size(), 1u);
  wxString text;
  feedback[1].BuildString(text);
  // The feedback names its response in the description, and the text built after reloading still
  // shows that name.
  EXPECT_EQ(text, "When response is \"Left\"");
}

// Described back, every field is spelled out, and describing what the
// description makes gives the same text again.
TEST(DescriptionRules, DescribedWithEveryFieldAndStable) {
  QVExperiment experiment;
  Build(kDescription, experiment);
  // The whole text is compared, so key order, spacing and the closing newline of Render count too.
  // Word was given no limits and shows them as null instead of dropping the keys.
  EXPECT_EQ(DescribeParameters(experiment).Render().toStdString(),
            R"([{"name": "Score", "type": 2102, "min": 0, "max": 10}, {"name": "Word", "type": 2104, "min": null, "max": null}])"
            "\n");
  EXPECT_EQ(DescribeUsedRules(*Named<QVTrial>(experiment, QVElementType_Trial, "T1")).Render().toStdString(),
            "[\"Bonus\"]\n");
  // The first action gave four fields; the others appear with their reset values, such as amount 1
  // and colour #ffffff. The second feedback gave neither a threshold nor actions and shows 0 and
  // an empty array.
  EXPECT_EQ(DescribeFeedback(*Named<QVEvent>(experiment, QVElementType_Event, "E1")).Render().toStdString(),
            R"([{"condition": 3, "response": "", "rt_ms": 700, "actions": [{"actionCode": 2013, "targetId": -1, )"
            R"("secondTargetId": -1, "actionDetail": 5, "parameterType": 0, "amount": 1, "parameterName": "Word", )"
            R"("textOperand": "", "colour": "#ffffff", "optionString": ""}]}, )"
            R"({"condition": 6, "response": "Left", "rt_ms": 0, "actions": []}])"
            "\n");
  // The rules make a long text, so two telling fragments are searched for instead of the whole;
  // indexOf gives -1 when a fragment is absent.
  const QByteArray rules = DescribeRules(experiment).Render();
  EXPECT_NE(rules.indexOf(R"({"name": "Leave", "for": "blocks", "criteria": [], "negated": false, "actions": [)"), -1);
  EXPECT_NE(rules.indexOf(R"({"optionString": "|blk_exp_timeu=S|", "leftSideKind": 1, "value": 0, "operatorCode": 0, )"
                          R"("leftSideCode": 2010, "detailCode": -1, "referenceId": -1, "parameterName": "", )"
                          R"("textOperand": "", "trialSubset": {"rangeKind": 1, "count": 3, "usesTag": false, "tagId": -1}, )"
                          R"("joinedWithAnd": false})"),
            -1);

  // The whole description, made again, describes the same.
  const QByteArray described = DescribeExperiment(experiment);
  // A second experiment is made from the described text. A key the reader refuses would throw
  // here, and a value it lost would make the two texts differ.
  QVExperiment remade;
  Build(described.constData(), remade);
  EXPECT_EQ(DescribeExperiment(remade), described);
}

TEST(DescriptionRules, RefusesWhatItCannotHonour) {
  // The text in why labels the case when it fails. Several cases sit on an edge: min 4 with max 4
  // is refused, so min must be strictly below max, and P given twice is refused although the types
  // 2102 and 2101 differ, so the name alone must be unique.
  const struct {
    const char* why;
    const char* json;
  } cases[] = {
      {"unknown parameter type", R"({"parameters": [{"name": "P", "type": 7}]})"},
      {"limits on a text", R"({"parameters": [{"name": "P", "type": 2104, "min": 1}]})"},
      {"min not below max", R"({"parameters": [{"name": "P", "type": 2102, "min": 4, "max": 4}]})"},
      {"repeated parameter", R"({"parameters": [{"name": "P", "type": 2102}, {"name": "P", "type": 2101}]})"},
      {"unknown parameter key", R"({"parameters": [{"name": "P", "type": 2102, "step": 1}]})"},
      {"rule for events", R"({"rules": [{"name": "R", "for": "events"}]})"},
      {"repeated rule", R"({"rules": [{"name": "R"}, {"name": "R"}]})"},
      {"unknown criterion field", R"({"rules": [{"name": "R", "criteria": [{"leftSide": 1}]}]})"},
      {"text as a number", R"({"rules": [{"name": "R", "criteria": [{"value": "five"}]}]})"},
      {"action naming no parameter", R"({"rules": [{"name": "R", "actions": [{"actionCode": 2013,
          "parameterType": 0, "actionDetail": 5, "parameterName": "Nope"}]}]})"},
      {"bad colour", R"({"rules": [{"name": "R", "actions": [{"actionCode": 2013, "actionDetail": 1001,
          "colour": "orange"}]}]})"},
      {"unknown rule", R"({"trials": [{"name": "T", "rules": ["R"]}]})"},
      {"block rule on a trial", R"({"rules": [{"name": "R", "for": "blocks"}], "trials": [{"name": "T", "rules": ["R"]}]})"},
      {"rule used twice", R"({"rules": [{"name": "R"}], "trials": [{"name": "T", "rules": ["R", "R"]}]})"},
      {"unknown condition", R"({"events": [{"name": "E", "text": "t", "feedback": [{"condition": 8}]}]})"},
      {"response of condition 6 missing", R"({"events": [{"name": "E", "text": "t", "feedback": [{"condition": 6}]}]})"},
      {"unknown response", R"({"events": [{"name": "E", "text": "t", "feedback": [{"condition": 6, "response": "Up"}]}]})"},
      {"response on another condition", R"({"events": [{"name": "E", "text": "t",
          "feedback": [{"condition": 1, "response": "Left"}]}]})"},
      {"repeated condition", R"({"events": [{"name": "E", "text": "t", "feedback": [{"condition": 1}, {"condition": 1}]}]})"},
      {"negative threshold", R"({"events": [{"name": "E", "text": "t", "feedback": [{"condition": 3, "rt_ms": -1}]}]})"},
  };
  for (const auto& refused : cases) {
    // The cases share one expectation line, so the trace is what tells which of them failed.
    SCOPED_TRACE(refused.why);
    // A new experiment for each case keeps elements made before a refusal from colliding with the
    // names of the next, many of which are the same.
    QVExperiment experiment;
    // Another exception type fails the case as well as none at all, and the loop still goes on to
    // the remaining cases.
    EXPECT_THROW(Build(refused.json, experiment), DescriptionError);
  }
}

// The tool itself takes the keys.
TEST(DescriptionRules, ToolWritesRulesAndParameters) {
  testkit::TempFolder folder;
  testkit::WriteFile(folder.Sub("description.json"), R"({"parameters": [{"name": "Score", "type": 2102}],
    "rules": [{"name": "Leave", "for": "blocks", "actions": [{"actionCode": 2122}]}],
    "blocks": [{"name": "B1", "rules": ["Leave"]}]})");
  testkit::ProcessOptions options;
  // The tool takes the description first and the document to write second.
  options.args = {folder.Sub("description.json"), folder.Sub("out.qv6")};
  options.timeout = std::chrono::seconds(30);
  // Runs the built program from the binary folder, so make-experiment has to be built before this
  // test runs.
  const testkit::ProcessResult result = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
  // Fatal, because without a successful run there is no document worth loading; the tool's error
  // output is shown with the failure.
  ASSERT_EQ(result.exitCode, 0) << result.err;
  QVExperiment experiment;
  // The document is the one link between the tool's process and this one, so what follows tests
  // what the tool really wrote.
  experiment.LoadFromFile(folder.Sub("out.qv6"));
  EXPECT_TRUE(experiment.GetParameters().NameAlreadyExists("Score"));
  auto* leave = Named<QVRule>(experiment, QVElementType_Rule, "Leave");
  ASSERT_NE(leave, nullptr);
  EXPECT_TRUE(Named<QVBlock>(experiment, QVElementType_Block, "B1")->ContainsThisRule(leave));
}
