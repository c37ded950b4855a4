/*
 * Tests make-experiment from outside, as a process of its own with files in a temporary folder.
 * MakeExperiment turns JSON into out.qv6 and Describe prints a document as JSON again; the tests
 * then load the document with the model and compare getters, bytes or text. One rich description
 * covers the round trip, a minimal one pins the defaults, and a table of bad ones checks the
 * refusals.
 */
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVPlugIn.h"
#include "QVResponse.h"
#include "QVRule.h"
#include "QVStimList.h"
#include "QVTrialVariable.h"
#include "QVTrial.h"

#include <gtest/gtest.h>

using namespace Quorvel;

namespace {

// Uses fixed file names within the folder, so a second call in the same folder replaces both the
// description and out.qv6. A test that still needs the first document has to read or copy it
// before that.
testkit::ProcessResult MakeExperiment(const testkit::TempFolder& folder, const std::string& json) {
  testkit::WriteFile(folder.Sub("description.json"), json);
  testkit::ProcessOptions options;
  options.args = {folder.Sub("description.json"), folder.Sub("out.qv6")};
  // Bounds the run, so a tool that hangs fails the test instead of blocking the whole suite.
  options.timeout = std::chrono::seconds(30);
  return testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
}

// The document text arrives in the result's out, error messages in err, so callers compare out and
// print err when the exit code is wrong.
testkit::ProcessResult Describe(const std::string& document) {
  testkit::ProcessOptions options;
  options.args = {"--describe", document};
  options.timeout = std::chrono::seconds(30);
  return testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
}

// Every key of the description, each with a value other than its default.
const char* const kRichFixture = R"({"name": "Rich", "cloud_group": 4,
  "groups": [{"id": 4, "name": "Main Group", "blocks": ["B1", "B2"], "run_all_blocks": false},
             {"id": 9, "name": "All", "blocks": [], "run_all_blocks": true}],
  "blocks": [{"name": "B1", "trials": ["T1"], "rules": ["Leave"], "randomize": 62, "looping": -1, "loop_count": 5},
             {"name": "B2", "trials": ["T1", "T2"], "randomize": -1, "looping": 83, "loop_count": 2}],
  "trials": [{"name": "T1", "events": ["E1", "E2", "E4"], "tags": ["Phase: Practice"], "rules": ["Bonus"],
              "randomize_events": 63, "list_access": [61, 2]},
             {"name": "T2", "events": ["E3"], "randomize_events": -1, "list_access": [0, 0]}],
  "events": [{"name": "E1", "text": "Hello", "time_limit_ms": 500, "tags": ["Colour: Red"],
              "correct_responses": ["Left", "Click"],
              "feedback": [{"condition": 3, "rt_ms": 700, "actions": [{"actionCode": 2013, "parameterType": 2102,
                                                                       "actionDetail": 3, "parameterName": "Score",
                                                                       "amount": 2}]},
                           {"condition": 6, "response": "Click"}]},
             {"name": "E2", "picture": "face.png", "plug_in": 320},
             {"name": "E3", "plug_in": 1000, "time_limit_ms": 0},
             {"name": "E4", "list": "Words", "time_limit_ms": 800}],
  "locked": "Published", "metadata": [["Author", "A. Person"], ["Author", "B. Person"]],
  "parameters": [{"name": "Score", "type": 2102, "min": 0, "max": 10}, {"name": "Word", "type": 2104}],
  "tag_sets": [{"name": "Colour", "context": 1, "tags": ["Red", "Blue"]},
               {"name": "Phase", "context": 0, "tags": ["Practice"]}],
  "stimulus_lists": [
    {"name": "Words", "kind": 330, "items": ["one", {"item": "two", "tags": ["Colour: Blue"]}, "three", "four"],
     "sublists": [{"name": "Few", "share": 25}, {"name": "Most", "share": 75}]},
    {"name": "Faces", "kind": 300, "items": ["/stimuli/a.png", "/stimuli/b.png"]}],
  "trial_variables": [
    {"name": "Where", "kind": 0, "levels": [{"name": "Left", "x": -300, "y": 20}], "order": 3, "save": true},
    {"name": "Ink", "kind": 1, "levels": [{"name": "Green", "colour": "#008000"}, {"name": "Red", "colour": "#ff0000"}]},
    {"name": "Delay", "kind": 2, "levels": [250, 500], "order": 1}],
  "responses": [{"name": "Left"}, {"name": "Click", "device": 2250}],
  "input_devices": [2250, 2001],
  "rules": [{"name": "Bonus", "for": "trials", "negated": true,
             "criteria": [{"leftSideKind": 2, "parameterName": "Score", "referenceId": 2102, "detailCode": 883,
                           "value": 5, "operatorCode": 2},
                          {"leftSideKind": 1, "leftSideCode": 2010, "optionString": "|blk_exp_timeu=S|",
                           "joinedWithAnd": false, "trialSubset": {"rangeKind": 1, "count": 3}}],
             "actions": [{"actionCode": 2013, "parameterType": 2102, "actionDetail": 3, "parameterName": "Score",
                          "amount": 2},
                         {"actionCode": 2013, "actionDetail": 1001, "colour": "#ff8000"}]},
            {"name": "Leave", "for": "blocks", "actions": [{"actionCode": 2122}]}],
  "background": "#10A0ff", "eye_tracker_calibration": true})";

