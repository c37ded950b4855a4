/*
 * Keeps a list box, a book of edit pages and the experiment's parameter collection in step.
 * ShowListSelection is the centre: it commits the page on show through MutateCurrentParameter,
 * then remembers the newly selected row, rebuilds the list and loads that row's record into the
 * page for its type. Creating and deleting change the collection first and then end in the same
 * routine. m_currentPage and m_rememberedRow together say where uncommitted edits live, so they
 * have to move together; a refused commit leaves both as they were.
 */
#include "GuiViewClasses/DialogClasses/Parameters/ParametersDialog.h"

#include "GuiViewClasses/DialogClasses/Parameters/ParamEditPanels.h"
#include "GuiViewClasses/DialogClasses/Parameters/ParameterRules.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include "HalvornImagesArtworkEtc.h"
#include "QVDeletionMgr.h"
#include "QVExperiment.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/htmllbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Quorvel {

namespace {

// The five menu item ids hold this value from Init until CreateControls stores what AppendItem
// returns.
constexpr int kUnbuiltItemId = -987;

struct PageOfType {
  int paramType;
  ParametersDialog::Page page;
};
// ShowListSelection looks up a record's page here and logs an error for a type without an entry,
// so a new type needs a row here as well as a page and a menu item.
const PageOfType kPagesOfTypes[] = {
    {ParameterType_Text, ParametersDialog::PAGE_TEXT},
    {ParameterType_Counter, ParametersDialog::PAGE_COUNTER},
    {ParameterType_Response, ParametersDialog::PAGE_RESPONSE},
    {ParameterType_TrialCollection, ParametersDialog::PAGE_COLLECTION},
    {ParameterType_Timer, ParametersDialog::PAGE_TIMER},
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ParametersDialog, wxDialog);

// Command events travel up from child windows, so typing in a name field on one of the edit pages
// reaches OnParamNameText here.
wxBEGIN_EVENT_TABLE(ParametersDialog, wxDialogPersistentPosition)
  EVT_LISTBOX(ParametersDialog::ID_LIST, ParametersDialog::OnSelectParameter)
  EVT_BUTTON(ParametersDialog::ID_CREATE, ParametersDialog::OnCreateParameter)
  EVT_BUTTON(ParametersDialog::ID_DELETE, ParametersDialog::OnDeleteParameter)
  EVT_BUTTON(wxID_CANCEL, ParametersDialog::OnDone)
  EVT_TEXT(TextParamEditPanel::ID_NAME, ParametersDialog::OnParamNameText)
  EVT_TEXT(CounterParamEditPanel::ID_NAME, ParametersDialog::OnParamNameText)
  EVT_TEXT(ResponseParamEditPanel::ID_NAME, ParametersDialog::OnParamNameText)
  EVT_TEXT(CollOfTrialsEditPanel::ID_NAME, ParametersDialog::OnParamNameText)
  EVT_TEXT(TimerParamEditPanel::ID_NAME, ParametersDialog::OnParamNameText)
wxEND_EVENT_TABLE()

ParametersDialog::ParametersDialog() { Init(); }

// Keeps plain pointers to the experiment and its collection, so the experiment must not be null
// and must outlive the dialog. Init comes before Create because it clears the members that Create
// fills.
ParametersDialog::ParametersDialog(QVExperiment* experiment, wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : m_experiment(experiment), m_parameters(&experiment->GetParameters()) {
  Init();
  Create(parent, id, title, pos, size, style);
}

void ParametersDialog::Init() {
  m_list = nullptr;
  m_book = nullptr;
  m_noParamPage = nullptr;
  m_textPage = nullptr;
  m_counterPage = nullptr;
  m_responsePage = nullptr;
  m_collectionPage = nullptr;
  m_timerPage = nullptr;
  m_createButton = nullptr;
  m_deleteButton = nullptr;
  m_doneButton = nullptr;
  m_currentPage = nullptr;
  m_rememberedRow = 0;
  m_textItemId = m_counterItemId = m_responseItemId = m_timerItemId = m_collectionItemId = kUnbuiltItemId;
}

bool ParametersDialog::Create(wxWindow*, wxWindowID id, const wxString& title, const wxPoint& pos,
                              const wxSize& size, long style) {
  // The dialog stands on its own, whatever parent is passed.
  if (!wxDialog::Create(nullptr, id, title, pos, size, style, wxDialogNameStr)) return false;
  CreateControls();
  GetSizer()->SetSizeHints(this);
  // The list is filled before a page is chosen. Setting m_currentPage to the empty page first
  // means that ShowListSelection finds nothing to commit and goes straight on to load the selected
  // row, or stays on the empty page if there are no parameters.
  RefreshParameterList();
  m_book->ChangeSelection(PAGE_NONE);
  m_currentPage = m_noParamPage;
  ShowListSelection();
  return true;
}

void ParametersDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* introRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(introRow, 0, wxALL, 4);
  introRow->Add(new wxStaticText(this, wxID_STATIC,
                                 _("Parameters allow you to create more advanced experiments, e.g. by using\ncounters "
                                   "or evaluating moving averages using collections.")),
                0, wxALIGN_CENTER_VERTICAL | wxALL, 10);

  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  top->Add(middle, 1, wxEXPAND);
  m_list = new wxSimpleHtmlListBox(this, ID_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   wxHLB_DEFAULT_STYLE | wxBORDER_SIMPLE);
  middle->Add(m_list, 3, wxEXPAND | wxALL, 5);
  m_book = new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, ID_BOOK);
  middle->Add(m_book, 4, wxEXPAND);
  // The pages must be added in the order of the Page enum, since ShowPage uses the enum value as
  // the book index.
  m_noParamPage = new NoParamInfoPanel(m_book, 10055);
  m_book->AddPage(m_noParamPage, _("No Parameter Selected"), false);
  m_textPage = new TextParamEditPanel(m_book, 10057);
  m_book->AddPage(m_textPage, _("Text Parameter"), false);
  m_counterPage = new CounterParamEditPanel(m_book, 10058);
  m_book->AddPage(m_counterPage, _("Counter Parameter"), false);
  m_responsePage = new ResponseParamEditPanel(m_book, 10061);
  m_book->AddPage(m_responsePage, _("Response Parameter"), false);
  m_collectionPage = new CollOfTrialsEditPanel(m_book, 10062);
  m_book->AddPage(m_collectionPage, _("Collection of Correctness"), false);
  m_timerPage = new TimerParamEditPanel(m_book, wxID_ANY);
  m_book->AddPage(m_timerPage, _("Timer Parameter"), false);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_LEFT);
  buttons->Add(5, 5);
  using Art = Halvorn::HalvornImagesArtworkEtc;
  m_createButton = new DropdownButton(&Art::GetListboxSupportIcon_New_DropDown_Basic, this, ID_CREATE,
                                      wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                      &Art::GetListboxSupportIcon_New_DropDown_Disabled);
  buttons->Add(m_createButton, 0, wxALIGN_CENTER_VERTICAL);
  m_createButton->DeleteAllItems();
  m_createButton->AppendItem("Create a Parameter of type:");
  // Item 0 is only a heading, disabled so that it can't be picked. The ids of the real items are
  // kept, so their order in the menu need not match that of the pages.
  m_createButton->EnableItem(0, false);
  m_textItemId = m_createButton->AppendItem("   Text");
  m_counterItemId = m_createButton->AppendItem("   Counter");
  m_responseItemId = m_createButton->AppendItem("   Response");
  m_timerItemId = m_createButton->AppendItem("   Timer");
  m_collectionItemId = m_createButton->AppendItem("   Collection of Trials");
  m_deleteButton = new wxBitmapButton(this, ID_DELETE, LookupBuiltInArtworkByFileName("icon_lb_delete_std.png"),
                                      wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  m_deleteButton->SetBitmapDisabled(LookupBuiltInArtworkByFileName("icon_lb_delete_disabled.png"));
  m_deleteButton->SetBitmapCurrent(LookupBuiltInArtworkByFileName("icon_lb_delete_hover.png"));
  buttons->Add(m_deleteButton, 0, wxALIGN_CENTER_VERTICAL);

  m_doneButton = new wxButton(this, wxID_CANCEL, _("Done"));
  m_doneButton->SetDefault();
  top->Add(m_doneButton, 0, wxALIGN_CENTER_HORIZONTAL);
  top->Add(15, 5);
}

