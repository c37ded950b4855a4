/*
 * Runs the About box and a version check side by side. ShowAboutBox fills the labels, starts the
 * check and enters the modal loop, during which OnAboutVersionCheckResult may write the outcome
 * into the open box. The label pointer and the checker are the shared state, and both are cleared
 * before the box is destroyed.
 */
#include "AppMain/QVAboutBoxLauncher.h"

#include "AppMain/AboutQuorvelPopup.h"
#include "AppMain/QVBuildVersion.h"
#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Quorvel {

namespace {

const int kAboutBoxId = 10008;
// A long error message wraps rather than widening the box.
const int kVersionCheckWrapWidth = 320;

}  // namespace

QVAboutBoxLauncher::QVAboutBoxLauncher(const wxString& versionCheckHost, const wxString& websiteUrl)
    : m_versionCheckHost(versionCheckHost), m_websiteUrl(websiteUrl) {}

QVAboutBoxLauncher::~QVAboutBoxLauncher() { StopVersionCheck(); }

void QVAboutBoxLauncher::ShowAboutBox(wxWindow* parent) {
  auto* box = new AboutQuorvelPopup(parent, kAboutBoxId, _("About Quorvel"), wxDefaultPosition, wxDefaultSize,
                                    wxSIMPLE_BORDER | wxTAB_TRAVERSAL);
  box->GetVersionLabel()->SetLabel(wxString("Version ") + QV_RUNNING_VERSION + "\n" + QV_RELEASE_DESCRIPTION);
  box->GetVersionLabel()->Show();
  box->GetBottomNotice()->SetLabel(_("Copyright Halvorn. All rights reserved."));
  box->GetBottomNotice()->Show();
  // Set before the check starts, so that a result finds its label however early it comes.
  m_versionCheckLabel = box->GetVersionCheckLabel();

  StopVersionCheck();
  m_checker.reset(new QVVersionCheckHelper(m_versionCheckHost));
  m_checker->StartCheck(
      [this](bool success, const wxString& message) { OnAboutVersionCheckResult(success, message); });

  // The labels have changed since Create measured the box, so it is laid out and fitted again, and
  // only then centred.
  box->Layout();
  box->GetSizer()->SetSizeHints(box);
  box->Centre(wxBOTH);
  box->ShowModal();

  // The check stops before the label pointer is cleared and the box destroyed, so no result can
  // reach a dead window.
  StopVersionCheck();
  m_versionCheckLabel = nullptr;
  box->Destroy();
}

void QVAboutBoxLauncher::OnAboutVersionCheckResult(bool success, const wxString& message) {
  wxString text = message;
  // A successful check still needs its answer put into words; on failure the message itself is
  // shown.
  if (success) m_checker->IsNewerVersionAvailable(&text);
  if (text.empty()) {
    Halvorn::EitherLogVerboseOrLogErrorBasedOnEnvironment(
        "Version update routine produced neither a success message nor an error message.");
    text = "Visit " + m_websiteUrl + "/quorvel/update/" + " for news.";
  }
  if (m_versionCheckLabel) {
    m_versionCheckLabel->SetLabel(text);
    // Wrap breaks the text the label holds now, so it must follow SetLabel; the box is then
    // refitted to the new height.
    m_versionCheckLabel->Wrap(kVersionCheckWrapWidth);
    wxWindow* box = m_versionCheckLabel->GetParent();
    box->GetSizer()->SetSizeHints(box);
    box->Layout();
  }
  StopVersionCheck();
}

// Does nothing without a checker, so it can be called before a check, after its result and again
// from the destructor.
void QVAboutBoxLauncher::StopVersionCheck() {
  if (!m_checker) return;
  m_checker->Stop();
  m_checker.reset();
}

}  // namespace Quorvel
