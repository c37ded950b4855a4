#pragma once
#include <wx/string.h>

class QDataStream;
class wxDataInputStream;

namespace Quorvel {

// The four texts a data file records for the outcome of a response:
// correct, incorrect, self-corrected and no response, in that index order.
class QVErrorCodes {
 public:
  static constexpr int kCount = 4;

  QVErrorCodes();
  QVErrorCodes(const QVErrorCodes& other) = default;
  QVErrorCodes& operator=(const QVErrorCodes& other) = default;
  virtual ~QVErrorCodes() = default;

  // The index must lie in 0..3.
  const wxString& GetCode(int index) const { return m_codes[index]; }
  // False, with nothing changed, for an index outside 0..3.
  bool SetCode(int index, const wxString& text);

  void WriteTo(QDataStream& out) const;
  // Replaces all four texts; throws QuorvelSDK::QVException when the stream
  // cannot give four strings.
  void ReadFrom(QDataStream& in);
  // The older document format: four strings, each a 32-bit length and its
  // bytes. The stream cannot tell what is left, so the bytes come in bounded
  // pieces and a lying length ends at the end of the stream.
  void ReadFrom(wxDataInputStream& in);

 private:
  wxString m_codes[kCount];
};

}  // namespace Quorvel
