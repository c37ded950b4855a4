/*
 * Turns the tag sets, stimulus lists and trial variables of a JSON description into elements of an
 * experiment, and describes such elements as JSON again. Reading goes in that order because list
 * items name tags that must already be in the experiment. Bad input throws a DescriptionError that
 * names the place, and elements inserted before that point stay in the experiment. The describing
 * functions write the same keys the readers accept, and ReadElementTags and DescribeElementTags do
 * the same for tag links.
 */
#include "DescriptionLists.h"

#include "QVExperiment.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVTrialVariable.h"
#include "QtWxStrings.h"

#include <QJsonArray>
#include <QSet>

#include <cmath>
#include <limits>
#include <map>

using namespace Quorvel;

namespace {

std::string Text(const QString& text) { return text.toStdString(); }

// Never returns, so code after a failed check can rely on the value being good.
[[noreturn]] void Refuse(const std::string& where, const std::string& why) { throw DescriptionError(where + " " + why); }

// One object of these keys, refusing keys it does not know.
class Object {
 public:
  Object(const QJsonValue& value, std::string where, std::initializer_list<const char*> allowed)
      : m_where(std::move(where)) {
    // The place is read from m_where because the parameter has already been moved from.
    if (!value.isObject()) Refuse(m_where, "must be an object");
    m_object = value.toObject();
    QSet<QString> known;
    for (const char* key : allowed) known.insert(key);
    for (auto it = m_object.begin(); it != m_object.end(); ++it)
      if (!known.contains(it.key())) Refuse(m_where, "has the unknown key \"" + Text(it.key()) + "\"");
  }
  const std::string& Where() const { return m_where; }
  bool Has(const char* key) const { return m_object.contains(key); }
  QJsonValue Value(const char* key) const { return m_object.value(key); }
  // A missing name, a name that is no string and an empty one are all refused alike.
  QString Name() const {
    const QJsonValue value = m_object.value("name");
    if (!value.isString() || value.toString().isEmpty()) Refuse(m_where, "needs a non-empty \"name\"");
    return value.toString();
  }
  // The fallback stands in only for an absent key. A key that is there with null is refused, since
  // null is not a number.
  int Integer(const char* key, int lowest, int highest, int fallback) const {
    if (!Has(key)) return fallback;
    return WholeNumber(m_object.value(key), m_where + " \"" + key + "\"", lowest, highest);
  }
  // An absent flag means false; 0 and 1 are refused, since only true and false count.
  bool Flag(const char* key) const {
    if (!Has(key)) return false;
    if (!m_object.value(key).isBool()) Refuse(m_where, std::string("needs \"") + key + "\" as true or false");
    return m_object.value(key).toBool();
  }
  // An absent key gives an empty list, so callers can loop without asking first.
  QJsonArray List(const char* key) const {
    if (!Has(key)) return {};
    if (!m_object.value(key).isArray()) Refuse(m_where, std::string("needs \"") + key + "\" as a list");
    return m_object.value(key).toArray();
  }

  static int WholeNumber(const QJsonValue& value, const std::string& what, int lowest, int highest) {
    const double number = value.toDouble();
    if (!value.isDouble() || std::floor(number) != number || number < lowest || number > highest)
      throw DescriptionError(what + " must be a whole number from " + std::to_string(lowest) + " to " +
                             std::to_string(highest));
    return static_cast<int>(number);
  }

 private:
  QJsonObject m_object;
  std::string m_where;
};

// Counts from 1 for the reader of the message, so index 0 of the tag sets becomes "tag set 1".
std::string Where(const char* kind, int index) { return std::string(kind) + " " + std::to_string(index + 1); }

// Finds a tag by its set's name and its own together, going through all tags and returning the
// first match or null. Tags without a parent set are passed over, so callers may use the parent of
// a found tag without checking it.
QVTag* TagNamed(QVExperiment& experiment, const QString& longName) {
  const wxString name = ToWx(longName);
  for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(QVElementType_Tag)) {
    auto* tag = static_cast<QVTag*>(element);
    if (tag->GetParentTagset_CallerMustCheckForNull() && tag->GetLongName_PrependsTagSetNameToTag() == name)
      return tag;
  }
  return nullptr;
}

