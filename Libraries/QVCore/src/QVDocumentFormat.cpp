#include "QVDocumentFormat.h"

#include "Minimal_QVElement.h"
#include "QVExperiment.h"
#include "QtWxStrings.h"

#include "QVException.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <stdexcept>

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

QByteArray Hash(const QByteArray& body) { return QCryptographicHash::hash(body, QCryptographicHash::Sha256); }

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

void Check(const QDataStream& in, const char* what);

// Counts are checked against what the record can still hold, so a damaged
// count cannot make the reader allocate without bound.
qint32 ReadCount(QDataStream& in, const char* what) {
  qint32 count = -1;
  in >> count;
  Check(in, what);
  if (count < 0 || count > in.device()->bytesAvailable()) throw Damaged(std::string("a bad count in ") + what);
  return count;
}

void ReadMetadataAndParameters(QDataStream& in, QVExperiment& experiment) {
  QVMetadata& metadata = experiment.GetMetadata();
  metadata.Clear();
  for (qint32 i = ReadCount(in, "the metadata"); i > 0; --i) {
    QString name, value;
    in >> name >> value;
    Check(in, "the metadata");
    metadata.Append(ToWx(name), ToWx(value));
  }
  PerExperimentParameterCollection& parameters = experiment.GetParameters();
  parameters.Clear();
  for (qint32 i = ReadCount(in, "the parameters"); i > 0; --i) {
    QString name;
    qint32 type = 0;
    in >> name >> type;
    Check(in, "the parameters");
    if (!parameters.AddNewItem({ToWx(name), type})) throw Damaged("two parameters have one name");
  }
}

QByteArray ExperimentRecord(const QVExperiment& experiment) {
  QByteArray record;
  QDataStream out(&record, QIODevice::WriteOnly);
  Prepare(out);
  wxString reason;
  const bool locked = experiment.IsLocked(&reason);
  out << ToQt(experiment.GetExperimentName()) << static_cast<qint32>(experiment.GetCloudSettings()->GetGroupAssignment())
      << locked << ToQt(reason);
  WriteMetadataAndParameters(out, experiment);
  experiment.GetParameters().WriteAddedFieldsTo(out);
  return record;
}

QByteArray Body(const QVExperiment& experiment) {
  QByteArray body;
  QDataStream out(&body, QIODevice::WriteOnly);
  Prepare(out);
  out << ExperimentRecord(experiment);
  qint32 count = 0;
  for (int type : QVExperiment::StoredElementTypes()) count += experiment.GetConcreteListOfType(type)->GetCount();
  out << count;
  for (int type : QVExperiment::StoredElementTypes()) {
    const QVElementsList* list = experiment.GetConcreteListOfType(type);
    for (int i = 0; i < list->GetCount(); ++i) {
      QByteArray fields;
      QDataStream fieldsOut(&fields, QIODevice::WriteOnly);
      Prepare(fieldsOut);
      list->GetAt(i)->WriteFields(fieldsOut);
      out << static_cast<qint32>(type) << fields;
    }
  }
  return body;
}

void Check(const QDataStream& in, const char* what) {
  if (in.status() != QDataStream::Ok) throw Damaged(std::string("cut short in ") + what);
}

void ReadExperimentRecord(QVExperiment& experiment, const QByteArray& record) {
  QDataStream in(record);
  Prepare(in);
  QString name;
  qint32 groupAssignment = 0;
  bool locked = false;
  QString reason;
  in >> name >> groupAssignment >> locked >> reason;
  Check(in, "the experiment record");
  experiment.SetExperimentName(ToWx(name));
  experiment.GetCloudSettings()->SetGroupAssignment(groupAssignment);
  experiment.SetLocked(locked, ToWx(reason));
  // Records written before metadata and parameters were kept end here.
  if (!in.atEnd()) ReadMetadataAndParameters(in, experiment);
  // and those written before the parameters' settings here.
  if (!in.atEnd()) experiment.GetParameters().ReadAddedFieldsFrom(in);
}

void ReadElementRecord(QVExperiment& experiment, qint32 type, const QByteArray& fields) {
  std::unique_ptr<Minimal_QVElement> element = experiment.CreateElementForReading(type);
  if (!element) throw Damaged("unknown element type " + std::to_string(type));
  QBuffer buffer;
  buffer.setData(fields);
  buffer.open(QIODevice::ReadOnly);
  QDataStream in(&buffer);
  Prepare(in);
  element->ReadFields(in);
  Check(in, "an element record");
  QVElementsList* list = experiment.GetElementsOfType(type);
  if (list->FindElementByID(element->GetID()))
    throw Damaged("two elements of type " + std::to_string(type) + " have the id " + std::to_string(element->GetID()));
  element->SetOwner(&experiment);
  list->InsertElement(element.release(), -1);
}

void ReadBody(QVExperiment& experiment, const QByteArray& body) {
  QBuffer buffer;
  buffer.setData(body);
  buffer.open(QIODevice::ReadOnly);
  QDataStream in(&buffer);
  Prepare(in);
  QByteArray record;
  qint32 count = 0;
  in >> record >> count;
  Check(in, "the experiment record");
  ReadExperimentRecord(experiment, record);
  // Each element record takes at least eight bytes.
  if (count < 0 || static_cast<qint64>(count) * 8 > buffer.bytesAvailable()) throw Damaged("bad element count");
  for (qint32 i = 0; i < count; ++i) {
    qint32 type = 0;
    QByteArray fields;
    in >> type >> fields;
    Check(in, "the element records");
    ReadElementRecord(experiment, type, fields);
  }
  for (int type : QVExperiment::StoredElementTypes()) experiment.GetConcreteListOfType(type)->RefreshChildPointersOfAll();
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
  const QByteArray bytes = Envelope(Body(experiment));
  // Written beside the target and renamed over it, so a failed save leaves
  // the previous document whole.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw QuorvelSDK::QVException(Named("Cannot write the experiment document \"%s\": ", path) +
                                  ToWx(file.errorString()));
}

void Read(QVExperiment& experiment, const QString& path) {
  experiment.ResetContent();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw QuorvelSDK::QVException(Named("Cannot open the experiment document \"%s\": ", path) +
                                  ToWx(file.errorString()));
  const QByteArray bytes = file.readAll();
  QDataStream in(bytes);
  Prepare(in);
  quint32 magic = 0;
  quint32 version = 0;
  in >> magic >> version;
  if (in.status() != QDataStream::Ok || magic != kMagic)
    throw QuorvelSDK::QVException(Named("\"%s\" is not a Quorvel experiment document.", path));
  if (version == 0 || version > kVersion)
    throw QuorvelSDK::QVException(
        Named("The experiment document \"%s\" was written by a newer version of Quorvel and cannot be opened.", path));
  QByteArray body;
  QByteArray hash;
  in >> body >> hash;
  if (in.status() != QDataStream::Ok || hash != Hash(body))
    throw QuorvelSDK::QVException(Named("The experiment document \"%s\" is damaged or incomplete.", path));

  try {
    ReadBody(experiment, body);
  } catch (const std::exception& problem) {
    experiment.ResetContent();
    throw QuorvelSDK::QVException(Named("The experiment document \"%s\" is damaged and cannot be opened (", path) +
                                  wxString::FromUTF8(problem.what()) + ").");
  }
}

}  // namespace QVDocumentFormat
}  // namespace Quorvel
