/*
 * Builds the pages that can stand on the right-hand side of a rule row, and refills them from the
 * experiment. A page's Init clears its control pointers, CreateControls then lays out one row
 * through PageRow and stores the controls that later code needs, and LockableControls lists the
 * ones a locked experiment must block. Lists start with placeholder items; RefreshFromExperiment,
 * where a page has one, replaces them with current parameters or elements and tries to keep the
 * user's selection. Control names and ids are shared between pages, so a control is told apart by
 * its page as well as by its id. Pages that differ only in texts, ids or types are produced by
 * macros.
 */
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrlPanels.h"

#include "GuiViewClasses/MiscGui/HelpersToPopulateGuiUsingExperimentContent.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowColours.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesHelperMappingsLHS_To_RHS_AndMore.h"

#include "PerExperimentParameterCollection.h"
#include "QVElementType.h"
#include "QVExperiment.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <initializer_list>

using namespace Quorvel;
using namespace RulesHelperMappingsFromLeftSideToRightSideAndMore;

namespace {

// Builds a page's one row of controls from left to right.
class PageRow {
 public:
  // SetSizer hands the sizer to the page, and the true argument deletes one set before. The page
  // also owns the controls as their parent, so a PageRow owns nothing and may be a temporary that
  // dies at the end of a statement.
  explicit PageRow(wxPanel* page) : m_page(page), m_sizer(new wxBoxSizer(wxHORIZONTAL)) {
    page->SetBackgroundColour(kRuleRowBackground);
    page->SetSizer(m_sizer, true);
  }

  // The name marks the position in the row, not the meaning: rule_rhs_choice1 is the operator on
  // the criterion pages but the parameter or element on the action pages. Items are given
  // untranslated and translated here. An empty list is allowed and gives a choice without a
  // selection.
  wxChoice* Choice(int id, const char* name, std::initializer_list<const char*> items, int sides, int border) {
    wxArrayString texts;
    for (const char* item : items) texts.Add(wxGetTranslation(item));
    auto* choice = new wxChoice(m_page, id, wxDefaultPosition, wxDefaultSize, texts, 0, wxDefaultValidator, name);
    // A new wxChoice has nothing selected, so the first item is chosen here. With no items there
    // is no index 0 to select, hence the test.
    if (!texts.empty()) choice->SetSelection(0);
    m_sizer->Add(choice, 0, wxALIGN_CENTER_VERTICAL | sides, border);
    return choice;
  }

  // A width of -1 leaves the width to the control's default. The value is shown as given, without
  // translation, unlike the texts of choices, labels and links. The field's name is fixed, so a
  // page built with this holds at most one field if it is to be found by name.
  wxTextCtrl* Field(int id, const char* value, int width, int sides, int border, int proportion = 0) {
    auto* field = new wxTextCtrl(m_page, id, value, wxDefaultPosition, wxSize(width, -1), 0, wxDefaultValidator,
                                 "rule_rhs_field1");
    // Proportion 0 keeps the field at its width; 1 lets it take the free width of the row, as the
    // text page of kind 5 does.
    m_sizer->Add(field, proportion, wxALIGN_CENTER_VERTICAL | sides, border);
    return field;
  }

  // The label is always a child of the page, even when it goes into a nested sizer through the
  // last but one argument, because sizers only arrange windows and do not parent them. An align of
  // 0 drops the vertical centring and puts the label at the top of the row.
  wxStaticText* Label(const char* text, int sides, int border, int id = wxID_STATIC, bool grey = false,
                      const char* name = wxStaticTextNameStr, wxBoxSizer* into = nullptr, int align = wxALIGN_CENTER_VERTICAL) {
    auto* label = new wxStaticText(m_page, id, wxGetTranslation(text), wxDefaultPosition, wxDefaultSize, 0, name);
    if (grey) label->SetForegroundColour(kRuleRowHintGrey);
    (into ? into : m_sizer)->Add(label, 0, align | sides, border);
    return label;
  }

  // Every settings link has the same id and name, so a handler learns which page it belongs to
  // from the event's source, not from the id.
  wxHyperlinkCtrl* Link(const char* text, int sides, int border) {
    auto* link = new wxHyperlinkCtrl(m_page, 10120, wxGetTranslation(text), wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxHL_DEFAULT_STYLE, "settings_hyperlink");
    ColourRuleLink(link);
    m_sizer->Add(link, 0, wxALIGN_CENTER_VERTICAL | sides, border);
    return link;
  }

  // An empty stretch of fixed size. Its proportion is 0, so it does not grow with the row.
  void Spacer(int width, int height, int sides = 0, int border = 0) {
    m_sizer->Add(width, height, 0, wxALIGN_CENTER_VERTICAL | sides, border);
  }

  wxBoxSizer* Sizer() const { return m_sizer; }
  wxPanel* Page() const { return m_page; }

