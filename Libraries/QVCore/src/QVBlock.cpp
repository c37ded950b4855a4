/*
 * Implements a block element, which links to trials and rules and carries looping, time limit,
 * trial limit, pause and condition settings. Cloning for another experiment and taking edits back
 * from an editor both pass through TakeOverBlockSettings, so the two routes carry the same
 * settings. When stored, the trial links go into the core fields, while the rules and all the
 * settings go into the added fields. The readers must take values in exactly the order the writers
 * put them, and a stored block may end after its rules or just before its condition.
 */
#include "QVBlock.h"

#include "ElementSupport.h"
#include "QVStreamReading.h"
#include "QVTrial.h"
#include "QtWxStrings.h"

#include <QDataStream>
#include <wx/intl.h>

namespace Quorvel {

namespace {
const char* const kRecord = "a block";
}

QVBlock::QVBlock(QVExperiment* experiment)
    : QVElement(experiment, QVElementType_Block),
      m_trials(experiment, QVElementType_Trial),
      m_rules(experiment, QVElementType_Rule),
      m_pauseMessage(_("Please take a break.\nPress any key when you are ready to continue.")) {}

// The member lists are copied as they are and then pointed at the experiment this block belongs
// to, since their copying is not told of it. The settings come last through the function that
// editing also uses.
QVBlock::QVBlock(const QVBlock& other, QVExperiment* experiment)
    : QVElement(other, experiment), m_trials(other.m_trials), m_rules(other.m_rules) {
  m_trials.SetExperiment(GetOwnerExperiment());
  m_rules.SetExperiment(GetOwnerExperiment());
  TakeOverBlockSettings(other);
}

Minimal_QVElement* QVBlock::CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const {
  return new QVBlock(*this, target);
}

void QVBlock::UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) {
  const QVBlock& copy = SameKind<QVBlock>(editedCopy, *this);
  TakeOverElementState(copy);
  // The trial and rule links are not among the block settings, so they need this call of their
  // own. It wants a non-const block, hence the cast.
  TakeOverLinks(const_cast<QVBlock&>(copy));
  TakeOverBlockSettings(copy);
}

// A setting added to the class has to be added here too, or clones and edits lose it, and to
// WriteAddedFields and ReadAddedFields, or saving loses it.
void QVBlock::TakeOverBlockSettings(const QVBlock& other) {
  m_LoopingCode = other.m_LoopingCode;
  m_LoopCount = other.m_LoopCount;
  m_jumbleLists = other.m_jumbleLists;
  m_timeLimitOn = other.m_timeLimitOn;
  m_timeLimit = other.m_timeLimit;
  m_timeLimitUnits = other.m_timeLimitUnits;
  m_trialLimitOn = other.m_trialLimitOn;
  m_trialLimit = other.m_trialLimit;
  m_pauseOn = other.m_pauseOn;
  m_pauseEvery = other.m_pauseEvery;
  m_pauseMessage = other.m_pauseMessage;
  m_whenToPresent = CopyOfPredicate(other.m_whenToPresent);
}

void QVBlock::SetTimeLimitExtraActionSettings(bool on, unsigned value, TimeLimitExtraActionUnits units) {
  m_timeLimitOn = on;
  m_timeLimit = value;
  // Anything but milliseconds becomes seconds, so the unit kept here is one that ReadAddedFields
  // accepts; it throws on others.
  m_timeLimitUnits = units == Units_Milliseconds ? Units_Milliseconds : Units_Seconds;
}

void QVBlock::GetTimeLimitExtraActionSettings(bool& on, unsigned& value, TimeLimitExtraActionUnits& units) const {
  on = m_timeLimitOn;
  value = m_timeLimit;
  units = m_timeLimitUnits;
}

void QVBlock::SetTrialLimitExtraActionSettings(bool on, unsigned trials) {
  m_trialLimitOn = on;
  m_trialLimit = trials;
}

void QVBlock::GetTrialLimitExtraActionSettings(bool& on, unsigned& trials) const {
  on = m_trialLimitOn;
  trials = m_trialLimit;
}

void QVBlock::SetPauseExtraActionSettings(bool on, unsigned everyTrials, const wxString& message) {
  m_pauseOn = on;
  m_pauseEvery = everyTrials;
  m_pauseMessage = message;
}

void QVBlock::GetPauseExtraActionSettings(bool& on, unsigned& everyTrials, wxString& message) const {
  on = m_pauseOn;
  everyTrials = m_pauseEvery;
  message = m_pauseMessage;
}

// Names are appended to whatever the vector already holds, in link order. Links that do not lead
// to a QVTrial are passed over, and a trial without stimulus lists is skipped whatever its list
// access says.
void QVBlock::GetListOfTrialsUsingListAccessRandomization(std::vector<wxString>& names) {
  for (int i = 0; i < m_trials.GetCount(); ++i) {
    const auto* trial = dynamic_cast<const QVTrial*>(m_trials.GetElementAt(i));
    if (trial && trial->CountStimlists() > 0 && trial->GetReadOnlyReferenceToListAccess().WhenToShuffle() != 0)
      names.push_back(trial->GetName());
  }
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
  // The casts fix the stored width of each number, so the layout does not depend on the platform's
  // integer sizes. New fields can only go after the existing ones.
  out << m_jumbleLists << qint32(m_LoopingCode) << qint32(m_LoopCount) << m_timeLimitOn << quint32(m_timeLimit)
      << qint32(m_timeLimitUnits) << m_trialLimitOn << quint32(m_trialLimit) << m_pauseOn << quint32(m_pauseEvery)
      << ToQt(m_pauseMessage);
  WriteOptionalPredicate(out, m_whenToPresent);
}

void QVBlock::ReadAddedFields(QDataStream& in) {
  using namespace StreamReading;
  QVElement::ReadAddedFields(in);
  ReadLinks(in, m_rules);
  // Blocks stored before looping and the extra actions end here.
  if (!HasMore(in)) return;
  m_jumbleLists = ReadBool(in, kRecord);
  m_LoopingCode = ReadInt(in, kRecord);
  m_LoopCount = ReadInt(in, kRecord);
  m_timeLimitOn = ReadBool(in, kRecord);
  m_timeLimit = ReadUnsigned(in, kRecord);
  const qint32 units = ReadInt(in, kRecord);
  // Checked before the cast, so that a number outside the enumeration never reaches the member.
  if (units != Units_Seconds && units != Units_Milliseconds)
    throw QuorvelSDK::QVException(wxString::Format("The block \"%s\" has an unknown time unit (%d).", GetName(), units));
  m_timeLimitUnits = static_cast<TimeLimitExtraActionUnits>(units);
  m_trialLimitOn = ReadBool(in, kRecord);
  m_trialLimit = ReadUnsigned(in, kRecord);
  m_pauseOn = ReadBool(in, kRecord);
  m_pauseEvery = ReadUnsigned(in, kRecord);
  m_pauseMessage = ReadString(in, kRecord);
  // Blocks stored before their condition was kept end here.
  if (HasMore(in)) m_whenToPresent = ReadOptionalPredicate(in);
}

}  // namespace Quorvel
