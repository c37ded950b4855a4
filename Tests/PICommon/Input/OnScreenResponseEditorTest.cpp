// The on-screen and mouse response editor, opened through the response
// launcher with the mouse device's helper, as the participant-input dialog
// opens it.
#include "GuiViewClasses/DialogClasses/EditorTestSupport.h"

#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "PICommon/Input/GUIDialogOnScreenResponse.h"
#include "QVPlugIn.h"
#include "QVPresenter.h"
#include "QVResponse.h"
#include "QVSdkInputPlugin.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

using namespace Quorvel;
using namespace editortest;
using Dialog = GUIDialogOnScreenResponse;

namespace {

// Gives each test its own experiment and owner window, with the mouse plug-in as the source of new
// responses. AddResponse stores a starting state, Launch runs the editor on it, and Settings reads
// back what the editor stored.
class OnScreenEditor : public testing::Test {
 protected:
  void SetUp() override {
    // Plug-ins must be located before the lookup by ID below. A failed assertion here keeps the
    // test body from running with a null plug-in.
    ASSERT_TRUE(QVPlugIn::LocateAll(nullptr));
    mouse = QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(PLUGIN_ONSCREEN_MOUSE_INPUT);
    ASSERT_NE(mouse, nullptr);
    QVResponse::SetNewSDKResponsePlugInID(PLUGIN_ONSCREEN_MOUSE_INPUT);
    screen = QuorvelSDK::GetPresenter()->GetDisplayRect().GetSize();
  }
  // The default plug-in is set through a static function and so outlives the fixture. Putting the
  // keyboard back keeps later tests from creating mouse responses.
  void TearDown() override { QVResponse::SetNewSDKResponsePlugInID(PLUGIN_KEYBOARD_INPUT); }

  // Adds a response whose SDK settings the caller fills in. The settings are changed on a separate
  // SDK object, so they reach the response only through TakeSdkResponse. The reference cast throws
  // std::bad_cast if that object is of another type.
  QVResponse* AddResponse(const char* name, const std::function<void(QuorvelSDK::QVSdkOnScreenResp&)>& settings) {
    auto* response = new QVResponse(&experiment);
    response->SetName(name);
    auto sdk = response->CreateSdkResponse();
    settings(dynamic_cast<QuorvelSDK::QVSdkOnScreenResp&>(*sdk));
    response->TakeSdkResponse(*sdk);
    experiment.GetElementsOfType(QVElementType_Response)->InsertElement(response, -1);
    return response;
  }
  // Returns a copy, because the SDK object it is read from lasts only as long as this function.
  static QuorvelSDK::QVSdkOnScreenResp Settings(const QVResponse& response) {
    auto sdk = response.CreateSdkResponse();
    return dynamic_cast<QuorvelSDK::QVSdkOnScreenResp&>(*sdk);
  }

  // Opens the editor on `row` (creating with -1) and runs the steps in it.
  bool Launch(int row, std::vector<std::function<void(Dialog*)>> steps) {
    // A row of -1 asks for a new response and is no place in the list, so Fill gets 0 instead.
    owner.Fill(experiment, QVElementType_Response, std::max(row, 0));
    // Has to be in place before the launch below, which opens the dialogs it answers. Message
    // boxes get OK at once; any other dialog must be the response editor, and the steps are run on
    // that.
    testkit::ModalDialogRecorder driver([&](wxDialog* dialog) {
      if (dynamic_cast<wxMessageDialogBase*>(dialog)) return static_cast<int>(wxID_OK);
      auto* editor = dynamic_cast<Dialog*>(dialog);
      EXPECT_NE(editor, nullptr);
      std::vector<std::function<void()>> bound;
      // Editor and step are captured by value, so the bound step does not depend on the loop
      // variable that is gone after each pass.
      for (auto& step : steps) bound.push_back([editor, step] { step(editor); });
      DriveModal(dialog, bound);
      return static_cast<int>(wxID_NONE);
    });
    QuorvelSDK::QVSdkInputPlugin* input = mouse->GetSdkBaseInputPtr();
    // The result tells the tests how the editor was left: they expect true after OK and false
    // after Cancel. A negative row also sets the argument that asks for creation.
    return FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVResponse>(
        nullptr, &experiment, owner.list, row < 0, false, input->GetResponseEditorCode(), 0,
        input->GetEditResponseWindowHelper());
  }

  // Gives null both when the dialog has no window with this ID and when that window is of another
  // class.
  template <class T>
  static T* Control(wxWindow* dialog, int id) {
    return dynamic_cast<T*>(dialog->FindWindow(id));
  }
  static wxRadioButton* Radio(wxWindow* dialog, int id) { return Control<wxRadioButton>(dialog, id); }
  static wxSpinCtrl* Spin(wxWindow* dialog, int id) { return Control<wxSpinCtrl>(dialog, id); }

