#pragma once
// The participant-group editor: name, description and the blocks the group
// runs (every block, or the checked ones in the order the user sets).
#include "GuiViewClasses/DialogClasses/QVEditElementBaseDlgT.h"
#include "NonPersistentHelpers/IListEditor.h"

#include "QVParticipantGroup.h"

#include <vector>

class QVListCtrlCheckableSimple;
class QVOrderedListEditorEvtHandler;
class wxRadioButton;

namespace Quorvel {

class QVEditGroupDlg : public QVEditElementEndInsertDlgT<QVParticipantGroup> {
 public:
  QVEditGroupDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                 bool keepInserting);
  ~QVEditGroupDlg() override;

  bool GetDialogValues(QVParticipantGroup* group) override;
  void SetDialogValues(QVParticipantGroup* group) override;

 private:
  // The block list as the ordered list handler sees it.
  class EditorAdapter : public IOrderedListEditor {
   public:
    explicit EditorAdapter(QVEditGroupDlg& dialog) : m_dialog(dialog) {}
    bool EditItem(int) override { return true; }
    void DeleteItem(int) override {}
    bool CanModifyItem(int) override { return true; }
    void FillList() override { m_dialog.FillBlocksList(); }
    IQVListCtrl* GetListCtrl() override { return &m_dialog.m_blockListAdaptor; }
    void MoveItemUp(int row) override { m_dialog.MoveBlockUp(row); }
    void MoveItemDown(int row) override { m_dialog.MoveBlockDown(row); }

   protected:
    QVEditGroupDlg& m_dialog;
  };

  // Rows can be moved only while the list is in use.
  class BlocksAdapter : public EditorAdapter {
   public:
    using EditorAdapter::EditorAdapter;
    bool CanModifyItem(int) override;
  };

  void FillBlocksList();
  // The checked rows, in list order, become the group's used blocks.
  void ApplyCheckedBlocks(QVParticipantGroup* group);
  // Each applies the check marks to the working copy first, so that they
  // move with their blocks.
  void MoveBlockUp(int row);
  void MoveBlockDown(int row);
  void SwapBlocks(int first, int second);
  void OnUpdateUIBlocksList(wxUpdateUIEvent& event);
  void OnUpdateUIRunSomeBlocks(wxUpdateUIEvent& event);

  BlocksAdapter m_blocksAdapter{*this};
  QVOrderedListEditorEvtHandler* m_listHandler = nullptr;
  wxRadioButton* m_runAll = nullptr;
  wxRadioButton* m_runSome = nullptr;
  QVListCtrlCheckableSimple* m_blockList = nullptr;
  IQVListCtrlImplForListCtrl m_blockListAdaptor;
  std::vector<QVElement*> m_displayOrder;
};

}  // namespace Quorvel
