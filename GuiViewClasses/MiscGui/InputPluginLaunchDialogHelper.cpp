/*
 * Turns the loaded input plug-ins and the remembered device ids into a list of choices, and turns
 * a chosen index back into plug-ins loaded into an experiment. The constructor takes the whole
 * snapshot; the other methods only read it. The choices follow the order of the plug-in list, so
 * an index below the plug-in count means that plug-in, and the index equal to the count means the
 * remembered set, if that has two or more devices.
 */
#include "GuiViewClasses/MiscGui/InputPluginLaunchDialogHelper.h"

#include "GeneralAppHelpers.h"
#include "QVExperiment.h"
#include "QVPlugIn.h"

#include <wx/config.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cmath>

namespace Quorvel {

namespace {

// The remembered ids live at the root, whatever group the caller is in.
std::vector<double> ReadRememberedInputSet() {
  std::vector<double> values;
  wxConfigBase* config = wxConfigBase::Get(true);
  if (!config) return values;
  // The config object is shared by the program, so its current group is put back after the read.
  // Otherwise later relative reads elsewhere would look in the root.
  const wxString previousPath = config->GetPath();
  config->SetPath("/");
  Halvorn::GeneralAppHelpers::GetFloatArrayPreferenceValue(config, "most_recent_input_set", values);
  config->SetPath(previousPath);
  return values;
}

}  // namespace

InputPluginLaunchDialogHelper::InputPluginLaunchDialogHelper() {
  QVPlugIn::GetPlugInsList(m_inputPlugIns, PLUGIN_KIND_INPUT);
  for (QVPlugIn* plugIn : m_inputPlugIns) m_choices.push_back(plugIn->GetName());

  for (double value : ReadRememberedInputSet()) {
    // The ids are stored as floating-point numbers. Converting NaN, an infinity or a value beyond
    // the range of int is undefined, so such values are dropped first; 2.0e9 lies just below the
    // int limit of 2147483647.
    if (!std::isfinite(value) || std::fabs(value) > 2.0e9) continue;
    // An id that no longer matches a plug-in is left out, so the set can shrink. If two ids were
    // stored and one is unknown, a single device remains and no combined entry is added.
    if (QVPlugIn* plugIn =
            QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(static_cast<int>(std::trunc(value))))
      m_lastKnownSet.push_back(plugIn);
  }

  if (HasLastKnownSetupEntry()) {
    wxString label = _("Last Known Setup (");
    for (size_t i = 0; i < m_lastKnownSet.size(); ++i) {
      if (i > 0) label += ", ";
      label += m_lastKnownSet[i]->GetShortName();
    }
    m_choices.push_back(label + ")");
  }
}

// With three plug-ins and a remembered pair the result is 3, the index of the combined entry. A
// single remembered device is looked up by id in the plug-in list, and with nothing remembered the
// first entry is chosen.
int InputPluginLaunchDialogHelper::GetInitialSelection() const {
  if (m_lastKnownSet.empty()) return 0;
  if (HasLastKnownSetupEntry()) return static_cast<int>(m_inputPlugIns.size());
  const int id = m_lastKnownSet.front()->GetPlugInID();
  for (size_t i = 0; i < m_inputPlugIns.size(); ++i)
    if (m_inputPlugIns[i]->GetPlugInID() == id) return static_cast<int>(i);
  return -1;
}

bool InputPluginLaunchDialogHelper::HasLastKnownSetupConflict() const {
  wxString conflicts;
  for (QVPlugIn* plugIn : m_lastKnownSet) {
    // Each device is checked against the whole set; the first one that leaves any text in
    // `conflicts` settles the answer.
    plugIn->CheckForConflictsAgainstGivenList(conflicts, m_lastKnownSet);
    if (!conflicts.empty()) return true;
  }
  return false;
}

void InputPluginLaunchDialogHelper::CommitPluginSelection(int index, QVExperiment* experiment,
                                                          bool skipDefaultResponses) const {
  if (!experiment) return;
  if (m_inputPlugIns.empty()) {
    wxLogError(_("Missing Quorvel input device."));
    return;
  }
  const int count = static_cast<int>(m_inputPlugIns.size());
  // An index that fits neither a plug-in nor an existing combined entry, such as the -1 that
  // GetInitialSelection can return, is logged and falls back to the first plug-in. The list is
  // known not to be empty here because of the check above.
  if (index >= 0 && index < count) {
    experiment->LoadInputPlugin(m_inputPlugIns[index], skipDefaultResponses);
  } else if (index == count && HasLastKnownSetupEntry()) {
    for (QVPlugIn* plugIn : m_lastKnownSet) experiment->LoadInputPlugin(plugIn, skipDefaultResponses);
  } else {
    wxLogError(_("Unknown selection. Choosing first available input device."));
    experiment->LoadInputPlugin(m_inputPlugIns.front(), skipDefaultResponses);
  }
}

}  // namespace Quorvel
