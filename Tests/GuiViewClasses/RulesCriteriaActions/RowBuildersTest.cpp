// The row-list builder through its two panels: rows shown, forms kept in row
// order, commits, reverts and what the host is told, under a shown host. Rows
// are added, removed and edited through their own controls.
#include "RowBuilderTestHost.h"
#include "RuleRowFixture.h"
#include "RuleRowInput.h"

#include "GuiViewClasses/RulesCriteriaActions/CriteriaExpressionPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/PanelForActionsRows.h"
#include "GuiViewClasses/RulesCriteriaActions/RowBuilderPanelMakers.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesHelperMappingsLHS_To_RHS_AndMore.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesPanel.h"

#include "MetaTFPredicate.h"
#include "QVActionList.h"
#include "QVElementType.h"
#include "QVRule.h"
#include "QVTrial.h"

#include <gtest/gtest.h>
#include <wx/hyperlink.h>

using Quorvel::ExpressionFromGUI;
using Quorvel::MetaTFPredicate;
using Quorvel::MetaTFPredicatePtr;
using Quorvel::OrderFormForActionCreation;
using rowbuildertest::FormsOnRows;
using rowbuildertest::ShownRows;
using rowbuildertest::TestHost;
using rulerowinput::Announcements;
using rulerowinput::Gear;

namespace {

// "Time since the start of the block" above `ms`: a criterion of a later row.
ExpressionFromGUI Criterion(int ms, bool andJoined = true) {
  // The argument false asks for the default of a row after the first; the default-row test passes
  // true for the first row. The rest of the default form is kept, so these rows differ from a
  // newly added one only in value, operator and conjunction.
  ExpressionFromGUI form(RulesHelperMappingsFromLeftSideToRightSideAndMore::GetDefaultExpressionForm(false));
  form.value = ms;
  form.operatorCode = 2;
  form.joinedWithAnd = andJoined;
  return form;
}

// Values climb by 100 and the conjunction alternates, so a swapped, lost or repeated row shows up.
// Criteria(3) gives 100 joined with "and", 200 with "or" and 300 with "and".
std::vector<ExpressionFromGUI> Criteria(int count) {
  std::vector<ExpressionFromGUI> forms;
  for (int i = 0; i < count; ++i) forms.push_back(Criterion(100 * (i + 1), i % 2 == 0));
  return forms;
}

// Reduces forms to their values, which are distinct in Criteria(), so comparing two lists checks
// content and order at once. Conjunctions and operators are not compared this way.
std::vector<int> Values(const std::vector<ExpressionFromGUI>& forms) {
  std::vector<int> values;
  for (const ExpressionFromGUI& form : forms) values.push_back(form.value);
  return values;
}

// Builds the predicate without an experiment, since the first argument is null; the last argument
// is the row count and has to match the vector.
MetaTFPredicatePtr Predicate(const std::vector<ExpressionFromGUI>& rows, bool negated) {
  return MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(nullptr, rows, negated, "test",
                                                                   static_cast<int>(rows.size()));
}

// Collects the shown rows anew on each call, so the index means the position on screen now, after
// any insertion or removal. An index past the last shown row throws from at() instead of reading
// out of bounds.
template <typename Builder>
RuleComponentRowPanel* Row(Builder* builder, size_t row) {
  return ShownRows(builder->GetRowsSizer()).at(row);
}

// A user's edit of a shown row through its controls, to what Criterion(ms,
// andJoined) holds.
template <typename Builder>
void Edit(Builder* builder, size_t row, int ms, bool andJoined = true) {
  // The conjunction is written along with the value, so leaving out andJoined turns an "or" row
  // into an "and" row. Pass false to keep or set "or".
  rulerowinput::EditTimeInBlock(Row(builder, row), ">", ms, andJoined);
}

// Shared setup for the builder tests: a loaded experiment, a host that records what it is told,
// and helpers that put a panel in the host's frame. Panels are children of that frame and go away
// when the host destroys it, so tests do not delete them.
class RowBuilders : public ::testing::Test {
 protected:
  // The host stores the raw experiment pointer, so the experiment must be loaded first; the
  // declaration order of the members below sees to that.
  RowBuilders() : experiment(rulerowtest::LoadFixture()), host(experiment.get()) {}

