#pragma once
// The plain records in which rule criteria and actions travel between the
// rules editor and the model: what a criterion compares, what an action does,
// and the marker tokens carried in a criterion's option string.
#include <wx/colour.h>
#include <wx/string.h>

#include <vector>

class QDataStream;

namespace Quorvel {

class QVExperiment;
class ReferenceResolution;

// Marker tokens of a criterion's option string; each family appears once.
namespace RuleTokens {
extern const wchar_t* const kCollectionMember;     // "|collmem=T|"
extern const wchar_t* const kCollectionNotMember;  // "|collmem=F|"
// The unit a time value was entered in: milliseconds, seconds, minutes.
extern const wchar_t* const kTimeUnitMilliseconds;  // "|blk_exp_timeu=O|"
extern const wchar_t* const kTimeUnitSeconds;       // "|blk_exp_timeu=S|"
extern const wchar_t* const kTimeUnitMinutes;       // "|blk_exp_timeu=N|"
extern const wchar_t* const kTimerFeature;          // "|timer=Y|"
}  // namespace RuleTokens

// Which trials already presented in the block a trials-in-block criterion
// counts: all of them (range kind 0) or the last `count` (range kind 1),
// optionally only those carrying the tag `tagId`.
class TrialSubsetDescription {
 public:
  int rangeKind = 0;
  int count = 10;
  bool usesTag = false;
  int tagId = -1;

  int GetRangeTagID() const { return tagId; }
  void StopUsingTags() { usesTag = false; }
  // The tag id becomes -1 when the experiment holds no tag of that id.
  void UseRangeTag(const QVExperiment* experiment, int tag);
  // One line for the row's link; `tagName` is empty when there is no filter tag.
  wxString GetFriendlySummaryText(const wxString& tagName) const;

  bool operator==(const TrialSubsetDescription& other) const;
  bool operator!=(const TrialSubsetDescription& other) const { return !(*this == other); }

  void WriteTo(QDataStream& out) const;
  void ReadFrom(QDataStream& in);
};

// One criterion. Fields the codes of the rules editor fill; a reset form is
// "always".
class OrderFormForExpressionCreation {
 public:
  OrderFormForExpressionCreation() { ResetDefaults(); }

  wxString optionString;
  int leftSideKind;
  int value;
  int operatorCode;
  int leftSideCode;
  int detailCode;
  int referenceId;
  wxString parameterName;
  wxString textOperand;
  TrialSubsetDescription trialSubset;

  void ResetDefaults();
  void RemoveAnyTimeUnitStrings();
  void RemoveAnyTimeCollMembershipStrings();
  // Records `enteredValue` as given, in the unit `unitText` names
  // ("milliseconds", "seconds" or "minutes"; anything else is milliseconds).
  void ApplyAppropriateTimeUnitTranslation(const wxString& unitText, int enteredValue);
  // The unit the stored value was entered in, as the unit choice shows it.
  wxString GetUserInterfaceStringFromTimeUnitCode() const;
  void MarkFormForTimerFeature503();
  bool IsMarkedForTimerFeature() const;

  bool operator==(const OrderFormForExpressionCreation& other) const;
  bool operator!=(const OrderFormForExpressionCreation& other) const { return !(*this == other); }

  void WriteTo(QDataStream& out) const;
  void ReadFrom(QDataStream& in);
};

// A criterion row: joined to the row before it with "and" (true) or "or".
class ExpressionFromGUI : public OrderFormForExpressionCreation {
 public:
  ExpressionFromGUI() = default;
  explicit ExpressionFromGUI(const OrderFormForExpressionCreation& form, bool andJoined = true)
      : OrderFormForExpressionCreation(form), joinedWithAnd(andJoined) {}

  bool joinedWithAnd = true;

  bool operator==(const ExpressionFromGUI& other) const;
  bool operator!=(const ExpressionFromGUI& other) const { return !(*this == other); }

  void WriteTo(QDataStream& out) const;
  void ReadFrom(QDataStream& in);
};

// One action. A reset form names no action (code -1).
class OrderFormForActionCreation {
 public:
  OrderFormForActionCreation() { ResetDefaults(); }

  int actionCode;
  int targetId;
  int secondTargetId;
  int actionDetail;
  int parameterType;
  int amount;
  wxString parameterName;
  wxString textOperand;
  wxColour colour;
  // Carries the timer-feature token.
  wxString optionString;

  void ResetDefaults();
  void MarkFormForTimerFeature503();

  bool operator==(const OrderFormForActionCreation& other) const;
  bool operator!=(const OrderFormForActionCreation& other) const { return !(*this == other); }

  void WriteTo(QDataStream& out) const;
  void ReadFrom(QDataStream& in);
};

// The names of parameters a form works on, for renames and deletions.
bool FormUsesParameter(const OrderFormForExpressionCreation& form, const wxString& name);
bool FormUsesParameter(const OrderFormForActionCreation& form, const wxString& name);
void RenameParameterInForm(OrderFormForExpressionCreation& form, const wxString& oldName, const wxString& newName);
void RenameParameterInForm(OrderFormForActionCreation& form, const wxString& oldName, const wxString& newName);
// An element that a form names.
struct NamedElement {
  int elementType;
  int id;
};
// The elements a form names, by type and id.
std::vector<NamedElement> ElementsNamedBy(const OrderFormForExpressionCreation& form);
std::vector<NamedElement> ElementsNamedBy(const OrderFormForActionCreation& form);
// Whether a form names the element of that type and id.
bool FormUsesElement(const OrderFormForExpressionCreation& form, int elementType, int id);
bool FormUsesElement(const OrderFormForActionCreation& form, int elementType, int id);
// Whether a form names an element that `resolution` does not find. Ids
// below 1 name no element (none is numbered so).
bool NamesUnresolvedElement(const OrderFormForExpressionCreation& form, ReferenceResolution& resolution);
bool NamesUnresolvedElement(const OrderFormForActionCreation& form, ReferenceResolution& resolution);
// The levels of the trial variable `variableId` moved: `newPositions[i]` is
// where the level at position i went, -1 for one deleted. A trial-level
// criterion and "Set trial level" to a chosen level name a level by its
// position; the first, last and random level name none.
bool FormNamesDeletedLevel(const OrderFormForExpressionCreation& form, int variableId,
                           const std::vector<int>& newPositions);
bool FormNamesDeletedLevel(const OrderFormForActionCreation& form, int variableId,
                           const std::vector<int>& newPositions);
void FollowLevelMoves(OrderFormForExpressionCreation& form, int variableId, const std::vector<int>& newPositions);
void FollowLevelMoves(OrderFormForActionCreation& form, int variableId, const std::vector<int>& newPositions);

}  // namespace Quorvel
