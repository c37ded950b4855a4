/*
 * Lists the rules that suit the edited block or trial and edits the selected rule's criteria and
 * actions in rows below the list. The list rows and m_rules run in parallel and are refilled
 * together by FillRulesList. Handlers change the data and raise m_dirty or m_refreshPending;
 * SyncToSelection and OnIdle then bring usage text, rows and enabled states up to date. Ticks go
 * straight to the owner's working copy, whereas row edits reach the rule through
 * CommitCurrentEdits. Context 2 stands for blocks and 4 for trials.
 */
#include "GuiViewClasses/RulesCriteriaActions/RulesPanel.h"

#include "GuiViewClasses/DialogClasses/Interface_MasterQVObjectEditor.h"
#include "GuiViewClasses/DialogClasses/MultipleParentRuleLinkDlg.h"
#include "GuiViewClasses/DialogClasses/SheetDialogObjectNameOrRename.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowColours.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"
#include "UserInterface/CustomizedButtonControls/WindowModalLifetime.h"
#include "UserInterface/UtilityClasses/LayoutOnceShown.h"
#include "UserInterface/UtilityClasses/UpdateStaticTextLabelIfChanged.h"

#include "HalvornImagesArtworkEtc.h"
#include "QVDeletionMgr.h"
#include "QVExperiment.h"
#include "QVRule.h"
#include "QVSimpleListView.h"

#include <wx/log.h>
#include <wx/settings.h>
#include <wx/statbmp.h>

using namespace Quorvel;

