#pragma once
// What the program and an input plug-in know of each other: the plug-in, its
// responses' device settings, and the windows that edit them.
#include <QtGlobal>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <boost/shared_ptr.hpp>
#include <memory>

class QByteArray;
class wxWindow;

namespace QuorvelSDK {

// The device settings of one response, made by its input plug-in.
class QVSdkBaseResponse {
 public:
  virtual ~QVSdkBaseResponse() = default;
  virtual int GetPlugInID() const = 0;
  virtual std::unique_ptr<QVSdkBaseResponse> Clone() const = 0;
  // The settings as the document keeps them; unreadable bytes leave the
  // defaults in place.
  virtual QByteArray Save() const = 0;
  virtual void Restore(const QByteArray& bytes) = 0;

  // The id that stands for a response whose key or action is not defined;
  // negative, so no response element has it, and the same in every run.
  static int GetUniqueIdForUndefined();
};

// A key of the keyboard.
class QVSdkKeyResponse : public QVSdkBaseResponse {
 public:
  explicit QVSdkKeyResponse(int plugInId) : m_plugInId(plugInId) {}
  int GetPlugInID() const override { return m_plugInId; }
  std::unique_ptr<QVSdkBaseResponse> Clone() const override { return std::make_unique<QVSdkKeyResponse>(*this); }
  QByteArray Save() const override;
  void Restore(const QByteArray& bytes) override;

  // The key as the data file names it ("A", "Space", ...); empty: any key.
  const wxString& GetKeyName() const { return m_key; }
  void SetKeyName(const wxString& key) { m_key = key; }

 private:
  int m_plugInId;
  wxString m_key;
};

// An on-screen region entered or left, or a mouse button pressed or released.
class QVSdkOnScreenResp : public QVSdkBaseResponse {
 public:
  enum ButtonState { BUTTON_PRESSED = 1, BUTTON_RELEASED = 2 };
  enum PositionKind { POSITION_ANYWHERE = 0, POSITION_OF_STIMULUS = 1, POSITION_SPECIFIC_AREA = 2 };

  explicit QVSdkOnScreenResp(int plugInId) : m_plugInId(plugInId) {}
  int GetPlugInID() const override { return m_plugInId; }
  std::unique_ptr<QVSdkBaseResponse> Clone() const override { return std::make_unique<QVSdkOnScreenResp>(*this); }
  QByteArray Save() const override;
  void Restore(const QByteArray& bytes) override;

  // The key or action code (14 region, 255 any button, 1, 2, 4 a button).
  qint16 m_keyOrAction = 255;

  int GetButtonState() const { return m_buttonState; }
  void SetButtonState(int state) { m_buttonState = state; }
  int GetPositionKind() const { return m_positionKind; }
  void SetPositionKind(int kind) { m_positionKind = kind; }
  // x and y name the region's centre, not its top-left corner.
  wxRect GetBoundingRectForRegion_DisobeysWxConvention_X_Y_is_NOT_TopLeft() const { return m_region; }
  void SetBoundingRectForRegion(int x, int y, int width, int height) { m_region = wxRect(x, y, width, height); }

 private:
  int m_plugInId;
  int m_buttonState = BUTTON_PRESSED;
  int m_positionKind = POSITION_ANYWHERE;
  wxRect m_region{0, 0, 1, 1};
};

// A window that shows an on-screen response and takes it back.
class Interface_ResponseWindow {
 public:
  virtual ~Interface_ResponseWindow() = default;
  virtual void StoreWindowValuesOntoResponse(QVSdkOnScreenResp* response) = 0;
  virtual void ApplyResponseValuesToWindow(QVSdkOnScreenResp* response, bool onScreen) = 0;
};

// Puts a response's device settings into the response editor's window and
// reads them back.
class Interface_EditResponseWindowHelper {
 public:
  virtual ~Interface_EditResponseWindowHelper() = default;
  virtual void ApplyResponseToWindow(wxWindow& window, QVSdkBaseResponse& response) const = 0;
  // False, leaving the response alone, when the window's values are refused
  // (the helper has told the user why).
  virtual bool StoreWindowIntoResponse(const wxWindow& window, QVSdkBaseResponse& response) const = 0;
};

// Prepares and saves a plug-in's configuration panel.
class ConfigPanelHelper {
 public:
  virtual ~ConfigPanelHelper() = default;
  virtual void PreparePanel(wxWindow* panel, bool editable) = 0;
  virtual void SavePanelValues(wxWindow* panel) = 0;
};

// An input plug-in as the program sees it.
class QVSdkInputPlugin {
 public:
  virtual ~QVSdkInputPlugin() = default;
  // Which response editor edits the plug-in's responses (2250, 2411 and 2413:
  // the on-screen and mouse editor; any other: "dlg_edit_response").
  virtual int GetResponseEditorCode() const = 0;
  virtual boost::shared_ptr<Interface_EditResponseWindowHelper> GetEditResponseWindowHelper() = 0;
  virtual ConfigPanelHelper* GetConfigPanelHelper() = 0;
  // The device's picture, for a plug-in without XRC resources.
  virtual wxWindow* CreateDevicePicturePage(wxWindow* parent) = 0;
  // The settings of a new response of this plug-in.
  virtual std::unique_ptr<QVSdkBaseResponse> CreateResponse() const = 0;
  // True when a response of the input plug-in with that id cannot be a correct
  // response of an event together with one of this plug-in's responses.
  virtual bool DoesResponseOfPlugInConflict(int otherPlugInId) const = 0;
};

}  // namespace QuorvelSDK
