/*
 * Declares a settings dialog that pairs a tree with a book of pages, and the small object that
 * links a tree item to its page. The PAGE_ constants number the pages from 0 to 6, and the ID_
 * constants name the controls on them. TransferDataToWindow and TransferDataFromWindow are the two
 * ends of the data path between the experiment and the controls. Between them, the colours and the
 * folder live in members of the dialog as well as in controls, so handlers for both work on shared
 * state.
 */
#pragma once
// The settings an experiment keeps for its runs: background colour, result
// codes, data-file columns, data folder, two saving options and the
// light-sensor patch, one page each, picked from a tree. OK writes them all
// into the experiment; Cancel writes nothing.
#include "GuiViewClasses/DialogClasses/wxDialogPersistentPosition.h"

#include <wx/colourdata.h>
#include <wx/filename.h>
#include <wx/treectrl.h>

// Forward declarations are enough for classes used here through pointers and references. The
// colour data, file name and tree item id are held by value, and wxTreeItemData is a base class,
// so those need their full headers.
class wxCheckBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;
class wxUpdateUIEvent;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {

class QVExperiment;
class QVExperimentVariable;

// The book page a tree item shows.
class IntTreeClientData : public wxTreeItemData {
 public:
  // A tree control owns the data object attached to an item and deletes it with that item. Create
  // it with new, and keep no pointer to it beyond the item's life.
  explicit IntTreeClientData(int page) : m_page(page) {}
  int GetPage() const { return m_page; }

 private:
  int m_page;
};

class QVOptionsDlg : public wxDialogPersistentPosition {
 public:
  enum {
    ID_TREE = 10001,
    ID_BOOK = 10002,
    ID_BACKGROUND_WHITE = 10005,
    ID_BACKGROUND_BLACK = 10006,
    ID_BACKGROUND_OTHER = 10007,
    ID_BACKGROUND_SELECT = 10008,
    ID_BACKGROUND_RGB = 10009,
    ID_CODE_CORRECT = 10014,
    ID_CODE_SELF_CORRECT = 10016,
    ID_CODE_INCORRECT = 10018,
    ID_CODE_NO_RESPONSE = 10020,
    // The range is inclusive: 10034 - 10023 + 1 = 12 ids, as many as m_columns has entries. Change
    // the ids and the array size together.
    ID_FIRST_COLUMN = 10023,
    ID_LAST_COLUMN = 10034,
    ID_FOLDER_PREVIOUS = 10036,
    ID_FOLDER_EXPERIMENT = 10037,
    ID_FOLDER_SUBFOLDER = 10038,
    ID_FOLDER_NAME = 10039,
    ID_FOLDER_ANOTHER = 10040,
    ID_FOLDER_SELECT = 10041,
    ID_FOLDER_PATH = 10042,
    ID_NO_HEADER = 10044,
    ID_SAVE_EVERY_TRIAL = 10045,
    ID_SENSOR_X = 10047,
    ID_SENSOR_Y = 10048,
    ID_SENSOR_SIZE = 10049,
    ID_SENSOR_WHITE = 10050,
    ID_SENSOR_BLACK = 10051,
    ID_SENSOR_OTHER = 10052,
    ID_SENSOR_SELECT = 10053,
    ID_SENSOR_RGB = 10055,
    ID_SENSOR_DISABLE = 10056,
  };
  // The book's pages.
  enum { PAGE_BACKGROUND, PAGE_SAVING, PAGE_CODES, PAGE_COLUMNS, PAGE_FOLDER, PAGE_MISC, PAGE_SENSOR };

  QVOptionsDlg(wxWindow* parent, QVExperiment* experiment, wxWindowID id = wxID_ANY,
               const wxString& title = _("Experiment Options"), const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize,
               long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);

  bool TransferDataToWindow() override;
  // In the default wxWidgets handling of OK, returning false here keeps the dialog open.
  bool TransferDataFromWindow() override;
  wxString GetPersistenceName() override { return "QVOptionsDlg"; }

