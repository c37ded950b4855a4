/*
 * Edits the stimulus files of a QVStimList on a page with the list at the left and the selected
 * file's folder or preview at the right. The constructor builds the controls,
 * LoadItemsFromProvidedList supplies the list and finds its plug-in, and InitListEditing then adds
 * the icons, the menu and the event handler that works through FilesEditorAdapter. Each edit goes
 * to m_list first; FillListView then rebuilds the rows and m_summaries from it. Edits that add or
 * remove files also recount duplicates before that, since the row icons depend on the counts.
 */
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/EditFileStimlist.h"

#include "GuiViewClasses/DialogClasses/RememberedStimFileFilter.h"
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimulusPathListImport.h"
#include "NonPersistentHelpers/QVListEditorEvtHandler.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"
#include "UserInterface/CustomizedButtonControls/wxAlert.h"
#include "UserInterface/UtilityClasses/DelayedProgressDialog.h"
#include "UserInterface/UtilityClasses/WindowDestroyerAtScopeExit.h"

#include "GeneralAppHelpers.h"
#include "HalvornImagesArtworkEtc.h"
#include "QVPlugIn.h"
#include "QVSdkEventPlugin.h"
#include "QVSdkPicturePreviewControl.h"
#include "QVSimpleListView.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace Quorvel {

