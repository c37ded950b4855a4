/*
 * Runs the dialog that edits one event: it builds the pages around the plug-ins' own panels, loads
 * a working copy into the controls and gathers the controls back when the edit is committed. The
 * constructor builds and binds, SetDialogValues loads, and GetDialogValues saves. Between those
 * two, handlers write the stimulus list, end options, tag set and score types straight to the
 * working copy, and RefreshCorrectResponses redraws the response controls from it. The working
 * copy is thus the shared state, so a handler has to update it before it asks for a redraw. One
 * index, m_currentType, picks the plug-in's entry, panel and page record together.
 */
#include "GuiViewClasses/DialogClasses/QVEditEventDlg.h"

#include "GuiViewClasses/DialogClasses/DigitsOnlyValidator.h"
#include "GuiViewClasses/DialogClasses/EventEditorRules.h"
#include "GuiViewClasses/DialogClasses/QVEventPlugInPage.h"
#include "GuiViewClasses/DialogClasses/participantinputdlg.h"
#include "GuiViewClasses/ListCtrlClasses/QVListCtrlResponses.h"
#include "GuiViewClasses/ListCtrlClasses/QVManageAllTagSetsDlg.h"
#include "GuiViewClasses/MiscGui/BTEDlgHeadingPanelWithNote.h"
#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "GuiViewClasses/MiscGui/QVTagsGrid.h"
#include "GuiViewClasses/RulesCriteriaActions/EventFeedbackPanel.h"
#include "UserInterface/UtilityClasses/WindowDestroyerAtScopeExit.h"

#include "QVElementsList.h"
#include "QVPanelSwitcher.h"
#include "QVPlugIn.h"
#include "QVPresenter.h"
#include "QVResponse.h"
#include "QVSimpleListView.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVTrialVariable.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

namespace Quorvel {

namespace {

// Gives null both when no child has the name and when the child is of another class, so callers
// test the result before they use it.
template <class T>
T* Find(wxWindow* parent, const char* name) {
  return dynamic_cast<T*>(QVEditEventDlg::FindChildWindowByNameOrXRCID(parent, name));
}

// The same name gives the same id throughout a run, so handlers can be bound by name before the
// control itself has been looked up.
int Xrc(const char* name) { return wxXmlResource::GetXRCID(name); }

}  // namespace

// Shared by all editors in a run: CommitEditsAndClose writes it and the next constructor reads it,
// so a new editor opens on the tab where the last committed one was closed.
int QVEditEventDlg::s_rememberedTab = 0;

// The host was built around a raw pointer to the instance. Resetting both by hand fixes the order,
// whatever order the members are declared in.
QVEditEventDlg::PageRecord::~PageRecord() {
  // The host gives its page back to the plug-in before the instance goes.
  host.reset();
  instance.reset();
}

// A build step that misses a control it requires ends the constructor early and leaves the later
// pages unbuilt. This is why methods that can run afterwards test pointers such as m_eventType,
// m_correctChoice and m_tagsGrid first.
QVEditEventDlg::QVEditEventDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                               bool keepInserting)
    : QVEditElementBaseDlgT<QVEvent>(parent, experiment, "dlg_edit_event", ownerList, creatingNew, keepInserting,
                                     true, true, false, false) {
  // Made before anything else because SetDialogValues, GetDialogValues and RefreshCorrectResponses
  // all dereference it without a test.
  m_miscSettings = std::make_shared<QuorvelSDK::MiscEventSettingsOrderForm>();
  BindHandlers();
  BuildHeading();
  if (!FindPlugInControls()) return;
  CreatePlugInPages();
  if (!BuildInputPage() || !BuildCorrectResponsePage() || !BuildFeedbackPage() || !BuildTagsPage()) return;
  // Uses m_limitSwitcher and m_tagsGrid untested, so it may only run once each build step above
  // has returned true.
  FinishLayout();
  // The remembered number can come from an editor with more tabs, so it is checked against this
  // notebook's count. The Feedback page is already inserted here and is included in that count.
  if (m_notebook && s_rememberedTab >= 0 && static_cast<size_t>(s_rememberedTab) < m_notebook->GetPageCount())
    m_notebook->SetSelection(static_cast<size_t>(s_rememberedTab));
  // The model keeps no per-editor state in its element container, so the
  // call the editor would make there at this point has nothing to do.
}

// The page records go first, so hosts and instances are gone before any plug-in is told that its
// configuration dialog has closed. Plug-ins that supplied no panel are told as well.
QVEditEventDlg::~QVEditEventDlg() {
  m_pages.clear();
  for (QVPlugIn* plugIn : m_plugIns) plugIn->OnCloseConfigDlg();
}

// Command events travel up from the plug-ins' panels to the dialog, so one binding here serves
// controls on different panels. The stimulus handlers do not look at the sender's id; they ask
// GetCurrentPageRecord which plug-in is on show.
void QVEditEventDlg::BindHandlers() {
  Bind(wxEVT_BUTTON, &QVEditEventDlg::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_CHOICE, &QVEditEventDlg::OnEventType, this, Xrc("ID_MN_EVENT_TYPE"));
  for (int id : {Xrc("ID_MN_USE_LIST_OR_FILE"), 12803, 10001, 10007})
    Bind(wxEVT_CHOICE, &QVEditEventDlg::OnUseListOrFile, this, id);
  for (int id : {Xrc("ID_MN_SELECT_LIST"), 12804, 10002, 10008})
    Bind(wxEVT_CHOICE, &QVEditEventDlg::OnSelectStimList, this, id);
  for (int id : {Xrc("ID_BT_EDIT_STIM_LIST"), 12805, 10003, 10009})
    Bind(wxEVT_BUTTON, &QVEditEventDlg::OnEditStimList, this, id);
  for (int id : {Xrc("ID_BT_CREATE_LIST"), 12806, 10004, 10010})
    Bind(wxEVT_BUTTON, &QVEditEventDlg::OnCreateStimList, this, id);
  for (int id : {Xrc("ID_BT_SELECT_FILE"), 12809})
    Bind(wxEVT_BUTTON, &QVEditEventDlg::OnSelectStimulusFile, this, id);
  for (const char* name :
       {"check_immediately", "check_any_response", "check_correct_response", "check_time_limit", "check_delay_fb_actions"})
    Bind(wxEVT_CHECKBOX, &QVEditEventDlg::OnEndOptionChanged, this, Xrc(name));
  // These controls follow the time limit box: wxWidgets asks for their state in idle time and the
  // handler answers from the tick.
  for (const char* name : {"text_limit_fixed", "label_limit_fixed", "choice_time_limit", "check_delay_fb_actions"})
    Bind(wxEVT_UPDATE_UI, &QVEditEventDlg::OnUpdateUITimeLimitControls, this, Xrc(name));
  Bind(wxEVT_BUTTON, &QVEditEventDlg::OnEditTimeLimitVariable, this, Xrc("ID_EDIT_VARIABLES"));
  Bind(wxEVT_CHOICE, &QVEditEventDlg::OnCorrectResponseChoice, this, Xrc("choice_correct_response"));
  Bind(wxEVT_BUTTON, &QVEditEventDlg::OnEditResponses, this, Xrc("ID_EDIT_RESPONSES"));
  for (const char* name : {"listbox_stim_list_items", "listbox_tag_values"}) {
    Bind(wxEVT_LIST_ITEM_SELECTED, &QVEditEventDlg::OnPoolRowChanged, this, Xrc(name));
    Bind(wxEVT_LIST_ITEM_DESELECTED, &QVEditEventDlg::OnPoolRowChanged, this, Xrc(name));
  }
  Bind(wxEVT_LIST_ITEM_FOCUSED, &QVEditEventDlg::OnPoolFocusMoved, this, Xrc("listbox_stim_list_items"));
  Bind(wxEVT_UPDATE_UI, &QVEditEventDlg::OnUpdateUITagList, this, Xrc("listbox_tag_values"));
  Bind(wxEVT_CHOICE, &QVEditEventDlg::OnTagSetChoice, this, Xrc("choice_tagsets"));
  Bind(wxEVT_UPDATE_UI, &QVEditEventDlg::OnUpdateUITagSetChoice, this, Xrc("choice_tagsets"));
  Bind(wxEVT_CHECKBOX, &QVEditEventDlg::OnUseTagValuesChanged, this, Xrc("check_use_tag_values"));
  Bind(wxEVT_BUTTON, &QVEditEventDlg::OnManageTagSets, this, Xrc("create_tagsets_btn"));
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &QVEditEventDlg::OnNotebookPageChanged, this, Xrc("notebook"));
}

