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
