/*
 * Turns buttons, double clicks and idle events into calls of the list editor and then shows the
 * result. The editor's model decides what is listed: after a change RefillList empties the
 * control, the editor appends its rows again, and a row is selected by its index. The ordered
 * handler adds Up and Down with the same helpers. The editor is not owned and must outlive the
 * handler.
 */
#include "NonPersistentHelpers/QVListEditorEvtHandler.h"

#include "NonPersistentHelpers/IQVListCtrl.h"

#include "QVException.h"

#include <wx/listctrl.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

#include <initializer_list>

namespace {

// Controls of several dialogs share these handlers: named ones from XRC
// layouts, numbered ones built in code.
template <typename Event, typename Handler, typename Method>
void BindIds(Handler* handler, const wxEventTypeTag<Event>& type, Method method, std::initializer_list<const char*> names,
             std::initializer_list<int> ids) {
  // An id that a dialog does not have simply brings no events, so one table can serve many
  // layouts.
  for (const char* name : names) handler->Bind(type, method, handler, wxXmlResource::GetXRCID(name));
  for (int id : ids) handler->Bind(type, method, handler, id);
}

}  // namespace

// Only binds and does not call the editor, so the handler can be made before the list control
// exists.
QVListEditorEvtHandler::QVListEditorEvtHandler(IListEditor* editor) : m_editor(editor) {
  Bind(wxEVT_IDLE, &QVListEditorEvtHandler::OnFirstIdleFill, this);
  BindIds(this, wxEVT_UPDATE_UI, &QVListEditorEvtHandler::OnUpdateUIItemButtons, {"ID_EDIT", "ID_DELETE"},
          {25719, 25717, 10036, 10037, 10124});
  BindIds(this, wxEVT_BUTTON, &QVListEditorEvtHandler::OnNewItem, {"ID_NEW"}, {25718, 10125, 29910});
  BindIds(this, wxEVT_BUTTON, &QVListEditorEvtHandler::OnEditItem, {"ID_EDIT"}, {25719, 29911});
  BindIds(this, wxEVT_BUTTON, &QVListEditorEvtHandler::OnDeleteItem, {"ID_DELETE"}, {25717, 10036, 10124, 29912});
  // A list view reports an activated row and a list box a double click. Both kinds use the same
  // ids, and both events end in EditSelected.
  BindIds(this, wxEVT_LIST_ITEM_ACTIVATED, &QVListEditorEvtHandler::OnItemActivated, {"list"}, {25714, 10033, 29915});
  BindIds(this, wxEVT_LISTBOX_DCLICK, &QVListEditorEvtHandler::OnItemDoubleClicked, {"list"}, {25714, 10033, 29915});
}

// Also -1 when the editor has no list control, so callers need only one test.
int QVListEditorEvtHandler::SelectedRow() const {
  IQVListCtrl* list = m_editor->GetListCtrl();
  return list ? list->GetSelection() : -1;
}

void QVListEditorEvtHandler::SelectRow(int row) {
  if (IQVListCtrl* list = m_editor->GetListCtrl()) list->SetSelection(row);
}

// FillList appends, so without the Clear the rows would show twice. Clearing loses the selection,
// which is why callers note the row beforehand.
void QVListEditorEvtHandler::RefillList() {
  if (IQVListCtrl* list = m_editor->GetListCtrl()) list->Clear();
  m_editor->FillList();
}

void QVListEditorEvtHandler::OnFirstIdleFill(wxIdleEvent& event) {
  // Other idle handlers still need the event.
  event.Skip();
  if (!m_needsFirstFill) return;
  // Reset before the refill, so an idle event that arrives during it does not start another.
  m_needsFirstFill = false;
  RefillList();
  IQVListCtrl* list = m_editor->GetListCtrl();
  if (list && list->GetCount() > 0) list->SetSelection(0);
}

void QVListEditorEvtHandler::OnUpdateUIItemButtons(wxUpdateUIEvent& event) {
  const int row = SelectedRow();
  // The row test comes first, so the editor is not asked about row -1.
  event.Enable(row >= 0 && m_editor->CanModifyItem(row));
}

void QVListEditorEvtHandler::OnNewItem(wxCommandEvent&) {
  try {
    // False means nothing to refill, and the selection stays as it was.
    if (!m_editor->EditItem(-1)) return;
    RefillList();
    // The new item is expected in the last row. If the list is still empty, 0 - 1 gives -1, which
    // selects nothing.
    if (IQVListCtrl* list = m_editor->GetListCtrl()) list->SetSelection(list->GetCount() - 1);
  } catch (const QuorvelSDK::QVException& problem) {
    problem.DisplayErrorMessage();
  }
}

