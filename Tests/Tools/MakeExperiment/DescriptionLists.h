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
#include "DescriptionJson.h"
#include "ExperimentDescription.h"

#include <QJsonObject>

#include <string>

namespace Quorvel {
class QVUsedElements;
}

// Reads the three top-level keys; tag sets first, since items use their tags.
void ReadTagSetsListsAndVariables(const QJsonObject& top, Quorvel::QVExperiment& experiment);
// Links the tags that `names` lists into `links`; `context` is the tag-set
// context the element takes its tags from.
void ReadElementTags(const QJsonValue& names, const std::string& where, int context,
                     Quorvel::QVExperiment& experiment, Quorvel::QVUsedElements& links);

// Described back with every default spelled out.
DescribedValue DescribeTagSets(const Quorvel::QVExperiment& experiment);
DescribedValue DescribeStimulusLists(const Quorvel::QVExperiment& experiment);
DescribedValue DescribeTrialVariables(const Quorvel::QVExperiment& experiment);
DescribedValue DescribeElementTags(const Quorvel::QVUsedElements& links);
