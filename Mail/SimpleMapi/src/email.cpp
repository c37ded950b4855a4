/*
 * Sends one message through a session that lives only for the call. Send settles on a profile
 * name, checks that the library loaded, logs on and passes the message over; on every return after
 * that the session's destructor logs off and unloads.
 */
#include "email.h"

#include "SimpleMapiSession.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

EmailMessage::EmailMessage(const wxString& subject, const wxString& to, const wxString& body, const wxString& from,
                           const wxString& attachment, const wxString& attachmentTitle)
    : m_from(from), m_subject(subject), m_body(body) {
  m_to.Add(to);
  if (!attachment.empty()) {
    m_attachments.Add(attachment);
    // Added even when empty, so that title and attachment keep the same index.
    m_attachmentTitles.Add(attachmentTitle);
  }
}

namespace {

void ReportError(const wxString& text) {
  // The text is passed as an argument of "%s", so a percent sign in a profile name is not taken
  // for a format.
  if (wxLog::IsLevelEnabled(wxLOG_Error, wxLOG_COMPONENT))
    wxLogger(wxLOG_Error, __FILE__, __LINE__, "wxEmail::Send", wxLOG_COMPONENT).Log("%s", text);
}

}  // namespace

bool wxEmail::Send(EmailMessage& message, const wxString& profileName, const wxString&, int) {
  wxString profile = profileName.empty() ? wxGetUserName() : profileName;
  // An account without a full name still has a login name.
  if (profile.empty()) profile = wxGetUserId();
  SimpleMapiSession session;
  if (!session.IsInstalled()) {
    ReportError(_("MAPI is not installed or properly configured!"));
    return false;
  }
  if (!session.Logon(profile)) {
    ReportError(wxString::Format(_("MAPI: %s logon error!"), profile));
    return false;
  }
  return session.SendMail(message);
}
