/*
 * Sets up the main window around the document manager, opens dropped files as documents and
 * supplies the version text. On destruction the frame detaches itself from the document manager
 * and the application, which both outlive this step.
 */
#include "AppMain/QVMainFrame.h"

#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include "AppMain/QVApp.h"

namespace Quorvel {

wxBEGIN_EVENT_TABLE(QVMainFrame, wxDocMDIParentFrame)
  EVT_CLOSE(QVMainFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

QVMainFrame::QVMainFrame(wxDocManager* manager) {
  Create(manager, nullptr, wxID_ANY, "Ambrix", wxDefaultPosition, wxSize(720, 550), wxDEFAULT_FRAME_STYLE,
         wxFrameNameStr);
  const wxIcon icon = wxXmlResource::Get()->LoadIcon("icon_app");
  if (icon.IsOk()) SetIcon(icon);
  SetWindowStyle(wxCAPTION | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN |
                 wxFRAME_NO_WINDOW_MENU);
}

QVMainFrame::~QVMainFrame() {
  wxMenuBar* menuBar = GetMenuBar();
  // The file history keeps a pointer to this menu, so it must let go before the menu bar is
  // destroyed.
  if (menuBar && menuBar->GetMenuCount() > 0 && menuBar->GetMenu(0) && GetDocumentManager())
    GetDocumentManager()->FileHistoryRemoveMenu(menuBar->GetMenu(0));
  if (m_app) m_app->ClearMainFrame();
}

// Skipping passes the event on to the base frame's close handling.
void QVMainFrame::OnCloseWindow(wxCloseEvent& event) { event.Skip(); }

bool DnDFile::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
  // With wxDOC_SILENT the path is opened without a file dialog.
  for (const wxString& file : files) m_manager->CreateDocument(file, wxDOC_SILENT);
  return true;
}

wxString GetVersionText() { return "Version 6.5.1\nApril 26, 2024 release (build 3ca4bc2c)"; }

}  // namespace Quorvel
