#pragma once
// Dialogs that list all elements of one type with New, Delete and Edit
// buttons and a read-only description, loaded from "dlg_edit_list" (or a
// layout with the same control names). Every change is made at once.
#include "GuiViewClasses/DialogClasses/QVDialogBase.h"
#include "NonPersistentHelpers/IListEditor.h"
#include "NonPersistentHelpers/IQVListCtrl.h"

class QVListEditorEvtHandler;
class QVSimpleListView;
class wxListEvent;
class wxTextCtrl;

namespace Quorvel {

class QVBaseElementsListDlg : public QVDialogBase, public IListEditor {
 public:
  // An empty purpose hides the purpose text.
  QVBaseElementsListDlg(wxWindow* parent, QVExperiment* experiment, const wxString& title, const wxString& purpose,
                        const wxString& xrcName);
  ~QVBaseElementsListDlg() override;

  // The text shown for a selected row.
  virtual wxString GetItemDescription(int) { return wxString(); }

  IQVListCtrl* GetListCtrl() override { return &m_listAdaptor; }

 protected:
  void ShowDescription(const wxString& text);
  QVSimpleListView* m_list = nullptr;

 private:
  void OnListItemSelected(wxListEvent& event);
  void OnListItemDeselected(wxListEvent& event);

  wxTextCtrl* m_description = nullptr;
  IQVListCtrlImplForListCtrl m_listAdaptor;
  QVListEditorEvtHandler* m_handler = nullptr;
};

// The list of one element type of the experiment. Derived dialogs open the
// element's editor in EditItem and call this class's EditItem after an OK.
class QVElementsListEditDlg : public QVBaseElementsListDlg {
 public:
  QVElementsListEditDlg(wxWindow* parent, QVExperiment* experiment, const wxString& title, const wxString& purpose,
                        int elementType, const wxString& xrcName = "dlg_edit_list");

  wxString GetPersistenceName() override;
  // The notes of the row's element.
  wxString GetItemDescription(int row) override;
  void FillList() override;
  // Marks the document modified; true.
  bool EditItem(int row) override;
  // Through the deletion manager, which asks the user; refused while the
  // experiment is locked.
  void DeleteItem(int row) override;

 protected:
  int m_elementType;
};

}  // namespace Quorvel
