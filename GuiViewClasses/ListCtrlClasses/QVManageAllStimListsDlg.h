#pragma once
// Every stimulus list of the experiment: lists of a chosen kind are created,
// the selected one edited or deleted, its notes shown.
#include "GuiViewClasses/DialogClasses/wxDialogPersistentPosition.h"
#include "NonPersistentHelpers/IListEditor.h"
#include "NonPersistentHelpers/IQVListCtrl.h"

class DropdownButton;
class QVSimpleListView;
class wxBitmapButton;
class wxBoxSizer;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;

namespace Quorvel {

class QVExperiment;

class QVManageAllStimListsDlg : public wxDialogPersistentPosition {
 public:
  enum {
    ID_INTRODUCTION = 10032,
    ID_LIST = 10033,
    ID_NOTES = 10034,
    ID_NEW_LIST = 10035,
    ID_DELETE = 10036,
    ID_EDIT = 10037,
  };

  QVManageAllStimListsDlg();
  QVManageAllStimListsDlg(wxWindow* parent, QVExperiment* experiment, wxWindowID id, const wxString& title,
                          const wxPoint& pos, const wxSize& size, long style);
  QVManageAllStimListsDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                          const wxSize& size, long style);
  ~QVManageAllStimListsDlg() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);
  wxString GetPersistenceName() override { return "QVManageAllStimListsDlg"; }

  // Index -1 creates a list of the kind the menu id stands for; true when
  // the experiment changed.
  virtual bool EditItem(int index, int menuId);
  void FillStimlistList();

  // The list plug-in id of a new-list menu item; -1 for any other id.
  static int ListKindOfMenuId(int menuId);

  static bool ShowToolTips() { return true; }
  wxBitmap GetBitmapResource(const wxString& name);
  wxIcon GetIconResource(const wxString& name);

 private:
  // The list editor through which the pushed handler reaches this dialog.
  class PreprocessorHackAdapter : public IOrderedListEditor {
   public:
    explicit PreprocessorHackAdapter(QVManageAllStimListsDlg* dialog) : m_dialog(dialog) {}
    bool EditItem(int index) override;
    void DeleteItem(int index) override;
    void FillList() override { m_dialog->FillStimlistList(); }
    IQVListCtrl* GetListCtrl() override { return &m_dialog->m_listAdaptor; }
    void MoveItemUp(int) override {}
    void MoveItemDown(int) override {}

   private:
    QVManageAllStimListsDlg* m_dialog;
  };

  void Init();
  void CreateControls();
  void EditSelectedRow();
  void OnEditList(wxCommandEvent& event);
  void OnNewList(wxCommandEvent& event);
  void OnListSelected(wxListEvent& event);
  void OnListDeselected(wxListEvent& event);

  wxBoxSizer* m_topSizer = nullptr;
  wxStaticText* m_introduction = nullptr;
  QVSimpleListView* m_list = nullptr;
  wxTextCtrl* m_notes = nullptr;
  DropdownButton* m_newListButton = nullptr;
  wxBitmapButton* m_deleteButton = nullptr;
  wxBitmapButton* m_editButton = nullptr;
  QVExperiment* m_experiment = nullptr;
  IQVListCtrlImplForListCtrl m_listAdaptor;
  PreprocessorHackAdapter m_adapter{this};
  bool m_conversionErrorReported = false;

  wxDECLARE_DYNAMIC_CLASS(QVManageAllStimListsDlg);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
