#pragma once
// The Simple MAPI interface as the mail code sees it. On Windows it comes from
// MAPI32.DLL; here a layer of the same shape hands the prepared mail to the
// user's mail client through xdg-email.
#include <cstdint>

namespace SimpleMapi {

using ULONG = std::uint32_t;
using LHANDLE = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;

constexpr ULONG SUCCESS_SUCCESS = 0;
constexpr ULONG MAPI_USER_ABORT = 1;
constexpr ULONG MAPI_E_FAILURE = 2;
constexpr ULONG MAPI_E_LOGIN_FAILURE = 3;
constexpr ULONG MAPI_E_INSUFFICIENT_MEMORY = 5;
constexpr ULONG MAPI_E_ATTACHMENT_NOT_FOUND = 11;
constexpr ULONG MAPI_E_UNKNOWN_RECIPIENT = 14;
constexpr ULONG MAPI_E_INVALID_SESSION = 19;
constexpr ULONG MAPI_E_INVALID_RECIPS = 25;

constexpr ULONG MAPI_LOGON_UI = 1;
constexpr ULONG MAPI_NEW_SESSION = 2;
constexpr ULONG MAPI_DIALOG = 8;

constexpr ULONG MAPI_ORIG = 0;
constexpr ULONG MAPI_TO = 1;
constexpr ULONG MAPI_CC = 2;
constexpr ULONG MAPI_BCC = 3;

constexpr ULONG NO_POSITION = 0xFFFFFFFF;

struct MapiRecipDesc {
  ULONG ulReserved;
  ULONG ulRecipClass;
  char* lpszName;
  char* lpszAddress;  // "SMTP:" followed by the address, or null
  ULONG ulEIDSize;
  void* lpEntryID;
};

struct MapiFileDesc {
  ULONG ulReserved;
  ULONG flFlags;
  ULONG nPosition;
  char* lpszPathName;
  char* lpszFileName;  // the title the mail shows; null for the file's own name
  void* lpFileType;
};

struct MapiMessage {
  ULONG ulReserved;
  char* lpszSubject;
  char* lpszNoteText;
  char* lpszMessageType;
  char* lpszDateReceived;
  char* lpszConversationID;
  ULONG flFlags;
  MapiRecipDesc* lpOriginator;
  ULONG nRecipCount;
  MapiRecipDesc* lpRecips;
  ULONG nFileCount;
  MapiFileDesc* lpFiles;
};

using LPMAPILOGON = ULONG (*)(ULONG_PTR uiParam, char* profileName, char* password, ULONG flags, ULONG reserved,
                              LHANDLE* session);
using LPMAPILOGOFF = ULONG (*)(LHANDLE session, ULONG_PTR uiParam, ULONG flags, ULONG reserved);
using LPMAPISENDMAIL = ULONG (*)(LHANDLE session, ULONG_PTR uiParam, MapiMessage* message, ULONG flags,
                                 ULONG reserved);
using LPMAPIRESOLVENAME = ULONG (*)(LHANDLE session, ULONG_PTR uiParam, char* name, ULONG flags, ULONG reserved,
                                    MapiRecipDesc** resolved);
using LPMAPIFREEBUFFER = ULONG (*)(void* buffer);

// The loaded library. Opaque, like a module handle.
struct Library;

// The system's answer whether Simple MAPI is configured: here, whether a mail
// hand-over program (xdg-email) is found on PATH.
bool IsConfigured();
// Null when the library cannot be loaded.
Library* LoadLibrary();
void FreeLibrary(Library* library);
using FARPROC = void (*)();
// An entry point by its exported name ("MAPILogon", ...), null when unknown;
// cast it to its LPMAPI... type.
FARPROC GetProcAddress(Library* library, const char* name);

}  // namespace SimpleMapi
