#include "GuiViewClasses/RulesCriteriaActions/EventFeedbackPanel.h"

#include "GuiViewClasses/DialogClasses/Interface_MasterQVObjectEditor.h"
#include "GuiViewClasses/RulesCriteriaActions/PanelForActionsRows.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowColours.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"
#include "UserInterface/UtilityClasses/LayoutOnceShown.h"

#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVFeedback.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

using Halvorn::HalvornChoiceBookWithHiddenCtrl;
using Quorvel::QVEvent;
using Quorvel::QVFeedback;
using Quorvel::QVFeedbackSet;

namespace {

constexpr int kStaticId = 5105;
constexpr int kEventHasTimeLimit = Quorvel::EndEvent_TimeLimit;
const wxColour kHeadingGrey(80, 80, 80);
const wxColour kEmptyStateGrey(127, 127, 127);
const wxColour kWarningRed(172, 0, 0);
const wxColour kHintFrameBlue(65, 143, 210);

wxStaticText* Heading(wxWindow* parent, const wxString& text) {
  auto* heading = new wxStaticText(parent, kStaticId, text);
  heading->SetForegroundColour(kHeadingGrey);
  wxFont bold = heading->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  heading->SetFont(bold);
  return heading;
}

wxStaticText* BigGreyText(wxWindow* parent, const wxString& text) {
  auto* label = new wxStaticText(parent, kStaticId, text);
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetPointSize(static_cast<int>(font.GetPointSize() * 2.2));
  label->SetFont(font);
  label->SetForegroundColour(kEmptyStateGrey);
  label->Wrap(250);
  return label;
}

bool IsWholeNumberText(const wxString& text) {
  for (wxUniChar c : text)
    if (!wxIsdigit(c)) return false;
  return true;
}

// Whole milliseconds of a text of digits; none gives 0, too many the largest.
int ReadMilliseconds(const wxString& digits) {
  long long value = 0;
  for (wxUniChar c : digits) {
    value = value * 10 + (static_cast<int>(c.GetValue()) - '0');
    if (value > 0x7fffffff) return 0x7fffffff;
  }
  return static_cast<int>(value);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(EventFeedbackPanel, wxPanel);

wxBEGIN_EVENT_TABLE(EventFeedbackPanel, wxPanel)
  EVT_LISTBOX(EventFeedbackPanel::ID_CONDITION_LIST, EventFeedbackPanel::OnConditionSelected)
  EVT_CHECKLISTBOX(EventFeedbackPanel::ID_CONDITION_LIST, EventFeedbackPanel::OnConditionToggled)
  EVT_UPDATE_UI(EventFeedbackPanel::ID_MOVE_UP, EventFeedbackPanel::OnUpdateMoveButtons)
  EVT_UPDATE_UI(EventFeedbackPanel::ID_MOVE_DOWN, EventFeedbackPanel::OnUpdateMoveButtons)
  EVT_BUTTON(EventFeedbackPanel::ID_MOVE_UP, EventFeedbackPanel::OnMoveConditionUp)
  EVT_BUTTON(EventFeedbackPanel::ID_MOVE_DOWN, EventFeedbackPanel::OnMoveConditionDown)
  EVT_CHECKBOX(EventFeedbackPanel::ID_HIDE_UNUSED, EventFeedbackPanel::OnHideUnusedToggled)
  EVT_TEXT(EventFeedbackPanel::ID_REACTION_TIME, EventFeedbackPanel::OnReactionTimeText)
  EVT_IDLE(EventFeedbackPanel::OnIdle)
wxEND_EVENT_TABLE()

EventFeedbackPanel::EventFeedbackPanel() { Init(); }

EventFeedbackPanel::EventFeedbackPanel(Quorvel::Interface_MasterQVObjectEditor* editor,
                                       Quorvel::QVExperiment* experiment, wxWindow* parent, wxWindowID id,
                                       const wxPoint& pos, const wxSize& size, long style) {
  Init();
  m_editor = editor;
  m_experiment = experiment;
  Create(parent, id, pos, size, style);

  m_actionRows->CreateInitialRows();
  m_actionRows->SetOuterContainer(this);
  m_actionRows->SetExperiment(m_editor ? m_editor->GetExperiment() : m_experiment);
  m_actionRows->SetRowsLive();
  m_actionRows->GotoNullState();
  m_actionRows->SetRowsDisabled(true);
  m_actionRowsDisabled = true;

  // Whole milliseconds only: no sign, exponent or decimal separator is typed.
  wxTextValidator digits(wxFILTER_NUMERIC | wxFILTER_EXCLUDE_LIST | wxFILTER_EXCLUDE_CHAR_LIST);
  wxArrayString excluded;
  for (const char* value : {"-", "+", "e", ",", "."}) excluded.Add(value);
  digits.SetExcludes(excluded);
  digits.SetCharExcludes("-+eE,.");
  m_reactionTime->SetValidator(digits);

  FillConditionList();
}

void EventFeedbackPanel::Init() {
  m_conditionList = nullptr;
  m_feedbackBook = nullptr;
  m_hintBook = nullptr;
  m_moveUp = nullptr;
  m_moveDown = nullptr;
  m_parameterBook = nullptr;
  m_reactionTimeSizer = nullptr;
  m_reactionTimeLabel = nullptr;
  m_reactionTime = nullptr;
  m_timeLimitWarning = nullptr;
  m_hideUnused = nullptr;
  m_timeLimitNotice = nullptr;
  m_actionsScroller = nullptr;
  m_actionsScrollerSizer = nullptr;
  m_actionRows = nullptr;
  m_editor = nullptr;
  m_experiment = nullptr;
  m_usedListed = 0;
  m_selectedIndex = -1;
  m_actionRowsDisabled = true;
  m_relayoutPending = false;
  m_rowsEdited = false;
}

bool EventFeedbackPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                long style) {
  if (!wxPanel::Create(parent, id, pos, size, style)) return false;
  LayOutAgainOnceShown(this);
  CreateControls();
  if (GetSizer()) GetSizer()->Fit(this);
  return true;
}

void EventFeedbackPanel::CreateControls() {
  auto* root = new wxBoxSizer(wxVERTICAL);
  SetSizer(root);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  root->Add(top, 0, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, 10);

  auto* left = new wxBoxSizer(wxVERTICAL);
  top->Add(left, 1, wxEXPAND | wxBOTTOM, 8);
  left->Add(15, 2);
  left->Add(Heading(this, _("If the selected condition is true:")), 0, wxLEFT | wxRIGHT, 8);
  m_conditionList = new wxCheckListBox(this, ID_CONDITION_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                       wxLB_SINGLE, wxDefaultValidator, "Feedback condition list");
  left->Add(m_conditionList, 1, wxEXPAND | wxALL, 5);

  auto* right = new wxBoxSizer(wxVERTICAL);
  top->Add(right, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  m_feedbackBook = new HalvornChoiceBookWithHiddenCtrl(this, ID_FEEDBACK_BOOK);
  right->Add(m_feedbackBook, 1, wxEXPAND | wxALL, 0);

  auto* none = new wxPanel(m_feedbackBook, 10147, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* noneSizer = new wxBoxSizer(wxVERTICAL);
  none->SetSizer(noneSizer);
  noneSizer->Add(15, 20, 0, wxALIGN_CENTER_HORIZONTAL);
  noneSizer->Add(new wxStaticBitmap(none, kStaticId, GetBitmapResource("icon_feedback.png")), 0,
                 wxALIGN_CENTER_HORIZONTAL);
  noneSizer->Add(BigGreyText(none, _("No feedbacks have")), 0, wxALIGN_CENTER_HORIZONTAL);
  noneSizer->Add(BigGreyText(none, _("been created.")), 0, wxALIGN_CENTER_HORIZONTAL);
  noneSizer->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL);
  noneSizer->Add(new wxStaticText(none, kStaticId,
                                  _("To use, turn on checkbox on the left \nfor the condition, then specify the\n"
                                    "actions you want for that condition.")),
                 0, wxALIGN_CENTER_HORIZONTAL);
  m_feedbackBook->AddPage(none, _("No feedbacks"));

  auto* have = new wxPanel(m_feedbackBook, 10007, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* haveSizer = new wxBoxSizer(wxVERTICAL);
  have->SetSizer(haveSizer);
  m_feedbackBook->AddPage(have, _("Have feedback(s)"));

  m_hintBook = new HalvornChoiceBookWithHiddenCtrl(have, ID_HINT_BOOK);
  haveSizer->Add(m_hintBook, 0, wxALL, 5);
  auto* onlyOne = new wxPanel(m_hintBook, 10124, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* onlyOneSizer = new wxBoxSizer(wxHORIZONTAL);
  onlyOne->SetSizer(onlyOneSizer);
  onlyOneSizer->Add(new wxStaticBitmap(onlyOne, kStaticId, GetBitmapResource("pic_leftward_arrow.png"),
                                       wxDefaultPosition, wxSize(13, 14)),
                    0, wxALIGN_CENTER_VERTICAL);
  auto* hintFrame = new wxPanel(onlyOne, 10087, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  hintFrame->SetBackgroundColour(kHintFrameBlue);
  auto* hintFrameSizer = new wxBoxSizer(wxVERTICAL);
  hintFrame->SetSizer(hintFrameSizer);
  auto* hintWhite = new wxPanel(hintFrame, 10091, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  hintWhite->SetBackgroundColour(*wxWHITE);
  hintFrameSizer->Add(hintWhite, 1, wxEXPAND | wxALL, 1);
  auto* hintWhiteSizer = new wxBoxSizer(wxVERTICAL);
  hintWhite->SetSizer(hintWhiteSizer);
  auto* hint = new wxStaticText(hintWhite, kStaticId,
                                _("The conditions that you select are automatically moved to the top of the list."));
  hint->Wrap(275);
  hintWhiteSizer->Add(hint, 0, wxALL, 5);
  onlyOneSizer->Add(hintFrame, 0, wxALIGN_CENTER_VERTICAL);
  m_hintBook->AddPage(onlyOne, _("Have only one condition"));

  auto* arrows = new wxPanel(m_hintBook, 10028, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* arrowsSizer = new wxBoxSizer(wxHORIZONTAL);
  arrows->SetSizer(arrowsSizer);
  arrowsSizer->Add(5, 5);
  m_moveUp = new wxBitmapButton(arrows, ID_MOVE_UP, GetBitmapResource("icon_lb_move_up_std.png"), wxDefaultPosition,
                                wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, "Move Condition Up");
  m_moveUp->SetBitmapDisabled(GetBitmapResource("icon_lb_move_up_disabled.png"));
  arrowsSizer->Add(m_moveUp);
  m_moveDown = new wxBitmapButton(arrows, ID_MOVE_DOWN, GetBitmapResource("icon_lb_move_dn_std.png"),
                                  wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator,
                                  "Move Condition Down");
  m_moveDown->SetBitmapDisabled(GetBitmapResource("icon_lb_move_dn_disabled.png"));
  m_moveDown->Enable(false);
  arrowsSizer->Add(m_moveDown);
  arrowsSizer->Add(5, 5);
  m_hintBook->AddPage(arrows, _("Move Up/Down Arrows"));

  m_parameterBook = new HalvornChoiceBookWithHiddenCtrl(have, ID_PARAMETER_BOOK);
  haveSizer->Add(m_parameterBook, 0, wxEXPAND | wxALL, 5);
  m_parameterBook->AddPage(new wxPanel(m_parameterBook, 10159), _("Blank, no parameter"));
  auto* reaction = new wxPanel(m_parameterBook, 10027, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* reactionBox = new wxStaticBoxSizer(wxHORIZONTAL, reaction, wxEmptyString);
  reaction->SetSizer(reactionBox);
  m_reactionTimeSizer = new wxBoxSizer(wxHORIZONTAL);
  reactionBox->Add(m_reactionTimeSizer, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_reactionTimeLabel = new wxStaticText(reactionBox->GetStaticBox(), ID_REACTION_TIME_LABEL, _("Reaction time:"));
  m_reactionTimeSizer->Add(m_reactionTimeLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  m_reactionTime = new wxTextCtrl(reactionBox->GetStaticBox(), ID_REACTION_TIME, "0", wxDefaultPosition,
                                  wxSize(75, -1));
  m_reactionTimeSizer->Add(m_reactionTime, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  m_reactionTimeSizer->Add(new wxStaticText(reactionBox->GetStaticBox(), kStaticId, _("milliseconds")), 0,
                           wxALIGN_CENTER_VERTICAL);
  m_parameterBook->AddPage(reaction, _("Reaction Time Parameter"));
  auto* warning = new wxPanel(m_parameterBook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* warningBox = new wxStaticBoxSizer(wxHORIZONTAL, warning, wxEmptyString);
  warning->SetSizer(warningBox);
  m_timeLimitWarning =
      new wxStaticText(warningBox->GetStaticBox(), kStaticId, _("Please set time limit using the Input tab."));
  m_timeLimitWarning->SetForegroundColour(kWarningRed);
  warningBox->Add(m_timeLimitWarning, 0, wxALL, 5);
  m_parameterBook->AddPage(warning, _("Time Limit Warning"));

  haveSizer->Add(5, 5, 1);
  m_hideUnused = new wxCheckBox(have, ID_HIDE_UNUSED, _("Hide unused conditions"), wxDefaultPosition, wxDefaultSize,
                                0, wxDefaultValidator, "Hide unused conditions checkbox");
  m_hideUnused->SetValue(false);
  haveSizer->Add(m_hideUnused, 0, wxALL, 4);

  m_timeLimitNotice = new wxPanel(have, ID_TIME_LIMIT_NOTICE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* noticeSizer = new wxBoxSizer(wxHORIZONTAL);
  m_timeLimitNotice->SetSizer(noticeSizer);
  noticeSizer->Add(new wxStaticBitmap(m_timeLimitNotice, kStaticId, GetBitmapResource("pic_rightward_arrow.png"),
                                      wxDefaultPosition, wxSize(13, 14)),
                   0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  auto* noticeLines = new wxBoxSizer(wxVERTICAL);
  noticeSizer->Add(noticeLines, 0, wxALIGN_CENTER_VERTICAL);
  noticeLines->Add(new wxStaticText(m_timeLimitNotice, kStaticId, _("No actions will happen until")));
  noticeLines->Add(new wxStaticText(m_timeLimitNotice, kStaticId, _("the event's time limit has elapsed.")));
  haveSizer->Add(m_timeLimitNotice, 0, wxALL, 4);

  auto* actions = new wxBoxSizer(wxVERTICAL);
  root->Add(actions, 1, wxEXPAND | wxALL, 5);
  auto* actionsHeading = new wxBoxSizer(wxHORIZONTAL);
  actions->Add(actionsHeading);
  actionsHeading->Add(12, 5);
  actionsHeading->Add(Heading(this, _("Perform the following actions:")));
  auto* actionsBook = new HalvornChoiceBookWithHiddenCtrl(this, ID_ACTIONS_BOOK);
  actions->Add(actionsBook, 1, wxEXPAND);

  m_actionsScroller = new wxScrolledWindow(actionsBook, ID_ACTIONS_SCROLLER, wxDefaultPosition, wxSize(100, 100),
                                           wxVSCROLL | wxNO_BORDER);
  m_actionsScroller->SetScrollRate(0, 1);
  m_actionsScrollerSizer = new wxBoxSizer(wxVERTICAL);
  m_actionsScroller->SetSizer(m_actionsScrollerSizer);
  m_actionRows = new PanelForActionsRows(m_editor, 5, m_actionsScroller, ID_ACTION_ROWS);
  m_actionRows->SetBackgroundColour(kRuleRowFrame);
  m_actionsScrollerSizer->Add(m_actionRows, 0, wxEXPAND);
  actionsBook->AddPage(m_actionsScroller, _("formatting trick. we do not USE this choice"));

  auto* sizingPage = new wxPanel(actionsBook, wxID_ANY);
  auto* sizingSizer = new wxBoxSizer(wxVERTICAL);
  sizingPage->SetSizer(sizingSizer);
  sizingSizer->Add(5, 5);
  sizingSizer->Add(new PanelForActionsRows(m_editor, 999, sizingPage));
  sizingSizer->Add(5, 5);
  actionsBook->AddPage(sizingPage, _("Tab"));
  actionsBook->SetSelectionKeepingFocus(0);
}

QVEvent* EventFeedbackPanel::WorkingEvent() const {
  return m_editor ? dynamic_cast<QVEvent*>(m_editor->GetWorkingCopy()) : nullptr;
}

QVFeedback* EventFeedbackPanel::FeedbackOfItem(int item) const {
  QVEvent* event = WorkingEvent();
  if (!event || item < 0 || item >= static_cast<int>(m_listed.size())) return nullptr;
  const ConditionEntry& entry = m_entries[m_listed[item].entry];
  return event->GetFeedbackSet().GetFeedbackByConditionTypeAndResponseId_CanReturnNull(entry.condition,
                                                                                      entry.responseId);
}

void EventFeedbackPanel::FillConditionList() {
  static const struct {
    int condition;
    const char* text;
  } kFixed[] = {
      {QVFeedback::Condition_Correct, "The response is correct"},
      {QVFeedback::Condition_Incorrect, "The response is not correct"},
      {QVFeedback::Condition_NoResponse, "There is no response after the event's time limit has elapsed"},
      {QVFeedback::Condition_TooSlow, "The reaction time is too slow"},
      {QVFeedback::Condition_TooQuick, "The reaction time is too quick"},
      {QVFeedback::Condition_Always, "Always, at the end of the event"},
      {QVFeedback::Condition_AnyResponse, "When there is a response"},
  };
  m_entries.clear();
  for (const auto& fixed : kFixed) {
    ConditionEntry entry;
    entry.name = wxGetTranslation(fixed.text);
    entry.condition = fixed.condition;
    m_entries.push_back(entry);
  }
  if (m_experiment) {
    for (const auto& [name, id] : m_experiment->GetResponsesSummaryInfoList()) {
      ConditionEntry entry;
      entry.name = wxString::Format("%s \"%s\"", _("When response is"), name);
      entry.condition = QVFeedback::Condition_SpecificResponse;
      entry.responseId = id;
      m_entries.push_back(entry);
    }
  }
  RefillConditionList(-1);
}

void EventFeedbackPanel::RefillConditionList(int entryToSelect) {
  // The items are rebuilt: nothing is selected until the list says so again.
  m_selectedIndex = -1;
  m_conditionList->Clear();
  m_listed.clear();
  m_usedListed = 0;
  QVEvent* event = WorkingEvent();
  if (!event) {
    for (ConditionEntry& entry : m_entries) entry.used = false;
  } else {
    QVFeedbackSet& set = event->GetFeedbackSet();
    for (ConditionEntry& entry : m_entries)
      entry.used = set.IsConditionWithThisResponseIdUsed(entry.condition, entry.responseId);
    for (int f = 0; f < set.Size(); ++f) {
      const QVFeedback& feedback = set[f];
      for (size_t e = 0; e < m_entries.size(); ++e) {
        if (m_entries[e].condition != feedback.condition || m_entries[e].responseId != feedback.GetResponseID())
          continue;
        wxString text;
        feedback.BuildString(text);
        const int item = m_conditionList->Append(text);
        m_listed.push_back({static_cast<int>(e), f});
        if (m_entries[e].used) m_conditionList->Check(item, true);
        ++m_usedListed;
        break;
      }
    }
  }
  if (!m_hideUnused->GetValue() || m_usedListed == 0) {
    for (size_t e = 0; e < m_entries.size(); ++e) {
      if (m_entries[e].used) continue;
      m_conditionList->Append(m_entries[e].name);
      m_listed.push_back({static_cast<int>(e), -1});
    }
  }
  if (!m_listed.empty()) {
    int select = entryToSelect < 0 ? 0 : wxNOT_FOUND;
    for (size_t i = 0; i < m_listed.size() && entryToSelect >= 0; ++i)
      if (m_listed[i].entry == entryToSelect) select = static_cast<int>(i);
    if (select != wxNOT_FOUND) m_conditionList->SetSelection(select);
  }
  m_feedbackBook->SetSelectionKeepingFocus(m_usedListed > 0 ? PAGE_HAVE_FEEDBACKS : PAGE_NO_FEEDBACKS);
  m_timeLimitNotice->Show(event && event->GetWhenToPresentFeedback() != 0 &&
                          event->GetEndEventOption(kEventHasTimeLimit));
  Layout();
  wxCommandEvent selected(wxEVT_LISTBOX, ID_CONDITION_LIST);
  OnConditionSelected(selected);
}

void EventFeedbackPanel::OnConditionSelected(wxCommandEvent&) {
  CommitActionsToFeedback(m_selectedIndex);
  const int selection = m_conditionList->GetSelection();
  m_selectedIndex = selection == wxNOT_FOUND ? -1 : selection;
  const int entry = m_selectedIndex >= 0 ? m_listed[m_selectedIndex].entry : -1;

  int usedEntries = 0;
  for (const ConditionEntry& e : m_entries) usedEntries += e.used;
  if (m_conditionList->GetCount() > 0) {
    if (usedEntries > 6 && m_selectedIndex >= 0)
      m_conditionList->EnsureVisible(m_selectedIndex >= 2 ? m_selectedIndex - 2 : m_selectedIndex);
    else
      m_conditionList->EnsureVisible(0);
  }

  QVFeedback* feedback = nullptr;
  if (entry >= 0) {
    feedback = FeedbackOfItem(m_selectedIndex);
    ShowParameterPageForCondition(m_entries[entry].condition, feedback);
  }
  if (feedback) {
    const Quorvel::QVActionListPtr& actions = feedback->GetActionList();
    m_actionRows->LoadActionRows(actions ? actions->GetOrderFormsToShowActionsInGUI()
                                         : boost::shared_ptr<std::vector<Quorvel::OrderFormForActionCreation>>(
                                               new std::vector<Quorvel::OrderFormForActionCreation>));
    m_actionRows->SetRowsDisabled(false);
    m_actionRowsDisabled = false;
  } else if (!m_actionRowsDisabled) {
    m_actionRows->GotoNullState();
    m_actionRows->SetRowsDisabled(true);
    m_actionRowsDisabled = true;
  }
  m_hintBook->SetSelectionKeepingFocus(PAGE_MOVE_ARROWS);
}

void EventFeedbackPanel::ShowParameterPageForCondition(int condition, QVFeedback* feedback) {
  m_reactionTime->Enable(feedback != nullptr);
  QVEvent* event = WorkingEvent();
  switch (condition) {
    case QVFeedback::Condition_NoResponse:
      m_parameterBook->SetSelectionKeepingFocus(event && event->GetEndEventOption(kEventHasTimeLimit)
                                                    ? PAGE_NO_PARAMETER
                                                    : PAGE_TIME_LIMIT_WARNING);
      break;
    case QVFeedback::Condition_TooSlow:
    case QVFeedback::Condition_TooQuick:
      if (feedback) {
        m_reactionTime->SetValue(wxString::Format("%d", feedback->reactionTimeMs));
        m_reactionTime->SetFocus();
        m_reactionTime->SelectAll();
      }
      m_parameterBook->SetSelectionKeepingFocus(PAGE_REACTION_TIME);
      m_reactionTimeLabel->SetLabel(_("Reaction Time:"));
      m_reactionTimeSizer->Layout();
      break;
    default:
      m_parameterBook->SetSelectionKeepingFocus(PAGE_NO_PARAMETER);
      break;
  }
}

void EventFeedbackPanel::OnConditionToggled(wxCommandEvent& event) {
  const int item = event.GetInt();
  QVEvent* working = WorkingEvent();
  if (!working || item < 0 || item >= static_cast<int>(m_listed.size())) return;
  CommitActionsToFeedback(m_selectedIndex);
  const int entryIndex = m_listed[item].entry;
  const ConditionEntry& entry = m_entries[entryIndex];
  QVFeedbackSet& set = working->GetFeedbackSet();
  const bool adding = !entry.used;
  if (entry.used) {
    if (!set.DeleteFeedbackViaCondTypeAndRespID(entry.condition, entry.responseId)) {
      m_conditionList->Check(item, true);
      return;
    }
  } else {
    set.AddFeedback(new QVFeedback(m_experiment, entry.condition, 0, entry.responseId));
  }
  // The click that toggled the item also selects the row under the mouse,
  // after this handler: the list is rebuilt once that has happened.
  CallAfter([this, entryIndex, adding] {
    RefillConditionList(entryIndex);
    // A feedback ticked on holds the action row it shows from the start.
    if (adding && m_selectedIndex >= 0 && m_listed[m_selectedIndex].entry == entryIndex)
      if (QVFeedback* added = FeedbackOfItem(m_selectedIndex))
        added->SetActionList(m_actionRows->BuildActionList(wxString()));
    QVEvent* event = WorkingEvent();
    const bool onlyOne = event && event->GetFeedbackSet().Size() == 1 && adding;
    m_hintBook->SetSelectionKeepingFocus(onlyOne ? PAGE_ONLY_ONE_CONDITION : PAGE_MOVE_ARROWS);
  });
}

void EventFeedbackPanel::OnUpdateMoveButtons(wxUpdateUIEvent& event) {
  const int i = m_conditionList->GetSelection();
  if (event.GetId() == ID_MOVE_UP)
    event.Enable(i > 0 && i < m_usedListed);
  else
    event.Enable(i >= 0 && i < m_usedListed - 1);
}

void EventFeedbackPanel::OnMoveConditionUp(wxCommandEvent&) {
  const int i = m_conditionList->GetSelection();
  if (i > 0 && i < m_usedListed) MoveCondition(-1);
}

void EventFeedbackPanel::OnMoveConditionDown(wxCommandEvent&) {
  const int i = m_conditionList->GetSelection();
  if (i >= 0 && i < m_usedListed - 1) MoveCondition(+1);
}

void EventFeedbackPanel::MoveCondition(int delta) {
  QVEvent* working = WorkingEvent();
  const int i = m_conditionList->GetSelection();
  if (!working || i == wxNOT_FOUND) return;
  CommitActionsToFeedback(m_selectedIndex);
  const int entry = m_listed[i].entry;
  working->GetFeedbackSet().ExchangeFeedbacks(m_listed[i + delta].feedbackIndex, m_listed[i].feedbackIndex);
  m_selectedIndex = -1;
  RefillConditionList(entry);
}

void EventFeedbackPanel::OnHideUnusedToggled(wxCommandEvent&) {
  CommitActionsToFeedback(m_selectedIndex);
  RefillConditionList(-1);
}

void EventFeedbackPanel::OnReactionTimeText(wxCommandEvent&) {
  if (m_selectedIndex < 0 || m_selectedIndex >= static_cast<int>(m_conditionList->GetCount())) return;
  QVFeedback* feedback = FeedbackOfItem(m_selectedIndex);
  if (!feedback) return;
  const wxString text = m_reactionTime->GetValue();
  // A pasted text that is no whole number is not taken: the field shows what is stored.
  if (!IsWholeNumberText(text)) {
    m_reactionTime->ChangeValue(wxString::Format("%d", feedback->reactionTimeMs));
    return;
  }
  feedback->reactionTimeMs = ReadMilliseconds(text);
  wxString itemText;
  feedback->BuildString(itemText);
  const bool checked = m_conditionList->IsChecked(m_selectedIndex);
  m_conditionList->SetString(m_selectedIndex, itemText);
  m_conditionList->Check(m_selectedIndex, checked);
}

void EventFeedbackPanel::OnSubpanelChanged(wxPanel*) {
  m_relayoutPending = true;
  // The rows announce from their own idle handler; make sure another idle follows.
  wxWakeUpIdle();
}

void EventFeedbackPanel::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (m_relayoutPending) {
    m_actionsScrollerSizer->Layout();
    m_actionsScroller->FitInside();
  }
  if (m_relayoutPending || m_rowsEdited) {
    CommitActionsToFeedback(m_selectedIndex);
    m_relayoutPending = false;
    m_rowsEdited = false;
  }
}

void EventFeedbackPanel::CommitActionsToFeedback(int item) {
  if (item < 0 || item >= static_cast<int>(m_conditionList->GetCount())) return;
  QVFeedback* feedback = FeedbackOfItem(item);
  // Loading a feedback's actions or laying them out is no edit of them.
  if (!feedback || !m_actionRows->HasUncommittedChanges()) return;
  m_actionRows->CommitAllAndMarkModified();
  feedback->SetActionList(m_actionRows->BuildActionList(wxString()));
}

wxBitmap EventFeedbackPanel::GetBitmapResource(const wxString& name) { return LookupBuiltInArtworkByFileName(name); }

wxIcon EventFeedbackPanel::GetIconResource(const wxString&) { return wxNullIcon; }
