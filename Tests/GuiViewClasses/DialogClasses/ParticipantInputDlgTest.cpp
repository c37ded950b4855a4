// The participant-input dialog over the engine's two built-in input devices,
// opened as the event editor opens it and driven through its controls.
#include "EditorTestSupport.h"
#include "Kit/RealInput.h"

#include "GuiViewClasses/DialogClasses/QVEditResponseDlg.h"
#include "GuiViewClasses/DialogClasses/participantinputdlg.h"
#include "../MiscGui/LaunchTestInputPlugIns.h"
#include "Kit/TempFolder.h"
#include "Kit/X11Windows.h"
#include "QVModelChangedEvent.h"
#include "QVPresenter.h"
#include "QVException.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/WindowModalSheets.h"
#include "PICommon/Input/GUIDialogOnScreenResponse.h"
#include "QVPlugIn.h"
#include "QVResponse.h"
#include "QVSdkInputPlugin.h"

#include "GeneralAppHelpers.h"

#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/sizer.h>
#include <wx/fileconf.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

using namespace Quorvel;
using namespace editortest;

namespace {

// Runs the participant-input dialog the way the event editor does and checks what happens to the
// experiment's devices and responses. SetUp gives each test a keyboard with the responses A, B and
// C and a preferences file in a temporary folder; TearDown puts the global state back. Open lets a
// list of steps work the dialog, while every other modal window is answered by `others` and noted
// in `shown`. TextsOf supplies the wording for those notes: it joins the static texts of a window
// and its children with bars and turns line breaks into spaces, so a sentence can be found however
// it is wrapped.
std::string TextsOf(wxWindow* window) {
  std::string texts;
  for (wxWindow* child : window->GetChildren()) {
    if (auto* text = dynamic_cast<wxStaticText*>(child)) {
      wxString label = text->GetLabel();
      label.Replace("\n", " ");
      texts += std::string(label.utf8_str()) + "|";
    }
    texts += TextsOf(child);
  }
  return texts;
}

// Runs its step every 50 ms, also inside the loops of other windows, until
// the step answers true.
class RepeatedStep : public wxTimer {
 public:
  // The timer starts as soon as the object exists. It stops when the step answers true or when the
  // object is destroyed, so a local one cannot outlive the variables its step refers to.
  explicit RepeatedStep(std::function<bool()> step) : m_step(std::move(step)) { Start(50); }
  void Notify() override {
    if (m_step()) Stop();
  }

 private:
  std::function<bool()> m_step;
};

// A button box whose page offers its models: picking another model tells the
// dialog that the device's model changed, and takes the old model back when
// the dialog refuses the change.
class ButtonBoxPlugIn : public QVOnScreenMouseInputPlugIn {
 public:
  // Used both as the plug-in's ID and as its editor code, so that neither is inherited from the
  // mouse plug-in this class derives from.
  static constexpr int kId = 2600;
  wxString GetName() const override { return "Button Box"; }
  wxString GetShortName() const override { return "Buttons"; }
  int GetPlugInID() const override { return kId; }
  int GetResponseEditorCode() const override { return kId; }

 protected:
  wxWindow* CreateConfigPanel(wxWindow* parent) override {
    // The base class builds the usual page first and the choice is then put at its top, so the
    // panel must already have a sizer. The window name "model" is how the test finds the choice.
    wxWindow* panel = QVOnScreenMouseInputPlugIn::CreateConfigPanel(parent);
    wxArrayString names;
    names.Add("Two buttons");
    names.Add("Four buttons");
    auto* models = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, names, 0, wxDefaultValidator, "model");
    models->SetSelection(0);
    panel->GetSizer()->Insert(0, models, 0, wxALL, 5);
    // The closure keeps the last accepted entry in `shown`, starting at 0 like the control.
    // ProcessEvent returns only after the dialog has handled the event, so the verdict can be read
    // at once. A refused change from 0 to 1 goes back to 0. SetSelection sends no choice event, so
    // going back does not start the handler again.
    models->Bind(wxEVT_CHOICE, [models, shown = 0](wxCommandEvent&) mutable {
      QVModelChangedEvent change(QV_EVT_MODEL_CHANGED, models->GetId());
      change.SetEventObject(models);
      models->GetEventHandler()->ProcessEvent(change);
      if (change.IsAllowed())
        shown = models->GetSelection();
      else
        models->SetSelection(shown);
    });
    return panel;
  }
};

