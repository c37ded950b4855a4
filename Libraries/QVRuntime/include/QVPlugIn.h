#pragma once
#include "IPlugInLoadProgressDisplay.h"

#include <wx/string.h>

namespace QuorvelSDK {
class QVSdkBaseInput;
}

namespace Quorvel {

// Plug-in ids of the engine's built-in plug-ins.
enum BuiltInPlugInId {
  PLUGIN_TEXT_EVENT = 1001,
  PLUGIN_PICTURE_EVENT = 1002,
  PLUGIN_KEYBOARD_INPUT = 2001,
};

// A loaded event or input plug-in.
class QVPlugIn {
 public:
  // Loads every plug-in before returning, reporting a text for each; false
  // when one or more failed to load.
  static bool LocateAll(IPlugInLoadProgressDisplay* display);
  static void DeleteAllObjects();
  static QVPlugIn* GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(int id);

  virtual ~QVPlugIn() = default;
  virtual wxString GetName() const = 0;
  virtual int GetID() const = 0;
  virtual bool IsInputPlugIn() const = 0;
  // Input plug-ins answer their kit object; event plug-ins answer null.
  virtual QuorvelSDK::QVSdkBaseInput* GetSdkBaseInputPtr() { return nullptr; }
};

}  // namespace Quorvel
