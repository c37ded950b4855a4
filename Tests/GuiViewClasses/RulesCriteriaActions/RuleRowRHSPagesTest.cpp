// Under a display: every value page as its kind builds it, the classes of no
// kind, and the book making pages on demand.
#include "RuleRowFixture.h"

#include <wx/clrpicker.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace rulerowtest;

namespace {

// Checks how the value pages look when built without an experiment, and when the book builds them.
// Describe walks a page's controls and turns them into one line of text, which the tests compare
// with a table, so a changed id, window name, label, item, default or visibility shows up as a
// text difference. The tests then cover the panel classes that no kind leads to, and the rule that
// the book is addressed by kind while its pages are stored in the order they were made. The grey
// colour here is how Describe tells a hint from an ordinary label.
const wxColour kGrey(80, 80, 80);

// Ids that wxWidgets hands out itself are negative and depend on what was created before, so they
// are written as "auto" to keep the expected text stable.
std::string Id(int id) { return id < 0 ? std::string("auto") : std::to_string(id); }

// Leaves out a name that is just the control's default, so only names set on purpose appear.
// Callers that pass an empty default get any non-empty name printed.
std::string Name(const wxWindow* window, const char* defaultName) {
  const std::string name(window->GetName().utf8_str());
  return name == defaultName ? "" : "(" + name + ")";
}

// What the user sees of a page, control by control, in creation order.
std::string Describe(wxWindow* page) {
  std::string text;
  // Only direct children are visited, so a compound control such as the colour picker counts once,
  // whatever windows it holds inside. The order of creation is part of the expected text, so
  // reordering controls in a panel changes it.
  for (wxWindow* child : page->GetChildren()) {
    if (!text.empty()) text += "; ";
    if (auto* choice = dynamic_cast<wxChoice*>(child)) {
      std::string items;
      // Items are joined with a bar, and the bar is left out while nothing has been collected yet.
      for (const std::string& item : Items(choice)) items += (items.empty() ? "" : "|") + item;
      text += "choice#" + Id(choice->GetId()) + Name(choice, "choice") + "[" + items + "]";
      // The selected item follows an equals sign, so "[=|<|>]==" means that the item "=" is
      // selected. A list without a selection ends at the bracket, as in "[]".
      if (choice->GetSelection() != wxNOT_FOUND) text += "=" + Selected(choice);
    } else if (auto* field = dynamic_cast<wxTextCtrl*>(child)) {
      text += "field#" + Id(field->GetId()) + Name(field, "") + "'" + std::string(field->GetValue().utf8_str()) + "'";
    } else if (auto* link = dynamic_cast<wxHyperlinkCtrl*>(child)) {
      text += "link#" + Id(link->GetId()) + Name(link, "") + "'" + std::string(link->GetLabel().utf8_str()) + "'";
    } else if (auto* picker = dynamic_cast<wxColourPickerCtrl*>(child)) {
      // The HTML form yields text such as #FFFFFF, which reads the same on each platform, unlike a
      // colour name.
      text += "colour#" + Id(picker->GetId()) + Name(picker, "") +
              std::string(picker->GetColour().GetAsString(wxC2S_HTML_SYNTAX).utf8_str());
    } else if (auto* label = dynamic_cast<wxStaticText*>(child)) {
      text += std::string(label->GetForegroundColour() == kGrey ? "grey" : "label") + "#" + Id(label->GetId()) +
              Name(label, "staticText") + "'" + std::string(label->GetLabel().utf8_str()) + "'";
    } else {
      // A control of another type still leaves a mark, so an unexpected child makes the comparison
      // fail instead of going unnoticed.
      text += "?";
    }
    // IsShown reports the control's own flag and not whether its parents are visible. Pages that
    // are not the current one can therefore be described correctly.
    if (!child->IsShown()) text += " hidden";
  }
  return text;
}

const char* const kParameterOps = "[contains|does not contain|begins with|ends with|is equal to|is not equal to]";

}  // namespace

class RuleRowPagesTest : public BookTest {};

