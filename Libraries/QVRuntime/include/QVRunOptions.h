#pragma once
#include <wx/string.h>

#include <memory>

namespace Quorvel {

// How one run is made: which participant group, where the data goes, who runs.
class QVRunOptions {
 public:
  QVRunOptions() = default;
  QVRunOptions(const QVRunOptions& other);
  QVRunOptions& operator=(const QVRunOptions& other);
  ~QVRunOptions();

  void SetGroupID(int id) { m_groupId = id; }
  int GetGroupID() const { return m_groupId; }
  // -1: no group chosen.
  int GetGroupID_CanReturnNegativeOne() const { return m_groupId; }
  void SetBlockUseRestrictedByGroup(bool restricted) { m_blockUseRestrictedByGroup = restricted; }
  bool IsBlockUseRestrictedByGroup() const { return m_blockUseRestrictedByGroup; }
  void SetRunSelBlocksOnlyFlag(bool selectedOnly) { m_selectedBlocksOnly = selectedOnly; }
  bool IsRunningSelectedBlocksOnly() const { return m_selectedBlocksOnly; }
  // While saving, an empty name keeps the data file already chosen.
  void SetSaveCollectedDataFlag(bool save, const wxString& dataFile);
  bool GetSaveCollectedDataFlag() const { return m_save; }
  bool IsDataSaved() const { return m_save; }
  const wxString& GetDataFile() const { return m_dataFile; }
  void SetSkipEyeTrackerCalibration(bool skip) { m_skipEyeTrackerCalibration = skip; }
  bool GetSkipEyeTrackerCalibration() const { return m_skipEyeTrackerCalibration; }
  void SetSubjectName(const wxString& name) { m_subjectName = name; }
  const wxString& GetSubjectName() const { return m_subjectName; }
  const wxString& GetParticipantName() const { return m_subjectName; }
  // The session as the person running it wrote it.
  void SetSessionID(const wxString& session) { m_sessionId = session; }
  const wxString& GetSessionID() const { return m_sessionId; }
  void SetScreenshotFlag(bool screenshots) { m_screenshots = screenshots; }
  bool GetScreenshotFlag() const { return m_screenshots; }

  // A preview runs the given group's selected blocks and saves nothing; the
  // settings before it come back with RevertPreviewSettings. Applying again
  // before reverting keeps the first settings to revert to.
  void ApplyPreviewSettings(int groupId);
  void RevertPreviewSettings();
  bool IsPreviewApplied() const { return m_beforePreview != nullptr; }

  // Test hooks of the engine: an automated-test plug-in, when one is loaded,
  // receives what is pushed here and writes it out on flush.
  void FlushTestOutput();
  bool PushAssertionFailureToAutomatedTestPluginIfPossible(const wxString& text);

 private:
  int m_groupId = -1;
  bool m_blockUseRestrictedByGroup = true;
  bool m_selectedBlocksOnly = false;
  bool m_save = false;
  wxString m_dataFile;
  wxString m_subjectName;
  wxString m_sessionId = "1";
  bool m_screenshots = false;
  bool m_skipEyeTrackerCalibration = false;
  std::unique_ptr<QVRunOptions> m_beforePreview;
};

}  // namespace Quorvel