// The row is read before the refill empties the list and is selected again by index afterwards.
void QVListEditorEvtHandler::EditSelected() {
  const int row = SelectedRow();
  if (row < 0) return;
  m_editor->EditItem(row);
  RefillList();
  SelectRow(row);
}

void QVListEditorEvtHandler::OnEditItem(wxCommandEvent&) { EditSelected(); }

void QVListEditorEvtHandler::OnItemActivated(wxCommandEvent&) { EditSelected(); }

void QVListEditorEvtHandler::OnItemDoubleClicked(wxCommandEvent&) { EditSelected(); }

void QVListEditorEvtHandler::OnDeleteItem(wxCommandEvent&) {
  const int row = SelectedRow();
  if (row < 0) return;
  try {
    // If this throws, the refill is skipped, the rows stay as shown and the user sees the message.
    m_editor->DeleteItem(row);
    RefillList();
    IQVListCtrl* list = m_editor->GetListCtrl();
    if (!list) return;
    // The click left the focus on the button; this gives it back to the list.
    if (wxWindow* window = list->GetWindow()) window->SetFocus();
    const int count = list->GetCount();
    // The next item moves up into the freed row, and after the last row the one before it is
    // taken. Deleting row 2 of 3 leaves 2 rows and selects min(2, 1) = 1.
    list->SetSelection(count == 0 ? -1 : std::min(row, count - 1));
  } catch (const QuorvelSDK::QVException& problem) {
    problem.DisplayErrorMessage();
  }
}

// The editor is kept a second time under its ordered type, so the move calls need no cast.
QVOrderedListEditorEvtHandler::QVOrderedListEditorEvtHandler(IOrderedListEditor* editor)
    : QVListEditorEvtHandler(editor), m_ordered(editor) {
  BindIds(this, wxEVT_UPDATE_UI, &QVOrderedListEditorEvtHandler::OnUpdateUIMoveUp, {"ID_UP"}, {25715, 10121, 29913});
  BindIds(this, wxEVT_UPDATE_UI, &QVOrderedListEditorEvtHandler::OnUpdateUIMoveDown, {"ID_DOWN"}, {25716, 10122, 29914});
  BindIds(this, wxEVT_BUTTON, &QVOrderedListEditorEvtHandler::OnMoveItemUp, {"ID_UP"}, {25715, 10121, 29913});
  BindIds(this, wxEVT_BUTTON, &QVOrderedListEditorEvtHandler::OnMoveItemDown, {"ID_DOWN"}, {25716, 10122, 29914});
}

void QVOrderedListEditorEvtHandler::OnUpdateUIMoveUp(wxUpdateUIEvent& event) {
  const int row = SelectedRow();
  // Row 0 has no neighbour above, and -1 means no selection; both fail the first test.
  event.Enable(row > 0 && m_ordered->CanModifyItem(row));
}

void QVOrderedListEditorEvtHandler::OnUpdateUIMoveDown(wxUpdateUIEvent& event) {
  const int row = SelectedRow();
  IQVListCtrl* list = m_ordered->GetListCtrl();
  // The last row has no neighbour below: of 4 rows, only 0 to 2 can enable the button.
  event.Enable(row >= 0 && list && row < list->GetCount() - 1 && m_ordered->CanModifyItem(row));
}

void QVOrderedListEditorEvtHandler::OnMoveItemUp(wxCommandEvent&) {
  const int row = SelectedRow();
  // Tested again, since the button's state is only refreshed by update-UI events and can lag
  // behind the selection.
  if (row <= 0) return;
  m_ordered->MoveItemUp(row);
  RefillList();
  // The selection follows the moved item, from row 3 to row 2 for instance, so repeated clicks
  // carry the same item on.
  SelectRow(row - 1);
}

void QVOrderedListEditorEvtHandler::OnMoveItemDown(wxCommandEvent&) {
  const int row = SelectedRow();
  IQVListCtrl* list = m_ordered->GetListCtrl();
  if (row < 0 || !list || row >= list->GetCount() - 1) return;
  m_ordered->MoveItemDown(row);
  RefillList();
  // Follows the item downwards, so row 1 becomes row 2.
  SelectRow(row + 1);
}