// The book has no experiment here, so the lists show the placeholders and defaults set by the
// panels themselves. The content tests cover the same pages once they are filled.
TEST_F(RuleRowPagesTest, EveryKindBuildsItsPanelWithItsControls) {
  // Kinds 0 and 5 start with the same text operators, so this shared piece is put in front of
  // their own second control.
  const std::string strings = std::string("choice#10114(rule_rhs_choice1)") + kParameterOps + "=contains";
  // Each row gives the kind, the panel class and the full text from Describe. The question marks
  // around min and max are escaped because two of them followed by a quote form a trigraph, which
  // a compiler with trigraphs enabled would replace.
  const struct {
    int kind;
    const char* panel;
    std::string controls;
  } cases[] = {
      {0, "RuleRowRHSPanel01", strings + "; choice#10110(rule_rhs_choice2)[No Parameters]=No Parameters"},
      {1, "RuleRowRHSPanel02", "link#10120(settings_hyperlink)'configure'"},
      {2, "RuleRowRHSPanel03",
       "link#10120(settings_hyperlink)'(view subset)'; choice#10114(rule_rhs_choice1)[=|<|>]==; "
       "field#10157(rule_rhs_field1)'0'"},
      {3, "RuleRowRHSPanel04",
       "link#10120(settings_hyperlink)'(view subset)'; choice#10114(rule_rhs_choice1)[<|>]=<; "
       "field#10157(rule_rhs_field1)'0'; "
       "choice#10122(rule_rhs_choice2)[milliseconds|seconds|minutes]=milliseconds hidden; label#5105'milliseconds'"},
      {4, "RuleRowRHSPanel05",
       "link#10120(settings_hyperlink)'(view subset)'; choice#10114(rule_rhs_choice1)[<|>]=<; "
       "field#10157(rule_rhs_field1)'0'; label#5105' %'"},
      {5, "RuleRowRHSPanel06", strings + "; field#10142(rule_rhs_field1)''"},
      {6, "RuleRowRHSPanel07",
       "choice#10114(rule_rhs_choice1)[is set to|is not set to]=is set to; "
       "choice#10229(rule_rhs_choice2)[Same as That of Previous Trial|------ [sep.]|[List  tags]]"
       "=Same as That of Previous Trial"},
      {7, "RuleRowRHSPanel08",
       "choice#10114(rule_rhs_choice1)[is|is not]=is; choice#10132(rule_rhs_not_yet_using_autoname_feature_here)[]"},
      {8, "RuleRowRHSPanel09", "choice#10135(rule_rhs_choice1)[No Parameters]=No Parameters"},
      {9, "RuleRowRHSPanel10",
       "label#5105'in parameter'; choice#10137(rule_rhs_choice1)[No Response Parameters]=No Response Parameters"},
      {10, "RuleRowRHSPanel11",
       "label#5105'in parameter'; choice#10139(rule_rhs_choice1)[No Text Parameters]=No Text Parameters"},
      {11, "RuleRowRHSPanel12",
       "choice#10139(rule_rhs_choice1)[No Text Parameters]=No Text Parameters; label#5105'to'; "
       "field#10142(rule_rhs_field1)''"},
      {12, "RuleRowRHSPanel13",
       "choice#10139(rule_rhs_choice1)[No Text Parameters]=No Text Parameters; label#5105'this string:'; "
       "field#10142(rule_rhs_field1)''"},
      {13, "RuleRowRHSPanel14",
       "choice#10152(rule_rhs_choice1)[No Counter Parameters]=No Counter Parameters; label#5105'to'; "
       "field#10157(rule_rhs_field1)'0'"},
      {14, "RuleRowRHSPanel15",
       "choice#10152(rule_rhs_choice1)[No Counter Parameters]=No Counter Parameters; label#5105'by'; "
       "field#10157(rule_rhs_field1)'1'"},
      {15, "RuleRowRHSPanel16",
       "choice#10152(rule_rhs_choice1)[No Counter Parameters]=No Counter Parameters; label#5105'by'; "
       "field#10157(rule_rhs_field1)'1'"},
      {16, "RuleRowRHSPanel18",
       "label#5105'to'; choice#10152(rule_rhs_choice1)[No Bounded Counters]=No Bounded Counters; "
       "grey#5105'(between '; grey#10170'\?\?min\?\?'; grey#5105' and '; grey#10171'\?\?max\?\?'; grey#5105')'"},
      {17, "RuleRowRHSPanel19", "choice#10173(rule_rhs_choice1)[No Trial Collections]=No Trial Collections"},
      {18, "RuleRowRHSPanel20", "choice#10173(rule_rhs_choice1)[No Trial Collections]=No Trial Collections"},
      {19, "RuleRowRHSPanel21", "grey#5105'Skip remaining trials. Block rules determine next location.'"},
      {20, "RuleRowRHSPanel22", "choice#10178(rule_rhs_choice1)[No Blocks]=No Blocks"},
      {21, "RuleRowRHSPanel23", "choice#10180(rule_rhs_choice1)[No Non-List Events]=No Non-List Events"},
      {22, "RuleRowRHSPanel25", "choice#10186(rule_rhs_choice1)[No Trial Levels]=No Trial Levels"},
      {23, "RuleRowRHSPanel26", "choice#10186(rule_rhs_choice1)[No Trial Levels]=No Trial Levels"},
      {24, "RuleRowRHSPanel27",
       "label#5105'of'; choice#10186(rule_rhs_choice1)[No Trial Levels]=No Trial Levels; label#5105'to'; "
       "choice#10223(rule_rhs_choice2)[Random level]=Random level"},
      {25, "RuleRowRHSPanel28", "label#5105'to'; colour#10043(rule_color_picker)#FFFFFF"},
      {26, "RuleRowRHSPanel29",
       "label#5105'from set'; choice#10228(rule_rhs_choice1)[No Tags]=No Tags; label#5105'to'; "
       "choice#10229(rule_rhs_choice2)[No Tags]=No Tags"},
      {27, "RuleRowRHSPanel30",
       "label#5105'from set'; choice#10228(rule_rhs_choice1)[No Trial Tags]=No Trial Tags; label#5105'to'; "
       "choice#10229(rule_rhs_choice2)[No Trial Tags]=No Trial Tags"},
      {28, "RuleRowRHSPanel31", "grey#5105'The selected LHS cannot be used, due to...'"},
      {29, "RuleRowRHSPanel38",
       "choice#10114(rule_rhs_choice1)[is|is not]=is; "
       "choice#10126(rule_rhs_choice2)[No Responses|--- [sep.]|[List]]=No Responses"},
      {30, "RuleRowRHSPanel39",
       "link#10120(settings_hyperlink)'(view subset)'; choice#10114(rule_rhs_choice1)[=|<|>]=<; "
       "field#10157(rule_rhs_field1)'0'; label#auto(rule_rhs_units_label)' milliseconds'"},
      {31, "RuleRowRHSPanel40",
       "choice#10139(rule_rhs_choice1)[No Text Parameters]=No Text Parameters; label#5105'to'; "
       "choice#10539(rule_rhs_choice2)[]"},
      {32, "RuleRowRHSPanel41",
       "choice#10139(rule_rhs_choice1)[No Text Parameters]=No Text Parameters; label#5105'this string:'; "
       "choice#10539(rule_rhs_choice2)[]"},
      {33, "RuleRowRHSPanel42",
       "choice#10152(rule_rhs_choice1)[No Counter Parameters]=No Counter Parameters; label#5105'to'; "
       "choice#10552(rule_rhs_choice2)[]"},
      {34, "RuleRowRHSPanel43",
       "choice#10152(rule_rhs_choice1)[No Counter Parameters]=No Counter Parameters; label#5105'by'; "
       "choice#10552(rule_rhs_choice2)[]"},
      {35, "RuleRowRHSPanel44",
       "choice#10152(rule_rhs_choice1)[No Counter Parameters]=No Counter Parameters; label#5105'by'; "
       "choice#10552(rule_rhs_choice2)[]"},
      {36, "RuleRowRHSPanel45",
       "choice#11000(rule_rhs_choice1)[No Timer Parameters]=No Timer Parameters; "
       "grey#10125(id_helptext_zero_timer)'(Use \"Reset Parameter\" to zero the timer.)'"},
  };
  // Kinds run from 0 to 36. A new kind needs a row in the table and a higher count both here and
  // at the page count below.
  ASSERT_EQ(std::size(cases), 37u);
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Makes the page without selecting it, so the check does not depend on which page is showing.
    book->GetPageIndexForKind(c.kind);
    wxWindow* page = book->GetPageOfKind(c.kind);
    ASSERT_NE(page, nullptr);
    // The class name comes from the wxWidgets class information. Panel numbers do not follow the
    // kinds in a fixed way: kind 3 is panel 04, kind 16 is panel 18 and kind 29 is panel 38.
    EXPECT_EQ(wxString(page->GetClassInfo()->GetClassName()), c.panel);
    EXPECT_EQ(page->GetBackgroundColour(), wxColour(230, 239, 247));
    EXPECT_EQ(Describe(page), c.controls);
  }
  // As many pages as kinds means that no two kinds share a page and that none was built twice.
  EXPECT_EQ(book->GetPageCount(), 37u);
  // Without an experiment there is no counter to count, so the field must start at 0 and not be
  // left unset.
  EXPECT_EQ(book->ExistingPage<16>()->m_boundedCounterCount, 0);
}