// Creates one set per entry, in the order given. Names are compared exactly and only within this
// description, not with sets the experiment already holds.
void ReadTagSets(const QJsonArray& sets, QVExperiment& experiment) {
  std::map<QString, bool> names;
  for (int i = 0; i < sets.size(); ++i) {
    const Object entry(sets[i], Where("tag set", i), {"name", "context", "tags"});
    const QString name = entry.Name();
    if (!names.emplace(name, true).second) Refuse(entry.Where(), "repeats the tag set name \"" + Text(name) + "\"");
    auto* set = new QVTagSet(&experiment);
    set->SetName(ToWx(name));
    // Limiting the number to 0 or 1 comes before the cast, which would itself accept any number.
    // Without the key the context is 0.
    set->SetContext(static_cast<QVTagSet::TagsetContext>(entry.Integer("context", 0, 1, 0)));
    experiment.GetElementsOfType(QVElementType_TagSet)->InsertElement(set, -1);
    // Started afresh for each set, so two sets may hold a tag of the same name but one set may not
    // repeat it.
    std::map<QString, bool> tagNames;
    for (const QJsonValue& tag : entry.List("tags")) {
      if (!tag.isString() || tag.toString().isEmpty()) Refuse(entry.Where(), "needs \"tags\" as a list of names");
      if (!tagNames.emplace(tag.toString(), true).second)
        Refuse(entry.Where(), "repeats the tag \"" + Text(tag.toString()) + "\"");
      set->AddTag(ToWx(tag.toString()), -1);
    }
  }
}

// Decides how items are added: these kinds go through AddFileItem, all others through AddTextItem.
bool IsFileKind(int kind) { return kind == 300 || kind == 311 || kind == 320; }

// Creates each list, then its items with their tags, then its sublists. Tag sets must have been
// read before this, or the items' tags would be refused as unknown.
void ReadStimulusLists(const QJsonArray& lists, QVExperiment& experiment) {
  std::map<QString, bool> names;
  for (int i = 0; i < lists.size(); ++i) {
    const Object entry(lists[i], Where("stimulus list", i), {"name", "kind", "items", "sublists"});
    const QString name = entry.Name();
    if (!names.emplace(name, true).second) Refuse(entry.Where(), "repeats the list name \"" + Text(name) + "\"");
    const int kind = entry.Integer("kind", 0, std::numeric_limits<int>::max(), 330);
    auto* list = new QVStimList(&experiment, kind);
    list->SetName(ToWx(name));
    // The list itself tells whether its kind is known, so it has to be built first. It is not yet
    // in the experiment, so it is deleted here before the refusal throws.
    if (!list->HasValidPluginID()) {
      delete list;
      Refuse(entry.Where(), "has the unknown kind " + std::to_string(kind));
    }
    experiment.GetElementsOfType(QVElementType_StimList)->InsertElement(list, -1);
    const QJsonArray items = entry.List("items");
    for (int k = 0; k < items.size(); ++k) {
      QJsonValue item = items[k];
      // Undefined stands for "no tags given". It differs from null, so an item with "tags": null
      // still reaches ReadElementTags and is refused there.
      QJsonValue tags(QJsonValue::Undefined);
      const std::string where = entry.Where() + " item " + std::to_string(k + 1);
      // An item is either plain text such as "cat" or an object such as {"item": "cat", "tags":
      // ["Set: Tag"]}. The object form is unpacked here so that the code below handles both alike.
      if (item.isObject()) {
        const Object withTags(item, where, {"item", "tags"});
        item = withTags.Value("item");
        tags = withTags.Value("tags");
      }
      if (!item.isString()) Refuse(where, "must be a text, a path or an object with \"item\"");
      const int id = IsFileKind(kind) ? list->AddFileItem(ToWx(item.toString())) : list->AddTextItem(ToWx(item.toString()));
      // Tags are gathered and checked in a collection of their own first, then linked to the item
      // through the ID it got when added.
      QVUsedElements itemTags(&experiment, QVElementType_Tag);
      if (!tags.isUndefined()) ReadElementTags(tags, where, QVTagSet::TagsetContext_EventOrListItem, experiment, itemTags);
      for (int t = 0; t < itemTags.GetCount(); ++t) list->TagListItemWithThisTag(id, itemTags.GetElementAt(t));
    }
    // Done once all items are in, since a later item can repeat an earlier one.
    list->RecalculateDuplicationCountsOnEachItem(nullptr);
    const QJsonArray sublists = entry.List("sublists");
    for (int k = 0; k < sublists.size(); ++k) {
      const Object sublist(sublists[k], entry.Where() + " sublist " + std::to_string(k + 1), {"name", "share"});
      // The share is required and given in percent but passed on as a fraction: 25 becomes 0.25.
      // An absent key yields an undefined value, which fails the number check.
      const QJsonValue share = sublist.Value("share");
      if (!share.isDouble() || share.toDouble() < 0 || share.toDouble() > 100)
        Refuse(sublist.Where(), "needs \"share\" as a percentage from 0 to 100");
      list->CreateSublist(ToWx(sublist.Name()), share.toDouble() / 100);
    }
  }
}

