/*
 * Reads parameters, rules and event feedback from a JSON description into an experiment, and
 * describes them back with the same keys. Each object is wrapped in a Fields, which refuses
 * unknown keys and wrong types with a message saying where they stand. Parameters come first, then
 * rules with their criteria and actions, and only then the links from blocks and trials to rules
 * and the feedback of events. Those last steps look elements up by name, so the blocks, trials,
 * events and responses must already be in the experiment. Rules and feedback share the reading and
 * describing of actions.
 */
#include "DescriptionRules.h"

#include "DescriptionEntry.h"
#include "ExperimentDescription.h"

#include "QVActionList.h"
#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVRule.h"
#include "QVTrial.h"
#include "QtWxStrings.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

using namespace Quorvel;

namespace {

// One object of the description, its keys checked against those allowed.
class Fields {
 public:
  // The place is stored before the body runs, so Refuse can already name it from here. A check
  // against the allowed keys makes a misspelt key an error instead of a silently used default.
  Fields(const QJsonValue& value, std::string where, const std::vector<const char*>& allowed)
      : m_where(std::move(where)) {
    if (!value.isObject()) Refuse("must be an object");
    m_object = value.toObject();
    for (auto it = m_object.begin(); it != m_object.end(); ++it) {
      bool known = false;
      for (const char* key : allowed) known = known || it.key() == key;
      if (!known) Refuse("has the unknown key \"" + it.key().toStdString() + "\"");
    }
  }

  // A null value counts as missing. DescribeParameters relies on this: it writes an unset limit as
  // null, which then reads back as no limit.
  bool Has(const char* key) const { return m_object.contains(key) && !m_object.value(key).isNull(); }
  QJsonValue Value(const char* key) const { return m_object.value(key); }
  const std::string& Where() const { return m_where; }