 private:
  // Not owned. It is the parent of every control made here and frees them when it is destroyed.
  wxPanel* m_page;
  // Owned by the page from the moment the constructor calls SetSizer.
  wxBoxSizer* m_sizer;
};

// Refills each choice with the parameter names that pass the test, keeping
// each choice's own selection by text; answers how many names one choice got.
int RefillWithParameters(QVExperiment* experiment, std::initializer_list<wxChoice*> choices,
                         const std::function<bool(const OrderFormForParameterCreation&)>& wanted) {
  // The selections must be read before Clear, which loses them. They are stored in the order of
  // the choices, one entry for each.
  std::vector<wxString> kept;
  for (wxChoice* choice : choices) {
    kept.push_back(ExperimentContentGuiHelpers::GetChoiceSelectionOrSentinel(choice));
    choice->Clear();
  }
  // Counts parameters, not appended items: with two choices and three matching names, six items
  // are appended but the answer is 3.
  int listed = 0;
  const PerExperimentParameterCollection& parameters = experiment->GetParameters();
  for (int i = 0; i < parameters.ItemCount(); ++i) {
    const OrderFormForParameterCreation parameter = parameters.ItemDataAtIndex(i);
    // The test sees the whole parameter record, so it can look at ranges as well as at the type.
    // When nothing passes, the choices stay without names, since Clear took the placeholder away
    // too and it is not put back here.
    if (!wanted(parameter)) continue;
    for (wxChoice* choice : choices) choice->Append(parameter.name);
    ++listed;
  }
  // Walks the stored selections in the same order in which they were read, so that two choices
  // over one list do not swap their selections.
  size_t k = 0;
  for (wxChoice* choice : choices) ExperimentContentGuiHelpers::SelectStringOrFirstItem(choice, kept[k++]);
  return listed;
}

// The type is captured by value because the returned function outlives this call.
std::function<bool(const OrderFormForParameterCreation&)> OfType(int type) {
  return [type](const OrderFormForParameterCreation& parameter) { return parameter.paramType == type; };
}

// The counterpart of RefillWithParameters for experiment elements, for one choice. The selection
// is read before the list is repopulated and restored by text afterwards, so an element that was
// renamed meanwhile is not found again. Without a filter argument an empty one is passed on.
void RefillWithElements(QVExperiment* experiment, int elementType, wxChoice* choice,
                        const ExperimentContentGuiHelpers::ElementFilter& filter = {}) {
  const wxString kept = ExperimentContentGuiHelpers::GetChoiceSelectionOrSentinel(choice);
  ExperimentContentGuiHelpers::PopulateChoiceWithElements(experiment, elementType, filter, choice);
  ExperimentContentGuiHelpers::SelectStringOrFirstItem(choice, kept);
}

// The element id of the choice's selected item, or of item 0 when nothing is selected.
int SelectedOrFirstId(const wxChoice* choice) {
  // A choice without a selection reports wxNOT_FOUND, which is no valid index for GetClientData,
  // so item 0 stands in for it.
  const int item = choice->GetSelection() == wxNOT_FOUND ? 0 : choice->GetSelection();
  // Items without client data carry no element id, as with a list of placeholders; the answer is
  // then -1. This has to be tested before GetClientData is asked.
  if (!choice->HasClientUntypedData()) return -1;
  // The client data is not a real pointer but an id stored in pointer form, so it must never be
  // dereferenced. The step through intptr_t keeps negative ids intact: a stored -2 comes back as
  // -2.
  return static_cast<int>(reinterpret_cast<std::intptr_t>(choice->GetClientData(item)));
}

// For pages that only show a sentence. The label pointer is dropped, so such a text cannot be
// changed through the page later.
void BuildLabelOnlyPage(wxPanel* page, const char* text, bool grey, int align = wxALIGN_CENTER_VERTICAL) {
  PageRow(page).Label(text, wxRIGHT | wxTOP | wxBOTTOM, 5, wxID_STATIC, grey, wxStaticTextNameStr, nullptr, align);
}

}  // namespace

// The dynamic class macro lets wxWidgets create the page by its class name, which needs a default
// constructor. The event table is empty: command events from the controls are not handled here and
// travel up to the parent windows.
#define RULE_ROW_RHS_PANEL_IMPLEMENTATION(Name)      \
  wxIMPLEMENT_DYNAMIC_CLASS(Name, wxPanel);         \
  wxBEGIN_EVENT_TABLE(Name, wxPanel) wxEND_EVENT_TABLE()

// Init is empty because a page of this sort keeps no control pointer. The text goes in
// untranslated, since Label translates it.
#define RULE_ROW_RHS_LABEL_PANEL_IMPLEMENTATION(Name, text, grey) \
  RULE_ROW_RHS_PANEL_IMPLEMENTATION(Name)                         \
  void Name::Init() {}                                            \
  void Name::CreateControls() { BuildLabelOnlyPage(this, text, grey); }

// Kind 0

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel01)

void RuleRowRHSPanel01::Init() { m_operators = m_parameters = nullptr; }

// The operator and the parameter list hold one starting item each. RefillOperators deals only with
// the operator choice, so the parameter list has to be filled by other means.
void RuleRowRHSPanel01::CreateControls() {
  PageRow row(this);
  m_operators = row.Choice(10114, "rule_rhs_choice1", {"="}, wxRIGHT, 2);
  row.Spacer(5, 5);
  m_parameters = row.Choice(10110, "rule_rhs_choice2", {"No Parameters"}, 0, 0);
}

// A locked experiment keeps the operator fixed too.
std::vector<wxWindow*> RuleRowRHSPanel01::LockableControls() const { return {m_parameters, m_operators}; }
// Uses the same filler as the text page of kind 5, so both pages offer the same operators.
void RuleRowRHSPanel01::RefillOperators() { FillOperatorChoiceForStrings(m_operators); }

