// Runs of a fixture experiment made with the fixture tool, driven through
// key events posted to the run window while the run's own loop turns.
#include "QVCompiledExperiment.h"
#include "QVException.h"
#include "QVExperiment.h"
#include "QVPlugIn.h"
#include "QVPresenter.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/generic/statbmpg.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/tokenzr.h>

#include <gtest/gtest.h>

#include <chrono>

using namespace Quorvel;

namespace {

constexpr const char* kPicture = "<picture>";

// The key to press once the run window shows the given text (or a picture).
struct Press {
  std::string shown;
  int keyCode;
  wxChar unicode;
};

// Watches the run window from a timer and presses the scripted keys; gives up
// with Escape when the script does not finish in time, so no run can hang.
class RunDriver : public wxEvtHandler {
 public:
  RunDriver(std::vector<Press> script, wxWindow* other) : m_script(std::move(script)), m_other(other), m_timer(this) {
    Bind(wxEVT_TIMER, &RunDriver::OnTick, this);
    m_timer.Start(15);
    m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  }

  bool sawRunWindow = false;
  bool otherStayedDisabled = true;
  bool windowCoveredTheScreen = false;
  bool pictureFitted = true;
  bool gaveUp = false;
  std::vector<std::string> seen;

 private:
  void OnTick(wxTimerEvent&) {
    wxWindow* window = wxWindow::FindWindowByName("QVRunWindow");
    if (!window || !window->IsShown()) return;
    if (!sawRunWindow) {
      sawRunWindow = true;
      windowCoveredTheScreen = window->GetSize() == wxDisplay(0u).GetGeometry().GetSize();
    }
    if (m_other) otherStayedDisabled = otherStayedDisabled && !m_other->IsEnabled();
    auto* text = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("RunText", window));
    auto* picture = dynamic_cast<wxGenericStaticBitmap*>(wxWindow::FindWindowByName("RunPicture", window));
    std::string shown;
    if (text && text->IsShown()) shown = text->GetLabel().utf8_str().data();
    if (picture && picture->IsShown()) {
      shown = kPicture;
      const wxSize area = window->GetClientSize();
      const wxSize size = picture->GetBitmap().GetSize();
      pictureFitted = pictureFitted && size.x <= area.x && size.y <= area.y && size.x > 0;
    }
    if (seen.empty() || seen.back() != shown) seen.push_back(shown);
    if (m_next < m_script.size() && shown == m_script[m_next].shown) {
      Post(window, m_script[m_next].keyCode, m_script[m_next].unicode);
      ++m_next;
    } else if (std::chrono::steady_clock::now() > m_deadline && !gaveUp) {
      gaveUp = true;
      Post(window, WXK_ESCAPE, WXK_ESCAPE);
    }
  }

  static void Post(wxWindow* window, int keyCode, wxChar unicode) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = keyCode;
    key.m_uniChar = unicode;
    key.SetEventObject(window);
    window->GetEventHandler()->AddPendingEvent(key);
  }

  std::vector<Press> m_script;
  std::size_t m_next = 0;
  wxWindow* m_other;
  wxTimer m_timer;
  std::chrono::steady_clock::time_point m_deadline;
};

std::vector<std::vector<std::string>> ReadRows(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  wxStringTokenizer lines(wxString::FromUTF8(testkit::ReadFile(path)), "\n");
  while (lines.HasMoreTokens()) {
    std::vector<std::string> fields;
    wxStringTokenizer cells(lines.GetNextToken(), "\t", wxTOKEN_RET_EMPTY_ALL);
    while (cells.HasMoreTokens()) fields.push_back(cells.GetNextToken().utf8_str().data());
    rows.push_back(fields);
  }
  return rows;
}

class EngineRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QVPlugIn::LocateAll(nullptr));
    wxImage big(2400, 1800);
    big.SetRGB(wxRect(0, 0, 2400, 1800), 200, 30, 30);
    ASSERT_TRUE(big.SaveFile(m_folder.Sub("big.png"), wxBITMAP_TYPE_PNG));
    const std::string description = R"({"name": "Engine fixture", "cloud_group": 1,
      "groups": [{"id": 3, "name": "Main Group", "blocks": ["B1", "B2"]}, {"id": 4, "name": "Empty"}],
      "blocks": [{"name": "B1", "trials": ["T1"]}, {"name": "B2", "trials": ["T2"]}],
      "trials": [{"name": "T1", "events": ["E1", "E2"]}, {"name": "T2", "events": ["E3", "E4"]}],
      "events": [{"name": "E1", "text": "Hello", "time_limit_ms": 150},
                 {"name": "E2", "text": "Press a key"},
                 {"name": "E3", "picture": "big.png"},
                 {"name": "E4", "text": "Bye", "time_limit_ms": 100}]})";
    testkit::WriteFile(m_folder.Sub("fixture.json"), description);
    testkit::ProcessOptions options;
    options.args = {m_folder.Sub("fixture.json"), m_folder.Sub("fixture.qv6")};
    const testkit::ProcessResult made = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    m_experiment.LoadFromFile(m_folder.Sub("fixture.qv6"));
    m_experiment.SetFilename(m_folder.Sub("fixture.qv6"));
  }

  // Builds the experiment for the group and runs it with the given keys.
  void RunGroup(int groupId, bool restricted, const std::string& dataFile, std::vector<Press> script) {
    m_experiment.GetRunOptions().SetGroupID(groupId);
    m_compiled = std::make_unique<QVCompiledExperiment>(
        [this](bool allowed, bool) { m_switchCalls.push_back(allowed); });
    auto* expanded =
        dynamic_cast<QVExperiment*>(m_experiment.InstructCompiledExperimentBuilderToBuild(*m_compiled, false));
    ASSERT_NE(expanded, nullptr);
    expanded->GetRunOptions().SetBlockUseRestrictedByGroup(restricted);
    expanded->GetRunOptions().SetSaveCollectedDataFlag(!dataFile.empty(), dataFile);
    expanded->GetRunOptions().SetSubjectName(wxString::FromUTF8("Ann L\xC3\xA9"));
    m_driver = std::make_unique<RunDriver>(std::move(script), &m_other);
    m_compiled->Run(false, false);
  }

  testkit::TempFolder m_folder;
  QVExperiment m_experiment;
  std::unique_ptr<QVCompiledExperiment> m_compiled;
  std::unique_ptr<RunDriver> m_driver;
  std::vector<bool> m_switchCalls;
  wxFrame m_other{nullptr, wxID_ANY, "Main frame"};
};

const std::vector<std::string> kHeader = {"Participant", "Group ID", "Group", "Block", "Block Name", "Trial",
                                          "Trial Name", "Event", "Event Name", "Response", "Reaction Time (ms)",
                                          "Ended By"};

void ExpectRow(const std::vector<std::string>& row, const std::vector<std::string>& expected) {
  ASSERT_EQ(row.size(), 12u);
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (i != 10) {
      EXPECT_EQ(row[i], expected[i]) << "column " << i;
    }
  if (expected[10] == "rt") {
    EXPECT_FALSE(row[10].empty());
    EXPECT_GE(std::stol(row[10]), 0);
  } else {
    EXPECT_EQ(row[10], "");
  }
}

}  // namespace

// A run presents every event of the group in order, full screen with the rest
// of the program disabled; timed events end by themselves, the others on a
// key; each event leaves its row; the work switch goes off, then on.
TEST_F(EngineRun, RunsToTheEndAndWritesARowPerEvent) {
  m_other.Show();
  QuorvelSDK::GetPresenter()->SetLastRunCanceled(true);
  const std::string data = m_folder.Sub("Task Data.txt");
  RunGroup(3, false, data, {{"Press a key", 'k', 'k'}, {kPicture, WXK_SPACE, ' '}});

  EXPECT_FALSE(m_driver->gaveUp);
  EXPECT_TRUE(m_driver->sawRunWindow);
  EXPECT_TRUE(m_driver->windowCoveredTheScreen);
  EXPECT_TRUE(m_driver->otherStayedDisabled);
  EXPECT_TRUE(m_driver->pictureFitted);
  EXPECT_TRUE(m_other.IsEnabled());
  EXPECT_FALSE(QuorvelSDK::GetPresenter()->WasLastRunCanceled());
  EXPECT_EQ(m_switchCalls, (std::vector<bool>{false, true}));

  const auto rows = ReadRows(data);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], kHeader);
  ExpectRow(rows[1], {"Ann L\xC3\xA9", "3", "Main Group", "1", "B1", "1", "T1", "1", "E1", "", "", "time limit"});
  ExpectRow(rows[2], {"Ann L\xC3\xA9", "3", "Main Group", "1", "B1", "1", "T1", "2", "E2", "K", "rt", "key"});
  ExpectRow(rows[3], {"Ann L\xC3\xA9", "3", "Main Group", "2", "B2", "1", "T2", "1", "E3", "Space", "rt", "key"});
  ExpectRow(rows[4], {"Ann L\xC3\xA9", "3", "Main Group", "2", "B2", "1", "T2", "2", "E4", "", "", "time limit"});
  testkit::PumpEvents();
  EXPECT_EQ(wxWindow::FindWindowByName("QVRunWindow"), nullptr);
}

