/*
 * Keeps a list of elements in step with the user's edits and shows a text for the selected row.
 * The base constructor pushes a handler that is given the dialog as its list editor, and selection
 * events pass their row to the virtual GetItemDescription. The derived dialog stores each
 * element's pointer as its row's client data, and description and deletion read it back from
 * there, so a row must not outlast its element.
 */
#include "GuiViewClasses/ListCtrlClasses/QVElementsListDlg.h"

#include "NonPersistentHelpers/QVListEditorEvtHandler.h"

#include "Minimal_QVElement.h"
#include "QVDeletionMgr.h"
#include "QVExperiment.h"
#include "QVSimpleListView.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

namespace Quorvel {

QVBaseElementsListDlg::QVBaseElementsListDlg(wxWindow* parent, QVExperiment* experiment, const wxString& title,
                                             const wxString& purpose, const wxString& xrcName)
    : QVDialogBase(parent, experiment, xrcName) {
  m_handler = new QVListEditorEvtHandler(this);
  PushEventHandler(m_handler);
  // A layout without a matching "list" control leaves this null, which FillList and the
  // deselection handler test for.
  m_list = dynamic_cast<QVSimpleListView*>(FindWindow(XRCID("list")));
  if (m_list) m_list->InitColumns();
  m_listAdaptor.SetList(m_list);
  m_description = dynamic_cast<wxTextCtrl*>(FindWindow(XRCID("text_description")));
  SetTitle(title);
  if (wxWindow* purposeText = FindWindow(XRCID("text_purpose"))) {
    if (purpose.empty()) {
      // A hidden sizer item takes no space, so the fitting below closes the gap the text would
      // leave.
      if (wxSizer* sizer = purposeText->GetContainingSizer()) sizer->Show(purposeText, false);
      purposeText->Hide();
    } else {
      purposeText->SetLabel(purpose);
    }
  }
  Bind(wxEVT_LIST_ITEM_SELECTED, &QVBaseElementsListDlg::OnListItemSelected, this, XRCID("list"));
  Bind(wxEVT_LIST_ITEM_DESELECTED, &QVBaseElementsListDlg::OnListItemDeselected, this, XRCID("list"));
  if (GetSizer()) {
    SetMinSize(wxDefaultSize);
    GetSizer()->SetSizeHints(this);
    Fit();
  }
  Layout();
}

QVBaseElementsListDlg::~QVBaseElementsListDlg() {
  // wxWidgets wants pushed handlers off a window before it is destroyed. RemoveEventHandler does
  // not delete the handler, so that follows here.
  RemoveEventHandler(m_handler);
  delete m_handler;
}

void QVBaseElementsListDlg::ShowDescription(const wxString& text) {
  // ChangeValue, unlike SetValue, sends no text event.
  if (m_description) m_description->ChangeValue(text);
}

void QVBaseElementsListDlg::OnListItemSelected(wxListEvent& event) {
  ShowDescription(GetItemDescription(static_cast<int>(event.GetIndex())));
}

void QVBaseElementsListDlg::OnListItemDeselected(wxListEvent&) {
  // The text stays while some row is still selected and is cleared only when none is.
  if (m_list && m_list->GetSelection() >= 0) return;
  ShowDescription(wxString());
}

QVElementsListEditDlg::QVElementsListEditDlg(wxWindow* parent, QVExperiment* experiment, const wxString& title,
                                             const wxString& purpose, int elementType, const wxString& xrcName)
    : QVBaseElementsListDlg(parent, experiment, title, purpose, xrcName), m_elementType(elementType) {}

wxString QVElementsListEditDlg::GetPersistenceName() {
  // Type 7 gives "QVElementsListEditDlg_Of_Type_7", so no two types share a name.
  return wxString::Format("QVElementsListEditDlg_Of_Type_%d", m_elementType);
}

wxString QVElementsListEditDlg::GetItemDescription(int row) {
  const auto* element = static_cast<const Minimal_QVElement*>(GetListCtrl()->GetClientData(row));
  return element ? element->GetNotes() : wxString();
}

void QVElementsListEditDlg::FillList() {
  if (!m_list) return;
  m_list->Clear();
  QVElementsList* elements = m_experiment ? m_experiment->GetElementsOfType(m_elementType) : nullptr;
  if (!elements) return;
  for (int i = 0; i < elements->GetCount(); ++i) {
    Minimal_QVElement* element = elements->GetAt(i);
    m_list->AppendWithData(element->GetName(), element);
  }
}

bool QVElementsListEditDlg::EditItem(int) {
  m_experiment->Modify(true);
  return true;
}

void QVElementsListEditDlg::DeleteItem(int row) {
  ShowDescription(wxString());
  auto* element = static_cast<Minimal_QVElement*>(GetListCtrl()->GetClientData(row));
  if (!element) return;
  const int type = element->GetElementType();
  if (type != QVElementType_TrialVariable && type != QVElementType_StimList &&
      type != QVElementType_ParticipantGroup && type != QVElementType_TagSet) {
    wxMessageBox(_("The Delete feature is not implemented in this release."), _("Warning"), wxOK, this);
    return;
  }
  // A locked experiment refuses deletions as it refuses new elements.
  wxString reason;
  if (m_experiment->IsLocked(&reason)) {
    wxLogError("%s", reason);
    return;
  }
  // Refilling drops the row that still points to the deleted element.
  if (QVDeletionMgr(this, m_experiment, element).HandleDeletion(QVDeletionMgr::RemovalType_Element, true, true))
    FillList();
  // Deleting row 4 of 5 leaves 4 rows and selects row 3; deleting row 1 selects the element that
  // moved up into it. An empty list gets -1.
  const int count = GetListCtrl()->GetCount();
  GetListCtrl()->SetSelection(count == 0 ? -1 : std::min(row, count - 1));
}

}  // namespace Quorvel
