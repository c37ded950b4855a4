// The two launch dialogs over a mouse and a touch-screen device, shown
// modally and driven through their controls, clicks and keys through the X
// server.
#include "EditorTestSupport.h"
#include "FixtureDocuments.h"
#include "../MiscGui/LaunchTestInputPlugIns.h"
#include "Kit/RealInput.h"

#include "GuiViewClasses/DialogClasses/ExperimentSelectLaunchDialog.h"
#include "GuiViewClasses/DialogClasses/InputSelectLaunchDialog.h"
#include "GuiViewClasses/MiscGui/HoverLabelsAndPanels.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/hyperlink.h>
#include <wx/uiaction.h>

using namespace Quorvel;
using namespace editortest;

namespace {

// The document template creates its view from class information, which needs the dynamic class
// macros and a default constructor. OnDraw is pure virtual in wxView, so it needs a body even
// though nothing is drawn.
class PlainView : public wxView {
 public:
  void OnDraw(wxDC*) override {}
  wxDECLARE_DYNAMIC_CLASS(PlainView);
};
wxIMPLEMENT_DYNAMIC_CLASS(PlainView, wxView);

// Types a key into the dialog once the pointer has given it the focus.
void TypeInto(wxDialog* dialog, int key) {
  // This runs as a step inside the dialog's modal loop, where the window may not be on screen yet,
  // and its position is only useful once it is.
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
  wxUIActionSimulator simulator;
  simulator.MouseMove(dialog->GetScreenRect().GetPosition() + wxPoint(20, 20));
  // A simulated key goes to whichever window holds the focus, so typing before the dialog or one
  // of its children has it would send the key elsewhere.
  ASSERT_TRUE(testkit::RunEventsUntil([&] {
    wxWindow* focus = wxWindow::FindFocus();
    return focus && wxGetTopLevelParent(focus) == dialog;
  }));
  simulator.Char(key);
  // The key travels through the X server and comes back as an event, so the loop has to run a
  // little longer before the dialog can react.
  testkit::PumpEvents(std::chrono::milliseconds(100));
}

std::vector<std::string> Entries(wxChoice* choice) {
  std::vector<std::string> entries;
  for (unsigned i = 0; i < choice->GetCount(); ++i) entries.push_back(std::string(choice->GetString(i).utf8_str()));
  return entries;
}

// Gives each test its own settings file, document manager and the two input devices, so nothing
// remembered or opened in one test reaches the next.
class LaunchDialogs : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(launchtest::LoadMouseAndTouch());
    config = new wxFileConfig("LaunchTest", "Halvorn", wxString::FromUTF8(folder.Sub("prefs.ini")), wxEmptyString,
                              wxCONFIG_USE_LOCAL_FILE);
    // Set returns the config it replaces. Keeping that pointer lets TearDown restore it.
    previous = wxConfigBase::Set(config);
    // The manager can create or open an experiment only through a registered template, so this
    // must come before a test shows the welcome dialog.
    QVExperiment::CreateOneWxDocTemplate(&documents, CLASSINFO(PlainView));
  }
  void TearDown() override {
    // Documents are closed first, while the config and the plug-ins they may use are still in
    // place. Putting the previous config back then returns the test's own one, which is deleted
    // here.
    documents.CloseDocuments(true);
    delete wxConfigBase::Set(previous);
    QVPlugIn::LocateAll(nullptr);
  }
  // Must be called before the dialog is constructed, since the stored set decides which entry is
  // preselected. The value is a list of plug-in numbers, each followed by a semicolon.
  void Remember(const char* stored) { config->Write("/most_recent_input_set", stored); }
  // Gives null for no document, for two or more, and for a document of another type, so a non-null
  // result also proves that exactly one experiment is open.
  QVExperiment* OnlyDocument() {
    return documents.GetDocuments().GetCount() == 1
               ? dynamic_cast<QVExperiment*>(documents.GetDocuments().GetFirst()->GetData())
               : nullptr;
  }
  // Shows the welcome dialog modally, runs the steps inside its loop, then
  // carries the choice out as the opener does.
  int ShowWelcome(std::vector<std::function<void(ExperimentSelectLaunchDialog*)>> steps) {
    auto* dialog = new ExperimentSelectLaunchDialog(nullptr, &documents, wxID_ANY, "Quorvel");
    std::vector<std::function<void()>> bound;
    // RunModal takes steps without arguments, so each step is copied into a closure that supplies
    // the dialog.
    for (auto& step : steps) bound.push_back([dialog, step] { step(dialog); });
    const int result = RunModal(dialog, bound);
    // The choice is carried out only after the modal loop has ended, so tests check the open
    // documents after ShowWelcome returns and not inside a step.
    dialog->CarryOutUserRequest();
    // Destroy on a top-level window is deferred to idle time, and pumping events afterwards lets
    // the deletion happen before the test goes on.
    dialog->Destroy();
    testkit::PumpEvents();
    return result;
  }

  // Declared first and so destroyed last, after the document manager whose files may lie in it.
  testkit::TempFolder folder;
  wxFileConfig* config = nullptr;
  wxConfigBase* previous = nullptr;
  wxDocManager documents;
};

