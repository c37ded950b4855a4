// Runs of fixture experiments made with the fixture tool, answered with keys
// typed through the X server while the run's own loop turns, with and
// without a window manager.
#include "QVCompiledExperiment.h"
#include "QVException.h"
#include "QVExperiment.h"
#include "QVPlugIn.h"
#include "QVPresenter.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "Kit/X11Windows.h"

#include <wx/display.h>
#include <wx/evtloop.h>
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

// The key (an X keysym name) to type once the run window shows the given text
// (or a picture).
struct Press {
  std::string shown;
  std::string keysym;
};

// Watches the run window from a timer and types the scripted keys; gives up
// with a typed Escape when the script does not finish in time. Should not even
// that arrive, it leaves the run's loop so that the test cannot hang.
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
  bool typedKeysLost = false;
  std::vector<std::string> seen;

 private:
  void OnTick(wxTimerEvent&) {
    wxWindow* window = wxWindow::FindWindowByName("QVRunWindow");
    if (!window || !window->IsShown()) return;
    if (!sawRunWindow) {
      sawRunWindow = true;
      // Without a window manager wxWidgets makes the window a pixel larger.
      windowCoveredTheScreen = window->GetScreenRect().Contains(wxDisplay(0u).GetGeometry());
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
    const auto now = std::chrono::steady_clock::now();
    // A key typed before the stimulus has reached the screen answers
    // nothing: like a participant, the driver types it again when the event
    // still waits for its answer a moment later.
    const bool stillWaiting = m_next > 0 && shown == m_script[m_next - 1].shown &&
                              (m_next == m_script.size() || m_script[m_next].shown != shown);
    if (m_next < m_script.size() && shown == m_script[m_next].shown) {
      EXPECT_TRUE(testkit::TypeKey(m_script[m_next].keysym)) << m_script[m_next].keysym;
      m_typedAt = now;
      ++m_next;
    } else if (stillWaiting && now - m_typedAt > std::chrono::milliseconds(150) && now <= m_deadline) {
      EXPECT_TRUE(testkit::TypeKey(m_script[m_next - 1].keysym)) << m_script[m_next - 1].keysym;
      m_typedAt = now;
    } else if (now > m_deadline && !gaveUp) {
      gaveUp = true;
      testkit::TypeKey("Escape");
    } else if (now > m_deadline + std::chrono::seconds(5) && !typedKeysLost) {
      typedKeysLost = true;
      // This tick runs in the run's own loop: leaving it ends the run.
      wxEventLoopBase::GetActive()->Exit();
    }
  }

  std::vector<Press> m_script;
  std::size_t m_next = 0;
  wxWindow* m_other;
  wxTimer m_timer;
  std::chrono::steady_clock::time_point m_deadline;
  std::chrono::steady_clock::time_point m_typedAt;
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

const char* const kFixture = R"({"name": "Engine fixture", "cloud_group": 1,
  "groups": [{"id": 3, "name": "Main Group", "blocks": ["B1", "B2"]}, {"id": 4, "name": "Empty"}],
  "blocks": [{"name": "B1", "trials": ["T1"]}, {"name": "B2", "trials": ["T2"]}],
  "trials": [{"name": "T1", "events": ["E1", "E2"]}, {"name": "T2", "events": ["E3", "E4"]}],
  "events": [{"name": "E1", "text": "Hello", "time_limit_ms": 150},
             {"name": "E2", "text": "Press a key"},
             {"name": "E3", "picture": "big.png"},
             {"name": "E4", "text": "Bye", "time_limit_ms": 100}]})";

class EngineRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QVPlugIn::LocateAll(nullptr));
    wxImage big(2400, 1800);
    big.SetRGB(wxRect(0, 0, 2400, 1800), 200, 30, 30);
    ASSERT_TRUE(big.SaveFile(m_folder.Sub("big.png"), wxBITMAP_TYPE_PNG));
    MakeExperiment(kFixture);
  }

  void MakeExperiment(const std::string& description) {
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

// The same runs on a bare display, where the program must set the input focus
// itself, and under a window manager, which hands the focus out.
class TypedRun : public EngineRun, public testing::WithParamInterface<bool> {
 protected:
  TypedRun() {
    if (GetParam()) m_windowManager = std::make_unique<testkit::WindowManager>();
  }
  void SetUp() override {
    if (m_windowManager) {
      ASSERT_TRUE(m_windowManager->IsManaging());
    }
    EngineRun::SetUp();
  }
  std::unique_ptr<testkit::WindowManager> m_windowManager;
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
// typed key; each event leaves its row; the work switch goes off, then on.
TEST_P(TypedRun, RunsToTheEndAndWritesARowPerEvent) {
  m_other.Show();
  QuorvelSDK::GetPresenter()->SetLastRunCanceled(true);
  const std::string data = m_folder.Sub("Task Data.txt");
  RunGroup(3, false, data, {{"Press a key", "k"}, {kPicture, "space"}});

  EXPECT_FALSE(m_driver->gaveUp);
  EXPECT_FALSE(m_driver->typedKeysLost);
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

// A typed Escape ends the run at once: the presenter says it was cancelled
// and the data file holds the rows of the events that ran before it.
TEST_P(TypedRun, EscapeCancelsAndKeepsOnlyTheEventsThatRan) {
  m_other.Show();
  const std::string data = m_folder.Sub("Task Data.txt");
  RunGroup(3, true, data, {{"Press a key", "a"}, {kPicture, "Escape"}});

  EXPECT_FALSE(m_driver->gaveUp);
  EXPECT_FALSE(m_driver->typedKeysLost);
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
  RunGroup(99, false, data, {{"Press a key", "Escape"}});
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

// Every key the keyboard counts as an answer ends a waiting event, also those
// a window would take for moving the focus or pressing a button; a modifier
// alone answers nothing.
TEST_P(TypedRun, EveryAnsweringKeyReachesTheRun) {
  struct Key {
    const char* keysym;
    const char* recorded;
  };
  const std::vector<Key> keys = {
      {"k", "K"},         {"7", "7"},           {"slash", "/"}, {"space", "Space"}, {"Return", "Return"},
      {"KP_Enter", "Return"}, {"Tab", "Tab"},   {"Left", "Left"}, {"Down", "Down"}, {"BackSpace", "Backspace"},
  };
  // One event per key, "Key 1", "Key 2", ..., each waiting for a key.
  std::string eventNames, events;
  std::vector<Press> script = {{"Key 1", "Shift_L"}, {"Key 1", "Control_L"}};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string n = std::to_string(i + 1), separator = i ? ", " : "";
    eventNames += separator + "\"K" + n + "\"";
    events += separator + "{\"name\": \"K" + n + "\", \"text\": \"Key " + n + "\"}";
    script.push_back({"Key " + n, keys[i].keysym});
  }
  MakeExperiment(R"({"name": "Keys", "groups": [{"id": 1, "name": "G", "blocks": ["B"]}],)"
                 R"( "blocks": [{"name": "B", "trials": ["T"]}], "trials": [{"name": "T", "events": [)" +
                 eventNames + R"(]}], "events": [)" + events + "]}");
  m_other.Show();
  const std::string data = m_folder.Sub("keys.txt");
  RunGroup(1, true, data, script);

  EXPECT_FALSE(m_driver->gaveUp);
  EXPECT_FALSE(m_driver->typedKeysLost);
  EXPECT_FALSE(QuorvelSDK::GetPresenter()->WasLastRunCanceled());
  const auto rows = ReadRows(data);
  ASSERT_EQ(rows.size(), keys.size() + 1);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i].keysym);
    EXPECT_EQ(rows[i + 1][9], keys[i].recorded);
    EXPECT_FALSE(rows[i + 1][10].empty());
    EXPECT_EQ(rows[i + 1][11], "key");
  }
}

INSTANTIATE_TEST_SUITE_P(Desktop, TypedRun, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "UnderAWindowManager" : "OnABareDisplay";
});
