#pragma once
#include "QVElement.h"

#include <vector>

namespace Quorvel {

// A trial variable: a value per level that trials choose among.
class QVTrialVariable : public QVElement {
 public:
  enum Kind { Kind_Location = 0, Kind_Colour = 1, Kind_TimeLimit = 2 };

  explicit QVTrialVariable(QVExperiment* experiment, int kind = Kind_Location);
  QVTrialVariable(const QVTrialVariable& other, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_TrialVariable; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  int GetKind() const { return m_kind; }
  void SetKind(int kind) { m_kind = kind; }
  // Each level's value as text, in level order.
  const std::vector<wxString>& GetLevels() const { return m_levels; }
  void SetLevels(const std::vector<wxString>& levels) { m_levels = levels; }

 protected:
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;

 private:
  int m_kind;
  std::vector<wxString> m_levels;
};

}  // namespace Quorvel
