#include "ModelStreams.h"

#include "QtWxStrings.h"

#include "QVException.h"

#include <QDataStream>
#include <QIODevice>

namespace Quorvel {
namespace ModelStreams {

namespace {

qint64 BytesLeft(const QDataStream& in) { return in.device() ? in.device()->bytesAvailable() : 0; }

}  // namespace

void Refuse(const wxString& what, const wxString& fault) {
  throw QuorvelSDK::QVException(wxString::Format("The document is damaged: %s %s.", what, fault));
}

void Check(const QDataStream& in, const wxString& what) {
  if (in.status() != QDataStream::Ok) Refuse(what, "is cut short");
}

qint32 ReadInt(QDataStream& in, const wxString& what) {
  qint32 value = 0;
  in >> value;
  Check(in, what);
  return value;
}

bool ReadBool(QDataStream& in, const wxString& what) {
  bool value = false;
  in >> value;
  Check(in, what);
  return value;
}

wxString ReadString(QDataStream& in, const wxString& what) {
  // A QString is stored as its byte length (all ones for a null string) and
  // UTF-16 code units in the stream's byte order.
  quint32 bytes = 0;
  in >> bytes;
  Check(in, what);
  if (bytes == 0xffffffffu || bytes == 0) return wxString();
  if (bytes % 2 != 0 || bytes > BytesLeft(in)) Refuse(what, "holds a text longer than the record");
  QByteArray raw(static_cast<int>(bytes), Qt::Uninitialized);
  if (in.readRawData(raw.data(), static_cast<int>(bytes)) != static_cast<int>(bytes)) Refuse(what, "is cut short");
  QString text(static_cast<int>(bytes / 2), Qt::Uninitialized);
  const bool bigEndian = in.byteOrder() == QDataStream::BigEndian;
  for (int i = 0; i < text.size(); ++i) {
    const auto high = static_cast<unsigned char>(raw[2 * i + (bigEndian ? 0 : 1)]);
    const auto low = static_cast<unsigned char>(raw[2 * i + (bigEndian ? 1 : 0)]);
    text[i] = QChar(static_cast<ushort>((high << 8) | low));
  }
  return ToWx(text);
}

void WriteString(QDataStream& out, const wxString& text) { out << ToQt(text); }

qint32 ReadCount(QDataStream& in, qint64 minItemBytes, const wxString& what) {
  const qint32 count = ReadInt(in, what);
  if (count < 0) Refuse(what, "holds a negative count");
  if (static_cast<qint64>(count) * minItemBytes > BytesLeft(in)) Refuse(what, "holds a count beyond the record");
  return count;
}

}  // namespace ModelStreams
}  // namespace Quorvel
