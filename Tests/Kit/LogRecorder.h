#pragma once
#include <wx/log.h>

#include <string>
#include <vector>

namespace testkit {

// Becomes the active log target while it lives and keeps every record that
// reaches it (nothing is shown); the previous target comes back afterwards.
class LogRecorder : public wxLog {
 public:
  struct Record {
    wxLogLevel level;
    std::string text;  // UTF-8
  };

  LogRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~LogRecorder() override { wxLog::SetActiveTarget(m_previous); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  std::vector<Record> records;

  std::vector<std::string> Texts(wxLogLevel level) const {
    std::vector<std::string> texts;
    for (const Record& r : records)
      if (r.level == level) texts.push_back(r.text);
    return texts;
  }
  size_t Count(wxLogLevel level) const { return Texts(level).size(); }
  bool Has(wxLogLevel level, const std::string& text) const {
    for (const Record& r : records)
      if (r.level == level && r.text == text) return true;
    return false;
  }

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
    records.push_back({level, std::string(msg.utf8_str())});
  }

 private:
  wxLog* m_previous;
};

}  // namespace testkit
