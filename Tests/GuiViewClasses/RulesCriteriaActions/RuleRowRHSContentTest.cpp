// Under a display: the pages filled from the experiment, fitted to the
// left-hand choice, and given a row's record.
#include "RuleRowFixture.h"

#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"

#include "PerExperimentParameterCollection.h"

#include <wx/stattext.h>

using namespace rulerowtest;
using namespace Quorvel;
using Strings = std::vector<std::string>;

// Runs the right-hand-side choice book of a rule row against an experiment loaded from the fixture
// and checks which entries its pages offer, which one is selected and what is logged. A test gets
// a book from NewBook, has a page made by selecting a kind or by an adjusting call, then reads the
// page's controls through ExistingPage or Named. Several calls take a record by name or id, and
// some write back into it, so the tests check both the control and the record afterwards. The log
// fills up during a test, so it must be cleared before a step whose messages are counted on their
// own.
class RuleRowContentTest : public BookTest {
 protected:
  // Books get only the raw pointer, so the fixture keeps ownership. Googletest builds a new
  // fixture object for each test, which is why one test can rename a parameter without upsetting
  // the others.
  std::unique_ptr<Quorvel::QVExperiment> experiment = LoadFixture();
  testkit::LogRecorder log;
};

// Works in two passes over one table. The first checks the new pages and moves each selection to
// the last item; the second runs after a refresh and expects that item to be still selected.
TEST_F(RuleRowContentTest, RefreshListsWhatEachPageOffersAndKeepsTheSelection) {
  const Strings all{"Bounded", "Unbounded", "Words", "Clock"};
  const Strings counters{"Bounded", "Unbounded"};
  // One row per choice control, so a kind with two lists, such as 26, has two rows. The control is
  // found by its window name. An empty list, as for kind 9, means the control must hold no items
  // at all.
  const struct {
    int kind;
    const char* choice;
    Strings items;
  } cases[] = {
      {8, "rule_rhs_choice1", all},
      {9, "rule_rhs_choice1", {}},
      {10, "rule_rhs_choice1", {"Words"}},
      {11, "rule_rhs_choice1", {"Words"}},
      {12, "rule_rhs_choice1", {"Words"}},
      {13, "rule_rhs_choice1", counters},
      {14, "rule_rhs_choice1", counters},
      {15, "rule_rhs_choice1", counters},
      {16, "rule_rhs_choice1", {"Bounded"}},
      {17, "rule_rhs_choice1", {"Pool"}},
      {18, "rule_rhs_choice1", {"Pool"}},
      {20, "rule_rhs_choice1", {"B1", "B2"}},
      {21, "rule_rhs_choice1", {"Plain"}},
      {22, "rule_rhs_choice1", {"Side"}},
      {23, "rule_rhs_choice1", {"Side"}},
      {24, "rule_rhs_choice1", {"Side"}},
      {26, "rule_rhs_choice1", {"Colour"}},
      {26, "rule_rhs_choice2", {"Red", "Green"}},
      {27, "rule_rhs_choice1", {"Colour"}},
      {27, "rule_rhs_choice2", {"Red", "Green"}},
      {29, "rule_rhs_choice2", {"Yes", "No", "unset (no stored response)"}},
      {31, "rule_rhs_choice1", {"Words"}},
      {31, "rule_rhs_choice2", {"Words"}},
      {32, "rule_rhs_choice2", {"Words"}},
      {33, "rule_rhs_choice1", counters},
      {33, "rule_rhs_choice2", counters},
      {34, "rule_rhs_choice2", counters},
      {35, "rule_rhs_choice2", counters},
      {36, "rule_rhs_choice1", {"Clock"}},
  };
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(4, experiment.get());
  // The returned index is not needed here. The call is made so that the page exists before
  // GetPageOfKind is asked for it.
  for (const auto& c : cases) book->GetPageIndexForKind(c.kind);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SCOPED_TRACE(c.choice);
    auto* choice = Named<wxChoice>(book->GetPageOfKind(c.kind), c.choice);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(Items(choice), c.items);
    // With no items there is no first item to be selected, and the size minus one below would give
    // index -1.
    if (c.items.empty()) continue;
    EXPECT_EQ(choice->GetSelection(), 0);
    // Leaving item 0 is what lets the second pass tell a kept selection from one reset to the
    // start. For the two counters the index becomes 1; rows with one item stay at 0 and check only
    // the contents.
    choice->SetSelection(static_cast<int>(c.items.size()) - 1);
  }
  book->RefreshPagesFromExperiment(experiment.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SCOPED_TRACE(c.choice);
    auto* choice = Named<wxChoice>(book->GetPageOfKind(c.kind), c.choice);
    EXPECT_EQ(Items(choice), c.items);
    if (!c.items.empty()) {
      EXPECT_EQ(Selected(choice), c.items.back());
    }
  }
  EXPECT_EQ(book->ExistingPage<16>()->m_boundedCounterCount, 1);
  EXPECT_TRUE(log.records.empty());

  // A renamed parameter is no longer there to keep.
  RuleRowRHSPanel14* setCounter = book->ExistingPage<13>();
  Quorvel::OrderFormForParameterCreation renamed("Steps", Quorvel::ParameterType_Counter);
  // The loop above left "Unbounded" selected on this page. After the rename "Steps" stands at the
  // same index, yet the selection must drop to item 0, which shows that it is kept by text and not
  // by position.
  ASSERT_TRUE(experiment->GetParameters().ReplaceItem("Unbounded", renamed));
  book->RefreshPagesFromExperiment(experiment.get());
  EXPECT_EQ(Items(setCounter->m_parameters), (Strings{"Bounded", "Steps"}));
  EXPECT_EQ(Selected(setCounter->m_parameters), "Bounded");
}