  // Makes a panel with its initial rows but loads nothing, so a test can still choose what comes
  // before the load, such as disabling rows or hiding the host. The context number decides which
  // announcements the host gets.
  CriteriaExpressionPanel* NewCriteria(int context) {
    auto* panel = new CriteriaExpressionPanel(&host, context, host.frame);
    panel->CreateInitialRows();
    host.frame->GetSizer()->Add(panel, 1, wxEXPAND);
    panel->SetOuterContainer(&host);
    panel->SetExperiment(experiment.get());
    return panel;
  }
  // The same steps as for criteria, in the same order, with the panel for action rows.
  PanelForActionsRows* NewActions(int context) {
    auto* panel = new PanelForActionsRows(&host, context, host.frame);
    panel->CreateInitialRows();
    host.frame->GetSizer()->Add(panel, 1, wxEXPAND);
    panel->SetOuterContainer(&host);
    panel->SetExperiment(experiment.get());
    return panel;
  }
  // A criteria panel of block rules showing `forms`, on screen and live.
  CriteriaExpressionPanel* Loaded(const std::vector<ExpressionFromGUI>& forms, bool negated = false,
                                  int context = 2) {
    CriteriaExpressionPanel* panel = NewCriteria(context);
    // No negation link or sizer is passed here; tests that look at the link label load the
    // predicate themselves.
    panel->LoadExpression(Predicate(forms, negated), experiment.get(), nullptr, nullptr);
    host.Show();
    // Edits are read only after an idle with the editor on screen, so this idle has to come before
    // a test touches a row.
    TestHost::Idle();
    // Loading may itself tell the host something. Clearing the record leaves only what the test
    // causes; the log is not cleared, so errors from the load can still be checked.
    host.told.clear();
    return panel;
  }

