// Rule forms written from a row's left-hand choice and record, and stored
// forms put back onto a row.
#include "GuiViewClasses/RulesCriteriaActions/RulesHelperMappingsLHS_To_RHS_AndMore.h"

#include "GuiViewClasses/MiscGui/HelpersToPopulateGuiUsingExperimentContent.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesConfigMultidimensionalStructures.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubmenusMadnessHelper.h"
#include "UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h"

#include "PerExperimentParameterCollection.h"
#include "QVActionList.h"
#include "QVElementType.h"
#include "QVExperiment.h"
#include "QVSdkInputPlugin.h"

#include <wx/intl.h>
#include <wx/log.h>

using namespace Quorvel;
namespace Codes = RuleFormCodes;

namespace RulesHelperMappingsFromLeftSideToRightSideAndMore {

namespace {

// Stands for every pick made in a left-hand submenu. The id alone does not say which item was
// picked; record.submenuId does, and WriteSubmenuCriterion resolves it. The value lies just past
// 14102, the last plain menu id accepted below.
constexpr int kPlaceholderId = 14103;
// The response choice's item for "no stored response".
constexpr int kUndefinedResponseItem = -2;

// Parses a trimmed copy, so the caller's text stays as typed. The whole text must be a base-10
// integer: " 42 " gives 42, while an empty field, "12a" or "3.5" gives the fallback.
int NumberOr(const wxString& text, int fallback) {
  long number = 0;
  return wxString(text).Trim(true).Trim(false).ToLong(&number, 10) ? static_cast<int>(number) : fallback;
}

// Asks the experiment for the type each time instead of storing it. With no registry or no
// experiment the answer is kUnknownParamType, which has no case of its own in the switches on the
// type.
int ParameterTypeOf(const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry, const wxString& name) {
  QVExperiment* experiment = registry ? registry->GetExperiment() : nullptr;
  return experiment ? experiment->GetParameters().GetParamTypeByParamName(name)
                    : PerExperimentParameterCollection::kUnknownParamType;
}

// Turns a menu id back into the element id registered for it under the given key. A missing
// registry yields -1, which the trial-level branch reports as an invalid id.
int SubmenuKey(const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry, int key, int menuId) {
  return registry ? registry->GetExtraForMenuId(key, menuId) : -1;
}

// Writes a comparison with a named parameter. The name comes from the registry's label for the
// submenu item, and the parameter's type then decides which operand fields are filled. The
// operator code was already set by PlaceRowGUIStateOntoThisExpressionForm.
void WriteScalarParameterCriterion(const GUIDataNeededByRulesHelper& record, OrderFormForExpressionCreation& form,
                                   const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry) {
  form.leftSideKind = Codes::kScalarParameter;
  form.parameterName = registry ? registry->GetLabelForMenuId(record.submenuId) : wxString();
  const int type = ParameterTypeOf(registry, form.parameterName);
  if (record.operandKind == Codes::kOperandParameter) {
    // With a parameter as operand, referenceId carries the type of the left-hand parameter and
    // textOperand the name of the right-hand one. No number is written, so form.value keeps its
    // reset state.
    form.referenceId = type;
    form.detailCode = Codes::kOperandIsParameter;
    form.textOperand = record.choice2Text;
    // The early return skips the switch, so timers need their mark here as well as in the
    // fixed-value case.
    if (type == ParameterType_Timer) form.MarkFormForTimerFeature503();
    return;
  }
  switch (type) {
    case ParameterType_Counter:
      form.detailCode = Codes::kFixedNumberOperand;
      // A counter compared with "5" stores value 5; an empty or non-numeric field stores 0.
      form.value = NumberOr(record.fieldText, 0);
      break;
    case ParameterType_Timer:
      form.detailCode = Codes::kFixedNumberOperand;
      // The number and its unit label go in together, because the stored value means nothing
      // without the unit chosen in the row.
      form.ApplyAppropriateTimeUnitTranslation(record.choice2Text, NumberOr(record.fieldText, 0));
      form.MarkFormForTimerFeature503();
      break;
    case ParameterType_Response:
      form.detailCode = Codes::kFixedNumberOperand;
      // Item id -2 exists only in the choice control. It is exchanged for the SDK's id for an
      // undefined response before storing, and PlaceExpressionFormStateOntoGUI makes the opposite
      // exchange from form.value. Any other item id is stored as it is, in both fields.
      form.value = form.referenceId = record.choice2Id == kUndefinedResponseItem
                                          ? QuorvelSDK::QVSdkBaseResponse::GetUniqueIdForUndefined()
                                          : record.choice2Id;
      break;
    case ParameterType_Text:
      form.detailCode = Codes::kFixedTextOperand;
      form.textOperand = record.fieldText;
      break;
    default:
      wxLogError(_("Left-hand parameter name did not map to any expected value. Please cancel all edits."));
      break;
  }
}

// A pick from one of the left-hand submenus.
void WriteSubmenuCriterion(const GUIDataNeededByRulesHelper& record, OrderFormForExpressionCreation& form,
                           int context, const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry) {
  const int number = NumberOr(record.fieldText, 0);
  // Finds the submenu from the range or group of the menu id. Each handled case returns once its
  // fields are written; leaving the switch with break leads to the error message at the end.
  switch (GetSubmenuKeyForMenuId(record.submenuId)) {
    case QVElementType_TrialVariable:
      form.leftSideKind = Codes::kTrialLevel;
      // The menu id is exchanged for the trial variable's own id, because menu ids belong to the
      // menu and the form has to be matched again later through GetMenuIdForExtra.
      form.referenceId = SubmenuKey(registry, QVElementType_TrialVariable, record.submenuId);
      if (form.referenceId < 1)
        wxLogError(_("Panel unable to detect valid trial level id. Please cancel all edits."));
      form.value = record.choice2Id;
      return;
    case ExperimentContentGuiHelpers::kParametersRegistryKey:
      // Both operand kinds go to the same writer, which tells them apart itself. Any other operand
      // kind breaks out to the closing error message.
      if (record.operandKind == Codes::kOperandParameter || record.operandKind == Codes::kOperandFixedValue) {
        WriteScalarParameterCriterion(record, form, registry);
        return;
      }
      break;
    case ExperimentContentGuiHelpers::kTrialCollectionsRegistryKey:
      form.leftSideKind = Codes::kTrialCollection;
      // The function code, tag id and the two flags of the collection are written by the record's
      // own helper. The reverse function reads them from detailCode, referenceId, leftSideCode and
      // optionString, so a change to either side must be matched in the other.
      record.collectionInfo.PlaceOntoExpressionForm(form);
      form.parameterName = registry ? registry->GetLabelForMenuId(record.submenuId) : wxString();
      form.value = number;
      return;
    case QVElementType_TagSet:
      form.leftSideKind = Codes::kBuiltInQuantity;
      // The tag goes into referenceId and its tag set into value. The set is stored too because
      // "same tag as previous trial" names no tag from which the set could be looked up, and
      // because a deleted tag no longer leads to its set.
      form.referenceId = record.choice2Id;
      form.value = SubmenuKey(registry, QVElementType_TagSet, record.submenuId);
      // Ids below 1 are refused except the special "same tag" code, which is a legal choice
      // without being a tag id.
      if (record.choice2Id < 1 && record.choice2Id != Codes::kSameTagAsPreviousTrial)
        wxLogError(_("Panel unable to detect valid tag id. Please cancel all edits."));
      // The same menu pick gets a different code for trial criteria (context 3) and for trial
      // rules (context 4). Reading back accepts both codes in one branch.
      if (context == 3)
        form.leftSideCode = Codes::kTrialTagInTrialCriteria;
      else if (context == 4)
        form.leftSideCode = Codes::kTrialTagInTrialRules;
      else
        wxLogError(_("Failed to create trial-tag criterion."));
      return;
    default: break;
  }
  wxLogError(_("Unable to create an expression matching the current menu selection."));
}

}  // namespace

// Translates one criterion row into a stored form. The id is checked first, then the kind and
// operator common to the rows are set, and the switch fills the rest; submenu picks go on to
// WriteSubmenuCriterion. Problems are reported through the log, as there is no return value.
// PlaceExpressionFormStateOntoGUI is the reverse and must stay in step with it.
void PlaceRowGUIStateOntoThisExpressionForm(int leftSideId, GUIDataNeededByRulesHelper record,
                                            OrderFormForExpressionCreation& form, int context,
                                            const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry) {
  form.ResetDefaults();
  const int number = NumberOr(record.fieldText, 0);
  if (leftSideId == 13091) return;  // "always": the reset form
  // The check runs before any field is written, so an unknown id such as 13097 leaves the form as
  // ResetDefaults() made it. It also guarantees that the switch's default case receives stored
  // quantities and nothing else.
  const bool known = leftSideId == kPlaceholderId || (leftSideId >= 13092 && leftSideId <= 13096) ||
                     (leftSideId >= Codes::kFirstStoredQuantity && leftSideId <= 14102);
  if (!known) {
    wxLogError(_("Unable to create an expression matching the current menu selection."));
    return;
  }
  // This kind holds for the plain menu items and for trial tags. WriteSubmenuCriterion replaces it
  // for trial levels, parameters and collections.
  form.leftSideKind = Codes::kBuiltInQuantity;
  // Set before the switch so that submenu criteria get their operator as well;
  // WriteSubmenuCriterion does not touch it.
  form.operatorCode = GetOperatorCodeByLabel(record.choice1Text);
  switch (leftSideId) {
    case 13092:
      form.leftSideCode = Codes::kLastParticipantResponse;
      form.value = record.choice2Id;
      break;
    case 13093:
      form.leftSideCode = Codes::kLastTypedText;
      // The operand kind, not the text itself, tells a parameter name from literal text. Reading
      // back depends on detailCode to restore the right one.
      if (record.operandKind == Codes::kOperandParameter) {
        form.detailCode = Codes::kOperandIsParameter;
        form.textOperand = record.choice2Text;
      } else {
        form.detailCode = Codes::kFixedTextOperand;
        form.textOperand = record.fieldText;
      }
      break;
    case 13094:
      form.leftSideCode = Codes::kTrialReactionTime;
      form.value = number;
      break;
    case 13095:
      form.value = number;
      // As with trial tags, the count has one code for trial criteria and another for trial rules;
      // any other context is reported.
      if (context == 3)
        form.leftSideCode = Codes::kPresentationCountInTrialCriteria;
      else if (context == 4)
        form.leftSideCode = Codes::kPresentationCountInTrialRules;
      else
        wxLogError(_("Failed to create trial-presentation-count criterion."));
      break;
    case 13096:
      form.leftSideCode = Codes::kParticipantName;
      form.textOperand = record.fieldText;
      break;
    case 14098:
    case 14099:
    case 14100:
      form.leftSideCode = Codes::kTrialsPresentedInBlock;
      // Three menu items share one leftSideCode and differ in detailCode: 14098 is the percentage,
      // 14099 the count and 14100 the average reaction time. The reverse function tests the same
      // three codes to find the menu id again.
      form.detailCode = leftSideId == 14098   ? Codes::kPercentageOfTrialsPresented
                        : leftSideId == 14099 ? Codes::kCountOfTrialsPresented
                                              : Codes::kAverageRtOfTrialsPresented;
      form.value = number;
      form.trialSubset = record.trialSubset;
      break;
    case 14101:
    case 14102:
      form.leftSideCode = leftSideId == 14101 ? Codes::kTimeSinceStartOfBlock : Codes::kTimeSinceStartOfExperiment;
      form.ApplyAppropriateTimeUnitTranslation(record.choice2Text, number);
      break;
    case kPlaceholderId: WriteSubmenuCriterion(record, form, context, registry); break;
    default:  // the stored quantities 14090 to 14097
      // The menu id doubles as the stored code here, so renumbering these items would change the
      // meaning of stored forms.
      form.leftSideCode = leftSideId;
      form.value = number;
      break;
  }
}

// Puts a stored criterion back onto a row. Plain items are chosen in the menu by label, while
// submenu items are reported through record.submenuId; operator, numbers and choices go into the
// record. Returns false when the row cannot show the form, and the record may then be partly
// filled.
bool PlaceExpressionFormStateOntoGUI(RuleComponentRowPanel* row, ChoiceDropdownExtendedMenu* menu,
                                     RuleRowRHSChoiceBookWithHiddenCtrl* book, GUIDataNeededByRulesHelper& record,
                                     OrderFormForExpressionCreation form,
                                     const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry) {
  // Clears what an earlier criterion left behind, since each branch fills only the fields it
  // needs.
  record.Reset();
  auto show = [&](int id) { menu->ChooseTheMenuItemLinkedToThisString(GetConditionLabel(id)); };
  // One operator code has different wordings. The calls below pass 0 for numbers and times, 1 for
  // responses and trial levels, 2 for text and 3 for tags; for parameters the type decides.
  auto showOperator = [&](int stringsContext) {
    record.choice1Text = GetOperatorLabelByContextAndCode(stringsContext, form.operatorCode);
  };
  auto showNumber = [&](int number) { record.SetTextFieldText(wxString::Format("%d", number)); };
  auto cannotShow = [] {
    wxLogError(_("Unable to display the stored criterion using the current GUI."));
    return false;
  };
  // Without a registry the experiment is taken from the book. It is used further down to find the
  // tag set of a stored tag.
  QVExperiment* experiment = registry ? registry->GetExperiment() : book->GetExperiment();

  switch (form.leftSideKind) {
    case Codes::kAlways: show(13091); return true;
    case Codes::kBuiltInQuantity: break;
    case Codes::kTrialLevel: {
      record.submenuId = registry ? registry->GetMenuIdForExtra(QVElementType_TrialVariable, form.referenceId) : -1;
      record.choice2Id = form.value;
      showOperator(1);
      // No registry and a failed lookup both end here. Two messages are logged, first the cause
      // and then the general one from cannotShow.
      if (record.submenuId < 1) {
        wxLogError(_("Trial level variable no longer exists."));
        return cannotShow();
      }
      // Called last so that the record handed over already holds the submenu id, the stored level
      // and the operator.
      book->RespondToSelectionForTrialLevelCriteria(form.referenceId, record);
      return true;
    }
    case Codes::kScalarParameter: {
      const bool parameterOperand = form.detailCode == Codes::kOperandIsParameter;
      // Unknown detail codes are turned away before the row's menu is rebuilt, so a refused form
      // leaves the menu as it was.
      if (!parameterOperand && form.detailCode != Codes::kFixedNumberOperand &&
          form.detailCode != Codes::kFixedTextOperand)
        return cannotShow();
      // The rebuild comes before the lookup below, so the submenu id is read from the registry as
      // it stands after the menu has been built for this operand kind.
      row->RebuildRowMenuForLeftSide(parameterOperand ? Codes::kOperandParameter : Codes::kOperandFixedValue);
      record.submenuId = registry ? registry->GetMenuIdForLabel(ExperimentContentGuiHelpers::kParametersRegistryKey,
                                                                form.parameterName)
                                  : -1;
      const int type = ParameterTypeOf(registry, form.parameterName);
      record.operandKind = parameterOperand ? Codes::kOperandParameter : Codes::kOperandFixedValue;
      if (record.submenuId < 1) {
        wxLogError(_("Parameter no longer exists."));
        return cannotShow();
      }
      // The wording of the operator depends on the parameter's present type in the experiment, not
      // on anything kept in the form.
      showOperator(GetStringsContextByParamType(type));
      if (parameterOperand) {
        record.choice2Text = form.textOperand;
        return true;
      }
      switch (type) {
        // A timer needs its unit label and its number, so it falls through to the counter case,
        // which shows the number.
        case ParameterType_Timer: record.choice2Text = form.GetUserInterfaceStringFromTimeUnitCode(); [[fallthrough]];
        case ParameterType_Counter: showNumber(form.value); break;
        case ParameterType_Response:
          // Undoes the exchange made when writing: the SDK's id for undefined becomes item -2, so
          // that the choice can select its entry.
          record.choice2Id = form.value == QuorvelSDK::QVSdkBaseResponse::GetUniqueIdForUndefined()
                                 ? kUndefinedResponseItem
                                 : form.value;
          break;
        case ParameterType_Text: record.SetTextFieldText(form.textOperand); break;
        default: break;
      }
      return true;
    }
    case Codes::kTrialCollection: {
      record.submenuId = registry ? registry->GetMenuIdForLabel(ExperimentContentGuiHelpers::kTrialCollectionsRegistryKey,
                                                                form.parameterName)
                                  : -1;
      if (record.submenuId < 1) {
        wxLogError(_("Collection no longer exists."));
        return cannotShow();
      }
      // Reads the fields filled by collectionInfo.PlaceOntoExpressionForm. leftSideCode serves as
      // a yes/no flag here, and "does not contain" is recognised by a token within optionString.
      record.collectionInfo.functionCode = form.detailCode;
      record.collectionInfo.tagId = form.referenceId;
      record.collectionInfo.correct = form.leftSideCode != 0;
      record.collectionInfo.doesNotContain = form.optionString.Contains(Codes::kTokenCollectionNotMember);
      showOperator(0);
      showNumber(form.value);
      return true;
    }
    default: return cannotShow();
  }

  switch (form.leftSideCode) {
    case Codes::kTimeSinceStartOfBlock:
    case Codes::kTimeSinceStartOfExperiment:
      show(form.leftSideCode == Codes::kTimeSinceStartOfBlock ? 14101 : 14102);
      showNumber(form.value);
      showOperator(0);
      record.choice2Text = form.GetUserInterfaceStringFromTimeUnitCode();
      return true;
    case Codes::kLastParticipantResponse:
      show(13092);
      showOperator(1);
      record.choice2Id = form.value;
      return true;
    case Codes::kParticipantName:
      show(13096);
      showOperator(2);
      record.SetTextFieldText(form.textOperand);
      return true;
    case Codes::kTrialReactionTime:
      show(13094);
      showOperator(0);
      showNumber(form.value);
      return true;
    case Codes::kPresentationCountInTrialCriteria:
    case Codes::kPresentationCountInTrialRules:
      show(13095);
      showNumber(form.value);
      showOperator(0);
      return true;
    case Codes::kTrialsPresentedInBlock: {
      const int id = form.detailCode == Codes::kCountOfTrialsPresented        ? 14099
                     : form.detailCode == Codes::kPercentageOfTrialsPresented ? 14098
                     : form.detailCode == Codes::kAverageRtOfTrialsPresented  ? 14100
                                                                               : -1;
      // An unknown detail code is refused before the menu is touched.
      if (id < 0) return cannotShow();
      show(id);
      record.trialSubset = form.trialSubset;
      showNumber(form.value);
      showOperator(0);
      return true;
    }
    case Codes::kTrialTagInTrialCriteria:
    case Codes::kTrialTagInTrialRules: {
      // The tag's present parent is preferred over the set stored in the form. For tag 12 in set
      // 3, GetParentIdFromTagId(12) gives 3. For "same tag as previous trial" there is no tag to
      // ask about, so the stored set is used directly.
      int tagSet = form.referenceId == Codes::kSameTagAsPreviousTrial
                       ? form.value
                       : (experiment ? experiment->GetParentIdFromTagId(form.referenceId) : -1);
      if (tagSet < 1) {
        wxLogError(_("Tag no longer exists."));
        // The form names its tag set too, so a deleted tag still shows where it was.
        tagSet = form.value;
      }
      record.submenuId = registry ? registry->GetMenuIdForExtra(QVElementType_TagSet, tagSet) : -1;
      record.choice2Id = form.referenceId;
      showOperator(3);
      // If the tag set has no submenu entry either, the row cannot show the criterion. Otherwise
      // the choice is filled with the tags of that set, even when the stored tag itself is gone.
      if (record.submenuId < 1) return cannotShow();
      book->FillTrialTagChoice(tagSet);
      return true;
    }
    case Codes::kLastTypedText:
      if (form.detailCode == Codes::kFixedTextOperand) {
        // The menu is rebuilt for the operand kind first and the item chosen afterwards, so that
        // the choice is made in the rebuilt menu. The parameter branch below keeps the same order.
        row->RebuildRowMenuForLeftSide(Codes::kOperandFixedValue);
        show(13093);
        showOperator(2);
        record.SetTextFieldText(form.textOperand);
        record.operandKind = Codes::kOperandFixedValue;
        return true;
      }
      if (form.detailCode == Codes::kOperandIsParameter) {
        row->RebuildRowMenuForLeftSide(Codes::kOperandParameter);
        show(13093);
        record.operandKind = Codes::kOperandParameter;
        showOperator(2);
        record.choice2Text = form.textOperand;
        return true;
      }
      return cannotShow();
    default:
      // Even when the code is in range, control runs on to cannotShow and the result is false;
      // operator and number are still left in the record.
      if (form.leftSideCode >= Codes::kFirstStoredQuantity && form.leftSideCode <= Codes::kLastStoredQuantity) {
        // No menu entry shows these; the menu says so and keeps its text.
        show(form.leftSideCode);
        showOperator(0);
        showNumber(form.value);
      }
      return cannotShow();
  }
}

// Translates one action row into a stored form, with PlaceActionFormStateOntoGUI as the reverse.
// An unknown id is logged and leaves the form reset.
void PlaceRowGUIStateOntoThisActionForm(int leftSideId, GUIDataNeededByRulesHelper record,
                                        OrderFormForActionCreation& form) {
  form.ResetDefaults();
  // Shared by the parameter actions. The menu id is looked up in the options table to get both the
  // parameter type and the operation, so the table alone ties an id to its meaning.
  auto parameterFields = [&](int code) {
    form.actionCode = code;
    form.parameterName = record.choice1Text;
    GetParameterEnums(leftSideId, GetActionOptionsTable(), form.parameterType, form.actionDetail);
  };
  switch (leftSideId) {
    case 15001:
    case 15002:
    case 15003:
    case 15011:
    case 15013:
    case 15014: parameterFields(Codes::kActionParameterWithFixedOperand); break;
    case 15046:
    case 15047:
      parameterFields(Codes::kActionParameterWithFixedOperand);
      form.MarkFormForTimerFeature503();
      break;
    case 15005:
    case 15006:
    case 15008:
    case 15009:
    case 15010:
      // The operand kind is tested before the id, because all five actions accept a parameter.
      // With a fixed value, 15005 and 15006 take text, while 15008 to 15010 take a number.
      if (record.operandKind == Codes::kOperandParameter) {
        parameterFields(Codes::kActionParameterWithParameterOperand);
        form.textOperand = record.choice2Text;
      } else if (leftSideId <= 15006) {
        parameterFields(Codes::kActionParameterWithFixedOperand);
        form.textOperand = record.fieldText;
      } else {
        parameterFields(Codes::kActionParameterWithFixedOperand);
        // The fallback is 1, not the 0 used for criteria: "7" gives 7, but an empty field gives 1.
        form.amount = NumberOr(record.fieldText, 1);
      }
      break;
    case 15015: form.actionCode = Codes::kActionClearBuiltInTrialsCollection; break;
    case 15016: form.actionCode = Codes::kActionExitExperiment; break;
    case 15018:
      form.actionCode = Codes::kActionExitBlock;
      // Reading back accepts an exit-block action only with this target.
      form.targetId = -1;
      break;
    case 15019: form.actionCode = Codes::kActionGoBackToPreviousBlock; break;
    case 15022: form.actionCode = Codes::kActionRepeatCurrentBlock; break;
    case 15024: form.actionCode = Codes::kActionRepeatTrial; break;
    case 15025: form.actionCode = Codes::kActionSkipNextTrial; break;
    case 15035:
    case 15036:
      form.actionCode = Codes::kActionRestartOrSkipRestOfTrial;
      form.actionDetail = leftSideId == 15035 ? Codes::kRestartTrial : Codes::kSkipRemainingEvents;
      break;
    case 15020:
    case 15023:
      form.actionCode = leftSideId == 15020 ? Codes::kActionPresentBlock : Codes::kActionPresentEvent;
      form.targetId = record.choice1Id;
      break;
    case 15038:
    case 15039:
      form.actionCode = Codes::kActionTrialLevel;
      form.actionDetail = leftSideId == 15038 ? Codes::kNextTrialLevel : Codes::kPreviousTrialLevel;
      form.targetId = record.choice1Id;
      break;
    case 15040:
      form.actionCode = Codes::kActionTrialLevel;
      // The level code chosen on the page becomes the operation itself: first, last, random or
      // chosen level. choice2Id goes along in amount whichever of them it is.
      form.actionDetail = record.levelCode;
      form.targetId = record.choice1Id;
      form.amount = record.choice2Id;
      break;
    case 15042:
      // The background colour shares its action code with the fixed-operand parameter actions, and
      // actionDetail alone tells them apart.
      form.actionCode = Codes::kActionParameterWithFixedOperand;
      form.actionDetail = Codes::kBackgroundColour;
      form.colour = record.colour;
      break;
    case 15044:
    case 15045:
      form.actionCode = leftSideId == 15044 ? Codes::kActionSetTrialTag : Codes::kActionSetTagOnAllTrialsInBlock;
      form.targetId = record.choice1Id;
      form.secondTargetId = record.choice2Id;
      break;
    default: wxLogError(_("Unable to create an action matching the current menu selection.")); break;
  }
}

// Puts a stored action back onto a row. True means the menu now shows it and the record holds its
// operands; false means the row has no way to show it, either silently because the menu lacks the
// item or with a message from cannotShow.
bool PlaceActionFormStateOntoGUI(RuleComponentRowPanel* row, ChoiceDropdownExtendedMenu* menu,
                                 RuleRowRHSChoiceBookWithHiddenCtrl* book, GUIDataNeededByRulesHelper& record,
                                 OrderFormForActionCreation form) {
  record.Reset();
  // An action the row's context does not offer goes to the page for forms
  // the row cannot show, without a word: the context is no fault.
  auto showLabel = [&](const wxString& label) {
    if (!menu->OffersItemWithThisString(label)) return false;
    menu->ChooseTheMenuItemLinkedToThisString(label);
    return true;
  };
  auto show = [&](int id) { return showLabel(GetActionLabel(id)); };
  // The parameter name is put into the record before the menu is tried, so it is there even when
  // the option is not offered.
  auto showParameterOption = [&] {
    record.choice1Text = form.parameterName;
    return showLabel(GetParameterOptionLabel(GetActionOptionsTable(), form.parameterType, form.actionDetail));
  };
  auto cannotShow = [] {
    wxLogError(_("Unable to display the stored action using the current GUI."));
    return false;
  };
  switch (form.actionCode) {
    case Codes::kActionExitExperiment: return show(15016);
    case Codes::kActionSkipNextTrial: return show(15025);
    case Codes::kActionRepeatCurrentBlock: return show(15022);
    case Codes::kActionRepeatTrial: return show(15024);
    case Codes::kActionClearBuiltInTrialsCollection: return show(15015);
    case Codes::kActionGoBackToPreviousBlock: return show(15019);
    // An exit-block form with any target other than -1 has no menu item and is refused.
    case Codes::kActionExitBlock: return form.targetId == -1 ? show(15018) : cannotShow();
    case Codes::kActionRestartOrSkipRestOfTrial:
      if (form.actionDetail == Codes::kRestartTrial) return show(15035);
      if (form.actionDetail == Codes::kSkipRemainingEvents) return show(15036);
      return cannotShow();
    case Codes::kActionSetTrialTag:
    case Codes::kActionSetTagOnAllTrialsInBlock:
      record.choice1Id = form.targetId;
      record.choice2Id = form.secondTargetId;
      return show(form.actionCode == Codes::kActionSetTrialTag ? 15044 : 15045);
    case Codes::kActionPresentBlock:
    case Codes::kActionPresentEvent:
      record.choice1Id = form.targetId;
      return show(form.actionCode == Codes::kActionPresentBlock ? 15020 : 15023);
    case Codes::kActionTrialLevel:
      switch (form.actionDetail) {
        case Codes::kNextTrialLevel:
        case Codes::kPreviousTrialLevel:
          record.choice1Id = form.targetId;
          return show(form.actionDetail == Codes::kNextTrialLevel ? 15038 : 15039);
        case Codes::kSetFirstLevel:
        case Codes::kSetLastLevel:
        case Codes::kSetRandomLevel:
        case Codes::kSetChosenLevel:
          // The menu is tried first, so a row without this item leaves the level fields untouched.
          // The book is called last because it works from the completed record.
          if (!show(15040)) return false;
          record.choice1Id = form.targetId;
          record.levelCode = form.actionDetail;
          record.choice2Text = ActionFactory::GetDropDownLabelForTrialLevelForcedTarget(form.actionDetail);
          record.choice2Id = form.amount;
          book->RespondToSelectionForSetTrialLevel(record.choice1Id, record);
          return true;
        default: return cannotShow();
      }
    case Codes::kActionParameterWithFixedOperand:
      // Parameter operations and the background colour arrive under the same action code, so the
      // detail decides which fields are read.
      switch (form.actionDetail) {
        case Codes::kOpResetOrClear:
        case Codes::kOpStoreResponse:
        case Codes::kOpAssignRandomNumber:
        case Codes::kOpStoreTypedText:
        case Codes::kOpAddTrialToCollection:
        case Codes::kOpStartTimer:
        case Codes::kOpPauseTimer:
          if (!showParameterOption()) return false;
          // Assigning a random number uses the counter's own range, so that range is shown beside
          // the choice.
          if (form.actionDetail == Codes::kOpAssignRandomNumber) book->ShowCounterRange(form.parameterName, true);
          return true;
        case Codes::kOpSetText:
        case Codes::kOpAppendText:
          record.SetTextFieldText(form.textOperand);
          if (!showParameterOption()) return false;
          row->RebuildRowMenuForLeftSide(Codes::kOperandFixedValue);
          return true;
        case Codes::kOpSetCounter:
        case Codes::kOpIncrementCounter:
        case Codes::kOpDecrementCounter:
          // The amount becomes text for the field; when the row is written again, NumberOr turns
          // "7" back into 7.
          record.SetTextFieldText(wxString::Format("%d", form.amount));
          if (!showParameterOption()) return false;
          row->RebuildRowMenuForLeftSide(Codes::kOperandFixedValue);
          return true;
        case Codes::kBackgroundColour: record.colour = form.colour; return show(15042);
        default: return cannotShow();
      }
    case Codes::kActionParameterWithParameterOperand:
      // These five operations are the ones accepted with a parameter as operand; any other detail
      // is refused.
      switch (form.actionDetail) {
        case Codes::kOpSetText:
        case Codes::kOpAppendText:
        case Codes::kOpSetCounter:
        case Codes::kOpIncrementCounter:
        case Codes::kOpDecrementCounter:
          record.choice2Text = form.textOperand;
          // Choosing the option comes before the rebuild, so a row that does not offer it returns
          // with its menu and operand kind unchanged.
          if (!showParameterOption()) return false;
          row->RebuildRowMenuForLeftSide(Codes::kOperandParameter);
          record.operandKind = Codes::kOperandParameter;
          return true;
        default: return cannotShow();
      }
    default: return cannotShow();
  }
}

}  // namespace RulesHelperMappingsFromLeftSideToRightSideAndMore