// Construction

void QVEditEventDlg::BuildHeading() {
  wxSizer* sizer = GetSizer();
  // The resource holds a placeholder where the heading belongs. It leaves the sizer and is
  // destroyed, and the real heading takes position 0, the top of the dialog.
  if (wxWindow* placeholder = FindChildWindowByNameOrXRCID(this, "HEADER_PANEL_DESTROYED_IMMEDIATELY")) {
    if (sizer) sizer->Detach(placeholder);
    placeholder->Destroy();
  }
  m_heading = new BTEDlgHeadingPanelWithNote(_("Event"), 1, this, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             wxBORDER_NONE | wxTAB_TRAVERSAL);
  if (sizer) sizer->Insert(0, m_heading, 0, wxGROW | wxLEFT | wxRIGHT | wxTOP, 10);
  m_nameText = m_heading->GetNameField();
  // In a locked experiment the name can be read but not typed over.
  m_nameText->Enable(!IsExperimentLocked());
}

// Nothing else in the editor can work without the type choice and the panel switcher, so a missing
// one stops construction here.
bool QVEditEventDlg::FindPlugInControls() {
  m_eventType = Find<wxChoice>(this, "ID_MN_EVENT_TYPE");
  m_plugInSwitcher = Find<QVPanelSwitcher>(this, "panel_plugins");
  if (!m_eventType || !m_plugInSwitcher) return false;
  // Validation and data transfer reach the plug-ins' panels.
  for (wxWindow* window : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(m_plugInSwitcher),
                           m_plugInSwitcher->GetParent()})
    window->SetExtraStyle(window->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
  return true;
}

// Entries in m_eventType and records in m_pages are added together, so one index serves both, and
// the switcher's panels as well. If the plug-ins are A, B and C and B offers no panel, A and C get
// indexes 0 and 1. m_plugIns still holds all three and must not be indexed by the chosen type.
void QVEditEventDlg::CreatePlugInPages() {
  QVPlugIn::GetPlugInsList_SkippingObsoleteDLLs(m_plugIns, PLUGIN_KIND_EVENT);
  for (QVPlugIn* plugIn : m_plugIns) {
    QuorvelSDK::QVSdkEventPlugin* sdk = plugIn->GetSdkBaseEventPtr();
    wxXmlResource* resources = plugIn->GetResources();
    // A plug-in keeps one panel, made for the first editor that asked; an
    // editor opened while that one still lives gets a panel of its own.
    if (wxWindow* kept = plugIn->GetConfigPanelNoCreate(); kept && kept->GetParent() != m_plugInSwitcher)
      plugIn->OnCloseConfigDlg();
    // A plug-in without an SDK event pointer gets no panel and is skipped on the next line, so sdk
    // is not null further down.
    wxWindow* panel = sdk ? plugIn->GetConfigPanel(m_plugInSwitcher) : nullptr;
    if (!panel) continue;
    m_eventType->Append(plugIn->GetName(), static_cast<void*>(plugIn));
    PageRecord record;
    record.plugIn = plugIn;
    // The instance has to exist before the host, which takes its raw pointer. Handing the record
    // to m_pages moves the owning pointer and not the object, so the host's pointer stays valid.
    record.instance = sdk->CreateEventInstance();
    record.host =
        std::make_unique<QVEventPlugInPage>(this, GetExperiment(), record.instance.get(), panel, resources);
    m_pages.push_back(std::move(record));
  }
}

// The five end option boxes, the limit switcher and the limit choice are required, because later
// code uses them without a test. The record and timer boxes and the controls inside the limit
// panels are optional and are tested at each use.
bool QVEditEventDlg::BuildInputPage() {
  m_immediately = Find<wxCheckBox>(this, "check_immediately");
  m_anyResponse = Find<wxCheckBox>(this, "check_any_response");
  m_correctResponse = Find<wxCheckBox>(this, "check_correct_response");
  m_timeLimit = Find<wxCheckBox>(this, "check_time_limit");
  m_delayFeedback = Find<wxCheckBox>(this, "check_delay_fb_actions");
  if (!m_immediately || !m_anyResponse || !m_correctResponse || !m_timeLimit || !m_delayFeedback) return false;
  m_record = Find<wxCheckBox>(this, "check_record");
  m_resetTimer = Find<wxCheckBox>(this, "check_reset_timer");
  m_limitSwitcher = Find<QVPanelSwitcher>(this, "panel_time_limit");
  m_limitKind = Find<wxChoice>(this, "choice_time_limit");
  if (!m_limitSwitcher || !m_limitKind) return false;
  // The two panels must exist before the lookups below can find controls in them. SetDialogValues
  // passes one value to both the switcher and the choice, so both must list fixed and variable in
  // the same order.
  wxXmlResource::Get()->LoadPanel(m_limitSwitcher, "panel_time_limit_fixed");
  wxXmlResource::Get()->LoadPanel(m_limitSwitcher, "panel_time_limit_variable");
  m_limitSwitcher->SetManagingChoice(m_limitKind);
  m_limitFixed = Find<wxTextCtrl>(m_limitSwitcher, "text_limit_fixed");
  m_limitVariable = Find<wxChoice>(m_limitSwitcher, "choice_limit_variable");
  m_editVariables = FindChildWindowByNameOrXRCID(m_limitSwitcher, "ID_EDIT_VARIABLES");
  if (m_limitFixed) m_limitFixed->SetValidator(DigitsOnlyValidator());
  FillTimeLimitVariableChoice();
  return true;
}

