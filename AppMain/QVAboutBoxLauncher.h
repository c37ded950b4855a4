#pragma once
// Opens the About box with a fresh version check, whose result shows in the
// box while it is open and touches nothing once it has closed.
#include "AppMain/QVVersionCheckHelper.h"

#include <wx/string.h>

#include <boost/shared_ptr.hpp>

class wxStaticText;
class wxWindow;

namespace Quorvel {

class QVAboutBoxLauncher {
 public:
  // versionCheckHost: the version server; websiteUrl: the maker's web site.
  QVAboutBoxLauncher(const wxString& versionCheckHost, const wxString& websiteUrl);
  ~QVAboutBoxLauncher();
  QVAboutBoxLauncher(const QVAboutBoxLauncher&) = delete;
  QVAboutBoxLauncher& operator=(const QVAboutBoxLauncher&) = delete;

  // Shows the box modally over parent (the main frame) until OK.
  void ShowAboutBox(wxWindow* parent);

 private:
  void OnAboutVersionCheckResult(bool success, const wxString& message);
  void StopVersionCheck();

  wxString m_versionCheckHost;
  wxString m_websiteUrl;
  // Both only while the box is shown.
  wxStaticText* m_versionCheckLabel = nullptr;
  boost::shared_ptr<QVVersionCheckHelper> m_checker;
};

}  // namespace Quorvel
