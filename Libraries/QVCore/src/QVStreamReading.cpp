/*
 * Decodes integers, flags, byte arrays and strings from a QDataStream and throws a QVException
 * when a value is truncated or implausible. Simple values are read first and the stream status is
 * tested afterwards, while stored lengths and counts are compared with the bytes left before they
 * are used. The What handed down through the calls names the record in the error message.
 */
#include "QVStreamReading.h"

#include "QtWxStrings.h"

#include "QVException.h"

#include <QDataStream>
#include <QIODevice>
#include <QString>

#include <limits>
#include <vector>

namespace Quorvel {
namespace StreamReading {

namespace {

qint64 BytesLeft(const QDataStream& in) {
  // A stream without a device counts as having nothing left, so a nonzero length or a positive
  // count is then refused.
  const QIODevice* device = in.device();
  return device ? device->bytesAvailable() : 0;
}

// The stored byte length that comes first, checked against what is left;
// 0xffffffff marks a null value.
quint32 ReadLength(QDataStream& in, What what) {
  const quint32 length = ReadUnsigned(in, what);
  // The null marker must skip the size test, since as a number it would exceed nearly any record.
  // Callers have to test for it before using the length.
  if (length != 0xffffffffu && qint64(length) > BytesLeft(in)) Refuse(what, "holds a length beyond the record");
  return length;
}

}  // namespace

wxString What::Text() const { return m_text ? *m_text : wxString::FromUTF8(m_literal); }

void Refuse(What what, const wxString& fault) {
  // Refuse leaves by exception, so the readers need no error return. With "a tag" and "is cut
  // short" the text becomes "The document is damaged: a tag is cut short."
  throw QuorvelSDK::QVException(wxString::Format("The document is damaged: %s %s.", what.Text(), fault));
}

void Check(const QDataStream& in, What what) {
  if (in.status() != QDataStream::Ok) Refuse(what, "is cut short");
}

qint32 ReadInt(QDataStream& in, What what) {
  qint32 value = 0;
  in >> value;
  Check(in, what);
  return value;
}

quint32 ReadUnsigned(QDataStream& in, What what) {
  quint32 value = 0;
  in >> value;
  Check(in, what);
  return value;
}

bool ReadBool(QDataStream& in, What what) {
  qint8 value = 0;
  in >> value;
  Check(in, what);
  // Only 0 and 1 are accepted, so a reader that has slipped out of step with the data tends to
  // stop here.
  if (value != 0 && value != 1) Refuse(what, "holds a bad flag");
  return value != 0;
}

QByteArray ReadBytes(QDataStream& in, What what) {
  const quint32 length = ReadLength(in, what);
  if (length == 0xffffffffu) return QByteArray();
  // The buffer is left unfilled because the read below must overwrite all of it or throw.
  QByteArray bytes(static_cast<int>(length), Qt::Uninitialized);
  if (in.readRawData(bytes.data(), bytes.size()) != bytes.size()) Refuse(what, "is cut short");
  return bytes;
}

// Decoded straight from the stored UTF-16, without a QString between.
wxString ReadString(QDataStream& in, What what) {
  const quint32 length = ReadLength(in, what);
  // Null and empty text both become an empty wxString; ReadBytes, by contrast, returns a null
  // QByteArray only for the marker.
  if (length == 0xffffffffu || length == 0) return wxString();
  if (length % 2 != 0) Refuse(what, "holds a bad text length");
  // Text of up to 512 bytes, or 256 UTF-16 units, is read without a heap allocation.
  constexpr quint32 kOnStack = 512;
  char onStack[kOnStack];
  std::vector<char> onHeap;
  char* bytes = onStack;
  if (length > kOnStack) {
    onHeap.resize(length);
    bytes = onHeap.data();
  }
  if (in.readRawData(bytes, static_cast<int>(length)) != static_cast<int>(length)) Refuse(what, "is cut short");
  const auto* data = reinterpret_cast<const unsigned char*>(bytes);
  // The units follow the stream's byte order: "A" is 00 41 in big endian and 41 00 in little
  // endian, and both branches yield 0x0041.
  if (in.byteOrder() == QDataStream::BigEndian)
    return FromUtf16(length / 2, [data](std::size_t i) { return char16_t(data[2 * i] << 8 | data[2 * i + 1]); });
  return FromUtf16(length / 2, [data](std::size_t i) { return char16_t(data[2 * i + 1] << 8 | data[2 * i]); });
}

qint32 ReadId(QDataStream& in, What what) {
  const qint32 id = ReadInt(in, what);
  // The highest id that passes is 2147483646; negative ids are not refused here.
  if (id == std::numeric_limits<qint32>::max()) Refuse(what, wxString::Format("holds an id too large (%d)", id));
  return id;
}

qint32 ReadCount(QDataStream& in, int bytesPerItem, What what) {
  const qint32 count = ReadInt(in, what);
  // A count of 1000 at 8 bytes each needs 8000 bytes, so it is refused when 120 are left. The
  // product is taken in 64 bits to avoid overflow, and an item size of 0 is treated as 1 so that
  // the count stays bounded.
  if (count < 0 || qint64(count) * qMax(bytesPerItem, 1) > BytesLeft(in))
    Refuse(what, wxString::Format("holds a damaged count (%d)", count));
  return count;
}

// This looks at the whole stream, so it marks the end of a record only if nothing else follows
// that record in the stream.
bool HasMore(const QDataStream& in) { return !in.atEnd(); }

}  // namespace StreamReading
}  // namespace Quorvel
