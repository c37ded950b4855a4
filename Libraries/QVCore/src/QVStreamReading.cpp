#include "QVStreamReading.h"

#include "QtWxStrings.h"

#include "QVException.h"

#include <QDataStream>
#include <QIODevice>
#include <QString>

namespace Quorvel {
namespace StreamReading {

namespace {

qint64 BytesLeft(const QDataStream& in) {
  const QIODevice* device = in.device();
  return device ? device->bytesAvailable() : 0;
}

// The stored byte length that comes first; 0xffffffff marks a null value.
quint32 PeekLength(QDataStream& in, const wxString& what) {
  QIODevice* device = in.device();
  const QByteArray head = device ? device->peek(4) : QByteArray();
  if (head.size() != 4) Refuse(what, "is cut short");
  const quint32 length = (quint32(quint8(head[0])) << 24) | (quint32(quint8(head[1])) << 16) |
                         (quint32(quint8(head[2])) << 8) | quint32(quint8(head[3]));
  if (length != 0xffffffffu && qint64(length) > BytesLeft(in) - 4) Refuse(what, "holds a length beyond the record");
  return length;
}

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

quint32 ReadUnsigned(QDataStream& in, const wxString& what) {
  quint32 value = 0;
  in >> value;
  Check(in, what);
  return value;
}

bool ReadBool(QDataStream& in, const wxString& what) {
  qint8 value = 0;
  in >> value;
  Check(in, what);
  if (value != 0 && value != 1) Refuse(what, "holds a bad flag");
  return value != 0;
}

QByteArray ReadBytes(QDataStream& in, const wxString& what) {
  PeekLength(in, what);
  QByteArray bytes;
  in >> bytes;
  Check(in, what);
  return bytes;
}

wxString ReadString(QDataStream& in, const wxString& what) {
  const quint32 length = PeekLength(in, what);
  if (length != 0xffffffffu && length % 2 != 0) Refuse(what, "holds a bad text length");
  QString text;
  in >> text;
  Check(in, what);
  return ToWx(text);
}

qint32 ReadCount(QDataStream& in, int bytesPerItem, const wxString& what) {
  const qint32 count = ReadInt(in, what);
  if (count < 0 || qint64(count) * qMax(bytesPerItem, 1) > BytesLeft(in))
    Refuse(what, wxString::Format("holds a damaged count (%d)", count));
  return count;
}

bool HasMore(const QDataStream& in) { return !in.atEnd(); }

}  // namespace StreamReading
}  // namespace Quorvel
