/*
 * Supplies what rule rows need between their menus and their forms: default forms, operator lists,
 * and the submenu an id belongs to. Menu ids are classified by range, and labels and parameter
 * numbers come from the configuration tables, so both sides must agree on ids. A collection
 * criterion is kept as a small record that writes itself onto an expression form and adjusts the
 * controls of its page, which it finds by window name.
 */
#include "GuiViewClasses/RulesCriteriaActions/RulesHelperMappingsLHS_To_RHS_AndMore.h"

#include "GuiViewClasses/MiscGui/HelpersToPopulateGuiUsingExperimentContent.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesConfigMultidimensionalStructures.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubmenusMadnessHelper.h"

#include "Minimal_QVElement.h"
#include "QVElementType.h"
#include "QVExperiment.h"

#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <initializer_list>

using namespace Quorvel;

namespace RuleFormCodes {
const wxString kTokenCollectionMember = RuleTokens::kCollectionMember;
const wxString kTokenCollectionNotMember = RuleTokens::kCollectionNotMember;
const wxString kTokenTimeUnitDefault = RuleTokens::kTimeUnitMilliseconds;
const wxString kTokenTimeUnitN = RuleTokens::kTimeUnitMinutes;
const wxString kTokenTimeUnitS = RuleTokens::kTimeUnitSeconds;
}  // namespace RuleFormCodes

namespace RulesHelperMappingsFromLeftSideToRightSideAndMore {

namespace {

constexpr int kTagsRegistryKey = QVElementType_TagSet;
constexpr int kTrialLevelsRegistryKey = QVElementType_TrialVariable;
constexpr int kFirstTagMenuId = 25000;
constexpr int kFirstTrialLevelMenuId = 26000;

// The selection is read before Clear discards it and restored by text, since positions differ
// between lists: going from "=", "<", ">" to "<", ">", a selected "<" moves from index 1 to 0,
// while "=" gives way to "<".
void FillOperatorChoice(wxChoice* choice, std::initializer_list<int> operatorIds) {
  const wxString selected = ExperimentContentGuiHelpers::GetChoiceSelectionOrSentinel(choice);
  choice->Clear();
  for (int id : operatorIds) choice->Append(GetOperatorLabelById(id));
  ExperimentContentGuiHelpers::SelectStringOrFirstItem(choice, selected);
}

// The range is half-open: tags take 25000 to 25999. A negative id is logged and still goes through
// the test, where the unsigned cast makes it far too large, so the answer is false.
bool InRange(int menuId, int first) {
  if (menuId < 0) wxLogError("Negative menu id not allowed.");
  const unsigned id = static_cast<unsigned>(menuId);
  return id >= static_cast<unsigned>(first) &&
         id < static_cast<unsigned>(first + ExperimentContentGuiHelpers::kMaxMenuEntries);
}

}  // namespace

bool TheIdTakesParameterOperand(int menuId) {
  switch (menuId) {
    case 13093:
    case 15005:
    case 15006:
    case 15008:
    case 15009:
    case 15010: return true;
    default: return false;
  }
}

// These are operator ids, not codes, and their order is the display order, so "=" is the fallback
// selection.
void FillOperatorChoiceEqualLessGreater(wxChoice* choice) { FillOperatorChoice(choice, {2, 4, 3}); }
void FillOperatorChoiceLessGreater(wxChoice* choice) { FillOperatorChoice(choice, {4, 3}); }
void FillOperatorChoiceIsIsNot(wxChoice* choice) { FillOperatorChoice(choice, {0, 1}); }
void FillOperatorChoiceIsSetIsNotSet(wxChoice* choice) { FillOperatorChoice(choice, {12, 13}); }
void FillOperatorChoiceForStrings(wxChoice* choice) { FillOperatorChoice(choice, {6, 7, 8, 9, 10, 11}); }

ExpressionFromGUI& GetDefaultExpressionForm(bool firstRow) {
  static ExpressionFromGUI form;
  ResetExpressionForm(form);
  if (firstRow) {
    form.leftSideKind = RuleFormCodes::kAlways;
  } else {
    form.leftSideKind = RuleFormCodes::kBuiltInQuantity;
    form.leftSideCode = RuleFormCodes::kTimeSinceStartOfBlock;
    form.value = 0;
    form.operatorCode = 0;
    // Old unit tokens go first so that the option string ends up with exactly one.
    form.RemoveAnyTimeUnitStrings();
    form.optionString += RuleFormCodes::kTokenTimeUnitDefault;
  }
  return form;
}

OrderFormForActionCreation& GetDefaultActionForm() {
  static OrderFormForActionCreation form;
  form.ResetDefaults();
  form.actionCode = RuleFormCodes::kActionParameterWithFixedOperand;
  form.parameterName.clear();
  // Reads the numbers from the "Reset parameter" row, giving type 0 and actionDetail 5, which is
  // kOpResetOrClear.
  GetParameterEnums(15001, GetActionOptionsTable(), form.parameterType, form.actionDetail);
  return form;
}

void ResetExpressionForm(ExpressionFromGUI& form) {
  form.ResetDefaults();
  form.joinedWithAnd = true;
}

bool TheIdBelongsToTagsSubmenu(int menuId) { return InRange(menuId, kFirstTagMenuId); }
bool TheIdBelongsToTrialLevelSubmenu(int menuId) { return InRange(menuId, kFirstTrialLevelMenuId); }
bool TheIdBelongsToScalarParameterSubmenu(int menuId) {
  return InRange(menuId, ExperimentContentGuiHelpers::kFirstParameterMenuId);
}
bool TheIdBelongsToCollParameterSubmenu(int menuId) {
  return InRange(menuId, ExperimentContentGuiHelpers::kFirstTrialCollectionMenuId);
}

int GetSubmenuKeyForMenuId(int menuId) {
  // Returning early keeps negative ids from being logged by each range test. The ranges do not
  // overlap, so the order of the tests is free: 25007 gives the tags key, while 13199, the row
  // that opens that submenu, gives -1.
  if (menuId <= 0) return -1;
  if (TheIdBelongsToTagsSubmenu(menuId)) return kTagsRegistryKey;
  if (TheIdBelongsToScalarParameterSubmenu(menuId)) return ExperimentContentGuiHelpers::kParametersRegistryKey;
  if (TheIdBelongsToCollParameterSubmenu(menuId)) return ExperimentContentGuiHelpers::kTrialCollectionsRegistryKey;
  if (TheIdBelongsToTrialLevelSubmenu(menuId)) return kTrialLevelsRegistryKey;
  return -1;
}

boost::shared_ptr<RulesSubmenusMadnessHelper> BuildLeftSideMenuItems(QVExperiment* experiment, int context,
                                                                     bool actionRow) {
  return BuildLeftSideMenus(experiment, context, actionRow ? GetActionOptionsTable() : GetConditionOptionsTable());
}

}  // namespace RulesHelperMappingsFromLeftSideToRightSideAndMore

