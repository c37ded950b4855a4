#pragma once
// The crash report: wxWidgets' debug report, previewed by the user, zipped
// and handed to the user's mail client for the maker's crash-report mailbox.
#include <wx/debugrpt.h>

namespace Quorvel {

class QVDebugReport : public wxDebugReportCompress {
 public:
  // recipient: the crash-report mailbox (a setting).
  explicit QVDebugReport(const wxString& recipient);

 protected:
  // Writes the zip, then mails it; true when the mail client took the mail.
  bool DoProcess() override;

 private:
  wxString m_recipient;
};

// " crash report QV" followed by the running version.
wxString CrashReportSubjectSuffix();

// Builds the report for the context, shows the standard preview and, when
// the user agrees, mails it. The application's fatal-exception handler calls it.
void GenerateCrashReport(wxDebugReport::Context context, const wxString& crashReportAddress);

}  // namespace Quorvel