  // Members are built in this order and destroyed in reverse: the host, with its frame and panels,
  // goes before the experiment it points to.
  rulerowtest::Preferences prefs;
  std::unique_ptr<Quorvel::QVExperiment> experiment;
  TestHost host;
  testkit::LogRecorder log;
};

TEST_F(RowBuilders, TwelveRowsAreTheLimitAndTheHostStillHearsOfTheRefusal) {
  CriteriaExpressionPanel* panel = Loaded(Criteria(12));
  ASSERT_EQ(panel->GetShownRowCount(), 12u);
  const std::vector<RuleComponentRowPanel*> rows = ShownRows(panel->GetRowsSizer());

  // Adding and duplicating are tried separately, from a middle row and from the last one. Both
  // must be refused, which accounts for the two errors and two "changed" entries below.
  Gear(rows[3], "Add Criterion");
  Gear(rows[11], "Duplicate");

  EXPECT_EQ(log.Count(wxLOG_Error), 2u);
  EXPECT_TRUE(log.Has(wxLOG_Error, "The maximum limit of rows has been reached."));
  EXPECT_EQ(host.Count("changed"), 2u);
  // Comparing pointers shows that the same row windows stand in the same order, which equal values
  // alone would not prove.
  EXPECT_EQ(ShownRows(panel->GetRowsSizer()), rows);
  EXPECT_EQ(Values(FormsOnRows<ExpressionFromGUI>(panel->GetRowsSizer())), Values(Criteria(12)));
  EXPECT_FALSE(panel->HasUncommittedChanges());
}

// Rows are made as they are first needed: those shown after the rows were
// disabled are disabled too, and all come back together.
TEST_F(RowBuilders, RowsShownAfterDisablingAreDisabledLikeTheFirst) {
  CriteriaExpressionPanel* panel = NewCriteria(2);
  // Disabling comes before the load, while the panel has only its initial rows, so the rows the
  // load adds must pick up the state by themselves.
  panel->SetRowsDisabled(true);
  panel->LoadExpression(Predicate(Criteria(3), false), experiment.get(), nullptr, nullptr);
  host.Show();
  TestHost::Idle();
  // Gathers the rows on every call, because the row added further down would be missing from a
  // list taken once.
  const auto leftSideMenusEnabled = [&] {
    std::vector<bool> enabled;
    for (RuleComponentRowPanel* row : ShownRows(panel->GetRowsSizer()))
      enabled.push_back(wxWindow::FindWindowByName("ChoiceDropdownExtendedMenu", row)->IsEnabled());
    return enabled;
  };
  EXPECT_EQ(leftSideMenusEnabled(), std::vector<bool>(3, false));

  panel->SetRowsDisabled(false);
  EXPECT_EQ(leftSideMenusEnabled(), std::vector<bool>(3, true));
  // A fourth row made after enabling must not inherit the earlier disabled state.
  Gear(Row(panel, 2), "Add Criterion");
  EXPECT_EQ(leftSideMenusEnabled(), std::vector<bool>(4, true));
  EXPECT_EQ(log.Count(wxLOG_Error), 0u);
}

// Only the idle after it tells the host of the change, as after any edit.
TEST_F(RowBuilders, DeletingTheOnlyRowKeepsOneDefaultRow) {
  CriteriaExpressionPanel* panel = Loaded({Criterion(500)});
  RuleComponentRowPanel* only = ShownRows(panel->GetRowsSizer()).at(0);

  Gear(only, "Delete");

  // The same window must remain: the only row is reset in place, not removed and replaced.
  EXPECT_EQ(ShownRows(panel->GetRowsSizer()), std::vector<RuleComponentRowPanel*>{only});
  // There is no "edited" here, because the deletion comes from the builder's gear menu and not
  // from a control inside the row.
  EXPECT_EQ(host.told, (std::vector<std::string>{"started:", "changed"}));
  EXPECT_TRUE(panel->HasUncommittedChanges());
  ExpressionFromGUI shown;
  only->PlaceGUIStateOntoForm(shown);
  // The first row shows no conjunction.
  const Quorvel::OrderFormForExpressionCreation& firstDefault =
      RulesHelperMappingsFromLeftSideToRightSideAndMore::GetDefaultExpressionForm(true);
  // The cast compares only the base part that both types share; whatever ExpressionFromGUI adds to
  // it is left out.
  EXPECT_EQ(static_cast<const Quorvel::OrderFormForExpressionCreation&>(shown), firstDefault);
  EXPECT_EQ(log.Count(wxLOG_Error), 0u);
}

TEST_F(RowBuilders, InsertedAndDuplicatedRowsKeepTheFormsInRowOrder) {
  CriteriaExpressionPanel* panel = Loaded(Criteria(3));
  std::vector<RuleComponentRowPanel*> rows = ShownRows(panel->GetRowsSizer());

  Gear(rows[0], "Add Criterion");
  // The list must be taken again after the insertion: index 2 now means the row holding 200, where
  // before it was the one holding 300.
  rows = ShownRows(panel->GetRowsSizer());
  ASSERT_EQ(rows.size(), 4u);
  Edit(panel, 1, 150);
  Gear(rows[2], "Duplicate");
  // Adding after the last row appends a default form, which is the 0 at the end of the expected
  // values.
  Gear(ShownRows(panel->GetRowsSizer()).back(), "Add Criterion");

  const std::vector<ExpressionFromGUI> shown = FormsOnRows<ExpressionFromGUI>(panel->GetRowsSizer());
  ASSERT_EQ(shown.size(), 6u);
  // Both iterators come from separate calls, which works only while GetCurrentRows returns a
  // reference to one vector. Just the first six entries are compared; nothing is said about later
  // ones.
  EXPECT_EQ(std::vector<ExpressionFromGUI>(panel->GetCurrentRows().begin(), panel->GetCurrentRows().begin() + 6),
            shown);
  // Step by step: 100, 200, 300 becomes 100, new, 200, 300; the new row is set to 150; 200 is
  // doubled; a default row with 0 follows 300.
  EXPECT_EQ(Values(shown), (std::vector<int>{100, 150, 200, 200, 300, 0}));
  // The original 200 was at index 1 of Criteria(3) and so is joined with "or". Its duplicate is
  // joined with "and": duplicating does not carry the conjunction over.
  EXPECT_FALSE(shown[2].joinedWithAnd);
  EXPECT_TRUE(shown[3].joinedWithAnd);
  EXPECT_TRUE(panel->HasUncommittedChanges());
  // One for each row added, one on the idle after the first uncommitted change.
  EXPECT_EQ(host.Count("changed"), 4u);
}

TEST_F(RowBuilders, FormsBeyondTheTwelfthAreKeptThroughEditsCommitsAndRemovals) {
  const std::vector<ExpressionFromGUI> thirteen = Criteria(13);
  CriteriaExpressionPanel* panel = Loaded(thirteen);
  // The thirteenth form has no row, yet it must stay in the builder's list, or saving a long rule
  // would silently cut it short.
  EXPECT_EQ(panel->GetShownRowCount(), 12u);
  EXPECT_TRUE(log.Has(wxLOG_Error, "Unable to display 13 component rows."));
  EXPECT_FALSE(panel->HasUncommittedChanges());

  Edit(panel, 0, 42);
  EXPECT_TRUE(panel->HasUncommittedChanges());
  panel->CommitAllAndMarkModified();
  EXPECT_FALSE(panel->HasUncommittedChanges());
  std::vector<ExpressionFromGUI> kept;
  panel->BuildMetaPredicate(experiment.get(), "kept")->RetrieveSafeCopyOfExpression(kept);
  ASSERT_EQ(kept.size(), 13u);
  EXPECT_EQ(kept[0].value, 42);
  // The whole form is compared, not just its value of 1300, so an edit and commit elsewhere must
  // leave the undisplayed form untouched.
  EXPECT_EQ(kept[12], thirteen[12]);

  Gear(Row(panel, 1), "Delete");
  EXPECT_TRUE(panel->HasUncommittedChanges());
  std::vector<ExpressionFromGUI> afterRemoval;
  // Nothing was committed after the deletion, so the predicate is built from the current forms and
  // not from the last committed ones.
  panel->BuildMetaPredicate(experiment.get(), "kept")->RetrieveSafeCopyOfExpression(afterRemoval);
  ASSERT_EQ(afterRemoval.size(), 12u);
  // Row 1 held 200. Only that value disappears, and 1300, which had no row of its own before,
  // moves up to the twelfth place.
  EXPECT_EQ(Values(afterRemoval),
            (std::vector<int>{42, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300}));
  EXPECT_EQ(afterRemoval.back(), thirteen[12]);
}

TEST_F(RowBuilders, TheFirstChangeIsAnnouncedOnceAsTheContextWants) {
  // Contexts 2 and 4 announce the start of editing, with an empty text, before the change; 1 and 3
  // announce only the change; 999 tells the host nothing at all.
  const struct {
    int context;
    std::vector<std::string> announced;
  } cases[] = {
      {1, {"changed"}},
      {2, {"started:", "changed"}},
      {3, {"changed"}},
      {4, {"started:", "changed"}},
      {999, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.context);
    CriteriaExpressionPanel* panel = NewCriteria(c.context);
    panel->GotoNullState();
    host.Show();
    TestHost::Idle();
    host.told.clear();

    Edit(panel, 0, 700);
    TestHost::Idle();
    // Marks where the entries of the second edit begin, so they can be checked apart from those of
    // the first.
    const size_t afterFirst = host.told.size();
    Edit(panel, 0, 800);
    TestHost::Idle();

    // Announcements leaves out the "edited" entries, which may come several times for one edit
    // through the controls; the order of the others is kept.
    EXPECT_EQ(Announcements(host.told), c.announced);
    if (c.context != 999) {
      ASSERT_FALSE(host.told.empty());
      EXPECT_EQ(host.told.front(), "edited") << "the row reports its edit before anything is announced";
      EXPECT_GT(host.Count("edited"), 0u);
      const std::vector<std::string> second(host.told.begin() + static_cast<std::ptrdiff_t>(afterFirst),
                                            host.told.end());
      EXPECT_EQ(Announcements(second), std::vector<std::string>{})
          << "the second edit is announced no more";
    } else {
      EXPECT_TRUE(host.told.empty());
    }
    // Detach only takes the panel out of the sizer and Destroy deletes it, so the next context
    // gets the frame to itself.
    host.frame->GetSizer()->Detach(panel);
    panel->Destroy();
    host.told.clear();
  }
}

TEST_F(RowBuilders, TheFirstEditOfAnEmptiedPanelIsAChange) {
  CriteriaExpressionPanel* panel = NewCriteria(2);
  // A null predicate is a valid load that leaves one default row. The next edit must still count
  // as a change, although there are no saved rows to compare it with.
  panel->LoadExpression(MetaTFPredicatePtr(), experiment.get(), nullptr, nullptr);
  host.Show();
  TestHost::Idle();
  host.told.clear();

  Edit(panel, 0, 700);
  TestHost::Idle();

  EXPECT_TRUE(panel->HasUncommittedChanges());
  ASSERT_FALSE(host.told.empty());
  EXPECT_EQ(host.told.front(), "edited");
  EXPECT_EQ(Announcements(host.told), (std::vector<std::string>{"started:", "changed"}));
}

TEST_F(RowBuilders, AClickOnARowsConjunctionIsAnEditAnnouncedOnce) {
  CriteriaExpressionPanel* panel = Loaded(Criteria(3));
  wxHyperlinkCtrl* conjunction = ShownRows(panel->GetRowsSizer()).at(1)->GetConjunctionLink();
  // Row 1 has an odd index in Criteria(3), so it starts as "or" and the click must turn it into
  // "and".
  ASSERT_EQ(conjunction->GetLabel(), "or");

  rulerowinput::ClickConjunction(ShownRows(panel->GetRowsSizer()).at(1));
  TestHost::Idle();

  EXPECT_EQ(conjunction->GetLabel(), "and");
  EXPECT_TRUE(panel->GetCurrentRows().at(1).joinedWithAnd);
  EXPECT_TRUE(panel->HasUncommittedChanges());
  // The row reports the edit at once; the two announcements follow on the next idle.
  EXPECT_EQ(host.told, (std::vector<std::string>{"edited", "started:", "changed"}));
}

TEST_F(RowBuilders, EditsBeforeTheFirstIdleOnScreenAreNotRead) {
  CriteriaExpressionPanel* panel = NewCriteria(4);
  panel->GotoNullState();
  // The frame itself does appear; only the host's answer to IsEditorShownOnScreen says no, and
  // that answer is what the builder must go by.
  host.shown = false;
  host.Show();
  TestHost::Idle();
  host.told.clear();
  // This has to be a copy. A reference would follow the panel's own rows, and the comparison after
  // the edit could not fail.
  const std::vector<ExpressionFromGUI> empty = panel->GetCurrentRows();

  Edit(panel, 0, 900);
  TestHost::Idle();
  EXPECT_EQ(panel->GetCurrentRows(), empty);
  EXPECT_FALSE(panel->HasUncommittedChanges());
  EXPECT_TRUE(host.told.empty());

  host.shown = true;
  // One idle with the editor reported as shown makes the panel live; without it the edit to 950
  // would be ignored like the one to 900.
  TestHost::Idle();
  Edit(panel, 0, 950);
  TestHost::Idle();
  EXPECT_EQ(panel->GetCurrentRows().at(0).value, 950);
  ASSERT_FALSE(host.told.empty());
  EXPECT_EQ(host.told.front(), "edited");
  EXPECT_EQ(Announcements(host.told), (std::vector<std::string>{"started:", "changed"}));
}

TEST_F(RowBuilders, RevertBringsBackTheSavedRowsAndNegation) {
  wxHyperlinkCtrl* link = new wxHyperlinkCtrl(host.frame, wxID_ANY, "are met", "");
  CriteriaExpressionPanel* panel = NewCriteria(2);
  // The link is handed over with the load, so the panel can keep its label in step with the
  // negation, on revert too.
  panel->LoadExpression(Predicate(Criteria(2), false), experiment.get(), link, host.frame->GetSizer());
  host.Show();
  TestHost::Idle();

  // Three kinds of change are piled up, an added row, an edited value and a toggled negation, so
  // one revert has to undo them all.
  Gear(Row(panel, 1), "Add Criterion");
  Edit(panel, 0, 5);
  panel->ToggleNegation();
  ASSERT_TRUE(panel->HasUncommittedChanges());
  host.told.clear();

  panel->RevertToSavedRows();

  EXPECT_FALSE(panel->HasUncommittedChanges());
  EXPECT_FALSE(panel->IsNegated());
  EXPECT_EQ(link->GetLabel(), "are met");
  EXPECT_EQ(Values(FormsOnRows<ExpressionFromGUI>(panel->GetRowsSizer())), (std::vector<int>{100, 200}));
  // Once for the hidden third row, once for the revert.
  EXPECT_EQ(host.told, (std::vector<std::string>{"changed", "changed"}));
}

TEST_F(RowBuilders, EmptyingWithUncommittedChangesSaysSo) {
  CriteriaExpressionPanel* panel = Loaded(Criteria(3));
  // Emptying a panel without pending changes must log nothing; this is the quiet counterpart of
  // the case below.
  panel->GotoNullState();
  EXPECT_EQ(log.Count(wxLOG_Error), 0u);

  panel->LoadExpression(Predicate(Criteria(3), false), experiment.get(), nullptr, nullptr);
  Edit(panel, 2, 5);
  host.told.clear();
  panel->GotoNullState();

  // Comparing the full list also proves that the message is logged just once.
  EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<std::string>{"Emptying the expression despite having uncommitted changes."});
  EXPECT_EQ(panel->GetShownRowCount(), 1u);
  EXPECT_FALSE(panel->HasUncommittedChanges());
  // One for each row hidden, then one for the emptying.
  EXPECT_EQ(host.told, (std::vector<std::string>{"changed", "changed", "changed"}));
}

