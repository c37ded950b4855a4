/*
 * Two dialogs copy experiment metadata into controls when they are built and copy it back in their
 * OK handlers. The first walks a fixed table that pairs metadata names with text controls. The
 * second rebuilds the whole entry list from its grid, whose last row is kept blank for typing a
 * new entry. Both OK handlers end by skipping the event, so that the toolkit's own OK handling
 * still runs and closes the dialog.
 */
#include "GuiViewClasses/DialogClasses/QVExperimentMetadataDlgs.h"

#include "GuiViewClasses/DialogClasses/XrcResources.h"
#include "QVExperiment.h"
#include "QVMetadata.h"

#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace Quorvel {

// The loops stop at the empty metadata name, so that entry must stay last. The names are lookup
// keys exactly as spelled.
const QVExperimentInfoDlg::Field QVExperimentInfoDlg::kFields[] = {
    {"Author", "edit_first_author"},   {"P.I.", "edit_pi"},           {"Contrubutors", "edit_contributors"},
    {"Description", "edit_descr"},     {"Original Paper", "edit_paper"}, {"", ""},
};

wxBEGIN_EVENT_TABLE(QVExperimentInfoDlg, wxDialogPersistentPosition)
  EVT_BUTTON(wxID_OK, QVExperimentInfoDlg::OnOK)
wxEND_EVENT_TABLE()

QVExperimentInfoDlg::QVExperimentInfoDlg(wxWindow* parent, QVExperiment* experiment)
    : m_metadata(&experiment->GetMetadata()), m_experiment(experiment) {
  LoadDialogXrcDatabaseOnce();
  if (!wxXmlResource::Get()->LoadDialog(this, parent, "dlg_experiment_info")) return;
  for (const Field* field = kFields; *field->metadataName; ++field)
    if (auto* control = dynamic_cast<wxTextCtrl*>(FindWindowByName(field->controlName, this)))
      control->ChangeValue(m_metadata->GetValue(field->metadataName));
}

void QVExperimentInfoDlg::OnOK(wxCommandEvent& event) {
  for (const Field* field = kFields; *field->metadataName; ++field)
    if (auto* control = dynamic_cast<wxTextCtrl*>(FindWindow(wxXmlResource::GetXRCID(field->controlName))))
      m_metadata->SetValue(field->metadataName, control->GetValue());
  event.Skip();
}

wxBEGIN_EVENT_TABLE(QVMetadataDlg, wxDialogPersistentPosition)
  EVT_GRID_CMD_CELL_CHANGED(XRCID("id_metadata"), QVMetadataDlg::OnCellChanged)
  EVT_BUTTON(wxID_OK, QVMetadataDlg::OnOK)
  EVT_IDLE(QVMetadataDlg::OnIdle)
wxEND_EVENT_TABLE()

QVMetadataDlg::QVMetadataDlg(wxWindow* parent, QVMetadata* metadata) : m_metadata(metadata) {
  LoadDialogXrcDatabaseOnce();
  if (!wxXmlResource::Get()->LoadDialog(this, parent, "dlg_edit_meta")) return;
  m_grid = dynamic_cast<wxGrid*>(FindWindow(XRCID("id_metadata")));
  // Without a grid the constructor stops here, and the idle and OK handlers test the pointer
  // again.
  if (!m_grid) return;
  m_grid->SetRowLabelSize(0);
  m_grid->CreateGrid(0, 2, wxGrid::wxGridSelectCells);
  m_grid->SetColLabelValue(0, _("Name"));
  m_grid->SetColLabelValue(1, _("Value"));
  FillGrid();
  m_grid->AppendRows(1);
  m_grid->AutoSizeColumn(0, true);
}

void QVMetadataDlg::FillGrid() {
  m_grid->BeginBatch();
  for (const QVMetadata::Entry& entry : m_metadata->GetEntries()) {
    m_grid->AppendRows(1);
    const int row = m_grid->GetNumberRows() - 1;
    m_grid->SetCellValue(row, 0, entry.first);
    m_grid->SetCellValue(row, 1, entry.second);
    // Locking the name cell keeps a predefined entry from being renamed or deleted by clearing its
    // name; its value stays editable.
    if (QVMetadata::IsPredefinedName(entry.first)) {
      m_grid->SetReadOnly(row, 0);
      m_grid->SetCellTextColour(row, 0, *wxBLUE);
    }
  }
  m_grid->EndBatch();
}

void QVMetadataDlg::OnCellChanged(wxGridEvent& event) {
  if (event.GetCol() != 0) return;
  const int row = event.GetRow();
  const int rows = m_grid->GetNumberRows();
  const bool named = !m_grid->GetCellValue(row, 0).empty();
  // With four rows, naming row 3 adds a fifth blank one, while clearing the name in row 1 deletes
  // that row and its value.
  if (named && row + 1 == rows)
    m_grid->AppendRows(1);
  else if (!named && row < rows - 1)
    m_grid->DeleteRows(row, 1);
}

void QVMetadataDlg::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (!m_grid) return;
  const int width = m_grid->GetClientSize().x;
  const int first = m_grid->GetColSize(0);
  // The value column takes the remaining width after a resize or when the columns fall short; the
  // first test keeps that width positive.
  if (first < width && (width != m_lastClientWidth || first + m_grid->GetColSize(1) < width)) {
    m_grid->SetColSize(1, width - first);
    m_grid->ForceRefresh();
  }
  m_lastClientWidth = width;
}

void QVMetadataDlg::OnOK(wxCommandEvent& event) {
  if (m_grid) {
    // An edit still open in a cell counts.
    m_grid->SaveEditControlValue();
    // Clearing first lets deleted rows disappear. Rows without a name are dropped, including the
    // blank last one.
    m_metadata->Clear();
    for (int row = 0; row < m_grid->GetNumberRows(); ++row) {
      const wxString name = m_grid->GetCellValue(row, 0);
      if (!name.empty()) m_metadata->Append(name, m_grid->GetCellValue(row, 1));
    }
  }
  event.Skip();
}

}  // namespace Quorvel
