/*
 * Runs one row of a rule, a criterion or an action: a joining word, a left-hand menu, a right-hand
 * page of operands and a gear menu. A left-hand pick selects the page, whose controls send events
 * that fill m_record. Forms are placed onto the row and read back through that record.
 * InitializeForExperiment() has to come first, because forms placed earlier are ignored. While
 * m_placing is above zero, ReportChanged() stays silent and page events are taken even if the
 * experiment is locked.
 */
#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"

#include "GuiViewClasses/MiscGui/HelpersToPopulateGuiUsingExperimentContent.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowColours.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesConfigMultidimensionalStructures.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubmenusMadnessHelper.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"
#include "UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include "HalvornImagesArtworkEtc.h"
#include "PerExperimentParameterCollection.h"
#include "QVExperiment.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/gdicmn.h>
#include <wx/hyperlink.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <map>

using namespace Quorvel;
using namespace RulesHelperMappingsFromLeftSideToRightSideAndMore;

namespace Quorvel {

// Puts the record back to "nothing chosen": -1 for the ids and empty strings for the texts. The
// comparisons made after a form is placed depend on these values, as their helpers read a stored
// -1 or empty text as no demand on the page. A level code of 0 likewise means there is no stored
// code to keep.
void GUIDataNeededByRulesHelper::Reset() {
  choice1Text.clear();
  choice2Text.clear();
  fieldText.clear();
  defaultText.clear();
  choice1Id = -1;
  choice2Id = -1;
  levelCode = 0;
  operandKind = -1;
  colour = *wxWHITE;
  trialSubset = TrialSubsetDescription();
  collectionInfo = CollectionFunctionInfo();
  submenuId = -1;
}

// The first text that is not blank also becomes the default, and later ones leave that default
// alone. After Reset(), setting 5 and then 12 gives a fieldText of 12 and a defaultText of 5. The
// blank test trims a copy, so both are stored with their spaces.
void GUIDataNeededByRulesHelper::SetTextFieldText(const wxString& text) {
  fieldText = text;
  if (defaultText.empty() && !wxString(text).Trim(true).Trim(false).empty()) defaultText = text;
}

}  // namespace Quorvel

namespace {

// This menu item displays the label of an entry picked from a submenu, and its id stands in for
// that entry when the page is chosen.
constexpr int kPlaceholderId = 14103;
constexpr int kNumberFieldId = 10157;
constexpr int kTextFieldId = 10142;
constexpr int kColourPickerId = 10043;
constexpr int kSetTrialLevelChoiceId = 10223;
// These kinds are compared with the right-hand book's current page kind. kErrorTextKind also
// serves as the page index given to SetSelection().
constexpr int kAssignRandomNumberKind = 16;
constexpr int kErrorTextKind = 28;
constexpr int kSetTrialLevelKind = 24;
constexpr int kTrialLevelCriterionKind = 7;

int ClientDataOf(const wxCommandEvent& event) {
  // The id is stored in the pointer value itself, not in memory it points to, so nothing is
  // dereferenced. An event without client data reads as 0.
  return static_cast<int>(reinterpret_cast<std::intptr_t>(event.GetClientData()));
}

wxPanel* RowPanel(wxWindow* parent, int id, long style = wxTAB_TRAVERSAL | wxNO_BORDER) {
  auto* panel = new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, style);
  panel->SetBackgroundColour(kRuleRowBackground);
  return panel;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(RuleComponentRowPanel, wxPanel);

// Command events travel up through parent windows in wxWidgets, so the row receives those of
// controls nested in its pages. The choice ids are grouped by what gets stored: the first text,
// the second text, an element id, a second id or a trial level. EVT_MENU accepts any id here,
// which is why its handler screens out the placeholder itself.
wxBEGIN_EVENT_TABLE(RuleComponentRowPanel, wxPanel)
  EVT_HYPERLINK(RuleComponentRowPanel::kConjunctionLinkId, RuleComponentRowPanel::OnConjunctionLink)
  EVT_MENU(wxID_ANY, RuleComponentRowPanel::OnLeftSideMenuCommand)
  EVT_BUTTON(RuleComponentRowPanel::kGearButtonId, RuleComponentRowPanel::OnRowMenuButton)
  EVT_COLOURPICKER_CHANGED(kColourPickerId, RuleComponentRowPanel::OnColourChanged)
  EVT_TEXT(kNumberFieldId, RuleComponentRowPanel::OnNumericText)
  EVT_TEXT(kTextFieldId, RuleComponentRowPanel::OnAlphabeticText)
  EVT_CHOICE(10114, RuleComponentRowPanel::OnFirstChoice)
  EVT_CHOICE(10135, RuleComponentRowPanel::OnFirstChoice)
  EVT_CHOICE(10137, RuleComponentRowPanel::OnFirstChoice)
  EVT_CHOICE(10139, RuleComponentRowPanel::OnFirstChoice)
  EVT_CHOICE(10152, RuleComponentRowPanel::OnFirstChoice)
  EVT_CHOICE(10173, RuleComponentRowPanel::OnFirstChoice)
  EVT_CHOICE(11000, RuleComponentRowPanel::OnFirstChoice)
  EVT_CHOICE(10110, RuleComponentRowPanel::OnSecondChoiceText)
  EVT_CHOICE(10122, RuleComponentRowPanel::OnSecondChoiceText)
  EVT_CHOICE(10539, RuleComponentRowPanel::OnSecondChoiceText)
  EVT_CHOICE(10552, RuleComponentRowPanel::OnSecondChoiceText)
  EVT_CHOICE(10178, RuleComponentRowPanel::OnElementChoice)
  EVT_CHOICE(10180, RuleComponentRowPanel::OnElementChoice)
  EVT_CHOICE(10186, RuleComponentRowPanel::OnElementChoice)
  EVT_CHOICE(10228, RuleComponentRowPanel::OnElementChoice)
  EVT_CHOICE(10126, RuleComponentRowPanel::OnSecondChoiceId)
  EVT_CHOICE(10132, RuleComponentRowPanel::OnSecondChoiceId)
  EVT_CHOICE(10229, RuleComponentRowPanel::OnSecondChoiceId)
  EVT_CHOICE(kSetTrialLevelChoiceId, RuleComponentRowPanel::OnSetTrialLevelChoice)
wxEND_EVENT_TABLE()

RuleComponentRowPanel::RuleComponentRowPanel() { Init(); }

// The order matters: Init() would wipe the manager, context code and row type if it ran later, and
// Create() builds the right-hand book from the context code.
RuleComponentRowPanel::RuleComponentRowPanel(Interface_MultiRowManager* manager, std::int32_t contextCode,
                                             bool isActionRow, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style) {
  Init();
  m_manager = manager;
  m_contextCode = contextCode;
  m_isActionRow = isActionRow;
  m_record.reset(new GUIDataNeededByRulesHelper);
  Create(parent, id, pos, size, style);
}

RuleComponentRowPanel::~RuleComponentRowPanel() = default;

void RuleComponentRowPanel::Init() {
  m_leadingBook = nullptr;
  m_criteriaPageSizer = nullptr;
  m_conjunctionLink = nullptr;
  m_actionsPageSizer = nullptr;
  m_actionsLabel = nullptr;
  m_sidesSizer = nullptr;
  m_leftSideMenu = nullptr;
  m_rightSideBook = nullptr;
  m_gearButton = nullptr;
  m_manager = nullptr;
  m_contextCode = -1;
  m_isActionRow = false;
  m_parameterOperand = false;
  m_parameterOperandOffered = true;
  // With -999 a picked command matches none of these before BuildRowMenu() stores real ids. The
  // toggle's id keeps that value until a menu with the toggle is built.
  m_addMenuId = m_duplicateMenuId = m_deleteMenuId = m_operandToggleMenuId = -999;
  m_experiment = nullptr;
  m_notYetInitialised = true;
  // A count and not a flag, so that if placements nest, reporting stays off until the outermost
  // one ends.
  m_placing = 0;
}

bool RuleComponentRowPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style) {
  // The default constructor makes no record, so two-step creation gets one here, before the
  // controls exist and can send events that write to it.
  if (!m_record) m_record.reset(new GUIDataNeededByRulesHelper);
  if (!wxPanel::Create(parent, id, pos, size, style)) return false;
  SetBackgroundColour(kRuleRowBackground);
  CreateControls();
  if (GetSizer()) GetSizer()->Fit(this);
  return true;
}

