/*
 * Builds the dialog that lists the stimulus lists of an experiment and carries out creating,
 * editing and deleting them. CreateControls lays out the window, and FillStimlistList then puts
 * one row per list into it, with the QVStimList pointer as the row's data; later handlers read
 * that pointer back through m_listAdaptor. Creating and editing both go through EditItem, whose
 * callers refill the rows afterwards. Deletion comes in through m_adapter, which the constructor
 * taking an experiment hands to a pushed event handler, so that handler has to go before the
 * dialog's members do.
 */
#include "GuiViewClasses/ListCtrlClasses/QVManageAllStimListsDlg.h"

#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "NonPersistentHelpers/QVListEditorEvtHandler.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include "GeneralAppHelpers.h"
#include "HalvornImagesArtworkEtc.h"
#include "QVDeletionMgr.h"
#include "QVExperiment.h"
#include "QVSimpleListView.h"
#include "QVEvent.h"
#include "QVStimList.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <iterator>

namespace Quorvel {

namespace {

// Ties a menu label to the plug-in id that EditItem passes on when a list of that kind is created.
// The leading blanks of the labels indent them under the heading.
struct NewListItem {
  const char* label;
  int listKind;
};

// The kinds offered, in menu order after the heading.
const NewListItem kNewListItems[] = {
    {"   Audio", 311},   {"   Digital Output", 1000}, {"   Movie", 320}, {"   Picture", 300},
    {"   Self Paced Reading or RSVP", 340}, {"   Text", 330},
};
// The disabled heading takes the first menu id, so the kinds start one later. ListKindOfMenuId
// depends on the ids running on without gaps in the order of kNewListItems.
constexpr int kFirstKindMenuId = DropdownButton::kFirstMenuItemId + 1;

}  // namespace

// wxWidgets creates objects by class name through the default constructor, which leaves the dialog
// without window, controls or experiment until Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(QVManageAllStimListsDlg, wxDialog);

// ID_DELETE has no entry here: a deletion reaches the dialog through
// PreprocessorHackAdapter::DeleteItem.
wxBEGIN_EVENT_TABLE(QVManageAllStimListsDlg, wxDialogPersistentPosition)
  EVT_BUTTON(QVManageAllStimListsDlg::ID_EDIT, QVManageAllStimListsDlg::OnEditList)
  EVT_BUTTON(QVManageAllStimListsDlg::ID_NEW_LIST, QVManageAllStimListsDlg::OnNewList)
  EVT_LIST_ITEM_SELECTED(QVManageAllStimListsDlg::ID_LIST, QVManageAllStimListsDlg::OnListSelected)
  EVT_LIST_ITEM_DESELECTED(QVManageAllStimListsDlg::ID_LIST, QVManageAllStimListsDlg::OnListDeselected)
wxEND_EVENT_TABLE()

QVManageAllStimListsDlg::QVManageAllStimListsDlg() { Init(); }

QVManageAllStimListsDlg::QVManageAllStimListsDlg(wxWindow*, QVExperiment* experiment, wxWindowID id,
                                                 const wxString& title, const wxPoint& pos, const wxSize& size,
                                                 long style) {
  Init();
  // The dialog stands on its own, whatever parent is passed.
  Create(nullptr, id, title, pos, size, style);
  m_experiment = experiment;
  // The adaptor can be given the list only now, since m_list is null until Create has run.
  m_listAdaptor.SetList(m_list);
  // The handler keeps a pointer to m_adapter, a member of this dialog, and lives on the heap until
  // the destructor pops and deletes it.
  PushEventHandler(new QVOrderedListEditorEvtHandler(&m_adapter));
}

// Leaves m_experiment null and pushes no handler, so FillStimlistList would only empty the list of
// a dialog made this way.
QVManageAllStimListsDlg::QVManageAllStimListsDlg(wxWindow*, wxWindowID id, const wxString& title, const wxPoint& pos,
                                                 const wxSize& size, long style) {
  Init();
  Create(nullptr, id, title, pos, size, style);
}

QVManageAllStimListsDlg::~QVManageAllStimListsDlg() {
  // Done in the destructor's body, while m_adapter still exists and before the wxWindow base is
  // destroyed, which expects pushed handlers to be gone.
  Halvorn::GeneralAppHelpers::PopRemoveDeleteAllCustomEventHandlers(this, true);
}

void QVManageAllStimListsDlg::Init() {
  m_topSizer = nullptr;
  m_introduction = nullptr;
  m_list = nullptr;
  m_notes = nullptr;
  m_newListButton = nullptr;
  m_deleteButton = nullptr;
  m_editButton = nullptr;
}

bool QVManageAllStimListsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, long style) {
  wxDialog::Create(parent, id, title, pos, size, style, wxDialogNameStr);
  // The controls take this dialog as parent, so the window has to exist first; the size hints
  // below need the finished sizer to work out the smallest size.
  CreateControls();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  return true;
}

