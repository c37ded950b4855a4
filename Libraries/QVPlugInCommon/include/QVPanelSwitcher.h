#pragma once
#include <wx/panel.h>

class wxChoice;
class wxCommandEvent;

// A panel that shows one of its child windows at a time: every child is a
// page, in the order the children were made. XRC makes it as a wxPanel of
// subclass "QVPanelSwitcher"; plug-ins add pages by making panels in it.
class QVPanelSwitcher : public wxPanel {
 public:
  QVPanelSwitcher();
  QVPanelSwitcher(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  int GetPageCount() const;
  // Null out of range.
  wxWindow* GetPage(int page) const;
  // -1 while there is no page.
  int GetSelection() const;
  // Out of range does nothing.
  void SetSelection(int page);
  // The choice's selection switches the pages from now on, and follows them.
  void SetManagingChoice(wxChoice* choice);

  void AddChild(wxWindowBase* child) override;
  void RemoveChild(wxWindowBase* child) override;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void ShowOnlySelected();
  void OnSize(wxSizeEvent& event);
  void OnChoice(wxCommandEvent& event);

  int m_selection = -1;
  wxChoice* m_choice = nullptr;

  wxDECLARE_DYNAMIC_CLASS(QVPanelSwitcher);
};
