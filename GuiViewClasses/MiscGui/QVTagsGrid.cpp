/*
 * Shows tag sets as columns and lets the user choose at most one tag in each. Beside the texts in
 * the wxGrid table, the class keeps its own array of cells with tag id and state; the choice lives
 * there, and the background colours only mirror it. RebuildTable fills both from the experiment,
 * clicks change one column and then tell the listener, and GetSelectedTags and SetSelectedTags
 * exchange the choice with a tag collection by id. Both parts must keep the same dimensions, since
 * one row and column pair addresses both.
 */
#include "GuiViewClasses/MiscGui/QVTagsGrid.h"

#include "QVExperiment.h"
#include "QVTagSet.h"
#include "QVUsedElements.h"

#include <wx/button.h>
#include <wx/toplevel.h>

using namespace Quorvel;

wxBEGIN_EVENT_TABLE(QVTagsGrid, wxGrid)
  EVT_GRID_CELL_LEFT_CLICK(QVTagsGrid::OnCellLeftClick)
  EVT_GRID_LABEL_LEFT_CLICK(QVTagsGrid::OnLabelLeftClick)
  EVT_KEY_DOWN(QVTagsGrid::OnKeyDown)
wxEND_EVENT_TABLE()

namespace {

// The experiment's tag sets of one context, in list order.
std::vector<QVTagSet*> TagSetsOfContext(QVExperiment* experiment, int context) {
  // Without an experiment the list is empty, which makes IsEmpty true and RebuildTable leave the
  // grid alone.
  std::vector<QVTagSet*> sets;
  if (!experiment) return sets;
  for (Minimal_QVElement* element : experiment->GetReadOnlyElementsOfType(QVElementType_TagSet)) {
    auto* set = dynamic_cast<QVTagSet*>(element);
    if (set && set->m_Context == context) sets.push_back(set);
  }
  return sets;
}

}  // namespace

QVTagsGrid::QVTagsGrid(wxWindow* parent, QVExperiment* experiment, int context)
    : wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, wxGridNameStr),
      m_selectedColour(128, 192, 255, 255),
      m_unselectedColour(255, 255, 255, 255),
      m_experiment(experiment),
      m_context(context) {
  EnableEditing(false);
  // A pen width of zero hides the frame of the grid's cursor cell, which could otherwise be
  // mistaken for a chosen tag.
  SetCellHighlightPenWidth(0);
  SetRowLabelSize(1);
}

int QVTagsGrid::RowCount() const {
  // The cells are stored row by row, so six cells in two columns make three rows. The test for no
  // columns avoids a division by zero before the first rebuild.
  return m_columnTagSetIds.empty() ? 0 : static_cast<int>(m_cells.size() / m_columnTagSetIds.size());
}

bool QVTagsGrid::CountTagSetsAndTags(int* columns, int* rows) const {
  *columns = 0;
  *rows = 0;
  for (QVTagSet* set : TagSetsOfContext(m_experiment, m_context)) {
    ++*columns;
    *rows = std::max(*rows, set->GetNumberOfUsedTags());
  }
  return *columns > 0 && *rows > 0;
}

bool QVTagsGrid::IsEmpty() const {
  int columns = 0, rows = 0;
  return !CountTagSetsAndTags(&columns, &rows);
}

void QVTagsGrid::RebuildTable() {
  int columns = 0, rows = 0;
  if (CountTagSetsAndTags(&columns, &rows)) {
    // The grid takes ownership of the table and deletes it. The column ids and cells are resized
    // right along with it, before FillFromExperiment writes to them.
    SetTable(new wxGridStringTable(rows, columns), true, wxGridSelectCells);
    m_columnTagSetIds.assign(columns, 0);
    // The tallest set decides the number of rows. Sets with three tags and one tag give 3 x 2 = 6
    // cells, and the two cells below the single tag keep State_NoTag.
    m_cells.assign(static_cast<std::size_t>(rows) * columns, Cell());
    FillFromExperiment();
  }
  AutoSizeColumns(false);
}

