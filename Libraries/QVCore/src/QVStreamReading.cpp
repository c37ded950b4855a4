#include "QVStreamReading.h"

#include "QtWxStrings.h"

#include "QVException.h"

#include <QDataStream>
#include <QIODevice>
#include <QString>

namespace Quorvel {
namespace StreamReading {

namespace {

[[noreturn]] void Refuse(const char* fault, const char* what) {
  throw QuorvelSDK::QVException(wxString::Format("%s in %s", fault, what));
}

qint64 BytesLeft(const QDataStream& in) {
  const QIODevice* device = in.device();
  return device ? device->bytesAvailable() : 0;
}

}  // namespace

void Check(const QDataStream& in, const char* what) {
  if (in.status() != QDataStream::Ok) Refuse("cut short", what);
}

qint32 ReadInt(QDataStream& in, const char* what) {
  qint32 value = 0;
  in >> value;
  Check(in, what);
  return value;
}

quint32 ReadUnsigned(QDataStream& in, const char* what) {
  quint32 value = 0;
  in >> value;
  Check(in, what);
  return value;
}

bool ReadBool(QDataStream& in, const char* what) {
  qint8 value = 0;
  in >> value;
  Check(in, what);
  if (value != 0 && value != 1) Refuse("a bad flag", what);
  return value != 0;
}

// The stored byte length that comes first; 0xffffffff marks a null value.
static quint32 PeekLength(QDataStream& in, const char* what) {
  QIODevice* device = in.device();
  const QByteArray head = device ? device->peek(4) : QByteArray();
  if (head.size() != 4) Refuse("cut short", what);
  const quint32 length = (quint32(quint8(head[0])) << 24) | (quint32(quint8(head[1])) << 16) |
                         (quint32(quint8(head[2])) << 8) | quint32(quint8(head[3]));
  if (length != 0xffffffffu && qint64(length) > BytesLeft(in) - 4) Refuse("a bad length", what);
  return length;
}

QByteArray ReadBytes(QDataStream& in, const char* what) {
  PeekLength(in, what);
  QByteArray bytes;
  in >> bytes;
  Check(in, what);
  return bytes;
}

wxString ReadString(QDataStream& in, const char* what) {
  const quint32 length = PeekLength(in, what);
  if (length != 0xffffffffu && length % 2 != 0) Refuse("a bad text length", what);
  QString text;
  in >> text;
  Check(in, what);
  return ToWx(text);
}

qint32 ReadCount(QDataStream& in, int bytesPerItem, const char* what) {
  const qint32 count = ReadInt(in, what);
  if (count < 0 || qint64(count) * qMax(bytesPerItem, 1) > BytesLeft(in)) Refuse("a bad count", what);
  return count;
}

bool HasMore(const QDataStream& in) { return !in.atEnd(); }

}  // namespace StreamReading
}  // namespace Quorvel