// The index follows the order of the description. An element of another type gives null.
template <typename Element>
Element* Nth(QVExperiment& experiment, int type, int index) {
  return dynamic_cast<Element*>(experiment.GetElementsOfType(type)->GetAt(index));
}

}  // namespace

// A fixture with every key: opened, saved, opened and saved again gives the
// same bytes, the getters answer the description, and describe -> make ->
// describe gives the same text.
TEST(MakeExperimentTool, RichFixtureRoundTrips) {
  testkit::TempFolder folder;
  const testkit::ProcessResult made = MakeExperiment(folder, kRichFixture);
  ASSERT_EQ(made.exitCode, 0) << made.err;

  // Two rounds of loading and saving. Equality of out and first shows that the tool writes what
  // the model itself would write; equality of first and second shows that saving is stable. The
  // getters below read second, so they see values that survived both rounds.
  QVExperiment first;
  first.LoadFromFile(folder.Sub("out.qv6"));
  first.SaveToFile(folder.Sub("first.qv6"));
  QVExperiment second;
  second.LoadFromFile(folder.Sub("first.qv6"));
  second.SaveToFile(folder.Sub("second.qv6"));
  // Compared inside EXPECT_TRUE so that a mismatch does not print two whole documents.
  EXPECT_TRUE(testkit::ReadFile(folder.Sub("out.qv6")) == testkit::ReadFile(folder.Sub("first.qv6")));
  EXPECT_TRUE(testkit::ReadFile(folder.Sub("first.qv6")) == testkit::ReadFile(folder.Sub("second.qv6")));

  wxString reason;
  EXPECT_TRUE(second.IsLocked(&reason));
  EXPECT_EQ(reason, "Published");
  // An ASSERT, since entry 1 is read next. Both entries are named "Author", which shows that a
  // repeated name is kept and does not replace the first.
  ASSERT_EQ(second.GetMetadata().GetEntries().size(), 2u);
  EXPECT_EQ(second.GetMetadata().GetEntries()[1].second, "B. Person");
  // The fixture writes "#10A0ff" with mixed case: 10, A0 and ff are 16, 160 and 255.
  EXPECT_EQ(second.GetBackgroundColour(), wxColour(0x10, 0xa0, 0xff));
  EXPECT_TRUE(second.UsesEyeTrackerCalibration());
  // Group 9 is the one given true; group 4 gives false.
  EXPECT_TRUE(second.GetGroupElementById(9)->m_RunAllBlocks);
  auto* b1 = static_cast<QVBlock*>(second.GetElementsOfType(QVElementType_Block)->GetAt(0));
  // B1 gives "randomize": 62. The flag is not a key of its own but follows from the code being
  // other than -1.
  EXPECT_EQ(b1->GetWhenToRandomizeParam(), 62);
  EXPECT_TRUE(b1->GetRandomizationFlag());
  EXPECT_EQ(b1->m_LoopingCode, -1);
  EXPECT_EQ(b1->m_LoopCount, 5);
  auto* t1 = static_cast<QVTrial*>(second.GetElementsOfType(QVElementType_Trial)->GetAt(0));
  EXPECT_EQ(t1->GetWhenToRandomizeParam(), 63);
  // "list_access": [61, 2] splits into the shuffle code 61 and access 2, which is
  // ListAccess_Crossed.
  EXPECT_EQ(t1->GetReadOnlyReferenceToListAccess().WhenToShuffle(), 61);
  EXPECT_EQ(t1->GetReadOnlyReferenceToListAccess().ListAccessType(), ListAccess_Crossed);
  auto* e2 = static_cast<QVEvent*>(second.GetElementsOfType(QVElementType_Event)->GetAt(1));
  // E2 has a picture and "plug_in": 320, so the explicit number has to win over the usual picture
  // plug-in.
  EXPECT_EQ(e2->GetPlugInID(), 320);
  EXPECT_EQ(e2->GetPicturePath(), "face.png");
  auto* e3 = static_cast<QVEvent*>(second.GetElementsOfType(QVElementType_Event)->GetAt(2));
  // E3 has no content at all; "plug_in" alone is enough for an event. Its limit of 0 must come
  // back as 0.
  EXPECT_EQ(e3->GetPlugInID(), 1000);
  EXPECT_EQ(e3->GetTimeLimitMs(), 0);

  // 2250 stands before 2001 as in the fixture, so the order given is kept and not sorted.
  EXPECT_EQ(second.GetInputPluginIDsInUse(), (std::vector<int>{2250, 2001}));
  EXPECT_EQ(second.GetParameters().ItemCount(), 2);
  int minimum = 0, maximum = 0;
  EXPECT_TRUE(second.GetParameters().GetParamMinMaxLimits("Score", minimum, maximum));
  // Only the maximum is compared: the fixture's minimum is 0, which is also the starting value of
  // the variable and would prove nothing.
  EXPECT_EQ(maximum, 10);
  auto* click = Nth<QVResponse>(second, QVElementType_Response, 1);
  EXPECT_EQ(click->GetPlugInID(), PLUGIN_ONSCREEN_MOUSE_INPUT);
  auto* e1 = Nth<QVEvent>(second, QVElementType_Event, 0);
  EXPECT_EQ(e1->GetTags().GetCount(), 1);
  EXPECT_EQ(e1->GetCorrectResponses().size(), 2u);
  // Guards the access to entry 1 below.
  ASSERT_EQ(e1->GetFeedbackSet().Size(), 2);
  // The description names the response "Click", but the document refers to it by id, so the name
  // must have been resolved to the right response.
  EXPECT_EQ(e1->GetFeedbackSet()[1].GetResponseID(), click->GetID());
  auto* words = Nth<QVStimList>(second, QVElementType_StimList, 0);
  auto* e4 = Nth<QVEvent>(second, QVElementType_Event, 3);
  EXPECT_TRUE(e4->IsListEvent());
  // Likewise for E4, which gives the list by the name "Words" and no plug-in.
  EXPECT_EQ(e4->GetStimListID(), words->GetID());
  ASSERT_EQ(words->GetAllSublists().size(), 2u);
  // The sublist "Most" has a share of 75, and 75 percent of the four items is 3.
  EXPECT_EQ(words->GetAllSublists()[1].itemCount, 3u);
  std::vector<PublicDataSummaryForListItem> items;
  words->GuiHelper_GetAllListItems(items);
  ASSERT_EQ(items.size(), 4u);
  // Item 1 is "two", the only item written as an object with a tag.
  EXPECT_EQ(words->GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(items[1].itemId).GetCount(), 1);
  auto* where = Nth<QVTrialVariable>(second, QVElementType_TrialVariable, 0);
  EXPECT_TRUE(where->GetSaveToDataFlag());
  EXPECT_EQ(where->GetVariable()->GetLevelSelectionOrder(), 3);
  // The levels 250 and 500 of "Delay" come back as one text joined by a comma.
  EXPECT_EQ(Nth<QVTrialVariable>(second, QVElementType_TrialVariable, 2)->GetValueAsText(true), "250,500");
  auto* bonus = Nth<QVRule>(second, QVElementType_Rule, 0);
  // T1 names the rule "Bonus" and B1 names "Leave", so each link is checked from the element that
  // carries it.
  EXPECT_TRUE(t1->ContainsThisRule(bonus));
  EXPECT_TRUE(b1->ContainsThisRule(Nth<QVRule>(second, QVElementType_Rule, 1)));
  // The expression is dereferenced in the next line, so a missing one has to end the test here.
  // Its two rows are the two criteria of "Bonus", and the two order forms are its two actions.
  ASSERT_TRUE(bonus->GetCopyOfExpression());
  EXPECT_EQ(bonus->GetCopyOfExpression()->GetRows().size(), 2u);
  EXPECT_EQ(bonus->GetOrderFormsToShowActionsInGUI()->size(), 2u);
  EXPECT_EQ(t1->GetTags().GetCount(), 1);

  const testkit::ProcessResult described = Describe(folder.Sub("second.qv6"));
  ASSERT_EQ(described.exitCode, 0) << described.err;
  // Overwrites out.qv6 with a document made from the printed description. The comparison of the
  // first out.qv6 therefore has to stand above this line, and from here on the name means the
  // remade document.
  const testkit::ProcessResult remade = MakeExperiment(folder, described.out);
  ASSERT_EQ(remade.exitCode, 0) << remade.err << described.out;
  const testkit::ProcessResult again = Describe(folder.Sub("out.qv6"));
  EXPECT_EQ(again.out, described.out);
  // Every key is spelled out.
  for (const char* key : {"\"feedback\"", "\"sublists\"", "\"levels\"", "\"criteria\"", "\"input_devices\"",
                          "\"tags\": [\"Phase: Practice\"]", "\"device\": 2250"})
    EXPECT_NE(described.out.find(key), std::string::npos) << key;
  // Equal text alone would miss whatever the description leaves out, so the remade document is
  // also compared byte for byte with the one that was described.
  EXPECT_TRUE(testkit::ReadFile(folder.Sub("out.qv6")) == testkit::ReadFile(folder.Sub("second.qv6")));
}

