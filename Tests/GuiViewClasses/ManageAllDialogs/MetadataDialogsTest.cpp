// The information and metadata dialogs: fields and grid rows filled from the
// metadata, written back only on OK.
#include "DialogDriver.h"

#include "GuiViewClasses/DialogClasses/QVExperimentMetadataDlgs.h"

#include "QVExperiment.h"

#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

using namespace Quorvel;
using namespace managetest;

namespace {

struct MetadataGrid : testing::Test {
  MetadataGrid() {
    InitXrcResources();
    for (const wxString& name : QVMetadata::PredefinedNames()) metadata.Append(name, "v " + name);
    metadata.Append("Lab", "North");
    dialog = new QVMetadataDlg(nullptr, &metadata);
    dialog->Show();
    grid = dialog->GetGrid();
  }
  ~MetadataGrid() override {
    dialog->Destroy();
    testkit::PumpEvents(std::chrono::milliseconds(20));
  }
  // Types into the cell through the X server: a click on it, the text
  // (which starts the editing), Return to commit it. No text clears the
  // cell: F2 opens the editor with its text selected, Backspace removes it.
  void Type(int row, int column, const wxString& text) {
    // The dialog shows a few rows: scrolled to the cell as a user would.
    grid->MakeCellVisible(row, column);
    testkit::PumpEvents();
    const wxRect cell = grid->CellToRect(row, column);
    const wxPoint middle = grid->CalcScrolledPosition(cell.GetPosition()) + wxPoint(cell.width / 2, cell.height / 2);
    ASSERT_TRUE(wxRect(grid->GetGridWindow()->GetClientSize()).Contains(middle)) << "cell out of sight";
    testkit::ClickAt(grid->GetGridWindow(), middle);
    if (text.empty()) {
      testkit::PressKey(WXK_F2);
      testkit::PressKey(WXK_BACK);
    } else {
      wxUIActionSimulator().Text(text.utf8_str());
    }
    testkit::PressKey(WXK_RETURN);
    EXPECT_FALSE(grid->IsCellEditControlShown());
  }
  QVMetadata metadata;
  QVMetadataDlg* dialog;
  wxGrid* grid;
};

}  // namespace

TEST_F(MetadataGrid, ShowsEveryEntryPredefinedNamesFixedAndOneEmptyRow) {
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(dialog->GetTitle(), "Edit Experiment Metadata");
  ASSERT_EQ(grid->GetNumberRows(), 7);
  EXPECT_EQ(grid->GetColLabelValue(0), "Name");
  EXPECT_EQ(grid->GetCellValue(2, 0), "Contrubutors");
  for (int row = 0; row < 5; ++row) {
    EXPECT_TRUE(grid->IsReadOnly(row, 0)) << row;
    EXPECT_EQ(grid->GetCellTextColour(row, 0), *wxBLUE) << row;
  }
  EXPECT_FALSE(grid->IsReadOnly(5, 0));
  EXPECT_EQ(grid->GetCellValue(6, 0), "");
}

// Naming the empty row adds another; clearing a name removes its row; values
// and the last empty row never change the rows; nothing is written before OK.
TEST_F(MetadataGrid, RowsFollowTheNames) {
  Type(6, 0, "Room");
  EXPECT_EQ(grid->GetNumberRows(), 8);
  Type(6, 1, "12");
  EXPECT_EQ(grid->GetNumberRows(), 8);
  Type(5, 0, "");
  EXPECT_EQ(grid->GetNumberRows(), 7);
  EXPECT_EQ(grid->GetCellValue(5, 0), "Room");
  Type(6, 0, "");
  EXPECT_EQ(grid->GetNumberRows(), 7);
  EXPECT_EQ(metadata.GetEntries().size(), 6u);
  EXPECT_EQ(metadata.GetValue("Lab"), "North");
}

TEST_F(MetadataGrid, OkWritesTheNamedRowsInGridOrder) {
  Type(6, 0, "Room");
  Type(6, 1, "12");
  Type(5, 0, "");
  Type(6, 1, "orphan value");
  EXPECT_EQ(metadata.GetValue("Lab"), "North");
  Press(dialog, wxID_OK);
  ASSERT_EQ(metadata.GetEntries().size(), 6u);
  EXPECT_EQ(metadata.GetEntries()[5], QVMetadata::Entry("Room", "12"));
  EXPECT_EQ(metadata.GetValue("Lab"), "");
}

TEST(ExperimentInfo, FieldsShowAndStoreThePredefinedEntries) {
  InitXrcResources();
  QVExperiment experiment;
  experiment.GetMetadata().SetValue("P.I.", "Grace");
  experiment.GetMetadata().SetValue("Contrubutors", "Alan\nEdsger");
  auto* dialog = new QVExperimentInfoDlg(nullptr, &experiment);
  dialog->Show();
  auto field = [&](const char* name) { return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(XRCID(name))); };
  ASSERT_NE(field("edit_pi"), nullptr);
  EXPECT_EQ(dialog->GetTitle(), "About This Experiment");
  EXPECT_EQ(field("edit_pi")->GetValue(), "Grace");
  EXPECT_EQ(field("edit_contributors")->GetValue(), "Alan\nEdsger");
  testkit::TypeInto(field("edit_pi"), "");
  testkit::PressKey(WXK_BACK);
  dynamic_cast<wxNotebook*>(dialog->FindWindow(XRCID("notebook")))->SetSelection(2);
  testkit::TypeInto(field("edit_paper"), "Stroop (1935)");
  EXPECT_EQ(field("edit_pi")->GetValue(), "");
  EXPECT_EQ(field("edit_paper")->GetValue(), "Stroop (1935)");
  Press(dialog, wxID_OK);
  const std::vector<QVMetadata::Entry> expected{{"P.I.", ""},       {"Contrubutors", "Alan\nEdsger"},
                                                {"Author", ""},     {"Description", ""},
                                                {"Original Paper", "Stroop (1935)"}};
  EXPECT_EQ(experiment.GetMetadata().GetEntries(), expected);
  dialog->Destroy();
  testkit::PumpEvents(std::chrono::milliseconds(20));
}
