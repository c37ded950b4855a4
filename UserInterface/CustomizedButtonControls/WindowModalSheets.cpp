/*
 * Builds three small dialogs in code and launches them window-modally. CreateSheet does the steps
 * they share and calls back for the controls; a launcher then binds the sheet's self-destruction
 * and shows it. The OK handlers that take an answer write it through the caller's pointers before
 * closing, while Cancel leaves those untouched. On macOS ShowWindowModal returns while the sheet
 * is still open, so target variables must outlive the sheet, not just the launcher call.
 */
#include "UserInterface/CustomizedButtonControls/WindowModalSheets.h"

#include "UserInterface/CustomizedButtonControls/WindowModalLifetime.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/valtext.h>

namespace {

const int kDescriptionLabelId = 10026;
const int kValueEntryId = 10022;
const int kHyperlinkId = 10023;
const int kNoteLabelId = 10184;
const int kNoteEntryId = 10185;
const wxSize kSheetSize(400, 300);
const long kNoteSheetStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

// Every sheet starts alike: validated recursively, fitted to its controls and centred.
template <typename BuildControls>
void CreateSheet(wxDialog* sheet, wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style, BuildControls build) {
  sheet->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
  // The order matters: the controls need an existing dialog as parent, the size hints need the
  // finished sizer, and centring needs the final size. SetSizeHints also makes the fitted size the
  // minimum, so the size passed in does not last.
  sheet->Create(parent, id, title, pos, size, style, wxDialogNameStr);
  build();
  if (sheet->GetSizer()) sheet->GetSizer()->SetSizeHints(sheet);
  sheet->Centre(wxBOTH);
}

// The default button is the one Enter presses. The border is 5 where the row also holds Cancel and
// 0 where OK stands alone.
wxButton* AddOkButton(wxWindow* parent, wxSizer* row, int border) {
  auto* ok = new wxButton(parent, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          "Okay Button");
  ok->SetDefault();
  row->Add(ok, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
  return ok;
}

// The standard id lets wxDialog treat Esc as a press of this button, so Esc runs the sheet's own
// OnCancel.
void AddCancelButton(wxWindow* parent, wxSizer* row) {
  row->Add(new wxButton(parent, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        "Cancel Button"),
           0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(FeedbackTimeLimitModalSheet, wxDialog);

wxBEGIN_EVENT_TABLE(FeedbackTimeLimitModalSheet, wxDialog)
  EVT_BUTTON(wxID_OK, FeedbackTimeLimitModalSheet::OnOk)
  EVT_BUTTON(wxID_CANCEL, FeedbackTimeLimitModalSheet::OnCancel)
  EVT_TEXT_ENTER(kValueEntryId, FeedbackTimeLimitModalSheet::OnOk)
wxEND_EVENT_TABLE()

FeedbackTimeLimitModalSheet::FeedbackTimeLimitModalSheet(wxWindow* parent, int* secondTarget, int id,
                                                         const wxString& title, const wxPoint& pos,
                                                         const wxSize& size)
    : m_secondTarget(secondTarget) {
  CreateSheet(this, parent, id, title, pos, size, wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL,
              [this] { CreateControls(); });
}

FeedbackTimeLimitModalSheet::~FeedbackTimeLimitModalSheet() = default;

void FeedbackTimeLimitModalSheet::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(valueRow, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  m_label = new wxStaticText(this, kDescriptionLabelId, _("Reaction time:"), wxDefaultPosition, wxDefaultSize, 0,
                             "Description Label");
  valueRow->Add(m_label, 0, wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
  // wxTE_PROCESS_ENTER makes Enter send the text-enter event that the event table routes to OnOk.
  // The validator filters typing but still lets signs and a decimal point through, so OnOk has to
  // cut out the number itself.
  m_valueText = new wxTextCtrl(this, kValueEntryId, wxEmptyString, wxDefaultPosition, wxSize(60, -1),
                               wxTE_PROCESS_ENTER, wxTextValidator(wxFILTER_NUMERIC));
  valueRow->Add(m_valueText, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  valueRow->Add(new wxStaticText(this, wxID_STATIC, _("milliseconds")), 0,
                wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttonRow, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  AddCancelButton(this, buttonRow);
  m_okButton = AddOkButton(this, buttonRow, 5);
}

// Writes the same number to both targets, passing over a null one, and closes. The event is not
// skipped, so wxDialog's own OK handling does not run as well.
void FeedbackTimeLimitModalSheet::OnOk(wxCommandEvent&) {
  long value = 0;
  const wxString text = m_valueText->GetValue();
  // Leading digits count; ToLong refuses trailing text, so cut the number out first.
  size_t end = 0;
  // One sign is allowed, then digits: "250ms" gives 250, "12.5" gives 12, and "-" or an empty
  // field gives 0.
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  while (end < text.size() && wxIsdigit(text[end])) ++end;
  // A failed conversion, which includes a number too large for long, counts as 0.
  if (!text.Left(end).ToLong(&value, 10)) value = 0;
  if (m_valueTarget) *m_valueTarget = static_cast<int>(value);
  if (m_secondTarget) *m_secondTarget = static_cast<int>(value);
  EndModalOrHide(this, wxID_OK);
}

void FeedbackTimeLimitModalSheet::OnCancel(wxCommandEvent&) { EndModalOrHide(this, wxID_CANCEL); }

wxIMPLEMENT_DYNAMIC_CLASS(ModalSheetWHyperlink, wxDialog);

ModalSheetWHyperlink::ModalSheetWHyperlink(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                                           const wxSize& size, long style) {
  CreateSheet(this, parent, id, title, pos, size, style, [this] { CreateControls(); });
}

ModalSheetWHyperlink::~ModalSheetWHyperlink() = default;

// This sheet has no Cancel button and no handlers of its own: wxDialog's handling of wxID_OK
// closes it, and Esc falls back to the same button.
void ModalSheetWHyperlink::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* column = new wxBoxSizer(wxVERTICAL);
  top->Add(column, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  column->Add(row, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  m_bitmap = new wxStaticBitmap(this, wxID_STATIC, wxNullBitmap);
  row->Add(m_bitmap, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  row->Add(texts, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  m_message = new wxStaticText(this, kDescriptionLabelId, _("Default message text"), wxDefaultPosition,
                               wxDefaultSize, 0, "Description Label");
  texts->Add(m_message, 0, wxLEFT | wxTOP | wxALIGN_CENTER_HORIZONTAL, 5);
  m_hyperlink = new wxHyperlinkCtrl(this, kHyperlinkId, _("link"), wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxHL_CONTEXTMENU | wxNO_BORDER | wxHL_ALIGN_LEFT, "Hyperlink");
  texts->Add(m_hyperlink, 0, wxLEFT | wxRIGHT | wxTOP, 5);
  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  column->Add(buttonRow, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  m_okButton = AddOkButton(this, buttonRow, 0);
}

wxIMPLEMENT_DYNAMIC_CLASS(NoteModalSheet, wxDialog);

wxBEGIN_EVENT_TABLE(NoteModalSheet, wxDialog)
  EVT_BUTTON(wxID_OK, NoteModalSheet::OnOk)
  EVT_BUTTON(wxID_CANCEL, NoteModalSheet::OnCancel)
wxEND_EVENT_TABLE()

NoteModalSheet::NoteModalSheet(Completion onCommitted, wxWindow* parent, wxString* target, int id,
                               const wxString& labelText, bool singleLine, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : m_onCommitted(std::move(onCommitted)), m_labelText(labelText), m_singleLine(singleLine) {
  // The label text and line mode are set in the initialiser list because CreateControls, which
  // runs inside this call, already reads them. The target's text can go in only afterwards, once
  // the entry exists.
  CreateSheet(this, parent, id, title, pos, size, style, [this] { CreateControls(); });
  m_target = target;
  if (m_target) m_noteText->SetValue(*m_target);
}

NoteModalSheet::~NoteModalSheet() = default;

void NoteModalSheet::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  auto* labelColumn = new wxBoxSizer(wxVERTICAL);
  row->Add(labelColumn, 0, wxALL, 2);
  m_label = new wxStaticText(this, kNoteLabelId, _("Note:"), wxDefaultPosition, wxDefaultSize, 0,
                             "Description Label");
  labelColumn->Add(m_label, 0, wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, 5);
  m_noteText = new wxTextCtrl(this, kNoteEntryId, wxEmptyString, wxDefaultPosition, wxSize(400, 100), wxTE_MULTILINE);
  row->Add(m_noteText, 0, wxALL, 5);
  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttonRow, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  AddCancelButton(this, buttonRow);
  m_okButton = AddOkButton(this, buttonRow, 5);
  if (!m_labelText.empty()) m_label->SetLabel(m_labelText);
  if (m_singleLine) {
    // The multi-line style is fixed at creation, so a single-line field has to be a new control.
    // Detach only takes the old one out of the sizer, which is why it is destroyed separately.
    // m_noteText must end up on the new field, because the constructor and OnOk use it.
    row->Detach(m_noteText);
    m_noteText->Destroy();
    m_noteText = new wxTextCtrl(this, kNoteEntryId, wxEmptyString, wxDefaultPosition, wxSize(400, 100), 0);
    row->Add(m_noteText, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  }
}

void NoteModalSheet::OnOk(wxCommandEvent&) {
  // The target is written first so that the completion function can read the new text. The sheet
  // closes last, so that function runs while it is still open. A null target does not stop the
  // call.
  if (m_target) *m_target = m_noteText->GetValue();
  // Calling an empty boost::function would throw.
  if (!m_onCommitted.empty()) m_onCommitted();
  EndModalOrHide(this, wxID_OK);
}

void NoteModalSheet::OnCancel(wxCommandEvent&) { EndModalOrHide(this, wxID_CANCEL); }

// Offers one number for editing. With the caption "Reaction time" the untranslated title is "Enter
// Reaction time" and the label "Reaction time:".
int ShowFeedbackTimeLimitModalSheet(wxWindow* parent, int* value, const wxString& caption, int id,
                                    int* secondTarget) {
  auto* sheet = new FeedbackTimeLimitModalSheet(parent, secondTarget, id, _("Enter ") + caption, wxDefaultPosition,
                                                kSheetSize);
  // The constructor takes only the second target; without this call OK would leave value
  // unchanged.
  sheet->SetValueTarget(value);
  // A null value pointer starts the field at 0.
  sheet->GetValueText()->SetValue(wxString::Format("%d", value ? *value : 0));
  sheet->GetCaptionLabel()->SetLabel(caption + ":");
  // Bound before showing, because where ShowWindowModal blocks, the closed event has already been
  // sent when it returns.
  DestroyAfterWindowModalClose(sheet);
  sheet->ShowWindowModal();
  return wxID_CANCEL;
}

int ShowModalSheetWHyperlink(wxWindow* parent, const wxString& message, const wxString& linkLabel,
                             const wxString& url, int id, const wxString& artId) {
  auto* sheet = new ModalSheetWHyperlink(parent, id, wxEmptyString, wxDefaultPosition, wxSize(500, 100),
                                         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
  // SetLabelText shows an ampersand as it is instead of taking it for a mnemonic. Wrap breaks the
  // current text at 500 pixels, so it has to come after.
  sheet->GetMessageText()->SetLabelText(message);
  sheet->GetMessageText()->Wrap(500);
  sheet->GetHyperlink()->SetLabelText(linkLabel);
  sheet->GetHyperlink()->SetURL(url);
  sheet->GetBitmap()->SetBitmap(wxArtProvider::GetBitmap(artId, "wxART_OTHER_C", wxDefaultSize));
  // The constructor fitted the sheet to its default texts, so it is fitted again now that message,
  // link and bitmap are set.
  sheet->Fit();
  DestroyAfterWindowModalClose(sheet);
  sheet->ShowWindowModal();
  return wxID_CANCEL;
}

int ShowNoteModalSheet(wxWindow* parent, wxString* target, int id) {
  auto* sheet = new NoteModalSheet(NoteModalSheet::Completion(), parent, target, id, wxEmptyString, false,
                                   wxEmptyString, wxDefaultPosition, kSheetSize, kNoteSheetStyle);
  DestroyAfterWindowModalClose(sheet);
  sheet->ShowWindowModal();
  return wxID_CANCEL;
}

int ShowNoteModalSheet(wxWindow* parent, wxString* target, NoteModalSheet::Completion onCommitted) {
  return ShowNoteModalSheet(parent, target, std::move(onCommitted), wxEmptyString, false);
}

// The completion function runs on OK only; a cancelled sheet calls nothing.
int ShowNoteModalSheet(wxWindow* parent, wxString* target, NoteModalSheet::Completion onCommitted,
                       const wxString& labelText, bool singleLine) {
  auto* sheet = new NoteModalSheet(std::move(onCommitted), parent, target, wxID_ANY, labelText, singleLine,
                                   wxEmptyString, wxDefaultPosition, kSheetSize, kNoteSheetStyle);
  DestroyAfterWindowModalClose(sheet);
  sheet->ShowWindowModal();
  return wxID_CANCEL;
}
