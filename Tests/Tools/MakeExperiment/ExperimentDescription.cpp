#include "ExperimentDescription.h"
#include "DescriptionLists.h"

#include "DescriptionRules.h"

#include "DescriptionResponses.h"

#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVPlugIn.h"
#include "QVTrial.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <limits>
#include <map>

namespace {

using namespace Quorvel;

std::string Text(const QString& text) { return text.toStdString(); }
wxString ToWx(const QString& text) { return wxString::FromUTF8(text.toUtf8().constData()); }

// One object of the description, read with its place named in every refusal.
class Entry {
 public:
  Entry(const QJsonObject& object, std::string where, std::initializer_list<const char*> allowed)
      : m_object(object), m_where(std::move(where)) {
    QSet<QString> known;
    for (const char* key : allowed) known.insert(key);
    for (auto it = m_object.begin(); it != m_object.end(); ++it)
      if (!known.contains(it.key())) Refuse("has the unknown key \"" + Text(it.key()) + "\"");
  }

  bool Has(const char* key) const { return m_object.contains(key); }

  QString String(const char* key) const {
    const QJsonValue value = m_object.value(key);
    if (!value.isString()) Refuse(std::string("needs \"") + key + "\" as a string");
    return value.toString();
  }

  QString Name() const {
    const QString name = String("name");
    if (name.isEmpty()) Refuse("has an empty \"name\"");
    return name;
  }

  int Integer(const char* key, int lowest) const {
    const QJsonValue value = m_object.value(key);
    const double number = value.toDouble();
    if (!value.isDouble() || std::floor(number) != number || number < lowest ||
        number > std::numeric_limits<int>::max())
      Refuse(std::string("needs \"") + key + "\" as a whole number of at least " + std::to_string(lowest));
    return static_cast<int>(number);
  }

  std::vector<QString> Names(const char* key) const {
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

  [[noreturn]] void Refuse(const std::string& why) const { throw DescriptionError(m_where + " " + why); }

 private:
  QJsonObject m_object;
  std::string m_where;
};

std::vector<QJsonObject> Objects(const QJsonObject& top, const char* key) {
  std::vector<QJsonObject> objects;
  if (!top.contains(key)) return objects;
  if (!top.value(key).isArray()) throw DescriptionError(std::string("\"") + key + "\" must be a list");
  for (const QJsonValue& item : top.value(key).toArray()) {
    if (!item.isObject()) throw DescriptionError(std::string("every entry of \"") + key + "\" must be an object");
    objects.push_back(item.toObject());
  }
  return objects;
}

// Elements of one kind by their description name.
template <typename Element>
class ByName {
 public:
  explicit ByName(const char* kind) : m_kind(kind) {}
  void Add(const Entry& entry, const QString& name, Element* element) {
    if (!m_elements.emplace(name, element).second) entry.Refuse("repeats the " + m_kind + " name \"" + Text(name) + "\"");
  }
  Element* Find(const Entry& user, const QString& name) const {
    const auto found = m_elements.find(name);
    if (found == m_elements.end()) user.Refuse("uses the unknown " + m_kind + " \"" + Text(name) + "\"");
    return found->second;
  }

 private:
  std::string m_kind;
  std::map<QString, Element*> m_elements;
};

std::string Where(const char* kind, std::size_t index) { return std::string(kind) + " " + std::to_string(index + 1); }

}  // namespace

void BuildExperimentFromDescription(const QByteArray& json, QVExperiment& experiment) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (document.isNull()) throw DescriptionError("not valid JSON: " + Text(parseError.errorString()));
  if (!document.isObject()) throw DescriptionError("the description must be a JSON object");
  const QJsonObject top = document.object();
  const Entry whole(top, "the description",
                    {"name", "cloud_group", "groups", "blocks", "trials", "events", "tag_sets", "stimulus_lists",
                     "trial_variables", "parameters", "rules", "responses"});
  if (whole.Has("name")) experiment.SetExperimentName(ToWx(whole.String("name")));
  if (whole.Has("cloud_group")) experiment.GetCloudSettings()->SetGroupAssignment(whole.Integer("cloud_group", 1));
  ReadTagSetsListsAndVariables(top, experiment);

