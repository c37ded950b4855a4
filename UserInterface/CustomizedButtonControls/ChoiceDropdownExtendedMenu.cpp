/*
 * Shows a pop-up menu where a combo box would open its list. SetMenus builds a popup object
 * holding copies of the owner's menus; until then the forwarding methods do nothing or return an
 * empty result. Opening the control leads to OnPopup, which shows the current menu. A pick comes
 * back to OnMenuItemChosen, which rewrites the event, updates the shown text and lets the event
 * travel on to the owner. OnIdle then resets the combo's state so that it can open again.
 */
#include "UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h"

#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/utils.h>

// A default-constructed control has none of this, so methods must test m_private before using it.
struct ChoiceDropdownExtendedMenu::PrivateImpl {
  ExtendedMenuImpl* popup = nullptr;  // owned by the combo control
  boost::shared_ptr<std::map<int, int>> idMap;
  bool popupRequested = false;
};

namespace {

// Every item with this id in the menu, sub-menus included; separators never count.
wxMenuItem* FindNonSeparator(wxMenu* menu, int id) {
  // FindItem looks into sub-menus and returns the first match, so a caller gets at most one item
  // per menu.
  wxMenuItem* item = menu->FindItem(id);
  return (item && !item->IsSeparator()) ? item : nullptr;
}

}  // namespace

wxBEGIN_EVENT_TABLE(ChoiceDropdownExtendedMenu, wxComboCtrl)
  EVT_MENU(wxID_ANY, ChoiceDropdownExtendedMenu::OnMenuItemChosen)
  EVT_IDLE(ChoiceDropdownExtendedMenu::OnIdle)
wxEND_EVENT_TABLE()

ChoiceDropdownExtendedMenu::ChoiceDropdownExtendedMenu() = default;

ChoiceDropdownExtendedMenu::ChoiceDropdownExtendedMenu(wxWindow* parent, int id, const wxPoint& pos,
                                                       const wxSize& size)
    : m_private(new PrivateImpl) {
  Create(parent, id, wxEmptyString, pos, size, wxCB_READONLY, wxDefaultValidator, wxComboBoxNameStr);
  const wxSize now = GetSize();
  // Widens the control and keeps its height: 100 by 24 becomes 160 by 24. SetInitialSize also
  // makes this the minimum size for sizers.
  SetInitialSize(wxSize(static_cast<int>(now.x * 1.6), now.y));
}

ChoiceDropdownExtendedMenu::~ChoiceDropdownExtendedMenu() = default;

ExtendedMenuImpl* ChoiceDropdownExtendedMenu::ExtendedPopup() const { return m_private ? m_private->popup : nullptr; }

void ChoiceDropdownExtendedMenu::SetMenus(const std::vector<wxMenu*>& menus,
                                          const boost::shared_ptr<std::map<int, int>>& idMap) {
  if (!m_private) return;  // default-constructed: no window to pop up from
  bool usable = !menus.empty();
  for (const wxMenu* menu : menus) usable = usable && menu;
  // The emptiness test must come first, as front() is not allowed on an empty vector. A refused
  // call leaves the earlier menus in place.
  if (!usable || menus.front()->GetMenuItemCount() == 0) {
    wxLogError("The drop-down menu needs at least one menu with at least one item.");
    return;
  }
  auto* popup = new ExtendedMenuImpl;
  m_private->popup = popup;
  m_private->idMap = idMap;
  // Has to precede popup->SetMenus, which reaches the combo through GetComboCtrl(); that link is
  // made here.
  SetPopupControl(popup);
  popup->SetMenus(menus);
}

void ChoiceDropdownExtendedMenu::SetItemLabel(int id, const wxString& label) {
  if (ExtendedMenuImpl* popup = ExtendedPopup()) popup->SetItemLabel(id, label);
}

void ChoiceDropdownExtendedMenu::EnableItem(int id, bool enable) {
  if (ExtendedMenuImpl* popup = ExtendedPopup()) popup->EnableItem(id, enable);
}

void ChoiceDropdownExtendedMenu::ChooseExtendedMenuIndex(size_t index) {
  if (ExtendedMenuImpl* popup = ExtendedPopup()) popup->ChooseExtendedMenuIndex(index);
}

void ChoiceDropdownExtendedMenu::ChooseTheMenuItemLinkedToThisString(const wxString& text) {
  if (ExtendedMenuImpl* popup = ExtendedPopup()) popup->ChooseTheMenuItemLinkedToThisString(text);
}

bool ChoiceDropdownExtendedMenu::OffersItemWithThisString(const wxString& text) {
  ExtendedMenuImpl* popup = ExtendedPopup();
  return popup && popup->FindItem(text);
}

