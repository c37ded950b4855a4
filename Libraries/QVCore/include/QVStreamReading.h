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

// Names the part being read, for a refusal. A literal becomes text only when
// a document is refused: every field read would otherwise build a string.
// Lives for the call it is passed to.
class What {
 public:
  What(const char* literal) : m_literal(literal) {}
  What(const wxString& text) : m_text(&text) {}
  wxString Text() const;

 private:
  const char* m_literal = nullptr;
  const wxString* m_text = nullptr;
};

// Throws "The document is damaged: <what> <fault>."
[[noreturn]] void Refuse(What what, const wxString& fault);
// Throws for a stream that failed in `what`.
void Check(const QDataStream& in, What what);

qint32 ReadInt(QDataStream& in, What what);
quint32 ReadUnsigned(QDataStream& in, What what);
// A flag stored as 0 or 1.
bool ReadBool(QDataStream& in, What what);
// A QString field whose stored length must fit in what is left.
wxString ReadString(QDataStream& in, What what);
// A QByteArray field, likewise.
QByteArray ReadBytes(QDataStream& in, What what);
// An id from which the next one is made: the largest value is refused, as
// its successor would overflow.
qint32 ReadId(QDataStream& in, What what);
// A count of items that take at least `bytesPerItem` bytes each.
qint32 ReadCount(QDataStream& in, int bytesPerItem, What what);
// Fields added by a later format version: older records end before them.
bool HasMore(const QDataStream& in);

}  // namespace StreamReading
}  // namespace Quorvel
