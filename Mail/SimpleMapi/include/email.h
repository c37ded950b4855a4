#pragma once
// A mail handed to the user's mail client, which shows it for the user to send.
#include <wx/arrstr.h>
#include <wx/string.h>

struct EmailMessage {
  EmailMessage() = default;
  // One recipient; the attachment and its title only when the attachment is not empty.
  EmailMessage(const wxString& subject, const wxString& to, const wxString& body, const wxString& from,
               const wxString& attachment, const wxString& attachmentTitle);

  wxArrayString m_to;
  wxString m_from;  // empty: none
  wxArrayString m_cc;
  wxArrayString m_bcc;
  wxString m_subject;
  wxString m_body;
  wxArrayString m_attachments;       // local file paths
  wxArrayString m_attachmentTitles;  // shown name per attachment; empty or missing: the file's own
};

class wxEmail {
 public:
  // True when the mail client took the message. The profile names the mail
  // account (empty: the current user's); the last two arguments are not used.
  static bool Send(EmailMessage& message, const wxString& profileName = wxString(),
                   const wxString& unused = wxString(), int unusedNumber = -1);
};
