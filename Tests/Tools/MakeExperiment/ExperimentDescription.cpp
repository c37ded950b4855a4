/*
 * Turns a JSON description into the elements of an experiment, refusing whatever it cannot take
 * over exactly. Entry checks the keys and value types of one JSON object, and the readers below
 * take their values through it. Names become element pointers through NameIndex, for elements the
 * experiment already holds, and through ByName, for those made in this run.
 * BuildExperimentFromDescription therefore works from the bottom up: lists and responses, then
 * events, trials, blocks and groups, with rules and parameters last. Elements go into the
 * experiment as they are read, so a refusal halfway leaves it partly filled and the caller has to
 * discard it.
 */
#include "ExperimentDescription.h"

#include "DescriptionEntry.h"
#include "DescriptionLists.h"
#include "DescriptionResponses.h"
#include "DescriptionRules.h"
#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVResponse.h"
#include "QVStimList.h"
#include "QVTrial.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <limits>

using namespace Quorvel;

namespace description {

// Unknown keys are refused on construction, before any value is read. Without this a misspelt
// optional key would count as absent and its default would be used silently.
Entry::Entry(const QJsonObject& object, std::string where, std::initializer_list<const char*> allowed)
    : m_object(object), m_where(std::move(where)) {
  QSet<QString> known;
  for (const char* key : allowed) known.insert(key);
  for (auto it = m_object.begin(); it != m_object.end(); ++it)
    if (!known.contains(it.key())) Refuse("has the unknown key \"" + Text(it.key()) + "\"");
}

// A missing key yields an undefined value, which is not a string, so it is refused like a wrong
// type. Callers ask for optional keys with Has or HasValue first. The empty string passes here;
// only Name refuses it.
QString Entry::String(const char* key) const {
  const QJsonValue value = m_object.value(key);
  if (!value.isString()) Refuse(std::string("needs \"") + key + "\" as a string");
  return value.toString();
}

QString Entry::Name() const {
  const QString name = String("name");
  if (name.isEmpty()) Refuse("has an empty \"name\"");
  return name;
}

// Takes JSON numbers from lowest up to the largest int. 1.5 fails because its floor is 1, and -5
// fails where lowest is 0.
int Entry::Integer(const char* key, int lowest) const {
  const QJsonValue value = m_object.value(key);
  const double number = value.toDouble();
  if (!value.isDouble() || std::floor(number) != number || number < lowest ||
      number > std::numeric_limits<int>::max())
    Refuse(std::string("needs \"") + key + "\" as a whole number of at least " + std::to_string(lowest));
  return static_cast<int>(number);
}

bool Entry::Flag(const char* key) const {
  const QJsonValue value = m_object.value(key);
  if (!value.isBool()) Refuse(std::string("needs \"") + key + "\" as true or false");
  return value.toBool();
}

// An absent key gives an empty list. Order and repeats are kept; the callers that forbid repeats
// find them when they add the elements.
std::vector<QString> Entry::Names(const char* key) const {
  std::vector<QString> names;
  if (!Has(key)) return names;
  const QJsonValue value = m_object.value(key);
  if (!value.isArray()) Refuse(std::string("needs \"") + key + "\" as a list of names");
  for (const QJsonValue& item : value.toArray()) {
    if (!item.isString()) Refuse(std::string("needs \"") + key + "\" as a list of names");
    names.push_back(item.toString());
  }
  return names;
}

std::vector<QJsonObject> Entry::Objects(const char* key) const {
  std::vector<QJsonObject> objects;
  if (!Has(key)) return objects;
  if (!m_object.value(key).isArray()) Refuse(std::string("needs \"") + key + "\" as a list");
  for (const QJsonValue& item : m_object.value(key).toArray()) {
    if (!item.isObject()) Refuse(std::string("needs every entry of \"") + key + "\" to be an object");
    objects.push_back(item.toObject());
  }
  return objects;
}

// Takes a snapshot of the elements held at this moment. One inserted later is not found, so build
// the index after its elements have been read.
NameIndex::NameIndex(const QVExperiment& experiment, int elementType) {
  for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(elementType))
    m_elements.emplace(element->GetName(), element);
}

Minimal_QVElement* NameIndex::Find(const wxString& name) const {
  const auto found = m_elements.find(name);
  return found == m_elements.end() ? nullptr : found->second;
}

}  // namespace description

