#pragma once
// The description keys of responses and input devices.
#include "DescriptionJson.h"

#include <QJsonObject>

#include <vector>

namespace Quorvel {
class QVExperiment;
}

// "responses": [{"name", "device" (the input plug-in's id, default 2001)}],
// in the experiment's order. Throws DescriptionError for a bad entry or a
// name used twice.
void ReadResponsesFromDescription(const QJsonObject& top, Quorvel::QVExperiment& experiment);
// The same list, every key spelled out ("name", then "device").
DescribedValue DescribeResponses(const Quorvel::QVExperiment& experiment);

// "input_devices": the ids of the input plug-ins in use, default [2001];
// throws DescriptionError for anything but a list of distinct positive ids.
std::vector<int> ReadInputDevicesFromDescription(const QJsonObject& top);
DescribedValue DescribeInputDevices(const std::vector<int>& ids);
