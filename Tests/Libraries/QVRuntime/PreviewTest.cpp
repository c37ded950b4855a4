// A one-event preview of a fixture made with the fixture tool, run by the
// engine on the GUI thread as the event editor's preview runs it: a
// temporary group, block and trial around the event.
#include "QVBlock.h"
#include "QVCompiledExperiment.h"
#include "QVElementType.h"
#include "QVEvent.h"
#include "QVException.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVPlugIn.h"
#include "QVPresenter.h"
#include "QVRunRecord.h"
#include "QVTrial.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"

#include <wx/timer.h>

#include <gtest/gtest.h>

using namespace Quorvel;

namespace {

template <typename Element>
Element* AddTemporary(QVExperiment& experiment, const char* name) {
  auto* element = new Element(&experiment);
  element->SetName(name);
  experiment.GetElementsOfType(element->GetElementType())->InsertElement(element, -1);
  return element;
}

// Looks at the screen from a timer while the run's own loop turns.
class RunWatcher : public wxEvtHandler {
 public:
  RunWatcher() : m_timer(this) {
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      wxWindow* window = wxWindow::FindWindowByName("QVRunWindow");
      if (window && window->IsShown()) {
        sawRunWindow = true;
        presenterVisibleDuringRun = presenterVisibleDuringRun && QuorvelSDK::GetPresenter()->IsVisible();
      }
    });
    m_timer.Start(10);
  }
  bool sawRunWindow = false;
  bool presenterVisibleDuringRun = true;

 private:
  wxTimer m_timer;
};

class Preview : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QVPlugIn::LocateAll(nullptr));
    testkit::WriteFile(m_folder.Sub("fixture.json"), R"({"name": "Preview fixture",
      "groups": [{"id": 1, "name": "Main Group", "blocks": ["B1"]}],
      "blocks": [{"name": "B1", "trials": ["T1"]}],
      "trials": [{"name": "T1", "events": ["Greeting", "Other"]}],
      "events": [{"name": "Greeting", "text": "Hello", "time_limit_ms": 250},
                 {"name": "Other", "text": "Not previewed"}]})");
    testkit::ProcessOptions options;
    options.args = {m_folder.Sub("fixture.json"), m_folder.Sub("fixture.qv6")};
    const testkit::ProcessResult made = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    m_experiment.LoadFromFile(m_folder.Sub("fixture.qv6"));
    m_experiment.GetRunOptions().SetGroupID(1);
    m_experiment.GetRunOptions().SetSaveCollectedDataFlag(true, m_folder.Sub("data.txt"));

    QVEvent* event = nullptr;
    for (Minimal_QVElement* element : m_experiment.GetReadOnlyElementsOfType(QVElementType_Event))
      if (element->GetName() == "Greeting") event = static_cast<QVEvent*>(element);
    ASSERT_NE(event, nullptr);
    auto* group = AddTemporary<QVParticipantGroup>(m_experiment, "Temp Preview Group");
    auto* block = AddTemporary<QVBlock>(m_experiment, "Temp Preview Block");
    auto* trial = AddTemporary<QVTrial>(m_experiment, "Temp Preview Trial");
    group->GetBlocksUsedByTheGroup().AddElement(block, 0);
    // A preview runs the selected blocks only: the temporary one.
    block->SetSelected(true);
    block->GetTrialsUsedByTheBlock().AddElement(trial, 0);
    trial->GetEventsUsedByTheTrial().AddElement(event, 0);
    m_experiment.GetRunOptions().ApplyPreviewSettings(group->GetID());
  }

  void RunPreview() {
    m_compiled = std::make_unique<QVCompiledExperiment>([this](bool allowed, bool) {
      m_switchCalls.push_back(allowed);
      m_visibleAtSwitch.push_back(QuorvelSDK::GetPresenter()->IsVisible());
    });
    ASSERT_NE(m_experiment.InstructCompiledExperimentBuilderToBuild(*m_compiled, true), nullptr);
    m_compiled->Run(true, false);
  }

  testkit::TempFolder m_folder;
  QVExperiment m_experiment;
  std::unique_ptr<QVCompiledExperiment> m_compiled;
  std::vector<bool> m_switchCalls;
  std::vector<bool> m_visibleAtSwitch;
};

// The preview runs with background work switched off and on again, the
// presenter is visible only while the event shows, nothing is saved, and
// the record names the temporary group, block and trial and the event.
TEST_F(Preview, RunsTheOneEventAndRecordsIt) {
  EXPECT_FALSE(QuorvelSDK::GetPresenter()->IsVisible());
  RunWatcher watcher;
  RunPreview();
  EXPECT_EQ(m_switchCalls, (std::vector<bool>{false, true}));
  EXPECT_EQ(m_visibleAtSwitch, (std::vector<bool>{false, false}));
  EXPECT_TRUE(watcher.sawRunWindow);
  EXPECT_TRUE(watcher.presenterVisibleDuringRun);
  EXPECT_FALSE(QuorvelSDK::GetPresenter()->IsVisible());
  EXPECT_FALSE(QuorvelSDK::GetPresenter()->WasLastRunCanceled());
  EXPECT_FALSE(testkit::FileExists(m_folder.Sub("data.txt")));

  const QVRunRecord& record = QVRunRecord::Last();
  EXPECT_EQ(record.group, "Temp Preview Group");
  EXPECT_TRUE(record.preview);
  ASSERT_EQ(record.steps.size(), 1u);
  EXPECT_EQ(record.steps[0].block, "Temp Preview Block");
  EXPECT_EQ(record.steps[0].trial, "Temp Preview Trial");
  EXPECT_EQ(record.steps[0].event, "Greeting");

  m_experiment.GetRunOptions().RevertPreviewSettings();
  EXPECT_EQ(m_experiment.GetRunOptions().GetGroupID(), 1);
  EXPECT_TRUE(m_experiment.GetRunOptions().IsDataSaved());
}

// A run told to throw throws before anything shows, once, and leaves the
// record of the run before it.
TEST_F(Preview, TheNextRunCanBeMadeToThrow) {
  RunPreview();
  const std::size_t stepsBefore = QVRunRecord::Last().steps.size();
  QVRunRecord::MakeNextRunThrow("The preview device is gone.");
  m_switchCalls.clear();
  try {
    RunPreview();
    ADD_FAILURE() << "the run did not throw";
  } catch (const QuorvelSDK::QVException& error) {
    EXPECT_EQ(error.GetMessage(), "The preview device is gone.");
  }
  EXPECT_TRUE(m_switchCalls.empty());
  EXPECT_FALSE(QuorvelSDK::GetPresenter()->IsVisible());
  EXPECT_EQ(QVRunRecord::Last().steps.size(), stepsBefore);
  RunPreview();
  EXPECT_EQ(m_switchCalls, (std::vector<bool>{false, true}));
}

}  // namespace
