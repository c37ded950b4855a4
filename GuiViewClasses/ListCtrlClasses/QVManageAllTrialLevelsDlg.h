#pragma once
// Every trial variable of the experiment: an introduction to the three kinds
// while there is none, otherwise the list with create, edit, duplicate and
// delete.
#include <wx/dialog.h>

class AugmentedListBox;
class DropdownButton;
class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxChoice;
class wxFlexGridSizer;
class wxTextCtrl;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {
class QVExperiment;
}

class QVManageAllTrialLevelsDlg : public wxDialog {
 public:
  enum {
    ID_PAGES = 10039,
    ID_PAGE_NONE_YET = 10040,
    ID_CREATE_LOCATION = 10041,
    ID_CREATE_COLOUR = 10042,
    ID_CREATE_TIME_LIMIT = 10043,
    ID_KIND_CHOICE = 10044,
    ID_CREATE = 10045,
    ID_PAGE_LIST = 10046,
    ID_LIST = 10047,
    ID_NOTES = 10048,
    ID_NEW_VARIABLE = 10049,
    ID_DELETE = 10050,
    ID_GEARS = 10037,
  };
  enum Page { Page_NoVariablesYet = 0, Page_Variables = 1 };

  QVManageAllTrialLevelsDlg();
  QVManageAllTrialLevelsDlg(wxWindow* parent, Quorvel::QVExperiment* experiment, wxWindowID id,
                            const wxString& title, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize,
                            long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);
  // Pastes the clipboard's trial variables at the end of the list.
  void DoPaste();

  static bool ShowToolTips() { return true; }
  wxBitmap GetBitmapResource(const wxString& name);
  wxIcon GetIconResource(const wxString& name);

 private:
  void Init();
  void CreateControls();
  void FillMenus();
  // Restore mode: 0 the remembered row, 1 the first, 2 the last.
  void FillVariablesList(int restoreMode);
  void ShowSelectedNotes();
  // Index -1 creates a variable of the kind; true when the experiment changed.
  bool EditOrCreateVariable(int index, int kind);
  void DeleteVariable(int row);

  void OnCreate(wxCommandEvent& event);
  void OnCreateByIcon(wxCommandEvent& event);
  void OnNewVariableMenu(wxCommandEvent& event);
  void OnGears(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnListDoubleClick(wxCommandEvent& event);
  void OnListSelected(wxCommandEvent& event);
  void OnUpdateUIDelete(wxUpdateUIEvent& event);

  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_pages = nullptr;
  wxBitmapButton* m_locationButton = nullptr;
  wxBitmapButton* m_colourButton = nullptr;
  wxBitmapButton* m_timeLimitButton = nullptr;
  wxChoice* m_kindChoice = nullptr;
  wxButton* m_createButton = nullptr;
  wxFlexGridSizer* m_listGrid = nullptr;
  AugmentedListBox* m_list = nullptr;
  wxTextCtrl* m_notes = nullptr;
  wxBoxSizer* m_buttonRow = nullptr;
  DropdownButton* m_newVariableButton = nullptr;
  DropdownButton* m_gearsButton = nullptr;
  Quorvel::QVExperiment* m_experiment = nullptr;
  int m_editItemId = -99;
  int m_duplicateItemId = -99;

  wxDECLARE_DYNAMIC_CLASS(QVManageAllTrialLevelsDlg);
  wxDECLARE_EVENT_TABLE();
};
