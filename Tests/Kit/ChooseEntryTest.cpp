// Picks in a choice's list through the X server: the pick lands on the entry
// asked for, from any starting point, with one change told at most.
#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <vector>

namespace {

struct Case {
  int selected;  // before the pick; -1 for none
  int entry;
  std::vector<int> told;
};

TEST(ChooseEntry, PicksTheEntryWithOneChangeAtMost) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Choices", wxPoint(40, 40), wxSize(320, 200));
  auto* panel = new wxPanel(frame);
  const wxString entries[] = {"North", "East", "South", "West"};
  auto* choice = new wxChoice(panel, wxID_ANY, wxPoint(20, 20), wxDefaultSize, 4, entries);
  std::vector<int> told;
  choice->Bind(wxEVT_CHOICE, [&](wxCommandEvent& event) { told.push_back(event.GetInt()); });
  frame->Show();

  const Case cases[] = {
      {-1, 0, {0}}, {-1, 3, {3}}, {-1, 2, {2}}, {2, 0, {0}}, {2, 3, {3}}, {1, 2, {2}}, {3, 1, {1}},
      {1, 1, {}},  // the entry already shown: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.selected << " to " << c.entry);
    choice->SetSelection(c.selected);
    told.clear();
    testkit::ChooseEntry(choice, c.entry);
    EXPECT_EQ(choice->GetSelection(), c.entry);
    EXPECT_EQ(told, c.told);
  }

  told.clear();
  testkit::ChooseEntry(choice, "South");
  EXPECT_EQ(choice->GetStringSelection(), "South");
  EXPECT_EQ(told, std::vector<int>{2});

  // A handler that refuses the entry and puts the first back ends the pick.
  choice->Bind(wxEVT_CHOICE, [&](wxCommandEvent& event) {
    if (event.GetInt() == 3) choice->SetSelection(0);
    event.Skip();
  });
  told.clear();
  testkit::ChooseEntry(choice, 3);
  EXPECT_EQ(choice->GetSelection(), 0);
  EXPECT_EQ(told, std::vector<int>{3});
  frame->Destroy();
}

}  // namespace
