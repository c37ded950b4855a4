#pragma once
// The description keys of parameters, rules and feedback: top-level
// "parameters" and "rules", the "rules" of blocks and trials and the
// "feedback" of events. Forms are objects keyed by the model's field names;
// fields not given keep their reset values.
#include <QByteArray>
#include <QJsonObject>

namespace Quorvel {
class Interface_UsesRules;
class QVEvent;
class QVExperiment;
}  // namespace Quorvel

// Reads those keys of `top` into `experiment`, whose elements the rest of the
// description has already made (blocks, trials and events are found by
// their names). Throws DescriptionError for what it cannot honour.
void ReadRulesAndParameters(const QJsonObject& top, Quorvel::QVExperiment& experiment);

// The same keys described back, as compact JSON texts with every field
// spelled out and the keys in the model's order.
QByteArray DescribeParameters(const Quorvel::QVExperiment& experiment);
QByteArray DescribeRules(const Quorvel::QVExperiment& experiment);
QByteArray DescribeUsedRules(Quorvel::Interface_UsesRules& element);
QByteArray DescribeFeedback(const Quorvel::QVEvent& event);
