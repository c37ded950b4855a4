#pragma once
// Reading the model's own records from a document stream. Every read is
// checked; a count or a length beyond what the stream still holds is refused
// with a QVException naming `what` before anything is allocated.
#include <QtGlobal>
#include <wx/string.h>

class QDataStream;

namespace Quorvel {
namespace ModelStreams {

[[noreturn]] void Refuse(const wxString& what, const wxString& fault);
void Check(const QDataStream& in, const wxString& what);
qint32 ReadInt(QDataStream& in, const wxString& what);
bool ReadBool(QDataStream& in, const wxString& what);
wxString ReadString(QDataStream& in, const wxString& what);
void WriteString(QDataStream& out, const wxString& text);
// A count of items taking at least `minItemBytes` bytes each.
qint32 ReadCount(QDataStream& in, qint64 minItemBytes, const wxString& what);

}  // namespace ModelStreams
}  // namespace Quorvel
