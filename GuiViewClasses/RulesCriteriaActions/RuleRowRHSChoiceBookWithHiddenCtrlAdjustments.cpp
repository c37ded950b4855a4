// The book's pages fitted to the row's left-hand choice and refilled from the
// experiment, and the row's record moved onto the current page.
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h"

#include "GuiViewClasses/MiscGui/HelpersToPopulateGuiUsingExperimentContent.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"
#include "UserInterface/UtilityClasses/UpdateStaticTextLabelIfChanged.h"

#include "PerExperimentParameterCollection.h"
#include "QVElementType.h"
#include "QVExperiment.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>

using namespace Quorvel;
using namespace RulesHelperMappingsFromLeftSideToRightSideAndMore;

namespace {

// Both marks are negative to stay apart from element ids, which are matched above 0. The tag mark
// also travels into the record: picking the first item of the trial tag choice stores -5432 as
// choice2Id.
constexpr int kSameTagAsPreviousTrialData = -5432;
constexpr int kRandomLevelData = -3344;

// Widening through intptr_t keeps the sign, so -5432 stored as a pointer comes back as -5432 in
// ClientDataOf where pointers are wider than int.
void* AsClientData(int value) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(value)); }

// -1 for a choice of plain texts (parameter names, operators).
int ClientDataOf(const wxChoice* choice, int item) {
  // Client data may be asked for only from a choice that holds some, hence the test before the
  // read.
  if (!choice->HasClientUntypedData()) return -1;
  return static_cast<int>(reinterpret_cast<std::intptr_t>(choice->GetClientData(item)));
}

template <typename Control>
Control* FindOnPage(wxWindow* page, const char* name) {
  // The test for null matters: given no parent, FindWindowByName searches all top-level windows
  // and could return the control of another row. A control of the right name but another class
  // also gives null.
  return page ? dynamic_cast<Control*>(wxWindow::FindWindowByName(name, page)) : nullptr;
}

// Page kinds whose lists come from the experiment.
template <int... Kinds>
struct RefreshableKinds {
  static bool Contains(int kind) { return ((kind == Kinds) || ...); }
  // Calls the refresh of the one kind that matches, with its real panel class, and does nothing
  // for a kind outside the list or a page not yet made. Each listed panel must have a
  // RefreshFromExperiment, or the template does not compile.
  static void Refresh(RuleRowRHSChoiceBookWithHiddenCtrl* book, QVExperiment* experiment, int kind) {
    auto refresh = [&](auto* page) {
      if (page) page->RefreshFromExperiment(book, experiment);
    };
    ((kind == Kinds ? refresh(book->PageAsItIs<Kinds>()) : void()), ...);
  }
};

using PagesRefreshedFromExperiment = RefreshableKinds<8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24,
                                                      26, 27, 29, 31, 32, 33, 34, 35, 36>;
// Those that list the experiment's elements: as long as the experiment is
// large, so filled only once they are shown or looked at.
using PagesOfElements = RefreshableKinds<20, 21, 22, 23, 24, 26, 27, 29>;

// The selection is carried over by its text, since positions change with the tag set. A tag that
// is not in the new set gives way to the first item.
void RefillWithTagsOfSet(QVExperiment* experiment, int tagSetId, wxChoice* choice) {
  const wxString kept = ExperimentContentGuiHelpers::GetChoiceSelectionOrSentinel(choice);
  ExperimentContentGuiHelpers::PopulateChoiceWithElements(
      experiment, QVElementType_Tag,
      [tagSetId](const Minimal_QVElement* element) {
        return ExperimentContentGuiHelpers::TagBelongsToTagSetFilter(element, tagSetId);
      },
      choice);
  ExperimentContentGuiHelpers::SelectStringOrFirstItem(choice, kept);
}

// A position from a record that the choice does not have shows item 0; the
// row then shows the form as one it cannot display.
bool SelectStoredItem(wxChoice* choice, int item) {
  // With 3 items, a stored 2 is selected and gives true; a stored 5 shows item 0 and gives false.
  // Callers then send no event, so the record keeps its 5 and is not overwritten by the item
  // shown.
  if (item >= 0 && item < static_cast<int>(choice->GetCount())) {
    choice->SetSelection(item);
    return true;
  }
  if (!choice->IsEmpty()) choice->SetSelection(0);
  return false;
}

