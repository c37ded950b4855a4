#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVResponse.h"
#include "QVRule.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVTrial.h"
#include "QtWxStrings.h"

#include "QVException.h"
#include "QVPlugIn.h"

#include <QDataStream>

#include <algorithm>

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

wxString ReadString(QDataStream& in) {
  QString text;
  in >> text;
  return ToWx(text);
}

qint32 ReadInt(QDataStream& in) {
  qint32 value = 0;
  in >> value;
  return value;
}

bool ReadBool(QDataStream& in) {
  bool value = false;
  in >> value;
  return value;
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

Minimal_QVElement::~Minimal_QVElement() {
  if (m_deletionNotices && m_owner) m_owner->UnregisterDeletionListener(this);
}

wxString Minimal_QVElement::GetElementTypeName(NounForm) const {
  const int type = GetElementType();
  return (type >= 0 && type < QVElementType_CodeCount) ? wxString(QVElement::m_ElementTypeName[type]) : wxString();
}

void Minimal_QVElement::EnableNotificationsIfAnyDeletionsHappenInSubdialogs(bool enable) {
  if (enable == m_deletionNotices) return;
  m_deletionNotices = enable;
  if (!m_owner) return;
  if (enable)
    m_owner->RegisterDeletionListener(this);
  else
    m_owner->UnregisterDeletionListener(this);
}

bool Minimal_QVElement::IsUsing(const Minimal_QVElement*) const { return false; }

void Minimal_QVElement::RemoveUsesOf(const Minimal_QVElement*) {}

void Minimal_QVElement::TakeOverMinimalState(const Minimal_QVElement& editedCopy) {
  m_name = editedCopy.m_name;
  m_notes = editedCopy.m_notes;
}

void Minimal_QVElement::WriteFields(QDataStream& out) const {
  WriteCoreFields(out);
  WriteAddedFields(out);
}

void Minimal_QVElement::ReadFields(QDataStream& in) {
  ReadCoreFields(in);
  // Records of the first format version end here.
  if (!in.atEnd()) ReadAddedFields(in);
}

void Minimal_QVElement::WriteCoreFields(QDataStream& out) const {
  out << static_cast<qint32>(m_id) << ToQt(m_name) << ToQt(m_notes);
}

void Minimal_QVElement::ReadCoreFields(QDataStream& in) {
  m_id = ReadInt(in);
  m_name = ReadString(in);
  m_notes = ReadString(in);
}

// QVElement

QVElement::QVElement(const QVElement& other, QVExperiment* experiment)
    : Minimal_QVElement(other, experiment),
      m_sortKey(other.m_sortKey),
      m_randomize(other.m_randomize),
      m_whenToRandomize(other.m_whenToRandomize),
      m_childNumForRandomization(other.m_childNumForRandomization) {}

std::vector<const QVUsedElements*> QVElement::LinkLists() const {
  const std::vector<QVUsedElements*> lists = const_cast<QVElement*>(this)->LinkLists();
  return std::vector<const QVUsedElements*>(lists.begin(), lists.end());
}

void QVElement::RefreshChildElementPointers() {
  for (QVUsedElements* links : LinkLists()) {
    // Cached pointers may be stale after deletions: resolve every link again.
    links->RefreshPointers();
    links->RefreshPointers_And_PurgeElementsWithUnrecognizedIDs(true);
  }
}

void QVElement::SetOwner(QVExperiment* owner) {
  Minimal_QVElement::SetOwner(owner);
  for (QVUsedElements* links : LinkLists()) links->SetExperiment(owner);
}

bool QVElement::IsUsing(const Minimal_QVElement* other) const {
  if (!other) return false;
  for (const QVUsedElements* links : LinkLists())
    if (links->GetElementType() == other->GetElementType() && links->FindIndexOfID(other->GetID()) >= 0) return true;
  return false;
}

void QVElement::RemoveUsesOf(const Minimal_QVElement* other) {
  if (!other) return;
  for (QVUsedElements* links : LinkLists()) {
    if (links->GetElementType() != other->GetElementType()) continue;
    for (int position = links->FindIndexOfID(other->GetID()); position >= 0;
         position = links->FindIndexOfID(other->GetID()))
      links->RemoveAt(position);
  }
}

void QVElement::TakeOverElementState(const QVElement& editedCopy) {
  TakeOverMinimalState(editedCopy);
  m_sortKey = editedCopy.m_sortKey;
  m_randomize = editedCopy.m_randomize;
  m_whenToRandomize = editedCopy.m_whenToRandomize;
}

void QVElement::TakeOverLinks(QVElement& editedCopy) {
  const std::vector<QVUsedElements*> mine = LinkLists();
  const std::vector<QVUsedElements*> theirs = editedCopy.LinkLists();
  for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
    *mine[i] = *theirs[i];
    mine[i]->SetExperiment(GetOwnerExperiment());
    mine[i]->RefreshPointers_And_PurgeElementsWithUnrecognizedIDs(true);
  }
}