  // Reads a folder string into the folder radios, the folder-name field,
  // the resolved folder and the path field.
  bool SetFolderPath(const wxString& text);

  wxTreeCtrl* GetTree() const { return m_tree; }
  Halvorn::HalvornChoiceBookWithHiddenCtrl* GetBook() const { return m_book; }

 private:
  void Init();
  void CreateControls();
  void FillTree();
  wxString FolderVariableName() const;
  wxString FolderVariableValue() const;
  void UseExperimentFolder();
  void UseSubfolder();
  // False when the dialog must stay open: a file is in the way, the user
  // cancelled, or the folder could not be made.
  bool CheckFolder();
  void ShowFolderPage();
  // Radios, colours and label come in as arguments, so the background and sensor-patch groups can
  // share one routine. It may change working but can only read custom, while SelectColour can
  // change both.
  void UpdateColour(wxRadioButton* white, wxRadioButton* black, wxColourData& working, const wxColourData& custom,
                    wxStaticText* label, wxUpdateUIEvent& event);
  void SelectColour(wxColourData& working, wxColourData& custom);

  void OnTreeSelChanged(wxTreeEvent& event);
  void OnSelectBackgroundColour(wxCommandEvent& event);
  void OnSelectSensorPatchColour(wxCommandEvent& event);
  // Update-UI events arrive repeatedly during idle time, so their handlers must be quick and
  // harmless to repeat.
  void OnUpdateBackgroundColour(wxUpdateUIEvent& event);
  void OnUpdateSensorPatchColour(wxUpdateUIEvent& event);
  void OnSelectFolder(wxCommandEvent& event);
  void OnUpdateSelectFolder(wxUpdateUIEvent& event);
  void OnUpdatePath(wxUpdateUIEvent& event);
  void OnPreviousFolderRadio(wxCommandEvent& event);
  void OnAnotherFolderRadio(wxCommandEvent& event);
  void OnExperimentFolderRadio(wxCommandEvent& event);
  void OnSubfolderRadio(wxCommandEvent& event);
  void OnFolderNameText(wxCommandEvent& event);

  wxTreeCtrl* m_tree;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_book;
  wxRadioButton* m_backgroundWhite;
  wxRadioButton* m_backgroundBlack;
  wxRadioButton* m_backgroundOther;
  wxStaticText* m_backgroundRgb;
  wxTextCtrl* m_codeCorrect;
  wxTextCtrl* m_codeSelfCorrect;
  wxTextCtrl* m_codeIncorrect;
  wxTextCtrl* m_codeNoResponse;
  wxCheckBox* m_columns[12];
  wxRadioButton* m_folderPrevious;
  wxRadioButton* m_folderExperiment;
  wxRadioButton* m_folderSubfolder;
  wxTextCtrl* m_folderName;
  wxRadioButton* m_folderAnother;
  wxTextCtrl* m_path;
  wxCheckBox* m_noHeader;
  wxCheckBox* m_saveEveryTrial;
  wxTextCtrl* m_sensorX;
  wxTextCtrl* m_sensorY;
  wxTextCtrl* m_sensorSize;
  wxRadioButton* m_sensorWhite;
  wxRadioButton* m_sensorBlack;
  wxRadioButton* m_sensorOther;
  wxStaticText* m_sensorRgb;
  wxCheckBox* m_sensorDisable;
  IntTreeClientData* m_folderItemData;
  wxTreeItemId m_folderItem;
  wxColourData m_backgroundWorking;
  wxColourData m_backgroundCustom;
  wxColourData m_sensorWorking;
  wxColourData m_sensorCustom;
  // The folder as text, with its resolved form in m_resolvedFolder. Going through SetFolderPath
  // keeps both in step with the controls.
  wxString m_folderString;
  wxFileName m_resolvedFolder;
  QVExperimentVariable* m_folderVariable;
  // A plain pointer, and the class declares no destructor to free it, so the experiment must
  // outlive the dialog.
  QVExperiment* m_experiment;

  // The macro changes the access level, so members declared after it would no longer be private.
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