// Makes a new level of the class that fits the kind; the caller hands it to the variable. A time
// limit is a bare number, while locations and colours are objects with a name. Any kind other than
// the first two is read as a colour, so a further kind needs a branch of its own.
Halvorn::Var::SingleLevel* ReadLevel(const QJsonValue& value, int kind, const std::string& where) {
  if (kind == QVTrialVariable::Kind_TimeLimit) {
    const int ms = Object::WholeNumber(value, where, 0, std::numeric_limits<int>::max());
    return new Halvorn::Var::IntSingleLevel(ms);
  }
  if (kind == QVTrialVariable::Kind_Location) {
    const Object level(value, where, {"name", "x", "y"});
    auto* location = new Halvorn::Var::LocationSingleLevel(0);
    location->SetName(ToWx(level.Name()));
    location->SetX(level.Integer("x", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0));
    location->SetY(level.Integer("y", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0));
    return location;
  }
  const Object level(value, where, {"name", "colour"});
  const QJsonValue text = level.Value("colour");
  const wxColour colour(text.isString() ? ToWx(text.toString()) : wxString());
  // wxColour also understands colour names, so being valid is not enough: "red" fails for want of
  // the '#', and "#fff" because it has 4 characters instead of 7.
  if (!text.isString() || !text.toString().startsWith('#') || text.toString().size() != 7 || !colour.IsOk())
    Refuse(where, "needs \"colour\" as \"#rrggbb\"");
  auto* colourLevel = new Halvorn::Var::ColorSingleLevel(0);
  colourLevel->SetName(ToWx(level.Name()));
  colourLevel->SetColour(colour);
  return colourLevel;
}

// Creates each variable with its levels in the order given, as a location variable when no kind is
// named. The kind is limited to 0 to 2 before ReadLevel chooses by it.
void ReadTrialVariables(const QJsonArray& variables, QVExperiment& experiment) {
  std::map<QString, bool> names;
  for (int i = 0; i < variables.size(); ++i) {
    const Object entry(variables[i], Where("trial variable", i), {"name", "kind", "levels", "order", "save"});
    const QString name = entry.Name();
    if (!names.emplace(name, true).second) Refuse(entry.Where(), "repeats the variable name \"" + Text(name) + "\"");
    const int kind = entry.Integer("kind", 0, 2, QVTrialVariable::Kind_Location);
    auto* variable = new QVTrialVariable(&experiment, kind);
    variable->SetName(ToWx(name));
    experiment.GetElementsOfType(QVElementType_TrialVariable)->InsertElement(variable, -1);
    const QJsonArray levels = entry.List("levels");
    // The place passed along starts the message of a refusal, for instance "trial variable 1 level
    // 2 must be a whole number from 0 to 2147483647" for a time limit of -5.
    for (int k = 0; k < levels.size(); ++k)
      variable->GetVariable()->AddLevel(ReadLevel(levels[k], kind, entry.Where() + " level " + std::to_string(k + 1)));
    variable->GetVariable()->SetLevelSelectionOrder(entry.Integer("order", 0, 3, 0));
    variable->SetSaveToDataFlag(entry.Flag("save"));
  }
}

