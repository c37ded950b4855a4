#pragma once
#include "IPlugInLoadProgressDisplay.h"

#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <vector>

class wxXmlResource;

namespace QuorvelSDK {
class QVSdkEventPlugin;
class QVSdkInputPlugin;
}  // namespace QuorvelSDK

namespace Quorvel {

// Plug-in ids of the engine's built-in plug-ins. An event plug-in's id is
// also the kind of the stimulus lists it presents.
enum BuiltInPlugInId {
  PLUGIN_PICTURE_EVENT = 300,
  PLUGIN_AUDIO_EVENT = 311,
  PLUGIN_MOVIE_EVENT = 320,
  PLUGIN_TEXT_EVENT = 330,
  PLUGIN_SPR_EVENT = 340,
  PLUGIN_RSVP_EVENT = 341,
  PLUGIN_DIGITAL_OUTPUT_EVENT = 1000,
  PLUGIN_KEYBOARD_INPUT = 2001,
  PLUGIN_ONSCREEN_MOUSE_INPUT = 2250,
};

// The kinds of plug-in lists.
enum PlugInKind { PLUGIN_KIND_EVENT = 1, PLUGIN_KIND_INPUT = 4 };

// A loaded event or input plug-in.
class QVPlugIn {
 public:
  using Factory = std::function<std::unique_ptr<QVPlugIn>()>;

  // Loads the engine's built-in plug-ins before returning, reporting a text
  // for each; false when one or more failed to load.
  static bool LocateAll(IPlugInLoadProgressDisplay* display);
  // Replaces the loaded plug-ins with those the factories make and that load;
  // each failure is logged as an error.
  static bool LoadAll(const std::vector<Factory>& factories, IPlugInLoadProgressDisplay* display);
  static void DeleteAllObjects();
  static QVPlugIn* GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(int id);
  // Appends the loaded plug-ins of that kind, in loading order.
  static void GetPlugInsList(std::vector<QVPlugIn*>& list, int kind);
  // The same without the plug-ins kept only to read old documents.
  static void GetPlugInsList_SkippingObsoleteDLLs(std::vector<QVPlugIn*>& list, int kind);
  // The kit side of the loaded event plug-in with that id; null when none.
  static QuorvelSDK::QVSdkEventPlugin* GetSdkBaseEventPtr(int id);
  // Remembers the input plug-ins in use for the launch dialogs, under
  // "/most_recent_input_set" of the preferences, as the kit's float array.
  static void WriteUsedPluginsToConfig(const std::vector<int>& ids);

  virtual ~QVPlugIn() = default;
  virtual wxString GetName() const = 0;
  // The name in lists of several plug-ins.
  virtual wxString GetShortName() const { return GetName(); }
  virtual int GetPlugInID() const = 0;
  virtual int GetPlugInKind() const = 0;
  virtual bool IsObsolete() const { return false; }
  // Event plug-ins answer their kit object; input plug-ins answer null.
  virtual QuorvelSDK::QVSdkEventPlugin* GetSdkBaseEventPtr() { return nullptr; }
  // Input plug-ins answer their kit object; event plug-ins answer null.
  virtual QuorvelSDK::QVSdkInputPlugin* GetSdkBaseInputPtr() { return nullptr; }
  // The plug-in's own XRC resources; null when it has none.
  virtual wxXmlResource* GetResources() { return nullptr; }

  // The configuration panel, made under `parent` on the first call (null for
  // a plug-in without one); the panel belongs to its parent.
  wxWindow* GetConfigPanel(wxWindow* parent);
  // The panel made earlier and still alive, or null.
  wxWindow* GetConfigPanelNoCreate() const { return m_configPanel.get(); }
  // The dialog that held the panel closes: the next GetConfigPanel makes a new one.
  virtual void OnCloseConfigDlg() { m_configPanel = nullptr; }

  // Appends to `conflicts` (", " between names) each plug-in of the list,
  // this one excepted, whose responses conflict with this plug-in's; true
  // when it appended any.
  bool CheckForConflictsAgainstGivenList(wxString& conflicts, const std::vector<QVPlugIn*>& list);
  // The same against the loaded plug-ins among the ids in use.
  bool DoesThisPluginConflictWithSome_LOADED_and_USED_Plugin(wxString& conflicts, const std::vector<int>& idsInUse);

  // Makes the plug-in ready to work; false, with the reason, when it cannot.
  virtual bool Load(wxString* problem) = 0;

 protected:
  virtual wxWindow* CreateConfigPanel(wxWindow*) { return nullptr; }

 private:
  bool ConflictsWith(QVPlugIn& other);
  wxWeakRef<wxWindow> m_configPanel;
};

}  // namespace Quorvel