// Defaults are spelled out, keys in the test kit's order.
TEST(MakeExperimentTool, DescribesDefaultsInOrder) {
  testkit::TempFolder folder;
  // Gives only the keys these elements cannot do without: a name, an id for the group and some
  // content for the event.
  ASSERT_EQ(MakeExperiment(folder, R"({"groups": [{"id": 1, "name": "G"}], "blocks": [{"name": "B"}],
                                       "trials": [{"name": "T"}], "events": [{"name": "E", "text": "t"}]})")
                .exitCode,
            0);
  const testkit::ProcessResult described = Describe(folder.Sub("out.qv6"));
  ASSERT_EQ(described.exitCode, 0) << described.err;
  // The whole text is compared, spaces and line breaks included, so a new key, another order or a
  // changed default must be followed here. The values nobody gave come out as defaults, such as
  // "looping": 81, while 330 is the plug-in chosen because the event has text.
  EXPECT_EQ(described.out, R"({
  "name": "",
  "cloud_group": 1,
  "groups": [
    {"id": 1, "name": "G", "blocks": [], "run_all_blocks": false}
  ],
  "blocks": [
    {"name": "B", "trials": [], "rules": [], "randomize": -1, "looping": 81, "loop_count": 2}
  ],
  "trials": [
    {"name": "T", "events": [], "tags": [], "rules": [], "randomize_events": -1, "list_access": [0, 0]}
  ],
  "events": [
    {"name": "E", "text": "t", "picture": "", "time_limit_ms": null, "plug_in": 330, "list": null, "tags": [], "correct_responses": [], "feedback": []}
  ],
  "locked": null,
  "metadata": [],
  "parameters": [],
  "tag_sets": [],
  "stimulus_lists": [],
  "trial_variables": [],
  "responses": [],
  "input_devices": [2001],
  "rules": [],
  "background": "#000000",
  "eye_tracker_calibration": false
}
)");
  // A document that is not there must end with an error, not with an empty description.
  EXPECT_NE(Describe(folder.Sub("absent.qv6")).exitCode, 0);
}