// Kind 1

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel02)

void RuleRowRHSPanel02::Init() { m_link = nullptr; }

// A link alone, with neither operator nor value: what the criterion compares is not entered in the
// row itself.
void RuleRowRHSPanel02::CreateControls() {
  PageRow row(this);
  m_link = row.Link("configure", wxLEFT | wxRIGHT, 5);
  row.Spacer(5, 5, wxALL, 5);
}

std::vector<wxWindow*> RuleRowRHSPanel02::LockableControls() const { return {m_link}; }

// Kinds 2, 3 and 4 begin alike: settings link, operator, number.

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel03)

void RuleRowRHSPanel03::Init() {
  // Between Init and CreateControls the pointers are null, and LockableControls would hand out
  // those nulls. The same holds for the other pages.
  m_link = nullptr;
  m_operators = nullptr;
  m_number = nullptr;
}

// The only one of the three similar pages that offers equality; the pages for times and
// percentages start with less and greater alone. The operator filler called below matches that
// difference.
void RuleRowRHSPanel03::CreateControls() {
  PageRow row(this);
  m_link = row.Link("(view subset)", wxRIGHT, 5);
  m_operators = row.Choice(10114, "rule_rhs_choice1", {"=", "<", ">"}, wxRIGHT, 2);
  row.Spacer(7, 5);
  m_number = row.Field(10157, "0", 60, wxLEFT | wxRIGHT, 1);
}

std::vector<wxWindow*> RuleRowRHSPanel03::LockableControls() const { return {m_link, m_operators, m_number}; }
void RuleRowRHSPanel03::RefillOperators() { FillOperatorChoiceEqualLessGreater(m_operators); }

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel04)

void RuleRowRHSPanel04::Init() {
  m_link = nullptr;
  m_operators = nullptr;
  m_number = nullptr;
  m_unitsChoice = nullptr;
  m_unitsLabel = nullptr;
}

// Makes both a unit choice and a fixed unit label for the same place after the number. Only one of
// the two is meant to be seen at a time, and ShowUnitsChoice decides which.
void RuleRowRHSPanel04::CreateControls() {
  PageRow row(this);
  m_link = row.Link("(view subset)", wxRIGHT, 5);
  m_operators = row.Choice(10114, "rule_rhs_choice1", {"<", ">"}, wxRIGHT, 2);
  row.Spacer(5, 5);
  m_number = row.Field(10157, "0", 60, wxLEFT | wxRIGHT, 1);
  row.Spacer(5, 5);
  m_unitsChoice = row.Choice(10122, "rule_rhs_choice2", {"milliseconds", "seconds", "minutes"}, wxLEFT | wxRIGHT, 2);
  m_unitsLabel = row.Label("milliseconds", wxRIGHT, 5);
  // Must come last: it dereferences both unit controls. Without it the choice and the label would
  // stand side by side. The page starts with the fixed label.
  ShowUnitsChoice(false);
}

// The unit choice is locked as well: a locked experiment changes nothing.
std::vector<wxWindow*> RuleRowRHSPanel04::LockableControls() const {
  return {m_operators, m_unitsLabel, m_number, m_link, m_unitsChoice};
}
void RuleRowRHSPanel04::RefillOperators() { FillOperatorChoiceLessGreater(m_operators); }

// Switches between the selectable unit and the fixed text, so exactly one of them is shown after
// each call. It changes visibility only; the unit selected in the hidden choice stays selected.
// Call it only after CreateControls.
void RuleRowRHSPanel04::ShowUnitsChoice(bool show) {
  m_unitsChoice->Show(show);
  m_unitsLabel->Show(!show);
  // A sizer gives no room to hidden windows, but it moves the others only on a new layout. Without
  // this call the newly shown control could keep a stale position or size.
  Layout();
}

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel05)

void RuleRowRHSPanel05::Init() {
  m_link = nullptr;
  m_operators = nullptr;
  m_number = nullptr;
  m_percentLabel = nullptr;
}

// The percent sign is a label beside the field and not part of its text, so whoever reads the
// field gets the bare number as typed.
void RuleRowRHSPanel05::CreateControls() {
  PageRow row(this);
  m_link = row.Link("(view subset)", wxRIGHT, 5);
  m_operators = row.Choice(10114, "rule_rhs_choice1", {"<", ">"}, wxRIGHT, 2);
  row.Spacer(5, 5);
  m_number = row.Field(10157, "0", 40, wxLEFT | wxRIGHT, 1);
  m_percentLabel = row.Label(" %", wxRIGHT, 5);
}

std::vector<wxWindow*> RuleRowRHSPanel05::LockableControls() const {
  return {m_operators, m_percentLabel, m_number, m_link};
}
void RuleRowRHSPanel05::RefillOperators() { FillOperatorChoiceLessGreater(m_operators); }

// Kind 5

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel06)

void RuleRowRHSPanel06::Init() {
  m_operators = nullptr;
  m_text = nullptr;
}

