#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVTrial.h"
#include "QtWxStrings.h"

#include "QVException.h"
#include "QVPlugIn.h"

#include <QDataStream>

namespace Quorvel {

const wchar_t* const QVElement::m_ElementTypeName[QVElementType_CodeCount] = {
    L"Block", L"Trial", L"Event", L"Trial Variable", L"Rule", L"Response", L"", L"", L"Stimulus List",
    L"Participant Group", L"", L"Tag Set", L"Tag"};

namespace {

// The commit takes a copy of the element's own kind only.
template <typename Kind>
const Kind& SameKind(const Minimal_QVElement* editedCopy, const Minimal_QVElement& target) {
  const Kind* copy = dynamic_cast<const Kind*>(editedCopy);
  if (!copy)
    throw QuorvelSDK::QVException(
        wxString::Format("An edited copy of another kind cannot update the %s \"%s\".",
                         target.GetElementTypeName(NounForm_Singular), target.GetName()));
  return *copy;
}

QString ReadString(QDataStream& in) {
  QString text;
  in >> text;
  return text;
}

}  // namespace

// Minimal_QVElement

Minimal_QVElement::Minimal_QVElement(QVExperiment* experiment, int elementType)
    : m_id(experiment ? experiment->TakeNewElementID(elementType) : -1), m_owner(experiment) {}

Minimal_QVElement::Minimal_QVElement(const Minimal_QVElement& other, QVExperiment* experiment)
    : m_id(other.m_id),
      m_name(other.m_name),
      m_notes(other.m_notes),
      m_owner(experiment ? experiment : other.m_owner) {}

Minimal_QVElement::~Minimal_QVElement() = default;

wxString Minimal_QVElement::GetElementTypeName(NounForm) const {
  const int type = GetElementType();
  return (type >= 0 && type < QVElementType_CodeCount) ? wxString(QVElement::m_ElementTypeName[type]) : wxString();
}

void Minimal_QVElement::TakeOverMinimalState(const Minimal_QVElement& editedCopy) {
  m_name = editedCopy.m_name;
  m_notes = editedCopy.m_notes;
}

void Minimal_QVElement::WriteFields(QDataStream& out) const {
  out << static_cast<qint32>(m_id) << ToQt(m_name) << ToQt(m_notes);
}

void Minimal_QVElement::ReadFields(QDataStream& in) {
  qint32 id = 0;
  in >> id;
  m_id = id;
  m_name = ToWx(ReadString(in));
  m_notes = ToWx(ReadString(in));
}

// QVElement

void QVElement::TakeOverElementState(const QVElement& editedCopy) {
  TakeOverMinimalState(editedCopy);
  m_sortKey = editedCopy.m_sortKey;
}

void QVElement::WriteFields(QDataStream& out) const {
  Minimal_QVElement::WriteFields(out);
  out << static_cast<qint32>(m_sortKey);
}

void QVElement::ReadFields(QDataStream& in) {
  Minimal_QVElement::ReadFields(in);
  qint32 key = 0;
  in >> key;
  m_sortKey = key;
}

// QVElementWithUsedElements

QVElementWithUsedElements::QVElementWithUsedElements(QVExperiment* experiment, int elementType, int childType)
    : QVElement(experiment, elementType), m_used(experiment, childType) {}

QVElementWithUsedElements::QVElementWithUsedElements(const QVElementWithUsedElements& other,
                                                     QVExperiment* experiment)
    : QVElement(other, experiment), m_used(other.m_used) {
  // Links resolve in the copy's own experiment, never through the source's cache.
  m_used.SetExperiment(GetOwnerExperiment());
}

void QVElementWithUsedElements::TakeOverUsedElements(const QVElementWithUsedElements& editedCopy) {
  TakeOverElementState(editedCopy);
  m_used = editedCopy.m_used;
  m_used.SetExperiment(GetOwnerExperiment());
  m_used.RefreshPointers_And_PurgeElementsWithUnrecognizedIDs(true);
}

void QVElementWithUsedElements::SetOwner(QVExperiment* owner) {
  QVElement::SetOwner(owner);
  m_used.SetExperiment(owner);
}

void QVElementWithUsedElements::RefreshChildElementPointers() {
  // Cached pointers may be stale after deletions: resolve every link again.
  m_used.RefreshPointers();
  m_used.RefreshPointers_And_PurgeElementsWithUnrecognizedIDs(true);
}

void QVElementWithUsedElements::WriteFields(QDataStream& out) const {
  QVElement::WriteFields(out);
  m_used.WriteTo(out);
}

void QVElementWithUsedElements::ReadFields(QDataStream& in) {
  QVElement::ReadFields(in);
  const int expectedType = m_used.GetElementType();
  m_used.Clear();
  m_used.ReadFrom(in);
  if (in.status() == QDataStream::Ok && m_used.GetElementType() != expectedType)
    throw QuorvelSDK::QVException(wxString::Format("The %s \"%s\" links elements of the wrong kind (%d).",
                                                   GetElementTypeName(NounForm_Singular), GetName(),
                                                   m_used.GetElementType()));
}

// QVParticipantGroup

QVParticipantGroup::QVParticipantGroup(QVExperiment* experiment)
    : QVElementWithUsedElements(experiment, QVElementType_ParticipantGroup, QVElementType_Block) {}

QVParticipantGroup::QVParticipantGroup(const QVParticipantGroup& other, QVExperiment* experiment)
    : QVElementWithUsedElements(other, experiment) {}

Minimal_QVElement* QVParticipantGroup::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVParticipantGroup(*this, target);
}

