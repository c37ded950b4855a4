#pragma once
// The input-device choice of the launch dialogs: one entry per loaded input
// plug-in and, when the preferences remember two or more devices used
// together, a last entry standing for that whole set.
#include <wx/string.h>

#include <vector>

namespace Quorvel {

class QVExperiment;
class QVPlugIn;

class InputPluginLaunchDialogHelper {
 public:
  // Reads the loaded input plug-ins and the remembered set now; later
  // changes are not seen.
  InputPluginLaunchDialogHelper();

  const std::vector<wxString>& GetChoices() const { return m_choices; }
  int GetLastKnownSetupCount() const { return static_cast<int>(m_lastKnownSet.size()); }
  // The entry to select first; -1 when the one remembered device is not an
  // input plug-in.
  int GetInitialSelection() const;
  bool HasLastKnownSetupConflict() const;
  // Loads the device or devices of the entry into the experiment.
  void CommitPluginSelection(int index, QVExperiment* experiment, bool skipDefaultResponses) const;

 private:
  bool HasLastKnownSetupEntry() const { return m_lastKnownSet.size() >= 2; }

  std::vector<wxString> m_choices;
  std::vector<QVPlugIn*> m_inputPlugIns;
  std::vector<QVPlugIn*> m_lastKnownSet;
};

}  // namespace Quorvel
