/*
 * Offers the Simple MAPI entry points on top of the xdg-email program. A caller loads the library,
 * fetches the functions by name, logs on, may resolve names, sends and logs off. Logon finds the
 * program on PATH and keeps it in a Session, whose address is the handle that later calls check
 * against g_sessions. Sending turns the message into command-line arguments, runs the program and
 * translates its exit status into a MAPI code.
 */
#include "SimpleMapi.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace SimpleMapi {

// Holds nothing; its address only serves as a handle that isn't null.
struct Library {};

namespace {

const char* const kMailHandOverProgram = "xdg-email";
const char* const kSmtpAddressPrefix = "SMTP:";

// xdg-email's exit statuses.
constexpr int kXdgFileMissing = 2;

// Returns the first match in PATH's order, or an empty string when PATH is unset or nothing fits.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string folders(path);
  size_t start = 0;
  // The end itself is a valid start, for a last entry that is empty. "/a::/b" gives "/a", an empty
  // entry and "/b".
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    // An empty entry means the working folder; a mail program is never taken from there.
    if (!folder.empty()) {
      const std::string candidate = folder + "/" + program;
      struct stat info {};
      // Folders can pass the execute check too, so only a regular file counts.
      if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    start = end + 1;
  }
  return {};
}

// Keeps the program found at logon, so a later change of PATH doesn't affect an open session.
struct Session {
  std::string program;
};

// Guards the set of open sessions; a session is in the set from logon until logoff.
std::mutex g_sessionsMutex;
std::set<Session*> g_sessions;

// The handle is only compared as an address and not read through, so a stale or invented one gives
// null. The lock ends with this call, so a session must not be logged off while a send still uses
// it.
Session* FindSession(LHANDLE handle) {
  std::lock_guard<std::mutex> lock(g_sessionsMutex);
  auto* session = reinterpret_cast<Session*>(handle);
  return g_sessions.count(session) ? session : nullptr;
}

// A plain address "local@domain": no blanks or control characters, and
// nothing that the hand-over program could read as an option.
bool LooksLikeMailAddress(const std::string& text) {
  // "a@b" passes, while "@b", "a@" and "-a@b" do not.
  const size_t at = text.find('@');
  if (at == std::string::npos || at == 0 || at + 1 == text.size() || text.front() == '-') return false;
  // Read as unsigned so that bytes above 0x7F, as in UTF-8 text, don't turn negative and count as
  // control characters.
  for (unsigned char c : text)
    if (c <= ' ' || c == 0x7F || c == '<' || c == '>' || c == ',' || c == ';') return false;
  return true;
}

// The address wins over the name: "SMTP:a@b" gives "a@b". Without an address the name is taken as
// it stands, and an empty result tells the caller that there is neither.
std::string RecipientAddress(const MapiRecipDesc& recipient) {
  if (recipient.lpszAddress && *recipient.lpszAddress) {
    std::string address(recipient.lpszAddress);
    if (address.rfind(kSmtpAddressPrefix, 0) == 0) address.erase(0, std::strlen(kSmtpAddressPrefix));
    return address;
  }
  return recipient.lpszName ? recipient.lpszName : "";
}

// The mail client shows an attachment under its file name; a file whose
// title differs is handed over as a copy of that name in a folder of its own.
// The copy stays: the client may read it after the hand-over returns.
bool PathToAttach(const MapiFileDesc& file, std::string& path) {
  namespace fs = std::filesystem;
  // With an error code the filesystem calls report failure here and don't throw through the
  // C-style entry points.
  std::error_code error;
  const fs::path original(file.lpszPathName ? file.lpszPathName : "");
  if (original.empty() || !fs::is_regular_file(original, error)) return false;
  path = original.string();
  if (!file.lpszFileName || !*file.lpszFileName) return true;
  // Only the last part of the title is used, so a title such as "x/../y.pdf" gives "y.pdf" and the
  // copy stays inside its new folder.
  const fs::path title = fs::path(file.lpszFileName).filename();
  // A title with no usable name, or the file's own, needs no copy; path already holds the
  // original.
  if (title.empty() || title == "." || title == ".." || title == original.filename()) return true;
  // mkdtemp fills in the X's and creates the folder, so two attachments with the same title don't
  // meet.
  std::string folderTemplate = (fs::temp_directory_path(error) / "ambrix-mail-XXXXXX").string();
  if (error || !mkdtemp(folderTemplate.data())) return false;
  const fs::path copy = fs::path(folderTemplate) / title;
  if (!fs::copy_file(original, copy, error)) return false;
  path = copy.string();
  return true;
}

