/*
 * Keeps two process-wide values, the record of the last run and a failure message that makes one
 * coming run throw.
 */
#include "QVRunRecord.h"

#include "QVException.h"

#include <optional>

namespace Quorvel {

namespace {

QVRunRecord& LastRecord() {
  static QVRunRecord record;
  return record;
}

std::optional<wxString>& PendingFailure() {
  static std::optional<wxString> message;
  return message;
}

}  // namespace

const QVRunRecord& QVRunRecord::Last() { return LastRecord(); }

void QVRunRecord::MakeNextRunThrow(const wxString& message) { PendingFailure() = message; }

void QVRunRecord::Remember(QVRunRecord record) { LastRecord() = std::move(record); }

void QVRunRecord::ThrowIfAsked() {
  if (!PendingFailure()) return;
  const wxString message = *PendingFailure();
  // Cleared before the throw, so one request fails one run; being optional, even an empty message
  // counts as a request.
  PendingFailure().reset();
  throw QuorvelSDK::QVException(message);
}

}  // namespace Quorvel