namespace {

using namespace description;

// As the lowest value for Entry::Integer this lets every int through, negative codes included,
// while fractions and numbers beyond int are still refused.
constexpr int kAnyInteger = std::numeric_limits<int>::min();

// Names the element and puts it into the collection for its own type. The elements keep the order
// of the description, which the tests rely on when they fetch them by index.
template <typename Element>
Element* Insert(QVExperiment& experiment, Element* element, const QString& name) {
  element->SetName(ToWx(name));
  experiment.GetElementsOfType(element->GetElementType())->InsertElement(element, -1);
  return element;
}

// An element the experiment already holds, by name.
template <typename Element>
Element* Named(const Entry& user, const NameIndex& elements, const QString& name, const char* kind) {
  // The cast of a null pointer is null too, so one check covers both an unknown name and an
  // element of another type.
  auto* element = dynamic_cast<Element*>(elements.Find(ToWx(name)));
  if (!element) user.Refuse(std::string("uses the unknown ") + kind + " \"" + Text(name) + "\"");
  return element;
}

// Every key here is optional, and an absent one leaves the experiment's own setting as it was.
void ReadTopSettings(const Entry& whole, QVExperiment& experiment) {
  if (whole.Has("name")) experiment.SetExperimentName(ToWx(whole.String("name")));
  if (whole.Has("cloud_group")) experiment.GetCloudSettings()->SetGroupAssignment(whole.Integer("cloud_group", 1));
  if (whole.HasValue("locked")) experiment.SetLocked(true, ToWx(whole.String("locked")));
  if (whole.Has("metadata")) {
    if (!whole.Value("metadata").isArray()) whole.Refuse("needs \"metadata\" as a list of [name, value] pairs");
    for (const QJsonValue& pair : whole.Value("metadata").toArray()) {
      const QJsonArray entry = pair.toArray();
      // toArray gives an empty array for a value that is no array, and the size is tested before
      // entry[0] and entry[1] are touched. Pairs are appended, so one name may occur several
      // times.
      if (!pair.isArray() || entry.size() != 2 || !entry[0].isString() || !entry[1].isString())
        whole.Refuse("needs \"metadata\" as a list of [name, value] pairs");
      experiment.GetMetadata().Append(ToWx(entry[0].toString()), ToWx(entry[1].toString()));
    }
  }
  if (whole.Has("background")) {
    const QString colour = whole.String("background");
    // wxColour also understands colour names, so the form is checked first: "red" and "#fff" are
    // refused, "#10A0ff" passes.
    if (!QRegularExpression("^#[0-9a-fA-F]{6}$").match(colour).hasMatch())
      whole.Refuse("needs \"background\" as a colour \"#rrggbb\"");
    experiment.SetBackgroundColour(wxColour(ToWx(colour)));
  }
  if (whole.Has("eye_tracker_calibration")) experiment.SetUsesEyeTrackerCalibration(whole.Flag("eye_tracker_calibration"));
}

// What events name: the lists and responses, all read before the events.
struct EventReferences {
  explicit EventReferences(const QVExperiment& experiment)
      : lists(experiment, QVElementType_StimList), responses(experiment, QVElementType_Response) {}
  NameIndex lists;
  NameIndex responses;
};

// Finds the plug-in first, then sets the content. An explicit "plug_in" wins; otherwise text,
// picture and list are tried in that order. A picture with "plug_in" 320 gets 320, while an event
// with only a list takes the plug-in of that list.
void ReadEvent(const Entry& entry, const EventReferences& references, QVEvent& event) {
  // An empty string counts as no text, because a written description spells out "picture": "" for
  // a text event. Likewise it writes null for a missing list or time limit, hence HasValue instead
  // of Has.
  const bool text = entry.HasValue("text") && !entry.String("text").isEmpty();
  const bool picture = entry.HasValue("picture") && !entry.String("picture").isEmpty();
  if (text && picture && !entry.HasValue("plug_in")) entry.Refuse("needs \"plug_in\" with both \"text\" and \"picture\"");
  QVStimList* list = nullptr;
  if (entry.HasValue("list")) list = Named<QVStimList>(entry, references.lists, entry.String("list"), "stimulus list");
  int plugIn = text ? EventPlugIn_Text : picture ? EventPlugIn_Picture : list ? list->GetFilePlugInID() : -1;
  // With a lowest value of 1 the description can never supply -1 itself, so -1 below means that
  // nothing chose a plug-in.
  if (entry.HasValue("plug_in")) plugIn = entry.Integer("plug_in", 1);
  if (plugIn == -1) entry.Refuse("needs one of \"text\", \"picture\", \"list\" and \"plug_in\"");
  event.SetPlugInID(plugIn);
  if (text) event.SetText(ToWx(entry.String("text")));
  if (picture) event.SetPicturePath(ToWx(entry.String("picture")));
  if (list) event.SetStimListID(list->GetID());
  // A limit of 0 is stored as a limit; leaving the key out means the event has none.
  if (entry.HasValue("time_limit_ms")) event.SetTimeLimitMs(entry.Integer("time_limit_ms", 0));
  const std::vector<QString> correct = entry.Names("correct_responses");
  for (const QString& name : correct)
    event.LinkCorrectResponse(ResponseBasis_Event, EventCorrectResponses::kWholeEventKey,
                              Named<QVResponse>(entry, references.responses, name, "response"));
  // Set only when responses were linked, so an event without any keeps its own score type.
  if (!correct.empty()) event.EditorRequestingSetResponseTypeInZeroethCollection(ScoreType_ChosenResponses);
}

void ReadListAccess(const Entry& entry, QVTrial& trial) {
  const QJsonArray access = entry.Value("list_access").toArray();
  // -99 stands for unusable input: a wrong length or an entry that is no whole number. It matches
  // no shuffle code and lies below the access range, so the check below refuses it. [61, 2]
  // passes, [0, 1, 2] becomes -99 twice, and [0, 3] fails on the access.
  const int when = access.size() == 2 ? access[0].toInt(-99) : -99;
  const int type = access.size() == 2 ? access[1].toInt(-99) : -99;
  if (!entry.Value("list_access").isArray() || (when != 0 && when != 61 && when != 62 && when != 63) ||
      type < ListAccess_Paired || type > ListAccess_Crossed)
    entry.Refuse("needs \"list_access\" as [when to shuffle 0, 61, 62 or 63, access 0, 1 or 2]");
  trial.SetListAccessConfiguration(when, type);
}

// A randomisation code as given; the flag is on for any but -1.
void ReadRandomization(const Entry& entry, const char* key, QVElement& element) {
  // An absent key leaves both the code and the flag of the element alone.
  if (!entry.Has(key)) return;
  const int code = entry.Integer(key, kAnyInteger);
  element.SetWhenToRandomizeParam(code);
  element.SetRandomizationFlag(code != WhenToRandomize_Unset);
}

}  // namespace

