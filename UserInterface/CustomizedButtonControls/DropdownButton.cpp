/*
 * Builds a panel holding one bitmap button and a popup menu, and turns a menu choice into a button
 * event for the owner. A click opens the menu, the chosen item arrives in OnMenuItemChosen, and a
 * new event carrying the panel's own id is queued there. Item ids run upward from
 * kFirstMenuItemId, so an index converts to an id by simple addition.
 */
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"

#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(DropdownButton, wxWindow)
  EVT_BUTTON(DropdownButton::kBitmapButtonId, DropdownButton::OnBitmapButtonClicked)
  EVT_UPDATE_UI(DropdownButton::kBitmapButtonId, DropdownButton::OnUpdateBitmapButtonUI)
  EVT_MENU(wxID_ANY, DropdownButton::OnMenuItemChosen)
wxEND_EVENT_TABLE()

DropdownButton::DropdownButton(BitmapFunction normalBitmap, wxWindow* parent, int id, const wxPoint& pos,
                               const wxSize& size, long style, BitmapFunction disabledBitmap,
                               BitmapFunction hoverBitmap, BitmapFunction focusBitmap)
    : m_id(id),
      m_normalBitmap(std::move(normalBitmap)),
      m_disabledBitmap(std::move(disabledBitmap)),
      m_hoverBitmap(std::move(hoverBitmap)),
      m_focusBitmap(std::move(focusBitmap)) {
  wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
  CreateControls();
  if (GetSizer()) GetSizer()->Fit(this);
  m_menu = new wxMenu(wxEmptyString, 0);
}

// PopupMenu does not take ownership of the menu, so the panel deletes it.
DropdownButton::~DropdownButton() { delete m_menu; }

void DropdownButton::CreateControls() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  // An empty normal function throws boost::bad_function_call: a programming error.
  const wxBitmap normal = m_normalBitmap();
  const wxSize size = normal.IsOk() ? normal.GetSize() : wxSize(0, 0);
  m_bitmapButton =
      new wxBitmapButton(this, kBitmapButtonId, normal, wxDefaultPosition, size, wxBORDER_NONE, wxDefaultValidator,
                         wxButtonNameStr);
  if (!m_disabledBitmap.empty()) m_bitmapButton->SetBitmapDisabled(m_disabledBitmap());
  if (!m_hoverBitmap.empty()) m_bitmapButton->SetBitmapHover(m_hoverBitmap());
  if (!m_focusBitmap.empty()) m_bitmapButton->SetBitmapFocus(m_focusBitmap());
  // A vertical sizer has no vertical alignment to give (wxWidgets 3.2 refuses the flag).
  sizer->Add(m_bitmapButton, 0, wxLEFT, 0);
  // PopupMenu takes client coordinates of this panel: a button at (0, 0) that is 20 pixels high
  // puts the menu at (0, 20).
  m_menuPosition = m_bitmapButton->GetPosition();
  m_menuPosition.y += m_bitmapButton->GetSize().y;
}

int DropdownButton::AppendItem(const wxString& label) {
  const int id = m_nextMenuId++;
  m_menu->Append(id, label, wxEmptyString);
  return id;
}

void DropdownButton::AppendSeparator() { m_menu->AppendSeparator(); }

void DropdownButton::DeleteAllItems() {
  while (m_menu->GetMenuItemCount() > 0) m_menu->Destroy(m_menu->FindItemByPosition(0));
  // Ids restart so that index 0 means the first new item again; the menu has to be empty by now,
  // or ids would repeat.
  m_nextMenuId = kFirstMenuItemId;
}

// The index counts AppendItem calls, since a separator uses up no id here: after item, separator,
// item, index 1 gives 17015, the second item.
void DropdownButton::EnableItem(int index, bool enable) { EnableMenuId(kFirstMenuItemId + index, enable); }

void DropdownButton::EnableMenuId(int id, bool enable) {
  // wxMenu::Enable asserts on an unknown id; the check also absorbs wxNOT_FOUND from a failed
  // label lookup.
  if (m_menu->FindItem(id)) m_menu->Enable(id, enable);
}

void DropdownButton::EnableItemWithLabel(const wxString& label, bool enable) {
  EnableMenuId(m_menu->FindItem(label), enable);
}

void DropdownButton::DisableAllItems() {
  for (int id = kFirstMenuItemId; id < m_nextMenuId; ++id) EnableMenuId(id, false);
}

wxMenuItem* DropdownButton::FindItemById(int id) { return m_menu->FindItem(id); }

wxMenuItem* DropdownButton::FindItemByIndex(int index) { return FindItemById(kFirstMenuItemId + index); }

wxMenuItem* DropdownButton::FindItemWithLabel(const wxString& label) {
  const int id = m_menu->FindItem(label);
  return id == wxNOT_FOUND ? nullptr : FindItemById(id);
}

bool DropdownButton::Enable(bool enable) {
  // OnUpdateBitmapButtonUI sets the button from this flag alone, so the flag has to follow the
  // panel's state.
  m_enabledFlag = enable;
  return wxWindowBase::Enable(enable);
}

void DropdownButton::SetEnabledFlag(bool enable) { m_enabledFlag = enable; }

void DropdownButton::OnBitmapButtonClicked(wxCommandEvent& event) {
  event.Skip();
  PopupMenu(m_menu, m_menuPosition);
}

void DropdownButton::OnUpdateBitmapButtonUI(wxUpdateUIEvent& event) { event.Enable(m_enabledFlag); }

void DropdownButton::OnMenuItemChosen(wxCommandEvent& event) {
  // The event is queued, so the owner reacts after this handler has returned. Choosing the second
  // item sends m_id as the event id and 17015 as its integer.
  wxCommandEvent pick(wxEVT_BUTTON, m_id);
  pick.SetInt(event.GetId());
  AddPendingEvent(pick);
}
