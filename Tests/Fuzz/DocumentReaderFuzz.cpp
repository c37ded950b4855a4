// The experiment document reader on any bytes. The input is a version byte
// and a body; the harness wraps the body in the document's envelope with its
// SHA-256, so that the input reaches the records rather than stopping at the
// checksum. A document that opens must save and open again.
#include "QVDocumentFormat.h"
#include "QVException.h"
#include "QVExperiment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <wx/log.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Quorvel;

namespace {

QTemporaryDir* g_folder = nullptr;

wxString PathOf(const char* name) {
  return wxString::FromUTF8(QDir(g_folder->path()).filePath(name).toUtf8().constData());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every input that opens with dropped links would log; nobody reads it.
  wxLog::EnableLogging(false);
  g_folder = new QTemporaryDir();
  return g_folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint32_t version = 1 + data[0] % QVDocumentFormat::kVersion;
  const QByteArray body(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
  const QByteArray file = QVDocumentFormat::Envelope(body, version);
  const wxString path = PathOf("input.qv6");
  {
    QFile out(QString::fromUtf8(path.utf8_str()));
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) std::abort();
  }
  QVExperiment experiment;
  try {
    experiment.LoadFromFile(path);
  } catch (const QuorvelSDK::QVException&) {
    return 0;
  }
  const wxString again = PathOf("saved again.qv6");
  try {
    experiment.SaveToFile(again);
    QVExperiment reopened;
    reopened.LoadFromFile(again);
  } catch (const QuorvelSDK::QVException& failed) {
    std::fprintf(stderr, "an opened document does not save and open again: %s\n", failed.what());
    std::abort();
  }
  return 0;
}
