#include "QVDocumentFormat.h"

#include "Minimal_QVElement.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVStreamReading.h"
#include "QtWxStrings.h"

#include "QVException.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QtEndian>

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Quorvel {
namespace QVDocumentFormat {

namespace {

constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_5_15;

// A reading problem; turned into a QVException that names the file.
struct Damaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Prepare(QDataStream& stream) {
  stream.setVersion(kStreamVersion);
  stream.setByteOrder(QDataStream::BigEndian);
}

// SHA-256 of `size` bytes from `data`, through OpenSSL: Qt's own is several
// times slower, and a large document's hash weighs on every save and open.
QByteArray Hash(const char* data, qint64 size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(data, static_cast<std::size_t>(size), digest, &length, EVP_sha256(), nullptr))
    throw QuorvelSDK::QVException("The experiment document's checksum could not be computed.");
  return QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(length));
}

QByteArray Hash(const QByteArray& body) { return Hash(body.constData(), body.size()); }

// SHA-256 over pieces, as the body is read from the file.
class RunningHash {
 public:
  RunningHash() : m_context(EVP_MD_CTX_new()) {
    if (!m_context || !EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr))
      throw QuorvelSDK::QVException("The experiment document's checksum could not be computed.");
  }
  void Add(const char* data, qint64 size) {
    if (!EVP_DigestUpdate(m_context.get(), data, static_cast<std::size_t>(size)))
      throw QuorvelSDK::QVException("The experiment document's checksum could not be computed.");
  }
  QByteArray Result() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_DigestFinal_ex(m_context.get(), digest, &length))
      throw QuorvelSDK::QVException("The experiment document's checksum could not be computed.");
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(length));
  }

 private:
  struct Free {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
  };
  std::unique_ptr<EVP_MD_CTX, Free> m_context;
};

// The body, read from the file a window at a time and hashed as it comes, so
// that the file is never held whole beside the experiment it becomes.
class BodyReader {
 public:
  static constexpr qint64 kWindow = 65536;

  BodyReader(QFile& file, qint64 length)
      : m_file(file), m_unread(length), m_window(static_cast<std::size_t>(std::min(length, kWindow))) {}

  // Body bytes not yet taken.
  qint64 Left() const { return m_end - m_begin + m_unread; }

  // The next `size` bytes, contiguous until the next call; null when the body
  // (or the file, cut short since it was measured) holds fewer.
  const char* Take(qint64 size) {
    if (size > Left()) return nullptr;
    if (size > m_end - m_begin && !Fill(size)) return nullptr;
    const char* taken = m_window.data() + m_begin;
    m_begin += size;
    return taken;
  }

  // Reads the rest of the body; true when it is all there and its hash is
  // `stored`. Asked again, answers the same.
  bool Matches(const QByteArray& stored) {
    if (m_matched < 0) {
      m_begin = m_end;
      bool whole = true;
      while (whole && m_unread > 0) whole = Fill(std::min<qint64>(m_unread, static_cast<qint64>(m_window.size())));
      m_matched = whole && m_hash.Result() == stored ? 1 : 0;
    }
    return m_matched == 1;
  }

 private:
  // Makes at least `size` bytes available at the window's start.
  bool Fill(qint64 size) {
    const qint64 kept = m_end - m_begin;
    std::memmove(m_window.data(), m_window.data() + m_begin, static_cast<std::size_t>(kept));
    m_begin = 0;
    m_end = kept;
    if (size > static_cast<qint64>(m_window.size())) m_window.resize(static_cast<std::size_t>(size));
    const qint64 wanted = std::min(static_cast<qint64>(m_window.size()) - m_end, m_unread);
    const qint64 read = m_file.read(m_window.data() + m_end, wanted);
    if (read != wanted) {
      m_unread = 0;
      return false;
    }
    m_hash.Add(m_window.data() + m_end, read);
    m_end += read;
    m_unread -= read;
    return m_end >= size;
  }

  QFile& m_file;
  qint64 m_unread;
  std::vector<char> m_window;
  qint64 m_begin = 0;
  qint64 m_end = 0;
  RunningHash m_hash;
  int m_matched = -1;
};

