#pragma once
// The one conversion of texts between wx strings, Qt strings and UTF-8 bytes.
// wxString holds UTF-32 here and QString UTF-16: the texts are converted
// directly, without a trip through UTF-8, as documents hold many of them.
// Every road gives the same answer for what Unicode cannot encode: a lone
// surrogate or a code point beyond U+10FFFF becomes one U+FFFD. (wx's own
// UTF-8 writes a lone surrogate as three bytes that Qt reads as three U+FFFD,
// gives up on the whole text for a code point beyond Unicode, and Qt's own
// UTF-8 writes "?" for a lone surrogate.)
#include <QDataStream>
#include <QString>
#include <wx/string.h>

#include <string>
#include <vector>

namespace Quorvel {

// Hands `put` the UTF-16 code units of `text`, having first told `count`
// how many there are.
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

// The code points of `count` UTF-16 code units, the i-th given by
// `unitAt(i)`, each handed to `put`.
template <typename UnitAt, typename Put>
void FromUtf16(std::size_t count, UnitAt unitAt, Put put) {
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t unit = unitAt(i);
    char32_t code = unit;
    if (QChar::isHighSurrogate(unit) && i + 1 < count && QChar::isLowSurrogate(unitAt(i + 1))) {
      code = QChar::surrogateToUcs4(unit, unitAt(++i));
    } else if (QChar::isSurrogate(unit)) {
      code = 0xfffd;
    }
    put(code);
  }
}

// UTF-16 code units, the i-th given by `unitAt(i)`, as a wxString (the
// document reader hands the stored bytes straight in).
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
  FromUtf16(count, unitAt, [&](char32_t code) { out[length++] = static_cast<wchar_t>(code); });
  return wxString(out, length);
}

inline wxString ToWx(const QString& text) {
  const ushort* units = text.utf16();
  return FromUtf16(static_cast<std::size_t>(text.size()), [units](std::size_t i) { return char16_t(units[i]); });
}

// Appends the UTF-8 form of one code point; one that Unicode cannot encode
// goes as U+FFFD.
inline void AppendUtf8(std::string& out, char32_t code) {
  if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) code = 0xfffd;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xe0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  }
}

inline std::string ToUtf8(const wxString& text) {
  std::string out;
  out.reserve(text.length());
  const wchar_t* wide = text.wc_str();
  for (std::size_t i = 0; i < text.length(); ++i) AppendUtf8(out, static_cast<char32_t>(wide[i]));
  return out;
}

inline std::string ToUtf8(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  const ushort* units = text.utf16();
  FromUtf16(
      static_cast<std::size_t>(text.size()), [units](std::size_t i) { return char16_t(units[i]); },
      [&](char32_t code) { AppendUtf8(out, code); });
  return out;
}

}  // namespace Quorvel
