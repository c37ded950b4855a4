/*
 * Drives the user's mail client through five MAPI entry points, looked up by name at run time. The
 * constructor loads the library, Logon opens a session, SendMail hands one message over, and the
 * destructor logs off and unloads. The state sits in one Record: library, entry points, session
 * handle and last error. After Load or Unload the entry points are either all set or all null, so
 * a null check on one tells whether the library is there.
 */
#include "SimpleMapiSession.h"

#include "email.h"

#include <wx/app.h>
#include <wx/window.h>

#include <string>
#include <vector>

using namespace SimpleMapi;

// A zero session means not logged on. Load does not write lastError, so a failed load shows only
// through IsInstalled.
struct SimpleMapiSession::Record {
  LHANDLE session = 0;
  ULONG lastError = SUCCESS_SUCCESS;
  Library* library = nullptr;
  LPMAPILOGON logon = nullptr;
  LPMAPILOGOFF logoff = nullptr;
  LPMAPISENDMAIL sendMail = nullptr;
  LPMAPIRESOLVENAME resolveName = nullptr;
  LPMAPIFREEBUFFER freeBuffer = nullptr;
};

namespace {

// Texts go to the library in the C library's multibyte encoding.
std::string Multibyte(const wxString& text) {
  const wxCharBuffer converted = text.mb_str(wxConvLibc);
  // Null data becomes an empty string, because a std::string cannot be built from a null pointer.
  return converted.data() ? std::string(converted.data()) : std::string();
}

ULONG_PTR NativeHandle(wxWindow* window) { return reinterpret_cast<ULONG_PTR>(window->GetHandle()); }

template <typename EntryPoint>
EntryPoint Lookup(Library* library, const char* name) {
  return reinterpret_cast<EntryPoint>(SimpleMapi::GetProcAddress(library, name));
}

}  // namespace

SimpleMapiSession::SimpleMapiSession() : m_record(new Record) { Load(); }

// Logoff calls into the library, so it has to run before Unload frees it.
SimpleMapiSession::~SimpleMapiSession() {
  Logoff();
  Unload();
}

// With the library loaded this is a no-op; after Unload or a failed load it tries again.
bool SimpleMapiSession::Load() {
  if (IsInstalled()) return true;
  if (!SimpleMapi::IsConfigured()) return false;
  Record& r = *m_record;
  r.library = SimpleMapi::LoadLibrary();
  if (!r.library) return false;
  r.logon = Lookup<LPMAPILOGON>(r.library, "MAPILogon");
  r.logoff = Lookup<LPMAPILOGOFF>(r.library, "MAPILogoff");
  r.sendMail = Lookup<LPMAPISENDMAIL>(r.library, "MAPISendMail");
  r.resolveName = Lookup<LPMAPIRESOLVENAME>(r.library, "MAPIResolveName");
  r.freeBuffer = Lookup<LPMAPIFREEBUFFER>(r.library, "MAPIFreeBuffer");
  // One missing entry point fails the whole load, and Unload clears those already found, so no
  // half-filled table remains.
  if (!r.logon || !r.logoff || !r.sendMail || !r.resolveName || !r.freeBuffer) {
    Unload();
    return false;
  }
  return true;
}

// The pointers lead into the freed library, so they are cleared with it. The session handle is
// left alone: log off first, since without the entry point Logoff can only record MAPI_E_FAILURE.
void SimpleMapiSession::Unload() {
  Record& r = *m_record;
  if (!r.library) return;
  SimpleMapi::FreeLibrary(r.library);
  r.library = nullptr;
  r.logon = nullptr;
  r.logoff = nullptr;
  r.sendMail = nullptr;
  r.resolveName = nullptr;
  r.freeBuffer = nullptr;
}

bool SimpleMapiSession::IsInstalled() const { return m_record->library != nullptr; }

bool SimpleMapiSession::IsLoggedOn() const { return m_record->session != 0; }

ULONG SimpleMapiSession::GetLastError() const { return m_record->lastError; }

// Tries a new session first, then a shared one. A named profile goes out with its password and no
// dialog flag; without a name, the logon dialog may open over the parent or else the application's
// top window.
bool SimpleMapiSession::Logon(const wxString& profileName, const wxString& password, wxWindow* parent) {
  // The handle of an open session would be overwritten below, so that session is closed first.
  Logoff();
  Record& r = *m_record;
  if (!r.logon) return false;
  // Declared out here because the logon call reads their buffers after the block that fills them
  // has ended.
  std::string profile, secret;
  char* profileArgument = nullptr;
  char* passwordArgument = nullptr;
  ULONG_PTR uiParam = 0;
  ULONG flags = MAPI_NEW_SESSION;
  if (!profileName.empty()) {
    profile = Multibyte(profileName);
    secret = Multibyte(password);
    profileArgument = profile.data();
    passwordArgument = secret.data();
  } else if (parent) {
    uiParam = NativeHandle(parent);
    flags |= MAPI_LOGON_UI;
  } else if (wxTheApp && wxTheApp->GetTopWindow()) {
    uiParam = NativeHandle(wxTheApp->GetTopWindow());
    flags |= MAPI_LOGON_UI;
  }
  const ULONG result = r.logon(uiParam, profileArgument, passwordArgument, flags, 0, &r.session);
  if (result == SUCCESS_SUCCESS) {
    r.lastError = SUCCESS_SUCCESS;
    return true;
  }
  r.session = 0;
  // A cancelled logon is the user's answer, so the shared session is not tried.
  if (result == MAPI_USER_ABORT) return false;
  // Share a session that is already open, if there is one.
  r.lastError = r.logon(uiParam, nullptr, nullptr, 0, 0, &r.session);
  if (r.lastError != SUCCESS_SUCCESS) r.session = 0;
  return r.lastError == SUCCESS_SUCCESS;
}

