#pragma once
#include <wx/string.h>

#include <vector>

namespace Quorvel {

// Type codes of the experiment's parameters.
enum ParameterType {
  ParameterType_Timer = 2101,
  ParameterType_Counter = 2102,
  ParameterType_Response = 2103,
  ParameterType_Text = 2104,
  ParameterType_TrialCollection = 2201,
};

// One named parameter, as the parameter editors create and list it.
struct OrderFormForParameterCreation {
  wxString name;
  int type = ParameterType_Counter;
};

// The experiment's named parameters, in the order they were made.
class PerExperimentParameterCollection {
 public:
  int ItemCount() const { return static_cast<int>(m_items.size()); }
  // A copy; the position must be below the count.
  OrderFormForParameterCreation ItemDataAtIndex(int position) const { return m_items.at(position); }
  void AddItem(const OrderFormForParameterCreation& item) { m_items.push_back(item); }
  void Clear() { m_items.clear(); }

 private:
  std::vector<OrderFormForParameterCreation> m_items;
};

}  // namespace Quorvel
