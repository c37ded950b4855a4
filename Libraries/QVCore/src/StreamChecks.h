#pragma once
// Reading helpers for element records: a damaged record is refused with a
// message naming what was damaged, never read into an allocation of its size.
#include "QVStreamReading.h"
#include "QtWxStrings.h"

#include "QVException.h"

#include <QDataStream>
#include <QIODevice>

namespace Quorvel {
namespace StreamChecks {

// Throws when the stream failed since the last check.
inline void Check(const QDataStream& in, const wxString& what) {
  if (in.status() != QDataStream::Ok)
    throw QuorvelSDK::QVException(wxString::Format("The document is cut short in %s.", what));
}

inline qint32 Int(QDataStream& in, const wxString& what) {
  qint32 value = 0;
  in >> value;
  Check(in, what);
  return value;
}

inline bool Bool(QDataStream& in, const wxString& what) {
  bool value = false;
  in >> value;
  Check(in, what);
  return value;
}

// The stored length is checked against what is left before Qt allocates.
inline wxString String(QDataStream& in, const wxString& what) {
  return StreamReading::ReadString(in, what.utf8_str().data());
}

// A count of entries that take at least `bytesEach` bytes each.
inline qint32 Count(QDataStream& in, int bytesEach, const wxString& what) {
  const qint32 count = Int(in, what);
  const QIODevice* device = in.device();
  if (count < 0 || (device && static_cast<qint64>(count) * bytesEach > device->bytesAvailable()))
    throw QuorvelSDK::QVException(wxString::Format("The document holds a damaged count (%d) in %s.", count, what));
  return count;
}

}  // namespace StreamChecks
}  // namespace Quorvel
