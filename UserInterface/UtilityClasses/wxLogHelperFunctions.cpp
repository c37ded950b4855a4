/*
 * Routes diagnostics to a pop-up, a verbose record or a fatal record, depending on the
 * environment, and lets a scope capture log output. The reporting functions choose a level and
 * mostly pass through Report, which applies the log filters. A scoped redirect makes a collector
 * the active wxLog target, and its destructor puts the old target back before handing over or
 * reporting what was collected. The active target is shared state, so nested redirects must end in
 * reverse order.
 */
#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <cstdio>

namespace Halvorn {

const char* const AUTOMATED_TEST_ENVIRONMENT_FLAG = "QUORVEL_AUTOMATED_TESTING";

namespace {

// One record at the given level, the text never read as a format.
void Report(wxLogLevel level, const char* function, const wxString& text) {
  // Using wxLogger directly skips the level and verbosity tests built into the wxLog macros, so
  // both are made here.
  if (!wxLog::IsLevelEnabled(level, wxLOG_COMPONENT)) return;
  if (level == wxLOG_Info && !wxLog::GetVerbose()) return;
  wxLogger(level, __FILE__, __LINE__, function, wxLOG_COMPONENT).Log("%s", text);
}

}  // namespace

bool IsObtrusiveDiagnosticLoggingOn() {
  // The first call fixes the answer: switching verbose logging on later changes nothing. Only the
  // variable's presence counts, so even the value "0" turns this on. Setting it also passes the
  // choice on to child processes.
  static const bool on = [] {
    if (wxLog::GetVerbose()) wxSetEnv("HALVORN_OBTRUSIVE_DIAGNOSTIC_LOGGING", "1");
    return wxGetEnv("HALVORN_OBTRUSIVE_DIAGNOSTIC_LOGGING", nullptr) || wxLog::GetVerbose();
  }();
  return on;
}

void EitherLogVerboseOrLogErrorBasedOnEnvironment(const wxString& text) {
  if (IsObtrusiveDiagnosticLoggingOn())
    Report(wxLOG_Error, "Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment", "[OBTRUSIVE] " + text);
  else
    Report(wxLOG_Info, "Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment", text);
}

void EitherLogVerboseOrLogNormalPopupMessageBasedOnEnvironment(const wxString& text) {
  if (IsObtrusiveDiagnosticLoggingOn())
    Report(wxLOG_Message, "Halvorn::EitherLogVerboseOrLogNormalPopupMessageBasedOnEnvironment", "[OBTRUSIVE] " + text);
  else
    Report(wxLOG_Info, "Halvorn::EitherLogVerboseOrLogNormalPopupMessageBasedOnEnvironment", text);
}

void EitherLogErrorPopup_ElseForAutoTestsFailFatally(const wxString& text) {
  // Any value of the variable counts. The fatal record bypasses Report, so no level filter can
  // drop it.
  if (wxGetEnv(AUTOMATED_TEST_ENVIRONMENT_FLAG, nullptr)) {
    wxLogger(wxLOG_FatalError, __FILE__, __LINE__, "Halvorn::EitherLogErrorPopup_ElseForAutoTestsFailFatally",
             wxLOG_COMPONENT)
        .Log("%s", text);
    return;
  }
  Report(wxLOG_Error, "Halvorn::EitherLogErrorPopup_ElseForAutoTestsFailFatally", text);
}

void FatalErrorWithMaximumAttemptAtOnScreenDisplay(const wxString& text) {
  Report(wxLOG_Error, "Halvorn::FatalErrorWithMaximumAttemptAtOnScreenDisplay", text);
  // A GUI log target holds messages back until it is flushed; without this the process could end
  // before the error is shown.
  wxLog::FlushActive();
  wxLogger(wxLOG_FatalError, __FILE__, __LINE__, "Halvorn::FatalErrorWithMaximumAttemptAtOnScreenDisplay",
           wxLOG_COMPONENT)
      .Log("%s", text);
}

wxString FormatTimingMessage(int second, int millisecond, const wxString& text) {
  // The text is appended after formatting, so a percent sign in it stays as it is. Second 5 and
  // millisecond 42 give "TIMING DATA: second 5,\t milli 42.\t " and then the text.
  return wxString::Format("TIMING DATA: second %d,\t milli %d.\t ", second, millisecond) + text;
}

void StdoutTimingMessageWithMilliseconds(const wxString& text) {
  // The time is taken before the targets are swapped, so the swap does not delay it.
  const wxDateTime now = wxDateTime::UNow();
  wxLog* temporary = new wxLogStderr(stderr);
  wxLog* previous = wxLog::SetActiveTarget(temporary);
  Report(wxLOG_Message, "Halvorn::StdoutTimingMessageWithMilliseconds",
         FormatTimingMessage(now.GetSecond(), now.GetMillisecond(), text));
  // SetActiveTarget does not delete the target it replaces; the old one must be active again
  // before the temporary one goes.
  wxLog::SetActiveTarget(previous);
  delete temporary;
}

// The taken flag delays clearing: joined lines stay until the next kept record, so joining twice
// in a row gives the same text.
struct EasyRedirectMinimalErrorLog::Collected {
  std::vector<wxString> lines;
  bool taken = false;
  wxString ignorePrefix;
};

EasyRedirectMinimalErrorLog::EasyRedirectMinimalErrorLog() : m_collected(new Collected) {}

EasyRedirectMinimalErrorLog::EasyRedirectMinimalErrorLog(const wxString& ignorePrefix) : m_collected(new Collected) {
  m_collected->ignorePrefix = ignorePrefix;
}

EasyRedirectMinimalErrorLog::~EasyRedirectMinimalErrorLog() = default;

void EasyRedirectMinimalErrorLog::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) {
  wxString prefix;
  switch (level) {
    case wxLOG_Error: prefix = _("Error: "); break;
    case wxLOG_Warning: prefix = _("Warning: "); break;
    case wxLOG_Debug: prefix = "Debug: "; break;
    case wxLOG_Trace: prefix = "Trace: "; break;
    default: break;
  }
  const wxString line = prefix + msg;
  // The prefix is compared with the whole line, level word included: "Disk" does not match "Error:
  // Disk full", but "Error: Disk" does. An empty prefix would match every line, hence the first
  // test. An ignored record leaves lines already taken in place.
  if (!m_collected->ignorePrefix.empty() && line.StartsWith(m_collected->ignorePrefix)) return;
  if (m_collected->taken) {
    m_collected->lines.clear();
    m_collected->taken = false;
  }
  m_collected->lines.push_back(line);
}

