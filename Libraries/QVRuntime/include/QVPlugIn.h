#pragma once
#include "IPlugInLoadProgressDisplay.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

namespace QuorvelSDK {
class QVSdkBaseInput;
}

namespace Quorvel {

// Plug-in ids of the engine's built-in plug-ins.
enum BuiltInPlugInId {
  PLUGIN_TEXT_EVENT = 330,
  PLUGIN_PICTURE_EVENT = 300,
  PLUGIN_KEYBOARD_INPUT = 2001,
};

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

  virtual ~QVPlugIn() = default;
  virtual wxString GetName() const = 0;
  virtual int GetID() const = 0;
  virtual bool IsInputPlugIn() const = 0;
  // Input plug-ins answer their kit object; event plug-ins answer null.
  virtual QuorvelSDK::QVSdkBaseInput* GetSdkBaseInputPtr() { return nullptr; }

  // Makes the plug-in ready to work; false, with the reason, when it cannot.
  virtual bool Load(wxString* problem) = 0;
};

}  // namespace Quorvel