void QVElement::WriteCoreFields(QDataStream& out) const {
  Minimal_QVElement::WriteCoreFields(out);
  out << static_cast<qint32>(m_sortKey);
}

void QVElement::ReadCoreFields(QDataStream& in) {
  Minimal_QVElement::ReadCoreFields(in);
  m_sortKey = ReadInt(in);
}

void QVElement::WriteAddedFields(QDataStream& out) const {
  out << m_randomize << static_cast<qint32>(m_whenToRandomize);
}

void QVElement::ReadAddedFields(QDataStream& in) {
  m_randomize = ReadBool(in);
  m_whenToRandomize = ReadInt(in);
}

void QVElement::ReadLinks(QDataStream& in, QVUsedElements& links) const {
  const int expectedType = links.GetElementType();
  links.Clear();
  links.ReadFrom(in);
  if (links.GetElementType() != expectedType)
    throw QuorvelSDK::QVException(wxString::Format("The %s \"%s\" links elements of the wrong kind (%d).",
                                                   GetElementTypeName(NounForm_Singular), GetName(),
                                                   links.GetElementType()));
}

// QVParticipantGroup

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

void QVParticipantGroup::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const QVParticipantGroup& copy = SameKind<QVParticipantGroup>(editedCopy, *this);
  TakeOverElementState(copy);
  TakeOverLinks(const_cast<QVParticipantGroup&>(copy));
  m_RunAllBlocks = copy.m_RunAllBlocks;
}

void QVParticipantGroup::AddUsedBlock(QVBlock* block) { m_blocks.AddElement(block, 0); }

void QVParticipantGroup::WriteCoreFields(QDataStream& out) const {
  QVElement::WriteCoreFields(out);
  m_blocks.WriteTo(out);
}

void QVParticipantGroup::ReadCoreFields(QDataStream& in) {
  QVElement::ReadCoreFields(in);
  ReadLinks(in, m_blocks);
}

void QVParticipantGroup::WriteAddedFields(QDataStream& out) const {
  QVElement::WriteAddedFields(out);
  out << m_RunAllBlocks;
}

void QVParticipantGroup::ReadAddedFields(QDataStream& in) {
  QVElement::ReadAddedFields(in);
  m_RunAllBlocks = ReadBool(in);
}

// QVBlock

QVBlock::QVBlock(QVExperiment* experiment)
    : QVElement(experiment, QVElementType_Block),
      m_trials(experiment, QVElementType_Trial),
      m_rules(experiment, QVElementType_Rule) {}

QVBlock::QVBlock(const QVBlock& other, QVExperiment* experiment)
    : QVElement(other, experiment),
      m_trials(other.m_trials),
      m_rules(other.m_rules),
      m_whenToPresent(CopyOfPredicate(other.m_whenToPresent)) {
  m_trials.SetExperiment(GetOwnerExperiment());
  m_rules.SetExperiment(GetOwnerExperiment());
}

