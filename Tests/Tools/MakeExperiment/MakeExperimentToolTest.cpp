#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVPlugIn.h"
#include "QVTrial.h"

#include <gtest/gtest.h>

using namespace Quorvel;

namespace {

testkit::ProcessResult MakeExperiment(const testkit::TempFolder& folder, const std::string& json) {
  testkit::WriteFile(folder.Sub("description.json"), json);
  testkit::ProcessOptions options;
  options.args = {folder.Sub("description.json"), folder.Sub("out.qv6")};
  options.timeout = std::chrono::seconds(30);
  return testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
}

testkit::ProcessResult Describe(const std::string& document) {
  testkit::ProcessOptions options;
  options.args = {"--describe", document};
  options.timeout = std::chrono::seconds(30);
  return testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
}

// Every key of the elements and settings described here.
const char* const kRichFixture = R"({"name": "Rich", "cloud_group": 4,
  "groups": [{"id": 4, "name": "Main Group", "blocks": ["B1", "B2"], "run_all_blocks": false},
             {"id": 9, "name": "All", "blocks": [], "run_all_blocks": true}],
  "blocks": [{"name": "B1", "trials": ["T1"], "randomize": 62, "looping": -1, "loop_count": 5},
             {"name": "B2", "trials": ["T1", "T2"], "randomize": -1, "looping": 83, "loop_count": 2}],
  "trials": [{"name": "T1", "events": ["E1", "E2"], "randomize_events": 63, "list_access": [61, 2]},
             {"name": "T2", "events": ["E3"], "randomize_events": -1, "list_access": [0, 0]}],
  "events": [{"name": "E1", "text": "Hello", "time_limit_ms": 500},
             {"name": "E2", "picture": "face.png", "plug_in": 320},
             {"name": "E3", "plug_in": 1000, "time_limit_ms": 0}],
  "locked": "Published", "metadata": [["Author", "A. Person"], ["Author", "B. Person"]],
  "background": "#10A0ff", "eye_tracker_calibration": true})";

}  // namespace

// A fixture with every key: opened, saved, opened and saved again gives the
// same bytes, the getters answer the description, and describe -> make ->
// describe gives the same text.
TEST(MakeExperimentTool, RichFixtureRoundTrips) {
  testkit::TempFolder folder;
  const testkit::ProcessResult made = MakeExperiment(folder, kRichFixture);
  ASSERT_EQ(made.exitCode, 0) << made.err;

  QVExperiment first;
  first.LoadFromFile(folder.Sub("out.qv6"));
  first.SaveToFile(folder.Sub("first.qv6"));
  QVExperiment second;
  second.LoadFromFile(folder.Sub("first.qv6"));
  second.SaveToFile(folder.Sub("second.qv6"));
  EXPECT_TRUE(testkit::ReadFile(folder.Sub("out.qv6")) == testkit::ReadFile(folder.Sub("first.qv6")));
  EXPECT_TRUE(testkit::ReadFile(folder.Sub("first.qv6")) == testkit::ReadFile(folder.Sub("second.qv6")));

  wxString reason;
  EXPECT_TRUE(second.IsLocked(&reason));
  EXPECT_EQ(reason, "Published");
  ASSERT_EQ(second.GetMetadata().GetEntries().size(), 2u);
  EXPECT_EQ(second.GetMetadata().GetEntries()[1].second, "B. Person");
  EXPECT_EQ(second.GetBackgroundColour(), wxColour(0x10, 0xa0, 0xff));
  EXPECT_TRUE(second.UsesEyeTrackerCalibration());
  EXPECT_TRUE(second.GetGroupElementById(9)->m_RunAllBlocks);
  auto* b1 = static_cast<QVBlock*>(second.GetElementsOfType(QVElementType_Block)->GetAt(0));
  EXPECT_EQ(b1->GetWhenToRandomizeParam(), 62);
  EXPECT_TRUE(b1->GetRandomizationFlag());
  EXPECT_EQ(b1->m_LoopingCode, -1);
  EXPECT_EQ(b1->m_LoopCount, 5);
  auto* t1 = static_cast<QVTrial*>(second.GetElementsOfType(QVElementType_Trial)->GetAt(0));
  EXPECT_EQ(t1->GetWhenToRandomizeParam(), 63);
  EXPECT_EQ(t1->GetReadOnlyReferenceToListAccess().WhenToShuffle(), 61);
  EXPECT_EQ(t1->GetReadOnlyReferenceToListAccess().ListAccessType(), ListAccess_Crossed);
  auto* e2 = static_cast<QVEvent*>(second.GetElementsOfType(QVElementType_Event)->GetAt(1));
  EXPECT_EQ(e2->GetPlugInID(), 320);
  EXPECT_EQ(e2->GetPicturePath(), "face.png");
  auto* e3 = static_cast<QVEvent*>(second.GetElementsOfType(QVElementType_Event)->GetAt(2));
  EXPECT_EQ(e3->GetPlugInID(), 1000);
  EXPECT_EQ(e3->GetTimeLimitMs(), 0);

  const testkit::ProcessResult described = Describe(folder.Sub("second.qv6"));
  ASSERT_EQ(described.exitCode, 0) << described.err;
  const testkit::ProcessResult remade = MakeExperiment(folder, described.out);
  ASSERT_EQ(remade.exitCode, 0) << remade.err << described.out;
  const testkit::ProcessResult again = Describe(folder.Sub("out.qv6"));
  EXPECT_EQ(again.out, described.out);
  EXPECT_TRUE(testkit::ReadFile(folder.Sub("out.qv6")) == testkit::ReadFile(folder.Sub("second.qv6")));
}