// A record's bytes as a device for a data stream, read in place. One serves
// every record: a device is costly to make and open.
class RecordDevice : public QIODevice {
 public:
  RecordDevice() { open(ReadOnly | Unbuffered); }
  void Show(std::pair<const char*, qint64> record) {
    m_data = record.first;
    m_size = record.second;
    seek(0);
  }
  qint64 size() const override { return m_size; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const qint64 count = std::min(maxSize, m_size - pos());
    // An empty record may have no bytes at all.
    if (count <= 0) return 0;
    std::memcpy(data, m_data + pos(), static_cast<std::size_t>(count));
    return count;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  const char* m_data = nullptr;
  qint64 m_size = 0;
};

quint32 TakeUnsigned(BodyReader& body, StreamReading::What what) {
  const char* bytes = body.Take(4);
  if (!bytes) StreamReading::Refuse(what, "is cut short");
  return qFromBigEndian<quint32>(bytes);
}

// A byte array field of the body: its length, checked against what is left,
// and its bytes, valid until the next take. Empty for a null array.
std::pair<const char*, qint64> TakeBytes(BodyReader& body, StreamReading::What what) {
  const quint32 length = TakeUnsigned(body, what);
  if (length == 0xffffffffu) return {nullptr, 0};
  if (qint64(length) > body.Left()) StreamReading::Refuse(what, "holds a length beyond the record");
  return {body.Take(length), length};
}

// Writes a length word now and fills it in once what it measures is written:
// records go straight into the document's one buffer.
class LengthPrefixed {
 public:
  LengthPrefixed(QDataStream& out, QByteArray& bytes) : m_bytes(bytes) {
    out << quint32(0);
    m_start = bytes.size();
  }
  ~LengthPrefixed() { qToBigEndian(quint32(m_bytes.size() - m_start), m_bytes.data() + m_start - 4); }
  int Start() const { return m_start; }

 private:
  QByteArray& m_bytes;
  int m_start = 0;
};

// Metadata entries (name, value), then parameters (name, type).
void WriteMetadataAndParameters(QDataStream& out, const QVExperiment& experiment) {
  const std::vector<QVMetadata::Entry>& entries = experiment.GetMetadata().GetEntries();
  out << static_cast<qint32>(entries.size());
  for (const QVMetadata::Entry& entry : entries) out << ToQt(entry.first) << ToQt(entry.second);
  const PerExperimentParameterCollection& parameters = experiment.GetParameters();
  out << static_cast<qint32>(parameters.ItemCount());
  for (int i = 0; i < parameters.ItemCount(); ++i) {
    const OrderFormForParameterCreation item = parameters.ItemDataAtIndex(i);
    out << ToQt(item.name) << static_cast<qint32>(item.paramType);
  }
}

void ReadMetadataAndParameters(QDataStream& in, QVExperiment& experiment) {
  QVMetadata& metadata = experiment.GetMetadata();
  metadata.Clear();
  for (qint32 i = StreamReading::ReadCount(in, 8, "the metadata"); i > 0; --i) {
    const wxString name = StreamReading::ReadString(in, "the metadata");
    metadata.Append(name, StreamReading::ReadString(in, "the metadata"));
  }
  PerExperimentParameterCollection& parameters = experiment.GetParameters();
  parameters.Clear();
  for (qint32 i = StreamReading::ReadCount(in, 8, "the parameters"); i > 0; --i) {
    const wxString name = StreamReading::ReadString(in, "the parameters");
    const int type = StreamReading::ReadInt(in, "the parameters");
    if (!parameters.AddNewItem({name, type})) throw Damaged("two parameters have one name");
  }
}

// Background, calibration, input plug-ins in use, data saving, sensor patch.
void WriteExperimentSettings(QDataStream& out, const QVExperiment& experiment) {
  out << ColourToStored(experiment.GetBackgroundColour()) << experiment.UsesEyeTrackerCalibration();
  const std::vector<int>& inputs = experiment.GetInputPluginIDsInUse();
  out << qint32(inputs.size());
  for (int id : inputs) out << qint32(id);
  experiment.GetSaveDataOptions().WriteTo(out);
  experiment.GetSensorPatch().WriteTo(out);
}

void ReadExperimentSettings(QDataStream& in, QVExperiment& experiment) {
  using namespace StreamReading;
  const quint32 background = ReadUnsigned(in, "the experiment settings");
  if (background > 0xffffff) throw Damaged("a bad background colour");
  experiment.SetBackgroundColour(ColourFromStored(background));
  experiment.SetUsesEyeTrackerCalibration(ReadBool(in, "the experiment settings"));
  std::vector<int> inputs;
  for (qint32 i = StreamReading::ReadCount(in, 4, "the input plug-ins"); i > 0; --i) inputs.push_back(ReadInt(in, "the input plug-ins"));
  experiment.SetInputPluginIDsInUse(inputs);
  experiment.GetSaveDataOptions().ReadFrom(in);
  experiment.GetSensorPatch().ReadFrom(in);
}

void WriteExperimentRecord(QDataStream& out, const QVExperiment& experiment) {
  wxString reason;
  const bool locked = experiment.IsLocked(&reason);
  out << ToQt(experiment.GetExperimentName()) << static_cast<qint32>(experiment.GetCloudSettings()->GetGroupAssignment())
      << locked << ToQt(reason);
  WriteMetadataAndParameters(out, experiment);
  WriteExperimentSettings(out, experiment);
  experiment.GetParameters().WriteAddedFieldsTo(out);
  experiment.GetErrorCodes().WriteTo(out);
}

// The experiment record, then the element records, each a byte array.
void WriteBody(QDataStream& out, QByteArray& bytes, const QVExperiment& experiment) {
  {
    const LengthPrefixed record(out, bytes);
    WriteExperimentRecord(out, experiment);
  }
  qint32 count = 0;
  for (int type : QVExperiment::StoredElementTypes()) count += experiment.GetConcreteListOfType(type)->GetCount();
  out << count;
  for (int type : QVExperiment::StoredElementTypes()) {
    const QVElementsList* list = experiment.GetConcreteListOfType(type);
    for (int i = 0; i < list->GetCount(); ++i) {
      out << static_cast<qint32>(type);
      const LengthPrefixed record(out, bytes);
      list->GetAt(i)->WriteFields(out);
    }
  }
}

QByteArray DocumentBytes(const QVExperiment& experiment) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  Prepare(out);
  out << static_cast<quint32>(kMagic) << static_cast<quint32>(kVersion);
  int bodyStart = 0;
  {
    const LengthPrefixed body(out, bytes);
    WriteBody(out, bytes, experiment);
    bodyStart = body.Start();
  }
  out << Hash(bytes.constData() + bodyStart, bytes.size() - bodyStart);
  if (out.status() != QDataStream::Ok)
    throw QuorvelSDK::QVException("The experiment document could not be put together in memory.");
  return bytes;
}

