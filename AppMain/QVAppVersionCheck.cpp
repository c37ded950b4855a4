/*
 * Runs one version check at a time and keeps its outcome as three texts. The checker reports back
 * through a callback, which copies the results out before Stop releases the checker that holds
 * them.
 */
#include "AppMain/QVAppVersionCheck.h"

#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

#include <wx/utils.h>

namespace Quorvel {

void QVAppVersionCheck::Clear() {
  m_changeLog.clear();
  m_updateMessage.clear();
  m_latestVersion.clear();
}

void QVAppVersionCheck::Start(const wxString& host) {
  // Any value disables the check, because only the variable's presence is tested.
  if (wxGetEnv("HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING", nullptr)) return;
  Stop();
  m_checker.reset(new QVVersionCheckHelper(host));
  m_checker->StartCheck([this](bool success, const wxString& message) { OnVersionCheckResult(success, message); });
}

void QVAppVersionCheck::Stop() {
  if (!m_checker) return;
  m_checker->Stop();
  m_checker.reset();
}

void QVAppVersionCheck::OnVersionCheckResult(bool success, const wxString& message) {
  if (success) {
    m_changeLog = m_checker->GetChangeLog();
    m_latestVersion = m_checker->GetLatestVersion();
    if (!m_checker->IsNewerVersionAvailable(&m_updateMessage)) m_updateMessage.clear();
  } else {
    // A failed check leaves the texts of an earlier successful one in place.
    Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment(
        wxString::Format("Obtrusive diagnostics: Error retrieving version file. Message: \"%s\"", message));
  }
  Stop();
}

}  // namespace Quorvel