bool QVEditEventDlg::BuildCorrectResponsePage() {
  m_correctChoice = Find<wxChoice>(this, "choice_correct_response");
  // The panel pointer is not kept; its absence only shows that the page cannot be built.
  if (!m_correctChoice || !FindChildWindowByNameOrXRCID(this, "panel_response_stim_list")) return false;
  m_itemList = Find<QVSimpleListView>(this, "listbox_stim_list_items");
  m_responses = Find<QVListCtrlResponses>(this, "checklist_responses");
  m_poolLabel = Find<wxStaticText>(this, "label_tag_value_list");
  if (m_itemList) m_itemList->InitColumns();
  if (m_responses) m_responses->InitColumns();
  FillResponsesList();
  m_tagSetChoice = Find<wxChoice>(this, "choice_tagsets");
  m_tagList = Find<QVSimpleListView>(this, "listbox_tag_values");
  m_useTags = Find<wxCheckBox>(this, "check_use_tag_values");
  if (m_tagList) m_tagList->InitColumns();
  // The tag list is filled from the chosen tag set, so the choice comes first.
  // RefreshCorrectResponses is not used here because it does nothing until SetDialogValues has
  // run.
  FillTagSetChoice();
  PopulateTagValuesListBox(true);
  UpdateResponsePoolDisplay();
  UpdateCorrectResponseEnabling();
  return true;
}

bool QVEditEventDlg::BuildFeedbackPage() {
  m_notebook = Find<wxNotebook>(this, "notebook");
  if (!m_notebook) return false;
  m_feedbackPage = new EventFeedbackPanel(this, GetExperiment(), m_notebook, ID_FEEDBACK_PAGE, wxDefaultPosition,
                                          wxSize(100, 80), wxTAB_TRAVERSAL);
  // OnNotebookPageChanged compares against the same index, so the page has to stay at this
  // position. The last argument keeps the notebook from switching to the new page.
  m_notebook->InsertPage(FEEDBACK_PAGE_INDEX, m_feedbackPage, _("Feedback"), false);
  if (IsExperimentLocked()) m_feedbackPage->Disable();
  return true;
}

bool QVEditEventDlg::BuildTagsPage() {
  m_tagsPanel = FindChildWindowByNameOrXRCID(this, "tagset_panel");
  if (!m_tagsPanel) return false;
  // The grid is a child of the same panel as the hints and the button that UpdateTagsPage shows in
  // its place.
  m_tagsGrid = new QVTagsGrid(m_tagsPanel, GetExperiment(), QVTagsGrid::Context_EventOrListItem);
  if (wxSizer* sizer = m_tagsPanel->GetSizer()) sizer->Insert(0, m_tagsGrid, 1, wxGROW | wxALL, 5);
  // Tab goes down the page: the grid, then "Tags..." below it.
  if (wxWindow* button = FindChildWindowByNameOrXRCID(m_tagsPanel, "create_tagsets_btn"))
    m_tagsGrid->MoveBeforeInTabOrder(button);
  return true;
}

// SetSizeHints fits the dialog to its content and makes that its minimum size, so it runs after
// the pages are in place and the inner time limit panel has been laid out.
void QVEditEventDlg::FinishLayout() {
  m_limitSwitcher->GetParent()->Layout();
  if (wxSizer* sizer = GetSizer()) sizer->SetSizeHints(this);
  Layout();
  m_tagsGrid->RebuildTable();
}

// Each entry carries a pointer to its trial variable as client data. With no suitable variable a
// single explanatory entry with null data is added, so the choice is not left empty and readers
// can tell that entry by testing its data before they cast.
void QVEditEventDlg::FillTimeLimitVariableChoice() {
  if (!m_limitVariable) return;
  m_limitVariable->Clear();
  for (Minimal_QVElement* element : GetExperiment()->GetReadOnlyElementsOfType(QVElementType_TrialVariable)) {
    auto* variable = dynamic_cast<QVTrialVariable*>(element);
    if (variable && variable->GetVariable() && variable->GetVariable()->GetTypeId() == 2001)
      m_limitVariable->Append(variable->GetName(), static_cast<void*>(variable));
  }
  // Taken before the explanatory entry is added, because from then on the choice is no longer
  // empty and would be enabled by mistake.
  const bool any = !m_limitVariable->IsEmpty();
  if (!any) {
    m_limitVariable->Append(_("(No time limit trial variable created yet)"), static_cast<void*>(nullptr));
    m_limitVariable->SetSelection(0);
  }
  m_limitVariable->Enable(any);
  if (m_editVariables) m_editVariables->Enable(any);
}

// The working copy in and out

void QVEditEventDlg::SetDialogValues(QVEvent* event) {
  // Set first because the switch of type below reaches RefreshCorrectResponses, which returns at
  // once while this is false.
  m_initialised = true;
  QVEditElementBaseDlgT<QVEvent>::SetDialogValues(event);
  event->RefreshAndPruneResponsesIfTheyArePoolBased();
  if (m_heading) m_heading->SetNameAndNote(event->GetName(), event->GetNotes());
  if (!m_eventType || !m_immediately) return;

  // Finds the page whose plug-in matches the event and gives its instance the event's settings
  // before the page is activated. With no match the index stays -1: the choice shows nothing, no
  // page is activated, and GetDialogValues refuses to save until a type is chosen.
  int index = -1;
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i].instance->GetEventPlugin()->GetPlugInID() == event->GetPlugInID()) {
      m_pages[i].instance->GetSettings() = event->GetSettings();
      index = static_cast<int>(i);
      break;
    }
  m_eventType->SetSelection(index);
  // Forgetting the current type does two things. SwitchToEventType would otherwise return early
  // when the index is unchanged, and it would store the page on show into its instance, over the
  // settings just assigned.
  m_currentType = -1;
  SwitchToEventType(index);

  bool record = false, resetTimer = false, immediately = false, anyResponse = false, correctResponse = false,
       timeLimit = false, delayFeedback = false;
  int limitKind = -99, fixedMs = -99, variableId = -99;
  event->GetCopiedInputSettingsForEditor(record, resetTimer, immediately, anyResponse, correctResponse, timeLimit,
                                         delayFeedback, limitKind, fixedMs, variableId);
  m_immediately->SetValue(immediately);
  m_anyResponse->SetValue(anyResponse);
  m_correctResponse->SetValue(correctResponse);
  m_timeLimit->SetValue(timeLimit);
  m_delayFeedback->SetValue(delayFeedback);
  if (m_record) m_record->SetValue(record);
  if (m_resetTimer) m_resetTimer->SetValue(resetTimer);
  if (m_limitFixed) {
    m_limitFixed->Clear();
    m_limitFixed->ChangeValue(wxString::Format("%d", fixedMs));
  }
  // A kind that is neither of the two leaves the choice and the switcher as they were.
  if (limitKind == TimeLimit_Fixed || limitKind == TimeLimit_Variable) {
    m_limitKind->SetSelection(limitKind);
    m_limitSwitcher->SetSelection(limitKind);
  }
  // Null data on entry 0 marks the explanatory entry, which must not be cast and dereferenced. An
  // id of -1 selects the first variable. Otherwise the ids are searched: with variables 4 and 9
  // and an id of 9, entry 1 is selected.
  if (m_limitVariable && m_limitVariable->GetClientData(0)) {
    if (variableId == -1) m_limitVariable->SetSelection(0);
    for (unsigned entry = 0; variableId != -1 && entry < m_limitVariable->GetCount(); ++entry)
      if (static_cast<QVTrialVariable*>(m_limitVariable->GetClientData(entry))->GetID() == variableId)
        m_limitVariable->SetSelection(static_cast<int>(entry));
  }
  UpdateTimeLimitLabel();

  // The order matters: loading the tag settings sets the tick that the pool display reads, and the
  // response list is given its basis and pool before the refresh puts check marks on it.
  if (m_correctChoice) {
    LoadTagBasedResponseSettings();
    UpdateResponsePoolDisplay();
    if (m_responses)
      m_responses->Initialize(event, GetExperiment()->GetElementsOfType(QVElementType_Response),
                              event->GetResponsesBasis(), GetResponsePoolList());
    // The switch to the event's type above has filled the list's items.
    RefreshCorrectResponses();
  }
  if (m_tagsGrid) {
    m_tagsGrid->SetSelectedTags(event->GetNonConstAccessToCodeValues());
    UpdateTagsPage();
  }
  LoadMiscSettings(event);
  if (m_feedbackPage) m_feedbackPage->FillConditionList();
}