  QVExperiment experiment;
  OwnerFrame owner;
  QVPlugIn* mouse = nullptr;
  wxSize screen;
};

// A region response opens in on-screen mode: never "anywhere", sizes kept on
// the screen; a click into a coordinate chooses the specific area, and OK
// stores the four values.
TEST_F(OnScreenEditor, OnScreenModeKeepsTheRegionOnTheScreen) {
  // The stored values are ones this mode does not accept: a position of "anywhere", a width of 0
  // and a height of 100000. The checks below expect the editor to open with automatic position,
  // width 1 and the height of the screen.
  QVResponse* region = AddResponse("Target", [](QuorvelSDK::QVSdkOnScreenResp& sdk) {
    sdk.m_keyOrAction = Dialog::CODE_AREA_OF_INTEREST;
    sdk.SetPositionKind(QuorvelSDK::QVSdkOnScreenResp::POSITION_ANYWHERE);
    sdk.SetBoundingRectForRegion(0, 0, 0, 100000);
  });
  testkit::LogRecorder log;
  EXPECT_TRUE(Launch(0, {
      [&](Dialog* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "On-Screen Response");
        EXPECT_TRUE(dialog->IsOnScreenMode());
        auto* choice = Control<wxChoice>(dialog, Dialog::ID_KEY_OR_ACTION);
        ASSERT_EQ(choice->GetCount(), 1u);
        EXPECT_EQ(choice->GetStringSelection(), "Enter/Exit AOI (raw data)");
        EXPECT_FALSE(Control<wxChoice>(dialog, Dialog::ID_BUTTON_STATE)->IsShown());
        EXPECT_TRUE(Radio(dialog, Dialog::ID_AUTOMATIC)->GetValue());
        EXPECT_FALSE(Radio(dialog, Dialog::ID_ANYWHERE)->GetValue());
        EXPECT_FALSE(Radio(dialog, Dialog::ID_ANYWHERE)->IsEnabled());
        EXPECT_FALSE(Radio(dialog, Dialog::ID_SPECIFIC_AREA)->GetValue());
        EXPECT_EQ(Spin(dialog, Dialog::ID_WIDTH)->GetValue(), 1);
        EXPECT_EQ(Spin(dialog, Dialog::ID_HEIGHT)->GetValue(), screen.y);
        // Coordinates may lie beyond the screen by a limited amount. On a screen of 1920 by 1080,
        // the lowest X is 1 - 3840 = -3839 and the highest Y is 2160 - 1 = 2159.
        EXPECT_EQ(Spin(dialog, Dialog::ID_X)->GetMin(), 1 - 2 * screen.x);
        EXPECT_EQ(Spin(dialog, Dialog::ID_Y)->GetMax(), 2 * screen.y - 1);

        wxSpinCtrl* y = Spin(dialog, Dialog::ID_Y);
        // The window system places the dialog and gives it the focus first.
        testkit::RunEventsUntil([&] { return NameField(dialog)->HasFocus(); }, std::chrono::milliseconds(2000));
        wxUIActionSimulator input;
        // The simulator works in screen coordinates, so the point inside the control has to be
        // converted. It lies 20 pixels from the left edge, at half the height.
        input.MouseMove(y->ClientToScreen(wxPoint(20, y->GetSize().y / 2)));
        input.MouseClick();
        // The click arrives as an ordinary input event, so events must run before the radio button
        // can change.
        testkit::RunEventsUntil([&] { return Radio(dialog, Dialog::ID_SPECIFIC_AREA)->GetValue(); },
                                std::chrono::milliseconds(2000));
        EXPECT_TRUE(Radio(dialog, Dialog::ID_SPECIFIC_AREA)->GetValue());
        EXPECT_FALSE(Radio(dialog, Dialog::ID_AUTOMATIC)->GetValue());

        // The values include a negative X and a Y at the far end, -2159 on a screen 1080 high.
        // They must come back unchanged below, which shows that positions partly or wholly off the
        // screen are kept.
        Spin(dialog, Dialog::ID_X)->SetValue(-30);
        Spin(dialog, Dialog::ID_Y)->SetValue(1 - 2 * screen.y);
        Spin(dialog, Dialog::ID_WIDTH)->SetValue(200);
        Spin(dialog, Dialog::ID_HEIGHT)->SetValue(80);
        Press(dialog->FindWindow(wxID_OK));
      },
  }));
  // Read only after Launch has returned, since pressing OK is what stores the values in the
  // response.
  const QuorvelSDK::QVSdkOnScreenResp stored = Settings(*region);
  EXPECT_EQ(stored.m_keyOrAction, Dialog::CODE_AREA_OF_INTEREST);
  EXPECT_EQ(stored.GetPositionKind(), QuorvelSDK::QVSdkOnScreenResp::POSITION_SPECIFIC_AREA);
  EXPECT_EQ(stored.GetBoundingRectForRegion_DisobeysWxConvention_X_Y_is_NOT_TopLeft(),
            wxRect(-30, 1 - 2 * screen.y, 200, 80));
  EXPECT_TRUE(log.records.empty());
}

