#pragma once
#include <wx/string.h>

namespace Quorvel {

// How one run is made: which participant group, where the data goes, who runs.
class QVRunOptions {
 public:
  void SetGroupID(int id) { m_groupId = id; }
  int GetGroupID() const { return m_groupId; }
  void SetBlockUseRestrictedByGroup(bool restricted) { m_blockUseRestrictedByGroup = restricted; }
  bool IsBlockUseRestrictedByGroup() const { return m_blockUseRestrictedByGroup; }
  void SetSaveCollectedDataFlag(bool save, const wxString& dataFile);
  bool GetSaveCollectedDataFlag() const { return m_save; }
  const wxString& GetDataFile() const { return m_dataFile; }
  void SetSkipEyeTrackerCalibration(bool skip) { m_skipEyeTrackerCalibration = skip; }
  bool GetSkipEyeTrackerCalibration() const { return m_skipEyeTrackerCalibration; }
  void SetSubjectName(const wxString& name) { m_subjectName = name; }
  const wxString& GetSubjectName() const { return m_subjectName; }

  // Test hooks of the engine: an automated-test plug-in, when one is loaded,
  // receives what is pushed here and writes it out on flush.
  void FlushTestOutput();
  bool PushAssertionFailureToAutomatedTestPluginIfPossible(const wxString& text);

 private:
  int m_groupId = -1;
  bool m_blockUseRestrictedByGroup = true;
  bool m_save = false;
  wxString m_dataFile;
  wxString m_subjectName;
  bool m_skipEyeTrackerCalibration = false;
};

}  // namespace Quorvel