// CollectionFunctionInfo

namespace {

wxString TagName(QVExperiment* experiment, int tagId) {
  const Minimal_QVElement* tag = experiment ? experiment->FindElement(QVElementType_Tag, tagId) : nullptr;
  return tag ? tag->GetName() : wxString("{missing tag}");
}

template <typename Control>
Control* FindOnPage(wxWindow* page, const char* name) {
  // With a null parent, FindWindowByName would search all top-level windows and could return
  // another page's control, hence the page test. A control of a different class also gives null.
  return page ? dynamic_cast<Control*>(wxWindow::FindWindowByName(name, page)) : nullptr;
}

}  // namespace

wxString CollectionFunctionInfo::GetSummaryText(QVExperiment* experiment) const {
  switch (functionCode) {
    case 0: return wxString::Format(_("num. trials tagged %s"), TagName(experiment, tagId));
    // The percent sign is doubled because this text is a format string; the texts of case 3 are
    // used as they are and need only one.
    case 1: return wxString::Format(_("%% trials tagged %s"), TagName(experiment, tagId));
    case 2: return correct ? _("num. trials correct") : _("num. trials incorrect");
    case 3: return correct ? _("% trials correct") : _("% trials incorrect");
    case 4: return _("average reation time");
    case 5: return _("collection is full");
    case 6:
    case 7: return doesNotContain ? _("collection does not contain this trial") : _("collection contains this trial");
    default: return _("error in function description");
  }
}

void CollectionFunctionInfo::PlaceOntoExpressionForm(OrderFormForExpressionCreation& form) const {
  form.detailCode = functionCode;
  form.referenceId = tagId;
  form.leftSideCode = correct ? 1 : 0;
  // doesNotContain travels only in this token, so an earlier one must be removed before the new
  // one is added.
  form.RemoveAnyTimeCollMembershipStrings();
  form.optionString += doesNotContain ? RuleFormCodes::kTokenCollectionNotMember : RuleFormCodes::kTokenCollectionMember;
}

void CollectionFunctionInfo::AdjustVisiblePanelsForCurrentInfo(wxWindow* page, QVExperiment* experiment) const {
  using namespace RulesHelperMappingsFromLeftSideToRightSideAndMore;
  if (auto* link = FindOnPage<wxHyperlinkCtrl>(page, "settings_hyperlink"))
    link->SetLabel(GetSummaryText(experiment));
  else
    wxLogError("Failed to update collection function summary text.");
  if (auto* operators = FindOnPage<wxChoice>(page, "rule_rhs_choice1")) {
    // Only the two counts can be compared for equality; percentages and the average offer just "<"
    // and ">".
    if (functionCode == 0 || functionCode == 2)
      FillOperatorChoiceEqualLessGreater(operators);
    else
      FillOperatorChoiceLessGreater(operators);
  }
  if (auto* units = FindOnPage<wxStaticText>(page, "rule_rhs_units_label")) {
    // Starts blank so that a count clears the unit left by an earlier function.
    wxString text;
    if (functionCode == 1 || functionCode == 3) text = " %";
    if (functionCode == 4) text = _(" milliseconds");
    units->SetLabel(text);
  }
  // Codes 0 to 4 yield a number to compare; 5 to 7 are yes-or-no criteria. This runs last so that
  // the layout uses the new unit text.
  ShowCollectionComparisonControls(page, functionCode < 5);
}

void CollectionFunctionInfo::ShowCollectionComparisonControls(wxWindow* page, bool show) {
  for (const char* name : {"rule_rhs_choice1", "rule_rhs_field1", "rule_rhs_units_label"}) {
    wxWindow* control = FindOnPage<wxWindow>(page, name);
    if (!control) continue;
    // Hiding through the sizer also gives up the control's space once Layout runs, which happens
    // after the loop on the sizer of the units label.
    if (wxSizer* sizer = control->GetContainingSizer())
      sizer->Show(control, show);
    else
      control->Show(show);
  }
  if (wxWindow* units = FindOnPage<wxWindow>(page, "rule_rhs_units_label"))
    if (wxSizer* sizer = units->GetContainingSizer()) sizer->Layout();
}
