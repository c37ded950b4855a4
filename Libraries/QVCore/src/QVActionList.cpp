#include "QVActionList.h"

#include "QVStreamReading.h"
#include "QtWxStrings.h"
#include "QVElementType.h"
#include "QVExperiment.h"

#include <QDataStream>
#include <wx/intl.h>

#include <algorithm>

namespace Quorvel {

using namespace StreamReading;

boost::shared_ptr<std::vector<OrderFormForActionCreation>> QVActionList::GetOrderFormsToShowActionsInGUI() const {
  return boost::shared_ptr<std::vector<OrderFormForActionCreation>>(
      new std::vector<OrderFormForActionCreation>(m_forms));
}

bool QVActionList::UsesParameter(const wxString& name) const {
  return std::any_of(m_forms.begin(), m_forms.end(),
                     [&](const OrderFormForActionCreation& form) { return FormUsesParameter(form, name); });
}

void QVActionList::RenameParameter(const wxString& oldName, const wxString& newName) {
  for (OrderFormForActionCreation& form : m_forms) RenameParameterInForm(form, oldName, newName);
}

bool QVActionList::UsesElement(int elementType, int id) const {
  return std::any_of(m_forms.begin(), m_forms.end(),
                     [&](const OrderFormForActionCreation& form) { return FormUsesElement(form, elementType, id); });
}

void QVActionList::RemoveUsesOfParameter(const wxString& name) {
  m_forms.erase(std::remove_if(m_forms.begin(), m_forms.end(),
                               [&](const OrderFormForActionCreation& form) { return FormUsesParameter(form, name); }),
                m_forms.end());
}

void QVActionList::RemoveUsesOfElement(int elementType, int id) {
  m_forms.erase(std::remove_if(m_forms.begin(), m_forms.end(),
                               [&](const OrderFormForActionCreation& form) {
                                 return FormUsesElement(form, elementType, id);
                               }),
                m_forms.end());
}

void QVActionList::DropUnresolvedElements(ReferenceResolution& resolution) {
  m_forms.erase(std::remove_if(m_forms.begin(), m_forms.end(),
                               [&](const OrderFormForActionCreation& form) {
                                 return NamesUnresolvedElement(form, resolution);
                               }),
                m_forms.end());
}

void QVActionList::FollowLevelMoves(int variableId, const std::vector<int>& newPositions) {
  m_forms.erase(std::remove_if(m_forms.begin(), m_forms.end(),
                               [&](const OrderFormForActionCreation& form) {
                                 return FormNamesDeletedLevel(form, variableId, newPositions);
                               }),
                m_forms.end());
  for (OrderFormForActionCreation& form : m_forms) Quorvel::FollowLevelMoves(form, variableId, newPositions);
}

void QVActionList::WriteTo(QDataStream& out) const {
  out << ToQt(m_name);
  out << static_cast<qint32>(m_forms.size());
  for (const OrderFormForActionCreation& form : m_forms) form.WriteTo(out);
}

void QVActionList::ReadFrom(QDataStream& in) {
  const char* const what = "an action list";
  m_name = ReadString(in, what);
  // An action takes at least 40 bytes.
  const qint32 count = ReadCount(in, 40, what);
  m_forms.assign(static_cast<std::size_t>(count), OrderFormForActionCreation());
  for (OrderFormForActionCreation& form : m_forms) form.ReadFrom(in);
}

// ActionFactory

namespace {

struct ParameterOperation {
  int type;
  int operation;
  bool takesParameterOperand;
};

// The parameter actions: type and operation number.
const ParameterOperation kParameterOperations[] = {
    {0, 5, false},     {2103, 6, false}, {2104, 9, false}, {2104, 1, true},   {2104, 7, true},
    {2102, 2, true},   {2102, 3, true},  {2102, 4, true},  {2102, 8, false},  {2101, 11, false},
    {2101, 12, false}, {2201, 5, false}, {2201, 10, false},
};

const ParameterOperation* FindOperation(int type, int operation) {
  for (const ParameterOperation& known : kParameterOperations)
    if (known.type == type && known.operation == operation) return &known;
  return nullptr;
}

bool HasParameter(const QVExperiment* experiment, const wxString& name, int type) {
  const int stored = experiment->GetParameters().GetParamTypeByParamName(name);
  return stored != PerExperimentParameterCollection::kUnknownParamType && (type == 0 || stored == type);
}

bool HasElement(const QVExperiment* experiment, int elementType, int id) {
  return experiment->FindElement(elementType, id) != nullptr;
}

}  // namespace

bool ActionFactory::IsUsableActionForm(const QVExperiment* experiment, const OrderFormForActionCreation& form) {
  if (!experiment) return false;
  switch (form.actionCode) {
    case 2013: {
      if (form.actionDetail == 1001) return true;
      return FindOperation(form.parameterType, form.actionDetail) &&
             HasParameter(experiment, form.parameterName, form.parameterType);
    }
    case 2017: {
      const ParameterOperation* operation = FindOperation(form.parameterType, form.actionDetail);
      return operation && operation->takesParameterOperand &&
             HasParameter(experiment, form.parameterName, form.parameterType) &&
             HasParameter(experiment, form.textOperand, form.parameterType);
    }
    case 2001:
    case 2008:
    case 2009:
    case 2010:
    case 2012:
    case 2121: return true;
    case 2122: return form.targetId == -1;
    case 2004: return form.actionDetail == 0 || form.actionDetail == 2;
    case 2002: return HasElement(experiment, QVElementType_Block, form.targetId);
    case 2003: return HasElement(experiment, QVElementType_Event, form.targetId);
    case 2016:
      return form.actionDetail >= 3016 && form.actionDetail <= 3021 &&
             HasElement(experiment, QVElementType_TrialVariable, form.targetId);
    case 2007:
    case 2011:
      return HasElement(experiment, QVElementType_TagSet, form.targetId) &&
             HasElement(experiment, QVElementType_Tag, form.secondTargetId) &&
             experiment->GetParentIdFromTagId(form.secondTargetId) == form.targetId;
    default: return false;
  }
}

QVActionListPtr ActionFactory::MakeActionListFromOrderForms(QVExperiment* experiment,
                                                           const std::vector<OrderFormForActionCreation>& forms,
                                                           const wxString& name, int rowCount) {
  std::vector<OrderFormForActionCreation> kept;
  const std::size_t count = std::min(forms.size(), static_cast<std::size_t>(std::max(rowCount, 0)));
  for (std::size_t i = 0; i < count; ++i)
    if (IsUsableActionForm(experiment, forms[i])) kept.push_back(forms[i]);
  return QVActionListPtr(new QVActionList(name, std::move(kept)));
}

wxString ActionFactory::GetDropDownLabelForTrialLevelForcedTarget(int levelCode) {
  switch (levelCode) {
    case 3018: return _("First level");
    case 3019: return _("Last level");
    case 3020: return _("Random level");
    case 3021: return _("Chosen level");
    default: return wxString();
  }
}

}  // namespace Quorvel
