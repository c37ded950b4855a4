#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace Halvorn {

namespace {

// wxChoicebook keeps its selector in a protected member of wxBookCtrlBase; a
// member pointer formed here reaches it on any book, not only on ours.
struct BookControllerAccess : wxChoicebook {
  static wxWindow*& ControllerOf(wxChoicebook* book) {
    return book->*(&BookControllerAccess::m_bookctrl);
  }
};

wxWindow* FirstChildAcceptingFocus(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (child->AcceptsFocus()) return child;
  }
  return nullptr;
}

}  // namespace

wxBEGIN_EVENT_TABLE(HalvornChoiceBookWithHiddenCtrl, wxChoicebook)
  EVT_SET_FOCUS(HalvornChoiceBookWithHiddenCtrl::OnFocusEvent)
  EVT_KILL_FOCUS(HalvornChoiceBookWithHiddenCtrl::OnKillFocus)
wxEND_EVENT_TABLE()

HalvornChoiceBookWithHiddenCtrl::HalvornChoiceBookWithHiddenCtrl(wxWindow* parent, int id, const wxPoint& pos,
                                                                 const wxSize& size, long style) {
  Create(parent, id, pos, size, style);
}

HalvornChoiceBookWithHiddenCtrl::~HalvornChoiceBookWithHiddenCtrl() = default;

bool HalvornChoiceBookWithHiddenCtrl::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                             long style) {
  SetInternalBorder(0);
  if (!wxChoicebook::Create(parent, id, pos, size, style, wxEmptyString)) return false;
  InstallHiddenChoiceControl(this);
  return true;
}

int HalvornChoiceBookWithHiddenCtrl::SetSelection(size_t page) {
  const int before = GetSelection();
  const int result = wxChoicebook::SetSelection(page);
  if (static_cast<int>(page) != before) MoveFocusIntoCurrentPage();
  return result;
}

int HalvornChoiceBookWithHiddenCtrl::ChangeSelection(size_t page) {
  const int current = GetSelection();
  if (static_cast<int>(page) == current) return current;
  const int result = wxChoicebook::ChangeSelection(page);
  MoveFocusIntoCurrentPage();
  return result;
}

int HalvornChoiceBookWithHiddenCtrl::SetSelectionKeepingFocus(size_t page) { return wxChoicebook::SetSelection(page); }

void HalvornChoiceBookWithHiddenCtrl::MoveFocusIntoCurrentPage() {
  wxWindow* page = GetCurrentPage();
  if (!page) return;
  wxWindow* target = FirstChildAcceptingFocus(page);
  if (!target) {
    if (!wxDynamicCast(page, wxRadioButton)) page->SetFocus();
    return;
  }
  while (wxWindow* deeper = FirstChildAcceptingFocus(target)) target = deeper;
  // A radio button that took the focus would also select itself.
  if (!wxDynamicCast(target, wxRadioButton)) target->SetFocus();
}

void HalvornChoiceBookWithHiddenCtrl::InstallHiddenChoiceControl(wxChoicebook* book) {
  wxWindow*& controller = BookControllerAccess::ControllerOf(book);
  // The page texts live in the selector: read them before it goes. Pages of a
  // book loaded with them keep their entries, so that selecting any existing
  // page stays a valid choice index.
  wxArrayString pageTexts;
  if (controller) {
    for (size_t page = 0; page < book->GetPageCount(); ++page) pageTexts.Add(book->GetPageText(page));
    if (wxSizer* sizer = book->GetControlSizer()) sizer->Detach(controller);
    controller->Destroy();
    controller = nullptr;
  }
  auto* hidden = new HalvornHiddenChoiceControl(book, wxID_ANY);
  hidden->Append(pageTexts);
  if (book->GetSelection() != wxNOT_FOUND) hidden->SetSelection(book->GetSelection());
  controller = hidden;
  hidden->Hide();
  // Without a selector the gap between selector and page has no purpose.
  book->SetInternalBorder(0);
  book->Layout();
}

void HalvornChoiceBookWithHiddenCtrl::OnFocusEvent(wxFocusEvent& event) {
  event.Skip();
  MoveFocusIntoCurrentPage();
}

void HalvornChoiceBookWithHiddenCtrl::OnKillFocus(wxFocusEvent& event) { event.Skip(); }

wxBEGIN_EVENT_TABLE(HalvornHiddenChoiceControl, wxWindow)
  EVT_ERASE_BACKGROUND(HalvornHiddenChoiceControl::OnEraseBackground)
  EVT_PAINT(HalvornHiddenChoiceControl::OnPaint)
wxEND_EVENT_TABLE()

HalvornHiddenChoiceControl::HalvornHiddenChoiceControl(wxWindow* parent, int id)
    : wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator, wxChoiceNameStr) {}

void HalvornHiddenChoiceControl::OnEraseBackground(wxEraseEvent&) {}

void HalvornHiddenChoiceControl::OnPaint(wxPaintEvent&) { wxPaintDC validate(this); }

}  // namespace Halvorn
