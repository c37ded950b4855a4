#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVResponse.h"
#include "QVRule.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVTrial.h"
#include "QVTrialVariable.h"
#include "ElementSupport.h"
#include "QVStreamReading.h"
#include "QtWxStrings.h"

#include "QVException.h"
#include "QVPlugIn.h"

#include <QDataStream>
#include <wx/filename.h>

#include <algorithm>

namespace Quorvel {

const wchar_t* const QVElement::m_ElementTypeName[QVElementType_CodeCount] = {
    L"Block", L"Trial", L"Event", L"Trial Variable", L"Rule", L"Response", L"", L"", L"Stimulus List",
    L"Participant Group", L"Experiment Variable", L"Tag Set", L"Tag"};

namespace {

wxString ReadString(QDataStream& in) { return StreamReading::ReadString(in, "an element record"); }

qint32 ReadInt(QDataStream& in) { return StreamReading::ReadInt(in, "an element record"); }

bool ReadBool(QDataStream& in) { return StreamReading::ReadBool(in, "an element record"); }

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

bool Minimal_QVElement::AddSelfToExperimentList() {
  QVElementsList* list = m_owner ? m_owner->GetElementsOfType(GetElementType()) : nullptr;
  if (!list || list->FindElementByID(m_id)) return false;
  list->InsertElement(this, -1);
  return true;
}

Minimal_QVElement* Minimal_QVElement::CloneElement(int position) {
  QVElementsList* list = m_owner ? m_owner->GetElementsOfType(GetElementType()) : nullptr;
  if (!list) return nullptr;
  Minimal_QVElement* clone = CloneElementFor_EXPANDED_Experiment(m_owner);
  clone->SetID(m_owner->TakeNewElementID(GetElementType()));
  list->InsertElement(clone, position);
  return clone;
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

bool QVElement::AddChildElement(QVElement* child, int extra) {
  if (!child) return false;
  for (QVUsedElements* links : LinkLists())
    if (links->GetElementType() == child->GetElementType()) return links->AddElement(child, extra);
  return false;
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

// QVRule

QVRule::QVRule(QVExperiment* experiment) : QVElement(experiment, QVElementType_Rule) {}

QVRule::QVRule(const QVRule& other, QVExperiment* experiment) : QVElement(other, experiment) {}

Minimal_QVElement* QVRule::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVRule(*this, target);
}

void QVRule::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  TakeOverElementState(SameKind<QVRule>(editedCopy, *this));
}

// QVStimList

QVStimList::QVStimList(QVExperiment* experiment, int listKind)
    : QVElement(experiment, QVElementType_StimList), m_listKind(listKind) {}

QVStimList::QVStimList(const QVStimList& other, QVExperiment* experiment)
    : QVElement(other, experiment), m_listKind(other.m_listKind), m_items(other.m_items) {}

Minimal_QVElement* QVStimList::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVStimList(*this, target);
}

void QVStimList::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const QVStimList& copy = SameKind<QVStimList>(editedCopy, *this);
  TakeOverElementState(copy);
  m_listKind = copy.m_listKind;
  m_items = copy.m_items;
}

int QVStimList::AddItem(const wxString& label, const wxString& text, const wxString& filePath) {
  int id = 1;
  for (const Item& item : m_items) id = std::max(id, item.id + 1);
  m_items.push_back(Item{id, label, text, filePath});
  return id;
}

void QVStimList::RemoveItemAt(int position) {
  if (position >= 0 && position < GetCountOfValues()) m_items.erase(m_items.begin() + position);
}

std::vector<PublicDataSummaryForListItem> QVStimList::GuiHelper_GetAllListItems() const {
  std::vector<PublicDataSummaryForListItem> summaries;
  for (const Item& item : m_items) {
    PublicDataSummaryForListItem summary;
    summary.itemId = item.id;
    summary.label = item.label;
    summary.text = item.text;
    summary.filePath = item.filePath;
    if (!item.filePath.empty()) summary.folder = wxFileName(item.filePath).GetPath();
    summary.duplicateCount = static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [&](const Item& other) {
      return other.id != item.id && (item.filePath.empty() ? other.filePath.empty() && other.text == item.text
                                                           : other.filePath == item.filePath);
    }));
    summaries.push_back(summary);
  }
  return summaries;
}