void QVTagsGrid::FillFromExperiment() {
  int column = 0;
  // Walks the same filtered list in the same order as CountTagSetsAndTags, so the column number
  // stays within the table sized from that count.
  for (QVTagSet* set : TagSetsOfContext(m_experiment, m_context)) {
    m_columnTagSetIds[column] = set->GetID();
    SetColLabelValue(column, set->GetName());
    QVUsedElements& tags = set->GetCollectionOfUsedTags_deprecated();
    for (int row = 0; row < tags.GetCount(); ++row) {
      QVElement* tag = tags.GetElementAt(row);
      if (!tag) continue;
      SetCellValue(row, column, tag->GetName());
      CellAt(row, column) = {tag->GetID(), State_NotChosen};
    }
    ++column;
  }
  for (int row = 0; row < GetNumberRows(); ++row) SetRowLabelValue(row, wxString());
}

// Checks against the class's own cells, so it answers false for any position before the first
// rebuild and for the blank cells below a short set.
bool QVTagsGrid::IsTagCell(int row, int column) const {
  if (row < 0 || column < 0 || column >= ColumnCount() || row >= RowCount()) return false;
  return CellAt(row, column).state != State_NoTag;
}

// Works like a group of radio buttons: choosing one row releases the others in the column.
// Choosing the tag that is already chosen leaves it chosen; ClearColumn is the way to have none.
void QVTagsGrid::SelectTagInColumn(int row, int column) {
  for (int r = 0; r < RowCount(); ++r) {
    Cell& cell = CellAt(r, column);
    if (cell.state == State_NoTag) continue;
    cell.state = r == row ? State_Chosen : State_NotChosen;
    SetCellBackgroundColour(r, column, r == row ? m_selectedColour : m_unselectedColour);
  }
}

void QVTagsGrid::ClearColumn(int column) {
  for (int r = 0; r < RowCount(); ++r) {
    Cell& cell = CellAt(r, column);
    if (cell.state == State_Chosen) SetCellBackgroundColour(r, column, m_unselectedColour);
    if (cell.state != State_NoTag) cell.state = State_NotChosen;
  }
}

void QVTagsGrid::ClearSelections() {
  BeginBatch();
  for (int column = 0; column < ColumnCount(); ++column) ClearColumn(column);
  EndBatch();
}

int QVTagsGrid::CountSelectedTags() const {
  int count = 0;
  for (int column = 0; column < ColumnCount(); ++column)
    for (int row = 0; row < RowCount(); ++row)
      if (CellAt(row, column).state == State_Chosen) {
        // A column holds at most one chosen tag, so the rest of it can be passed over.
        ++count;
        break;
      }
  return count;
}

void QVTagsGrid::NotifyListener(int tagSetId, int column) {
  if (m_listener) m_listener->OnTagChanged(tagSetId, column);
}

void QVTagsGrid::OnCellLeftClick(wxGridEvent& event) {
  const int column = event.GetCol();
  const int row = event.GetRow();
  // Clicks on blank cells are ignored and do not reach the listener. As the event is not skipped,
  // the grid's own reaction to a click does not follow.
  if (column < 0 || column >= ColumnCount() || !IsTagCell(row, column)) return;
  SelectTagInColumn(row, column);
  NotifyListener(m_columnTagSetIds[column], column);
  ForceRefresh();
}

void QVTagsGrid::OnLabelLeftClick(wxGridEvent& event) {
  const int column = event.GetCol();
  // A click on a row label or on the corner comes with column -1 and ends here. A click on a
  // column heading takes back that column's choice.
  if (column < 0 || column >= ColumnCount()) return;
  ClearColumn(column);
  NotifyListener(m_columnTagSetIds[column], column);
  ForceRefresh();
}

void QVTagsGrid::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_TAB:
      MoveFocusOut(!event.ShiftDown());
      return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      PressDefaultButton();
      return;
    default:
      // The grid moves its cursor with the other keys.
      event.Skip();
  }
}

