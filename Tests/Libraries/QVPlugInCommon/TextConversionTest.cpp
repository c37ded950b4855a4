// Texts between wx strings, Qt strings and UTF-8: every road gives the same
// answer, also for what Unicode cannot encode.
#include "QtWxStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quorvel::ToQt;
using Quorvel::ToUtf8;
using Quorvel::ToWx;

namespace {

wxString Wx(const std::vector<char32_t>& codes) {
  wxString text;
  for (const char32_t code : codes) text += wxUniChar(static_cast<wxUniChar::value_type>(code));
  return text;
}

QString Utf16(const std::vector<char16_t>& units) {
  QString text;
  for (const char16_t unit : units) text += QChar(unit);
  return text;
}

struct FromWx {
  std::vector<char32_t> wx;
  std::vector<char16_t> qt;
  std::string utf8;
};

struct FromQt {
  std::vector<char16_t> qt;
  std::vector<char32_t> wx;
  std::string utf8;
};

}  // namespace

// A lone surrogate, or a code point beyond U+10FFFF, is one U+FFFD on every road.
TEST(TextConversion, WxTextsByTable) {
  const std::vector<FromWx> cases = {
      {{'A', 0xd800, 'B'}, {'A', 0xfffd, 'B'}, "A\xEF\xBF\xBD" "B"},
      {{0xdc00}, {0xfffd}, "\xEF\xBF\xBD"},
      {{'x', 0x110000}, {'x', 0xfffd}, "x\xEF\xBF\xBD"},
      {{0x1f600}, {0xd83d, 0xde00}, "\xF0\x9F\x98\x80"},
      {{'a', 0, 'b'}, {'a', 0, 'b'}, std::string("a\0b", 3)},
      {{0xe9, 0x20ac}, {0xe9, 0x20ac}, "\xC3\xA9\xE2\x82\xAC"},
      {{}, {}, ""},
  };
  for (const FromWx& c : cases) {
    const wxString text = Wx(c.wx);
    EXPECT_EQ(ToQt(text), Utf16(c.qt)) << c.utf8;
    EXPECT_EQ(ToUtf8(text), c.utf8);
    EXPECT_EQ(ToUtf8(ToQt(text)), c.utf8);
  }
}

TEST(TextConversion, QtTextsByTable) {
  const std::vector<FromQt> cases = {
      {{'A', 0xd800, 'B'}, {'A', 0xfffd, 'B'}, "A\xEF\xBF\xBD" "B"},
      {{'A', 0xd800}, {'A', 0xfffd}, "A\xEF\xBF\xBD"},
      {{0xde00, 0xd83d}, {0xfffd, 0xfffd}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {{0xd83d, 0xde00}, {0x1f600}, "\xF0\x9F\x98\x80"},
      {{'a', 0, 'b'}, {'a', 0, 'b'}, std::string("a\0b", 3)},
  };
  for (const FromQt& c : cases) {
    const QString text = Utf16(c.qt);
    EXPECT_EQ(ToWx(text), Wx(c.wx)) << c.utf8;
    EXPECT_EQ(ToUtf8(text), c.utf8);
    EXPECT_EQ(ToUtf8(ToWx(text)), c.utf8);
  }
}

// The document writer's stream of a text is the stream of its Qt string.
TEST(TextConversion, WrittenTextIsTheQtStringStreamed) {
  for (const wxString& text : {Wx({'A', 0xd800, 'B'}), Wx({0x1f600, 'z'}), wxString(), Wx(std::vector<char32_t>(600, 'q'))}) {
    QByteArray written, streamed;
    QDataStream direct(&written, QIODevice::WriteOnly), viaQt(&streamed, QIODevice::WriteOnly);
    Quorvel::WriteText(direct, text);
    viaQt << ToQt(text);
    EXPECT_EQ(written, streamed);
  }
}
