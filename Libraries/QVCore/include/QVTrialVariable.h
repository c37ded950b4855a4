#pragma once
#include "HalvornVariable.h"
#include "QVElement.h"

#include <memory>
#include <vector>

namespace Quorvel {

// An element that carries a variable, and whether a run writes the level it
// picks into the data file.
class QVVarBase {
 public:
  virtual ~QVVarBase() = default;

  bool GetSaveToDataFlag() const { return m_saveToData; }
  void SetSaveToDataFlag(bool save) { m_saveToData = save; }

  Halvorn::Var::Variable* GetVariable() const { return m_variable.get(); }
  // With `takeOwnership` the element owns `variable` and destroys the one it
  // had; without, it keeps a copy and the caller keeps `variable`. Null is
  // ignored: the element always has a variable.
  void SetVariable(Halvorn::Var::Variable* variable, bool takeOwnership);

  // The text of the first level's value, or with `allLevels` every level's,
  // joined by ","; empty without levels.
  wxString GetValueAsText(bool allLevels) const;

 protected:
  explicit QVVarBase(Halvorn::Var::Variable* variable) : m_variable(variable) {}
  QVVarBase(const QVVarBase& other);
  QVVarBase& operator=(const QVVarBase&) = delete;
  void TakeOverVariableState(const QVVarBase& editedCopy);

 private:
  bool m_saveToData = false;
  std::unique_ptr<Halvorn::Var::Variable> m_variable;
};

// A trial variable: levels of a location, a colour or a time limit that the
// trials choose among.
class QVTrialVariable : public QVElement, public QVVarBase {
 public:
  // The kinds the editors offer, and their variable type ids 2003, 2006, 2001.
  enum Kind { Kind_Location = 0, Kind_Colour = 1, Kind_TimeLimit = 2 };
  static int VariableTypeOfKind(int kind);
  // -1 for a type id of no kind.
  static int KindOfVariableType(int typeId);

  explicit QVTrialVariable(QVExperiment* experiment, int kind = Kind_Location);
  QVTrialVariable(const QVTrialVariable& other, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_TrialVariable; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  // The variable follows the element's name.
  void SetName(const wxString& name) override;

  // The kind of the variable's type; -1 for none.
  int GetKind() const;
  std::vector<wxString> GetLevelNames() const;

 protected:
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;
  void WriteAddedFields(QDataStream& out) const override;
  void ReadAddedFields(QDataStream& in) override;
};

}  // namespace Quorvel
