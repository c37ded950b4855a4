/*
 * Lays out a framed column of action rows in a panel and turns those rows into an action list. The
 * editor given at construction goes to the row-managing base class and is also kept here, where it
 * supplies the experiment if a caller names none. Creating the panel makes one first row inside an
 * inner panel. Loading forms and reading them back both go through the base class, and the forms
 * read back are handed to the action factory.
 */
#include "GuiViewClasses/RulesCriteriaActions/PanelForActionsRows.h"

#include "GuiViewClasses/DialogClasses/Interface_MasterQVObjectEditor.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowColours.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include <wx/sizer.h>

using Quorvel::OrderFormForActionCreation;

wxBEGIN_EVENT_TABLE(PanelForActionsRows, wxPanel)
  EVT_IDLE(PanelForActionsRows::OnIdle)
wxEND_EVENT_TABLE()

PanelForActionsRows::PanelForActionsRows() : RuleRowsBuilderPanel(-1, true, nullptr) {
  Init();
  m_contextCode = -1;
  m_masterEditor = nullptr;
}

PanelForActionsRows::PanelForActionsRows(Quorvel::Interface_MasterQVObjectEditor* editor, int contextCode,
                                         wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : RuleRowsBuilderPanel(contextCode, true, editor) {
  Init();
  // Both members are set before Create(), because CreateControls() hands the context code to the
  // first row. Init() clears only the widget pointers and leaves these two to the constructors.
  m_contextCode = contextCode;
  m_masterEditor = editor;
  Create(parent, id, pos, size, style);
}

void PanelForActionsRows::Init() {
  m_rowsParent = nullptr;
  m_rowsSizer = nullptr;
  m_firstRow = nullptr;
}

bool PanelForActionsRows::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style) {
  if (!wxPanel::Create(parent, id, pos, size, style)) return false;
  CreateControls();
  if (GetSizer()) GetSizer()->Fit(this);
  return true;
}

void PanelForActionsRows::CreateControls() {
  SetBackgroundColour(kRuleRowFrame);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  SetSizer(outer);

  m_rowsParent = new wxPanel(this, ID_ROWS_PARENT, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  m_rowsParent->SetBackgroundColour(kRuleRowBackground);
  // The one-pixel border leaves the outer panel's frame colour visible around the rows.
  outer->Add(m_rowsParent, 0, wxEXPAND | wxALL, 1);
  m_rowsSizer = new wxBoxSizer(wxVERTICAL);
  m_rowsParent->SetSizer(m_rowsSizer);

  // This panel manages the row, but its window parent is the inner panel, whose sizer lays it out.
  m_firstRow = new RuleComponentRowPanel(this, m_contextCode, true, m_rowsParent, wxID_ANY, wxDefaultPosition,
                                         wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  m_firstRow->SetBackgroundColour(kRuleRowBackground);
  m_rowsSizer->Add(m_firstRow, 0, wxEXPAND | wxALL, 0);
}

wxSizer* PanelForActionsRows::GetRowsSizer() { return m_rowsSizer; }

void PanelForActionsRows::LoadActionRows(const boost::shared_ptr<std::vector<OrderFormForActionCreation>>& forms) {
  LoadRows(forms, false);
}

Quorvel::QVActionListPtr PanelForActionsRows::BuildActionList(const wxString& name) {
  // Without an editor the list is built for a null experiment.
  return BuildActionList(m_masterEditor ? m_masterEditor->GetExperiment() : nullptr, name);
}

Quorvel::QVActionListPtr PanelForActionsRows::BuildActionList(Quorvel::QVExperiment* experiment,
                                                              const wxString& name) {
  const std::vector<OrderFormForActionCreation> forms = GetFormsForModel();
  return Quorvel::ActionFactory::MakeActionListFromOrderForms(experiment, forms, name, static_cast<int>(forms.size()));
}

wxBitmap PanelForActionsRows::GetBitmapResource(const wxString& name) { return LookupBuiltInArtworkByFileName(name); }

wxIcon PanelForActionsRows::GetIconResource(const wxString&) { return wxNullIcon; }
