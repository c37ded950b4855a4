/*
 * Lets dialog code work with a list by row number, whichever control shows it.
 * CreateOwnerListAdaptor picks the adaptor that fits the window, and each adaptor passes the calls
 * on to its control. Without a control the calls do nothing and return -1, 0 or null, and HasRow
 * guards the calls that need an existing row. The adaptors do not own their control, so it must
 * outlive them.
 */
#include "NonPersistentHelpers/IQVListCtrl.h"

#include "QVSimpleListView.h"

#include <wx/ctrlsub.h>
#include <wx/log.h>
#include <wx/window.h>

// Null is accepted and detaches the adaptor. The check matters because GetWindow later casts the
// container to a window.
void IQVListCtrlImplForListBox::Init(wxItemContainer* container) {
  if (container && !dynamic_cast<wxWindow*>(container)) wxLogFatalError("Gui list failure. A control is not a window?");
  m_container = container;
}

void IQVListCtrlImplForListBox::Clear() {
  if (m_container) m_container->Clear();
}

int IQVListCtrlImplForListBox::GetSelection() const { return m_container ? m_container->GetSelection() : -1; }

int IQVListCtrlImplForListBox::GetCount() const { return m_container ? static_cast<int>(m_container->GetCount()) : 0; }

void IQVListCtrlImplForListBox::SetSelection(int row) {
  // An invalid row becomes wxNOT_FOUND, which clears the selection.
  if (m_container) m_container->SetSelection(HasRow(row) ? row : wxNOT_FOUND);
}

void IQVListCtrlImplForListBox::SetString(int row, const wxString& text) {
  if (!HasRow(row)) return;
  // Noted before the text changes and put back afterwards, in case the control drops it while
  // replacing the item.
  const int selection = m_container->GetSelection();
  m_container->SetString(static_cast<unsigned int>(row), text);
  if (selection != wxNOT_FOUND) m_container->SetSelection(selection);
}

int IQVListCtrlImplForListBox::Insert(const wxString& text, int position) {
  if (!m_container) return -1;
  // A position outside the list means the end: in a list of 3 rows, -1 and 7 both become 3.
  if (position < 0 || position > GetCount()) position = GetCount();
  return m_container->Insert(text, static_cast<unsigned int>(position));
}

void IQVListCtrlImplForListBox::SetClientData(int row, void* data) {
  if (HasRow(row)) m_container->SetClientData(static_cast<unsigned int>(row), data);
}

void* IQVListCtrlImplForListBox::GetClientData(int row) const {
  return HasRow(row) ? m_container->GetClientData(static_cast<unsigned int>(row)) : nullptr;
}

wxWindow* IQVListCtrlImplForListBox::GetWindow() const { return dynamic_cast<wxWindow*>(m_container); }

void IQVListCtrlImplForListCtrl::Clear() {
  if (m_list) m_list->Clear();
}

int IQVListCtrlImplForListCtrl::GetSelection() const { return m_list ? m_list->GetSelection() : -1; }

int IQVListCtrlImplForListCtrl::GetCount() const { return m_list ? m_list->GetCount() : 0; }

void IQVListCtrlImplForListCtrl::SetSelection(int row) {
  if (!m_list) return;
  m_list->SetSelection(row);
  // Scrolls only to a row that exists; -1 is a normal argument here and clears the selection.
  if (HasRow(row)) m_list->EnsureVisible(row);
}

int IQVListCtrlImplForListCtrl::Insert(const wxString& text, int position) {
  if (!m_list) return -1;
  if (position < 0 || position > GetCount()) position = GetCount();
  return static_cast<int>(m_list->InsertItem(position, text));
}

void IQVListCtrlImplForListCtrl::SetClientData(int row, void* data) {
  // The list view keeps a number per row, so the pointer is stored as one and turned back in
  // GetClientData.
  if (HasRow(row)) m_list->SetUserData(row, reinterpret_cast<size_t>(data));
}

void* IQVListCtrlImplForListCtrl::GetClientData(int row) const {
  return HasRow(row) ? reinterpret_cast<void*>(m_list->GetUserData(row)) : nullptr;
}

wxWindow* IQVListCtrlImplForListCtrl::GetWindow() const { return m_list; }

std::unique_ptr<IQVListCtrl> CreateOwnerListAdaptor(wxWindow* ownerList) {
  // The list view is tried first and the general item container second. A null window fails both
  // casts and ends at the error below.
  if (auto* view = dynamic_cast<QVSimpleListView*>(ownerList))
    return std::make_unique<IQVListCtrlImplForListCtrl>(view);
  if (auto* container = dynamic_cast<wxItemContainer*>(ownerList)) {
    auto adaptor = std::make_unique<IQVListCtrlImplForListBox>();
    adaptor->Init(container);
    return adaptor;
  }
  wxLogError("Error with list items in base dialog.");
  return nullptr;
}
