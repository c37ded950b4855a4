/*
 * Edits a tag set and the context its tags belong to. A commit passes the base class first, then
 * the deletion manager if an existing set changes context, and only then stores the new context.
 */
#include "GuiViewClasses/DialogClasses/QVEditTagSetDlg.h"

#include "QVDeletionMgr.h"

#include <wx/radiobut.h>

namespace Quorvel {

QVEditTagSetDlg::QVEditTagSetDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew)
    : QVEditElementEndInsertDlgT(parent, experiment, "dlg_edit_one_tag_set", ownerList, creatingNew, false, false,
                                 false, false, false) {
  // A control missing from the layout leaves its pointer null, which the later code tests for.
  m_attachToTrial = dynamic_cast<wxRadioButton*>(FindWindow(XRCID("radio_attach_to_trial")));
  m_attachToEvent = dynamic_cast<wxRadioButton*>(FindWindow(XRCID("radio_attach_to_event")));
}

void QVEditTagSetDlg::SetDialogValues(QVTagSet* set) {
  if (m_attachToTrial && m_attachToEvent) (set->ContextIsEvent() ? m_attachToEvent : m_attachToTrial)->SetValue(true);
  QVEditElementEndInsertDlgT::SetDialogValues(set);
}

// Works on the stored set, not on the one being edited.
bool QVEditTagSetDlg::RunDeletionManagerOnStoredSet() {
  return QVDeletionMgr(this, GetExperiment(), GetOriginalElement())
      .HandleDeletion(QVDeletionMgr::RemovalType_Element, true, false);
}

bool QVEditTagSetDlg::GetDialogValues(QVTagSet* set) {
  const auto context = (m_attachToTrial && m_attachToTrial->GetValue()) ? QVTagSet::TagsetContext_Trial
                                                                        : QVTagSet::TagsetContext_EventOrListItem;
  // The deletion manager goes last: once it has removed the uses of the
  // set's tags, no later step may still refuse the commit.
  if (!QVEditElementEndInsertDlgT::GetDialogValues(set)) return false;
  // Switching an existing set from trial to event gets here; if the deletion manager returns
  // false, the commit is refused and the set keeps its context.
  if (!IsCreatingNewElement() && context != set->m_Context && !RunDeletionManagerOnStoredSet()) return false;
  set->SetContext(context);
  return true;
}

}  // namespace Quorvel
