/*
 * Turns hand-written rows into the rule editor's menus and into answers about an id, label or
 * code. The getters fill function-local tables on their first call and return references to them;
 * the page kind maps are derived from the option tables in the same way. Lookups scan from the top
 * and take the first match. BuildLeftSideMenus walks the same rows to make a short and a full
 * menu, dropping options the context excludes.
 */
#include "GuiViewClasses/RulesCriteriaActions/RulesConfigMultidimensionalStructures.h"

#include "GuiViewClasses/MiscGui/HelpersToPopulateGuiUsingExperimentContent.h"

#include "GuiViewClasses/RulesCriteriaActions/RulesSubmenusMadnessHelper.h"

#include "QVElementType.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>

using namespace Quorvel;

// Rows count as separators by this text, not by their menu id of 0, so no real option may use it
// as its label.
const wxString kRuleOptionSeparatorLabel = "sepsepsepsep";

namespace {

// The label is translated while the table is being built, so the table keeps the language active
// at its first use.
RuleOptionConfig Option(int menuId, const char* label, unsigned pageKind, const char* excluded = "",
                        int parameterType = -1, int parameterEnum = -1) {
  return RuleOptionConfig{menuId, wxGetTranslation(label), pageKind, false, excluded, RuleSubmenuBuilder(), false,
                          parameterType, parameterEnum};
}

RuleOptionConfig Separator() { return RuleOptionConfig{0, kRuleOptionSeparatorLabel, 0, false, "", {}, false, -1, -1}; }

// The returned builder is stored in a table and called after this function has returned, so it
// must capture its arguments by value; references would dangle.
RuleSubmenuBuilder ElementsSubmenu(int elementType, const wxString& noun, int firstId) {
  return [=](QVExperiment* experiment, wxMenu* menu, boost::shared_ptr<RulesSubmenusMadnessHelper> registry,
             const wxString& label, int menuId) {
    ExperimentContentGuiHelpers::ExperimentElementsSubmenu(elementType, noun, firstId,
                                                           ExperimentContentGuiHelpers::ElementFilter(), experiment,
                                                           menu, registry, label, menuId);
  };
}

// The last two numbers of a parameter action are its type and operation, and only the pair
// identifies it: operation 5 belongs to 15001 with type 0 and to 15013 with type 2201.
void BuildActions(RuleOptionTable& table) {
  table = {
      Option(15001, "Reset parameter", 8, "", 0, 5),
      Option(15002, "Store participant's response", 9, "12", 2103, 6),
      Option(15003, "Store participant's typed text", 10, "12", 2104, 9),
      Separator(),
      Option(15005, "Set text parameter", 11, "", 2104, 1),
      Option(15006, "Append to text parameter", 12, "", 2104, 7),
      Separator(),
      Option(15008, "Set counter value", 13, "", 2102, 2),
      Option(15009, "Increment counter", 14, "", 2102, 3),
      Option(15010, "Decrement counter", 15, "", 2102, 4),
      Option(15011, "Assign random number (to counter)", 16, "", 2102, 8),
      Separator(),
      Option(15046, "Start timer", 36, "", 2101, 11),
      Option(15047, "Pause timer", 36, "", 2101, 12),
      Separator(),
      Option(15013, "Clear collection", 17, "5", 2201, 5),
      Option(15014, "Add trial to collection", 18, "12", 2201, 10),
      Option(15015, "Clear built-in trials collection", 1, "5"),
      Separator(),
      Option(15016, "Exit experiment", 1, "5"),
      Separator(),
      Option(15018, "Exit block", 19, "1235"),
      Option(15019, "Go back to previous block", 1, "5"),
      Option(15020, "Present block", 20, "5"),
      Separator(),
      Option(15022, "Repeat current block", 1, "5"),
      Option(15023, "Present event", 21),
      Option(15024, "Repeat trial", 1, "125"),
      Option(15025, "Skip next trial", 1, "1235"),
      Option(15035, "Restart trial", 28, "1234"),
      Option(15036, "Skip remaining events in trial", 1, "1234"),
      Separator(),
      Option(15038, "Move to next trial level", 22),
      Option(15039, "Move to previous trial level", 23),
      Option(15040, "Set trial level", 24),
      Separator(),
      Option(15042, "Change background color", 25, "5"),
      Separator(),
      Option(15044, "Set trial's tag", 26, "123"),
      Option(15045, "Set tag on all trials in block", 27, "5"),
  };
}

void BuildConditions(RuleOptionTable& table) {
  RuleOptionConfig dynamic = Option(14103, "Dynamic Element", 6, "", 0, 0);
  // With both flags set, the option appears only in the full menu, greyed out.
  dynamic.disabled = true;
  dynamic.fullMenuOnly = true;
  RuleOptionConfig tagSets = Option(13199, "Trial's tag set", 6, "12");
  // The first id must equal kFirstTagMenuId in the mappings code, which recognises a picked tag by
  // its id range; 26000 below is tied to kFirstTrialLevelMenuId likewise.
  tagSets.submenuBuilder = ElementsSubmenu(QVElementType_TagSet, wxGetTranslation("tag"), 25000);
  RuleOptionConfig parameters = Option(13299, "Parameter", 0);
  parameters.submenuBuilder = &ExperimentContentGuiHelpers::ParametersSubmenu;
  RuleOptionConfig levels = Option(13399, "Trial Level", 7);
  levels.submenuBuilder = ElementsSubmenu(QVElementType_TrialVariable, wxGetTranslation("trial level"), 26000);
  table = {
      Option(13091, "Always", 1),
      Separator(),
      Option(13092, "Last participant response", 29),
      Option(13093, "Last text typed by participant", 5),
      Option(13094, "Trial's reaction time", 3, "1235"),
      Option(13095, "Number of times this trial has been presented", 2, "12"),
      Option(13096, "Participant name", 5),
      Separator(),
      dynamic,
      tagSets,
      parameters,
      levels,
      Separator(),
      Option(14098, "Percentage of trials presented in block", 4),
      Option(14099, "Number of trials presented in block", 2),
      Option(14100, "Average RT of trials presented in this block", 3),
      Separator(),
      Option(14101, "Time since start of block", 3),
      Option(14102, "Time since start of experiment", 3),
  };
}

// The pointer refers into the table passed in, so it is valid only while that table lives
// unchanged. An id of 0 finds the first separator row.
const RuleOptionConfig* FindOption(int menuId, const RuleOptionTable& table) {
  for (const RuleOptionConfig& option : table)
    if (option.menuId == menuId) return &option;
  return nullptr;
}

}  // namespace

