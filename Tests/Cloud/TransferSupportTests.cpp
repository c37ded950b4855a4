#include "Cloud/CloudTransferSupport.h"
#include "Mail/MailAddress.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

TEST(JsonBody, WritesFieldsInOrderWithTheFixedSeparators) {
  EXPECT_EQ(WriteJsonBody({{"name", "a", false}, {"email", "b", false}}), R"({"name": "a", "email": "b"})");
  EXPECT_EQ(WriteJsonBody({}), "{}");
}

// Whatever the values hold, the body stays valid JSON and carries them unchanged.
TEST(JsonBody, EscapesQuotesBackslashesAndControlCharacters) {
  const std::string values[] = {"say \"hi\"", "C:\\path\\", "line\nbreak\r\ttab", std::string("nul\0x", 5),
                                "\x01\x1f", "caf\xc3\xa9 \xf0\x9f\x98\x80", "'group_id':'3'"};
  for (const std::string& value : values) {
    const std::string body = WriteJsonBody({{"k\"ey", value, false}});
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << body;
    EXPECT_EQ(document.object().value("k\"ey").toString().toStdString(), value) << body;
  }
}

TEST(PathSegment, EncodesEverythingButUnreservedCharacters) {
  EXPECT_EQ(EncodePathSegment("abc-XYZ_0.9~"), "abc-XYZ_0.9~");
  EXPECT_EQ(EncodePathSegment("a b/../c?d#e"), "a%20b%2F..%2Fc%3Fd%23e");
  EXPECT_EQ(EncodePathSegment("me+x@site.org"), "me%2Bx%40site.org");
  EXPECT_EQ(EncodePathSegment("\r\n\xc3\xa9"), "%0D%0A%C3%A9");
}

TEST(TransferProgressCallback, PercentFromDownloadElseUploadFigures) {
  const struct {
    curl_off_t dlTotal, dlNow, ulTotal, ulNow;
    int32_t before, expected;
  } cases[] = {
      {4, 3, 0, 0, 0, 75}, {3, 1, 0, 0, 0, 33}, {0, 0, 200, 50, 0, 25},  {0, 0, 0, 0, 42, 42},
      {10, 10, 0, 0, 0, 100}, {8, 2, 100, 100, 0, 25}, {-1, 0, -1, 0, 7, 7},
  };
  for (const auto& c : cases) {
    TransferProgress progress;
    progress.percent = c.before;
    EXPECT_EQ(ReportTransferProgress(&progress, c.dlTotal, c.dlNow, c.ulTotal, c.ulNow), 0);
    EXPECT_EQ(progress.percent.load(), c.expected) << c.dlTotal << "/" << c.dlNow << " " << c.ulTotal << "/" << c.ulNow;
  }
}

TEST(TransferProgressCallback, AbortsOnceCancelIsSet) {
  TransferProgress progress;
  progress.cancel = true;
  EXPECT_NE(ReportTransferProgress(&progress, 10, 5, 0, 0), 0);
}

TEST(ReadFromTextCallback, HandsOutTheTextInPiecesThenEnds) {
  const char* text = "Subject: x\r\n\r\nbody";
  TextReadState state;
  state.text = text;
  char buffer[8];
  std::string read;
  for (size_t n; (n = ReadFromText(buffer, 1, sizeof buffer, &state)) > 0;) read.append(buffer, n);
  EXPECT_EQ(read, text);
  EXPECT_EQ(ReadFromText(buffer, 0, 8, &state), 0u);
  EXPECT_EQ(ReadFromText(buffer, 8, 0, &state), 0u);
}

TEST(ReplyBuffer, AppendsEveryChunk) {
  std::string reply;
  char first[] = "{\"a\":";
  char second[] = "1}";
  EXPECT_EQ(AppendToReplyBuffer(first, 1, 5, &reply), 5u);
  EXPECT_EQ(AppendToReplyBuffer(second, 2, 1, &reply), 2u);
  EXPECT_EQ(reply, "{\"a\":1}");
}

// Recipients come from task files and replies: one plain address or nothing.
TEST(MailAddress, AcceptsOnlyOnePlainAddress) {
  const struct {
    const char* address;
    bool accepted;
  } cases[] = {{"researcher@uni.example", true},
               {"first.last+tag@sub.uni.example", true},
               {"", false},
               {"no-at-sign", false},
               {"@uni.example", false},
               {"researcher@", false},
               {"a@b.example,c@d.example", false},
               {"a@b.example;c@d.example", false},
               {"a@b.example c@d.example", false},
               {"a@b@c.example", false},
               {"a@b.example\r\nRCPT TO:<x@y.example>", false},
               {"a@b.example\n", false},
               {"a\t@b.example", false},
               {"Name <a@b.example>", false}};
  for (const auto& c : cases) EXPECT_EQ(IsSingleMailAddress(c.address), c.accepted) << c.address;
}

TEST(MailHeaderLine, RefusesLineBreaks) {
  EXPECT_TRUE(IsSingleHeaderLine("Subject: Failed to upload experiment data"));
  EXPECT_TRUE(IsSingleHeaderLine("To: a@b.example\t"));
  EXPECT_FALSE(IsSingleHeaderLine("To: a@b.example\r\nBcc: x@y.example"));
  EXPECT_FALSE(IsSingleHeaderLine("To: a@b.example\n"));
}
