// The tags grid: one column per tag set of its context, one chosen tag per
// column, handed to and taken from a list of tags.
#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"

#include "GuiViewClasses/MiscGui/QVTagsGrid.h"

#include "QVDeletionMgr.h"
#include "QVExperiment.h"
#include "QVTagSet.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

using namespace Quorvel;

namespace {

struct Listener : Interface_TagsGridListener {
  std::vector<std::pair<int, int>> calls;
  void OnTagChanged(int tagSetId, int column) override { calls.emplace_back(tagSetId, column); }
};

class TagsGrid : public testing::Test {
 protected:
  TagsGrid() : frame(new wxFrame(nullptr, wxID_ANY, "Tags")) {
    colour = AddSet("Colour", QVTagSet::TagsetContext_EventOrListItem, {"Red", "Green", "Blue"});
    size = AddSet("Size", QVTagSet::TagsetContext_EventOrListItem, {"Big"});
    AddSet("Block kind", QVTagSet::TagsetContext_Trial, {"Practice", "Test"});
    grid = new QVTagsGrid(frame, &experiment, QVTagsGrid::Context_EventOrListItem);
    grid->RebuildTable();
    grid->SetListener(&listener);
    frame->Show();
  }
  ~TagsGrid() override { frame->Destroy(); }

  QVTagSet* AddSet(const char* name, QVTagSet::TagsetContext context, std::vector<const char*> tags) {
    auto* set = new QVTagSet(&experiment);
    set->SetName(name);
    set->SetContext(context);
    experiment.GetElementsOfType(QVElementType_TagSet)->InsertElement(set, -1);
    for (const char* tag : tags) set->AddTag(tag, -1);
    return set;
  }
  QVElement* Tag(QVTagSet* set, int row) { return set->GetCollectionOfUsedTags_deprecated().GetElementAt(row); }
  void Click(int row, int column) {
    const wxRect cell = grid->CellToRect(row, column);
    testkit::ClickAt(grid->GetGridWindow(), grid->CalcScrolledPosition(cell.GetPosition() + cell.GetSize() / 2));
  }
  // A column's label; -1 is the bare label strip right of the last column.
  void ClickLabel(int column) {
    const wxRect cells = grid->CellToRect(0, column < 0 ? grid->GetNumberCols() - 1 : column);
    const int x = column < 0 ? cells.GetRight() + 10 : cells.x + cells.width / 2;
    testkit::ClickAt(grid->GetGridColLabelWindow(),
                     wxPoint(grid->CalcScrolledPosition(wxPoint(x, 0)).x, grid->GetColLabelSize() / 2));
  }
  wxColour Background(int row, int column) { return grid->GetCellBackgroundColour(row, column); }
  QVUsedElements Chosen() {
    QVUsedElements tags(&experiment, QVElementType_Tag);
    grid->GetSelectedTags(tags);
    return tags;
  }

  QVExperiment experiment;
  wxFrame* frame;
  QVTagsGrid* grid;
  QVTagSet* colour;
  QVTagSet* size;
  Listener listener;
};

}  // namespace

// Two sets of the context with 3 and 1 tags: a 3 x 2 grid named by the sets;
// the other context's set is not shown; blank cells take no clicks.
TEST_F(TagsGrid, ShowsTheContextsSetsAsColumns) {
  ASSERT_EQ(grid->GetNumberCols(), 2);
  ASSERT_EQ(grid->GetNumberRows(), 3);
  EXPECT_EQ(grid->GetColLabelValue(0), "Colour");
  EXPECT_EQ(grid->GetColLabelValue(1), "Size");
  EXPECT_EQ(grid->GetCellValue(2, 0), "Blue");
  EXPECT_EQ(grid->GetCellValue(1, 1), "");
  EXPECT_FALSE(grid->IsTagCell(1, 1));
  const wxColour blank = Background(1, 1);
  Click(1, 1);
  EXPECT_TRUE(listener.calls.empty());
  EXPECT_EQ(Background(1, 1), blank);
  EXPECT_EQ(grid->CountSelectedTags(), 0);
  EXPECT_FALSE(grid->IsEmpty());
}

