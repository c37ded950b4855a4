#pragma once
#include "GuiViewClasses/DialogClasses/CodeBuiltNotesEditorT.h"

#include "QVTrial.h"

namespace Quorvel {

// The trial editor: the trial's name and description.
class QVEditTrialDlg : public CodeBuiltNotesEditorT<QVEditElementBaseDlgNoXRCT<QVTrial>> {
 public:
  QVEditTrialDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew, bool keepInserting,
               wxWindowID id = wxID_ANY, const wxString& title = _("Trial Editor"),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

  wxString GetPersistenceName() override { return "TrialEditDialog"; }
};

}  // namespace Quorvel