const RuleOptionTable& GetActionOptionsTable() {
  static RuleOptionTable table;
  if (table.empty()) BuildActions(table);
  return table;
}

const RuleOptionTable& GetConditionOptionsTable() {
  static RuleOptionTable table;
  if (table.empty()) BuildConditions(table);
  return table;
}

// Codes restart in each strings context: code 0 is "=" in context 0, "is" in 1, "is equal to" in 2
// and "is set to" in 3. Ids and labels are unique over the whole table.
const std::vector<ComparisonOperatorConfig>& GetComparisonOperatorsTable() {
  static std::vector<ComparisonOperatorConfig> table;
  if (table.empty())
    table = {
        {0, "is", 0, 1},
        {1, "is not", 1, 1},
        {2, "=", 0, 0},
        {5, wxString::FromUTF8("\xe2\x89\xa0"), 1, 0},
        {3, ">", 2, 0},
        {4, "<", 3, 0},
        {6, "contains", 4, 2},
        {7, "does not contain", 5, 2},
        {8, "begins with", 6, 2},
        {9, "ends with", 7, 2},
        {10, "is equal to", 0, 2},
        {11, "is not equal to", 1, 2},
        {12, "is set to", 0, 3},
        {13, "is not set to", 1, 3},
    };
  return table;
}

wxString GetOptionLabel(int menuId, const RuleOptionTable& table) {
  const RuleOptionConfig* option = FindOption(menuId, table);
  return option ? option->label : wxString("[unknown option]");
}

wxString GetActionLabel(int menuId) { return GetOptionLabel(menuId, GetActionOptionsTable()); }

wxString GetConditionLabel(int menuId) { return GetOptionLabel(menuId, GetConditionOptionsTable()); }

// Passing -1 for both does not mean none: it matches the first row without a parameter operation,
// which can be a separator.
wxString GetParameterOptionLabel(const RuleOptionTable& table, int parameterType, int parameterEnum) {
  for (const RuleOptionConfig& option : table)
    if (option.parameterType == parameterType && option.parameterEnum == parameterEnum) return option.label;
  return "[unknown parameter-related option]";
}

