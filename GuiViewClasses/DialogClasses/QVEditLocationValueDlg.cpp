/*
 * Lets the user name a location and enter its X and Y as whole pixel offsets from the screen
 * centre. The constructor calls Create to build the controls, then attaches validators tied to
 * m_nameText, m_xText and m_yText; wxWidgets carries text from these strings to the fields when
 * the dialog opens and back when OK is accepted. Input is checked twice: OnUpdateUIOk keeps OK
 * disabled while a field is unacceptable, and the coordinate validators test again at OK.
 */
#include "GuiViewClasses/DialogClasses/QVEditLocationValueDlg.h"

#include "GuiViewClasses/DialogClasses/ValueDialogRules.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace Quorvel {

namespace {

// A coordinate field's validator: the numeric filter drops typed characters
// that belong to no number; at OK only a whole signed 32-bit number passes,
// since a number with a point or an exponent would be cut when read.
class Signed32TextValidator : public wxTextValidator {
 public:
  explicit Signed32TextValidator(wxString* value) : wxTextValidator(wxFILTER_NUMERIC, value) {}
  // SetValidator stores a clone, so without this override the fields would get a plain
  // wxTextValidator and lose the whole-number check.
  wxObject* Clone() const override { return new Signed32TextValidator(*this); }
  bool Validate(wxWindow* parent) override {
    if (!wxTextValidator::Validate(parent)) return false;
    auto* field = dynamic_cast<wxTextCtrl*>(GetWindow());
    // The character filter lets 12.5 and 1e3 through, so the text is tested as a whole here. A
    // disabled field passes untested.
    if (!field || !field->IsEnabled() || ReadsAsSigned32(field->GetValue())) return true;
    field->SetFocus();
    wxMessageBox(wxString::Format(_("'%s' should be numeric."), field->GetValue()), _("Validation conflict"),
                 wxOK | wxICON_EXCLAMATION, parent);
    return false;
  }
};

}  // namespace

// Run-time creation by class name goes through the default constructor, which leaves the dialog
// without controls until Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(QVEditLocationValueDlg, wxDialog);

wxBEGIN_EVENT_TABLE(QVEditLocationValueDlg, wxDialog)
  EVT_UPDATE_UI(wxID_OK, QVEditLocationValueDlg::OnUpdateUIOk)
wxEND_EVENT_TABLE()

QVEditLocationValueDlg::QVEditLocationValueDlg() = default;

QVEditLocationValueDlg::QVEditLocationValueDlg(wxWindow*, const wxStringList& takenNames, wxWindowID id,
                                               const wxString& title, const wxPoint& pos, const wxSize& size,
                                               long style) {
  // Like every code-built editor, made without a parent window.
  Create(nullptr, id, title, pos, size, style);
  m_takenNames = takenNames;
  // The fields exist only after Create. Each validator keeps the address of its string, so the
  // strings have to last as long as the controls.
  m_x->SetValidator(Signed32TextValidator(&m_xText));
  m_y->SetValidator(Signed32TextValidator(&m_yText));
  m_name->SetValidator(wxTextValidator(wxFILTER_NONE, &m_nameText));
  m_name->SetFocus();
  m_name->SelectAll();
}

bool QVEditLocationValueDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                    const wxSize& size, long style) {
  wxDialog::Create(parent, id, title, pos, size, style);
  CreateControls();
  // CreateControls has set the sizer by now; this fits the dialog to it and makes that the minimum
  // size.
  GetSizer()->SetSizeHints(this);
  return true;
}

void QVEditLocationValueDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(nameRow, 0, wxEXPAND | wxALL, 5);
  nameRow->Add(new wxStaticText(this, ID_NAME_LABEL, _("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_name = new wxTextCtrl(this, ID_NAME);
  nameRow->Add(m_name, 2, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  nameRow->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Location:"));
  top->Add(box, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  // Two rows of label, field and unit; only the middle column grows, so extra width goes to the
  // fields.
  auto* grid = new wxFlexGridSizer(2, 3, 0, 0);
  grid->AddGrowableCol(1);
  box->Add(grid, 0, wxEXPAND | wxALL, 5);
  const wxSize coordinateSize(GetTextExtent("000000").GetWidth(), -1);
  constexpr int cell = wxALIGN_CENTER_VERTICAL | wxALL;
  wxWindow* parent = box->GetStaticBox();
  grid->Add(new wxStaticText(parent, ID_X_LABEL, _("Horizontally (X):")), 0, cell, 5);
  m_x = new wxTextCtrl(parent, ID_X, wxString(), wxDefaultPosition, coordinateSize);
  grid->Add(m_x, 1, cell | wxEXPAND, 5);
  grid->Add(new wxStaticText(parent, ID_X_UNIT, _("pixels")), 0, cell, 5);
  grid->Add(new wxStaticText(parent, ID_Y_LABEL, _("Vertically (Y):")), 0, cell, 5);
  m_y = new wxTextCtrl(parent, ID_Y, wxString(), wxDefaultPosition, coordinateSize);
  grid->Add(m_y, 1, cell | wxEXPAND, 5);
  grid->Add(new wxStaticText(parent, ID_Y_UNIT, _("pixels")), 0, cell, 5);
  auto* note = new wxStaticText(parent, ID_ORIGIN_NOTE, _("The origin point (0,0) is the center of the screen."));
  note->SetForegroundColour(wxColour(92, 92, 192));
  box->Add(note, 0, wxALL, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
  auto* ok = new wxButton(this, wxID_OK, _("OK"));
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 5);
}

bool QVEditLocationValueDlg::TransferDataToWindow() {
  const bool transferred = wxDialog::TransferDataToWindow();
  // The transfer replaces the text and with it the constructor's selection, so the name is
  // selected again, ready to be typed over.
  if (m_name) m_name->SelectAll();
  return transferred;
}

void QVEditLocationValueDlg::OnUpdateUIOk(wxUpdateUIEvent& event) {
  // The m_name test comes first and covers m_x and m_y as well, since CreateControls makes all
  // three together.
  event.Enable(m_name && IsFreeValueName(m_name->GetValue(), m_takenNames) && ReadsAsSigned32(m_x->GetValue()) &&
               ReadsAsSigned32(m_y->GetValue()));
}

}  // namespace Quorvel