// The text field starts empty and, with proportion 1, widens with the row, whereas the number
// fields of the other criterion pages keep a fixed width.
void RuleRowRHSPanel06::CreateControls() {
  PageRow row(this);
  m_operators = row.Choice(10114, "rule_rhs_choice1",
                           {"contains", "does not contain", "begins with", "ends with", "is equal to"}, wxRIGHT, 2);
  row.Spacer(5, 5);
  m_text = row.Field(10142, "", -1, wxLEFT | wxRIGHT, 1, 1);
}

std::vector<wxWindow*> RuleRowRHSPanel06::LockableControls() const { return {m_operators, m_text}; }
void RuleRowRHSPanel06::RefillOperators() { FillOperatorChoiceForStrings(m_operators); }

// Kinds 6, 7 and 29 share the operator and spacer.

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel07)

void RuleRowRHSPanel07::Init() { m_operators = m_tags = nullptr; }

// All three items of the tag list are placeholders. The list has the same id as the second choice
// of the two pages that pick a tag from a set, so code that handles that id meets it on several
// pages.
void RuleRowRHSPanel07::CreateControls() {
  PageRow row(this);
  m_operators = row.Choice(10114, "rule_rhs_choice1", {"is", "is not"}, wxRIGHT, 2);
  row.Spacer(5, 5);
  m_tags = row.Choice(10229, "rule_rhs_choice2", {"Same as That of Previous Trial", "------ [sep.]", "[List  tags]"},
                      wxRIGHT, 2);
}

std::vector<wxWindow*> RuleRowRHSPanel07::LockableControls() const { return {m_operators, m_tags}; }
// Pages 07, 08 and 38 start with the same two operators, but this one is refilled by a different
// function. Do not assume that its operator list equals that of the other two.
void RuleRowRHSPanel07::RefillOperators() { FillOperatorChoiceIsSetIsNotSet(m_operators); }

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel08)

void RuleRowRHSPanel08::Init() { m_operators = m_levels = nullptr; }

// The level list starts with no items at all, so its selection is wxNOT_FOUND until somebody fills
// it.
void RuleRowRHSPanel08::CreateControls() {
  PageRow row(this);
  m_operators = row.Choice(10114, "rule_rhs_choice1", {"is", "is not"}, wxRIGHT, 2);
  row.Spacer(5, 5);
  // Not named as a second choice: the row's transfer must not reach it.
  m_levels = row.Choice(10132, "rule_rhs_not_yet_using_autoname_feature_here", {}, wxRIGHT, 2);
}

std::vector<wxWindow*> RuleRowRHSPanel08::LockableControls() const { return {m_operators, m_levels}; }
void RuleRowRHSPanel08::RefillOperators() { FillOperatorChoiceIsIsNot(m_operators); }

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel38)

void RuleRowRHSPanel38::Init() { m_operators = m_responses = nullptr; }

// The three response items only keep the place until RefreshFromExperiment puts in the real
// responses.
void RuleRowRHSPanel38::CreateControls() {
  PageRow row(this);
  m_operators = row.Choice(10114, "rule_rhs_choice1", {"is", "is not"}, wxRIGHT, 2);
  row.Spacer(5, 5);
  m_responses = row.Choice(10126, "rule_rhs_choice2", {"No Responses", "--- [sep.]", "[List]"}, wxRIGHT, 2);
}

std::vector<wxWindow*> RuleRowRHSPanel38::LockableControls() const { return {m_operators, m_responses}; }
void RuleRowRHSPanel38::RefillOperators() { FillOperatorChoiceIsIsNot(m_operators); }

// Works in a fixed order: remember the selection, list the responses, add the extra item, select
// again. Selecting comes last so that the extra item can be found again too when it was the one
// chosen.
void RuleRowRHSPanel38::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {
  // The chosen response stays chosen when it is still there.
  const wxString kept = ExperimentContentGuiHelpers::GetChoiceSelectionOrSentinel(m_responses);
  ExperimentContentGuiHelpers::PopulateChoiceWithElements(experiment, QVElementType_Response, {}, m_responses);
  // Stored like an element id, but as -2, which differs from the -1 that SelectedOrFirstId gives
  // for a list without ids. It is appended after the responses, so it is the first item only when
  // the experiment has none.
  m_responses->Append(_("unset (no stored response)"), reinterpret_cast<void*>(std::intptr_t(-2)));
  ExperimentContentGuiHelpers::SelectStringOrFirstItem(m_responses, kept);
}

// Kind 30

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel39)

void RuleRowRHSPanel39::Init() {
  m_link = nullptr;
  m_operators = nullptr;
  m_number = nullptr;
  m_unitsLabel = nullptr;
}

// The unit is a fixed label here; there is no choice of units as on the page of kind 3. The label
// has its own name, so it can be found by name, while its id is left to wxWidgets.
void RuleRowRHSPanel39::CreateControls() {
  PageRow row(this);
  m_link = row.Link("(view subset)", wxLEFT | wxRIGHT, 5);
  m_operators = row.Choice(10114, "rule_rhs_choice1", {"<", ">"}, wxRIGHT, 2);
  row.Spacer(5, 5);
  m_number = row.Field(10157, "0", 60, wxLEFT | wxRIGHT, 1);
  m_unitsLabel = row.Label(" milliseconds", wxRIGHT, 5, wxID_ANY, false, "rule_rhs_units_label");
}

std::vector<wxWindow*> RuleRowRHSPanel39::LockableControls() const { return {m_link, m_operators, m_number}; }
void RuleRowRHSPanel39::RefillOperators() { FillOperatorChoiceEqualLessGreater(m_operators); }

