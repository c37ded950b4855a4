/*
 * Runs two linked lists: the tag sets, handled largely by the base class, and the tags of the
 * selected set, handled here. Selecting a set calls FillValuesList, which stores a tag pointer
 * with each row, and the button handlers get the tag back through GetSelectedTag. Renaming, adding
 * and deleting a tag first check the experiment's lock, then change the tag set and refill the
 * right-hand list. The controls come from a layout resource and are found by name, so most methods
 * allow for m_values being null.
 */
#include "GuiViewClasses/ListCtrlClasses/QVManageAllTagSetsDlg.h"

#include "GuiViewClasses/MiscGui/EditQVElementT.h"

#include "QVDeletionMgr.h"
#include "QVExperiment.h"
#include "QVSimpleListView.h"
#include "QVTagSet.h"

#include <wx/log.h>
#include <wx/textdlg.h>
#include <wx/xrc/xmlres.h>

namespace Quorvel {

namespace {

const char kBlankTagMessage[] = "Sorry, a tag must have characters other than spaces in it.";

// Works on a copy, so callers keep the text as typed. Text made up of blanks alone becomes empty,
// which is how the blank-tag checks recognize it.
wxString WithoutTrailingBlanks(const wxString& text) {
  wxString trimmed = text;
  trimmed.Trim(true);
  return trimmed;
}

}  // namespace

QVManageAllTagSetsDlg::QVManageAllTagSetsDlg(wxWindow* parent, QVExperiment* experiment)
    : QVElementsListEditDlg(parent, experiment, _("Tag Sets"), _("Tag Sets"), QVElementType_TagSet,
                            "dlg_manage_all_tag_sets") {
  // The cast gives null both when the layout has no such control and when it is of another class.
  m_values = dynamic_cast<QVSimpleListView*>(FindWindow(XRCID("ID_LISTVALS")));
  if (m_values) m_values->InitColumns();
  Bind(wxEVT_UPDATE_UI, &QVManageAllTagSetsDlg::OnUpdateUIValueButtons, this, XRCID("ID_VAL_EDIT"));
  Bind(wxEVT_UPDATE_UI, &QVManageAllTagSetsDlg::OnUpdateUIValueButtons, this, XRCID("ID_VAL_DELETE"));
  Bind(wxEVT_UPDATE_UI, &QVManageAllTagSetsDlg::OnUpdateUINewValue, this, XRCID("ID_VAL_NEW"));
  Bind(wxEVT_BUTTON, &QVManageAllTagSetsDlg::OnEditValue, this, XRCID("ID_VAL_EDIT"));
  Bind(wxEVT_BUTTON, &QVManageAllTagSetsDlg::OnNewValue, this, XRCID("ID_VAL_NEW"));
  Bind(wxEVT_BUTTON, &QVManageAllTagSetsDlg::OnDeleteValue, this, XRCID("ID_VAL_DELETE"));
  // Bound after the base's selection handlers, these run first and end the
  // event there: this layout shows no description.
  Bind(wxEVT_LIST_ITEM_SELECTED, &QVManageAllTagSetsDlg::OnTagSetSelected, this, XRCID("list"));
  Bind(wxEVT_LIST_ITEM_DESELECTED, &QVManageAllTagSetsDlg::OnTagSetDeselected, this, XRCID("list"));
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &QVManageAllTagSetsDlg::OnValueActivated, this, XRCID("ID_LISTVALS"));
}

// Returns true when the experiment is locked, after logging the reason, so a caller stops on true.
bool QVManageAllTagSetsDlg::RefuseWhenLocked() const {
  wxString reason;
  if (!m_experiment->IsLocked(&reason)) return false;
  wxLogError("%s", reason);
  return true;
}

QVTagSet* QVManageAllTagSetsDlg::GetSelectedTagSet() const {
  const int row = m_list ? m_list->GetSelection() : -1;
  return row < 0 ? nullptr : reinterpret_cast<QVTagSet*>(m_list->GetUserData(row));
}

QVTag* QVManageAllTagSetsDlg::GetSelectedTag() const {
  const int row = m_values ? m_values->GetSelection() : -1;
  return row < 0 ? nullptr : reinterpret_cast<QVTag*>(m_values->GetUserData(row));
}

// Row -1 creates a set; any other value edits the one selected in m_list, which is what the editor
// is given. A new set gets its first tag right after the editor closes.
bool QVManageAllTagSetsDlg::EditItem(int row) {
  const bool creating = row == -1;
  if (!FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVTagSet>(
          this, m_experiment, m_list, creating, false, -1, 0, {}))
    return false;
  m_experiment->Modify(true);
  if (creating) AddFirstTagToNewTagSet();
  return true;
}

// Finds the new set as the last of the collection and gives it a tag, since OnDeleteValue also
// keeps a set from losing its last one. The tag is shown and selected by hand so that
// EditSelectedValue can find it and ask for its name; cancelling that prompt leaves it as "Tag 1".
void QVManageAllTagSetsDlg::AddFirstTagToNewTagSet() {
  QVElementsList* sets = m_experiment->GetElementsOfType(QVElementType_TagSet);
  if (!sets || sets->IsEmpty() || !m_values) return;
  auto* set = dynamic_cast<QVTagSet*>(sets->GetAt(sets->GetCount() - 1));
  QVTag* tag = set ? set->AddTag("Tag 1", -1) : nullptr;
  if (!tag) return;
  m_values->Clear();
  m_values->AppendWithData(tag->GetName(), tag);
  m_values->SetSelection(0);
  EditSelectedValue();
}

