/*
 * Lets XRC layouts create two list views and a panel that records whether it has been shown.
 * CanHandle matches a node by class name, then DoCreateResource default-constructs the window,
 * calls Create with the node's attributes and hands it to SetupWindow. GetStyle can translate only
 * style names registered in the handler's constructor, so a new flag must be added there first.
 */
#include "KitXmlHandlers.h"

#include "QVSimpleListView.h"

wxIMPLEMENT_DYNAMIC_CLASS(QVListViewXmlHandler, wxXmlResourceHandler);

QVListViewXmlHandler::QVListViewXmlHandler() {
  XRC_ADD_STYLE(wxLC_REPORT);
  XRC_ADD_STYLE(wxLC_LIST);
  XRC_ADD_STYLE(wxLC_SINGLE_SEL);
  XRC_ADD_STYLE(wxLC_NO_HEADER);
  XRC_ADD_STYLE(wxLC_HRULES);
  XRC_ADD_STYLE(wxLC_VRULES);
  XRC_ADD_STYLE(wxLC_EDIT_LABELS);
  AddWindowStyles();
}

bool QVListViewXmlHandler::CanHandle(wxXmlNode* node) {
  return IsOfClass(node, "QVSimpleListView") || IsOfClass(node, "QVListCtrlCheckableSimple");
}

wxObject* QVListViewXmlHandler::DoCreateResource() {
  QVSimpleListView* list = nullptr;
  // CanHandle accepts both class names, so the choice is made here; any name but the checkable one
  // gives the plain list.
  if (m_class == "QVListCtrlCheckableSimple") {
    auto* checkable = new QVListCtrlCheckableSimple;
    checkable->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), GetStyle("style", wxLC_REPORT));
    list = checkable;
  } else {
    list = new QVSimpleListView;
    list->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), GetStyle("style", wxLC_REPORT));
  }
  // Create was given no name, so it is set separately for lookups by name to work.
  list->SetName(GetName());
  SetupWindow(list);
  return list;
}

namespace Halvorn {

wxIMPLEMENT_DYNAMIC_CLASS(PanelWithVisibilityTracking, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(PanelWithVisibilityTrackingXmlHandler, wxXmlResourceHandler);

PanelWithVisibilityTracking::PanelWithVisibilityTracking() {
  Bind(wxEVT_SHOW, &PanelWithVisibilityTracking::OnShow, this);
}

bool PanelWithVisibilityTracking::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style, const wxString& name) {
  return wxPanel::Create(parent, id, pos, size, style, name);
}

void PanelWithVisibilityTracking::OnShow(wxShowEvent& event) {
  m_visible = event.IsShown();
  // Hiding leaves this flag set; only OnHostDialogClosing resets it.
  if (m_visible) m_everShown = true;
  event.Skip();
}

void PanelWithVisibilityTracking::OnHostDialogClosing() {
  m_visible = false;
  m_everShown = false;
}

PanelWithVisibilityTrackingXmlHandler::PanelWithVisibilityTrackingXmlHandler() {
  XRC_ADD_STYLE(wxTAB_TRAVERSAL);
  AddWindowStyles();
}

bool PanelWithVisibilityTrackingXmlHandler::CanHandle(wxXmlNode* node) {
  return IsOfClass(node, "Halvorn::PanelWithVisibilityTracking");
}

wxObject* PanelWithVisibilityTrackingXmlHandler::DoCreateResource() {
  // Uses the instance the caller passed to the loader, if there is one, and otherwise makes a new
  // panel.
  XRC_MAKE_INSTANCE(panel, PanelWithVisibilityTracking)
  panel->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), GetStyle("style", wxTAB_TRAVERSAL), GetName());
  SetupWindow(panel);
  CreateChildren(panel);
  return panel;
}

}  // namespace Halvorn
