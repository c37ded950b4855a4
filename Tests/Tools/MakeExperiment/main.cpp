// make-experiment DESCRIPTION.json OUT.qv6: writes an experiment document
// from a JSON description, through the model's own document writer.
#include "ExperimentDescription.h"

#include "QVException.h"
#include "QVExperiment.h"

#include <QFile>
#include <wx/init.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-experiment DESCRIPTION.json OUT.qv6\n");
    return 2;
  }
  wxInitializer wx;
  if (!wx.IsOk()) {
    std::fprintf(stderr, "make-experiment: cannot start wxWidgets\n");
    return 1;
  }
  QFile description(QString::fromLocal8Bit(argv[1]));
  if (!description.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "make-experiment: cannot read %s: %s\n", argv[1], description.errorString().toUtf8().constData());
    return 1;
  }
  try {
    Quorvel::QVExperiment experiment;
    BuildExperimentFromDescription(description.readAll(), experiment);
    experiment.SaveToFile(wxString::FromUTF8(argv[2]));
  } catch (const DescriptionError& refused) {
    std::fprintf(stderr, "make-experiment: %s: %s\n", argv[1], refused.what());
    return 1;
  } catch (const QuorvelSDK::QVException& failed) {
    std::fprintf(stderr, "make-experiment: %s\n", failed.what());
    return 1;
  }
  return 0;
}
