/*
 * Runs the dialog in which an experiment's input devices are ticked and their responses edited.
 * One index ties everything together: a device's row in the list, its place in m_plugIns and its
 * page in the switchers. A click on a tick box goes through TogglePlugin, which changes the
 * experiment first and lets the list redraw the box only if that worked. Selecting a row shows the
 * device's pages and refills its responses list from the experiment. Values typed into the
 * configuration pages are not saved until teardown, in PseudoDestructor, which must run while the
 * pages still exist.
 */
#include "GuiViewClasses/DialogClasses/participantinputdlg.h"

#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "GuiViewClasses/MiscGui/MakerTechNotes.h"
#include "NonPersistentHelpers/QVListEditorEvtHandler.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/WindowModalSheets.h"
#include "UserInterface/CustomizedButtonControls/wxAlert.h"
#include "UserInterface/UtilityClasses/GlobalXrcResourceAtScope.h"
#include "UserInterface/UtilityClasses/WindowDestroyerAtScopeExit.h"

#include "GeneralAppHelpers.h"
#include "KitXmlHandlers.h"
#include "QVDeletionMgr.h"
#include "QVExperiment.h"
#include "QVInputDevice.h"
#include "QVModelChangedEvent.h"
#include "QVPanelSwitcher.h"
#include "QVPlugIn.h"
#include "QVPresenter.h"
#include "QVResponse.h"
#include "QVSdkInputPlugin.h"
#include "QVSimpleListView.h"

#include <wx/button.h>
#include <wx/choicebk.h>
#include <wx/config.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

