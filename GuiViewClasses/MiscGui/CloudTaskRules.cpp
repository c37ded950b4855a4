/*
 * Stateless helpers on plain values: a participant's display name, the days left until an expiry
 * date, a shape check for mail addresses, and a line count for a file.
 */
#include "GuiViewClasses/MiscGui/CloudTaskRules.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <cstring>
#include <fstream>

wxString ComposeParticipantName(const wxString& name, const wxString& email) {
  if (name.empty()) return email;
  if (email.empty()) return name;
  return wxString::Format("%s (%s)", name, email);
}

long long DaysUntilExpiry(const std::string& isoDate) {
  const QDate date = QDate::fromString(QString::fromStdString(isoDate), Qt::ISODate);
  // An unreadable date gives 0, the same answer as today's date, so IsExpiryDatePassed is false
  // for both.
  if (!date.isValid()) return 0;
  return QDate::currentDate().daysTo(date);
}

bool IsExpiryDatePassed(const std::string& isoDate) { return DaysUntilExpiry(isoDate) < 0; }

bool IsPlainMailAddress(const std::string& address) {
  if (address.empty() || address.size() > 254) return false;
  const std::size_t at = address.find('@');
  if (at == 0 || at == std::string::npos || address.find('@', at + 1) != std::string::npos) return false;
  const std::size_t domainStart = at + 1;
  if (domainStart >= address.size() || at > 64) return false;
  for (char c : address) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || std::strchr("<>()[],;:\"\\", c) != nullptr) return false;
  }
  const std::string domain = address.substr(domainStart);
  return domain.front() != '.' && domain.back() != '.' && domain.find("..") == std::string::npos &&
         address.substr(0, at).front() != '.';
}

unsigned CountLineFeeds(const wxString& path) {
  std::ifstream in(path.fn_str(), std::ios::binary);
  if (!in) return 0;
  unsigned count = 0;
  char buffer[1 << 16];
  // The last, short read fails but still leaves bytes: a 70000-byte file is counted as 65536 and
  // then 4464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    count += static_cast<unsigned>(std::count(buffer, buffer + in.gcount(), '\n'));
    if (!in) break;
  }
  return count;
}
