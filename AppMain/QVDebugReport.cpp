/*
 * Collects a crash report, lets the user look at it and hands the zip to the mail client. Process
 * leads to DoProcess, whose result decides whether success is logged.
 */
#include "AppMain/QVDebugReport.h"

#include "AppMain/QVBuildVersion.h"

#include <email.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <memory>

namespace Quorvel {

wxString CrashReportSubjectSuffix() {
  // Gives " crash report QV6.5.1" for version 6.5.1.
  static const wxString suffix = wxString(" crash report QV") + QV_RUNNING_VERSION;
  return suffix;
}

QVDebugReport::QVDebugReport(const wxString& recipient) : m_recipient(recipient) {}

bool QVDebugReport::DoProcess() {
  // The base class has to write the zip first, since its file name becomes the attachment.
  if (!wxDebugReportCompress::DoProcess()) return false;
  EmailMessage mail(GetReportName() + CrashReportSubjectSuffix(), m_recipient, wxString(), wxString(),
                    GetCompressedFileName(), "crashreport.zip");
  return wxEmail::Send(mail, wxString(), wxString(), -1);
}

void GenerateCrashReport(wxDebugReport::Context context, const wxString& crashReportAddress) {
  std::unique_ptr<QVDebugReport> report(new QVDebugReport(crashReportAddress));
  report->AddAll(context);
  wxDebugReportPreviewStd preview;
  // Declining the preview ends here, so nothing is zipped or mailed.
  if (!preview.Show(*report)) return;
  if (report->Process()) wxLogMessage("%s", _("Report was successfully uploaded."));
  // The program ends right after a crash: show the outcome, or the mail's errors, now.
  wxLog::FlushActive();
}

}  // namespace Quorvel