class ParticipantInput : public testing::Test {
 protected:
  void SetUp() override {
    InitXrcResources();
    ASSERT_TRUE(QVPlugIn::LocateAll(nullptr));
    // Looked up after LocateAll, which fills the list of plug-ins that this search goes through.
    keyboard = QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(PLUGIN_KEYBOARD_INPUT);
    // Preferences go to a file in the temporary folder, so the dialog neither reads nor changes
    // those of the user. The configuration in force before is kept for TearDown.
    config = new wxFileConfig("InputTest", "Halvorn", wxString::FromUTF8(folder.Sub("prefs.ini")), wxEmptyString,
                              wxCONFIG_USE_LOCAL_FILE);
    previousConfig = wxConfigBase::Set(config);
    experiment.LoadInputPlugin(keyboard, true);
    // Loading the keyboard adds no response in this form, so the list holds exactly these three.
    for (const char* name : {"A", "B", "C"}) AddResponse(name, PLUGIN_KEYBOARD_INPUT);
    // Building the experiment marks it as modified. The flag is cleared so that a later IsModified
    // speaks for the dialog's own work.
    experiment.Modify(false);
  }
  void TearDown() override {
    // Some tests install other plug-ins, so the built-in ones are located again for the next test.
    QVPlugIn::LocateAll(nullptr);
    // The old configuration is put back before this one is deleted, so the global pointer never
    // refers to a deleted object. The folder that holds the file goes later, with the fixture.
    wxConfigBase::Set(previousConfig);
    delete config;
    // The device for new responses is a static setting that AddResponse changes, so it would
    // otherwise carry over into the next test.
    QVResponse::SetNewSDKResponsePlugInID(PLUGIN_KEYBOARD_INPUT);
  }

  QVResponse* AddResponse(const char* name, int device) {
    // The constructor is given no device; a new response belongs to the one set here, so this call
    // has to come first.
    QVResponse::SetNewSDKResponsePlugInID(device);
    auto* response = new QVResponse(&experiment);
    response->SetName(name);
    // An index of -1 appends, which keeps the responses in the order they were added.
    Responses().InsertElement(response, -1);
    return response;
  }
  QVElementsList& Responses() { return *experiment.GetElementsOfType(QVElementType_Response); }
  std::vector<std::string> ResponseNames() {
    std::vector<std::string> names;
    for (int i = 0; i < Responses().GetCount(); ++i) names.push_back(std::string(Responses().GetAt(i)->GetName().utf8_str()));
    return names;
  }
  static QVListCtrlCheckableSimple* Devices(wxWindow* dialog) {
    return dynamic_cast<QVListCtrlCheckableSimple*>(dialog->FindWindow(XRCID("list_available")));
  }
  // The responses list of the device page shown now.
  static QVSimpleListView* ShownResponses(wxWindow* dialog) {
    // The switcher holds the device pages, and their controls share names such as "list". The
    // search is therefore limited to the page that is shown. The result is null until such a page
    // has its list, which is why tests wait for it.
    auto* switcher = dialog->FindWindow(XRCID("panel_switcher_main"));
    for (wxWindow* page : switcher->GetChildren())
      if (page->IsShown())
        if (auto* list = dynamic_cast<QVSimpleListView*>(wxWindow::FindWindowByName("list", page))) return list;
    return nullptr;
  }
  static std::vector<std::string> Rows(QVSimpleListView* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->GetCount(); ++i) rows.push_back(std::string(list->GetItemText(i).utf8_str()));
    return rows;
  }
  static void PressOnPage(wxWindow* dialog, const char* name) {
    // Buttons share their names across pages too. When a button opens a modal window, this call
    // returns only after that window has closed.
    auto* switcher = dialog->FindWindow(XRCID("panel_switcher_main"));
    for (wxWindow* page : switcher->GetChildren())
      if (page->IsShown()) Press(wxWindow::FindWindowByName(name, page));
    testkit::PumpEvents();
  }
  static wxWindow* OnShownPage(wxWindow* dialog, const char* name) {
    auto* switcher = dialog->FindWindow(XRCID("panel_switcher_main"));
    for (wxWindow* page : switcher->GetChildren())
      if (page->IsShown())
        if (wxWindow* found = wxWindow::FindWindowByName(name, page)) return found;
    return nullptr;
  }
  static void Click(QVListCtrlCheckableSimple* list, int row, int x) {
    wxRect bounds;
    // `x` decides what the click means: in these rows 8 hits the check box and 60 the text beside
    // it. The click goes to the inner window that draws the rows.
    list->GetItemRect(row, bounds, wxLIST_RECT_BOUNDS);
    testkit::ClickAt(list->GetRowsWindow(), bounds.GetPosition() + wxPoint(x, bounds.height / 2));
  }

  // Opens the dialog as the event editor does; `others` answers every other
  // modal window (message boxes, alerts, editors), `steps` drive the dialog.
  void Open(std::vector<std::function<void(wxDialog*)>> steps, std::function<int(wxDialog*)> others = {}) {
    // The recorder has to be in place before the dialog is shown, because the call at the end of
    // this method blocks until the dialog closes.
    testkit::ModalDialogRecorder driver([&](wxDialog* dialog) {
      if (!dynamic_cast<QVParticipantInputDlg*>(dialog)) {
        // Only windows other than the dialog under test are noted, so an empty `shown` means that
        // no question, alert or editor appeared.
        shown.push_back(std::string(dialog->GetTitle().utf8_str()) + ": " + TextsOf(dialog));
        if (auto* message = dynamic_cast<wxMessageDialogBase*>(dialog))
          shown.back() += std::string(message->GetMessage().utf8_str());
        // A test that passes no `others` has such windows answered with OK.
        return others ? others(dialog) : static_cast<int>(wxID_OK);
      }
      std::vector<std::function<void()>> bound;
      // Dialog and step are copied into the closure because it runs later, from the dialog's own
      // loop.
      for (auto& step : steps) bound.push_back([dialog, step] { step(dialog); });
      DriveModal(dialog, bound);
      // wxID_NONE leaves the dialog open for the steps queued just above.
      return static_cast<int>(wxID_NONE);
    });
    ShowParticipantInputDialog(nullptr, &experiment);
  }

  testkit::TempFolder folder;
  wxFileConfig* config = nullptr;
  wxConfigBase* previousConfig = nullptr;
  QVExperiment experiment;
  QVPlugIn* keyboard = nullptr;
  std::vector<std::string> shown;
};

