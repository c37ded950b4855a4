#pragma once
// One asynchronous check of the maker's web server for the latest version
// and its change log.
#include <wx/string.h>
#include <wx/tracker.h>

#include <QVSdkNetConnectionInfo.h>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <memory>
#include <string>

namespace Quorvel {

// Percent-encodes the reserved characters and "%" itself; everything else,
// non-ASCII included, passes unchanged.
wxString UrlEncode(const wxString& text);
// Every byte of the text's UTF-8 form as "%XX".
wxString PercentEncodeUtf8(const wxString& text);
// The running system, for example "linux6_1_64bit".
wxString GetOsIdentifier();
// The Windows form for a version major.minor ("windows7", "win10_0", ...),
// with "_64bit" when "ProgramFiles(x86)" is set and not empty, else "_32bit".
wxString GetOsIdentifier(int major, int minor);
// "?qvapp_os=...&qvapp_qv=..." as UTF-8, the values encoded when asked.
std::string BuildVersionCheckQuery(bool encode);

class QVVersionCheckHelper {
 public:
  // (success, message of the download)
  using ResultCallback = boost::function<void(bool, const wxString&)>;

  // host: the version server, a host name or scheme://host:port.
  explicit QVVersionCheckHelper(const wxString& host);
  ~QVVersionCheckHelper();
  QVVersionCheckHelper(const QVVersionCheckHelper&) = delete;
  QVVersionCheckHelper& operator=(const QVVersionCheckHelper&) = delete;

  // The callback runs once, on the GUI thread, unless the check is stopped
  // or the checker goes first.
  void StartCheck(ResultCallback callback);
  void OnDownloadFinished(bool success, const std::string& message, const std::string& content);
  // True when the latest version differs from the running one, case ignored.
  // text: "Version %s is now available.", "You are using the most recent
  // version." or, with no latest version known, empty.
  bool IsNewerVersionAvailable(wxString* text = nullptr) const;
  wxString GetLatestVersion() const { return m_latestVersion; }
  wxString GetChangeLog() const { return m_changeLog; }
  // Gives the check up: nothing is called afterwards.
  void Stop();

 private:
  // The check in progress; a result that arrives after it has gone (stopped,
  // or the checker released) is dropped.
  struct RunningCheck : wxTrackable {
    boost::shared_ptr<HalvornSDK::Interface_StrategyForConnectingLocalSocketToRemoteEndpoint> download;
  };

  std::unique_ptr<RunningCheck> m_running;
  ResultCallback m_callback;
  wxString m_latestVersion;
  wxString m_changeLog;
  wxString m_host;
};

}  // namespace Quorvel
