#pragma once
// Lists an experiment's parameters, shows the edit page of the selected one
// and creates and deletes them. Every edit goes into the experiment when
// another parameter is selected, one is created or the dialog is closed.
#include "GuiViewClasses/DialogClasses/wxDialogPersistentPosition.h"

#include "PerExperimentParameterCollection.h"

#include <vector>

class DropdownButton;
class wxBitmapButton;
class wxButton;
class wxSimpleHtmlListBox;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {

class CollOfTrialsEditPanel;
class CounterParamEditPanel;
class NoParamInfoPanel;
class ParamEditPanelBase;
class QVExperiment;
class ResponseParamEditPanel;
class TextParamEditPanel;
class TimerParamEditPanel;

class ParametersDialog : public wxDialogPersistentPosition {
 public:
  enum {
    ID_LIST = 10053,
    ID_BOOK = 10054,
    ID_CREATE = 10063,
    ID_DELETE = 10064,
  };
  // The book's pages, in the order they are added.
  enum Page { PAGE_NONE, PAGE_TEXT, PAGE_COUNTER, PAGE_RESPONSE, PAGE_COLLECTION, PAGE_TIMER };

  ParametersDialog();
  ParametersDialog(QVExperiment* experiment, wxWindow* parent, wxWindowID id = wxID_ANY,
                   const wxString& title = _("Parameters"), const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize,
                   long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);

  wxString GetPersistenceName() override { return "ParametersDialog"; }

  // `text`, or its stem with the first free number, so that it is none of `names`.
  static wxString MakeUniqueParamName(const wxString& text, const std::vector<wxString>& names);

  // The page on show, and the book that holds the pages.
  ParamEditPanelBase* GetCurrentPage() const { return m_currentPage; }
  Halvorn::HalvornChoiceBookWithHiddenCtrl* GetBook() const { return m_book; }

 private:
  void Init();
  void CreateControls();
  void RefreshParameterList();
  // Commits the page on show into the experiment; false (after saying why)
  // when the page or the collection refuses it.
  bool MutateCurrentParameter();
  void ShowListSelection();
  void ShowPage(Page page);

  void OnSelectParameter(wxCommandEvent& event);
  void OnCreateParameter(wxCommandEvent& event);
  void OnDeleteParameter(wxCommandEvent& event);
  void OnDone(wxCommandEvent& event);
  void OnParamNameText(wxCommandEvent& event);

  QVExperiment* m_experiment = nullptr;
  PerExperimentParameterCollection* m_parameters = nullptr;
  wxSimpleHtmlListBox* m_list;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_book;
  NoParamInfoPanel* m_noParamPage;
  TextParamEditPanel* m_textPage;
  CounterParamEditPanel* m_counterPage;
  ResponseParamEditPanel* m_responsePage;
  CollOfTrialsEditPanel* m_collectionPage;
  TimerParamEditPanel* m_timerPage;
  DropdownButton* m_createButton;
  wxBitmapButton* m_deleteButton;
  wxButton* m_doneButton;
  ParamEditPanelBase* m_currentPage = nullptr;
  int m_rememberedRow = 0;
  int m_textItemId;
  int m_counterItemId;
  int m_responseItemId;
  int m_timerItemId;
  int m_collectionItemId;

  wxDECLARE_DYNAMIC_CLASS(ParametersDialog);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
