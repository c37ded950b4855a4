/*
 * A text label that reports clicks and double clicks to its owner by window id, but not while
 * disabled or without an owner.
 */
#include "wxStaticWithEvents.h"

namespace Halvorn {

wxIMPLEMENT_DYNAMIC_CLASS(wxStaticWithEvents, wxGenericStaticText);

wxStaticWithEvents::wxStaticWithEvents(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                       const wxSize& size, long style, const wxString& name) {
  BindClicks();
  Create(parent, id, label, pos, size, style, name);
  SetCursor(wxCursor(wxCURSOR_HAND));
}

void wxStaticWithEvents::BindClicks() {
  Bind(wxEVT_LEFT_UP, &wxStaticWithEvents::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &wxStaticWithEvents::OnDoubleClick, this);
}

// Reports on release, so a double click reaches the owner as a click, a double click and another
// click.
void wxStaticWithEvents::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (m_owner && IsEnabled()) m_owner->ClickableTextWasClicked(GetId());
}

void wxStaticWithEvents::OnDoubleClick(wxMouseEvent& event) {
  event.Skip();
  if (m_owner && IsEnabled()) m_owner->ClickableTextWasDoubleClicked(GetId());
}

}  // namespace Halvorn
