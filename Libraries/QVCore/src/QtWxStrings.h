#pragma once
// Qt and wx strings meet in the document format and the fixture reader.
// wxString holds UTF-32 here and QString UTF-16: the texts are converted
// directly, without a trip through UTF-8, as documents hold many of them.
#include <QDataStream>
#include <QString>
#include <wx/string.h>

#include <vector>

namespace Quorvel {

// Hands `put` the UTF-16 code units of `text`, having first told `count`
// how many there are. A code point beyond Unicode or a surrogate becomes
// U+FFFD.
template <typename Count, typename Put>
void ToUtf16(const wxString& text, Count count, Put put) {
  const wchar_t* wide = text.wc_str();
  const std::size_t length = text.length();
  std::size_t units = length;
  for (std::size_t i = 0; i < length; ++i) units += (wide[i] > 0xffff && wide[i] <= 0x10ffff) ? 1 : 0;
  count(units);
  for (std::size_t i = 0; i < length; ++i) {
    const char32_t code = static_cast<char32_t>(wide[i]);
    if (code > 0xffff && code <= 0x10ffff) {
      put(QChar::highSurrogate(code));
      put(QChar::lowSurrogate(code));
    } else {
      put(code > 0xffff || QChar::isSurrogate(code) ? char16_t(0xfffd) : char16_t(code));
    }
  }
}

inline QString ToQt(const wxString& text) {
  QString result;
  QChar* out = nullptr;
  ToUtf16(
      text,
      [&](std::size_t units) {
        result = QString(static_cast<int>(units), Qt::Uninitialized);
        out = result.data();
      },
      [&](char16_t unit) { *out++ = QChar(unit); });
  return result;
}

// Writes `text` to `out` as `out << ToQt(text)` does, without the QString
// between for a big-endian stream (the documents'): saves write many texts.
inline void WriteText(QDataStream& out, const wxString& text) {
  if (out.byteOrder() != QDataStream::BigEndian) {
    out << ToQt(text);
    return;
  }
  constexpr std::size_t kOnStack = 512;
  char onStack[kOnStack];
  std::vector<char> onHeap;
  char* bytes = onStack;
  std::size_t size = 0;
  ToUtf16(
      text,
      [&](std::size_t units) {
        if (2 * units > kOnStack) {
          onHeap.resize(2 * units);
          bytes = onHeap.data();
        }
      },
      [&](char16_t unit) {
        bytes[size++] = static_cast<char>(unit >> 8);
        bytes[size++] = static_cast<char>(unit & 0xff);
      });
  out.writeBytes(bytes, static_cast<uint>(size));
}

// UTF-16 code units, the i-th given by `unitAt(i)`, as a wxString; a lone
// surrogate (from a damaged document) becomes U+FFFD.
template <typename UnitAt>
wxString FromUtf16(std::size_t count, UnitAt unitAt) {
  constexpr std::size_t kOnStack = 256;
  wchar_t onStack[kOnStack];
  std::vector<wchar_t> onHeap;
  wchar_t* out = onStack;
  if (count > kOnStack) {
    onHeap.resize(count);
    out = onHeap.data();
  }
  std::size_t length = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t unit = unitAt(i);
    char32_t code = unit;
    if (QChar::isHighSurrogate(unit) && i + 1 < count && QChar::isLowSurrogate(unitAt(i + 1))) {
      code = QChar::surrogateToUcs4(unit, unitAt(++i));
    } else if (QChar::isSurrogate(unit)) {
      code = 0xfffd;
    }
    out[length++] = static_cast<wchar_t>(code);
  }
  return wxString(out, length);
}

inline wxString ToWx(const QString& text) {
  const ushort* units = text.utf16();
  return FromUtf16(static_cast<std::size_t>(text.size()), [units](std::size_t i) { return char16_t(units[i]); });
}

}  // namespace Quorvel