void QVStimList::WriteCoreFields(QDataStream& out) const {
  QVElement::WriteCoreFields(out);
  out << static_cast<qint32>(m_listKind) << static_cast<qint32>(m_items.size());
  for (const Item& item : m_items)
    out << static_cast<qint32>(item.id) << ToQt(item.label) << ToQt(item.text) << ToQt(item.filePath);
}

void QVStimList::ReadCoreFields(QDataStream& in) {
  QVElement::ReadCoreFields(in);
  m_listKind = ReadInt(in);
  const qint32 count = ReadInt(in);
  if (count < 0) throw QuorvelSDK::QVException("A stimulus list holds a negative number of items.");
  m_items.clear();
  // A damaged count ends the loop when the record runs out, not in an allocation.
  for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    Item item;
    item.id = ReadInt(in);
    item.label = ReadString(in);
    item.text = ReadString(in);
    item.filePath = ReadString(in);
    if (in.status() == QDataStream::Ok) m_items.push_back(item);
  }
}

const std::vector<int>& QVStimList::KnownListKinds() {
  static const std::vector<int> kinds{311, 1000, 320, 300, 340, 330};
  return kinds;
}

bool QVStimList::HasValidPluginID() const {
  const std::vector<int>& kinds = KnownListKinds();
  return std::find(kinds.begin(), kinds.end(), m_listKind) != kinds.end();
}

// QVTagSet

QVTagSet::QVTagSet(QVExperiment* experiment)
    : QVElement(experiment, QVElementType_TagSet), m_tags(experiment, QVElementType_Tag) {}

QVTagSet::QVTagSet(const QVTagSet& other, QVExperiment* experiment)
    : QVElement(other, experiment), m_Context(other.m_Context), m_tags(other.m_tags) {
  m_tags.SetExperiment(GetOwnerExperiment());
}

QVTagSet* QVTagSet::CreateTemporary_CallerMustDelete(const QVTagSet* element, QVExperiment* experiment) {
  return new QVTagSet(*element, experiment);
}

Minimal_QVElement* QVTagSet::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVTagSet(*this, target);
}

void QVTagSet::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const QVTagSet& copy = SameKind<QVTagSet>(editedCopy, *this);
  TakeOverElementState(copy);
  TakeOverLinks(const_cast<QVTagSet&>(copy));
  m_Context = copy.m_Context;
}

void QVTagSet::AdoptTag(QVTag* tag) {
  tag->SetParentTagSetId(GetID());
  m_tags.AddElement(tag, 0);
}

QVTag* QVTagSet::AddTag(const wxString& name, int position) {
  QVExperiment* experiment = GetOwnerExperiment();
  QVElementsList* tags = experiment ? experiment->GetElementsOfType(QVElementType_Tag) : nullptr;
  if (!tags) return nullptr;
  auto* tag = new QVTag(experiment);
  tag->SetName(name);
  tags->InsertElement(tag, -1);
  AdoptTag(tag);
  const int last = m_tags.GetCount() - 1;
  // Moved into place from the end, one neighbour at a time.
  if (position >= 0 && position < last)
    for (int at = last; at > position; --at) {
      const int id = m_tags.GetIDAt(at - 1), extra = m_tags.GetExtraAt(at - 1);
      m_tags.SetIDAt(at - 1, m_tags.GetIDAt(at));
      m_tags.SetExtraAt(at - 1, m_tags.GetExtraAt(at));
      m_tags.SetIDAt(at, id);
      m_tags.SetExtraAt(at, extra);
    }
  return tag;
}

void QVTagSet::WriteCoreFields(QDataStream& out) const {
  QVElement::WriteCoreFields(out);
  out << static_cast<qint32>(m_Context);
  m_tags.WriteTo(out);
}

void QVTagSet::ReadCoreFields(QDataStream& in) {
  QVElement::ReadCoreFields(in);
  const qint32 context = ReadInt(in);
  if (context != TagsetContext_Trial && context != TagsetContext_EventOrListItem)
    throw QuorvelSDK::QVException(wxString::Format("The tag set \"%s\" has an unknown context (%d).", GetName(), context));
  m_Context = static_cast<TagsetContext>(context);
  ReadLinks(in, m_tags);
}

