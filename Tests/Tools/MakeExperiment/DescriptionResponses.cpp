/*
 * Turns the JSON lists of responses and input devices into model objects and plug-in ids, and
 * writes both back as JSON. Reading checks an entry's shape before using it and reports a problem
 * as a DescriptionError that says where it lies. Both readers share one check for ids and fall
 * back to the keyboard when no device is given. A new response gets its device through a static
 * setting of QVResponse, which is changed around the construction and then put back.
 */
#include "DescriptionResponses.h"

#include "ExperimentDescription.h"

#include "QVElementType.h"
#include "QVElementsList.h"
#include "QVExperiment.h"
#include "QVPlugIn.h"
#include "QVResponse.h"
#include "QtWxStrings.h"

#include <QJsonArray>
#include <QSet>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace Quorvel;

// Being noreturn, it lets callers go on after a failed check without a return of their own.
[[noreturn]] void Refuse(const std::string& where, const std::string& why) { throw DescriptionError(where + " " + why); }

int PositiveId(const QJsonValue& value, const std::string& where, const char* what) {
  const double number = value.toDouble();
  if (!value.isDouble() || std::floor(number) != number || number < 1 || number > std::numeric_limits<int>::max())
    Refuse(where, std::string("needs ") + what + " as a whole number of at least 1");
  return static_cast<int>(number);
}

}  // namespace

void ReadResponsesFromDescription(const QJsonObject& top, QVExperiment& experiment) {
  if (!top.contains("responses")) return;
  if (!top.value("responses").isArray()) throw DescriptionError("\"responses\" must be a list");
  QSet<QString> names;
  const QJsonArray entries = top.value("responses").toArray();
  for (int i = 0; i < entries.size(); ++i) {
    const std::string where = "response " + std::to_string(i + 1);
    if (!entries[i].isObject()) throw DescriptionError("every entry of \"responses\" must be an object");
    const QJsonObject entry = entries[i].toObject();
    // Unknown keys are refused before the values are read, so a misspelt "device" is reported
    // instead of quietly giving the keyboard.
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (it.key() != "name" && it.key() != "device")
        Refuse(where, "has the unknown key \"" + it.key().toStdString() + "\"");
    if (!entry.value("name").isString() || entry.value("name").toString().isEmpty())
      Refuse(where, "needs \"name\" as a non-empty string");
    const QString name = entry.value("name").toString();
    if (names.contains(name)) Refuse(where, "repeats the response name \"" + name.toStdString() + "\"");
    names.insert(name);
    const int device = entry.contains("device") ? PositiveId(entry.value("device"), where, "\"device\"")
                                                : PLUGIN_KEYBOARD_INPUT;
    // The static id is set just before the constructor runs and restored straight after, so
    // responses made later elsewhere keep the device they would have had.
    const int before = QVResponse::GetNewSDKResponsePlugInID();
    QVResponse::SetNewSDKResponsePlugInID(device);
    auto* response = new QVResponse(&experiment);
    QVResponse::SetNewSDKResponsePlugInID(before);
    response->SetName(Quorvel::ToWx(name));
    // Index -1 adds at the end, which keeps the order of the description. Entries go in one by
    // one, so a refusal at entry 3 leaves the first two in the experiment.
    experiment.GetElementsOfType(QVElementType_Response)->InsertElement(response, -1);
  }
}

DescribedValue DescribeResponses(const QVExperiment& experiment) {
  DescribedValue described = DescribedValue::Array();
  for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(QVElementType_Response)) {
    auto* response = static_cast<QVResponse*>(element);
    described.Append(DescribedValue::Object()
                         .Add("name", QJsonValue(Quorvel::ToQt(response->GetName())))
                         .Add("device", QJsonValue(response->GetPlugInID())));
  }
  return described;
}

std::vector<int> ReadInputDevicesFromDescription(const QJsonObject& top) {
  // Only a missing key means the keyboard. An empty list is a valid answer and gives no devices.
  if (!top.contains("input_devices")) return {PLUGIN_KEYBOARD_INPUT};
  if (!top.value("input_devices").isArray()) throw DescriptionError("\"input_devices\" must be a list of plug-in ids");
  std::vector<int> ids;
  for (const QJsonValue& value : top.value("input_devices").toArray()) {
    const int id = PositiveId(value, "\"input_devices\"", "each id");
    // The ids keep the order given, so a repeat is looked for in the vector itself instead of in a
    // sorted set.
    if (std::find(ids.begin(), ids.end(), id) != ids.end())
      throw DescriptionError("\"input_devices\" repeats the id " + std::to_string(id));
    ids.push_back(id);
  }
  return ids;
}

DescribedValue DescribeInputDevices(const std::vector<int>& ids) {
  DescribedValue described = DescribedValue::Array();
  for (int id : ids) described.Append(QJsonValue(id));
  return described;
}
