/*
 * Puts itself in place as wxWidgets' active log target while it lives and keeps each record as a
 * level and UTF-8 text for a test to read.
 */
#pragma once
// Collects the log records made while it lives instead of showing them.
#include <wx/log.h>

#include <string>
#include <vector>

namespace testkit {

class CollectingLog : public wxLog {
 public:
  struct Record {
    wxLogLevel level;
    std::string text;
  };
  // The destructor puts back the target replaced here, so nested collectors must end in reverse
  // order.
  CollectingLog() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~CollectingLog() override { wxLog::SetActiveTarget(m_previous); }

  std::vector<Record> records;
  std::vector<std::string> Texts(wxLogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& r : records)
      if (r.level == level) texts.push_back(r.text);
    return texts;
  }

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
    records.push_back({level, std::string(msg.utf8_str())});
  }

 private:
  wxLog* m_previous;
};

}  // namespace testkit
