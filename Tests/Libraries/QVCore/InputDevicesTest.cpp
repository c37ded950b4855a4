// The experiment's input devices: which plug-ins are in use, their default
// responses, and taking a device out of use with its responses.
#include "QVElementType.h"
#include "QVElementsList.h"
#include "QVExperiment.h"
#include "QVPlugIn.h"
#include "QVResponse.h"

#include <gtest/gtest.h>

using namespace Quorvel;

namespace {

class InputDevices : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(QVPlugIn::LocateAll(nullptr)); }
  void TearDown() override { QVResponse::SetNewSDKResponsePlugInID(PLUGIN_KEYBOARD_INPUT); }

  static QVPlugIn* PlugIn(int id) { return QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(id); }
  std::vector<int> ResponsesPlugIns() {
    std::vector<int> ids;
    for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(QVElementType_Response))
      ids.push_back(static_cast<QVResponse*>(element)->GetPlugInID());
    return ids;
  }

  QVExperiment experiment;
};

}  // namespace

// A new experiment uses the keyboard; an event plug-in is never an input device.
TEST_F(InputDevices, OnlyInputPlugInsAreLoaded) {
  EXPECT_EQ(experiment.GetInputPluginIDsInUse(), std::vector<int>{PLUGIN_KEYBOARD_INPUT});
  EXPECT_FALSE(experiment.IsLackingAnInputDevice());
  EXPECT_FALSE(experiment.LoadInputPlugin(PlugIn(PLUGIN_TEXT_EVENT), false));
  EXPECT_FALSE(experiment.LoadInputPlugin(nullptr, false));
  EXPECT_EQ(experiment.GetInputPluginIDsInUse(), std::vector<int>{PLUGIN_KEYBOARD_INPUT});
  EXPECT_TRUE(ResponsesPlugIns().empty());
}

// Loading a device gives it one default response of its own, once.
TEST_F(InputDevices, ADeviceGetsItsDefaultResponseOnce) {
  QVPlugIn* mouse = PlugIn(2250);
  ASSERT_NE(mouse, nullptr);
  ASSERT_TRUE(experiment.LoadInputPlugin(mouse, false));
  ASSERT_TRUE(experiment.LoadInputPlugin(mouse, false));
  EXPECT_EQ(experiment.GetInputPluginIDsInUse(), (std::vector<int>{PLUGIN_KEYBOARD_INPUT, 2250}));
  EXPECT_EQ(ResponsesPlugIns(), std::vector<int>{2250});
}

// Taking a device out of use removes its responses unless they are kept.
TEST_F(InputDevices, RemovingADeviceRemovesItsResponses) {
  QVPlugIn* mouse = PlugIn(2250);
  ASSERT_TRUE(experiment.LoadInputPlugin(PlugIn(PLUGIN_KEYBOARD_INPUT), false));
  ASSERT_TRUE(experiment.LoadInputPlugin(mouse, false));
  ASSERT_EQ(ResponsesPlugIns(), (std::vector<int>{PLUGIN_KEYBOARD_INPUT, 2250}));
  ASSERT_TRUE(experiment.RemoveInputPluginFromExperiment(mouse, nullptr, false, false));
  EXPECT_EQ(experiment.GetInputPluginIDsInUse(), std::vector<int>{PLUGIN_KEYBOARD_INPUT});
  EXPECT_EQ(ResponsesPlugIns(), std::vector<int>{PLUGIN_KEYBOARD_INPUT});
}

// No device, or only ids the engine has not loaded, leaves the experiment lacking one.
TEST_F(InputDevices, UnknownDevicesDoNotCount) {
  experiment.SetInputPluginIDsInUse({});
  EXPECT_TRUE(experiment.IsLackingAnInputDevice());
  experiment.SetInputPluginIDsInUse({9999, PLUGIN_TEXT_EVENT});
  EXPECT_TRUE(experiment.IsLackingAnInputDevice());
}
