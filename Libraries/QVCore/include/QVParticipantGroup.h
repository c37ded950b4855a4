#pragma once
#include "QVElement.h"

namespace Quorvel {

class QVBlock;

// A participant group: every block of the experiment, or the blocks it
// lists, in order.
class QVParticipantGroup : public QVElement {
 public:
  explicit QVParticipantGroup(QVExperiment* experiment);
  QVParticipantGroup(const QVParticipantGroup& other, QVExperiment* experiment);
  // The editors' working copy; the caller owns it.
  static QVParticipantGroup* CreateTemporary_CallerMustDelete(const QVParticipantGroup* element,
                                                              QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_ParticipantGroup; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;

  QVUsedElements& GetBlocksUsedByTheGroup() { return m_blocks; }
  const QVUsedElements& GetBlocksUsedByTheGroup() const { return m_blocks; }
  bool ContainsBlockMatchingThisID(int blockId) const { return m_blocks.FindIndexOfID(blockId) >= 0; }
  void ClearAllUsedBlocks() { m_blocks.Clear(); }
  void AddUsedBlock(QVBlock* block);

  // The group runs every block of the experiment, in the experiment's order,
  // instead of the blocks it lists.
  bool m_RunAllBlocks = false;

 protected:
  std::vector<QVUsedElements*> LinkLists() override { return {&m_blocks}; }
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;
  void WriteAddedFields(QDataStream& out) const override;
  void ReadAddedFields(QDataStream& in) override;

 private:
  QVUsedElements m_blocks;
};

}  // namespace Quorvel