int ChoiceDropdownExtendedMenu::GetIdOfCurrentText() {
  ExtendedMenuImpl* popup = ExtendedPopup();
  return popup ? popup->GetIdOfCurrentText() : -1;
}

wxString ChoiceDropdownExtendedMenu::GetLabelOfMenuItemWithThisId(int id) {
  ExtendedMenuImpl* popup = ExtendedPopup();
  return popup ? popup->GetLabelOfMenuItemWithThisId(id) : wxString();
}

wxString ChoiceDropdownExtendedMenu::GetCurrentText() {
  ExtendedMenuImpl* popup = ExtendedPopup();
  return popup ? popup->GetStringValue() : wxString();
}

void ChoiceDropdownExtendedMenu::DoShowPopup(const wxRect&, int) {
  // The menu was shown by OnPopup; the combo's own drop-down never appears.
  if (m_private) m_private->popupRequested = true;
}

void ChoiceDropdownExtendedMenu::OnIdle(wxIdleEvent& event) {
  event.Skip();
  // The combo refuses to open again while it believes its drop-down is up.
  m_popupWinState = Hidden;
  if (!m_private || !m_private->popupRequested) return;
  // Marks the control as hovered again if the pointer is over it once the menu has been shown. The
  // flag limits this and the redraw to one idle event per opening.
  if (wxRect(GetClientSize()).Contains(ScreenToClient(wxGetMousePosition()))) m_btnState |= wxCONTROL_CURRENT;
  Refresh();
  m_private->popupRequested = false;
}

void ChoiceDropdownExtendedMenu::OnMenuItemChosen(wxCommandEvent& event) {
  // A disabled control takes no pick.
  if (!IsEnabled()) return;
  // Lets the event go on to the owner. The return above comes before this call, so a disabled
  // control swallows the pick.
  event.Skip();
  ExtendedMenuImpl* popup = ExtendedPopup();
  if (!popup) return;
  // Looked up under the item's own id, before the map can replace it. With the map {5: 105},
  // picking item 5 sends the owner id 105 with the label of item 5.
  const wxString label = popup->GetLabelOfMenuItemWithThisId(event.GetId());
  int id = event.GetId();
  // A popup exists only if m_private does, so no further test is needed. Ids missing from the map
  // pass unchanged.
  if (m_private->idMap) {
    const auto mapped = m_private->idMap->find(id);
    if (mapped != m_private->idMap->end()) id = mapped->second;
  }
  event.SetId(id);
  event.SetString(label);
  popup->AssignCurrentText(id);
}

wxBEGIN_EVENT_TABLE(InvisibleWindowNeverSeenAlwaysSizeZero, wxWindow)
  EVT_ERASE_BACKGROUND(InvisibleWindowNeverSeenAlwaysSizeZero::OnEraseBackground)
  EVT_PAINT(InvisibleWindowNeverSeenAlwaysSizeZero::OnPaint)
wxEND_EVENT_TABLE()

InvisibleWindowNeverSeenAlwaysSizeZero::InvisibleWindowNeverSeenAlwaysSizeZero(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, wxPanelNameStr) {}

void InvisibleWindowNeverSeenAlwaysSizeZero::OnEraseBackground(wxEraseEvent&) {}

// A paint handler must create a wxPaintDC even when it draws nothing; otherwise Windows regards
// the area as still unpainted and keeps sending paint events.
void InvisibleWindowNeverSeenAlwaysSizeZero::OnPaint(wxPaintEvent&) { wxPaintDC validate(this); }

void ExtendedMenuImpl::Init() {
  m_invisibleControl = nullptr;
  m_currentIndex = 0;
  m_matchedId = -1;
}

ExtendedMenuImpl::~ExtendedMenuImpl() = default;

bool ExtendedMenuImpl::Create(wxWindow* parent) {
  // The combo requires a control from its popup, so it gets this empty one; the parent window owns
  // and deletes it.
  m_invisibleControl = new InvisibleWindowNeverSeenAlwaysSizeZero(parent, wxID_ANY);
  return true;
}

void ExtendedMenuImpl::OnPopup() {
  wxComboCtrl* combo = GetComboCtrl();
  if (!combo->IsEnabled() || m_menus.empty()) return;
  // Opens at the control's lower left corner and returns only when the menu has closed. The index
  // needs no check here: SetMenus resets it to 0 and ChooseExtendedMenuIndex refuses values out of
  // range.
  combo->PopupMenu(m_menus[m_currentIndex].get(), wxPoint(0, combo->GetSize().y));
  if (m_invisibleControl) {
    m_invisibleControl->SetSize(0, 0);
    m_invisibleControl->Hide();
  }
}

