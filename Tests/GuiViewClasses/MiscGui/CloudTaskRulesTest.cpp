/*
 * Checks the rules for cloud tasks without a server or a window: how a participant's name is
 * composed, when an expiry date has passed, and how a file's line feeds give a count.
 */
#include "Cloud/CloudTaskRules.h"

#include <gtest/gtest.h>

#include <QDate>

#include "Kit/TempFolder.h"

TEST(CloudTaskRules, ParticipantNameFromNameAndEmail) {
  struct Case {
    const char* name;
    const char* email;
    const char* expected;
  };
  const Case cases[] = {
      {"Ada", "ada@example.org", "Ada (ada@example.org)"},
      {"Ada", "", "Ada"},
      {"", "ada@example.org", "ada@example.org"},
      {"", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ComposeParticipantName(c.name, c.email), c.expected) << c.name << c.email;
}

TEST(CloudTaskRules, ExpiryCountsWholeDaysAndUnreadableDatesNeverExpire) {
  // Dates are built from the current day, so the expectations hold whenever the test runs. The day
  // of expiry itself still counts as valid; only the day after it has passed.
  const QDate today = QDate::currentDate();
  auto iso = [](const QDate& d) { return d.toString(Qt::ISODate).toStdString(); };
  EXPECT_FALSE(IsExpiryDatePassed(iso(today)));
  EXPECT_TRUE(IsExpiryDatePassed(iso(today.addDays(-1))));
  EXPECT_EQ(DaysUntilExpiry(iso(today.addDays(3))), 3);
  for (const char* unreadable : {"", "never", "31/12/2001", "2001-13-40"}) EXPECT_FALSE(IsExpiryDatePassed(unreadable));
}

TEST(CloudTaskRules, LineFeedsCountParticipants) {
  testkit::TempFolder folder;
  const struct {
    const char* content;
    // An unterminated last line is not counted: "a\nb\nc" holds two line feeds and gives 2.
    unsigned count;
  } cases[] = {{"", 0}, {"a\nb\nc\n", 3}, {"a\nb\nc", 2}, {"\n\n", 2}};
  for (const auto& c : cases) {
    testkit::WriteFile(folder.Sub("rt_info"), c.content);
    EXPECT_EQ(CountLineFeeds(folder.Sub("rt_info")), c.count) << c.content;
  }
  EXPECT_EQ(CountLineFeeds(folder.Sub("missing")), 0u);
}
