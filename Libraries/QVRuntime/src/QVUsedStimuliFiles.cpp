/*
 * Collects the stimulus files of a run, checks them and hands them out. AddStimulusFile fills the
 * list, LoadStimuliFiles sets m_loaded when no file failed, and BuildSdkFilesList gives an empty
 * list until then. Adding or clearing drops m_loaded again, so a check must follow the last
 * addition.
 */
#include "QVUsedStimuliFiles.h"

#include "QVPlugIn.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace Quorvel {

void QVUsedStimuliFiles::AddStimulusFile(const wxString& fullPath, int plugInId) {
  m_loaded = false;
  m_files.push_back(std::make_unique<QuorvelSDK::QVSdkBaseStimFile>(fullPath, plugInId));
}

// Reports at most one problem per file, in the order missing file, missing plug-in, unsuitable
// type. With stopAtFirstFailure the result is 0 or 1; an empty list counts as loaded.
int QVUsedStimuliFiles::LoadStimuliFiles(bool checkWithPlugIn, bool logFailures, bool stopAtFirstFailure,
                                         bool allowMissingPlugIn) {
  m_loaded = false;
  int failures = 0;
  for (const auto& file : m_files) {
    wxString problem;
    QuorvelSDK::QVSdkEventPlugin* plugIn = QVPlugIn::GetSdkBaseEventPtr(file->GetPlugInID());
    if (!wxFileExists(file->GetFullPath()))
      problem = wxString::Format(_("The stimulus file \"%s\" cannot be found."), file->GetFullPath());
    else if (checkWithPlugIn && !plugIn && !allowMissingPlugIn)
      problem = wxString::Format(_("The plug-in %d of the stimulus file \"%s\" is not loaded."), file->GetPlugInID(),
                                 file->GetFullPath());
    else if (checkWithPlugIn && plugIn && !plugIn->CanLoadStimulusFile(file->GetFullPath()))
      problem = wxString::Format(_("The stimulus file \"%s\" is not of a type its plug-in presents."),
                                 file->GetFullPath());
    if (problem.empty()) continue;
    ++failures;
    if (logFailures) wxLogError("%s", problem);
    if (stopAtFirstFailure) break;
  }
  m_loaded = failures == 0;
  return failures;
}

// The pointers stay owned by m_files and end with ClearAll.
std::vector<QuorvelSDK::QVSdkBaseStimFile*> QVUsedStimuliFiles::BuildSdkFilesList() {
  std::vector<QuorvelSDK::QVSdkBaseStimFile*> files;
  if (!m_loaded) return files;
  for (const auto& file : m_files) files.push_back(file.get());
  return files;
}

void QVUsedStimuliFiles::ClearAll() {
  m_loaded = false;
  m_files.clear();
}

}  // namespace Quorvel
