#pragma once
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

// XRC handlers that let dialogs in the application's databases hold the kit's
// list views and visibility-tracking panels.
class QVListViewXmlHandler : public wxXmlResourceHandler {
 public:
  QVListViewXmlHandler();
  wxObject* DoCreateResource() override;
  bool CanHandle(wxXmlNode* node) override;

 private:
  wxDECLARE_DYNAMIC_CLASS(QVListViewXmlHandler);
};

namespace Halvorn {

// A panel that knows whether it is shown on screen, updated on every show
// event, and whether it has been shown since its host dialog opened (a panel
// never seen has nothing to save).
class PanelWithVisibilityTracking : public wxPanel {
 public:
  PanelWithVisibilityTracking();
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
  bool IsVisibleNow() const { return m_visible; }

  void ResetToNeverYetShown() { m_everShown = false; }
  // For a host that shows the panel by means that send no show event.
  void ForceRegisteringVisibility() { m_everShown = true; }
  bool WasDisplayedVisiblyAtSomePoint() const { return m_everShown || m_visible; }
  // The host dialog is going: the panel starts over as never shown.
  virtual void OnHostDialogClosing();

 private:
  void OnShow(wxShowEvent& event);
  bool m_visible = false;
  bool m_everShown = false;
  wxDECLARE_DYNAMIC_CLASS(PanelWithVisibilityTracking);
};

class PanelWithVisibilityTrackingXmlHandler : public wxXmlResourceHandler {
 public:
  PanelWithVisibilityTrackingXmlHandler();
  wxObject* DoCreateResource() override;
  bool CanHandle(wxXmlNode* node) override;

 private:
  wxDECLARE_DYNAMIC_CLASS(PanelWithVisibilityTrackingXmlHandler);
};

}  // namespace Halvorn
