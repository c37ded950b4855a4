#pragma once
// A borderless bitmap button whose click pops up a menu under it; the chosen
// item comes back to the owner as a wxEVT_BUTTON of this panel, with the
// item's id as the event's integer.
#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include <boost/function.hpp>

class DropdownButton : public wxNavigationEnabled<wxPanel> {
 public:
  using BitmapFunction = boost::function<wxBitmap()>;

  static constexpr int kBitmapButtonId = 17013;
  static constexpr int kFirstMenuItemId = 17014;

  // The normal bitmap is required; the others may be empty.
  DropdownButton(BitmapFunction normalBitmap, wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0, BitmapFunction disabledBitmap = {},
                 BitmapFunction hoverBitmap = {}, BitmapFunction focusBitmap = {});
  ~DropdownButton() override;

  // Returns the new item's id: 17014 for the first item since the last DeleteAllItems.
  int AppendItem(const wxString& label);
  void AppendSeparator();
  void DeleteAllItems();
  void EnableItem(int index, bool enable);
  void EnableMenuId(int id, bool enable);
  void EnableItemWithLabel(const wxString& label, bool enable);
  void DisableAllItems();
  wxMenuItem* FindItemById(int id);
  wxMenuItem* FindItemByIndex(int index);
  wxMenuItem* FindItemWithLabel(const wxString& label);

  bool Enable(bool enable = true) override;
  // Greys or ungreys the bitmap button at the next UI update; the panel keeps its state.
  void SetEnabledFlag(bool enable);

  wxBitmapButton* GetBitmapButton() const { return m_bitmapButton; }
  wxMenu* GetMenu() const { return m_menu; }

 private:
  void CreateControls();
  void OnBitmapButtonClicked(wxCommandEvent& event);
  void OnUpdateBitmapButtonUI(wxUpdateUIEvent& event);
  void OnMenuItemChosen(wxCommandEvent& event);

  int m_id;
  wxMenu* m_menu = nullptr;
  wxBitmapButton* m_bitmapButton = nullptr;
  int m_nextMenuId = kFirstMenuItemId;
  BitmapFunction m_normalBitmap;
  BitmapFunction m_disabledBitmap;
  BitmapFunction m_hoverBitmap;
  BitmapFunction m_focusBitmap;
  bool m_enabledFlag = true;
  wxPoint m_menuPosition;

  wxDECLARE_EVENT_TABLE();
};
