#pragma once
#include "QVElement.h"

namespace Quorvel {

// A rule that blocks and trials run; what it tests and does is the rules
// editor's.
class QVRule : public QVElement {
 public:
  explicit QVRule(QVExperiment* experiment);
  QVRule(const QVRule& other, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_Rule; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;
};

}  // namespace Quorvel
