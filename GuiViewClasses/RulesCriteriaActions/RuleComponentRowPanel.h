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
