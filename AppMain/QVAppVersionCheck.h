#pragma once
// The application's own version check, run while its event loop runs: it
// keeps the latest version, its change log and the update message.
#include "AppMain/QVVersionCheckHelper.h"

#include <wx/string.h>

#include <boost/shared_ptr.hpp>

namespace Quorvel {

class QVAppVersionCheck {
 public:
  // Empties the three texts.
  void Clear();
  // Starts a check of host unless "HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING" is set.
  void Start(const wxString& host);
  // Gives a running check up.
  void Stop();
  bool IsRunning() const { return static_cast<bool>(m_checker); }

  wxString GetChangeLog() const { return m_changeLog; }
  // "Version %s is now available.", or empty when no newer version is known.
  wxString GetUpdateMessage() const { return m_updateMessage; }
  wxString GetLatestVersion() const { return m_latestVersion; }

 private:
  void OnVersionCheckResult(bool success, const wxString& message);

  boost::shared_ptr<QVVersionCheckHelper> m_checker;
  wxString m_changeLog;
  wxString m_updateMessage;
  wxString m_latestVersion;
};

}  // namespace Quorvel
