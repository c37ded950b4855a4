// The description keys of tag sets, stimulus lists, trial variables and the
// tags of trials and events: read into the model and described back.
#include "DescriptionLists.h"

#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVTrial.h"
#include "QVTrialVariable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace Quorvel;

namespace {

// The text leaves some keys out on purpose: "Faces" has no "sublists", "Ink" no "order" or "save",
// "Delay" no "save". The expected values further down show what fills the gaps. "Faces" also lists
// one path twice, which must come back as two items, since stimuli, unlike tags, may repeat.
const char* const kDescription = R"({
  "tag_sets": [{"name": "Colour", "context": 1, "tags": ["Red", "Blue"]},
               {"name": "Phase", "context": 0, "tags": ["Practice"]}],
  "stimulus_lists": [
    {"name": "Words", "kind": 341, "items": ["one", {"item": "two", "tags": ["Colour: Blue"]}, "three", "four"],
     "sublists": [{"name": "Few", "share": 25}, {"name": "Most", "share": 75}]},
    {"name": "Faces", "kind": 300, "items": ["/stimuli/a.png", "/stimuli/a.png"]}],
  "trial_variables": [
    {"name": "Where", "kind": 0, "levels": [{"name": "Left", "x": -300, "y": 0}], "order": 3, "save": true},
    {"name": "Ink", "kind": 1, "levels": [{"name": "Green", "colour": "#008000"}]},
    {"name": "Delay", "kind": 2, "levels": [250, 500], "order": 1}],
  "trials": [{"name": "T1", "events": ["E1"], "tags": ["Phase: Practice"]}],
  "events": [{"name": "E1", "text": "Hello", "tags": ["Colour: Red"]}]
})";

// Comparing parsed arrays makes the checks blind to spacing and to the order of keys within an
// object, while the order of list entries still counts. Text that isn't valid JSON parses to an
// empty array, so the expected literals must be well formed for a comparison to mean anything.
QJsonArray Parsed(const QByteArray& json) { return QJsonDocument::fromJson(json).array(); }
// Goes through the rendered text, so Render has to produce valid JSON for these checks to pass.
QJsonArray Parsed(const DescribedValue& value) { return Parsed(value.Render()); }

}  // namespace

// Every key reaches the model, and the description written back spells out
// every default and reads back into the same model.
TEST(DescriptionLists, ReadIntoTheModelAndDescribedBack) {
  QVExperiment experiment;
  BuildExperimentFromDescription(kDescription, experiment);

  // Elements sit in the model in the order of the description, so index 0 is "Words" here and
  // index 2 below is "Delay".
  auto* words = dynamic_cast<QVStimList*>(experiment.GetElementsOfType(QVElementType_StimList)->GetAt(0));
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->GetFilePlugInID(), 341);
  // Sublist 1 is "Most", with a share of 75 percent of the four items, which makes 3.
  EXPECT_EQ(words->GetAllSublists()[1].itemCount, 3u);
  auto* trial = dynamic_cast<QVTrial*>(experiment.GetElementsOfType(QVElementType_Trial)->GetAt(0));
  auto* event = dynamic_cast<QVEvent*>(experiment.GetElementsOfType(QVElementType_Event)->GetAt(0));
  EXPECT_EQ(Parsed(DescribeElementTags(trial->GetTags())), Parsed(R"(["Phase: Practice"])"));
  EXPECT_EQ(Parsed(DescribeElementTags(event->GetTags())), Parsed(R"(["Colour: Red"])"));
  auto* delay = dynamic_cast<QVTrialVariable*>(experiment.GetElementsOfType(QVElementType_TrialVariable)->GetAt(2));
  // The two time limits come back as one text, in the order given and joined by a comma without a
  // space.
  EXPECT_EQ(delay->GetValueAsText(true), "250,500");

  // The sets come back in the order given, and so do the tags within each set.
  EXPECT_EQ(Parsed(DescribeTagSets(experiment)),
            Parsed(R"([{"name": "Colour", "context": 1, "tags": ["Red", "Blue"]},
                       {"name": "Phase", "context": 0, "tags": ["Practice"]}])"));
  EXPECT_EQ(Parsed(DescribeStimulusLists(experiment)),
            Parsed(R"([{"name": "Words", "kind": 341,
                        "items": ["one", {"item": "two", "tags": ["Colour: Blue"]}, "three", "four"],
                        "sublists": [{"name": "Few", "share": 25}, {"name": "Most", "share": 75}]},
                       {"name": "Faces", "kind": 300, "items": ["/stimuli/a.png", "/stimuli/a.png"], "sublists": []}])"));
  // "Ink" and "Delay" gain the keys that were left out: a missing "order" is described as 0 and a
  // missing "save" as false.
  EXPECT_EQ(Parsed(DescribeTrialVariables(experiment)),
            Parsed(R"([{"name": "Where", "kind": 0, "levels": [{"name": "Left", "x": -300, "y": 0}], "order": 3, "save": true},
                       {"name": "Ink", "kind": 1, "levels": [{"name": "Green", "colour": "#008000"}], "order": 0, "save": false},
                       {"name": "Delay", "kind": 2, "levels": [250, 500], "order": 1, "save": false}])"));

  // The second round compares raw bytes, not parsed values, so key order, spacing and number
  // formatting must be stable too.
  const QByteArray described = DescribeExperiment(experiment);
  QVExperiment again;
  BuildExperimentFromDescription(described, again);
  EXPECT_EQ(DescribeExperiment(again), described);
}

