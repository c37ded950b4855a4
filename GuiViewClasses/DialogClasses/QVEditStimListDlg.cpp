#include "GuiViewClasses/DialogClasses/QVEditStimListDlg.h"

namespace Quorvel {

QVEditStimListDlg::QVEditStimListDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList,
                                     bool creatingNew, bool keepInserting, int listKind, wxWindowID id,
                                     const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : CodeBuiltNotesEditorT(parent, experiment, ownerList, creatingNew, keepInserting, id, title, _("List Name:"), pos,
                            size, style),
      m_listKind(listKind) {}

void QVEditStimListDlg::SetDerivedDialogValues() {
  // Every new list of a keep-inserting run is of the same kind.
  if (IsCreatingNewElement()) WorkingCopy()->SetFilePlugInID(m_listKind);
  CodeBuiltNotesEditorT::SetDerivedDialogValues();
}

}  // namespace Quorvel
