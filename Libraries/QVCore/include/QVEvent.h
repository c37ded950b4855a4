#pragma once
#include "QVElement.h"
#include "QVFeedback.h"

namespace Quorvel {

class QVResponse;

// A response that counts as correct for an event: for the event as a whole
// (basis 2, key -1), for one stimulus-list item (basis 8) or one tag (basis 12).
struct CorrectResponseLink {
  int basisType;
  int key;
  int responseId;
  bool operator==(const CorrectResponseLink& other) const {
    return basisType == other.basisType && key == other.key && responseId == other.responseId;
  }
};

// One stimulus presentation: the plug-in that presents it, what it shows,
// when it ends, and the tags attached to it.
class QVEvent : public QVElement {
 public:
  static constexpr int kNoTimeLimit = -1;  // the event waits for a key

  explicit QVEvent(QVExperiment* experiment);
  QVEvent(const QVEvent& other, QVExperiment* experiment);
  // The editors' working copy; the caller owns it.
  static QVEvent* CreateTemporary_CallerMustDelete(const QVEvent* element, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_Event; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  int GetPlugInID() const { return m_plugInId; }
  void SetPlugInID(int id) { m_plugInId = id; }
  wxString GetText() const { return m_text; }
  void SetText(const wxString& text) { m_text = text; }
  wxString GetPicturePath() const { return m_picturePath; }
  void SetPicturePath(const wxString& path) { m_picturePath = path; }
  int GetTimeLimitMs() const { return m_timeLimitMs; }
  // A negative limit means none.
  void SetTimeLimitMs(int ms) { m_timeLimitMs = ms < 0 ? kNoTimeLimit : ms; }
  bool HasTimeLimit() const { return m_timeLimitMs != kNoTimeLimit; }
  QVUsedElements& GetTags() { return m_tags; }

  // Linking the same response twice for one key keeps one link.
  void LinkCorrectResponse(int basisType, int key, const QVResponse* response);
  void RemoveQualifyingCorrectResponse(int basisType, int key, const QVResponse* response);
  bool IsCorrectResponse(int basisType, int key, int responseId) const;
  const std::vector<CorrectResponseLink>& GetCorrectResponses() const { return m_correctResponses; }

  QVFeedbackSet& GetFeedbackSet() { return m_feedback; }
  const QVFeedbackSet& GetFeedbackSet() const { return m_feedback; }
  int GetWhenToPresentFeedback() const { return m_feedback.GetWhenToPresent(); }
  void SetOwner(QVExperiment* owner) override;
  bool IsUsing(const Minimal_QVElement* other) const override;
  void RemoveUsesOf(const Minimal_QVElement* other) override;

 protected:
  std::vector<QVUsedElements*> LinkLists() override { return {&m_tags}; }
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;
  void WriteAddedFields(QDataStream& out) const override;
  void ReadAddedFields(QDataStream& in) override;

 private:
  int m_plugInId;
  wxString m_text;
  wxString m_picturePath;
  int m_timeLimitMs = kNoTimeLimit;
  QVUsedElements m_tags;
  std::vector<CorrectResponseLink> m_correctResponses;
  QVFeedbackSet m_feedback;
};

}  // namespace Quorvel