// False means that no session was open. When the library's logoff fails, the handle is dropped all
// the same and the result is true; the code is in lastError.
bool SimpleMapiSession::Logoff() {
  Record& r = *m_record;
  if (!r.session) return false;
  r.lastError = r.logoff ? r.logoff(r.session, 0, 0, 0) : MAPI_E_FAILURE;
  r.session = 0;
  return true;
}

bool SimpleMapiSession::ResolveName(const wxString& name, MapiRecipDesc** resolved) {
  Record& r = *m_record;
  if (!r.resolveName) return false;
  std::string text = Multibyte(name);
  const ULONG result = r.resolveName(r.session, 0, text.data(), 0, 0, resolved);
  // Only a failure is recorded; a success leaves the earlier code in place.
  if (result != SUCCESS_SUCCESS) r.lastError = result;
  return result == SUCCESS_SUCCESS;
}

void SimpleMapiSession::FreeBuffer(void* buffer) {
  if (m_record->freeBuffer) m_record->freeBuffer(buffer);
}

bool SimpleMapiSession::SendMail(EmailMessage& message) {
  Record& r = *m_record;
  if (!r.sendMail) return false;

  // The converted texts live in these vectors until the call returns; they
  // are reserved up front so the pointers into them stay valid.
  const size_t recipientCount = message.m_to.size() + message.m_cc.size() + message.m_bcc.size();
  std::vector<std::string> texts;
  // One text per recipient, two per attachment (path and title) and three for sender, subject and
  // body. Two recipients and one attachment make 2 + 2 + 3 = 7.
  texts.reserve(recipientCount + message.m_attachments.size() * 2 + 3);
  auto keep = [&texts](const wxString& text) {
    texts.push_back(Multibyte(text));
    return texts.back().data();
  };

  std::vector<MapiRecipDesc> recipients(recipientCount, MapiRecipDesc{});
  // The three lists share one array and next runs on across them: with two To and one Cc, To fills
  // entries 0 and 1 and Cc fills entry 2.
  size_t next = 0;
  auto addRecipients = [&](wxArrayString& list, ULONG recipientClass) {
    for (wxString& recipient : list) {
      MapiRecipDesc* resolved = nullptr;
      // A name that does not resolve is no error here and goes to the mail client as given. A
      // resolved name is copied into the message before its buffer is freed.
      if (ResolveName(recipient, &resolved)) {
        recipient = wxString(resolved->lpszName, *wxConvCurrent);
        FreeBuffer(resolved);
      }
      recipients[next].ulRecipClass = recipientClass;
      recipients[next].lpszName = keep(recipient);
      ++next;
    }
  };
  addRecipients(message.m_to, MAPI_TO);
  addRecipients(message.m_cc, MAPI_CC);
  addRecipients(message.m_bcc, MAPI_BCC);

  MapiRecipDesc originator{};
  const bool hasOriginator = !message.m_from.empty();
  if (hasOriginator) {
    originator.ulRecipClass = MAPI_ORIG;
    originator.lpszName = keep(message.m_from);
  }

  std::vector<MapiFileDesc> files(message.m_attachments.size(), MapiFileDesc{});
  for (size_t i = 0; i < files.size(); ++i) {
    files[i].nPosition = NO_POSITION;
    files[i].lpszPathName = keep(message.m_attachments[i]);
    if (i < message.m_attachmentTitles.size() && !message.m_attachmentTitles[i].empty())
      files[i].lpszFileName = keep(message.m_attachmentTitles[i]);
  }

  MapiMessage mail{};
  mail.lpszSubject = keep(message.m_subject);
  mail.lpszNoteText = keep(message.m_body);
  mail.lpOriginator = hasOriginator ? &originator : nullptr;
  mail.nRecipCount = static_cast<ULONG>(recipients.size());
  mail.lpRecips = recipients.empty() ? nullptr : recipients.data();
  mail.nFileCount = static_cast<ULONG>(files.size());
  mail.lpFiles = files.empty() ? nullptr : files.data();

  // MAPI_DIALOG has the client show the message first. The result replaces any code a failed
  // ResolveName left in lastError.
  r.lastError = r.sendMail(r.session, 0, &mail, MAPI_DIALOG, 0);
  return r.lastError == SUCCESS_SUCCESS;
}
