#pragma once
// The experiment's metadata: its five predefined fields on notebook pages
// ("About This Experiment"), or every entry in a name/value grid ("Edit
// Experiment Metadata"). Both write back only on OK and leave marking the
// document modified to their creator.
#include "GuiViewClasses/DialogClasses/wxDialogPersistentPosition.h"

class wxGrid;
class wxGridEvent;

namespace Quorvel {

class QVExperiment;
class QVMetadata;

class QVExperimentInfoDlg : public wxDialogPersistentPosition {
 public:
  QVExperimentInfoDlg(wxWindow* parent, QVExperiment* experiment);
  wxString GetPersistenceName() override { return "QVExperimentInfoDlg"; }

  // The text control that shows each predefined field.
  struct Field {
    const char* metadataName;
    const char* controlName;
  };
  static const Field kFields[];

 private:
  void OnOK(wxCommandEvent& event);

  QVMetadata* m_metadata;
  QVExperiment* m_experiment;

  wxDECLARE_EVENT_TABLE();
};

class QVMetadataDlg : public wxDialogPersistentPosition {
 public:
  QVMetadataDlg(wxWindow* parent, QVMetadata* metadata);
  wxString GetPersistenceName() override { return "QVMetadataDlg"; }

  wxGrid* GetGrid() const { return m_grid; }

 private:
  void FillGrid();
  void OnCellChanged(wxGridEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnIdle(wxIdleEvent& event);

  QVMetadata* m_metadata;
  wxGrid* m_grid = nullptr;
  int m_lastClientWidth = 0;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
