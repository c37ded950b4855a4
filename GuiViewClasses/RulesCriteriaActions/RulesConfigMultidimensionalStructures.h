#pragma once
// The rules editor's fixed vocabulary: the actions and the condition left-hand
// sides a rule row offers, and the comparison operators of its value pages,
// each in one process-wide table built on first use, with their lookups.
#include <wx/string.h>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

class RulesSubmenusMadnessHelper;
class wxMenu;

namespace Quorvel {
class QVExperiment;
}

// Appends the option's submenu (given label and menu id) built from the
// experiment's content, registering its items.
using RuleSubmenuBuilder = boost::function<void(Quorvel::QVExperiment*, wxMenu*,
                                                boost::shared_ptr<RulesSubmenusMadnessHelper>, const wxString&, int)>;

// The label of separator rows.
extern const wxString kRuleOptionSeparatorLabel;

// One row of the actions or the conditions table.
struct RuleOptionConfig {
  int menuId;  // 0 for a separator row
  wxString label;
  unsigned pageKind;
  bool disabled;
  wxString excludedContexts;  // digits of the row contexts that do not offer it
  RuleSubmenuBuilder submenuBuilder;
  bool fullMenuOnly;
  int parameterType;   // -1 when none
  int parameterEnum;   // the parameter operation; -1 when none
};

// One row of the operator table; a code is unique within its strings context
// (0 numbers, 1 "is"/"is not", 2 texts, 3 tags).
struct ComparisonOperatorConfig {
  int operatorId;
  wxString label;
  int code;
  int stringsContext;
};

using RuleOptionTable = std::vector<RuleOptionConfig>;
using PageKindMap = std::map<int, unsigned>;

const RuleOptionTable& GetActionOptionsTable();
const RuleOptionTable& GetConditionOptionsTable();
const std::vector<ComparisonOperatorConfig>& GetComparisonOperatorsTable();

// "[unknown option]" for an id no row has.
wxString GetOptionLabel(int menuId, const RuleOptionTable& table);
wxString GetActionLabel(int menuId);
wxString GetConditionLabel(int menuId);
// "[unknown parameter-related option]" when no row has both.
wxString GetParameterOptionLabel(const RuleOptionTable& table, int parameterType, int parameterEnum);
// Both stay -99, with an error, when no row has the id.
void GetParameterEnums(int menuId, const RuleOptionTable& table, int& parameterType, int& parameterEnum);
// 0 timers and counters, 1 responses, 2 texts; -1, with an error, otherwise.
int GetStringsContextByParamType(int parameterType);

wxString GetOperatorLabelById(int operatorId);
wxString GetOperatorLabelByContextAndCode(int stringsContext, int code);
// The code of the operator with exactly that label (case-sensitive); -1 when none.
int GetOperatorCodeByLabel(const wxString& label);

// Whether a row of that context offers an option excluded from `excludedContexts`.
bool IsOptionShownInContext(const wxString& excludedContexts, int context);

// Menu id to page kind, for every row that is not a separator.
void FillPageKindMap(PageKindMap& map, const RuleOptionTable& table);
const PageKindMap& GetActionPageKindMap();
const PageKindMap& GetConditionPageKindMap();

// A new registry holding the short and the full left-hand menu of a row of
// that context, made from the table; the registry deletes the menus.
boost::shared_ptr<RulesSubmenusMadnessHelper> BuildLeftSideMenus(Quorvel::QVExperiment* experiment, int context,
                                                                  const RuleOptionTable& table);
