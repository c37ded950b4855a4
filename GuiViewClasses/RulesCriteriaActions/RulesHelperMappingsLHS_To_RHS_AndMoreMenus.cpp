// The left-hand menus of a rule row, the answer to a pick in them and the
// right-hand page each pick needs.
#include "GuiViewClasses/RulesCriteriaActions/RulesHelperMappingsLHS_To_RHS_AndMore.h"

#include "GuiViewClasses/MiscGui/HelpersToPopulateGuiUsingExperimentContent.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesConfigMultidimensionalStructures.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubmenusMadnessHelper.h"
#include "UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h"

#include "QVElementType.h"
#include "QVExperiment.h"

#include <wx/intl.h>
#include <wx/log.h>

using namespace Quorvel;

namespace RulesHelperMappingsFromLeftSideToRightSideAndMore {

namespace {

// Starting picks for new or reset rows: this one for actions, 13091 for the first criterion and
// 14101 for later criteria.
constexpr int kDefaultActionId = 15001;
constexpr int kAlwaysId = 13091;
constexpr int kTimeSinceStartOfBlockId = 14101;
constexpr int kLastTypedTextId = 13093;

// Gives the unknown type when there is no registry or experiment, which leads
// GetPageIndexForParameterLHS to its error page.
int ParameterType(const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry, const wxString& name) {
  QVExperiment* experiment = registry ? registry->GetExperiment() : nullptr;
  return experiment ? experiment->GetParameters().GetParamTypeByParamName(name)
                    : PerExperimentParameterCollection::kUnknownParamType;
}

}  // namespace

// Puts a row back to its starting pick and then selects the matching right-hand page. A first
// criterion row starts at "always"; later rows start with the time since the start of the block,
// for which the book's pages are adjusted before one is selected.
void ResetLeftSideToDefault(ChoiceDropdownExtendedMenu* menu, RuleRowRHSChoiceBookWithHiddenCtrl* book,
                            bool actionRow, bool firstRow) {
  int id = kDefaultActionId;
  if (actionRow) {
    menu->ChooseTheMenuItemLinkedToThisString(GetActionLabel(id));
  } else {
    id = firstRow ? kAlwaysId : kTimeSinceStartOfBlockId;
    menu->ChooseTheMenuItemLinkedToThisString(GetConditionLabel(id));
    if (!firstRow) book->AdjustPagesForLeftSideId(id);
  }
  SelectRightSidePageForLeftSideIdDefault(book, id, actionRow);
}

// Answers a pick in the left-hand menu. The return value says whether it came from a submenu, and
// displayLabel is written in that case alone, for example Tag "Easy" for the item Easy. Ids below
// 1 skip the submenu tests but still rebuild the row's menu.
bool RespondToLeftSideMenuSelection(const wxString& label, int menuId, GUIDataNeededByRulesHelper& record,
                                    RuleComponentRowPanel* row, RuleRowRHSChoiceBookWithHiddenCtrl* book,
                                    const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry,
                                    wxString& displayLabel, bool restoring) {
  bool fromSubmenu = false;
  bool scalarParameter = false;
  if (menuId >= 1) {
    if (TheIdBelongsToTagsSubmenu(menuId)) {
      displayLabel = wxString::Format(_("Tag \"%s\""), label);
      const int tagSetId = registry ? registry->GetExtraForMenuId(QVElementType_TagSet, menuId) : -1;
      // While a stored criterion is being restored, only the list of tags is filled. A pick by the
      // user goes through the full response, which is handed the record.
      if (restoring)
        book->FillTrialTagChoice(tagSetId);
      else
        book->RespondToSelectionForTagBasedCriteria(tagSetId, record);
      fromSubmenu = true;
    } else if (TheIdBelongsToScalarParameterSubmenu(menuId)) {
      displayLabel = wxString::Format(_("Parameter \"%s\""), label);
      fromSubmenu = scalarParameter = true;
    } else if (TheIdBelongsToCollParameterSubmenu(menuId)) {
      displayLabel = wxString::Format(_("Collection \"%s\""), label);
      fromSubmenu = true;
    } else if (TheIdBelongsToTrialLevelSubmenu(menuId)) {
      // Stored before the book is called, because the book is given the record along with the
      // variable.
      record.submenuId = menuId;
      displayLabel = wxString::Format(_("Level \"%s\""), label);
      const int variableId = registry ? registry->GetExtraForMenuId(QVElementType_TrialVariable, menuId) : -1;
      book->RespondToSelectionForTrialLevelCriteria(variableId, record);
      fromSubmenu = true;
    }
  }
  // The menu offers a parameter as operand for the ids that take one and for scalar parameters. A
  // null row is allowed and skips the rebuild.
  if (row) row->BuildRowMenu(TheIdTakesParameterOperand(menuId) || scalarParameter);
  return fromSubmenu;
}

void SelectRightSidePageForLeftSideId(RuleRowRHSChoiceBookWithHiddenCtrl* book, int leftSideId, bool actionRow,
                                      int submenuId, bool parameterOperand,
                                      const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry) {
  GetPageKindForLeftSideId(book, leftSideId, submenuId, parameterOperand, registry,
                           actionRow ? GetActionPageKindMap() : GetConditionPageKindMap());
}

void SelectRightSidePageForLeftSideIdDefault(RuleRowRHSChoiceBookWithHiddenCtrl* book, int leftSideId,
                                             bool actionRow) {
  // With submenu id -1 and no parameter operand, the choice rests on the page map alone, so the
  // empty registry is not consulted.
  SelectRightSidePageForLeftSideId(book, leftSideId, actionRow, -1, false,
                                   boost::shared_ptr<RulesSubmenusMadnessHelper>());
}

// Finds the page in three steps, each tried only while kind is still -1: the submenu, the actions
// with a parameter operand, then the page map. The result is selected in the book and also
// returned.
int GetPageKindForLeftSideId(RuleRowRHSChoiceBookWithHiddenCtrl* book, int leftSideId, int submenuId,
                             bool parameterOperand, const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry,
                             const std::map<int, unsigned>& pageKinds) {
  int kind = -1;
  if (submenuId > 0) {
    if (TheIdBelongsToTagsSubmenu(submenuId)) {
      kind = 6;
    } else if (TheIdBelongsToTrialLevelSubmenu(submenuId)) {
      kind = 7;
    } else if (TheIdBelongsToScalarParameterSubmenu(submenuId)) {
      const wxString name = registry ? registry->GetLabelForMenuId(submenuId) : wxString();
      const int type = ParameterType(registry, name);
      kind = GetPageIndexForParameterLHS(type, name, parameterOperand, book);
      // A counter has limits of its own, so its range is shown whether the operand is a number or
      // a parameter.
      if (type == ParameterType_Counter) book->ShowCounterRange(name, true);
    } else if (TheIdBelongsToCollParameterSubmenu(submenuId)) {
      kind = 30;
    }
  }
  // These actions have separate pages for a parameter operand; 15009, for instance, gives page 34.
  // Without the parameter operand the same id is looked up in the map.
  if (kind < 0 && parameterOperand) {
    switch (leftSideId) {
      case 15005: kind = 31; break;
      case 15006: kind = 32; break;
      case 15008: kind = 33; break;
      case 15009: kind = 34; break;
      case 15010: kind = 35; break;
      default: break;
    }
  }
  if (kind < 0) {
    const auto found = pageKinds.find(leftSideId);
    // An id missing from the map gets kNoPageKind, so SetSelection below receives a defined value
    // in any case.
    kind = found == pageKinds.end() ? RuleRowRHSChoiceBookWithHiddenCtrl::kNoPageKind
                                    : static_cast<int>(found->second);
    // Typed text compared with a parameter overrides the map's page. Page 0 is shared by parameter
    // operands and has to be adjusted to text parameters first.
    if (leftSideId == kLastTypedTextId && parameterOperand) {
      book->AdjustParamRHS(ParameterType_Text, wxString());
      kind = 0;
    }
  }
  // The optional controls depend on the page kind, so this call has to wait until kind is final.
  book->ShowOptionalControlsForLeftSide(leftSideId, kind, submenuId);
  book->SetSelection(kind);
  return kind;
}

int GetPageIndexForParameterLHS(int parameterType, const wxString& parameterName, bool parameterOperand,
                                RuleRowRHSChoiceBookWithHiddenCtrl* book) {
  // A parameter operand uses page 0 for every type; the page is adjusted to the type instead.
  if (parameterOperand) {
    book->AdjustParamRHS(parameterType, parameterName);
    return 0;
  }
  switch (parameterType) {
    // The page's reaction-time items are switched on before the timer uses it.
    case ParameterType_Timer: book->ToggleReactionTimePageItems(true); return 3;
    case ParameterType_Counter: return 2;
    case ParameterType_Response: return 29;
    case ParameterType_Text: return 5;
    default:
      wxLogError(_("Cannot locate a right-side panel for the given parameter type. Please cancel all edits."));
      return 1;
  }
}

}  // namespace RulesHelperMappingsFromLeftSideToRightSideAndMore
