/*
 * Builds the trial-variable editor in code and moves values between its controls and the variable
 * element. Construction has a fixed order: the windows, then the value editors bound to them, then
 * the kind, then the page shown for that kind. SetDialogValues fills the controls; GetDialogValues
 * writes them back and refuses when the levels cannot be stored. The kind index is shared by
 * kKinds, the pages of the values book and m_valueEditors, and the order code by the entries of
 * m_order and the pages of the level-selection book, so each of these groups has to stay aligned.
 */
#include "GuiViewClasses/DialogClasses/QVEditTrialVariableDlg.h"

#include "GuiViewClasses/DialogClasses/QVVariableEditors.h"
#include "GuiViewClasses/DialogClasses/TrialLevelSelectionPanels.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include "QVSimpleListView.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <memory>

namespace Quorvel {

namespace {

// The kinds in the order the dialog indexes them.
struct KindTexts {
  const char* label;
  const char* valuesPage;
};
// A new kind needs a row here, a page in the values book and an editor in CreateValueEditors, all
// at the same index, plus a higher kKindCount.
const KindTexts kKinds[] = {
    {"Location on the Screen", "Locations"},
    {"Color", "Color"},
    {"Time Limit", "Numbers"},
};
// Bounds the constructor's range check and the loop over m_valueEditors, so it must equal the
// number of editors made; with 3, valid kinds are 0 to 2.
constexpr int kKindCount = 3;

struct LevelButton {
  int id;
  const char* image;
  const char* disabledImage;
  // Null for a button without help text or tooltip, as Up and Down are.
  const char* help;
};

wxBitmapButton* MakeLevelButton(wxWindow* page, const LevelButton& spec) {
  auto* button = new wxBitmapButton(page, spec.id, LookupBuiltInArtworkByFileName(spec.image), wxDefaultPosition,
                                    wxDefaultSize, wxBORDER_NONE);
  button->SetBitmapDisabled(LookupBuiltInArtworkByFileName(spec.disabledImage));
  if (spec.help) {
    // The callers only mark the text with wxTRANSLATE, which leaves it in the source language for
    // the catalogue; the lookup happens here, when the button is made.
    button->SetHelpText(wxGetTranslation(spec.help));
    button->SetToolTip(wxGetTranslation(spec.help));
  }
  // The list handler and the rest of the program rely on these ids.
  button->SetName(wxString::Format("you will BREAK QUORVEL if this id changes from %d", spec.id));
  return button;
}

// A value page of levels in a list: the list above New, Delete and Edit, with
// Up and Down beside it.
template <class List>
List* BuildLevelsListPage(wxWindow* page, bool deleteHasHover) {
  // Both pages built here use the same ids for their list and buttons, so an id alone does not
  // tell the location page from the colour page. Each value editor is therefore given its own page
  // and list.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  page->SetSizer(row);
  auto* left = new wxBoxSizer(wxVERTICAL);
  row->Add(left, 1, wxEXPAND | wxALL, 5);
  // List must accept the constructor arguments of wxListCtrl; that is what lets one template make
  // both the plain list and the colour list.
  auto* list = new List(page, QVEditTrialVariableDlg::ID_LEVELS_LIST, wxDefaultPosition, wxDefaultSize,
                        wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_NONE);
  left->Add(list, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  left->Add(buttons, 0, wxEXPAND | wxTOP, 2);
  buttons->Add(MakeLevelButton(page, {QVEditTrialVariableDlg::ID_LEVEL_NEW, "icon_lb_new_std.png",
                                      "icon_lb_new_disabled.png", wxTRANSLATE("New...")}));
  wxBitmapButton* remove = MakeLevelButton(page, {QVEditTrialVariableDlg::ID_LEVEL_DELETE, "icon_lb_delete_std.png",
                                                  "icon_lb_delete_disabled.png", wxTRANSLATE("Delete")});
  // The "current" bitmap is the one wxWidgets shows while the mouse is over the button.
  if (deleteHasHover) remove->SetBitmapCurrent(LookupBuiltInArtworkByFileName("icon_lb_delete_hover.png"));
  buttons->Add(remove);
  // Takes up the spare width, which pushes Edit to the right edge, away from New and Delete.
  buttons->AddStretchSpacer();
  buttons->Add(MakeLevelButton(page, {QVEditTrialVariableDlg::ID_LEVEL_EDIT, "icon_lb_edit_std.png",
                                      "icon_lb_edit_disabled.png", wxTRANSLATE("Edit")}));
  auto* right = new wxBoxSizer(wxVERTICAL);
  row->Add(right, 0, wxTOP | wxRIGHT | wxBOTTOM, 5);
  right->Add(2, 2);
  right->Add(MakeLevelButton(page, {QVEditTrialVariableDlg::ID_LEVEL_UP, "icon_lb_move_up_std.png",
                                    "icon_lb_move_up_disabled.png", nullptr}));
  right->Add(MakeLevelButton(page, {QVEditTrialVariableDlg::ID_LEVEL_DOWN, "icon_lb_move_dn_std.png",
                                    "icon_lb_move_dn_disabled.png", nullptr}));
  return list;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(QVEditTrialVariableDlg, wxDialog);

// The table chains straight to wxDialog, past the template base. Static table entries in that base
// would not be searched, so its handlers have to be bound at run time, as the one for OK is.
wxBEGIN_EVENT_TABLE(QVEditTrialVariableDlg, wxDialog)
  EVT_CHOICE(QVEditTrialVariableDlg::ID_ORDER, QVEditTrialVariableDlg::OnLevelOrderChoice)
wxEND_EVENT_TABLE()

QVEditTrialVariableDlg::QVEditTrialVariableDlg() = default;

QVEditTrialVariableDlg::QVEditTrialVariableDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList,
                                               bool creatingNew, bool keepInserting, int kind, wxWindowID id,
                                               const wxString& title, const wxPoint& pos, const wxSize& size,
                                               long style)
    : QVEditElementEndInsertDlgNoXRCT(experiment, ownerList, creatingNew, keepInserting) {
  // A kind outside 0 to 2 falls back to location: 1 stays 1, while -1 or 3 becomes Kind_Location.
  // The value is later used as an index without another check.
  const int callersKind = kind >= 0 && kind < kKindCount ? kind : QVTrialVariable::Kind_Location;
  m_kind = callersKind;
  // Must come before SetCommonControls and CreateValueEditors, because the member pointers they
  // are given are null until CreateControls has run.
  Create(parent, id, title, pos, size, style);
  // OK is bound by the template, which also keeps the notebook page.
  SetCommonControls(m_name, m_tabs, m_okButton, m_cancelButton, nullptr, nullptr, m_buttonRow, false);
  CreateValueEditors();
  ChooseKindAndLoadValues(callersKind);
  // Label and page wait until here because loading may have changed m_kind. If the caller passes 0
  // but the stored variable is a colour, m_kind is now 1, so the label reads Color and page 1 is
  // shown.
  m_kindLabel->SetLabel(kKinds[m_kind].label);
  m_valuesBook->SetSelection(m_kind);
}

// The value editors go before the windows they are bound to.
QVEditTrialVariableDlg::~QVEditTrialVariableDlg() { m_valueEditors.clear(); }

bool QVEditTrialVariableDlg::Create(wxWindow*, wxWindowID id, const wxString& title, const wxPoint& pos,
                                    const wxSize& size, long style) {
  // Like every code-built editor, made without a parent window.
  wxDialog::Create(nullptr, id, title, pos, size, style);
  CreateControls();
  // Needs the sizer set by CreateControls; it fits the dialog to its contents and makes that size
  // the minimum.
  GetSizer()->SetSizeHints(this);
  return true;
}

// The notebook pages are added in the order of the Page enum, because the code that disables or
// selects them uses those constants as page indexes.
void QVEditTrialVariableDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(nameRow, 0, wxEXPAND | wxALL, 10);
  nameRow->Add(new wxStaticText(this, ID_NAME_LABEL, _("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  m_name = new wxTextCtrl(this, ID_NAME);
  m_name->SetName("text_name");
  nameRow->Add(m_name, 5, wxALIGN_CENTER_VERTICAL);
  // A stretching gap of weight 1 against the name field's 5, so the field gets about five sixths
  // of the width that can stretch.
  nameRow->Add(5, 5, 1);
  auto* ofType = new wxStaticText(this, ID_OF_TYPE, _("of type "));
  ofType->SetForegroundColour(wxColour(128, 128, 128));
  nameRow->Add(ofType, 0, wxALIGN_CENTER_VERTICAL);
  // The kind is not known yet. This text is the longest of the three labels, so the size measured
  // in Create leaves room for whichever one the constructor sets.
  m_kindLabel = new wxStaticText(this, ID_KIND_LABEL, kKinds[0].label);
  nameRow->Add(m_kindLabel, 0, wxALIGN_CENTER_VERTICAL);

  auto* notebook = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
  notebook->SetName("notebook");
  m_tabs = notebook;
  top->Add(notebook, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);

  // Levels: one values page per kind, switched by code only.
  m_valuesBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(notebook, ID_VALUES_BOOK);
  m_locationsPage = new wxPanel(m_valuesBook, ID_LOCATIONS_PAGE);
  m_locationsList = BuildLevelsListPage<QVSimpleListView>(m_locationsPage, false);
  m_valuesBook->AddPage(m_locationsPage, _("Locations"));
  m_coloursPage = new wxPanel(m_valuesBook, ID_COLOURS_PAGE);
  m_coloursList = BuildLevelsListPage<QVListCtrlColor>(m_coloursPage, true);
  m_valuesBook->AddPage(m_coloursPage, _("Color"));
  m_numbersPage = new wxPanel(m_valuesBook, ID_NUMBERS_PAGE);
  auto* numbers = new wxBoxSizer(wxVERTICAL);
  m_numbersPage->SetSizer(numbers);
  m_numbersText = new wxTextCtrl(m_numbersPage, ID_NUMBERS_TEXT, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE);
  numbers->Add(m_numbersText, 1, wxEXPAND | wxALL, 10);
  numbers->Add(new wxStaticText(m_numbersPage, ID_NUMBERS_NOTE,
                                _("(Type the integer values separated by a comma, e.g. \"10,20,30\")")),
               0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  m_valuesBook->AddPage(m_numbersPage, _("Numbers"));
  notebook->AddPage(m_valuesBook, _("Levels"));

  // Level selection: the order, and the options of that order below it.
  auto* selectionPage = new wxPanel(notebook, ID_LEVEL_SELECTION_PAGE, wxDefaultPosition, wxSize(50, 40));
  auto* selection = new wxBoxSizer(wxVERTICAL);
  selectionPage->SetSizer(selection);
  auto* orderRow = new wxBoxSizer(wxHORIZONTAL);
  selection->Add(orderRow, 0, wxEXPAND | wxALL, 10);
  orderRow->Add(new wxStaticText(selectionPage, ID_ORDER_LABEL, _("When choosing levels, use the following order:")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  // The position of an entry is its order code, 0 to 3, and also the index of its page below.
  // Inserting an entry in the middle would shift the meaning of the codes stored in variables.
  wxArrayString orders;
  orders.Add(_("Sequential"));
  orders.Add(_("Random with no replacement"));
  orders.Add(_("Random with replacement"));
  orders.Add(_("Manual"));
  m_order = new wxChoice(selectionPage, ID_ORDER, wxDefaultPosition, wxDefaultSize, orders);
  m_order->SetSelection(Halvorn::Var::LevelSelectionOrder_Sequential);
  orderRow->Add(m_order, 0, wxALIGN_CENTER_VERTICAL);
  // The page index is the order code.
  m_levelSelectionBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(selectionPage, ID_LEVEL_SELECTION_BOOK);
  constexpr long panelStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
  m_levelSelectionBook->AddPage(
      new TLSPSequential(m_levelSelectionBook, ID_SEQUENTIAL, wxDefaultPosition, wxDefaultSize, panelStyle),
      _("Sequential"));
  m_levelSelectionBook->AddPage(new TLSPRandNoRepl(m_levelSelectionBook, ID_RANDOM_NO_REPLACEMENT,
                                                   wxDefaultPosition, wxDefaultSize, panelStyle),
                                _("Random with no replacement"));
  m_levelSelectionBook->AddPage(new TLSPRandWithRepl(m_levelSelectionBook, ID_RANDOM_WITH_REPLACEMENT,
                                                     wxDefaultPosition, wxDefaultSize, panelStyle),
                                _("Random with replacement"));
  m_levelSelectionBook->AddPage(
      new TLSPManual(m_levelSelectionBook, ID_MANUAL, wxDefaultPosition, wxDefaultSize, panelStyle), _("Manual"));
  selection->Add(m_levelSelectionBook, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  notebook->AddPage(selectionPage, _("Level Selection"));

  // Options: the data file, and the description.
  auto* optionsPage = new wxPanel(notebook, ID_OPTIONS_PAGE, wxDefaultPosition, wxSize(50, 40));
  auto* options = new wxBoxSizer(wxVERTICAL);
  optionsPage->SetSizer(options);
  m_saveToData = new wxCheckBox(optionsPage, ID_SAVE_TO_DATA, _("Save trial level in the collected data file"));
  m_saveToData->SetValue(false);
  options->Add(m_saveToData, 0, wxALL, 10);
  options->Add(new wxStaticLine(optionsPage, ID_OPTIONS_LINE, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
               wxEXPAND | wxLEFT | wxRIGHT, 10);
  options->Add(new wxStaticText(optionsPage, ID_DESCRIPTION_LABEL, _("Description of This Variable:")), 0, wxALL, 10);
  m_description = new wxTextCtrl(optionsPage, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  m_description->SetName("edit_notes");
  options->Add(m_description, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  notebook->AddPage(optionsPage, _("Options"));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
  buttons->Add(m_cancelButton, 0, wxRIGHT, 5);
  m_okButton = new wxButton(this, wxID_OK, _("OK"));
  m_okButton->SetDefault();
  buttons->Add(m_okButton);
  m_buttonRow = buttons;
}

// The position in the vector is the kind: 0 location, 1 colour, 2 integer values for time limits.
// The vector holds shared ownership, and the destructor empties it while the pages and lists are
// still there.
void QVEditTrialVariableDlg::CreateValueEditors() {
  m_valueEditors.emplace_back(new QVLocationVariableEditor(m_locationsPage, m_locationsList));
  m_valueEditors.emplace_back(new QVColorVariableEditor(m_coloursPage, m_coloursList));
  m_valueEditors.emplace_back(new QVIntVariableEditor(m_numbersPage, m_numbersText));
}

void QVEditTrialVariableDlg::ChooseKindAndLoadValues(int callersKind) {
  Halvorn::Var::Variable* variable = WorkingCopy()->GetVariable();
  const int type = variable->GetTypeId();
  // A type that belongs to none of the kinds gives -1. The levels and their selection are then
  // left alone by GetDialogValues, so the stored variable survives an OK.
  m_editsValues = QVTrialVariable::KindOfVariableType(type) != -1;
  // For a new element the caller's kind wins over the variable's type. If the working copy holds a
  // location and the caller asked for 2, nothing is loaded, and GetDialogValues later swaps in a
  // variable of the integer editor's type.
  if (IsCreatingNewElement()) {
    if (m_valueEditors[callersKind]->GetVariableType() == type) m_valueEditors[callersKind]->LoadValues(variable);
    return;
  }
  // A stored variable decides its own kind through the editor whose type matches. If none matches,
  // m_kind keeps the caller's choice and no values are loaded.
  for (int kind = 0; kind < kKindCount; ++kind) {
    if (m_valueEditors[kind]->GetVariableType() != type) continue;
    m_kind = kind;
    m_valueEditors[kind]->LoadValues(variable);
  }
}

void QVEditTrialVariableDlg::SetDialogValues(QVTrialVariable* element) {
  QVEditElementEndInsertDlgNoXRCT::SetDialogValues(element);
  Halvorn::Var::Variable* variable = element->GetVariable();
  // The model knows the four orders only; anything else shows as the first.
  const int order = variable->GetLevelSelectionOrder();
  // With four entries, codes 0 to 3 select themselves, while -1 or 4 selects entry 0.
  m_order->SetSelection(order >= 0 && order < static_cast<int>(m_order->GetCount()) ? order : 0);
  // wxChoice sends no event when its selection is set from code, so OnLevelOrderChoice does not
  // run and the page has to be switched here.
  ShowLevelSelectionPageOfOrder();
  // Depends on the selection made above, since the panel is looked up through m_order; loading
  // earlier would fill the wrong page.
  GetCurrentLevelSelectionPanel()->LoadFromVariable(variable);
  // ChangeValue, unlike SetValue, sends no text event, so loading does not look like typing.
  m_description->ChangeValue(element->GetNotes());
  m_saveToData->SetValue(element->GetSaveToDataFlag());
  // Name, description and the data-file option stay editable even when the levels are not.
  if (!EditsValues()) {
    m_tabs->GetPage(Page_Levels)->Disable();
    m_tabs->GetPage(Page_LevelSelection)->Disable();
  }
  // The page books moved the focus into their pages; the name comes first.
  m_name->SetFocus();
}

bool QVEditTrialVariableDlg::GetDialogValues(QVTrialVariable* element) {
  // When the base refuses, nothing below has been written to the element.
  if (!QVEditElementEndInsertDlgNoXRCT::GetDialogValues(element)) return false;
  element->SetNotes(m_description->GetValue());
  if (EditsValues()) {
    QVVariableEditorBase* editor = m_valueEditors[m_kind].get();
    Halvorn::Var::Variable* variable = element->GetVariable();
    // A variable of another type is replaced by one of the page's type.
    std::unique_ptr<Halvorn::Var::Variable> replacement;
    // The replacement keeps the old variable's name. It stays in the unique_ptr until its values
    // are stored, so if that fails it is deleted and the element still has its former variable.
    if (editor->GetVariableType() != variable->GetTypeId())
      replacement.reset(Halvorn::Var::VarType::CreateNewVariable(editor->GetVariableType(), variable->GetName()));
    if (!editor->StoreValues(replacement ? replacement.get() : variable)) {
      // Brings the user back to the rejected values and keeps the dialog open by returning false.
      m_tabs->SetSelection(Page_Levels);
      m_valuesBook->MoveFocusIntoCurrentPage();
      return false;
    }
    if (replacement) element->SetVariable(replacement.release(), true);
    // The variable is read from the element again because after a swap the local pointer no longer
    // refers to the element's variable.
    GetCurrentLevelSelectionPanel()->SaveToVariable(element->GetVariable());
  }
  element->SetSaveToDataFlag(m_saveToData->GetValue());
  return true;
}

int QVEditTrialVariableDlg::AppendNewElementToList(int position, QVTrialVariable* element) {
  return InsertIntoOwnerList(position, element);
}

TLSPBase* QVEditTrialVariableDlg::GetCurrentLevelSelectionPanel() {
  // Goes by m_order, not by the book's own selection. CreateControls selects an entry, so the
  // index is 0 to 3, and the pages at those indexes are the four TLSP panels.
  return dynamic_cast<TLSPBase*>(m_levelSelectionBook->GetPage(m_order->GetSelection()));
}

void QVEditTrialVariableDlg::OnLevelOrderChoice(wxCommandEvent&) { ShowLevelSelectionPageOfOrder(); }

// Shared by the choice's event handler and SetDialogValues, so the user's selection and a loaded
// one switch pages the same way.
void QVEditTrialVariableDlg::ShowLevelSelectionPageOfOrder() {
  m_levelSelectionBook->SetSelection(m_order->GetSelection());
}

}  // namespace Quorvel