// A false result means the values were not taken over. The checks that can fail come before the
// settings are handed to the event.
bool QVEditEventDlg::GetDialogValues(QVEvent* event) {
  if (!QVEditElementBaseDlgT<QVEvent>::GetDialogValues(event)) return false;
  if (!m_eventType || m_eventType->GetSelection() == wxNOT_FOUND) {
    wxLogError("Invalid selection for event type. Unable to save event object. Try re-selecting the type.");
    return false;
  }
  if (m_heading) m_heading->TransferNoteToElement(event);
  const PageRecord& page = GetCurrentPageRecord();
  if (!page.host) return false;
  // Stored before GetSettings is read below, so the settings handed to the event come from a page
  // that has been stored.
  page.host->StorePage(false);
  // True means that the user chose to go back and select a correct response, so saving stops here.
  if (m_correctChoice && CheckCorrectResponsesBeforeClosing()) return false;

  // The page's instance holds the settings of the chosen plug-in: a changed
  // type gives the event a settings object of that plug-in, filled from it.
  event->SetNewSdkObject(page.instance->GetSettings());

  StoreEndOptions(event);
  // No selection at all counts as fixed.
  int limitKind = m_limitKind->GetSelection() == TimeLimit_Variable ? TimeLimit_Variable : TimeLimit_Fixed;
  int variableId = -1;
  // A variable limit needs a real entry, not the explanatory one with null data. Without it the
  // user is told, the kind falls back to fixed and the id stays -1.
  if (limitKind == TimeLimit_Variable) {
    if (m_limitVariable && m_limitVariable->GetSelection() != wxNOT_FOUND &&
        m_limitVariable->GetClientData(static_cast<unsigned>(m_limitVariable->GetSelection()))) {
      variableId = static_cast<QVTrialVariable*>(
                       m_limitVariable->GetClientData(static_cast<unsigned>(m_limitVariable->GetSelection())))
                       ->GetID();
    } else {
      wxMessageBox(_("You have selected a variable time limit. This option requires a trial variable for it to work. "
                     "\n\nQuorvel will now revert to a fixed time limit instead."),
                   "Quorvel", wxOK | wxICON_WARNING, this);
      limitKind = TimeLimit_Fixed;
    }
  }
  // Read for both kinds, so the number in the fixed field is passed on even when a variable is
  // chosen. A missing field gives 0.
  const int fixedMs = m_limitFixed ? ParseFixedTimeLimitMs(m_limitFixed->GetValue()) : 0;
  event->AcceptInputSettingsForEditor(m_record && m_record->GetValue(), m_resetTimer && m_resetTimer->GetValue(),
                                      limitKind, fixedMs, variableId);

  // A list event keeps no tags of its own, in line with UpdateTagsPage, which hides the grid for
  // it; tags left from before it used a list are dropped.
  if (event->IsListEvent())
    event->GetNonConstAccessToCodeValues().Clear();
  else if (m_tagsGrid)
    m_tagsGrid->GetSelectedTags(event->GetNonConstAccessToCodeValues());
  // A negative id is raised to 0 before the cast, since -1 would otherwise become 4294967295 in a
  // 32-bit unsigned.
  event->ConfigureClickability(m_miscSettings->clickabilityAllowed,
                               static_cast<unsigned>(std::max(m_miscSettings->clickableResponseId, 0)));
  return true;
}

// The clickability flag is stored the other way round from the event's own question, hence the
// negation. The function captures the experiment and not the dialog, and asks for the list at each
// call, so responses added later are included. The experiment has to outlive it.
void QVEditEventDlg::LoadMiscSettings(const QVEvent* event) {
  m_miscSettings->clickableResponseId = event->ClickableResponseID();
  m_miscSettings->clickabilityAllowed = !event->ForbidsClickability();
  QVExperiment* experiment = GetExperiment();
  m_miscSettings->onScreenAutoPositionResponses = [experiment] {
    return experiment->GetOnScreenAutoPositionResponseList();
  };
}

// Serves two moments: each click on the Input page, with the working copy, and the final save.
void QVEditEventDlg::StoreEndOptions(QVEvent* event) {
  event->AcceptEndEventSettings(m_immediately->GetValue(), m_anyResponse->GetValue(), m_correctResponse->GetValue(),
                                m_timeLimit->GetValue());
  event->SetWhenToPresentFeedback(m_delayFeedback->GetValue());
}

// True tells the caller to give up what it was doing; the user has then already been told why.
// Closing, moving to a neighbour and cancelling all go through this test.
bool QVEditEventDlg::IsAPreviewActiveIfSoWarn() {
  if (!QuorvelSDK::GetPresenter()->IsVisible()) return false;
  wxLogMessage("Looks like you currently have a preview active! Please exit the preview before working in the Event "
               "Editor again.");
  return true;
}

void QVEditEventDlg::CommitEditsAndClose() {
  if (IsAPreviewActiveIfSoWarn()) return;
  QVEditElementBaseDlgT<QVEvent>::CommitEditsAndClose();
  // With no page selected the notebook answers -1, which becomes 0, the first tab. Cancelling does
  // not come through here, so it leaves the remembered tab alone.
  if (m_notebook) s_rememberedTab = std::max(m_notebook->GetSelection(), 0);
}

void QVEditEventDlg::CommitEditsAndMoveToAdjacentItem(int buttonId) {
  if (IsAPreviewActiveIfSoWarn()) return;
  QVEditElementBaseDlgT<QVEvent>::CommitEditsAndMoveToAdjacentItem(buttonId);
}

void QVEditEventDlg::OnCancel(wxCommandEvent& event) {
  if (IsAPreviewActiveIfSoWarn()) return;
  // Skipping passes the event on to the default handling that closes the dialog. When the preview
  // test returns early the event ends here and the editor stays open.
  event.Skip();
}

// Event types and stimulus controls

