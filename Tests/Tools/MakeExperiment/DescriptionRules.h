#pragma once
// The description keys of parameters, rules and feedback: top-level
// "parameters" and "rules", the "rules" of blocks and trials and the
// "feedback" of events. Forms are objects keyed by the model's field names;
// fields not given keep their reset values.
#include "DescriptionJson.h"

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

// The same keys described back, every field spelled out.
DescribedValue DescribeParameters(const Quorvel::QVExperiment& experiment);
DescribedValue DescribeRules(const Quorvel::QVExperiment& experiment);
DescribedValue DescribeUsedRules(Quorvel::Interface_UsesRules& element);
DescribedValue DescribeFeedback(const Quorvel::QVEvent& event);
