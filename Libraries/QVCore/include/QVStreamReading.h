#pragma once
// Reading a document record field by field. Every read is checked against the
// stream, and every count and length against the bytes the record still
// holds, so that a damaged document is refused with a QVException naming the
// field instead of being read on past its end or sizing an allocation.
#include <wx/string.h>

#include <QByteArray>

class QDataStream;

namespace Quorvel {
namespace StreamReading {

// Throws "The document is damaged: <what> <fault>."
[[noreturn]] void Refuse(const wxString& what, const wxString& fault);
// Throws for a stream that failed in `what`.
void Check(const QDataStream& in, const wxString& what);

qint32 ReadInt(QDataStream& in, const wxString& what);
quint32 ReadUnsigned(QDataStream& in, const wxString& what);
// A flag stored as 0 or 1.
bool ReadBool(QDataStream& in, const wxString& what);
// A QString field whose stored length must fit in what is left.
wxString ReadString(QDataStream& in, const wxString& what);
// A QByteArray field, likewise.
QByteArray ReadBytes(QDataStream& in, const wxString& what);
// A count of items that take at least `bytesPerItem` bytes each.
qint32 ReadCount(QDataStream& in, int bytesPerItem, const wxString& what);
// Fields added by a later format version: older records end before them.
bool HasMore(const QDataStream& in);

}  // namespace StreamReading
}  // namespace Quorvel
