// Saving and opening a document of 100,000 elements, each against writing and
// reading the same fields with a bare QDataStream; peak memory at the end.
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
#include <utility>
#include <vector>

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
  for (int i = 0; i < 20000; ++i) list->AddTextItem(wxString::Format("word %d", i));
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

// The fields the document keeps of each element, as plain data: what a
// bare QDataStream writes and reads as the floor.
struct PlainItem {
  qint32 id = 0;
  QString text, filePath;
};
struct PlainElement {
  qint32 type = 0, id = 0, sortKey = 0, timeLimitMs = -1;
  QString name, notes;
  std::vector<std::pair<qint32, qint32>> links;
  std::vector<std::pair<QString, QString>> settings;
  std::vector<PlainItem> items;
};

QString ToQt(const wxString& text) { return QString::fromUtf8(text.utf8_str().data()); }

void AddLinks(PlainElement& plain, const QVUsedElements& links) {
  for (int i = 0; i < links.GetCount(); ++i) plain.links.emplace_back(links.GetIDAt(i), links.GetExtraAt(i));
}

std::vector<PlainElement> PlainCopy(QVExperiment& experiment) {
  std::vector<PlainElement> plain;
  for (int type : QVExperiment::StoredElementTypes())
    for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(type)) {
      PlainElement copy;
      copy.type = type;
      copy.id = element->GetID();
      copy.name = ToQt(element->GetName());
      copy.notes = ToQt(element->GetNotes());
      if (auto* sorted = dynamic_cast<QVElement*>(element)) copy.sortKey = sorted->GetSortKey();
      if (auto* ruled = dynamic_cast<Interface_UsesRules*>(element)) AddLinks(copy, ruled->GetUsedRules());
      if (auto* group = dynamic_cast<QVParticipantGroup*>(element)) AddLinks(copy, group->GetBlocksUsedByTheGroup());
      if (auto* block = dynamic_cast<QVBlock*>(element)) AddLinks(copy, block->GetTrialsUsedByTheBlock());
      if (auto* trial = dynamic_cast<QVTrial*>(element)) AddLinks(copy, trial->GetEventsUsedByTheTrial());
      if (auto* event = dynamic_cast<QVEvent*>(element)) {
        copy.timeLimitMs = event->GetTimeLimitMs();
        for (const auto& [key, value] : event->GetSettings().Values()) copy.settings.emplace_back(ToQt(key), ToQt(value));
      }
      if (auto* list = dynamic_cast<QVStimList*>(element)) {
        std::vector<PublicDataSummaryForListItem> items;
        list->GuiHelper_GetAllListItems(items);
        for (const PublicDataSummaryForListItem& item : items)
          copy.items.push_back({item.itemId, ToQt(item.text), ToQt(item.filePath)});
      }
      plain.push_back(std::move(copy));
    }
  return plain;
}

// Each element a record of its own inside the file's stream, as in the document.
void WritePlain(const std::vector<PlainElement>& elements, QDataStream& out) {
  out << qint32(elements.size());
  for (const PlainElement& element : elements) {
    QByteArray record;
    QDataStream fields(&record, QIODevice::WriteOnly);
    fields << element.id << element.name << element.notes << element.sortKey << element.timeLimitMs
           << qint32(element.links.size());
    for (const auto& [id, extra] : element.links) fields << id << extra;
    fields << qint32(element.settings.size());
    for (const auto& [key, value] : element.settings) fields << key << value;
    fields << qint32(element.items.size());
    for (const PlainItem& item : element.items) fields << item.id << item.text << item.filePath;
    out << element.type << record;
  }
}

std::vector<PlainElement> ReadPlain(QDataStream& in) {
  qint32 count = 0;
  in >> count;
  std::vector<PlainElement> elements(static_cast<std::size_t>(count));
  for (PlainElement& element : elements) {
    QByteArray record;
    in >> element.type >> record;
    QDataStream fields(record);
    qint32 n = 0;
    fields >> element.id >> element.name >> element.notes >> element.sortKey >> element.timeLimitMs >> n;
    element.links.resize(static_cast<std::size_t>(n));
    for (auto& [id, extra] : element.links) fields >> id >> extra;
    fields >> n;
    element.settings.resize(static_cast<std::size_t>(n));
    for (auto& [key, value] : element.settings) fields >> key >> value;
    fields >> n;
    element.items.resize(static_cast<std::size_t>(n));
    for (PlainItem& item : element.items) fields >> item.id >> item.text >> item.filePath;
  }
  return elements;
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

  const std::vector<PlainElement> plain = PlainCopy(experiment);
  const double bareWrite = Seconds([&] {
    QFile out(bare);
    out.open(QIODevice::WriteOnly);
    QDataStream stream(&out);
    WritePlain(plain, stream);
  });
  const double open = Seconds([&] {
    QVExperiment opened;
    opened.LoadFromFile(wxString::FromUTF8(document.toUtf8().constData()));
  });
  std::size_t readBack = 0;
  const double bareRead = Seconds([&] {
    QFile in(bare);
    in.open(QIODevice::ReadOnly);
    QDataStream stream(&in);
    readBack = ReadPlain(stream).size();
  });
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("document benchmark: %d bytes, %zu elements (%zu read back bare)\n", bytes.size(), plain.size(), readBack);
  std::printf("  save %.3f s (bare QDataStream write %.3f s, %.1fx)\n", save, bareWrite, save / bareWrite);
  std::printf("  open %.3f s (bare QDataStream read %.3f s, %.1fx)\n", open, bareRead, open / bareRead);
  std::printf("  peak memory %.1f MiB\n", usage.ru_maxrss / 1024.0);
  const bool met = save < 1.0 && open < 1.0 && save <= 2 * bareWrite && open <= 2 * bareRead;
  std::printf("  target (each under 1 s and within 2x of the floor): %s\n", met ? "met" : "not met");
  return met ? 0 : 1;
}