// Every byte of a record is a field this version knows: a newer document is
// refused before its records are read, so bytes left over come from a
// damaged count or length and would have been read as other fields.
void RequireEnd(const QIODevice& record, StreamReading::What what) {
  const qint64 left = record.bytesAvailable();
  if (left > 0) StreamReading::Refuse(what, wxString::Format("holds %lld bytes after its last field", left));
}

void ReadExperimentRecord(QVExperiment& experiment, std::pair<const char*, qint64> record) {
  RecordDevice buffer;
  buffer.Show(record);
  QDataStream in(&buffer);
  Prepare(in);
  const wxString name = StreamReading::ReadString(in, "the experiment record");
  const qint32 groupAssignment = StreamReading::ReadInt(in, "the experiment record");
  const bool locked = StreamReading::ReadBool(in, "the experiment record");
  const wxString reason = StreamReading::ReadString(in, "the experiment record");
  experiment.SetExperimentName(name);
  experiment.GetCloudSettings()->SetGroupAssignment(groupAssignment);
  experiment.SetLocked(locked, reason);
  // Records written before metadata and parameters were kept end here,
  // and those before the experiment settings after them.
  if (!in.atEnd()) ReadMetadataAndParameters(in, experiment);
  if (!in.atEnd()) ReadExperimentSettings(in, experiment);
  // and those written before the parameters' settings here.
  if (!in.atEnd()) experiment.GetParameters().ReadAddedFieldsFrom(in);
  // and those before the result codes here.
  if (!in.atEnd()) experiment.GetErrorCodes().ReadFrom(in);
  RequireEnd(buffer, "the experiment record");
}

// Documents before the third version numbered the text and picture
// plug-ins 1001 and 1002.
void UpgradeFromOlderVersion(QVExperiment& experiment) {
  for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(QVElementType_Event)) {
    auto* event = static_cast<QVEvent*>(element);
    QuorvelSDK::QVSdkEventSettings settings = event->GetSettings();
    const int id = event->GetPlugInID();
    const int renumbered = id == 1001 ? EventPlugIn_Text : id == 1002 ? EventPlugIn_Picture : id;
    if (renumbered == id) continue;
    QuorvelSDK::QVSdkEventSettings moved(renumbered);
    for (const auto& [key, value] : settings.Values()) moved.SetString(wxString::FromUTF8(key.data(), key.size()), value);
    event->SetNewSdkObject(moved);
  }
}