const QVEditEventDlg::PageRecord& QVEditEventDlg::GetCurrentPageRecord() const {
  // One empty record stands in for "no page", so callers can hold a reference and test its host
  // instead of checking the index themselves.
  static const PageRecord none;
  if (m_currentType < 0 || static_cast<size_t>(m_currentType) >= m_pages.size()) return none;
  return m_pages[static_cast<size_t>(m_currentType)];
}

// The leaving page has to be stored while m_currentType still points to it. Going from type 0 to
// type 2, the first GetCurrentPageRecord gives record 0 and the second, after the assignment,
// record 2. Choosing the type already on show does nothing, so its page is neither stored nor
// activated again.
void QVEditEventDlg::SwitchToEventType(int index) {
  if (index < 0 || static_cast<unsigned>(index) >= m_eventType->GetCount() || index == m_currentType) return;
  if (const PageRecord& leaving = GetCurrentPageRecord(); leaving.host) leaving.host->StorePage(true);
  m_plugInSwitcher->SetSelection(index);
  m_currentType = index;
  if (const PageRecord& page = GetCurrentPageRecord(); page.host) page.host->Activate();
  // The mode is taken from the working copy, which still reflects the page just left, so an event
  // that used a list stays in list mode under its new type.
  ApplyListOrFileMode(WorkingCopy()->IsListEvent() ? 1 : 0);
  UpdateTagsPage();
}

// The mode is 1 for a list and 0 for a file, which is also the entry order of the choice that
// OnUseListOrFile passes on.
void QVEditEventDlg::ApplyListOrFileMode(int mode) {
  const PageRecord& page = GetCurrentPageRecord();
  if (!page.host) return;
  WorkingCopy()->SetStimListID(page.host->GetSelectedListId());
  page.host->ShowListOrFileControls(mode);
  if (!m_correctChoice) return;
  // These four read the list id now on the working copy. The basis and the visible pool are
  // settled first, then the items are filled in, and the refresh comes last because it works from
  // the selected pool rows.
  RebaseResponsesList();
  UpdateResponsePoolDisplay();
  RefillStimListItems();
  RefreshCorrectResponses();
}

void QVEditEventDlg::OnEventType(wxCommandEvent& event) { SwitchToEventType(event.GetSelection()); }

void QVEditEventDlg::OnUseListOrFile(wxCommandEvent& event) {
  ApplyListOrFileMode(event.GetSelection());
  UpdateTagsPage();
}

// Only the items change here, not whether the event uses a list, so the response basis and the
// Tags page need no update.
void QVEditEventDlg::OnSelectStimList(wxCommandEvent&) {
  const PageRecord& page = GetCurrentPageRecord();
  if (!page.host) return;
  WorkingCopy()->SetStimListID(page.host->GetSelectedListId());
  RefillStimListItems();
  RefreshCorrectResponses();
}

void QVEditEventDlg::OnEditStimList(wxCommandEvent&) { LaunchStimListEditor(false); }

void QVEditEventDlg::OnCreateStimList(wxCommandEvent&) { LaunchStimListEditor(true); }

// A new list can turn a file event into a list event, so creating goes through the full mode
// change and the Tags page. Editing keeps the mode and only rereads the list id and the items.
void QVEditEventDlg::LaunchStimListEditor(bool creating) {
  const PageRecord& page = GetCurrentPageRecord();
  if (!page.host) return;
  const int kind = page.instance->GetEventPlugin()->GetNewListKind();
  wxChoice* owner = page.host->GetCurrentListChoice();
  const bool changed = FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVStimList>(
      this, GetExperiment(), owner, creating, false, kind, 0, {});
  if (changed) {
    // The choice is refilled before the selected list id is read from it again.
    page.host->RefillListChoice();
    if (creating) {
      ApplyListOrFileMode(1);
      GetExperiment()->Modify(true);
      UpdateTagsPage();
    } else {
      WorkingCopy()->SetStimListID(page.host->GetSelectedListId());
      RefillStimListItems();
      RefreshCorrectResponses();
      GetExperiment()->Modify(true);
    }
  }
  // Done whether or not the dialog changed anything, and last, after the final use of the host's
  // list choice.
  page.host->ClearPrivateListChoice();
}

void QVEditEventDlg::OnSelectStimulusFile(wxCommandEvent&) {
  const PageRecord& page = GetCurrentPageRecord();
  if (!page.host) return;
  const wxString name = page.host->SelectStimulusFile();
  // The file's name becomes the event's name only while the name field is empty, so a typed name
  // is not overwritten.
  if (!name.empty() && m_nameText && m_nameText->GetLineText(0).empty()) m_nameText->SetValue(name);
}

// The Input page

void QVEditEventDlg::OnEndOptionChanged(wxCommandEvent& event) {
  EndOptions options{m_immediately->GetValue(), m_anyResponse->GetValue(), m_correctResponse->GetValue(),
                     m_timeLimit->GetValue()};
  const int id = event.GetId();
  // The delay box shares this handler but is not a way to end the event, so the rule below is not
  // applied to it.
  const bool isEndOption = id != m_delayFeedback->GetId();
  if (isEndOption) {
    const EndOption clicked = id == m_immediately->GetId()     ? EndOption::Immediately
                              : id == m_anyResponse->GetId()   ? EndOption::AnyResponse
                              : id == m_correctResponse->GetId() ? EndOption::CorrectResponse
                                                                 : EndOption::TimeLimit;
    // The rule may alter options other than the one clicked, so all four boxes are written back
    // from the result, also when the click is refused and the warning appears.
    if (!ApplyEndOptionClick(options, clicked))
      wxMessageBox(_("At least one event ending option must be selected."), "Quorvel", wxOK | wxICON_WARNING, this);
    m_immediately->SetValue(options.immediately);
    m_anyResponse->SetValue(options.anyResponse);
    m_correctResponse->SetValue(options.correctResponse);
    m_timeLimit->SetValue(options.timeLimit);
  }
  UpdateTimeLimitLabel();
  // The Feedback page lists its conditions from these.
  StoreEndOptions(WorkingCopy());
  // Takes effect at once; OnUpdateUITimeLimitControls keeps both controls in the same state later,
  // in idle time.
  m_limitKind->Enable(m_timeLimit->GetValue());
  m_delayFeedback->Enable(m_timeLimit->GetValue());
}

// The wording depends on all four end options, so this has to follow a change to any of them and
// not just to the time limit.
void QVEditEventDlg::UpdateTimeLimitLabel() {
  const EndOptions options{m_immediately->GetValue(), m_anyResponse->GetValue(), m_correctResponse->GetValue(),
                           m_timeLimit->GetValue()};
  m_timeLimit->SetLabel(TimeLimitLabel(options));
}

void QVEditEventDlg::OnUpdateUITimeLimitControls(wxUpdateUIEvent& event) {
  // The handler is bound before the box is looked up, so the pointer is tested.
  event.Enable(m_timeLimit && m_timeLimit->GetValue());
}

void QVEditEventDlg::OnEditTimeLimitVariable(wxCommandEvent&) {
  if (LaunchTrialVariableEditor(this, GetExperiment(), m_limitVariable, false, false, QVTrialVariable::Kind_TimeLimit))
    GetExperiment()->Modify(true);
}