// Covers the eight panels missing from the table of kinds: 17, 24 and 32 to 37. Together with the
// 37 that have a kind they make up the 45 names checked first.
TEST_F(RuleRowPagesTest, ClassesOfNoKindAreRegisteredAndShowTheirLabels) {
  for (int n = 1; n <= 45; ++n) {
    const wxString name = wxString::Format("RuleRowRHSPanel%02d", n);
    // The lookup goes by the registered name and returns null for a class without wxWidgets class
    // information. The two-digit format matters, since panel 1 is registered with "01".
    const wxClassInfo* info = wxClassInfo::FindClass(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel))) << name;
  }
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook();
  const char* const parameters = "grey#5105'Go to Experiment menu, Parameters to begin.'";
  // No kind number reaches these panels, so they are constructed directly and handed the book.
  // Each one holds a single label.
  const struct {
    wxPanel* page;
    std::string label;
  } cases[] = {
      {new RuleRowRHSPanel17(nullptr, book), "label#5105'This action works only with counters that have a range.'"},
      {new RuleRowRHSPanel24(nullptr, book),
       "label#5105'This action works only with trial levels that use sequential selection.'"},
      {new RuleRowRHSPanel32(nullptr, book), parameters},
      {new RuleRowRHSPanel33(nullptr, book), parameters},
      {new RuleRowRHSPanel34(nullptr, book), parameters},
      {new RuleRowRHSPanel35(nullptr, book), parameters},
      {new RuleRowRHSPanel36(nullptr, book), "grey#5105'Go to Experiment menu, Trials Levels to begin.'"},
      {new RuleRowRHSPanel37(nullptr, book), "grey#5105'Go to Experiment menu, Tag Sets to begin.'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Describe(c.page), c.label);
    EXPECT_EQ(c.page->GetBackgroundColour(), wxColour(230, 239, 247));
  }
  // Created from the registration, a page is a window only after Create.
  auto* made = dynamic_cast<RuleRowRHSPanel37*>(wxCreateDynamicObject("RuleRowRHSPanel37"));
  // The cast gives null both when the name is not registered and when it creates an object of
  // another class.
  ASSERT_NE(made, nullptr);
  // The registration uses the default constructor, which makes the object but no native window.
  // Create has to run and succeed before the page has any controls to describe.
  EXPECT_FALSE(made->GetHandle());
  ASSERT_TRUE(made->Create(book));
  EXPECT_EQ(Describe(made), "grey#5105'Go to Experiment menu, Tag Sets to begin.'");
}