void ReadElementRecord(QVExperiment& experiment, qint32 type, std::pair<const char*, qint64> fields,
                       RecordDevice& buffer) {
  std::unique_ptr<Minimal_QVElement> element = experiment.CreateElementForReading(type);
  if (!element) throw Damaged("unknown element type " + std::to_string(type));
  buffer.Show(fields);
  QDataStream in(&buffer);
  Prepare(in);
  element->ReadFields(in);
  StreamReading::Check(in, "an element record");
  if (buffer.bytesAvailable() > 0)
    RequireEnd(buffer, wxString::Format("the %s \"%s\"", element->GetElementTypeName(NounForm_Singular).Lower(),
                                        element->GetName()));
  element->SetOwner(&experiment);
  if (!experiment.GetConcreteListOfType(type)->AppendUnlessIdTaken(element.get()))
    throw Damaged("two elements of type " + std::to_string(type) + " have the id " + std::to_string(element->GetID()));
  element.release();
}

// References by id are kept when they resolve and dropped otherwise, as
// links are; an element that cannot stand without what it refers to goes,
// and the references to it go in the next round.
void ResolveReferences(QVExperiment& experiment) {
  ReferenceResolution resolution(experiment);
  int deleted = 0;
  do {
    deleted = 0;
    for (int type : QVExperiment::StoredElementTypes())
      deleted += experiment.GetConcreteListOfType(type)->DeleteElementsWhere(
          [&](Minimal_QVElement& element) { return !element.DropUnresolvedReferences(resolution); });
  } while (deleted > 0);
  for (int type : QVExperiment::StoredElementTypes()) experiment.GetConcreteListOfType(type)->RefreshChildPointersOfAll();
  resolution.Report();
}

// The records, up to the references between them: those are resolved once
// the body's hash has been checked.
void ReadRecords(QVExperiment& experiment, BodyReader& body) {
  const std::pair<const char*, qint64> stored = TakeBytes(body, "the experiment record");
  // Kept past the next take: the count is checked before the record is read.
  const QByteArray record(stored.first, static_cast<int>(stored.second));
  // Each element record takes at least eight bytes.
  const qint32 count = static_cast<qint32>(TakeUnsigned(body, "the element records"));
  if (count < 0 || qint64(count) * 8 > body.Left())
    StreamReading::Refuse("the element records", wxString::Format("holds a damaged count (%d)", count));
  ReadExperimentRecord(experiment, {record.constData(), record.size()});
  RecordDevice device;
  for (qint32 i = 0; i < count; ++i) {
    const qint32 type = static_cast<qint32>(TakeUnsigned(body, "the element records"));
    ReadElementRecord(experiment, type, TakeBytes(body, "the element records"), device);
  }
  const qint64 left = body.Left();
  if (left > 0) StreamReading::Refuse("the document", wxString::Format("holds %lld bytes after its last record", left));
}

// The rename that replaced the document survives a power cut only once its
// folder is on disk. A folder that cannot be synced (some file systems)
// leaves the save as it is.
void SyncFolderOf(const QString& path) {
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// A save killed between the temporary file's link and its rename leaves a
// complete copy named after the document with six random letters appended.
// Only names of that shape holding a document are taken for such copies,
// and only with letters of both cases, as a name a user chose
// ("doc.qv6.backup") seldom has.
void RemoveLeftoversOf(const QString& path) {
  const QFileInfo document(path);
  const QString stem = document.fileName() + '.';
  const QDir folder = document.absoluteDir();
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
    if (name.size() != stem.size() + 6 || !name.startsWith(stem)) continue;
    const QString suffix = name.right(6);
    bool upper = false, lower = false, letters = true;
    for (const QChar character : suffix) {
      upper = upper || (character >= 'A' && character <= 'Z');
      lower = lower || (character >= 'a' && character <= 'z');
      letters = letters && ((character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z'));
    }
    const QFileInfo candidate(folder.filePath(name));
    if (!letters || !upper || !lower || candidate.isSymLink() || !candidate.isFile()) continue;
    QFile copy(candidate.absoluteFilePath());
    if (!copy.open(QIODevice::ReadOnly)) continue;
    QDataStream in(&copy);
    Prepare(in);
    quint32 magic = 0;
    in >> magic;
    copy.close();
    if (in.status() == QDataStream::Ok && magic == kMagic) copy.remove();
  }
}

wxString Named(const char* format, const QString& path) { return wxString::Format(wxGetTranslation(format), ToWx(path)); }

}  // namespace

QByteArray Envelope(const QByteArray& body, std::uint32_t version) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  Prepare(out);
  out << static_cast<quint32>(kMagic) << static_cast<quint32>(version) << body << Hash(body);
  return bytes;
}