void GetParameterEnums(int menuId, const RuleOptionTable& table, int& parameterType, int& parameterEnum) {
  // -99 marks an unknown id and stays distinct from the -1 of a known row without a parameter
  // operation. In the actions table, 15008 gives 2102 and 2.
  parameterType = parameterEnum = -99;
  const RuleOptionConfig* option = FindOption(menuId, table);
  if (!option) {
    wxLogError("Global configuration did not contain parameter id numbers for menu %d.", menuId);
    return;
  }
  parameterType = option->parameterType;
  parameterEnum = option->parameterEnum;
}

int GetStringsContextByParamType(int parameterType) {
  switch (parameterType) {
    case 2101:
    case 2102: return 0;
    case 2103: return 1;
    case 2104: return 2;
    default:
      wxLogError("Type %d is unrecognized in the mappings to string context.", parameterType);
      return -1;
  }
}

wxString GetOperatorLabelById(int operatorId) {
  for (const ComparisonOperatorConfig& op : GetComparisonOperatorsTable())
    if (op.operatorId == operatorId) return op.label;
  return "error.error.error.error.error.error.error.error";
}

wxString GetOperatorLabelByContextAndCode(int stringsContext, int code) {
  for (const ComparisonOperatorConfig& op : GetComparisonOperatorsTable())
    if (op.stringsContext == stringsContext && op.code == code) return op.label;
  return "error-error-error-error-error-error-error-error";
}

// No context is needed because no two contexts share a label; ">" gives 2.
int GetOperatorCodeByLabel(const wxString& label) {
  for (const ComparisonOperatorConfig& op : GetComparisonOperatorsTable())
    if (op.label == label) return op.code;
  return -1;
}

// Searches for the context's decimal digits as text, so contexts must stay single-digit: "1235"
// hides context 3 and shows context 4, but would also match a context 12.
bool IsOptionShownInContext(const wxString& excludedContexts, int context) {
  return excludedContexts.Find(wxString::Format("%d", context)) == wxNOT_FOUND;
}

// Adds without clearing the map. Disabled rows are mapped too; entries inside a submenu are not,
// only the row that opens it.
void FillPageKindMap(PageKindMap& map, const RuleOptionTable& table) {
  for (const RuleOptionConfig& option : table)
    if (option.label != kRuleOptionSeparatorLabel) map[option.menuId] = option.pageKind;
}

const PageKindMap& GetActionPageKindMap() {
  static PageKindMap map;
  if (map.empty()) FillPageKindMap(map, GetActionOptionsTable());
  return map;
}

const PageKindMap& GetConditionPageKindMap() {
  static PageKindMap map;
  if (map.empty()) FillPageKindMap(map, GetConditionOptionsTable());
  return map;
}

boost::shared_ptr<RulesSubmenusMadnessHelper> BuildLeftSideMenus(QVExperiment* experiment, int context,
                                                                  const RuleOptionTable& table) {
  boost::shared_ptr<RulesSubmenusMadnessHelper> registry(new RulesSubmenusMadnessHelper(experiment));
  auto* shortMenu = new wxMenu;
  auto* fullMenu = new wxMenu;
  registry->GetMenus()->push_back(shortMenu);
  registry->GetMenus()->push_back(fullMenu);
  // Separators only between items: none first, none doubled.
  bool nothingSinceSeparator = true;
  // One flag serves both menus, so a group needs a shown option that also reaches the short menu
  // to keep separators single there.
  for (const RuleOptionConfig& option : table) {
    if (option.label == kRuleOptionSeparatorLabel) {
      if (!nothingSinceSeparator) {
        shortMenu->AppendSeparator();
        fullMenu->AppendSeparator();
      }
      nothingSinceSeparator = true;
      continue;
    }
    // Skipping leaves the separator flag alone, which merges separators around hidden groups: in
    // context 5 "Exit experiment" is dropped, and so is the separator after it.
    if (!IsOptionShownInContext(option.excludedContexts, context)) continue;
    if (option.submenuBuilder) {
      // Each menu needs its own items, so the builder runs twice with the same registry. The
      // disabled and full-menu-only flags are not consulted on this path.
      option.submenuBuilder(experiment, shortMenu, registry, option.label, option.menuId);
      option.submenuBuilder(experiment, fullMenu, registry, option.label, option.menuId);
    } else {
      if (!option.fullMenuOnly) shortMenu->Append(option.menuId, option.label)->Enable(!option.disabled);
      fullMenu->Append(option.menuId, option.label)->Enable(!option.disabled);
    }
    nothingSinceSeparator = false;
  }
  return registry;
}
