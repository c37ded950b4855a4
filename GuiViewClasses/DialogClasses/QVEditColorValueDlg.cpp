/*
 * Builds a two-field dialog in code and moves its two results by different routes. The name passes
 * through m_nameText by a validator, at initialisation and on OK, while GetColour and SetColour
 * talk to the picker directly. The controls must therefore exist before either colour call.
 */
#include "GuiViewClasses/DialogClasses/QVEditColorValueDlg.h"

#include "GuiViewClasses/DialogClasses/ValueDialogRules.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace Quorvel {

wxIMPLEMENT_DYNAMIC_CLASS(QVEditColorValueDlg, wxDialog);

wxBEGIN_EVENT_TABLE(QVEditColorValueDlg, wxDialog)
  EVT_UPDATE_UI(wxID_OK, QVEditColorValueDlg::OnUpdateUIOk)
wxEND_EVENT_TABLE()

QVEditColorValueDlg::QVEditColorValueDlg() = default;

QVEditColorValueDlg::QVEditColorValueDlg(wxWindow*, const wxStringList& takenNames, wxWindowID id,
                                         const wxString& title, const wxPoint& pos, const wxSize& size, long style) {
  // Like every code-built editor, made without a parent window.
  Create(nullptr, id, title, pos, size, style);
  m_takenNames = takenNames;
  // The field gets a clone of this validator that still points at m_nameText, so the caller may
  // fill that string after construction, as long as it does so before the dialog is shown.
  m_name->SetValidator(wxTextValidator(wxFILTER_NONE, &m_nameText));
  m_name->SetFocus();
  m_name->SelectAll();
}

bool QVEditColorValueDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style) {
  // Keeps command events from climbing past the dialog to a parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, title, pos, size, style);
  CreateControls();
  // Fits the window to its sizer and makes that the minimum size, so CreateControls must come
  // first and centring, which needs the final size, after it.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

void QVEditColorValueDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  // Two columns with rows added as needed: the four items added below fill two rows, label on the
  // left and control on the right.
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  top->Add(grid, 0, wxALL, 10);
  constexpr int cell = wxALIGN_CENTER_VERTICAL | wxALL;
  grid->Add(new wxStaticText(this, ID_NAME_LABEL, _("Color Name:")), 0, cell, 5);
  m_name = new wxTextCtrl(this, ID_NAME);
  grid->Add(m_name, 0, cell, 5);
  grid->Add(new wxStaticText(this, ID_COLOUR_LABEL, _("Select Color:")), 0, cell, 5);
  // A new value starts black: an unset colour is refused by the native
  // picker and would reach the caller's level as an invalid colour.
  m_colourPicker = new wxColourPickerCtrl(this, ID_COLOUR, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                          wxCLRP_USE_TEXTCTRL);
  // Wide enough for the colour as the picker spells it, "rgb(255, 255, 255)".
  if (wxTextCtrl* spelled = m_colourPicker->GetTextCtrl())
    spelled->SetMinSize(wxSize(spelled->GetTextExtent("rgb(255, 255, 255)").GetWidth() + 16, -1));
  grid->Add(m_colourPicker, 0, cell, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
  auto* ok = new wxButton(this, wxID_OK, _("OK"));
  // Enter now presses OK. The standard wxID_OK handling validates, copies the name back and
  // closes, so no click handler is needed here.
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 5);
}

// Reads the picker as it stands, even after Cancel, so the caller has to check how the dialog
// ended.
wxColour QVEditColorValueDlg::GetColour() const { return m_colourPicker->GetColour(); }

void QVEditColorValueDlg::SetColour(const wxColour& colour) { m_colourPicker->SetColour(colour); }

bool QVEditColorValueDlg::TransferDataToWindow() {
  const bool transferred = wxDialog::TransferDataToWindow();
  // The transfer has just rewritten the text, which drops the selection made in the constructor.
  if (m_name) m_name->SelectAll();
  return transferred;
}

// Evaluated repeatedly while the dialog is up, so OK follows the typing without a text handler.
// The null test covers a default-constructed dialog whose controls are not yet made.
void QVEditColorValueDlg::OnUpdateUIOk(wxUpdateUIEvent& event) {
  event.Enable(m_name && IsFreeValueName(m_name->GetValue(), m_takenNames));
}

}  // namespace Quorvel