TEST_F(TagsGrid, ClickChoosesOneTagPerColumnAndTellsTheListener) {
  Click(0, 0);
  Click(2, 0);
  EXPECT_EQ(Background(2, 0), wxColour(128, 192, 255));
  EXPECT_EQ(Background(0, 0), *wxWHITE);
  ASSERT_EQ(listener.calls.size(), 2u);
  EXPECT_EQ(listener.calls[1], std::make_pair(colour->GetID(), 0));
  Click(0, 1);
  EXPECT_EQ(grid->CountSelectedTags(), 2);
  QVUsedElements chosen = Chosen();
  ASSERT_EQ(chosen.GetCount(), 2);
  EXPECT_EQ(chosen.GetElementAt(0), Tag(colour, 2));
  EXPECT_EQ(chosen.GetElementAt(1), Tag(size, 0));
  // Only the label undoes a choice, and it tells the listener even when empty.
  ClickLabel(0);
  testkit::PumpEvents(std::chrono::milliseconds(600));  // not a double click with the click before
  ClickLabel(0);
  EXPECT_EQ(listener.calls.size(), 5u);
  EXPECT_EQ(grid->CountSelectedTags(), 1);
  ClickLabel(-1);
  EXPECT_EQ(listener.calls.size(), 5u);
}

// A list that already holds the chosen tags, in any order, is left alone.
TEST_F(TagsGrid, GetSelectedTagsRewritesOnlyWhenTheChoiceDiffers) {
  QVUsedElements tags(&experiment, QVElementType_Tag);
  EXPECT_FALSE(grid->GetSelectedTags(tags));
  Click(1, 0);
  Click(0, 1);
  tags.AddElement(Tag(size, 0), 0);
  tags.AddElement(Tag(colour, 1), 0);
  EXPECT_FALSE(grid->GetSelectedTags(tags));
  EXPECT_EQ(tags.GetElementAt(0), Tag(size, 0));
  tags.RemoveAt(0);
  EXPECT_TRUE(grid->GetSelectedTags(tags));
  EXPECT_EQ(tags.GetCount(), 2);
}

TEST_F(TagsGrid, SetSelectedTagsWithTwoTagsOfOneSetChoosesTheLater) {
  QVUsedElements tags(&experiment, QVElementType_Tag);
  tags.AddElement(Tag(colour, 0), 0);
  tags.AddElement(Tag(colour, 2), 0);
  grid->SetSelectedTags(tags);
  EXPECT_EQ(grid->CountSelectedTags(), 1);
  EXPECT_EQ(Background(2, 0), wxColour(128, 192, 255));
  EXPECT_EQ(Background(0, 0), *wxWHITE);
  grid->ClearSelections();
  EXPECT_EQ(grid->CountSelectedTags(), 0);
}

// A deleted chosen tag drops out; the other column keeps its choice by id.
TEST_F(TagsGrid, RefreshKeepsTheChoicesThatRemain) {
  Click(1, 0);
  Click(0, 1);
  QVElement* big = Tag(size, 0);
  ASSERT_TRUE(QVDeletionMgr(nullptr, &experiment, Tag(colour, 1))
                  .HandleDeletion(QVDeletionMgr::RemovalType_Element, false, true));
  grid->RefreshKeepingSelection();
  EXPECT_EQ(grid->GetNumberRows(), 2);
  EXPECT_EQ(grid->CountSelectedTags(), 1);
  QVUsedElements chosen = Chosen();
  ASSERT_EQ(chosen.GetCount(), 1);
  EXPECT_EQ(chosen.GetElementAt(0), big);
}

TEST(TagsGridContent, SetsWithoutTagsOrOfAnotherContextLeaveItEmpty) {
  QVExperiment experiment;
  auto* set = new QVTagSet(&experiment);
  set->SetContext(QVTagSet::TagsetContext_Trial);
  experiment.GetElementsOfType(QVElementType_TagSet)->InsertElement(set, -1);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Tags");
  auto* grid = new QVTagsGrid(frame, &experiment, QVTagsGrid::Context_Trial);
  EXPECT_TRUE(grid->IsEmpty());
  grid->RebuildTable();
  EXPECT_EQ(grid->GetNumberCols(), 0);
  set->AddTag("Practice", -1);
  EXPECT_FALSE(grid->IsEmpty());
  EXPECT_TRUE((new QVTagsGrid(frame, &experiment, QVTagsGrid::Context_EventOrListItem))->IsEmpty());
  frame->Destroy();
}
