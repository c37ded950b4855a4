// Under a display: the operator fillers on a real choice, and the collection
// page brought in line with the collection record.
#include "Kit/GuiTestSupport.h"
#include "Kit/LogRecorder.h"

#include "GuiViewClasses/RulesCriteriaActions/RulesHelperMappingsLHS_To_RHS_AndMore.h"

#include "QVExperiment.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

using namespace Quorvel;
using namespace RulesHelperMappingsFromLeftSideToRightSideAndMore;

namespace {

std::vector<wxString> Items(const wxChoice* choice) {
  std::vector<wxString> items;
  for (unsigned i = 0; i < choice->GetCount(); ++i) items.push_back(choice->GetString(i));
  return items;
}

// Destroying the frame also deletes its child windows, so the choices and panels that the tests
// create with new on it need no delete of their own. Pointers to them must not be used after the
// Frame goes out of scope.
struct Frame {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "rules");
  ~Frame() { frame->Destroy(); }
};

// A collection page as the row book builds it: link, operator, number, units.
struct CollectionPage {
  explicit CollectionPage(wxWindow* parent, bool withLink) : page(new wxPanel(parent)) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    if (withLink) {
      link = new wxHyperlinkCtrl(page, wxID_ANY, "link", "");
      // AdjustVisiblePanelsForCurrentInfo is handed the panel and not these pointers, so the
      // controls have to be reachable from the panel. The names set here identify them.
      link->SetName("settings_hyperlink");
      column->Add(link);
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    operators = new wxChoice(page, wxID_ANY);
    operators->SetName("rule_rhs_choice1");
    number = new wxTextCtrl(page, wxID_ANY, "3");
    number->SetName("rule_rhs_field1");
    units = new wxStaticText(page, wxID_ANY, "units");
    units->SetName("rule_rhs_units_label");
    row->Add(operators);
    row->Add(number);
    row->Add(units);
    column->Add(row);
    page->SetSizer(column);
  }
  wxPanel* page;
  // Stays null when the page is built with withLink false, so only a test that asked for the link
  // may dereference it.
  wxHyperlinkCtrl* link = nullptr;
  wxChoice* operators;
  wxTextCtrl* number;
  wxStaticText* units;
};

}  // namespace

TEST(RulesValuePages, FillersKeepTheSelectionOrTakeTheFirst) {
  Frame frame;
  auto* choice = new wxChoice(frame.frame, wxID_ANY);
  choice->Append("<");
  choice->Append(">");
  // "<" is entry 0 here and entry 1 after the refill with "=", "<", ">". The selection therefore
  // has to be carried over by its text; keeping the index would select "=".
  choice->SetStringSelection("<");
  FillOperatorChoiceEqualLessGreater(choice);
  EXPECT_EQ(Items(choice), (std::vector<wxString>{"=", "<", ">"}));
  EXPECT_EQ(choice->GetStringSelection(), "<");
  // The selected "<" does not occur in the new list, so the selection falls back to the first
  // entry, "is".
  FillOperatorChoiceIsIsNot(choice);
  EXPECT_EQ(Items(choice), (std::vector<wxString>{"is", "is not"}));
  EXPECT_EQ(choice->GetStringSelection(), "is");

  const wxString notEqual = wxString::FromUTF8("\xe2\x89\xa0");
  const struct {
    const char* name;
    std::function<void(wxChoice*)> fill;
    std::vector<wxString> items;
  } fillers[] = {
      {"equal, less, greater", FillOperatorChoiceEqualLessGreater, {"=", "<", ">"}},
      {"less, greater", FillOperatorChoiceLessGreater, {"<", ">"}},
      {"is, is not", FillOperatorChoiceIsIsNot, {"is", "is not"}},
      {"set, not set", FillOperatorChoiceIsSetIsNotSet, {"is set to", "is not set to"}},
      {"strings",
       FillOperatorChoiceForStrings,
       {"contains", "does not contain", "begins with", "ends with", "is equal to", "is not equal to"}},
  };
  for (const auto& filler : fillers) {
    SCOPED_TRACE(filler.name);
    // A new choice has no entries and no selection, so the index 0 expected below can only come
    // from the filler.
    auto* empty = new wxChoice(frame.frame, wxID_ANY);
    filler.fill(empty);
    EXPECT_EQ(Items(empty), filler.items);
    EXPECT_EQ(empty->GetSelection(), 0);
    // Counts in the expected list, not in the control; the equality check on Items carries the
    // result over to the control.
    EXPECT_EQ(std::count(filler.items.begin(), filler.items.end(), notEqual), 0);
  }
}