// Tags and the notebook

void QVEditEventDlg::UpdateTagsPage() {
  // Leads to one of three views. A list event shows the linked hint alone; an event without a list
  // shows the grid when there are tags and the unlinked hint when there are none, with the button
  // below in both cases.
  if (!m_tagsGrid) return;
  const bool list = WorkingCopy()->IsListEvent();
  const bool empty = m_tagsGrid->IsEmpty();
  m_tagsGrid->Show(!empty && !list);
  if (wxWindow* linked = FindChildWindowByNameOrXRCID(m_tagsPanel, "tags_hint_linked")) linked->Show(list);
  if (wxWindow* unlinked = FindChildWindowByNameOrXRCID(m_tagsPanel, "tags_hint_unlinked"))
    unlinked->Show(empty && !list);
  if (wxWindow* button = FindChildWindowByNameOrXRCID(m_tagsPanel, "create_tagsets_btn")) button->Show(!list);
  m_tagsPanel->Layout();
  if (!empty) m_tagsGrid->AutoSize();
}

// Tag sets may have been added, renamed or removed, so whatever shows them is rebuilt from the
// outside in: the grid, the tag set choice, the tags of the chosen set, then the responses that
// hang on them. The manager window is destroyed when the method returns.
void QVEditEventDlg::OnManageTagSets(wxCommandEvent&) {
  auto* manager = new QVManageAllTagSetsDlg(this, GetExperiment());
  WindowDestroyerAtScopeExit destroyer(manager);
  manager->ShowModal();
  m_tagsGrid->RefreshKeepingSelection();
  UpdateTagsPage();
  FillTagSetChoice();
  PopulateTagValuesListBox(true);
  RefreshCorrectResponses();
}

void QVEditEventDlg::OnNotebookPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  const int page = event.GetSelection();
  if (const PageRecord& record = GetCurrentPageRecord(); record.host && page != -1) record.host->NotifyTabChanged(page);
  // The conditions depend on the end options, which may have been changed on the Input page since
  // this page was last shown.
  if (page == FEEDBACK_PAGE_INDEX && m_feedbackPage) m_feedbackPage->RefreshConditionList();
}

// The Correct Response page

void QVEditEventDlg::FillResponsesList() {
  // Rows follow the experiment's order of responses, and the methods that set check marks match
  // row to response by that position. Rebuilding clears the marks, so the caller has to refresh
  // them from the working copy.
  if (!m_responses) return;
  m_responses->Clear();
  for (Minimal_QVElement* response : GetExperiment()->GetReadOnlyElementsOfType(QVElementType_Response)) {
    const long row = m_responses->Append(response->GetName());
    m_responses->Check(static_cast<int>(row), false);
  }
}

// Entries carry the tag set's id, not a pointer, and the chosen id is looked up again after the
// rebuild. If set 5 was chosen it is selected again wherever it now stands; if it is gone, entry 0
// is taken. Only sets meant for events are listed.
void QVEditEventDlg::FillTagSetChoice() {
  if (!m_tagSetChoice) return;
  int remembered = 0;
  if (m_tagSetChoice->GetSelection() != wxNOT_FOUND)
    remembered = static_cast<int>(
        reinterpret_cast<wxIntPtr>(m_tagSetChoice->GetClientData(static_cast<unsigned>(m_tagSetChoice->GetSelection()))));
  m_tagSetChoice->Clear();
  int select = 0;
  for (Minimal_QVElement* element : GetExperiment()->GetReadOnlyElementsOfType(QVElementType_TagSet)) {
    auto* set = static_cast<QVTagSet*>(element);
    if (!set->ContextIsEvent()) continue;
    const int entry = m_tagSetChoice->Append(set->GetName(), reinterpret_cast<void*>(static_cast<wxIntPtr>(set->GetID())));
    if (set->GetID() == remembered) select = entry;
  }
  // Null data reads back as id 0, which PopulateTagValuesListBox takes as "no set" and
  // OnUpdateUITagSetChoice as a reason to disable the choice.
  if (m_tagSetChoice->IsEmpty()) m_tagSetChoice->Append(_("(No tags created yet)"), static_cast<void*>(nullptr));
  m_tagSetChoice->SetSelection(select);
}

// Lists the tags of the chosen set. Passing false leaves the list without a requested selection,
// which OnTagSetChoice needs until the working copy knows the new set.
void QVEditEventDlg::PopulateTagValuesListBox(bool selectFirst) {
  if (!m_tagSetChoice || !m_tagList || m_tagSetChoice->GetSelection() == wxNOT_FOUND) return;
  m_tagList->Clear();
  const int setId = static_cast<int>(
      reinterpret_cast<wxIntPtr>(m_tagSetChoice->GetClientData(static_cast<unsigned>(m_tagSetChoice->GetSelection()))));
  if (setId != 0) {
    if (auto* set = dynamic_cast<QVTagSet*>(GetExperiment()->FindElement(QVElementType_TagSet, setId))) {
      QVUsedElements& tags = set->GetCollectionOfUsedTags_deprecated();
      for (int i = 0; i < tags.GetCount(); ++i)
        if (QVElement* tag = tags.GetElementAt(i))
          m_tagList->AppendWithData(tag->GetName(), reinterpret_cast<void*>(static_cast<wxIntPtr>(tag->GetID())));
    } else {
      wxLogError("Unable to retrieve Tag Set by id %d.", setId);
    }
  }
  // The explanatory row has null data, and IsTagPoolActive recognises it by that. It is not left
  // selected, so it cannot pass for a tag.
  if (m_tagList->GetCount() == 0) {
    m_tagList->AppendWithData(_("(No tags created yet)"), nullptr);
    m_tagList->SetSelection(-1);
  } else if (selectFirst) {
    m_tagList->SetSelection(0);
  }
}

// Setting the selection from code sends no choice event, so the tag list is refilled here by hand.
// A stored id that matches no entry leaves the choice as it is.
void QVEditEventDlg::LoadTagBasedResponseSettings() {
  if (!m_useTags) return;
  QVEvent* event = WorkingCopy();
  m_useTags->SetValue(event->IsUsingResponsesBasedOnTags());
  if (!m_useTags->GetValue() || !m_tagSetChoice) return;
  for (unsigned entry = 0; entry < m_tagSetChoice->GetCount(); ++entry)
    if (reinterpret_cast<wxIntPtr>(m_tagSetChoice->GetClientData(entry)) == event->GetTagSetIDUsedForCorrectResponses())
      m_tagSetChoice->SetSelection(static_cast<int>(entry));
  PopulateTagValuesListBox(true);
}

// A ticked box is not enough: the first row must carry a tag id, so a set without tags counts as
// inactive although the list shows its explanatory row.
bool QVEditEventDlg::IsTagPoolActive() const {
  return m_useTags && m_useTags->GetValue() && m_tagList && m_tagList->GetCount() > 0 && m_tagList->GetUserData(0) != 0;
}