wxString ParametersDialog::MakeUniqueParamName(const wxString& text, const std::vector<wxString>& names) {
  return ParameterRules::MakeUniqueParamName(text, names);
}

// Rebuilds the rows from the collection and reselects the remembered one, pulled back to the last
// row if the list has shrunk: with row 3 remembered and three items left, row 2 is selected.
// Selecting a row in code sends no event, so callers that want the page to follow must call
// ShowListSelection themselves.
void ParametersDialog::RefreshParameterList() {
  m_list->Clear();
  for (int i = 0; i < m_parameters->ItemCount(); ++i)
    m_list->Append(ParameterRules::ListRowMarkup(m_parameters->ItemDataAtIndex(i).name));
  if (m_list->IsEmpty()) {
    m_list->SetSelection(wxNOT_FOUND);
  } else {
    if (m_rememberedRow >= static_cast<int>(m_list->GetCount())) m_rememberedRow = m_list->GetCount() - 1;
    m_list->SetSelection(m_rememberedRow);
  }
  m_deleteButton->Enable(m_list->GetSelection() != wxNOT_FOUND);
}

bool ParametersDialog::MutateCurrentParameter() {
  wxString message = "Unable to commit changes to currently-selected parameter.";
  // With nothing selected there is nothing to commit.
  if (!m_currentPage || m_currentPage == m_noParamPage || m_list->IsEmpty()) return true;
  // Read before the commit, because ReplaceItem finds the item by the name it had before this
  // edit.
  const wxString oldName = m_currentPage->GetStoredParamName();
  bool ok = false;
  const OrderFormForParameterCreation record = m_currentPage->CommitGuiStateToOrderForm(ok);
  if (ok) {
    if (m_parameters->ReplaceItem(oldName, record)) {
      m_experiment->Modify(true);
    } else {
      ok = false;
      // The collection still holds the item under its old name, so the page must keep that name
      // for the next attempt to find it.
      m_currentPage->SetStoredParamName(oldName);
      message = "A parameter with this name already exists! Please choose a different one.";
    }
  }
  if (!ok) wxLogError("%s", message);
  return ok;
}

