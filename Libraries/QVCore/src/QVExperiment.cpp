#include "QVExperiment.h"

namespace Quorvel {

wxIMPLEMENT_DYNAMIC_CLASS(QVExperiment, wxDocument);

QVExperiment::QVExperiment() = default;
QVExperiment::~QVExperiment() = default;

}  // namespace Quorvel