// Defaults are spelled out, keys in the test kit's order.
TEST(MakeExperimentTool, DescribesDefaultsInOrder) {
  testkit::TempFolder folder;
  ASSERT_EQ(MakeExperiment(folder, R"({"events": [{"name": "E", "text": "t"}]})").exitCode, 0);
  const testkit::ProcessResult described = Describe(folder.Sub("out.qv6"));
  ASSERT_EQ(described.exitCode, 0) << described.err;
  EXPECT_EQ(described.out, R"({
  "name": "",
  "cloud_group": 1,
  "groups": [],
  "blocks": [],
  "trials": [],
  "events": [
    {"name": "E", "text": "t", "picture": "", "time_limit_ms": null, "plug_in": 330, "list": null, "correct_responses": []}
  ],
  "locked": null,
  "metadata": [],
  "background": "#000000",
  "eye_tracker_calibration": false
}
)");
  EXPECT_NE(Describe(folder.Sub("absent.qv6")).exitCode, 0);
}

// The description of the test kit becomes a document that the model opens
// with the same content: group ids as given, cloud group, events in order.
TEST(MakeExperimentTool, WritesTheDescribedExperiment) {
  testkit::TempFolder folder;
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
  QVParticipantGroup* main = experiment.GetDefaultGroup(&count);
  EXPECT_EQ(count, 2);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetID(), 12);
  ASSERT_NE(experiment.GetGroupElementById(3), nullptr);
  auto* block = dynamic_cast<QVBlock*>(main->GetBlocksUsedByTheGroup().GetElementAt(0));
  ASSERT_NE(block, nullptr);
  auto* trial = dynamic_cast<QVTrial*>(block->GetTrialsUsedByTheBlock().GetElementAt(0));
  ASSERT_NE(trial, nullptr);
  QVUsedElements& events = trial->GetEventsUsedByTheTrial();
  ASSERT_EQ(events.GetCount(), 3);
  auto* hello = dynamic_cast<QVEvent*>(events.GetElementAt(0));
  auto* press = dynamic_cast<QVEvent*>(events.GetElementAt(1));
  auto* face = dynamic_cast<QVEvent*>(events.GetElementAt(2));
  EXPECT_EQ(hello->GetText(), "Hello");
  EXPECT_EQ(hello->GetTimeLimitMs(), 500);
  EXPECT_EQ(hello->GetPlugInID(), PLUGIN_TEXT_EVENT);
  EXPECT_FALSE(press->HasTimeLimit());
  EXPECT_EQ(face->GetPlugInID(), PLUGIN_PICTURE_EVENT);
  EXPECT_EQ(face->GetPicturePath(), "face.png");
  EXPECT_EQ(face->GetTimeLimitMs(), 0);
}

struct RefusedCase {
  const char* why;
  const char* json;
};

// What the tool cannot honour it refuses with a message and a non-zero exit,
// writing no document.
TEST(MakeExperimentTool, RefusesWhatItCannotHonour) {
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
    SCOPED_TRACE(refused.why);
    testkit::TempFolder folder;
    const testkit::ProcessResult result = MakeExperiment(folder, refused.json);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_FALSE(result.err.empty());
    EXPECT_FALSE(testkit::FileExists(folder.Sub("out.qv6")));
  }
}