// The description of the test kit becomes a document that the model opens
// with the same content: group ids as given, cloud group, events in order.
TEST(MakeExperimentTool, WritesTheDescribedExperiment) {
  testkit::TempFolder folder;
  // Group 12 is both the first group and the cloud group, and its id does not match its position,
  // so renumbering on the way would show.
  const testkit::ProcessResult result = MakeExperiment(folder, R"({"name": "Demo", "cloud_group": 12,
    "groups": [{"id": 12, "name": "Main Group", "blocks": ["B1"]}, {"id": 3, "name": "Other", "blocks": []}],
    "blocks": [{"name": "B1", "trials": ["T1"]}],
    "trials": [{"name": "T1", "events": ["E1", "E2", "E3"]}],
    "events": [{"name": "E1", "text": "Hello", "time_limit_ms": 500}, {"name": "E2", "text": "Press a key"},
               {"name": "E3", "picture": "face.png", "time_limit_ms": 0}]})");
  ASSERT_EQ(result.exitCode, 0) << result.err;

  QVExperiment experiment;
  experiment.LoadFromFile(folder.Sub("out.qv6"));
  EXPECT_EQ(experiment.GetExperimentName(), "Demo");
  EXPECT_EQ(experiment.GetCloudSettings()->GetGroupAssignment(), 12);
  int count = 0;
  // Also fills count with the number of groups, here two.
  QVParticipantGroup* main = experiment.GetDefaultGroup(&count);
  EXPECT_EQ(count, 2);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetID(), 12);
  ASSERT_NE(experiment.GetGroupElementById(3), nullptr);
  // From here the test walks from group to block to trial to events through the stored references,
  // which shows that the names became links between the right elements. Each cast gives null for a
  // wrong type, and the ASSERT after it stops the walk.
  auto* block = dynamic_cast<QVBlock*>(main->GetBlocksUsedByTheGroup().GetElementAt(0));
  ASSERT_NE(block, nullptr);
  auto* trial = dynamic_cast<QVTrial*>(block->GetTrialsUsedByTheBlock().GetElementAt(0));
  ASSERT_NE(trial, nullptr);
  QVUsedElements& events = trial->GetEventsUsedByTheTrial();
  // The count is settled first, so the three accesses below stay in range.
  ASSERT_EQ(events.GetCount(), 3);
  auto* hello = dynamic_cast<QVEvent*>(events.GetElementAt(0));
  auto* press = dynamic_cast<QVEvent*>(events.GetElementAt(1));
  auto* face = dynamic_cast<QVEvent*>(events.GetElementAt(2));
  EXPECT_EQ(hello->GetText(), "Hello");
  EXPECT_EQ(hello->GetTimeLimitMs(), 500);
  // None of the three events gives "plug_in", so text must have led to the text plug-in and the
  // picture to the picture plug-in.
  EXPECT_EQ(hello->GetPlugInID(), PLUGIN_TEXT_EVENT);
  // E2 leaves "time_limit_ms" out and has no limit, whereas E3 gives 0 and keeps 0 as its limit.
  // The two must not be mixed up.
  EXPECT_FALSE(press->HasTimeLimit());
  EXPECT_EQ(face->GetPlugInID(), PLUGIN_PICTURE_EVENT);
  EXPECT_EQ(face->GetPicturePath(), "face.png");
  EXPECT_EQ(face->GetTimeLimitMs(), 0);
}