void QVManageAllTagSetsDlg::DeleteItem(int row) {
  // The deletion manager takes the set's tags along with it.
  QVElementsListEditDlg::DeleteItem(row);
  // The base call may have changed which set is selected, and the old rows would still point to
  // tags of the deleted set.
  FillValuesList();
}

void QVManageAllTagSetsDlg::FillValuesList() {
  if (!m_values) return;
  // Cleared before the selection is looked at, so with no set selected the list ends up empty.
  m_values->Clear();
  QVTagSet* set = GetSelectedTagSet();
  if (!set) return;
  QVUsedElements& tags = set->GetCollectionOfUsedTags_deprecated();
  for (int i = 0; i < tags.GetCount(); ++i) {
    QVElement* tag = tags.GetElementAt(i);
    // Null entries get no row, so a row number can differ from the tag's index; the tag is
    // therefore taken from the row data.
    if (!tag) continue;
    const wxString shown = WithoutTrailingBlanks(tag->GetName());
    m_values->AppendWithData(shown.empty() ? wxString("(empty)") : shown, tag);
  }
}

bool QVManageAllTagSetsDlg::DoEditElement(QVTag* tag, const wxString& message, const wxString& caption) {
  if (RefuseWhenLocked()) return false;
  wxTextEntryDialog entry(this, message, caption, tag->GetName(), wxOK | wxCANCEL | wxCENTRE);
  if (entry.ShowModal() != wxID_OK) return false;
  const wxString text = entry.GetValue();
  // Only the check uses the trimmed text. "red " is stored with its blank and shown as "red",
  // while "   " is refused.
  if (WithoutTrailingBlanks(text).empty()) {
    wxLogMessage("%s", kBlankTagMessage);
    return false;
  }
  tag->SetName(text);
  m_experiment->Modify(true);
  return true;
}

void QVManageAllTagSetsDlg::EditSelectedValue() {
  QVTag* tag = GetSelectedTag();
  if (!tag) return;
  // Read before the refill, which clears the rows and with them the selection.
  const int row = m_values->GetSelection();
  if (DoEditElement(tag, _("Value"), _("Please enter Value"))) {
    FillValuesList();
    m_values->SetSelection(row);
  }
}

// Needs a selected set. The tag is added only after the text has been accepted, so a cancelled or
// blank entry leaves the set as it was.
void QVManageAllTagSetsDlg::OnNewValue(wxCommandEvent&) {
  QVTagSet* set = GetSelectedTagSet();
  if (!set || RefuseWhenLocked()) return;
  wxTextEntryDialog entry(this, _("Value"), _("Please enter Value"), wxString(), wxOK | wxCANCEL | wxCENTRE);
  if (entry.ShowModal() != wxID_OK) return;
  const wxString text = entry.GetValue();
  if (WithoutTrailingBlanks(text).empty()) {
    wxLogMessage("%s", kBlankTagMessage);
    return;
  }
  set->AddTag(text, -1);
  m_experiment->Modify(true);
  FillValuesList();
}

void QVManageAllTagSetsDlg::OnDeleteValue(wxCommandEvent&) {
  QVTag* tag = GetSelectedTag();
  QVTagSet* set = GetSelectedTagSet();
  if (!tag || !set) return;
  // A set must keep one tag, so this is checked before the lock and before the deletion manager is
  // started.
  if (set->GetNumberOfUsedTags() <= 1) {
    wxLogMessage("Sorry, each tag set must contain at least one tag.");
    return;
  }
  if (RefuseWhenLocked()) return;
  const int row = m_values->GetSelection();
  if (QVDeletionMgr(this, m_experiment, tag).HandleDeletion(QVDeletionMgr::RemovalType_Element, true, true))
    FillValuesList();
  else
    m_values->SetSelection(row);
}

void QVManageAllTagSetsDlg::OnEditValue(wxCommandEvent&) { EditSelectedValue(); }

void QVManageAllTagSetsDlg::OnValueActivated(wxListEvent&) { EditSelectedValue(); }

// wxWidgets sends these update events repeatedly, so the buttons follow the selection without
// being switched by the code that fills or clears the list.
void QVManageAllTagSetsDlg::OnUpdateUIValueButtons(wxUpdateUIEvent& event) {
  event.Enable(m_values && m_values->GetSelection() >= 0);
}

void QVManageAllTagSetsDlg::OnUpdateUINewValue(wxUpdateUIEvent& event) {
  event.Enable(m_list && m_list->GetSelection() >= 0);
}

void QVManageAllTagSetsDlg::OnTagSetSelected(wxListEvent&) { FillValuesList(); }

void QVManageAllTagSetsDlg::OnTagSetDeselected(wxListEvent&) {
  // A deselection also occurs when the selection moves to another set; clearing then could wipe
  // the tags just filled in for it.
  if (m_list && m_list->GetSelection() >= 0) return;
  if (m_values) m_values->Clear();
}

}  // namespace Quorvel
