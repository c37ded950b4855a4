/*
 * Composes the participant's display name, turns an expiry date into days left, and counts lines
 * in a file, all without shared state.
 */
#include "Cloud/CloudTaskRules.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <fstream>

wxString ComposeParticipantName(const wxString& name, const wxString& email) {
  if (name.empty()) return email;
  if (email.empty()) return name;
  return wxString::Format("%s (%s)", name, email);
}

long long DaysUntilExpiry(const std::string& isoDate) {
  const QDate date = QDate::fromString(QString::fromStdString(isoDate), Qt::ISODate);
  if (!date.isValid()) return 0;
  return QDate::currentDate().daysTo(date);
}

// A task is still open on its expiry day, which gives 0; the day after gives -1.
bool IsExpiryDatePassed(const std::string& isoDate) { return DaysUntilExpiry(isoDate) < 0; }

unsigned CountLineFeeds(const wxString& path) {
  std::ifstream in(path.fn_str(), std::ios::binary);
  if (!in) return 0;
  unsigned count = 0;
  char buffer[1 << 16];
  // The last block usually falls short and fails the stream, yet gcount still holds its bytes:
  // 70,000 bytes arrive as 65,536 and then 4,464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    count += static_cast<unsigned>(std::count(buffer, buffer + in.gcount(), '\n'));
    if (!in) break;
  }
  return count;
}
