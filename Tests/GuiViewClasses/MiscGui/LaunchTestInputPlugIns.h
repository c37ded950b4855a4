#pragma once
// Input plug-ins for the launch dialogs' tests: the engine's mouse device
// (2250) and a touch screen (2411) whose responses cannot be correct
// together with mouse clicks.
#include "QVEventPlugIns.h"
#include "QVInputPlugIns.h"
#include "QVPlugIn.h"

#include <memory>

namespace launchtest {

class TouchScreenPlugIn : public Quorvel::QVOnScreenMouseInputPlugIn {
 public:
  wxString GetName() const override { return "Touch Screen Regions"; }
  wxString GetShortName() const override { return "Touch"; }
  int GetPlugInID() const override { return 2411; }
  int GetResponseEditorCode() const override { return 2411; }
  bool DoesResponseOfPlugInConflict(int other) const override {
    return other == Quorvel::PLUGIN_ONSCREEN_MOUSE_INPUT;
  }
};

// Loads the two devices and the text event plug-in in place of the engine's own.
inline bool LoadMouseAndTouch() {
  return Quorvel::QVPlugIn::LoadAll({[] { return std::make_unique<Quorvel::QVTextEventPlugIn>(); },
                                     [] { return std::make_unique<Quorvel::QVOnScreenMouseInputPlugIn>(); },
                                     [] { return std::make_unique<TouchScreenPlugIn>(); }},
                                    nullptr);
}

}  // namespace launchtest
