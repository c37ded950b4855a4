#include "QVErrorCodes.h"
#include "QVException.h"

#include <QBuffer>
#include <QDataStream>
#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <string>
#include <vector>

using Quorvel::QVErrorCodes;

namespace {

std::vector<wxString> Codes(const QVErrorCodes& codes) {
  return {codes.GetCode(0), codes.GetCode(1), codes.GetCode(2), codes.GetCode(3)};
}

// The older format's bytes: a 32-bit big-endian length, then the text.
void AppendOlder(std::string& bytes, const std::string& text, wxUint32 length) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((length >> shift) & 0xff));
  bytes += text;
}

std::vector<wxString> ReadOlder(const std::string& bytes, QVErrorCodes& codes) {
  wxMemoryInputStream source(bytes.data(), bytes.size());
  wxDataInputStream in(source);
  in.BigEndianOrdered(true);
  codes.ReadFrom(in);
  return Codes(codes);
}

}  // namespace

// A new set holds the four default texts, and only indexes 0..3 can change.
TEST(ErrorCodesTest, DefaultsAndIndexBounds) {
  QVErrorCodes codes;
  EXPECT_EQ(Codes(codes), (std::vector<wxString>{"C", "E", "SC", "NR"}));
  EXPECT_FALSE(codes.SetCode(4, "X"));
  EXPECT_FALSE(codes.SetCode(-1, "X"));
  EXPECT_EQ(Codes(codes), (std::vector<wxString>{"C", "E", "SC", "NR"}));
  EXPECT_TRUE(codes.SetCode(3, "none"));
  EXPECT_EQ(codes.GetCode(3), "none");
}

// Empty and non-ASCII texts come back unchanged through the Qt stream.
TEST(ErrorCodesTest, QtStreamRoundTrip) {
  QVErrorCodes written;
  written.SetCode(0, "");
  written.SetCode(1, wxString::FromUTF8("\xc3\xa9rreur"));
  written.SetCode(2, wxString::FromUTF8("\xe6\xad\xa3"));
  QByteArray bytes;
  {
    QDataStream out(&bytes, QIODevice::WriteOnly);
    written.WriteTo(out);
  }
  QVErrorCodes read;
  QDataStream in(bytes);
  read.ReadFrom(in);
  EXPECT_EQ(Codes(read), Codes(written));
}

// A truncated Qt stream is refused and leaves the codes as they were.
TEST(ErrorCodesTest, TruncatedQtStreamIsRefused) {
  QByteArray bytes;
  {
    QDataStream out(&bytes, QIODevice::WriteOnly);
    QVErrorCodes().WriteTo(out);
  }
  bytes.chop(3);
  QVErrorCodes read;
  read.SetCode(0, "kept");
  QDataStream in(bytes);
  EXPECT_THROW(read.ReadFrom(in), QuorvelSDK::QVException);
  EXPECT_EQ(read.GetCode(0), "kept");
}

// The older stream gives its strings in index order; a lying length is a
// refused document, not an allocation of that size.
TEST(ErrorCodesTest, OlderStream) {
  std::string bytes;
  AppendOlder(bytes, "ok", 2);
  AppendOlder(bytes, "bad", 3);
  AppendOlder(bytes, "", 0);
  AppendOlder(bytes, "none", 4);
  QVErrorCodes codes;
  EXPECT_EQ(ReadOlder(bytes, codes), (std::vector<wxString>{"ok", "bad", "", "none"}));

  std::string lying;
  AppendOlder(lying, "abc", 0x7fffffff);
  QVErrorCodes refused;
  EXPECT_THROW(ReadOlder(lying, refused), QuorvelSDK::QVException);
  EXPECT_EQ(Codes(refused), (std::vector<wxString>{"C", "E", "SC", "NR"}));
}
