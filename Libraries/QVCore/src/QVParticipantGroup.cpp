/*
 * Represents a participant group as an element that links to blocks and carries the flag
 * m_RunAllBlocks. In the stored record the links belong to the core fields and the flag to the
 * added fields, and each read method must mirror its write method. Edits are made on a copy, whose
 * state, links and flag are then taken over by the original.
 */
#include "QVParticipantGroup.h"

#include "ElementSupport.h"
#include "QVBlock.h"
#include "QVStreamReading.h"

#include <QDataStream>

namespace Quorvel {

QVParticipantGroup::QVParticipantGroup(QVExperiment* experiment)
    : QVElement(experiment, QVElementType_ParticipantGroup), m_blocks(experiment, QVElementType_Block) {}

QVParticipantGroup::QVParticipantGroup(const QVParticipantGroup& other, QVExperiment* experiment)
    : QVElement(other, experiment), m_RunAllBlocks(other.m_RunAllBlocks), m_blocks(other.m_blocks) {
  // Links resolve in the copy's own experiment, never through the source's cache.
  m_blocks.SetExperiment(GetOwnerExperiment());
}

QVParticipantGroup* QVParticipantGroup::CreateTemporary_CallerMustDelete(const QVParticipantGroup* element,
                                                                         QVExperiment* experiment) {
  return new QVParticipantGroup(*element, experiment);
}

Minimal_QVElement* QVParticipantGroup::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVParticipantGroup(*this, target);
}

// The copy is matched against this object's kind first, before any state is taken over.
void QVParticipantGroup::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const QVParticipantGroup& copy = SameKind<QVParticipantGroup>(editedCopy, *this);
  TakeOverElementState(copy);
  TakeOverLinks(const_cast<QVParticipantGroup&>(copy));
  m_RunAllBlocks = copy.m_RunAllBlocks;
}

void QVParticipantGroup::AddUsedBlock(QVBlock* block) { m_blocks.AddElement(block, 0); }

// The base class writes its fields first, and ReadCoreFields relies on that order to find the
// links.
void QVParticipantGroup::WriteCoreFields(QDataStream& out) const {
  QVElement::WriteCoreFields(out);
  m_blocks.WriteTo(out);
}

void QVParticipantGroup::ReadCoreFields(QDataStream& in) {
  QVElement::ReadCoreFields(in);
  ReadLinks(in, m_blocks);
}

// A field added to the group later belongs after the flag, so that the values before it keep their
// places.
void QVParticipantGroup::WriteAddedFields(QDataStream& out) const {
  QVElement::WriteAddedFields(out);
  out << m_RunAllBlocks;
}

void QVParticipantGroup::ReadAddedFields(QDataStream& in) {
  QVElement::ReadAddedFields(in);
  m_RunAllBlocks = StreamReading::ReadBool(in, "a participant group");
}

}  // namespace Quorvel
