/*
 * Builds the block editor in code and moves a block's settings between its controls and a QVBlock.
 * SetDialogValues fills the notebook pages from a block and GetDialogValues writes them back,
 * while the base class supplies the working copy and handles the common controls it is given. Rule
 * edits are a smaller cycle inside this one: starting one swaps the dialog's buttons for a rule
 * bar, and Apply or Cancel there swaps them back. The randomization controls, their explanation
 * and the Groups button all depend on each other, so a few helpers recompute them from the current
 * control states.
 */
#include "GuiViewClasses/DialogClasses/QVEditBlockDlg.h"

#include "GuiViewClasses/DialogClasses/BlockTrialEditorRules.h"
#include "GuiViewClasses/DialogClasses/DigitsOnlyValidator.h"
#include "GuiViewClasses/ListCtrlClasses/QVParticipantGroupsDlg.h"
#include "GuiViewClasses/MiscGui/BTEDlgHeadingPanelWithNote.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"
#include "UserInterface/UtilityClasses/WindowDestroyerAtScopeExit.h"

#include "QVRule.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <functional>

namespace Quorvel {

namespace {

const wxColour kNoteColour(80, 80, 80);
const wxColour kLightNoteColour(115, 115, 115);

// The parent owns the text, as with other wx child windows, so callers only need to place it in a
// sizer.
wxStaticText* Note(wxWindow* parent, int id, const wxString& text, const wxColour& colour = kNoteColour) {
  auto* note = new wxStaticText(parent, id, text);
  note->SetForegroundColour(colour);
  return note;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(QVEditBlockDlg, wxDialog);

wxBEGIN_EVENT_TABLE(QVEditBlockDlg, wxDialog)
  EVT_RADIOBUTTON(QVEditBlockDlg::ID_ALWAYS, QVEditBlockDlg::OnChangeWhenToRun_BLK_TRL)
  EVT_RADIOBUTTON(QVEditBlockDlg::ID_ONLY_IF, QVEditBlockDlg::OnChangeWhenToRun_BLK_TRL)
  EVT_HYPERLINK(QVEditBlockDlg::ID_ARE_MET, QVEditBlockDlg::OnAreMetLinkClicked)
  EVT_BUTTON(QVEditBlockDlg::ID_CANCEL_RULE_CHANGES, QVEditBlockDlg::OnCancelRuleChanges)
  EVT_BUTTON(QVEditBlockDlg::ID_APPLY, QVEditBlockDlg::OnApplyRuleChanges)
  EVT_CHOICE(QVEditBlockDlg::ID_TIME_UNIT, QVEditBlockDlg::OnTimeLimitUnitChanged)
  EVT_UPDATE_UI(QVEditBlockDlg::ID_GROUPS, QVEditBlockDlg::OnUpdateUIGroupsButton)
  EVT_BUTTON(QVEditBlockDlg::ID_GROUPS, QVEditBlockDlg::OnGroupsButton)
  EVT_CHECKBOX(QVEditBlockDlg::ID_RANDOMIZE_TRIALS, QVEditBlockDlg::OnRandomizeTrialsChecked)
  EVT_CHECKBOX(QVEditBlockDlg::ID_JUMBLE_LISTS, QVEditBlockDlg::OnJumbleListsChecked)
  EVT_NOTEBOOK_PAGE_CHANGING(QVEditBlockDlg::ID_NOTEBOOK, QVEditBlockDlg::OnNotebookPageChanging)
wxEND_EVENT_TABLE()

QVEditBlockDlg::QVEditBlockDlg() = default;

// The order matters: the window must exist before it can have children, and SetCommonControls
// passes on fields and buttons that CreateControls makes. The parent argument is ignored and the
// window is created without one.
QVEditBlockDlg::QVEditBlockDlg(wxWindow*, QVExperiment* experiment, bool preCreateOnly, wxWindow* ownerList,
                               bool creatingNew, bool keepInserting, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : QVEditElementBaseDlgNoXRCT(experiment, ownerList, creatingNew, keepInserting) {
  Create(nullptr, id, title, pos, size, style);
  CreateControls();
  GetSizer()->SetSizeHints(this);
  SetCommonControls(m_heading->GetNameField(), m_notebookCtrl, m_bars->GetOk(), m_bars->GetCancel(),
                    m_bars->GetOkNext(), m_bars->GetOkPrev(), m_bars->GetOkRow(), preCreateOnly);
  // Taken last, so that the minimum size allows for whatever the steps above did to the controls.
  SetMinSize(GetBestSize());
}

QVEditBlockDlg::~QVEditBlockDlg() {
  // m_bars is created near the end of CreateControls, so it tells a fully built dialog from one
  // made by the default constructor, which has no controls to clean up. The release is done here
  // because m_rules and m_whenToPresent are still usable in this body.
  if (m_bars) ReleaseWorkingCopy();
}

void QVEditBlockDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  m_heading = new BTEDlgHeadingPanelWithNote(_("Block"), 0, this, this, ID_HEADING);
  m_heading->GetNameField()->SetName("text_name");
  top->Add(m_heading, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

  m_notebookCtrl = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxBK_TOP, "notebook");
  top->Add(m_notebookCtrl, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

  // The ids are passed in so that the page's radio buttons and link match the entries in this
  // dialog's event table.
  m_whenToPresent = std::make_unique<WhenToPresentPage>(
      m_notebookCtrl, WhenToPresentIds{ID_WHEN_PAGE, ID_ALWAYS, ID_ONLY_IF, ID_ARE_MET}, _("Always present this block."),
      _("Present block only if the following criteria "), this, 1, this);
  m_notebookCtrl->AddPage(m_whenToPresent->GetPage(), _("When to Present"));
  m_notebookCtrl->AddPage(CreateRandomizePage(m_notebookCtrl), _("Randomize"));
  // Looping is the third page, index 2. OnNotebookPageChanging compares page indexes with
  // kLoopingPage, so adding or moving a page before this one means checking that constant.
  m_notebookCtrl->AddPage(CreateLoopingPage(m_notebookCtrl), _("Looping"));
  m_notebookCtrl->AddPage(CreateExtraActionsPage(m_notebookCtrl), _("Extra Actions"));
  m_rules = MakeElementRulesPage(this, 2, m_notebookCtrl, ID_RULES_PAGE, wxTAB_TRAVERSAL);
  // The callback holds a plain pointer to this dialog, so the rules page must not call it once the
  // dialog is gone.
  m_rules->SetRuleAttachmentCallback(
      std::bind(&QVEditBlockDlg::OnRuleAttachmentChanged, this, std::placeholders::_1,
                std::placeholders::_2));
  m_rules->SetOuterContainer(this);
  m_notebookCtrl->AddPage(m_rules->GetWindow(), _("Rules"));

  m_bars = std::make_unique<EditorButtonBars>(
      this, ButtonBarIds{ID_BAR_BOOK, 10259, ID_OK_PREV, ID_OK_NEXT, 10262, ID_RULE_MESSAGE, ID_CANCEL_RULE_CHANGES,
                         ID_APPLY});
  top->Add(m_bars->GetBook(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  // Comes last because the getters read check boxes and radio buttons that the page functions
  // create.
  InstallHeadingGetters();
}

wxPanel* QVEditBlockDlg::CreateRandomizePage(wxWindow* book) {
  auto* page = new wxPanel(book, ID_RANDOMIZE_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  page->SetSizer(row);
  row->Add(new wxStaticBitmap(page, 5105, LookupBuiltInArtworkByFileName("icon_randomize.png")), 0, wxALL, 25);
  auto* column = new wxBoxSizer(wxVERTICAL);
  row->Add(column, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);

  m_randomizeTrials = new wxCheckBox(page, ID_RANDOMIZE_TRIALS, _("Randomize the trials in this block"));
  m_randomizeTrials->SetToolTip(_("Turn this option on to randomize trials within this block"));
  column->Add(m_randomizeTrials, 0, wxBOTTOM, 5);
  m_jumbleLists = new wxCheckBox(page, ID_JUMBLE_LISTS, _("Randomize stimulus list items across trials"));
  column->Add(m_jumbleLists, 0, wxLEFT | wxBOTTOM, 25);

  // The book shows one of four texts, chosen by RandomizationExplanationPage. That function
  // returns a position, so the order of this table matters and the ids play no part in the choice.
  m_explanation = new Halvorn::HalvornChoiceBookWithHiddenCtrl(page, ID_EXPLANATION_BOOK);
  const struct {
    int id;
    const char* name;
    const char* text;
  } explanations[] = {
      {10099, "Both randomization checkboxes are Off",
       "Trials are not randomized. If a trial uses one or more stimulus lists, this will result in multiple "
       "presentations whose order is determined in the Trial Editor's List Access tab."},
      {10001, "Only first checkbox is On",
       "Trials are randomized. If a trial uses one or more stimulus lists, this will result in multiple presentations "
       "whose order is determined in the Trial Editor's List Access tab."},
      {10002, "Both randmization checkboxes are On", "Trials are randomized."},
      {10003, "Randomization conflict",
       "These randomization settings conflict with those in the Trial Editor's List Access tab for some of the "
       "trials."},
  };
  for (const auto& explanation : explanations) {
    auto* panel = new wxPanel(m_explanation, explanation.id);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(line);
    // Only the conflict text gets a warning icon in front of it.
    if (explanation.id == 10003)
      line->Add(new wxStaticBitmap(panel, 5105, LookupBuiltInArtworkByFileName("icon_warning_std.png")), 0,
                wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    // The table holds plain literals, so the text is translated here, at run time. Wrapping has to
    // follow, since the translated text decides where the lines break.
    wxStaticText* text = Note(panel, 5105, wxGetTranslation(explanation.text), kLightNoteColour);
    text->Wrap(575);
    line->Add(text, 1, wxALIGN_CENTER_VERTICAL, 0);
    m_explanation->AddPage(panel, explanation.name, false);
  }
  column->Add(m_explanation, 0, wxEXPAND | wxBOTTOM, 10);

  auto* groupRow = new wxBoxSizer(wxHORIZONTAL);
  column->Add(groupRow, 0, wxEXPAND, 0);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, page, _("When to Randomize:"));
  groupRow->Add(box, 0, wxALIGN_TOP, 0);
  // Controls laid out by a static box sizer should be children of the box itself and not of the
  // page around it.
  wxWindow* boxWindow = box->GetStaticBox();
  // Makes a radio button and puts it straight into the box, so the order of the calls is the order
  // on screen. Only the first call passes wxRB_GROUP: it starts the group, and the later buttons
  // join it.
  auto option = [box, boxWindow](int id, const wxString& label, const wxString& tip, long style = 0) {
    auto* radio = new wxRadioButton(boxWindow, id, label, wxDefaultPosition, wxDefaultSize, style);
    radio->SetToolTip(tip);
    box->Add(radio, 0, wxALL, 3);
    return radio;
  };
  auto note = [box, boxWindow](int id, const wxString& text) {
    box->Add(Note(boxWindow, id, text, kLightNoteColour), 0, wxLEFT | wxBOTTOM, 24);
  };
  wxRadioButton* oncePerRun = option(ID_ONCE_PER_RUN, _("Only once per experiment run"),
                                     _("Trials will be randomized every time you run the experiment"), wxRB_GROUP);
  note(5105, _("The same randomized sequence will be used if block is repeated"));
  wxRadioButton* everyTime = option(
      ID_EVERY_PRESENTATION, _("Every time the block is presented"),
      _("Trials will be randomized every time the block is presented.  This is the same as \"Once per group of "
        "participants\" unless a conditional branching action forces the block to be presented again."));
  note(10058, _("Trials will be randomized again if the block is repeated due to a rule or looping"));
  wxRadioButton* oncePerGroup = option(
      ID_ONCE_PER_GROUP, _("Once per group of participants"),
      _("Trials are randomized only once per group.  All participants in the same group will see trials in the same "
        "randomized order."));
  // Pairs each button with the code stored in the block, so that loading and saving deal in codes
  // and the buttons can be reordered without changing stored settings.
  m_whenToRandomize.Add(oncePerRun, WhenToRandomize_OncePerRun);
  m_whenToRandomize.Add(everyTime, WhenToRandomize_EveryPresentation);
  m_whenToRandomize.Add(oncePerGroup, WhenToRandomize_OncePerGroup);
  m_whenToRandomize.Close(boxWindow);
  note(10060, _("Trial presentation will be in the same order for all participants\nwithin a group"));
  m_groups = new wxButton(page, ID_GROUPS, _("Groups..."));
  groupRow->Add(m_groups, 0, wxALIGN_BOTTOM | wxLEFT | wxRIGHT, 20);
  // A new check box is off, so the controls that depend on it start disabled too. This must follow
  // the creation of the Groups button and the radio buttons, which it touches; SetDialogValues
  // later applies the block's own setting.
  EnableRandomizationControls(false);
  return page;
}

wxPanel* QVEditBlockDlg::CreateLoopingPage(wxWindow* book) {
  auto* page = new wxPanel(book, ID_LOOPING_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  page->SetSizer(row);
  row->Add(new wxStaticBitmap(page, 5105, LookupBuiltInArtworkByFileName("icon_looping.png")), 0, wxALL, 25);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, page, _("Looping:"));
  row->Add(box, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
  wxWindow* boxWindow = box->GetStaticBox();
  auto* once = new wxRadioButton(boxWindow, ID_NO_LOOPING, _("No looping, present trials only once"),
                                 wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  box->Add(once, 0, wxALL, 3);
  auto* countRow = new wxBoxSizer(wxHORIZONTAL);
  box->Add(countRow, 0, wxALL, 3);
  auto* nTimes = new wxRadioButton(boxWindow, ID_LOOP_N_TIMES, _("Present trials in this block"));
  countRow->Add(nTimes, 0, wxALIGN_CENTER_VERTICAL, 0);
  // The range starts at 2 because presenting the trials once is what the first radio button means.
  m_loopCount = new wxSpinCtrl(boxWindow, ID_LOOP_COUNT, "2", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 2,
                               5000, 2);
  countRow->Add(m_loopCount, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  countRow->Add(new wxStaticText(boxWindow, 5105, _("times")), 0, wxALIGN_CENTER_VERTICAL, 0);
  auto* forever = new wxRadioButton(boxWindow, ID_LOOP_FOREVER, _("Keep presenting trials in this block forever"));
  box->Add(forever, 0, wxALL, 3);
  // As with the randomize options, the block stores these codes and not button positions. The
  // count is kept separately in m_loopCount, whichever button is on.
  m_looping.Add(once, BlockLooping_None);
  m_looping.Add(nTimes, BlockLooping_NTimes);
  m_looping.Add(forever, BlockLooping_Forever);
  m_looping.Close(boxWindow);
  box->Add(Note(boxWindow, 5105,
                _("Quorvel will exit this block automatically when no more trials can be\npresented, e.g. due to "
                  "criteria at the trial level, or rules at the trial or\nblock levels.")),
           0, wxLEFT | wxBOTTOM, 24);
  return page;
}

wxPanel* QVEditBlockDlg::CreateExtraActionsPage(wxWindow* book) {
  auto* page = new wxPanel(book, ID_EXTRA_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* column = new wxBoxSizer(wxVERTICAL);
  // The check box and the field are handed back through reference parameters, which lets one
  // lambda fill three pairs of members. The returned row lets the caller add what follows the
  // number: a unit choice for the time limit, a label for the other two.
  page->SetSizer(column);
  // A check box and its number field open each row; the caller ends it.
  auto limitRow = [page, column](int rowFlags, int onId, const wxString& label, wxCheckBox*& on, int fieldId,
                                 int width, const char* value, wxTextCtrl*& field) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, rowFlags, 12);
    on = new wxCheckBox(page, onId, label);
    row->Add(on, 0, wxALIGN_CENTER_VERTICAL, 0);
    field = new wxTextCtrl(page, fieldId, value, wxDefaultPosition, wxSize(width, -1));
    field->SetValidator(DigitsOnlyValidator());
    row->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    return row;
  };
  auto noteAndLine = [page, column](const wxString& note) {
    column->Add(Note(page, 5105, note), 0, wxLEFT | wxTOP, 34);
    column->Add(new wxStaticLine(page, 5105), 0, wxEXPAND | wxALL, 12);
  };

  // Only this first row asks for a top border; the later ones get their gap from the separator
  // line above them.
  wxSizer* timeRow = limitRow(wxLEFT | wxRIGHT | wxTOP, ID_TIME_LIMIT_ON, _("Stop presenting trials past"),
                              m_timeLimitOn, ID_TIME_LIMIT, 50, "20", m_timeLimit);
  // TimeLimitUnit_Seconds and TimeLimitUnit_Milliseconds are used directly as positions in this
  // choice, so the strings must stay in the order of those constants.
  const wxString units[] = {_("seconds"), _("milliseconds")};
  m_timeUnit = new wxChoice(page, ID_TIME_UNIT, wxDefaultPosition, wxDefaultSize, 2, units);
  m_timeUnit->SetSelection(TimeLimitUnit_Seconds);
  timeRow->Add(m_timeUnit, 0, wxALIGN_CENTER_VERTICAL, 0);
  noteAndLine(_("Quorvel will not interrupt a trial in progress, but will stop presenting\nnew trials after the time "
                "period has elapsed."));

  limitRow(wxLEFT | wxRIGHT, ID_TRIAL_LIMIT_ON, _("Present a maximum of"), m_trialLimitOn, ID_TRIAL_LIMIT, 40, "20",
           m_trialLimit)
      ->Add(new wxStaticText(page, 5105, _("trials")), 0, wxALIGN_CENTER_VERTICAL, 0);
  noteAndLine(_("This count does not include trials that may be presented\nagain due to feedback."));

  limitRow(wxLEFT | wxRIGHT, ID_PAUSE_ON, _("Pause experiment every"), m_pauseOn, ID_PAUSE_EVERY, 40, "50",
           m_pauseEvery)
      ->Add(new wxStaticText(page, 5105, _("trials with message:")), 0, wxALIGN_CENTER_VERTICAL, 0);
  m_pauseMessage = new wxTextCtrl(page, ID_PAUSE_MESSAGE,
                                  _("Please take a break.\nPress any key when you are ready to continue."),
                                  wxDefaultPosition, wxSize(-1, 60), wxTE_MULTILINE | wxTE_WORDWRAP);
  column->Add(m_pauseMessage, 0, wxEXPAND | wxALL, 35);
  return page;
}

// The heading calls these functions whenever it needs a value, so it reads the live controls and
// the working copy and nothing has to be pushed to it. The two counts give an empty string while
// there is no working copy.
void QVEditBlockDlg::InstallHeadingGetters() {
  m_heading->SetRandomizationGetter([this] { return m_randomizeTrials->GetValue(); });
  m_heading->SetLoopingGetter([this] { return !m_looping.IsOn(BlockLooping_None); });
  m_heading->SetChildCountGetter(
      [this] { return WorkingCopy() ? wxString::Format("%d", WorkingCopy()->GetNumberOfUsedTrials()) : wxString(); },
      1);
  m_heading->SetRulesCountGetter(
      [this] { return WorkingCopy() ? wxString::Format("%d", WorkingCopy()->GetNumberOfUsedRules()) : wxString(); });
}

// Writes the controls into the block. The base class goes first and its verdict on the name is
// what the caller gets back, but the other settings are stored even when the name is refused.
// Callers must therefore not take false to mean that the block is unchanged.
bool QVEditBlockDlg::GetDialogValues(QVBlock* block) {
  const bool nameAccepted = QVEditElementBaseDlgNoXRCT::GetDialogValues(block);
  // The rule bar is up only while a rule edit is neither applied nor cancelled. Reaching this
  // point in that state is logged, and storing goes on.
  if (m_bars->IsRuleBarShown()) wxLogError("Window is closing prematurely.");
  // Built after the base call, so that the label uses the block's name as that call left it.
  const wxString expressionName = wxString::Format("block \"%s\"", block->GetName());
  m_heading->TransferNoteToElement(block);
  block->ReplaceWhenToPresentExpression(m_whenToPresent->Store(GetExperiment(), expressionName));
  // The number is passed along even when its check box is off, and likewise for the trial limit
  // and the pause. The dialog and QVBlock have separate unit constants, so they are mapped here
  // and back again in SetDialogValues.
  block->SetTimeLimitExtraActionSettings(
      m_timeLimitOn->GetValue(), ReadLeadingNumber(m_timeLimit->GetValue()),
      m_timeUnit->GetSelection() == TimeLimitUnit_Milliseconds ? QVBlock::Units_Milliseconds : QVBlock::Units_Seconds);
  block->SetTrialLimitExtraActionSettings(m_trialLimitOn->GetValue(), ReadLeadingNumber(m_trialLimit->GetValue()));
  block->SetPauseExtraActionSettings(m_pauseOn->GetValue(), ReadLeadingNumber(m_pauseEvery->GetValue()),
                                     m_pauseMessage->GetValue());
  block->SetRandomizationFlag(m_randomizeTrials->GetValue());
  block->SetJumbleStimListsTogether(m_jumbleLists->GetValue());
  block->SetWhenToRandomizeParam(m_whenToRandomize.Code());
  block->m_LoopingCode = m_looping.Code();
  block->m_LoopCount = m_loopCount->GetValue();
  return nameAccepted;
}

// Fills the controls from the block. ChangeValue is used for the text fields because, unlike
// SetValue, it sends no text event, so loading doesn't look like typing. The steps that derive one
// control's state from others come after the values they read.
void QVEditBlockDlg::SetDialogValues(QVBlock* block) {
  QVEditElementBaseDlgNoXRCT::SetDialogValues(block);
  QVExperiment* experiment = GetExperiment();
  m_whenToPresent->Load(block->GetCopyOfExpressionOrElseNull(experiment), experiment);
  m_rules->RefreshFromExperiment(block);

  // These two variables are reused for the time limit, the trial limit and the pause, so each
  // group must be copied into its controls before the next getter overwrites them.
  bool on = false;
  unsigned value = 0;
  QVBlock::TimeLimitExtraActionUnits units = QVBlock::Units_Seconds;
  block->GetTimeLimitExtraActionSettings(on, value, units);
  m_timeLimitOn->SetValue(on);
  m_timeLimit->ChangeValue(FormatFieldNumber(value));
  // Must match the choice set on the next line, since OnTimeLimitUnitChanged compares the two to
  // see whether the number needs converting.
  m_rememberedTimeUnit = units == QVBlock::Units_Milliseconds ? TimeLimitUnit_Milliseconds : TimeLimitUnit_Seconds;
  m_timeUnit->SetSelection(m_rememberedTimeUnit);
  block->GetTrialLimitExtraActionSettings(on, value);
  m_trialLimitOn->SetValue(on);
  m_trialLimit->ChangeValue(FormatFieldNumber(value));
  wxString message;
  block->GetPauseExtraActionSettings(on, value, message);
  m_pauseOn->SetValue(on);
  m_pauseEvery->ChangeValue(FormatFieldNumber(value));
  m_pauseMessage->ChangeValue(message);

  m_randomizeTrials->SetValue(block->GetRandomizationFlag());
  m_jumbleLists->SetValue(block->GetListJumblingSetting());
  m_whenToRandomize.Select(block->GetWhenToRandomizeParam());
  EnableRandomizationControls(block->GetRandomizationFlag());
  // Cleared first so that no trials of a block loaded earlier remain; even one leftover entry
  // would change the explanation chosen below.
  m_trialsUsingListAccessRandomization.clear();
  block->GetListOfTrialsUsingListAccessRandomization(m_trialsUsingListAccessRandomization);
  RefreshRandomizationExplanation();

  m_looping.Select(block->m_LoopingCode);
  m_loopCount->SetValue(block->m_LoopCount);

  // The handler ignores its event, so an empty one is enough to bring the criteria area in line
  // with the radio button just loaded.
  wxCommandEvent none;
  OnChangeWhenToRun_BLK_TRL(none);
  Layout();
}

// Needs a working copy, as both reads go through it.
void QVEditBlockDlg::SetDerivedDialogValues() {
  m_heading->SetNameAndNote(WorkingCopy()->GetName(), WorkingCopy()->GetNotes());
  m_heading->SetFocus();
}

// Drops what the dialog holds about the block: the trial list, the rules and the criteria. Showing
// the normal buttons ends a rule edit that is still open, and it reads the name field, so the
// heading must still exist when this runs.
void QVEditBlockDlg::CleanUpBeforeDestruction() {
  m_trialsUsingListAccessRandomization.clear();
  ShowDialogButtonsBar();
  m_rules->ClearAll();
  m_whenToPresent->CleanUp();
}

// Only the criteria window needs refitting when its content changes; a notice about another panel
// is ignored.
void QVEditBlockDlg::OnSubpanelChanged(wxPanel* subpanel) {
  if (subpanel == m_whenToPresent->GetCriteriaWindow()) m_whenToPresent->FitCriteria();
}

// The rule bar stays up until OnCancelRuleChanges, OnApplyRuleChanges or the cleanup brings the
// normal buttons back.
void QVEditBlockDlg::OnEditingStarted(wxString text) { m_bars->ShowRuleBar(text); }

// Groups matter only when trials are randomized once per group, so that button needs both
// conditions: with randomizing on but "Only once per experiment run" chosen, the radio buttons are
// enabled and Groups is not.
void QVEditBlockDlg::EnableRandomizationControls(bool on) {
  m_whenToRandomize.Enable(on);
  m_jumbleLists->Enable(on);
  m_groups->Enable(on && m_whenToRandomize.IsOn(WhenToRandomize_OncePerGroup));
}

// The choice depends on both check boxes and on whether some trial uses list access randomization,
// so this must be called after a change to one of the three.
void QVEditBlockDlg::RefreshRandomizationExplanation() {
  m_explanation->SetSelectionKeepingFocus(static_cast<size_t>(RandomizationExplanationPage(
      m_randomizeTrials->GetValue(), m_jumbleLists->GetValue(), !m_trialsUsingListAccessRandomization.empty())));
}

// The name is tested each time the buttons return, because it may have been edited or blanked
// while the rule bar covered them.
void QVEditBlockDlg::ShowDialogButtonsBar() { m_bars->ShowDialogButtons(IsNonBlankName(m_heading->GetNameField()->GetValue())); }

void QVEditBlockDlg::OnChangeWhenToRun_BLK_TRL(wxCommandEvent&) { m_whenToPresent->ApplyWhenToRunChoice(); }

void QVEditBlockDlg::OnAreMetLinkClicked(wxHyperlinkEvent&) { m_whenToPresent->ToggleNegation(); }

// Ends the rule edit only; the dialog stays open and changes on the other pages are kept.
void QVEditBlockDlg::OnCancelRuleChanges(wxCommandEvent&) {
  ShowDialogButtonsBar();
  m_rules->DiscardUncommittedEdits();
}

void QVEditBlockDlg::OnApplyRuleChanges(wxCommandEvent&) {
  ShowDialogButtonsBar();
  m_rules->CommitCurrentEdits();
}

void QVEditBlockDlg::OnTimeLimitUnitChanged(wxCommandEvent&) {
  const int unit = m_timeUnit->GetSelection();
  // A choice event can arrive when the same unit is picked again, and converting then would change
  // a number that is already right. With 20 in the field and seconds remembered, picking
  // milliseconds converts the 20; picking milliseconds once more returns here.
  if (unit == m_rememberedTimeUnit) return;
  m_timeLimit->ChangeValue(FormatFieldNumber(ConvertTimeLimit(ReadLeadingNumber(m_timeLimit->GetValue()), unit)));
  m_rememberedTimeUnit = unit;
}

// Picking one of the three "When to Randomize" buttons has no handler of its own, so this regular
// update is what enables or disables Groups after such a click. The condition must stay the same
// as in EnableRandomizationControls, or the two would undo each other.
void QVEditBlockDlg::OnUpdateUIGroupsButton(wxUpdateUIEvent& event) {
  event.Enable(m_randomizeTrials->GetValue() && m_whenToRandomize.IsOn(WhenToRandomize_OncePerGroup));
}

void QVEditBlockDlg::OnGroupsButton(wxCommandEvent&) {
  auto* groups = new QVParticipantGroupsDlg(this, GetExperiment());
  // Set up before the modal call, so that the window is destroyed however this function is left.
  // The result of ShowModal isn't used, as nothing in the block depends on it.
  WindowDestroyerAtScopeExit destroyer(groups);
  groups->ShowModal();
}

void QVEditBlockDlg::OnRandomizeTrialsChecked(wxCommandEvent&) {
  EnableRandomizationControls(m_randomizeTrials->GetValue());
  RefreshRandomizationExplanation();
}

// The list check box has no dependent controls, so only the explanation has to follow.
void QVEditBlockDlg::OnJumbleListsChecked(wxCommandEvent&) { RefreshRandomizationExplanation(); }

// Connects the spin handler for the looping page and disconnects it otherwise. m_spinConnected
// records the present state, so the handler is never bound twice, which would run it twice for one
// change, and never unbound when it isn't there.
void QVEditBlockDlg::OnNotebookPageChanging(wxBookCtrlEvent& event) {
  event.Skip();
  const bool looping = event.GetSelection() == kLoopingPage;
  if (looping == m_spinConnected) return;
  if (looping)
    m_loopCount->Bind(wxEVT_SPINCTRL, &QVEditBlockDlg::OnLoopCountSpin, this);
  else
    m_loopCount->Unbind(wxEVT_SPINCTRL, &QVEditBlockDlg::OnLoopCountSpin, this);
  m_spinConnected = looping;
}

// Changing the count implies a wish to loop that many times, so the matching radio button is
// selected for the user. Without this, a count could be set while "No looping" stayed on and was
// stored.
void QVEditBlockDlg::OnLoopCountSpin(wxSpinEvent& event) {
  event.Skip();
  m_looping.Select(BlockLooping_NTimes);
}

}  // namespace Quorvel
