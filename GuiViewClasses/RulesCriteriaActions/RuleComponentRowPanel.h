#pragma once
// A rule row's right-hand state, which the row's value pages write and the
// mappings between rows and rule forms read.
#include "GuiViewClasses/RulesCriteriaActions/RulesHelperMappingsLHS_To_RHS_AndMore.h"

#include "RuleForms.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>

namespace Quorvel {

struct GUIDataNeededByRulesHelper {
  GUIDataNeededByRulesHelper() { Reset(); }

  wxString choice1Text;
  wxString choice2Text;
  wxString fieldText;  // untrimmed
  // The first non-blank text the field held; stands in for a non-number
  // typed into a number field.
  wxString defaultText;
  std::int32_t choice1Id;
  std::int32_t choice2Id;
  std::int32_t levelCode;
  std::int32_t operandKind;
  wxColour colour;
  TrialSubsetDescription trialSubset;
  CollectionFunctionInfo collectionInfo;
  std::int32_t submenuId;

  void Reset();
  void SetTextFieldText(const wxString& text);
  wxString GetDefaultTextOr(const wxString& fallback) const { return defaultText.empty() ? fallback : defaultText; }
};

}  // namespace Quorvel

// Stand-in for the rule row until the real one lands: keeps the form placed
// on it; placing a form is no edit, so the manager is not told.
#include <wx/panel.h>

class Interface_MultiRowManager;

class RuleComponentRowPanel : public wxPanel {
 public:
  RuleComponentRowPanel(Interface_MultiRowManager* manager, int contextCode, bool isActionRow, wxWindow* parent,
                        wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxTAB_TRAVERSAL | wxNO_BORDER);

  void InitializeForExperiment(Quorvel::QVExperiment* experiment);
  void SetExperiment(Quorvel::QVExperiment* experiment);
  void PlaceFormStateOntoGUI(const Quorvel::ExpressionFromGUI& form);
  void PlaceFormStateOntoGUI(const Quorvel::OrderFormForActionCreation& form);
  void PlaceGUIStateOntoForm(Quorvel::ExpressionFromGUI& form);
  void PlaceGUIStateOntoForm(Quorvel::OrderFormForActionCreation& form);
  void FillDefaultExpressionForm(Quorvel::ExpressionFromGUI& form);
  void FillDefaultActionForm(Quorvel::OrderFormForActionCreation& form);
  void ClearLeadingLabel() { m_leading.clear(); }
  void UpdateLeadingLabel() { m_leading = "and"; }
  void RefillLeftHandSideMenu();
  void SetRowDisabled(bool disabled) { m_disabled = disabled; }

  wxString LeadingLabel() const { return m_leading; }
  bool IsRowDisabled() const { return m_disabled; }

 private:
  Interface_MultiRowManager* m_manager;
  bool m_isActionRow;
  bool m_initialised = false;
  Quorvel::QVExperiment* m_experiment = nullptr;
  Quorvel::ExpressionFromGUI m_expression;
  Quorvel::OrderFormForActionCreation m_action;
  wxString m_leading;
  bool m_disabled = false;
};
