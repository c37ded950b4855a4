/*
 * Implements tag sets, which keep an ordered list of links to tags, and tags, which hold the id of
 * their set. The relation is stored on both sides, and AdoptTag writes the two together. AddTag
 * also enters the new tag in the experiment's list, and a tag later finds its set by id through
 * that experiment. Both classes write their own fields after those of QVElement and read them back
 * in the same order.
 */
#include "QVTagSet.h"

#include "ElementSupport.h"
#include "QVExperiment.h"
#include "QVStreamReading.h"

#include "QVException.h"

#include <QDataStream>

namespace Quorvel {

// QVTagSet

QVTagSet::QVTagSet(QVExperiment* experiment)
    : QVElement(experiment, QVElementType_TagSet), m_tags(experiment, QVElementType_Tag) {}

QVTagSet::QVTagSet(const QVTagSet& other, QVExperiment* experiment)
    : QVElement(other, experiment), m_Context(other.m_Context), m_tags(other.m_tags) {
  // The link list was copied from the other set, so it has to be bound to the experiment that owns
  // this copy.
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
  // Both directions must be set: the id lets the tag find its set, and the link lets the set find
  // the tag.
  tag->SetParentTagSetId(GetID());
  m_tags.AddElement(tag, 0);
}

QVTag* QVTagSet::AddTag(const wxString& name, int position) {
  QVExperiment* experiment = GetOwnerExperiment();
  QVElementsList* tags = experiment ? experiment->GetElementsOfType(QVElementType_Tag) : nullptr;
  // Without an experiment or its tag list the result is null, and no tag has been created yet.
  if (!tags) return nullptr;
  auto* tag = new QVTag(experiment);
  tag->SetName(name);
  tags->InsertElement(tag, -1);
  AdoptTag(tag);
  // The shifting below relies on the new link being the last one. A negative position, or one at
  // or past the end, leaves it there.
  const int last = m_tags.GetCount() - 1;
  // Moved into place from the end, one neighbour at a time.
  if (position >= 0 && position < last)
    for (int at = last; at > position; --at) {
      // With links 10, 20, 30, a new tag 40 and position 1, the swaps give 10, 20, 40, 30 and then
      // 10, 40, 20, 30. The id and its extra value move as a pair, otherwise a link would end up
      // with its neighbour's extra. The order in the experiment's own list is not touched.
      const int id = m_tags.GetIDAt(at - 1), extra = m_tags.GetExtraAt(at - 1);
      m_tags.SetIDAt(at - 1, m_tags.GetIDAt(at));
      m_tags.SetExtraAt(at - 1, m_tags.GetExtraAt(at));
      m_tags.SetIDAt(at, id);
      m_tags.SetExtraAt(at, extra);
    }
  return tag;
}

bool QVTagSet::IsUsing(const Minimal_QVElement& tag, bool* isTag) const {
  const bool tagKind = tag.GetElementType() == QVElementType_Tag;
  // Lets the caller tell an element of another kind from a tag that is not in this set, as both
  // return false. The pointer may be null.
  if (isTag) *isTag = tagKind;
  // The kind is tested first, so an element of another kind with an equal id does not match.
  return tagKind && m_tags.FindIndexOfID(tag.GetID()) >= 0;
}

void QVTagSet::WriteCoreFields(QDataStream& out) const {
  QVElement::WriteCoreFields(out);
  out << static_cast<qint32>(m_Context);
  m_tags.WriteTo(out);
}

void QVTagSet::ReadCoreFields(QDataStream& in) {
  QVElement::ReadCoreFields(in);
  const qint32 context = StreamReading::ReadInt(in, "a tag set");
  // The number is checked before the cast, so an unknown value throws while m_Context still has
  // its former value.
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
  // The parent set id is not assigned from the copy here, unlike the context of a tag set above.
  TakeOverElementState(SameKind<QVTag>(editedCopy, *this));
}

bool QVTag::DropUnresolvedReferences(ReferenceResolution& resolution) {
  // Nothing is changed here. A tag with no set (-1) passes, and so does one whose set the
  // resolution holds; another id gives false.
  return m_tagSetId == -1 || resolution.Holds(QVElementType_TagSet, m_tagSetId);
}

QVTagSet* QVTag::GetParentTagset_CallerMustCheckForNull() const {
  QVExperiment* experiment = GetOwnerExperiment();
  // Null covers three cases: no experiment, no element found under the id, or an element that is
  // not a QVTagSet.
  return experiment ? dynamic_cast<QVTagSet*>(experiment->FindElement(QVElementType_TagSet, m_tagSetId)) : nullptr;
}

wxString QVTag::GetLongName_PrependsTagSetNameToTag() const {
  const QVTagSet* set = GetParentTagset_CallerMustCheckForNull();
  // Tag "red" in set "Color" gives "Color: red", and without a set just "red".
  return set ? set->GetName() + ": " + GetName() : GetName();
}

void QVTag::WriteCoreFields(QDataStream& out) const {
  QVElement::WriteCoreFields(out);
  out << static_cast<qint32>(m_tagSetId);
}

void QVTag::ReadCoreFields(QDataStream& in) {
  QVElement::ReadCoreFields(in);
  // The id is taken as stored, including -1, and is not looked up while reading.
  m_tagSetId = StreamReading::ReadInt(in, "a tag");
}

}  // namespace Quorvel