// Action pages with one parameter choice

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel09)

void RuleRowRHSPanel09::Init() { m_parameters = nullptr; }

void RuleRowRHSPanel09::CreateControls() {
  // The temporary PageRow is gone after this statement, but the page keeps the sizer and the
  // choice.
  m_parameters = PageRow(this).Choice(10135, "rule_rhs_choice1", {"No Parameters"}, wxRIGHT, 2);
}

std::vector<wxWindow*> RuleRowRHSPanel09::LockableControls() const { return {m_parameters}; }

// Offers parameters of every type except trial collections, where the other parameter pages ask
// for one particular type.
void RuleRowRHSPanel09::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {
  RefillWithParameters(experiment, {m_parameters}, [](const OrderFormForParameterCreation& parameter) {
    return parameter.paramType != ParameterType_TrialCollection;
  });
  // The new names may be wider than the placeholder, and the sizer gives the choice its new width
  // only when laid out again.
  Layout();
}

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel10)

void RuleRowRHSPanel10::Init() { m_parameters = nullptr; }

// The words before the choice are fixed, so their label is not stored and does not appear among
// the lockable controls.
void RuleRowRHSPanel10::CreateControls() {
  PageRow row(this);
  row.Label("in parameter", wxRIGHT, 5);
  m_parameters = row.Choice(10137, "rule_rhs_choice1", {"No Response Parameters"}, wxRIGHT, 2);
}

std::vector<wxWindow*> RuleRowRHSPanel10::LockableControls() const { return {m_parameters}; }

void RuleRowRHSPanel10::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {
  RefillWithParameters(experiment, {m_parameters}, OfType(ParameterType_Response));
}

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel11)

void RuleRowRHSPanel11::Init() { m_parameters = nullptr; }

void RuleRowRHSPanel11::CreateControls() {
  PageRow row(this);
  row.Label("in parameter", wxRIGHT, 5);
  m_parameters = row.Choice(10139, "rule_rhs_choice1", {"No Text Parameters"}, 0, 0);
}

std::vector<wxWindow*> RuleRowRHSPanel11::LockableControls() const { return {m_parameters}; }

void RuleRowRHSPanel11::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {
  RefillWithParameters(experiment, {m_parameters}, OfType(ParameterType_Text));
}

// Makes everything for a page with a single choice except RefreshFromExperiment. Each class that
// uses it must define that method itself, because the sources differ: parameters for some, blocks,
// events or trial levels for others.
#define RULE_ROW_RHS_ONE_CHOICE_IMPLEMENTATION(Name, id, placeholder)                 \
  RULE_ROW_RHS_PANEL_IMPLEMENTATION(Name)                                             \
  void Name::Init() { m_choice = nullptr; }                                           \
  void Name::CreateControls() {                                                       \
    m_choice = PageRow(this).Choice(id, "rule_rhs_choice1", {placeholder}, wxRIGHT, 2); \
  }                                                                                   \
  std::vector<wxWindow*> Name::LockableControls() const { return {m_choice}; }

// This page and the next one have the same id, placeholder and list. Only the class tells them
// apart, so a handler for the id must look at the page.
RULE_ROW_RHS_ONE_CHOICE_IMPLEMENTATION(RuleRowRHSPanel19, 10173, "No Trial Collections")
void RuleRowRHSPanel19::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {
  RefillWithParameters(experiment, {m_choice}, OfType(ParameterType_TrialCollection));
}

RULE_ROW_RHS_ONE_CHOICE_IMPLEMENTATION(RuleRowRHSPanel20, 10173, "No Trial Collections")
void RuleRowRHSPanel20::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {
  RefillWithParameters(experiment, {m_choice}, OfType(ParameterType_TrialCollection));
}

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel45)

void RuleRowRHSPanel45::Init() {
  m_timers = nullptr;
  m_zeroTimerHelp = nullptr;
}

void RuleRowRHSPanel45::CreateControls() {
  PageRow row(this);
  m_timers = row.Choice(11000, "rule_rhs_choice1", {"No Timer Parameters"}, wxRIGHT, 2);
  // A grey hint with its own id and name, so that it can be found apart from the other labels. It
  // is not lockable, as it takes no input.
  m_zeroTimerHelp = row.Label("(Use \"Reset Parameter\" to zero the timer.)", wxLEFT | wxRIGHT, 5, 10125, true,
                              "id_helptext_zero_timer");
}

std::vector<wxWindow*> RuleRowRHSPanel45::LockableControls() const { return {m_timers}; }

void RuleRowRHSPanel45::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {
  RefillWithParameters(experiment, {m_timers}, OfType(ParameterType_Timer));
}

// Action pages with a parameter and a value

namespace {

// The choice and the field come back through references to the page's own pointers, which lets one
// function serve classes that share no base beyond the panel. The field gets a border of 1 on the
// given sides.
void BuildParameterAndValuePage(wxPanel* page, int choiceId, const char* placeholder, const char* label,
                                int fieldId, const char* value, int width, int fieldSides, wxChoice*& choice,
                                wxTextCtrl*& field) {
  PageRow row(page);
  choice = row.Choice(choiceId, "rule_rhs_choice1", {placeholder}, wxRIGHT, 2);
  row.Label(label, wxLEFT | wxRIGHT, 5);
  field = row.Field(fieldId, value, width, fieldSides, 1);
}

}  // namespace

