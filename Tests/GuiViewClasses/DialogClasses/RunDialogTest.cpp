// The run dialog on experiments made by the fixture tool: what it shows for
// each, and what its buttons leave in the run options. Buttons are clicked
// and texts typed through the X server.
#include "EditorTestSupport.h"
#include "FixtureDocuments.h"

#include "GuiViewClasses/DialogClasses/QVEditGroupDlg.h"
#include "GuiViewClasses/DialogClasses/QVRunDlg.h"
#include "Kit/RealInput.h"
#include "Kit/X11Windows.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include "QVParticipantGroup.h"
#include "QVPlugIn.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

using namespace Quorvel;
using namespace editortest;

namespace testkit {
// Whether an experiment lacks an input device depends on the engine's
// loaded plug-ins.
bool InitTestApplication() { return wxTheApp->CallOnInit() && QVPlugIn::LocateAll(nullptr); }
}  // namespace testkit

namespace {

constexpr long kStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// Five blocks; "Two" uses two of them, "All" runs every block, "Five" lists
// all five.
std::string Description(const std::string& extra) {
  // The pieces are joined into one JSON text. The argument lands between the events array and the
  // closing brace, so it must be empty or begin with a comma. Group "All" lists just B1 on
  // purpose: if the dialog counted listed blocks instead of looking at the flag, it would report 1
  // out of 5.
  return R"({"name": "Run", "groups": [)"
         R"({"id": 1, "name": "Two", "blocks": ["B1", "B2"]},)"
         R"({"id": 2, "name": "All", "run_all_blocks": true, "blocks": ["B1"]},)"
         R"({"id": 3, "name": "Five", "blocks": ["B1", "B2", "B3", "B4", "B5"]}],)"
         R"( "blocks": [{"name": "B1", "trials": ["T1"]}, {"name": "B2", "trials": ["T1"]}, {"name": "B3", "trials": ["T1"]},)"
         R"( {"name": "B4", "trials": ["T1"]}, {"name": "B5", "trials": ["T1"]}],)"
         R"( "trials": [{"name": "T1", "events": ["E1"]}], "events": [{"name": "E1", "text": "Hi"}])" +
         extra + "}";
}

// A test calls Open, may then change the run options, and calls Run with the steps to do while the
// dialog is up. Tests that loop over cases destroy the dialog themselves and reset the pointer;
// otherwise TearDown does it.
class RunDialogTest : public testing::Test {
 protected:
  void Open(const std::string& extra, int groupId = -1) {
    fixturedoc::Open(experiment, Description(extra), folder.Sub("run.qv6"));
    // The group id is set before the dialog is built, because the dialog picks its initial group
    // from it. The default of -1 matches no group.
    options().SetGroupID(groupId);
    dialog = new QVRunDlg(nullptr, &experiment, &options(), 10010, "Run Experiment", wxDefaultPosition,
                          wxDefaultSize, kStyle);
  }
  void TearDown() override {
    // Destroy only queues a top-level window for deletion. Pumping events lets that happen while
    // the experiment and its options, whose addresses the dialog was given, still exist.
    if (dialog) dialog->Destroy();
    testkit::PumpEvents();
  }
  QVRunOptions& options() { return experiment.GetRunOptions(); }

  // ShowModal blocks until the dialog ends, so the steps have to be handed over beforehand. The
  // result is the id the dialog ended with, such as wxID_OK.
  int Run(std::function<void()> steps) {
    DriveModal(dialog, {std::move(steps)});
    return dialog->ShowModal();
  }

  // The block-count message as one reads it, or "" for the blank line.
  wxString Message() {
    // The labels count only while their page is the selected one. With labels "2" and "5" the
    // result is "Group contains only 2 (out of 5) blocks."
    if (dialog->GetMessageBook()->GetSelection() != QVRunDlg::PAGE_MESSAGE) return wxString();
    return "Group contains only " + dialog->GetBlockCountLabel()->GetLabel() + " (out of " +
           dialog->GetBlockTotalLabel()->GetLabel() + ") blocks.";
  }

