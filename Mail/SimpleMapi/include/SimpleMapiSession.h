#pragma once
// One Simple MAPI session over the loaded library: load, log on, send, log off, unload.
#include <wx/string.h>

#include <SimpleMapi.h>

#include <memory>

class wxWindow;
struct EmailMessage;

class SimpleMapiSession {
 public:
  SimpleMapiSession();
  ~SimpleMapiSession();
  SimpleMapiSession(const SimpleMapiSession&) = delete;
  SimpleMapiSession& operator=(const SimpleMapiSession&) = delete;

  bool Load();
  void Unload();
  bool IsInstalled() const;
  bool IsLoggedOn() const;
  SimpleMapi::ULONG GetLastError() const;

  bool Logon(const wxString& profileName, const wxString& password = wxString(), wxWindow* parent = nullptr);
  bool Logoff();
  // Resolved: the caller frees it with the library's MAPIFreeBuffer (FreeBuffer).
  bool ResolveName(const wxString& name, SimpleMapi::MapiRecipDesc** resolved);
  void FreeBuffer(void* buffer);
  // Recipients that resolve are replaced in the message by their resolved names.
  bool SendMail(EmailMessage& message);

 private:
  struct Record;
  std::unique_ptr<Record> m_record;
};
