/*
 * Edits which blocks a participant group runs and in what order. Rows of the check list are
 * matched to m_displayOrder by index, so the two have to change together: FillBlocksList builds
 * both, SwapBlocks reorders the vector, and GetDialogValues turns the checked rows back into the
 * group's block list. Check marks survive a refill by way of the working copy, which SwapBlocks
 * updates before it moves anything.
 */
#include "GuiViewClasses/DialogClasses/QVEditGroupDlg.h"

#include "NonPersistentHelpers/QVListEditorEvtHandler.h"

#include "QVBlock.h"

#include <wx/radiobut.h>

#include <algorithm>

namespace Quorvel {

QVEditGroupDlg::QVEditGroupDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                               bool keepInserting)
    : QVEditElementEndInsertDlgT(parent, experiment, "dlg_edit_participant_group", ownerList, creatingNew,
                                 keepInserting, false, false, false, false) {
  m_listHandler = new QVOrderedListEditorEvtHandler(&m_blocksAdapter);
  PushEventHandler(m_listHandler);
  m_runAll = dynamic_cast<wxRadioButton*>(FindWindow(XRCID("ID_RADIO_RUNALLBLOCKS")));
  m_runSome = dynamic_cast<wxRadioButton*>(FindWindow(XRCID("ID_RADIO_RUNSOMEBLOCKS")));
  m_blockList = dynamic_cast<QVListCtrlCheckableSimple*>(FindWindow(XRCID("ID_LISTBLOCKS")));
  if (m_blockList) m_blockList->InitColumns();
  m_blockListAdaptor.SetList(m_blockList);
  Bind(wxEVT_UPDATE_UI, &QVEditGroupDlg::OnUpdateUIBlocksList, this, XRCID("ID_LISTBLOCKS"));
  Bind(wxEVT_UPDATE_UI, &QVEditGroupDlg::OnUpdateUIRunSomeBlocks, this, XRCID("ID_RADIO_RUNSOMEBLOCKS"));
}

QVEditGroupDlg::~QVEditGroupDlg() {
  // The handler was pushed onto this window, so it has to leave the handler chain before it is
  // deleted; wxWidgets expects no pushed handler to remain when a window is destroyed.
  if (m_listHandler) {
    RemoveEventHandler(m_listHandler);
    delete m_listHandler;
  }
}

bool QVEditGroupDlg::BlocksAdapter::CanModifyItem(int) {
  return m_dialog.m_blockList && m_dialog.m_blockList->IsEnabled();
}

void QVEditGroupDlg::SetDialogValues(QVParticipantGroup* group) {
  // An empty order makes the next FillBlocksList a first fill, which rebuilds the rows from the
  // group.
  m_displayOrder.clear();
  if (m_runAll && m_runSome) (group->m_RunAllBlocks ? m_runAll : m_runSome)->SetValue(true);
  QVEditElementEndInsertDlgT::SetDialogValues(group);
  if (m_listHandler) m_listHandler->RequestRefill();
}

void QVEditGroupDlg::FillBlocksList() {
  if (!m_blockList) return;
  QVParticipantGroup* group = WorkingCopy();
  const bool firstFill = m_displayOrder.empty();
  // Used blocks come first, in the group's own order, then the experiment's other blocks: with
  // blocks A, B, C and a group using C, A the rows are C, A, B.
  if (firstFill) {
    QVUsedElements& used = group->GetBlocksUsedByTheGroup();
    for (int i = 0; i < used.GetCount(); ++i)
      if (QVElement* block = used.GetElementAt(i)) m_displayOrder.push_back(block);
    if (QVElementsList* blocks = GetExperiment()->GetElementsOfType(QVElementType_Block))
      for (int i = 0; i < blocks->GetCount(); ++i) {
        QVElement* block = blocks->GetElementAt(i);
        if (block && !group->ContainsBlockMatchingThisID(block->GetID())) m_displayOrder.push_back(block);
      }
  }
  m_blockList->Clear();
  for (std::size_t i = 0; i < m_displayOrder.size(); ++i) {
    const long row = m_blockList->Append(m_displayOrder[i]->GetName());
    // GetDialogValues leaves a run-all group without used blocks, so its first fill checks every
    // row; later fills go by the working copy alone, so a block unchecked before a move stays
    // unchecked.
    m_blockList->Check(static_cast<int>(row), group->ContainsBlockMatchingThisID(m_displayOrder[i]->GetID()) ||
                                                  (firstFill && group->m_RunAllBlocks));
  }
}

void QVEditGroupDlg::ApplyCheckedBlocks(QVParticipantGroup* group) {
  group->ClearAllUsedBlocks();
  if (!m_blockList) return;
  for (int row = 0; row < m_blockList->GetCount() && row < static_cast<int>(m_displayOrder.size()); ++row)
    if (m_blockList->IsChecked(row)) group->AddUsedBlock(static_cast<QVBlock*>(m_displayOrder[row]));
}

void QVEditGroupDlg::MoveBlockUp(int row) { SwapBlocks(row - 1, row); }

void QVEditGroupDlg::MoveBlockDown(int row) { SwapBlocks(row, row + 1); }

void QVEditGroupDlg::SwapBlocks(int first, int second) {
  // Moving the top row up gives first = -1, and moving the last of three rows down gives second =
  // 3; both leave the order alone.
  if (first < 0 || second >= static_cast<int>(m_displayOrder.size())) return;
  ApplyCheckedBlocks(WorkingCopy());
  std::swap(m_displayOrder[first], m_displayOrder[second]);
}

bool QVEditGroupDlg::GetDialogValues(QVParticipantGroup* group) {
  group->m_RunAllBlocks = m_runAll && m_runAll->GetValue();
  if (group->m_RunAllBlocks)
    group->ClearAllUsedBlocks();
  else
    ApplyCheckedBlocks(group);
  return QVEditElementEndInsertDlgT::GetDialogValues(group);
}

void QVEditGroupDlg::OnUpdateUIBlocksList(wxUpdateUIEvent& event) {
  // Disabling the list also makes BlocksAdapter::CanModifyItem answer false, so rows stay put
  // while all blocks are to run.
  event.Enable(!IsExperimentLocked() && !(m_runAll && m_runAll->GetValue()));
}

void QVEditGroupDlg::OnUpdateUIRunSomeBlocks(wxUpdateUIEvent& event) {
  event.Enable(!IsExperimentLocked() && m_blockList && m_blockList->GetCount() > 0);
}

}  // namespace Quorvel
