#pragma once
// The engine's built-in input plug-ins: the keyboard, and the mouse with
// on-screen regions.
#include "QVPlugIn.h"
#include "QVSdkInputPlugin.h"

#include <cstdint>
#include <memory>

namespace Quorvel {

// A key press as the data file records it.
struct KeyResponse {
  wxString key;
  long reactionTimeMs = 0;
};

class QVInputPlugIn : public QVPlugIn, public QuorvelSDK::QVSdkInputPlugin, public QuorvelSDK::ConfigPanelHelper {
 public:
  int GetPlugInKind() const override { return PLUGIN_KIND_INPUT; }
  QuorvelSDK::QVSdkInputPlugin* GetSdkBaseInputPtr() override { return this; }
  bool Load(wxString*) override { return true; }
  QuorvelSDK::ConfigPanelHelper* GetConfigPanelHelper() override { return this; }
  // The built-in devices keep no settings of their own: the panel only
  // follows the lock.
  void PreparePanel(wxWindow* panel, bool editable) override;
  void SavePanelValues(wxWindow*) override {}
  // Responses of the built-in devices can be correct together with those of
  // any other device.
  bool DoesResponseOfPlugInConflict(int) const override { return false; }
};

class QVKeyboardInputPlugIn : public QVInputPlugIn {
 public:
  QVKeyboardInputPlugIn();
  ~QVKeyboardInputPlugIn() override;

  wxString GetName() const override { return "Keyboard"; }
  int GetPlugInID() const override { return PLUGIN_KEYBOARD_INPUT; }
  // Loads its XRC resources ("dlg_edit_response", "panel_config",
  // "device_picture").
  bool Load(wxString* problem) override;
  wxXmlResource* GetResources() override { return m_resources.get(); }

  int GetResponseEditorCode() const override { return PLUGIN_KEYBOARD_INPUT; }
  boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper> GetEditResponseWindowHelper() override;
  wxWindow* CreateDevicePicturePage(wxWindow* parent) override;
  std::unique_ptr<QuorvelSDK::QVSdkBaseResponse> CreateResponse() const override;

  // Keys that only modify others do not answer an event.
  static bool IsResponseKey(int keyCode);
  // The key's name ("A", "7", "Space", "Return", ...) and the time from the
  // onset to the press, both in milliseconds of the clock that stamps key
  // presses (it wraps).
  KeyResponse Record(int keyCode, wxChar unicodeKey, std::uint32_t onsetMs, std::uint32_t pressedMs) const;
  // Whether a response editor may store the name: empty (any key), one
  // character, or a name Record gives.
  static bool IsValidKeyName(const wxString& name);

 protected:
  wxWindow* CreateConfigPanel(wxWindow* parent) override;

 private:
  std::unique_ptr<wxXmlResource> m_resources;
};

// Mouse buttons and on-screen regions; its responses are edited in the
// on-screen and mouse response editor.
class QVOnScreenMouseInputPlugIn : public QVInputPlugIn {
 public:
  wxString GetName() const override { return "Mouse and On-Screen Regions"; }
  wxString GetShortName() const override { return "Mouse"; }
  int GetPlugInID() const override { return PLUGIN_ONSCREEN_MOUSE_INPUT; }

  int GetResponseEditorCode() const override { return PLUGIN_ONSCREEN_MOUSE_INPUT; }
  boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper> GetEditResponseWindowHelper() override;
  wxWindow* CreateDevicePicturePage(wxWindow* parent) override;
  std::unique_ptr<QuorvelSDK::QVSdkBaseResponse> CreateResponse() const override;

 protected:
  wxWindow* CreateConfigPanel(wxWindow* parent) override;
};

}  // namespace Quorvel
