// The task view's run routine: group choice, the data file, background work
// suspended and restored, one run at a time.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "AppMain/QVApp.h"
#include "AppMain/QVRunTaskView.h"
#include "BackgroundWorkGate.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "Kit/X11Windows.h"
#include "QVExperiment.h"
#include "QVPlugIn.h"

using namespace Quorvel;

namespace testkit {
wxApp* CreateTestApplication() { return new QVApp; }
// The routine needs the application object, not its start-up.
bool InitTestApplication() {
  wxInitAllImageHandlers();
  return QVPlugIn::LocateAll(nullptr);
}
}  // namespace testkit

namespace {

// Groups 1 "First" and 2 "Second", or the one group 5 "Only"; every event
// ends by itself after a short time.
const char* kTwoGroups = R"([{"id": 1, "name": "First", "blocks": ["B1"]}, {"id": 2, "name": "Second", "blocks": ["B1"]}])";
const char* kOneGroup = R"([{"id": 5, "name": "Only", "blocks": ["B1"]}])";

class RunTaskFixture : public testing::Test {
 protected:
  void Load(const char* groups, int eventMs = 100) {
    const std::string description = folder.Sub("d.json");
    testkit::WriteFile(description, std::string(R"({"name": "T", "groups": )") + groups +
                                        R"(, "blocks": [{"name": "B1", "trials": ["T1"]}], "trials": [{"name": "T1", "events": ["E1"]}],)"
                                        R"( "events": [{"name": "E1", "text": "Hello", "time_limit_ms": )" +
                                        std::to_string(eventMs) + "}]}");
    testkit::ProcessOptions options;
    options.args = {description, folder.Sub("t.qv6")};
    ASSERT_EQ(testkit::RunProcess(testkit::BinDir() + "/make-experiment", options).exitCode, 0);
    // A document goes with its last view.
    view.reset();
    experiment = new QVExperiment;
    experiment->LoadFromFile(folder.Sub("t.qv6"));
    view = std::make_unique<QVRunTaskView>();
    view->SetDocument(experiment);
  }
  void TearDown() override { view.reset(); }
  // The group id column of the data file's first row.
  std::string RanGroup() {
    const std::string data = testkit::ReadFile(DataFile());
    const auto row = data.substr(data.find('\n') + 1);
    const auto start = row.find('\t') + 1;
    return row.substr(start, row.find('\t', start) - start);
  }
  std::string DataFile() const { return folder.Sub("Task Data.txt"); }

  testkit::TempFolder folder;
  QVExperiment* experiment = nullptr;
  std::unique_ptr<QVRunTaskView> view;
};

}  // namespace

// The group of the given id runs; a missing id falls back to the only group,
// and with several groups the run options' group stays as it was, or the
// engine takes its first group. The result names the group that ran, as the
// data file does.
TEST_F(RunTaskFixture, ChoosesTheGroupAndReportsTheOneThatRan) {
  struct Case {
    const char* what;
    const char* groups;
    int preset;  // the run options' group before the call, -1 for none
    int asked;
    int ran;
  };
  const Case cases[] = {
      {"asked group", kTwoGroups, -1, 2, 2},
      {"missing id, previous group stays", kTwoGroups, 1, 99, 1},
      {"missing id, no previous group", kTwoGroups, -1, 99, 1},
      {"no id, no previous group", kTwoGroups, -1, 0, 1},
      {"missing id, only group", kOneGroup, -1, 99, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.groups);
    if (c.preset >= 0) experiment->GetRunOptions().SetGroupID(c.preset);
    const RunTaskResult result = view->RunTask(DataFile(), c.asked, true);
    EXPECT_EQ(result.outcome, RunTaskOutcome::Completed);
    EXPECT_EQ(result.ranGroupId, c.ran);
    EXPECT_EQ(RanGroup(), std::to_string(c.ran));
  }
}

// With saving off no data file is written.
TEST_F(RunTaskFixture, SaveOffWritesNoDataFile) {
  Load(kOneGroup);
  EXPECT_EQ(view->RunTask(DataFile(), 5, false).outcome, RunTaskOutcome::Completed);
  EXPECT_FALSE(testkit::FileExists(DataFile()));
}

// A second request while a run is in progress is refused and changes nothing;
// background work is off during the run and on again after it.
TEST_F(RunTaskFixture, OneRunAtATime) {
  Load(kOneGroup, 400);
  RunTaskOutcome nested = RunTaskOutcome::Completed;
  bool workSuspendedDuringRun = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    workSuspendedDuringRun = !BackgroundWorkGate::Get().AreIntensiveTasksAllowed() && !GetApp().AreIntensiveTasksAllowed();
    nested = view->RunTask(folder.Sub("other.txt"), 5, true).outcome;
  });
  timer.StartOnce(150);
  EXPECT_EQ(view->RunTask(DataFile(), 5, true).outcome, RunTaskOutcome::Completed);
  EXPECT_EQ(nested, RunTaskOutcome::Refused);
  EXPECT_TRUE(workSuspendedDuringRun);
  EXPECT_FALSE(testkit::FileExists(folder.Sub("other.txt")));
  EXPECT_TRUE(BackgroundWorkGate::Get().AreIntensiveTasksAllowed());
  EXPECT_FALSE(QVRunTaskView::IsRunInProgress());
}

// A run the participant cancels with a typed Escape is reported as cancelled.
TEST_F(RunTaskFixture, CancelledRun) {
  Load(kOneGroup, 5000);
  wxTimer timer;
  bool typed = false;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxWindow* run = wxWindow::FindWindowByName("QVRunWindow");
    if (typed || !run || !run->IsShown()) return;
    typed = testkit::TypeKey("Escape");
  });
  timer.Start(20);
  const RunTaskResult result = view->RunTask(DataFile(), 5, true);
  EXPECT_TRUE(typed);
  EXPECT_EQ(result.outcome, RunTaskOutcome::Cancelled);
  EXPECT_EQ(result.ranGroupId, 5);
}

// A failure of the engine (here a data file that cannot be created) is shown
// once and comes back as a failed run, not as an exception for the event
// loop; background work and polling are switched back on.
TEST_F(RunTaskFixture, EngineFailureIsShownOnceAndRestoresBackgroundWork) {
  Load(kOneGroup);
  testkit::ModalDialogRecorder dialogs;
  const std::string dataFile = folder.Sub("missing/folder/Task Data.txt");
  EXPECT_EQ(view->RunTask(dataFile, 5, true).outcome, RunTaskOutcome::Failed);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Cannot create the data file \"" + dataFile + "\"."});
  EXPECT_TRUE(BackgroundWorkGate::Get().AreIntensiveTasksAllowed());
  EXPECT_TRUE(GetApp().AreIntensiveTasksAllowed());
  EXPECT_FALSE(QVRunTaskView::IsRunInProgress());
  EXPECT_EQ(view->RunTask(DataFile(), 5, true).outcome, RunTaskOutcome::Completed);
}
