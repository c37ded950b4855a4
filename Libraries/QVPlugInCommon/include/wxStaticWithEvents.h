#pragma once
#include <wx/generic/stattextg.h>

namespace Halvorn {

// The window that is told when one of its clickable texts is clicked.
class Interface_WindowThatCanParentClickableText {
 public:
  virtual ~Interface_WindowThatCanParentClickableText() = default;
  virtual void ClickableTextWasClicked(int textWindowId) = 0;
  virtual void ClickableTextWasDoubleClicked(int textWindowId) = 0;
};

// A static text that reports clicks to its owner (drawn by wx itself, so that
// it receives mouse events on every platform).
class wxStaticWithEvents : public wxGenericStaticText {
 public:
  wxStaticWithEvents() { BindClicks(); }
  wxStaticWithEvents(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0,
                     const wxString& name = wxASCII_STR(wxStaticTextNameStr));

  // Null: clicks go nowhere.
  void SetOwner(Interface_WindowThatCanParentClickableText* owner) { m_owner = owner; }

 private:
  void BindClicks();
  void OnLeftUp(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);

  Interface_WindowThatCanParentClickableText* m_owner = nullptr;
  wxDECLARE_DYNAMIC_CLASS(wxStaticWithEvents);
};

}  // namespace Halvorn