// The remembered conflicting pair is preselected with the warning and its
// count; a single device hides it; a click on "Start New Experiment" makes a
// new experiment with the chosen device.
TEST_F(LaunchDialogs, StartNewWithTheChosenDevice) {
  // The fractions are dropped, not rounded: 2411.9 still stands for plug-in 2411, so the
  // remembered pair is recognised and offered as the third entry.
  Remember("2250.0;2411.9;");
  // Both flags start at the opposite of the expected value, so the test fails if the step never
  // runs.
  bool warnedForPair = false, warnedForOne = true;
  std::string warning;
  const int result = ShowWelcome({[&](ExperimentSelectLaunchDialog* dialog) {
    EXPECT_EQ(Entries(dialog->GetInputChoice()),
              (std::vector<std::string>{"Mouse and On-Screen Regions", "Touch Screen Regions",
                                        "Last Known Setup (Mouse, Touch)"}));
    // Entries 0 and 1 are the single devices, and the remembered combination follows them as entry
    // 2.
    EXPECT_EQ(dialog->GetInputChoice()->GetSelection(), 2);
    EXPECT_EQ(dialog->GetInputChoice()->GetName(), "Input Plugin Choice");
    warnedForPair = dialog->GetWarningPanel()->IsShown();
    warning = std::string(dialog->GetConflictText()->GetLabel().utf8_str());
    testkit::ChooseEntry(dialog->GetInputChoice(), 1);
    warnedForOne = dialog->GetWarningPanel()->IsShown();
    // Nothing was added to the file history, so no recent row has a file to show.
    for (size_t i = 0; i < ExperimentSelectLaunchDialog::kRecentRows; ++i)
      EXPECT_FALSE(dialog->GetRecentRow(i)->IsShown());
    EXPECT_EQ(dialog->GetOpenRow()->GetTitle()->GetLabel(), "Choose experiment file to open...");
    testkit::Click(dialog->GetStartButton());
  }});
  EXPECT_EQ(result, wxID_OK);
  EXPECT_TRUE(warnedForPair);
  // The label is wrapped with line breaks. Turning them into spaces keeps the check independent of
  // where the lines break.
  std::replace(warning.begin(), warning.end(), '\n', ' ');
  EXPECT_EQ(warning, "These 2 input devices may conflict. Go to Participant Input to modify the settings.");
  EXPECT_FALSE(warnedForOne);
  QVExperiment* created = OnlyDocument();
  ASSERT_NE(created, nullptr);
  const std::vector<int>& inUse = created->GetInputPluginIDsInUse();
  // Choosing entry 1 must replace the remembered pair, not add to it: 2411 is in use and the mouse
  // plug-in is not.
  EXPECT_NE(std::find(inUse.begin(), inUse.end(), 2411), inUse.end());
  EXPECT_EQ(std::find(inUse.begin(), inUse.end(), PLUGIN_ONSCREEN_MOUSE_INPUT), inUse.end());
}

