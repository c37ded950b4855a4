#pragma once
// Pushed onto a dialog that shows a list with New, Edit, Delete (and Up,
// Down) buttons: turns the buttons, double clicks and the first idle event
// into calls of the dialog's list editor and keeps the selection sensible.
#include "NonPersistentHelpers/IListEditor.h"

#include <wx/event.h>

class QVListEditorEvtHandler : public wxEvtHandler {
 public:
  explicit QVListEditorEvtHandler(IListEditor* editor);

  // The next idle event refills the list and selects its first row.
  void RequestRefill() { m_needsFirstFill = true; }

 protected:
  virtual void OnFirstIdleFill(wxIdleEvent& event);
  virtual void OnUpdateUIItemButtons(wxUpdateUIEvent& event);
  virtual void OnNewItem(wxCommandEvent& event);
  virtual void OnEditItem(wxCommandEvent& event);
  virtual void OnDeleteItem(wxCommandEvent& event);
  virtual void OnItemActivated(wxCommandEvent& event);
  virtual void OnItemDoubleClicked(wxCommandEvent& event);
  virtual void RefillList();

  int SelectedRow() const;
  void SelectRow(int row);

 private:
  void EditSelected();

  IListEditor* m_editor;
  bool m_needsFirstFill = true;
};

class QVOrderedListEditorEvtHandler : public QVListEditorEvtHandler {
 public:
  explicit QVOrderedListEditorEvtHandler(IOrderedListEditor* editor);

 private:
  void OnMoveItemUp(wxCommandEvent& event);
  void OnMoveItemDown(wxCommandEvent& event);
  void OnUpdateUIMoveUp(wxUpdateUIEvent& event);
  void OnUpdateUIMoveDown(wxUpdateUIEvent& event);

  IOrderedListEditor* m_ordered;
};
