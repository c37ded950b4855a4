// The "responses" and "input_devices" keys of the fixture tool.
#include "DescriptionResponses.h"
#include "ExperimentDescription.h"

#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "QVElementType.h"
#include "QVExperiment.h"
#include "QVPlugIn.h"
#include "QVResponse.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Quorvel;

namespace {

// Malformed text parses to an empty object, which the readers take as a description without their
// keys, so the literals passed in must be valid JSON.
QJsonObject Parse(const char* json) { return QJsonDocument::fromJson(json).object(); }

// Runs the real tool as a separate process on a description file and leaves the result in
// "out.qv6". Both files lie in the caller's folder, which must live until the test has loaded the
// output. A run is given 30 seconds.
testkit::ProcessResult MakeExperiment(const testkit::TempFolder& folder, const std::string& json) {
  testkit::WriteFile(folder.Sub("description.json"), json);
  testkit::ProcessOptions options;
  options.args = {folder.Sub("description.json"), folder.Sub("out.qv6")};
  options.timeout = std::chrono::seconds(30);
  return testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
}

}  // namespace

// Responses are made in order on their devices (the keyboard by default),
// and are described back with every key.
TEST(DescriptionResponses, MadeInOrderOnTheirDevicesAndDescribedBack) {
  testkit::TempFolder folder;
  const testkit::ProcessResult made = MakeExperiment(folder, R"({"name": "R",
    "responses": [{"name": "Left"}, {"name": "Click", "device": 2250}, {"name": "Right", "device": 2001}]})");
  // Checked first, because without a finished file the load below has nothing to read; the tool's
  // error text is printed on failure.
  ASSERT_EQ(made.exitCode, 0) << made.err;
  QVExperiment experiment;
  experiment.LoadFromFile(folder.Sub("out.qv6"));
  const auto responses = experiment.GetReadOnlyElementsOfType(QVElementType_Response);
  // An assertion, not an expectation, since the lines below index into the list.
  ASSERT_EQ(responses.size(), 3u);
  EXPECT_EQ(responses[1]->GetName(), "Click");
  EXPECT_EQ(static_cast<QVResponse*>(responses[1])->GetPlugInID(), PLUGIN_ONSCREEN_MOUSE_INPUT);
  EXPECT_EQ(static_cast<QVResponse*>(responses[0])->GetPlugInID(), PLUGIN_KEYBOARD_INPUT);
  // Compares the rendered text itself, so the order of the keys, the spacing and the final line
  // break are part of what is tested.
  EXPECT_EQ(DescribeResponses(experiment).Render().toStdString(),
            R"([{"name": "Left", "device": 2001}, {"name": "Click", "device": 2250}, {"name": "Right", "device": 2001}])"
            "\n");
  // Making responses leaves the device of the responses an editor makes next alone.
  EXPECT_EQ(QVResponse::GetNewSDKResponsePlugInID(), PLUGIN_KEYBOARD_INPUT);
}

TEST(DescriptionResponses, InputDevicesDefaultToTheKeyboard) {
  EXPECT_EQ(ReadInputDevicesFromDescription(Parse("{}")), std::vector<int>{PLUGIN_KEYBOARD_INPUT});
  EXPECT_EQ(ReadInputDevicesFromDescription(Parse(R"({"input_devices": [2250, 2001]})")),
            (std::vector<int>{2250, 2001}));
  // A list that is present but empty stays empty and doesn't fall back to the keyboard.
  EXPECT_TRUE(ReadInputDevicesFromDescription(Parse(R"({"input_devices": []})")).empty());
  EXPECT_EQ(DescribeInputDevices({2250, 2001}).Render().toStdString(), "[2250, 2001]\n");
}

TEST(DescriptionResponses, BadEntriesAreRefused) {
  // In order: not a list, an entry that isn't an object, a missing name, an empty name, an unknown
  // key, an id below 1, an id given as a string, and a name used twice. The last pair differs in
  // device, which doesn't excuse the repeated name.
  const char* bad[] = {
      R"({"responses": {"name": "A"}})",
      R"({"responses": ["A"]})",
      R"({"responses": [{"device": 2001}]})",
      R"({"responses": [{"name": ""}]})",
      R"({"responses": [{"name": "A", "key": "x"}]})",
      R"({"responses": [{"name": "A", "device": 0}]})",
      R"({"responses": [{"name": "A", "device": "2001"}]})",
      R"({"responses": [{"name": "A"}, {"name": "A", "device": 2250}]})",
  };
  for (const char* json : bad) {
    QVExperiment experiment;
    EXPECT_THROW(ReadResponsesFromDescription(Parse(json), experiment), DescriptionError) << json;
  }
  // A bare number, a repeated id, a fraction and a negative id.
  for (const char* json : {R"({"input_devices": 2001})", R"({"input_devices": [2001, 2001]})",
                           R"({"input_devices": [1.5]})", R"({"input_devices": [-2]})"})
    EXPECT_THROW(ReadInputDevicesFromDescription(Parse(json)), DescriptionError) << json;
  // One bad entry also goes through the tool, to show that the refusal reaches the user as a
  // failing exit code and a message naming the entry, counted from 1.
  testkit::TempFolder folder;
  const testkit::ProcessResult refused = MakeExperiment(folder, R"({"responses": [{"name": "A", "device": -1}]})");
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_NE(refused.err.find("response 1"), std::string::npos) << refused.err;
}
