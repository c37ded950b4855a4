/*
 * Edits an experiment's options on a set of pages that a tree at the left switches between. The
 * toolkit calls TransferDataToWindow when the dialog is initialised and TransferDataFromWindow on
 * OK, and the experiment is written in the latter, after the data folder has been checked. In
 * between, the update-UI handlers keep deriving the working colours and the folder from the radio
 * buttons, so the members, not the controls, hold the colours and folder text that get stored. The
 * folder is held twice: as the text to show and store, which may refer to a variable, and as a
 * resolved path for checks on disk.
 */
#include "GuiViewClasses/DialogClasses/QVOptionsDlg.h"

#include "GuiViewClasses/DialogClasses/OptionsDialogRules.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include "QVErrorCodes.h"
#include "QVExperiment.h"
#include "QVExperimentVariable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/config.h>
#include <wx/dirdlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace Quorvel {

using namespace OptionsDialogRules;

namespace {

// The column check boxes, by id from 10023, and the save option each shows.
constexpr int kColumnOptions[12] = {
    QVSaveDataOptions::Save_ParticipantName, QVSaveDataOptions::Save_ParticipantGroup,
    QVSaveDataOptions::Save_SessionId,       QVSaveDataOptions::Save_BlockName,
    QVSaveDataOptions::Save_BlockNumber,     QVSaveDataOptions::Save_TrialName,
    QVSaveDataOptions::Save_TrialNumber,     QVSaveDataOptions::Save_EventName,
    QVSaveDataOptions::Save_EventNumber,     QVSaveDataOptions::Save_CorrectResponses,
    QVSaveDataOptions::Save_CumulativeTime,  QVSaveDataOptions::Save_StimulusPosition,
};

// OnUpdatePath reads this key while the "previous time" choice is selected. When the key is
// missing, the read leaves the folder text as it was.
const char* kPreviousFolderKey = "/LastExperimentRun/last_saved_results_dir";

// A sensor patch field: a minus sign and digits can be typed, and at OK a
// text that is no whole number (a pasted "1,5", say) is refused with the
// toolkit's words, since it would not be what is stored. An empty field
// keeps the patch's value.
class SensorNumberValidator : public wxTextValidator {
 public:
  // The numeric filter by itself also lets through signs, exponent letters and decimal marks; the
  // excluded characters leave just the minus sign and the digits.
  SensorNumberValidator() : wxTextValidator(wxFILTER_NUMERIC | wxFILTER_EXCLUDE_CHAR_LIST) { SetCharExcludes("+eE,."); }
  // A control keeps a clone of the validator it is given, which is why a temporary can be passed
  // to the constructor of the field. Without this override the clone would be a plain
  // wxTextValidator and the check below would be lost.
  wxObject* Clone() const override { return new SensorNumberValidator(*this); }
  bool Validate(wxWindow* parent) override {
    auto* field = dynamic_cast<wxTextCtrl*>(GetWindow());
    // A disabled or empty field passes, as does a validator that is not attached to a text
    // control. Returning false further down stops the OK handling before any data is transferred,
    // so the dialog stays open with the focus in the refused field.
    if (!field || !field->IsEnabled() || field->IsEmpty() || ReadWholeNumber(field->GetValue())) return true;
    field->SetFocus();
    wxMessageBox(wxString::Format(_("'%s' should be numeric."), field->GetValue()), _("Validation conflict"),
                 wxOK | wxICON_EXCLAMATION, parent);
    return false;
  }
};

}  // namespace

// The update-UI entries do more than enable buttons: their handlers also recompute the colours and
// the folder from the radio buttons. Removing one would leave the matching members stale when OK
// stores them.
wxBEGIN_EVENT_TABLE(QVOptionsDlg, wxDialogPersistentPosition)
  EVT_TREE_SEL_CHANGED(QVOptionsDlg::ID_TREE, QVOptionsDlg::OnTreeSelChanged)
  EVT_BUTTON(QVOptionsDlg::ID_BACKGROUND_SELECT, QVOptionsDlg::OnSelectBackgroundColour)
  EVT_BUTTON(QVOptionsDlg::ID_SENSOR_SELECT, QVOptionsDlg::OnSelectSensorPatchColour)
  EVT_UPDATE_UI(QVOptionsDlg::ID_BACKGROUND_SELECT, QVOptionsDlg::OnUpdateBackgroundColour)
  EVT_UPDATE_UI(QVOptionsDlg::ID_SENSOR_SELECT, QVOptionsDlg::OnUpdateSensorPatchColour)
  EVT_BUTTON(QVOptionsDlg::ID_FOLDER_SELECT, QVOptionsDlg::OnSelectFolder)
  EVT_UPDATE_UI(QVOptionsDlg::ID_FOLDER_SELECT, QVOptionsDlg::OnUpdateSelectFolder)
  EVT_UPDATE_UI(QVOptionsDlg::ID_FOLDER_PATH, QVOptionsDlg::OnUpdatePath)
  EVT_RADIOBUTTON(QVOptionsDlg::ID_FOLDER_PREVIOUS, QVOptionsDlg::OnPreviousFolderRadio)
  EVT_RADIOBUTTON(QVOptionsDlg::ID_FOLDER_ANOTHER, QVOptionsDlg::OnAnotherFolderRadio)
  EVT_RADIOBUTTON(QVOptionsDlg::ID_FOLDER_EXPERIMENT, QVOptionsDlg::OnExperimentFolderRadio)
  EVT_RADIOBUTTON(QVOptionsDlg::ID_FOLDER_SUBFOLDER, QVOptionsDlg::OnSubfolderRadio)
  EVT_TEXT(QVOptionsDlg::ID_FOLDER_NAME, QVOptionsDlg::OnFolderNameText)
