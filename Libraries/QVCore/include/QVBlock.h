#pragma once
#include "QVElementWithUsedElements.h"

namespace Quorvel {

// A block: the trials it presents, in order.
class QVBlock : public QVElementWithUsedElements {
 public:
  explicit QVBlock(QVExperiment* experiment);
  QVBlock(const QVBlock& other, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_Block; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  QVUsedElements& GetTrialsUsedByTheBlock() { return m_used; }
  const QVUsedElements& GetTrialsUsedByTheBlock() const { return m_used; }
};

}  // namespace Quorvel
