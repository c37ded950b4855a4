#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace Quorvel {

class QVExperiment;
class QVRunOptions;

// Sets up one run of an experiment: participant, participant group and
// whether the data are saved. Both run buttons end it with OK.
class QVRunDlg : public wxDialog {
 public:
  enum { ID_RUN = 10011, ID_RUN_WITH_CALIBRATION = 10012 };

  QVRunDlg(wxWindow* parent, QVExperiment* experiment, QVRunOptions* options, wxWindowID id, const wxString& title,
           const wxPoint& pos, const wxSize& size, long style);

 private:
  void OnRun(wxCommandEvent& event);
  void TransferToRunOptions(bool skipCalibration);

  QVExperiment* m_experiment;
  QVRunOptions* m_options;
  wxTextCtrl* m_participant = nullptr;
  wxChoice* m_group = nullptr;
  wxCheckBox* m_save = nullptr;
  wxTextCtrl* m_dataFile = nullptr;
  std::vector<int> m_groupIds;
};

}  // namespace Quorvel