// The host's negation link, clicked as a user does.
class NegationLink : public RowBuilders {
 protected:
  // The base constructor has already made the host and its frame. The link reaches the panel only
  // when a test passes it to LoadExpression; here it is just wired to toggle the negation.
  NegationLink() {
    line = new wxBoxSizer(wxHORIZONTAL);
    link = new wxHyperlinkCtrl(host.frame, wxID_ANY, "are met", "");
    line->Add(link);
    host.frame->GetSizer()->Add(line);
    panel = NewCriteria(1);
    // Handling the event without skipping it also keeps wxWidgets from trying to open the link's
    // empty address in a browser. The handler reads the panel member at click time.
    link->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { panel->ToggleNegation(); });
  }
  void Click() {
    // Near the left edge the point lies on the text of both labels, whichever is shown.
    testkit::ClickAt(link, wxPoint(8, link->GetClientSize().y / 2));
    TestHost::Idle();
  }
  wxBoxSizer* line;
  wxHyperlinkCtrl* link;
  CriteriaExpressionPanel* panel;
};

TEST_F(NegationLink, ANegatedPredicateLoadsCleanAndTwoClicksComeBack) {
  panel->LoadExpression(Predicate(Criteria(2), true), experiment.get(), link, line);
  host.Show();
  TestHost::Idle();
  EXPECT_EQ(link->GetLabel(), "are not met");
  EXPECT_TRUE(panel->IsNegated());
  // A negated predicate is the saved state here, so being negated is not in itself a change.
  EXPECT_FALSE(panel->HasUncommittedChanges());

  Click();
  EXPECT_EQ(link->GetLabel(), "are met");
  EXPECT_TRUE(panel->HasUncommittedChanges());
  Click();
  EXPECT_EQ(link->GetLabel(), "are not met");
  // Changes are judged against the saved state and not by counting clicks: an even number of
  // toggles returns to "are not met" and is clean again.
  EXPECT_FALSE(panel->HasUncommittedChanges());
  Click();
  Click();
  EXPECT_EQ(link->GetLabel(), "are not met");
  EXPECT_FALSE(panel->HasUncommittedChanges());
}