// One description that must be refused. The field why only labels the case in a failure message;
// it is not compared with what the tool prints.
struct RefusedCase {
  const char* why;
  const char* json;
};

// What the tool cannot honour it refuses with a message and a non-zero exit,
// writing no document.
TEST(MakeExperimentTool, RefusesWhatItCannotHonour) {
  // Several cases sit just past a bound: access 3 after the last one, 2, and shuffle code 64 after
  // 63. Others have the right value in the wrong type, such as 1 for a flag. When a new check is
  // added to the reader, its case belongs here.
  const RefusedCase cases[] = {
      {"not JSON", "{\"name\": "},
      {"not an object", "[1, 2]"},
      {"unknown top key", R"({"name": "X", "colour": "red"})"},
      {"unknown event key", R"({"events": [{"name": "E", "text": "t", "sound": "beep.wav"}]})"},
      {"missing event", R"({"trials": [{"name": "T", "events": ["E9"]}]})"},
      {"missing block", R"({"groups": [{"id": 1, "name": "G", "blocks": ["B9"]}]})"},
      {"duplicate group id", R"({"groups": [{"id": 2, "name": "G1"}, {"id": 2, "name": "G2"}]})"},
      {"duplicate block name", R"({"blocks": [{"name": "B"}, {"name": "B"}]})"},
      {"group without id", R"({"groups": [{"name": "G"}]})"},
      {"text and picture", R"({"events": [{"name": "E", "text": "t", "picture": "p.png"}]})"},
      {"neither text nor picture", R"({"events": [{"name": "E"}]})"},
      {"unknown list", R"({"events": [{"name": "E", "list": "Words"}]})"},
      {"unknown correct response", R"({"events": [{"name": "E", "text": "t", "correct_responses": ["Left"]}]})"},
      {"plug-in not a number", R"({"events": [{"name": "E", "plug_in": "text"}]})"},
      {"list access of three", R"({"trials": [{"name": "T", "list_access": [0, 1, 2]}]})"},
      {"unknown list access", R"({"trials": [{"name": "T", "list_access": [0, 3]}]})"},
      {"unknown shuffle code", R"({"trials": [{"name": "T", "list_access": [64, 0]}]})"},
      {"fractional looping", R"({"blocks": [{"name": "B", "looping": 81.5}]})"},
      {"run-all not a flag", R"({"groups": [{"id": 1, "name": "G", "run_all_blocks": 1}]})"},
      {"background not a colour", R"({"background": "red"})"},
      {"short background", R"({"background": "#fff"})"},
      {"metadata not pairs", R"({"metadata": [["a", "b", "c"]]})"},
      {"locked not a text", R"({"locked": true})"},
      {"calibration not a flag", R"({"eye_tracker_calibration": "yes"})"},
      {"negative time limit", R"({"events": [{"name": "E", "text": "t", "time_limit_ms": -5}]})"},
      {"fractional time limit", R"({"events": [{"name": "E", "text": "t", "time_limit_ms": 1.5}]})"},
      {"event used twice in a trial",
       R"({"events": [{"name": "E", "text": "t"}], "trials": [{"name": "T", "events": ["E", "E"]}]})"},
  };
  for (const RefusedCase& refused : cases) {
    // Names the case in every failure of this round, since all cases share the same lines. The
    // checks are EXPECTs, so one failing case does not hide those after it.
    SCOPED_TRACE(refused.why);
    // A new folder for each case, so an out.qv6 left by another case cannot be mistaken for output
    // of this one.
    testkit::TempFolder folder;
    const testkit::ProcessResult result = MakeExperiment(folder, refused.json);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_FALSE(result.err.empty());
    // Holds because the tool saves only after the whole description has been read without a
    // refusal.
    EXPECT_FALSE(testkit::FileExists(folder.Sub("out.qv6")));
  }
}
