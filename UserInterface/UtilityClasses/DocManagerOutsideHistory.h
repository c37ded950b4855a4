#pragma once
// A document manager that can open a document without entering it in the
// file history, and so in the desktop's recent files: what the task wizard
// opens goes with its task folder.
#include <wx/docview.h>

class DocManagerOutsideHistory : public wxDocManager {
 public:
  using wxDocManager::wxDocManager;

  // Opens a document as CreateDocument does, but keeps it out of the history.
  wxDocument* CreateDocumentOutsideHistory(const wxString& path, long flags);
  void AddFileToHistory(const wxString& file) override;

 private:
  bool m_historyPaused = false;
};