void QVParticipantGroup::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  TakeOverUsedElements(SameKind<QVParticipantGroup>(editedCopy, *this));
}

// QVBlock

QVBlock::QVBlock(QVExperiment* experiment)
    : QVElementWithUsedElements(experiment, QVElementType_Block, QVElementType_Trial) {}

QVBlock::QVBlock(const QVBlock& other, QVExperiment* experiment) : QVElementWithUsedElements(other, experiment) {}

Minimal_QVElement* QVBlock::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVBlock(*this, target);
}

void QVBlock::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  TakeOverUsedElements(SameKind<QVBlock>(editedCopy, *this));
}

// QVTrial

QVTrial::QVTrial(QVExperiment* experiment)
    : QVElementWithUsedElements(experiment, QVElementType_Trial, QVElementType_Event) {}

QVTrial::QVTrial(const QVTrial& other, QVExperiment* experiment) : QVElementWithUsedElements(other, experiment) {}

Minimal_QVElement* QVTrial::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVTrial(*this, target);
}

void QVTrial::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  TakeOverUsedElements(SameKind<QVTrial>(editedCopy, *this));
}

// QVEvent

QVEvent::QVEvent(QVExperiment* experiment)
    : QVElement(experiment, QVElementType_Event), m_plugInId(PLUGIN_TEXT_EVENT) {}

QVEvent::QVEvent(const QVEvent& other, QVExperiment* experiment)
    : QVElement(other, experiment),
      m_plugInId(other.m_plugInId),
      m_text(other.m_text),
      m_picturePath(other.m_picturePath),
      m_timeLimitMs(other.m_timeLimitMs) {}

Minimal_QVElement* QVEvent::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVEvent(*this, target);
}

void QVEvent::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const QVEvent& copy = SameKind<QVEvent>(editedCopy, *this);
  TakeOverElementState(copy);
  m_plugInId = copy.m_plugInId;
  m_text = copy.m_text;
  m_picturePath = copy.m_picturePath;
  m_timeLimitMs = copy.m_timeLimitMs;
}

void QVEvent::WriteFields(QDataStream& out) const {
  QVElement::WriteFields(out);
  out << static_cast<qint32>(m_plugInId) << ToQt(m_text) << ToQt(m_picturePath) << static_cast<qint32>(m_timeLimitMs);
}

void QVEvent::ReadFields(QDataStream& in) {
  QVElement::ReadFields(in);
  qint32 plugInId = 0;
  in >> plugInId;
  m_plugInId = plugInId;
  m_text = ToWx(ReadString(in));
  m_picturePath = ToWx(ReadString(in));
  qint32 timeLimit = 0;
  in >> timeLimit;
  SetTimeLimitMs(timeLimit);
}

}  // namespace Quorvel
