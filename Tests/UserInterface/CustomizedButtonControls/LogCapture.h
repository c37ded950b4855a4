#pragma once
// Collects log records for a scope instead of showing them (a GUI log target
// would pop up a modal box that nobody answers).
#include <wx/log.h>

#include <string>
#include <vector>

namespace testkit {

class LogCapture : public wxLog {
 public:
  struct Record {
    wxLogLevel level;
    std::string text;
  };

  LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Record>& Records() const { return m_records; }
  bool HasError(const std::string& text) const {
    for (const Record& record : m_records)
      if (record.level == wxLOG_Error && record.text == text) return true;
    return false;
  }
  size_t ErrorCount() const {
    size_t count = 0;
    for (const Record& record : m_records) count += record.level == wxLOG_Error;
    return count;
  }

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
    m_records.push_back({level, std::string(message.utf8_str())});
  }

 private:
  wxLog* m_previous;
  std::vector<Record> m_records;
};

}  // namespace testkit
