/*
 * Builds the alert and shows it window-modally. The overloads with separate labels go through
 * ShowWithLabels to the array overload, which fetches the icon, creates the alert and shows it
 * without waiting. The constructor numbers the buttons from 0 in label order, and that number is
 * at once the window id, the value compared with the default button and the return code. Buttons,
 * Escape and the window manager's close request all end in CloseWithCode.
 */
#include "UserInterface/CustomizedButtonControls/wxAlert.h"

#include "UserInterface/CustomizedButtonControls/WindowModalLifetime.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxAlert, wxDialog);

// Ids 0 to 3 are the ones CreateControls gives out. A higher kMaximumButtons needs further entries
// here, or the added buttons would not reach OnButton.
wxBEGIN_EVENT_TABLE(wxAlert, wxDialog)
  EVT_BUTTON(0, wxAlert::OnButton)
  EVT_BUTTON(1, wxAlert::OnButton)
  EVT_BUTTON(2, wxAlert::OnButton)
  EVT_BUTTON(3, wxAlert::OnButton)
  EVT_CHAR_HOOK(wxAlert::OnCharHook)
  EVT_CLOSE(wxAlert::OnClose)
wxEND_EVENT_TABLE()

wxAlert::wxAlert() = default;

wxAlert::wxAlert(wxWindow* parent, const wxString& message, const wxString& detail, const wxString& title,
                 int defaultButton, const wxArrayString& labels, int id, const wxBitmap& icon, const wxPoint& pos)
    : m_message(message), m_detail(detail), m_title(title), m_defaultButton(defaultButton), m_labels(labels),
      m_icon(icon) {
  // The base class was default-constructed, so the window does not exist until Create below; the
  // extra style is in place by then.
  SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
  Create(parent, id, title, pos, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL, wxDialogNameStr);
  // Until a button is pressed the answer is "none of them".
  SetReturnCode(wxID_CANCEL);
  // The order counts: the controls need the created window as parent, the size hints need the
  // filled sizer, and centring needs the final size.
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
}

// Deleting a child window also takes it out of the dialog's child list, so the base destructor
// does not delete it again. After the default constructor the pointers are null and nothing
// happens.
wxAlert::~wxAlert() {
  delete m_messageText;
  delete m_detailText;
  delete m_iconBitmap;
}

// Puts the icon in a left column and the message, detail and button row in a right one. Sizers and
// buttons need no delete, since the dialog owns them.
void wxAlert::CreateControls() {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(top);

  auto* left = new wxBoxSizer(wxVERTICAL);
  top->Add(left, 0, wxEXPAND | wxALL, 5);
  m_iconBitmap = new wxStaticBitmap(this, wxID_STATIC, m_icon);
  left->Add(m_iconBitmap, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);

  auto* right = new wxBoxSizer(wxVERTICAL);
  top->Add(right, 0, wxEXPAND | wxALL, 5);
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  m_messageText = new wxStaticText(this, wxID_STATIC, m_message, wxDefaultPosition, wxSize(400, -1),
                                   wxFULL_REPAINT_ON_RESIZE);
  // The cast cuts the fraction off: 10 points become 11, but 9 give 9.9 and stay at 9, leaving the
  // bold weight to set the message apart.
  m_messageText->SetFont(wxFont(static_cast<int>(gui.GetPointSize() * 1.1), gui.GetFamily(), gui.GetStyle(),
                                wxFONTWEIGHT_BOLD, false, gui.GetFaceName()));
  // Wrap measures with the current font, so it has to follow SetFont; wrapped earlier, bold lines
  // could run past 400 pixels.
  m_messageText->Wrap(400);
  right->Add(m_messageText, 0, wxEXPAND | wxALL, 5);
  m_detailText = new wxStaticText(this, wxID_STATIC, m_detail, wxDefaultPosition, wxDefaultSize,
                                  wxFULL_REPAINT_ON_RESIZE);
  m_detailText->SetFont(
      wxFont(gui.GetPointSize(), gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_NORMAL, false, gui.GetFaceName()));
  m_detailText->Wrap(400);
  right->Add(m_detailText, 0, wxEXPAND | wxALL, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  right->Add(buttons, 0, wxEXPAND | wxALL, 5);
  // With no gap among the labels, a stretching spacer goes first and pushes the buttons to the
  // right. One empty label turns this off, and the caller's gaps alone place the buttons.
  if (m_labels.Index(wxString()) == wxNOT_FOUND) buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  for (const wxString& label : m_labels) {
    // Counts buttons, not labels, which keeps the ids within the event table. After the fourth
    // button the remaining labels are dropped, gaps included.
    if (m_buttonCount >= kMaximumButtons) break;
    // A gap takes no id: the labels Yes, empty, No give Yes the id 0 and No the id 1, so a default
    // button of 1 means No.
    if (label.empty()) {
      buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
      continue;
    }
    auto* button = new wxButton(this, m_buttonCount, label);
    buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    if (m_buttonCount == m_defaultButton) {
      button->SetDefault();
      button->SetFocus();
      SetDefaultItem(button);
    }
    ++m_buttonCount;
  }
}

void wxAlert::CloseWithCode(int code) { EndModalOrHide(this, code); }

void wxAlert::OnButton(wxCommandEvent& event) { CloseWithCode(event.GetId()); }

void wxAlert::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    CloseWithCode(wxID_CANCEL);
    return;
  }
  // Passes other keys on; without this, Enter and Tab would not reach the buttons.
  event.Skip();
}

