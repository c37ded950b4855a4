/*
 * Models an event: its plug-in settings, stimulus list and files, the ways it ends, its correct
 * responses and its feedback. Copying an event and accepting edits both go through
 * TakeOverEventSettings, while the tag links are handled apart from it. Links to a stimulus list,
 * tag set or time-limit variable are kept as ids and go back to unset when their element is
 * removed. Correct responses are filed under a basis, and PoolOf supplies the keys of that basis
 * to the summary, warning and pruning calls. Stored records begin with the fields of the first
 * format, and shorter ones may end at fixed points.
 */
#include "QVEvent.h"

#include "ElementSupport.h"
#include "QVExperiment.h"
#include "QVResponse.h"
#include "QVStimList.h"
#include "QVStreamReading.h"
#include "QVTagSet.h"
#include "QVUsedStimuliFiles.h"
#include "QtWxStrings.h"

#include <QDataStream>

#include <algorithm>
#include <string>

namespace Quorvel {

namespace {

const char* const kRecord = "an event";

// A setting's name as WriteText writes it; the plug-ins' names are short
// and ASCII, written from the stack without a wx string between.
void WriteName(QDataStream& out, const std::string& name) {
  constexpr std::size_t kOnStack = 32;
  // The cast matters where char is signed: the byte 0xE9 would be -23 there and pass as ASCII.
  const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // The short way below builds big-endian UTF-16 by hand, which fits the stream only in that byte
  // order. Longer or non-ASCII names are converted by WriteText.
  if (!ascii || name.size() > kOnStack || out.byteOrder() != QDataStream::BigEndian) {
    WriteText(out, wxString::FromUTF8(name.data(), name.size()));
    return;
  }
  // Each character takes two bytes, the high one zero. The name "text" becomes 00 74 00 65 00 78
  // 00 74, and writeBytes puts the length 8 in front.
  char bytes[2 * kOnStack];
  for (std::size_t i = 0; i < name.size(); ++i) {
    bytes[2 * i] = 0;
    bytes[2 * i + 1] = name[i];
  }
  out.writeBytes(bytes, static_cast<uint>(2 * name.size()));
}

// The settings as the kit writes them, each text written straight from the
// model's strings: every event's settings pass here on a save.
void WriteSettings(QDataStream& out, const QuorvelSDK::QVSdkEventSettings& settings) {
  // The number of pairs goes ahead of them, since ReadSettings relies on it to know where they
  // end.
  out << qint32(settings.GetPlugInID()) << quint32(settings.Values().size());
  for (const auto& [name, value] : settings.Values()) {
    WriteName(out, name);
    WriteText(out, value);
  }
}

// The settings as the kit writes them, read back with every length checked.
QuorvelSDK::QVSdkEventSettings ReadSettings(QDataStream& in) {
  using namespace StreamReading;
  QuorvelSDK::QVSdkEventSettings settings(ReadInt(in, "the event settings"));
  // Each pair takes at least its two length words.
  for (qint32 i = ReadCount(in, 8, "the event settings"); i > 0; --i) {
    // The key is read in a statement of its own because C++ does not promise that arguments are
    // evaluated from left to right, and the key precedes its value in the stream.
    const wxString key = ReadString(in, "the event settings");
    settings.SetString(key, ReadString(in, "the event settings"));
  }
  return settings;
}

}  // namespace

const wxString QVEvent::kTextSetting = "text";
const wxString QVEvent::kPictureSetting = "picture";

QVEvent::QVEvent(QVExperiment* experiment)
    : QVElement(experiment, QVElementType_Event), m_settings(EventPlugIn_Text), m_tags(experiment, QVElementType_Tag) {}

QVEvent::QVEvent(const QVEvent& other, QVExperiment* experiment)
    : QVElement(other, experiment), m_tags(other.m_tags) {
  // The tag links were copied from the other event, so they are pointed at the experiment this
  // copy belongs to. That is the original's own if the experiment passed was null.
  m_tags.SetExperiment(GetOwnerExperiment());
  TakeOverEventSettings(other);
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
  // TakeOverLinks asks for the non-const link lists, hence the cast; the edited copy serves only
  // as the source.
  TakeOverLinks(const_cast<QVEvent&>(copy));
  TakeOverEventSettings(copy);
}

// Serves both the copy constructor and the return of edits from the editor, so a new setting has
// to be added here to survive either. The tag links are not included; both callers deal with them
// separately.
void QVEvent::TakeOverEventSettings(const QVEvent& other) {
  m_settings = other.m_settings;
  m_stimListId = other.m_stimListId;
  // This event owns its file list, so the strings are copied into a new one. Null stays null and
  // means no files.
  m_stimFiles = other.m_stimFiles ? std::make_unique<std::vector<wxString>>(*other.m_stimFiles) : nullptr;
  m_endImmediately = other.m_endImmediately;
  m_endOnAnyResponse = other.m_endOnAnyResponse;
  m_endOnCorrectResponse = other.m_endOnCorrectResponse;
  m_endOnTimeLimit = other.m_endOnTimeLimit;
  m_delayFeedback = other.m_delayFeedback;
  m_record = other.m_record;
  m_resetTimer = other.m_resetTimer;
  m_limitKind = other.m_limitKind;
  m_fixedLimitMs = other.m_fixedLimitMs;
  m_limitVariableId = other.m_limitVariableId;
  m_clickAllowed = other.m_clickAllowed;
  m_clickableResponseId = other.m_clickableResponseId;
  m_responses = other.m_responses;
  m_responsesTagSetId = other.m_responsesTagSetId;
  m_backdropFor = other.m_backdropFor;
  m_feedback = other.m_feedback;
  // The feedback is told of an experiment separately, and after the assignment it has to be this
  // event's.
  m_feedback.SetExperiment(GetOwnerExperiment());
}

bool QVEvent::IsUsing(const Minimal_QVElement* other) const {
  if (!other) return false;
  // Asked before the switch, because several cases there return at once and would pass over the
  // feedback.
  if (m_feedback.IsUsing(other)) return true;
  switch (other->GetElementType()) {
    case QVElementType_StimList: return m_stimListId == other->GetID();
    case QVElementType_TagSet: return m_responsesTagSetId == other->GetID();
    // The variable counts as used only while the limit is taken from it.
    case QVElementType_TrialVariable: return m_limitKind == TimeLimit_Variable && m_limitVariableId == other->GetID();
    case QVElementType_Response:
      for (const CorrectResponseLink& link : m_responses.Links())
        if (link.responseId == other->GetID()) return true;
      return false;
    default: return QVElement::IsUsing(other);
  }
}

void QVEvent::RemoveUsesOf(const Minimal_QVElement* other) {
  if (!other) return;
  // The base call takes the element out of the link lists. Ids kept outside those lists are
  // cleared below, according to the element's type.
  QVElement::RemoveUsesOf(other);
  m_feedback.RemoveUsesOf(other);
  switch (other->GetElementType()) {
    case QVElementType_StimList:
      if (m_stimListId == other->GetID()) m_stimListId = kNoList;
      break;
    case QVElementType_TagSet:
      if (m_responsesTagSetId == other->GetID()) m_responsesTagSetId = -1;
      break;
    case QVElementType_TrialVariable:
      // Without its variable the limit falls back to the fixed one.
      if (m_limitVariableId == other->GetID()) {
        m_limitVariableId = -1;
        m_limitKind = TimeLimit_Fixed;
      }
      break;
    case QVElementType_Response: m_responses.ForgetResponse(other->GetID()); break;
    default: break;
  }
}

// What is dropped falls back as when the element it names is deleted.
bool QVEvent::DropUnresolvedReferences(ReferenceResolution& resolution) {
  // Unset ids are tested before Holds is called, because Holds would note them as missing and
  // cause a needless warning.
  if (m_stimListId != kNoList && !resolution.Holds(QVElementType_StimList, m_stimListId)) m_stimListId = kNoList;
  if (m_responsesTagSetId != -1 && !resolution.Holds(QVElementType_TagSet, m_responsesTagSetId))
    m_responsesTagSetId = -1;
  // The variable is looked up only when the limit depends on it, so a fixed limit reports nothing.
  if (m_limitKind == TimeLimit_Variable && !resolution.Holds(QVElementType_TrialVariable, m_limitVariableId)) {
    m_limitVariableId = -1;
    m_limitKind = TimeLimit_Fixed;
  }
  m_responses.ForgetResponsesIf(
      [&](int responseId) { return !resolution.Holds(QVElementType_Response, responseId); });
  m_feedback.DropUnresolvedElements(resolution);
  return true;
}

void QVEvent::SetPlugInID(int id) {
  // Settings belong to one plug-in, so another id starts with a fresh set and the old values are
  // lost. Setting the id already in use keeps them.
  if (id != GetPlugInID()) m_settings = QuorvelSDK::QVSdkEventSettings(id);
}

int QVEvent::GetTimeLimitMs() const {
  // A limit taken from a variable has no number here and gives kNoTimeLimit, the same answer as
  // for an event that does not end on time.
  return (m_endOnTimeLimit && m_limitKind == TimeLimit_Fixed) ? m_fixedLimitMs : kNoTimeLimit;
}

// Selects one way of ending and switches the other three off. A negative value means no limit, and
// the event ends on any response. With 500, only the time limit is on, fixed at 500 and without a
// variable; 0 counts as a limit too.
void QVEvent::SetTimeLimitMs(int ms) {
  if (ms < 0) {
    AcceptEndEventSettings(false, true, false, false);
    return;
  }
  AcceptEndEventSettings(false, false, false, true);
  m_limitKind = TimeLimit_Fixed;
  m_fixedLimitMs = ms;
  m_limitVariableId = -1;
}

// The flags are stored as given, so several can be on together. The kind and length of the limit
// are set elsewhere.
void QVEvent::AcceptEndEventSettings(bool immediately, bool anyResponse, bool correctResponse, bool timeLimit) {
  m_endImmediately = immediately;
  m_endOnAnyResponse = anyResponse;
  m_endOnCorrectResponse = correctResponse;
  m_endOnTimeLimit = timeLimit;
}

bool QVEvent::GetEndEventOption(int option) const {
  switch (option) {
    case EndEvent_Immediately: return m_endImmediately;
    case EndEvent_AnyResponse: return m_endOnAnyResponse;
    case EndEvent_CorrectResponse: return m_endOnCorrectResponse;
    case EndEvent_TimeLimit: return m_endOnTimeLimit;
    default: return false;
  }
}

void QVEvent::GetCopiedInputSettingsForEditor(bool& record, bool& resetTimer, bool& immediately, bool& anyResponse,
                                              bool& correctResponse, bool& timeLimit, bool& delayFeedback,
                                              int& limitKind, int& fixedMs, int& variableId) const {
  record = m_record;
  resetTimer = m_resetTimer;
  immediately = m_endImmediately;
  anyResponse = m_endOnAnyResponse;
  correctResponse = m_endOnCorrectResponse;
  timeLimit = m_endOnTimeLimit;
  delayFeedback = m_delayFeedback;
  limitKind = m_limitKind;
  fixedMs = m_fixedLimitMs;
  variableId = m_limitVariableId;
}

void QVEvent::AcceptInputSettingsForEditor(unsigned char record, unsigned char resetTimer, int limitKind, int fixedMs,
                                           int variableId) {
  m_record = record != 0;
  m_resetTimer = resetTimer != 0;
  // Input is brought into range: an unknown kind becomes fixed, -20 ms becomes 0, and a variable
  // id is kept only for a variable limit. The kind therefore stays one of the two that
  // ReadAddedFields accepts. The end flags are not part of this call; they go through
  // AcceptEndEventSettings.
  m_limitKind = limitKind == TimeLimit_Variable ? TimeLimit_Variable : TimeLimit_Fixed;
  m_fixedLimitMs = fixedMs < 0 ? 0 : fixedMs;
  m_limitVariableId = m_limitKind == TimeLimit_Variable ? variableId : -1;
}

void QVEvent::ConfigureClickability(bool allowed, unsigned responseId) {
  m_clickAllowed = allowed;
  m_clickableResponseId = responseId;
}

int QVEvent::GetResponsesBasis() const {
  // Tags take precedence, so a list event whose responses are based on tags gets the tag basis.
  if (IsUsingResponsesBasedOnTags()) return ResponseBasis_Tag;
  return IsListEvent() ? ResponseBasis_ListItem : ResponseBasis_Event;
}

void QVEvent::SetResponseType(int basis, int poolItemId, int scoreType) {
  m_responses.SetScoreType(basis, poolItemId, scoreType);
}

int QVEvent::GetResponseType(int basis, int poolItemId) const { return m_responses.GetScoreType(basis, poolItemId); }

void QVEvent::EditorRequestingSetResponseTypeInZeroethCollection(int scoreType) {
  // The whole event has one fixed key, the same one that PoolOf returns for the event basis.
  m_responses.SetScoreType(ResponseBasis_Event, EventCorrectResponses::kWholeEventKey, scoreType);
}

void QVEvent::LinkCorrectResponse(int basisType, int key, const QVResponse* response) {
  if (response) m_responses.Link(basisType, key, response->GetID());
}

void QVEvent::RemoveQualifyingCorrectResponse(int basisType, int key, const QVResponse* response) {
  if (response) m_responses.Unlink(basisType, key, response->GetID());
}

bool QVEvent::IsCorrectResponse(int basisType, int key, int responseId) const {
  return m_responses.IsLinked(basisType, key, responseId);
}

// Gives the keys to which responses can be linked under a basis, in the order of the list or tag
// set. The pool is empty for a list or tag basis the event does not use, and when the list or set
// cannot be found. The event basis gives its single key.
std::vector<int> QVEvent::PoolOf(int basis) const {
  std::vector<int> pool;
  const QVExperiment* experiment = GetOwnerExperiment();
  // Without an experiment nothing can be looked up, and even the event basis gets an empty pool.
  if (!experiment) return pool;
  if (basis == ResponseBasis_ListItem && IsListEvent()) {
    if (const auto* list = dynamic_cast<const QVStimList*>(experiment->GetStimListIfacePtr(m_stimListId)))
      pool = list->ItemIdsInOrder();
  } else if (basis == ResponseBasis_Tag && IsUsingResponsesBasedOnTags()) {
    if (auto* set = dynamic_cast<QVTagSet*>(experiment->FindElement(QVElementType_TagSet, m_responsesTagSetId))) {
      QVUsedElements& tags = set->GetCollectionOfUsedTags_deprecated();
      pool.reserve(tags.GetCount());
      for (int i = 0; i < tags.GetCount(); ++i) pool.push_back(tags.GetIDAt(i));
    }
  } else if (basis == ResponseBasis_Event) {
    pool.push_back(EventCorrectResponses::kWholeEventKey);
  }
  return pool;
}

void QVEvent::RefreshAndPruneResponsesIfTheyArePoolBased() {
  // Both bases are pruned, not just the current one. For one that is not in use PoolOf gives an
  // empty pool, so Prune is told that no keys remain there. The event basis is left out because
  // its key is constant.
  m_responses.Prune(ResponseBasis_ListItem, PoolOf(ResponseBasis_ListItem));
  m_responses.Prune(ResponseBasis_Tag, PoolOf(ResponseBasis_Tag));
}

std::vector<std::shared_ptr<const ScoreTypeAndChosenResponsesForGUI>> QVEvent::GetSummaryInformationForEventEditorGUI()
    const {
  const int basis = GetResponsesBasis();
  return m_responses.Summaries(basis, PoolOf(basis));
}

bool QVEvent::CorrectResponseProblemsExistThatMeritWarningTheUser(wxString& text) const {
  const int basis = GetResponsesBasis();
  // The caller's text is changed only when there is a problem to report.
  if (!m_responses.HasItemsWithoutChosenResponses(basis, PoolOf(basis))) return false;
  text = basis == ResponseBasis_Event
             ? wxString("The event expects one of the chosen responses, but no response is chosen.")
             : wxString("Some items expect one of the chosen responses, but no response is chosen for them.");
  return true;
}

void QVEvent::CleanUpResponseSettingsToPreventFreezingAtRuntime() {
  const int basis = GetResponsesBasis();
  // Uses the same basis and pool as the warning check, so both look at the same items.
  m_responses.RevertItemsWithoutChosenResponses(basis, PoolOf(basis));
}

void QVEvent::ConfigureSelfForPreview(const QuorvelSDK::QVSdkEventSettings& settings) {
  // This replaces the event's own settings, so call it on a temporary copy if the original has to
  // keep them.
  m_settings = settings;
  m_record = false;
}

void QVEvent::ConfigureFakeBackdropEventForNonVisualTypedEventPreview(const QuorvelSDK::QVSdkEventSettings& backdrop,
                                                                     int previewedPlugInId) {
  m_settings = backdrop;
  m_backdropFor = previewedPlugInId;
  // The list and files of the event are dropped so that they do not mix with the backdrop's
  // settings. Ending immediately is the only end flag left on.
  m_stimListId = kNoList;
  m_stimFiles.reset();
  AcceptEndEventSettings(true, false, false, false);
  m_record = false;
}

void QVEvent::WriteCoreFields(QDataStream& out) const {
  // The four values after the base fields keep the places of the first format. A limit taken from
  // a variable appears there as kNoTimeLimit; its kind and variable id follow in the added fields.
  QVElement::WriteCoreFields(out);
  // The text and picture of the first format live in the settings now.
  out << qint32(GetPlugInID()) << QString() << QString() << qint32(GetTimeLimitMs());
}

void QVEvent::ReadCoreFields(QDataStream& in) {
  using namespace StreamReading;
  QVElement::ReadCoreFields(in);
  // This replaces the whole settings object, so it must come before the text and picture are put
  // into it.
  m_settings = QuorvelSDK::QVSdkEventSettings(ReadInt(in, kRecord));
  const wxString text = ReadString(in, kRecord);
  const wxString picture = ReadString(in, kRecord);
  // Records written by WriteCoreFields have both texts empty, and skipping them avoids storing
  // empty settings.
  if (!text.empty()) SetText(text);
  if (!picture.empty()) SetPicturePath(picture);
  // This sets the end flags as well. If the record is longer, ReadAddedFields overwrites them with
  // the stored ones.
  SetTimeLimitMs(ReadInt(in, kRecord));
}

void QVEvent::WriteAddedFields(QDataStream& out) const {
  // The order of these writes is the record layout, and ReadAddedFields must follow it step by
  // step. A new field belongs at the end, behind a check for more data, so that records without it
  // can still be read.
  QVElement::WriteAddedFields(out);
  m_tags.WriteTo(out);
  m_responses.WriteLinks(out);
  WriteSettings(out, m_settings);
  out << qint32(m_stimListId) << qint32(GetStimFiles().size());
  for (const wxString& file : GetStimFiles()) WriteText(out, file);
  out << m_endImmediately << m_endOnAnyResponse << m_endOnCorrectResponse << m_endOnTimeLimit << m_delayFeedback
      << m_record << m_resetTimer << qint32(m_limitKind) << qint32(m_fixedLimitMs) << qint32(m_limitVariableId)
      << m_clickAllowed << quint32(m_clickableResponseId) << qint32(m_responsesTagSetId);
  // Score types stand well behind the links in the record, so ReadAddedFields fills m_responses in
  // two separate steps.
  m_responses.WriteScoreTypes(out);
  m_feedback.WriteTo(out);
}

void QVEvent::ReadAddedFields(QDataStream& in) {
  using namespace StreamReading;
  QVElement::ReadAddedFields(in);
  // Throws if the record links elements of a type other than the one m_tags holds.
  ReadLinks(in, m_tags);
  // Events stored before correct responses existed end here.
  if (!HasMore(in)) return;
  m_responses.ReadLinks(in);
  // And before plug-in settings, end and input settings.
  if (!HasMore(in)) return;
  // Replaces all that ReadCoreFields put into the settings, including a text or picture found in
  // the first-format places.
  m_settings = ReadSettings(in);
  m_stimListId = ReadInt(in, kRecord);
  // The value kNoList itself is valid and means no list; only lower values are refused.
  if (m_stimListId < kNoList) throw QuorvelSDK::QVException(wxString::Format("a bad list id in %s", kRecord));
  // Cleared first, so that a count of 0 does not leave files from an earlier state. Null then
  // stands for no files.
  m_stimFiles.reset();
  // Each file name takes at least its length word.
  const qint32 files = ReadCount(in, 4, kRecord);
  if (files > 0) {
    m_stimFiles = std::make_unique<std::vector<wxString>>();
    for (qint32 i = 0; i < files; ++i) m_stimFiles->push_back(ReadString(in, kRecord));
  }
  m_endImmediately = ReadBool(in, kRecord);
  m_endOnAnyResponse = ReadBool(in, kRecord);
  m_endOnCorrectResponse = ReadBool(in, kRecord);
  m_endOnTimeLimit = ReadBool(in, kRecord);
  m_delayFeedback = ReadBool(in, kRecord);
  m_record = ReadBool(in, kRecord);
  m_resetTimer = ReadBool(in, kRecord);
  m_limitKind = ReadInt(in, kRecord);
  // A third value would be neither fixed nor variable: GetTimeLimitMs would report no limit, and
  // IsUsing would deny the use of the variable.
  if (m_limitKind != TimeLimit_Fixed && m_limitKind != TimeLimit_Variable)
    throw QuorvelSDK::QVException(wxString::Format("an unknown time-limit kind in %s", kRecord));
  m_fixedLimitMs = ReadInt(in, kRecord);
  m_limitVariableId = ReadInt(in, kRecord);
  m_clickAllowed = ReadBool(in, kRecord);
  m_clickableResponseId = ReadUnsigned(in, kRecord);
  m_responsesTagSetId = ReadInt(in, kRecord);
  m_responses.ReadScoreTypes(in);
  // Events stored before feedback was kept end here.
  if (HasMore(in)) m_feedback.ReadFrom(in, GetOwnerExperiment());
}

void QVEvent::CommunicateFileListToRuntime(QVUsedStimuliFiles& files, bool) const {
  for (const wxString& file : GetStimFiles()) files.AddStimulusFile(file, GetPlugInID());
}

const std::vector<wxString>& QVEvent::GetStimFiles() const {
  // A shared empty list gives callers a valid reference when there are no files. A reference to
  // the event's own list ends once other settings are taken over or the record is read again.
  static const std::vector<wxString> kNone;
  return m_stimFiles ? *m_stimFiles : kNone;
}

}  // namespace Quorvel
