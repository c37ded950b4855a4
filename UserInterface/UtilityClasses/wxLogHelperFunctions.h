#pragma once
// Reporting helpers: how a diagnostic is shown depends on the environment.
#include <wx/log.h>
#include <wx/string.h>

#include <boost/function.hpp>
#include <memory>
#include <vector>

namespace Halvorn {

// Obtrusive diagnostics on: an error pop-up "[OBTRUSIVE] text". Off: a verbose
// record, only when verbose logging is on.
void EitherLogVerboseOrLogErrorBasedOnEnvironment(const wxString& text);
// The same with a plain message pop-up instead of an error.
void EitherLogVerboseOrLogNormalPopupMessageBasedOnEnvironment(const wxString& text);
// Under automated tests a fatal record (the process aborts); otherwise an error pop-up.
void EitherLogErrorPopup_ElseForAutoTestsFailFatally(const wxString& text);
// An error shown at once, then a fatal record that ends the process.
void FatalErrorWithMaximumAttemptAtOnScreenDisplay(const wxString& text);
// Worked out once per process: "HALVORN_OBTRUSIVE_DIAGNOSTIC_LOGGING" set, or
// verbose logging on (which then sets the variable to "1").
bool IsObtrusiveDiagnosticLoggingOn();
// "TIMING DATA: second S,\t milli M.\t text" on standard error.
void StdoutTimingMessageWithMilliseconds(const wxString& text);
wxString FormatTimingMessage(int second, int millisecond, const wxString& text);

// The variable that marks an automated-test run.
extern const char* const AUTOMATED_TEST_ENVIRONMENT_FLAG;

// A log target that collects messages instead of showing them.
class EasyRedirectMinimalErrorLog : public wxLog {
 public:
  EasyRedirectMinimalErrorLog();
  explicit EasyRedirectMinimalErrorLog(const wxString& ignorePrefix);
  ~EasyRedirectMinimalErrorLog() override;

  // The collected lines, each followed by the separator but the last; marks
  // them taken, so the next record starts a fresh list.
  wxString JoinCollectedMessages(const wxString& separator);

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

 private:
  struct Collected;
  std::unique_ptr<Collected> m_collected;
};

}  // namespace Halvorn

// Installs a collector as the active log target for a scope.
class ScopedErrorLogRedirect {
 public:
  using Handler = boost::function<void(Halvorn::EasyRedirectMinimalErrorLog&)>;

  // Collector without prefix; at the end its lines are reported once.
  ScopedErrorLogRedirect();
  // Collector with an ignore prefix; at the end the handler gets it.
  ScopedErrorLogRedirect(const wxString& ignorePrefix, Handler handler);
  // Chained: messages are collected and still passed to the previous target.
  explicit ScopedErrorLogRedirect(Handler handler);
  ~ScopedErrorLogRedirect();

  ScopedErrorLogRedirect(const ScopedErrorLogRedirect&) = delete;
  ScopedErrorLogRedirect& operator=(const ScopedErrorLogRedirect&) = delete;

 private:
  struct Private;
  std::unique_ptr<Private> m_private;
  bool m_chained = false;
};

// Suspends log output for a scope.
class ScopedLogSuspend {
 public:
  ScopedLogSuspend() { wxLog::Suspend(); }
  ~ScopedLogSuspend() { wxLog::Resume(); }
  ScopedLogSuspend(const ScopedLogSuspend&) = delete;
  ScopedLogSuspend& operator=(const ScopedLogSuspend&) = delete;
};

// The variable's value when it is a base-10 number, else the default. Unless
// quiet, a debug assertion notes that the override is in force.
int GetIntegerOverrideFromEnvironment(int defaultValue, const wxString& variableName, bool quiet);
