/*
 * Holds the criteria and actions of rules as plain values that can be reset, compared and
 * streamed, and finds out what they refer to. The same field means different things under
 * different codes, so the helpers first look at the codes and only then read an id, a parameter
 * name or a level position. ElementsNamedBy does this for elements, and both the use checks and
 * the missing element checks build on it. Level moves go through NamedLevel and NewPosition. Each
 * WriteTo and its ReadFrom must keep the same field order, as the stream holds no field names.
 */
#include "RuleForms.h"

#include "QVStreamReading.h"
#include "QtWxStrings.h"
#include "QVElementType.h"
#include "QVExperiment.h"
#include "Minimal_QVElement.h"

#include <QDataStream>
#include <wx/gdicmn.h>
#include <wx/intl.h>

namespace Quorvel {

namespace RuleTokens {
// Tokens are appended to a form's optionString, which is stored with the form, so a changed
// spelling would no longer be found in stored documents. The bars at both ends let a token be
// searched for and removed without touching its neighbours.
const wchar_t* const kCollectionMember = L"|collmem=T|";
const wchar_t* const kCollectionNotMember = L"|collmem=F|";
const wchar_t* const kTimeUnitMilliseconds = L"|blk_exp_timeu=O|";
const wchar_t* const kTimeUnitSeconds = L"|blk_exp_timeu=S|";
const wchar_t* const kTimeUnitMinutes = L"|blk_exp_timeu=N|";
const wchar_t* const kTimerFeature = L"|timer=Y|";
}  // namespace RuleTokens

using namespace StreamReading;

namespace {

// Codes of the forms that name elements or parameters.
constexpr int kKindBuiltIn = 1, kKindParameter = 2, kKindTrialLevel = 3, kKindCollection = 4;
constexpr int kTagOfTrialCriteria = 2012, kTagOfTrialRules = 2016, kLastResponse = 2017, kTextTyped = 2020;
constexpr int kTrialsInBlock = 2008;
// Stands in referenceId where a tag id would otherwise be, so it must be ruled out before that
// field is taken as an id.
constexpr int kSameTagAsPreviousTrial = -5432;
constexpr int kOperandIsParameter = 882, kFixedOperand = 883;
// Action codes are a set of their own: 2016 and 2017 also occur among the criterion codes above
// with other meanings, so compare a code only with the constants of its own form.
constexpr int kActionParameter = 2013, kActionParameterOperand = 2017, kBackgroundColour = 1001;
constexpr int kActionPresentBlock = 2002, kActionPresentEvent = 2003, kActionTrialLevel = 2016;
constexpr int kActionSetTrialTag = 2007, kActionSetTagOnAllTrials = 2011;
// A trial-level criterion's value is a level's position from 0 or one of
// these; "Set trial level" to a chosen level holds a position from 1.
constexpr int kCriterionFirstLevel = 3302, kCriterionLastLevel = 3303, kSetChosenLevel = 3021;

// Removes every occurrence; a text without the token stays as it is.
void RemoveToken(wxString& text, const wchar_t* token) { text.Replace(token, wxEmptyString, true); }

// Kept in English because they are built at load time; the translation is looked up at each use.
const wxString kMilliseconds = "milliseconds";
const wxString kSeconds = "seconds";
const wxString kMinutes = "minutes";

// Accepts the English word as well as the one shown in the current language.
bool NamesUnit(const wxString& unitText, const wxString& unit) {
  return unitText == unit || unitText == wxGetTranslation(unit);
}

// Unpacks red, green and blue from high to low, as the action's WriteTo packs them: 0xFF8000 gives
// 255, 128, 0. The top byte is ignored.
wxColour ReadColour(QDataStream& in, StreamReading::What what) {
  const qint32 rgb = ReadInt(in, what);
  return wxColour((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

}  // namespace

// TrialSubsetDescription

void TrialSubsetDescription::UseRangeTag(const QVExperiment* experiment, int tag) {
  usesTag = true;
  // A tag that cannot be found becomes -1 while usesTag stays set. Clearing usesTag instead would
  // silently widen the subset to trials of any tag.
  tagId = (experiment && experiment->FindElement(QVElementType_Tag, tag)) ? tag : -1;
}

wxString TrialSubsetDescription::GetFriendlySummaryText(const wxString& tagName) const {
  // The count matters only for range kind 1: with count 5 and the tag name A the text reads: the
  // last 5 presented trials tagged "A". An empty name is taken as a deleted tag.
  wxString text = rangeKind == 1 ? wxString::Format(_("the last %d presented trials"), count)
                                 : wxString(_("all presented trials"));
  if (usesTag)
    text += tagName.empty() ? wxString(_(" with a tag that no longer exists"))
                            : wxString::Format(_(" tagged \"%s\""), tagName);
  return text;
}

bool TrialSubsetDescription::operator==(const TrialSubsetDescription& other) const {
  // Compares the count and tag id even where the range kind or usesTag leaves them without effect,
  // so two subsets with the same summary can still differ.
  return rangeKind == other.rangeKind && count == other.count && usesTag == other.usesTag && tagId == other.tagId;
}

void TrialSubsetDescription::WriteTo(QDataStream& out) const {
  out << static_cast<qint32>(rangeKind) << static_cast<qint32>(count) << usesTag << static_cast<qint32>(tagId);
}

void TrialSubsetDescription::ReadFrom(QDataStream& in) {
  const char* const what = "a trial subset";
  rangeKind = ReadInt(in, what);
  count = ReadInt(in, what);
  usesTag = ReadBool(in, what);
  tagId = ReadInt(in, what);
}

// OrderFormForExpressionCreation

void OrderFormForExpressionCreation::ResetDefaults() {
  optionString.clear();
  // This is none of the kinds tested below, so a freshly reset form names no element, parameter or
  // level.
  leftSideKind = 801;
  value = 0;
  operatorCode = 0;
  leftSideCode = -1;
  detailCode = -1;
  referenceId = -1;
  parameterName.clear();
  textOperand.clear();
  trialSubset = TrialSubsetDescription();
}

// Clears all three units, so that appending one afterwards leaves a single unit in the form.
void OrderFormForExpressionCreation::RemoveAnyTimeUnitStrings() {
  RemoveToken(optionString, RuleTokens::kTimeUnitMilliseconds);
  RemoveToken(optionString, RuleTokens::kTimeUnitSeconds);
  RemoveToken(optionString, RuleTokens::kTimeUnitMinutes);
}

void OrderFormForExpressionCreation::RemoveAnyTimeCollMembershipStrings() {
  RemoveToken(optionString, RuleTokens::kCollectionMember);
  RemoveToken(optionString, RuleTokens::kCollectionNotMember);
}

void OrderFormForExpressionCreation::ApplyAppropriateTimeUnitTranslation(const wxString& unitText, int enteredValue) {
  // The value stays as entered; the token tells the engine its unit.
  RemoveAnyTimeUnitStrings();
  value = enteredValue;
  // Entering 5 with seconds stores the value 5 and the seconds token, not 5000. A unit text that
  // is neither seconds nor minutes counts as milliseconds.
  if (NamesUnit(unitText, kSeconds))
    optionString += RuleTokens::kTimeUnitSeconds;
  else if (NamesUnit(unitText, kMinutes))
    optionString += RuleTokens::kTimeUnitMinutes;
  else
    optionString += RuleTokens::kTimeUnitMilliseconds;
}

wxString OrderFormForExpressionCreation::GetUserInterfaceStringFromTimeUnitCode() const {
  if (optionString.Contains(RuleTokens::kTimeUnitSeconds)) return wxGetTranslation(kSeconds);
  if (optionString.Contains(RuleTokens::kTimeUnitMinutes)) return wxGetTranslation(kMinutes);
  // A form without any unit token, such as a reset one, is shown in milliseconds too.
  return wxGetTranslation(kMilliseconds);
}

void OrderFormForExpressionCreation::MarkFormForTimerFeature503() {
  // The check keeps the token from piling up when a form is marked repeatedly.
  if (!IsMarkedForTimerFeature()) optionString += RuleTokens::kTimerFeature;
}

bool OrderFormForExpressionCreation::IsMarkedForTimerFeature() const {
  return optionString.Contains(RuleTokens::kTimerFeature);
}

bool OrderFormForExpressionCreation::operator==(const OrderFormForExpressionCreation& other) const {
  // Option strings are compared as text, so the same tokens appended in another order make two
  // forms unequal.
  return optionString == other.optionString && leftSideKind == other.leftSideKind && value == other.value &&
         operatorCode == other.operatorCode && leftSideCode == other.leftSideCode && detailCode == other.detailCode &&
         referenceId == other.referenceId && parameterName == other.parameterName &&
         textOperand == other.textOperand && trialSubset == other.trialSubset;
}

void OrderFormForExpressionCreation::WriteTo(QDataStream& out) const {
  out << ToQt(optionString);
  out << static_cast<qint32>(leftSideKind) << static_cast<qint32>(value) << static_cast<qint32>(operatorCode)
      << static_cast<qint32>(leftSideCode) << static_cast<qint32>(detailCode) << static_cast<qint32>(referenceId);
  out << ToQt(parameterName);
  out << ToQt(textOperand);
  trialSubset.WriteTo(out);
}

void OrderFormForExpressionCreation::ReadFrom(QDataStream& in) {
  const char* const what = "a criterion";
  optionString = ReadString(in, what);
  leftSideKind = ReadInt(in, what);
  value = ReadInt(in, what);
  operatorCode = ReadInt(in, what);
  leftSideCode = ReadInt(in, what);
  detailCode = ReadInt(in, what);
  referenceId = ReadInt(in, what);
  parameterName = ReadString(in, what);
  textOperand = ReadString(in, what);
  trialSubset.ReadFrom(in);
}

// ExpressionFromGUI

bool ExpressionFromGUI::operator==(const ExpressionFromGUI& other) const {
  // The qualified call compares the inherited fields; an unqualified comparison of the two objects
  // would call this operator again.
  return OrderFormForExpressionCreation::operator==(other) && joinedWithAnd == other.joinedWithAnd;
}

void ExpressionFromGUI::WriteTo(QDataStream& out) const {
  // The inherited fields come first and the joining flag last, which is the order ReadFrom relies
  // on.
  OrderFormForExpressionCreation::WriteTo(out);
  out << joinedWithAnd;
}

void ExpressionFromGUI::ReadFrom(QDataStream& in) {
  OrderFormForExpressionCreation::ReadFrom(in);
  joinedWithAnd = ReadBool(in, "a criterion");
}

// OrderFormForActionCreation

void OrderFormForActionCreation::ResetDefaults() {
  actionCode = -1;
  // An id of -1 means that nothing is chosen; NamesMissing passes over it rather than reporting a
  // missing element.
  targetId = -1;
  secondTargetId = -1;
  actionDetail = -1;
  parameterType = -1;
  amount = 1;
  parameterName.clear();
  textOperand.clear();
  colour = *wxWHITE;
  optionString.clear();
}

void OrderFormForActionCreation::MarkFormForTimerFeature503() {
  if (!optionString.Contains(RuleTokens::kTimerFeature)) optionString += RuleTokens::kTimerFeature;
}

// Colours are compared by red, green and blue alone. WriteTo stores no alpha either, so a form
// read back still equals the one that was written.
bool OrderFormForActionCreation::operator==(const OrderFormForActionCreation& other) const {
  return actionCode == other.actionCode && targetId == other.targetId && secondTargetId == other.secondTargetId &&
         actionDetail == other.actionDetail && parameterType == other.parameterType && amount == other.amount &&
         parameterName == other.parameterName && textOperand == other.textOperand &&
         colour.GetRGB() == other.colour.GetRGB() && optionString == other.optionString;
}

void OrderFormForActionCreation::WriteTo(QDataStream& out) const {
  out << static_cast<qint32>(actionCode) << static_cast<qint32>(targetId) << static_cast<qint32>(secondTargetId)
      << static_cast<qint32>(actionDetail) << static_cast<qint32>(parameterType) << static_cast<qint32>(amount);
  out << ToQt(parameterName);
  out << ToQt(textOperand);
  // Packed as 0xRRGGBB, the layout ReadColour takes apart; red 255, green 128, blue 0 becomes
  // 16744448.
  out << static_cast<qint32>((colour.Red() << 16) | (colour.Green() << 8) | colour.Blue());
  out << ToQt(optionString);
}

void OrderFormForActionCreation::ReadFrom(QDataStream& in) {
  const char* const what = "an action";
  actionCode = ReadInt(in, what);
  targetId = ReadInt(in, what);
  secondTargetId = ReadInt(in, what);
  actionDetail = ReadInt(in, what);
  parameterType = ReadInt(in, what);
  amount = ReadInt(in, what);
  parameterName = ReadString(in, what);
  textOperand = ReadString(in, what);
  colour = ReadColour(in, what);
  optionString = ReadString(in, what);
}

// Parameter and element uses

namespace {

// Tells whether textOperand holds a parameter's name. In other forms it may hold plain text, which
// must not be mistaken for a name or changed by a renaming.
bool ComparesWithParameter(const OrderFormForExpressionCreation& form) {
  return form.detailCode == kOperandIsParameter &&
         (form.leftSideKind == kKindParameter || (form.leftSideKind == kKindBuiltIn && form.leftSideCode == kTextTyped));
}

bool NamesParameterOnLeft(const OrderFormForExpressionCreation& form) {
  return form.leftSideKind == kKindParameter || form.leftSideKind == kKindCollection;
}

bool NamesParameter(const OrderFormForActionCreation& form) {
  // The background colour action shares the parameter action's code but names no parameter, so its
  // parameterName is disregarded.
  return (form.actionCode == kActionParameter && form.actionDetail != kBackgroundColour) ||
         form.actionCode == kActionParameterOperand;
}

}  // namespace

// A criterion can name a parameter on either side, so comparing parameter A with parameter B uses
// both.
bool FormUsesParameter(const OrderFormForExpressionCreation& form, const wxString& name) {
  return (NamesParameterOnLeft(form) && form.parameterName == name) ||
         (ComparesWithParameter(form) && form.textOperand == name);
}

bool FormUsesParameter(const OrderFormForActionCreation& form, const wxString& name) {
  return (NamesParameter(form) && form.parameterName == name) ||
         (form.actionCode == kActionParameterOperand && form.textOperand == name);
}

// Tests the same conditions as FormUsesParameter, so a fixed operand that merely reads like the
// old name is left alone. The two checks are independent because both sides may name the same
// parameter.
void RenameParameterInForm(OrderFormForExpressionCreation& form, const wxString& oldName, const wxString& newName) {
  if (NamesParameterOnLeft(form) && form.parameterName == oldName) form.parameterName = newName;
  if (ComparesWithParameter(form) && form.textOperand == oldName) form.textOperand = newName;
}

void RenameParameterInForm(OrderFormForActionCreation& form, const wxString& oldName, const wxString& newName) {
  if (NamesParameter(form) && form.parameterName == oldName) form.parameterName = newName;
  // This action names one parameter to act on and another as its operand, and either or both may
  // need the new name.
  if (form.actionCode == kActionParameterOperand && form.textOperand == oldName) form.textOperand = newName;
}

// Lists the element ids a criterion holds, with their types. An id may be -1 or stale, as nothing
// is looked up here. A new kind of criterion that refers to an element has to be added here, or
// the use and missing element checks will overlook it.
std::vector<NamedElement> ElementsNamedBy(const OrderFormForExpressionCreation& form) {
  switch (form.leftSideKind) {
    case kKindBuiltIn:
      if (form.leftSideCode == kTagOfTrialCriteria || form.leftSideCode == kTagOfTrialRules) {
        // Here value holds the id of the tag set and referenceId that of the tag, unless it is the
        // marker for the previous trial's tag.
        std::vector<NamedElement> named{{QVElementType_TagSet, form.value}};
        if (form.referenceId != kSameTagAsPreviousTrial) named.push_back({QVElementType_Tag, form.referenceId});
        return named;
      }
      if (form.leftSideCode == kLastResponse) return {{QVElementType_Response, form.value}};
      // Without usesTag the tag id has no effect and must not count as a use.
      if (form.leftSideCode == kTrialsInBlock && form.trialSubset.usesTag)
        return {{QVElementType_Tag, form.trialSubset.tagId}};
      return {};
    case kKindParameter:
      if (form.referenceId == 2103 && form.detailCode == kFixedOperand) return {{QVElementType_Response, form.value}};
      return {};
    case kKindTrialLevel: return {{QVElementType_TrialVariable, form.referenceId}};
    case kKindCollection:
      // For other detail codes referenceId is not taken as a tag id.
      if (form.detailCode == 0 || form.detailCode == 1) return {{QVElementType_Tag, form.referenceId}};
      return {};
    default: return {};
  }
}

std::vector<NamedElement> ElementsNamedBy(const OrderFormForActionCreation& form) {
  switch (form.actionCode) {
    case kActionPresentBlock: return {{QVElementType_Block, form.targetId}};
    case kActionPresentEvent: return {{QVElementType_Event, form.targetId}};
    case kActionTrialLevel: return {{QVElementType_TrialVariable, form.targetId}};
    case kActionSetTrialTag:
    case kActionSetTagOnAllTrials:
      // Both tag actions name two elements, the set first and then the tag within it.
      return {{QVElementType_TagSet, form.targetId}, {QVElementType_Tag, form.secondTargetId}};
    default: return {};
  }
}

namespace {

// One template serves both forms; the argument's type picks the matching ElementsNamedBy.
template <typename Form>
bool Names(const Form& form, int elementType, int id) {
  for (const NamedElement& named : ElementsNamedBy(form))
    if (named.elementType == elementType && named.id == id) return true;
  return false;
}

}  // namespace

bool FormUsesElement(const OrderFormForExpressionCreation& form, int elementType, int id) {
  return Names(form, elementType, id);
}

bool FormUsesElement(const OrderFormForActionCreation& form, int elementType, int id) {
  return Names(form, elementType, id);
}

namespace {

template <typename Form>
bool NamesMissing(const Form& form, ReferenceResolution& resolution) {
  // Only ids above 0 are looked up, so an unset -1 is never reported. One missing element is
  // enough for the whole form.
  for (const NamedElement& named : ElementsNamedBy(form))
    if (named.id > 0 && !resolution.Holds(named.elementType, named.id)) return true;
  return false;
}

}  // namespace

bool NamesUnresolvedElement(const OrderFormForExpressionCreation& form, ReferenceResolution& resolution) {
  return NamesMissing(form, resolution);
}

bool NamesUnresolvedElement(const OrderFormForActionCreation& form, ReferenceResolution& resolution) {
  return NamesMissing(form, resolution);
}

namespace {

// The position (from 0) of the level of `variableId` that the form names; -1
// for none.
int NamedLevel(const OrderFormForExpressionCreation& form, int variableId) {
  if (form.leftSideKind != kKindTrialLevel || form.referenceId != variableId) return -1;
  // These two values stand for whichever level is first or last, so they must not be treated as
  // positions or follow a moved level.
  if (form.value == kCriterionFirstLevel || form.value == kCriterionLastLevel) return -1;
  return form.value;
}

int NamedLevel(const OrderFormForActionCreation& form, int variableId) {
  if (form.actionCode != kActionTrialLevel || form.targetId != variableId || form.actionDetail != kSetChosenLevel)
    return -1;
  // Actions count levels from 1, so an amount of 3 names position 2. An amount of 0 gives -1,
  // which is no level.
  return form.amount - 1;
}

// Where the named level went; -2 when the form names no level there was.
int NewPosition(int named, const std::vector<int>& newPositions) {
  // The value -2 keeps a form without a named level apart from -1, which marks a deleted one. With
  // {1, -1, 0}, level 0 went to 1, level 1 was deleted, level 2 went to 0, and a named 3 gives -2.
  if (named < 0 || named >= static_cast<int>(newPositions.size())) return -2;
  return newPositions[static_cast<std::size_t>(named)];
}

}  // namespace

bool FormNamesDeletedLevel(const OrderFormForExpressionCreation& form, int variableId,
                           const std::vector<int>& newPositions) {
  // Ask this before FollowLevelMoves, while the form still holds a position from before the edit;
  // afterwards the same list would be applied to a new position.
  return NewPosition(NamedLevel(form, variableId), newPositions) == -1;
}

bool FormNamesDeletedLevel(const OrderFormForActionCreation& form, int variableId,
                           const std::vector<int>& newPositions) {
  return NewPosition(NamedLevel(form, variableId), newPositions) == -1;
}

// With {1, -1, 0} a criterion on level 2 gets the value 0. A form that names a deleted level or
// none is left unchanged. Apply it once for each edit, as a second pass would move the level
// again.
void FollowLevelMoves(OrderFormForExpressionCreation& form, int variableId, const std::vector<int>& newPositions) {
  const int moved = NewPosition(NamedLevel(form, variableId), newPositions);
  if (moved >= 0) form.value = moved;
}

void FollowLevelMoves(OrderFormForActionCreation& form, int variableId, const std::vector<int>& newPositions) {
  const int moved = NewPosition(NamedLevel(form, variableId), newPositions);
  // Turns the position from 0 back into the action's count from 1: with {1, -1, 0} an amount of 3
  // becomes 1.
  if (moved >= 0) form.amount = moved + 1;
}

}  // namespace Quorvel
