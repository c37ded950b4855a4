#pragma once
#include "GuiViewClasses/DialogClasses/CodeBuiltNotesEditorT.h"

#include "QVStimList.h"

namespace Quorvel {

// The stimulus-list editor: the list's name and description; a new list is
// of the kind (list plug-in id) it was opened for and goes to the end.
class QVEditStimListDlg : public CodeBuiltNotesEditorT<QVEditElementEndInsertDlgNoXRCT<QVStimList>> {
 public:
  QVEditStimListDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                    bool keepInserting, int listKind, wxWindowID id, const wxString& title, const wxPoint& pos,
                    const wxSize& size, long style);

  wxString GetPersistenceName() override { return "QVEditStimListDlg"; }
  void SetDerivedDialogValues() override;

 private:
  int m_listKind;
};

}  // namespace Quorvel
