// The rules editor's vocabulary, headless: the option and operator tables
// and their lookups, the submenu id ranges, the default forms, the collection
// record and the row record.
#include "Kit/LogRecorder.h"

#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesConfigMultidimensionalStructures.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesHelperMappingsLHS_To_RHS_AndMore.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubmenusMadnessHelper.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"

#include "QVExperiment.h"
#include "QVTagSet.h"

#include <gtest/gtest.h>

using namespace Quorvel;
using namespace RulesHelperMappingsFromLeftSideToRightSideAndMore;

namespace {

// Each search resumes one character after the last hit, so overlapping hits count too: "aa" occurs
// twice in "aaa". The tests use it to tell a token that was replaced from one that was appended
// again.
int Occurrences(const wxString& text, const wxString& token) {
  int count = 0;
  for (size_t at = text.find(token); at != wxString::npos; at = text.find(token, at + 1)) ++count;
  return count;
}

}  // namespace

TEST(RulesVocabulary, Labels) {
  // The lookups run while the table is being built, so the loop below only compares finished
  // strings. Ids without a label give a bracketed placeholder, not an empty string.
  const struct {
    wxString actual;
    const char* expected;
  } cases[] = {
      {GetActionLabel(15047), "Pause timer"},
      {GetActionLabel(15001), "Reset parameter"},
      {GetActionLabel(15007), "[unknown option]"},
      {GetConditionLabel(14095), "[unknown option]"},
      {GetConditionLabel(13199), "Trial's tag set"},
      {GetConditionLabel(14102), "Time since start of experiment"},
      {GetParameterOptionLabel(GetActionOptionsTable(), 2201, 5), "Clear collection"},
      {GetParameterOptionLabel(GetActionOptionsTable(), 0, 5), "Reset parameter"},
      {GetParameterOptionLabel(GetActionOptionsTable(), 2102, 5), "[unknown parameter-related option]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(RulesVocabulary, Operators) {
  EXPECT_EQ(GetComparisonOperatorsTable().size(), 14u);
  // A code has a meaning only within its context: code 1 is the not-equal sign in context 0 and
  // "is not set to" in context 3.
  EXPECT_EQ(GetOperatorLabelByContextAndCode(0, 1), wxString::FromUTF8("\xe2\x89\xa0"));
  EXPECT_EQ(GetOperatorLabelByContextAndCode(3, 1), "is not set to");
  EXPECT_EQ(GetOperatorLabelByContextAndCode(4, 0), "error-error-error-error-error-error-error-error");
  // Id 14 is one past the last of the 14 rows when counting from 0. This lookup's error text uses
  // dots where the lookup by context and code uses dashes, so the text shows which of them failed.
  EXPECT_EQ(GetOperatorLabelById(14), "error.error.error.error.error.error.error.error");
  // Ids and codes are separate numberings: id 3 is ">", while code 3 in the table below belongs to
  // "<".
  EXPECT_EQ(GetOperatorLabelById(3), ">");
  // The match is case-sensitive, so "IS" gives -1, and so does an empty label. Zero cannot signal
  // failure because it is a real code, as "is set to" shows.
  const struct {
    const char* label;
    int code;
  } codes[] = {{"ends with", 7}, {"is set to", 0}, {"<", 3}, {"is not", 1}, {"IS", -1}, {"", -1}};
  for (const auto& c : codes) EXPECT_EQ(GetOperatorCodeByLabel(c.label), c.code) << c.label;
}

TEST(RulesVocabulary, ParameterLookups) {
  testkit::LogRecorder log;
  // Both start at 0, a value none of the lookups below yields, so the results must have been
  // written by the calls.
  int type = 0, operation = 0;
  GetParameterEnums(15004, GetActionOptionsTable(), type, operation);
  EXPECT_EQ(type, -99);
  EXPECT_EQ(operation, -99);
  // An ASSERT, because the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(log.Count(wxLOG_Error), 1u);
  EXPECT_EQ(log.Texts(wxLOG_Error)[0], "Global configuration did not contain parameter id numbers for menu 15004.");
  // Cleared so that the empty check further down speaks only for the two lookups that follow.
  log.records.clear();
  // Here -1 comes back for both values without an error, unlike the -99 and logged message for
  // 15004. Callers can tell the two outcomes apart.
  GetParameterEnums(15018, GetActionOptionsTable(), type, operation);
  EXPECT_EQ(type, -1);
  EXPECT_EQ(operation, -1);
  GetParameterEnums(15046, GetActionOptionsTable(), type, operation);
  EXPECT_EQ(type, 2101);
  EXPECT_EQ(operation, 11);
  EXPECT_TRUE(log.records.empty());

  const struct {
    int type;
    int context;
  } contexts[] = {{2101, 0}, {2102, 0}, {2103, 1}, {2104, 2}};
  for (const auto& c : contexts) EXPECT_EQ(GetStringsContextByParamType(c.type), c.context) << c.type;
  // Has to come before the lookup of 2201, which logs an error of its own as well as returning -1.
  EXPECT_TRUE(log.records.empty());
  EXPECT_EQ(GetStringsContextByParamType(2201), -1);
  EXPECT_TRUE(log.Has(wxLOG_Error, "Type 2201 is unrecognized in the mappings to string context."));
}

TEST(RulesVocabulary, PageKindMapsAndParameterOperands) {
  const PageKindMap& actions = GetActionPageKindMap();
  const PageKindMap& conditions = GetConditionPageKindMap();
  EXPECT_EQ(actions.size(), 30u);
  EXPECT_EQ(conditions.size(), 15u);
  EXPECT_EQ(GetActionOptionsTable().size(), 40u);
  EXPECT_EQ(GetConditionOptionsTable().size(), 19u);
  const struct {
    const PageKindMap* map;
    int id;
    unsigned kind;
  } kinds[] = {{&actions, 15046, 36},    {&actions, 15018, 19},   {&actions, 15035, 28},
               {&conditions, 13299, 0},  {&conditions, 14103, 6}, {&conditions, 13092, 29},
               {&conditions, 14099, 2}};
  for (const auto& k : kinds) {
    // Presence is checked separately because 0 is a valid kind, as 13299 shows, so a zero could
    // not stand for a missing id. Stopping here also keeps at() from being called for an absent
    // key.
    ASSERT_EQ(k.map->count(k.id), 1u) << k.id;
    EXPECT_EQ(k.map->at(k.id), k.kind) << k.id;
  }
  EXPECT_EQ(actions.count(0), 0u);

  // Read by position, so inserting or moving a condition option ahead of index 8 breaks these
  // checks even if the option itself is unchanged.
  const RuleOptionConfig& dynamic = GetConditionOptionsTable()[8];
  EXPECT_EQ(dynamic.menuId, 14103);
  EXPECT_TRUE(dynamic.disabled);
  EXPECT_TRUE(dynamic.fullMenuOnly);
  EXPECT_EQ(dynamic.parameterType, 0);
  for (int id : {13199, 13299, 13399}) {
    // The comparison adds 1 for a matching id and 0 otherwise, so the sum is the number of entries
    // with a submenu builder for this id. It must be exactly one; neither none nor a duplicate
    // passes.
    int submenus = 0;
    for (const RuleOptionConfig& option : GetConditionOptionsTable())
      if (option.submenuBuilder) submenus += option.menuId == id;
    EXPECT_EQ(submenus, 1) << id;
  }

  // The accepted ids do not form one unbroken range: 15007 lies between accepted neighbours and is
  // refused, so a simple bounds test would be wrong.
  for (int id : {13093, 15005, 15006, 15008, 15009, 15010}) EXPECT_TRUE(TheIdTakesParameterOperand(id)) << id;
  for (int id : {15007, 15011, 13092, 0}) EXPECT_FALSE(TheIdTakesParameterOperand(id)) << id;
}

// The excluded digits are searched for the context's decimal text.
TEST(RulesVocabulary, ContextFiltering) {
  // The order matters, since column i of each shown array belongs to contexts[i]. Excluding "125"
  // hides 1, 2 and 5 but leaves 3, 4 and 999, because none of those texts occurs in it.
  const int contexts[] = {1, 2, 3, 4, 5, 999};
  const struct {
    const char* excluded;
    bool shown[6];
  } cases[] = {
      {"", {true, true, true, true, true, true}},
      {"5", {true, true, true, true, false, true}},
      {"12", {false, false, true, true, true, true}},
      {"123", {false, false, false, true, true, true}},
      {"125", {false, false, true, true, false, true}},
      {"1234", {false, false, false, false, true, true}},
      {"1235", {false, false, false, true, false, true}},
  };
  for (const auto& c : cases)
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(IsOptionShownInContext(c.excluded, contexts[i]), c.shown[i]) << c.excluded << " in " << contexts[i];
}

TEST(RulesVocabulary, SubmenuIdRanges) {
  testkit::LogRecorder log;
  // The ids are tested at the edges of their blocks: 25000 and 25999 both give key 11, while 26000
  // already gives 3. Ids just outside, 24999 and 29000, give -1.
  const struct {
    int id;
    int key;
  } keys[] = {{25999, 11}, {25000, 11}, {26000, 3}, {26999, 3}, {27005, 72},
              {28000, 73}, {28999, 73}, {29000, -1}, {24999, -1}, {0, -1}, {-4, -1}};
  for (const auto& k : keys) EXPECT_EQ(GetSubmenuKeyForMenuId(k.id), k.key) << k.id;
  // Checked before the calls below, because looking up the key of -4 is silent while asking
  // whether -1 belongs to the tags submenu logs an error.
  EXPECT_TRUE(log.records.empty());
  EXPECT_TRUE(TheIdBelongsToTrialLevelSubmenu(26500));
  EXPECT_FALSE(TheIdBelongsToScalarParameterSubmenu(28000));
  EXPECT_TRUE(TheIdBelongsToCollParameterSubmenu(28000));
  EXPECT_FALSE(TheIdBelongsToTagsSubmenu(-1));
  ASSERT_EQ(log.Count(wxLOG_Error), 1u);
  EXPECT_EQ(log.Texts(wxLOG_Error)[0], "Negative menu id not allowed.");
}

TEST(RulesVocabulary, DefaultForms) {
  // The result is dropped on purpose. A second call must give the same form, with the time unit
  // token still present once and not appended again.
  GetDefaultExpressionForm(false);
  // Taken as a copy, since the function returns a reference to one shared form that the call with
  // true rewrites. The copy is still needed for the reset check at the end.
  const ExpressionFromGUI later = GetDefaultExpressionForm(false);
  EXPECT_EQ(later.leftSideKind, 1);
  EXPECT_EQ(later.leftSideCode, 2010);
  EXPECT_EQ(later.value, 0);
  EXPECT_EQ(later.operatorCode, 0);
  EXPECT_TRUE(later.joinedWithAnd);
  EXPECT_EQ(Occurrences(later.optionString, RuleFormCodes::kTokenTimeUnitDefault), 1);
  EXPECT_EQ(RuleFormCodes::kTokenTimeUnitDefault, "|blk_exp_timeu=O|");

  ExpressionFromGUI& first = GetDefaultExpressionForm(true);
  EXPECT_EQ(first.leftSideKind, 801);
  EXPECT_TRUE(first.joinedWithAnd);
  EXPECT_EQ(first.optionString, "");
  // Both arguments lead to the same object, so this call can change what first refers to. The
  // checks on first therefore come before it.
  EXPECT_EQ(&first, &GetDefaultExpressionForm(false));

  const OrderFormForActionCreation action = GetDefaultActionForm();
  EXPECT_EQ(action.actionCode, 2013);
  EXPECT_EQ(action.parameterType, 0);
  EXPECT_EQ(action.actionDetail, 5);
  EXPECT_EQ(action.parameterName, "");

  ExpressionFromGUI edited = later;
  edited.joinedWithAnd = false;
  edited.value = 4;
  // The two fields are changed beforehand so that the reset has something to undo. The result is
  // compared as a whole with a default-constructed expression.
  ResetExpressionForm(edited);
  EXPECT_TRUE(edited == ExpressionFromGUI());
}

TEST(RulesVocabulary, CollectionRecordOntoForm) {
  // These are the values the other tests rely on when they set only some of the fields.
  const CollectionFunctionInfo fresh;
  EXPECT_EQ(fresh.functionCode, 5);
  EXPECT_EQ(fresh.tagId, -1);
  EXPECT_TRUE(fresh.correct);
  EXPECT_FALSE(fresh.doesNotContain);

  CollectionFunctionInfo info;
  info.functionCode = 0;
  info.tagId = 7;
  info.doesNotContain = true;
  OrderFormForExpressionCreation form;
  // Starts with the opposite membership token and an unrelated one, to show that the first is
  // replaced and the second left alone.
  form.optionString = "|collmem=T||blk_exp_timeu=O|";
  info.PlaceOntoExpressionForm(form);
  // Placing the record twice must leave the form as one call would: a single "|collmem=F|", no
  // "|collmem=T|" and one time unit token.
  info.PlaceOntoExpressionForm(form);
  EXPECT_EQ(Occurrences(form.optionString, "|collmem=F|"), 1);
  EXPECT_EQ(Occurrences(form.optionString, "|collmem=T|"), 0);
  EXPECT_EQ(Occurrences(form.optionString, "|blk_exp_timeu=O|"), 1);
  EXPECT_EQ(form.detailCode, 0);
  EXPECT_EQ(form.referenceId, 7);
  // The left side code follows the correct flag: 1 while it is true, and 0 after it is set to
  // false below.
  EXPECT_EQ(form.leftSideCode, 1);
  info.doesNotContain = false;
  info.correct = false;
  info.PlaceOntoExpressionForm(form);
  EXPECT_EQ(Occurrences(form.optionString, "|collmem=T|"), 1);
  EXPECT_EQ(Occurrences(form.optionString, "|collmem=F|"), 0);
  EXPECT_EQ(form.leftSideCode, 0);
}

TEST(RulesVocabulary, CollectionSummaries) {
  QVExperiment experiment;
  auto* set = new QVTagSet(&experiment);
  set->SetName("Difficulty");
  experiment.GetElementsOfType(QVElementType_TagSet)->InsertElement(set, -1);
  // The id comes from the tag that was added, so the table uses the variable and assumes no
  // particular number.
  const int hard = set->AddTag("Hard", -1)->GetID();
  // The correct flag decides the wording for codes 2 and 3, and doesNotContain the wording for
  // code 7. An id that no tag has, hard + 50, reads the same as -1, and code 9 gives an error text
  // instead of a summary.
  const struct {
    int code;
    int tag;
    bool correct;
    bool doesNotContain;
    const char* summary;
  } cases[] = {
      {0, hard, true, false, "num. trials tagged Hard"},
      {1, hard, true, false, "% trials tagged Hard"},
      {2, -1, true, false, "num. trials correct"},
      {2, -1, false, false, "num. trials incorrect"},
      {3, -1, true, false, "% trials correct"},
      {3, -1, false, false, "% trials incorrect"},
      {4, -1, true, false, "average reation time"},
      {5, -1, true, false, "collection is full"},
      {6, -1, true, false, "collection contains this trial"},
      {7, -1, true, true, "collection does not contain this trial"},
      {0, hard + 50, true, false, "num. trials tagged {missing tag}"},
      {1, -1, true, false, "% trials tagged {missing tag}"},
      {9, -1, true, false, "error in function description"},
  };
  for (const auto& c : cases) {
    CollectionFunctionInfo info;
    info.functionCode = c.code;
    info.tagId = c.tag;
    info.correct = c.correct;
    info.doesNotContain = c.doesNotContain;
    EXPECT_EQ(info.GetSummaryText(&experiment), c.summary) << c.code;
  }
}

TEST(RulesVocabulary, RowRecord) {
  GUIDataNeededByRulesHelper record;
  EXPECT_TRUE(record.choice1Text.empty() && record.choice2Text.empty() && record.fieldText.empty() &&
              record.defaultText.empty());
  EXPECT_EQ(record.choice1Id, -1);
  EXPECT_EQ(record.choice2Id, -1);
  EXPECT_EQ(record.levelCode, 0);
  EXPECT_EQ(record.operandKind, -1);
  EXPECT_EQ(record.colour, *wxWHITE);
  EXPECT_TRUE(record.trialSubset == TrialSubsetDescription());
  EXPECT_TRUE(record.collectionInfo == CollectionFunctionInfo());
  EXPECT_EQ(record.submenuId, -1);
  EXPECT_EQ(record.GetDefaultTextOr("1"), "1");

  // Blank text is stored as the field text but is not accepted as the default.
  record.SetTextFieldText("  ");
  EXPECT_EQ(record.defaultText, "");
  EXPECT_EQ(record.fieldText, "  ");
  // The first text that is not blank becomes the default, and later ones change only the field:
  // after "12" and "7" the default is still "12".
  record.SetTextFieldText("12");
  record.SetTextFieldText("7");
  EXPECT_EQ(record.defaultText, "12");
  EXPECT_EQ(record.fieldText, "7");
  EXPECT_EQ(record.GetDefaultTextOr("1"), "12");
  // The default is still "12" at this point, so " 3 " does not replace it. Only after Reset can
  // the same text become the default, and it is then kept with its spaces.
  record.SetTextFieldText(" 3 ");
  record.Reset();
  EXPECT_EQ(record.defaultText, "");
  record.SetTextFieldText(" 3 ");
  EXPECT_EQ(record.defaultText, " 3 ");

  record.choice2Id = 4;
  record.collectionInfo.functionCode = 1;
  // Reset reaches into the nested record too, and restores its default code of 5, not zero.
  record.Reset();
  EXPECT_EQ(record.choice2Id, -1);
  EXPECT_EQ(record.collectionInfo.functionCode, 5);
}

// A host that keeps the interface's own OnRowEdited.
TEST(RulesVocabulary, ContainerRowEditedDoesNothingByDefault) {
  // Both overrides count, so a default OnRowEdited that passed the call on to either of them would
  // show up as a change.
  struct Host : Interface_OuterContainerForExpressions {
    int changes = 0;
    void OnSubpanelChanged(wxPanel*) override { ++changes; }
    void OnEditingStarted(wxString) override { ++changes; }
  } host;
  Interface_OuterContainerForExpressions& container = host;
  container.OnRowEdited();
  EXPECT_EQ(host.changes, 0);
}

TEST(RulesVocabulary, SubmenuRegistryLookups) {
  RulesSubmenusMadnessHelper registry(nullptr);
  EXPECT_EQ(registry.GetLabelForMenuId(25001), "");
  // The lookups are tried on entries added by hand. Before this one, an unknown id gave an empty
  // label.
  registry.AddMenuEntryWithExtra(11, "Colour", 25001, 42);
  EXPECT_EQ(registry.GetLabelForMenuId(25001), "Colour");
  EXPECT_EQ(registry.GetExtraForMenuId(11, 25001), 42);
  EXPECT_EQ(registry.GetExtraForMenuId(3, 25001), -1);
  // Labels are matched with their case, so "colour" does not find "Colour".
  EXPECT_EQ(registry.GetMenuIdForLabel(11, "colour"), -1);
  registry.AddMenuEntry(72, "Score", 27000);
  registry.AddMenuEntryWithExtra(11, "Colour", 25002, 43);
  // Id 25001 is now registered under both 11 and 3. A label lookup takes no key, so it finds
  // "Side" under 3 although that was added later; lookups that take a key still tell the two
  // apart.
  registry.AddMenuEntryWithExtra(3, "Side", 25001, 7);
  // Keys are searched in ascending order, each key's entries as added.
  EXPECT_EQ(registry.GetLabelForMenuId(25001), "Side");
  EXPECT_EQ(registry.GetLabelForMenuId(27000), "Score");
  EXPECT_EQ(registry.GetExtraForMenuId(3, 25001), 7);
  // An entry added without an extra reports -1, the same as an id that is not under the key at
  // all.
  EXPECT_EQ(registry.GetExtraForMenuId(72, 27000), -1);
  EXPECT_EQ(registry.GetExtraForMenuId(11, 27000), -1);
  // Two entries under key 11 are labelled "Colour", and the one added first, 25001, is returned.
  EXPECT_EQ(registry.GetMenuIdForLabel(11, "Colour"), 25001);
  EXPECT_EQ(registry.GetMenuIdForLabel(72, "Colour"), -1);
  EXPECT_EQ(registry.GetMenuIdForExtra(11, 43), 25002);
  EXPECT_EQ(registry.GetMenuIdForExtra(11, 44), -1);
  EXPECT_EQ(registry.GetMenuIdForExtra(5, 42), -1);
}
