#pragma once
#include "QVElementWithUsedElements.h"

namespace Quorvel {

// A participant group: the blocks its participants run, in order.
class QVParticipantGroup : public QVElementWithUsedElements {
 public:
  explicit QVParticipantGroup(QVExperiment* experiment);
  QVParticipantGroup(const QVParticipantGroup& other, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_ParticipantGroup; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  QVUsedElements& GetBlocksUsedByTheGroup() { return m_used; }
  const QVUsedElements& GetBlocksUsedByTheGroup() const { return m_used; }
};

}  // namespace Quorvel
