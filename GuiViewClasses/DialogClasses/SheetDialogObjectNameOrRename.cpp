/*
 * Asks for a name in a single text field, next to a description supplied by the caller.
 * ReinitializeWithData stores the trimmed starting name and resets the field, ShowWindowModal puts
 * the focus there, and GetTrimmedName and NameHasChanged read the field live. OK is available only
 * while the trimmed text isn't empty, so the completion it runs can count on a name with at least
 * one visible character.
 */
#include "GuiViewClasses/DialogClasses/SheetDialogObjectNameOrRename.h"

#include "UserInterface/CustomizedButtonControls/WindowModalLifetime.h"
#include "UserInterface/UtilityClasses/UpdateStaticTextLabelIfChanged.h"

namespace {

// Works on its own copy of the text: true trims the right end, false the left. "  Rule A " becomes
// "Rule A", and inner spaces stay.
wxString Trimmed(wxString text) {
  text.Trim(true);
  text.Trim(false);
  return text;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(SheetDialogObjectNameOrRename, wxDialog);

wxBEGIN_EVENT_TABLE(SheetDialogObjectNameOrRename, wxDialog)
  EVT_BUTTON(wxID_OK, SheetDialogObjectNameOrRename::OnOK)
  EVT_BUTTON(wxID_CANCEL, SheetDialogObjectNameOrRename::OnCancel)
  EVT_UPDATE_UI(wxID_OK, SheetDialogObjectNameOrRename::OnUpdateOK)
wxEND_EVENT_TABLE()

SheetDialogObjectNameOrRename::SheetDialogObjectNameOrRename(wxWindow* parent, wxWindowID id, const wxString& title,
                                                             const wxPoint& pos, const wxSize& size, long style) {
  // Init must precede Create, or it would null the controls just made.
  Init();
  Create(parent, id, title, pos, size, style);
}

bool SheetDialogObjectNameOrRename::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                           const wxSize& size, long style) {
  // Command events stop at the sheet instead of climbing to the parent window's handlers.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, title, pos, size, style, wxDialogNameStr)) return false;
  CreateControls();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  return true;
}

void SheetDialogObjectNameOrRename::Init() {
  m_nameLabel = nullptr;
  m_nameField = nullptr;
  m_descriptionRow = nullptr;
  m_descriptionLabel = nullptr;
  m_cancelButton = nullptr;
  m_okButton = nullptr;
}

void SheetDialogObjectNameOrRename::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  // Zero rows lets the grid grow as cells are added, two to a row.
  auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
  // The second column takes the spare width, so the name field widens with the sheet.
  grid->AddGrowableCol(1);
  top->Add(grid, 0, wxEXPAND | wxALL, 5);

  m_nameLabel = new wxStaticText(this, ID_NAME_LABEL, _("Rule Name:"), wxDefaultPosition, wxDefaultSize, 0,
                                 "Description Label");
  grid->Add(m_nameLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  grid->Add(nameRow, 0, wxEXPAND | wxALL, 0);
  m_nameField = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
  nameRow->Add(m_nameField, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  nameRow->Add(10, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  // Cells fill from left to right: these two spacers form the second row, and the third stands
  // left of the description. Removing one would shift the description into the label column.
  grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 3);
  grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 3);
  grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);

  m_descriptionRow = new wxBoxSizer(wxHORIZONTAL);
  grid->Add(m_descriptionRow, 0, wxEXPAND | wxALL, 0);
  m_descriptionLabel = new wxStaticText(this, wxID_STATIC, _("Once created, a rule can be used with any trial."));
  m_descriptionLabel->SetForegroundColour(wxColour(80, 80, 80));
  m_descriptionRow->Add(m_descriptionLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_descriptionRow->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "Cancel Button");
  buttons->Add(m_cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_okButton = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "Okay Button");
  // Enter triggers OK, as long as OnUpdateOK leaves it enabled.
  m_okButton->SetDefault();
  buttons->Add(m_okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void SheetDialogObjectNameOrRename::ReinitializeWithData(const wxString& name, const wxString& description,
                                                         Completion completion) {
  // Trimmed like the typed name, so stray spaces in the given name don't count as a change later.
  m_preparedName = Trimmed(name);
  m_completion = std::move(completion);
  // ChangeValue, unlike SetValue, sends no text event.
  m_nameField->ChangeValue(m_preparedName);
  UpdateStaticTextLabelIfChanged(m_descriptionLabel, m_descriptionRow, nullptr, description, kNoLabelWrapping);
  // The new description may be longer or shorter than the last, so the sheet is fitted again.
  if (GetSizer()) GetSizer()->Fit(this);
}

// Focus and selection come first because on some ports the base call returns only after the sheet
// has closed. With everything selected, typing replaces the old name.
void SheetDialogObjectNameOrRename::ShowWindowModal() {
  m_nameField->SetFocus();
  m_nameField->SelectAll();
  wxDialog::ShowWindowModal();
}

wxString SheetDialogObjectNameOrRename::GetTrimmedName() const { return Trimmed(m_nameField->GetValue()); }

// With "Rule A" prepared, "Rule A " counts as unchanged, while "rule A" counts as changed.
bool SheetDialogObjectNameOrRename::NameHasChanged() const { return GetTrimmedName() != m_preparedName; }

void SheetDialogObjectNameOrRename::OnOK(wxCommandEvent&) {
  // The completion reads the name from the sheet, so it runs before the sheet closes.
  if (!m_completion.empty()) m_completion();
  EndModalOrHide(this, wxID_OK);
}

void SheetDialogObjectNameOrRename::OnCancel(wxCommandEvent&) { EndModalOrHide(this, wxID_CANCEL); }

// wxWidgets asks this repeatedly while idle, so the button follows the typing without a text
// handler. A field of blanks alone disables it.
void SheetDialogObjectNameOrRename::OnUpdateOK(wxUpdateUIEvent& event) { event.Enable(!GetTrimmedName().empty()); }
