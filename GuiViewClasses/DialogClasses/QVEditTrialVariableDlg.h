#pragma once
#include "GuiViewClasses/DialogClasses/CodeBuiltNotesEditorT.h"

#include "QVTrialVariable.h"

namespace Quorvel {

// The trial-variable editor: the variable's name and description; a new
// variable is of the kind it was opened for (0 location, 1 colour, 2 time
// limit) and goes to the end.
class QVEditTrialVariableDlg : public CodeBuiltNotesEditorT<QVEditElementEndInsertDlgNoXRCT<QVTrialVariable>> {
 public:
  QVEditTrialVariableDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                         bool keepInserting, int kind, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style);

  wxString GetPersistenceName() override { return "QVEditTrialVariableDlg"; }
  void SetDerivedDialogValues() override;

 private:
  int m_kind;
};

}  // namespace Quorvel
