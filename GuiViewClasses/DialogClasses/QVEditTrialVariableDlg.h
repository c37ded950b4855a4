#pragma once
// The trial-variable editor: the variable's levels of one kind (locations,
// colours or time limits), the order and scope by which a run picks a level,
// whether the level goes into the data file, and a description. A new
// variable goes to the end of the experiment's list.
#include "GuiViewClasses/DialogClasses/QVEditElementBaseDlgNoXRCT.h"

#include "QVTrialVariable.h"

#include <boost/shared_ptr.hpp>

#include <vector>

class QVListCtrlColor;
class wxCheckBox;
class wxChoice;
class wxStaticText;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {

class QVVariableEditorBase;
class TLSPBase;

class QVEditTrialVariableDlg : public QVEditElementEndInsertDlgNoXRCT<QVTrialVariable> {
 public:
  enum {
    ID_NAME_LABEL = 10096,
    ID_NAME = 10097,
    ID_OF_TYPE = 10099,
    ID_KIND_LABEL = 10012,
    ID_NOTEBOOK = 10101,
    ID_VALUES_BOOK = 10102,
    ID_LOCATIONS_PAGE = 10113,
    ID_COLOURS_PAGE = 10106,
    ID_NUMBERS_PAGE = 10103,
    ID_NUMBERS_TEXT = 10104,
    ID_NUMBERS_NOTE = 10105,
    ID_LEVEL_SELECTION_PAGE = 10000,
    ID_ORDER_LABEL = 5105,
    ID_ORDER = 10173,
    ID_LEVEL_SELECTION_BOOK = 10171,
    ID_SEQUENTIAL = 10172,
    ID_RANDOM_NO_REPLACEMENT = 10009,
    ID_RANDOM_WITH_REPLACEMENT = 10013,
    ID_MANUAL = 10001,
    ID_OPTIONS_PAGE = 10129,
    ID_SAVE_TO_DATA = 10130,
    ID_OPTIONS_LINE = 10131,
    ID_DESCRIPTION_LABEL = 10132,
    // The value pages' list and buttons; the list handler knows these ids.
    ID_LEVELS_LIST = 25714,
    ID_LEVEL_UP = 25715,
    ID_LEVEL_DOWN = 25716,
    ID_LEVEL_DELETE = 25717,
    ID_LEVEL_NEW = 25718,
    ID_LEVEL_EDIT = 25719,
  };
  // The notebook's pages, in order.
  enum Page { Page_Levels = 0, Page_LevelSelection = 1, Page_Options = 2 };

  // For the class registry only: no experiment, never shown.
  QVEditTrialVariableDlg();
  // `kind`: 0 location, 1 colour, 2 time limit; a stored variable of one of
  // these kinds opens on its own.
  QVEditTrialVariableDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                         bool keepInserting, int kind, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style);
  ~QVEditTrialVariableDlg() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);
  void CreateControls();

  wxString GetPersistenceName() override { return "QVEditTrialVariableDlg"; }
  bool GetDialogValues(QVTrialVariable* element) override;
  void SetDialogValues(QVTrialVariable* element) override;
  void SetDerivedDialogValues() override {}
  // Inserts at the row (at the end for a negative one) without selecting it.
  int AppendNewElementToList(int position, QVTrialVariable* element) override;

  TLSPBase* GetCurrentLevelSelectionPanel();
  void OnLevelOrderChoice(wxCommandEvent& event);

 private:
  void CreateValueEditors();
  void ChooseKindAndLoadValues(int callersKind);
  void ShowLevelSelectionPageOfOrder();
  // Levels and level selection of a variable of no known type are shown
  // but not edited, and kept as stored.
  bool EditsValues() const { return m_editsValues; }

  wxTextCtrl* m_name = nullptr;
  wxStaticText* m_kindLabel = nullptr;
  wxBookCtrlBase* m_tabs = nullptr;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_valuesBook = nullptr;
  wxWindow* m_locationsPage = nullptr;
  QVSimpleListView* m_locationsList = nullptr;
  wxWindow* m_coloursPage = nullptr;
  QVListCtrlColor* m_coloursList = nullptr;
  wxWindow* m_numbersPage = nullptr;
  wxTextCtrl* m_numbersText = nullptr;
  wxChoice* m_order = nullptr;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_levelSelectionBook = nullptr;
  wxCheckBox* m_saveToData = nullptr;
  wxTextCtrl* m_description = nullptr;
  wxButton* m_cancelButton = nullptr;
  wxButton* m_okButton = nullptr;
  wxSizer* m_buttonRow = nullptr;

  std::vector<boost::shared_ptr<QVVariableEditorBase>> m_valueEditors;
  int m_kind = QVTrialVariable::Kind_Location;
  bool m_editsValues = true;

  wxDECLARE_DYNAMIC_CLASS(QVEditTrialVariableDlg);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