// SetSelection and ChangeSelection take a kind here, not a page index. Kind 16 is asked for first
// and gets index 0, kind 3 gets index 1 and kind 25 index 2.
TEST_F(RuleRowPagesTest, PagesAreMadeOnDemandAndTheKindAskedForShows) {
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook();
  ASSERT_EQ(book->GetPageCount(), 0u);
  book->SetSelection(16);
  EXPECT_EQ(book->GetPageCount(), 1u);
  EXPECT_EQ(wxString(book->GetCurrentPage()->GetClassInfo()->GetClassName()), "RuleRowRHSPanel18");
  book->SetSelection(3);
  EXPECT_EQ(book->GetPageCount(), 2u);
  EXPECT_EQ(wxString(book->GetCurrentPage()->GetClassInfo()->GetClassName()), "RuleRowRHSPanel04");
  // Going back to a kind already made must show the existing page, so the count stays at 2.
  book->SetSelection(16);
  EXPECT_EQ(book->GetPageCount(), 2u);
  EXPECT_EQ(book->GetCurrentPageKind(), 16);
  book->ChangeSelection(25);
  EXPECT_EQ(book->GetPageCount(), 3u);
  EXPECT_EQ(book->GetCurrentPageKind(), 25);
  // A kind that names no page shows the first page and makes none.
  book->SetSelection(RuleRowRHSChoiceBookWithHiddenCtrl::kNoPageKind);
  EXPECT_EQ(book->GetPageCount(), 3u);
  // The page shown is the first one made, which is kind 16 in this test, and not the page of kind
  // 0.
  EXPECT_EQ(book->GetCurrentPageKind(), 16);
}

// The choice and the label take turns: the page starts with the fixed label, and one call to
// ShowUnitsChoice must change both, so that exactly one of them is visible.
TEST_F(RuleRowPagesTest, ReactionTimePageSwapsUnitChoiceAndLabel) {
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook();
  RuleRowRHSPanel04* page = book->CreatePage<3>();
  EXPECT_FALSE(page->m_unitsChoice->IsShown());
  EXPECT_TRUE(page->m_unitsLabel->IsShown());
  page->ShowUnitsChoice(true);
  EXPECT_TRUE(page->m_unitsChoice->IsShown());
  EXPECT_FALSE(page->m_unitsLabel->IsShown());
}
