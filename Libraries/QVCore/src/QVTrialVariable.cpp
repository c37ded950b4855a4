/*
 * A trial variable is an experiment element that owns one variable with its levels, held by the
 * QVVarBase part and renamed along with the element. Edits arrive as a copy whose state is taken
 * over, after which whatever names a level by position is moved along. Storage has two stages: the
 * core fields give the kind and level names, from which a reduced variable is rebuilt, and the
 * added fields, where present, replace it with the full one. The core fields therefore have to be
 * read first.
 */
#include "QVTrialVariable.h"

#include "ParameterUses.h"
#include "QVStreamReading.h"
#include "QtWxStrings.h"

#include "QVException.h"

#include <QDataStream>

namespace Quorvel {

using Halvorn::Var::Variable;
using Halvorn::Var::VarType;

namespace {

// A level of the first format versions, which kept each level as one text:
// the text names the level and, where it reads as one, gives its value.
Halvorn::Var::SingleLevel* LevelFromText(const Variable& variable, int position, const wxString& text) {
  Halvorn::Var::SingleLevel* level = variable.CreateLevel(position);
  level->SetName(text);
  if (auto* number = dynamic_cast<Halvorn::Var::IntSingleLevel*>(level)) {
    long value = 0;
    // A long can be wider than the int a level holds, so the range is checked before the cast:
    // 3000000000 stays the level's name but sets no value.
    if (text.ToLong(&value) && value >= INT32_MIN && value <= INT32_MAX) number->SetValue(static_cast<int>(value));
  } else if (auto* colour = dynamic_cast<Halvorn::Var::ColorSingleLevel*>(level)) {
    const wxColour parsed(text);
    if (parsed.IsOk()) colour->SetColour(parsed);
  }
  return level;
}

}  // namespace

// QVVarBase

QVVarBase::QVVarBase(const QVVarBase& other)
    : m_saveToData(other.m_saveToData), m_variable(other.m_variable ? other.m_variable->Clone() : nullptr) {}

// With takeOwnership the pointer itself is kept and deleted here later; without it the caller
// keeps the object and a clone is stored. Null leaves the present variable in place. The held
// variable is turned away because resetting to the same pointer would delete it.
void QVVarBase::SetVariable(Variable* variable, bool takeOwnership) {
  if (!variable || variable == m_variable.get()) return;
  if (takeOwnership)
    m_variable.reset(variable);
  else
    m_variable.reset(variable ? variable->Clone() : nullptr);
}

wxString QVVarBase::GetValueAsText(bool allLevels) const {
  if (!m_variable) return wxString();
  wxString text;
  for (const Halvorn::Var::SingleLevel* level : m_variable->GetValueList()) {
    // Without allLevels the first level alone is the answer; a variable without levels gives an
    // empty text either way.
    if (!allLevels) return level->GetValueAsText();
    if (!text.empty()) text += ",";
    text += level->GetValueAsText();
  }
  return text;
}

void QVVarBase::TakeOverVariableState(const QVVarBase& editedCopy) {
  m_saveToData = editedCopy.m_saveToData;
  m_variable.reset(editedCopy.m_variable ? editedCopy.m_variable->Clone() : nullptr);
}

// QVTrialVariable

int QVTrialVariable::VariableTypeOfKind(int kind) {
  switch (kind) {
    case Kind_Colour: return Halvorn::Var::VarTypeId_Colour;
    case Kind_TimeLimit: return Halvorn::Var::VarTypeId_Integer;
    default: return Halvorn::Var::VarTypeId_Location;
  }
}

// Gives -1 for a type that has no kind. VariableTypeOfKind turns an unknown kind such as -1 into a
// location variable, so the two are inverses only for the three kinds listed.
int QVTrialVariable::KindOfVariableType(int typeId) {
  switch (typeId) {
    case Halvorn::Var::VarTypeId_Location: return Kind_Location;
    case Halvorn::Var::VarTypeId_Colour: return Kind_Colour;
    case Halvorn::Var::VarTypeId_Integer: return Kind_TimeLimit;
    default: return -1;
  }
}

QVTrialVariable::QVTrialVariable(QVExperiment* experiment, int kind)
    : QVElement(experiment, QVElementType_TrialVariable),
      QVVarBase(VarType::CreateNewVariable(VariableTypeOfKind(kind), wxString())) {}

QVTrialVariable::QVTrialVariable(const QVTrialVariable& other, QVExperiment* experiment)
    : QVElement(other, experiment), QVVarBase(other) {}

Minimal_QVElement* QVTrialVariable::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVTrialVariable(*this, target);
}

