// Saving and opening a document of 100,000 elements, each against writing and
// reading the same bytes with a bare QDataStream, the rounds side by side;
// the peak memory of opening it in a process of its own, against the file's
// size. Then opening a document of a million elements, likewise alone; the
// fixture tool makes it from its description, as tests make theirs.
// Then opening documents whose one block lists 60,000 to 240,000 links to
// trials that do not exist: the purge must grow linearly.
//
// The floor holds every field of the document as plain data: each element's
// fields are captured once from the writes its record makes, so that the bare
// stream writes exactly the document's bytes (checked) and reads them back
// field by field. It works as lean as the model may: one buffer with each
// record's length filled in afterwards, records read in place from an
// unbuffered buffer, and the same SHA-256.
#include "QVBlock.h"
#include "QVDocumentFormat.h"
#include "QVEvent.h"
#include "QVException.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVRule.h"
#include "QVStimList.h"
#include "QVTrial.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <QtEndian>
#include <wx/init.h>
#include <wx/log.h>

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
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

// 1 list of 20,000 items, 998 rules, 1 group, `blocks` blocks of 99 trials of
// 9 events: 1,000 + 991 elements a block.
constexpr int kElementsPerBlock = 991;

void Generate(QVExperiment& experiment, int blocks) {
  auto* list = Add(experiment, new QVStimList(&experiment, EventPlugIn_Text), "Words");
  for (int i = 0; i < 20000; ++i) list->AddTextItem(wxString::Format("word %d", i));
  std::vector<QVRule*> rules;
  for (int i = 0; i < 998; ++i) rules.push_back(Add(experiment, new QVRule(&experiment), wxString::Format("R%d", i)));
  auto* group = Add(experiment, new QVParticipantGroup(&experiment), "Main Group");
  for (int b = 0; b < blocks; ++b) {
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

// The same kind of experiment as a description of the fixture tool. Rules
// serve blocks or trials, not both: half of them each.
void WriteDescription(int blocks, const std::string& path) {
  std::ofstream out(path);
  out << R"({"stimulus_lists": [{"name": "Words", "kind": 330, "items": [)";
  for (int i = 0; i < 20000; ++i) out << (i ? ", " : "") << "\"word " << i << '"';
  out << R"(]}], "rules": [)";
  for (int i = 0; i < 998; ++i) out << (i ? ", " : "") << R"({"name": "R)" << i << R"(", "for": ")" << (i % 2 ? "trials" : "blocks") << "\"}";
  out << R"(], "groups": [{"id": 1, "name": "Main Group", "blocks": [)";
  for (int b = 0; b < blocks; ++b) out << (b ? ", " : "") << "\"B" << b << '"';
  out << R"(]}], "blocks": [)";
  for (int b = 0; b < blocks; ++b) {
    out << (b ? ", " : "") << R"({"name": "B)" << b << R"(", "rules": ["R)" << 2 * (b % 499) << R"("], "trials": [)";
    for (int t = 0; t < 99; ++t) out << (t ? ", " : "") << "\"T" << b << '-' << t << '"';
    out << "]}";
  }
  out << R"(], "trials": [)";
  for (int b = 0; b < blocks; ++b)
    for (int t = 0; t < 99; ++t) {
      out << (b || t ? ", " : "") << R"({"name": "T)" << b << '-' << t << R"(", "rules": ["R)" << 2 * ((b + t) % 499) + 1
          << R"("], "events": [)";
      for (int e = 0; e < 9; ++e) out << (e ? ", " : "") << "\"E" << b << '-' << t << '-' << e << '"';
      out << "]}";
    }
  out << R"(], "events": [)";
  for (int b = 0; b < blocks; ++b)
    for (int t = 0; t < 99; ++t)
      for (int e = 0; e < 9; ++e) {
        out << (b || t || e ? ", " : "") << R"({"name": "E)" << b << '-' << t << '-' << e << '"';
        if (e == 0)
          out << R"(, "list": "Words")";
        else
          out << R"(, "text": "Text of event )" << e << '"';
        out << R"(, "time_limit_ms": 500})";
      }
  out << "]}\n";
}

void Prepare(QDataStream& stream) {
  stream.setVersion(QDataStream::Qt_5_15);
  stream.setByteOrder(QDataStream::BigEndian);
}

QByteArray Checksum(const char* data, qint64 size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data, static_cast<std::size_t>(size), digest, &length, EVP_sha256(), nullptr);
  return QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(length));
}

// A length word written now and filled in when its scope ends.
class LengthWord {
 public:
  LengthWord(QDataStream& out, QByteArray& bytes) : m_bytes(bytes) {
    out << quint32(0);
    m_start = bytes.size();
  }
  ~LengthWord() { qToBigEndian(quint32(m_bytes.size() - m_start), m_bytes.data() + m_start - 4); }
  int Start() const { return m_start; }

