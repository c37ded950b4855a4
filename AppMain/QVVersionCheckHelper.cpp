/*
 * Fetches the version file from a web server, splits it into a version and a change log, and
 * compares that version with the running one. StartCheck begins the download, whose result is
 * posted through a GuiCompletion to OnDownloadFinished; that stores the two texts and then calls
 * the owner's callback. The RunningCheck object ties these steps together: once Stop or the
 * destructor has deleted it, a late result has nothing to arrive at.
 */
#include "AppMain/QVVersionCheckHelper.h"

#include "AppMain/QVBuildVersion.h"
#include "Cloud/ServiceSettings.h"
#include "UserInterface/UtilityClasses/GuiCompletion.h"
#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <sys/utsname.h>

#include <cstdio>
#include <map>

namespace Quorvel {
namespace {

const char* const kVersionFilePath = "/quorvel/update/qv6ver";
const wxString kReplySeparator = "||pro_file_separator||";

// "%" is missing because UrlEncode deals with it before looking here. Dots and underscores are
// included, so "6.1" becomes "6%2E1".
const std::map<wxUniChar, wxString>& ReservedCharacters() {
  static const std::map<wxUniChar, wxString> table = {
      {' ', "%20"},  {'!', "%21"}, {'"', "%22"}, {'#', "%23"}, {'$', "%24"}, {'&', "%26"}, {'\'', "%27"},
      {'(', "%28"},  {')', "%29"}, {'*', "%2A"}, {'+', "%2B"}, {',', "%2C"}, {'-', "%2D"}, {'.', "%2E"},
      {'/', "%2F"},  {':', "%3A"}, {';', "%3B"}, {'<', "%3C"}, {'=', "%3D"}, {'>', "%3E"}, {'?', "%3F"},
      {'@', "%40"},  {'[', "%5B"}, {'\\', "%5C"}, {']', "%5D"}, {'^', "%5E"}, {'_', "%5F"}, {'`', "%60"},
      {'{', "%7B"},  {'|', "%7C"}, {'}', "%7D"}, {'~', "%7E"}};
  return table;
}

wxString BitnessSuffix(bool is64Bit) { return is64Bit ? "_64bit" : "_32bit"; }

// Plain http goes only to this computer, by the settings' rule; a host
// without a scheme is fetched over https.
bool IsAcceptedHost(const wxString& host) {
  const std::string url = host.utf8_string();
  return UrlScheme(url) != "http" || IsLoopbackHost(UrlHost(url));
}

// FromUTF8 gives an empty string for malformed input, so empty text from non-empty bytes means the
// reply was not UTF-8. Latin-1 has a character for every byte and therefore serves as the
// fallback.
wxString FromReplyBytes(const std::string& bytes) {
  const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
  if (text.empty() && !bytes.empty()) return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
  return text;
}

}  // namespace

// One pass over the source text keeps the inserted "%" signs from being encoded again: "50% off"
// becomes "50%25%20off".
wxString UrlEncode(const wxString& text) {
  const auto& table = ReservedCharacters();
  wxString encoded;
  for (const wxUniChar c : text) {
    if (c == '%') {
      encoded += "%25";
      continue;
    }
    const auto found = table.find(c);
    if (found != table.end())
      encoded += found->second;
    else
      encoded += c;
  }
  return encoded;
}

// Unlike UrlEncode this spares no character: "A" becomes "%41" and "é" becomes "%C3%A9". The cast
// to unsigned char matters, because a negative char would be widened and print as eight hex
// digits.
wxString PercentEncodeUtf8(const wxString& text) {
  wxString encoded;
  const wxScopedCharBuffer utf8 = text.utf8_str();
  for (size_t i = 0; i < utf8.length(); ++i)
    encoded += wxString::Format("%%%02X", static_cast<unsigned char>(utf8.data()[i]));
  return encoded;
}

wxString GetOsIdentifier() {
  // The kernel's release from the system call: wxGetOsVersion runs the uname
  // program twice, two forks of the whole process before the first events.
  utsname name{};
  // A release such as "6.1.0-13" gives 6 and 1, as the scan stops at the second dot. If uname
  // fails both stay 0 and the name starts with "linux0_0".
  int major = 0, minor = 0;
  if (uname(&name) == 0) std::sscanf(name.release, "%d.%d", &major, &minor);
  return wxString::Format("linux%d_%d", major, minor) + BitnessSuffix(wxIsPlatform64Bit());
}

// Pairs without a name of their own keep the numeric form, so 10 and 0 give "win10_0".
wxString GetOsIdentifier(int major, int minor) {
  wxString name = wxString::Format("win%d_%d", major, minor);
  if (major == 5 && minor == 1)
    name = "windowsXP";
  else if (major == 6 && minor == 0)
    name = "windowsVista";
  else if (major == 6 && minor == 1)
    name = "windows7";
  else if (major == 6 && minor == 2)
    name = "windows8";
  else if (major == 6 && minor == 3)
    name = "windows8.1";
  wxString programFilesX86;
  return name + BitnessSuffix(wxGetEnv("ProgramFiles(x86)", &programFilesX86) && !programFilesX86.empty());
}

// Only the values are encoded, before they are joined, so the "?", "&" and "=" of the query keep
// their meaning. "linux6_1_64bit" is sent as "linux6%5F1%5F64bit".
std::string BuildVersionCheckQuery(bool encode) {
  wxString os = GetOsIdentifier();
  wxString version = QV_RUNNING_VERSION;
  if (encode) {
    os = UrlEncode(os);
    version = UrlEncode(version);
  }
  const wxString query = "?qvapp_os=" + os + "&qvapp_qv=" + version;
  return std::string(query.utf8_str());
}

QVVersionCheckHelper::QVVersionCheckHelper(const wxString& host) : m_host(host) {}

// The posted functions hold a plain pointer to this object, so a pending check has to be given up
// before the members go.
QVVersionCheckHelper::~QVVersionCheckHelper() { Stop(); }

// A check still under way is stopped first; otherwise its late result could reach the new
// callback.
void QVVersionCheckHelper::StartCheck(ResultCallback callback) {
  Stop();
  m_callback = callback;
  // Has to exist before the completion, which is built on its address and follows its lifetime.
  m_running = std::make_unique<RunningCheck>();
  const GuiCompletion<RunningCheck> completion(m_running.get());
  if (!IsAcceptedHost(m_host)) {
    const wxString refusal = wxString::Format("Refused to fetch the version file over plain http from \"%s\".", m_host);
    wxLogError("%s", refusal);
    // Delivered later like every result, so the owner never sees it inside this call.
    completion.Post([this, refusal](RunningCheck&) {
      OnDownloadFinished(false, std::string(refusal.utf8_str()), std::string());
    });
    return;
  }
  const std::string path = kVersionFilePath + BuildVersionCheckQuery(true);
  m_running->download = HalvornSDK::QVSdkNetConnectionInfo::AsyncSimpleFileDownload(
      std::string(m_host.utf8_str()), path,
      [this, completion](bool success, const std::string& message, const std::string& content) {
        // The strings are captured by value because the posted function runs after the
        // downloader's call has returned.
        completion.Post([this, success, message, content](RunningCheck&) {
          OnDownloadFinished(success, message, content);
        });
      },
      9000, 10000, 2);
}

// success tells of the transfer alone: a reply without the separator still calls back with true.
// In that case, as after a failed download, the version and change log from an earlier check stay
// in place.
void QVVersionCheckHelper::OnDownloadFinished(bool success, const std::string& message, const std::string& content) {
  // The download is over: its handle goes without a stop.
  if (m_running) m_running->download.reset();
  // What a failed download brought (an error page) is not the version file.
  if (success) {
    const wxString reply = FromReplyBytes(content);
    const int separator = reply.Find(kReplySeparator);
    if (separator == wxNOT_FOUND) {
      Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment(
          "Web version-update file is missing expected flag content.");
    } else {
      // A reply of "6.1 ", the separator and " Fixes" gives "6.1" and "Fixes". Only the first
      // separator splits, so a later one stays in the change log.
      m_latestVersion = reply.Left(separator).Trim(true).Trim(false);
      m_changeLog = reply.Mid(separator + kReplySeparator.length()).Trim(true).Trim(false);
    }
  }
  // The owner may release this checker inside the call: nothing of it is
  // touched afterwards.
  const ResultCallback callback = m_callback;
  if (callback) callback(success, FromReplyBytes(message));
}

bool QVVersionCheckHelper::IsNewerVersionAvailable(wxString* text) const {
  // An empty latest version means that none is known yet, which must not pass for a difference.
  const bool newer = !m_latestVersion.empty() && m_latestVersion.Upper() != wxString(QV_RUNNING_VERSION).Upper();
  if (text) {
    if (newer)
      *text = wxString::Format(_("Version %s is now available."), m_latestVersion);
    else if (m_latestVersion.empty())
      text->clear();
    else
      *text = _("You are using the most recent version.");
  }
  return newer;
}

// May be called at any time, also twice or before the first check. The download is told to stop
// while its handle is still held; after a finished download that handle is already empty and only
// the tracking object goes.
void QVVersionCheckHelper::Stop() {
  if (!m_running) return;
  if (m_running->download) m_running->download->Stop();
  m_running.reset();
}

}  // namespace Quorvel