TEST_F(NegationLink, NoPredicateShowsOneDefaultRowUnderAreMet) {
  // The wrong label is set on purpose, so the test passes only if the load corrects it.
  link->SetLabel("are not met");
  panel->LoadExpression(MetaTFPredicatePtr(), experiment.get(), link, line);
  host.Show();
  TestHost::Idle();
  EXPECT_EQ(link->GetLabel(), "are met");
  EXPECT_EQ(panel->GetShownRowCount(), 1u);
  EXPECT_FALSE(panel->HasUncommittedChanges());
  // The record was not cleared after the load, so this single entry comes from loading no
  // predicate.
  EXPECT_EQ(host.told, std::vector<std::string>{"changed"});

  Click();
  EXPECT_EQ(link->GetLabel(), "are not met");
  EXPECT_TRUE(panel->HasUncommittedChanges());
  Click();
  EXPECT_EQ(link->GetLabel(), "are met");
  EXPECT_FALSE(panel->HasUncommittedChanges());
}

TEST_F(RowBuilders, ThePredicateHoldsTheShownRowsAfterAnEdit) {
  CriteriaExpressionPanel* panel = Loaded(Criteria(4), true);
  // Passing false also changes this row's conjunction, since index 2 starts as "and"; the
  // comparison of whole forms below covers that as well.
  Edit(panel, 2, 333, false);
  Gear(Row(panel, 3), "Delete");
  panel->CommitAllAndMarkModified();
  EXPECT_TRUE(experiment->IsModified());

  const MetaTFPredicatePtr built = panel->BuildMetaPredicate(experiment.get(), "block \"B1\"");
  std::vector<ExpressionFromGUI> rows;
  built->RetrieveSafeCopyOfExpression(rows);
  // Compares whole forms with what the controls show, so the operator and conjunction must match
  // too, not just the values.
  EXPECT_EQ(rows, FormsOnRows<ExpressionFromGUI>(panel->GetRowsSizer()));
  EXPECT_EQ(Values(rows), (std::vector<int>{100, 200, 333}));
  EXPECT_TRUE(built->ExpressionSetToBeNegated());
  EXPECT_EQ(built->GetName(), "block \"B1\"");
}

