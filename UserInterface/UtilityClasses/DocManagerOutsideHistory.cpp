/*
 * Opens documents while a flag holds back the history entry that wxDocManager makes through the
 * virtual AddFileToHistory.
 */
#include "UserInterface/UtilityClasses/DocManagerOutsideHistory.h"

wxDocument* DocManagerOutsideHistory::CreateDocumentOutsideHistory(const wxString& path, long flags) {
  // Restored however the open ends (an exception, a nested open).
  struct Pause {
    bool& paused;
    // After a nested open this puts back true, so the outer one stays paused.
    const bool before;
    explicit Pause(bool& flag) : paused(flag), before(flag) { paused = true; }
    ~Pause() { paused = before; }
  } pause(m_historyPaused);
  return CreateDocument(path, flags);
}

void DocManagerOutsideHistory::AddFileToHistory(const wxString& file) {
  if (!m_historyPaused) wxDocManager::AddFileToHistory(file);
}