TEST(RulesValuePages, CollectionPageFollowsTheRecord) {
  Frame frame;
  QVExperiment experiment;
  CollectionPage page(frame.frame, true);
  frame.frame->Show();
  // One page goes through all the rows, so each row starts from what the previous one left. Code
  // 5, for example, must hide the number and units that code 1 had shown.
  const struct {
    int code;
    std::vector<wxString> operators;
    bool shown;
    const char* units;
    const char* summary;
  } cases[] = {
      {0, {"=", "<", ">"}, true, "", "num. trials tagged {missing tag}"},
      {4, {"<", ">"}, true, " milliseconds", "average reation time"},
      {1, {"<", ">"}, true, " %", "% trials tagged {missing tag}"},
      {5, {"<", ">"}, false, "", "collection is full"},
      {7, {"<", ">"}, false, "", "collection contains this trial"},
  };
  testkit::LogRecorder log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // A new record for each row with only the function code set. Its tagId keeps the default of
    // -1, which matches no tag, hence "{missing tag}" in the summaries of codes 0 and 1.
    CollectionFunctionInfo info;
    info.functionCode = c.code;
    info.AdjustVisiblePanelsForCurrentInfo(page.page, &experiment);
    EXPECT_EQ(Items(page.operators), c.operators);
    // Code 0 fills an empty choice and selects "=". Code 4 has no "=", so "<" is selected, and the
    // later rows keep it; the index is 0 each time.
    EXPECT_EQ(page.operators->GetSelection(), 0);
    // IsShown reports the control's own flag and ignores hidden parents, so this checks the
    // control itself.
    EXPECT_EQ(page.operators->IsShown(), c.shown);
    EXPECT_EQ(page.number->IsShown(), c.shown);
    EXPECT_EQ(page.units->IsShown(), c.shown);
    EXPECT_EQ(page.units->GetLabel(), c.units);
    EXPECT_EQ(page.link->GetLabel(), c.summary);
  }
  EXPECT_TRUE(log.records.empty());

  // A kept operator stays selected across a change of function.
  CollectionFunctionInfo info;
  info.functionCode = 0;
  info.AdjustVisiblePanelsForCurrentInfo(page.page, &experiment);
  // ">" is entry 2 in the list for code 0 and entry 1 in the list for code 4, which is why the
  // check compares text and not the index.
  page.operators->SetStringSelection(">");
  info.functionCode = 4;
  info.AdjustVisiblePanelsForCurrentInfo(page.page, &experiment);
  EXPECT_EQ(page.operators->GetStringSelection(), ">");
}

TEST(RulesValuePages, CollectionPageWithoutLinkStillAdjusts) {
  Frame frame;
  QVExperiment experiment;
  CollectionPage page(frame.frame, false);
  frame.frame->Show();
  testkit::LogRecorder log;
  CollectionFunctionInfo info;
  info.functionCode = 5;
  info.AdjustVisiblePanelsForCurrentInfo(page.page, &experiment);
  // A missing link costs exactly one logged error and does not stop the update: the operators are
  // still filled and the number and units still hidden.
  EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<std::string>{"Failed to update collection function summary text."});
  EXPECT_EQ(Items(page.operators), (std::vector<wxString>{"<", ">"}));
  EXPECT_FALSE(page.number->IsShown());
  EXPECT_FALSE(page.units->IsShown());
}
