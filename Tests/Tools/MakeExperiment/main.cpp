// make-experiment DESCRIPTION.json OUT.qv6 writes an experiment document from
// a JSON description, through the model's own document writer;
// make-experiment --describe DOC.qv6 prints a document's description.
#include "ExperimentDescription.h"

#include "QVException.h"
#include "QVExperiment.h"

#include <QFile>
#include <wx/init.h>

#include <cstdio>
#include <cstring>

namespace {

int Describe(const char* path) {
  try {
    Quorvel::QVExperiment experiment;
    experiment.LoadFromFile(wxString::FromUTF8(path));
    const QByteArray text = DescribeExperiment(experiment);
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    // Output may still sit in the buffer after fwrite, so a failed write can show up only at the
    // flush; it then becomes exit code 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const QuorvelSDK::QVException& failed) {
    std::fprintf(stderr, "make-experiment: %s\n", failed.what());
    return 1;
  }
}

int Make(const char* descriptionPath, const char* outPath) {
  QFile description(QString::fromLocal8Bit(descriptionPath));
  if (!description.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "make-experiment: cannot read %s: %s\n", descriptionPath,
                 description.errorString().toUtf8().constData());
    return 1;
  }
  try {
    Quorvel::QVExperiment experiment;
    BuildExperimentFromDescription(description.readAll(), experiment);
    // Reached only when the build did not throw, so a refused description leaves no document
    // behind.
    experiment.SaveToFile(wxString::FromUTF8(outPath));
  } catch (const DescriptionError& refused) {
    // A refusal is about the description, so its message names that file; errors of the model are
    // printed as they are.
    std::fprintf(stderr, "make-experiment: %s: %s\n", descriptionPath, refused.what());
    return 1;
  } catch (const QuorvelSDK::QVException& failed) {
    std::fprintf(stderr, "make-experiment: %s\n", failed.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The count is tested first, so argv[1] is read only when it exists.
  const bool describe = argc == 3 && std::strcmp(argv[1], "--describe") == 0;
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-experiment DESCRIPTION.json OUT.qv6\n       make-experiment --describe DOC.qv6\n");
    return 2;
  }
  // Has to live until Describe or Make returns, as both use the model with its wx types. It shuts
  // wxWidgets down when main ends.
  wxInitializer wx;
  if (!wx.IsOk()) {
    std::fprintf(stderr, "make-experiment: cannot start wxWidgets\n");
    return 1;
  }
  return describe ? Describe(argv[2]) : Make(argv[1], argv[2]);
}