// A refresh renews the parameter list only; what the user typed into the value field stays. The
// type must suit the placeholder, since it alone decides which names are listed.
#define RULE_ROW_RHS_PARAMETER_AND_VALUE_IMPLEMENTATION(Name, choiceId, placeholder, label, fieldId, value, width, \
                                                        sides, type)                                                 \
  RULE_ROW_RHS_PANEL_IMPLEMENTATION(Name)                                                                            \
  void Name::Init() {                                                                                                \
    m_parameters = nullptr;                                                                                          \
    m_value = nullptr;                                                                                               \
  }                                                                                                                  \
  void Name::CreateControls() {                                                                                      \
    BuildParameterAndValuePage(this, choiceId, placeholder, label, fieldId, value, width, sides, m_parameters,       \
                               m_value);                                                                             \
  }                                                                                                                  \
  std::vector<wxWindow*> Name::LockableControls() const { return {m_parameters, m_value}; }                         \
  void Name::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {                 \
    RefillWithParameters(experiment, {m_parameters}, OfType(type));                                                  \
  }

// The text pages pass a width of -1 and an empty value. The counter pages pass 50 and a starting
// number: 0 where the label says "to", 1 where it says "by".
RULE_ROW_RHS_PARAMETER_AND_VALUE_IMPLEMENTATION(RuleRowRHSPanel12, 10139, "No Text Parameters", "to", 10142, "", -1,
                                                wxLEFT, ParameterType_Text)
RULE_ROW_RHS_PARAMETER_AND_VALUE_IMPLEMENTATION(RuleRowRHSPanel13, 10139, "No Text Parameters", "this string:", 10142,
                                                "", -1, wxLEFT, ParameterType_Text)
RULE_ROW_RHS_PARAMETER_AND_VALUE_IMPLEMENTATION(RuleRowRHSPanel14, 10152, "No Counter Parameters", "to", 10157, "0",
                                                50, wxLEFT, ParameterType_Counter)
RULE_ROW_RHS_PARAMETER_AND_VALUE_IMPLEMENTATION(RuleRowRHSPanel15, 10152, "No Counter Parameters", "by", 10157, "1",
                                                50, wxLEFT | wxTOP, ParameterType_Counter)
RULE_ROW_RHS_PARAMETER_AND_VALUE_IMPLEMENTATION(RuleRowRHSPanel16, 10152, "No Counter Parameters", "by", 10157, "1",
                                                50, wxLEFT, ParameterType_Counter)

// Kind 16

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel18)

void RuleRowRHSPanel18::Init() {
  m_counters = nullptr;
  m_rangeSizer = nullptr;
  m_minimum = nullptr;
  m_maximum = nullptr;
  // Number of counters listed by the last refresh; zero before the first one.
  m_boundedCounterCount = 0;
}

