#include "PerExperimentParameterCollection.h"

#include "DynamicRuntimeEnvironment.h"
#include "QVStreamReading.h"
#include "QtWxStrings.h"
#include "ParameterUses.h"

#include <QDataStream>

#include <algorithm>
#include <limits>

namespace Quorvel {

using namespace StreamReading;

bool OrderFormForParameterCreation::operator==(const OrderFormForParameterCreation& other) const {
  return name == other.name && paramType == other.paramType && initialText == other.initialText &&
         initialValue == other.initialValue && maxCollectionSize == other.maxCollectionSize &&
         saveToDataFile == other.saveToDataFile && description == other.description &&
         hasMinimum == other.hasMinimum && hasMaximum == other.hasMaximum && minimum == other.minimum &&
         maximum == other.maximum;
}

const OrderFormForParameterCreation* PerExperimentParameterCollection::Find(const wxString& name) const {
  const auto found = std::find_if(m_items.begin(), m_items.end(),
                                  [&](const OrderFormForParameterCreation& item) { return item.name == name; });
  return found == m_items.end() ? nullptr : &*found;
}

std::vector<wxString> PerExperimentParameterCollection::GetVisibleParamNamesVector() const {
  std::vector<wxString> names;
  for (const OrderFormForParameterCreation& item : m_items) names.push_back(item.name);
  return names;
}

int PerExperimentParameterCollection::GetParamTypeByParamName(const wxString& name) const {
  const OrderFormForParameterCreation* item = Find(name);
  return item ? item->paramType : kUnknownParamType;
}

bool PerExperimentParameterCollection::GetParamMinMaxLimits(const wxString& name, int& minimum, int& maximum) const {
  const OrderFormForParameterCreation* item = Find(name);
  if (!item) return false;
  minimum = item->hasMinimum ? item->minimum : std::numeric_limits<int>::min();
  maximum = item->hasMaximum ? item->maximum : std::numeric_limits<int>::max();
  return true;
}

bool PerExperimentParameterCollection::AddNewItem(const OrderFormForParameterCreation& item) {
  if (item.name.empty() || NameAlreadyExists(item.name)) return false;
  m_items.push_back(item);
  return true;
}

bool PerExperimentParameterCollection::ReplaceItem(const wxString& oldName, const OrderFormForParameterCreation& item) {
  const auto found = std::find_if(m_items.begin(), m_items.end(),
                                  [&](const OrderFormForParameterCreation& known) { return known.name == oldName; });
  if (found == m_items.end() || item.name.empty()) return false;
  if (item.name != oldName && NameAlreadyExists(item.name)) return false;
  *found = item;
  if (item.name != oldName && m_owner) RenameParameterUses(*m_owner, oldName, item.name);
  return true;
}

bool PerExperimentParameterCollection::RemoveItem(const wxString& name) {
  const auto found = std::find_if(m_items.begin(), m_items.end(),
                                  [&](const OrderFormForParameterCreation& item) { return item.name == name; });
  if (found == m_items.end()) return false;
  m_items.erase(found);
  return true;
}

void PerExperimentParameterCollection::WriteAddedFieldsTo(QDataStream& out) const {
  out << static_cast<qint32>(m_items.size());
  for (const OrderFormForParameterCreation& item : m_items) {
    out << ToQt(item.initialText);
    out << static_cast<qint32>(item.initialValue) << static_cast<qint32>(item.maxCollectionSize)
        << item.saveToDataFile;
    out << ToQt(item.description);
    out << item.hasMinimum << item.hasMaximum << static_cast<qint32>(item.minimum)
        << static_cast<qint32>(item.maximum);
  }
}

void PerExperimentParameterCollection::ReadAddedFieldsFrom(QDataStream& in) {
  const char* const what = "the parameters' settings";
  // Each parameter's settings take at least 27 bytes.
  const qint32 count = ReadCount(in, 27, what);
  if (count != ItemCount()) Refuse(what, "do not match the parameters");
  for (OrderFormForParameterCreation& item : m_items) {
    item.initialText = ReadString(in, what);
    item.initialValue = ReadInt(in, what);
    item.maxCollectionSize = ReadInt(in, what);
    item.saveToDataFile = ReadBool(in, what);
    item.description = ReadString(in, what);
    item.hasMinimum = ReadBool(in, what);
    item.hasMaximum = ReadBool(in, what);
    item.minimum = ReadInt(in, what);
    item.maximum = ReadInt(in, what);
  }
}

const std::vector<wxString>& DynamicRuntimeEnvironment::GetVectorOfBuiltInParamNames() {
  static const std::vector<wxString> names{"ReactionTime",  "LastResponse", "LastTypedText", "ParticipantName",
                                           "SessionID",     "GroupName",    "BlockName",     "TrialName",
                                           "EventName",     "BlockNumber",  "TrialNumber",   "TrialCorrect",
                                           "ExperimentTime"};
  return names;
}

}  // namespace Quorvel
