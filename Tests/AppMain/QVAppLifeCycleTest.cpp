// The application object's life cycle, in this process: start-up, the first
// idle, the event loop's recovery from the product's exception, shut-down.
#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <filesystem>

#include "AppMain/QVApp.h"
#include "AppMain/QVMainFrame.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/TempFolder.h"
#include "QVException.h"

using Quorvel::QVApp;

namespace {

class TestQVApp : public QVApp {
 public:
  void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                       const wxChar* msg) override {
    ADD_FAILURE() << "wx assertion " << wxString(file) << ":" << line << " " << wxString(func) << " "
                  << wxString(cond) << " " << wxString(msg);
  }
};

// Keeps every record that reaches it, below the application's own target.
class RecordingLog : public wxLog {
 public:
  std::vector<std::pair<wxLogLevel, wxString>> records;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
    records.emplace_back(level, msg);
  }
};

testkit::TempFolder* g_profile = nullptr;
RecordingLog* g_log = nullptr;

}  // namespace

namespace testkit {
wxApp* CreateTestApplication() {
  g_profile = new TempFolder;
  setenv("HOME", g_profile->Path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (g_profile->Path() + "/config").c_str(), 1);
  setenv("HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING", "1", 1);
  return new TestQVApp;
}
// OnInit is the subject of the test, not part of the set-up.
bool InitTestApplication() { return true; }
}  // namespace testkit

TEST(QVAppLifeCycle, StartsRecoversFromProductExceptionsAndClosesCleanly) {
  auto& app = static_cast<QVApp&>(*wxTheApp);
  g_log = new RecordingLog;
  delete wxLog::SetActiveTarget(g_log);
  testkit::ModalDialogRecorder dialogs;

  ASSERT_TRUE(app.CallOnInit());
  ASSERT_NE(app.GetMainFrame(), nullptr);
  EXPECT_EQ(app.GetMainFrame()->GetTitle(), "Ambrix");
  EXPECT_EQ(app.GetMainFrame()->GetMenuBar(), nullptr);
  EXPECT_EQ(app.GetMainFrame()->GetToolBar(), nullptr);
  EXPECT_TRUE(app.GetDocManagerASIO()->GetDocuments().empty());

  std::vector<std::string> seen;
  int idlesAfterRestart = 0;
  // First round: the default document appeared at the first idle; an event
  // handler then throws the product's exception.
  app.CallAfter([&] {
    auto documents = app.GetDocManagerASIO()->GetDocumentsVector();
    seen.push_back(documents.size() == 1 ? std::string(documents[0]->GetFilename().utf8_str()) : "none");
    EXPECT_FALSE(app.HasSplashWindow());
    throw QuorvelSDK::QVException("The experiment could not be built.");
  });
  // After the restart the loop runs again: the document was closed meanwhile,
  // so the first idle creates a new one; then the user closes the window.
  app.Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
    event.Skip();
    if (seen.size() != 1 || ++idlesAfterRestart != 2) return;
    seen.push_back(std::to_string(app.GetDocManagerASIO()->GetDocuments().size()));
    app.GetMainFrame()->Close(false);
  });
  app.CallAfter([&] { app.GetDocManagerASIO()->CloseDocuments(true); });

  const int exitCode = app.OnRun();
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "Halvorn Ambrix.qv6");
  EXPECT_EQ(seen[1], "1");
  EXPECT_EQ(app.GetMainFrame(), nullptr);

  bool shown = false;
  for (const auto& d : dialogs.Dialogs()) shown |= d.message == "The experiment could not be built.";
  EXPECT_TRUE(shown) << "the exception's message is shown to the user";
  std::vector<wxString> errors;
  for (const auto& [level, text] : g_log->records)
    if (level == wxLOG_Error) errors.push_back(text);
  {
    auto has = [&](const wxString& t) { return std::find(errors.begin(), errors.end(), t) != errors.end(); };
    EXPECT_TRUE(has("Caught an exception in QVApp::OnRun.  Attempting to continue."));
    EXPECT_TRUE(has("Restarting the event loop!"));
  }

  app.OnExit();
  // The default task document is never written to disk.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(g_profile->Path()))
    EXPECT_NE(entry.path().extension(), ".qv6") << entry.path();
  EXPECT_TRUE(testkit::FileExists(g_profile->Path() + "/config/Halvorn/Ambrix 6/Ambrix 6 Preferences.ini"));
}
