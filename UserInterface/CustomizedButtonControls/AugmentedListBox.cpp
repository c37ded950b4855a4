/*
 * Tracks the selection along two paths: SetSelection records calls from code, OnSelection records
 * picks by the user. RestoreSelection goes back through SetSelection, so whatever it selects
 * becomes the new remembered index. After a refill from ten items to three, a remembered 7 selects
 * item 2, and 2 is remembered from then on.
 */
#include "UserInterface/CustomizedButtonControls/AugmentedListBox.h"

wxIMPLEMENT_DYNAMIC_CLASS(AugmentedListBox, wxSimpleHtmlListBox);

wxBEGIN_EVENT_TABLE(AugmentedListBox, wxSimpleHtmlListBox)
  EVT_LISTBOX(wxID_ANY, AugmentedListBox::OnSelection)
wxEND_EVENT_TABLE()

AugmentedListBox::AugmentedListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   const wxArrayString& choices, long style, const wxValidator& validator) {
  Create(parent, id, pos, size, choices, style, validator, wxSimpleHtmlListBoxNameStr);
}

void AugmentedListBox::SetSelection(int index) {
  // Recorded here because selecting from code sends no list box event.
  m_rememberedIndex = index;
  wxSimpleHtmlListBox::SetSelection(index);
}

void AugmentedListBox::RestoreSelection(int mode) {
  const int count = static_cast<int>(GetCount());
  switch (mode) {
    case RestoreRemembered:
      // Compared unsigned: a remembered -1 is past any end and selects the last item.
      SetSelection(static_cast<unsigned>(m_rememberedIndex) < static_cast<unsigned>(count) ? m_rememberedIndex
                                                                                         : count - 1);
      break;
    case RestoreFirst:
      if (count > 0) SetSelection(0);
      break;
    case RestoreLast:
      // An empty list gives -1, which clears the selection.
      SetSelection(count - 1);
      break;
    default:
      break;
  }
}

void AugmentedListBox::OnSelection(wxCommandEvent& event) {
  m_rememberedIndex = event.GetInt();
  // Lets the owner's own handlers receive the event too.
  event.Skip();
}