Minimal_QVElement* QVBlock::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVBlock(*this, target);
}

void QVBlock::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const QVBlock& copy = SameKind<QVBlock>(editedCopy, *this);
  TakeOverElementState(copy);
  TakeOverLinks(const_cast<QVBlock&>(copy));
  m_whenToPresent = CopyOfPredicate(copy.m_whenToPresent);
}

void QVBlock::WriteCoreFields(QDataStream& out) const {
  QVElement::WriteCoreFields(out);
  m_trials.WriteTo(out);
}

void QVBlock::ReadCoreFields(QDataStream& in) {
  QVElement::ReadCoreFields(in);
  ReadLinks(in, m_trials);
}

void QVBlock::WriteAddedFields(QDataStream& out) const {
  QVElement::WriteAddedFields(out);
  m_rules.WriteTo(out);
  WriteOptionalPredicate(out, m_whenToPresent);
}

void QVBlock::ReadAddedFields(QDataStream& in) {
  QVElement::ReadAddedFields(in);
  ReadLinks(in, m_rules);
  // Blocks stored before their condition was kept end here.
  if (!in.atEnd()) m_whenToPresent = ReadOptionalPredicate(in);
}

// QVTrial

QVTrial::QVTrial(QVExperiment* experiment)
    : QVElement(experiment, QVElementType_Trial),
      m_events(experiment, QVElementType_Event),
      m_rules(experiment, QVElementType_Rule),
      m_tags(experiment, QVElementType_Tag) {}

QVTrial::QVTrial(const QVTrial& other, QVExperiment* experiment)
    : QVElement(other, experiment),
      m_events(other.m_events),
      m_rules(other.m_rules),
      m_tags(other.m_tags),
      m_whenToPresent(CopyOfPredicate(other.m_whenToPresent)) {
  for (QVUsedElements* links : LinkLists()) links->SetExperiment(GetOwnerExperiment());
}

Minimal_QVElement* QVTrial::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVTrial(*this, target);
}

void QVTrial::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const QVTrial& copy = SameKind<QVTrial>(editedCopy, *this);
  TakeOverElementState(copy);
  TakeOverLinks(const_cast<QVTrial&>(copy));
  m_whenToPresent = CopyOfPredicate(copy.m_whenToPresent);
}

void QVTrial::WriteCoreFields(QDataStream& out) const {
  QVElement::WriteCoreFields(out);
  m_events.WriteTo(out);
}

void QVTrial::ReadCoreFields(QDataStream& in) {
  QVElement::ReadCoreFields(in);
  ReadLinks(in, m_events);
}

void QVTrial::WriteAddedFields(QDataStream& out) const {
  QVElement::WriteAddedFields(out);
  m_rules.WriteTo(out);
  m_tags.WriteTo(out);
  WriteOptionalPredicate(out, m_whenToPresent);
}

void QVTrial::ReadAddedFields(QDataStream& in) {
  QVElement::ReadAddedFields(in);
  ReadLinks(in, m_rules);
  ReadLinks(in, m_tags);
  // Trials stored before their condition was kept end here.
  if (!in.atEnd()) m_whenToPresent = ReadOptionalPredicate(in);
}

// QVEvent

QVEvent::QVEvent(QVExperiment* experiment)
    : QVElement(experiment, QVElementType_Event), m_plugInId(PLUGIN_TEXT_EVENT), m_tags(experiment, QVElementType_Tag) {}

QVEvent::QVEvent(const QVEvent& other, QVExperiment* experiment)
    : QVElement(other, experiment),
      m_plugInId(other.m_plugInId),
      m_text(other.m_text),
      m_picturePath(other.m_picturePath),
      m_timeLimitMs(other.m_timeLimitMs),
      m_tags(other.m_tags),
      m_correctResponses(other.m_correctResponses),
      m_feedback(other.m_feedback) {
  m_tags.SetExperiment(GetOwnerExperiment());
  m_feedback.SetExperiment(GetOwnerExperiment());
}