// The arguments go to the program one by one without a shell, so blanks and quotes in a subject or
// body need no escaping. The call blocks until the program ends.
ULONG RunHandOver(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into argStrings, which must not grow or change from here until the spawn.
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return MAPI_E_FAILURE;
  int status = 0;
  // A signal can interrupt the wait; only other errors give up.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return MAPI_E_FAILURE;
  // A program killed by a signal has no exit status to translate.
  if (!WIFEXITED(status)) return MAPI_E_FAILURE;
  switch (WEXITSTATUS(status)) {
    case 0:
      return SUCCESS_SUCCESS;
    case kXdgFileMissing:
      return MAPI_E_ATTACHMENT_NOT_FOUND;
    default:
      return MAPI_E_FAILURE;
  }
}

// Profile, password and flags are ignored, since the mail client has its own account. On failure
// the session output is left unset.
ULONG MapiLogon(ULONG_PTR, char*, char*, ULONG, ULONG, LHANDLE* session) {
  if (!session) return MAPI_E_FAILURE;
  const std::string program = FindOnPath(kMailHandOverProgram);
  if (program.empty()) return MAPI_E_LOGIN_FAILURE;
  auto* opened = new Session{program};
  std::lock_guard<std::mutex> lock(g_sessionsMutex);
  g_sessions.insert(opened);
  *session = reinterpret_cast<LHANDLE>(opened);
  return SUCCESS_SUCCESS;
}

// Erasing and deleting happen under one lock, and only a handle found in the set is deleted. A
// second logoff with the same handle therefore gets MAPI_E_INVALID_SESSION and frees nothing
// twice.
ULONG MapiLogoff(LHANDLE handle, ULONG_PTR, ULONG, ULONG) {
  std::lock_guard<std::mutex> lock(g_sessionsMutex);
  auto* session = reinterpret_cast<Session*>(handle);
  if (!g_sessions.erase(session)) return MAPI_E_INVALID_SESSION;
  delete session;
  return SUCCESS_SUCCESS;
}

// There is no address book to look names up in: a name that is itself a mail
// address resolves to that address; any other name does not resolve.
ULONG MapiResolveName(LHANDLE handle, ULONG_PTR, char* name, ULONG, ULONG, MapiRecipDesc** resolved) {
  if (!FindSession(handle)) return MAPI_E_INVALID_SESSION;
  if (!name || !resolved) return MAPI_E_FAILURE;
  const std::string text(name);
  if (!LooksLikeMailAddress(text)) return MAPI_E_UNKNOWN_RECIPIENT;
  const std::string address = kSmtpAddressPrefix + text;
  // One block, freed by MAPIFreeBuffer: the record, then its two texts.
  const size_t size = sizeof(MapiRecipDesc) + text.size() + 1 + address.size() + 1;
  // For "a@b" the texts take 4 and 9 bytes with their final zeros, so 13 bytes follow the record.
  // calloc clears the fields that are not set below, and the memory must go back through free, not
  // delete.
  auto* block = static_cast<char*>(std::calloc(1, size));
  if (!block) return MAPI_E_INSUFFICIENT_MEMORY;
  auto* recipient = reinterpret_cast<MapiRecipDesc*>(block);
  // The texts can follow the record directly, because characters need no alignment.
  char* nameCopy = block + sizeof(MapiRecipDesc);
  char* addressCopy = nameCopy + text.size() + 1;
  std::memcpy(nameCopy, text.c_str(), text.size() + 1);
  std::memcpy(addressCopy, address.c_str(), address.size() + 1);
  // A name says nothing about its role, so the record starts as a main recipient.
  recipient->ulRecipClass = MAPI_TO;
  recipient->lpszName = nameCopy;
  recipient->lpszAddress = addressCopy;
  *resolved = recipient;
  return SUCCESS_SUCCESS;
}

