#pragma once
// The grid in which an editor chooses its element's tags: one column per tag
// set of a context, the set's tags as rows, at most one chosen tag a column.
#include <wx/grid.h>

#include <vector>

namespace Quorvel {
class QVExperiment;
class QVUsedElements;
}  // namespace Quorvel

// Told of every click that changes a column's choice.
class Interface_TagsGridListener {
 public:
  virtual ~Interface_TagsGridListener() = default;
  virtual void OnTagChanged(int tagSetId, int column) = 0;
};

class QVTagsGrid : public wxGrid {
 public:
  enum Context { Context_Trial = 0, Context_EventOrListItem = 1 };

  QVTagsGrid(wxWindow* parent, Quorvel::QVExperiment* experiment, int context);

  // Builds table, labels and cells from the experiment; with nothing to show
  // the grid stays as it was.
  void RebuildTable();
  // Rebuilds after the tag sets changed, keeping the chosen tags that remain.
  void RefreshKeepingSelection();
  // Rewrites `tags` with the chosen tags when they differ from it (order not
  // counted); true when it was rewritten.
  bool GetSelectedTags(Quorvel::QVUsedElements& tags);
  void SetSelectedTags(const Quorvel::QVUsedElements& tags);
  void ClearSelections();
  int CountSelectedTags() const;
  // No tag set of the context, or only sets without tags.
  bool IsEmpty() const;
  void SetListener(Interface_TagsGridListener* listener) { m_listener = listener; }
  bool IsTagCell(int row, int column) const;
  void NotifyListener(int tagSetId, int column);

  const wxColour& GetSelectedColour() const { return m_selectedColour; }

 private:
  enum CellState { State_NoTag = -1, State_NotChosen = 0, State_Chosen = 1 };
  struct Cell {
    int tagId = 0;
    int state = State_NoTag;
  };

  // Columns and rows that the context's sets need.
  bool CountTagSetsAndTags(int* columns, int* rows) const;
  void FillFromExperiment();
  void SelectTagInColumn(int row, int column);
  void ClearColumn(int column);
  bool SelectionDiffersFrom(const Quorvel::QVUsedElements& tags) const;
  Cell& CellAt(int row, int column) { return m_cells[row * m_columnTagSetIds.size() + column]; }
  const Cell& CellAt(int row, int column) const { return m_cells[row * m_columnTagSetIds.size() + column]; }
  int ColumnCount() const { return static_cast<int>(m_columnTagSetIds.size()); }
  int RowCount() const;

  void OnCellLeftClick(wxGridEvent& event);
  void OnLabelLeftClick(wxGridEvent& event);
  // Tags are chosen with the mouse only: Tab and Return belong to the dialog,
  // as they do on the editor's other pages.
  void OnKeyDown(wxKeyEvent& event);
  void MoveFocusOut(bool forward);
  void PressDefaultButton();

  std::vector<Cell> m_cells;
  wxColour m_selectedColour;
  wxColour m_unselectedColour;
  Quorvel::QVExperiment* m_experiment;
  std::vector<int> m_columnTagSetIds;
  int m_context;
  Interface_TagsGridListener* m_listener = nullptr;

  wxDECLARE_EVENT_TABLE();
};