 private:
  QByteArray& m_bytes;
  int m_start = 0;
};

QByteArray InPlace(QDataStream& in, QBuffer& buffer) {
  quint32 length = 0;
  in >> length;
  const qint64 start = buffer.pos();
  buffer.seek(start + length);
  return QByteArray::fromRawData(buffer.data().constData() + start, static_cast<int>(length));
}

// One field as a bare stream holds it.
struct Field {
  enum Kind { Int8, Int32, Int64, Text, Bytes } kind = Int32;
  qint64 number = 0;
  QString text;
  QByteArray bytes;
};

struct PlainElement {
  qint32 type = 0;
  std::vector<Field> fields;
};

struct PlainDocument {
  QByteArray experimentRecord;
  std::vector<PlainElement> elements;
};

// Keeps each write a data stream makes, as it makes it.
class WriteRecorder : public QIODevice {
 public:
  WriteRecorder() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
  std::vector<QByteArray> writes;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    writes.emplace_back(data, static_cast<int>(size));
    return size;
  }
};

// A length word followed by a write of that many bytes is a text (UTF-16,
// so of even length) or a byte array. Writes of 1, 4 or 8 bytes are numbers:
// a short text so read as numbers gives the same bytes.
std::vector<Field> FieldsOf(const Minimal_QVElement& element) {
  WriteRecorder recorder;
  QDataStream out(&recorder);
  Prepare(out);
  element.WriteFields(out);
  const std::vector<QByteArray>& writes = recorder.writes;
  std::vector<Field> fields;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const QByteArray& write = writes[i];
    Field field;
    if (write.size() == 1) {
      field.kind = Field::Int8;
      field.number = static_cast<qint8>(write[0]);
    } else if (write.size() == 8) {
      field.kind = Field::Int64;
      field.number = qFromBigEndian<qint64>(write.constData());
    } else if (write.size() == 4) {
      const quint32 value = qFromBigEndian<quint32>(write.constData());
      const bool numberFollows = value == 1 || value == 4 || value == 8;
      if (!numberFollows && value != 0 && i + 1 < writes.size() && quint32(writes[i + 1].size()) == value) {
        QDataStream in(write + writes[++i]);
        Prepare(in);
        if (value % 2 == 0) {
          field.kind = Field::Text;
          in >> field.text;
        } else {
          field.kind = Field::Bytes;
          in >> field.bytes;
        }
      } else {
        field.kind = Field::Int32;
        field.number = static_cast<qint32>(value);
      }
    } else {
      std::fprintf(stderr, "an element record made a write of %d bytes\n", write.size());
      std::exit(2);
    }
    fields.push_back(field);
  }
  return fields;
}

PlainDocument PlainCopy(const QVExperiment& experiment, const QByteArray& document) {
  PlainDocument plain;
  QDataStream file(document);
  Prepare(file);
  quint32 magic = 0, version = 0;
  QByteArray body;
  file >> magic >> version >> body;
  QDataStream in(body);
  Prepare(in);
  in >> plain.experimentRecord;
  for (int type : QVExperiment::StoredElementTypes())
    for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(type))
      plain.elements.push_back({type, FieldsOf(*element)});
  return plain;
}

void WriteField(QDataStream& out, const Field& field) {
  switch (field.kind) {
    case Field::Int8: out << qint8(field.number); break;
    case Field::Int32: out << qint32(field.number); break;
    case Field::Int64: out << qint64(field.number); break;
    case Field::Text: out << field.text; break;
    case Field::Bytes: out << field.bytes; break;
  }
}

void ReadField(QDataStream& in, Field& field) {
  switch (field.kind) {
    case Field::Int8: {
      qint8 value = 0;
      in >> value;
      field.number = value;
      break;
    }
    case Field::Int32: {
      qint32 value = 0;
      in >> value;
      field.number = value;
      break;
    }
    case Field::Int64: in >> field.number; break;
    case Field::Text: in >> field.text; break;
    case Field::Bytes: in >> field.bytes; break;
  }
}

// The document's envelope and records, each record a byte array of its own.
void WritePlain(const PlainDocument& plain, const QString& path) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  Prepare(out);
  out << quint32(QVDocumentFormat::kMagic) << quint32(QVDocumentFormat::kVersion);
  int bodyStart = 0;
  {
    const LengthWord body(out, bytes);
    bodyStart = body.Start();
    out << plain.experimentRecord << qint32(plain.elements.size());
    for (const PlainElement& element : plain.elements) {
      out << element.type;
      const LengthWord record(out, bytes);
      for (const Field& field : element.fields) WriteField(out, field);
    }
  }
  out << Checksum(bytes.constData() + bodyStart, bytes.size() - bodyStart);
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  file.write(bytes);
}

