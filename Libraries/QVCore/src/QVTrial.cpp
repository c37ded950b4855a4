/*
 * Keeps a trial's links to events, rules and tags together with its settings for list access,
 * repeats, timing and the condition for presenting it. Cloning and accepting edits share one
 * routine for the settings, while the links are carried over separately. The sizes of the stimulus
 * lists are worked out from the events when list access is requested. Events are saved with the
 * core fields and the rest with the added fields, whose reader accepts records that stop early.
 */
#include "QVTrial.h"

#include "ElementSupport.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVStimList.h"
#include "QVStreamReading.h"

#include <QDataStream>

#include <algorithm>

namespace Quorvel {

namespace {
const char* const kRecord = "a trial";
}

QVTrial::QVTrial(QVExperiment* experiment)
    : QVElement(experiment, QVElementType_Trial),
      m_events(experiment, QVElementType_Event),
      m_rules(experiment, QVElementType_Rule),
      m_tags(experiment, QVElementType_Tag) {}

QVTrial::QVTrial(const QVTrial& other, QVExperiment* experiment)
    : QVElement(other, experiment), m_events(other.m_events), m_rules(other.m_rules), m_tags(other.m_tags) {
  // A list that LinkLists leaves out would keep the experiment binding it was copied with.
  for (QVUsedElements* links : LinkLists()) links->SetExperiment(GetOwnerExperiment());
  TakeOverTrialSettings(other);
}

Minimal_QVElement* QVTrial::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVTrial(*this, target);
}

void QVTrial::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const QVTrial& copy = SameKind<QVTrial>(editedCopy, *this);
  TakeOverElementState(copy);
  TakeOverLinks(const_cast<QVTrial&>(copy));
  TakeOverTrialSettings(copy);
}

// The copy constructor and the editor update both depend on this, so a setting that is not copied
// here is lost in clones and in edits.
void QVTrial::TakeOverTrialSettings(const QVTrial& other) {
  // Only the two configuration values are handed over; the sizes are set again in
  // GetReadOnlyReferenceToListAccess.
  m_listAccess.Configure(other.m_listAccess.WhenToShuffle(), other.m_listAccess.ListAccessType());
  m_limitRepeats = other.m_limitRepeats;
  m_repeatLimit = other.m_repeatLimit;
  m_trialSync = other.m_trialSync;
  ExcludeFirstEventFromRandomization = other.ExcludeFirstEventFromRandomization;
  ExcludeLastEventFromRandomization = other.ExcludeLastEventFromRandomization;
  NewLevelOnFeedbackRestart = other.NewLevelOnFeedbackRestart;
  StartPeriod = other.StartPeriod;
  m_whenToPresent = CopyOfPredicate(other.m_whenToPresent);
}

QVUsedElements& QVTrial::GetListOfChildrenOfThisTrial_deprecated(int which) {
  // The tags, under number 1, are the only list available this way; other numbers throw.
  if (which == 1) return m_tags;
  throw QuorvelSDK::QVException(wxString::Format("A trial has no list of children %d.", which));
}

std::vector<int> QVTrial::DistinctListIds() const {
  std::vector<int> ids;
  QVUsedElements& events = const_cast<QVUsedElements&>(m_events);
  for (int i = 0; i < events.GetCount(); ++i) {
    const auto* event = dynamic_cast<const QVEvent*>(events.GetElementAt(i));
    // Ids keep the order of their first use: list events on lists 5, 3 and 5 give 5, 3. Links that
    // do not lead to a QVEvent are skipped.
    if (event && event->IsListEvent() && std::find(ids.begin(), ids.end(), event->GetStimListID()) == ids.end())
      ids.push_back(event->GetStimListID());
  }
  return ids;
}

// Two events that draw on the same list count once.
std::size_t QVTrial::CountStimlists() const { return DistinctListIds().size(); }

// Although const, this refreshes m_listAccess on each call, so changes to the events or list
// lengths since the last call are picked up. The reference is to the member itself, and a later
// call updates the same object.
const ListAccessHelper& QVTrial::GetReadOnlyReferenceToListAccess() const {
  std::vector<std::size_t> sizes;
  const QVExperiment* experiment = GetOwnerExperiment();
  for (int id : DistinctListIds()) {
    const Interface_StimList* list = experiment ? experiment->GetStimListIfacePtr(id) : nullptr;
    // A list that cannot be found, or that reports a negative count, still gets an entry of 0,
    // which keeps the sizes aligned with DistinctListIds. A list of 10 values followed by a
    // missing one gives 10, 0.
    sizes.push_back(list ? static_cast<std::size_t>(std::max(list->GetCountOfValues(), 0)) : 0);
  }
  m_listAccess.SetListSizes(std::move(sizes));
  return m_listAccess;
}

void QVTrial::SetListAccessConfiguration(int whenToShuffle, int listAccessType) {
  m_listAccess.Configure(whenToShuffle, listAccessType);
  // Called for its side effect: the list sizes are supplied again after the new configuration.
  GetReadOnlyReferenceToListAccess();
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
  // The sequence and widths must match ReadAddedFields, where flags take one byte and the numbers
  // four. A new field belongs after the existing ones, because older records are recognised by
  // where they end.
  out << qint32(m_listAccess.WhenToShuffle()) << qint32(m_listAccess.ListAccessType()) << m_limitRepeats
      << quint32(m_repeatLimit) << NewLevelOnFeedbackRestart << m_trialSync << qint32(StartPeriod)
      << ExcludeFirstEventFromRandomization << ExcludeLastEventFromRandomization;
  WriteOptionalPredicate(out, m_whenToPresent);
}

void QVTrial::ReadAddedFields(QDataStream& in) {
  using namespace StreamReading;
  // When a record ends early, the settings not reached keep the values the trial had before
  // reading.
  QVElement::ReadAddedFields(in);
  ReadLinks(in, m_rules);
  ReadLinks(in, m_tags);
  // Trials stored before list access and pacing end here.
  if (!HasMore(in)) return;
  // Both values are read into locals because C++ does not fix the order in which call arguments
  // are evaluated, and reads placed inside the call could be swapped.
  const qint32 whenToShuffle = ReadInt(in, kRecord);
  const qint32 accessType = ReadInt(in, kRecord);
  m_listAccess.Configure(whenToShuffle, accessType);
  m_limitRepeats = ReadBool(in, kRecord);
  m_repeatLimit = ReadUnsigned(in, kRecord);
  NewLevelOnFeedbackRestart = ReadBool(in, kRecord);
  m_trialSync = ReadBool(in, kRecord);
  StartPeriod = ReadInt(in, kRecord);
  ExcludeFirstEventFromRandomization = ReadBool(in, kRecord);
  ExcludeLastEventFromRandomization = ReadBool(in, kRecord);
  // Trials stored before their condition was kept end here.
  if (HasMore(in)) m_whenToPresent = ReadOptionalPredicate(in);
}

}  // namespace Quorvel
