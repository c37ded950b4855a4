#pragma once
// Looks like a read-only combo box; what drops down is a pop-up menu (with
// separators and sub-menus). The owner hands over one or more alternative
// menus, one of which is current; a chosen item shows its label in the
// control and reaches the owner as a wxEVT_MENU command event.
#include <wx/combo.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include <boost/shared_ptr.hpp>
#include <map>
#include <vector>

class ExtendedMenuImpl;

class ChoiceDropdownExtendedMenu : public wxComboCtrl {
 public:
  struct PrivateImpl;

  ChoiceDropdownExtendedMenu();
  ChoiceDropdownExtendedMenu(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize);
  ~ChoiceDropdownExtendedMenu() override;

  // Copies the menus (the caller keeps its own); the id map translates the id
  // of a chosen item before the owner sees it. At least one menu with at
  // least one item is needed.
  void SetMenus(const std::vector<wxMenu*>& menus, const boost::shared_ptr<std::map<int, int>>& idMap);

  void SetItemLabel(int id, const wxString& label);
  void EnableItem(int id, bool enable);
  void ChooseExtendedMenuIndex(size_t index);
  void ChooseTheMenuItemLinkedToThisString(const wxString& text);
  // Whether an item of the menus (outside the submenus) carries the text.
  bool OffersItemWithThisString(const wxString& text);
  int GetIdOfCurrentText();
  wxString GetLabelOfMenuItemWithThisId(int id);
  wxString GetCurrentText();

 protected:
  void DoShowPopup(const wxRect& rect, int flags) override;

 private:
  void OnMenuItemChosen(wxCommandEvent& event);
  void OnIdle(wxIdleEvent& event);
  ExtendedMenuImpl* ExtendedPopup() const;

  boost::shared_ptr<PrivateImpl> m_private;

  wxDECLARE_EVENT_TABLE();
};

// The combo's popup control: never seen, always of size zero.
class InvisibleWindowNeverSeenAlwaysSizeZero : public wxPanel {
 public:
  InvisibleWindowNeverSeenAlwaysSizeZero(wxWindow* parent, int id);

  wxSize GetMinSize() const override { return wxSize(0, 0); }
  wxSize GetMaxSize() const override { return wxPanel::GetMaxSize(); }

 protected:
  wxSize DoGetBestSize() const override { return wxSize(0, 0); }

 private:
  void OnEraseBackground(wxEraseEvent& event);
  void OnPaint(wxPaintEvent& event);

  wxDECLARE_EVENT_TABLE();
};

// The popup object: holds the alternative menus and pops the current one up
// in place of the combo's drop-down window.
class ExtendedMenuImpl : public wxComboPopup {
 public:
  void Init() override;
  ~ExtendedMenuImpl() override;
  bool Create(wxWindow* parent) override;
  wxWindow* GetControl() override { return m_invisibleControl; }
  void OnPopup() override;
  void SetStringValue(const wxString& text) override { m_currentText = text; }
  wxString GetStringValue() const override { return m_currentText; }
  bool FindItem(const wxString& text, wxString* trueItem = nullptr) override;

  void SetMenus(const std::vector<wxMenu*>& menus);
  void SetItemLabel(int id, const wxString& label);
  void EnableItem(int id, bool enable);
  void ChooseExtendedMenuIndex(size_t index);
  void ChooseTheMenuItemLinkedToThisString(const wxString& text);
  void AssignCurrentText(int id);
  int GetIdOfCurrentText();
  wxString GetLabelOfMenuItemWithThisId(int id) const;

 private:
  static void CopyMenuRecursively(wxMenu* target, const wxMenu* source);

  wxWindow* m_invisibleControl = nullptr;
  std::vector<boost::shared_ptr<wxMenu>> m_menus;
  size_t m_currentIndex = 0;
  wxString m_currentText;
  int m_matchedId = -1;
};