// Closing by the window manager counts as Escape; the alert is never destroyed here.
void wxAlert::OnClose(wxCloseEvent&) { CloseWithCode(wxID_CANCEL); }

int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxArrayString& labels,
                         const wxString& artId) {
  const wxBitmap icon = wxArtProvider::GetBitmap(artId, "wxART_OTHER_C", wxDefaultSize);
  // On the heap, because ShowWindowModal returns while the alert is still open and a local object
  // would be destroyed too early.
  auto* alert = new wxAlert(parent, message, detail, title, defaultButton, labels, id, icon, wxDefaultPosition);
  DestroyAfterWindowModalClose(alert);
  alert->ShowWindowModal();
  return wxID_CANCEL;
}

namespace {

int ShowWithLabels(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                   const wxString& title, int defaultButton, std::initializer_list<wxString> labels,
                   const wxString& artId) {
  wxArrayString array;
  for (const wxString& label : labels) array.Add(label);
  // The wxArrayString argument selects the array overload, so this does not call back into the
  // overloads below.
  return ShowWindowModalAlert(parent, id, message, detail, title, defaultButton, array, artId);
}

}  // namespace

// Here and in the overloads below, the last string is the art id and the strings between
// defaultButton and it are labels.
int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& artId) {
  return ShowWithLabels(parent, id, message, detail, title, defaultButton, {label1}, artId);
}

int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& artId) {
  return ShowWithLabels(parent, id, message, detail, title, defaultButton, {label1, label2}, artId);
}

int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& label3, const wxString& artId) {
  return ShowWithLabels(parent, id, message, detail, title, defaultButton, {label1, label2, label3}, artId);
}

int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& label3, const wxString& label4, const wxString& artId) {
  return ShowWithLabels(parent, id, message, detail, title, defaultButton, {label1, label2, label3, label4}, artId);
}

// From five labels on, some must be empty for the last ones to appear, since at most four become
// buttons.
int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& label3, const wxString& label4, const wxString& label5,
                         const wxString& artId) {
  return ShowWithLabels(parent, id, message, detail, title, defaultButton, {label1, label2, label3, label4, label5},
                        artId);
}

int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& label3, const wxString& label4, const wxString& label5,
                         const wxString& label6, const wxString& artId) {
  return ShowWithLabels(parent, id, message, detail, title, defaultButton,
                        {label1, label2, label3, label4, label5, label6}, artId);
}

int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& label3, const wxString& label4, const wxString& label5,
                         const wxString& label6, const wxString& label7, const wxString& artId) {
  return ShowWithLabels(parent, id, message, detail, title, defaultButton,
                        {label1, label2, label3, label4, label5, label6, label7}, artId);
}

int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& label3, const wxString& label4, const wxString& label5,
                         const wxString& label6, const wxString& label7, const wxString& label8,
                         const wxString& artId) {
  return ShowWithLabels(parent, id, message, detail, title, defaultButton,
                        {label1, label2, label3, label4, label5, label6, label7, label8}, artId);
}