void RuleComponentRowPanel::CreateControls() {
  auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(rowSizer);

  // The order in which pages are added counts: criteria is 0, the size-hack page 1 and actions 2.
  // InitializeForExperiment() selects the actions page by that number.
  m_leadingBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, wxID_ANY);
  m_leadingBook->SetBackgroundColour(kRuleRowBackground);
  rowSizer->Add(m_leadingBook, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);

  wxPanel* criteriaPage = RowPanel(m_leadingBook, 10100);
  m_criteriaPageSizer = new wxBoxSizer(wxHORIZONTAL);
  criteriaPage->SetSizer(m_criteriaPageSizer);
  m_criteriaPageSizer->Add(5, 2, 1, wxEXPAND);
  m_conjunctionLink = new wxHyperlinkCtrl(criteriaPage, kConjunctionLinkId, _("and"), wxEmptyString,
                                          wxDefaultPosition, wxDefaultSize,
                                          wxHL_ALIGN_LEFT | wxHL_CONTEXTMENU | wxNO_BORDER);
  ColourRuleLink(m_conjunctionLink);
  m_criteriaPageSizer->Add(m_conjunctionLink, 0, wxALIGN_CENTER_VERTICAL);
  m_criteriaPageSizer->Add(5, 2, 1, wxEXPAND);
  m_leadingBook->AddPage(criteriaPage, _("criteria"), false);

  auto* sizeHackPage = new wxPanel(m_leadingBook, 10102, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL | wxSUNKEN_BORDER);
  auto* sizeHackSizer = new wxBoxSizer(wxHORIZONTAL);
  sizeHackPage->SetSizer(sizeHackSizer);
  sizeHackSizer->Add(new wxStaticText(sizeHackPage, 5105, _("and_")));
  m_leadingBook->AddPage(sizeHackPage, _("size-hack"), false);

  wxPanel* actionsPage = RowPanel(m_leadingBook, 10000);
  m_actionsPageSizer = new wxBoxSizer(wxHORIZONTAL);
  actionsPage->SetSizer(m_actionsPageSizer);
  m_actionsPageSizer->Add(5, 2, 1, wxEXPAND);
  // Action rows get a plain label where criteria get a link, because their joining word does not
  // switch to "or".
  m_actionsLabel = new wxStaticText(actionsPage, wxID_STATIC, _("and"));
  m_actionsLabel->SetForegroundColour(kRuleRowHintGrey);
  m_actionsPageSizer->Add(m_actionsLabel, 0, wxALIGN_CENTER_VERTICAL);
  m_actionsPageSizer->Add(5, 2, 1, wxEXPAND);
  m_leadingBook->AddPage(actionsPage, _("actions"), false);

  wxPanel* sides = RowPanel(this, 10103);
  m_sidesSizer = new wxBoxSizer(wxHORIZONTAL);
  sides->SetSizer(m_sidesSizer);
  auto* alignmentBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(sides, 10104);
  alignmentBook->SetName("alignment trick!");
  alignmentBook->SetBackgroundColour(kRuleRowBackground);
  wxPanel* menuPage = RowPanel(alignmentBook, wxID_ANY);
  auto* menuSizer = new wxBoxSizer(wxHORIZONTAL);
  menuPage->SetSizer(menuSizer);
  m_leftSideMenu = new ChoiceDropdownExtendedMenu(menuPage, kLeftSideMenuId);
  m_leftSideMenu->SetName("ChoiceDropdownExtendedMenu");
  menuSizer->Add(m_leftSideMenu, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 2);
  alignmentBook->AddPage(menuPage, _("alignment trick!"), false);
  m_sidesSizer->Add(alignmentBook, 0, wxALIGN_CENTER_VERTICAL);
  m_rightSideBook = new RuleRowRHSChoiceBookWithHiddenCtrl(m_contextCode, sides, kRightSideBookId);
  m_sidesSizer->Add(m_rightSideBook, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  rowSizer->Add(sides, 0, wxALIGN_CENTER_VERTICAL);

  // The stretching spacer takes up the spare width and so keeps the gear button at the right end
  // of the row.
  rowSizer->Add(5, 5, 1, wxALL, 5);

  using Art = Halvorn::HalvornImagesArtworkEtc;
  m_gearButton = new DropdownButton([] { return Art::GetGearsArrowButton_Standard(); }, this, kGearButtonId,
                                    wxDefaultPosition, wxDefaultSize, wxNO_BORDER,
                                    [] { return Art::GetGearsArrowButton_Disabled(); },
                                    [] { return Art::GetGearsArrowButton_Hover(); },
                                    [] { return Art::GetGearsArrowButton_Clicked(); });
  rowSizer->Add(m_gearButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
}

wxBitmap RuleComponentRowPanel::GetBitmapResource(const wxString& name) { return LookupBuiltInArtworkByFileName(name); }

wxIcon RuleComponentRowPanel::GetIconResource(const wxString&) { return wxNullIcon; }

// Set-up and the experiment

void RuleComponentRowPanel::InitializeForExperiment(QVExperiment* experiment) {
  // Set-up runs once, and a later change of experiment goes through SetExperiment(). The flag is
  // cleared before the other steps because RefillLeftHandSideMenu() does nothing while it is set.
  if (!m_notYetInitialised) return;
  m_notYetInitialised = false;
  // m_experiment is still null here, so the default choice is made from menus built without an
  // experiment. The rebuild below repeats this once the experiment is known and tries to keep that
  // choice.
  RebuildLeftSideMenuData();
  RefillLeftHandSideMenu();
  if (m_isActionRow) {
    ClearLeadingLabel();
    m_leadingBook->SetSelection(2);
  }
  BuildRowMenu(false);
  // The notifier goes through ReportChanged(), so page changes made during a placement do not
  // reach the manager.
  m_rightSideBook->SetChangeNotifier([this] { ReportChanged(); });
  if (experiment) {
    m_experiment = experiment;
    m_rightSideBook->RefreshPagesFromExperiment(experiment);
    RebuildLeftSideMenuData();
    if (IsExperimentLocked()) SetRowDisabled(true);
  }
}

void RuleComponentRowPanel::SetExperiment(QVExperiment* experiment) {
  // Before set-up the experiment is not even stored; InitializeForExperiment() has to receive it.
  if (m_notYetInitialised) return;
  m_experiment = experiment;
  m_rightSideBook->RefreshPagesFromExperiment(experiment);
  RebuildLeftSideMenuData();
  // This step only disables. Enabling the row again takes a call to SetRowDisabled(false) with an
  // unlocked experiment.
  if (IsExperimentLocked()) SetRowDisabled(true);
}

void RuleComponentRowPanel::RebuildLeftSideMenuData() {
  // The new menus start at their first entry; the row keeps showing its choice.
  const int shownId = m_leftSideMenu->GetIdOfCurrentText();
  const wxString shownText = m_leftSideMenu->GetCurrentText();
  m_leftSideMenuData = BuildLeftSideMenuItems(m_experiment, m_contextCode, m_isActionRow);
  m_leftSideMenu->SetMenus(*m_leftSideMenuData->GetMenus(),
                           boost::shared_ptr<std::map<int, int>>(new std::map<int, int>));
  // A submenu entry is shown through the placeholder, so it is restored by its own id, silently,
  // which skips storing and reporting the page's values. A plain entry is restored by its text,
  // but only if the new menus still give its id that same text; otherwise an id now used for
  // something else could be picked.
  if (m_record->submenuId > 0) {
    OnLeftSideChosen(m_record->submenuId, true);
  } else if (shownId > 0 && shownId != kPlaceholderId && !shownText.empty() &&
             m_leftSideMenu->GetLabelOfMenuItemWithThisId(shownId) == shownText) {
    m_leftSideMenu->ChooseTheMenuItemLinkedToThisString(shownText);
  }
}

// Returns the row to its starting choice. The record is emptied before the default page is set, so
// that no value of the earlier choice survives in it. A row without a manager is treated as the
// first row.
void RuleComponentRowPanel::RefillLeftHandSideMenu() {
  if (m_notYetInitialised) return;
  m_leftSideMenu->ChooseExtendedMenuIndex(0);
  m_leftSideMenu->EnableItem(kPlaceholderId, false);
  m_record->Reset();
  m_parameterOperand = false;
  ResetLeftSideToDefault(m_leftSideMenu, m_rightSideBook, m_isActionRow,
                         m_manager ? m_manager->IsFirstRow(this) : true);
  // The default page shows its first items; the record holds them as if
  // picked, which is no edit of the user's.
  ++m_placing;
  StoreWhatTheChoicesShow();
  --m_placing;
}

// Forms

void RuleComponentRowPanel::PlaceFormStateOntoGUI(const ExpressionFromGUI& form) {
  if (m_notYetInitialised) return;
  // The menu data has to come from the experiment being edited. A mismatch is logged, and the form
  // is placed all the same.
  if (m_leftSideMenuData && m_leftSideMenuData->GetExperiment() != m_experiment)
    wxLogError(_("Parts of the user interface may be editing the wrong experiment.  Please report this to Halvorn "
                 "Corp."));
  // Stays raised until the whole form is in place, so that the manager hears nothing of the
  // half-placed states and a locked experiment's controls can still fill the record.
  ++m_placing;
  ForgetUndisplayableForms();
  m_parameterOperand = false;
  if (form.joinedWithAnd)
    UpdateLeadingLabel();
  else
    UpdateLeadingLabelToOr();
  m_rightSideBook->SetTrialSubsetDescription(form.trialSubset);
  const bool shown =
      PlaceExpressionFormStateOntoGUI(this, m_leftSideMenu, m_rightSideBook, *m_record, form, m_leftSideMenuData);
  // The helper's result says whether the form could be translated, and this call can still turn it
  // down once the page is up. A form that cannot be shown is kept whole, and
  // PlaceGUIStateOntoForm() hands it back unchanged, so reading the row does not lose it.
  if (!FinishPlacingFormState(shown, _("Unable to display the stored criterion using the current GUI.")))
    m_undisplayableExpression = form;
  --m_placing;
}

void RuleComponentRowPanel::PlaceFormStateOntoGUI(const OrderFormForActionCreation& form) {
  if (m_notYetInitialised) return;
  // The steps match those for a criterion, except that an action places no joining word and no
  // trial subset.
  ++m_placing;
  ForgetUndisplayableForms();
  m_parameterOperand = false;
  const bool shown = PlaceActionFormStateOntoGUI(this, m_leftSideMenu, m_rightSideBook, *m_record, form);
  if (!FinishPlacingFormState(shown, _("Unable to display the stored action using the current GUI.")))
    m_undisplayableAction = form;
  --m_placing;
}

// Selects the page for the record the helper has filled, writes the record onto it and checks what
// the page made of it. The copy is taken first because the events the page's controls send
// overwrite the record; comparing the two shows whether the page still offers what the form names.
// The result is false when the row ends on the error page.
bool RuleComponentRowPanel::FinishPlacingFormState(bool displayable, const wxString& undisplayableText) {
  const GUIDataNeededByRulesHelper placed = *m_record;
  m_rightSideBook->SetReemitOnPageChange(false);
  // For a submenu entry the menu shows the placeholder, whose id does not identify the entry, so
  // the record's own id takes precedence.
  const int id = m_record->submenuId > 0 ? m_record->submenuId : m_leftSideMenu->GetIdOfCurrentText();
  OnLeftSideChosen(id, true);
  auto showUndisplayable = [&] {
    m_rightSideBook->SetErrorTextPageMessage(undisplayableText);
    m_rightSideBook->SetSelection(kErrorTextKind);
  };
  if (!displayable) showUndisplayable();
  // This fills whichever page is current, so it has to follow the page selection above.
  m_rightSideBook->PlaceRowDataOntoCurrentPage(*m_record);
  ShowSymbolicLevel();
  if (m_rightSideBook->GetCurrentPage()) m_rightSideBook->ForceCurrentPageToEmitEvents();
  // A page that no longer offers what the form names would show another
  // element or parameter in its place.
  if (displayable && !PageShowsStoredReferences(placed)) {
    displayable = false;
    showUndisplayable();
  }
  m_rightSideBook->SetReemitOnPageChange(true);
  m_rightSideBook->ForceCurrentPageToEmitEvents();
  // The events just emitted may have put a page's first item into the record again, so the form's
  // values are restored after them.
  KeepStoredReferences(placed);
  ReportChanged();
  return displayable;
}

// A form naming element 7, placed on a page whose first choice reports 3, leaves choice1Id at 7 in
// the copy and 3 in the record, so the result is false. Had the form stored -1, that comparison
// would pass, because the form asked for no element.
bool RuleComponentRowPanel::PageShowsStoredReferences(const GUIDataNeededByRulesHelper& placed) const {
  const GUIDataNeededByRulesHelper& shown = *m_record;
  auto sameId = [](int stored, int now) { return stored == -1 || stored == now; };
  auto sameText = [](const wxString& stored, const wxString& now) { return stored.empty() || stored == now; };
  if (!sameId(placed.choice1Id, shown.choice1Id) || !sameText(placed.choice1Text, shown.choice1Text)) return false;
  // Symbolic levels (first, last, random) name no position of the level choice.
  switch (m_rightSideBook->GetCurrentPageKind()) {
    case kSetTrialLevelKind:
      // The level counts only if the form stored a chosen one. The comparison is then exact, and
      // -1 is no wildcard as it is in sameId.
      return placed.levelCode != RuleFormCodes::kSetChosenLevel || placed.choice2Id == shown.choice2Id;
    case kTrialLevelCriterionKind:
      return placed.choice2Id == RuleFormCodes::kFirstLevel || placed.choice2Id == RuleFormCodes::kLastLevel ||
             sameId(placed.choice2Id, shown.choice2Id);
    default: return sameId(placed.choice2Id, shown.choice2Id) && sameText(placed.choice2Text, shown.choice2Text);
  }
}

void RuleComponentRowPanel::ShowSymbolicLevel() {
  // "First level" and "last level" name no position, so the record cannot
  // select them; the page picks them for the variable it shows.
  const int code = m_record->levelCode;
  if (m_rightSideBook->GetCurrentPageKind() != kSetTrialLevelKind ||
      (code != RuleFormCodes::kSetFirstLevel && code != RuleFormCodes::kSetLastLevel))
    return;
  auto* variables =
      dynamic_cast<wxChoice*>(wxWindow::FindWindowByName("rule_rhs_choice1", m_rightSideBook->GetCurrentPage()));
  // The recorded id is a fallback. A variable selected in the choice wins, with its id read from
  // the pointer value of its client data. The data check comes first because wxWidgets objects to
  // GetClientData() on a control that holds none.
  int shown = m_record->choice1Id;
  if (variables && variables->GetSelection() != wxNOT_FOUND && variables->HasClientUntypedData())
    shown = static_cast<int>(reinterpret_cast<std::intptr_t>(variables->GetClientData(variables->GetSelection())));
  m_rightSideBook->RespondToSelectionForSetTrialLevel(shown, *m_record);
}

void RuleComponentRowPanel::KeepStoredReferences(const GUIDataNeededByRulesHelper& placed) {
  // A page that no longer offers what the form names shows its first item;
  // the form's value stays until the user picks in that choice.
  GUIDataNeededByRulesHelper& record = *m_record;
  // A stored 7 replaces a shown 3, while a stored -1 leaves the 3 in place, since the form had
  // nothing to say there. Empty text plays the part of -1 in keepText.
  auto keepId = [](int stored, std::int32_t& now) {
    if (stored != -1 && stored != now) now = stored;
  };
  auto keepText = [](const wxString& stored, wxString& now) {
    if (!stored.empty() && stored != now) now = stored;
  };
  keepId(placed.choice1Id, record.choice1Id);
  keepId(placed.choice2Id, record.choice2Id);
  keepText(placed.choice1Text, record.choice1Text);
  keepText(placed.choice2Text, record.choice2Text);
  // Level codes stay symbolic (first or last level) until the level is picked.
  if (placed.levelCode != 0) record.levelCode = placed.levelCode;
}

// Once these are empty, PlaceGUIStateOntoForm() builds its result from the controls again. That
// happens when another form is placed and when the user's own pick is stored.
void RuleComponentRowPanel::ForgetUndisplayableForms() {
  m_undisplayableExpression.reset();
  m_undisplayableAction.reset();
}

void RuleComponentRowPanel::PlaceGUIStateOntoForm(ExpressionFromGUI& form) {
  if (m_undisplayableExpression) {
    form = *m_undisplayableExpression;
    return;
  }
  // The helper fills the form from the menu id and the record. The joining word, trial subset and
  // collection details are held by the widgets, so they are written afterwards, over whatever the
  // helper set.
  PlaceRowGUIStateOntoThisExpressionForm(m_leftSideMenu->GetIdOfCurrentText(), *m_record, form, m_contextCode,
                                         m_leftSideMenuData);
  // The joining word is kept only as the link's label, so it is compared with the same translated
  // text that UpdateLeadingLabel() sets. A label emptied by ClearLeadingLabel() gives false, just
  // as "or" does.
  form.joinedWithAnd = m_conjunctionLink->GetLabel() == _("and");
  if (boost::shared_ptr<TrialSubsetDescription> subset = m_rightSideBook->GetTrialSubsetDescription())
    form.trialSubset = *subset;
  if (m_rightSideBook->CurrentPageHasUnitsLabel())
    if (boost::shared_ptr<CollectionFunctionInfo> info = m_rightSideBook->GetCollectionFunctionInfo())
      info->PlaceOntoExpressionForm(form);
}

void RuleComponentRowPanel::PlaceGUIStateOntoForm(OrderFormForActionCreation& form) {
  if (m_undisplayableAction) {
    form = *m_undisplayableAction;
    return;
  }
  PlaceRowGUIStateOntoThisActionForm(m_leftSideMenu->GetIdOfCurrentText(), *m_record, form);
}

void RuleComponentRowPanel::FillDefaultExpressionForm(ExpressionFromGUI& form) {
  // The default criterion depends on whether the row comes first, and a row without a manager
  // counts as first.
  form = GetDefaultExpressionForm(m_manager ? m_manager->IsFirstRow(this) : true);
}

void RuleComponentRowPanel::FillDefaultActionForm(OrderFormForActionCreation& form) {
  form = GetDefaultActionForm();
  form.targetId = m_record->choice1Id;
  form.secondTargetId = m_record->choice2Id;
  form.parameterName = m_record->choice1Text;
  form.textOperand = m_record->fieldText;
  form.colour = m_record->colour;
  // The whole text has to be a decimal integer for it to be used: "12" gives 12, while "1.5",
  // "abc" and an empty field give 1.
  long amount = 0;
  form.amount = m_record->fieldText.ToLong(&amount, 10) ? static_cast<int>(amount) : 1;
}

// The row's look

bool RuleComponentRowPanel::IsExperimentLocked() const { return m_experiment && m_experiment->IsLocked(nullptr); }

void RuleComponentRowPanel::SetRowDisabled(bool disabled) {
  // The lock outranks the argument, so SetRowDisabled(false) leaves the controls disabled while
  // the experiment is locked.
  const bool enable = !disabled && !IsExperimentLocked();
  m_conjunctionLink->Enable(enable);
  m_leftSideMenu->Enable(enable);
  m_gearButton->Enable(enable);
  m_rightSideBook->SetPagesDisabled(!enable);
}

// Clears the word on both leading pages, whichever one is showing. The link is disabled too, and
// OnConjunctionLink() tests for that, so a click cannot bring a word back.
void RuleComponentRowPanel::ClearLeadingLabel() {
  m_conjunctionLink->SetLabel(wxEmptyString);
  m_conjunctionLink->Enable(false);
  m_actionsLabel->SetLabel(wxEmptyString);
}

void RuleComponentRowPanel::UpdateLeadingLabel() {
  const wxString andText = _("and");
  if (m_conjunctionLink->GetLabel() != andText) {
    m_conjunctionLink->SetLabel(andText);
    m_criteriaPageSizer->Layout();
  }
  // Done even if the label was already right, because the link may have been disabled since. The
  // text and layout are touched only when the word changes.
  m_conjunctionLink->Enable(!IsExperimentLocked());
  if (m_actionsLabel->GetLabel() != andText) {
    m_actionsLabel->SetLabel(andText);
    m_actionsPageSizer->Layout();
  }
}

void RuleComponentRowPanel::UpdateLeadingLabelToOr() {
  // An action row keeps its present label, as its leading page has no "or" form.
  if (m_isActionRow) return;
  const wxString orText = _("or");
  if (m_conjunctionLink->GetLabel() != orText) {
    m_conjunctionLink->SetLabel(orText);
    m_criteriaPageSizer->Layout();
  }
  m_conjunctionLink->Enable(!IsExperimentLocked());
}

void RuleComponentRowPanel::RebuildRowMenuForLeftSide(int operandKind) {
  // The flag has to be set before the menu is built, because the toggle's wording and its enabled
  // state both depend on it.
  m_parameterOperand = operandKind == RuleFormCodes::kOperandParameter;
  BuildRowMenu(true);
}

// Empties and refills the gear menu. OnRowMenuButton() recognises a pick by comparing it with the
// ids stored here, so each rebuild has to store the ids that AppendItem() returns.
void RuleComponentRowPanel::BuildRowMenu(bool withOperandToggle) {
  m_gearButton->DeleteAllItems();
  m_addMenuId = m_gearButton->AppendItem(m_isActionRow ? _("Add Action") : _("Add Criterion"));
  m_duplicateMenuId = m_gearButton->AppendItem(_("Duplicate"));
  m_deleteMenuId = m_gearButton->AppendItem(_("Delete"));
  if (!withOperandToggle) return;
  m_gearButton->AppendSeparator();
  if (m_isActionRow)
    m_operandToggleMenuId =
        m_gearButton->AppendItem(m_parameterOperand ? _("Enter a Fixed Value") : _("Enter a Parameter"));
  else
    m_operandToggleMenuId =
        m_gearButton->AppendItem(m_parameterOperand ? _("Compare to Fixed Value") : _("Compare to Parameter"));
  // Switching to a parameter is disabled when there is none to list. The switch back stays
  // enabled, so a row that already uses a parameter can leave it.
  if (!m_parameterOperand && !m_parameterOperandOffered) m_gearButton->EnableMenuId(m_operandToggleMenuId, false);
}

// The left-hand choice

void RuleComponentRowPanel::OnLeftSideChosen(int id, bool silent) {
  // A silent call, as made when a form is placed or the menus are rebuilt, stops once the menu and
  // page are switched. A user's pick also stores what the new page shows and reports it.
  ShowLeftSide(id, silent);
  if (!silent) TakeWhatThePageShows();
}

bool RuleComponentRowPanel::OffersParameterOperandFor(int id) const {
  using ExperimentContentGuiHelpers::HasParametersToList;
  // An entry that is itself a scalar parameter needs parameters of its own type to be compared
  // with or set from. Without an experiment that type is taken as unknown.
  if (id >= 1 && TheIdBelongsToScalarParameterSubmenu(id)) {
    const wxString name = m_leftSideMenuData ? m_leftSideMenuData->GetLabelForMenuId(id) : wxString();
    const int type = m_experiment ? m_experiment->GetParameters().GetParamTypeByParamName(name)
                                  : PerExperimentParameterCollection::kUnknownParamType;
    return HasParametersToList(m_experiment, type, name);
  }
  // An entry that takes no parameter operand answers true, which leaves the toggle enabled and the
  // operand flag as it was.
  if (!TheIdTakesParameterOperand(id)) return true;
  // For a criterion, text parameters are looked for. For an action, the type comes from the
  // options table, by menu id.
  if (!m_isActionRow) return HasParametersToList(m_experiment, ParameterType_Text, wxString());
  int type = 0, detail = 0;
  GetParameterEnums(id, GetActionOptionsTable(), type, detail);
  return HasParametersToList(m_experiment, type, wxString());
}

void RuleComponentRowPanel::ShowLeftSide(int id, bool silent) {
  m_parameterOperandOffered = OffersParameterOperandFor(id);
  // Only a user's pick drops the parameter operand when there is nothing to list. A silent call
  // keeps it, so a stored form that uses a parameter is not turned into one with a fixed value.
  if (!silent && !m_parameterOperandOffered) m_parameterOperand = false;
  const wxString label = m_leftSideMenuData ? m_leftSideMenuData->GetLabelForMenuId(id) : wxString();
  wxString displayLabel;
  const bool fromSubmenu = RespondToLeftSideMenuSelection(label, id, *m_record, this, m_rightSideBook,
                                                          m_leftSideMenuData, displayLabel, silent);
  m_record->operandKind = m_parameterOperand ? RuleFormCodes::kOperandParameter : RuleFormCodes::kOperandFixedValue;
  int pageId = id;
  if (fromSubmenu) {
    // The placeholder has to carry the entry's label before it is chosen, because the choice is
    // made by text. Suppose id 15000 came from a submenu: submenuId becomes 15000 and pageId
    // 14103. A plain id of 12 would leave pageId at 12 and set submenuId to -1.
    m_leftSideMenu->ChooseExtendedMenuIndex(1);
    m_leftSideMenu->SetItemLabel(kPlaceholderId, displayLabel);
    m_leftSideMenu->EnableItem(kPlaceholderId, true);
    m_leftSideMenu->ChooseTheMenuItemLinkedToThisString(displayLabel);
    m_record->submenuId = id;
    pageId = kPlaceholderId;
  } else {
    m_leftSideMenu->ChooseExtendedMenuIndex(0);
    m_leftSideMenu->EnableItem(kPlaceholderId, false);
    m_record->submenuId = -1;
  }
  // Submenu entries and entries that take a parameter need the fuller selection, which is told the
  // real submenu id and the operand kind. For the others the page id and row type are enough.
  if ((fromSubmenu && id > 0) || TheIdTakesParameterOperand(id))
    SelectRightSidePageForLeftSideId(m_rightSideBook, pageId, m_isActionRow, fromSubmenu ? id : -1,
                                     m_parameterOperand, m_leftSideMenuData);
  else
    SelectRightSidePageForLeftSideIdDefault(m_rightSideBook, pageId, m_isActionRow);
  m_rightSideBook->AdjustPagesForLeftSideId(pageId);
}

void RuleComponentRowPanel::TakeWhatThePageShows() {
  // The user's own pick replaces a form the row could not show.
  ForgetUndisplayableForms();
  // Raised while the values are stored, so that the handlers' own reports are held back and the
  // manager gets a single one for the whole pick.
  ++m_placing;
  StoreWhatTheChoicesShow();
  --m_placing;
  ReportChanged();
}

void RuleComponentRowPanel::StoreWhatTheChoicesShow() {
  // An item a choice shows is stored by the path a pick takes.
  wxWindow* page = m_rightSideBook->GetCurrentPage();
  if (!page) return;
  // The order counts: an element picked in the first choice refills the second, so the second is
  // read afterwards.
  for (const char* name : {"rule_rhs_choice1", "rule_rhs_choice2"})
    if (auto* choice = dynamic_cast<wxChoice*>(wxWindow::FindWindowByName(name, page)))
      ForceChoiceControlToEmitEvent(choice);
}

void RuleComponentRowPanel::ReportChanged() {
  if (m_placing == 0 && m_manager) m_manager->OnRowChanged(this);
}

// The lock is meant for the user's edits. Events sent while a form is being placed must get
// through, or the record of a locked row would not take up what its page shows.
bool RuleComponentRowPanel::IgnoresPageEvents() const { return m_placing == 0 && IsExperimentLocked(); }

// Events

void RuleComponentRowPanel::OnLeftSideMenuCommand(wxCommandEvent& event) {
  if (IsExperimentLocked()) return;
  m_rightSideBook->MarkUserInteraction();
  // The placeholder only repeats the entry already chosen, so picking it changes nothing.
  if (event.GetId() != kPlaceholderId) OnLeftSideChosen(event.GetId(), false);
}

void RuleComponentRowPanel::OnRowMenuButton(wxCommandEvent& event) {
  event.Skip();
  if (IsExperimentLocked()) return;
  m_rightSideBook->MarkUserInteraction();
  // The drop-down passes the picked item's id as the event's integer; the event's own id is that
  // of the gear button.
  const int picked = event.GetInt();
  if (picked == m_addMenuId) {
    if (m_manager) m_manager->InsertNewRowAfter(this);
  } else if (picked == m_deleteMenuId) {
    if (m_manager) m_manager->RemoveRow(this);
  } else if (picked == m_duplicateMenuId) {
    if (m_manager) m_manager->DuplicateRowAfter(this);
  } else if (picked == m_operandToggleMenuId) {
    m_parameterOperand = !m_parameterOperand;
    m_record->operandKind =
        m_parameterOperand ? RuleFormCodes::kOperandParameter : RuleFormCodes::kOperandFixedValue;
    // The other page's second choice (a time unit, say) is no operand.
    m_record->choice2Text.clear();
    // Only the operand changes: the parameter set, or the comparison made, stays.
    const wxString firstChoice = m_record->choice1Text;
    BuildRowMenu(true);
    // A submenu entry is known by the id in the record. Failing that, the menu's current entry is
    // used if it takes a parameter operand; otherwise the id stays -1.
    int id = m_record->submenuId;
    if (id < 0 && TheIdTakesParameterOperand(m_leftSideMenu->GetIdOfCurrentText()))
      id = m_leftSideMenu->GetIdOfCurrentText();
    // ShowLeftSide() is called directly because OnLeftSideChosen() would store the page's values
    // at once, before the earlier first choice could be put back.
    ShowLeftSide(id, false);
    // The new page may start at another item, so the remembered text is looked up there, matching
    // case, and selected before the values are stored. If the page does not list it, the page's
    // own selection stands.
    if (wxWindow* page = m_rightSideBook->GetCurrentPage())
      if (auto* choice = dynamic_cast<wxChoice*>(wxWindow::FindWindowByName("rule_rhs_choice1", page)))
        if (const int kept = choice->FindString(firstChoice, true); kept != wxNOT_FOUND) choice->SetSelection(kept);
    TakeWhatThePageShows();
  } else {
    wxLogError(_("Row drop-down button produced a command id that we do not recognize."));
  }
}

void RuleComponentRowPanel::OnConjunctionLink(wxHyperlinkEvent&) {
  if (m_isActionRow || !m_conjunctionLink->IsEnabled() || IsExperimentLocked()) return;
  if (m_conjunctionLink->GetLabel() == _("and"))
    UpdateLeadingLabelToOr();
  else
    UpdateLeadingLabel();
  ReportChanged();
}

void RuleComponentRowPanel::OnColourChanged(wxColourPickerEvent& event) {
  if (IgnoresPageEvents()) return;
  m_record->colour = event.GetColour();
  ReportChanged();
}

void RuleComponentRowPanel::OnNumericText(wxCommandEvent& event) {
  auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
  if (!field) {
    wxLogError(_("Null window object for text event."));
    return;
  }
  if (IgnoresPageEvents()) return;
  wxString value = field->GetValue();
  value.Trim(true).Trim(false);
  long number = 0;
  // An empty field or a lone minus sign is a number half typed, so neither is logged. For these
  // and for other text that is no integer, the record takes the default while the field keeps what
  // was typed. With a default of 5, typing "-" records 5, and going on to "-3" records -3.
  if (!value.ToLong(&number, 10)) {
    if (!value.empty() && value != "-") wxLogError(_("Non-numeric value found in number entry field."));
    value = m_record->GetDefaultTextOr("1");
  }
  m_record->SetTextFieldText(value);
  ReportChanged();
}

void RuleComponentRowPanel::OnAlphabeticText(wxCommandEvent& event) {
  auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
  if (!field) {
    wxLogError(_("Null window object for text event."));
    return;
  }
  if (IgnoresPageEvents()) return;
  // Unlike a number, this text is stored with its leading and trailing spaces.
  m_record->SetTextFieldText(field->GetValue());
  ReportChanged();
}

void RuleComponentRowPanel::OnFirstChoice(wxCommandEvent& event) {
  if (IgnoresPageEvents()) return;
  m_record->choice1Text = event.GetString();
  ReportChanged();
  // The range shown on this page follows the counter's name, also when the name comes from a form
  // being placed.
  if (m_rightSideBook->GetCurrentPageKind() == kAssignRandomNumberKind)
    m_rightSideBook->ShowCounterRange(event.GetString(), false);
}

void RuleComponentRowPanel::OnSecondChoiceText(wxCommandEvent& event) {
  if (IgnoresPageEvents()) return;
  // This group of second choices is stored by its text, whereas OnSecondChoiceId() handles those
  // stored by id.
  m_record->choice2Text = event.GetString();
  ReportChanged();
}

void RuleComponentRowPanel::OnElementChoice(wxCommandEvent& event) {
  if (IgnoresPageEvents()) return;
  const int element = ClientDataOf(event);
  // The lists that depend on the element are refilled first. The second choice then emits its
  // event, so that the record takes a value from the new list and does not keep one belonging to
  // the previous element.
  m_rightSideBook->RefillTagChoicesForTagSet(element, false, false);
  m_rightSideBook->RefillLevelChoiceIfCurrent(element);
  m_rightSideBook->ForceSecondChoiceToEmitEvent(-1);
  m_record->choice1Id = element;
  ReportChanged();
}

void RuleComponentRowPanel::OnSecondChoiceId(wxCommandEvent& event) {
  if (IgnoresPageEvents()) return;
  m_record->choice2Id = ClientDataOf(event);
  ReportChanged();
}

void RuleComponentRowPanel::OnSetTrialLevelChoice(wxCommandEvent& event) {
  if (IgnoresPageEvents()) return;
  // Position 0 records the random code and any other position the chosen-level code. Picking
  // position 3 with client data 12, for example, stores kSetChosenLevel and a choice2Id of 12.
  // With nothing selected, the recorded level stays as it was.
  if (event.GetInt() != wxNOT_FOUND) {
    m_record->levelCode = event.GetInt() == 0 ? RuleFormCodes::kSetRandomLevel : RuleFormCodes::kSetChosenLevel;
    m_record->choice2Id = ClientDataOf(event);
  }
  ReportChanged();
}
