#pragma once
// Between rule rows and rule forms: the codes and tokens forms carry, the
// collection-criterion record, the default forms of new rows, the operator
// fillers of the value pages and the id ranges of the rows' submenus.
#include "RuleForms.h"

#include <wx/string.h>

#include <map>

#include <boost/shared_ptr.hpp>

class ChoiceDropdownExtendedMenu;
class RuleComponentRowPanel;
class RuleRowRHSChoiceBookWithHiddenCtrl;
class RulesSubmenusMadnessHelper;
class wxChoice;
class wxWindow;

namespace Quorvel {
class QVExperiment;
struct GUIDataNeededByRulesHelper;
}  // namespace Quorvel

// The codes of the rule forms, as the rows write and read them.
namespace RuleFormCodes {
// leftSideKind
constexpr int kAlways = 801;
constexpr int kBuiltInQuantity = 1;
constexpr int kScalarParameter = 2;
constexpr int kTrialLevel = 3;
constexpr int kTrialCollection = 4;
// leftSideCode of built-in quantities
constexpr int kTrialsPresentedInBlock = 2008;
constexpr int kTimeSinceStartOfBlock = 2010;
constexpr int kTimeSinceStartOfExperiment = 2011;
constexpr int kTrialTagInTrialCriteria = 2012;
constexpr int kPresentationCountInTrialCriteria = 2013;
constexpr int kPresentationCountInTrialRules = 2015;
constexpr int kTrialTagInTrialRules = 2016;
constexpr int kLastParticipantResponse = 2017;
constexpr int kParticipantName = 2018;
constexpr int kTrialReactionTime = 2019;
constexpr int kLastTypedText = 2020;
constexpr int kFirstStoredQuantity = 14090;
constexpr int kLastStoredQuantity = 14097;
// detailCode
constexpr int kCountOfTrialsPresented = 2301;
constexpr int kPercentageOfTrialsPresented = 2302;
constexpr int kAverageRtOfTrialsPresented = 2303;
constexpr int kOperandIsParameter = 882;
constexpr int kFixedNumberOperand = 883;
constexpr int kFixedTextOperand = 884;
// referenceId and value markers
constexpr int kSameTagAsPreviousTrial = -5432;
constexpr int kFirstLevel = 3302;
constexpr int kLastLevel = 3303;
// actionCode
constexpr int kActionExitExperiment = 2001;
constexpr int kActionPresentBlock = 2002;
constexpr int kActionPresentEvent = 2003;
constexpr int kActionRestartOrSkipRestOfTrial = 2004;
constexpr int kActionSetTrialTag = 2007;
constexpr int kActionSkipNextTrial = 2008;
constexpr int kActionRepeatCurrentBlock = 2009;
constexpr int kActionRepeatTrial = 2010;
constexpr int kActionSetTagOnAllTrialsInBlock = 2011;
constexpr int kActionClearBuiltInTrialsCollection = 2012;
constexpr int kActionParameterWithFixedOperand = 2013;
constexpr int kActionTrialLevel = 2016;
constexpr int kActionParameterWithParameterOperand = 2017;
constexpr int kActionGoBackToPreviousBlock = 2121;
constexpr int kActionExitBlock = 2122;
// actionDetail
constexpr int kRestartTrial = 0;
constexpr int kSkipRemainingEvents = 2;
constexpr int kBackgroundColour = 1001;
constexpr int kNextTrialLevel = 3016;
constexpr int kPreviousTrialLevel = 3017;
constexpr int kSetFirstLevel = 3018;
constexpr int kSetLastLevel = 3019;
constexpr int kSetRandomLevel = 3020;
constexpr int kSetChosenLevel = 3021;
// parameter operation numbers
constexpr int kOpSetText = 1;
constexpr int kOpSetCounter = 2;
constexpr int kOpIncrementCounter = 3;
constexpr int kOpDecrementCounter = 4;
constexpr int kOpResetOrClear = 5;
constexpr int kOpStoreResponse = 6;
constexpr int kOpAppendText = 7;
constexpr int kOpAssignRandomNumber = 8;
constexpr int kOpStoreTypedText = 9;
constexpr int kOpAddTrialToCollection = 10;
constexpr int kOpStartTimer = 11;
constexpr int kOpPauseTimer = 12;
// operand kinds of the row record
constexpr int kOperandFixedValue = 881;
constexpr int kOperandParameter = 882;
// The rows' tokens, shared with the model.
extern const wxString kTokenCollectionMember;     // "|collmem=T|"
extern const wxString kTokenCollectionNotMember;  // "|collmem=F|"
extern const wxString kTokenTimeUnitDefault;      // "|blk_exp_timeu=O|"
extern const wxString kTokenTimeUnitN;            // "|blk_exp_timeu=N|"
extern const wxString kTokenTimeUnitS;            // "|blk_exp_timeu=S|"
}  // namespace RuleFormCodes

// What a collection criterion computes over its trials: function codes 0 to 7.
struct CollectionFunctionInfo {
  int functionCode = 5;
  int tagId = -1;
  bool correct = true;
  bool doesNotContain = false;

  bool operator==(const CollectionFunctionInfo& other) const {
    return functionCode == other.functionCode && tagId == other.tagId && correct == other.correct &&
           doesNotContain == other.doesNotContain;
  }