// QVTag

QVTag::QVTag(QVExperiment* experiment) : QVElement(experiment, QVElementType_Tag) {}

QVTag::QVTag(const QVTag& other, QVExperiment* experiment) : QVElement(other, experiment), m_tagSetId(other.m_tagSetId) {}

Minimal_QVElement* QVTag::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVTag(*this, target);
}

void QVTag::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  TakeOverElementState(SameKind<QVTag>(editedCopy, *this));
}

QVTagSet* QVTag::GetParentTagset_CallerMustCheckForNull() const {
  QVExperiment* experiment = GetOwnerExperiment();
  return experiment ? dynamic_cast<QVTagSet*>(experiment->FindElement(QVElementType_TagSet, m_tagSetId)) : nullptr;
}

wxString QVTag::GetLongName_PrependsTagSetNameToTag() const {
  const QVTagSet* set = GetParentTagset_CallerMustCheckForNull();
  return set ? set->GetName() + ": " + GetName() : GetName();
}

void QVTag::WriteCoreFields(QDataStream& out) const {
  QVElement::WriteCoreFields(out);
  out << static_cast<qint32>(m_tagSetId);
}

void QVTag::ReadCoreFields(QDataStream& in) {
  QVElement::ReadCoreFields(in);
  m_tagSetId = ReadInt(in);
}

// QVResponse

QVResponse::QVResponse(QVExperiment* experiment) : Minimal_QVElement(experiment, QVElementType_Response) {}

QVResponse::QVResponse(const QVResponse& other, QVExperiment* experiment)
    : Minimal_QVElement(other, experiment), m_plugInId(other.m_plugInId), m_hidden(other.m_hidden) {}

QVResponse* QVResponse::CreateTemporary_CallerMustDelete(const QVResponse* element, QVExperiment* experiment) {
  return new QVResponse(*element, experiment);
}

Minimal_QVElement* QVResponse::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVResponse(*this, target);
}

void QVResponse::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const QVResponse& copy = SameKind<QVResponse>(editedCopy, *this);
  TakeOverMinimalState(copy);
  m_plugInId = copy.m_plugInId;
  m_hidden = copy.m_hidden;
}

void QVResponse::WriteCoreFields(QDataStream& out) const {
  Minimal_QVElement::WriteCoreFields(out);
  out << static_cast<qint32>(m_plugInId) << m_hidden;
}

void QVResponse::ReadCoreFields(QDataStream& in) {
  Minimal_QVElement::ReadCoreFields(in);
  m_plugInId = ReadInt(in);
  m_hidden = ReadBool(in);
}

// QVTrialVariable

QVTrialVariable::QVTrialVariable(QVExperiment* experiment, int kind)
    : QVElement(experiment, QVElementType_TrialVariable), m_kind(kind) {}

QVTrialVariable::QVTrialVariable(const QVTrialVariable& other, QVExperiment* experiment)
    : QVElement(other, experiment), m_kind(other.m_kind), m_levels(other.m_levels) {}

Minimal_QVElement* QVTrialVariable::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVTrialVariable(*this, target);
}

void QVTrialVariable::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const QVTrialVariable& copy = SameKind<QVTrialVariable>(editedCopy, *this);
  TakeOverElementState(copy);
  m_kind = copy.m_kind;
  m_levels = copy.m_levels;
}

void QVTrialVariable::WriteCoreFields(QDataStream& out) const {
  QVElement::WriteCoreFields(out);
  out << static_cast<qint32>(m_kind) << static_cast<qint32>(m_levels.size());
  for (const wxString& level : m_levels) out << ToQt(level);
}

void QVTrialVariable::ReadCoreFields(QDataStream& in) {
  QVElement::ReadCoreFields(in);
  m_kind = ReadInt(in);
  const qint32 count = ReadInt(in);
  if (count < 0) throw QuorvelSDK::QVException("A trial variable holds a negative number of levels.");
  m_levels.clear();
  for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    wxString level = ReadString(in);
    if (in.status() == QDataStream::Ok) m_levels.push_back(level);
  }
}

}  // namespace Quorvel