  ByName<QVEvent> events("event");
  const std::vector<QJsonObject> eventObjects = Objects(top, "events");
  for (std::size_t i = 0; i < eventObjects.size(); ++i) {
    const Entry entry(eventObjects[i], Where("event", i), {"name", "text", "picture", "time_limit_ms", "tags", "feedback"});
    const QString name = entry.Name();
    if (entry.Has("text") == entry.Has("picture")) entry.Refuse("needs exactly one of \"text\" and \"picture\"");
    auto* event = new QVEvent(&experiment);
    event->SetName(ToWx(name));
    if (entry.Has("text")) {
      event->SetPlugInID(PLUGIN_TEXT_EVENT);
      event->SetText(ToWx(entry.String("text")));
    } else {
      event->SetPlugInID(PLUGIN_PICTURE_EVENT);
      event->SetPicturePath(ToWx(entry.String("picture")));
    }
    if (entry.Has("time_limit_ms")) event->SetTimeLimitMs(entry.Integer("time_limit_ms", 0));
    experiment.GetElementsOfType(QVElementType_Event)->InsertElement(event, -1);
    if (entry.Has("tags")) ReadElementTags(eventObjects[i].value("tags"), Where("event", i), 1, experiment, event->GetTags());
    events.Add(entry, name, event);
  }

  ByName<QVTrial> trials("trial");
  const std::vector<QJsonObject> trialObjects = Objects(top, "trials");
  for (std::size_t i = 0; i < trialObjects.size(); ++i) {
    const Entry entry(trialObjects[i], Where("trial", i), {"name", "events", "tags", "rules"});
    const QString name = entry.Name();
    auto* trial = new QVTrial(&experiment);
    trial->SetName(ToWx(name));
    experiment.GetElementsOfType(QVElementType_Trial)->InsertElement(trial, -1);
    if (entry.Has("tags")) ReadElementTags(trialObjects[i].value("tags"), Where("trial", i), 0, experiment, trial->GetTags());
    trials.Add(entry, name, trial);
    for (const QString& eventName : entry.Names("events"))
      if (!trial->GetEventsUsedByTheTrial().AddElement(events.Find(entry, eventName), 0))
        entry.Refuse("uses the event \"" + Text(eventName) + "\" twice");
  }

  ByName<QVBlock> blocks("block");
  const std::vector<QJsonObject> blockObjects = Objects(top, "blocks");
  for (std::size_t i = 0; i < blockObjects.size(); ++i) {
    const Entry entry(blockObjects[i], Where("block", i), {"name", "trials", "rules"});
    const QString name = entry.Name();
    auto* block = new QVBlock(&experiment);
    block->SetName(ToWx(name));
    experiment.GetElementsOfType(QVElementType_Block)->InsertElement(block, -1);
    blocks.Add(entry, name, block);
    for (const QString& trialName : entry.Names("trials"))
      if (!block->GetTrialsUsedByTheBlock().AddElement(trials.Find(entry, trialName), 0))
        entry.Refuse("uses the trial \"" + Text(trialName) + "\" twice");
  }

  ByName<QVParticipantGroup> groups("group");
  const std::vector<QJsonObject> groupObjects = Objects(top, "groups");
  for (std::size_t i = 0; i < groupObjects.size(); ++i) {
    const Entry entry(groupObjects[i], Where("group", i), {"id", "name", "blocks"});
    const QString name = entry.Name();
    const int id = entry.Integer("id", 1);
    if (experiment.GetGroupElementById(id)) entry.Refuse("repeats the group id " + std::to_string(id));
    auto* group = new QVParticipantGroup(nullptr);
    group->SetOwner(&experiment);
    group->SetID(id);
    group->SetName(ToWx(name));
    experiment.GetElementsOfType(QVElementType_ParticipantGroup)->InsertElement(group, -1);
    groups.Add(entry, name, group);
    for (const QString& blockName : entry.Names("blocks"))
      if (!group->GetBlocksUsedByTheGroup().AddElement(blocks.Find(entry, blockName), 0))
        entry.Refuse("uses the block \"" + Text(blockName) + "\" twice");
  }

  ReadResponsesFromDescription(top, experiment);
  ReadRulesAndParameters(top, experiment);
}