// Decides by the working copy and not by the tick box, so StoreTagSetForCorrectResponses has to
// run before this whenever the box or the tag set changes. Null means that the responses do not
// depend on a pool.
QVSimpleListView* QVEditEventDlg::GetResponsePoolList() const {
  switch (WorkingCopy()->GetResponsesBasis()) {
    case ResponseBasis_Tag: return m_tagList;
    case ResponseBasis_ListItem: return m_itemList;
    default: return nullptr;
  }
}

// Needed after a change to the working copy's list or tag set, since either can change the basis.
void QVEditEventDlg::RebaseResponsesList() {
  if (m_responses) m_responses->SetResponseBasis(WorkingCopy()->GetResponsesBasis(), GetResponsePoolList());
}

void QVEditEventDlg::RefillStimListItems() {
  if (!m_itemList) return;
  std::vector<std::pair<wxString, void*>> rows;
  const PageRecord& page = GetCurrentPageRecord();
  // Without a page or a chosen list the id is -1, and the item list ends up empty and disabled.
  const int listId = page.host ? page.host->GetSelectedListId() : -1;
  if (listId != -1)
    if (auto* list = dynamic_cast<QVStimList*>(GetExperiment()->GetStimListIfacePtr(listId))) {
      std::vector<PublicDataSummaryForListItem> items;
      list->GuiHelper_GetAllListItems(items);
      rows.reserve(items.size());
      for (const PublicDataSummaryForListItem& item : items)
        rows.emplace_back(item.text.empty() ? item.label : item.text,
                          reinterpret_cast<void*>(static_cast<wxIntPtr>(item.itemId)));
    }
  // Showing the editor sets its values more than once: a list of thousands
  // of items that already shows these rows is kept as it is.
  bool same = m_itemList->GetCount() == static_cast<int>(rows.size());
  for (size_t row = 0; same && row < rows.size(); ++row)
    same = reinterpret_cast<void*>(m_itemList->GetUserData(static_cast<long>(row))) == rows[row].second &&
           m_itemList->GetItemText(static_cast<long>(row)) == rows[row].first;
  // A real change selects the first row, so the correct response controls have an item to work on.
  // An unchanged list keeps the user's selection.
  if (!same) {
    m_itemList->Clear();
    m_itemList->AppendRowsWithData(rows);
    if (!rows.empty()) m_itemList->SetSelection(0);
  }
  m_itemList->Enable(m_itemList->GetCount() > 0);
}

void QVEditEventDlg::UpdateResponsePoolDisplay() {
  if (!m_poolLabel || !m_itemList || !m_tagList) return;
  const QVEvent* event = WorkingCopy();
  // Exactly one of the two lists is shown. The tick itself is asked and not IsTagPoolActive, so
  // with no tags yet the tag list still appears, with its explanatory row.
  const bool showItems = event->IsListEvent() && !(m_useTags && m_useTags->GetValue());
  m_itemList->Show(showItems);
  m_tagList->Show(!showItems);
  m_poolLabel->SetLabel(showItems ? PoolLabelForListItems(event->GetPlugInID()) : _("For the following tags:"));
  m_poolLabel->GetParent()->Layout();
}

// Reads the controls, so the tick and the tag list must already be in their new state. With the
// tag pool inactive it stores -1.
void QVEditEventDlg::StoreTagSetForCorrectResponses() {
  int setId = -1;
  if (m_tagSetChoice && m_tagSetChoice->GetSelection() != wxNOT_FOUND && IsTagPoolActive())
    setId = static_cast<int>(
        reinterpret_cast<wxIntPtr>(m_tagSetChoice->GetClientData(static_cast<unsigned>(m_tagSetChoice->GetSelection()))));
  WorkingCopy()->SetTagSetID_ForCorrectResponses(setId);
}

// The score choice works on the selected pool rows, so it is disabled when the pool in use has
// none. An event with neither a list nor tags needs no row. Responses can be checked only while
// the choice is enabled and its entry 2 is selected.
void QVEditEventDlg::UpdateCorrectResponseEnabling() {
  const bool tagPool = IsTagPoolActive();
  const bool itemsMissing = WorkingCopy()->IsListEvent() && !tagPool &&
                            (!m_itemList || m_itemList->GetCount() == 0 || m_itemList->GetSelection() < 0);
  const bool tagsMissing = tagPool && (m_tagList->GetCount() == 0 || m_tagList->GetSelection() < 0);
  m_correctChoice->Enable(!itemsMissing && !tagsMissing);
  if (m_responses) m_responses->Enable(m_correctChoice->IsEnabled() && m_correctChoice->GetSelection() == 2);
}

// The common last step after a change that affects correct responses. Until SetDialogValues has
// run there are no loaded values to show, so it does nothing.
void QVEditEventDlg::RefreshCorrectResponses() {
  if (!m_initialised || !m_correctChoice) return;
  const QVEvent* event = WorkingCopy();
  if (event->IsListEvent() || event->IsUsingResponsesBasedOnTags())
    SetCorrectResponsesOntoGUI_WhenTagOrStimListBased();
  else
    SetCorrectResponsesOntoGUI_SimpleCase();
  UpdateCorrectResponseEnabling();
  const std::vector<QuorvelSDK::NameIDPair> clickable = GetExperiment()->GetOnScreenAutoPositionResponseList();
  // The clickable response may have left the list, for instance after OnEditResponses. If the id
  // is 7 and the list holds 3 and 5, it is reset to 0.
  if (std::none_of(clickable.begin(), clickable.end(),
                   [this](const QuorvelSDK::NameIDPair& pair) { return pair.id == m_miscSettings->clickableResponseId; }))
    m_miscSettings->clickableResponseId = 0;
}

// Without a pool the event should give exactly one record. None leaves the controls untouched;
// extra ones are logged and the first is used.
void QVEditEventDlg::SetCorrectResponsesOntoGUI_SimpleCase() {
  const auto summaries = WorkingCopy()->GetSummaryInformationForEventEditorGUI();
  if (summaries.empty()) {
    wxLogError("The response info from the event is empty.");
    return;
  }
  if (summaries.size() > 1) wxLogError("Unexpected items in response info from the event.");
  const ScoreTypeAndChosenResponsesForGUI& record = *summaries.front();
  m_correctChoice->SetSelection(record.scoreType);
  if (!m_responses) return;
  const std::vector<Minimal_QVElement*> responses =
      GetExperiment()->GetReadOnlyElementsOfType(QVElementType_Response);
  // Bounded by both counts, because the row number is also the index into the experiment's
  // responses.
  for (int row = 0; row < m_responses->GetCount() && row < static_cast<int>(responses.size()); ++row) {
    const int id = responses[static_cast<size_t>(row)]->GetID();
    m_responses->Check(row, std::find(record.chosenResponseIds.begin(), record.chosenResponseIds.end(), id) !=
                                record.chosenResponseIds.end());
  }
}

