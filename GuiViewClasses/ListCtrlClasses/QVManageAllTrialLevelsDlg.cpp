/*
 * Runs the trial variable dialog, which has two pages: an introduction with ways to create the
 * first variable, and a list with notes and buttons. FillVariablesList is the centre of it: it
 * reloads the rows from the experiment, picks the page by whether there are any, restores the
 * selection and shows its notes. The ways to create a variable all reduce to a kind number, 0 for
 * location, 1 for color and 2 for time limit, and meet in EditOrCreateVariable. Duplicating goes
 * through the clipboard and DoPaste.
 */
#include "GuiViewClasses/ListCtrlClasses/QVManageAllTrialLevelsDlg.h"

#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "UserInterface/CustomizedButtonControls/AugmentedListBox.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include "HalvornImagesArtworkEtc.h"
#include "QVClipboard.h"
#include "QVDeletionMgr.h"
#include "QVExperiment.h"
#include "QVTrialVariable.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace Quorvel;
using Halvorn::HalvornImagesArtworkEtc;

// Creation by class name uses the default constructor, so Create has to follow before the controls
// can be used.
wxIMPLEMENT_DYNAMIC_CLASS(QVManageAllTrialLevelsDlg, wxDialog);

// The two dropdown buttons report a menu choice as a button event with the menu id in GetInt,
// while the three icon buttons share one handler that tells them apart by window id.
wxBEGIN_EVENT_TABLE(QVManageAllTrialLevelsDlg, wxDialog)
  EVT_BUTTON(QVManageAllTrialLevelsDlg::ID_CREATE, QVManageAllTrialLevelsDlg::OnCreate)
  EVT_BUTTON(QVManageAllTrialLevelsDlg::ID_CREATE_LOCATION, QVManageAllTrialLevelsDlg::OnCreateByIcon)
  EVT_BUTTON(QVManageAllTrialLevelsDlg::ID_CREATE_COLOUR, QVManageAllTrialLevelsDlg::OnCreateByIcon)
  EVT_BUTTON(QVManageAllTrialLevelsDlg::ID_CREATE_TIME_LIMIT, QVManageAllTrialLevelsDlg::OnCreateByIcon)
  EVT_BUTTON(QVManageAllTrialLevelsDlg::ID_NEW_VARIABLE, QVManageAllTrialLevelsDlg::OnNewVariableMenu)
  EVT_BUTTON(QVManageAllTrialLevelsDlg::ID_GEARS, QVManageAllTrialLevelsDlg::OnGears)
  EVT_BUTTON(QVManageAllTrialLevelsDlg::ID_DELETE, QVManageAllTrialLevelsDlg::OnDelete)
  EVT_LISTBOX_DCLICK(QVManageAllTrialLevelsDlg::ID_LIST, QVManageAllTrialLevelsDlg::OnListDoubleClick)
  EVT_LISTBOX(QVManageAllTrialLevelsDlg::ID_LIST, QVManageAllTrialLevelsDlg::OnListSelected)
  EVT_UPDATE_UI(QVManageAllTrialLevelsDlg::ID_DELETE, QVManageAllTrialLevelsDlg::OnUpdateUIDelete)
wxEND_EVENT_TABLE()

namespace {

constexpr int kTextFlags = wxLEFT | wxRIGHT | wxTOP;

// One line of the introduction page: an icon button with a bold title and a grey description
// beside it. The texts are stored untranslated and looked up when the page is built.
struct KindRow {
  int buttonId;
  const char* bitmap;
  const char* title;
  const char* description;
};

// The order has to match kindButtons in CreateControls, which pairs the two by index.
const KindRow kKindRows[] = {
    {QVManageAllTrialLevelsDlg::ID_CREATE_LOCATION, "icon_trial_level_location.png", "Location",
     "Use to present visual stimuli on different screen locations"},
    {QVManageAllTrialLevelsDlg::ID_CREATE_COLOUR, "icon_trial_level_color.png", "Color",
     "Present text in different colors"},
    {QVManageAllTrialLevelsDlg::ID_CREATE_TIME_LIMIT, "icon_trial_level_time_limit.png", "Time Limit",
     "Use to vary an event's time limit"},
};

// Makes a page with an empty vertical sizer and hands the sizer back through the last parameter.
// The page owns the sizer and the parent window owns the page, so callers delete neither.
wxPanel* NewPage(wxWindow* parent, int id, wxBoxSizer** sizer) {
  auto* page = new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  *sizer = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(*sizer);
  return page;
}

}  // namespace