void BuildExperimentFromDescription(const QByteArray& json, QVExperiment& experiment) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  // A failed parse gives a null document. Valid JSON such as [1, 2] gets past this and is refused
  // by the next check.
  if (document.isNull()) throw DescriptionError("not valid JSON: " + Text(parseError.errorString()));
  if (!document.isObject()) throw DescriptionError("the description must be a JSON object");
  const QJsonObject top = document.object();
  // Also lists the keys that other readers take from top, since Entry refuses any key it is not
  // told about.
  const Entry whole(top, "the description",
                    {"name", "cloud_group", "groups", "blocks", "trials", "events", "locked", "metadata",
                     "tag_sets", "stimulus_lists", "trial_variables", "parameters", "responses", "input_devices",
                     "rules", "background", "eye_tracker_calibration"});
  ReadTopSettings(whole, experiment);
  // What the elements below refer to by name comes first.
  ReadTagSetsListsAndVariables(top, experiment);
  ReadResponsesFromDescription(top, experiment);
  if (whole.Has("input_devices")) experiment.SetInputPluginIDsInUse(ReadInputDevicesFromDescription(top));

  // Must follow the reading of lists and responses, as the two indexes only know what is in the
  // experiment now.
  const EventReferences references(experiment);
  // Collects the events by name for the trials below, as trials and blocks do for the next level.
  // The order of the keys in the JSON text does not matter, only the order of these loops.
  ByName<QVEvent> events("event");
  const std::vector<QJsonObject> eventObjects = whole.Objects("events");
  for (std::size_t i = 0; i < eventObjects.size(); ++i) {
    const Entry entry(eventObjects[i], Where("event", i),
                      {"name", "text", "picture", "time_limit_ms", "plug_in", "list", "tags", "correct_responses",
                       "feedback"});
    const QString name = entry.Name();
    auto* event = Insert(experiment, new QVEvent(&experiment), name);
    // Events pass 1 here and trials pass 0, the same numbers the test fixture gives as "context"
    // for the tag set used on an event and the one used on a trial.
    if (entry.Has("tags")) ReadElementTags(eventObjects[i].value("tags"), Where("event", i), 1, experiment, event->GetTags());
    events.Add(entry, name, event);
    ReadEvent(entry, references, *event);
  }

  ByName<QVTrial> trials("trial");
  const std::vector<QJsonObject> trialObjects = whole.Objects("trials");
  for (std::size_t i = 0; i < trialObjects.size(); ++i) {
    const Entry entry(trialObjects[i], Where("trial", i),
                      {"name", "events", "tags", "rules", "randomize_events", "list_access"});
    const QString name = entry.Name();
    auto* trial = Insert(experiment, new QVTrial(&experiment), name);
    if (entry.Has("tags")) ReadElementTags(trialObjects[i].value("tags"), Where("trial", i), 0, experiment, trial->GetTags());
    trials.Add(entry, name, trial);
    // Adds the events in the listed order. AddElement answers false for an element that is already
    // there, which is how a repeat is noticed.
    for (const QString& eventName : entry.Names("events"))
      if (!trial->GetEventsUsedByTheTrial().AddElement(events.Find(entry, eventName), 0))
        entry.Refuse("uses the event \"" + Text(eventName) + "\" twice");
    ReadRandomization(entry, "randomize_events", *trial);
    if (entry.Has("list_access")) ReadListAccess(entry, *trial);
  }

  ByName<QVBlock> blocks("block");
  const std::vector<QJsonObject> blockObjects = whole.Objects("blocks");
  for (std::size_t i = 0; i < blockObjects.size(); ++i) {
    const Entry entry(blockObjects[i], Where("block", i),
                      {"name", "trials", "rules", "randomize", "looping", "loop_count"});
    const QString name = entry.Name();
    auto* block = Insert(experiment, new QVBlock(&experiment), name);
    blocks.Add(entry, name, block);
    for (const QString& trialName : entry.Names("trials"))
      if (!block->GetTrialsUsedByTheBlock().AddElement(trials.Find(entry, trialName), 0))
        entry.Refuse("uses the trial \"" + Text(trialName) + "\" twice");
    ReadRandomization(entry, "randomize", *block);
    // Any whole number is taken over unchecked against the known codes, so -1 passes and 81.5 is
    // refused.
    if (entry.Has("looping")) block->m_LoopingCode = entry.Integer("looping", kAnyInteger);
    if (entry.Has("loop_count")) block->m_LoopCount = entry.Integer("loop_count", kAnyInteger);
  }

  ByName<QVParticipantGroup> groups("group");
  const std::vector<QJsonObject> groupObjects = whole.Objects("groups");
  for (std::size_t i = 0; i < groupObjects.size(); ++i) {
    const Entry entry(groupObjects[i], Where("group", i), {"id", "name", "blocks", "run_all_blocks"});
    const QString name = entry.Name();
    const int id = entry.Integer("id", 1);
    // Looks among the groups inserted so far, so of two groups with id 2 the second is refused.
    if (experiment.GetGroupElementById(id)) entry.Refuse("repeats the group id " + std::to_string(id));
    auto* group = new QVParticipantGroup(nullptr);
    group->SetOwner(&experiment);
    // The id comes from the description and has to be set before Insert, so that the check above
    // finds this group when the next one is read.
    group->SetID(id);
    Insert(experiment, group, name);
    groups.Add(entry, name, group);
    for (const QString& blockName : entry.Names("blocks"))
      if (!group->GetBlocksUsedByTheGroup().AddElement(blocks.Find(entry, blockName), 0))
        entry.Refuse("uses the block \"" + Text(blockName) + "\" twice");
    if (entry.Has("run_all_blocks")) group->m_RunAllBlocks = entry.Flag("run_all_blocks");
  }

  // Comes last because it works on elements that must already exist: the "rules" of trials and
  // blocks and the "feedback" of events are allowed above but not read there.
  ReadRulesAndParameters(top, experiment);
}