TEST_F(RowBuilders, NoActionFormsShowOneDefaultActionRow) {
  PanelForActionsRows* panel = NewActions(2);
  // The list is empty but not null; the panel must still offer one row to start from.
  panel->LoadActionRows(boost::shared_ptr<std::vector<OrderFormForActionCreation>>(
      new std::vector<OrderFormForActionCreation>));
  host.Show();
  TestHost::Idle();
  EXPECT_EQ(panel->GetShownRowCount(), 1u);
  const OrderFormForActionCreation shown = FormsOnRows<OrderFormForActionCreation>(panel->GetRowsSizer()).at(0);
  const OrderFormForActionCreation byDefault = RulesHelperMappingsFromLeftSideToRightSideAndMore::GetDefaultActionForm();
  // Only the code and the detail are compared with the default; other fields of the form are not
  // checked.
  EXPECT_EQ(shown.actionCode, byDefault.actionCode);
  EXPECT_EQ(shown.actionDetail, byDefault.actionDetail);
  EXPECT_FALSE(panel->HasUncommittedChanges());
  EXPECT_EQ(panel->FindWindow(PanelForActionsRows::ID_ROWS_PARENT), panel->GetRowsParent());
}

// The rules panel of a trial editor with the real row builders.
const char* const kRulesDescription = R"({"name": "Rules",
  "groups": [{"id": 1, "name": "Main Group", "blocks": ["B1"]}],
  "blocks": [{"name": "B1", "trials": ["T1", "T2"]}],
  "trials": [{"name": "T1", "events": ["E1"], "rules": ["Bonus"]}, {"name": "T2", "events": ["E1"], "rules": ["Bonus"]}],
  "events": [{"name": "E1", "text": "Go"}],
  "parameters": [{"name": "Score", "type": 2102, "min": 0, "max": 10}],
  "rules": [{"name": "Bonus", "for": "trials", "negated": true,
             "criteria": [{"leftSideKind": 1, "leftSideCode": 2010, "optionString": "|blk_exp_timeu=O|", "value": 100,
                           "operatorCode": 2},
                          {"leftSideKind": 1, "leftSideCode": 2010, "optionString": "|blk_exp_timeu=O|", "value": 200,
                           "operatorCode": 2, "joinedWithAnd": false}],
             "actions": [{"actionCode": 2013, "parameterType": 2102, "actionDetail": 3, "parameterName": "Score",
                          "amount": 2}]}]})";