// Only the box toggles a device: unchecking one with responses asks the
// model, which removes them; "Done" with none checked keeps the dialog open
// with the alert, and the devices in use are remembered all the same.
TEST_F(ParticipantInput, DevicesToggleByTheirBoxAndDoneNeedsOne) {
  bool openAfterDone = false;
  Open({
      [&](wxDialog* dialog) {
        QVListCtrlCheckableSimple* devices = Devices(dialog);
        ASSERT_EQ(devices->GetCount(), 2);
        EXPECT_EQ(devices->GetItemText(0), "Keyboard");
        EXPECT_TRUE(devices->IsChecked(0));
        EXPECT_FALSE(devices->IsChecked(1));
        EXPECT_EQ(devices->GetSelection(), 0);
        // A click on the text selects the device without checking it.
        Click(devices, 1, 60);
        EXPECT_EQ(devices->GetSelection(), 1);
        EXPECT_FALSE(devices->IsChecked(1));
        // Unchecking the keyboard raises the question about its three responses, which is answered
        // Yes. No device is left then, so Done brings up the alert.
        Click(devices, 0, 8);
        EXPECT_FALSE(devices->IsChecked(0));
        Press(dialog->FindWindow(wxID_CANCEL));
      },
      [&](wxDialog* dialog) {
        // The first step ended with Done. That this step finds the dialog still modal shows that
        // the alert kept it open.
        openAfterDone = dialog->IsModal();
        Click(Devices(dialog), 1, 8);
        EXPECT_TRUE(Devices(dialog)->IsChecked(1));
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  }, [](wxDialog* dialog) { return dynamic_cast<wxMessageDialogBase*>(dialog) ? wxID_YES : wxID_OK; });
  EXPECT_TRUE(openAfterDone);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("Delete the 3 responses"), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find("Experiments must have at least one input device selected."), std::string::npos) << shown[1];
  EXPECT_EQ(experiment.GetInputPluginIDsInUse(), (std::vector<int>{PLUGIN_ONSCREEN_MOUSE_INPUT}));
  // The keyboard took its responses with it, and checking the mouse device created one response
  // named after the device.
  EXPECT_EQ(ResponseNames(), (std::vector<std::string>{"Mouse and On-Screen Regions"}));
  std::vector<double> remembered;
  // The preference is stored as an array of floating-point numbers, so the device IDs are compared
  // as doubles.
  ASSERT_TRUE(Halvorn::GeneralAppHelpers::GetFloatArrayPreferenceValue(config, "/most_recent_input_set", remembered));
  EXPECT_EQ(remembered, (std::vector<double>{PLUGIN_ONSCREEN_MOUSE_INPUT}));
  EXPECT_TRUE(experiment.IsModified());
}

