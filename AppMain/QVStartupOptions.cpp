/*
 * Describes the start-up options and turns the command line into the state of QVStartupOptions.
 * Each descriptor is a function-local static, built on its first call and shared by reference
 * afterwards. Create runs the base class first, then the remote-package settings, then the task
 * options, and calls ReleaseParser once the last value has been read.
 */
#include "AppMain/QVStartupOptions.h"
#include "AppMain/ProgramConfiguration.h"

#include <wx/intl.h>

#include <climits>
#include <cstdint>

namespace Quorvel {

using QuorvelSDK::StartupParam;

// Descriptions are looked up before any locale exists, so they stay as written.
const StartupParam& StartupParams::ExpFile() {
  static const StartupParam p("e", "expfile", "/StartupExperiment/File", _("experiment to open"));
  return p;
}
const StartupParam& StartupParams::Group() {
  static const StartupParam p("g", "group", "/StartupExperiment/ParticipantGroup",
                              _("participant group name (implies -r, requires -e)"));
  return p;
}
const StartupParam& StartupParams::OutputFile() {
  static const StartupParam p("o", "outputfile", "/StartupExperiment/DataOutputFile",
                              _("collected data file (implies -r, requires -e)"));
  return p;
}
const StartupParam& StartupParams::NoSplash() {
  static const StartupParam p("", "nosplash", "/Quorvel/SupressSplash", _("don't show splash screen on startup"));
  return p;
}
const StartupParam& StartupParams::Name() {
  static const StartupParam p("n", "name", "/StartupExperiment/ParticipantName",
                              _("participant name (implies -r, requires -e)"));
  return p;
}
const StartupParam& StartupParams::Run() {
  static const StartupParam p("r", "run", "/StartupExperiment/RunExperiment",
                              _("run experiment when Quorvel is launched (requires -e)"));
  return p;
}
const StartupParam& StartupParams::Quit() {
  static const StartupParam p("q", "quit", "/StartupExperiment/QuitAtExperimentEnd",
                              _("quit Quorvel after running experiment (implies -r, requires -e)"));
  return p;
}
const StartupParam& StartupParams::Iterate() {
  static const StartupParam p(
      "i", "iterate", "/StartupExperiment/Iterations",
      _("number of times to repeatedly re-execute the experiment (implies -r, requires -e)"));
  return p;
}
const StartupParam& StartupParams::TaskId() {
  static const StartupParam p("t", "taskid", "/StartupExperiment/TaskID",
                              _("task id to automatically input into Ambrix"));
  return p;
}
const StartupParam& StartupParams::NoUpload() {
  static const StartupParam p(
      "", "noupload", "/StartupExperiment/NoDataUpload",
      _("disable data upload in Ambrix (this will break random group options and participant limits)"));
  return p;
}

// The task id is registered as an option that carries a value, the upload setting as a switch
// whose mere presence counts.
void AddStartupOptionsToParser(wxCmdLineParser& parser) {
  // Either character may introduce an option on the command line.
  parser.SetSwitchChars("-/");
  parser.SetLogo(_("The following options can be specified when running Quorvel from a command line:\n"));
  StartupParams::TaskId().AddToParserAsOption(parser);
  StartupParams::NoUpload().AddToParserAsSwitch(parser);
}

// For "  -42abc" the blanks go, the scan stops after "-42" and the result is -42. Since -1 also
// stands for failure, a typed "-1" cannot be told from unreadable text.
int32_t ParseTaskIdText(const wxString& text) {
  // Like ToLong on the leading number: "123x" gives 123, "abc" nothing.
  const wxString trimmed = wxString(text).Trim(false);
  size_t end = 0;
  if (end < trimmed.size() && (trimmed[end] == '-' || trimmed[end] == '+')) ++end;
  const size_t digitsStart = end;
  while (end < trimmed.size() && wxIsdigit(trimmed[end])) ++end;
  // A lone "+" ends here: the sign moved end to 1, but no digit followed.
  if (end == digitsStart) return -1;
  long long value = 0;
  if (!trimmed.Left(end).ToLongLong(&value, 10)) return -1;
  // The 64-bit parse leaves room to check the range before narrowing: "3000000000" parses, exceeds
  // 2147483647 and gives -1.
  if (value < INT32_MIN || value > INT32_MAX) return -1;
  return static_cast<int32_t>(value);
}

// Unlike the task id, the whole text must be a number: "3x" gives 1, not 3. "0" stays 0, and
// 4294967294 is the largest count let through.
unsigned ParseIterationCount(const wxString& text) {
  unsigned long long value = 0;
  if (!text.ToULongLong(&value, 10) || value >= 4294967295ULL) return 1;
  return static_cast<unsigned>(value);
}

void QVStartupOptions::Create(wxCmdLineParser& parser) {
  QuorvelSDK::QVSdkStartupOptions::Create(parser);
  // Must come before the next assignment, because it fills both the run permission and the
  // experiment paths read there.
  if (IsRemotePackageConfiguration()) ReadRemotePackageSettings();

  // A package that may run but whose experiment file is missing still gives false here, as its run
  // permission stays set; it gets a quit request instead.
  m_wantsDefaultTaskDocument = !m_runAllowed && m_experimentPaths.empty();

  wxString taskIdText;
  // Without the option m_taskId keeps its initial -1, the same value that unreadable text gives.
  if (GetValue(StartupParams::TaskId(), &taskIdText)) m_taskId = ParseTaskIdText(taskIdText);
  m_noUpload = GetValue(StartupParams::NoUpload());

  ReleaseParser();
}

}  // namespace Quorvel