namespace {

// These are positions in the image list, so InitListEditing must add the two icons in this order.
enum ListImage { kFileImage = 0, kDuplicateFileImage = 1 };
constexpr int kProgressDelayMilliseconds = 1200;
constexpr size_t kProgressPathCharacters = 35;

// Sorts a copy by Cmp, which is case-sensitive: "B.png" comes before "a.png".
wxArrayString SortedPaths(wxArrayString paths) {
  std::sort(paths.begin(), paths.end(), [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
  return paths;
}

// Brings an icon to the size the image list was created with. A bitmap that failed to load is
// returned as it is, because it can't be converted to an image.
wxBitmap SixteenPixels(const wxString& fileName) {
  wxBitmap bitmap = LookupBuiltInArtworkByFileName(fileName);
  if (bitmap.IsOk() && (bitmap.GetWidth() != 16 || bitmap.GetHeight() != 16))
    bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(16, 16, wxIMAGE_QUALITY_HIGH));
  return bitmap;
}

}  // namespace

// Keeps the tail, where the file name is. A path of 35 characters is unchanged; one of 36 loses
// its first character and, with the three dots, comes out 38 long.
wxString ShortenedProgressPath(const wxString& path) {
  if (path.length() <= kProgressPathCharacters) return path;
  return wxString::Format("...%s", path.Right(kProgressPathCharacters));
}

// Row -1 asks for a new item. For an existing row the result is false and no file dialog opens,
// since entries can't be edited in place.
bool EditFileStimlist::FilesEditorAdapter::EditItem(int row) { return row == -1 && m_page->AddFiles(); }
void EditFileStimlist::FilesEditorAdapter::DeleteItem(int row) { m_page->DeleteItem(row); }
void EditFileStimlist::FilesEditorAdapter::FillList() { m_page->FillListView(); }
IQVListCtrl* EditFileStimlist::FilesEditorAdapter::GetListCtrl() { return &m_page->m_listAdaptor; }
// Rejects the first row, which has nothing above it, and -1 for no selection.
void EditFileStimlist::FilesEditorAdapter::MoveItemUp(int row) {
  if (row >= 1) m_page->SwapAndRefill(row - 1, row);
}
void EditFileStimlist::FilesEditorAdapter::MoveItemDown(int row) {
  // The test for -1 is needed because -1 + 1 is 0, which would pass the second test on a filled
  // list. With three rows, row 1 swaps with row 2, while row 2 stays because 3 is not below 3.
  if (row != -1 && row + 1 < m_page->m_listView->GetCount()) m_page->SwapAndRefill(row + 1, row);
}

// The up, down, add and delete buttons have no entry here; their work arrives through the adapter.
wxBEGIN_EVENT_TABLE(EditFileStimlist, wxPanel)
  EVT_BUTTON(EditFileStimlist::ID_DROPDOWN, EditFileStimlist::OnDropdownPick)
  EVT_LIST_ITEM_SELECTED(EditFileStimlist::ID_LIST, EditFileStimlist::OnListItemSelected)
  EVT_LIST_ITEM_DESELECTED(EditFileStimlist::ID_LIST, EditFileStimlist::OnListItemDeselected)
  EVT_TREE_ITEM_COLLAPSING(EditFileStimlist::ID_LOCATION_TREE, EditFileStimlist::OnTreeItemCollapsing)
  EVT_CHOICE(EditFileStimlist::ID_SHOW_CHOICE, EditFileStimlist::OnShowChoice)
wxEND_EVENT_TABLE()

EditFileStimlist::EditFileStimlist(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : m_adapter(this) {
  // FindListPlugIn later searches this list for the plug-in that belongs to the stimulus list.
  QVPlugIn::GetPlugInsList(m_eventPlugIns, PLUGIN_KIND_EVENT);
  wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
  CreateControls();
  GetSizer()->Fit(this);
}

EditFileStimlist::~EditFileStimlist() {
  // wxWidgets requires pushed handlers to be gone before their window is destroyed. The flag
  // covers a page on which InitListEditing never ran.
  if (m_handlerPushed) Halvorn::GeneralAppHelpers::PopRemoveDeleteAllCustomEventHandlers(this, true);
}

void EditFileStimlist::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  auto* halves = new wxBoxSizer(wxHORIZONTAL);
  top->Add(halves, 1, wxEXPAND | wxRIGHT, 10);

  // Two columns: the list beside the move buttons, then the bottom row beside an empty cell. Only
  // the list's row and column grow.
  auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
  grid->AddGrowableRow(0);
  grid->AddGrowableCol(0);
  halves->Add(grid, 1, wxEXPAND | wxALL, 10);
  // Single selection, so the right half has at most one file to describe.
  m_listView = new QVSimpleListView(this, ID_LIST, wxDefaultPosition, wxDefaultSize,
                                    wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER | wxBORDER_NONE);
  // The list grows with the editor: its own best width, doubled by the two
  // halves, would make the editor wider than a small screen.
  m_listView->SetMinSize(FromDIP(wxSize(200, 120)));
  grid->Add(m_listView, 1, wxEXPAND | wxBOTTOM, 5);
  auto* moves = new wxBoxSizer(wxVERTICAL);
  grid->Add(moves, 0, wxALIGN_CENTER_HORIZONTAL);
  m_up = new wxBitmapButton(this, ID_UP, LookupBuiltInArtworkByFileName("icon_lb_move_up_std.png"),
                            wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  m_up->SetBitmapDisabled(LookupBuiltInArtworkByFileName("icon_lb_move_up_disabled.png"));
  moves->Add(m_up, 0, wxALL, 5);
  m_down = new wxBitmapButton(this, ID_DOWN, LookupBuiltInArtworkByFileName("icon_lb_move_dn_std.png"),
                              wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  m_down->SetBitmapDisabled(LookupBuiltInArtworkByFileName("icon_lb_move_dn_disabled.png"));
  moves->Add(m_down, 0, wxALL, 5);

  m_bottomRow = new wxBoxSizer(wxHORIZONTAL);
  grid->Add(m_bottomRow, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
  auto* add = new wxBitmapButton(this, ID_ADD, LookupBuiltInArtworkByFileName("icon_lb_new_std.png"));
  m_bottomRow->Add(add, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  m_delete = new wxBitmapButton(this, ID_DELETE, LookupBuiltInArtworkByFileName("icon_lb_delete_std.png"));
  m_delete->SetBitmapDisabled(LookupBuiltInArtworkByFileName("icon_lb_delete_disabled.png"));
  m_delete->SetHelpText(_("Delete list item"));
  m_delete->SetToolTip(_("Delete list item"));
  m_bottomRow->Add(m_delete, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  m_bottomRow->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL);
  m_itemCount = new wxStaticText(this, wxID_STATIC, _("_ items"));
  m_bottomRow->Add(m_itemCount, 0, wxALIGN_CENTER_VERTICAL);
  m_bottomRow->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL);
  m_dropdown = new DropdownButton([] { return Halvorn::HalvornImagesArtworkEtc::GetListboxSupportIcon_New_DropDown_Basic(); },
                                  this, ID_DROPDOWN, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                  [] { return Halvorn::HalvornImagesArtworkEtc::GetListboxSupportIcon_New_DropDown_Disabled(); });
  m_bottomRow->Add(m_dropdown, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
  grid->Add(0, 0);

  auto* right = new wxBoxSizer(wxVERTICAL);
  halves->Add(right, 1, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 10);
  auto* showRow = new wxBoxSizer(wxHORIZONTAL);
  right->Add(showRow, 0, wxBOTTOM, 10);
  showRow->Add(new wxStaticText(this, 10134, _("Show:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  // The order here must match the order of the pages added to m_book, since SyncBookWithShowChoice
  // uses the choice's index as the page index.
  wxArrayString shows;
  shows.Add(_("Location"));
  shows.Add(_("Preview"));
  m_showChoice = new wxChoice(this, ID_SHOW_CHOICE, wxDefaultPosition, wxDefaultSize, shows);
  m_showChoice->SetSelection(0);
  showRow->Add(m_showChoice, 0, wxALIGN_CENTER_VERTICAL);

  m_book = new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, ID_BOOK, wxDefaultPosition, wxDefaultSize, 0);
  right->Add(m_book, 1, wxEXPAND | wxALL, 5);
  auto* locationPage = new wxPanel(m_book, ID_LOCATION_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  locationPage->SetSizer(new wxBoxSizer(wxVERTICAL));
  m_locationTree = new wxTreeCtrl(locationPage, ID_LOCATION_TREE, wxDefaultPosition, wxSize(100, 100), 0);
  locationPage->GetSizer()->Add(m_locationTree, 1, wxEXPAND);
  m_book->AddPage(locationPage, _("Location"), false);
  m_previewPage =
      new wxPanel(m_book, ID_PREVIEW_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_STATIC);
  m_previewPage->SetSizer(new wxBoxSizer(wxVERTICAL));
  m_preview = new QuorvelSDK::QVSdkPicturePreviewControl();
  m_preview->Create(m_previewPage, wxID_STATIC, wxDefaultPosition, wxDefaultSize, 0);
  m_previewPage->GetSizer()->Add(m_preview, 1, wxEXPAND | wxALL, 5);
  m_book->AddPage(m_previewPage, _("Preview"), false);
}

// Edits go straight into the given list, not into a copy. It must not be null, because
// FindListPlugIn reads its plug-in id.
void EditFileStimlist::LoadItemsFromProvidedList(QVStimList* list) {
  m_list = list;
  FindListPlugIn();
  if (m_plugIn) {
    m_plugIn->GetInfoString(QuorvelSDK::QVSdkEventPlugin::INFO_FILE_WILDCARD, m_wildcard);
  } else {
    m_wildcard = _("All Files (*.*)|*.*");
  }
  // FindListPlugIn has just chosen the preview page; a plug-in that can't preview, or none at all,
  // sends the page back to the location and locks the choice there.
  if (!m_plugIn || !m_plugIn->CanPreviewStimulusFile()) {
    m_showChoice->SetSelection(0);
    m_book->SetSelection(0);
    m_showChoice->Disable();
  }
  FillListView();
}

void EditFileStimlist::FindListPlugIn() {
  for (QVPlugIn* candidate : m_eventPlugIns) {
    QuorvelSDK::QVSdkEventPlugin* sdk = candidate->GetSdkBaseEventPtr();
    // The pointer is tested first, so candidates without an event SDK object are passed over. The
    // others must use stimulus files and carry the id stored in the list.
    if (sdk && sdk->UsesStimulusFiles() && candidate->GetPlugInID() == m_list->GetFilePlugInID()) {
      m_plugIn = sdk;
      m_plugInName = candidate->GetName();
      m_showChoice->SetSelection(1);
      SyncBookWithShowChoice();
      return;
    }
  }
}

// Call after LoadItemsFromProvidedList, because the remembered filter index is looked up by the
// plug-in's name and wildcard. Every call pushes another handler, so call it once per page.
void EditFileStimlist::InitListEditing() {
  m_handlerPushed = true;
  // The adaptor gets its view before the handler is made, because the handler can reach it through
  // GetListCtrl.
  m_listAdaptor.SetList(m_listView);
  m_listView->InitColumns();
  PushEventHandler(new QVOrderedListEditorEvtHandler(&m_adapter));

  auto* images = new wxImageList(16, 16, true);
  images->Add(SixteenPixels("icon_file.png"));
  images->Add(SixteenPixels("icon_file_duplicate.png"));
  // AssignImageList hands the images over to the list view, which deletes them; SetImageList would
  // not.
  m_listView->AssignImageList(images, wxIMAGE_LIST_SMALL);

  // The ids that AppendItem returns are kept, as OnDropdownPick tells the entries apart by them.
  m_dropdown->DeleteAllItems();
  m_addFolderMenuId = m_dropdown->AppendItem("Add Folder...");
  m_importMenuId = m_dropdown->AppendItem("Import From Text File...");
  m_dropdown->AppendSeparator();
  m_clearMenuId = m_dropdown->AppendItem("Clear List");

  SyncBookWithShowChoice();
  // Without a plug-in there is no wildcard of its own to remember a filter of.
  m_filterIndex = m_plugIn ? ReadRememberedStimFileFilterIndex(m_plugInName, m_wildcard) : 0;
}

// Rebuilds everything from m_list; without a list the view stays empty. Call it after each change,
// or the rows and summaries go stale.
void EditFileStimlist::FillListView() {
  m_listView->Clear();
  m_summaries.clear();
  if (!m_list) return;
  m_list->GuiHelper_GetAllListItems(m_summaries);
  for (const PublicDataSummaryForListItem& summary : m_summaries) {
    const long row =
        m_listView->AppendWithIcon(summary.label, summary.duplicateCount != 0 ? kDuplicateFileImage : kFileImage);
    // Each row carries its item id, by which ShowLocationAndPreview finds the matching summary.
    m_listView->SetItemPtrData(row, static_cast<wxUIntPtr>(summary.itemId));
  }
}

// Returns false without a list or when the dialog is cancelled. It returns true after OK even if
// each chosen file was left out as a duplicate.
bool EditFileStimlist::AddFiles() {
  if (!m_list) return false;
  auto* dialog = new wxFileDialog(this, wxString::Format(_("Select One or More %s"), m_plugInName), wxString(),
                                  wxString(), m_wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
  WindowDestroyerAtScopeExit destroyer(dialog);
  // A negative remembered index is raised to 0, the first filter.
  dialog->SetFilterIndex(std::max(m_filterIndex, 0));
  if (dialog->ShowModal() != wxID_OK) return false;
  wxArrayString chosen;
  dialog->GetPaths(chosen);
  m_filterIndex = dialog->GetFilterIndex();
  if (m_plugIn) WriteRememberedStimFileFilter(m_plugInName, m_wildcard, m_filterIndex);
  // Duplicates are sorted out against the list before the first file is added, so the new files
  // aren't compared with each other here.
  for (const wxString& path : LeaveOutDuplicatesUnlessWanted(SortedPaths(chosen)))
    m_list->AddFileItem(path);
  m_list->RecalculateDuplicationCountsOnEachItem(nullptr);
  FillListView();
  return true;
}

// Asks only if some paths are already in the list. Yes keeps all of them; otherwise just the new
// ones remain, in their order. With five paths of which two are present, declining adds three.
wxArrayString EditFileStimlist::LeaveOutDuplicatesUnlessWanted(const wxArrayString& paths) {
  const std::set<size_t> duplicates = m_list->WhichIndicesInTheGivenArrayDuplicateCurrentListContent(paths);
  if (duplicates.empty()) return paths;
  const int answer = wxMessageBox(
      wxString::Format(_("%d of the files being added are already in this list of stimuli.  Are you sure you want "
                         "to add them again?"),
                       static_cast<int>(duplicates.size())),
      _("Quorvel"), wxYES_NO | wxICON_EXCLAMATION, this);
  if (answer == wxYES) return paths;
  wxArrayString kept;
  // The set holds positions in `paths`, not in the stimulus list, so the index has to run over
  // `paths`.
  for (size_t i = 0; i < paths.size(); ++i)
    if (!duplicates.count(i)) kept.Add(paths[i]);
  return kept;
}

void EditFileStimlist::DeleteItem(int row) {
  // Row -1 means no selection; it must be stopped before the cast, which would make a huge
  // position of it.
  if (row == -1 || !m_list) return;
  m_list->RemoveAndDestroyItemAtPosition(static_cast<size_t>(row));
  m_list->RecalculateDuplicationCountsOnEachItem(nullptr);
  // The removed file may be the one shown at the right, so that half is emptied too.
  ClearLocationAndPreview();
  FillListView();
}

// Both rows must exist, which the adapter checks. There is no recount here, as the list still
// holds the same files.
void EditFileStimlist::SwapAndRefill(int first, int second) {
  m_list->SwapItems(static_cast<size_t>(first), static_cast<size_t>(second));
  FillListView();
}

void EditFileStimlist::OnDropdownPick(wxCommandEvent& event) {
  if (!m_list) return;
  const int picked = event.GetInt();
  if (picked == m_addFolderMenuId) {
    OnAddFolder();
  } else if (picked == m_importMenuId) {
    // With an empty list there is nothing to clear, so the import starts without the question.
    if (m_list->GetCountOfValues() == 0) {
      OnImportFiles();
      return;
    }
    // The answer arrives as an event, on some ports before this returns.
    ShowWindowModalAlert(wxGetTopLevelParent(this), kImportQuestionId, _("Clear the existing list items first?"),
                         _("Choosing \"No\" will add imported items to the existing list items."),
                         _("Import From Text File"), 1, _("No"), _("Yes"), "wxART_HELP");
  } else if (picked == m_clearMenuId) {
    ClearList();
  }
}

void EditFileStimlist::OnImportQuestionAnswered(wxWindowModalDialogEvent& event) {
  // The answer comes separately from the menu pick, so the list is tested again.
  if (!m_list) return;
  // Only return code 1 empties the list; after any other code the imported files join the existing
  // ones. The import dialog opens in both cases.
  if (event.GetReturnCode() == 1) ClearList();
  OnImportFiles();
}

void EditFileStimlist::ClearList() {
  m_list->RemoveAndDestroyAllItems();
  // Recounting before the refill keeps the same order as the other edits.
  m_list->RecalculateDuplicationCountsOnEachItem(nullptr);
  ClearLocationAndPreview();
  FillListView();
}

// Adds the files found under a chosen folder, without asking about duplicates; the recount at the
// end marks them by icon instead.
void EditFileStimlist::OnAddFolder() {
  const wxDateTime started = wxDateTime::UNow();
  auto* dialog = new wxDirDialog(this, wxDirSelectorPromptStr, wxString(), wxDD_DEFAULT_STYLE);
  WindowDestroyerAtScopeExit destroyer(dialog);
  if (dialog->ShowModal() != wxID_OK) return;
  const wxArrayString paths =
      FileStimlistItem::GetFileNamesTraversingDirectory(dialog->GetPath(), m_list->GetFilePlugInID());
  wxWindow* top = wxGetTopLevelParent(this);
  {
    // The inner block closes this progress window before the one for counting is made.
    DelayedProgressDialog adding(wxPD_CAN_ABORT | wxPD_APP_MODAL, kProgressDelayMilliseconds, top, _("Quorvel"),
                                 static_cast<int>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i) {
      adding.Update(static_cast<int>(i), ShortenedProgressPath(paths[i]));
      // Cancelling stops the loop but removes nothing: files added so far stay and are counted and
      // shown below.
      if (adding.WasCancelled()) break;
      m_list->AddFileItem(paths[i]);
    }
  }
  const long elapsed = (wxDateTime::UNow() - started).GetMilliseconds().ToLong();
  // The delay is shortened by the time already spent in this method. After 500 milliseconds, 700
  // remain; from 1200 on it is 0.
  DelayedProgressDialog counting(wxPD_APP_MODAL, elapsed <= kProgressDelayMilliseconds - 1
                                                     ? kProgressDelayMilliseconds - static_cast<int>(elapsed)
                                                     : 0,
                                 top, _("Quorvel"), 1);
  m_list->RecalculateDuplicationCountsOnEachItem(&counting);
  FillListView();
}

// Reads stimulus paths from one or more text files and adds them in the order collected, not
// sorted as in AddFiles.
void EditFileStimlist::OnImportFiles() {
  auto* dialog = new wxFileDialog(this, _("Select One or More Text Files"), wxString(), wxString(),
                                  _("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"),
                                  wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
  WindowDestroyerAtScopeExit destroyer(dialog);
  if (dialog->ShowModal() != wxID_OK) return;
  wxArrayString listFiles;
  dialog->GetPaths(listFiles);
  const wxArrayString collected = CollectStimulusFilesFromPathLists(listFiles);
  // A file that the plug-in can't load is reported in the log, but the import goes on with the
  // full set. Without a plug-in there is no check.
  if (m_plugIn && QuorvelSDK::QVSdkEventPlugin::DetectedLoadabilityProblemInListOfFiles(m_plugIn, collected, true))
    wxLogError(_("File type error. At least one imported file is not readable using the %s list type."),
               m_plugInName);
  for (const wxString& path : LeaveOutDuplicatesUnlessWanted(collected)) m_list->AddFileItem(path);
  m_list->RecalculateDuplicationCountsOnEachItem(nullptr);
  FillListView();
}

void EditFileStimlist::SyncBookWithShowChoice() {
  const int selection = m_showChoice->GetSelection();
  // wxNOT_FOUND is negative and would become a huge page number in the cast.
  if (selection != wxNOT_FOUND) m_book->SetSelection(static_cast<size_t>(selection));
}

void EditFileStimlist::OnShowChoice(wxCommandEvent&) { SyncBookWithShowChoice(); }

void EditFileStimlist::OnListItemSelected(wxListEvent& event) {
  event.Skip();
  ShowLocationAndPreview();
}

void EditFileStimlist::OnListItemDeselected(wxListEvent& event) {
  event.Skip();
  // Clears the right half only if no row is left selected.
  if (m_listView->GetSelectedItemCount() == 0) ClearLocationAndPreview();
}

// Refusing to collapse keeps the whole folder path in view.
void EditFileStimlist::OnTreeItemCollapsing(wxTreeEvent& event) { event.Veto(); }

// Draws the selected file's folder as a chain of nested tree nodes, one per directory, then shows
// its preview. With no selection both are emptied.
void EditFileStimlist::ShowLocationAndPreview() {
  m_locationTree->DeleteAllItems();
  const int row = m_listView->GetSelection();
  if (row < 0) {
    ShowPreviewOfFile(wxString());
    return;
  }
  const int itemId = static_cast<int>(m_listView->GetItemData(row));
  const auto found = std::find_if(m_summaries.begin(), m_summaries.end(),
                                  [itemId](const PublicDataSummaryForListItem& s) { return s.itemId == itemId; });
  // An id without a summary gives an empty one, so the code below needs no special case.
  const PublicDataSummaryForListItem summary = found == m_summaries.end() ? PublicDataSummaryForListItem() : *found;
  // DirName treats the whole text as a folder; otherwise its last part would be taken for a file
  // name and be missing from the tree.
  const wxFileName folder = wxFileName::DirName(summary.folder);
  // On Windows C:\stim\faces gives C: > stim > faces; on systems without volumes /data/stim gives
  // / > data > stim.
  const wxString root = folder.HasVolume() ? folder.GetVolume() + wxFileName::GetVolumeSeparator()
                                           : wxString(wxFileName::GetPathSeparator());
  wxTreeItemId item = m_locationTree->AddRoot(root);
  for (const wxString& directory : folder.GetDirs()) {
    const wxTreeItemId child = m_locationTree->AppendItem(item, directory);
    // A node can be expanded only once it has a child, so this follows AppendItem.
    m_locationTree->Expand(item);
    item = child;
  }
  ShowPreviewOfFile(summary.filePath);
}

void EditFileStimlist::ClearLocationAndPreview() {
  m_locationTree->DeleteAllItems();
  ShowPreviewOfFile(wxString());
}

// Does nothing unless the plug-in can preview files, so callers needn't check. An empty path
// clears the preview.
void EditFileStimlist::ShowPreviewOfFile(const wxString& path) {
  if (!m_plugIn || !m_plugIn->CanPreviewStimulusFile() || !m_preview) return;
  if (path.empty())
    m_plugIn->ClearStimulusFilePreview(m_preview);
  else
    m_plugIn->ShowStimulusFilePreview(path, m_preview);
}

}  // namespace Quorvel
