#include "QVPlugIn.h"

#include "QVEventPlugIns.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace Quorvel {

namespace {

std::vector<std::unique_ptr<QVPlugIn>>& LoadedPlugIns() {
  static std::vector<std::unique_ptr<QVPlugIn>> plugIns;
  return plugIns;
}

template <typename PlugIn>
QVPlugIn::Factory MakeFactory() {
  return [] { return std::unique_ptr<QVPlugIn>(new PlugIn); };
}

}  // namespace

bool QVPlugIn::LocateAll(IPlugInLoadProgressDisplay* display) {
  return LoadAll({MakeFactory<QVTextEventPlugIn>(), MakeFactory<QVPictureEventPlugIn>(),
                  MakeFactory<QVKeyboardInputPlugIn>()},
                 display);
}

bool QVPlugIn::LoadAll(const std::vector<Factory>& factories, IPlugInLoadProgressDisplay* display) {
  DeleteAllObjects();
  bool allLoaded = true;
  for (const Factory& make : factories) {
    std::unique_ptr<QVPlugIn> plugIn = make();
    if (display) display->ShowProgressMessage(wxString::Format(_("Loading plug-in: %s..."), plugIn->GetName()));
    wxString problem;
    if (plugIn->Load(&problem)) {
      LoadedPlugIns().push_back(std::move(plugIn));
    } else {
      allLoaded = false;
      wxLogError(_("The plug-in \"%s\" could not be loaded: %s"), plugIn->GetName(), problem);
    }
  }
  return allLoaded;
}

void QVPlugIn::DeleteAllObjects() { LoadedPlugIns().clear(); }

QVPlugIn* QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(int id) {
  for (const auto& plugIn : LoadedPlugIns())
    if (plugIn->GetID() == id) return plugIn.get();
  return nullptr;
}

}  // namespace Quorvel