  // The one-line summary of the row's link; the tag named through the experiment.
  wxString GetSummaryText(Quorvel::QVExperiment* experiment) const;
  // Writes the function, its tag, its flag and one membership token.
  void PlaceOntoExpressionForm(Quorvel::OrderFormForExpressionCreation& form) const;
  // Brings the collection page found under `page` in line with the record:
  // the summary link, the operators offered and the units shown.
  void AdjustVisiblePanelsForCurrentInfo(wxWindow* page, Quorvel::QVExperiment* experiment) const;
  // Shows or hides the page's operator, number and units.
  static void ShowCollectionComparisonControls(wxWindow* page, bool show);
};

namespace RulesHelperMappingsFromLeftSideToRightSideAndMore {

// The choices whose operand may be a fixed value or another parameter.
bool TheIdTakesParameterOperand(int menuId);

// Operator fillers: each keeps the selected text when it is still offered,
// else selects the first operator.
void FillOperatorChoiceEqualLessGreater(wxChoice* choice);
void FillOperatorChoiceLessGreater(wxChoice* choice);
void FillOperatorChoiceIsIsNot(wxChoice* choice);
void FillOperatorChoiceIsSetIsNotSet(wxChoice* choice);
void FillOperatorChoiceForStrings(wxChoice* choice);

// The form a new row starts from; one process-wide form, reset on each
// call; callers copy it at once.
Quorvel::ExpressionFromGUI& GetDefaultExpressionForm(bool firstRow);
Quorvel::OrderFormForActionCreation& GetDefaultActionForm();
void ResetExpressionForm(Quorvel::ExpressionFromGUI& form);

// The submenu id ranges: tags 25000, trial levels 26000, scalar parameters
// 27000, trial collections 28000, 1000 ids each.
bool TheIdBelongsToTagsSubmenu(int menuId);
bool TheIdBelongsToTrialLevelSubmenu(int menuId);
bool TheIdBelongsToScalarParameterSubmenu(int menuId);
bool TheIdBelongsToCollParameterSubmenu(int menuId);
// The registry key of the submenu an id belongs to (11, 72, 73 or 3); -1 for none.
int GetSubmenuKeyForMenuId(int menuId);

// The short and the full left-hand menu of a row, from the actions table for
// action rows and from the conditions table otherwise.
boost::shared_ptr<RulesSubmenusMadnessHelper> BuildLeftSideMenuItems(Quorvel::QVExperiment* experiment, int context,
                                                                     bool actionRow);

// A new row's left-hand choice: "Reset parameter" for actions, "Always" for
// the first criterion, "Time since start of block" for later ones.
void ResetLeftSideToDefault(ChoiceDropdownExtendedMenu* menu, RuleRowRHSChoiceBookWithHiddenCtrl* book,
                            bool actionRow, bool firstRow);
// True when the id is a submenu entry; `displayLabel` then names the pick
// (for instance 'Tag "Red"'). `restoring` is set while a stored form is shown.
bool RespondToLeftSideMenuSelection(const wxString& label, int menuId, Quorvel::GUIDataNeededByRulesHelper& record,
                                    RuleComponentRowPanel* row, RuleRowRHSChoiceBookWithHiddenCtrl* book,
                                    const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry,
                                    wxString& displayLabel, bool restoring);

// Shows the right-hand page the left-hand id needs.
void SelectRightSidePageForLeftSideId(RuleRowRHSChoiceBookWithHiddenCtrl* book, int leftSideId, bool actionRow,
                                      int submenuId, bool parameterOperand,
                                      const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry);
void SelectRightSidePageForLeftSideIdDefault(RuleRowRHSChoiceBookWithHiddenCtrl* book, int leftSideId,
                                             bool actionRow);
// Chooses the kind (99999 when the map has none), then shows it; answers it.
int GetPageKindForLeftSideId(RuleRowRHSChoiceBookWithHiddenCtrl* book, int leftSideId, int submenuId,
                             bool parameterOperand, const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry,
                             const std::map<int, unsigned>& pageKinds);
// The page kind of a scalar parameter on the left-hand side.
int GetPageIndexForParameterLHS(int parameterType, const wxString& parameterName, bool parameterOperand,
                                RuleRowRHSChoiceBookWithHiddenCtrl* book);

// Between a row and a rule form. The placing functions answer false when the
// form cannot be shown by the current menus and pages.
void PlaceRowGUIStateOntoThisExpressionForm(int leftSideId, Quorvel::GUIDataNeededByRulesHelper record,
                                            Quorvel::OrderFormForExpressionCreation& form, int context,
                                            const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry);
bool PlaceExpressionFormStateOntoGUI(RuleComponentRowPanel* row, ChoiceDropdownExtendedMenu* menu,
                                     RuleRowRHSChoiceBookWithHiddenCtrl* book,
                                     Quorvel::GUIDataNeededByRulesHelper& record,
                                     Quorvel::OrderFormForExpressionCreation form,
                                     const boost::shared_ptr<RulesSubmenusMadnessHelper>& registry);
void PlaceRowGUIStateOntoThisActionForm(int leftSideId, Quorvel::GUIDataNeededByRulesHelper record,
                                        Quorvel::OrderFormForActionCreation& form);
bool PlaceActionFormStateOntoGUI(RuleComponentRowPanel* row, ChoiceDropdownExtendedMenu* menu,
                                 RuleRowRHSChoiceBookWithHiddenCtrl* book, Quorvel::GUIDataNeededByRulesHelper& record,
                                 Quorvel::OrderFormForActionCreation form);

}  // namespace RulesHelperMappingsFromLeftSideToRightSideAndMore
