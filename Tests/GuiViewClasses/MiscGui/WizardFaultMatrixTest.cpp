// Every request of the road, answered in turn with a refusal, an error status,
// a dropped connection and a stall: the wizard always ends in one of its named
// steps, in bounded time, and the data file of a run that was made exists at
// the service, on the desktop or in the kept task folder, identical wherever
// it is.
#include <type_traits>  // before wx/weakref.h, which needs it

#include <wx/weakref.h>

#include <filesystem>
#include <set>

#include "WizardRoadFixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace wizardtest;

namespace {

const std::set<wxString> kCodeStepReasons = {
    "Invalid experiment ID. Contact the researcher if you have questions.",
    "Unable to retrieve experiment info. Try again.",
    "Unable to retrieve additional experiment info. Try again.",
    "Unable to download the task. Try again.",
    "The downloaded task holds no experiment that can be opened. Try again, or contact the researcher if you have "
    "questions.",
    "The downloaded task could not be unpacked. Try again, or contact the researcher if you have questions.",
};

testkit::FakeFault Fault(const std::string& mode) {
  testkit::FakeFault fault;
  if (mode == "error status") {
    fault.mode = "reply";
    fault.status = 500;
    fault.body = R"({"success": false, "message": "Internal error"})";
  } else if (mode == "stall") {
    fault.mode = "stall";
    fault.seconds = 6;  // beyond the client's stall bound of 2 s
    fault.afterBytes = 0;
  } else {
    fault.mode = mode;
  }
  return fault;
}

}  // namespace

TEST_F(WizardRoad, FaultMatrixEndsInANamedStepAndKeepsTheDataFile) {
  const std::vector<std::string> endpoints = {
      "user/v1/get-experiment-details", "user/v1/download-info-file", "user/v1/download-rtinfo-file",
      "user/v1/download-experiment",    "user/v1/upload-result",      "user/v1/update-rtinfo-file",
      "credentials",
  };
  for (const std::string& endpoint : endpoints) {
    for (const std::string mode : {"refuse", "error status", "drop", "stall"}) {
      SCOPED_TRACE(endpoint + " / " + mode);
      SetUp();
      AddTask(ExpInfo(""));
      Service().SetFault(endpoint, Fault(mode));
      // The relay's credentials are asked for only when the upload failed.
      if (endpoint == "credentials") Service().SetFault("user/v1/upload-result", Fault("refuse"));

      const auto start = std::chrono::steady_clock::now();
      wxWeakRef<CloudExperimentPanel> first = OpenWizard();
      ASSERT_TRUE(first);
      EnterCode(first, kTaskCode);
      testkit::RunEventsUntil(
          [&] { return ReadyWizardIfAny() || (first && first->GetStep() == CloudExperimentPanel::kCodeStep); }, 30s);
      CloudExperimentPanel* ready = ReadyWizardIfAny();
      if (!ready) {
        ASSERT_TRUE(first);
        EXPECT_EQ(first->GetStep(), CloudExperimentPanel::kCodeStep);
        EXPECT_EQ(kCodeStepReasons.count(Label(first, kErrorLine)), 1u) << Label(first, kErrorLine);
        EXPECT_EQ(Service().Results(kTaskId).size(), 0u);
        continue;
      }
      Press(ready, kDownloadButton);
      EXPECT_TRUE(ready->GetStep() == CloudExperimentPanel::kThankYouStep ||
                  ready->GetStep() == CloudExperimentPanel::kErrorStep);
      EXPECT_EQ(ready->GetButtonPage(), CloudExperimentPanel::kExitButton);
      EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);

      std::vector<std::string> copies;
      for (const auto& result : Service().Results(kTaskId)) copies.push_back(result.data);
      for (const std::string& path : {Desktop(), TaskFolder() + "/Task Data.txt"})
        if (fs::exists(path)) copies.push_back(testkit::ReadFile(path));
      ASSERT_FALSE(copies.empty()) << "the data file is somewhere";
      EXPECT_EQ(copies.front().rfind("Participant\tGroup ID\t", 0), 0u);
      for (const std::string& copy : copies) EXPECT_EQ(copy, copies.front());
      if (ready->GetStep() == CloudExperimentPanel::kErrorStep) {
        EXPECT_TRUE(fs::exists(Desktop())) << "the error step says the file is on the desktop";
      }
    }
  }
}