// The counter choice is followed by a grey text of five labels in a sizer of their own, reading
// "(between ", minimum, " and ", maximum, ")". The nested sizer belongs to the outer one once
// added, and m_rangeSizer gives access to the group as a whole.
void RuleRowRHSPanel18::CreateControls() {
  PageRow row(this);
  row.Label("to", wxRIGHT, 5);
  m_counters = row.Choice(10152, "rule_rhs_choice1", {"No Bounded Counters"}, wxRIGHT, 2);
  m_rangeSizer = new wxBoxSizer(wxHORIZONTAL);
  row.Sizer()->Add(m_rangeSizer, 1, wxALIGN_CENTER_VERTICAL, 0);
  row.Label("(between ", wxLEFT, 5, wxID_STATIC, true, wxStaticTextNameStr, m_rangeSizer);
  // This label and the one for the maximum are stored because their texts are only placeholders.
  // RefreshFromExperiment renews the counter list and the count but does not write the limits.
  m_minimum = row.Label("??min??", 0, 0, 10170, true, wxStaticTextNameStr, m_rangeSizer);
  row.Label(" and ", 0, 0, wxID_STATIC, true, wxStaticTextNameStr, m_rangeSizer);
  m_maximum = row.Label("??max??", 0, 0, 10171, true, wxStaticTextNameStr, m_rangeSizer);
  row.Label(")", wxTOP | wxBOTTOM, 5, wxID_STATIC, true, wxStaticTextNameStr, m_rangeSizer);
  // A spacer with proportion 1 takes up the spare width of the nested sizer, so the range text
  // stays together at its left end.
  m_rangeSizer->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

std::vector<wxWindow*> RuleRowRHSPanel18::LockableControls() const { return {m_counters}; }

void RuleRowRHSPanel18::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {
  m_boundedCounterCount = 0;
  // Only counters with both limits are listed. Of three counters, one with no limits, one with a
  // minimum only and one with both, just the last appears and the count becomes 1.
  m_boundedCounterCount = RefillWithParameters(experiment, {m_counters}, [](const OrderFormForParameterCreation& p) {
    return p.paramType == ParameterType_Counter && p.hasMinimum && p.hasMaximum;
  });
}

// Pages that offer one element of the experiment

RULE_ROW_RHS_ONE_CHOICE_IMPLEMENTATION(RuleRowRHSPanel22, 10178, "No Blocks")
void RuleRowRHSPanel22::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {
  RefillWithElements(experiment, QVElementType_Block, m_choice);
}

RULE_ROW_RHS_ONE_CHOICE_IMPLEMENTATION(RuleRowRHSPanel23, 10180, "No Non-List Events")
void RuleRowRHSPanel23::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {
  // The only element page with a filter: events that the filter rejects never reach the list.
  RefillWithElements(experiment, QVElementType_Event, m_choice, ExperimentContentGuiHelpers::EventIsNotListEventFilter);
}

RULE_ROW_RHS_ONE_CHOICE_IMPLEMENTATION(RuleRowRHSPanel25, 10186, "No Trial Levels")
void RuleRowRHSPanel25::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {
  RefillWithElements(experiment, QVElementType_TrialVariable, m_choice);
}

RULE_ROW_RHS_ONE_CHOICE_IMPLEMENTATION(RuleRowRHSPanel26, 10186, "No Trial Levels")
void RuleRowRHSPanel26::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {
  RefillWithElements(experiment, QVElementType_TrialVariable, m_choice);
}

// Pages with two linked choices

namespace {

// The second choice depends on what is selected in the first, so it gets just a placeholder here.
// The order of the arguments follows the row from left to right.
void BuildLinkedChoicesPage(wxPanel* page, const char* firstLabel, int firstId, const char* firstPlaceholder,
                            int secondId, const char* secondPlaceholder, wxChoice*& first, wxChoice*& second) {
  PageRow row(page);
  row.Label(firstLabel, wxRIGHT, 5);
  first = row.Choice(firstId, "rule_rhs_choice1", {firstPlaceholder}, wxRIGHT, 2);
  row.Label("to", wxLEFT | wxRIGHT, 5);
  second = row.Choice(secondId, "rule_rhs_choice2", {secondPlaceholder}, wxRIGHT, 2);
}

}  // namespace

// Leaves RefreshFromExperiment to each class, because the second list is refilled by the book and
// with a different call for levels than for tags.
#define RULE_ROW_RHS_TWO_LINKED_CHOICES_IMPLEMENTATION(Name, label, firstId, firstPlaceholder, secondId,       \
                                                       secondPlaceholder)                                      \
  RULE_ROW_RHS_PANEL_IMPLEMENTATION(Name)                                                                      \
  void Name::Init() { m_first = m_second = nullptr; }                                                          \
  void Name::CreateControls() {                                                                                \
    BuildLinkedChoicesPage(this, label, firstId, firstPlaceholder, secondId, secondPlaceholder, m_first,       \
                           m_second);                                                                          \
  }                                                                                                            \
  std::vector<wxWindow*> Name::LockableControls() const { return {m_first, m_second}; }

RULE_ROW_RHS_TWO_LINKED_CHOICES_IMPLEMENTATION(RuleRowRHSPanel27, "of", 10186, "No Trial Levels", 10223,
                                               "Random level")
void RuleRowRHSPanel27::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl* book, QVExperiment* experiment) {
  // The first list must be refilled before its id is taken, or the second list would be built for
  // an element that may no longer be selected.
  RefillWithElements(experiment, QVElementType_TrialVariable, m_first);
  // Without a book only the first list is renewed. An empty first list is skipped as well, since
  // there is no item whose id could be passed on; the second choice then keeps its old items.
  if (book && !m_first->IsEmpty()) book->RefillLevelChoiceIfCurrent(SelectedOrFirstId(m_first));
}

RULE_ROW_RHS_TWO_LINKED_CHOICES_IMPLEMENTATION(RuleRowRHSPanel29, "from set", 10228, "No Tags", 10229, "No Tags")
void RuleRowRHSPanel29::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl* book, QVExperiment* experiment) {
  RefillWithElements(experiment, QVElementType_TagSet, m_first);
  // The page for trial tags makes the same call with the two flags exchanged. That is the only
  // difference between the two refreshes, so keep them in step.
  if (book && !m_first->IsEmpty()) book->RefillTagChoicesForTagSet(SelectedOrFirstId(m_first), true, false);
}

RULE_ROW_RHS_TWO_LINKED_CHOICES_IMPLEMENTATION(RuleRowRHSPanel30, "from set", 10228, "No Trial Tags", 10229,
                                               "No Trial Tags")
void RuleRowRHSPanel30::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl* book, QVExperiment* experiment) {
  RefillWithElements(experiment, QVElementType_TagSet, m_first);
  if (book && !m_first->IsEmpty()) book->RefillTagChoicesForTagSet(SelectedOrFirstId(m_first), false, true);
}

// Pages without a choice

RULE_ROW_RHS_LABEL_PANEL_IMPLEMENTATION(RuleRowRHSPanel21, "Skip remaining trials. Block rules determine next location.",
                                        true)

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel28)

void RuleRowRHSPanel28::Init() { m_colour = nullptr; }

// PageRow has no method for a colour picker, so it is created directly, with the page as parent,
// and added to the row's sizer by hand. It has to be added after the label to stand to its right.
// The starting colour is white.
void RuleRowRHSPanel28::CreateControls() {
  PageRow row(this);
  row.Label("to", wxLEFT | wxRIGHT, 5);
  m_colour = new wxColourPickerCtrl(this, 10043, wxColour(255, 255, 255), wxDefaultPosition, wxDefaultSize,
                                    wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "rule_color_picker");
  row.Sizer()->Add(m_colour, 0, wxALIGN_CENTER_VERTICAL, 0);
}