// The page's first choice holds the variable "Side", and its three levels fill the second choice.
// "Random level" comes first, so level 1 sits at index 1, level 2 at index 2 and so on.
TEST_F(RuleRowContentTest, LevelsOfTheSetTrialLevelPageFollowItsVariableWhenShown) {
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(4, experiment.get());
  book->SetSelection(24);
  book->RefreshPagesFromExperiment(experiment.get());
  EXPECT_EQ(Items(book->ExistingPage<24>()->m_second),
            (Strings{"Random level", "Level 1 (a)", "Level 2 (b)", "Level 3 (c)"}));
}

// AdjustParamRHS makes page 0 if needed and fits it to the type and name on the left. The
// left-hand parameter is left out of its own list: "Bounded" is offered only "Unbounded", while an
// empty name leaves both counters in.
TEST_F(RuleRowContentTest, CompareToParameterOffersTheOperatorsAndOtherParametersOfTheType) {
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(4, experiment.get());
  // "Clock" and "Words" have no other parameter of their type to be compared with, so their rows
  // expect the placeholder text and a disabled control.
  const struct {
    int type;
    const char* leftSide;
    Strings operators, parameters;
    bool enabled;
  } cases[] = {
      {Quorvel::ParameterType_Timer, "Clock", {"<", ">"}, {"(No comparable parameters)"}, false},
      {Quorvel::ParameterType_Counter, "Bounded", {"=", "<", ">"}, {"Unbounded"}, true},
      {Quorvel::ParameterType_Text,
       "Words",
       {"contains", "does not contain", "begins with", "ends with", "is equal to", "is not equal to"},
       {"(No comparable parameters)"},
       false},
      {Quorvel::ParameterType_Counter, "", {"=", "<", ">"}, {"Bounded", "Unbounded"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leftSide);
    book->AdjustParamRHS(c.type, c.leftSide);
    RuleRowRHSPanel01* page = book->ExistingPage<0>();
    EXPECT_EQ(Items(page->m_operators), c.operators);
    EXPECT_EQ(Items(page->m_parameters), c.parameters);
    EXPECT_EQ(page->m_parameters->IsEnabled(), c.enabled);
    // Nothing to compare with stays unchoosable when the row is enabled again.
    book->SetPagesDisabled(false);
    EXPECT_EQ(page->m_parameters->IsEnabled(), c.enabled);
  }
  EXPECT_TRUE(log.records.empty());
  // A type outside the table must clear the operators left by the last row and log one error. The
  // check that the log is empty just before this makes the exact comparison of texts below valid.
  book->AdjustParamRHS(2201, "Pool");
  EXPECT_TRUE(book->ExistingPage<0>()->m_operators->IsEmpty());
  EXPECT_EQ(log.Texts(wxLOG_Error), Strings{"Unrecognized value for parameter type. Please cancel all edits."});
}

TEST_F(RuleRowContentTest, RandomNumberNeedsABoundedCounterAndShowsItsRange) {
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(4, experiment.get());
  book->SetSelection(16);
  RuleRowRHSPanel18* page = book->ExistingPage<16>();
  // The second argument forces the update. Without it the labels change only while page kind 16 is
  // the current one, as it is here.
  book->ShowCounterRange("Bounded", false);
  EXPECT_EQ(page->m_minimum->GetLabel(), "1");
  EXPECT_EQ(page->m_maximum->GetLabel(), "6");
  // An unknown name turns both limits into question marks. That also sets up the later check,
  // where "?" must survive a call that would otherwise show 1.
  book->ShowCounterRange("Nothing", true);
  EXPECT_EQ(page->m_minimum->GetLabel(), "?");
  EXPECT_EQ(page->m_maximum->GetLabel(), "?");
  book->AdjustPagesForLeftSideId(15011);
  EXPECT_EQ(book->GetCurrentPageKind(), 16);
  // Not shown, the page is left alone unless forced.
  book->SetSelection(13);
  book->ShowCounterRange("Bounded", false);
  EXPECT_EQ(page->m_minimum->GetLabel(), "?");

  Quorvel::QVExperiment unbounded;
  // This counter is created without limits, so the experiment has a counter but no bounded one.
  // The same left-side id that kept page 16 above must now switch to the message page.
  unbounded.GetParameters().AddNewItem(Quorvel::OrderFormForParameterCreation("Count", Quorvel::ParameterType_Counter));
  RuleRowRHSChoiceBookWithHiddenCtrl* other = NewBook(4, &unbounded);
  other->SetSelection(16);
  other->AdjustPagesForLeftSideId(15011);
  EXPECT_EQ(other->GetCurrentPageKind(), 28);
  EXPECT_EQ(other->ExistingPage<28>()->m_message->GetLabel(), "Action works only with counters that have min/max limits.");
}

// The same left-side id can act differently by context: 15022 switches to the message page in
// contexts 4 and 5 but does nothing to the shown page in context 2.
TEST_F(RuleRowContentTest, LeftSideIdsAdjustTheirPages) {
  for (int context : {4, 2, 5}) {
    SCOPED_TRACE(context);
    RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(context, experiment.get());
    book->SetSelection(1);
    book->AdjustPagesForLeftSideId(15022);
    if (context == 2) {
      EXPECT_EQ(book->GetCurrentPageKind(), 1);
      // ExistingPage never makes a page, so null here proves that the message page was not even
      // built.
      EXPECT_EQ(book->ExistingPage<28>(), nullptr);
    } else {
      EXPECT_EQ(book->GetCurrentPageKind(), 28);
      EXPECT_EQ(book->ExistingPage<28>()->m_message->GetLabel(), "Skips remaining trials in this block and restarts.");
    }
  }
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(4, experiment.get());
  book->SetSelection(19);
  // This id sets the text of the message page but leaves page 19 showing, so the text has to be
  // read from a page that is not current.
  book->AdjustPagesForLeftSideId(15035);
  EXPECT_EQ(book->GetCurrentPageKind(), 19);
  EXPECT_EQ(book->ExistingPage<28>()->m_message->GetLabel(),
            "You can limit number of restarts in Trial Editor > Options tab.");

  // Page kind 3 was never selected in this book, so the adjusting calls must make it themselves.
  // Id 14101 offers a choice of units, and 13094 then fixes them to a milliseconds label.
  book->AdjustPagesForLeftSideId(14101);
  RuleRowRHSPanel04* reactionTime = book->ExistingPage<3>();
  ASSERT_NE(reactionTime, nullptr);
  EXPECT_TRUE(reactionTime->m_unitsChoice->IsShown());
  EXPECT_FALSE(reactionTime->m_unitsLabel->IsShown());
  book->AdjustPagesForLeftSideId(13094);
  EXPECT_FALSE(reactionTime->m_unitsChoice->IsShown());
  EXPECT_TRUE(reactionTime->m_unitsLabel->IsShown());
  EXPECT_EQ(reactionTime->m_unitsLabel->GetLabel(), "milliseconds");
}

// Only a parameter named by the record and gone is reported; the row shows
// any such form as one it cannot display.
TEST_F(RuleRowContentTest, StoredReferencesThatAreGoneShowItemZero) {
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(4, experiment.get());
  // Ids are looked up by name, so the test does not depend on how the fixture numbers its
  // elements.
  const int colourSet = IdOf(*experiment, QVElementType_TagSet, "Colour");
  const int red = IdOf(*experiment, QVElementType_Tag, "Red");

  // A tag criterion: the tag is picked by its id, a gone one falls back.
  book->FillTrialTagChoice(colourSet);
  // PlaceRowDataOntoCurrentPage fills whichever page is showing, so the matching kind has to be
  // selected before each record is placed.
  book->SetSelection(6);
  EXPECT_EQ(Items(book->ExistingPage<6>()->m_tags), (Strings{"Same as That of Previous Trial", "Red", "Green"}));
  Quorvel::GUIDataNeededByRulesHelper record;
  record.choice1Text = "is not set to";
  record.choice2Id = red;
  book->PlaceRowDataOntoCurrentPage(record);
  EXPECT_EQ(Selected(book->ExistingPage<6>()->m_operators), "is not set to");
  EXPECT_EQ(Selected(book->ExistingPage<6>()->m_tags), "Red");
  EXPECT_TRUE(log.records.empty());
  // Neither the id nor the text matches a tag, so the first item is shown. The record must still
  // hold 999 afterwards: showing a fallback does not overwrite the stored reference.
  record.choice2Id = 999;
  record.choice2Text = "Blue";
  book->PlaceRowDataOntoCurrentPage(record);
  EXPECT_EQ(Selected(book->ExistingPage<6>()->m_tags), "Same as That of Previous Trial");
  EXPECT_EQ(log.Count(wxLOG_Error), 0u);
  EXPECT_EQ(record.choice2Id, 999);

  // A parameter by name.
  log.records.clear();
  book->SetSelection(13);
  Quorvel::GUIDataNeededByRulesHelper counter;
  counter.choice1Text = "Gone";
  book->PlaceRowDataOntoCurrentPage(counter);
  EXPECT_EQ(Selected(book->ExistingPage<13>()->m_parameters), "Bounded");
  ASSERT_EQ(log.Count(wxLOG_Error), 1u);
  EXPECT_EQ(log.Texts(wxLOG_Error)[0],
            "There is a Parameter-related error in one of the Rules/Feedbacks. Please verify they're correct and "
            "re-save them.");
  // Texts that name nothing fall back silently.
  log.records.clear();
  for (const char* nothing : {"", "No Parameters", "No Counter Parameters"}) {
    counter.choice1Text = nothing;
    book->PlaceRowDataOntoCurrentPage(counter);
  }
  EXPECT_TRUE(log.records.empty());

  // A block by id, then by its old name.
  book->SetSelection(20);
  Quorvel::GUIDataNeededByRulesHelper block;
  // The id decides although the stored text no longer matches any block. With id 77 and "B9" below
  // neither one matches, and the first block is shown without an error.
  block.choice1Id = IdOf(*experiment, QVElementType_Block, "B2");
  block.choice1Text = "renamed since";
  book->PlaceRowDataOntoCurrentPage(block);
  EXPECT_EQ(Selected(book->ExistingPage<20>()->m_choice), "B2");
  block.choice1Id = 77;
  block.choice1Text = "B9";
  book->PlaceRowDataOntoCurrentPage(block);
  EXPECT_EQ(Selected(book->ExistingPage<20>()->m_choice), "B1");
  EXPECT_EQ(log.Count(wxLOG_Error), 0u);

  // A response by id, and the stored "unset".
  log.records.clear();
  book->SetSelection(29);
  Quorvel::GUIDataNeededByRulesHelper response;
  response.choice2Id = IdOf(*experiment, QVElementType_Response, "No");
  book->PlaceRowDataOntoCurrentPage(response);
  EXPECT_EQ(Selected(book->ExistingPage<29>()->m_responses), "No");
  // The value -2 is stored for a missing response and selects the extra entry at the end of the
  // list, so it is not treated as a lost reference.
  response.choice2Id = -2;
  book->PlaceRowDataOntoCurrentPage(response);
  EXPECT_EQ(Selected(book->ExistingPage<29>()->m_responses), "unset (no stored response)");
  EXPECT_TRUE(log.records.empty());
}

TEST_F(RuleRowContentTest, FirstAndLastLevelStaySymbolic) {
  RuleRowRHSChoiceBookWithHiddenCtrl* book = NewBook(4, experiment.get());
  const int side = IdOf(*experiment, QVElementType_TrialVariable, "Side");
  // Codes 3018, 3019 and 3020 select the first, last and random entry, while 3021 takes the level
  // number from choice2Id, counted from 1. With 3021 and -1 the record is rewritten to 3018; with
  // 3021 and 9, beyond the three levels, random is shown but the record stays as it was.
  const struct {
    int levelCode, choice2Id;
    const char* shown;
    int levelCodeAfter, choice2IdAfter;
  } setLevel[] = {
      {3019, -1, "Level 3 (c)", 3019, -1}, {3018, -1, "Level 1 (a)", 3018, -1},
      {3020, -1, "Random level", 3020, -1}, {3021, 2, "Level 2 (b)", 3021, 2},
      {3021, -1, "Level 1 (a)", 3018, -1},  {3021, 9, "Random level", 3021, 9},
  };
  for (const auto& c : setLevel) {
    SCOPED_TRACE(c.levelCode);
    SCOPED_TRACE(c.choice2Id);
    log.records.clear();
    Quorvel::GUIDataNeededByRulesHelper record;
    record.levelCode = c.levelCode;
    record.choice2Id = c.choice2Id;
    book->RespondToSelectionForSetTrialLevel(side, record);
    EXPECT_EQ(Selected(book->ExistingPage<24>()->m_second), c.shown);
    EXPECT_EQ(record.levelCode, c.levelCodeAfter);
    EXPECT_EQ(record.choice2Id, c.choice2IdAfter);
  }
  // Here the symbolic values sit in choice2Id itself, 3302 for the first level and 3303 for the
  // last. Plain numbers count from 0, so 1 shows level 2, unlike the table above. A value of -1 is
  // replaced by 3302, while 9 is shown as level 1 and kept.
  const struct {
    int choice2Id;
    const char* shown;
    int choice2IdAfter;
  } criteria[] = {
      {3303, "Level 3 (c)", 3303}, {3302, "Level 1 (a)", 3302}, {-1, "Level 1 (a)", 3302},
      {1, "Level 2 (b)", 1},       {9, "Level 1 (a)", 9},
  };
  for (const auto& c : criteria) {
    SCOPED_TRACE(c.choice2Id);
    // Clearing in each round means that the error count after the loop covers the last row only,
    // which is the one whose level does not exist.
    log.records.clear();
    Quorvel::GUIDataNeededByRulesHelper record;
    record.choice2Id = c.choice2Id;
    book->RespondToSelectionForTrialLevelCriteria(side, record);
    EXPECT_EQ(Selected(book->ExistingPage<7>()->m_levels), c.shown);
    EXPECT_EQ(record.choice2Id, c.choice2IdAfter);
  }
  // A level that is gone shows item 0 without a word: the row shows the
  // form as one it cannot display.
  EXPECT_EQ(log.Count(wxLOG_Error), 0u);
  // A tag criterion picked anew stores the tag shown.
  Quorvel::GUIDataNeededByRulesHelper tagRecord;
  // The record is passed with its default values, and the call writes choice2Id through the
  // reference. Callers must expect a new record to change here.
  book->RespondToSelectionForTagBasedCriteria(IdOf(*experiment, QVElementType_TagSet, "Colour"), tagRecord);
  EXPECT_EQ(tagRecord.choice2Id, -5432);
}