  // Members are destroyed in reverse order, so the folder outlives the experiment whose file lies
  // in it.
  testkit::TempFolder folder;
  QVExperiment experiment;
  QVRunDlg* dialog = nullptr;
};

TEST_F(RunDialogTest, ShowsWhatEachExperimentNeeds) {
  struct Case {
    const char* what;
    std::string extra;
    int groupId;
    // Decides three expectations at once: the second run button, the screenshot box and the
    // wording of the main run button.
    bool calibration;
    bool warning;
    const char* group;
    const char* message;
  };
  // Ids -1 and 9 match no group, and both fall back to the first one, "Two", with 2 of 5 blocks.
  // Groups 2 and 3 cover every block, one by its flag and one by its list, and both leave the
  // message blank.
  const Case cases[] = {
      {"no calibration, no group chosen", "", -1, false, false, "Two", "Group contains only 2 (out of 5) blocks."},
      {"calibration, a group that runs all blocks", R"(, "eye_tracker_calibration": true)", 2, true, false, "All",
       ""},
      {"no input device, a group listing every block", R"(, "input_devices": [])", 3, false, true, "Five", ""},
      {"a group id the experiment lacks", "", 9, false, false, "Two", "Group contains only 2 (out of 5) blocks."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.extra, c.groupId);
    // Everything is read while the dialog is up, since IsShownOnScreen would be false for all
    // controls once ShowModal has returned.
    struct Seen {
      bool secondRunShown, screenshotShown, screenshotTicked, warningShown;
      wxString runLabel, group, message;
    } seen{};
    Run([&] {
      // The values are matched to the fields by position. Four neighbouring ones are bool, so a
      // swapped pair would still compile.
      seen = {dialog->GetRunWithoutCalibrationButton()->IsShownOnScreen(),
              dialog->GetScreenshotsBox()->IsShownOnScreen(),
              dialog->GetScreenshotsBox()->GetValue(),
              dialog->GetNoInputDeviceWarning()->IsShownOnScreen(),
              dialog->GetRunButton()->GetLabelText(),
              dialog->GetGroupChoice()->GetStringSelection(),
              Message()};
      Press(dialog->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(seen.secondRunShown, c.calibration);
    EXPECT_EQ(seen.screenshotShown, c.calibration);
    EXPECT_EQ(seen.screenshotTicked, false);
    // GetLabelText strips mnemonic markers, so the ampersand expected here is one the user really
    // sees.
    EXPECT_EQ(seen.runLabel, c.calibration ? "Calibrate & Run" : "Run");
    EXPECT_EQ(seen.warningShown, c.warning);
    EXPECT_EQ(seen.group, c.group);
    EXPECT_EQ(seen.message, c.message);
    if (c.warning) {
      // The dialog is hidden by now but not yet destroyed, so its label can still be read.
      EXPECT_EQ(dialog->GetNoInputDeviceWarning()->GetLabel(),
                "Warning:\nNo input device has been selected for this experiment.\nEvents that do not end on a time "
                "limit will fly through.");
    }
    // Each case needs a dialog built from its own description. Clearing the pointer keeps TearDown
    // from destroying the same window twice.
    dialog->Destroy();
    dialog = nullptr;
  }
}

TEST_F(RunDialogTest, EachRunButtonSetsWhetherCalibrationIsSkipped) {
  struct Case {
    const char* what;
    std::string extra;
    enum { RunClicked, SecondRunClicked, EnterPressed } how;
    bool skip;
  };
  const Case cases[] = {
      {"without calibration, Run", "", Case::RunClicked, false},
      {"with calibration, Run", R"(, "eye_tracker_calibration": true)", Case::SecondRunClicked, true},
      {"with calibration, Enter", R"(, "eye_tracker_calibration": true)", Case::EnterPressed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.extra);
    // Starts from the opposite of the expected value, so the check passes only if the dialog wrote
    // the flag itself. The screenshot flag likewise starts true and must end false, because the
    // box is left unticked.
    options().SetSkipEyeTrackerCalibration(!c.skip);
    options().SetScreenshotFlag(true);
    const int result = Run([&] {
      if (c.how == Case::RunClicked) testkit::Click(dialog->GetRunButton());
      if (c.how == Case::SecondRunClicked) testkit::Click(dialog->GetRunWithoutCalibrationButton());
      if (c.how == Case::EnterPressed) {
        // Return is pressed from a text field, so it has to reach the default button. The expected
        // false shows that this is the calibrating button, not the one that skips calibration.
        dialog->GetParticipantField()->SetFocus();
        testkit::PumpEvents();
        wxUIActionSimulator().Char(WXK_RETURN);
        // The key arrives as a real event some time later; wait for the dialog to end, but for two
        // seconds at most.
        testkit::RunEventsUntil([&] { return !dialog->IsModal(); }, std::chrono::milliseconds(2000));
      }
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(options().GetSkipEyeTrackerCalibration(), c.skip);
    EXPECT_FALSE(options().GetScreenshotFlag());
    dialog->Destroy();
    dialog = nullptr;
  }
}

TEST_F(RunDialogTest, AcceptingStoresWhatWasTypedAndKeepsTheDataFile) {
  Open("");
  options().SetSaveCollectedDataFlag(true, "/somewhere/Task Data.txt");
  // Set after the dialog was built, so the typed name has to replace it on OK.
  options().SetSubjectName("From the start-up");
  options().SetRunSelBlocksOnlyFlag(false);
  wxString messageAfterTyping;
  const int result = Run([&] {
    testkit::TypeInto(dialog->GetSessionField(), "S-7");
    testkit::TypeInto(dialog->GetParticipantField(), "Ann Lee");
    messageAfterTyping = Message();
    testkit::ChooseEntry(dialog->GetGroupChoice(), "Five");
    testkit::Click(dialog->GetSelectedBlocksOnlyBox());
    testkit::Click(dialog->GetRunButton());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(messageAfterTyping, "Group contains only 2 (out of 5) blocks.") << "typing a name changes no group";
  EXPECT_EQ(options().GetGroupID(), 3);
  EXPECT_EQ(options().GetSubjectName(), "Ann Lee");
  EXPECT_EQ(options().GetSessionID(), "S-7");
  EXPECT_TRUE(options().IsDataSaved());
  // The dialog has no say over the data file: path and save flag must come through an accepted run
  // unchanged.
  EXPECT_EQ(options().GetDataFile(), "/somewhere/Task Data.txt");
  EXPECT_TRUE(options().IsRunningSelectedBlocksOnly());
  EXPECT_FALSE(options().IsBlockUseRestrictedByGroup());
}

// The dialog opens with the keyboard in the session id field: an id typed at
// once lands there, and Tab then goes round the controls, never stopping on
// the block-count message.
TEST_F(RunDialogTest, ASessionIdTypedAtOnceGoesIntoItsField) {
  Open("");
  std::vector<int> stops;
  const int result = Run([&] {
    testkit::RunEventsUntil([&] { return dialog->IsShownOnScreen(); });
    testkit::PumpEvents(std::chrono::milliseconds(300));
    // No field is clicked first; the text goes wherever the dialog put the focus by itself.
    testkit::TypeText("S12");
    testkit::PumpEvents(std::chrono::milliseconds(100));
    // Eight stops make the full round. The limit of 12 ends the loop even if the focus does not
    // come back to the session id.
    for (int i = 0; i < 12; ++i) {
      testkit::TypeKey("Tab");
      testkit::PumpEvents(std::chrono::milliseconds(60));
      // The group choice's own button has the focus in its turn: no window of ours (-1).
      wxWindow* focus = wxWindow::FindFocus();
      stops.push_back(focus ? focus->GetId() : -1);
      if (focus == dialog->GetSessionField()) break;
    }
    testkit::Click(dialog->GetRunButton());
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(options().GetSessionID(), "S12");
  // Participant name, group, group edit button, the two boxes, Cancel, Run,
  // and round to the session id.
  EXPECT_EQ(stops, (std::vector<int>{10011, -1, 10034, 10000, 10002, wxID_CANCEL, wxID_OK, 10012}));
}

TEST_F(RunDialogTest, EmptyFieldsAreStoredEmpty) {
  Open("");
  options().SetSubjectName("From the start-up");
  // Nothing is typed, so OK must overwrite the earlier name with an empty one instead of keeping
  // it.
  Run([&] { testkit::Click(dialog->GetRunButton()); });
  EXPECT_EQ(options().GetSubjectName(), "");
  EXPECT_EQ(options().GetSessionID(), "");
}

TEST_F(RunDialogTest, CancelChangesOnlyTheCalibrationAndRestrictionFlags) {
  Open("", 3);
  QVRunOptions& o = options();
  o.SetSaveCollectedDataFlag(false, "kept.txt");
  o.SetSubjectName("Kept");
  o.SetSessionID("K");
  o.SetRunSelBlocksOnlyFlag(true);
  o.SetScreenshotFlag(true);
  // This flag and the next start true because they are the two that Cancel must reset; the other
  // options must come back as set here.
  o.SetSkipEyeTrackerCalibration(true);
  o.SetBlockUseRestrictedByGroup(true);
  const int result = Run([&] {
    // Edits are made before cancelling, so that a value stored too early would show up in the
    // checks below.
    testkit::TypeInto(dialog->GetParticipantField(), "Someone");
    testkit::ChooseEntry(dialog->GetGroupChoice(), "Two");
    testkit::Click(dialog->FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_FALSE(o.GetSkipEyeTrackerCalibration());
  EXPECT_FALSE(o.IsBlockUseRestrictedByGroup());
  EXPECT_EQ(o.GetGroupID(), 3);
  EXPECT_EQ(o.GetSubjectName(), "Kept");
  EXPECT_EQ(o.GetSessionID(), "K");
  EXPECT_FALSE(o.IsDataSaved());
  EXPECT_TRUE(o.IsRunningSelectedBlocksOnly());
  EXPECT_TRUE(o.GetScreenshotFlag());
}

TEST_F(RunDialogTest, OkInTheGroupEditorMarksTheDocumentAndRefreshesTheMessage) {
  // The group editor's radio button is looked up by its XRC id further down, so the resources must
  // be loaded first.
  InitXrcResources();
  Open("");
  ASSERT_FALSE(experiment.IsModified());
  int editors = 0;
  testkit::ModalDialogRecorder editorDriver([&](wxDialog* shown) {
    // Returning wxID_NONE lets a dialog open for real. The run dialog passes through here too and
    // is not counted.
    if (!dynamic_cast<QVEditGroupDlg*>(shown)) return static_cast<int>(wxID_NONE);
    ++editors;
    // The recorder is called before the editor's own event loop runs, so the clicks are queued for
    // that loop.
    shown->CallAfter([shown] {
      auto* runAll = dynamic_cast<wxRadioButton*>(shown->FindWindow(XRCID("ID_RADIO_RUNALLBLOCKS")));
      ASSERT_NE(runAll, nullptr);
      testkit::ClickMark(runAll);
      Press(shown->FindWindow(wxID_OK));
      // If OK did not close the editor, end it anyway so that the test fails instead of hanging.
      if (shown->IsModal()) shown->EndModal(wxID_ABORT);
    });
    return static_cast<int>(wxID_NONE);
  });
  wxString before, after;
  Run([&] {
    before = Message();
    // The press returns once the nested editor has closed, so the message read next is the
    // refreshed one.
    Press(dialog->FindWindow(QVRunDlg::ID_EDIT_GROUP));
    after = Message();
    Press(dialog->FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(before, "Group contains only 2 (out of 5) blocks.");
  EXPECT_EQ(after, "") << "the group now runs all blocks";
  // The run dialog itself was cancelled, yet the group edit stays: the editor's OK commits it on
  // its own.
  EXPECT_TRUE(static_cast<QVParticipantGroup*>(experiment.FindElement(QVElementType_ParticipantGroup, 1))->m_RunAllBlocks);
  EXPECT_TRUE(experiment.IsModified());
}

}  // namespace
