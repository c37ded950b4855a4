/*
 * Edits a stimulus list through a working copy, with one item page, chosen by the list's kind,
 * supplying the items. Text typed there reaches the working copy when typing pauses, when the user
 * leaves the List Items page and on OK. Leaving that page also marks the rows of the tags page as
 * outdated, and they are refilled from the working copy once that page is shown. Tag changes go
 * straight to the working copy's items, addressed by item id and row. Idle events keep the item
 * counts current and run the inactivity watcher while the editor is on screen.
 */
#include "GuiViewClasses/DialogClasses/QVEditStimListDlg.h"

#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/EditDigOutStimlist.h"
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/EditFileStimlist.h"
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/EditTextBasedList.h"
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimListKinds.h"
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimListSublistPanel.h"
#include "GuiViewClasses/ListCtrlClasses/QVManageAllTagSetsDlg.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/WindowSurveillorThatWaitsForInactivity.h"
#include "UserInterface/UtilityClasses/UpdateStaticTextLabelIfChanged.h"
#include "UserInterface/UtilityClasses/WindowDestroyerAtScopeExit.h"

#include "QVSimpleListView.h"
#include "QVTagSet.h"
#include "QVUsedElements.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Quorvel {

wxBEGIN_EVENT_TABLE(QVEditStimListDlg, wxDialogPersistentPosition)
  EVT_BUTTON(QVEditStimListDlg::ID_TAGS_BUTTON, QVEditStimListDlg::OnTagsButton)
  EVT_LIST_ITEM_SELECTED(QVEditStimListDlg::ID_ITEM_LIST, QVEditStimListDlg::OnListItemSelectionChanged)
  EVT_LIST_ITEM_DESELECTED(QVEditStimListDlg::ID_ITEM_LIST, QVEditStimListDlg::OnListItemSelectionChanged)
  EVT_NOTEBOOK_PAGE_CHANGING(QVEditStimListDlg::ID_NOTEBOOK, QVEditStimListDlg::OnNotebookPageChanging)
  EVT_NOTEBOOK_PAGE_CHANGED(QVEditStimListDlg::ID_NOTEBOOK, QVEditStimListDlg::OnNotebookPageChanged)
  EVT_IDLE(QVEditStimListDlg::OnIdle)
wxEND_EVENT_TABLE()

