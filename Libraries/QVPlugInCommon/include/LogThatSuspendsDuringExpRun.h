#pragma once
#include <wx/log.h>

#include <vector>

// Log target installed for the whole life of the application: while an
// experiment runs (intensive work switched off) records are held back, so no
// pop-up covers the participant's screen; they are passed on once the run ends.
class LogThatSuspendsDuringExpRun : public wxLogInterposer {
 public:
  LogThatSuspendsDuringExpRun();
  ~LogThatSuspendsDuringExpRun() override;

  void Flush() override;
  bool IsHoldingBack() const;
  std::size_t HeldBackCount() const { return m_held.size(); }

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

 private:
  struct HeldRecord {
    wxLogLevel level;
    wxString msg;
    wxLogRecordInfo info;
  };
  void PassOnHeldRecords();

  std::vector<HeldRecord> m_held;
};