wxEND_EVENT_TABLE()

QVOptionsDlg::QVOptionsDlg(wxWindow* parent, QVExperiment* experiment, wxWindowID id, const wxString& title,
                           const wxPoint& pos, const wxSize& size, long style)
    : m_experiment(experiment) {
  // The pointers must be nulled before Create, because Create builds the controls and stores them
  // in the same members; the reverse order would wipe them. The tree is filled after that, since
  // it needs the tree control to exist.
  Init();
  Create(parent, id, title, pos, size, style);
  FillTree();
  m_path->Disable();
  GetSizer()->SetSizeHints(this);
  Layout();
  wxTreeItemIdValue cookie;
  // The root is hidden, so its first child is the first row the user sees. Selecting it leads to
  // OnTreeSelChanged, which brings up that item's page.
  m_tree->SelectItem(m_tree->GetFirstChild(m_tree->GetRootItem(), cookie));
}

void QVOptionsDlg::Init() {
  m_tree = nullptr;
  m_book = nullptr;
  m_backgroundWhite = m_backgroundBlack = m_backgroundOther = nullptr;
  m_backgroundRgb = nullptr;
  m_codeCorrect = m_codeSelfCorrect = m_codeIncorrect = m_codeNoResponse = nullptr;
  for (wxCheckBox*& column : m_columns) column = nullptr;
  m_folderPrevious = m_folderExperiment = m_folderSubfolder = m_folderAnother = nullptr;
  m_folderName = nullptr;
  m_path = nullptr;
  m_noHeader = m_saveEveryTrial = nullptr;
  m_sensorX = m_sensorY = m_sensorSize = nullptr;
  m_sensorWhite = m_sensorBlack = m_sensorOther = nullptr;
  m_sensorRgb = nullptr;
  m_sensorDisable = nullptr;
  m_folderItemData = nullptr;
  m_folderVariable = nullptr;
}

bool QVOptionsDlg::Create(wxWindow*, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                          long style) {
  // The dialog stands on its own, whatever parent is passed.
  if (!wxDialog::Create(nullptr, id, title, pos, size, style)) return false;
  CreateControls();
  GetSizer()->SetSizeHints(this);
  return true;
}

