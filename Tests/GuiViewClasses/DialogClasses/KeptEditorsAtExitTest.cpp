// The kept block and trial editors, made for an open document of the
// program's own application object, go before the documents at exit.
#include "BlockTrialEditorTestSupport.h"

#include "AppMain/QVApp.h"
#include "GuiViewClasses/DialogClasses/QVEditBlockDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditTrialDlg.h"
#include "Kit/LogRecorder.h"
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"

#include <wx/docview.h>

using namespace Quorvel;
using namespace editortest;

namespace {

// A plain pointer has no destructor, so the folder is not removed by static destruction while the
// application object may still be using it.
testkit::TempFolder* g_profile = nullptr;

}  // namespace

namespace testkit {
wxApp* CreateTestApplication() {
  g_profile = new TempFolder;
  // The temporary profile is in place before QVApp is constructed, so both its constructor and its
  // start-up run against that folder.
  Profile(g_profile->Path()).UseInThisProcess();
  return new QVApp;
}
// Start-up is left to the test, which calls CallOnInit itself once its log recorder exists, so
// errors logged while starting are counted too.
bool InitTestApplication() { return true; }
}  // namespace testkit

TEST(KeptEditorsAtExit, GoBeforeTheDocumentsAndLeaveTheLaunchersEmpty) {
  auto& app = static_cast<QVApp&>(*wxTheApp);
  testkit::LogRecorder log;
  ASSERT_TRUE(app.CallOnInit());
  wxDocManager* documents = app.GetDocManagerASIO();
  auto* experiment = dynamic_cast<QVExperiment*>(documents->CreateNewDocument());
  ASSERT_NE(experiment, nullptr);
  for (const char* name : {"B1", "B2"}) {
    auto* block = new QVBlock(experiment);
    block->SetName(name);
    experiment->GetElementsOfType(QVElementType_Block)->InsertElement(block, -1);
  }
  auto* trial = new QVTrial(experiment);
  trial->SetName("T1");
  experiment->GetElementsOfType(QVElementType_Trial)->InsertElement(trial, -1);
  {
    OwnerFrame blocks;
    // Rows count from 0 and B1 went in before B2, so row 1 is B2, the name expected from the
    // working copy below.
    blocks.Fill(*experiment, QVElementType_Block, 1);
    OwnerFrame trials;
    trials.Fill(*experiment, QVElementType_Trial, 0);
    ASSERT_NE(LaunchBlockEditor(experiment, blocks.list, false, false, false), nullptr);
    ASSERT_NE(LaunchTrialEditor(experiment, trials.list, true, false, false), nullptr);
    // Null arguments make no new editor: the launcher hands back the one it kept from the call
    // above.
    EXPECT_EQ(LaunchBlockEditor(nullptr, nullptr, false, false, false)->GetWorkingCopy()->GetName(), "B2");
  }
  // Both owner frames are already destroyed here, while the kept editors and the open document are
  // still alive for OnExit to take down.
  app.OnExit();
  EXPECT_EQ(LaunchBlockEditor(nullptr, nullptr, false, false, false), nullptr);
  EXPECT_EQ(LaunchTrialEditor(nullptr, nullptr, false, false, false), nullptr);
  EXPECT_EQ(log.Count(wxLOG_Error), 0u) << (log.Texts(wxLOG_Error).empty() ? "" : log.Texts(wxLOG_Error)[0]);
}
