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
#include "Kit/LogRecorder.h"
#include "Kit/ProcessRunner.h"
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

testkit::TempFolder* g_profile = nullptr;
// Below the application's own log target, for the life of the process.
testkit::LogRecorder* g_log = nullptr;

}  // namespace

namespace testkit {
wxApp* CreateTestApplication() {
  g_profile = new TempFolder;
  Profile(g_profile->Path()).UseInThisProcess();
  return new TestQVApp;
}
// OnInit is the subject of the test, not part of the set-up.
bool InitTestApplication() { return true; }
}  // namespace testkit

TEST(QVAppLifeCycle, StartsRecoversFromProductExceptionsAndClosesCleanly) {
  auto& app = static_cast<QVApp&>(*wxTheApp);
  g_log = new testkit::LogRecorder;
  testkit::ModalDialogRecorder dialogs;

  ASSERT_TRUE(app.CallOnInit());
  ASSERT_NE(app.GetMainFrame(), nullptr);
  EXPECT_EQ(app.GetMainFrame()->GetTitle(), "Ambrix");
  EXPECT_EQ(app.GetMainFrame()->GetMenuBar(), nullptr);
  EXPECT_EQ(app.GetMainFrame()->GetToolBar(), nullptr);
  EXPECT_TRUE(app.GetDocManagerASIO()->GetDocuments().empty());

  // What the idle handler saw, round by round: the first idle of the loop
  // brought the default document; an event handler then throws the product's
  // exception after closing it; the restarted loop's first idle brings a new
  // one, and the user closes the window.
  std::vector<std::string> seen;
  app.Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
    event.Skip();
    auto documents = app.GetDocManagerASIO()->GetDocumentsVector();
    if (seen.empty()) {
      seen.push_back(documents.size() == 1 && !documents[0]->GetDocumentSaved()
                         ? std::string(documents[0]->GetFilename().utf8_str())
                         : "none");
      EXPECT_FALSE(app.HasSplashWindow());
      app.GetDocManagerASIO()->CloseDocuments(true);
      throw QuorvelSDK::QVException("The experiment could not be built.");
    }
    if (seen.size() == 1) {
      seen.push_back(std::to_string(documents.size()));
      app.GetMainFrame()->Close(false);
    }
  });

  const int exitCode = app.OnRun();
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "Halvorn Ambrix.qv6") << "one new, unsaved document at the first idle";
  EXPECT_EQ(seen[1], "1");
  EXPECT_EQ(app.GetMainFrame(), nullptr);

  bool shown = false;
  for (const auto& d : dialogs.Dialogs()) shown |= d.message == "The experiment could not be built.";
  EXPECT_TRUE(shown) << "the exception's message is shown to the user";
  EXPECT_TRUE(g_log->Has(wxLOG_Error, "Caught an exception in QVApp::OnRun.  Attempting to continue."));
  EXPECT_TRUE(g_log->Has(wxLOG_Error, "Restarting the event loop!"));

  app.OnExit();
  // The default task document is never written to disk.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(g_profile->Path()))
    EXPECT_NE(entry.path().extension(), ".qv6") << entry.path();
}
