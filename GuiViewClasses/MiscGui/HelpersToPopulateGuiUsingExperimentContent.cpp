/*
 * Fills menus and choice controls from an experiment's elements, variable levels and parameters.
 * Submenus tie each entry to a numeric id and, when a registry is given, record it there; element
 * and level choices carry the number as client data instead, while parameter choices carry names
 * only. To refill a choice without losing its selection, a caller reads the text with
 * GetChoiceSelectionOrSentinel, runs the fill, then calls SelectStringOrFirstItem. The predicates
 * and labels near the end plug into the element fillers.
 */
#include "GuiViewClasses/MiscGui/HelpersToPopulateGuiUsingExperimentContent.h"

#include "GuiViewClasses/RulesCriteriaActions/RulesSubmenusMadnessHelper.h"

#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVTagSet.h"
#include "QVTrialVariable.h"

#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/menu.h>

#include <cstdint>
#include <vector>

using namespace Quorvel;

namespace ExperimentContentGuiHelpers {

// Stands for "no selection" across a refill: as long as no item bears this text,
// SelectStringOrFirstItem falls back to the first item.
const wxString kNothingSelectedSentinel = ".*^$#@notFinDAble-=";

void ExperimentElementsSubmenu(int elementType, const wxString& noun, int firstId, const ElementFilter& filter,
                               QVExperiment* experiment, wxMenu* parent,
                               boost::shared_ptr<RulesSubmenusMadnessHelper> registry, const wxString& label,
                               int submenuId) {
  auto* submenu = new wxMenu;
  QVElementsList* elements = experiment ? experiment->GetElementsOfType(elementType) : nullptr;
  for (int i = 0; elements && i < elements->GetCount(); ++i) {
    // The limit is on the position in the list, not on the entries shown, so filtered-out elements
    // count too. Ids thus stay within firstId to firstId + 999.
    if (i == kMaxMenuEntries) {
      wxLogError(_("Menu cannot support more than %d %ss."), kMaxMenuEntries, noun);
      break;
    }
    const Minimal_QVElement* element = elements->GetAt(i);
    // A filtered-out element keeps its id number unused.
    if (filter && !filter(element)) continue;
    submenu->Append(firstId + i, element->GetName());
    if (registry) registry->AddMenuEntryWithExtra(elementType, element->GetName(), firstId + i, element->GetID());
  }
  // The placeholder can borrow firstId because no real entry was made, and it is not put in the
  // registry.
  if (submenu->GetMenuItemCount() == 0)
    submenu->Append(firstId, wxString::Format(_("No %ss available"), noun))->Enable(false);
  // The parent menu takes ownership of the submenu. Its item gets an id from wxWidgets first,
  // which SetId then replaces with the caller's.
  parent->AppendSubMenu(submenu, label)->SetId(submenuId);
}

// Plain parameters are numbered by their position among all parameters, trial collections by their
// position among the collections. With A plain, B a collection and C plain, the ids are A 27000, C
// 27002 and B 28000, shown in that order.
void ParametersSubmenu(QVExperiment* experiment, wxMenu* parent,
                       boost::shared_ptr<RulesSubmenusMadnessHelper> registry, const wxString& label, int submenuId) {
  auto* submenu = new wxMenu;
  bool appendedPlain = false;
  std::vector<wxString> collections;
  if (experiment) {
    const PerExperimentParameterCollection& parameters = experiment->GetParameters();
    for (int i = 0; i < parameters.ItemCount(); ++i) {
      // Stopping here keeps the highest plain id at 27999, just below the first trial-collection
      // id.
      if (i == kMaxMenuEntries) {
        wxLogError(_("Menu cannot support more than %d parameters."), kMaxMenuEntries);
        break;
      }
      const OrderFormForParameterCreation parameter = parameters.ItemDataAtIndex(i);
      if (parameter.paramType == ParameterType_TrialCollection) {
        collections.push_back(parameter.name);
        continue;
      }
      submenu->Append(kFirstParameterMenuId + i, parameter.name);
      if (registry) registry->AddMenuEntry(kParametersRegistryKey, parameter.name, kFirstParameterMenuId + i);
      appendedPlain = true;
    }
  }
  // The separator appears only when there are entries on both sides of it.
  if (!collections.empty() && appendedPlain) submenu->AppendSeparator();
  for (std::size_t k = 0; k < collections.size(); ++k) {
    if (static_cast<int>(k) == kMaxMenuEntries) {
      wxLogError(_("Menu cannot support more than %d parameters."), kMaxMenuEntries);
      break;
    }
    const int id = kFirstTrialCollectionMenuId + static_cast<int>(k);
    submenu->Append(id, collections[k]);
    if (registry) registry->AddMenuEntry(kTrialCollectionsRegistryKey, collections[k], id);
  }
  if (submenu->GetMenuItemCount() == 0)
    submenu->Append(kFirstParameterMenuId, _("No parameters available"))->Enable(false);
  parent->AppendSubMenu(submenu, label)->SetId(submenuId);
}

void PopulateChoiceWithElementsFiltered(QVExperiment* experiment, int elementType, const ElementLabel& label,
                                        const ElementFilter& filter, wxChoice* choice, wxChoice* more1,
                                        wxChoice* more2, wxChoice* more3, wxChoice* more4) {
  const std::vector<wxChoice*> additional{more1, more2, more3, more4};
  if (choice) choice->Clear();
  for (wxChoice* more : additional)
    if (more) more->Clear();
  // Checked after the clearing, so a null experiment leaves the controls empty rather than with
  // stale items.
  if (!experiment) return;
  // One insertion per control: appended one by one, a long list costs the
  // toolkit far more than once.
  wxArrayString labels, names;
  std::vector<void*> ids;
  for (Minimal_QVElement* element : experiment->GetReadOnlyElementsOfType(elementType)) {
    if (filter && !filter(element)) continue;
    // The id itself is stored in the pointer value, so nothing is allocated or freed; readers must
    // cast back through intptr_t and never dereference it.
    ids.push_back(reinterpret_cast<void*>(static_cast<std::intptr_t>(element->GetID())));
    names.push_back(element->GetName());
    if (label) labels.push_back(label(element));
  }
  if (ids.empty()) return;
  // The three arrays are filled in the same pass, so item k of every control belongs to the same
  // element, whichever text it shows.
  if (choice) choice->Append(label ? labels : names, ids.data());
  for (wxChoice* more : additional)
    if (more) more->Append(names, ids.data());
}

void PopulateChoiceWithElements(QVExperiment* experiment, int elementType, const ElementFilter& filter,
                                wxChoice* choice, wxChoice* more1, wxChoice* more2, wxChoice* more3,
                                wxChoice* more4) {
  PopulateChoiceWithElementsFiltered(experiment, elementType, ElementLabel(), filter, choice, more1, more2, more3,
                                     more4);
}

namespace {

// Adds to whatever the choice already holds. For levels "low" and "high" the texts are "Level 1
// (low)" and "Level 2 (high)"; their client data is 1 and 2 when firstClientData is 1, and 0 and 1
// when it is 0.
void AppendVariableLevels(QVExperiment* experiment, int variableId, wxChoice* choice, int firstClientData) {
  QVElementsList* variables = experiment ? experiment->GetElementsOfType(QVElementType_TrialVariable) : nullptr;
  // An unknown id and an element that is not a trial variable both end as null here, and nothing
  // is added.
  const auto* variable = variables ? dynamic_cast<QVTrialVariable*>(variables->FindElementByID(variableId)) : nullptr;
  if (!variable || !choice) return;
  const std::vector<wxString> levels = variable->GetLevelNames();
  for (std::size_t k = 0; k < levels.size(); ++k)
    choice->Append(wxString::Format("Level %d (%s)", static_cast<int>(k) + 1, levels[k]),
                   reinterpret_cast<void*>(static_cast<std::intptr_t>(firstClientData + static_cast<int>(k))));
}

}  // namespace

void PopulateChoiceWithVariableLevelsAfterFirstItem(QVExperiment* experiment, int variableId, wxChoice* choice) {
  AppendVariableLevels(experiment, variableId, choice, 1);
}

void PopulateChoiceWithVariableLevelsOnly(QVExperiment* experiment, int variableId, wxChoice* choice) {
  AppendVariableLevels(experiment, variableId, choice, 0);
}

namespace {

// The names of that type's parameters but one, in their stored order, until `take` answers false.
template <typename Take>
void ForEachParameterListed(QVExperiment* experiment, int parameterType, const wxString& excludedName, Take take) {
  if (!experiment) return;
  const PerExperimentParameterCollection& parameters = experiment->GetParameters();
  for (int i = 0; i < parameters.ItemCount(); ++i) {
    const OrderFormForParameterCreation parameter = parameters.ItemDataAtIndex(i);
    // The callback comes last in the condition, so it sees only names that match the type and are
    // not excluded; its false ends the walk.
    if (parameter.paramType == parameterType && parameter.name != excludedName && !take(parameter.name)) return;
  }
}

}  // namespace

bool HasParametersToList(QVExperiment* experiment, int parameterType, const wxString& excludedName) {
  bool any = false;
  // Uses the same walk as PopulateChoiceWithParameters, so the two agree on what counts as listed,
  // and stops at the first hit.
  ForEachParameterListed(experiment, parameterType, excludedName, [&any](const wxString&) {
    any = true;
    return false;
  });
  return any;
}

void PopulateChoiceWithParameters(QVExperiment* experiment, wxChoice* choice, int parameterType,
                                  const wxString& excludedName, const wxString& noParametersText) {
  if (!choice) return;
  choice->Clear();
  ForEachParameterListed(experiment, parameterType, excludedName, [choice](const wxString& name) {
    choice->Append(name);
    return true;
  });
  if (choice->IsEmpty()) {
    choice->Append(noParametersText);
    // The placeholder is a real, selected item, so GetChoiceSelectionOrSentinel returns its text
    // and not the sentinel. When parameters are listed, the fill selects nothing itself.
    choice->SetSelection(0);
    choice->Disable();
  } else {
    // A choice disabled by an earlier fill without parameters works again.
    choice->Enable();
  }
}

wxString GetChoiceSelectionOrSentinel(const wxChoice* choice) {
  const int selected = choice ? choice->GetSelection() : wxNOT_FOUND;
  return selected == wxNOT_FOUND ? kNothingSelectedSentinel : choice->GetString(selected);
}

void SelectStringOrFirstItem(wxChoice* choice, const wxString& text) {
  if (!choice) return;
  // The second argument makes the match case-sensitive, so "Speed" does not select "speed".
  const int found = choice->FindString(text, true);
  if (found != wxNOT_FOUND)
    choice->SetSelection(found);
  else if (!choice->IsEmpty())
    choice->SetSelection(0);
}

// Takes two arguments, so the tag set id must be bound before this can serve as an ElementFilter.
bool TagBelongsToTagSetFilter(const Minimal_QVElement* element, int tagSetId) {
  const auto* tag = dynamic_cast<const QVElement*>(element);
  return tag && tag->GetParentIdFromTagId() == tagSetId;
}

wxString TagLongNameLabel(const Minimal_QVElement* element) {
  const auto* tag = dynamic_cast<const QVTag*>(element);
  // An element of another type shows this text in the list instead of stopping the fill.
  return tag ? tag->GetLongName_PrependsTagSetNameToTag() : wxString("{{ error. invalid tag element. }}");
}

bool EventIsNotListEventFilter(const Minimal_QVElement* element) {
  const auto* event = dynamic_cast<const QVEvent*>(element);
  // Anything that is not an event is rejected as well.
  return event && !event->IsListEvent();
}

// Client data moves along with its item, so the ids of the existing items stay right, but their
// indexes shift up by one.
void InsertChoiceItemFirst(const wxString& text, int clientData, wxChoice* choice) {
  if (!choice) return;
  void* data = reinterpret_cast<void*>(static_cast<std::intptr_t>(clientData));
  if (choice->IsEmpty())
    choice->Append(text, data);
  else
    choice->Insert(text, 0, data);
}

}  // namespace ExperimentContentGuiHelpers
