// The input-device choice of the launch dialogs over a mouse and a touch
// screen device, with the remembered set written into a preferences file of
// the test's own.
#include "LaunchTestInputPlugIns.h"

#include "GuiViewClasses/MiscGui/InputPluginLaunchDialogHelper.h"
#include "Kit/LogRecorder.h"
#include "Kit/TempFolder.h"

#include "QVExperiment.h"

#include <wx/fileconf.h>

#include <gtest/gtest.h>

using namespace Quorvel;

namespace {

class LaunchChoice : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(launchtest::LoadMouseAndTouch());
    config = new wxFileConfig("LaunchTest", "Halvorn", wxString::FromUTF8(folder.Sub("prefs.ini")), wxEmptyString,
                              wxCONFIG_USE_LOCAL_FILE);
    previous = wxConfigBase::Set(config);
  }
  void TearDown() override {
    delete wxConfigBase::Set(previous);
    QVPlugIn::LocateAll(nullptr);
  }
  void Remember(const char* stored) { config->Write("/most_recent_input_set", stored); }
  static std::vector<std::string> Labels(const InputPluginLaunchDialogHelper& helper) {
    std::vector<std::string> labels;
    for (const wxString& label : helper.GetChoices()) labels.push_back(std::string(label.utf8_str()));
    return labels;
  }

  testkit::TempFolder folder;
  wxFileConfig* config = nullptr;
  wxConfigBase* previous = nullptr;
};

// Entries, the remembered set and the first selection for each stored set;
// the read never leaves the caller's group changed.
TEST_F(LaunchChoice, EntriesAndInitialSelectionFollowTheRememberedSet) {
  struct Case {
    const char* stored;
    const char* lastKnownLabel;
    int count;
    int selection;
    bool conflict;
  } cases[] = {
      {nullptr, nullptr, 0, 0, false},
      {"2250.0;2411.9;", "Last Known Setup (Mouse, Touch)", 2, 2, true},
      {"2411.0;", nullptr, 1, 1, false},
      {"2250;", nullptr, 1, 0, false},
      {"9999;", nullptr, 0, 0, false},
      {"330;", nullptr, 1, -1, false},  // an event plug-in is no entry
      {"2411;9999;2250;", "Last Known Setup (Touch, Mouse)", 2, 2, true},
      {"2250;2250;", "Last Known Setup (Mouse, Mouse)", 2, 2, false},  // no device conflicts with itself
      {"1e300;-4e12;nan;2250;", nullptr, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    config->DeleteAll();
    if (c.stored) Remember(c.stored);
    config->SetPath("/Elsewhere");
    const InputPluginLaunchDialogHelper helper;
    EXPECT_EQ(config->GetPath(), "/Elsewhere");
    config->SetPath("/");
    std::vector<std::string> expected{"Mouse and On-Screen Regions", "Touch Screen Regions"};
    if (c.lastKnownLabel) expected.push_back(c.lastKnownLabel);
    EXPECT_EQ(Labels(helper), expected);
    EXPECT_EQ(helper.GetLastKnownSetupCount(), c.count);
    EXPECT_EQ(helper.GetInitialSelection(), c.selection);
    EXPECT_EQ(helper.HasLastKnownSetupConflict(), c.conflict);
  }
}

// What each entry loads into a new experiment, and what is logged.
TEST_F(LaunchChoice, CommitLoadsTheDevicesOfTheEntry) {
  Remember("2250.0;2411.9;");
  const InputPluginLaunchDialogHelper helper;
  struct Case {
    int index;
    std::vector<int> loaded;
    const char* error;
  } cases[] = {
      {0, {2250}, nullptr},
      {1, {2411}, nullptr},
      {2, {2250, 2411}, nullptr},
      {3, {2250}, "Unknown selection. Choosing first available input device."},
      {-1, {2250}, "Unknown selection. Choosing first available input device."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    QVExperiment experiment;
    experiment.SetInputPluginIDsInUse({});
    testkit::LogRecorder log;
    helper.CommitPluginSelection(c.index, &experiment, true);
    EXPECT_EQ(experiment.GetInputPluginIDsInUse(), c.loaded);
    if (c.error)
      EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<std::string>{c.error});
    else
      EXPECT_EQ(log.Count(wxLOG_Error), 0u);
  }
}

// With only one remembered device there is no set entry: its index is no
// entry either.
TEST_F(LaunchChoice, TheSetIndexWithoutTheSetEntryChoosesTheFirstDevice) {
  Remember("2411;");
  const InputPluginLaunchDialogHelper helper;
  QVExperiment experiment;
  experiment.SetInputPluginIDsInUse({});
  testkit::LogRecorder log;
  helper.CommitPluginSelection(2, &experiment, true);
  EXPECT_EQ(experiment.GetInputPluginIDsInUse(), std::vector<int>{2250});
  EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<std::string>{"Unknown selection. Choosing first available input device."});
}

// Without any input plug-in every entry, the first included, is refused.
TEST_F(LaunchChoice, WithoutInputPlugInsNothingIsLoaded) {
  QVPlugIn::LoadAll({[] { return std::make_unique<QVTextEventPlugIn>(); }}, nullptr);
  Remember("2250;2411;");
  const InputPluginLaunchDialogHelper helper;
  EXPECT_TRUE(helper.GetChoices().empty());
  EXPECT_EQ(helper.GetInitialSelection(), 0);
  for (int index : {0, 1, -1}) {
    QVExperiment experiment;
    experiment.SetInputPluginIDsInUse({});
    testkit::LogRecorder log;
    helper.CommitPluginSelection(index, &experiment, true);
    EXPECT_TRUE(experiment.GetInputPluginIDsInUse().empty());
    EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<std::string>{"Missing Quorvel input device."});
  }
}

}  // namespace
