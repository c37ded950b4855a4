/*
 * Shows one child window at a time, filling the client area, with an optional wxChoice selecting
 * it. Pages are the non-top-level children in child order, so an index in the choice must match
 * that order. Selections from code or from the choice both pass through SetSelection, which ends
 * in ShowOnlySelected.
 */
#include "QVPanelSwitcher.h"

#include <wx/choice.h>

wxIMPLEMENT_DYNAMIC_CLASS(QVPanelSwitcher, wxPanel);

QVPanelSwitcher::QVPanelSwitcher() { Bind(wxEVT_SIZE, &QVPanelSwitcher::OnSize, this); }

QVPanelSwitcher::QVPanelSwitcher(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : QVPanelSwitcher() {
  Create(parent, id, pos, size, style);
}

int QVPanelSwitcher::GetPageCount() const {
  int pages = 0;
  for (wxWindow* child : GetChildren())
    if (!child->IsTopLevel()) ++pages;
  return pages;
}

wxWindow* QVPanelSwitcher::GetPage(int page) const {
  int index = 0;
  for (wxWindow* child : GetChildren()) {
    // Dialogs parented to this panel are not pages and must not use up an index.
    if (child->IsTopLevel()) continue;
    if (index++ == page) return child;
  }
  return nullptr;
}

int QVPanelSwitcher::GetSelection() const { return GetPageCount() == 0 ? -1 : m_selection; }

void QVPanelSwitcher::SetSelection(int page) {
  if (page < 0 || page >= GetPageCount()) return;
  m_selection = page;
  // wxChoice sends no event when set from code, so this cannot loop back through OnChoice.
  if (m_choice && m_choice->GetSelection() != page && page < static_cast<int>(m_choice->GetCount()))
    m_choice->SetSelection(page);
  ShowOnlySelected();
}

void QVPanelSwitcher::SetManagingChoice(wxChoice* choice) {
  if (m_choice) m_choice->Unbind(wxEVT_CHOICE, &QVPanelSwitcher::OnChoice, this);
  m_choice = choice;
  if (!m_choice) return;
  m_choice->Bind(wxEVT_CHOICE, &QVPanelSwitcher::OnChoice, this);
  if (m_choice->GetSelection() != wxNOT_FOUND) SetSelection(m_choice->GetSelection());
}

void QVPanelSwitcher::OnChoice(wxCommandEvent& event) {
  event.Skip();
  SetSelection(event.GetSelection());
}

void QVPanelSwitcher::AddChild(wxWindowBase* child) {
  wxPanel::AddChild(child);
  if (m_selection < 0) m_selection = 0;
  // The child is still being made: it is hidden or shown once it exists.
  CallAfter(&QVPanelSwitcher::ShowOnlySelected);
}

void QVPanelSwitcher::RemoveChild(wxWindowBase* child) {
  wxPanel::RemoveChild(child);
  // With three pages and selection 2, removing one gives 1; removing the last remaining page gives
  // -1, which AddChild turns back into 0.
  if (m_selection >= GetPageCount()) m_selection = GetPageCount() - 1;
}

void QVPanelSwitcher::ShowOnlySelected() {
  int index = 0;
  for (wxWindow* child : GetChildren()) {
    if (child->IsTopLevel()) continue;
    const bool selected = index++ == m_selection;
    // Hidden pages miss OnSize, so a page gets its current size just before it appears.
    if (selected) child->SetSize(wxRect(GetClientSize()));
    child->Show(selected);
  }
  Refresh();
}

void QVPanelSwitcher::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (wxWindow* page = GetPage(m_selection)) page->SetSize(wxRect(GetClientSize()));
}

wxSize QVPanelSwitcher::DoGetBestSize() const {
  wxSize best(1, 1);
  // Width and height grow separately: pages of 200x50 and 100x80 give 200x80, so switching needs
  // no new layout.
  for (wxWindow* child : GetChildren())
    if (!child->IsTopLevel()) best.IncTo(child->GetBestSize());
  return best;
}