namespace {

const long kSheetStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
const wxColour kHeadingGrey(80, 80, 80);

wxFont BoldFont() {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetWeight(wxFONTWEIGHT_BOLD);
  return font;
}

wxStaticText* HeadingText(wxWindow* parent, const wxString& text) {
  auto* label = new wxStaticText(parent, wxID_STATIC, text);
  label->SetForegroundColour(kHeadingGrey);
  label->SetFont(BoldFont());
  return label;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(RulesPanel, wxPanel);

// List events travel up from child windows, so wxID_ANY catches them without naming the list.
// Selecting and deselecting share one handler, which reads the current selection itself.
wxBEGIN_EVENT_TABLE(RulesPanel, wxPanel)
  EVT_IDLE(RulesPanel::OnIdle)
  EVT_LIST_ITEM_SELECTED(wxID_ANY, RulesPanel::OnListSelectionChanged)
  EVT_LIST_ITEM_DESELECTED(wxID_ANY, RulesPanel::OnListSelectionChanged)
  EVT_BUTTON(RulesPanel::ID_GEARS, RulesPanel::OnGearsMenuSelection)
  EVT_HYPERLINK(RulesPanel::ID_NEGATION_LINK, RulesPanel::OnNegationLinkClicked)
wxEND_EVENT_TABLE()

wxString RulesPanel::GetAreMetText() { return _("are met"); }

wxString RulesPanel::GetAreNotMetText() { return _("are not met"); }

// Required by the dynamic class macro. It builds no controls, so Create() must run before any
// method that uses them.
RulesPanel::RulesPanel() { Init(); }

RulesPanel::RulesPanel(const RuleRowPanelMakers& makers, Interface_MasterQVObjectEditor* owner, int context,
                       wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  // Init() clears the owner and the context, and CreateControls() hands both to the row makers, so
  // they have to be set between the two calls.
  Init();
  m_owner = owner;
  m_context = context;
  Create(makers, parent, id, pos, size, style);
}

bool RulesPanel::Create(const RuleRowPanelMakers& makers, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                        const wxSize& size, long style) {
  // If the window itself cannot be created, no controls are built and their pointers stay null.
  if (!wxPanel::Create(parent, id, pos, size, style)) return false;
  CreateControls(makers);
  if (GetSizer()) GetSizer()->Fit(this);
  return true;
}

void RulesPanel::Init() {
  m_mainBook = nullptr;
  m_listPageSizer = nullptr;
  m_rulesList = nullptr;
  m_usageRowSizer = nullptr;
  m_usageLabel = nullptr;
  m_gearsButton = nullptr;
  m_editingPageSizer = nullptr;
  m_editingArea = nullptr;
  m_editingAreaSizer = nullptr;
  m_headingRowSizer = nullptr;
  m_negationLink = nullptr;
  m_criteriaPanel = nullptr;
  m_actionsSizer = nullptr;
  m_actionsPanel = nullptr;
  m_owner = nullptr;
  m_context = -1;
  m_lastShownRuleId = -1;
  m_dirty = false;
  // A value to hold until CreateControls() stores the ids returned by AppendItem.
  for (int& id : m_gearsIds) id = -99;
  m_outerContainer = nullptr;
  m_hadSelection = false;
  // Starts true so that the first idle event with the editor on screen sets the enabled state of
  // rows and link.
  m_refreshPending = true;
  // Unset means that nothing has been loaded yet. That differs from holding a null rule, which
  // means the rows were emptied because no rule is selected.
  m_currentRule.reset();
  m_nameSheet = nullptr;
}

wxBitmap RulesPanel::GetBitmapResource(const wxString& name) { return LookupBuiltInArtworkByFileName(name); }

void RulesPanel::CreateControls(const RuleRowPanelMakers& makers) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* bookRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(bookRow, 0, wxEXPAND | wxALL, 0);
  m_mainBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
  bookRow->Add(m_mainBook, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
  auto* gearsColumn = new wxBoxSizer(wxVERTICAL);
  bookRow->Add(gearsColumn, 0, wxTOP | wxBOTTOM, 8);
  m_gearsButton = new DropdownButton(&Halvorn::HalvornImagesArtworkEtc::GetIcon_RoughDraft_Standin_EditGears, this,
                                     ID_GEARS);
  gearsColumn->Add(m_gearsButton, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

  // Page 0: no rules yet.
  auto* noRulesPage = new wxPanel(m_mainBook, ID_NO_RULES_PAGE, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_NONE);
  auto* noRulesSizer = new wxBoxSizer(wxVERTICAL);
  noRulesPage->SetSizer(noRulesSizer);
  // This spacer and its twin at the end both stretch, which keeps the message centred vertically.
  noRulesSizer->Add(5, 5, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  auto* noRulesGrid = new wxFlexGridSizer(0, 2, 0, 10);
  noRulesSizer->Add(noRulesGrid, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  noRulesGrid->Add(new wxStaticBitmap(noRulesPage, wxID_STATIC, GetBitmapResource("icon_rules.png"),
                                      wxDefaultPosition, wxSize(68, 50)),
                   0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP, 4);
  auto* noRulesText = new wxStaticText(noRulesPage, wxID_STATIC, _("No rules have\nbeen created yet."));
  noRulesText->SetForegroundColour(wxColour(127, 127, 127));
  wxFont large = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  large.SetPointSize(large.GetPointSize() * 2);
  noRulesText->SetFont(large);
  noRulesGrid->Add(noRulesText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // Fills the cell under the icon, so that the hint falls into the second column below the large
  // text.
  noRulesGrid->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  noRulesGrid->Add(new wxStaticText(noRulesPage, wxID_STATIC, _("Click on Edit menu to create your first rule.")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
  noRulesSizer->Add(new wxBoxSizer(wxHORIZONTAL), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  noRulesSizer->Add(5, 5, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  m_mainBook->AddPage(noRulesPage, _("no rules found"));

  // Page 1: the list and the usage of its selected rule.
  auto* rulesPage =
      new wxPanel(m_mainBook, ID_RULES_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  m_listPageSizer = new wxBoxSizer(wxHORIZONTAL);
  rulesPage->SetSizer(m_listPageSizer);
  auto* listColumn = new wxBoxSizer(wxVERTICAL);
  m_listPageSizer->Add(listColumn, 1, wxLEFT | wxRIGHT, 5);
  m_rulesList = new QVListCtrlCheckableSimple(rulesPage, ID_RULES_LIST, wxDefaultPosition, wxSize(100, 100),
                                              wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
  listColumn->Add(m_rulesList, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 0);
  m_usageRowSizer = new wxBoxSizer(wxHORIZONTAL);
  listColumn->Add(m_usageRowSizer, 0, wxEXPAND | wxALL, 3);
  m_usageRowSizer->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_usageLabel = new wxStaticText(rulesPage, wxID_STATIC, _("Rule is used by 4 trials including this one."));
  m_usageLabel->SetForegroundColour(wxColour(64, 64, 64));
  m_usageRowSizer->Add(m_usageLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
  m_mainBook->AddPage(rulesPage, _("When rules exist"));

  // The editing book: page 0 holds the rows, page 1 only sizes the book.
  auto* editingBook =
      new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, ID_EDITING_BOOK, wxDefaultPosition, wxDefaultSize, 0);
  top->Add(editingBook, 1, wxEXPAND | wxALL, 0);
  auto* editingPage = new wxPanel(editingBook, 10082, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  m_editingPageSizer = new wxBoxSizer(wxVERTICAL);
  editingPage->SetSizer(m_editingPageSizer);
  m_editingArea = new wxScrolledWindow(editingPage, ID_EDITING_AREA, wxDefaultPosition, wxDefaultSize,
                                       wxVSCROLL | wxBORDER_NONE);
  // A scrolled window does not scroll until it has a scroll rate. One pixel per step lets
  // FitInside() match the height of the rows exactly.
  m_editingArea->SetScrollRate(1, 1);
  m_editingPageSizer->Add(m_editingArea, 1, wxEXPAND | wxALL, 0);
  m_editingAreaSizer = new wxBoxSizer(wxVERTICAL);
  m_editingArea->SetSizer(m_editingAreaSizer);

  m_headingRowSizer = new wxBoxSizer(wxHORIZONTAL);
  m_editingAreaSizer->Add(m_headingRowSizer, 0, wxEXPAND | wxALL, 0);
  m_headingRowSizer->Add(12, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
  m_headingRowSizer->Add(HeadingText(m_editingArea, _("If the following criteria ")), 0,
                         wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM, 2);
  // The address is left empty because the link serves as a switch; OnNegationLinkClicked handles
  // the click.
  m_negationLink = new wxHyperlinkCtrl(m_editingArea, ID_NEGATION_LINK, GetAreMetText(), wxEmptyString,
                                       wxDefaultPosition, wxDefaultSize,
                                       wxHL_ALIGN_LEFT | wxHL_CONTEXTMENU | wxBORDER_NONE);
  ColourRuleLink(m_negationLink);
  m_negationLink->SetFont(BoldFont());
  m_headingRowSizer->Add(m_negationLink, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM, 2);
  m_headingRowSizer->Add(HeadingText(m_editingArea, ":"), 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM, 2);
  m_headingRowSizer->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  // The row panels come from the makers passed in and are used through their interfaces, so this
  // class does not depend on the concrete panels.
  m_criteriaPanel = makers.criteria(m_owner, m_context, m_editingArea, ID_CRITERIA_PANEL,
                                    wxTAB_TRAVERSAL | wxBORDER_NONE);
  m_criteriaPanel->GetPanelWindow()->SetBackgroundColour(kRuleRowFrame);
  m_editingAreaSizer->Add(m_criteriaPanel->GetPanelWindow(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  auto* actionsHeading = new wxBoxSizer(wxHORIZONTAL);
  m_editingAreaSizer->Add(actionsHeading, 0, wxALL, 0);
  actionsHeading->Add(12, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
  actionsHeading->Add(HeadingText(m_editingArea, _("Perform the following actions:")), 0,
                      wxALIGN_CENTER_VERTICAL | wxALL, 2);

  m_actionsSizer = new wxBoxSizer(wxVERTICAL);
  m_editingAreaSizer->Add(m_actionsSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  m_actionsPanel = makers.actions(m_owner, m_context, m_editingArea, ID_ACTIONS_PANEL, wxTAB_TRAVERSAL | wxBORDER_NONE);
  m_actionsPanel->GetPanelWindow()->SetBackgroundColour(kRuleRowFrame);
  m_actionsSizer->Add(m_actionsPanel->GetPanelWindow(), 0, wxEXPAND | wxALL, 0);
  // Recomputes the scrollable size now that both row panels are in the sizer.
  m_editingArea->FitInside();
  LayOutAgainOnceShown(this);
  editingBook->AddPage(editingPage, _("not used! just a layout trick!"));

  auto* sizingPage = new wxPanel(editingBook, 10253, wxDefaultPosition, wxDefaultSize,
                                 wxTAB_TRAVERSAL | wxBORDER_SUNKEN);
  auto* sizingSizer = new wxBoxSizer(wxHORIZONTAL);
  sizingPage->SetSizer(sizingSizer);
  sizingSizer->Add(new wxStaticText(sizingPage, wxID_STATIC, _("padding")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  Interface_CriteriaRowsPanel* sizingPanel =
      makers.criteria(m_owner, 999, sizingPage, ID_SIZING_CRITERIA_PANEL, wxTAB_TRAVERSAL | wxBORDER_SUNKEN);
  sizingSizer->Add(sizingPanel->GetPanelWindow(), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  editingBook->AddPage(sizingPage, _("quorvel NEVER uses this tab"));
  // ChangeSelection, unlike SetSelection, sends no page-change events.
  editingBook->ChangeSelection(0);

  // The first rows are made before this panel becomes the outer container, so building them does
  // not report back to it.
  m_criteriaPanel->CreateInitialRows();
  m_criteriaPanel->SetOuterContainer(this);
  m_actionsPanel->CreateInitialRows();
  m_actionsPanel->SetOuterContainer(this);
  m_rulesList->InitColumns();
  // The first observer handles single clicks and needs to know whether the box was hit. The second
  // opens the rename sheet wherever the row was double-clicked.
  m_rulesList->SetLeftClickObservers([this](long row, bool onBox) { OnRuleListClick(row, onBox); },
                                     [this](long row, bool) { RuleWasDoubleClicked(static_cast<int>(row)); });
  m_rulesList->RequireSelection(true);

  const wxString parents = m_context == 2 ? "Blocks" : m_context == 4 ? "Trials" : "Parents";
  // The ids are kept because OnGearsMenuSelection recognises a pick by comparing against them, and
  // UpdateGearsMenuState enables items through them.
  m_gearsIds[Gears_Create] = m_gearsButton->AppendItem("Create Rule...");
  m_gearsIds[Gears_Delete] = m_gearsButton->AppendItem("Delete Rule");
  m_gearsIds[Gears_Rename] = m_gearsButton->AppendItem("Rename Rule...");
  m_gearsIds[Gears_MoveUp] = m_gearsButton->AppendItem("Move Up");
  m_gearsIds[Gears_MoveDown] = m_gearsButton->AppendItem("Move Down");
  m_gearsIds[Gears_Attach] = m_gearsButton->AppendItem(wxString::Format("Attach Rule To Multiple %s...", parents));
}

// Without an owner the panel counts as unlocked, so callers that go on to use the experiment still
// need one.
bool RulesPanel::IsLocked() const { return m_owner && m_owner->IsExperimentLocked(); }

QVExperiment* RulesPanel::Experiment() const { return m_owner ? m_owner->GetExperiment() : nullptr; }

// Ticks and usage are read from the copy being edited, not from the stored element. The result is
// null without an owner.
Interface_UsesRules* RulesPanel::WorkingCopyRules() const {
  return m_owner ? m_owner->GetWorkingCopyRulesInterface() : nullptr;
}

int RulesPanel::SelectedRow() const { return m_rulesList->GetSelection(); }

// Yields null when no listed row is selected, so callers must test the result.
QVRule* RulesPanel::SelectedRule() const {
  const int row = SelectedRow();
  return IsListedRow(row) ? m_rules[row] : nullptr;
}

void RulesPanel::EnableListAndGears(bool enable) {
  m_rulesList->Enable(enable);
  // Enabling the list after an edit must not bring the gears back in a locked experiment.
  m_gearsButton->Enable(enable && !IsLocked());
}

void RulesPanel::SelectAndShow(int row) {
  m_rulesList->SetSelection(row);
  // A selection of -1 is passed on to clear the list, but only an existing row can be scrolled
  // into view.
  if (row >= 0 && row < m_rulesList->GetCount()) m_rulesList->EnsureVisible(row);
}

// Refills the list and hands the experiment to both row panels. Forgetting the current rule and
// raising both flags makes the next synchronisation load the rows afresh, even if the same rule is
// selected.
void RulesPanel::RefreshFromExperiment(Interface_UsesRules*) {
  FillRulesList();
  m_dirty = true;
  m_criteriaPanel->SetExperiment(Experiment());
  m_actionsPanel->SetExperiment(Experiment());
  m_currentRule.reset();
  m_refreshPending = true;
}

// Rebuilds the list and m_rules from the experiment, ticks the rules used by the working copy, and
// picks the page with or without rules. Pointers and row numbers taken earlier have to be looked
// up again afterwards.
void RulesPanel::FillRulesList() {
  m_rulesList->Clear();
  m_rules.clear();
  QVExperiment* experiment = Experiment();
  Interface_UsesRules* workingCopy = WorkingCopyRules();
  if (experiment) {
    const QVElementsList* all = experiment->GetElementsOfType(QVElementType_Rule);
    for (int i = 0; all && i < all->GetCount(); ++i) {
      auto* rule = dynamic_cast<QVRule*>(all->GetAt(i));
      if (!rule) continue;
      // Rules used with blocks are listed in context 2, and rules owned by trials in context 4. In
      // any other context the list stays empty.
      const bool listed = rule->IsUsedWithBlocks() ? m_context == 2 : rule->GetOwnerKind() == QVElementType_Trial &&
                                                                          m_context == 4;
      if (!listed) continue;
      const long row = m_rulesList->Append(rule->GetName());
      // Pushed right after the row is appended, so that a row number is also the index into
      // m_rules. The rest of the class relies on this.
      m_rules.push_back(rule);
      m_rulesList->Check(static_cast<int>(row), workingCopy && workingCopy->ContainsThisRule(rule));
    }
  }
  // Prefers the first ticked rule: with ticks on rows 2 and 4, row 2 is selected. With no ticks
  // the first row is taken, and with no rules -1.
  int selected = m_rules.empty() ? -1 : 0;
  for (int row = 0; row < m_rulesList->GetCount(); ++row)
    if (m_rulesList->IsChecked(row)) {
      selected = row;
      break;
    }
  SelectAndShow(selected);
  // The working copy keeps its rules in the experiment's order, which may have changed since it
  // was last filled.
  if (workingCopy) workingCopy->ReorderRulesToMatchOrderingInOwnerExperiment();
  m_mainBook->ChangeSelection(m_rules.empty() ? 0 : 1);
  UpdateGearsMenuState();
}

// Enables the items that make sense for the selected row. With three rules and row 2 selected, 2 +
// 1 < 3 fails, so Move Down is off while Move Up is on.
void RulesPanel::UpdateGearsMenuState() {
  const int count = static_cast<int>(m_rules.size());
  const int selected = SelectedRow();
  m_gearsButton->EnableMenuId(m_gearsIds[Gears_MoveDown], count > 0 && selected + 1 < count);
  m_gearsButton->EnableMenuId(m_gearsIds[Gears_MoveUp], count > 0 && selected > 0);
  m_gearsButton->EnableMenuId(m_gearsIds[Gears_Delete], count > 0);
  m_gearsButton->EnableMenuId(m_gearsIds[Gears_Rename], count > 0);
  m_gearsButton->EnableMenuId(m_gearsIds[Gears_Attach], count > 0);
  m_gearsButton->EnableMenuId(m_gearsIds[Gears_Create], true);
  // Switches the button off when locked but does not switch it on; EnableListAndGears does that.
  if (IsLocked()) m_gearsButton->Enable(false);
}

// Counts the blocks or trials using the rule as if the working copy were already stored. If four
// trials use it, this one included, and its tick has just been removed, the result is 4 - 1 = 3.
int RulesPanel::CountElementsUsingRule(QVRule* rule) {
  QVExperiment* experiment = Experiment();
  if (!experiment || !rule) return 0;
  int count = 0;
  if (m_context == 2)
    count = experiment->HowManyBlocksUseThisRule(rule);
  else if (m_context == 4)
    count = experiment->HowManyTrialsUseThisRule(rule);
  else
    return 0;
  // The experiment counts the edited element as it was stored; what counts is its working copy.
  const Minimal_QVElement* original = m_owner->GetOriginalElement();
  if (original && original->IsUsing(rule)) --count;
  Interface_UsesRules* workingCopy = WorkingCopyRules();
  if (workingCopy && workingCopy->ContainsThisRule(rule)) ++count;
  return count;
}

wxString RulesPanel::UsageText(QVRule* rule) {
  const int count = CountElementsUsingRule(rule);
  const wxString format = m_context == 2   ? _("Rule is used by %d block")
                          : m_context == 4 ? _("Rule is used by %d trial")
                                           : _("CONTEXT ERROR. %d");
  wxString text = wxString::Format(format, count);
  // The plural is added before any suffix: 0 gives "0 trials", 1 gives "1 trial", and 3 with this
  // one ticked gives "Rule is used by 3 trials including this one."
  if (count != 1) text += "s";
  Interface_UsesRules* workingCopy = WorkingCopyRules();
  if (workingCopy && workingCopy->ContainsThisRule(rule)) {
    // A count of 1 together with a tick here means that the edited element is the sole user, so
    // the sentence is replaced instead of extended.
    if (count == 1)
      text = m_context == 2   ? _("Rule is used only by this block")
             : m_context == 4 ? _("Rule is used only by this trial")
                              : _("CONTEXT ERROR.");
    else
      text += _(" including this one");
  }
  return text + ".";
}

void RulesPanel::LoadRuleIntoRows(QVRule* rule) {
  // The rows receive a copy of the expression, so the rule keeps its criteria until
  // CommitCurrentEdits replaces them. The link and its sizer go along because the negation text
  // belongs to the loaded expression.
  m_criteriaPanel->LoadExpression(rule->GetCopyOfExpression(), Experiment(), m_negationLink, m_headingRowSizer);
  m_actionsPanel->LoadActionRows(rule->GetOrderFormsToShowActionsInGUI());
}

void RulesPanel::EmptyRows() {
  m_criteriaPanel->GotoNullState();
  m_actionsPanel->GotoNullState();
}

// Brings usage text and rows in line with the selection. It is called often and returns early when
// nothing has changed, so rows being edited are not reloaded over the user's input.
void RulesPanel::SyncToSelection() {
  // While the editor is off screen the flags stay raised, and the work is done by a later call.
  if (!m_owner || !m_owner->IsEditorShownOnScreen()) return;
  const int selected = SelectedRow();
  QVRule* rule = nullptr;
  wxString text;
  bool update = false;
  if (selected < 0) {
    // With rules in the list but none selected, nothing is updated and the previous rule stays in
    // the rows. They are emptied here only when the list itself is empty; OnIdle handles the lost
    // selection.
    update = m_rulesList->GetCount() == 0;
  } else if (!IsListedRow(selected)) {
    text = _("Error.");
    update = true;
  } else {
    rule = m_rules[selected];
    // m_dirty forces an update for the same rule, for example after a tick has changed its usage
    // count.
    if (rule->GetID() != m_lastShownRuleId || m_dirty) {
      text = UsageText(rule);
      update = true;
    }
    m_lastShownRuleId = rule->GetID();
  }
  if (!update) return;
  UpdateStaticTextLabelIfChanged(m_usageLabel, m_usageRowSizer, nullptr, text, kNoLabelWrapping);
  // Comparing the optional with the rule tells "nothing loaded yet" from "loaded with no rule", so
  // the first pass fills or empties the rows in either case.
  if (m_dirty || !m_currentRule || *m_currentRule != rule) {
    if (rule)
      LoadRuleIntoRows(rule);
    else
      EmptyRows();
    UpdateGearsMenuState();
  }
  // Cleared only after the rows are loaded, since the test above still needs it.
  m_dirty = false;
  m_currentRule = rule;
}

// Idle events come repeatedly, so the rows are enabled or disabled only when a refresh is pending
// or the presence of a selection has changed.
void RulesPanel::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (!m_owner || !m_owner->IsEditorShownOnScreen()) return;
  SyncToSelection();
  const bool hasSelection = SelectedRow() >= 0;
  if (m_refreshPending || hasSelection != m_hadSelection) {
    if (!hasSelection) EmptyRows();
    // A locked experiment's rules are shown, never edited.
    const bool editable = hasSelection && !IsLocked();
    m_criteriaPanel->SetRowsDisabled(!editable);
    m_actionsPanel->SetRowsDisabled(!editable);
    m_negationLink->Enable(editable);
    m_refreshPending = false;
  }
  m_hadSelection = hasSelection;
}

// Synchronises at once instead of waiting for idle time. Skip() lets other handlers see the event
// too.
void RulesPanel::OnListSelectionChanged(wxListEvent& event) {
  event.Skip();
  SyncToSelection();
}

// Creates the sheet on first use and keeps it for creating and renaming. Its parent is the
// top-level window, which destroys it along with its other children.
SheetDialogObjectNameOrRename* RulesPanel::NameSheet() {
  if (!m_nameSheet)
    m_nameSheet = new SheetDialogObjectNameOrRename(wxGetTopLevelParent(this), wxID_ANY, wxEmptyString,
                                                    wxDefaultPosition, wxDefaultSize, kSheetStyle);
  return m_nameSheet;
}

void RulesPanel::OnGearsMenuSelection(wxCommandEvent& event) {
  // The gears are disabled in a locked experiment; a pick that arrives all the same changes nothing.
  if (IsLocked()) return;
  // Makes sure m_nameSheet exists before the branches below use it.
  NameSheet();
  const int picked = event.GetInt();
  if (picked == m_gearsIds[Gears_Create]) {
    // A window-modal sheet returns immediately, so the rule is created later, in the callback run
    // on OK.
    m_nameSheet->ReinitializeWithData(wxEmptyString, _("Once created, a rule can be used with any trial."),
                                      [this] { OnNewRuleNameOK(); });
    m_nameSheet->ShowWindowModal();
  } else if (picked == m_gearsIds[Gears_Delete]) {
    const int row = SelectedRow();
    if (!IsListedRow(row)) {
      wxLogError(_("Rule deletion failed. No selected rule."));
    } else {
      // The deletion manager gets the rule's pointer, which must not be used once deletion
      // succeeds; FillRulesList then drops it from m_rules.
      QVDeletionMgr deletion(this, Experiment(), m_rules[row]);
      if (deletion.HandleDeletion(QVDeletionMgr::RemovalType_Element, true, true)) {
        FillRulesList();
        // The rows may still show the deleted rule.
        m_dirty = true;
        Experiment()->Modify(true);
      }
      // Keeps the selection at the same position. After row 1 of three is deleted, row 1 shows the
      // former row 2; after the last row is deleted, the selection made by FillRulesList stands.
      if (row < m_rulesList->GetCount()) SelectAndShow(row);
    }
  } else if (picked == m_gearsIds[Gears_Rename]) {
    QVRule* rule = SelectedRule();
    if (!rule)
      wxLogError(_("Rename failed. No selected rule."));
    else
      PrepareRenameSheet(rule);
  } else if (picked == m_gearsIds[Gears_MoveUp] || picked == m_gearsIds[Gears_MoveDown]) {
    MoveRuleWithinTheList(picked == m_gearsIds[Gears_MoveDown]);
  } else if (picked == m_gearsIds[Gears_Attach]) {
    OpenAttachToMultipleParentsDialog();
  }
  SyncToSelection();
}

void RulesPanel::PrepareRenameSheet(QVRule* rule) {
  NameSheet()->ReinitializeWithData(rule->GetName(), _("Changes made affect all trials using this rule."),
                                    [this] { OnRenameRuleOK(); });
  m_nameSheet->ShowWindowModal();
}

// Exchanges the selected rule with its neighbour in the list. Both rows are checked, so moving up
// from row 0, where the other row would be -1, is reported and changes nothing.
void RulesPanel::MoveRuleWithinTheList(bool down) {
  const int selected = SelectedRow();
  const int other = down ? selected + 1 : selected - 1;
  if (!IsListedRow(selected) || !IsListedRow(other)) {
    wxLogError(_("Problem exchanging rules at positions %d and %d."), selected, other);
    return;
  }
  // Only rules of one kind are listed: the two rules exchange places wherever they stand among all rules.
  Experiment()->GetElementsOfType(QVElementType_Rule)->ExchangeElementsByPointer(m_rules[selected], m_rules[other]);
  FillRulesList();
  // Refilling selects the first ticked rule, so the moved rule has to be selected again at its new
  // place.
  SelectAndShow(other);
  m_dirty = true;
  m_refreshPending = true;
  Experiment()->Modify(true);
}

// Creates the rule, ticks it for the edited element and stores the rows into it. An empty or
// duplicate name stops before anything is created.
void RulesPanel::OnNewRuleNameOK() {
  const wxString name = m_nameSheet->GetTrimmedName();
  if (name.empty()) {
    wxLogError(_("Empty name not allowed."));
    return;
  }
  QVExperiment* experiment = Experiment();
  if (!experiment->CheckElementName_ShowMessageIfDuplicate(QVElementType_Rule, name, nullptr)) return;
  const int ownerKind = m_context == 4 ? QVElementType_Trial : QVElementType_Block;
  QVRule* rule =
      QVRule::FactoryFunction_GetQVRule_AlreadyAddedToExperiment_v5(name, experiment, ownerKind, {}, false, false);
  experiment->Modify(true);
  FillRulesList();
  // The new rule is looked up by pointer, because its row depends on which rules this context
  // lists.
  int row = -1;
  for (size_t i = 0; i < m_rules.size(); ++i)
    if (m_rules[i] == rule) row = static_cast<int>(i);
  if (row >= 0) {
    m_rulesList->Check(row, true);
    // Checking the box is not enough: this call adds the rule to the working copy and informs the
    // attachment callback.
    RuleWasClicked(row, true);
    SelectAndShow(row);
    // CommitCurrentEdits below builds the rule's criteria and actions from the rows. They must
    // therefore show the new rule first, or another rule's contents would be stored in it.
    LoadRuleIntoRows(rule);
  } else {
    EmptyRows();
  }
  CommitCurrentEdits();
  m_dirty = true;
  m_refreshPending = true;
}

void RulesPanel::OnRenameRuleOK() {
  // An unchanged name ends here; otherwise the duplicate check could find the rule's own name.
  if (!m_nameSheet->NameHasChanged()) return;
  const wxString name = m_nameSheet->GetTrimmedName();
  if (name.empty()) {
    wxLogError(_("Empty name not allowed."));
    return;
  }
  if (!Experiment()->CheckElementName_ShowMessageIfDuplicate(QVElementType_Rule, name, nullptr)) return;
  // The row is read again now, because the sheet was open between the menu pick and this callback.
  const int row = SelectedRow();
  if (!IsListedRow(row)) {
    wxLogError(_("We lost the selected rule index in the midst of a rename."));
    return;
  }
  m_rules[row]->SetName(name);
  Experiment()->Modify(true);
  // Renaming does not alter the order, so changing one row's text is enough and the selection is
  // kept.
  m_rulesList->SetItemText(row, name);
  m_dirty = true;
  m_refreshPending = true;
}

// Clicks beside the box merely select, and the selection events deal with those. For a click on
// the box, the list already holds the new tick, which is passed on as the wanted state.
void RulesPanel::OnRuleListClick(long row, bool onBox) {
  if (!onBox) return;
  if (IsLocked()) {
    // The list has already flipped the box: put it back.
    m_rulesList->Check(static_cast<int>(row), !m_rulesList->IsChecked(static_cast<int>(row)));
    return;
  }
  RuleWasClicked(static_cast<int>(row), m_rulesList->IsChecked(static_cast<int>(row)));
}

// Attaches the rule to the working copy or removes it. It serves both clicks on a box and newly
// created rules, and expects the box to be set already.
void RulesPanel::RuleWasClicked(int row, bool ticked) {
  if (!IsListedRow(row)) {
    wxLogError(_("Click event does not match any known rule from the rules list."));
    return;
  }
  if (IsLocked()) return;
  QVRule* rule = m_rules[row];
  // The callback is optional and is told before the working copy changes.
  if (m_attachmentCallback) m_attachmentCallback(rule, ticked);
  if (Interface_UsesRules* workingCopy = WorkingCopyRules()) {
    if (ticked)
      workingCopy->AddChildRule(rule);
    else
      workingCopy->RemoveUsedRule(rule);
  }
  // The tick changes the usage count although the selected rule may be the same, so the update has
  // to be forced.
  m_dirty = true;
  m_refreshPending = true;
  SyncToSelection();
}

void RulesPanel::RuleWasDoubleClicked(int row) {
  if (!IsListedRow(row)) {
    wxLogError(_("Click event does not match any known rule from the rules list."));
    return;
  }
  if (IsLocked()) return;
  PrepareRenameSheet(m_rules[row]);
}

// Offers the rule to the elements of the edited element's own type, so a block sees blocks and a
// trial sees trials.
void RulesPanel::OpenAttachToMultipleParentsDialog() {
  QVRule* rule = SelectedRule();
  Minimal_QVElement* workingCopy = m_owner->GetWorkingCopy();
  if (!rule || !workingCopy || IsLocked()) return;
  auto* dialog = new MultipleParentRuleLinkDlg(
      Experiment()->GetElementsOfType(workingCopy->GetElementType()), rule,
      [this] { SortSelfOutAfterLinkingRuleToMultipleParents(); }, wxGetTopLevelParent(this), ID_ATTACH_DIALOG,
      _("Parameters"), wxDefaultPosition, wxDefaultSize, kSheetStyle);
  // The dialog lives on the heap because ShowWindowModal returns while it is still open; it is
  // destroyed after closing.
  DestroyAfterWindowModalClose(dialog);
  dialog->ShowWindowModal();
}

// The dialog works on stored elements, so the edited element's working copy is brought in line
// here. If the original now uses the rule, the copy gains it and the box is ticked; if not, both
// are undone.
void RulesPanel::SortSelfOutAfterLinkingRuleToMultipleParents() {
  const int row = SelectedRow();
  if (!IsListedRow(row)) {
    wxLogError(_("Unable to determine current focus in list."));
    return;
  }
  QVRule* rule = m_rules[row];
  const Minimal_QVElement* original = m_owner->GetOriginalElement();
  Interface_UsesRules* workingCopy = WorkingCopyRules();
  // A new element is in no list the dialog showed: its own tick stands.
  if (original && workingCopy) {
    if (original->IsUsing(rule)) {
      workingCopy->AddChildRule(rule);
      m_rulesList->Check(row, true);
    } else if (workingCopy->ContainsThisRule(rule)) {
      workingCopy->RemoveUsedRule(rule);
      m_rulesList->Check(row, false);
    }
  }
  m_dirty = true;
  SyncToSelection();
  m_rulesList->SetSelection(row);
}

void RulesPanel::OnSubpanelChanged(wxPanel*) {
  // Layout comes first because FitInside takes the scrollable size from the sizer, whose rows may
  // just have grown or shrunk.
  m_editingAreaSizer->Layout();
  m_editingArea->FitInside();
}

// Warns how many elements share the rule, then disables the list. The selection has to stay put
// during an edit, because CommitCurrentEdits writes the rows into whichever rule is selected at
// that time.
void RulesPanel::OnEditingStarted(wxString) {
  QVRule* rule = SelectedRule();
  const wxString message =
      rule ? wxString::Format(_("Changes made apply to all %d %s using this rule."), CountElementsUsingRule(rule),
                              m_context == 4 ? _("trials") : _("blocks"))
           : _("Selection anomaly error.");
  if (m_outerContainer) m_outerContainer->OnEditingStarted(message);
  EnableListAndGears(false);
}

void RulesPanel::CommitCurrentEdits() {
  // Done before the tests below, so the list becomes usable again even if nothing can be stored.
  EnableListAndGears(true);
  QVRule* rule = SelectedRule();
  if (IsLocked()) {
    // A locked experiment's rules stay as they are.
  } else if (!rule) {
    // Committed rows with no rule to take them would pass for stored.
    wxLogError(_("Unable to commit expression changes due to invalid rule index."));
  } else {
    // Both panels commit their rows before the predicate and the action list are built from them.
    m_criteriaPanel->CommitAllAndMarkModified();
    m_actionsPanel->CommitAllAndMarkModified();
    QVExperiment* experiment = Experiment();
    const wxString label = _("rule") + " \"" + rule->GetName() + "\"";
    rule->SetMetaTFPredicate(m_criteriaPanel->BuildMetaPredicate(experiment, label));
    const QVActionListPtr actions = m_actionsPanel->BuildActionList(experiment, label);
    // The criteria have been stored by this point, so a missing or empty action list holds back
    // the actions alone.
    if (actions && !actions->IsEmpty()) {
      rule->ReplaceActionsWithNewList(actions);
    } else {
      // The rule keeps the actions it had, and the rows show them.
      wxLogError(_("Error. Empty action list."));
      m_actionsPanel->LoadActionRows(rule->GetOrderFormsToShowActionsInGUI());
    }
  }
  if (Interface_UsesRules* workingCopy = WorkingCopyRules()) workingCopy->ReorderRulesToMatchOrderingInOwnerExperiment();
}

// Drops pending row edits in both panels and releases the list that OnEditingStarted disabled. The
// rule itself needs no undoing, as uncommitted rows have not been written to it.
void RulesPanel::DiscardUncommittedEdits() {
  EnableListAndGears(true);
  m_criteriaPanel->DiscardUncommittedChanges();
  m_actionsPanel->DiscardUncommittedChanges();
}

void RulesPanel::ClearAll() {
  m_rulesList->Clear();
  m_rules.clear();
  // Pending edits are dropped before the rows are emptied, which also enables the list again if an
  // edit was under way.
  DiscardUncommittedEdits();
  EmptyRows();
  m_currentRule.reset();
  m_refreshPending = true;
}

// The event is not skipped, so it counts as handled and the control does not try to open an
// address. The toggle changes the criteria panel; the rule gets the new state on commit.
void RulesPanel::OnNegationLinkClicked(wxHyperlinkEvent&) {
  if (m_negationLink->IsEnabled() && !IsLocked()) m_criteriaPanel->ToggleNegation();
}