// Takes the record that MapiResolveName returned, never its inner texts, which lie in the same
// block. Null is allowed, as free ignores it.
ULONG MapiFreeBuffer(void* buffer) {
  std::free(buffer);
  return SUCCESS_SUCCESS;
}

// The mail client always shows the prepared message to the user, as the
// dialog flag asks; the sender is the client's own account, so the
// originator is not handed over.
ULONG MapiSendMail(LHANDLE handle, ULONG_PTR, MapiMessage* message, ULONG, ULONG) {
  Session* session = FindSession(handle);
  if (!session) return MAPI_E_INVALID_SESSION;
  if (!message) return MAPI_E_FAILURE;
  std::vector<std::string> arguments;
  // A count of zero skips the loop, so lpRecips may then be null. The same holds for the files
  // below.
  for (ULONG i = 0; i < message->nRecipCount; ++i) {
    const MapiRecipDesc& recipient = message->lpRecips[i];
    const std::string address = RecipientAddress(recipient);
    // One recipient without an address rejects the whole mail before any program is started.
    if (address.empty()) return MAPI_E_INVALID_RECIPS;
    switch (recipient.ulRecipClass) {
      case MAPI_TO:
        // Option and value are separate arguments, in the order the program reads them.
        arguments.insert(arguments.end(), {"--to", address});
        break;
      case MAPI_CC:
        arguments.insert(arguments.end(), {"--cc", address});
        break;
      case MAPI_BCC:
        arguments.insert(arguments.end(), {"--bcc", address});
        break;
      // MAPI_ORIG ends up here too: a sender is not accepted in the recipient list.
      default:
        return MAPI_E_INVALID_RECIPS;
    }
  }
  // A null or empty text leaves its option out; a null must not reach the string made from it.
  if (message->lpszSubject && *message->lpszSubject) arguments.insert(arguments.end(), {"--subject", message->lpszSubject});
  if (message->lpszNoteText && *message->lpszNoteText) arguments.insert(arguments.end(), {"--body", message->lpszNoteText});
  for (ULONG i = 0; i < message->nFileCount; ++i) {
    std::string path;
    // The path may be that of a renamed copy, so the argument has to use it and not lpszPathName.
    if (!PathToAttach(message->lpFiles[i], path)) return MAPI_E_ATTACHMENT_NOT_FOUND;
    arguments.insert(arguments.end(), {"--attach", path});
  }
  // Success means that the program took the mail over, not that the user sent it.
  return RunHandOver(session->program, arguments);
}

}  // namespace

// Searches PATH anew on each call, so the answer can change while the program runs.
bool IsConfigured() { return !FindOnPath(kMailHandOverProgram).empty(); }

// The caller owns the result and gives it back through FreeLibrary.
Library* LoadLibrary() { return IsConfigured() ? new Library : nullptr; }

void FreeLibrary(Library* library) { delete library; }

// Names must match exactly, capitals included. The result has lost its real signature, and calling
// it before the cast back to the matching type is undefined.
FARPROC GetProcAddress(Library* library, const char* name) {
  if (!library || !name) return nullptr;
  const std::string wanted(name);
  if (wanted == "MAPILogon") return reinterpret_cast<FARPROC>(&MapiLogon);
  if (wanted == "MAPILogoff") return reinterpret_cast<FARPROC>(&MapiLogoff);
  if (wanted == "MAPISendMail") return reinterpret_cast<FARPROC>(&MapiSendMail);
  if (wanted == "MAPIResolveName") return reinterpret_cast<FARPROC>(&MapiResolveName);
  if (wanted == "MAPIFreeBuffer") return reinterpret_cast<FARPROC>(&MapiFreeBuffer);
  return nullptr;
}

}  // namespace SimpleMapi