QVEditStimListDlg::QVEditStimListDlg(wxWindow*, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                                     bool keepInserting, int listKind, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : QVEditElementEndInsertDlgNoXRCT<QVStimList>(experiment, ownerList, creatingNew, keepInserting),
      m_listKind(listKind) {
  // The editor stands on its own, whatever window opened it.
  wxDialog::Create(nullptr, id, title, pos, size, style);
  // The controls must exist before SetCommonControls is given the name field, notebook and
  // buttons, and before an item page is chosen below.
  CreateControls();
  GetSizer()->SetSizeHints(this);
  SetCommonControls(m_name, m_notebookCtrl, m_okButton, m_cancelButton, nullptr, nullptr, nullptr, false);

  QVStimList* list = WorkingCopy();
  // ChangeValue, unlike SetValue, sends no text event, so filling the field does not look like
  // typing.
  m_description->ChangeValue(list->GetNotes());
  // A new list gets its plug-in id here, and the lookup below reads it back from the list. An
  // existing list brings its own id, and m_listKind plays no part.
  if (IsCreatingNewElement()) PrepareNewList(list);
  const StimListKind* kind = FindEditableStimListKind(list->GetFilePlugInID());
  // For a kind that is not found, m_currentItemPage stays null: no items are loaded, no watcher is
  // made, and the later steps that take items from a page are skipped.
  if (kind) {
    m_itemPageBook->SetSelection(kind->itemPage);
    switch (kind->itemPage) {
      case kFileItemPage: m_currentItemPage = m_filePage; break;
      case kTextItemPage: m_currentItemPage = m_textPage; break;
      case kDigitalOutputItemPage: m_currentItemPage = m_digitalOutputPage; break;
      case kSprRsvpItemPage: m_currentItemPage = m_sprPage; break;
    }
    SetTitle(StimListTitlePrefix(*kind) + GetTitle());
  }
  // The labels stay blank until the first idle event with the editor on screen writes the real
  // count.
  UpdateItemCountLabels(true);
  if (m_currentItemPage) {
    m_currentItemPage->LoadItemsFromProvidedList(list);
    if (m_currentItemPage == m_filePage) m_filePage->InitListEditing();
    // A page without a text control gets no watcher, so m_watcher can be null for the whole life
    // of the editor. Start is called from OnIdle.
    if (wxTextCtrl* typed = m_currentItemPage->GetTextCtrlIfAny())
      m_watcher = new Halvorn::WindowSurveillorThatWaitsForInactivity(typed, kInactivityMilliseconds,
                                                                     [this] { OnItemsTextInactive(); });
  }
  m_itemList->InitColumns();

  m_tagsGrid = new QVTagsGrid(m_tagsPage, experiment, QVTagsGrid::Context_EventOrListItem);
  m_tagsGrid->SetListener(this);
  m_tagsRow->Add(m_tagsGrid, 3, wxEXPAND | wxALL, 5);
  // Tab goes as the page reads: the items, the grid beside them, "Tags...".
  m_tagsGrid->MoveAfterInTabOrder(m_itemList);
  // No row is selected yet, so there is nothing to tag. ShowTagsOfSelectedItems enables the grid
  // once a row is.
  m_tagsGrid->Disable();
  ShowTagControlsOrHint();
  Layout();
  m_tagsGrid->RebuildTable();
  m_tagsGrid->RefreshKeepingSelection();
  // The items page shows the list as it is: nothing to take back from it yet.
  if (m_currentItemPage) RefreshTagsPageItems();

  // Bound for the import question's id alone, so the closing of another window-modal dialog does
  // not reach the file page.
  Bind(wxEVT_WINDOW_MODAL_DIALOG_CLOSED, &QVEditStimListDlg::OnWindowModalDialogClosed, this,
       EditFileStimlist::kImportQuestionId);
  m_name->SetFocus();
}

QVEditStimListDlg::~QVEditStimListDlg() {
  // The watcher's callback uses this editor and its current page, so it is stopped before the
  // pages go.
  if (m_watcher) m_watcher->Stop();
  // The pages go while the working copy they show is still there.
  DestroyChildren();
  // Deleted after the children, so it outlives the text control it was given. Deleting null does
  // nothing.
  delete m_watcher;
}

// wxWidgets can delete a destroyed top-level window later, from the event loop, so the watcher is
// stopped at once and not only in the destructor.
bool QVEditStimListDlg::Destroy() {
  if (m_watcher) m_watcher->Stop();
  return wxDialogPersistentPosition::Destroy();
}

// Builds the window from top to bottom: name row, notebook, buttons. List Items must stay the
// first notebook page, because OnNotebookPageChanging recognises it by index 0. The tags grid is
// not made here; the constructor adds it to m_tagsRow.
void QVEditStimListDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(nameRow, 0, wxEXPAND | wxALL, 10);
  nameRow->Add(new wxStaticText(this, ID_NAME_LABEL, _("Stimulus List Name:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
               5);
  m_name = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          "text_name");
  nameRow->Add(m_name, 1, wxALIGN_CENTER_VERTICAL);
  // The spacer has the same stretch factor as the name field, so the two share the row's spare
  // width about equally.
  nameRow->Add(5, 5, 1);

  m_notebookCtrl = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxBK_TOP, "notebook");
  top->Add(m_notebookCtrl, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);

  m_itemsPage = new wxPanel(m_notebookCtrl, ID_ITEMS_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  m_itemsPage->SetSizer(new wxBoxSizer(wxVERTICAL));
  // The constructor selects a page of this book with the kind's itemPage as the index, so the
  // order of the AddPage calls below must match the item page constants.
  m_itemPageBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(m_itemsPage, ID_ITEM_PAGE_BOOK);
  m_itemsPage->GetSizer()->Add(m_itemPageBook, 1, wxEXPAND);
  m_filePage = new EditFileStimlist(m_itemPageBook, ID_FILE_PAGE);
  m_itemPageBook->AddPage(m_filePage, _("File Stimlists"), false);
  m_textPage = new EditTextStimlist(m_itemPageBook, ID_TEXT_PAGE);
  m_itemPageBook->AddPage(m_textPage, _("Text Stimlists"), false);
  m_digitalOutputPage = new EditDigOutStimlist(m_itemPageBook, ID_DIGITAL_OUTPUT_PAGE);
  m_itemPageBook->AddPage(m_digitalOutputPage, _("Digital Output Stimlists"), false);
  m_sprPage = new EditSPRStimlist(m_itemPageBook, ID_SPR_PAGE);
  m_itemPageBook->AddPage(m_sprPage, _("SPR/RSVP Stimlists"), false);
  m_notebookCtrl->AddPage(m_itemsPage, _("List Items"));

  m_tagsPage = new wxPanel(m_notebookCtrl, ID_TAGS_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  m_tagsPageSizer = new wxBoxSizer(wxVERTICAL);
  m_tagsPage->SetSizer(m_tagsPageSizer);
  m_tagsRow = new wxBoxSizer(wxHORIZONTAL);
  m_tagsPageSizer->Add(m_tagsRow, 1, wxEXPAND | wxALL, 5);
  auto* itemColumn = new wxBoxSizer(wxVERTICAL);
  m_tagsRow->Add(itemColumn, 1, wxEXPAND | wxALL, 5);
  itemColumn->Add(new wxStaticText(m_tagsPage, wxID_STATIC, _("List Items")), 0);
  // Without wxLC_SINGLE_SEL several rows can be selected, which is what lets one tag change apply
  // to many items.
  m_itemList = new QVSimpleListView(m_tagsPage, ID_ITEM_LIST, wxDefaultPosition, wxDefaultSize,
                                    wxLC_REPORT | wxLC_NO_HEADER);
  // The row shares its width 1:3 with the tags grid, so the list's natural
  // width would count four times in the editor's minimum width.
  m_itemList->SetMinSize(FromDIP(wxSize(150, 120)));
  itemColumn->Add(m_itemList, 1, wxEXPAND);
  m_tagsHint = new wxStaticText(
      m_tagsPage, ID_TAGS_HINT,
      _("Using tags can make it easier to analyze your data by letting you label or describe each stimulus list "
        "item. \nThe idea is to create a tag set, e.g. \"letter angle\", then to give that set several values, e.g. "
        "\"0\", \"30\", \"60\", and \"90\". \nAfterwards, you can \"attach\" one of these tags to the stimulus list "
        "item, and it will get saved in the collected data file.\n\nThis experiment does not contain any tag sets "
        "yet. Click on the \"Tags...\" button to get started. \n "));
  // Its long lines would otherwise set the editor's minimum width.
  m_tagsHint->Wrap(FromDIP(600));
  // The hint and m_tagsRow sit in the same sizer with equal stretch; ShowTagControlsOrHint shows
  // one and hides the other.
  m_tagsPageSizer->Add(m_tagsHint, 1, wxEXPAND | wxALL, 5);
  m_tagsPageSizer->Add(new wxButton(m_tagsPage, ID_TAGS_BUTTON, _("Tags...")), 0, wxALIGN_RIGHT | wxALL, 5);
  m_notebookCtrl->AddPage(m_tagsPage, _("Tags"));

  m_sublists = new SublistPanel(m_notebookCtrl, ID_SUBLISTS_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  m_notebookCtrl->AddPage(m_sublists, _("Sublists"));

  auto* descriptionPage =
      new wxPanel(m_notebookCtrl, ID_DESCRIPTION_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* descriptionSizer = new wxBoxSizer(wxVERTICAL);
  descriptionPage->SetSizer(descriptionSizer);
  descriptionSizer->Add(
      new wxStaticText(descriptionPage, wxID_STATIC,
                       _("Description (e.g. condition, source of stimuli, copyright information, etc.)")),
      0, wxLEFT | wxRIGHT | wxTOP, 10);
  descriptionSizer->Add(5, 4);
  m_description = new wxTextCtrl(descriptionPage, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE, wxDefaultValidator, "edit_notes");
  descriptionSizer->Add(m_description, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  m_notebookCtrl->AddPage(descriptionPage, _("Description"));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
  m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
  buttons->Add(m_cancelButton, 0, wxRIGHT, 10);
  m_okButton = new wxButton(this, wxID_OK, _("OK"));
  m_okButton->SetDefault();
  buttons->Add(m_okButton, 0);
}

// The plug-in id is set last and for every kind, even one the lookup does not find, so the list
// ends up with m_listKind whatever the internal creation set.
void QVEditStimListDlg::PrepareNewList(QVStimList* list) const {
  const StimListKind* kind = FindEditableStimListKind(m_listKind);
  if (kind && kind->typedAsText) list->CreateNewListInternally(kInternalTextListType);
  list->SetFilePlugInID(m_listKind);
}

// A fresh list is recognised by a plug-in id that differs from m_listKind. PrepareNewList sets
// that id, so a second call for the same list does not prepare it again or reload its items.
void QVEditStimListDlg::SetDerivedDialogValues() {
  QVStimList* list = WorkingCopy();
  // A list made afresh after a commit in keep-inserting mode.
  if (IsCreatingNewElement() && list->GetFilePlugInID() != m_listKind) {
    PrepareNewList(list);
    // The description and items on screen still belong to the list just committed, so both are
    // reloaded from the new one.
    m_description->ChangeValue(list->GetNotes());
    if (m_currentItemPage) m_currentItemPage->LoadItemsFromProvidedList(list);
  }
  if (m_sublists) m_sublists->SetStimList(list);
}

// The items go first. If the page refuses them, the base class is not asked; if the base class
// then refuses, the items are already in the list, but its notes, sublists and links have not been
// touched.
bool QVEditStimListDlg::GetDialogValues(QVStimList* list) {
  if (m_currentItemPage && !m_currentItemPage->PutItemsInProvidedList(list, false)) return false;
  if (!QVEditElementEndInsertDlgNoXRCT<QVStimList>::GetDialogValues(list)) return false;
  list->SetNotes(m_description->GetValue());
  if (m_sublists) m_sublists->CommitToStimList();
  // Follows the sublist page's commit, so the links are brought in line with the sublists as
  // finally edited.
  list->ClearSublistLinksAndResyncIfNeeded();
  // Items dropped by edits were to be found again by the lines typed until OK.
  list->SettleItemEdits();
  // Stopped on success only: after a refusal the editor stays open and typing must still be
  // followed. In keep-inserting mode the next idle event on screen starts it again.
  if (m_watcher) m_watcher->Stop();
  return true;
}

// The labels of all four item pages get the same text, so the current page need not be known. A
// working copy with 12 values gives "12 items"; with blank set, the count is not even asked for.
void QVEditStimListDlg::UpdateItemCountLabels(bool blank) {
  const wxString text = blank ? wxString() : wxString::Format(_("%d items"), WorkingCopy()->GetCountOfValues());
  UpdateStaticTextLabelIfChanged(m_filePage->GetItemCountLabel(), m_filePage->GetBottomRowSizer(), nullptr, text,
                                 kNoLabelWrapping);
  // The three pages are of different classes; the casts give the braced list one element type.
  for (EditTextBasedList* page : {static_cast<EditTextBasedList*>(m_textPage),
                                  static_cast<EditTextBasedList*>(m_digitalOutputPage),
                                  static_cast<EditTextBasedList*>(m_sprPage)})
    UpdateStaticTextLabelIfChanged(page->GetItemCountLabel(), page->GetBottomRowSizer(), nullptr, text,
                                   kNoLabelWrapping);
}

// Runs only from the watcher, which exists only when there is a current page, so the pointer is
// not tested. The result is ignored: if the page cannot deliver its items, the labels still show
// what the working copy holds.
void QVEditStimListDlg::OnItemsTextInactive() {
  m_currentItemPage->PutItemsInProvidedList(WorkingCopy(), true);
  UpdateItemCountLabels(false);
}

// Runs over and over while the editor is open, so Start and Stop are also called when the watcher
// is already in that state.
void QVEditStimListDlg::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (IsShownOnScreen()) {
    UpdateItemCountLabels(false);
    if (m_watcher) m_watcher->Start();
  } else if (m_watcher) {
    m_watcher->Stop();
  }
}

// The notebook still shows the old page at this point, so rows for a tags page about to open are
// only marked as outdated here and filled in OnNotebookPageChanged. The change is not vetoed, even
// when the items cannot be taken.
void QVEditStimListDlg::OnNotebookPageChanging(wxBookCtrlEvent& event) {
  event.Skip();
  if (!m_currentItemPage) return;
  if (event.GetOldSelection() == 0) SyncItemsAndRefreshTagsPage();
  // After the sync, so the sublists page is refreshed from a working copy that has the latest
  // items.
  m_sublists->RefreshTagsAndSublists();
}

void QVEditStimListDlg::OnNotebookPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  // Going from Tags to Description and back leaves the flag down, so the rows and their selection
  // are kept.
  if (!m_tagsPageItemsStale || m_notebookCtrl->GetCurrentPage() != m_tagsPage) return;
  FillTagsPageItemList();
  ShowTagsOfSelectedItems();
}

void QVEditStimListDlg::SyncItemsAndRefreshTagsPage() {
  if (!m_currentItemPage) return;
  if (!m_currentItemPage->PutItemsInProvidedList(WorkingCopy(), false)) {
    // The rows could name items that no longer match the text, so none are shown. Lowering the
    // flag keeps OnNotebookPageChanged from filling them in again.
    m_itemList->Clear();
    m_tagsPageItemsStale = false;
    return;
  }
  RefreshTagsPageItems();
}

// The flag goes up first, and FillTagsPageItemList lowers it if the tags page is already in view.
// Otherwise it stays up until that page is opened.
void QVEditStimListDlg::RefreshTagsPageItems() {
  m_tagsPageItemsStale = true;
  if (m_notebookCtrl->GetCurrentPage() == m_tagsPage) {
    FillTagsPageItemList();
    ShowTagsOfSelectedItems();
  }
  ShowTagControlsOrHint();
}

// The rows follow the list's order, so a row's number is where its item is.
void QVEditStimListDlg::FillTagsPageItemList() {
  m_tagsPageItemsStale = false;
  m_itemList->Clear();
  std::vector<PublicDataSummaryForListItem> summaries;
  WorkingCopy()->GuiHelper_GetAllListItems(summaries);
  std::vector<std::pair<wxString, void*>> rows;
  rows.reserve(summaries.size());
  // The item id itself is stored in the row's pointer-sized data: id 42 becomes the value 42, not
  // an address. It must never be dereferenced or freed; ItemIdOfRow turns it back into a number.
  for (const PublicDataSummaryForListItem& summary : summaries)
    rows.emplace_back(summary.label, reinterpret_cast<void*>(static_cast<wxUIntPtr>(summary.itemId)));
  m_itemList->AppendRowsWithData(rows);
}

// Hiding m_tagsRow hides the item list and the grid together, as both sit in that sizer.
void QVEditStimListDlg::ShowTagControlsOrHint() {
  const bool empty = m_tagsGrid->IsEmpty();
  m_tagsPageSizer->Show(m_tagsRow, !empty, true);
  m_tagsHint->Show(empty);
  // Drops the cached size, so that the layout below measures the grid with its present content.
  if (!empty) m_tagsGrid->InvalidateBestSize();
  m_tagsPage->Layout();
}

void QVEditStimListDlg::OnListItemSelectionChanged(wxListEvent&) {
  // Selecting a range of rows sends one event per row: the grid follows
  // once, after the last of them.
  if (m_showingTagsPending) return;
  m_showingTagsPending = true;
  // The call waits until the pending events have been handled. Selecting 100 rows sends 100
  // events: the first raises the flag, the other 99 return early, and the grid is updated once.
  CallAfter([this] {
    // Lowered before the update, so a selection change during it can ask for another.
    m_showingTagsPending = false;
    ShowTagsOfSelectedItems();
  });
}

// Starts from the first row's tags and drops those that a later row lacks: rows with tags 1, 2, 3,
// then 2, 3, then 3, 4 leave only 3. Without a selection the result is empty and the grid is
// disabled.
void QVEditStimListDlg::ShowTagsOfSelectedItems() {
  m_tagsGrid->ClearSelections();
  wxArrayInt rows;
  m_itemList->GetSelections(rows);
  m_tagsGrid->Enable(!rows.empty());
  QVUsedElements shared(GetExperiment(), QVElementType_Tag);
  QVStimList* list = WorkingCopy();
  for (size_t i = 0; i < rows.size(); ++i) {
    QVUsedElements tags = list->GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(ItemIdOfRow(rows[i]), rows[i]);
    if (i == 0) {
      shared.AssignFrom(tags);
      continue;
    }
    // Counts down, so a removal does not shift the entries still to be checked.
    for (int t = shared.GetCount() - 1; t >= 0; --t)
      if (tags.FindIndexOfID(shared.GetIDAt(t)) < 0) shared.RemoveAt(t);
  }
  m_tagsGrid->SetSelectedTags(shared);
}

// The grid reports which set changed, not which tag, so the tag is looked up among the grid's
// selected tags. If none of them belongs to the set, the items keep their tags.
void QVEditStimListDlg::OnTagChanged(int tagSetId, int) {
  auto* set = dynamic_cast<QVTagSet*>(GetExperiment()->FindElement(QVElementType_TagSet, tagSetId));
  if (!set) {
    wxLogError("Stimlist editor cannot process Tag Set with id %d.", tagSetId);
    return;
  }
  QVUsedElements selected(GetExperiment(), QVElementType_Tag);
  m_tagsGrid->GetSelectedTags(selected);
  if (selected.GetCount() == 0) return;
  QVElement* tag = nullptr;
  // Stops at the first selected tag that the set uses.
  for (int t = 0; t < selected.GetCount() && !tag; ++t) {
    QVElement* candidate = selected.GetElementAt(t);
    bool isTag = false;
    if (candidate && set->IsUsing(*candidate, &isTag)) tag = candidate;
  }
  if (!tag) return;
  wxArrayInt rows;
  m_itemList->GetSelections(rows);
  // Each selected item gets the tag, but in the working copy, so the experiment's list sees it
  // only after OK.
  for (int row : rows) WorkingCopy()->TagListItemWithThisTag(ItemIdOfRow(row), tag, row);
}

int QVEditStimListDlg::ItemIdOfRow(int row) const { return static_cast<int>(m_itemList->GetItemData(row)); }

void QVEditStimListDlg::OnTagsButton(wxCommandEvent&) {
  auto* tagSets = new QVManageAllTagSetsDlg(this, GetExperiment());
  WindowDestroyerAtScopeExit destroyer(tagSets);
  tagSets->ShowModal();
  // The dialog may have added the first tag set or removed the last one, so the grid is refreshed
  // before the choice between grid and hint is made.
  m_tagsGrid->RefreshKeepingSelection();
  ShowTagControlsOrHint();
}

void QVEditStimListDlg::OnWindowModalDialogClosed(wxWindowModalDialogEvent& event) {
  m_filePage->OnImportQuestionAnswered(event);
}

}  // namespace Quorvel