  // A missing key gives the fallback, but a value of the wrong type is refused, never replaced.
  // JSON has one number type, so 3.0 passes as 3 while 3.5 is refused. The range is checked before
  // the cast, which would be undefined for a number too large for an int.
  int Integer(const char* key, int fallback) const {
    if (!Has(key)) return fallback;
    const QJsonValue value = m_object.value(key);
    const double number = value.toDouble();
    if (!value.isDouble() || std::floor(number) != number || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
      Refuse(std::string("needs \"") + key + "\" as a whole number");
    return static_cast<int>(number);
  }

  // Takes JSON true and false only; 0 and 1 are refused.
  bool Flag(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    if (!m_object.value(key).isBool()) Refuse(std::string("needs \"") + key + "\" as true or false");
    return m_object.value(key).toBool();
  }

  wxString Text(const char* key, const wxString& fallback) const {
    if (!Has(key)) return fallback;
    if (!m_object.value(key).isString()) Refuse(std::string("needs \"") + key + "\" as a string");
    return ToWx(m_object.value(key).toString());
  }

  // A missing or null list reads as an empty one, so callers can loop over the result without
  // asking first.
  QJsonArray List(const char* key) const {
    if (!Has(key)) return QJsonArray();
    if (!m_object.value(key).isArray()) Refuse(std::string("needs \"") + key + "\" as a list");
    return m_object.value(key).toArray();
  }

  // Puts the place in front of the reason, giving for example "rule 2 needs a "name" no other rule
  // has".
  [[noreturn]] void Refuse(const std::string& why) const { throw DescriptionError(m_where + " " + why); }

 private:
  QJsonObject m_object;
  std::string m_where;
};

// Index 0 becomes number 1 for the reader. Calls nest: Place("", "rule", 1) gives "rule 2", and
// passing that on with "action" and 0 gives "rule 2 action 1".
std::string Place(const std::string& outer, const char* kind, int index) {
  return outer + (outer.empty() ? "" : " ") + kind + " " + std::to_string(index + 1);
}

// The pattern is checked before the text goes to wxColour, which also takes colour names and other
// notations. Holding to "#rrggbb" keeps the input in the form that DescribeAction writes.
wxColour Colour(const Fields& fields, const char* key, const wxColour& fallback) {
  if (!fields.Has(key)) return fallback;
  const wxString text = fields.Text(key, wxString());
  if (!QRegularExpression("^#[0-9a-fA-F]{6}$").match(ToQt(text)).hasMatch())
    fields.Refuse(std::string("needs \"") + key + "\" as a colour \"#rrggbb\"");
  return wxColour(text);
}

// Each field falls back to the value the fresh form already holds, so a key left out keeps the
// model's own default and no default is written down twice.
ExpressionFromGUI ReadCriterion(const QJsonValue& value, const std::string& where) {
  const Fields fields(value, where,
                      {"optionString", "leftSideKind", "value", "operatorCode", "leftSideCode", "detailCode",
                       "referenceId", "parameterName", "textOperand", "trialSubset", "joinedWithAnd"});
  ExpressionFromGUI form;
  form.optionString = fields.Text("optionString", form.optionString);
  form.leftSideKind = fields.Integer("leftSideKind", form.leftSideKind);
  form.value = fields.Integer("value", form.value);
  form.operatorCode = fields.Integer("operatorCode", form.operatorCode);
  form.leftSideCode = fields.Integer("leftSideCode", form.leftSideCode);
  form.detailCode = fields.Integer("detailCode", form.detailCode);
  form.referenceId = fields.Integer("referenceId", form.referenceId);
  form.parameterName = fields.Text("parameterName", form.parameterName);
  form.textOperand = fields.Text("textOperand", form.textOperand);
  // The subset is an object with its own allowed keys and its own place in messages. When it is
  // missing or null, the form's default subset stays as it is.
  if (fields.Has("trialSubset")) {
    const Fields subset(fields.Value("trialSubset"), where + " trialSubset", {"rangeKind", "count", "usesTag", "tagId"});
    form.trialSubset.rangeKind = subset.Integer("rangeKind", form.trialSubset.rangeKind);
    form.trialSubset.count = subset.Integer("count", form.trialSubset.count);
    form.trialSubset.usesTag = subset.Flag("usesTag", form.trialSubset.usesTag);
    form.trialSubset.tagId = subset.Integer("tagId", form.trialSubset.tagId);
  }
  form.joinedWithAnd = fields.Flag("joinedWithAnd", form.joinedWithAnd);
  return form;
}

// Works like ReadCriterion, with defaults taken from the new form. Ids and codes are only checked
// to be whole numbers here; whether they make sense together is left to ReadActions.
OrderFormForActionCreation ReadAction(const QJsonValue& value, const std::string& where) {
  const Fields fields(value, where,
                      {"actionCode", "targetId", "secondTargetId", "actionDetail", "parameterType", "amount",
                       "parameterName", "textOperand", "colour", "optionString"});
  OrderFormForActionCreation form;
  form.actionCode = fields.Integer("actionCode", form.actionCode);
  form.targetId = fields.Integer("targetId", form.targetId);
  form.secondTargetId = fields.Integer("secondTargetId", form.secondTargetId);
  form.actionDetail = fields.Integer("actionDetail", form.actionDetail);
  form.parameterType = fields.Integer("parameterType", form.parameterType);
  form.amount = fields.Integer("amount", form.amount);
  form.parameterName = fields.Text("parameterName", form.parameterName);
  form.textOperand = fields.Text("textOperand", form.textOperand);
  form.colour = Colour(fields, "colour", form.colour);
  form.optionString = fields.Text("optionString", form.optionString);
  return form;
}

// Every action given must be one the model's factory keeps.
QVActionListPtr ReadActions(const Fields& owner, QVExperiment& experiment, const wxString& name) {
  std::vector<OrderFormForActionCreation> forms;
  const QJsonArray list = owner.List("actions");
  for (int i = 0; i < list.size(); ++i) {
    const std::string where = Place(owner.Where(), "action", i);
    forms.push_back(ReadAction(list[i], where));
    // Each form is tested on its own, so the message can name the action at fault. The test is
    // given the experiment, so what an action refers to should be in place by now; this is one
    // reason why parameters are read before rules.
    if (!ActionFactory::IsUsableActionForm(&experiment, forms.back()))
      throw DescriptionError(where + " is not an action the model can run in this experiment");
  }
  // The number of forms is passed along with them, and for an owner without actions the list is
  // made from no forms.
  return ActionFactory::MakeActionListFromOrderForms(&experiment, forms, name, static_cast<int>(forms.size()));
}

void ReadParameters(const QJsonObject& top, QVExperiment& experiment) {
  // toArray gives an empty list for a value of another type, so it does no harm before the type
  // check that follows.
  const QJsonArray list = top.value("parameters").toArray();
  if (top.contains("parameters") && !top.value("parameters").isArray())
    throw DescriptionError("\"parameters\" must be a list");
  for (int i = 0; i < list.size(); ++i) {
    const Fields fields(list[i], Place("", "parameter", i), {"name", "type", "min", "max"});
    const wxString name = fields.Text("name", wxString());
    if (name.empty()) fields.Refuse("needs a \"name\"");
    // A missing type reads as 0 and has to pass the same test against the known codes as a given
    // one.
    const int type = fields.Integer("type", 0);
    const int types[] = {ParameterType_Timer, ParameterType_Counter, ParameterType_Response, ParameterType_Text,
                         ParameterType_TrialCollection};
    if (std::find(std::begin(types), std::end(types), type) == std::end(types))
      fields.Refuse("needs \"type\" as a parameter type code");
    OrderFormForParameterCreation item(name, type);
    // Has ignores null, so a described timer with "min" and "max" of null passes here, while a
    // real limit on it is refused.
    if ((fields.Has("min") || fields.Has("max")) && type != ParameterType_Counter)
      fields.Refuse("has limits, which only counters take");
    // The flag records whether a limit was given at all, which keeps a minimum of 0 apart from no
    // minimum.
    item.hasMinimum = fields.Has("min");
    item.minimum = fields.Integer("min", item.minimum);
    item.hasMaximum = fields.Has("max");
    item.maximum = fields.Integer("max", item.maximum);
    // The limits must differ: 0 and 1 are accepted, 5 and 5 are refused. With only one limit there
    // is nothing to compare.
    if (item.hasMinimum && item.hasMaximum && item.minimum >= item.maximum)
      fields.Refuse("needs \"min\" below \"max\"");
    // The collection itself decides whether the item can be added; a false result is reported as a
    // repeated name.
    if (!experiment.GetParameters().AddNewItem(item))
      fields.Refuse("repeats the parameter name \"" + ToUtf8(name) + "\"");
  }
}

void ReadRules(const QJsonObject& top, QVExperiment& experiment) {
  if (top.contains("rules") && !top.value("rules").isArray()) throw DescriptionError("\"rules\" must be a list");
  const QJsonArray list = top.value("rules").toArray();
  for (int i = 0; i < list.size(); ++i) {
    const Fields fields(list[i], Place("", "rule", i), {"name", "for", "criteria", "negated", "actions"});
    const wxString name = fields.Text("name", wxString());
    // A rule that doesn't say what it is for belongs to trials.
    const wxString owner = fields.Text("for", "trials");
    if (owner != "trials" && owner != "blocks") fields.Refuse("needs \"for\" as \"blocks\" or \"trials\"");
    // The factory puts the rule into the experiment itself, so there is no insert here. It also
    // means that a rule whose criteria or actions are refused further down has already been added.
    QVRule* rule = QVRule::FactoryFunction_GetQVRule_AlreadyAddedToExperiment_v5(
        name, &experiment, owner == "blocks" ? QVElementType_Block : QVElementType_Trial, nullptr, false, false);
    // A null result means that the name was not accepted, and must be caught before the rule is
    // used below.
    if (!rule) fields.Refuse("needs a \"name\" no other rule has");
    std::vector<ExpressionFromGUI> criteria;
    const QJsonArray rows = fields.List("criteria");
    for (int r = 0; r < rows.size(); ++r) criteria.push_back(ReadCriterion(rows[r], Place(fields.Where(), "criterion", r)));
    // With no criteria and no negation the rule gets no predicate from here. Negation alone still
    // makes one, since the flag is kept in the predicate and would otherwise be lost when the rule
    // is described.
    if (!criteria.empty() || fields.Flag("negated", false))
      rule->SetMetaTFPredicate(MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(
          &experiment, criteria, fields.Flag("negated", false), name, static_cast<int>(criteria.size())));
    // Runs even when "actions" is missing, so the rule's list always comes from the description.
    rule->ReplaceActionsWithNewList(ReadActions(fields, experiment, name));
  }
}

// The named elements of one kind of the description, with their objects.
template <typename Element>
void ForEachDescribed(const QJsonObject& top, const char* key, const char* kind, QVExperiment& experiment,
                      int elementType,
                      const std::function<void(const QJsonObject&, Element&, const std::string&)>& visit) {
  // Elements are matched by name and not by position, and an entry whose name finds no element of
  // the right class is passed over. The number in the message still follows the position in the
  // description, so the third entry is always "trial 3".
  const QJsonArray list = top.value(key).toArray();
  const description::NameIndex elements(experiment, elementType);
  for (int i = 0; i < list.size(); ++i) {
    const QJsonObject object = list[i].toObject();
    auto* element = dynamic_cast<Element*>(elements.Find(ToWx(object.value("name").toString())));
    if (element) visit(object, *element, Place("", kind, i));
  }
}

// Links the rules in the order listed. The checks build on each other: the rule must exist before
// its kind can be asked for, and its kind must fit before it is linked.
void ReadUsedRules(const QJsonObject& object, Interface_UsesRules& user, int ownerKind,
                   const description::NameIndex& rules, const std::string& where) {
  if (!object.contains("rules")) return;
  if (!object.value("rules").isArray()) throw DescriptionError(where + " needs \"rules\" as a list of names");
  for (const QJsonValue& name : object.value("rules").toArray()) {
    if (!name.isString()) throw DescriptionError(where + " needs \"rules\" as a list of names");
    auto* rule = dynamic_cast<QVRule*>(rules.Find(ToWx(name.toString())));
    if (!rule) throw DescriptionError(where + " uses the unknown rule \"" + name.toString().toStdString() + "\"");
    // A rule is made for blocks or for trials, so a block that names a rule for trials is refused.
    if (rule->GetOwnerKind() != ownerKind)
      throw DescriptionError(where + " uses the rule \"" + name.toString().toStdString() + "\" of another kind");
    // Looks at the links already on the element, which include those added earlier in this loop,
    // so naming one rule twice is caught at the second mention.
    if (user.ContainsThisRule(rule))
      throw DescriptionError(where + " uses the rule \"" + name.toString().toStdString() + "\" twice");
    user.AddChildRule(rule);
  }
}

void ReadFeedback(const QJsonObject& object, QVEvent& event, QVExperiment& experiment,
                  const description::NameIndex& responses, const std::string& where) {
  if (!object.contains("feedback")) return;
  if (!object.value("feedback").isArray()) throw DescriptionError(where + " needs \"feedback\" as a list");
  const QJsonArray list = object.value("feedback").toArray();
  for (int i = 0; i < list.size(); ++i) {
    const Fields fields(list[i], Place(where, "feedback", i), {"condition", "response", "rt_ms", "actions"});
    // A missing condition reads as -1 and goes through the same range check as a given one.
    const int condition = fields.Integer("condition", -1);
    if (condition < QVFeedback::Condition_Correct || condition > QVFeedback::Condition_AnyResponse)
      fields.Refuse("needs \"condition\" as a feedback condition code");
    const wxString responseName = fields.Text("response", wxString());
    int responseId = -1;
    // The description names the response, while the model stores its id. For the other conditions
    // the id stays -1.
    if (condition == QVFeedback::Condition_SpecificResponse) {
      const Minimal_QVElement* response = responses.Find(responseName);
      if (!response) fields.Refuse("needs \"response\" as the name of a response");
      responseId = response->GetID();
    } else if (!responseName.empty()) {
      // Refused, not ignored, so that a name without effect doesn't go unnoticed. An empty name is
      // fine, which matters because DescribeFeedback writes "" for these conditions.
      fields.Refuse("names a response, which only condition 6 takes");
    }
    const int threshold = fields.Integer("rt_ms", 0);
    if (threshold < 0) fields.Refuse("needs \"rt_ms\" of at least 0");
    auto* feedback = new QVFeedback(&experiment, condition, threshold, responseId);
    // Feedback has no name of its own, so its action list gets an empty one.
    feedback->SetActionList(ReadActions(fields, experiment, wxString()));
    // The set decides whether this feedback clashes with one it already holds, and a false result
    // is reported as a repeat.
    if (!event.GetFeedbackSet().AddFeedback(feedback)) fields.Refuse("repeats a condition of the event");
  }
}

QJsonValue Json(const wxString& text) { return QJsonValue(ToQt(text)); }

// Keeps the order of the items, and an empty container gives an empty JSON list, so the key is
// still written.
template <typename Items, typename Describe>
DescribedValue ListOf(const Items& items, Describe describe) {
  DescribedValue list = DescribedValue::Array();
  for (const auto& item : items) list.Append(describe(item));
  return list;
}

// The keys must match those that ReadCriterion allows. A field added here alone would make the
// reader refuse the tool's own output, and one added there alone would be lost in a round trip.
DescribedValue DescribeCriterion(const ExpressionFromGUI& form) {
  const DescribedValue subset = DescribedValue::Object()
                                    .Add("rangeKind", QJsonValue(form.trialSubset.rangeKind))
                                    .Add("count", QJsonValue(form.trialSubset.count))
                                    .Add("usesTag", QJsonValue(form.trialSubset.usesTag))
                                    .Add("tagId", QJsonValue(form.trialSubset.tagId));
  return DescribedValue::Object()
      .Add("optionString", Json(form.optionString))
      .Add("leftSideKind", QJsonValue(form.leftSideKind))
      .Add("value", QJsonValue(form.value))
      .Add("operatorCode", QJsonValue(form.operatorCode))
      .Add("leftSideCode", QJsonValue(form.leftSideCode))
      .Add("detailCode", QJsonValue(form.detailCode))
      .Add("referenceId", QJsonValue(form.referenceId))
      .Add("parameterName", Json(form.parameterName))
      .Add("textOperand", Json(form.textOperand))
      .Add("trialSubset", subset)
      .Add("joinedWithAnd", QJsonValue(form.joinedWithAnd));
}

// The same pairing holds with ReadAction. The colour is written in lower case, so "#FF8000" and
// "#ff8000" are described alike, and the result passes the pattern in Colour.
DescribedValue DescribeAction(const OrderFormForActionCreation& form) {
  return DescribedValue::Object()
      .Add("actionCode", QJsonValue(form.actionCode))
      .Add("targetId", QJsonValue(form.targetId))
      .Add("secondTargetId", QJsonValue(form.secondTargetId))
      .Add("actionDetail", QJsonValue(form.actionDetail))
      .Add("parameterType", QJsonValue(form.parameterType))
      .Add("amount", QJsonValue(form.amount))
      .Add("parameterName", Json(form.parameterName))
      .Add("textOperand", Json(form.textOperand))
      .Add("colour", Json(form.colour.GetAsString(wxC2S_HTML_SYNTAX).Lower()))
      .Add("optionString", Json(form.optionString));
}

}  // namespace

// The order matters. Rules are read once the parameters exist, and the index of rules is built
// after ReadRules so that it covers the new ones. The index of responses serves the feedback, so
// responses must have been made before this call.
void ReadRulesAndParameters(const QJsonObject& top, QVExperiment& experiment) {
  ReadParameters(top, experiment);
  ReadRules(top, experiment);
  const description::NameIndex rules(experiment, QVElementType_Rule);
  // The kind passed along is what ReadUsedRules holds against each rule: blocks take block rules
  // here, and trials take trial rules below.
  ForEachDescribed<QVBlock>(top, "blocks", "block", experiment, QVElementType_Block,
                            [&](const QJsonObject& object, QVBlock& block, const std::string& where) {
                              ReadUsedRules(object, block, QVElementType_Block, rules, where);
                            });
  ForEachDescribed<QVTrial>(top, "trials", "trial", experiment, QVElementType_Trial,
                            [&](const QJsonObject& object, QVTrial& trial, const std::string& where) {
                              ReadUsedRules(object, trial, QVElementType_Trial, rules, where);
                            });
  const description::NameIndex responses(experiment, QVElementType_Response);
  ForEachDescribed<QVEvent>(top, "events", "event", experiment, QVElementType_Event,
                            [&](const QJsonObject& object, QVEvent& event, const std::string& where) {
                              ReadFeedback(object, event, experiment, responses, where);
                            });
}

// An unset limit becomes null instead of a number, so the reader can tell it from a real limit and
// accepts it for types that take none.
DescribedValue DescribeParameters(const QVExperiment& experiment) {
  const PerExperimentParameterCollection& parameters = experiment.GetParameters();
  DescribedValue list = DescribedValue::Array();
  for (int i = 0; i < parameters.ItemCount(); ++i) {
    const OrderFormForParameterCreation item = parameters.ItemDataAtIndex(i);
    list.Append(DescribedValue::Object()
                    .Add("name", Json(item.name))
                    .Add("type", QJsonValue(item.paramType))
                    .Add("min", item.hasMinimum ? QJsonValue(item.minimum) : QJsonValue())
                    .Add("max", item.hasMaximum ? QJsonValue(item.maximum) : QJsonValue()));
  }
  return list;
}

// A rule without a predicate is described with empty "criteria" and "negated" false, which
// ReadRules turns back into a rule without one.
DescribedValue DescribeRules(const QVExperiment& experiment) {
  return ListOf(experiment.GetReadOnlyElementsOfType(QVElementType_Rule), [](const Minimal_QVElement* element) {
    const auto* rule = static_cast<const QVRule*>(element);
    const MetaTFPredicatePtr& predicate = rule->GetPredicate();
    // Stands in for the rows when there is no predicate, so both cases go through the same ListOf
    // call.
    const std::vector<ExpressionFromGUI> none;
    return DescribedValue::Object()
        .Add("name", Json(rule->GetName()))
        .Add("for", QJsonValue(rule->IsUsedWithBlocks() ? "blocks" : "trials"))
        .Add("criteria", ListOf(predicate ? predicate->GetRows() : none, DescribeCriterion))
        .Add("negated", QJsonValue(predicate && predicate->ExpressionSetToBeNegated()))
        .Add("actions", ListOf(rule->GetActionList()->GetForms(), DescribeAction));
  });
}

// Lists names, not ids, because ReadUsedRules looks rules up by name. A link that yields no
// element is left out, so the list can be shorter than the count.
DescribedValue DescribeUsedRules(Interface_UsesRules& element) {
  QVUsedElements& rules = element.GetUsedRules();
  DescribedValue names = DescribedValue::Array();
  for (int i = 0; i < rules.GetCount(); ++i)
    if (const Minimal_QVElement* rule = rules.GetElementAt(i)) names.Append(Json(rule->GetName()));
  return names;
}

DescribedValue DescribeFeedback(const QVEvent& event) {
  const QVFeedbackSet& set = event.GetFeedbackSet();
  const QVExperiment* experiment = event.GetOwnerExperiment();
  DescribedValue list = DescribedValue::Array();
  for (int i = 0; i < set.Size(); ++i) {
    const QVFeedback& feedback = set[i];
    // Turns the stored id back into the name that ReadFeedback expects. Without an experiment or a
    // matching response the name is written as "", as happens for conditions that store -1.
    const Minimal_QVElement* response =
        experiment ? experiment->FindElement(QVElementType_Response, feedback.GetResponseID()) : nullptr;
    list.Append(DescribedValue::Object()
                    .Add("condition", QJsonValue(feedback.condition))
                    .Add("response", Json(response ? response->GetName() : wxString()))
                    .Add("rt_ms", QJsonValue(feedback.reactionTimeMs))
                    .Add("actions", ListOf(feedback.GetActionList()->GetForms(), DescribeAction)));
  }
  return list;
}
