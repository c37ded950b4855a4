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

}  // namespace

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
