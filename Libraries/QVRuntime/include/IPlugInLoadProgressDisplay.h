#pragma once
#include <wx/string.h>

namespace Quorvel {

// Receives the engine's plug-in loading texts, on the GUI thread.
class IPlugInLoadProgressDisplay {
 public:
  virtual void ShowProgressMessage(const wxString& text) = 0;
  virtual ~IPlugInLoadProgressDisplay() = default;
};

}  // namespace Quorvel
