/*
 * Implements what elements of an experiment share: id, name, notes, links to other elements and
 * the layout of their stored records. Minimal_QVElement gets its id from the owning experiment and
 * reaches the list of its type through it. QVElement adds a sort key, randomization settings and
 * the link lists a subclass reports through LinkLists, so finding, removing, refreshing and taking
 * over links are loops over those lists. Storing runs through WriteFields and ReadFields, which
 * handle the core fields first and the added fields after them. ReferenceResolution collects the
 * types of links that lead nowhere and warns about them when asked.
 */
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
#include <wx/log.h>

#include <algorithm>

namespace Quorvel {

// Indexed by the element type code, so the order must follow the codes. Codes 6 and 7 have empty
// names, which keeps the later names at their own index: code 8 gives Stimulus List.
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

// The copy keeps the original's id, so links by id match it as well; CloneElement replaces that id
// before listing a clone. Notes are copied into a string of their own. With a null experiment the
// copy stays with the original's owner.
Minimal_QVElement::Minimal_QVElement(const Minimal_QVElement& other, QVExperiment* experiment)
    : m_id(other.m_id),
      m_name(other.m_name),
      m_notes(other.m_notes ? std::make_unique<wxString>(*other.m_notes) : nullptr),
      m_owner(experiment ? experiment : other.m_owner) {}

Minimal_QVElement::~Minimal_QVElement() {
  // The owner knows this pointer while notices are on, so it has to be withdrawn before the
  // element is gone.
  if (m_deletionNotices && m_owner) m_owner->UnregisterDeletionListener(this);
}

wxString Minimal_QVElement::GetElementTypeName(NounForm) const {
  const int type = GetElementType();
  // A type code outside the table gives an empty name instead of a read past its end.
  return (type >= 0 && type < QVElementType_CodeCount) ? wxString(QVElement::m_ElementTypeName[type]) : wxString();
}

void Minimal_QVElement::EnableNotificationsIfAnyDeletionsHappenInSubdialogs(bool enable) {
  // Repeating the current state does nothing, so a second call does not register the element
  // twice.
  if (enable == m_deletionNotices) return;
  m_deletionNotices = enable;
  if (!m_owner) return;
  if (enable)
    m_owner->RegisterDeletionListener(this);
  else
    m_owner->UnregisterDeletionListener(this);
}

// A miss only notes the type. The warning waits for Report, so a caller can drop many links first
// and log afterwards.
bool ReferenceResolution::Holds(int elementType, int id) {
  if (m_experiment.FindElement(elementType, id)) return true;
  m_missingTypes.insert(elementType);
  return false;
}

void ReferenceResolution::Report() const {
  for (int type : m_missingTypes) WarnUnresolved(type);
}

void ReferenceResolution::WarnUnresolved(int elementType) {
  const wchar_t* typeName = (elementType >= 0 && elementType < QVElementType_CodeCount)
                                ? QVElement::m_ElementTypeName[elementType]
                                : L"";
  wxLogWarning("Quorvel was unable to resolve a link to a %s, please report this to Halvorn.", typeName);
}

bool Minimal_QVElement::IsUsing(const Minimal_QVElement*) const { return false; }

void Minimal_QVElement::RemoveUsesOf(const Minimal_QVElement*) {}

// Id and owner stay as they are: the edited copy supplies content, not identity.
void Minimal_QVElement::TakeOverMinimalState(const Minimal_QVElement& editedCopy) {
  m_name = editedCopy.m_name;
  m_notes = editedCopy.m_notes ? std::make_unique<wxString>(*editedCopy.m_notes) : nullptr;
}

void Minimal_QVElement::SetNotes(const wxString& notes) {
  // Having no notes is kept as a null pointer; WriteCoreFields turns it into an empty text, and
  // ReadCoreFields turns that back into null.
  if (notes.empty())
    m_notes.reset();
  else if (m_notes)
    *m_notes = notes;
  else
    m_notes = std::make_unique<wxString>(notes);
}

bool Minimal_QVElement::AddSelfToExperimentList() {
  QVElementsList* list = m_owner ? m_owner->GetElementsOfType(GetElementType()) : nullptr;
  // An id that is already listed is refused, even if another element holds it, and the list stays
  // unchanged.
  if (!list || list->FindElementByID(m_id)) return false;
  list->InsertElement(this, -1);
  return true;
}

Minimal_QVElement* Minimal_QVElement::CloneElement(int position) {
  QVElementsList* list = m_owner ? m_owner->GetElementsOfType(GetElementType()) : nullptr;
  if (!list) return nullptr;
  Minimal_QVElement* clone = CloneElementFor_EXPANDED_Experiment(m_owner);
  // The list indexes an element by the id it has on insertion, and the clone may still carry the
  // original's, so the new id must be set before it is inserted.
  clone->SetID(m_owner->TakeNewElementID(GetElementType()));
  list->InsertElement(clone, position);
  return clone;
}

void Minimal_QVElement::WriteFields(QDataStream& out) const {
  WriteCoreFields(out);
  WriteAddedFields(out);
}

void Minimal_QVElement::ReadFields(QDataStream& in) {
  // The end of the stream tells a first-format record from a longer one, so the stream must hold
  // this record alone. Bytes of a following record would be read as added fields.
  ReadCoreFields(in);
  // Records of the first format version end here.
  if (!in.atEnd()) ReadAddedFields(in);
}

void Minimal_QVElement::WriteCoreFields(QDataStream& out) const {
  out << static_cast<qint32>(m_id);
  WriteText(out, m_name);
  WriteText(out, m_notes ? *m_notes : wxString());
}

void Minimal_QVElement::ReadCoreFields(QDataStream& in) {
  m_id = StreamReading::ReadId(in, "an element record");
  // Swapped in: a wxString assigned copies.
  wxString name = ReadString(in);
  m_name.swap(name);
  wxString notes = ReadString(in);
  if (notes.empty())
    m_notes.reset();
  else
    m_notes = std::make_unique<wxString>(std::move(notes));
}

// QVElement

QVElement::QVElement(const QVElement& other, QVExperiment* experiment)
    : Minimal_QVElement(other, experiment),
      m_sortKey(other.m_sortKey),
      m_whenToRandomize(other.m_whenToRandomize),
      m_childNumForRandomization(other.m_childNumForRandomization),
      m_randomize(other.m_randomize) {}

std::vector<const QVUsedElements*> QVElement::LinkLists() const {
  // The cast lets this overload reuse the lists a subclass gives in the non-const one. Callers
  // receive pointers to const and cannot change the links through them.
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
  // The child's type picks the list: the first list of that type gets the child, and its answer is
  // returned. Without such a list the child is refused.
  for (QVUsedElements* links : LinkLists())
    if (links->GetElementType() == child->GetElementType()) return links->AddElement(child, extra);
  return false;
}

void QVElement::SetOwner(QVExperiment* owner) {
  Minimal_QVElement::SetOwner(owner);
  // The link lists are told of an experiment separately from the element, so they have to follow
  // it to its new owner.
  for (QVUsedElements* links : LinkLists()) links->SetExperiment(owner);
}

bool QVElement::IsUsing(const Minimal_QVElement* other) const {
  if (!other) return false;
  // Type and id are compared, not the address, so an edited copy of a linked element counts too.
  for (const QVUsedElements* links : LinkLists())
    if (links->GetElementType() == other->GetElementType() && links->FindIndexOfID(other->GetID()) >= 0) return true;
  return false;
}

void QVElement::RemoveUsesOf(const Minimal_QVElement* other) {
  if (!other) return;
  for (QVUsedElements* links : LinkLists()) {
    if (links->GetElementType() != other->GetElementType()) continue;
    // An element may be linked more than once, and a removal shifts the positions behind it, so
    // the search starts afresh each time. With ids 4, 7, 4, removing 4 takes two passes, and a
    // third search ends the loop.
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
  // Lists are paired by position, so both elements must give the same kinds of list in the same
  // order.
  const std::vector<QVUsedElements*> mine = LinkLists();
  const std::vector<QVUsedElements*> theirs = editedCopy.LinkLists();
  for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
    *mine[i] = *theirs[i];
    // Set before the refresh, so that ids are looked up in this element's experiment and not in
    // the copy's.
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
  // Noted before reading, because the record may bring a type of its own. On a mismatch the links
  // have already been replaced, so an element whose reading threw should be discarded.
  const int expectedType = links.GetElementType();
  links.Clear();
  links.ReadFrom(in);
  if (links.GetElementType() != expectedType)
    throw QuorvelSDK::QVException(wxString::Format("The %s \"%s\" links elements of the wrong kind (%d).",
                                                   GetElementTypeName(NounForm_Singular), GetName(),
                                                   links.GetElementType()));
}

}  // namespace Quorvel