// Builds all controls by hand and stores those needed later in members. Pages are shown by their
// index in the book, so the order of the addPage calls has to agree with the PAGE_ constants
// attached to the tree items in FillTree.
void QVOptionsDlg::CreateControls() {
  const int du10 = ConvertDialogToPixels(wxSize(10, 0)).x;
  const int du20 = ConvertDialogToPixels(wxSize(20, 0)).x;
  // Widths are given in dialog units, which scale with the dialog's font; the height of -1 leaves
  // the control its default height.
  auto width = [this](int dialogUnits) { return wxSize(ConvertDialogToPixels(wxSize(dialogUnits, 0)).x, -1); };
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  top->Add(upper, 1, wxEXPAND);
  m_tree = new wxTreeCtrl(this, ID_TREE, wxDefaultPosition, ConvertDialogToPixels(wxSize(100, 100)),
                          wxTR_NO_LINES | wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT | wxTR_SINGLE | wxBORDER_SIMPLE);
  upper->Add(m_tree, 0, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, du10);
  m_book = new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, ID_BOOK, wxDefaultPosition, wxDefaultSize, 0);
  upper->Add(m_book, 1, wxEXPAND | wxALL, du10);

  auto addPage = [this](wxWindowID id, const wxString& name, const wxString& text) {
    auto* page = new wxPanel(m_book, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name);
    page->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_book->AddPage(page, text, false);
    return page;
  };
  auto label = [](wxWindow* parent, wxWindowID id, const wxString& text) {
    return new wxStaticText(parent, id, text);
  };
  // Shared by the background and sensor pages; the three radio buttons are handed back through the
  // reference parameters. The wxRB_GROUP style on the white button starts a new group that the
  // next two join, so that one of the three is selected at a time.
  auto colourRadios = [&](wxWindow* page, wxSizer* box, wxWindowID white, wxWindowID black, wxWindowID other,
                          wxWindowID select, wxRadioButton*& whiteRadio, wxRadioButton*& blackRadio,
                          wxRadioButton*& otherRadio) {
    whiteRadio = new wxRadioButton(page, white, _("White"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    whiteRadio->SetValue(true);
    box->Add(whiteRadio, 0, wxALL, 3);
    blackRadio = new wxRadioButton(page, black, _("Black"));
    box->Add(blackRadio, 0, wxALL, 3);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    otherRadio = new wxRadioButton(page, other, _("Another color"));
    row->Add(otherRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    row->Add(new wxButton(page, select, _("Select Color...")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    box->Add(row, 0);
  };

  // Background colour.
  wxPanel* page = addPage(10003, "wxPanel panel_options_color", _("Color Options"));
  page->GetSizer()->Add(label(page, 10004,
                              _("Select the window's background color that Quorvel\nshould use when running the "
                                "experiment:")),
                        0, wxALL, 5);
  auto* colourBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Color: "));
  page->GetSizer()->Add(colourBox, 0, wxEXPAND | wxALL, 5);
  colourRadios(page, colourBox, ID_BACKGROUND_WHITE, ID_BACKGROUND_BLACK, ID_BACKGROUND_OTHER, ID_BACKGROUND_SELECT,
               m_backgroundWhite, m_backgroundBlack, m_backgroundOther);
  auto* rgbRow = new wxBoxSizer(wxHORIZONTAL);
  page->GetSizer()->Add(rgbRow, 0, wxALL, 5);
  rgbRow->Add(label(page, 5105, _("Selected RGB Color:  ")), 0, wxALIGN_CENTER_VERTICAL);
  // This text stands until TransferDataToWindow replaces it with the experiment's colour, after
  // which UpdateColour keeps it current.
  m_backgroundRgb = label(page, ID_BACKGROUND_RGB, "(65535, 65535, 65535)");
  rgbRow->Add(m_backgroundRgb, 0, wxALIGN_CENTER_VERTICAL);

  // Even an empty page takes up an index. Removing it would move each later page down by one, and
  // the tree items would then open the wrong pages.
  addPage(10010, wxPanelNameStr, _("Blank Panel"));

  // Result codes.
  page = addPage(10011, "wxPanel panel_options_saving_error", _("Code Saving Options"));
  page->GetSizer()->Add(label(page, 10012,
                              _("When saving data, Quorvel codes the participant's\nresponse.  You can change these "
                                "codes if it makes\neasier for you to analyse the data later:")),
                        0, wxALL, 5);
  auto* codesBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Codes To Use When the Participant's Response is: "));
  page->GetSizer()->Add(codesBox, 0, wxEXPAND | wxALL, 5);
  // Four columns hold two label and field pairs per row, filled from left to right: correct and
  // self-correct come first, incorrect and no response below. The wider left border sets the
  // second pair apart.
  auto* codes = new wxFlexGridSizer(2, 4, 5, 5);
  codesBox->Add(codes, 0, wxALL, 5);
  auto codeField = [&](wxWindowID labelId, const wxString& text, wxWindowID fieldId, int leftBorder) {
    codes->Add(label(page, labelId, text), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, leftBorder);
    auto* field = new wxTextCtrl(page, fieldId, wxString(), wxDefaultPosition, width(50));
    codes->Add(field, 0, wxALIGN_CENTER_VERTICAL);
    return field;
  };
  m_codeCorrect = codeField(10013, _("Correct:"), ID_CODE_CORRECT, 0);
  m_codeSelfCorrect = codeField(10015, _("Self-correct:"), ID_CODE_SELF_CORRECT, du20);
  m_codeIncorrect = codeField(10017, _("Incorrect:"), ID_CODE_INCORRECT, 0);
  m_codeNoResponse = codeField(10019, _("No response:"), ID_CODE_NO_RESPONSE, du20);
  page->GetSizer()->Add(label(page, 10021,
                              _("\"Self-correct\" is a correct response that follows an incorrect\nresponse made "
                                "earlier by the participant for the same event.")),
                        0, wxALL, 5);

  // Columns.
  page = addPage(10022, "wxPanel panel_options_saving_columns", _("Column Saving Options"));
  auto* columnsBox = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Columns/Fields to Include in the Collected Data File: "));
  page->GetSizer()->Add(columnsBox, 0, wxEXPAND | wxALL, 5);
  const wxString columnLabels[12] = {_("Participant name"), _("Participant group"), _("Session ID"),
                                     _("Block name"),       _("Block number"),      _("Trial name"),
                                     _("Trial number"),     _("Event name"),        _("Event number"),
                                     _("Correct response(s)"), _("Cumulative time"), _("Stimulus position")};
  wxBoxSizer* columnSizers[2] = {new wxBoxSizer(wxVERTICAL), new wxBoxSizer(wxVERTICAL)};
  for (wxBoxSizer* column : columnSizers) columnsBox->Add(column, 0, wxALL, 5);
  // One index ties together the label, the check box, its window id and the entry in
  // kColumnOptions, so the arrays must be reordered together. Index 9, for instance, is "Correct
  // response(s)" and maps to Save_CorrectResponses. Indexes 0 to 5 go into the left column and 6
  // to 11 into the right one.
  for (int i = 0; i < 12; ++i) {
    m_columns[i] = new wxCheckBox(page, ID_FIRST_COLUMN + i, columnLabels[i], wxDefaultPosition, wxDefaultSize,
                                  wxCHK_2STATE);
    columnSizers[i < 6 ? 0 : 1]->Add(m_columns[i], 0, wxALL, 3);
  }
  // The tips are attached by index, so they must move along if the column order changes.
  m_columns[9]->SetToolTip(_("Saves what the correct response should\nbe (how it is set in the Event Editor)"));
  m_columns[9]->SetHelpText(_("Saves what the correct response should\nbe (how it is set in the Event Editor)"));
  m_columns[10]->SetToolTip(_("Saves the cumulative time since start of experiment"));
  m_columns[11]->SetToolTip(_("Saves the current visual stimulus' position and size"));

  // Data folder.
  page = addPage(10035, "wxPanel panel_options_saving_folder", _("Folder Options"));
  auto* folderBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Preferred Folder for Saving the Collected Data: "));
  page->GetSizer()->Add(folderBox, 0, wxEXPAND | wxALL, 5);
  // This button opens the radio group for the folder choices. The three created later on this page
  // carry no group style and therefore join it, although other controls are created in between.
  // The folder code relies on one of the four being selected at a time.
  m_folderPrevious = new wxRadioButton(page, ID_FOLDER_PREVIOUS, _("The same folder that I specified the previous time"),
                                       wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_folderPrevious->SetValue(true);
  folderBox->Add(m_folderPrevious, 0, wxALL, 3);
  m_folderExperiment = new wxRadioButton(page, ID_FOLDER_EXPERIMENT, _("The same folder where my experiment file is"));
  folderBox->Add(m_folderExperiment, 0, wxALL, 3);
  m_folderSubfolder =
      new wxRadioButton(page, ID_FOLDER_SUBFOLDER, _("A folder within my experiment's folder  (recommended)"));
  folderBox->Add(m_folderSubfolder, 0, wxALL, 3);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  folderBox->Add(nameRow, 0, wxLEFT, du20);
  nameRow->Add(label(page, 5105, _("Folder name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  m_folderName = new wxTextCtrl(page, ID_FOLDER_NAME, wxString());
  nameRow->Add(m_folderName, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  auto* anotherRow = new wxBoxSizer(wxHORIZONTAL);
  folderBox->Add(anotherRow, 0);
  m_folderAnother = new wxRadioButton(page, ID_FOLDER_ANOTHER, _("Another folder"));
  anotherRow->Add(m_folderAnother, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  anotherRow->Add(new wxButton(page, ID_FOLDER_SELECT, _("Select Folder...")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  auto* pathBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Path: "));
  page->GetSizer()->Add(pathBox, 0, wxEXPAND | wxALL, 5);
  m_path = new wxTextCtrl(page, ID_FOLDER_PATH, wxString());
  // The box just displays the folder. Its text is set from m_folderString, and the user changes it
  // through the radio buttons, the name field or the folder dialog.
  m_path->Disable();
  pathBox->Add(m_path, 0, wxEXPAND | wxALL, 3);

  // Miscellaneous.
  page = addPage(10043, "wxPanel panel_options_saving_misc", _("Misc Options"));
  auto* miscBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Miscellaneous Options:"));
  page->GetSizer()->Add(miscBox, 0, wxEXPAND | wxALL, 5);
  m_noHeader = new wxCheckBox(page, ID_NO_HEADER, _("Do not save a header"), wxDefaultPosition, wxDefaultSize,
                              wxCHK_2STATE);
  m_noHeader->SetToolTip(_("Disabling the saving of a header in the data files makes merging them easier"));
  miscBox->Add(m_noHeader, 0, wxALL, 3);
  m_saveEveryTrial = new wxCheckBox(page, ID_SAVE_EVERY_TRIAL, _("Save data to disk after every trial"),
                                    wxDefaultPosition, wxDefaultSize, wxCHK_2STATE);
  miscBox->Add(m_saveEveryTrial, 0, wxALL, 3);
  auto* everyTrialNote = label(page, 5105,
                               _("Turning this option off will cause data to be saved\nafter every block or when "
                                 "Quorvel's buffer is full."));
  everyTrialNote->SetForegroundColour(wxColour(128, 128, 128));
  miscBox->Add(everyTrialNote, 0, wxALL, 3);

  // Sensor patch.
  page = addPage(10046, "wxPanel panel_sensor_patch_options", _("Light Sensor Patch"));
  auto* positionBox = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Position and Size of Sensor Patch:"));
  page->GetSizer()->Add(positionBox, 0, wxEXPAND | wxALL, 5);
  // Each sensor number field gets its own copy of the validator, so the position and size fields
  // are checked separately when OK is pressed.
  auto numberField = [&](const wxString& text, wxWindowID id, int dialogUnits) {
    positionBox->Add(label(page, wxID_STATIC, text), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* field = new wxTextCtrl(page, id, wxString(), wxDefaultPosition, width(dialogUnits), 0,
                                 SensorNumberValidator());
    positionBox->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    return field;
  };
  m_sensorX = numberField(_("X:"), ID_SENSOR_X, 30);
  m_sensorY = numberField(_("Y:"), ID_SENSOR_Y, 30);
  m_sensorSize = numberField(_("Size:"), ID_SENSOR_SIZE, 24);
  positionBox->Add(label(page, wxID_STATIC, _("pixels")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  auto* sensorColourBox = new wxStaticBoxSizer(wxVERTICAL, page, _("Sensor Patch Color:"));
  page->GetSizer()->Add(sensorColourBox, 0, wxEXPAND | wxALL, 5);
  colourRadios(page, sensorColourBox, ID_SENSOR_WHITE, ID_SENSOR_BLACK, ID_SENSOR_OTHER, ID_SENSOR_SELECT,
               m_sensorWhite, m_sensorBlack, m_sensorOther);
  auto* sensorRgbRow = new wxBoxSizer(wxHORIZONTAL);
  page->GetSizer()->Add(sensorRgbRow, 0, wxALL, 5);
  sensorRgbRow->Add(label(page, 10054, _("Selected RGB Color:  ")), 0, wxALIGN_CENTER_VERTICAL);
  m_sensorRgb = label(page, ID_SENSOR_RGB, "(65535, 65535, 65535)");
  sensorRgbRow->Add(m_sensorRgb, 0, wxALIGN_CENTER_VERTICAL);
  m_sensorDisable = new wxCheckBox(page, ID_SENSOR_DISABLE, _("Disable the display of the sensor patch for all events"),
                                   wxDefaultPosition, wxDefaultSize, wxCHK_2STATE);
  page->GetSizer()->Add(m_sensorDisable, 0, wxALL, 5);
  auto* overrideNote = label(page, 5105, _("This overrides per-event settings"));
  overrideNote->SetForegroundColour(wxColour(96, 96, 96));
  page->GetSizer()->Add(overrideNote, 0, wxLEFT, du20);

  top->Add(new wxStaticLine(this, 10057), 0, wxEXPAND | wxLEFT | wxRIGHT, du10);
  auto* forNewExperiments = new wxCheckBox(this, 10058, _("I want to use these options when I create new experiment"),
                                           wxDefaultPosition, wxDefaultSize, wxCHK_2STATE);
  forNewExperiments->Hide();
  top->Add(forNewExperiments, 0, wxLEFT | wxRIGHT | wxTOP, du10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, du10);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")));
  buttons->Add(ConvertDialogToPixels(wxSize(5, 0)).x, 0);
  auto* ok = new wxButton(this, wxID_OK, _("OK"));
  ok->SetDefault();
  buttons->Add(ok);
}

// Each item carries the index of the page it opens. The tree owns these data objects and deletes
// them with its items, so m_folderItemData is a borrowed pointer that must not be deleted here;
// ShowFolderPage uses it to reach the folder page.
void QVOptionsDlg::FillTree() {
  const wxTreeItemId root = m_tree->AddRoot("*");
  m_tree->AppendItem(root, _("Background Color"), -1, -1, new IntTreeClientData(PAGE_BACKGROUND));
  const wxTreeItemId saving = m_tree->AppendItem(root, _("Saving Data"), -1, -1, new IntTreeClientData(PAGE_SAVING));
  m_tree->AppendItem(saving, _("Error Codes"), -1, -1, new IntTreeClientData(PAGE_CODES));
  m_tree->AppendItem(saving, _("Columns to Save"), -1, -1, new IntTreeClientData(PAGE_COLUMNS));
  m_folderItemData = new IntTreeClientData(PAGE_FOLDER);
  m_folderItem = m_tree->AppendItem(saving, _("Folder Location"), -1, -1, m_folderItemData);
  m_tree->AppendItem(saving, _("Miscellaneous"), -1, -1, new IntTreeClientData(PAGE_MISC));
  m_tree->AppendItem(root, _("Sensor Patch Settings"), -1, -1, new IntTreeClientData(PAGE_SENSOR));
  m_tree->Expand(saving);
}

// Until TransferDataToWindow has fetched the variable the pointer is null, and the name and value
// both read as empty text.
wxString QVOptionsDlg::FolderVariableName() const { return m_folderVariable ? m_folderVariable->GetName() : wxString(); }

wxString QVOptionsDlg::FolderVariableValue() const {
  return m_folderVariable ? m_folderVariable->GetValueAsText(false) : wxString();
}

// Loads the experiment's settings into the controls and the working members. Text is set with
// ChangeValue, which sends no text event, so loading does not set off the handlers that respond to
// typing.
bool QVOptionsDlg::TransferDataToWindow() {
  const wxColour background = m_experiment->GetBackgroundColour();
  m_backgroundWorking.SetColour(background);
  // The custom colour starts out equal to the stored one. For an experiment with a black
  // background, choosing "Another color" therefore still gives black until a colour is picked in
  // the dialog.
  m_backgroundCustom.SetColour(background);
  m_backgroundWhite->SetValue(background == *wxWHITE);
  m_backgroundBlack->SetValue(background == *wxBLACK);
  m_backgroundOther->SetValue(background != *wxWHITE && background != *wxBLACK);

  QVSaveDataOptions& saving = m_experiment->GetSaveDataOptions();
  m_folderString = saving.GetExpandedFolder(*m_experiment);
  m_path->ChangeValue(m_folderString);
  // SetValue would send a text event here, and OnFolderNameText would then select the subfolder
  // button whatever choice is stored. Passing the name through wxFileName gives it the platform's
  // separators.
  m_folderName->ChangeValue(wxFileName(saving.FolderName).GetFullPath());
  m_folderVariable = m_experiment->GetMutableFolderPathVariable();
  // The stored choice is the index into this array: 0 experiment folder, 1 subfolder, 2 another
  // folder, 3 previous folder. SetFolderPath has an array in the same order. A value outside 0 to
  // 3 leaves the buttons as they are, which for a new dialog means the previous folder.
  wxRadioButton* folderRadios[] = {m_folderExperiment, m_folderSubfolder, m_folderAnother, m_folderPrevious};
  if (saving.FolderChoice >= 0 && saving.FolderChoice < 4) folderRadios[saving.FolderChoice]->SetValue(true);
  // The other choices resolve their folder as the controls update; another
  // folder is only resolved when chosen, so the stored one is resolved here.
  if (saving.FolderChoice == kAnotherFolder) m_resolvedFolder = wxFileName::DirName(m_folderString);

  for (int i = 0; i < 12; ++i) m_columns[i]->SetValue(saving.GetSaveOption(kColumnOptions[i]));
  const QVErrorCodes& codes = m_experiment->GetErrorCodes();
  // The code indexes do not follow the order on screen: 0 is correct, 1 incorrect, 2 self-correct
  // and 3 no response. TransferDataFromWindow has to use the same numbers, or codes would change
  // places on each OK.
  m_codeCorrect->ChangeValue(codes.GetCode(0));
  m_codeSelfCorrect->ChangeValue(codes.GetCode(2));
  m_codeIncorrect->ChangeValue(codes.GetCode(1));
  m_codeNoResponse->ChangeValue(codes.GetCode(3));
  // The check box says "Do not save", the opposite of the option, so the value is inverted here
  // and again when it is stored.
  m_noHeader->SetValue(!saving.GetSaveOption(QVSaveDataOptions::Save_Header));
  m_saveEveryTrial->SetValue(saving.GetSaveOption(QVSaveDataOptions::Save_AfterEveryTrial));

  const QVSensorPatch& patch = m_experiment->GetSensorPatch();
  m_sensorX->ChangeValue(wxString::Format("%d", patch.GetSensorPatchPosX()));
  m_sensorY->ChangeValue(wxString::Format("%d", patch.GetSensorPatchPosY()));
  m_sensorSize->ChangeValue(wxString::Format("%d", patch.GetSensorPatchSize()));
  const wxColour sensor = patch.GetSensorPatchColour();
  m_sensorWorking.SetColour(sensor);
  m_sensorCustom.SetColour(sensor);
  m_sensorDisable->SetValue(patch.IsSensorPatchDisabled());
  m_sensorWhite->SetValue(sensor == *wxWHITE);
  m_sensorBlack->SetValue(sensor == *wxBLACK);
  m_sensorOther->SetValue(sensor != *wxWHITE && sensor != *wxBLACK);

  m_backgroundRgb->SetLabel(RgbText(m_backgroundWorking.GetColour()));
  m_sensorRgb->SetLabel(RgbText(m_sensorWorking.GetColour()));
  return true;
}

// An invalid item, or one without page data, falls back to the first page.
void QVOptionsDlg::OnTreeSelChanged(wxTreeEvent& event) {
  auto* data = event.GetItem().IsOk() ? dynamic_cast<IntTreeClientData*>(m_tree->GetItemData(event.GetItem()))
                                      : nullptr;
  m_book->SetSelection(data ? data->GetPage() : 0);
}

// Derives the working colour from the radio buttons on each UI update, and it is this colour that
// OK stores. The custom colour is left alone, so a choice survives a detour: with a custom colour
// of (10, 20, 30), Black makes the working colour (0, 0, 0), and "Another color" brings (10, 20,
// 30) back. The select button is enabled just for that last choice.
void QVOptionsDlg::UpdateColour(wxRadioButton* white, wxRadioButton* black, wxColourData& working,
                                const wxColourData& custom, wxStaticText* label, wxUpdateUIEvent& event) {
  if (white->GetValue())
    working.SetColour(*wxWHITE);
  else if (black->GetValue())
    working.SetColour(*wxBLACK);
  else
    working.SetColour(custom.GetColour());
  const wxString text = RgbText(working.GetColour());
  // Updates arrive repeatedly while the dialog is idle, so the label is touched only when its text
  // differs, which avoids needless repainting.
  if (label->GetLabel() != text) label->SetLabel(text);
  event.Enable(!white->GetValue() && !black->GetValue());
}

void QVOptionsDlg::OnUpdateBackgroundColour(wxUpdateUIEvent& event) {
  UpdateColour(m_backgroundWhite, m_backgroundBlack, m_backgroundWorking, m_backgroundCustom, m_backgroundRgb, event);
}

void QVOptionsDlg::OnUpdateSensorPatchColour(wxUpdateUIEvent& event) {
  UpdateColour(m_sensorWhite, m_sensorBlack, m_sensorWorking, m_sensorCustom, m_sensorRgb, event);
}

// The dialog opens on the custom colour, and cancelling changes nothing. Both members must be set
// on OK: if the working colour alone were changed, the next UpdateColour would overwrite it with
// the old custom colour.
void QVOptionsDlg::SelectColour(wxColourData& working, wxColourData& custom) {
  wxColourDialog dialog(this, &custom);
  if (dialog.ShowModal() != wxID_OK) return;
  working = dialog.GetColourData();
  custom = dialog.GetColourData();
}

void QVOptionsDlg::OnSelectBackgroundColour(wxCommandEvent&) { SelectColour(m_backgroundWorking, m_backgroundCustom); }

void QVOptionsDlg::OnSelectSensorPatchColour(wxCommandEvent&) { SelectColour(m_sensorWorking, m_sensorCustom); }

// The stored text refers to the folder variable by name, while the resolved folder uses its
// present value. DirName treats the whole text as a directory, so the last part is not mistaken
// for a file name.
void QVOptionsDlg::UseExperimentFolder() {
  m_folderString = VariableReference(FolderVariableName());
  m_resolvedFolder = wxFileName::DirName(FolderVariableValue());
}

// With a variable value of "/home/exp" and the name "data", the resolved folder on a Unix system
// is "/home/exp/data", while the stored text is built from the variable's name instead of its
// value.
void QVOptionsDlg::UseSubfolder() {
  m_folderString = SubfolderString(FolderVariableName(), m_folderName->GetValue());
  m_resolvedFolder = wxFileName::DirName(FolderVariableValue() + wxFILE_SEP_PATH + m_folderName->GetValue());
}

// Besides enabling the button for "Another folder", this refreshes the experiment folder while
// that choice is selected and brings the path box into line with the folder text. OnUpdatePath
// does the same for the previous folder and the subfolder.
void QVOptionsDlg::OnUpdateSelectFolder(wxUpdateUIEvent& event) {
  if (m_folderExperiment->GetValue()) UseExperimentFolder();
  if (m_path->GetValue() != m_folderString) m_path->ChangeValue(m_folderString);
  event.Enable(m_folderAnother->GetValue());
}

void QVOptionsDlg::OnUpdatePath(wxUpdateUIEvent&) {
  if (m_folderPrevious->GetValue()) {
    // The remembered folder is plain text from the configuration, so it is resolved directly,
    // without the folder variable.
    wxConfigBase::Get()->Read(kPreviousFolderKey, &m_folderString);
    m_resolvedFolder = wxFileName::DirName(m_folderString);
  }
  if (m_folderSubfolder->GetValue()) UseSubfolder();
  // A difference means that the folder text has changed since it was last shown, for instance
  // because a new subfolder name was typed; it is then parsed again. The previous folder is left
  // out because SetFolderPath may select another radio button, which would undo the user's choice.
  // The next line shows its text without parsing.
  if (!m_folderPrevious->GetValue() && m_path->GetValue() != m_folderString) SetFolderPath(m_folderString);
  if (m_path->GetValue() != m_folderString) m_path->ChangeValue(m_folderString);
}

// Selecting the button is enough: OnUpdatePath reads the remembered folder at the next UI update.
void QVOptionsDlg::OnPreviousFolderRadio(wxCommandEvent&) { m_folderPrevious->SetValue(true); }

void QVOptionsDlg::OnAnotherFolderRadio(wxCommandEvent&) { m_folderAnother->SetValue(true); }

// The path is shown at once instead of at the next UI update. An event for a button that is not
// checked is ignored, so it cannot replace the folder of the newly selected choice.
void QVOptionsDlg::OnExperimentFolderRadio(wxCommandEvent& event) {
  if (!event.IsChecked()) return;
  UseExperimentFolder();
  m_path->ChangeValue(m_folderString);
}

void QVOptionsDlg::OnSubfolderRadio(wxCommandEvent& event) {
  if (!event.IsChecked()) return;
  UseSubfolder();
  m_path->ChangeValue(m_folderString);
}

// Typing a name implies the subfolder choice. Emptying the field leaves the choice as it is.
void QVOptionsDlg::OnFolderNameText(wxCommandEvent&) {
  if (!m_folderName->IsEmpty()) m_folderSubfolder->SetValue(true);
}

void QVOptionsDlg::OnSelectFolder(wxCommandEvent&) {
  wxDirDialog dialog(this, _("Please select a folder:"), wxString(), wxDD_DEFAULT_STYLE);
  // The picked path is parsed like any other folder text, so the choice that the parser returns,
  // if it returns one, decides which radio button ends up selected.
  if (dialog.ShowModal() == wxID_OK) SetFolderPath(dialog.GetPath());
}

// Takes a folder text apart and brings the name field, the radio buttons, the path box and the
// resolved folder into agreement with it. A name or choice that the parser leaves unset keeps its
// control unchanged. The name is written without a text event, so that OnFolderNameText cannot
// override the choice set just below. The result is true in each case.
bool QVOptionsDlg::SetFolderPath(const wxString& text) {
  const ParsedFolder parsed =
      ParseFolderString(text, FolderVariableName(), FolderVariableValue(), m_folderName->GetValue());
  m_folderString = parsed.folderString;
  if (parsed.folderName && m_folderName->GetValue() != *parsed.folderName) m_folderName->ChangeValue(*parsed.folderName);
  if (parsed.choice) {
    wxRadioButton* radios[] = {m_folderExperiment, m_folderSubfolder, m_folderAnother, m_folderPrevious};
    radios[*parsed.choice]->SetValue(true);
  }
  m_resolvedFolder = wxFileName::DirName(parsed.resolvedFolder);
  m_path->ChangeValue(m_folderString);
  return true;
}

void QVOptionsDlg::ShowFolderPage() {
  m_tree->SelectItem(m_folderItem);
  // The page is also set directly, because selecting an item that is already selected may raise no
  // event.
  m_book->SetSelection(m_folderItemData->GetPage());
  m_folderName->SetFocus();
}

// Decides whether OK may go on: true lets the settings be stored, false keeps the dialog open. For
// an experiment without a saved document, the two choices based on its folder give a notice and
// skip the checks on disk.
bool QVOptionsDlg::CheckFolder() {
  if (!m_experiment->GetDocumentSaved() && (m_folderExperiment->GetValue() || m_folderSubfolder->GetValue())) {
    wxMessageBox(_("Your experiment has not yet been saved.  The preferred data folder option that you selected "
                   "will not take effect until the experiment is saved."),
                 wxEmptyString, wxOK | wxICON_INFORMATION, this);
    return true;
  }
  const wxString folder = m_resolvedFolder.GetPath();
  // The previous folder is accepted without looking at the disk. For the other choices an existing
  // directory ends the check.
  if (m_folderPrevious->GetValue() || wxFileName::DirExists(folder)) return true;
  // Exists is also true for directories, so this test has to follow the one for a directory; what
  // is left is something else that occupies the name.
  if (wxFileName::Exists(folder)) {
    wxLogWarning("%s", _("The folder that you selected \"") + folder + _("\" could not be used; ") +
                           _("a file already exists at this location.\n\nPlease choose another folder."));
    ShowFolderPage();
    return false;
  }
  const int answer = wxMessageBox(_("The directory \"") + folder +
                                      _("\" does not exist.\n\nWould you like Quorvel to create it now?"),
                                  _("Please Confirm"), wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
  // Cancel returns to the dialog, No stores the settings without creating the folder, and Yes
  // stores them once the folder has been created.
  if (answer == wxCANCEL) return false;
  if (answer != wxYES) return true;
  wxString reason;
  if (CreateFolderWithParents(folder, reason)) return true;
  wxLogError("%s", wxString::Format(_("The folder \"%s\" could not be created: %s"), folder, reason));
  ShowFolderPage();
  return false;
}

// Runs after the validators have passed. The folder check comes first so that a refusal leaves the
// experiment untouched.
bool QVOptionsDlg::TransferDataFromWindow() {
  if (!CheckFolder()) return false;
  m_experiment->SetBackgroundColour(m_backgroundWorking.GetColour());

  QVSaveDataOptions& saving = m_experiment->GetSaveDataOptions();
  // The buttons exclude each other, so one of these assignments takes effect.
  if (m_folderPrevious->GetValue()) saving.FolderChoice = kPreviousFolder;
  if (m_folderExperiment->GetValue()) saving.FolderChoice = kExperimentFolder;
  if (m_folderSubfolder->GetValue()) saving.FolderChoice = kSubfolder;
  if (m_folderAnother->GetValue()) saving.FolderChoice = kAnotherFolder;
  saving.FolderName = m_folderName->GetValue();
  // The unresolved text is stored, so a reference to the folder variable is kept and can follow a
  // later change of its value.
  saving.FolderPath = m_folderString;
  for (int i = 0; i < 12; ++i) saving.SetSaveOption(kColumnOptions[i], m_columns[i]->GetValue());

  QVErrorCodes& codes = m_experiment->GetErrorCodes();
  codes.SetCode(0, m_codeCorrect->GetValue());
  codes.SetCode(2, m_codeSelfCorrect->GetValue());
  codes.SetCode(1, m_codeIncorrect->GetValue());
  codes.SetCode(3, m_codeNoResponse->GetValue());
  saving.SetSaveOption(QVSaveDataOptions::Save_Header, !m_noHeader->GetValue());
  saving.SetSaveOption(QVSaveDataOptions::Save_AfterEveryTrial, m_saveEveryTrial->GetValue());

  // A field that is no whole number keeps the patch's value.
  QVSensorPatch& patch = m_experiment->GetSensorPatch();
  // With a stored size of 50, an emptied size field leaves 50, while "80" replaces it. The
  // validator has already refused other text that is no whole number, so in practice the fallback
  // serves empty fields.
  patch.SetSensorPatchSize(ReadWholeNumber(m_sensorSize->GetValue()).value_or(patch.GetSensorPatchSize()));
  patch.SetSensorPatchPosX(ReadWholeNumber(m_sensorX->GetValue()).value_or(patch.GetSensorPatchPosX()));
  patch.SetSensorPatchPosY(ReadWholeNumber(m_sensorY->GetValue()).value_or(patch.GetSensorPatchPosY()));
  patch.SetSensorPatchColour(m_sensorWorking.GetColour());
  patch.SetSensorPatchDisabled(m_sensorDisable->GetValue());
  return true;
}

}  // namespace Quorvel