bool ExtendedMenuImpl::FindItem(const wxString& text, wxString*) {
  // The result is also left in m_matchedId, which callers read afterwards; each search overwrites
  // the previous one.
  m_matchedId = -1;
  for (const auto& menu : m_menus) {
    if (m_matchedId != -1) break;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
      // Entries that open a sub-menu are passed over and their contents are not searched, so a
      // label found only inside a sub-menu counts as missing.
      if (item->IsSeparator() || item->IsSubMenu()) continue;
      if (item->GetItemLabelText() == text) {
        m_matchedId = item->GetId();
        break;
      }
    }
  }
  return m_matchedId != -1;
}

void ExtendedMenuImpl::SetMenus(const std::vector<wxMenu*>& menus) {
  m_menus.clear();
  m_currentIndex = 0;
  for (const wxMenu* source : menus) {
    boost::shared_ptr<wxMenu> copy(new wxMenu);
    CopyMenuRecursively(copy.get(), source);
    m_menus.push_back(copy);
  }
  // Relies on the first menu having an item, which the control's SetMenus checks before calling.
  // If that item opens a sub-menu, the shown text stays as it was.
  const wxMenuItem* first = m_menus.front()->FindItemByPosition(0);
  if (first->IsSubMenu()) return;
  m_currentText = first->IsSeparator() ? wxString() : first->GetItemLabelText();
  GetComboCtrl()->SetValue(m_currentText);
}

void ExtendedMenuImpl::CopyMenuRecursively(wxMenu* target, const wxMenu* source) {
  for (const wxMenuItem* item : source->GetMenuItems()) {
    if (item->IsSeparator()) {
      target->AppendSeparator();
    } else if (item->IsSubMenu()) {
      auto* sub = new wxMenu;
      // Builds the sub-menu completely before attaching it; from then on the target menu owns it.
      CopyMenuRecursively(sub, item->GetSubMenu());
      target->AppendSubMenu(sub, item->GetItemLabelText(), item->GetHelp());
    } else {
      // A menu item belongs to one menu, so a new one is made. It keeps the id, because later
      // lookups and menu events go by id.
      wxMenuItem* copy = target->Append(item->GetId(), item->GetItemLabelText(), item->GetHelp(), item->GetKind());
      copy->Enable(item->IsEnabled());
    }
  }
}

void ExtendedMenuImpl::SetItemLabel(int id, const wxString& label) {
  // Alternative menus may share an id, so each one is updated. The text already shown in the
  // control is not touched.
  for (const auto& menu : m_menus) {
    if (wxMenuItem* item = FindNonSeparator(menu.get(), id)) item->SetItemLabel(label);
  }
}

void ExtendedMenuImpl::EnableItem(int id, bool enable) {
  for (const auto& menu : m_menus) {
    if (wxMenuItem* item = FindNonSeparator(menu.get(), id)) item->Enable(enable);
  }
}

void ExtendedMenuImpl::ChooseExtendedMenuIndex(size_t index) {
  // With two menus, 0 and 1 are accepted and 2 is refused, leaving the current menu as it was. The
  // change shows at the next opening.
  if (index < m_menus.size())
    m_currentIndex = index;
  else
    wxLogError("No such extended menu index!");
}

void ExtendedMenuImpl::ChooseTheMenuItemLinkedToThisString(const wxString& text) {
  if (FindItem(text)) {
    AssignCurrentText(m_matchedId);
    // Kept equal to the text just shown, since GetIdOfCurrentText searches by this member.
    m_currentText = text;
  } else {
    wxLogError("Cannot select %s from the extended menu.", text);
  }
}

void ExtendedMenuImpl::AssignCurrentText(int id) {
  wxString text;
  for (const auto& menu : m_menus) {
    // The loop does not stop at a match: if two menus hold the id, the label from the later menu
    // wins.
    if (const wxMenuItem* item = FindNonSeparator(menu.get(), id)) text = item->GetItemLabelText();
  }
  if (text.empty()) wxLogError("Drop-down choice contains invalid empty text. Please cancel changes.");
  GetComboCtrl()->SetValue(text);
}

int ExtendedMenuImpl::GetIdOfCurrentText() {
  // Goes by label, not by the id last picked: of two items with the same label the first one's id
  // is returned, and -1 if none matches.
  FindItem(m_currentText);
  return m_matchedId;
}

wxString ExtendedMenuImpl::GetLabelOfMenuItemWithThisId(int id) const {
  for (const auto& menu : m_menus) {
    if (const wxMenuItem* item = FindNonSeparator(menu.get(), id)) return item->GetItemLabelText();
  }
  // An unknown id gives an empty string and logs nothing.
  return wxString();
}
