#pragma once
#include <QByteArray>

#include <stdexcept>

namespace Quorvel {
class QVExperiment;
}

// Why a description cannot be honoured.
struct DescriptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Fills an empty experiment from the JSON description of the test kit, its
// elements referring to each other by name. Unknown keys, missing or wrong
// values, duplicates and missing references throw DescriptionError.
void BuildExperimentFromDescription(const QByteArray& json, Quorvel::QVExperiment& experiment);

// The experiment as a description that builds it again: every key spelled
// out, in the test kit's order.
QByteArray DescribeExperiment(Quorvel::QVExperiment& experiment);
