#pragma once
// An HTML list box that remembers the index selected last, by the user or by
// code, so that its owner can put the selection back after a refill.
#include <wx/htmllbox.h>

class AugmentedListBox : public wxSimpleHtmlListBox {
 public:
  enum RestoreMode { RestoreRemembered = 0, RestoreFirst = 1, RestoreLast = 2 };

  AugmentedListBox() = default;
  AugmentedListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   const wxArrayString& choices, long style = wxHLB_DEFAULT_STYLE,
                   const wxValidator& validator = wxDefaultValidator);

  void SetSelection(int index) override;
  // 0: the remembered index, or the last item when that is past the end;
  // 1: the first item (an empty list is left alone); 2: the last item; other
  // modes do nothing.
  void RestoreSelection(int mode);

  int GetRememberedIndex() const { return m_rememberedIndex; }

 private:
  void OnSelection(wxCommandEvent& event);

  // Nothing selected yet.
  int m_rememberedIndex = -1;

  wxDECLARE_DYNAMIC_CLASS(AugmentedListBox);
  wxDECLARE_EVENT_TABLE();
};