// Reads the fields `layout` names (the reader knows the format) into `read`.
bool ReadPlain(const PlainDocument& layout, const QString& path, PlainDocument& read) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  QDataStream stream(&buffer);
  Prepare(stream);
  quint32 magic = 0, version = 0;
  QByteArray checksum;
  stream >> magic >> version;
  const QByteArray body = InPlace(stream, buffer);
  stream >> checksum;
  if (checksum != Checksum(body.constData(), body.size())) return false;
  QBuffer bodyBuffer;
  bodyBuffer.setData(body);
  bodyBuffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  QDataStream in(&bodyBuffer);
  Prepare(in);
  qint32 count = 0;
  in >> read.experimentRecord >> count;
  read.elements.resize(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < read.elements.size(); ++i) {
    PlainElement& element = read.elements[i];
    in >> element.type;
    QBuffer record;
    record.setData(InPlace(in, bodyBuffer));
    record.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QDataStream fields(&record);
    Prepare(fields);
    element.fields = layout.elements[i].fields;
    for (Field& field : element.fields) ReadField(fields, field);
  }
  return in.status() == QDataStream::Ok;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// The median of several rounds: other work on the machine slows single ones.
constexpr int kRounds = 9;

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// A document whose one block links `count` trials that it does not hold.
void WriteDanglingLinks(int count, const wxString& path) {
  QVExperiment experiment;
  auto* block = Add(experiment, new QVBlock(&experiment), "Dangling");
  QByteArray stored;
  {
    QDataStream out(&stored, QIODevice::WriteOnly);
    Prepare(out);
    out << true << qint32(QVElementType_Trial) << qint32(count);
    for (int i = 0; i < count; ++i) out << qint32(1000 + i) << qint32(0);
  }
  QDataStream in(stored);
  Prepare(in);
  block->GetTrialsUsedByTheBlock().ReadFrom(in);
  experiment.SaveToFile(path);
}

// A figure of /proc/self/status, in bytes.
long long StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, prefix.size(), prefix) == 0) return std::atoll(line.c_str() + prefix.size()) * 1024;
  return -1;
}

struct AloneOpen {
  double seconds = 0;
  long long peakBytes = -1;
  long long elements = 0;
};

// What OpenAlone prints.
const char* const kAloneFormat = "%lf %lld %lld";

// Opens `path` in this process, which holds nothing else, and prints the
// time, the peak of the resident memory above what the process held before
// (the peak is reset first), and the elements read.
int OpenAlone(const char* path) {
  wxInitializer wx;
  wxLogNull quiet;
  {
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
  }
  const long long before = StatusBytes("VmRSS");
  QVExperiment experiment;
  AloneOpen result;
  try {
    result.seconds = Seconds([&] { experiment.LoadFromFile(wxString::FromUTF8(path)); });
  } catch (const QuorvelSDK::QVException& refused) {
    std::fprintf(stderr, "%s\n", refused.what());
    return 1;
  }
  result.peakBytes = StatusBytes("VmHWM") - before;
  for (int type : QVExperiment::StoredElementTypes()) result.elements += experiment.GetConcreteListOfType(type)->GetCount();
  std::printf(kAloneFormat, result.seconds, result.peakBytes, result.elements);
  std::printf("\n");
  return 0;
}

// Runs OpenAlone in a fresh process of this program.
AloneOpen OpenInFreshProcess(const QString& path) {
  const std::string self = QFileInfo("/proc/self/exe").canonicalFilePath().toStdString();
  const std::string command = "'" + self + "' --open-alone '" + path.toStdString() + "'";
  AloneOpen result;
  FILE* child = popen(command.c_str(), "r");
  if (!child || std::fscanf(child, kAloneFormat, &result.seconds, &result.peakBytes, &result.elements) != 3)
    result.peakBytes = -1;
  if (child) pclose(child);
  return result;
}

double MiB(long long bytes) { return bytes / (1024.0 * 1024.0); }

