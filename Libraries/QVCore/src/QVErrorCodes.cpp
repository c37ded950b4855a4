/*
 * Keeps a fixed number of result codes, which start with default texts, and stores them in a Qt
 * stream. They can be read back from that stream or from a wx data stream with another string
 * layout. Both readers fill a local array first, so an exception midway leaves the present codes
 * unchanged.
 */
#include "QVErrorCodes.h"

#include "QVException.h"
#include "QVStreamReading.h"
#include "QtWxStrings.h"

#include <QDataStream>
#include <wx/datstrm.h>

#include <string>

namespace Quorvel {

namespace {

constexpr size_t kReadPiece = 64 * 1024;

void Refuse(const char* what) {
  throw QuorvelSDK::QVException(wxString::Format("The result codes are damaged (%s).", what));
}

wxString ReadOlderString(wxDataInputStream& in) {
  const wxUint32 length = in.Read32();
  if (!in.IsOk()) Refuse("length");
  std::string bytes;
  size_t left = length;
  // The text grows piece by piece, so a damaged length costs at most one piece more than the
  // stream really holds. A length of 150000 is read as 65536, 65536 and 18928 bytes.
  while (left > 0) {
    const size_t piece = left < kReadPiece ? left : kReadPiece;
    const size_t start = bytes.size();
    bytes.resize(start + piece);
    in.Read8(reinterpret_cast<wxUint8*>(&bytes[start]), piece);
    if (!in.IsOk()) Refuse("text");
    left -= piece;
  }
  return wxString(bytes.data(), *in.GetConv(), bytes.size());
}

}  // namespace

QVErrorCodes::QVErrorCodes() : m_codes{"C", "E", "SC", "NR"} {}

bool QVErrorCodes::SetCode(int index, const wxString& text) {
  if (index < 0 || index >= kCount) return false;
  m_codes[index] = text;
  return true;
}

void QVErrorCodes::WriteTo(QDataStream& out) const {
  for (const wxString& code : m_codes) out << ToQt(code);
}

void QVErrorCodes::ReadFrom(QDataStream& in) {
  wxString read[kCount];
  // A damaged length is refused before Qt allocates for it.
  for (wxString& code : read) code = StreamReading::ReadString(in, "the result codes");
  for (int i = 0; i < kCount; ++i) m_codes[i] = read[i];
}

void QVErrorCodes::ReadFrom(wxDataInputStream& in) {
  wxString read[kCount];
  for (wxString& code : read) code = ReadOlderString(in);
  for (int i = 0; i < kCount; ++i) m_codes[i] = read[i];
}

}  // namespace Quorvel