void QVTagsGrid::MoveFocusOut(bool forward) {
  // The grid and its cell window are stops of their own in the toolkit's
  // focus chain: go on until the focus is past all of them.
  int stops = 1;
  for (const wxWindow* child : GetChildren())
    if (child->AcceptsFocusFromKeyboard()) ++stops;
  // The count limits the loop, so it ends even when the focus cannot leave the grid. With one
  // focusable child there are at most two steps, and the loop stops earlier once the focus is
  // outside.
  for (int stop = 0; stop < stops && IsDescendant(wxWindow::FindFocus()); ++stop)
    Navigate(forward ? wxNavigationKeyEvent::IsForward : wxNavigationKeyEvent::IsBackward);
}

// Sends the button event that a click on the default button would cause, and handles it before
// returning. Nothing happens when the window has no default button or the button is disabled.
void QVTagsGrid::PressDefaultButton() {
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
  auto* button = top ? dynamic_cast<wxButton*>(top->GetDefaultItem()) : nullptr;
  if (!button || !button->IsEnabled()) return;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}

// Every chosen tag must be in the collection and the numbers must match. Chosen 4 and 7 equal a
// collection of 7 and 4, but differ from 4, 7 and 9, because two chosen tags are not three.
bool QVTagsGrid::SelectionDiffersFrom(const QVUsedElements& tags) const {
  int chosen = 0;
  for (int column = 0; column < ColumnCount(); ++column)
    for (int row = 0; row < RowCount(); ++row) {
      const Cell& cell = CellAt(row, column);
      if (cell.state != State_Chosen) continue;
      if (tags.FindIndexOfID(cell.tagId) < 0) return true;
      ++chosen;
    }
  return chosen != tags.GetCount();
}

bool QVTagsGrid::GetSelectedTags(QVUsedElements& tags) {
  // The comparison comes first, so an unchanged collection is not touched and the caller can take
  // the result as a sign of a real edit.
  if (!SelectionDiffersFrom(tags)) return false;
  tags.Clear();
  for (int column = 0; column < ColumnCount(); ++column)
    for (int row = 0; row < RowCount(); ++row) {
      const Cell& cell = CellAt(row, column);
      if (cell.state != State_Chosen) continue;
      // The grid stores only ids, so the tag is looked up again here. One that has left the
      // experiment meanwhile is not added.
      auto* tag = m_experiment ? dynamic_cast<QVElement*>(m_experiment->FindElement(QVElementType_Tag, cell.tagId))
                               : nullptr;
      if (tag) tags.AddElement(tag, 0);
      break;
    }
  return true;
}

// Ids that the grid does not show are ignored. When two of the tags belong to the same column, the
// later one wins, because SelectTagInColumn releases the first. The listener is not told.
void QVTagsGrid::SetSelectedTags(const QVUsedElements& tags) {
  BeginBatch();
  for (int column = 0; column < ColumnCount(); ++column) ClearColumn(column);
  for (int i = 0; i < tags.GetCount(); ++i) {
    const int tagId = tags.GetIDAt(i);
    for (int column = 0; column < ColumnCount(); ++column) {
      int found = -1;
      for (int row = 0; row < RowCount() && found < 0; ++row) {
        const Cell& cell = CellAt(row, column);
        if (cell.state != State_NoTag && cell.tagId == tagId) found = row;
      }
      if (found >= 0) {
        SelectTagInColumn(found, column);
        break;
      }
    }
  }
  EndBatch();
}

void QVTagsGrid::RefreshKeepingSelection() {
  // The choice has to be read before RebuildTable resets the cells. It is kept as tags and not as
  // positions, so it is found again even if sets or tags have moved to other columns or rows.
  QVUsedElements kept(m_experiment, QVElementType_Tag);
  GetSelectedTags(kept);
  ClearGrid();
  RebuildTable();
  SetSelectedTags(kept);
  AutoSizeColumns(false);
}