// Shows one combined state for all selected pool rows: the score choice when they agree, and a
// check mark per response that can also be undetermined.
void QVEditEventDlg::SetCorrectResponsesOntoGUI_WhenTagOrStimListBased() {
  QVSimpleListView* pool = GetResponsePoolList();
  if (!pool) {
    wxLogError("Unable to select between responses-by-tag and responses-by-listitem.");
    return;
  }
  QVEvent* event = WorkingCopy();
  event->RefreshAndPruneResponsesIfTheyArePoolBased();
  const int basis = event->GetResponsesBasis();
  wxArrayInt selected;
  pool->GetSelections(selected);
  int combined = 0;
  // Score types 2, 0, 2 give 2 and then -1, which no later row turns back, and -1 leaves the
  // choice without a selection. With no row selected the value stays 0, and the choice is disabled
  // just below.
  for (size_t i = 0; i < selected.size(); ++i) {
    const int type = event->GetResponseType(basis, static_cast<int>(pool->GetUserData(selected[i])));
    if (i == 0)
      combined = type;
    else if (type != combined)
      combined = -1;
  }
  m_correctChoice->SetSelection(combined);
  UpdateCorrectResponseEnabling();
  if (!m_responses) return;

  const auto summaries = event->GetSummaryInformationForEventEditorGUI();
  const std::vector<Minimal_QVElement*> responses =
      GetExperiment()->GetReadOnlyElementsOfType(QVElementType_Response);
  for (int row = 0; row < m_responses->GetCount(); ++row) {
    if (row >= static_cast<int>(responses.size())) {
      wxLogError("The currently-shown list of responses appears to contain more responses than it should.");
      return;
    }
    const int responseId = responses[static_cast<size_t>(row)]->GetID();
    // Counts the selected items for which this response is chosen. With three items selected, 0
    // clears the box, 3 checks it, and 1 or 2 show it as undetermined. An item without a record is
    // logged and counts as not chosen.
    size_t marked = 0;
    for (int poolRow : selected) {
      const int itemId = static_cast<int>(pool->GetUserData(poolRow));
      auto found = std::find_if(summaries.begin(), summaries.end(),
                                [itemId](const auto& summary) { return summary->poolItemId == itemId; });
      if (found == summaries.end()) {
        wxLogError("Experiment data not found for a selected pool item.");
        continue;
      }
      const std::vector<int>& chosen = (*found)->chosenResponseIds;
      if (std::find(chosen.begin(), chosen.end(), responseId) != chosen.end()) ++marked;
    }
    // Zero is tested first, so with nothing selected, where 0 also equals the selection size, the
    // box is cleared and not checked.
    if (marked == 0)
      m_responses->Check(row, false);
    else if (marked == selected.size())
      m_responses->Check(row, true);
    else
      m_responses->CheckUnknown(row);
  }
}

void QVEditEventDlg::OnCorrectResponseChoice(wxCommandEvent& event) {
  const int scoreType = event.GetSelection();
  QVEvent* copy = WorkingCopy();
  // Nothing is stored for a refused choice; the refresh at the end then puts the control back to
  // what the working copy holds.
  if (scoreType == ScoreType_ChosenResponses && (!m_responses || m_responses->GetCount() == 0)) {
    wxMessageBox(_("This option cannot be selected because no responses have been created yet."), "Quorvel",
                 wxOK | wxICON_INFORMATION, this);
  } else if (copy->IsListEvent() || copy->IsUsingResponsesBasedOnTags()) {
    const bool tagPool = IsTagPoolActive();
    const int basis = tagPool ? ResponseBasis_Tag : ResponseBasis_ListItem;
    QVSimpleListView* pool = tagPool ? m_tagList : m_itemList;
    wxArrayInt selected;
    if (pool) pool->GetSelections(selected);
    // One choice applies to each selected row. Without a pool the selection is empty, so the
    // pointer is not used.
    for (int row : selected) copy->SetResponseType(basis, static_cast<int>(pool->GetUserData(row)), scoreType);
  } else {
    copy->EditorRequestingSetResponseTypeInZeroethCollection(scoreType);
  }
  RefreshCorrectResponses();
}

// The dialog can change the set of responses, so the rows are rebuilt and the check marks then
// come back from the working copy.
void QVEditEventDlg::OnEditResponses(wxCommandEvent&) {
  ShowParticipantInputDialog(this, GetExperiment());
  FillResponsesList();
  RefreshCorrectResponses();
}

// Selecting and deselecting both arrive here, since either can change the combined state of the
// selected rows.
void QVEditEventDlg::OnPoolRowChanged(wxListEvent& event) {
  event.Skip();
  RefreshCorrectResponses();
}

void QVEditEventDlg::OnPoolFocusMoved(wxListEvent& event) {
  event.Skip();
  // The virtual item list tells of no row when a range is selected (Shift
  // with a click or the arrows), only that the focus moved, before it
  // selects: the selection is read once it is done.
  CallAfter(&QVEditEventDlg::RefreshCorrectResponses);
}

// The list is filled twice on purpose. The first pass brings in the new set's rows, which
// IsTagPoolActive inspects while the set id is stored; the second selects the first tag once the
// working copy has the new id.
void QVEditEventDlg::OnTagSetChoice(wxCommandEvent&) {
  PopulateTagValuesListBox(false);
  StoreTagSetForCorrectResponses();
  PopulateTagValuesListBox(true);
  RefreshCorrectResponses();
}

// The working copy comes first, because the new basis that the later steps ask for depends on the
// tag set stored there.
void QVEditEventDlg::OnUseTagValuesChanged(wxCommandEvent&) {
  StoreTagSetForCorrectResponses();
  UpdateResponsePoolDisplay();
  RebaseResponsesList();
  RefreshCorrectResponses();
}

void QVEditEventDlg::OnUpdateUITagList(wxUpdateUIEvent& event) { event.Enable(IsTagPoolActive()); }

// Entry 0 has null data only when no tag set exists, and then there is nothing to choose.
void QVEditEventDlg::OnUpdateUITagSetChoice(wxUpdateUIEvent& event) {
  event.Enable(m_useTags && m_useTags->GetValue() && m_tagSetChoice && !m_tagSetChoice->IsEmpty() &&
               m_tagSetChoice->GetClientData(0) != nullptr);
}

// Returns true to keep the editor open and false to let the save go on. Answering Yes cleans up
// the working copy's response settings first and then returns false, so the save continues with
// the cleaned settings.
bool QVEditEventDlg::CheckCorrectResponsesBeforeClosing() {
  QVEvent* event = WorkingCopy();
  wxString text;
  if (!event->CorrectResponseProblemsExistThatMeritWarningTheUser(text)) return false;
  if (text.empty()) text = "A selection is required on the Correct Responses tab.";
  text += _("\n\nClick on \"Yes\" to close the editor anyway (the correct response option will revert to \"None, any "
            "response is correct\"), or click on \"No\" to go back and select a correct response.");
  // The page is brought up before the question, so that the user can see what it refers to.
  SwitchToTab(CORRECT_RESPONSE_PAGE_INDEX);
  wxMilliSleep(400);
  // No is the default button, so pressing Enter goes back to the editor and the response settings
  // stay as they are.
  if (wxMessageBox(text, "Quorvel", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) == wxYES) {
    event->CleanUpResponseSettingsToPreventFreezingAtRuntime();
    return false;
  }
  return true;
}

}  // namespace Quorvel