namespace Quorvel {

namespace {

constexpr int kPreviewButtonId = 29916;
constexpr int kConflictSheetId = 22439;
constexpr int kNoDeviceAlertId = 16491;

// Searches by window name first and by XRC id second, so a control is found whichever way its
// layout identifies it. A null parent gives null, which lets callers pass a page or panel that may
// not exist.
wxWindow* FindByNameOrXrcId(wxWindow* parent, const wxString& name) {
  if (!parent) return nullptr;
  if (wxWindow* named = wxWindow::FindWindowByName(name, parent)) return named;
  return parent->FindWindow(wxXmlResource::GetXRCID(name));
}

wxChoicebook* FindHelpTextBook(wxWindow* panel) {
  return dynamic_cast<wxChoicebook*>(FindByNameOrXrcId(panel, "book_for_helptext"));
}

}  // namespace

wxBEGIN_EVENT_TABLE(QVCheckedChangedEvtHandler, wxEvtHandler)
  EVT_LEFT_DOWN(QVCheckedChangedEvtHandler::OnLeftDown)
wxEND_EVENT_TABLE()

void QVCheckedChangedEvtHandler::OnLeftDown(wxMouseEvent& event) {
  int flags = 0;
  // Only a click on the box itself toggles a device. If TogglePlugin refuses, the event is not
  // skipped, so the list never sees the click and the box keeps its state; in every other case
  // Skip() hands the click on to the list, which does its own box handling and row selection.
  const long row = m_list->HitTest(event.GetPosition(), flags);
  if (row != wxNOT_FOUND && flags == wxLIST_HITTEST_ONITEMICON &&
      !m_dialog->TogglePlugin(static_cast<int>(row), !m_list->IsChecked(static_cast<int>(row))))
    return;
  event.Skip();
}

wxBEGIN_EVENT_TABLE(QVParticipantInputDlg, QVDialogBase)
  EVT_LIST_ITEM_SELECTED(XRCID("list_available"), QVParticipantInputDlg::OnPluginListItemSelected)
  EVT_BUTTON(wxID_CANCEL, QVParticipantInputDlg::OnDoneButton)
  EVT_UPDATE_UI(XRCID("ID_PREVIEW"), QVParticipantInputDlg::OnUpdatePreviewButton)
  EVT_BUTTON(XRCID("ID_PREVIEW"), QVParticipantInputDlg::OnPreviewOnScreenResponses)
  EVT_UPDATE_UI(kPreviewButtonId, QVParticipantInputDlg::OnUpdatePreviewButton)
  EVT_BUTTON(kPreviewButtonId, QVParticipantInputDlg::OnPreviewOnScreenResponses)
wxEND_EVENT_TABLE()

QVParticipantInputDlg::QVParticipantInputDlg(wxWindow* parent, QVExperiment* experiment)
    : QVDialogBase(parent, experiment, "dlg_participant_input") {
  Bind(QV_EVT_MODEL_CHANGED, &QVParticipantInputDlg::OnPluginModelChanged, this);
  m_mainSwitcher = dynamic_cast<QVPanelSwitcher*>(FindWindow(XRCID("panel_switcher_main")));
  m_pictureSwitcher = dynamic_cast<QVPanelSwitcher*>(FindWindow(XRCID("panel_switcher_bmp")));
  m_deviceList = dynamic_cast<QVListCtrlCheckableSimple*>(FindWindow(XRCID("list_available")));
  if (!m_mainSwitcher || !m_pictureSwitcher || !m_deviceList) {
    wxLogError("The participant input layout lacks its device list or page switchers.");
    return;
  }
  m_deviceList->InitColumns();
  if (!FindByNameOrXrcId(this, "wxID_CANCEL")) wxLogError("Failed to locate button for button event.");

  // The order of this vector fixes the row and page numbers used throughout the dialog, so it must
  // not be reordered or shortened once the rows and pages are made.
  QVPlugIn::GetPlugInsList(m_plugIns, PLUGIN_KIND_INPUT);
  const int firstRow = FillPluginList(m_experiment->GetInputPluginIDsInUse());
  m_deviceList->FitWidthToRows();
  // The pages and their books are made here: only now can they be prepared
  // (read-only for a locked experiment, the books without a selector).
  BuildPluginPages();
  PrepareHelpTextBooks();

  // Clicks reach the list in its rows window, where the list's own box
  // handling sits too: the handler goes in front of it there.
  m_checkHandler = new QVCheckedChangedEvtHandler(this, m_deviceList);
  // The window is remembered because the handler has to be removed from the same one it was pushed
  // onto.
  m_checkHandlerTarget = m_deviceList->GetRowsWindow() ? m_deviceList->GetRowsWindow() : m_deviceList;
  m_checkHandlerTarget->PushEventHandler(m_checkHandler);

  ShowConfigurationOrPicture(true);
  if (GetSizer()) {
    GetSizer()->SetSizeHints(this);
    GetSizer()->Fit(this);
  }
  Layout();
  if (m_deviceList->GetCount() > 0) m_deviceList->SetSelection(firstRow);
}

QVParticipantInputDlg::~QVParticipantInputDlg() { PseudoDestructor(); }

// Tears down while the child windows are still there, since wxWidgets may delete a dialog some
// time after Destroy(). The destructor repeats the call for a dialog deleted directly; m_tornDown
// makes the second call do nothing.
bool QVParticipantInputDlg::Destroy() {
  PseudoDestructor();
  return QVDialogBase::Destroy();
}

bool QVParticipantInputDlg::IsLocked() const {
  // The reason is asked for only because IsLocked takes a place to put it. Without an experiment
  // the dialog counts as unlocked.
  wxString reason;
  return m_experiment && m_experiment->IsLocked(&reason);
}

void QVParticipantInputDlg::PseudoDestructor() {
  if (m_tornDown) return;
  m_tornDown = true;
  if (m_checkHandler) {
    // wxWidgets requires pushed handlers to be off a window before it is destroyed, and the
    // handler must be out of the chain before it is deleted.
    m_checkHandlerTarget->RemoveEventHandler(m_checkHandler);
    delete m_checkHandler;
    m_checkHandler = nullptr;
  }
  // This drops the pointers only; it deletes no handler. The loop below takes the custom handlers
  // off each panel.
  m_pageHandlers.clear();
  bool anyTrackedPanelShown = false;
  for (size_t i = 0; i < m_plugIns.size(); ++i) {
    QVPlugIn* plugIn = m_plugIns[i];
    wxWindow* panel = plugIn->GetConfigPanelNoCreate();
    if (panel) Halvorn::GeneralAppHelpers::PopRemoveDeleteAllCustomEventHandlers(panel, true);
    auto* tracked = dynamic_cast<Halvorn::PanelWithVisibilityTracking*>(panel);
    // A panel that tracks its visibility is saved only if it was shown at some point; one without
    // tracking is always a candidate. Either way, only ticked devices are saved.
    const bool save = !tracked || tracked->WasDisplayedVisiblyAtSomePoint();
    if (tracked && tracked->WasDisplayedVisiblyAtSomePoint()) anyTrackedPanelShown = true;
    if (panel && m_deviceList && m_deviceList->IsChecked(static_cast<int>(i))) {
      if (save)
        if (QuorvelSDK::QVSdkInputPlugin* input = plugIn->GetSdkBaseInputPtr())
          input->GetConfigPanelHelper()->SavePanelValues(panel);
      if (tracked) tracked->OnHostDialogClosing();
    }
  }
  // A separate loop, so that every panel has been saved before the first plug-in is told that the
  // dialog is closing. Unticked devices are told as well.
  for (QVPlugIn* plugIn : m_plugIns) plugIn->OnCloseConfigDlg();
  if (!anyTrackedPanelShown) wxLogWarning("Panel unable to save values.");
}

wxWindow* QVParticipantInputDlg::GetResponsesListControl(int plugInIndex) {
  // The index may be -1 when no page is selected; that is logged and gives null, so callers must
  // test the result.
  if (!m_mainSwitcher || plugInIndex < 0 || plugInIndex >= m_mainSwitcher->GetPageCount()) {
    wxLogError("No such plugin index %d.", plugInIndex);
    return nullptr;
  }
  return FindByNameOrXrcId(m_mainSwitcher->GetPage(plugInIndex), "list");
}

bool QVParticipantInputDlg::IsResponseUsedByEvents(const Minimal_QVElement* response) const {
  return m_experiment->UseCountFromEventsForThisResponse(response) != 0;
}

int QVParticipantInputDlg::CurrentDeviceIndex() const { return m_mainSwitcher ? m_mainSwitcher->GetSelection() : -1; }

// The device is the one whose page is showing, not the one selected in the device list. Gives null
// when no page is selected or the page has no matching plug-in.
QVPlugIn* QVParticipantInputDlg::CurrentDevice() const {
  const int index = CurrentDeviceIndex();
  return index >= 0 && index < static_cast<int>(m_plugIns.size()) ? m_plugIns[static_cast<size_t>(index)] : nullptr;
}

// The panel must already exist, as it is fetched without being created. Its controls are prepared
// as editable only while the experiment is unlocked; a plug-in without an SDK object is left
// alone.
void QVParticipantInputDlg::PreparePanel(QVPlugIn* plugIn) {
  if (QuorvelSDK::QVSdkInputPlugin* input = plugIn->GetSdkBaseInputPtr())
    input->GetConfigPanelHelper()->PreparePanel(plugIn->GetConfigPanelNoCreate(), !IsLocked());
}

int QVParticipantInputDlg::FillPluginList(const std::vector<int>& idsInUse) {
  m_deviceList->Clear();
  int firstChecked = -1;
  for (size_t i = 0; i < m_plugIns.size(); ++i) {
    QVPlugIn* plugIn = m_plugIns[i];
    m_deviceList->Append(plugIn->GetName());
    const bool used = std::find(idsInUse.begin(), idsInUse.end(), plugIn->GetPlugInID()) != idsInUse.end();
    m_deviceList->Check(static_cast<int>(i), used);
    if (!used) continue;
    m_experiment->Modify(true);
    if (firstChecked < 0) firstChecked = static_cast<int>(i);
  }
  // Gives the first ticked row to select: with devices A, B, C and B, C in use, that is 1. If none
  // is in use, -1 becomes 0, the top row.
  return std::max(firstChecked, 0);
}

void QVParticipantInputDlg::BuildPluginPages() {
  for (size_t i = 0; i < m_plugIns.size(); ++i) {
    QVPlugIn* plugIn = m_plugIns[i];
    // A panel that already exists may carry a "shown" mark, which would make teardown save it
    // although it was not displayed this time.
    if (auto* tracked = dynamic_cast<Halvorn::PanelWithVisibilityTracking*>(plugIn->GetConfigPanelNoCreate()))
      tracked->ResetToNeverYetShown();
    wxWindow* panel = plugIn->GetConfigPanel(m_mainSwitcher);
    // Unticked devices are skipped here; TogglePlugin prepares their panels when they are ticked.
    if (m_deviceList->IsChecked(static_cast<int>(i))) PreparePanel(plugIn);
    if (!plugIn->GetResources()) {
      if (QuorvelSDK::QVSdkInputPlugin* input = plugIn->GetSdkBaseInputPtr())
        input->CreateDevicePicturePage(m_pictureSwitcher);
    } else if (panel) {
      plugIn->GetResources()->LoadPanel(m_pictureSwitcher, "device_picture");
    }
  }
  // Comes last because it pushes one handler onto each page, so the pages must exist.
  HookListEditorsOntoPages();
}

void QVParticipantInputDlg::HookListEditorsOntoPages() {
  // Only this dialog's earlier handler goes; a plug-in's own handlers stay.
  m_pageHandlers.resize(static_cast<size_t>(m_mainSwitcher->GetPageCount()), nullptr);
  for (int page = 0; page < m_mainSwitcher->GetPageCount(); ++page) {
    wxWindow* window = m_mainSwitcher->GetPage(page);
    // A reference into m_pageHandlers, so the assignment below also updates the stored pointer.
    // The old handler is deleted only if it was really found in the page's chain.
    QVOrderedListEditorEvtHandler*& handler = m_pageHandlers[static_cast<size_t>(page)];
    if (handler && window->RemoveEventHandler(handler)) delete handler;
    handler = new QVOrderedListEditorEvtHandler(&m_adapter);
    window->PushEventHandler(handler);
  }
}

void QVParticipantInputDlg::PrepareHelpTextBooks() {
  for (QVPlugIn* plugIn : m_plugIns)
    if (wxChoicebook* book = FindHelpTextBook(plugIn->GetConfigPanelNoCreate())) {
      Halvorn::HalvornChoiceBookWithHiddenCtrl::InstallHiddenChoiceControl(book);
      // Page 1 is the help for fewer than two responses, the starting state until a list is
      // filled. ChangeSelection, unlike SetSelection, sends no page-change events.
      if (book->GetPageCount() > 1) book->ChangeSelection(1);
    }
}

void QVParticipantInputDlg::ShowConfigurationOrPicture(bool configuration) {
  // Both switchers must sit directly in this one sizer, since Show() looks only at its own items.
  // Exactly one of them is visible afterwards, and Layout() is needed to give it the freed space.
  if (wxSizer* holder = m_mainSwitcher->GetContainingSizer()) {
    holder->Show(m_mainSwitcher, configuration);
    holder->Show(m_pictureSwitcher, !configuration);
  }
  Layout();
}

void QVParticipantInputDlg::ShowPluginPages(int index, bool checked) {
  ShowConfigurationOrPicture(checked);
  // The page must be switched before FillResponsesList runs, because that method takes its device
  // from the page showing.
  m_mainSwitcher->SetSelection(index);
  m_pictureSwitcher->SetSelection(index);
  wxWindow* page = m_mainSwitcher->GetPage(index);
  if (auto* tracked = dynamic_cast<Halvorn::PanelWithVisibilityTracking*>(page))
    if (checked) tracked->ForceRegisteringVisibility();
  auto* list = dynamic_cast<QVSimpleListView*>(GetResponsesListControl(index));
  if (!list) return;
  if (list->GetColumnCount() == 0) list->InitColumns();
  // Points the shared list editor at this page's list, so its commands act on the device now
  // showing.
  m_responsesList.SetList(list);
  FillResponsesList();
}

void QVParticipantInputDlg::OnPluginListItemSelected(wxListEvent& event) {
  // Detached first, so that the editor does not keep the previous device's list when the new page
  // has none.
  m_responsesList.SetList(nullptr);
  const long row = event.GetIndex();
  if (row >= 0 && row < static_cast<long>(m_plugIns.size()))
    ShowPluginPages(static_cast<int>(row), m_deviceList->IsChecked(static_cast<int>(row)));
}

// Returns true only when the experiment accepted the change; the click handler relies on this to
// decide whether the list may flip the box. A locked experiment refuses every toggle.
bool QVParticipantInputDlg::TogglePlugin(int index, bool check) {
  if (IsLocked() || index < 0 || index >= static_cast<int>(m_plugIns.size())) return false;
  QVPlugIn* plugIn = m_plugIns[static_cast<size_t>(index)];
  if (check) {
    // Runs before loading, so the device is compared with the ids in use up to now. It only warns;
    // the loading goes ahead regardless.
    WarnIfPluginConflicts(index);
    const bool loaded = m_experiment->LoadInputPlugin(plugIn, false);
    PreparePanel(plugIn);
    if (!loaded) return false;
  } else if (!m_experiment->RemoveInputPluginFromExperiment(plugIn, this, true, false)) {
    // The device is still part of the experiment, so its tick is set again.
    m_deviceList->Check(index, true);
    return false;
  }
  HookListEditorsOntoPages();
  m_deviceList->SetSelection(index);
  ShowPluginPages(index, check);
  m_experiment->Modify(true);
  return true;
}

void QVParticipantInputDlg::WarnIfPluginConflicts(int index) {
  wxString conflicts;
  m_plugIns[static_cast<size_t>(index)]->DoesThisPluginConflictWithSome_LOADED_and_USED_Plugin(
      conflicts, m_experiment->GetInputPluginIDsInUse());
  if (conflicts.empty()) return;
  ShowModalSheetWHyperlink(wxGetTopLevelParent(this),
                           wxString::Format(_("This input device may conflict with %s.  However, both can be used if "
                                              "they are each set to only look for input when a correct response has "
                                              "been defined."),
                                            conflicts),
                           _("Click for additional information."), SingleKeyStringsTechNoteAddress(), kConflictSheetId, "wxART_HELP");
}

void QVParticipantInputDlg::OnPluginModelChanged(QVModelChangedEvent& event) {
  const int row = m_deviceList->GetSelection();
  if (row < 0 || row >= static_cast<int>(m_plugIns.size())) return;
  QVPlugIn* plugIn = m_plugIns[static_cast<size_t>(row)];
  // If the old responses may not be deleted, the change is vetoed through the event, and no
  // defaults are created. Otherwise the deletion comes first, so the new model's defaults do not
  // mix with the old responses.
  if (!m_experiment->DeleteThePlugInsResponses(plugIn, this, true)) {
    event.Allow(false);
    return;
  }
  m_experiment->CreateDefaultResponses(plugIn);
  m_experiment->Modify(true);
  FillResponsesList();
}

void QVParticipantInputDlg::OnDoneButton(wxCommandEvent& event) {
  // Skipping lets the default cancel handling close the dialog; without it the dialog stays open
  // behind the alert. A locked experiment may always close, because no device could be ticked to
  // satisfy the rule.
  if (m_deviceList->GetNumberOfCheckedItems() > 0 || IsLocked())
    event.Skip();
  else
    ShowWindowModalAlert(wxGetTopLevelParent(this), kNoDeviceAlertId,
                         _("Experiments must have at least one input device selected."),
                         _("No participant input devices"), wxString(), 0, wxString(), _("OK"), "wxART_HELP");
  QVPlugIn::WriteUsedPluginsToConfig(m_experiment->GetInputPluginIDsInUse());
}

void QVParticipantInputDlg::OnUpdatePreviewButton(wxUpdateUIEvent& event) {
  const int index = CurrentDeviceIndex();
  // Looks the list up directly because GetResponsesListControl logs an error for index -1, and
  // this handler runs again and again while the interface updates.
  auto* list = index >= 0 ? dynamic_cast<QVSimpleListView*>(FindByNameOrXrcId(m_mainSwitcher->GetPage(index), "list"))
                          : nullptr;
  event.Enable(list && list->GetCount() > 0);
}

void QVParticipantInputDlg::OnPreviewOnScreenResponses(wxCommandEvent&) {
  QuorvelSDK::QVPresenter* presenter = QuorvelSDK::GetPresenter();
  // Start and Terminate enclose the whole preview, and the wait between them holds this handler
  // until the user ends it.
  presenter->Start(true, true);
  QVInputDevice::BuildAllPlugInsListsOfSdkResponses(m_experiment);
  std::vector<QuorvelSDK::NamedRect> regions;
  m_experiment->GetOnScreenResponseRectanglesForPreview(regions);
  presenter->AddLabeledRects(regions, true);
  // Closing or hiding the presenter's window ends the preview as Escape does.
  presenter->WaitForEscapeOrClose();
  presenter->Terminate();
}

void QVParticipantInputDlg::FillResponsesList() {
  QVPlugIn* plugIn = CurrentDevice();
  auto* list = plugIn ? dynamic_cast<QVSimpleListView*>(GetResponsesListControl(CurrentDeviceIndex())) : nullptr;
  if (!list) return;
  list->Clear();
  QVElementsList* responses = m_experiment->GetElementsOfType(QVElementType_Response);
  int rows = 0;
  for (int i = 0; i < responses->GetCount(); ++i) {
    auto* response = static_cast<QVResponse*>(responses->GetAt(i));
    // Only this device's visible responses get a row, so a row number is not a position in the
    // experiment's list. Each row carries its response pointer, which deleting and moving read
    // back.
    if (response->GetPlugInID() != plugIn->GetPlugInID() || response->HiddenFromParticipantInputDlg()) continue;
    list->AppendWithData(response->GetName(), response);
    ++rows;
  }
  ShowHelpTextForResponseCount(rows);
}

void QVParticipantInputDlg::ShowHelpTextForResponseCount(int rows) {
  QVPlugIn* plugIn = CurrentDevice();
  wxChoicebook* book = plugIn ? FindHelpTextBook(plugIn->GetConfigPanelNoCreate()) : nullptr;
  // With two or more responses page 0 is shown, with none or one page 1. A book with a single page
  // is left as it is in the second case.
  const size_t page = rows >= 2 ? 0 : 1;
  if (book && page < book->GetPageCount()) book->ChangeSelection(page);
}

bool QVParticipantInputDlg::EditResponse(int row) {
  QVPlugIn* plugIn = CurrentDevice();
  if (!plugIn) return false;
  // Stays in scope until the method returns, so it covers the editing dialog launched below.
  GlobalXrcResourceAtScope layouts(plugIn->GetResources());
  QVResponse::SetNewSDKResponsePlugInID(plugIn->GetPlugInID());
  wxWindow* list = GetResponsesListControl(CurrentDeviceIndex());
  QuorvelSDK::QVSdkInputPlugin* input = plugIn->GetSdkBaseInputPtr();
  if (!list || !input) return false;
  // Row -1 asks for a new response; any other row edits an existing one.
  const bool changed = FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVResponse>(
      this, m_experiment, list, row == -1, false, input->GetResponseEditorCode(), 0,
      input->GetEditResponseWindowHelper());
  if (changed) m_experiment->Modify(true);
  return changed;
}

void QVParticipantInputDlg::DeleteSelectedResponse() {
  auto* list = dynamic_cast<QVSimpleListView*>(GetResponsesListControl(CurrentDeviceIndex()));
  if (!list) return;
  const int row = list->GetSelection();
  auto* response = row >= 0 ? reinterpret_cast<QVResponse*>(list->GetUserData(row)) : nullptr;
  if (!response) return;
  // After a deletion the list is refilled, since its row still holds the pointer of the removed
  // response. If the deletion is refused, the selection is restored.
  if (QVDeletionMgr(this, m_experiment, response).HandleDeletion(QVDeletionMgr::RemovalType_Element, true, true))
    FillResponsesList();
  else
    list->SetSelection(row);
  m_deviceList->SetFocus();
}

void QVParticipantInputDlg::MoveSelectedResponse(int step) {
  auto* list = dynamic_cast<QVSimpleListView*>(GetResponsesListControl(CurrentDeviceIndex()));
  if (!list) return;
  const int row = list->GetSelection();
  const int neighbour = row + step;
  // Movement stops at both ends of the list, and nothing happens when no row is selected.
  if (row < 0 || neighbour < 0 || neighbour >= list->GetCount()) return;
  auto* first = reinterpret_cast<QVResponse*>(list->GetUserData(row));
  auto* second = reinterpret_cast<QVResponse*>(list->GetUserData(neighbour));
  QVElementsList* responses = m_experiment->GetElementsOfType(QVElementType_Response);
  // Neighbouring rows may lie apart in the experiment's list, which holds the responses of all
  // devices. With A1, B1, A2 and device A showing, moving A1 down exchanges positions 0 and 2,
  // giving A2, B1, A1; B1 keeps its place.
  const int firstPosition = responses->FindPositionOfElement(first);
  const int secondPosition = responses->FindPositionOfElement(second);
  if (firstPosition < 0 || secondPosition < 0) return;
  responses->ExchangeElements(firstPosition, secondPosition);
  m_experiment->Modify(true);
}

void ShowParticipantInputDialog(wxWindow* parent, QVExperiment* experiment) {
  auto* dialog = new QVParticipantInputDlg(parent, experiment);
  WindowDestroyerAtScopeExit destroyer(dialog);
  dialog->ShowModal();
  // Marks the experiment changed however the dialog was closed. The destroyer acts after this
  // line, so the page values are saved during teardown, when the mark is already set.
  experiment->Modify(true);
}

void LoadBitmapFromFileSystem(const wxString& path, wxBitmap& bitmap) {
  wxFileSystem files;
  // OpenFile hands ownership to the caller. On any failure, whether a missing file or an
  // unreadable image, the caller's bitmap stays as it was. Detecting the format needs the wxImage
  // handlers to be registered beforehand.
  std::unique_ptr<wxFSFile> file(files.OpenFile(path, wxFS_READ));
  if (!file || !file->GetStream()) return;
  wxImage image(*file->GetStream(), wxBITMAP_TYPE_ANY);
  if (image.IsOk()) bitmap = wxBitmap(image);
}

}  // namespace Quorvel