// "n" starts a new experiment with the whole remembered set.
TEST_F(LaunchDialogs, TheKeyNStartsNewWithTheRememberedSet) {
  Remember("2250;2411;");
  // The choice is left alone, so the preselected combination applies and both devices must end up
  // in the new experiment.
  ShowWelcome({[&](ExperimentSelectLaunchDialog* dialog) { TypeInto(dialog, 'n'); }});
  QVExperiment* created = OnlyDocument();
  ASSERT_NE(created, nullptr);
  const std::vector<int>& inUse = created->GetInputPluginIDsInUse();
  EXPECT_NE(std::find(inUse.begin(), inUse.end(), PLUGIN_ONSCREEN_MOUSE_INPUT), inUse.end());
  EXPECT_NE(std::find(inUse.begin(), inUse.end(), 2411), inUse.end());
}

// Two recent experiments fill two rows, most recent first; a long name is
// cut at 150 characters; a click on a row opens that experiment, and "3"
// with no third row ends the dialog opening nothing.
TEST_F(LaunchDialogs, RecentRowsOpenTheirExperiment) {
  const std::string recent = folder.Sub("Recent Study.qv6");
  fixturedoc::Make(R"({"name": "Recent Study", "input_devices": [2250]})", recent);
  // 147 letters and the four characters of ".qv6" make 151, one more than the longest title shown
  // whole.
  const std::string longName = std::string(147, 'x') + ".qv6";
  ASSERT_EQ(longName.size(), 151u);
  const std::string older = folder.Sub(longName);
  fixturedoc::Make(R"({"name": "Older"})", older);
  // The history puts each added file at its front, so the older experiment goes in first to end up
  // in row 1.
  documents.GetFileHistory()->AddFileToHistory(older);
  documents.GetFileHistory()->AddFileToHistory(recent);

  ShowWelcome({[&](ExperimentSelectLaunchDialog* dialog) {
    EXPECT_TRUE(dialog->GetRecentRow(0)->IsShown());
    EXPECT_TRUE(dialog->GetRecentRow(1)->IsShown());
    EXPECT_FALSE(dialog->GetRecentRow(2)->IsShown());
    EXPECT_FALSE(dialog->GetRecentRow(3)->IsShown());
    EXPECT_EQ(dialog->GetRecentRow(0)->GetTitle()->GetLabel(), "Recent Study.qv6");
    EXPECT_EQ(dialog->GetRecentRow(0)->GetDetail()->GetLabel(), AbbreviateFolderForDisplay(recent));
    EXPECT_EQ(dialog->GetRecentRow(0)->GetPath(), recent);
    // The first 150 characters are the 147 letters and ".qv", so the cut falls inside the
    // extension and the dots follow it.
    EXPECT_EQ(dialog->GetRecentRow(1)->GetTitle()->GetLabel(), longName.substr(0, 150) + "...");
    testkit::Click(dialog->GetRecentRow(0)->GetTitle());
  }});
  QVExperiment* opened = OnlyDocument();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetExperimentName(), "Recent Study");
  // Closing the opened experiment first means that an empty document list after the second run
  // shows that the key opened nothing.
  documents.CloseDocuments(true);

  testkit::LogRecorder log;
  const int result = ShowWelcome({[&](ExperimentSelectLaunchDialog* dialog) { TypeInto(dialog, '3'); }});
  // A key for a row that is not shown still ends the dialog with OK, as a real choice does, so
  // only the document list and the log tell the two apart.
  EXPECT_EQ(result, wxID_OK);
  EXPECT_TRUE(documents.GetDocuments().empty());
  EXPECT_EQ(log.Count(wxLOG_Error), 0u);
}