// A description may leave out a whole part, which then reads as an empty list. A part that is
// there but is no list, null included, is refused.
QJsonArray Array(const QJsonObject& top, const char* key) {
  if (!top.contains(key)) return {};
  if (!top.value(key).isArray()) throw DescriptionError(std::string("\"") + key + "\" must be a list");
  return top.value(key).toArray();
}

}  // namespace

void ReadTagSetsListsAndVariables(const QJsonObject& top, QVExperiment& experiment) {
  ReadTagSets(Array(top, "tag_sets"), experiment);
  ReadStimulusLists(Array(top, "stimulus_lists"), experiment);
  ReadTrialVariables(Array(top, "trial_variables"), experiment);
}

// Resolves "Set: Tag" names to tags and adds them to links, which keeps those added before a
// refusal. The context says what is being tagged, and each tag's set must be meant for the same.
void ReadElementTags(const QJsonValue& names, const std::string& where, int context, QVExperiment& experiment,
                     QVUsedElements& links) {
  if (!names.isArray()) Refuse(where, "needs \"tags\" as a list of \"Set: Tag\" names");
  for (const QJsonValue& name : names.toArray()) {
    if (!name.isString()) Refuse(where, "needs \"tags\" as a list of \"Set: Tag\" names");
    QVTag* tag = TagNamed(experiment, name.toString());
    if (!tag) Refuse(where, "uses the unknown tag \"" + Text(name.toString()) + "\"");
    // The message names what the tag's set is for, the opposite of the context asked for. This
    // works because there are just two contexts; a third would need a different text.
    if (static_cast<int>(tag->GetParentTagset_CallerMustCheckForNull()->m_Context) != context)
      Refuse(where, "uses the tag \"" + Text(name.toString()) + "\" of a set for " +
                        (context == QVTagSet::TagsetContext_Trial ? "events and list items" : "trials"));
    // A false result from AddElement is taken to mean that the tag is already linked.
    if (!links.AddElement(tag, 0)) Refuse(where, "uses the tag \"" + Text(name.toString()) + "\" twice");
  }
}

DescribedValue DescribeTagSets(const QVExperiment& experiment) {
  DescribedValue sets = DescribedValue::Array();
  for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(QVElementType_TagSet)) {
    auto* set = static_cast<QVTagSet*>(element);
    DescribedValue tags = DescribedValue::Array();
    QVUsedElements& used = set->GetCollectionOfUsedTags_deprecated();
    // Positions without an element are skipped. Tags are written by their bare names, since
    // ReadTagSets gets the set's name from the entry around them.
    for (int i = 0; i < used.GetCount(); ++i)
      if (QVElement* tag = used.GetElementAt(i)) tags.Append(QJsonValue(ToQt(tag->GetName())));
    sets.Append(DescribedValue::Object()
                    .Add("name", QJsonValue(ToQt(set->GetName())))
                    .Add("context", QJsonValue(static_cast<int>(set->m_Context)))
                    .Add("tags", tags));
  }
  return sets;
}