// Equal shares of three sublists keep their rounding through a round trip.
TEST(DescriptionLists, SharesSurviveARoundTrip) {
  // The shares add up to 99.99, not 100, and are accepted as they stand. Each covers one of three
  // items, yet must come back as the 33.33 that was given, not as a third worked out from the item
  // count.
  QVExperiment experiment;
  BuildExperimentFromDescription(R"({"stimulus_lists": [{"name": "L", "kind": 330, "items": ["a", "b", "c"],
      "sublists": [{"name": "1", "share": 33.33}, {"name": "2", "share": 33.33}, {"name": "3", "share": 33.33}]}]})",
                                 experiment);
  const QByteArray described = DescribeExperiment(experiment);
  QVExperiment again;
  BuildExperimentFromDescription(described, again);
  EXPECT_EQ(DescribeExperiment(again), described);
  // The comparison is exact, with no tolerance, so even a tiny drift in the stored share would
  // fail it.
  EXPECT_EQ(Parsed(DescribeStimulusLists(experiment))[0].toObject()["sublists"].toArray()[0].toObject()["share"].toDouble(),
            33.33);
}

// Descriptions the model cannot honour are refused with a message.
TEST(DescriptionLists, BadDescriptionsAreRefused) {
  // `says` is a fragment to be found somewhere in the message, so the wording around it may change
  // freely.
  struct Case {
    const char* json;
    const char* says;
  };
  // Entries are counted from 1 in the messages, so the first item and the first level are "item 1"
  // and "level 1". The tag set "S" near the end has context 1, while trials take their tags from
  // sets of context 0.
  const Case cases[] = {
      {R"({"tag_sets": [{"name": "S", "colour": 1}]})", "unknown key \"colour\""},
      {R"({"tag_sets": [{"name": "S", "context": 2}]})", "\"context\""},
      {R"({"tag_sets": [{"name": "S", "tags": ["A", "A"]}]})", "repeats the tag \"A\""},
      {R"({"stimulus_lists": [{"name": "L", "kind": 999}]})", "unknown kind 999"},
      {R"({"stimulus_lists": [{"name": "L", "items": [3]}]})", "item 1 must be"},
      {R"({"stimulus_lists": [{"name": "L", "items": [{"item": "a", "tags": ["No: Such"]}]}]})", "unknown tag \"No: Such\""},
      {R"({"stimulus_lists": [{"name": "L", "sublists": [{"name": "S", "share": 120}]}]})", "percentage"},
      {R"({"trial_variables": [{"name": "V", "kind": 3}]})", "\"kind\""},
      {R"({"trial_variables": [{"name": "V", "kind": 1, "levels": [{"name": "C", "colour": "green"}]}]})", "#rrggbb"},
      {R"({"trial_variables": [{"name": "V", "kind": 2, "levels": [-4]}]})", "level 1"},
      {R"({"trial_variables": [{"name": "V", "order": 4}]})", "\"order\""},
      {R"({"tag_sets": [{"name": "S", "context": 1, "tags": ["A"]}], "trials": [{"name": "T", "tags": ["S: A"]}]})",
       "of a set for events and list items"},
      {R"({"events": [{"name": "E", "text": "x", "tags": "S: A"}]})", "list of \"Set: Tag\" names"},
  };
  for (const Case& c : cases) {
    // Each case gets an experiment of its own, so whatever a refused description left behind can't
    // affect the next one.
    QVExperiment experiment;
    try {
      BuildExperimentFromDescription(c.json, experiment);
      // ADD_FAILURE doesn't stop the loop, so one run reports each case that was wrongly accepted.
      // An exception of another type isn't caught here and fails the test.
      ADD_FAILURE() << c.json << " was honoured";
    } catch (const DescriptionError& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.says), std::string::npos) << c.json << ": " << refused.what();
    }
  }
}