QVEvent* QVEvent::CreateTemporary_CallerMustDelete(const QVEvent* element, QVExperiment* experiment) {
  return new QVEvent(*element, experiment);
}

Minimal_QVElement* QVEvent::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVEvent(*this, target);
}

void QVEvent::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const QVEvent& copy = SameKind<QVEvent>(editedCopy, *this);
  TakeOverElementState(copy);
  TakeOverLinks(const_cast<QVEvent&>(copy));
  m_plugInId = copy.m_plugInId;
  m_text = copy.m_text;
  m_picturePath = copy.m_picturePath;
  m_timeLimitMs = copy.m_timeLimitMs;
  m_correctResponses = copy.m_correctResponses;
  m_feedback = copy.m_feedback;
  m_feedback.SetExperiment(GetOwnerExperiment());
}

void QVEvent::LinkCorrectResponse(int basisType, int key, const QVResponse* response) {
  if (!response || IsCorrectResponse(basisType, key, response->GetID())) return;
  m_correctResponses.push_back({basisType, key, response->GetID()});
}

void QVEvent::RemoveQualifyingCorrectResponse(int basisType, int key, const QVResponse* response) {
  if (!response) return;
  const CorrectResponseLink link{basisType, key, response->GetID()};
  m_correctResponses.erase(std::remove(m_correctResponses.begin(), m_correctResponses.end(), link),
                           m_correctResponses.end());
}

bool QVEvent::IsCorrectResponse(int basisType, int key, int responseId) const {
  const CorrectResponseLink link{basisType, key, responseId};
  return std::find(m_correctResponses.begin(), m_correctResponses.end(), link) != m_correctResponses.end();
}

void QVEvent::WriteCoreFields(QDataStream& out) const {
  QVElement::WriteCoreFields(out);
  out << static_cast<qint32>(m_plugInId) << ToQt(m_text) << ToQt(m_picturePath) << static_cast<qint32>(m_timeLimitMs);
}

void QVEvent::ReadCoreFields(QDataStream& in) {
  QVElement::ReadCoreFields(in);
  m_plugInId = ReadInt(in);
  m_text = ReadString(in);
  m_picturePath = ReadString(in);
  SetTimeLimitMs(ReadInt(in));
}

void QVEvent::WriteAddedFields(QDataStream& out) const {
  QVElement::WriteAddedFields(out);
  m_tags.WriteTo(out);
  out << static_cast<qint32>(m_correctResponses.size());
  for (const CorrectResponseLink& link : m_correctResponses)
    out << static_cast<qint32>(link.basisType) << static_cast<qint32>(link.key) << static_cast<qint32>(link.responseId);
  m_feedback.WriteTo(out);
}

void QVEvent::ReadAddedFields(QDataStream& in) {
  QVElement::ReadAddedFields(in);
  ReadLinks(in, m_tags);
  m_correctResponses.clear();
  // Events stored before correct responses existed end here.
  if (in.atEnd()) return;
  const qint32 count = ReadInt(in);
  // Each link takes twelve bytes: a larger count comes from a damaged document.
  const QIODevice* device = in.device();
  if (count < 0 || (device && static_cast<qint64>(count) * 12 > device->bytesAvailable()))
    throw QuorvelSDK::QVException(
        wxString::Format("The event \"%s\" lists more correct responses than the document holds.", GetName()));
  for (qint32 i = 0; i < count; ++i) {
    CorrectResponseLink link{};
    link.basisType = ReadInt(in);
    link.key = ReadInt(in);
    link.responseId = ReadInt(in);
    m_correctResponses.push_back(link);
  }
  // Events stored before feedback was kept end here.
  if (!in.atEnd()) m_feedback.ReadFrom(in, GetOwnerExperiment());
}

}  // namespace Quorvel
