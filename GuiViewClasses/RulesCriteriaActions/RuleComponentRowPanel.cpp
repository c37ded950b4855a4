#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"

#include <wx/gdicmn.h>

namespace Quorvel {

void GUIDataNeededByRulesHelper::Reset() {
  choice1Text.clear();
  choice2Text.clear();
  fieldText.clear();
  defaultText.clear();
  choice1Id = -1;
  choice2Id = -1;
  levelCode = 0;
  operandKind = -1;
  colour = *wxWHITE;
  trialSubset = TrialSubsetDescription();
  collectionInfo = CollectionFunctionInfo();
  submenuId = -1;
}

void GUIDataNeededByRulesHelper::SetTextFieldText(const wxString& text) {
  fieldText = text;
  if (defaultText.empty() && !wxString(text).Trim(true).Trim(false).empty()) defaultText = text;
}

}  // namespace Quorvel

#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"

RuleComponentRowPanel::RuleComponentRowPanel(Interface_MultiRowManager* manager, int, bool isActionRow,
                                             wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style), m_manager(manager), m_isActionRow(isActionRow) {
  SetMinSize(wxSize(300, 24));
}

void RuleComponentRowPanel::InitializeForExperiment(Quorvel::QVExperiment* experiment) {
  if (m_initialised) return;
  m_initialised = true;
  RefillLeftHandSideMenu();
  if (experiment) m_experiment = experiment;
}

void RuleComponentRowPanel::SetExperiment(Quorvel::QVExperiment* experiment) {
  if (m_initialised) m_experiment = experiment;
}

void RuleComponentRowPanel::PlaceFormStateOntoGUI(const Quorvel::ExpressionFromGUI& form) {
  if (!m_initialised) return;
  m_expression = form;
  if (form.joinedWithAnd) UpdateLeadingLabel(); else m_leading = "or";
}

void RuleComponentRowPanel::PlaceFormStateOntoGUI(const Quorvel::OrderFormForActionCreation& form) {
  if (!m_initialised) return;
  m_action = form;
}

void RuleComponentRowPanel::PlaceGUIStateOntoForm(Quorvel::ExpressionFromGUI& form) {
  form = m_expression;
  form.joinedWithAnd = m_leading != "or";
}

void RuleComponentRowPanel::PlaceGUIStateOntoForm(Quorvel::OrderFormForActionCreation& form) { form = m_action; }

void RuleComponentRowPanel::FillDefaultExpressionForm(Quorvel::ExpressionFromGUI& form) {
  form = Quorvel::ExpressionFromGUI(
      RulesHelperMappingsFromLeftSideToRightSideAndMore::GetDefaultExpressionForm(m_manager->IsFirstRow(this)));
}

void RuleComponentRowPanel::FillDefaultActionForm(Quorvel::OrderFormForActionCreation& form) {
  form = RulesHelperMappingsFromLeftSideToRightSideAndMore::GetDefaultActionForm();
}

void RuleComponentRowPanel::RefillLeftHandSideMenu() {
  if (!m_initialised) return;
  FillDefaultExpressionForm(m_expression);
  FillDefaultActionForm(m_action);
}
