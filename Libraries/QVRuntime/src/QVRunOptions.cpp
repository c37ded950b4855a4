/*
 * Holds the settings of a run and lets a preview change them for a while. ApplyPreviewSettings
 * keeps a full copy in m_beforePreview before it overwrites them, and RevertPreviewSettings puts
 * that copy back. Copying an object copies its kept state too.
 */
#include "QVRunOptions.h"

#include "AutomatedTestOutput.h"

namespace Quorvel {

QVRunOptions::QVRunOptions(const QVRunOptions& other) { *this = other; }

QVRunOptions& QVRunOptions::operator=(const QVRunOptions& other) {
  if (this == &other) return *this;
  m_groupId = other.m_groupId;
  m_blockUseRestrictedByGroup = other.m_blockUseRestrictedByGroup;
  m_selectedBlocksOnly = other.m_selectedBlocksOnly;
  m_save = other.m_save;
  m_dataFile = other.m_dataFile;
  m_subjectName = other.m_subjectName;
  m_sessionId = other.m_sessionId;
  m_screenshots = other.m_screenshots;
  m_skipEyeTrackerCalibration = other.m_skipEyeTrackerCalibration;
  m_beforePreview.reset(other.m_beforePreview ? new QVRunOptions(*other.m_beforePreview) : nullptr);
  return *this;
}

QVRunOptions::~QVRunOptions() = default;

void QVRunOptions::SetSaveCollectedDataFlag(bool save, const wxString& dataFile) {
  m_save = save;
  // Saving with an empty name keeps the earlier file; not saving stores the name as given, even
  // empty.
  if (!save || !dataFile.empty()) m_dataFile = dataFile;
}

void QVRunOptions::ApplyPreviewSettings(int groupId) {
  // Only the first of several applies takes the copy: after previews of groups 2 and 3, reverting
  // returns to the settings before group 2.
  if (!m_beforePreview) m_beforePreview = std::make_unique<QVRunOptions>(*this);
  m_groupId = groupId;
  m_blockUseRestrictedByGroup = true;
  m_selectedBlocksOnly = true;
  m_save = false;
  m_screenshots = false;
  m_skipEyeTrackerCalibration = true;
}

void QVRunOptions::RevertPreviewSettings() {
  if (!m_beforePreview) return;
  // Taken out first, because the assignment resets m_beforePreview and would destroy the object it
  // copies from.
  std::unique_ptr<QVRunOptions> before = std::move(m_beforePreview);
  *this = *before;
}

void QVRunOptions::FlushTestOutput() { AutomatedTestOutput::Get().Flush(); }

bool QVRunOptions::PushAssertionFailureToAutomatedTestPluginIfPossible(const wxString& text) {
  return AutomatedTestOutput::Get().Push(text.utf8_str().data());
}

}  // namespace Quorvel
