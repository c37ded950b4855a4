// Saving and opening a document of 100,000 elements, each against writing
// and reading the same bytes with a bare QDataStream; peak memory at the end.
#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVRule.h"
#include "QVStimList.h"
#include "QVTrial.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <wx/init.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>

using namespace Quorvel;

namespace {

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename Element>
Element* Add(QVExperiment& experiment, Element* element, const wxString& name) {
  element->SetName(name);
  experiment.GetElementsOfType(element->GetElementType())->InsertElement(element, -1);
  return element;
}

// 1 list of 20,000 items, 998 rules, 1 group, 100 blocks of 99 trials of 9
// events: 100,000 elements.
void Generate(QVExperiment& experiment) {
  auto* list = Add(experiment, new QVStimList(&experiment, EventPlugIn_Text), "Words");
  for (int i = 0; i < 20000; ++i) list->AddItem(wxString::Format("item %d", i), wxString::Format("word %d", i), "");
  std::vector<QVRule*> rules;
  for (int i = 0; i < 998; ++i) rules.push_back(Add(experiment, new QVRule(&experiment), wxString::Format("R%d", i)));
  auto* group = Add(experiment, new QVParticipantGroup(&experiment), "Main Group");
  for (int b = 0; b < 100; ++b) {
    auto* block = Add(experiment, new QVBlock(&experiment), wxString::Format("B%d", b));
    block->AddChildRule(rules[b % rules.size()]);
    group->AddUsedBlock(block);
    for (int t = 0; t < 99; ++t) {
      auto* trial = Add(experiment, new QVTrial(&experiment), wxString::Format("T%d-%d", b, t));
      trial->AddChildRule(rules[(b + t) % rules.size()]);
      block->AddChildElement(trial, 0);
      for (int e = 0; e < 9; ++e) {
        auto* event = Add(experiment, new QVEvent(&experiment), wxString::Format("E%d-%d-%d", b, t, e));
        if (e == 0) event->SetStimListID(list->GetID());
        else event->SetText(wxString::Format("Text of event %d", e));
        event->SetTimeLimitMs(500);
        trial->AddChildElement(event, 0);
      }
    }
  }
}

}  // namespace

int main() {
  wxInitializer wx;
  QTemporaryDir folder;
  const QString document = QDir(folder.path()).filePath("large.qv6");
  const QString bare = QDir(folder.path()).filePath("bare.bin");

  QVExperiment experiment;
  Generate(experiment);
  const double save = Seconds([&] { experiment.SaveToFile(wxString::FromUTF8(document.toUtf8().constData())); });
  QFile file(document);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  file.close();

  const double bareWrite = Seconds([&] {
    QFile out(bare);
    out.open(QIODevice::WriteOnly);
    QDataStream stream(&out);
    stream.writeRawData(bytes.constData(), bytes.size());
  });
  const double open = Seconds([&] {
    QVExperiment opened;
    opened.LoadFromFile(wxString::FromUTF8(document.toUtf8().constData()));
  });
  const double bareRead = Seconds([&] {
    QFile in(bare);
    in.open(QIODevice::ReadOnly);
    QDataStream stream(&in);
    QByteArray read(static_cast<int>(in.size()), Qt::Uninitialized);
    stream.readRawData(read.data(), read.size());
  });

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("document benchmark: %d bytes, 100000 elements\n", bytes.size());
  std::printf("  save %.3f s (bare QDataStream write %.3f s, %.1fx)\n", save, bareWrite, save / bareWrite);
  std::printf("  open %.3f s (bare QDataStream read %.3f s, %.1fx)\n", open, bareRead, open / bareRead);
  std::printf("  peak memory %.1f MiB\n", usage.ru_maxrss / 1024.0);
  return save < 1.0 && open < 1.0 ? 0 : 1;
}