wxString EasyRedirectMinimalErrorLog::JoinCollectedMessages(const wxString& separator) {
  wxString joined;
  for (size_t i = 0; i < m_collected->lines.size(); ++i) {
    if (i) joined += separator;
    joined += m_collected->lines[i];
  }
  m_collected->taken = true;
  return joined;
}

}  // namespace Halvorn

// chain stays null unless the redirect is chained, and so decides who deletes the collector.
struct ScopedErrorLogRedirect::Private {
  Handler handler;
  wxLog* previous = nullptr;
  Halvorn::EasyRedirectMinimalErrorLog* collector = nullptr;
  wxLogChain* chain = nullptr;
};

ScopedErrorLogRedirect::ScopedErrorLogRedirect() : m_private(new Private) {
  m_private->collector = new Halvorn::EasyRedirectMinimalErrorLog;
  m_private->previous = wxLog::SetActiveTarget(m_private->collector);
}

ScopedErrorLogRedirect::ScopedErrorLogRedirect(const wxString& ignorePrefix, Handler handler)
    : m_private(new Private) {
  m_private->handler = std::move(handler);
  m_private->collector = new Halvorn::EasyRedirectMinimalErrorLog(ignorePrefix);
  m_private->previous = wxLog::SetActiveTarget(m_private->collector);
}

ScopedErrorLogRedirect::ScopedErrorLogRedirect(Handler handler) : m_private(new Private), m_chained(true) {
  m_private->handler = std::move(handler);
  // Must be read before the chain is built, because building it replaces the active target.
  m_private->previous = wxLog::GetActiveTarget();
  m_private->collector = new Halvorn::EasyRedirectMinimalErrorLog;
  // The chain makes itself the active target, passes records on to the
  // previous one and owns the collector.
  m_private->chain = new wxLogChain(m_private->collector);
}

ScopedErrorLogRedirect::~ScopedErrorLogRedirect() {
  // Restored first, so that whatever the handler or the report below logs reaches the previous
  // target and not the collector being read.
  wxLog::SetActiveTarget(m_private->previous);
  if (m_private->handler) {
    // The collector is deleted right after this call, so a handler must not keep the reference.
    m_private->handler(*m_private->collector);
  } else {
    const wxString joined = m_private->collector->JoinCollectedMessages("\n\n");
    if (!joined.empty()) Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment(joined);
  }
  // Deleting the chain deletes the collector too; deleting both would free it twice.
  if (m_private->chain)
    delete m_private->chain;
  else
    delete m_private->collector;
}

int GetIntegerOverrideFromEnvironment(int defaultValue, const wxString& variableName, bool quiet) {
  wxString value;
  long parsed = 0;
  // The whole value must be a number that fits an int: "12abc", "0x10" and "3000000000" all give
  // the default.
  if (!wxGetEnv(variableName, &value) || !value.ToLong(&parsed, 10) || parsed < INT_MIN || parsed > INT_MAX)
    return defaultValue;
  if (!quiet) wxFAIL_MSG(wxString::Format("FRIENDLY assertion! this is just to NOTIFY you that env var %s is enabled", variableName));
  return static_cast<int>(parsed);
}
