#include "GuiViewClasses/DialogClasses/QVRunDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "QVParticipantGroup.h"
#include "QVExperiment.h"
#include "QVRunOptions.h"

namespace Quorvel {

QVRunDlg::QVRunDlg(wxWindow* parent, QVExperiment* experiment, QVRunOptions* options, wxWindowID id,
                   const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_experiment(experiment), m_options(options) {
  auto* grid = new wxFlexGridSizer(2, 5, 10);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, _("Participant:")), 0, wxALIGN_CENTER_VERTICAL);
  m_participant = new wxTextCtrl(this, wxID_ANY, options->GetSubjectName());
  grid->Add(m_participant, 1, wxEXPAND);

  grid->Add(new wxStaticText(this, wxID_ANY, _("Participant group:")), 0, wxALIGN_CENTER_VERTICAL);
  m_group = new wxChoice(this, wxID_ANY);
  QVElementsList* groups = experiment->GetElementsOfType(QVElementType_ParticipantGroup);
  for (int i = 0; groups && i < groups->GetCount(); ++i) {
    auto* group = static_cast<QVParticipantGroup*>(groups->GetAt(i));
    m_group->Append(group->GetName());
    m_groupIds.push_back(group->GetID());
    if (group->GetID() == options->GetGroupID()) m_group->SetSelection(m_group->GetCount() - 1);
  }
  if (m_group->GetSelection() == wxNOT_FOUND && m_group->GetCount() > 0) m_group->SetSelection(0);
  grid->Add(m_group, 1, wxEXPAND);

  m_save = new wxCheckBox(this, wxID_ANY, _("Save collected data to:"));
  m_save->SetValue(options->GetSaveCollectedDataFlag());
  grid->Add(m_save, 0, wxALIGN_CENTER_VERTICAL);
  m_dataFile = new wxTextCtrl(this, wxID_ANY, options->GetDataFile());
  grid->Add(m_dataFile, 1, wxEXPAND);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, ID_RUN_WITH_CALIBRATION, _("Calibrate && Run")), 0, wxALL, 5);
  auto* run = new wxButton(this, ID_RUN, _("Run"));
  run->SetDefault();
  buttons->Add(run, 0, wxALL, 5);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons, 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &QVRunDlg::OnRun, this, ID_RUN);
  Bind(wxEVT_BUTTON, &QVRunDlg::OnRun, this, ID_RUN_WITH_CALIBRATION);
}

void QVRunDlg::TransferToRunOptions(bool skipCalibration) {
  m_options->SetSkipEyeTrackerCalibration(skipCalibration);
  m_options->SetSubjectName(m_participant->GetValue());
  const int selected = m_group->GetSelection();
  if (selected != wxNOT_FOUND) m_options->SetGroupID(m_groupIds[static_cast<size_t>(selected)]);
  m_options->SetSaveCollectedDataFlag(m_save->GetValue(), m_dataFile->GetValue());
}

void QVRunDlg::OnRun(wxCommandEvent& event) {
  TransferToRunOptions(event.GetId() == ID_RUN);
  EndModal(wxID_OK);
}

}  // namespace Quorvel
