#pragma once
// The response editor of the mouse and on-screen region devices, built in
// code: the key or action, the button state and where on the screen the
// response counts. The device's helper puts its response object into this
// window and takes it back through Interface_ResponseWindow.
#include "GuiViewClasses/DialogClasses/QVEditResponseDlg.h"

#include "QVSdkInputPlugin.h"

class wxChoice;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBoxSizer;
class wxStaticText;

namespace Quorvel {

class GUIDialogOnScreenResponse : public QVEditResponseDlg, public QuorvelSDK::Interface_ResponseWindow {
 public:
  enum {
    ID_NAME_LABEL = 10002,
    ID_NAME_TEXT = 10003,
    ID_KEY_OR_ACTION = 10004,
    ID_BUTTON_STATE = 10005,
    ID_SPECIFIC_AREA = 10006,
    ID_ANYWHERE = 10008,
    ID_AUTOMATIC = 10011,
    ID_HEIGHT = 10019,
    ID_WIDTH = 10024,
    ID_Y = 10026,
    ID_X = 10027,
  };
  // Codes of the key/action choice.
  enum { CODE_AREA_OF_INTEREST = 14, CODE_ANY_BUTTON = 255, CODE_LEFT = 1, CODE_MIDDLE = 2, CODE_RIGHT = 4 };

  GUIDialogOnScreenResponse(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                            bool keepInserting,
                            boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper> helper, wxWindowID id,
                            const wxString& title, const wxPoint& pos, const wxSize& size, long style);

  // Created without a parent window, as the layout-loaded editors are.
  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);

  // Interface_ResponseWindow
  void ApplyResponseValuesToWindow(QuorvelSDK::QVSdkOnScreenResp* response, bool onScreen) override;
  void StoreWindowValuesOntoResponse(QuorvelSDK::QVSdkOnScreenResp* response) override;
  void StoreKeyOrActionOntoResponseObj(QuorvelSDK::QVSdkOnScreenResp* response);

  bool IsOnScreenMode() const { return m_onScreen; }

  static wxBitmap GetBitmapResource(const wxString& name);
  static wxIcon GetIconResource(const wxString& name);
  static bool ShowToolTips() { return true; }

 private:
  void Init();
  void CreateControls();
  void SetUpOnScreenMode();
  void SetUpMouseMode();
  void EnableRegionSpins(bool enable);
  void SelectSpecificAreaIfEnabled();
  // The presentation screen's size, never below 1 by 1.
  static wxSize PresentationScreenSize();

  void OnKeyOrActionChoice(wxCommandEvent& event);
  void OnRegionSpin(wxSpinEvent& event);
  void OnRegionText(wxCommandEvent& event);
  void OnIdleWatchFocus(wxIdleEvent& event);

  wxStaticText* m_exampleText = nullptr;
  wxStaticBoxSizer* m_actionBox = nullptr;
  wxStaticText* m_consistsOfText = nullptr;
  wxChoice* m_keyOrAction = nullptr;
  wxStaticText* m_beingText = nullptr;
  wxChoice* m_buttonState = nullptr;
  wxRadioButton* m_anywhere = nullptr;
  wxRadioButton* m_automatic = nullptr;
  wxRadioButton* m_specific = nullptr;
  wxSpinCtrl* m_x = nullptr;
  wxSpinCtrl* m_y = nullptr;
  wxSpinCtrl* m_width = nullptr;
  wxSpinCtrl* m_height = nullptr;
  wxWindow* m_lastFocused = nullptr;
  bool m_onScreen = false;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