// "o" offers the experiment files; a cancelled choice ends the dialog too
// and opens nothing. Closing without a choice does nothing either.
TEST_F(LaunchDialogs, OpenOtherCancelledAndClosedOpenNothing) {
  std::string title, wildcard;
  long style = 0;
  {
    testkit::ModalDialogRecorder answer([&](wxDialog* shown) {
      auto* chooser = dynamic_cast<wxFileDialog*>(shown);
      // The handler also sees the welcome dialog itself. wxID_NONE lets that one run normally,
      // while the file chooser is answered without being shown.
      if (!chooser) return static_cast<int>(wxID_NONE);
      title = std::string(chooser->GetMessage().utf8_str());
      wildcard = std::string(chooser->GetWildcard().utf8_str());
      style = chooser->GetWindowStyle();
      return static_cast<int>(wxID_CANCEL);
    });
    // The cancel belongs to the file chooser alone: the welcome dialog has already accepted the
    // request and returns OK.
    EXPECT_EQ(ShowWelcome({[&](ExperimentSelectLaunchDialog* dialog) { TypeInto(dialog, 'o'); }}), wxID_OK);
  }
  EXPECT_EQ(title, "Select an experiment");
  EXPECT_EQ(wildcard, "Quorvel Experiment (*.qv4, *.qv5, *.qv6)|*.qv4;*.qv5;*.qv6|All Files (*.*)|*.*||");
  EXPECT_TRUE(style & wxFD_OPEN);
  EXPECT_TRUE(style & wxFD_FILE_MUST_EXIST);
  EXPECT_TRUE(documents.GetDocuments().empty());

  EXPECT_EQ(ShowWelcome({[&](ExperimentSelectLaunchDialog* dialog) { dialog->Close(); }}), wxID_CANCEL);
  EXPECT_TRUE(documents.GetDocuments().empty());
}

// The input-select dialog: the note as written, the warning page for the
// conflicting set, and OK (a real click) loads the chosen device.
TEST_F(LaunchDialogs, InputSelectLoadsTheChosenDevice) {
  Remember("2250;2411;");
  QVExperiment experiment;
  // Starting from an empty set means the single device found at the end can only come from
  // pressing OK.
  experiment.SetInputPluginIDsInUse({});
  auto* dialog = new InputSelectLaunchDialog(true, nullptr, &experiment, wxID_ANY, "Input");
  int pageForPair = -1, pageForOne = -1;
  std::string note;
  const int result = RunModal(dialog, {[&] {
    EXPECT_EQ(dialog->GetInputChoice()->GetSelection(), 2);
    // Page 0 of the book carries the general note and page 1 the conflict warning, so the selected
    // page tells which of them is visible.
    pageForPair = dialog->GetConflictBook()->GetSelection();
    wxWindow* notePage = dialog->GetConflictBook()->GetPage(0);
    // The note is found by searching the page's static texts. If there were several, the last one
    // would be kept.
    for (wxWindow* child : notePage->GetChildren())
      if (auto* text = dynamic_cast<wxStaticText*>(child)) note = std::string(text->GetLabelText().utf8_str());
    EXPECT_EQ(dialog->GetConflictText()->GetName(),
              "WARNING:  the text on this label IS CHANGED DYNAMICALLY BY CPP CODE");
    auto* link = dynamic_cast<wxHyperlinkCtrl*>(dialog->FindWindow(InputSelectLaunchDialog::ID_TECH_NOTE_LINK));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetURL(), "https://www.quorvel.invalid/support/quorvel/tn1506_string_single_keys.htm");
    testkit::ChooseEntry(dialog->GetInputChoice(), 1);
    pageForOne = dialog->GetConflictBook()->GetSelection();
    testkit::Click(dialog->FindWindow(wxID_OK));
  }});
  dialog->Destroy();
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(pageForPair, 1);
  EXPECT_EQ(pageForOne, 0);
  std::replace(note.begin(), note.end(), '\n', ' ');
  EXPECT_EQ(note, "An experiment requires at least one input device.  You can change your settings at any time by "
                  "cliking on Experiment menu and choosing Participant Input.");
  // The whole vector is compared, so the remembered mouse plug-in 2250 must be absent as well.
  EXPECT_EQ(experiment.GetInputPluginIDsInUse(), std::vector<int>{2411});
}