// A locked experiment keeps its devices, and "Done" closes with none.
TEST_F(ParticipantInput, LockedDevicesStayAndDoneCloses) {
  // The keyboard is removed before the lock is set, because a locked experiment would keep it.
  experiment.RemoveInputPluginFromExperiment(keyboard, nullptr, false, true);
  experiment.SetLocked(true, "Locked for the test");
  Open({
      [&](wxDialog* dialog) {
        Click(Devices(dialog), 0, 8);
        EXPECT_FALSE(Devices(dialog)->IsChecked(0));
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  });
  // Done with no device brings up an alert in an unlocked experiment; here nothing may appear.
  EXPECT_TRUE(shown.empty()) << (shown.empty() ? std::string() : shown[0]);
  EXPECT_TRUE(experiment.GetInputPluginIDsInUse().empty());
}

// New opens the keyboard's own editor layout, made global only while it is
// open; the order buttons exchange places in the whole response list, a
// hidden response never shows, and the help text follows the row count.
TEST_F(ParticipantInput, ResponsesOfTheShownDevice) {
  AddResponse("Click", PLUGIN_ONSCREEN_MOUSE_INPUT);
  AddResponse("Hidden", PLUGIN_KEYBOARD_INPUT)->SetHiddenFromParticipantInputDlg(true);
  // The list was A, B, C, Click, Hidden. Swapping the second and the last puts responses that this
  // page does not show between those it does, so a move by one row is more than a move by one
  // place in the list.
  Responses().ExchangeElements(1, 4);  // A Hidden C Click B
  wxXmlResource* application = wxXmlResource::Get();
  bool editorHadKeyField = false;
  wxXmlResource* globalInEditor = nullptr;
  Open({
      [&](wxDialog* dialog) {
        // The page fills its list during idle time. The three rows are A, C and B; the hidden
        // response and the mouse response do not count.
        ASSERT_TRUE(testkit::RunEventsUntil([&] { return ShownResponses(dialog) && ShownResponses(dialog)->GetCount() == 3; }));
        testkit::PumpEvents();  // the pages' list handlers fill on their first idle
        QVSimpleListView* list = ShownResponses(dialog);
        EXPECT_EQ(Rows(list), (std::vector<std::string>{"A", "C", "B"}));
        auto* help = dynamic_cast<wxChoicebook*>(wxWindow::FindWindowByName("book_for_helptext", list->GetParent()));
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->GetSelection(), 0);

        // Row 2 is B, at index 4 of the whole list, and the row above it is C, at index 2. Up
        // exchanges these two and leaves Hidden and Click where they are, and the selection moves
        // along with B to row 1.
        list->SetSelection(2);
        PressOnPage(dialog, "ID_UP");
        EXPECT_EQ(ResponseNames(), (std::vector<std::string>{"A", "Hidden", "B", "Click", "C"}));
        EXPECT_EQ(Rows(list), (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_EQ(list->GetSelection(), 1);
        PressOnPage(dialog, "ID_DELETE");
        // After B is deleted the selection passes to C, so a second press removes C without
        // another click.
        PressOnPage(dialog, "ID_DELETE");
        EXPECT_EQ(Rows(list), (std::vector<std::string>{"A"}));
        // With a single row left the help text turns to its second page; once New has added a row
        // it goes back to the first.
        EXPECT_EQ(help->GetSelection(), 1);

        // Returns after the editor has closed, so the next line can check that the application's
        // layouts are the global ones again.
        PressOnPage(dialog, "ID_NEW");
        EXPECT_EQ(wxXmlResource::Get(), application);
        EXPECT_EQ(Rows(list), (std::vector<std::string>{"A", "Jump"}));
        EXPECT_EQ(help->GetSelection(), 0);
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  }, [&](wxDialog* dialog) {
    if (dynamic_cast<wxMessageDialogBase*>(dialog)) return static_cast<int>(wxID_YES);
    auto* editor = dynamic_cast<QVEditResponseDlg*>(dialog);
    EXPECT_NE(editor, nullptr);
    if (!editor) return static_cast<int>(wxID_CANCEL);
    // The key field and the global layouts are read while the editor is open, since the layouts
    // are switched back when it closes.
    editorHadKeyField = wxWindow::FindWindowByName("text_key", dialog) != nullptr;
    globalInEditor = wxXmlResource::Get();
    // The editor runs its own modal loop, so its steps are queued here and wxID_NONE lets it run
    // until they press OK.
    DriveModal(dialog, {[dialog] {
      NameField(dialog)->SetValue("Jump");
      Press(dialog->FindWindow(wxID_OK));
    }});
    return static_cast<int>(wxID_NONE);
  });
  EXPECT_TRUE(editorHadKeyField);
  EXPECT_EQ(globalInEditor, keyboard->GetResources());
  EXPECT_EQ(wxXmlResource::Get(), application);
  EXPECT_EQ(ResponseNames(), (std::vector<std::string>{"A", "Hidden", "Click", "Jump"}));
}

// New on the mouse device opens the on-screen and mouse editor.
TEST_F(ParticipantInput, NewOnTheMouseDeviceOpensTheMouseEditor) {
  experiment.LoadInputPlugin(QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(PLUGIN_ONSCREEN_MOUSE_INPUT), true);
  std::string editorTitle;
  Open({
      [&](wxDialog* dialog) {
        // Selects the mouse device, second in the list, so that its page is shown and New applies
        // to it.
        Devices(dialog)->SetSelection(1);
        testkit::PumpEvents();
        PressOnPage(dialog, "ID_NEW");
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  }, [&](wxDialog* dialog) {
    // Notes the title only if the window is of the on-screen editor's class; another editor would
    // leave the title empty and fail the test. Cancelling at once keeps New from adding a
    // response.
    if (dynamic_cast<GUIDialogOnScreenResponse*>(dialog)) editorTitle = std::string(dialog->GetTitle().utf8_str());
    return static_cast<int>(wxID_CANCEL);
  });
  EXPECT_EQ(editorTitle, "Mouse Response");
}

// The preview shows the regions of the responses with a specific area,
// labelled, in the presenter, above this modal dialog, and ends on an Escape
// typed there; a close request to the presenter's window ends it too.
TEST_F(ParticipantInput, RegionPreviewEndsOnEscapeOrOnAClosedPresenter) {
  experiment.LoadInputPlugin(QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(PLUGIN_ONSCREEN_MOUSE_INPUT), true);
  const struct {
    const char* name;
    wxRect centred;
  } areas[] = {{"Left", wxRect(100, 100, 80, 60)}, {"Right", wxRect(400, 120, 100, 50)}};
  for (const auto& area : areas) {
    QVResponse* response = AddResponse(area.name, PLUGIN_ONSCREEN_MOUSE_INPUT);
    // The settings are a separate object owned by this loop. Changes to it reach the response
    // through TakeSdkResponse at the end.
    std::unique_ptr<QuorvelSDK::QVSdkBaseResponse> settings = response->CreateSdkResponse();
    auto* onScreen = dynamic_cast<QuorvelSDK::QVSdkOnScreenResp*>(settings.get());
    ASSERT_NE(onScreen, nullptr);
    onScreen->m_keyOrAction = 14;
    onScreen->SetPositionKind(QuorvelSDK::QVSdkOnScreenResp::POSITION_SPECIFIC_AREA);
    // The first two numbers are the centre of the region, not its corner. "Left" at 100, 100 with
    // a size of 80 by 60 is therefore shown from 60, 70, since 100 - 40 = 60 and 100 - 30 = 70.
    onScreen->SetBoundingRectForRegion(area.centred.x, area.centred.y, area.centred.width, area.centred.height);
    response->TakeSdkResponse(*settings);
  }
  // This response gets no specific area. It counts as a third row in the list but must be absent
  // from the preview.
  AddResponse("Anywhere", PLUGIN_ONSCREEN_MOUSE_INPUT);
  QuorvelSDK::QVPresenter* presenter = QuorvelSDK::GetPresenter();
  enum class Ending { Escape, Close };
  for (Ending ending : {Ending::Escape, Ending::Close}) {
    SCOPED_TRACE(ending == Ending::Escape ? "Escape" : "closed");
    // This local list of regions hides the fixture's `shown`, which holds window texts.
    std::vector<QuorvelSDK::NamedRect> shown;
    bool rescued = false;
    auto started = std::chrono::steady_clock::now();
    auto ended = started;
    Open({
        [&](wxDialog* dialog) {
          Devices(dialog)->SetSelection(1);
          ASSERT_TRUE(testkit::RunEventsUntil([&] { return ShownResponses(dialog) && ShownResponses(dialog)->GetCount() == 3; }));
          testkit::PumpEvents();
          int step = 0;
          // Pressing the preview button blocks until the preview ends, so the script has to be
          // running before that. The timer goes on inside the preview's loop: step 0 waits for the
          // window and reads its regions, step 1 sends the ending, and step 2 watches for a
          // preview that does not end.
          RepeatedStep script([&] {
            wxWindow* window = wxWindow::FindWindowByName("QVPresenterWindow");
            const auto now = std::chrono::steady_clock::now();
            if (step == 0) {
              // Answering false makes the timer try again 50 ms later, until the presenter's
              // window is really on the screen.
              if (!window || !window->IsShownOnScreen()) return false;
              shown = presenter->GetShownRegions();
              wxUIActionSimulator().MouseMove(presenter->GetDisplayRect().GetPosition() + wxPoint(300, 300));
              started = now;
              ++step;
            } else if (step == 1 && now - started > std::chrono::milliseconds(200)) {
              // The clock is set again when the ending is sent, so the limit checked below covers
              // only the time from the key or close request to the end of the preview.
              started = now;
              if (ending == Ending::Escape)
                EXPECT_TRUE(testkit::TypeKey("Escape"));
              else
                EXPECT_TRUE(testkit::RequestClose(testkit::WaitForWindow("Quorvel", std::chrono::milliseconds(2000))));
              ++step;
            } else if (step == 2 && now - started > std::chrono::seconds(8)) {
              // A preview still running long after its ending is ended here, so the test fails instead of hanging.
              rescued = true;
              presenter->Terminate();
              return true;
            }
            return false;
          });
          PressOnPage(dialog, "ID_PREVIEW");
          // Taken as soon as the press returns, which is when the preview has ended.
          ended = std::chrono::steady_clock::now();
          Press(dialog->FindWindow(wxID_CANCEL));
        },
    }, [](wxDialog* dialog) {
      // The presenter's window passes through this callback as a dialog too. It must be left
      // running, or it would be answered with OK before the script could end it.
      return dialog->GetName() == "QVPresenterWindow" ? static_cast<int>(wxID_NONE) : static_cast<int>(wxID_OK);
    });
    EXPECT_FALSE(rescued);
    EXPECT_LT(ended - started, std::chrono::seconds(3));
    // "Right" is centred at 400, 120 with a size of 100 by 50, so its corner is 400 - 50 = 350 and
    // 120 - 25 = 95.
    EXPECT_EQ(shown, (std::vector<QuorvelSDK::NamedRect>{{"Left", wxRect(60, 70, 80, 60)},
                                                         {"Right", wxRect(350, 95, 100, 50)}}));
    EXPECT_FALSE(presenter->IsVisible());
  }
}

// Checking a device that conflicts with one in use shows the sheet with its
// link and still puts the device in use.
TEST_F(ParticipantInput, AConflictingDeviceShowsTheSheetAndIsLoaded) {
  // Replaces the located plug-ins with this list, whose order is also the order of the rows. The
  // devices in use are then set by ID, without the fixture's older `keyboard` pointer.
  QVPlugIn::LoadAll({[] { return std::make_unique<QVKeyboardInputPlugIn>(); },
                     [] { return std::make_unique<QVOnScreenMouseInputPlugIn>(); },
                     [] { return std::make_unique<launchtest::TouchScreenPlugIn>(); }},
                    nullptr);
  experiment.SetInputPluginIDsInUse({PLUGIN_KEYBOARD_INPUT});
  experiment.LoadInputPlugin(QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(PLUGIN_ONSCREEN_MOUSE_INPUT), true);
  std::string message, link;
  Open({
      [&](wxDialog* dialog) {
        ASSERT_EQ(Devices(dialog)->GetCount(), 3);
        Click(Devices(dialog), 2, 8);
        EXPECT_TRUE(Devices(dialog)->IsChecked(2));
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  }, [&](wxDialog* dialog) {
    // The sheet has a class of its own, so other windows leave both texts empty and the
    // comparisons below would fail.
    if (auto* sheet = dynamic_cast<ModalSheetWHyperlink*>(dialog)) {
      message = std::string(sheet->GetMessageText()->GetLabelText().utf8_str());
      link = std::string(sheet->GetHyperlink()->GetURL().utf8_str());
    }
    return static_cast<int>(wxID_OK);
  });
  QVPlugIn::LocateAll(nullptr);
  // Line breaks become spaces, so the comparison does not depend on where the sheet wraps its
  // text.
  std::replace(message.begin(), message.end(), '\n', ' ');
  EXPECT_EQ(message, "This input device may conflict with Mouse and On-Screen Regions.  However, both can be used if "
                     "they are each set to only look for input when a correct response has been defined.");
  EXPECT_EQ(link, "https://www.quorvel.invalid/support/quorvel/tn1506_string_single_keys.htm");
  // The device just checked comes last, after the two that were in use before, so the warning did
  // not stop it.
  EXPECT_EQ(experiment.GetInputPluginIDsInUse(), (std::vector<int>{PLUGIN_KEYBOARD_INPUT, PLUGIN_ONSCREEN_MOUSE_INPUT, 2411}));
}

// Cancel, and an editor that throws, both leave the application's layouts
// global again and no editor window behind; the throw is reported.
TEST_F(ParticipantInput, TheGlobalLayoutsComeBackAfterCancelAndAThrowingEditor) {
  wxXmlResource* application = wxXmlResource::Get();
  int editors = 0;
  std::vector<wxXmlResource*> globalAfter;
  Open({
      [&](wxDialog* dialog) {
        ASSERT_TRUE(testkit::RunEventsUntil([&] { return ShownResponses(dialog) && ShownResponses(dialog)->GetCount() == 3; }));
        testkit::PumpEvents();
        // The first round is answered with Cancel and the second one throws. The global layouts
        // are noted after each, so a fault in one path cannot be covered up by the other.
        for (int i = 0; i < 2; ++i) {
          PressOnPage(dialog, "ID_NEW");
          globalAfter.push_back(wxXmlResource::Get());
        }
        // Destroyed windows are deleted from the event loop, so events are pumped before the
        // top-level windows are searched for a leftover editor.
        testkit::PumpEvents();
        for (wxWindow* window : wxTopLevelWindows) EXPECT_EQ(dynamic_cast<QVEditResponseDlg*>(window), nullptr);
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  }, [&](wxDialog* dialog) {
    if (!dynamic_cast<QVEditResponseDlg*>(dialog)) return static_cast<int>(wxID_OK);
    // Thrown while the editor is being shown, so the exception passes through the code that
    // switched the global layouts.
    if (++editors == 2) throw QuorvelSDK::QVException("The editor broke.");
    return static_cast<int>(wxID_CANCEL);
  });
  EXPECT_EQ(editors, 2);
  EXPECT_EQ(globalAfter, (std::vector<wxXmlResource*>{application, application}));
  EXPECT_EQ(wxXmlResource::Get(), application);
  EXPECT_EQ(ResponseNames(), (std::vector<std::string>{"A", "B", "C"}));
  bool reported = false;
  // The report appears in a modal window, so its text is among those noted in `shown`.
  for (const std::string& text : shown) reported = reported || text.find("The editor broke.") != std::string::npos;
  EXPECT_TRUE(reported);
}

// A locked experiment's responses stay as they are: the page is read-only, so
// Delete, Up and Down do nothing, and the help text shows no selector the
// researcher could flip.
TEST_F(ParticipantInput, ALockedExperimentsResponsesCannotBeDeletedOrMoved) {
  experiment.SetLocked(true, "Locked for the test");
  std::vector<std::string> rows;
  bool selectorHidden = false;
  Open({
      [&](wxDialog* dialog) {
        ASSERT_TRUE(testkit::RunEventsUntil([&] { return ShownResponses(dialog) && ShownResponses(dialog)->GetCount() == 3; }));
        testkit::PumpEvents();
        QVSimpleListView* list = ShownResponses(dialog);
        wxRect bounds;
        list->GetItemRect(1, bounds);
        // Selects the middle row of three. It has a neighbour on both sides, so Up and Down would
        // each have something to do if the page were not read-only.
        testkit::ClickAt(list, bounds.GetPosition() + wxPoint(bounds.width / 2, bounds.height / 2));
        for (const char* button : {"ID_DELETE", "ID_UP", "ID_DOWN"}) {
          SCOPED_TRACE(button);
          // This local pointer hides the fixture's `shown` inside the loop.
          wxWindow* shown = OnShownPage(dialog, button);
          ASSERT_NE(shown, nullptr);
          EXPECT_FALSE(shown->IsEnabled());
          // The button is clicked although it is disabled, to prove by real input that nothing
          // happens.
          testkit::Click(shown);
          testkit::PumpEvents();
        }
        // The click gives the list the keyboard focus, so that the Delete key reaches it; the key
        // must do as little as the button.
        testkit::Click(list);
        testkit::PressKey(WXK_DELETE);
        testkit::PumpEvents();
        rows = Rows(list);
        auto* help = dynamic_cast<wxChoicebook*>(wxWindow::FindWindowByName("book_for_helptext", list->GetParent()));
        ASSERT_NE(help, nullptr);
        // The choice control of the help book must be of the hidden kind, which leaves nothing to
        // pick from.
        selectorHidden = dynamic_cast<Halvorn::HalvornHiddenChoiceControl*>(help->GetChoiceCtrl()) != nullptr;
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  });
  // No confirmation may appear either. The text after << is evaluated only on failure, so front()
  // is not called on an empty list.
  EXPECT_TRUE(shown.empty()) << shown.front();
  EXPECT_EQ(rows, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(ResponseNames(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(selectorHidden);
}

// Another model picked on a device's page makes the device's responses anew
// once the researcher agrees to lose the old ones; declined, the page keeps
// its model and the responses stay.
TEST_F(ParticipantInput, AnotherModelOfTheDeviceMakesItsResponsesAnew) {
  // Puts the button box in the place of the ordinary mouse device, so it is the second row of the
  // device list.
  QVPlugIn::LoadAll({[] { return std::make_unique<QVKeyboardInputPlugIn>(); },
                     [] { return std::make_unique<ButtonBoxPlugIn>(); }},
                    nullptr);
  QVPlugIn* box = QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(ButtonBoxPlugIn::kId);
  ASSERT_NE(box, nullptr);
  experiment.SetInputPluginIDsInUse({PLUGIN_KEYBOARD_INPUT});
  experiment.LoadInputPlugin(box, true);
  AddResponse("Red", ButtonBoxPlugIn::kId);
  AddResponse("Green", ButtonBoxPlugIn::kId);
  // Adding the two responses marked the experiment as modified again, so the flag is cleared once
  // more.
  experiment.Modify(false);
  // The first question is declined and the second accepted. Any further one would be declined and
  // would show up in the count of questions.
  const int answers[] = {wxID_NO, wxID_YES};
  size_t asked = 0;
  struct Seen {
    wxString model;
    std::vector<std::string> rows;
  };
  std::vector<Seen> seen;
  Open({
      [&](wxDialog* dialog) {
        // A click on the text shows the device's page and leaves its box checked.
        Click(Devices(dialog), 1, 60);
        ASSERT_TRUE(testkit::RunEventsUntil([&] { return ShownResponses(dialog) && ShownResponses(dialog)->GetCount() == 2; }));
        testkit::PumpEvents();
        auto* models = dynamic_cast<wxChoice*>(OnShownPage(dialog, "model"));
        ASSERT_NE(models, nullptr);
        for (int i = 0; i < 2; ++i) {
          testkit::ChooseEntry(models, "Four buttons");
          testkit::PumpEvents();
          // The list is looked up afresh in each round, so the rows are those shown after the
          // answer.
          seen.push_back({models->GetStringSelection(), Rows(ShownResponses(dialog))});
        }
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  }, [&](wxDialog* dialog) {
    if (!dynamic_cast<wxMessageDialogBase*>(dialog)) return static_cast<int>(wxID_OK);
    return asked < std::size(answers) ? answers[asked++] : static_cast<int>(wxID_NO);
  });
  // Both attempts ask about two responses: the first was declined, so Red and Green were still
  // there for the second.
  ASSERT_EQ(shown.size(), 2u);
  for (const std::string& question : shown)
    EXPECT_NE(question.find("Delete the 2 responses of \"Button Box\""), std::string::npos) << question;
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].model, "Two buttons");
  EXPECT_EQ(seen[0].rows, (std::vector<std::string>{"Red", "Green"}));
  EXPECT_EQ(seen[1].model, "Four buttons");
  // The new set for the accepted model is one response named after the device. The keyboard's A, B
  // and C are not touched.
  EXPECT_EQ(seen[1].rows, (std::vector<std::string>{"Button Box"}));
  EXPECT_EQ(ResponseNames(), (std::vector<std::string>{"A", "B", "C", "Button Box"}));
  EXPECT_TRUE(experiment.IsModified());
}

}  // namespace
