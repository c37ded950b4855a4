#pragma once
// The description keys of tag sets, stimulus lists, trial variables and the
// tags of trials and events:
//   "tag_sets" [{"name", "context" (0 trials, 1 events and list items), "tags" [names]}]
//   "stimulus_lists" [{"name", "kind", "items" [text or path, or {"item", "tags"}],
//                      "sublists" [{"name", "share" (percent)}]}]
//   "trial_variables" [{"name", "kind" (0 location, 1 colour, 2 time limit),
//                       "levels" [{"name", "x", "y"}, {"name", "colour"} or milliseconds],
//                       "order" (level selection), "save" (to the data file)}]
// A tag is named "Set: Tag". Refusals throw DescriptionError.
#include "ExperimentDescription.h"

#include <QJsonArray>
#include <QJsonObject>

#include <string>
#include <vector>

namespace Quorvel {
class QVUsedElements;
}

// Reads the three top-level keys; tag sets first, since items use their tags.
void ReadTagSetsListsAndVariables(const QJsonObject& top, Quorvel::QVExperiment& experiment);
// Links the tags that `names` lists into `links`; `context` is the tag-set
// context the element takes its tags from.
void ReadElementTags(const QJsonValue& names, const std::string& where, int context,
                     Quorvel::QVExperiment& experiment, Quorvel::QVUsedElements& links);

// Every default spelled out; objects as QJsonObject, whose keys the
// describer orders by DescribedListKeysInOrder.
QJsonArray DescribeTagSets(const Quorvel::QVExperiment& experiment);
QJsonArray DescribeStimulusLists(const Quorvel::QVExperiment& experiment);
QJsonArray DescribeTrialVariables(const Quorvel::QVExperiment& experiment);
QJsonArray DescribeElementTags(const Quorvel::QVUsedElements& links);
// The keys of the objects above, in the order a description writes them.
const std::vector<const char*>& DescribedListKeysInOrder();
