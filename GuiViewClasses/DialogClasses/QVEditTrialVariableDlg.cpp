#include "GuiViewClasses/DialogClasses/QVEditTrialVariableDlg.h"

namespace Quorvel {

QVEditTrialVariableDlg::QVEditTrialVariableDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList,
                                               bool creatingNew, bool keepInserting, int kind, wxWindowID id,
                                               const wxString& title, const wxPoint& pos, const wxSize& size,
                                               long style)
    : CodeBuiltNotesEditorT(parent, experiment, ownerList, creatingNew, keepInserting, id, title,
                            _("Variable Name:"), pos, size, style),
      m_kind(kind) {}

void QVEditTrialVariableDlg::SetDerivedDialogValues() {
  if (IsCreatingNewElement())
    WorkingCopy()->SetVariable(Halvorn::Var::VarType::CreateNewVariable(QVTrialVariable::VariableTypeOfKind(m_kind),
                                                                        WorkingCopy()->GetName()),
                               true);
  CodeBuiltNotesEditorT::SetDerivedDialogValues();
}

}  // namespace Quorvel