QVManageAllTrialLevelsDlg::QVManageAllTrialLevelsDlg() { Init(); }

// The order matters: CreateControls ends by filling the list from m_experiment, so that is set
// before Create, and FillMenus needs the dropdown buttons that Create makes.
QVManageAllTrialLevelsDlg::QVManageAllTrialLevelsDlg(wxWindow* parent, QVExperiment* experiment, wxWindowID id,
                                                     const wxString& title, const wxPoint& pos, const wxSize& size,
                                                     long style) {
  Init();
  m_experiment = experiment;
  Create(parent, id, title, pos, size, style);
  FillMenus();
}

void QVManageAllTrialLevelsDlg::Init() {
  m_pages = nullptr;
  m_list = nullptr;
  m_notes = nullptr;
  // Both ids hold this value until FillMenus stores the ones the gears menu returns.
  m_editItemId = -99;
  m_duplicateItemId = -99;
}

// Builds the window, then the controls in it, then fixes the smallest size from the finished
// layout. The menus stay empty, as FillMenus is called by the constructor and not from here.
bool QVManageAllTrialLevelsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                       const wxSize& size, long style) {
  wxDialog::Create(parent, id, title, pos, size, style, wxDialogNameStr);
  CreateControls();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  return true;
}

wxBitmap QVManageAllTrialLevelsDlg::GetBitmapResource(const wxString& name) {
  return LookupBuiltInArtworkByFileName(name);
}

// No icons are supplied, so the name is ignored and wxNullIcon is returned for any request.
wxIcon QVManageAllTrialLevelsDlg::GetIconResource(const wxString&) { return wxNullIcon; }

void QVManageAllTrialLevelsDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  m_pages = new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, ID_PAGES);
  top->Add(m_pages, 1, wxALL | wxEXPAND, 5);

  wxBoxSizer* intro = nullptr;
  wxPanel* introPage = NewPage(m_pages, ID_PAGE_NONE_YET, &intro);
  intro->Add(new wxStaticText(introPage, wxID_STATIC,
                              _("There are three types of trial variables that you can use to vary an aspect of a "
                                "stimulus presentation:")),
             0, kTextFlags, 10);
  intro->Add(new wxStaticLine(introPage, 5105), 0, wxALL | wxEXPAND, 5);
  // Copies the size, family, style and face of the standard font, so the titles differ from the
  // other text only in weight.
  wxFont bold(wxNORMAL_FONT->GetPointSize(), wxNORMAL_FONT->GetFamily(), wxNORMAL_FONT->GetStyle(),
              wxFONTWEIGHT_BOLD, false, wxNORMAL_FONT->GetFaceName());
  // Holds the addresses of the members, so the loop can store a new button in each of them. Entry
  // k belongs to row k of kKindRows: entry 1, for example, is the color button.
  wxBitmapButton** kindButtons[] = {&m_locationButton, &m_colourButton, &m_timeLimitButton};
  for (int k = 0; k < 3; ++k) {
    const KindRow& row = kKindRows[k];
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    intro->Add(line, 0, wxALL, 5);
    *kindButtons[k] = new wxBitmapButton(introPage, row.buttonId, GetBitmapResource(row.bitmap), wxDefaultPosition,
                                         wxDefaultSize, wxBORDER_NONE | wxBU_AUTODRAW);
    line->Add(*kindButtons[k], 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 15);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    line->Add(texts, 0, wxALL, 8);
    // wxGetTranslation is called directly because the text comes from a table; the _() macro is
    // meant for literals.
    auto* title = new wxStaticText(introPage, wxID_STATIC, wxGetTranslation(row.title));
    title->SetFont(bold);
    texts->Add(title, 0, kTextFlags, 5);
    texts->Add(5, 3);
    auto* description = new wxStaticText(introPage, wxID_STATIC, wxGetTranslation(row.description));
    description->SetForegroundColour(wxColour(64, 64, 64));
    texts->Add(description, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
  }
  intro->Add(new wxStaticLine(introPage, 5105), 0, wxALL | wxEXPAND, 5);
  auto* first = new wxBoxSizer(wxVERTICAL);
  intro->Add(first, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  first->Add(new wxStaticText(introPage, wxID_STATIC, _("Create your first trial variable of type:")), 0, kTextFlags,
             10);
  auto* createRow = new wxBoxSizer(wxHORIZONTAL);
  first->Add(createRow, 0, wxALL | wxEXPAND, 0);
  // The position of an entry is its kind number, which OnCreate passes on unchanged, so reordering
  // these texts would create variables of the wrong kind.
  const wxString kinds[] = {_("Location"), _("Color"), _("Time Limit")};
  m_kindChoice = new wxChoice(introPage, ID_KIND_CHOICE, wxDefaultPosition, wxDefaultSize, 3, kinds);
  // A wxChoice starts with nothing selected; this makes Location the choice if the user goes
  // straight to the button.
  m_kindChoice->SetSelection(0);
  createRow->Add(m_kindChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_createButton = new wxButton(introPage, ID_CREATE, _("Create..."));
  createRow->Add(m_createButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  createRow->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // Both pages have a close button with wxID_CANCEL, which wxWidgets handles by closing the
  // dialog, so neither needs an entry in the event table.
  auto* closeIntro = new wxButton(introPage, wxID_CANCEL, _("Close"));
  closeIntro->SetDefault();
  createRow->Add(closeIntro, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // FillVariablesList selects pages by index, so this page has to be added before the list page.
  m_pages->AddPage(introPage, _("No trial variables created yet"), false);

  wxBoxSizer* listSizer = nullptr;
  wxPanel* listPage = NewPage(m_pages, ID_PAGE_LIST, &listSizer);
  listSizer->Add(new wxStaticText(listPage, wxID_STATIC,
                                  _("Trial variables let you vary an aspect of a stimulus presentation, e.g. its "
                                    "location on the screen or text color.")),
                 0, kTextFlags, 10);
  listSizer->Add(new wxStaticLine(listPage, 5105), 0, wxALL | wxEXPAND, 5);
  // Two columns: list and description share row 0, which takes the extra height, and the button
  // row goes under the list.
  m_listGrid = new wxFlexGridSizer(0, 2, 0, 0);
  m_listGrid->AddGrowableRow(0);
  m_listGrid->AddGrowableCol(0);
  m_listGrid->AddGrowableCol(1);
  listSizer->Add(m_listGrid, 1, wxALL | wxEXPAND, 5);
  m_list = new AugmentedListBox(listPage, ID_LIST, wxDefaultPosition, wxSize(100, 100), wxArrayString(),
                                wxBORDER_SUNKEN);
  m_listGrid->Add(m_list, 1, wxALL | wxEXPAND, 5);
  auto* notesColumn = new wxBoxSizer(wxVERTICAL);
  m_listGrid->Add(notesColumn, 1, wxEXPAND | wxALL, 5);
  notesColumn->Add(5, 10);
  notesColumn->Add(new wxStaticText(listPage, wxID_STATIC, _("Description")));
  m_notes = new wxTextCtrl(listPage, ID_NOTES, wxString(), wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
  notesColumn->Add(m_notes, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
  m_buttonRow = new wxBoxSizer(wxHORIZONTAL);
  m_listGrid->Add(m_buttonRow, 0, wxEXPAND, 5);
  // Created without entries; FillMenus adds them once the controls exist.
  m_newVariableButton = new DropdownButton(
      [] { return HalvornImagesArtworkEtc::GetListboxSupportIcon_New_DropDown_Basic(); }, listPage, ID_NEW_VARIABLE,
      wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
      [] { return HalvornImagesArtworkEtc::GetListboxSupportIcon_New_DropDown_Disabled(); });
  if (ShowToolTips()) m_newVariableButton->SetToolTip(_("Create new trial level"));
  m_buttonRow->Add(m_newVariableButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
  auto* deleteButton = new wxBitmapButton(listPage, ID_DELETE, GetBitmapResource("icon_lb_delete_std.png"),
                                          wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  deleteButton->SetBitmapDisabled(GetBitmapResource("icon_lb_delete_disabled.png"));
  deleteButton->SetBitmapHover(GetBitmapResource("icon_lb_delete_hover.png"));
  if (ShowToolTips()) deleteButton->SetToolTip(_("Delete"));
  m_buttonRow->Add(deleteButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  // The stretching space keeps the gears button at the right end of the row.
  m_buttonRow->Add(5, 5, 1);
  m_gearsButton = new DropdownButton([] { return HalvornImagesArtworkEtc::GetListboxSupportIcon_Gears_Basic(); },
                                     listPage, ID_GEARS, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                                     [] { return HalvornImagesArtworkEtc::GetListboxSupportIcon_Gears_Disabled(); });
  m_buttonRow->Add(m_gearsButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  auto* closeList = new wxButton(listPage, wxID_CANCEL, _("Close"));
  closeList->SetDefault();
  listSizer->Add(closeList, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  listSizer->Add(5, 5);
  m_pages->AddPage(listPage, _("We have trial variables"), false);

  // Has to come last, as it uses the list, the notes and both pages.
  FillVariablesList(AugmentedListBox::RestoreFirst);
}

// The heading is appended first and disabled, so the three kinds get the ids right after it, in
// the order of their kind numbers; OnNewVariableMenu relies on that. The gears entries are
// recognized by the ids stored here instead.
void QVManageAllTrialLevelsDlg::FillMenus() {
  m_newVariableButton->DeleteAllItems();
  const int heading = m_newVariableButton->AppendItem("Create a Variable of type:");
  m_newVariableButton->EnableMenuId(heading, false);
  m_newVariableButton->AppendItem("   Location");
  m_newVariableButton->AppendItem("   Color");
  m_newVariableButton->AppendItem("   Time Limit");
  m_editItemId = m_gearsButton->AppendItem("Edit...");
  m_duplicateItemId = m_gearsButton->AppendItem("Duplicate");
}

// The restore mode says which row is selected after the refill: the first when the dialog opens,
// the last after creating or pasting, and the remembered one after an edit or a deletion.
void QVManageAllTrialLevelsDlg::FillVariablesList(int restoreMode) {
  m_list->Clear();
  // A null experiment is treated like one without variables and leads to the introduction page.
  const std::vector<Minimal_QVElement*> variables =
      m_experiment ? m_experiment->GetReadOnlyElementsOfType(QVElementType_TrialVariable)
                   : std::vector<Minimal_QVElement*>();
  for (Minimal_QVElement* variable : variables) m_list->Append(variable->GetName(), variable);
  // Creating the first variable therefore switches to the list, and deleting the last one brings
  // the introduction back.
  m_pages->SetSelection(variables.empty() ? Page_NoVariablesYet : Page_Variables);
  m_list->RestoreSelection(restoreMode);
  // A wxWidgets list box sends no event for a selection made by code, so OnListSelected cannot be
  // relied on to update the notes here.
  ShowSelectedNotes();
}

void QVManageAllTrialLevelsDlg::ShowSelectedNotes() {
  const int row = m_list->GetSelection();
  // With no row selected the pointer stays null and the notes are emptied. ChangeValue sets the
  // text without sending a text event.
  const auto* variable = row == wxNOT_FOUND ? nullptr : static_cast<const Minimal_QVElement*>(m_list->GetClientData(row));
  m_notes->ChangeValue(variable ? variable->GetNotes() : wxString());
}

// Index -1 creates a variable of the given kind. Any other index means an edit of the row selected
// in m_list, as the editor gets the list and not the index; the kind is then passed as 0. False
// means that the editor reported no change, and then neither the list nor the experiment is
// touched.
bool QVManageAllTrialLevelsDlg::EditOrCreateVariable(int index, int kind) {
  const bool creating = index == -1;
  if (!LaunchTrialVariableEditor(this, m_experiment, m_list, creating, false, creating ? kind : 0)) return false;
  FillVariablesList(creating ? AugmentedListBox::RestoreLast : AugmentedListBox::RestoreRemembered);
  m_experiment->Modify(true);
  return true;
}

// Expects a valid row, which OnDelete ensures by checking the selection. The list is refilled only
// when the deletion was carried out, since its rows would otherwise still hold the deleted
// variable's pointer.
void QVManageAllTrialLevelsDlg::DeleteVariable(int row) {
  auto* variable = static_cast<Minimal_QVElement*>(m_list->GetClientData(row));
  if (!variable) return;
  // A locked experiment keeps its variables, as it refuses new ones.
  wxString reason;
  if (m_experiment->IsLocked(&reason)) {
    wxLogError("%s", reason);
    return;
  }
  if (QVDeletionMgr(this, m_experiment, variable).HandleDeletion(QVDeletionMgr::RemovalType_Element, true, true))
    FillVariablesList(AugmentedListBox::RestoreRemembered);
}

// Adds the clipboard's trial variables to the experiment. It does nothing, without a message, when
// the clipboard has none to paste, but logs the reason when the experiment is locked.
void QVManageAllTrialLevelsDlg::DoPaste() {
  QVClipboard& clipboard = QVClipboard::GetRef();
  if (!clipboard.IsPasteEnabledForType(QVElementType_TrialVariable)) return;
  wxString reason;
  if (m_experiment->IsLocked(&reason)) {
    wxLogError("%s", reason);
    return;
  }
  for (Minimal_QVElement* instance : clipboard.GetNewInstances(m_experiment)) {
    // The name is made unique before the variable is inserted, and a variable is inserted before
    // the next is named, so two pasted variables with the same name do not end up sharing it.
    instance->SetName(
        m_experiment->GetNextAvailableUniqueElementName(instance->GetName(), instance->GetElementType(), wxString()));
    m_experiment->GetElementsOfType(instance->GetElementType())->InsertElement(instance, -1);
  }
  // Pasted variables are expected at the end of the list, so the last row is the one to select.
  FillVariablesList(AugmentedListBox::RestoreLast);
  m_experiment->Modify(true);
}

void QVManageAllTrialLevelsDlg::OnCreate(wxCommandEvent&) {
  // A negative index means that nothing is chosen, and the kind falls back to 0, Location.
  EditOrCreateVariable(-1, m_kindChoice->GetSelection() < 0 ? 0 : m_kindChoice->GetSelection());
}

void QVManageAllTrialLevelsDlg::OnCreateByIcon(wxCommandEvent& event) {
  // Tests for color and time limit; the remaining button bound to this handler is the location
  // one, which gives 0.
  const int kind = event.GetId() == ID_CREATE_COLOUR ? 1 : event.GetId() == ID_CREATE_TIME_LIMIT ? 2 : 0;
  EditOrCreateVariable(-1, kind);
}

// The kinds take the three ids after the heading. The id first + 2 gives kind 2, Time Limit, and
// an id outside the range is treated as Location.
void QVManageAllTrialLevelsDlg::OnNewVariableMenu(wxCommandEvent& event) {
  const int first = DropdownButton::kFirstMenuItemId + 1;
  const int kind = event.GetInt() >= first && event.GetInt() <= first + 2 ? event.GetInt() - first : 0;
  EditOrCreateVariable(-1, kind);
}

// Editing without a selection logs an error, while duplicating without one does nothing.
void QVManageAllTrialLevelsDlg::OnGears(wxCommandEvent& event) {
  const int row = m_list->GetSelection();
  if (event.GetInt() == m_editItemId) {
    if (row == wxNOT_FOUND)
      wxLogError("Invalid selection. Request to edit unknown trial variable id.");
    else
      EditOrCreateVariable(row, 0);
  } else if (event.GetInt() == m_duplicateItemId && row != wxNOT_FOUND) {
    // Duplicating is a copy followed by a paste, so it replaces what the clipboard held before.
    // The lock check, the new name and the refill are all left to DoPaste, which runs only if the
    // clipboard accepted the variable.
    QVClipboard& clipboard = QVClipboard::GetRef();
    clipboard.Clear();
    if (clipboard.TryToAdd(static_cast<Minimal_QVElement*>(m_list->GetClientData(row)))) DoPaste();
  }
}

void QVManageAllTrialLevelsDlg::OnDelete(wxCommandEvent&) {
  const int row = m_list->GetSelection();
  if (row != wxNOT_FOUND) DeleteVariable(row);
}

// A double click edits the selected row just as the gears menu's edit entry does, but stays silent
// when no row is selected.
void QVManageAllTrialLevelsDlg::OnListDoubleClick(wxCommandEvent&) {
  const int row = m_list->GetSelection();
  if (row != wxNOT_FOUND) EditOrCreateVariable(row, 0);
}

void QVManageAllTrialLevelsDlg::OnListSelected(wxCommandEvent&) { ShowSelectedNotes(); }

// Also sets the gears button, which has no update entry of its own: both of its commands need a
// selected variable, as deleting does. The button for new variables is left alone, since creating
// needs no selection.
void QVManageAllTrialLevelsDlg::OnUpdateUIDelete(wxUpdateUIEvent& event) {
  const bool selected = m_list->GetSelection() != wxNOT_FOUND;
  event.Enable(selected);
  m_gearsButton->SetEnabledFlag(selected);
}