std::vector<wxWindow*> RuleRowRHSPanel28::LockableControls() const { return {m_colour}; }

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel31)

void RuleRowRHSPanel31::Init() { m_message = nullptr; }

// The message is kept in a member because its text is only a beginning, ending in dots, and can be
// replaced with the actual reason.
void RuleRowRHSPanel31::CreateControls() {
  m_message = PageRow(this).Label("The selected LHS cannot be used, due to...", wxRIGHT, 5, wxID_STATIC, true);
}

// Parameter-operand forms

namespace {

// The second choice gets no placeholder, so until the first refresh it is empty and has no
// selection.
void BuildTwoParametersPage(wxPanel* page, int firstId, const char* placeholder, const char* label, int secondId,
                            wxChoice*& first, wxChoice*& second) {
  PageRow row(page);
  first = row.Choice(firstId, "rule_rhs_choice1", {placeholder}, wxRIGHT, 2);
  row.Label(label, wxLEFT | wxRIGHT, 5);
  second = row.Choice(secondId, "rule_rhs_choice2", {}, wxRIGHT, 2);
}

}  // namespace

// Both choices receive the same names, but each keeps its own selection. With parameters A and B,
// a row that has B on the left and A on the right still has them so after a refresh. Nothing here
// stops both sides from naming the same parameter.
#define RULE_ROW_RHS_TWO_PARAMETERS_IMPLEMENTATION(Name, firstId, placeholder, label, secondId, type)        \
  RULE_ROW_RHS_PANEL_IMPLEMENTATION(Name)                                                                  \
  void Name::Init() { m_parameters = m_operand = nullptr; }                                                \
  void Name::CreateControls() {                                                                            \
    BuildTwoParametersPage(this, firstId, placeholder, label, secondId, m_parameters, m_operand);          \
  }                                                                                                        \
  std::vector<wxWindow*> Name::LockableControls() const { return {m_parameters, m_operand}; }              \
  void Name::RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, QVExperiment* experiment) {       \
    RefillWithParameters(experiment, {m_parameters, m_operand}, OfType(type));                             \
  }

// On these pages the operand's id is 400 above that of the first choice: 10139 goes with 10539 and
// 10152 with 10552. The operand thus has an id different from that of the typed value on the
// matching value pages.
RULE_ROW_RHS_TWO_PARAMETERS_IMPLEMENTATION(RuleRowRHSPanel40, 10139, "No Text Parameters", "to", 10539,
                                           ParameterType_Text)
RULE_ROW_RHS_TWO_PARAMETERS_IMPLEMENTATION(RuleRowRHSPanel41, 10139, "No Text Parameters", "this string:", 10539,
                                           ParameterType_Text)
RULE_ROW_RHS_TWO_PARAMETERS_IMPLEMENTATION(RuleRowRHSPanel42, 10152, "No Counter Parameters", "to", 10552,
                                           ParameterType_Counter)
RULE_ROW_RHS_TWO_PARAMETERS_IMPLEMENTATION(RuleRowRHSPanel43, 10152, "No Counter Parameters", "by", 10552,
                                           ParameterType_Counter)
RULE_ROW_RHS_TWO_PARAMETERS_IMPLEMENTATION(RuleRowRHSPanel44, 10152, "No Counter Parameters", "by", 10552,
                                           ParameterType_Counter)

// The classes of no page kind

RULE_ROW_RHS_PANEL_IMPLEMENTATION(RuleRowRHSPanel17)
void RuleRowRHSPanel17::Init() {}
// Written out instead of using the label macro because the macro has no argument for the
// alignment. The 0 puts the text at the top of the row instead of centring it.
void RuleRowRHSPanel17::CreateControls() {
  BuildLabelOnlyPage(this, "This action works only with counters that have a range.", false, 0);
}

// These classes show a fixed sentence and have nothing to refill or read. Several share the same
// text and differ only in their class.
RULE_ROW_RHS_LABEL_PANEL_IMPLEMENTATION(RuleRowRHSPanel24,
                                        "This action works only with trial levels that use sequential selection.", false)
RULE_ROW_RHS_LABEL_PANEL_IMPLEMENTATION(RuleRowRHSPanel32, "Go to Experiment menu, Parameters to begin.", true)
RULE_ROW_RHS_LABEL_PANEL_IMPLEMENTATION(RuleRowRHSPanel33, "Go to Experiment menu, Parameters to begin.", true)
RULE_ROW_RHS_LABEL_PANEL_IMPLEMENTATION(RuleRowRHSPanel34, "Go to Experiment menu, Parameters to begin.", true)
RULE_ROW_RHS_LABEL_PANEL_IMPLEMENTATION(RuleRowRHSPanel35, "Go to Experiment menu, Parameters to begin.", true)
RULE_ROW_RHS_LABEL_PANEL_IMPLEMENTATION(RuleRowRHSPanel36, "Go to Experiment menu, Trials Levels to begin.", true)
RULE_ROW_RHS_LABEL_PANEL_IMPLEMENTATION(RuleRowRHSPanel37, "Go to Experiment menu, Tag Sets to begin.", true)
