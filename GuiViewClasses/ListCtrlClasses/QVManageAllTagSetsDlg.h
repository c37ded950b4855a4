#pragma once
// Every tag set of the experiment on the left, edited through the tag-set
// editor; the tags of the selected set on the right, named, added and deleted
// here. Every change goes straight into the experiment.
#include "GuiViewClasses/ListCtrlClasses/QVElementsListDlg.h"

namespace Quorvel {

class QVTag;
class QVTagSet;

class QVManageAllTagSetsDlg : public QVElementsListEditDlg {
 public:
  QVManageAllTagSetsDlg(wxWindow* parent, QVExperiment* experiment);

  bool EditItem(int row) override;
  void DeleteItem(int row) override;

 private:
  QVTagSet* GetSelectedTagSet() const;
  QVTag* GetSelectedTag() const;
  // The selected set's tags by name, trailing blanks not shown, an empty
  // name shown as "(empty)"; the tags themselves are left as they are.
  void FillValuesList();
  void AddFirstTagToNewTagSet();
  void EditSelectedValue();
  // Asks for the tag's new name; true when it was renamed.
  bool DoEditElement(QVTag* tag, const wxString& message, const wxString& caption);
  // False, with the lock reason logged, while the experiment is locked.
  bool RefuseWhenLocked() const;

  void OnUpdateUIValueButtons(wxUpdateUIEvent& event);
  void OnUpdateUINewValue(wxUpdateUIEvent& event);
  void OnEditValue(wxCommandEvent& event);
  void OnNewValue(wxCommandEvent& event);
  void OnDeleteValue(wxCommandEvent& event);
  void OnTagSetSelected(wxListEvent& event);
  void OnTagSetDeselected(wxListEvent& event);
  void OnValueActivated(wxListEvent& event);

  QVSimpleListView* m_values = nullptr;
};

}  // namespace Quorvel
