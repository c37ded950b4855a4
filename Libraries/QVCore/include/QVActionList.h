#pragma once
#include "RuleForms.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvel {

class QVExperiment;

// The actions a rule or a feedback runs, in order.
class QVActionList {
 public:
  QVActionList() = default;
  QVActionList(const wxString& name, std::vector<OrderFormForActionCreation> forms)
      : m_name(name), m_forms(std::move(forms)) {}

  bool IsEmpty() const { return m_forms.empty(); }
  const wxString& GetName() const { return m_name; }
  const std::vector<OrderFormForActionCreation>& GetForms() const { return m_forms; }
  // A copy of the forms for the action rows.
  boost::shared_ptr<std::vector<OrderFormForActionCreation>> GetOrderFormsToShowActionsInGUI() const;

  bool operator==(const QVActionList& other) const { return m_name == other.m_name && m_forms == other.m_forms; }
  bool operator!=(const QVActionList& other) const { return !(*this == other); }

  bool UsesParameter(const wxString& name) const;
  void RenameParameter(const wxString& oldName, const wxString& newName);
  bool UsesElement(int elementType, int id) const;
  // Actions naming the parameter or element go.
  void RemoveUsesOfParameter(const wxString& name);
  void RemoveUsesOfElement(int elementType, int id);
  // Actions naming an element that `resolution` does not find go.
  void DropUnresolvedElements(ReferenceResolution& resolution);
  // Actions naming a deleted level of the variable go; the others follow
  // their level (see FollowLevelMoves).
  void FollowLevelMoves(int variableId, const std::vector<int>& newPositions);

  void WriteTo(QDataStream& out) const;
  void ReadFrom(QDataStream& in);

 private:
  wxString m_name;
  std::vector<OrderFormForActionCreation> m_forms;
};

using QVActionListPtr = boost::shared_ptr<QVActionList>;

// Makes action lists of the rules editor's action rows.
class ActionFactory {
 public:
  // Reads the first `rowCount` forms (the rest are stale editor rows) and
  // keeps every usable one, in order; the list is empty when none is.
  static QVActionListPtr MakeActionListFromOrderForms(QVExperiment* experiment,
                                                      const std::vector<OrderFormForActionCreation>& forms,
                                                      const wxString& name, int rowCount);

  // The factory's rule: a form is usable when its code is an action's and
  // everything it names exists in the experiment: the parameter it works on
  // (of the type the action takes; "Reset parameter" takes any type), a
  // parameter operand of that type, the block, event or trial variable it
  // targets, the tag set and one of its tags. "Exit block" targets -1,
  // "Restart trial" has the variants 0 and 2, the level actions 3016 to 3021.
  static bool IsUsableActionForm(const QVExperiment* experiment, const OrderFormForActionCreation& form);

  // The label of a "Set trial level" target code (3018 to 3021).
  static wxString GetDropDownLabelForTrialLevelForcedTarget(int levelCode);
};

}  // namespace Quorvel
