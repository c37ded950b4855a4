#pragma once
// Menus and choice controls filled from what the experiment holds: its
// elements of one type, a trial variable's levels, its parameters.
#include <wx/string.h>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

class RulesSubmenusMadnessHelper;
class wxChoice;
class wxMenu;

namespace Quorvel {
class Minimal_QVElement;
class QVExperiment;
}  // namespace Quorvel

namespace ExperimentContentGuiHelpers {

using ElementFilter = boost::function<bool(const Quorvel::Minimal_QVElement*)>;
using ElementLabel = boost::function<wxString(const Quorvel::Minimal_QVElement*)>;

// Menu ids of parameter entries and of trial-collection entries.
constexpr int kFirstParameterMenuId = 27000;
constexpr int kFirstTrialCollectionMenuId = 28000;
// Registry keys of parameter and trial-collection entries.
constexpr int kParametersRegistryKey = 72;
constexpr int kTrialCollectionsRegistryKey = 73;
// Entries a submenu holds at most.
constexpr int kMaxMenuEntries = 1000;

// Appends a submenu of the elements of that type (entry id: first id plus
// the element's position in its list); a disabled "No %ss available" entry
// when none is listed.
void ExperimentElementsSubmenu(int elementType, const wxString& noun, int firstId, const ElementFilter& filter,
                               Quorvel::QVExperiment* experiment, wxMenu* parent,
                               boost::shared_ptr<RulesSubmenusMadnessHelper> registry, const wxString& label,
                               int submenuId);

// Appends a submenu of the parameters: plain ones from 27000, then, after a
// separator, the trial collections from 28000.
void ParametersSubmenu(Quorvel::QVExperiment* experiment, wxMenu* parent,
                       boost::shared_ptr<RulesSubmenusMadnessHelper> registry, const wxString& label, int submenuId);

// Each choice gets the elements that pass the filter, the element id as client
// data; the first shows the label functor's text, the others the names.
void PopulateChoiceWithElementsFiltered(Quorvel::QVExperiment* experiment, int elementType, const ElementLabel& label,
                                        const ElementFilter& filter, wxChoice* choice, wxChoice* more1 = nullptr,
                                        wxChoice* more2 = nullptr, wxChoice* more3 = nullptr,
                                        wxChoice* more4 = nullptr);
void PopulateChoiceWithElements(Quorvel::QVExperiment* experiment, int elementType, const ElementFilter& filter,
                                wxChoice* choice, wxChoice* more1 = nullptr, wxChoice* more2 = nullptr,
                                wxChoice* more3 = nullptr, wxChoice* more4 = nullptr);

// "Level %d (%s)" per level: after the caller's first item with client data
// 1..n, or alone with client data 0..n-1. Nothing for an unknown variable.
void PopulateChoiceWithVariableLevelsAfterFirstItem(Quorvel::QVExperiment* experiment, int variableId,
                                                    wxChoice* choice);
void PopulateChoiceWithVariableLevelsOnly(Quorvel::QVExperiment* experiment, int variableId, wxChoice* choice);

// The names of that type's parameters except `excludedName`; with none, the
// no-parameters text, selected, and the choice disabled.
void PopulateChoiceWithParameters(Quorvel::QVExperiment* experiment, wxChoice* choice, int parameterType,
                                  const wxString& excludedName, const wxString& noParametersText);
// Whether that fill would list any parameter.
bool HasParametersToList(Quorvel::QVExperiment* experiment, int parameterType, const wxString& excludedName);

// Keeping a selection across a refill.
extern const wxString kNothingSelectedSentinel;
wxString GetChoiceSelectionOrSentinel(const wxChoice* choice);
void SelectStringOrFirstItem(wxChoice* choice, const wxString& text);

// Predicates and labels for the fillers.
bool TagBelongsToTagSetFilter(const Quorvel::Minimal_QVElement* element, int tagSetId);
wxString TagLongNameLabel(const Quorvel::Minimal_QVElement* element);
// An event that does not take its stimulus from a list.
bool EventIsNotListEventFilter(const Quorvel::Minimal_QVElement* element);

// Puts the item before all others (an empty choice gets it as its only item).
void InsertChoiceItemFirst(const wxString& text, int clientData, wxChoice* choice);

}  // namespace ExperimentContentGuiHelpers