void QVTrialVariable::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const auto* copy = dynamic_cast<const QVTrialVariable*>(editedCopy);
  if (!copy)
    throw QuorvelSDK::QVException(
        wxString::Format("An edited copy of another kind cannot update the trial variable \"%s\".", GetName()));
  // Rules and feedback that name a level by its position follow the levels
  // the edit moved and lose those it deleted.
  std::vector<int> newPositions;
  // The old and new levels must be matched now, as TakeOverVariableState replaces the old
  // variable.
  if (GetVariable() && copy->GetVariable()) newPositions = GetVariable()->PositionsOfLevelsIn(*copy->GetVariable());
  TakeOverElementState(*copy);
  TakeOverVariableState(*copy);
  if (GetVariable()) GetVariable()->SetName(GetName());
  bool moved = false;
  // Entry i tells where old level i went, so {0, 1, 2} means nothing moved, while {-1, 0, 1}, the
  // first level deleted, needs the rules updated.
  for (std::size_t i = 0; i < newPositions.size(); ++i) moved = moved || newPositions[i] != static_cast<int>(i);
  if (moved && GetOwnerExperiment()) FollowLevelMoves(*GetOwnerExperiment(), GetID(), newPositions);
}

void QVTrialVariable::SetName(const wxString& name) {
  QVElement::SetName(name);
  if (GetVariable()) GetVariable()->SetName(name);
}

int QVTrialVariable::GetKind() const { return GetVariable() ? KindOfVariableType(GetVariable()->GetTypeId()) : -1; }

std::vector<wxString> QVTrialVariable::GetLevelNames() const {
  std::vector<wxString> names;
  if (GetVariable())
    for (const Halvorn::Var::SingleLevel* level : GetVariable()->GetValueList()) names.push_back(level->GetName());
  return names;
}

// The first versions' record: the kind and one text per level. The full
// variable follows among the added fields.
void QVTrialVariable::WriteCoreFields(QDataStream& out) const {
  QVElement::WriteCoreFields(out);
  const std::vector<wxString> names = GetLevelNames();
  out << static_cast<qint32>(GetKind()) << static_cast<qint32>(names.size());
  for (const wxString& name : names) out << ToQt(name);
}

void QVTrialVariable::ReadCoreFields(QDataStream& in) {
  QVElement::ReadCoreFields(in);
  const qint32 kind = StreamReading::ReadInt(in, "a trial variable");
  std::unique_ptr<Variable> variable(VarType::CreateNewVariable(VariableTypeOfKind(kind), GetName()));
  const qint32 count = StreamReading::ReadCount(in, 4, "the levels of a trial variable");
  for (qint32 i = 0; i < count; ++i)
    variable->AddLevel(LevelFromText(*variable, i, StreamReading::ReadString(in, "the levels of a trial variable")));
  // Installed only once complete: if a read throws halfway, the element keeps the variable it had.
  SetVariable(variable.release(), true);
}

void QVTrialVariable::WriteAddedFields(QDataStream& out) const {
  QVElement::WriteAddedFields(out);
  out << GetSaveToDataFlag();
  GetVariable()->WriteTo(out);
}

void QVTrialVariable::ReadAddedFields(QDataStream& in) {
  QVElement::ReadAddedFields(in);
  // Variables stored before the full variable was kept end here.
  if (in.atEnd()) return;
  SetSaveToDataFlag(StreamReading::ReadBool(in, "a trial variable"));
  std::unique_ptr<Variable> variable = Variable::ReadFrom(in);
  // The element's name, already read with the core fields, wins over the one stored inside the
  // variable.
  variable->SetName(GetName());
  SetVariable(variable.release(), true);
}

}  // namespace Quorvel