// Locked, OK logs the reason, loads nothing and still closes.
TEST_F(LaunchDialogs, InputSelectOnALockedExperimentLogsAndCloses) {
  QVExperiment experiment;
  experiment.SetInputPluginIDsInUse({});
  experiment.SetLocked(true, "Locked for the test");
  auto* dialog = new InputSelectLaunchDialog(true, nullptr, &experiment);
  // Made after the dialog, so the exact comparison below covers only what is logged while the
  // dialog runs.
  testkit::LogRecorder log;
  const int result = RunModal(dialog, {[&] {
    // With no remembered set there is no combined entry to preselect, and the first device is
    // chosen.
    EXPECT_EQ(dialog->GetInputChoice()->GetSelection(), 0);
    testkit::Click(dialog->FindWindow(wxID_OK));
  }});
  dialog->Destroy();
  EXPECT_EQ(result, wxID_OK);
  EXPECT_TRUE(experiment.GetInputPluginIDsInUse().empty());
  // The reason given to SetLocked is appended to the fixed text, and exactly one error is
  // expected.
  EXPECT_EQ(log.Texts(wxLOG_Error),
            std::vector<std::string>{"Unable to select the input plugin.  Experiment is locked. Locked for the test"});
}

// The folder text: whole when short, with the volume only when the path has one.
TEST(AbbreviateFolderForDisplay, ShortensLongFoldersFromTheOutside) {
  // Paths with four folders are shown whole. With seven, such as home to Pilot, or six, such as
  // Users to Exps, the last five stay behind "..." and the volume is dropped with the outer
  // folders. A file in the root gives an empty folder text.
  struct Case {
    const char* path;
    wxPathFormat format;
    const char* shown;
  } cases[] = {
      {"/home/bob/Documents/Exps/a.qv6", wxPATH_UNIX, "In \"/home/bob/Documents/Exps\""},
      {"/home/bob/Documents/Research/2024/Exps/Pilot/a.qv6", wxPATH_UNIX,
       "In \".../Documents/Research/2024/Exps/Pilot\""},
      {"/a.qv6", wxPATH_UNIX, "In \"\""},
      {"C:\\Users\\Bob\\Documents\\Exps\\a.qv6", wxPATH_WIN, "In \"C:\\Users\\Bob\\Documents\\Exps\""},
      {"C:\\Users\\Bob\\Documents\\Research\\2024\\Exps\\a.qv6", wxPATH_WIN,
       "In \"...\\Bob\\Documents\\Research\\2024\\Exps\""},
  };
  for (const Case& c : cases) EXPECT_EQ(AbbreviateFolderForDisplay(c.path, c.format), c.shown) << c.path;
  // A single folder has no outer folders to drop, so its end is cut instead: of the 160 letters,
  // 150 remain after the slash, followed by dots.
  const std::string deep = "/" + std::string(160, 'd') + "/a.qv6";
  EXPECT_EQ(AbbreviateFolderForDisplay(deep), "In \"/" + std::string(150, 'd') + "...\"");
}

}  // namespace

namespace {

// Both dialogs are made by name through wx's class factory, uncreated.
TEST(LaunchDialogClasses, AreMadeByName) {
  for (const char* name : {"ExperimentSelectLaunchDialog", "InputSelectLaunchDialog"}) {
    // A dialog made this way has only run its default constructor and has no native window, hence
    // the null handle. It can therefore be deleted directly, without Destroy.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
    auto* dialog = dynamic_cast<wxDialog*>(made.get());
    ASSERT_NE(dialog, nullptr) << name;
    EXPECT_EQ(dialog->GetHandle(), nullptr) << name;
  }
}

}  // namespace
