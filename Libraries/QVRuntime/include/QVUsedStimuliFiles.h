#pragma once
#include "QVSdkEventPlugin.h"

#include <wx/string.h>

#include <memory>
#include <vector>

namespace Quorvel {

// The stimulus files of one event, loaded for the plug-ins that present them
// (for a run, or for an editor page showing them).
class QVUsedStimuliFiles {
 public:
  explicit QVUsedStimuliFiles(bool forEditor) : m_forEditor(forEditor) {}

  bool IsForEditor() const { return m_forEditor; }
  // The event lists its files here, each with the plug-in that presents it.
  void AddStimulusFile(const wxString& fullPath, int plugInId);
  int GetCount() const { return static_cast<int>(m_files.size()); }

  // Loads every file: it must exist and, with `checkWithPlugIn`, be one its
  // plug-in can present (a file whose plug-in is not loaded fails unless
  // `allowMissingPlugIn`). Failures are logged with `logFailures`; with
  // `stopAtFirstFailure` loading ends at the first. Answers the number of
  // files that failed: 0 on success, and only then are the files loaded.
  int LoadStimuliFiles(bool checkWithPlugIn, bool logFailures, bool stopAtFirstFailure, bool allowMissingPlugIn);
  bool AreLoaded() const { return m_loaded; }
  // The loaded files for the plug-in's settings object; empty while unloaded.
  std::vector<QuorvelSDK::QVSdkBaseStimFile*> BuildSdkFilesList();
  void UnloadStimuliFiles() { m_loaded = false; }
  void ClearAll();

 private:
  bool m_forEditor;
  bool m_loaded = false;
  std::vector<std::unique_ptr<QuorvelSDK::QVSdkBaseStimFile>> m_files;
};

}  // namespace Quorvel