void QVManageAllStimListsDlg::CreateControls() {
  m_topSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(m_topSizer);

  m_introduction = new wxStaticText(
      this, ID_INTRODUCTION,
      _("Use this feature to create a list of words or files. Later, when editing an event, you can simply tell it "
        "to use your list instead of specifying each stimulus one by one."));
  // Without a wrap width the long sentence would stay on one line and set the dialog's minimum
  // width.
  m_introduction->Wrap(550);
  m_topSizer->Add(m_introduction, 0, wxALL | wxEXPAND, 10);

  // Two columns with as many rows as needed: list and notes fill row 0, the buttons go below the
  // list in row 1. Only row 0 takes up extra height, while both columns share extra width.
  auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
  grid->AddGrowableRow(0);
  grid->AddGrowableCol(0);
  grid->AddGrowableCol(1);
  m_topSizer->Add(grid, 1, wxALL | wxEXPAND, 5);

  m_list = new QVSimpleListView(this, ID_LIST, wxDefaultPosition, wxDefaultSize,
                                wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_NONE);
  // A report-style list shows no rows until it has a column, so this comes before any fill.
  m_list->InitColumns();
  grid->Add(m_list, 1, wxALL | wxEXPAND, 5);

  auto* notesColumn = new wxBoxSizer(wxVERTICAL);
  grid->Add(notesColumn, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
  notesColumn->Add(10, 10, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  notesColumn->Add(new wxStaticText(this, 5105, _("Description:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
  // The height is given as 75 dialog units and converted to pixels, so it follows the dialog's
  // font; -1 leaves the width to the sizer.
  m_notes = new wxTextCtrl(this, ID_NOTES, wxString(), wxDefaultPosition,
                           wxSize(-1, ConvertDialogToPixels(wxSize(-1, 75)).y),
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
  notesColumn->Add(m_notes, 1, wxALL | wxEXPAND, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  grid->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, 0);
  m_newListButton = new DropdownButton(
      [] { return Halvorn::HalvornImagesArtworkEtc::GetListboxSupportIcon_New_DropDown_Basic(); }, this, ID_NEW_LIST,
      wxDefaultPosition, wxDefaultSize, 0,
      [] { return Halvorn::HalvornImagesArtworkEtc::GetListboxSupportIcon_New_DropDown_Disabled(); });
  buttons->Add(m_newListButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
  m_deleteButton = new wxBitmapButton(this, ID_DELETE, GetBitmapResource("icon_lb_delete_std.png"),
                                      wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  m_deleteButton->SetBitmapDisabled(GetBitmapResource("icon_lb_delete_disabled.png"));
  m_deleteButton->SetBitmapHover(GetBitmapResource("icon_lb_delete_hover.png"));
  if (ShowToolTips()) m_deleteButton->SetToolTip(_("Delete selected list"));
  buttons->Add(m_deleteButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  // The stretching spacer pushes the edit button to the right edge of the row.
  buttons->Add(10, 10, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  m_editButton = new wxBitmapButton(this, ID_EDIT, GetBitmapResource("icon_lb_edit_std.png"), wxDefaultPosition,
                                    wxDefaultSize, wxBORDER_NONE);
  m_editButton->SetBitmapDisabled(GetBitmapResource("icon_lb_edit_disabled.png"));
  if (ShowToolTips()) m_editButton->SetToolTip(_("Edit selected list"));
  buttons->Add(m_editButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);

  // With wxID_CANCEL the button closes the dialog by wxWidgets' own handling, and Escape does the
  // same. Nothing is rolled back, as changes are applied when they are made.
  m_topSizer->Add(new wxButton(this, wxID_CANCEL, _("Done")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
  m_topSizer->Add(10, 10, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 0);

  // The heading has to be appended first and the kinds in table order, because a chosen id is
  // turned back into a table index by subtraction.
  m_newListButton->DeleteAllItems();
  const int heading = m_newListButton->AppendItem("Create a Stimulus List of Type:");
  m_newListButton->EnableMenuId(heading, false);
  for (const NewListItem& item : kNewListItems) m_newListButton->AppendItem(item.label);
}

// The third kind, Movie, has id kFirstMenuItemId + 3, which gives index 2 and so 320. The heading
// gives index -1 and an id just past the last kind gives 6, the table's size; both return -1.
int QVManageAllStimListsDlg::ListKindOfMenuId(int menuId) {
  const int index = menuId - kFirstKindMenuId;
  return index >= 0 && index < static_cast<int>(std::size(kNewListItems)) ? kNewListItems[index].listKind : -1;
}

wxBitmap QVManageAllStimListsDlg::GetBitmapResource(const wxString& name) {
  return LookupBuiltInArtworkByFileName(name);
}

wxIcon QVManageAllStimListsDlg::GetIconResource(const wxString&) { return wxNullIcon; }

void QVManageAllStimListsDlg::FillStimlistList() {
  if (!m_list) return;
  m_list->Clear();
  if (!m_experiment) return;
  for (Minimal_QVElement* element : m_experiment->GetReadOnlyElementsOfType(QVElementType_StimList)) {
    auto* list = dynamic_cast<QVStimList*>(element);
    if (!list) {
      // The list is refilled after edits and deletions, so the flag limits this message to one per
      // dialog.
      if (!m_conversionErrorReported) wxLogError("One or more elements failed to convert to a Stimulus List.");
      m_conversionErrorReported = true;
      continue;
    }
    // A list without a valid plug-in id still gets a row, marked in its name, so it can be seen
    // and deleted; EditItem refuses to open it.
    const wxString name = list->HasValidPluginID() ? list->GetName() : "##~ERROR~## " + list->GetName();
    m_list->AppendWithData(name, list);
  }
}

// Only the menu id matters for a new list, and an id that stands for no kind ends the call. For an
// existing row the index serves the checks alone: the editor is given m_list, not the index, so
// the row has to be the selected one, as EditSelectedRow ensures.
bool QVManageAllStimListsDlg::EditItem(int index, int menuId) {
  const int listKind = ListKindOfMenuId(menuId);
  const bool creating = index == -1;
  if (!creating) {
    const auto* list = static_cast<const QVStimList*>(m_listAdaptor.GetClientData(index));
    if (!list) return false;
    if (!list->HasValidPluginID()) {
      wxLogError("Unable to display stimulus list. Try updating Quorvel.");
      return false;
    }
  } else if (listKind == -1) {
    return false;
  }
  if (!FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVStimList>(
          this, m_experiment, m_list, creating, false, listKind, 0, {}))
    return false;
  // The lists the events draw from may have changed.
  for (Minimal_QVElement* event : m_experiment->GetReadOnlyElementsOfType(QVElementType_Event))
    static_cast<QVEvent*>(event)->RefreshAndPruneResponsesIfTheyArePoolBased();
  m_experiment->Modify(true);
  return true;
}

// Refills even when the editor was cancelled. The refill drops the selection, so the row is read
// beforehand and selected again.
void QVManageAllStimListsDlg::EditSelectedRow() {
  const int row = m_listAdaptor.GetSelection();
  if (row < 0) return;
  EditItem(row, -1);
  FillStimlistList();
  m_listAdaptor.SetSelection(row);
}

void QVManageAllStimListsDlg::OnEditList(wxCommandEvent&) { EditSelectedRow(); }

void QVManageAllStimListsDlg::OnNewList(wxCommandEvent& event) {
  if (!EditItem(-1, event.GetInt())) return;
  FillStimlistList();
  // The list just created is taken to be the last one the experiment returns.
  m_listAdaptor.SetSelection(m_listAdaptor.GetCount() - 1);
}

void QVManageAllStimListsDlg::OnListSelected(wxListEvent& event) {
  const auto* list = static_cast<const QVStimList*>(m_listAdaptor.GetClientData(static_cast<int>(event.GetIndex())));
  m_notes->ChangeValue(list ? list->GetNotes() : wxString());
}

void QVManageAllStimListsDlg::OnListDeselected(wxListEvent&) {
  // When the selection moves to another row, the notes of that row must stay, so they are cleared
  // only if no row is selected.
  if (m_listAdaptor.GetSelection() < 0) m_notes->ChangeValue(wxString());
}

// Works on the selected row, not on the index passed in. The result is false even after a change,
// as EditSelectedRow has already refilled the list.
bool QVManageAllStimListsDlg::PreprocessorHackAdapter::EditItem(int) {
  m_dialog->EditSelectedRow();
  return false;
}

// The lock is checked before the deletion manager is started, and the list pointer is not used
// once that has run.
void QVManageAllStimListsDlg::PreprocessorHackAdapter::DeleteItem(int index) {
  auto* list = static_cast<QVStimList*>(m_dialog->m_listAdaptor.GetClientData(index));
  if (!list) return;
  wxString reason;
  if (m_dialog->m_experiment->IsLocked(&reason)) {
    wxLogError("%s", reason);
    return;
  }
  if (QVDeletionMgr(m_dialog, m_dialog->m_experiment, list)
          .HandleDeletion(QVDeletionMgr::RemovalType_Element, true, true))
    m_dialog->FillStimlistList();
  const int count = m_dialog->m_listAdaptor.GetCount();
  // Keeps the selection near the deleted row: after deleting row 4 of 5, the count is 4 and row
  // min(4, 3) = 3 is selected. If the deletion was called off, the same row stays selected.
  if (count > 0) m_dialog->m_listAdaptor.SetSelection(std::min(index, count - 1));
  m_dialog->m_notes->ChangeValue(wxString());
}

}  // namespace Quorvel
