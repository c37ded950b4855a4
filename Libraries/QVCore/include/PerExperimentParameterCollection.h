#pragma once
#include "QVSdkEventPlugin.h"

#include <wx/string.h>

#include <vector>

class QDataStream;

namespace Quorvel {

class QVExperiment;

// Type codes of the experiment's parameters.
enum ParameterType {
  ParameterType_Timer = 2101,
  ParameterType_Counter = 2102,
  ParameterType_Response = 2103,
  ParameterType_Text = 2104,
  ParameterType_TrialCollection = 2201,
};

// One named parameter, as the parameter pages edit it.
struct OrderFormForParameterCreation {
  OrderFormForParameterCreation() = default;
  OrderFormForParameterCreation(const wxString& parameterName, int type) : name(parameterName), paramType(type) {}

  wxString name;
  int paramType = ParameterType_Counter;
  wxString initialText;
  int initialValue = 0;
  int maxCollectionSize = -1;  // -1: no limit
  bool saveToDataFile = false;
  wxString description;
  bool hasMinimum = false;
  bool hasMaximum = false;
  int minimum = 0;
  int maximum = 100;

  bool operator==(const OrderFormForParameterCreation& other) const;
};

// The experiment's named parameters, in the order they were made; names are
// unique (case-sensitively).
// Plug-in pages read the names through the kit's interface.
class PerExperimentParameterCollection : public QuorvelSDK::Interface_PEPCForPlugins {
 public:
  // What GetParamTypeByParamName answers for a name no parameter has.
  static constexpr int kUnknownParamType = -1;

  // A rename of the collection of `owner` reaches the rules and feedback of
  // that experiment.
  explicit PerExperimentParameterCollection(QVExperiment* owner = nullptr) : m_owner(owner) {}
  // Copies take the parameters, never the owner.
  PerExperimentParameterCollection(const PerExperimentParameterCollection& other)
      : QuorvelSDK::Interface_PEPCForPlugins(), m_owner(nullptr), m_items(other.m_items) {}
  PerExperimentParameterCollection& operator=(const PerExperimentParameterCollection& other) {
    m_items = other.m_items;
    return *this;
  }

  int ItemCount() const { return static_cast<int>(m_items.size()); }
  // A copy; the position must be below the count.
  OrderFormForParameterCreation ItemDataAtIndex(int position) const { return m_items.at(position); }
  std::vector<wxString> GetVisibleParamNamesVector() const override;
  bool NameAlreadyExists(const wxString& name) const { return Find(name) != nullptr; }
  int GetParamTypeByParamName(const wxString& name) const;
  // A counter's limits; an unticked limit reads as the int's own bound.
  // False, with both untouched, for a name no parameter has.
  bool GetParamMinMaxLimits(const wxString& name, int& minimum, int& maximum) const;

  // False, adding nothing, when the name is empty or in use.
  bool AddNewItem(const OrderFormForParameterCreation& item);
  // The parameter named `oldName` becomes `item`. False, changing nothing,
  // for an unknown old name, an empty new name or one another parameter
  // has. A new name is written into every rule and feedback that used the old.
  bool ReplaceItem(const wxString& oldName, const OrderFormForParameterCreation& item);
  // Only the collection; the deletion manager removes the parameter's uses.
  bool RemoveItem(const wxString& name);
  void Clear() { m_items.clear(); }

  // The fields beyond name and type, stored after the experiment's record.
  void WriteAddedFieldsTo(QDataStream& out) const;
  void ReadAddedFieldsFrom(QDataStream& in);

 private:
  const OrderFormForParameterCreation* Find(const wxString& name) const;

  QVExperiment* m_owner;
  std::vector<OrderFormForParameterCreation> m_items;
};

}  // namespace Quorvel