// The document is made once per process by a separate program and kept in a static folder; each
// call then loads a fresh experiment from it, so changes by one caller do not reach another. The
// folder is declared before the path, because the initializer uses it and the file has to outlive
// the first call.
std::unique_ptr<Quorvel::QVExperiment> RulesExperiment() {
  static testkit::TempFolder folder;
  static const std::string document = [] {
    const std::string description = folder.Sub("rules.json"), path = folder.Sub("Rules.qv6");
    testkit::WriteFile(description, kRulesDescription);
    testkit::ProcessOptions options;
    options.args = {description, path};
    const testkit::ProcessResult made = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
    // Throwing leaves the static path uninitialized, so a later call would try again rather than
    // load a file that was not made.
    if (made.exitCode != 0) throw std::runtime_error("make-experiment failed: " + made.err);
    return path;
  }();
  auto experiment = std::make_unique<Quorvel::QVExperiment>();
  experiment->LoadFromFile(wxString::FromUTF8(document));
  return experiment;
}

TEST(RulesPanelWithRowBuilders, ARuleLoadsIntoTheRowsAndAnEditIsCommittedIntoIt) {
  rulerowtest::Preferences prefs;
  testkit::LogRecorder log;
  std::unique_ptr<Quorvel::QVExperiment> experiment = RulesExperiment();
  TestHost host(experiment.get());
  auto* original = static_cast<Quorvel::QVTrial*>(
      experiment->FindElement(Quorvel::QVElementType_Trial, rulerowtest::IdOf(*experiment, Quorvel::QVElementType_Trial, "T1")));
  // The host takes ownership of the copy, while the original stays with the experiment.
  host.SetWorkingCopy(new Quorvel::QVTrial(*original, nullptr), original);
  auto* panel = new RulesPanel(MakeRowBuilderPanels(), &host, 4, host.frame, 10216);
  host.frame->GetSizer()->Add(panel, 1, wxEXPAND);
  panel->SetOuterContainer(&host);
  host.Show();
  panel->RefreshFromExperiment(host.GetWorkingCopyRulesInterface());
  // Several idle rounds let the load settle before the test checks that it told the host nothing.
  for (int i = 0; i < 3; ++i) TestHost::Idle();

  auto* criteria = dynamic_cast<CriteriaExpressionPanel*>(panel->GetCriteriaPanel());
  auto* actions = dynamic_cast<PanelForActionsRows*>(panel->GetActionsPanel());
  ASSERT_NE(criteria, nullptr);
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(Values(FormsOnRows<ExpressionFromGUI>(criteria->GetRowsSizer())), (std::vector<int>{100, 200}));
  EXPECT_EQ(actions->GetShownRowCount(), 1u);
  EXPECT_EQ(panel->GetNegationLink()->GetLabel(), "are not met");
  EXPECT_FALSE(criteria->HasUncommittedChanges());
  EXPECT_TRUE(host.told.empty());
  host.told.clear();

  // Row 1 is joined with "or" in the fixture, so false keeps that and only the value changes from
  // 200 to 250.
  Edit(criteria, 1, 250, false);
  TestHost::Idle();
  // The builder's own "edited" and "changed" do not reach the host here; the rules panel sends one
  // notice with its own text. The count of 2 comes from T1 and T2, which both use the rule.
  EXPECT_EQ(host.told, std::vector<std::string>{"started:Changes made apply to all 2 trials using this rule."});

  panel->CommitCurrentEdits();
  Quorvel::QVRule* rule = nullptr;
  // The fixture holds a single rule, so the last one found is the one wanted; with more rules this
  // loop would need a check by name.
  for (Quorvel::Minimal_QVElement* element : experiment->GetReadOnlyElementsOfType(Quorvel::QVElementType_Rule))
    rule = dynamic_cast<Quorvel::QVRule*>(element);
  ASSERT_NE(rule, nullptr);
  std::vector<ExpressionFromGUI> stored;
  rule->GetCopyOfExpression()->RetrieveSafeCopyOfExpression(stored);
  // Read from the rule in the experiment and not from the panel, so it proves that the commit
  // arrived there.
  EXPECT_EQ(Values(stored), (std::vector<int>{100, 250}));
  // Negation and the action list were not edited and must survive the commit unchanged.
  EXPECT_TRUE(rule->GetCopyOfExpression()->ExpressionSetToBeNegated());
  EXPECT_EQ(rule->GetActionList()->GetForms().size(), 1u);
  EXPECT_TRUE(experiment->IsModified());
  EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<std::string>{});
}

}  // namespace
