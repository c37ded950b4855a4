/*
 * Queues log records while the gate disallows intensive tasks and otherwise forwards them to the
 * previous log. Flush or destruction delivers the queue in arrival order.
 */
#include "LogThatSuspendsDuringExpRun.h"

#include "BackgroundWorkGate.h"

LogThatSuspendsDuringExpRun::LogThatSuspendsDuringExpRun() = default;

LogThatSuspendsDuringExpRun::~LogThatSuspendsDuringExpRun() { PassOnHeldRecords(); }

bool LogThatSuspendsDuringExpRun::IsHoldingBack() const { return !BackgroundWorkGate::Get().AreIntensiveTasksAllowed(); }

void LogThatSuspendsDuringExpRun::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) {
  if (IsHoldingBack()) {
    m_held.push_back({level, msg, info});
    return;
  }
  if (wxLog* next = GetOldLog()) next->LogRecord(level, msg, info);
}

void LogThatSuspendsDuringExpRun::PassOnHeldRecords() {
  // Emptied before the loop, so a record held during delivery joins a fresh list without
  // disturbing the iteration.
  auto held = std::move(m_held);
  m_held.clear();
  wxLog* next = GetOldLog();
  if (!next) return;
  for (const auto& r : held) next->LogRecord(r.level, r.msg, r.info);
}

void LogThatSuspendsDuringExpRun::Flush() {
  if (IsHoldingBack()) return;
  PassOnHeldRecords();
  wxLogInterposer::Flush();
}
