#pragma once
#include <wx/dnd.h>
#include <wx/docmdi.h>

#include <boost/shared_ptr.hpp>

namespace Quorvel {

class QVApp;
class QVVersionCheckHelper;

// The one top-level window; every task view opens its child frame in it.
class QVMainFrame : public wxDocMDIParentFrame {
 public:
  explicit QVMainFrame(wxDocManager* manager);
  ~QVMainFrame() override;

  void SetOwningApp(QVApp* app) { m_app = app; }
  void OnIntensiveTasksAllowedChanged(bool) {}

 private:
  void OnCloseWindow(wxCloseEvent& event);

  QVApp* m_app = nullptr;

  wxDECLARE_EVENT_TABLE();
};

// Opens the files dropped on the main frame as documents.
class DnDFile : public wxFileDropTarget {
 public:
  explicit DnDFile(wxDocManager* manager) : m_manager(manager) {}
  bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

 private:
  wxDocManager* m_manager;
};

wxString GetVersionText();

}  // namespace Quorvel
