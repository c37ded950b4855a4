#pragma once
#include <wx/log.h>

#include <utility>
#include <vector>

// Becomes the active log target while it lives and keeps what reaches it.
class LogRecorder : public wxLog {
 public:
  LogRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~LogRecorder() override { wxLog::SetActiveTarget(m_previous); }
  std::vector<std::pair<wxLogLevel, wxString>> records;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
    records.emplace_back(level, msg);
  }

 private:
  wxLog* m_previous;
};