const char* Verdict(bool met) { return met ? "met" : "not met"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--open-alone") == 0) return OpenAlone(argv[2]);
  wxInitializer wx;
  QTemporaryDir folder;
  const QString document = QDir(folder.path()).filePath("large.qv6");
  const QString bare = QDir(folder.path()).filePath("bare.bin");
  const wxString documentPath = wxString::FromUTF8(document.toUtf8().constData());

  QVExperiment experiment;
  Generate(experiment, 100);
  experiment.SaveToFile(documentPath);
  const QByteArray bytes = Contents(document);
  const PlainDocument plain = PlainCopy(experiment, bytes);
  WritePlain(plain, bare);
  const bool sameBytes = Contents(bare) == bytes;

  // Each round saves and opens with the model and writes and reads with the
  // bare stream, so that the load of the machine weighs on both alike.
  std::vector<double> saves, opens, bareWrites, bareReads;
  bool readOk = true;
  for (int round = 0; round < kRounds; ++round) {
    saves.push_back(Seconds([&] { experiment.SaveToFile(documentPath); }));
    bareWrites.push_back(Seconds([&] { WritePlain(plain, bare); }));
    {
      QVExperiment opened;
      opens.push_back(Seconds([&] { opened.LoadFromFile(documentPath); }));
    }
    PlainDocument readBack;
    bareReads.push_back(Seconds([&] { readOk = ReadPlain(plain, bare, readBack) && readOk; }));
  }
  const AloneOpen alone = OpenInFreshProcess(document);

  const double save = Median(saves), open = Median(opens), bareWrite = Median(bareWrites),
               bareRead = Median(bareReads);
  const double memory = double(alone.peakBytes) / bytes.size();
  const bool saveMet = sameBytes && save <= 1.3 * bareWrite;
  const bool openMet = readOk && open <= 1.5 * bareRead;
  const bool memoryMet = alone.peakBytes > 0 && alone.elements == qint64(plain.elements.size()) && memory <= 4.0;
  std::printf("document benchmark: %d bytes, %zu elements, medians of %d rounds\n", bytes.size(),
              plain.elements.size(), kRounds);
  std::printf("  bare stream writes the document's bytes: %s; reads them back: %s\n", sameBytes ? "yes" : "NO",
              readOk ? "yes" : "NO");
  std::printf("  save %.3f s (bare QDataStream write %.3f s, %.2fx; target <= 1.3x: %s)\n", save, bareWrite,
              save / bareWrite, Verdict(saveMet));
  std::printf("  open %.3f s (bare QDataStream read %.3f s, %.2fx; target <= 1.5x: %s)\n", open, bareRead,
              open / bareRead, Verdict(openMet));
  std::printf("  peak memory of opening it alone %.1f MiB, %.2fx the file (target <= 4x: %s)\n", MiB(alone.peakBytes),
              memory, Verdict(memoryMet));
  bool met = saveMet && openMet && memoryMet;

  // A million elements: it must be made and open; no target, the figures only.
  {
    const QString millionDocument = QDir(folder.path()).filePath("million.qv6");
    const std::string description = QDir(folder.path()).filePath("million.json").toStdString();
    WriteDescription((1000000 - 1000 + kElementsPerBlock - 1) / kElementsPerBlock, description);
    const char* bin = std::getenv("AMBRIX_BIN_DIR");
    const std::string make = "'" + std::string(bin ? bin : "build/bin") + "/make-experiment' '" + description + "' '" +
                             millionDocument.toStdString() + "'";
    int made = -1;
    const double makeSeconds = Seconds([&] { made = std::system(make.c_str()); });
    QFile::remove(QString::fromStdString(description));
    const qint64 millionBytes = QFileInfo(millionDocument).size();
    const AloneOpen opened = made == 0 ? OpenInFreshProcess(millionDocument) : AloneOpen{0, -1, 0};
    met = met && opened.peakBytes >= 0;
    if (made != 0)
      std::printf("  a million elements: make-experiment could NOT make the document\n");
    else if (opened.peakBytes < 0)
      std::printf("  a million elements: the document could NOT be opened\n");
    else
      std::printf("  open of %lld elements (%lld bytes, made by make-experiment in %.1f s) alone %.3f s, peak memory "
                  "%.1f MiB, %.2fx the file\n",
                  opened.elements, millionBytes, makeSeconds, opened.seconds, MiB(opened.peakBytes),
                  double(opened.peakBytes) / millionBytes);
    QFile::remove(millionDocument);
  }

  // One warning per list is logged; the benchmark's output keeps to figures.
  wxLogNull quiet;
  std::vector<double> purges;
  for (int count : {60000, 120000, 240000}) {
    const wxString path = wxString::FromUTF8(QDir(folder.path()).filePath("dangling.qv6").toUtf8().constData());
    WriteDanglingLinks(count, path);
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
      QVExperiment opened;
      times.push_back(Seconds([&] { opened.LoadFromFile(path); }));
    }
    purges.push_back(Median(times));
    std::printf("  open with %d dangling links %.3f s\n", count, purges.back());
  }
  // Doubling the links at most a little more than doubles the time.
  const bool linear = purges[2] <= 2.5 * purges[1] + 0.005 && purges[1] <= 2.5 * purges[0] + 0.005 && purges[2] < 0.5;
  std::printf("  target (dangling links purged in linear time, 240,000 under 0.5 s): %s\n", linear ? "met" : "not met");
  return met && linear ? 0 : 1;
}