DescribedValue DescribeStimulusLists(const QVExperiment& experiment) {
  DescribedValue lists = DescribedValue::Array();
  for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(QVElementType_StimList)) {
    auto* list = static_cast<QVStimList*>(element);
    std::vector<PublicDataSummaryForListItem> summaries;
    list->GuiHelper_GetAllListItems(summaries);
    DescribedValue items = DescribedValue::Array();
    for (const PublicDataSummaryForListItem& summary : summaries) {
      // The path is written if there is one, otherwise the text. The kind written with the list
      // tells the reader which of the two it is.
      const QJsonValue item(ToQt(summary.filePath.empty() ? summary.text : summary.filePath));
      const QVUsedElements tags = list->GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(summary.itemId);
      // Untagged items take the short form and tagged ones the object form, the two that
      // ReadStimulusLists accepts.
      if (tags.GetCount() == 0)
        items.Append(item);
      else
        items.Append(DescribedValue::Object().Add("item", item).Add("tags", DescribeElementTags(tags)));
    }
    DescribedValue sublists = DescribedValue::Array();
    // Shares go back to percent, rounded to two decimals: a third becomes 3333 after rounding and
    // is written as 33.33. Reading that gives 0.3333, so finer differences are lost.
    for (const GuiInfoForSublist& sublist : list->GetAllSublists())
      sublists.Append(DescribedValue::Object()
                          .Add("name", QJsonValue(ToQt(sublist.Name())))
                          .Add("share", QJsonValue(std::round(sublist.share * 10000) / 100)));
    lists.Append(DescribedValue::Object()
                     .Add("name", QJsonValue(ToQt(list->GetName())))
                     .Add("kind", QJsonValue(list->GetFilePlugInID()))
                     .Add("items", items)
                     .Add("sublists", sublists));
  }
  return lists;
}

DescribedValue DescribeTrialVariables(const QVExperiment& experiment) {
  DescribedValue variables = DescribedValue::Array();
  for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(QVElementType_TrialVariable)) {
    auto* variable = static_cast<QVTrialVariable*>(element);
    DescribedValue levels = DescribedValue::Array();
    // The class of each level decides its form, mirroring ReadLevel: a bare number, a named
    // location, or else a named colour.
    for (const Halvorn::Var::SingleLevel* level : variable->GetVariable()->GetValueList()) {
      if (auto* number = dynamic_cast<const Halvorn::Var::IntSingleLevel*>(level))
        levels.Append(QJsonValue(number->GetValue()));
      else if (auto* location = dynamic_cast<const Halvorn::Var::LocationSingleLevel*>(level))
        levels.Append(DescribedValue::Object()
                          .Add("name", QJsonValue(ToQt(level->GetName())))
                          .Add("x", QJsonValue(location->GetX()))
                          .Add("y", QJsonValue(location->GetY())));
      else
        levels.Append(DescribedValue::Object()
                          .Add("name", QJsonValue(ToQt(level->GetName())))
                          .Add("colour", QJsonValue(ToQt(level->GetValueAsText()))));
    }
    variables.Append(DescribedValue::Object()
                         .Add("name", QJsonValue(ToQt(variable->GetName())))
                         .Add("kind", QJsonValue(variable->GetKind()))
                         .Add("levels", levels)
                         .Add("order", QJsonValue(variable->GetVariable()->GetLevelSelectionOrder()))
                         .Add("save", QJsonValue(variable->GetSaveToDataFlag())));
  }
  return variables;
}

// Writes the long names that ReadElementTags looks up. Each link is resolved through its ID in the
// experiment, so a link whose tag is not found is left out, and links without an experiment give
// an empty list.
DescribedValue DescribeElementTags(const QVUsedElements& links) {
  DescribedValue names = DescribedValue::Array();
  const QVExperiment* experiment = links.GetExperiment();
  for (int i = 0; experiment && i < links.GetCount(); ++i)
    if (auto* tag = dynamic_cast<QVTag*>(experiment->FindElement(QVElementType_Tag, links.GetIDAt(i))))
      names.Append(QJsonValue(ToQt(tag->GetLongName_PrependsTagSetNameToTag())));
  return names;
}