// The array is indexed by Page and must list the panels in the enum's order, or the visible page
// and m_currentPage would differ.
void ParametersDialog::ShowPage(Page page) {
  ParamEditPanelBase* pages[] = {m_noParamPage,  m_textPage,       m_counterPage,
                                 m_responsePage, m_collectionPage, m_timerPage};
  m_book->SetSelection(page);
  m_currentPage = pages[page];
}

void ParametersDialog::ShowListSelection() {
  const int row = m_list->GetSelection();
  if (row == wxNOT_FOUND) {
    ShowPage(PAGE_NONE);
    return;
  }
  if (!MutateCurrentParameter()) {
    // The list has already moved to the new row, so it is put back on the row whose edits were
    // refused.
    m_list->SetSelection(m_rememberedRow);
    return;
  }
  m_rememberedRow = row;
  // The commit may have renamed the parameter just left. The row is remembered first, as the
  // rebuild selects m_rememberedRow.
  RefreshParameterList();
  const OrderFormForParameterCreation record = m_parameters->ItemDataAtIndex(row);
  bool known = false;
  for (const PageOfType& entry : kPagesOfTypes) {
    if (entry.paramType != record.paramType) continue;
    ShowPage(entry.page);
    known = true;
  }
  if (!known) wxLogError("Selected parameter has unknown type.");
  m_currentPage->SetOrderForm(record);
  m_currentPage->TransferOrderFormToGui();
}

void ParametersDialog::OnSelectParameter(wxCommandEvent&) { ShowListSelection(); }

void ParametersDialog::OnCreateParameter(wxCommandEvent& event) {
  struct Kind {
    int itemId;
    int paramType;
    const char* defaultName;
  };
  const Kind kinds[] = {
      {m_textItemId, ParameterType_Text, "Untitled Text Parameter"},
      {m_counterItemId, ParameterType_Counter, "Untitled Counter Parameter"},
      {m_responseItemId, ParameterType_Response, "Untitled Response Parameter"},
      {m_collectionItemId, ParameterType_TrialCollection, "Untitled Collection Parameter"},
      {m_timerItemId, ParameterType_Timer, "Untitled Timer Parameter"},
  };
  const Kind* chosen = nullptr;
  for (const Kind& kind : kinds)
    if (!chosen && kind.itemId == event.GetInt()) chosen = &kind;
  if (!chosen) {
    wxLogError("Received request to create an unknown parameter type %d.", event.GetInt());
    return;
  }
  const wxString name = MakeUniqueParamName(chosen->defaultName, m_parameters->GetVisibleParamNamesVector());
  // The new item is stored before the old page is committed. RefreshParameterList reselects the
  // old row, so the last row, where the new item is expected, is selected explicitly. If the old
  // page then refuses its commit, the new parameter stays in the list but the old page stays on
  // show.
  if (!m_parameters->AddNewItem(OrderFormForParameterCreation(name, chosen->paramType))) return;
  RefreshParameterList();
  m_list->SetSelection(m_list->GetCount() - 1);
  ShowListSelection();
  m_currentPage->SelectAllOfNameField();
}

void ParametersDialog::OnDeleteParameter(wxCommandEvent&) {
  if (!m_currentPage || m_currentPage == m_noParamPage) return;
  QVDeletionMgr deletion(this, m_experiment, m_currentPage->GetStoredParamName());
  // A declined deletion leaves the page as it is, edits included.
  if (!deletion.HandleDeletionOfParameter()) return;
  RefreshParameterList();
  // The empty page must come first: otherwise ShowListSelection would try to commit the page of
  // the parameter that has just been deleted. Afterwards the row that moved into its place is
  // loaded; deleting row 1 of 4 shows the former row 2.
  ShowPage(PAGE_NONE);
  ShowListSelection();
}

// Skipping the event lets wxDialog's own cancel handling close the window. After a refused commit
// it isn't skipped, so the dialog stays open with the edits.
void ParametersDialog::OnDone(wxCommandEvent& event) {
  if (MutateCurrentParameter()) event.Skip();
}

void ParametersDialog::OnParamNameText(wxCommandEvent&) {
  // Text events can arrive while the controls are still being built, hence the null tests. The row
  // test keeps the old page's name from being written over another row while the selection is
  // changing.
  if (!m_currentPage || !m_list || m_list->GetSelection() != m_rememberedRow) return;
  m_list->SetString(m_rememberedRow, ParameterRules::ListRowMarkup(m_currentPage->GetNameFieldText()));
}

}  // namespace Quorvel