void Write(const QVExperiment& experiment, const QString& path) {
  const QByteArray bytes = DocumentBytes(experiment);
  // Written beside the target and renamed over it, so a failed save leaves
  // the previous document whole. Unbuffered, so that a failing write (a
  // full disk) is seen before the rename: a failure in the final flush
  // would not stop it.
  QSaveFile file(path);
  const auto failed = [&](const QString& cause) {
    return QuorvelSDK::QVException(Named("Cannot write the experiment document \"%s\": ", path) + ToWx(cause));
  };
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw failed(file.errorString());
  // A short write reports no error of its own; writing on names the cause
  // (a full disk, a file-size limit).
  qint64 written = 0;
  while (written < bytes.size()) {
    const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
    if (count <= 0) break;
    written += count;
  }
  if (written < bytes.size()) {
    if (file.error() != QFileDevice::NoError) throw failed(file.errorString());
    throw failed(QString("only %1 of %2 bytes could be written.").arg(written).arg(bytes.size()));
  }
  if (!file.commit()) throw failed(file.errorString());
  SyncFolderOf(path);
  RemoveLeftoversOf(path);
}

void Read(QVExperiment& experiment, const QString& path) {
  experiment.ResetContent();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    throw QuorvelSDK::QVException(Named("Cannot open the experiment document \"%s\": ", path) +
                                  ToWx(file.errorString()));
  // Magic, version and the body's length; the hash's length and bytes end the file.
  char head[12];
  const qint64 headRead = file.read(head, sizeof head);
  if (headRead < 8 || qFromBigEndian<quint32>(head) != kMagic)
    throw QuorvelSDK::QVException(Named("\"%s\" is not a Quorvel experiment document.", path));
  const quint32 version = qFromBigEndian<quint32>(head + 4);
  if (version == 0 || version > kVersion)
    throw QuorvelSDK::QVException(
        Named("The experiment document \"%s\" was written by a newer version of Quorvel and cannot be opened.", path));
  const auto damaged = [&] {
    return QuorvelSDK::QVException(Named("The experiment document \"%s\" is damaged or incomplete.", path));
  };
  if (headRead < qint64(sizeof head)) throw damaged();
  const quint32 bodyLength = qFromBigEndian<quint32>(head + 8);
  // Nothing follows the hash, a SHA-256.
  constexpr qint64 kHashField = 4 + 32;
  if (bodyLength == 0xffffffffu || qint64(sizeof head) + bodyLength + kHashField != file.size()) throw damaged();
  char hashField[kHashField];
  if (!file.seek(qint64(sizeof head) + bodyLength) || file.read(hashField, kHashField) != kHashField ||
      qFromBigEndian<quint32>(hashField) != 32 || !file.seek(sizeof head))
    throw damaged();
  const QByteArray hash(hashField + 4, 32);

  // The records are read as the body comes; bytes that do not hash to the
  // stored value are refused as damaged whatever was read from them, before
  // anything of them is resolved or reported.
  BodyReader body(file, bodyLength);
  try {
    ReadRecords(experiment, body);
    if (body.Matches(hash)) {
      ResolveReferences(experiment);
      if (version < 3) UpgradeFromOlderVersion(experiment);
      return;
    }
  } catch (const std::exception& problem) {
    experiment.ResetContent();
    if (!body.Matches(hash)) throw damaged();
    throw QuorvelSDK::QVException(Named("The experiment document \"%s\" is damaged and cannot be opened (", path) +
                                  wxString::FromUTF8(problem.what()) + ").");
  }
  experiment.ResetContent();
  throw damaged();
}

}  // namespace QVDocumentFormat
}  // namespace Quorvel
