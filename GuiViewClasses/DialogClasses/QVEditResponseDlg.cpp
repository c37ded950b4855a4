/*
 * Fills the response editor and writes the edits back. In both directions the base class handles
 * its part first, then the response object gets this window and the kept helper to deal with the
 * device settings.
 */
#include "GuiViewClasses/DialogClasses/QVEditResponseDlg.h"

#include <wx/log.h>
#include <wx/sizer.h>

namespace Quorvel {

QVEditResponseDlg::QVEditResponseDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList,
                                     bool creatingNew, bool keepInserting,
                                     boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper> helper,
                                     const wxString& xrcName)
    : QVEditElementEndInsertDlgT(parent, experiment, xrcName, ownerList, creatingNew, keepInserting, true, false,
                                 xrcName.empty(), true),
      m_helper(std::move(helper)) {}

bool QVEditResponseDlg::Show(bool show) {
  const bool result = QVEditElementEndInsertDlgT::Show(show);
  // Fitting follows the base call, so it has the last word on the size. Hiding, or a window
  // without a sizer, leaves the size alone.
  if (show && GetSizer()) SetSize(GetSizer()->ComputeFittingWindowSize(this));
  return result;
}

void QVEditResponseDlg::SetDialogValues(QVResponse* response) {
  QVEditElementEndInsertDlgT::SetDialogValues(response);
  response->InstructUnderlyingResponseObjectToMutateThisWindow(*this, m_helper.get());
}

bool QVEditResponseDlg::GetDialogValues(QVResponse* response) {
  if (!QVEditElementEndInsertDlgT::GetDialogValues(response)) return false;
  QVResponse* stored = nullptr;
  // A new response has no stored counterpart, so the mediation gets null for it.
  if (!IsCreatingNewElement()) {
    stored = dynamic_cast<QVResponse*>(GetOriginalElement());
    if (!stored) {
      wxLogError("Unable to save response settings. Bad cast error. Please report this bug to Halvorn Corp.");
      return false;
    }
  }
  // The mediation writes into the stored response, which a locked
  // experiment keeps as it is.
  if (IsExperimentLocked()) return true;
  // The mediation's result decides whether the commit succeeds.
  return response->MediateAndAllowWindowToMutateResponseObject(*this, m_helper.get(), stored);
}

}  // namespace Quorvel