// A new response opens in mouse mode with every position open to choice; the
// button and its state are stored, and no region without the specific area.
TEST_F(OnScreenEditor, NewMouseResponseStoresButtonAndState) {
  testkit::LogRecorder log;
  // The experiment starts without responses, so the one found afterwards must have come from this
  // dialog.
  EXPECT_TRUE(Launch(-1, {
      [&](Dialog* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "Mouse Response");
        EXPECT_FALSE(dialog->IsOnScreenMode());
        for (int id : {Dialog::ID_ANYWHERE, Dialog::ID_AUTOMATIC, Dialog::ID_SPECIFIC_AREA})
          EXPECT_TRUE(Radio(dialog, id)->IsEnabled()) << id;
        EXPECT_TRUE(Radio(dialog, Dialog::ID_ANYWHERE)->GetValue());
        auto* choice = Control<wxChoice>(dialog, Dialog::ID_KEY_OR_ACTION);
        EXPECT_EQ(choice->GetCount(), 4u);
        EXPECT_EQ(choice->GetStringSelection(), "Any mouse button");
        EXPECT_TRUE(Control<wxChoice>(dialog, Dialog::ID_BUTTON_STATE)->IsShown());
        choice->SetStringSelection("Right Button");
        Control<wxChoice>(dialog, Dialog::ID_BUTTON_STATE)->SetStringSelection("Released");
        // Sets a width without choosing the specific area. The position therefore stays
        // "anywhere", and the stored region is expected to be (0, 0, 1, 1), with the 50 dropped.
        Spin(dialog, Dialog::ID_WIDTH)->SetValue(50);
        NameField(dialog)->SetValue("Right release");
        Press(dialog->FindWindow(wxID_OK));
      },
  }));
  QVElementsList* responses = experiment.GetElementsOfType(QVElementType_Response);
  // Stops the test here if nothing was created, before the first element is used.
  ASSERT_EQ(responses->GetCount(), 1);
  auto* created = static_cast<QVResponse*>(responses->GetAt(0));
  EXPECT_EQ(created->GetName(), "Right release");
  EXPECT_EQ(created->GetPlugInID(), PLUGIN_ONSCREEN_MOUSE_INPUT);
  const QuorvelSDK::QVSdkOnScreenResp stored = Settings(*created);
  EXPECT_EQ(stored.m_keyOrAction, Dialog::CODE_RIGHT);
  EXPECT_EQ(stored.GetButtonState(), QuorvelSDK::QVSdkOnScreenResp::BUTTON_RELEASED);
  EXPECT_EQ(stored.GetPositionKind(), QuorvelSDK::QVSdkOnScreenResp::POSITION_ANYWHERE);
  EXPECT_EQ(stored.GetBoundingRectForRegion_DisobeysWxConvention_X_Y_is_NOT_TopLeft(), wxRect(0, 0, 1, 1));
  EXPECT_TRUE(log.records.empty());
}

// A stored code the mode does not offer is reported when editing and shown
// as the first item; a button state out of range shows as pressed.
TEST_F(OnScreenEditor, UnknownCodeIsReportedAndTheFirstItemShown) {
  // Neither value has an item in the editor: 7 is no offered code and 9 is no button state. Both
  // lists must fall back to index 0, but only the code is checked for a logged error.
  AddResponse("Odd", [](QuorvelSDK::QVSdkOnScreenResp& sdk) {
    sdk.m_keyOrAction = 7;
    sdk.SetButtonState(9);
  });
  testkit::LogRecorder log;
  // False is the expected result because the step leaves with Cancel. The error must be logged all
  // the same, so it cannot depend on storing the response.
  EXPECT_FALSE(Launch(0, {
      [&](Dialog* dialog) {
        EXPECT_EQ(Control<wxChoice>(dialog, Dialog::ID_KEY_OR_ACTION)->GetSelection(), 0);
        EXPECT_EQ(Control<wxChoice>(dialog, Dialog::ID_BUTTON_STATE)->GetSelection(), 0);
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  }));
  EXPECT_TRUE(log.Has(wxLOG_Error, "Unable to locate key/action 7 in GUI."));
}

}  // namespace