// Texts a record holds when its choice offered nothing to pick.
bool IsPlaceholderText(const wxString& text) {
  static const char* const placeholders[] = {
      "No Parameters",       "No Response Parameters", "No Text Parameters", "No Counter Parameters",
      "No Bounded Counters", "No Trial Collections",   "No Timer Parameters", "No Blocks",
      "No Non-List Events",  "No Trial Levels",        "No Tags",            "No Trial Tags",
      "No Responses",        "(No comparable parameters)"};
  // A record may hold the text in English or in the language of the interface, so both are
  // compared. SetSelectionUsingLatestData uses this to stay quiet about a choice that had nothing
  // to offer.
  for (const char* placeholder : placeholders)
    if (text == placeholder || text == wxGetTranslation(placeholder)) return true;
  return false;
}

}  // namespace

// Pages not made yet are passed over, as they receive the experiment when they are created. With
// null the book forgets its experiment, but the lists keep what they show.
void RuleRowRHSChoiceBookWithHiddenCtrl::RefreshPagesFromExperiment(QVExperiment* experiment) {
  m_experiment = experiment;
  if (!experiment) return;
  const int current = GetCurrentPageKind();
  for (int kind = 0; kind < kPageKindCount; ++kind) {
    if (!m_pages[kind] || !PagesRefreshedFromExperiment::Contains(kind)) continue;
    m_staleKinds.set(kind);
    // Kind 13 is refilled at once even when hidden. Kind 21 is refilled at once only while it is
    // shown; otherwise its mark stays until SetSelection, ExistingPage or GetPageOfKind touches
    // it.
    if (kind == current || !PagesOfElements::Contains(kind)) RefreshIfStale(kind);
  }
  ApplyLockState(m_lockableControls);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::RefreshIfStale(int kind) const {
  if (kind < 0 || kind >= kPageKindCount || !m_staleKinds.test(kind)) return;
  // The mark goes before the refill, because a page's refresh may ask the book for that same page,
  // and with the mark still set it would start over without end.
  m_staleKinds.reset(kind);
  if (!m_experiment) return;
  // Filling lists is no change of what the book shows to its users.
  auto* self = const_cast<RuleRowRHSChoiceBookWithHiddenCtrl*>(this);
  PagesRefreshedFromExperiment::Refresh(self, m_experiment, kind);
  self->ApplyLockState(self->m_lockableControls);
}

// Adjustments for the left-hand choice

void RuleRowRHSChoiceBookWithHiddenCtrl::AdjustParamRHS(int parameterType, const wxString& nameToLeaveOut) {
  RuleRowRHSPanel01* page = CreatePage<0>();
  const wxString kept = ExperimentContentGuiHelpers::GetChoiceSelectionOrSentinel(page->m_parameters);
  ExperimentContentGuiHelpers::PopulateChoiceWithParameters(m_experiment, page->m_parameters, parameterType,
                                                            nameToLeaveOut, _("(No comparable parameters)"));
  // The filler leaves the choice disabled when it finds no parameter. This must be read before
  // ApplyLockState below, after which a disabled choice could just as well mean a locked row.
  // SetPagesDisabled uses the result to keep an empty choice disabled when the row is unlocked.
  m_noComparableParameters = !page->m_parameters->IsEnabled();
  // A choice that shows no parameter would store none: the one shown before
  // stays, else the first comparable one.
  if (!m_noComparableParameters) ExperimentContentGuiHelpers::SelectStringOrFirstItem(page->m_parameters, kept);
  // The operators have to suit the type of parameter being compared. An unknown type leaves the
  // operator list empty, so none from an earlier type remains.
  switch (parameterType) {
    case ParameterType_Counter: FillOperatorChoiceEqualLessGreater(page->m_operators); break;
    case ParameterType_Response: FillOperatorChoiceIsIsNot(page->m_operators); break;
    case ParameterType_Text: FillOperatorChoiceForStrings(page->m_operators); break;
    case ParameterType_Timer: FillOperatorChoiceLessGreater(page->m_operators); break;
    default:
      wxLogError(_("Unrecognized value for parameter type. Please cancel all edits."));
      page->m_operators->Clear();
  }
  // The filler enables a choice it fills; a locked page stays as it was.
  ApplyLockState(page->LockableControls());
}

// Ids 14101 to 14103 return early to keep the unit choice they have just shown; the others go on
// to the end, where it is hidden. Ids 13094 and 14100 make the reaction time page first, so that
// the hiding reaches it. Id 15035 only sets the message and leaves showing page 28 to others.
void RuleRowRHSChoiceBookWithHiddenCtrl::AdjustPagesForLeftSideId(int leftSideId) {
  switch (leftSideId) {
    case 13094:
    case 14100: CreatePage<3>(); break;
    case 14101:
    case 14102:
    case 14103: ToggleReactionTimePageItems(true); return;
    case 15011: CheckBoundedCounters(); break;
    case 15022:
      if (m_contextCode != 2) {
        SetErrorTextPageMessage(_("Skips remaining trials in this block and restarts."));
        SetSelection(28);
      }
      break;
    case 15035: SetErrorTextPageMessage(_("You can limit number of restarts in Trial Editor > Options tab.")); break;
    default: break;
  }
  if (RuleRowRHSPanel04* page = ExistingPage<3>()) page->ShowUnitsChoice(false);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::ToggleReactionTimePageItems(bool withUnitChoice) {
  // Showing the unit choice is worth making the page for; hiding it concerns only a page that
  // exists.
  RuleRowRHSPanel04* page = withUnitChoice ? CreatePage<3>() : ExistingPage<3>();
  if (page) page->ShowUnitsChoice(withUnitChoice);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::SetErrorTextPageMessage(const wxString& text) {
  RuleRowRHSPanel31* page = CreatePage<28>();
  page->m_message->SetLabel(text);
  page->Layout();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::CheckBoundedCounters() {
  RuleRowRHSPanel18* page = ExistingPage<16>();
  // Replaces the random number page by the message page when no counter has limits. Without the
  // random number page there is no count to judge by, and nothing happens.
  if (!page || page->m_boundedCounterCount > 0) return;
  SetErrorTextPageMessage(_("Action works only with counters that have min/max limits."));
  SetSelection(28);
}

// Unless forced, it acts only while the random number page is shown. A counter limited to 0 and 10
// shows "0" and "10"; one that is unknown or has no limits shows "?" twice. The last call may then
// switch the book to the message page.
void RuleRowRHSChoiceBookWithHiddenCtrl::ShowCounterRange(const wxString& counterName, bool forced) {
  if (!forced && GetCurrentPageKind() != 16) return;
  RuleRowRHSPanel18* page = CreatePage<16>();
  wxString minimumText = "?", maximumText = "?";
  int minimum = 0, maximum = 0;
  if (m_experiment && m_experiment->GetParameters().NameAlreadyExists(counterName) &&
      m_experiment->GetParameters().GetParamMinMaxLimits(counterName, minimum, maximum)) {
    minimumText = wxString::Format("%d", minimum);
    maximumText = wxString::Format("%d", maximum);
  }
  UpdateStaticTextLabelIfChanged(page->m_minimum, page->m_rangeSizer, nullptr, minimumText, kNoLabelWrapping);
  UpdateStaticTextLabelIfChanged(page->m_maximum, page->m_rangeSizer, nullptr, maximumText, kNoLabelWrapping);
  CheckBoundedCounters();
}

// Tag choices

void RuleRowRHSChoiceBookWithHiddenCtrl::FillTrialTagChoice(int tagSetId) {
  wxChoice* tags = CreatePage<6>()->m_tags;
  // Taken here although the refill keeps the selection as well. While it runs, the list lacks the
  // item for the previous trial's tag, so if that was selected, the refill falls back to the first
  // tag. Only the selection after the insertion can bring it back.
  const wxString kept = ExperimentContentGuiHelpers::GetChoiceSelectionOrSentinel(tags);
  RefillWithTagsOfSet(m_experiment, tagSetId, tags);
  ExperimentContentGuiHelpers::InsertChoiceItemFirst(_("Same as That of Previous Trial"), kSameTagAsPreviousTrialData,
                                                     tags);
  ExperimentContentGuiHelpers::SelectStringOrFirstItem(tags, kept);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::RespondToSelectionForTagBasedCriteria(int tagSetId,
                                                                              GUIDataNeededByRulesHelper& record) {
  FillTrialTagChoice(tagSetId);
  // The event is handled before this call returns, so the id written to the record below has the
  // last word over whatever a handler stored there.
  wxChoice* tags = ForceSecondChoiceToEmitEvent(6);
  if (tags && tags->GetSelection() != wxNOT_FOUND)
    record.choice2Id = ClientDataOf(tags, tags->GetSelection());
  else
    wxLogError(_("No choice drop-down found for panel %d."), 6);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::RefillTagChoicesForTagSet(int tagSetId, bool forceSetTrialsTagPage,
                                                                   bool forceSetTagOnAllPage) {
  // Forcing both pages at once does nothing. Forcing one creates it if needed, and the page shown
  // is refilled even when the other one is forced.
  if (!m_experiment || (forceSetTrialsTagPage && forceSetTagOnAllPage)) return;
  const int current = GetCurrentPageKind();
  if (current == 26 || forceSetTrialsTagPage) RefillWithTagsOfSet(m_experiment, tagSetId, CreatePage<26>()->m_second);
  if (current == 27 || forceSetTagOnAllPage) RefillWithTagsOfSet(m_experiment, tagSetId, CreatePage<27>()->m_second);
}

// Level choices

void RuleRowRHSChoiceBookWithHiddenCtrl::FillSetTrialLevelChoice(int variableId) {
  wxChoice* levels = CreatePage<24>()->m_second;
  const wxString kept = ExperimentContentGuiHelpers::GetChoiceSelectionOrSentinel(levels);
  levels->Clear();
  // The random item takes position 0, so on this page the first level is at position 1 and the
  // third at position 3. RespondToSelectionForSetTrialLevel counts on this.
  levels->Append(_("Random level"), AsClientData(kRandomLevelData));
  ExperimentContentGuiHelpers::PopulateChoiceWithVariableLevelsAfterFirstItem(m_experiment, variableId, levels);
  ExperimentContentGuiHelpers::SelectStringOrFirstItem(levels, kept);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::RefillLevelChoiceIfCurrent(int variableId) {
  if (GetCurrentPageKind() == 24) FillSetTrialLevelChoice(variableId);
}

// The first and the last level stay symbolic in the record, so that the rule
// keeps meaning them when levels are added: the choice shows the level, and
// no event tells the row to store its position.
void RuleRowRHSChoiceBookWithHiddenCtrl::RespondToSelectionForSetTrialLevel(int variableId,
                                                                           GUIDataNeededByRulesHelper& record) {
  FillSetTrialLevelChoice(variableId);
  wxChoice* levels = ExistingPage<24>()->m_second;
  const int count = static_cast<int>(levels->GetCount());
  // With three levels the choice has 4 items, the first level at 1 and the last at 3. With no
  // levels only the random item is left, and both cases fall on position 0. A negative choice2Id
  // without a known code counts as the first level, and the record is changed to say so.
  const int firstLevel = count > 1 ? 1 : 0;
  switch (record.levelCode) {
    case RuleFormCodes::kSetFirstLevel: levels->SetSelection(firstLevel); return;
    case RuleFormCodes::kSetLastLevel: levels->SetSelection(count - 1); return;
    case RuleFormCodes::kSetRandomLevel: levels->SetSelection(0); break;
    default:
      if (record.choice2Id < 0) {
        levels->SetSelection(firstLevel);
        record.levelCode = RuleFormCodes::kSetFirstLevel;
        return;
      }
      if (!SelectStoredItem(levels, record.choice2Id)) return;
  }
  ForceChoiceControlToEmitEvent(levels);
}

// No random item is put in front here, so positions start at 0 with the first level, one lower
// than on the page that sets a level.
void RuleRowRHSChoiceBookWithHiddenCtrl::FillTrialLevelChoice(int variableId) {
  wxChoice* levels = CreatePage<7>()->m_levels;
  const wxString kept = ExperimentContentGuiHelpers::GetChoiceSelectionOrSentinel(levels);
  levels->Clear();
  ExperimentContentGuiHelpers::PopulateChoiceWithVariableLevelsOnly(m_experiment, variableId, levels);
  ExperimentContentGuiHelpers::SelectStringOrFirstItem(levels, kept);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::RespondToSelectionForTrialLevelCriteria(int variableId,
                                                                                GUIDataNeededByRulesHelper& record) {
  FillTrialLevelChoice(variableId);
  wxChoice* levels = ExistingPage<7>()->m_levels;
  const int count = static_cast<int>(levels->GetCount());
  if (count == 0) return;
  // On this page the symbolic codes are held in choice2Id itself, not in levelCode. With three
  // levels, the last-level code shows position 2 and sends no event, while a stored 1 shows the
  // second level and does send one. An empty list has returned above with the record untouched.
  switch (record.choice2Id) {
    case RuleFormCodes::kFirstLevel: levels->SetSelection(0); return;
    case RuleFormCodes::kLastLevel: levels->SetSelection(count - 1); return;
    default:
      if (record.choice2Id < 0) {
        levels->SetSelection(0);
        record.choice2Id = RuleFormCodes::kFirstLevel;
        return;
      }
      if (!SelectStoredItem(levels, record.choice2Id)) return;
  }
  ForceChoiceControlToEmitEvent(levels);
}

// The record onto the page, and the page's controls back to the row

void RuleRowRHSChoiceBookWithHiddenCtrl::PlaceRowDataOntoCurrentPage(const GUIDataNeededByRulesHelper& record) {
  // Fresh copies, so that a sheet opened from this row edits the book's data and not the caller's
  // record.
  m_trialSubset.reset(new TrialSubsetDescription(record.trialSubset));
  m_collectionInfo.reset(new CollectionFunctionInfo(record.collectionInfo));
  wxWindow* page = GetCurrentPage();
  if (!page) return;
  if (auto* first = FindOnPage<wxChoice>(page, "rule_rhs_choice1")) {
    // The first choice must be settled before the second one: its item decides which tags or
    // levels the second one lists, and selecting there earlier would be undone by the refill.
    SetSelectionUsingLatestData(first, record.choice1Id, record.choice1Text, IsChoiceWithSentinelItems(first));
    // The second choice lists what belongs to the item shown, even when the
    // stored one is gone.
    const int shownId =
        first->GetSelection() == wxNOT_FOUND ? record.choice1Id : ClientDataOf(first, first->GetSelection());
    RefillTagChoicesForTagSet(shownId, false, false);
    RefillLevelChoiceIfCurrent(shownId);
  }
  if (auto* second = FindOnPage<wxChoice>(page, "rule_rhs_choice2"))
    SetSelectionUsingLatestData(second, record.choice2Id, record.choice2Text, IsChoiceWithSentinelItems(second));
  // ChangeValue sends no text event, unlike SetValue, and selecting in a choice from code sends
  // none either. Showing a record therefore does not write back into the row.
  if (auto* field = FindOnPage<wxTextCtrl>(page, "rule_rhs_field1")) field->ChangeValue(record.fieldText);
  if (auto* picker = FindOnPage<wxColourPickerCtrl>(page, "rule_color_picker")) picker->SetColour(record.colour);
  if (FindOnPage<wxWindow>(page, "rule_rhs_units_label"))
    record.collectionInfo.AdjustVisiblePanelsForCurrentInfo(page, m_experiment);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::ForceCurrentPageToEmitEvents() {
  wxWindow* page = GetCurrentPage();
  if (!page) return;
  // Goes in the same order as the filling, the first choice before the one that depends on it, so
  // that a handler that refills the second has done so before its own event goes out.
  if (auto* first = FindOnPage<wxChoice>(page, "rule_rhs_choice1")) ForceChoiceControlToEmitEvent(first);
  if (auto* second = FindOnPage<wxChoice>(page, "rule_rhs_choice2")) ForceChoiceControlToEmitEvent(second);
  if (auto* field = FindOnPage<wxTextCtrl>(page, "rule_rhs_field1")) {
    wxCommandEvent text(wxEVT_TEXT, field->GetId());
    text.SetEventObject(field);
    text.SetString(field->GetValue());
    field->HandleWindowEvent(text);
  }
  if (auto* picker = FindOnPage<wxColourPickerCtrl>(page, "rule_color_picker")) ForceColourPickerToEmitEvent(picker);
}

// A kind of -1 means the page shown; another kind has its page made if needed, even while it stays
// hidden. The result is null when that page has no second choice.
wxChoice* RuleRowRHSChoiceBookWithHiddenCtrl::ForceSecondChoiceToEmitEvent(int kind) {
  if (kind != -1) GetPageIndexForKind(kind);
  wxWindow* page = kind == -1 ? GetCurrentPage() : GetPageOfKind(kind);
  auto* second = FindOnPage<wxChoice>(page, "rule_rhs_choice2");
  if (second) ForceChoiceControlToEmitEvent(second);
  return second;
}

void ForceChoiceControlToEmitEvent(wxChoice* choice) {
  if (!choice) {
    wxLogError(_("Drop-down list is null."));
    return;
  }
  const int selected = choice->GetSelection();
  if (selected == wxNOT_FOUND) return;
  wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
  event.SetEventObject(choice);
  event.SetInt(selected);
  event.SetString(choice->GetString(selected));
  // The event carries the item's client data as a real pick would, for handlers that read it from
  // there. A choice holds either objects or untyped pointers, and only the matching getter may be
  // called. With nothing selected no event is sent at all.
  if (choice->HasClientObjectData())
    event.SetClientObject(choice->GetClientObject(selected));
  else if (choice->HasClientUntypedData())
    event.SetClientData(choice->GetClientData(selected));
  choice->HandleWindowEvent(event);
}

void ForceColourPickerToEmitEvent(wxColourPickerCtrl* picker) {
  if (!picker) return;
  wxColourPickerEvent event(picker, picker->GetId(), picker->GetColour());
  picker->HandleWindowEvent(event);
}

void SetSelectionUsingLatestData(wxChoice* choice, int id, const wxString& text, bool matchNonPositiveIds) {
  if (!choice) return;
  // An id of 12 is looked up in the client data first, so an element that has been renamed is
  // still found. If no item carries 12, the stored text is tried, with case respected, and after
  // that item 0.
  if ((id > 0 || matchNonPositiveIds) && choice->HasClientUntypedData()) {
    for (unsigned item = 0; item < choice->GetCount(); ++item) {
      if (ClientDataOf(choice, static_cast<int>(item)) == id) {
        choice->SetSelection(static_cast<int>(item));
        return;
      }
    }
  }
  const int byText = choice->FindString(text, true);
  if (byText != wxNOT_FOUND) {
    choice->SetSelection(byText);
    return;
  }
  if (choice->IsEmpty()) return;
  // Only a reference held purely by its text, with id -1, is logged. An element whose id and text
  // are both gone falls back to item 0 without a message.
  if (id == -1 && !text.empty() && !IsPlaceholderText(text))
    wxLogError(_("There is a Parameter-related error in one of the Rules/Feedbacks. Please verify they're correct and "
                 "re-save them."));
  choice->SetSelection(0);
}

bool IsChoiceWithSentinelItems(wxWindow* window) {
  // Both pages name their second choice alike, as others do, so the class of the direct parent
  // decides. The choice must sit right on its page and not in a panel in between.
  if (!window || window->GetName() != "rule_rhs_choice2") return false;
  wxWindow* page = window->GetParent();
  return dynamic_cast<RuleRowRHSPanel38*>(page) || dynamic_cast<RuleRowRHSPanel07*>(page);
}
