/*
 * Adapts the shared element list dialog to participant groups, handing edits to the general editor
 * launcher and refusing to delete the last group.
 */
#include "GuiViewClasses/ListCtrlClasses/QVParticipantGroupsDlg.h"

#include "GuiViewClasses/MiscGui/EditQVElementT.h"

#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVSimpleListView.h"

#include <wx/msgdlg.h>

namespace Quorvel {

QVParticipantGroupsDlg::QVParticipantGroupsDlg(wxWindow* parent, QVExperiment* experiment)
    : QVElementsListEditDlg(parent, experiment, _("Participant Groups"),
                            _("You can create different groups of participants, e.g. to decide\nwhich blocks get "
                              "presented or to obtain per-group randomization."),
                            QVElementType_ParticipantGroup, "dlg_edit_list") {}

// Row -1 asks the launcher for a new group; the experiment is marked modified only when the
// launcher returns true.
bool QVParticipantGroupsDlg::EditItem(int row) {
  if (!FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVParticipantGroup>(
          this, m_experiment, m_list, row == -1, false, -1, 0, {}))
    return false;
  m_experiment->Modify(true);
  return true;
}

void QVParticipantGroupsDlg::DeleteItem(int row) {
  // A single remaining row ends the deletion here, before the base class is called; with two rows
  // the base class handles it.
  if (GetListCtrl()->GetCount() == 1) {
    wxMessageBox(_("A Quorvel experiment needs at least one participant group."),
                 _("You cannot delete the last group."), wxOK, this);
    return;
  }
  QVElementsListEditDlg::DeleteItem(row);
}

}  // namespace Quorvel
