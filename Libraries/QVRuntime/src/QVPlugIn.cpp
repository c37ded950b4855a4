/*
 * Keeps the process-wide list of loaded plug-ins and answers questions about it. LocateAll hands
 * the built-in factories to LoadAll, which empties the list and then stores the plug-ins whose
 * Load succeeds, in factory order. The lookups, the lists by kind and the check against ids in use
 * read that same list. It owns the plug-ins and gives out plain pointers, so LoadAll and
 * DeleteAllObjects leave earlier pointers dangling.
 */
#include "QVPlugIn.h"

#include "QVEventPlugIns.h"
#include "QVInputPlugIns.h"

#include "GeneralAppHelpers.h"

#include <wx/config.h>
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
  return LoadAll({MakeFactory<QVPictureEventPlugIn>(), MakeFactory<QVAudioEventPlugIn>(),
                  MakeFactory<QVMovieEventPlugIn>(), MakeFactory<QVTextEventPlugIn>(), MakeFactory<QVSprEventPlugIn>(),
                  MakeFactory<QVRsvpEventPlugIn>(), MakeFactory<QVDigitalOutputEventPlugIn>(),
                  MakeFactory<QVKeyboardInputPlugIn>(), MakeFactory<QVOnScreenMouseInputPlugIn>()},
                 display);
}

// A plug-in that fails to load is logged and destroyed at the end of its turn, and the loop goes
// on. False therefore means that some are missing, not that none loaded.
bool QVPlugIn::LoadAll(const std::vector<Factory>& factories, IPlugInLoadProgressDisplay* display) {
  DeleteAllObjects();
  bool allLoaded = true;
  for (const Factory& make : factories) {
    std::unique_ptr<QVPlugIn> plugIn = make();
    // GetName runs before Load here, so it has to work on a plug-in that is not loaded yet.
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
    if (plugIn->GetPlugInID() == id) return plugIn.get();
  return nullptr;
}

// Appends without clearing, so a caller can gather several kinds in one list.
void QVPlugIn::GetPlugInsList(std::vector<QVPlugIn*>& list, int kind) {
  for (const auto& plugIn : LoadedPlugIns())
    if (plugIn->GetPlugInKind() == kind) list.push_back(plugIn.get());
}

void QVPlugIn::GetPlugInsList_SkippingObsoleteDLLs(std::vector<QVPlugIn*>& list, int kind) {
  for (const auto& plugIn : LoadedPlugIns())
    if (plugIn->GetPlugInKind() == kind && !plugIn->IsObsolete()) list.push_back(plugIn.get());
}

QuorvelSDK::QVSdkEventPlugin* QVPlugIn::GetSdkBaseEventPtr(int id) {
  QVPlugIn* plugIn = GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(id);
  return plugIn ? plugIn->GetSdkBaseEventPtr() : nullptr;
}

void QVPlugIn::WriteUsedPluginsToConfig(const std::vector<int>& ids) {
  const std::vector<double> values(ids.begin(), ids.end());
  Halvorn::GeneralAppHelpers::SetFloatArrayPreferenceValue(wxConfigBase::Get(), "/most_recent_input_set", values);
}

// The parent counts only for a call that creates the panel; while m_configPanel holds one, that
// one is returned.
wxWindow* QVPlugIn::GetConfigPanel(wxWindow* parent) {
  if (!m_configPanel) m_configPanel = CreateConfigPanel(parent);
  return m_configPanel.get();
}

// Both sides are asked, because one plug-in may report a clash the other does not. A plug-in
// without an input part conflicts with nothing.
bool QVPlugIn::ConflictsWith(QVPlugIn& other) {
  QuorvelSDK::QVSdkInputPlugin* mine = GetSdkBaseInputPtr();
  QuorvelSDK::QVSdkInputPlugin* theirs = other.GetSdkBaseInputPtr();
  if (!mine || !theirs) return false;
  return mine->DoesResponseOfPlugInConflict(other.GetPlugInID()) ||
         theirs->DoesResponseOfPlugInConflict(GetPlugInID());
}

// Names are added to the text passed in: with "A" already there and B clashing, it becomes "A, B".
// The result tells only whether this call found a clash.
bool QVPlugIn::CheckForConflictsAgainstGivenList(wxString& conflicts, const std::vector<QVPlugIn*>& list) {
  bool found = false;
  for (QVPlugIn* other : list) {
    if (!other || other == this || !ConflictsWith(*other)) continue;
    if (!conflicts.empty()) conflicts += ", ";
    conflicts += other->GetName();
    found = true;
  }
  return found;
}

bool QVPlugIn::DoesThisPluginConflictWithSome_LOADED_and_USED_Plugin(wxString& conflicts,
                                                                     const std::vector<int>& idsInUse) {
  std::vector<QVPlugIn*> inUse;
  for (int id : idsInUse)
    if (QVPlugIn* plugIn = GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(id)) inUse.push_back(plugIn);
  return CheckForConflictsAgainstGivenList(conflicts, inUse);
}

}  // namespace Quorvel
