#pragma once
#include "QVElementWithUsedElements.h"

namespace Quorvel {

// A trial: the events it presents, in order.
class QVTrial : public QVElementWithUsedElements {
 public:
  explicit QVTrial(QVExperiment* experiment);
  QVTrial(const QVTrial& other, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_Trial; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  QVUsedElements& GetEventsUsedByTheTrial() { return m_used; }
  const QVUsedElements& GetEventsUsedByTheTrial() const { return m_used; }
};

}  // namespace Quorvel