// Escape ends the run at once: the presenter says it was cancelled and the
// data file holds the rows of the events that ran before it, nothing more.
TEST_F(EngineRun, EscapeCancelsAndKeepsOnlyTheEventsThatRan) {
  const std::string data = m_folder.Sub("Task Data.txt");
  RunGroup(3, true, data, {{"Press a key", 'a', 'a'}, {kPicture, WXK_ESCAPE, WXK_ESCAPE}});

  EXPECT_FALSE(m_driver->gaveUp);
  EXPECT_TRUE(QuorvelSDK::GetPresenter()->WasLastRunCanceled());
  EXPECT_EQ(m_switchCalls, (std::vector<bool>{false, true}));
  const auto rows = ReadRows(data);
  ASSERT_EQ(rows.size(), 3u);
  ExpectRow(rows[1], {"Ann L\xC3\xA9", "3", "Main Group", "1", "B1", "1", "T1", "1", "E1", "", "", "time limit"});
  ExpectRow(rows[2], {"Ann L\xC3\xA9", "3", "Main Group", "1", "B1", "1", "T1", "2", "E2", "A", "rt", "key"});
}

// An unrestricted run whose group id matches none runs the first group.
TEST_F(EngineRun, UnrestrictedRunWithAnUnknownGroupRunsTheFirstGroup) {
  const std::string data = m_folder.Sub("Task Data.txt");
  RunGroup(99, false, data, {{"Press a key", WXK_ESCAPE, WXK_ESCAPE}});
  const auto rows = ReadRows(data);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][1], "3");
}

// A data file that cannot be created stops the run with a message naming it,
// and the work switch still comes back on.
TEST_F(EngineRun, UncreatableDataFileThrowsAndSwitchesWorkBackOn) {
  const std::string data = m_folder.Sub("no such folder/Task Data.txt");
  try {
    RunGroup(3, true, data, {});
    ADD_FAILURE() << "the run went ahead";
  } catch (const QuorvelSDK::QVException& error) {
    EXPECT_NE(std::string(error.what()).find(data), std::string::npos) << error.what();
  }
  EXPECT_EQ(m_switchCalls, (std::vector<bool>{false, true}));
  EXPECT_FALSE(m_driver->sawRunWindow);
}

// What cannot be run is refused before anything is shown or switched.
TEST_F(EngineRun, UnrunnableProgramsAreRefusedBeforeTheRun) {
  struct Case {
    const char* why;
    int groupId;
    bool restricted;
    bool withPlugIns;
  };
  const Case cases[] = {
      {"group without blocks", 4, true, true},
      {"restricted run of an unknown group", 99, true, true},
      {"plug-ins not loaded", 3, true, false},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.why);
    m_switchCalls.clear();
    if (!refused.withPlugIns) QVPlugIn::DeleteAllObjects();
    EXPECT_THROW(RunGroup(refused.groupId, refused.restricted, m_folder.Sub("data.txt"), {}),
                 QuorvelSDK::QVException);
    EXPECT_TRUE(m_switchCalls.empty());
    EXPECT_FALSE(m_driver->sawRunWindow);
    EXPECT_FALSE(testkit::FileExists(m_folder.Sub("data.txt")));
  }
  QVPlugIn::LocateAll(nullptr);
}
