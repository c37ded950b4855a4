// Rule rows on a fixture experiment: stored forms shown and read back, the
// left-hand menu, the gear menu and the value pages driven through the X
// server as a user drives them.
#include "RuleRowInput.h"
#include "RuleRowTestSupport.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/LogRecorder.h"

#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"
#include "UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include "QVElementType.h"
#include "QVSdkInputPlugin.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <string>
#include <vector>

using namespace Quorvel;
using rulerowtest::IdOf;
using rulerowtest::Named;

namespace {

// Stands in for the row builder: records what the row asks of it.
class TestRowManager : public Interface_MultiRowManager {
 public:
  // The three commands go into one list, so a test can check their order as well as their names.
  // The row pointer is dropped, so the list does not say which row asked.
  void InsertNewRowAfter(RuleComponentRowPanel*) override { calls.push_back("insert"); }
  void DuplicateRowAfter(RuleComponentRowPanel*) override { calls.push_back("duplicate"); }
  void RemoveRow(RuleComponentRowPanel*) override { calls.push_back("remove"); }
  // Counted apart from the commands, because tests compare it with zero to show that placing a
  // form, making a row or touching a locked row reports no edit.
  void OnRowChanged(RuleComponentRowPanel*) override { ++changes; }
  bool IsFirstRow(RuleComponentRowPanel*) override { return firstRow; }

  std::vector<std::string> calls;
  int changes = 0;
  // Set it before a row is made. With true a new criterion row comes up as "Always", with false as
  // "Time since start of block".
  bool firstRow = false;
};

// Answers a modal dialog with wxID_CANCEL, so a sheet that opens does not wait for a user and the
// test can go on to look at what was recorded.
class SheetRecorder : public testkit::ModalDialogRecorder {
 public:
  SheetRecorder() : ModalDialogRecorder([](wxDialog*) { return static_cast<int>(wxID_CANCEL); }) {}
};

// UTF-8 text in a std::string compares with plain literals and is readable in a failure message.
std::string Text(const wxString& text) { return std::string(text.utf8_str()); }

// Google Test builds a new fixture for each test, so the manager's counts start at zero and a lock
// set on the experiment stays within its test. `errors` is the first member here and is therefore
// already recording while `experiment` is loaded.
class RuleRowTest : public rulerowtest::BookTest {
 protected:
  // Makes a row ready for use. The frame is its parent and deletes it, so tests hold plain
  // pointers and can make many rows without cleaning up. `context` and `actionRow` together decide
  // what the row offers and how it encodes it.
  RuleComponentRowPanel* NewRow(int context, bool actionRow, QVExperiment* withExperiment = nullptr) {
    auto* row = new RuleComponentRowPanel(&manager, context, actionRow, frame);
    frame->GetSizer()->Add(row, 0, wxEXPAND);
    // Has to come before a form is placed or an entry is picked: a row without this call shows an
    // empty left side, as RowsWaitForTheirExperiment checks.
    row->InitializeForExperiment(withExperiment ? withExperiment : experiment.get());
    // Gives the new controls their real positions and sizes, which clicks sent through the X
    // server depend on.
    frame->Layout();
    return row;
  }
  // `path` names an entry inside a submenu, outermost first.
  static void Pick(RuleComponentRowPanel* row, const std::vector<wxString>& path) {
    rulerowinput::PickLeftSide(row, path);
  }
  static void Gear(RuleComponentRowPanel* row, const wxString& item) { rulerowinput::Gear(row, item); }
  // What reaches the row when no user can give it (a locked row's disabled
  // controls, an action row's hidden link, an id the menu never had): the
  // row's own guards are tried.
  static void ArrivingPick(RuleComponentRowPanel* row, int menuId) {
    // The menu id travels as the event's own id. ProcessWindowEvent runs the handlers before it
    // returns, so a caller can check the row straight away without pumping events.
    wxCommandEvent pick(wxEVT_MENU, menuId);
    pick.SetEventObject(row->GetLeftSideMenu());
    row->GetLeftSideMenu()->ProcessWindowEvent(pick);
  }
  // Unlike a left-hand pick, this is a button event under the gear's fixed id, and the chosen
  // entry travels in the event's int.
  static void ArrivingGearPick(RuleComponentRowPanel* row, int menuId) {
    wxCommandEvent pick(wxEVT_BUTTON, RuleComponentRowPanel::kGearButtonId);
    pick.SetEventObject(row->GetGearButton());
    pick.SetInt(menuId);
    row->GetGearButton()->ProcessWindowEvent(pick);
  }
  static void ArrivingLinkClick(RuleComponentRowPanel* row) {
    wxHyperlinkEvent click(row->GetConjunctionLink(), RuleComponentRowPanel::kConjunctionLinkId, "");
    row->GetConjunctionLink()->ProcessWindowEvent(click);
  }
  static wxWindow* Page(RuleComponentRowPanel* row) { return row->GetRightSideBook()->GetCurrentPage(); }
  static int Kind(RuleComponentRowPanel* row) { return row->GetRightSideBook()->GetCurrentPageKind(); }
  static std::string LeftSide(RuleComponentRowPanel* row) { return Text(row->GetLeftSideMenu()->GetValue()); }
  static std::string FirstChoice(RuleComponentRowPanel* row) {
    auto* choice = Named<wxChoice>(Page(row), "rule_rhs_choice1");
    return choice ? Text(choice->GetStringSelection()) : "<none>";
  }
  static std::string Field(RuleComponentRowPanel* row) {
    auto* field = Named<wxTextCtrl>(Page(row), "rule_rhs_field1");
    return field ? Text(field->GetValue()) : "<none>";
  }
  // Starts from a fresh form, so what comes back is the form's defaults plus what the row wrote,
  // with nothing carried over from the form that was placed.
  static ExpressionFromGUI ReadCriterion(RuleComponentRowPanel* row) {
    ExpressionFromGUI form;
    row->PlaceGUIStateOntoForm(form);
    return form;
  }
  static OrderFormForActionCreation ReadAction(RuleComponentRowPanel* row) {
    OrderFormForActionCreation form;
    row->PlaceGUIStateOntoForm(form);
    return form;
  }
  int Id(int type, const char* name) const { return IdOf(*experiment, type, name); }

  // Errors are recorded, never shown.
  testkit::LogRecorder errors;
  std::unique_ptr<QVExperiment> experiment = rulerowtest::LoadRowFixture();
  TestRowManager manager;
};

// Fields not given here keep the form's defaults, joining with "and" among them. How the left side
// is named depends on `kind`: the cases below use `code` for kind 1, parameterName for kinds 2 and
// 4, and referenceId for kind 3.
ExpressionFromGUI Criterion(int kind, int code, int op, int value) {
  ExpressionFromGUI form;
  form.leftSideKind = kind;
  form.leftSideCode = code;
  form.operatorCode = op;
  form.value = value;
  return form;
}

// `detail` and `type` are -1 for actions that have none. Targets, amount, text and colour are left
// at the form's defaults for the caller to set.
OrderFormForActionCreation Action(int code, int detail = -1, int type = -1, const char* name = "") {
  OrderFormForActionCreation form;
  form.actionCode = code;
  form.actionDetail = detail;
  form.parameterType = type;
  form.parameterName = name;
  return form;
}

}  // namespace

// Each form is placed on a row and read back, then the visible controls are checked. The round
// trip alone would also pass for a row that merely kept the form and showed something else.
TEST_F(RuleRowTest, CriteriaGoOntoTheRowAndComeBackUnchanged) {
  const int colour = Id(QVElementType_TagSet, "Colour"), red = Id(QVElementType_Tag, "Red");
  const int side = Id(QVElementType_TrialVariable, "Side"), no = Id(QVElementType_Response, "No");
  const int yes = Id(QVElementType_Response, "Yes");
  // The value goes in twice, first as the plain operand and then with its unit. The field has to
  // show the number in that unit: 5 with "seconds" appears as "5", 300 with "milliseconds" as
  // "300".
  auto timed = [](int code, int op, int value, const char* unit) {
    ExpressionFromGUI form = Criterion(1, code, op, value);
    form.ApplyAppropriateTimeUnitTranslation(unit, value);
    return form;
  };
  auto withText = [](ExpressionFromGUI form, int detail, const char* text) {
    form.detailCode = detail;
    form.textOperand = text;
    return form;
  };
  auto inBlock = [](int detail, int op, int value) {
    ExpressionFromGUI form = Criterion(1, 2008, op, value);
    form.detailCode = detail;
    form.trialSubset.rangeKind = 1;
    form.trialSubset.count = 5;
    return form;
  };
  // The tag set is the operand value and the tag is the reference. The reference may also be a
  // special number instead of an id, as in the previous trial's tag case with -5432.
  auto tag = [&](int op, int tagId) {
    ExpressionFromGUI form = Criterion(1, 2016, op, colour);
    form.referenceId = tagId;
    return form;
  };
  // Here the reference is the trial variable and the level is in the value, either as a position
  // such as 1 or as one of the codes 3302 (first) and 3303 (last).
  auto level = [&](int op, int value) {
    ExpressionFromGUI form = Criterion(3, -1, op, value);
    form.referenceId = side;
    return form;
  };
  auto parameter = [](const char* name, int detail, int op, int value) {
    ExpressionFromGUI form = Criterion(2, -1, op, value);
    form.parameterName = name;
    form.detailCode = detail;
    return form;
  };
  // The undefined response has an id of its own from the SDK. It goes into both value and
  // referenceId, just as the id of "Yes" does in the ordinary response case below.
  const int undefined = QuorvelSDK::QVSdkBaseResponse::GetUniqueIdForUndefined();
  // Built with value 0, since the operand arrives with its unit on the next line. The form must
  // also be marked as a timer's, or it would differ from what the row reads back.
  ExpressionFromGUI timer = parameter("Clock", 883, 3, 0);
  timer.ApplyAppropriateTimeUnitTranslation("seconds", 2);
  timer.MarkFormForTimerFeature503();
  ExpressionFromGUI undefinedResponse = parameter("Answer", 883, 0, undefined);
  undefinedResponse.referenceId = undefined;
  ExpressionFromGUI response = parameter("Answer", 883, 1, yes);
  response.referenceId = yes;
  // Compares one text parameter with another: "Words" is the left side and "Name", the operand, is
  // stored by name. 2104 is the type number the fixture gives its text parameters.
  ExpressionFromGUI textParameter = withText(parameter("Words", 882, 0, 0), 882, "Name");
  textParameter.referenceId = 2104;
  // The function goes into detailCode and the membership test into the option string, so
  // notContains = true gives "|collmem=F|". Both have to survive the round trip although only the
  // operator and the number are checked on the page.
  auto collection = [](int function, bool notContains, int op, int value) {
    ExpressionFromGUI form = Criterion(4, 1, op, value);
    form.parameterName = "Pool";
    form.detailCode = function;
    form.optionString = notContains ? "|collmem=F|" : "|collmem=T|";
    return form;
  };
  // The one case joined with "or"; without it the link's label would be tested in its default
  // state only.
  ExpressionFromGUI orJoined = Criterion(1, 2019, 3, 700);
  orJoined.joinedWithAnd = false;

  // `what` names the case in a failure message. The presentation count appears twice because the
  // same left side is stored as 2015 in context 4 and as 2013 in context 3.
  const struct {
    const char* what;
    int context;
    ExpressionFromGUI form;
    const char* leftSide;
    const char* firstChoice;
    const char* field;
  } cases[] = {
      {"always", 4, ExpressionFromGUI(), "Always", "<none>", "<none>"},
      {"time in block", 4, timed(2010, 2, 5, "seconds"), "Time since start of block", ">", "5"},
      {"time in experiment", 3, timed(2011, 3, 300, "milliseconds"), "Time since start of experiment", "<", "300"},
      {"last response", 4, Criterion(1, 2017, 1, no), "Last participant response", "is not", "<none>"},
      {"participant name", 4, withText(Criterion(1, 2018, 4, 0), -1, "Ann"), "Participant name", "contains",
       "Ann"},
      {"reaction time, or", 4, orJoined, "Trial's reaction time", "<", "700"},
      {"presentations in trial rules", 4, Criterion(1, 2015, 2, 3), "Number of times this trial has been presented",
       ">", "3"},
      {"presentations in trial criteria", 3, Criterion(1, 2013, 0, 2),
       "Number of times this trial has been presented", "=", "2"},
      {"trials in block", 2, inBlock(2301, 0, 4), "Number of trials presented in block", "=", "4"},
      {"percentage in block", 1, inBlock(2302, 2, 50), "Percentage of trials presented in block", ">", "50"},
      {"average RT in block", 2, inBlock(2303, 3, 900), "Average RT of trials presented in this block", "<", "900"},
      {"typed text fixed", 4, withText(Criterion(1, 2020, 6, 0), 884, "yes"), "Last text typed by participant",
       "begins with", "yes"},
      {"typed text against a parameter", 4, withText(Criterion(1, 2020, 1, 0), 882, "Words"),
       "Last text typed by participant", "is not equal to", "<none>"},
      {"previous trial's tag", 4, tag(0, -5432), "Tag \"Colour\"", "is set to", "<none>"},
      {"plain tag", 4, tag(1, red), "Tag \"Colour\"", "is not set to", "<none>"},
      {"first level", 4, level(0, 3302), "Level \"Side\"", "is", "<none>"},
      {"last level", 4, level(1, 3303), "Level \"Side\"", "is not", "<none>"},
      {"fixed level", 3, level(0, 1), "Level \"Side\"", "is", "<none>"},
      {"counter", 4, parameter("Score", 883, 3, 4), "Parameter \"Score\"", "<", "4"},
      {"timer", 4, timer, "Parameter \"Clock\"", "<", "2"},
      {"text parameter", 4, withText(parameter("Words", 884, 7, 0), 884, "z"), "Parameter \"Words\"", "ends with",
       "z"},
      {"text parameter against a parameter", 4, textParameter, "Parameter \"Words\"", "is equal to", "<none>"},
      {"response parameter, undefined response", 4, undefinedResponse, "Parameter \"Answer\"", "is", "<none>"},
      {"response parameter", 4, response, "Parameter \"Answer\"", "is not", "<none>"},
      {"collection", 4, collection(2, false, 0, 3), "Collection \"Pool\"", "=", "3"},
      {"collection membership", 3, collection(6, true, 2, 0), "Collection \"Pool\"", ">", "0"},
  };
  // A new row for each case, so nothing left over from an earlier form can make a later one pass.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RuleComponentRowPanel* row = NewRow(c.context, false);
    row->PlaceFormStateOntoGUI(c.form);
    EXPECT_EQ(ReadCriterion(row), c.form);
    EXPECT_EQ(LeftSide(row), c.leftSide);
    EXPECT_EQ(FirstChoice(row), c.firstChoice);
    EXPECT_EQ(Field(row), c.field);
    EXPECT_EQ(Text(row->GetConjunctionLink()->GetLabel()), c.form.joinedWithAnd ? "and" : "or");
  }
  // Placing is no edit of the user's.
  EXPECT_EQ(manager.changes, 0);
}

// The counterpart for action rows. Several entries share an action code and differ only in detail
// or parameter type, so the row has to look at these together to find its left side.
TEST_F(RuleRowTest, ActionsGoOntoTheRowAndComeBackUnchanged) {
  const int colour = Id(QVElementType_TagSet, "Colour"), green = Id(QVElementType_Tag, "Green");
  const int side = Id(QVElementType_TrialVariable, "Side");
  auto targeted = [](OrderFormForActionCreation form, int target, int second = -1, int amount = 1) {
    // Sets both targets and the amount at once. The level cases use the amount as well: 2 for the
    // second level, -3344 for the random one.
    form.targetId = target;
    form.secondTargetId = second;
    form.amount = amount;
    return form;
  };
  // The action code decides how the text is read. With 2013 "hi" is the text itself and shows in
  // the field; with 2017 "Name" is a parameter to read from, and the page has no field.
  auto operand = [](OrderFormForActionCreation form, const char* text, int amount = 1) {
    form.textOperand = text;
    form.amount = amount;
    return form;
  };
  // The mark is part of the form that is compared, so a timer action without it would not match
  // the one read back.
  auto timer = [](int detail) {
    OrderFormForActionCreation form = Action(2013, detail, 2101, "Clock");
    form.MarkFormForTimerFeature503();
    return form;
  };
  OrderFormForActionCreation background = Action(2013, 1001);
  background.colour = wxColour(0x11, 0x22, 0x33);

  // Code 2013 with detail 5 is "Reset parameter" for type 0 but "Clear collection" for type 2201.
  // Details 3018 to 3021 all show "Set trial level", so only the level shown on the page can tell
  // them apart when the row is read back.
  const struct {
    const char* what;
    int context;
    OrderFormForActionCreation form;
    const char* leftSide;
    const char* firstChoice;
    const char* field;
  } cases[] = {
      {"reset", 4, Action(2013, 5, 0, "Score"), "Reset parameter", "Score", "<none>"},
      {"store response", 4, Action(2013, 6, 2103, "Answer"), "Store participant's response", "Answer", "<none>"},
      {"store typed text", 5, Action(2013, 9, 2104, "Name"), "Store participant's typed text", "Name", "<none>"},
      {"set text", 4, operand(Action(2013, 1, 2104, "Words"), "hi"), "Set text parameter", "Words", "hi"},
      {"set text from a parameter", 4, operand(Action(2017, 1, 2104, "Words"), "Name"), "Set text parameter",
       "Words", "<none>"},
      {"append text", 5, operand(Action(2013, 7, 2104, "Name"), "!"), "Append to text parameter", "Name", "!"},
      {"set counter", 4, operand(Action(2013, 2, 2102, "Score"), "", 5), "Set counter value", "Score", "5"},
      {"increment counter", 4, operand(Action(2013, 3, 2102, "Score"), "", 2), "Increment counter", "Score", "2"},
      {"decrement counter by a parameter", 4, operand(Action(2017, 4, 2102, "Score"), "Score"), "Decrement counter",
       "Score", "<none>"},
      {"random number", 4, Action(2013, 8, 2102, "Score"), "Assign random number (to counter)", "Score", "<none>"},
      {"start timer", 4, timer(11), "Start timer", "Clock", "<none>"},
      {"pause timer", 5, timer(12), "Pause timer", "Clock", "<none>"},
      {"clear collection", 4, Action(2013, 5, 2201, "Pool"), "Clear collection", "Pool", "<none>"},
      {"add trial to collection", 4, Action(2013, 10, 2201, "Pool"), "Add trial to collection", "Pool", "<none>"},
      {"clear built-in collection", 2, Action(2012), "Clear built-in trials collection", "<none>", "<none>"},
      {"exit experiment", 4, Action(2001), "Exit experiment", "<none>", "<none>"},
      {"exit block", 4, Action(2122), "Exit block", "<none>", "<none>"},
      {"previous block", 2, Action(2121), "Go back to previous block", "<none>", "<none>"},
      {"present block", 2, targeted(Action(2002), Id(QVElementType_Block, "B2")), "Present block", "B2", "<none>"},
      {"present event", 5, targeted(Action(2003), Id(QVElementType_Event, "E2")), "Present event", "E2", "<none>"},
      {"repeat block", 2, Action(2009), "Repeat current block", "<none>", "<none>"},
      {"repeat trial", 4, Action(2010), "Repeat trial", "<none>", "<none>"},
      {"skip next trial", 4, Action(2008), "Skip next trial", "<none>", "<none>"},
      {"restart trial", 5, Action(2004, 0), "Restart trial", "<none>", "<none>"},
      {"skip remaining events", 5, Action(2004, 2), "Skip remaining events in trial", "<none>", "<none>"},
      {"next level", 4, targeted(Action(2016, 3016), side), "Move to next trial level", "Side", "<none>"},
      {"previous level", 4, targeted(Action(2016, 3017), side), "Move to previous trial level", "Side", "<none>"},
      {"first level", 4, targeted(Action(2016, 3018), side), "Set trial level", "Side", "<none>"},
      {"last level", 4, targeted(Action(2016, 3019), side), "Set trial level", "Side", "<none>"},
      {"random level", 4, targeted(Action(2016, 3020), side, -1, -3344), "Set trial level", "Side", "<none>"},
      {"chosen level", 4, targeted(Action(2016, 3021), side, -1, 2), "Set trial level", "Side", "<none>"},
      {"background", 4, background, "Change background color", "<none>", "<none>"},
      {"trial's tag", 5, targeted(Action(2007), colour, green), "Set trial's tag", "Colour", "<none>"},
      {"tag on all trials", 4, targeted(Action(2011), colour, green), "Set tag on all trials in block", "Colour",
       "<none>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RuleComponentRowPanel* row = NewRow(c.context, true);
    row->PlaceFormStateOntoGUI(c.form);
    EXPECT_EQ(ReadAction(row), c.form);
    EXPECT_EQ(LeftSide(row), c.leftSide);
    EXPECT_EQ(FirstChoice(row), c.firstChoice);
    EXPECT_EQ(Field(row), c.field);
  }
  // The loop's rows share one manager, so a single check covers all the placements.
  EXPECT_EQ(manager.changes, 0);
}

// The user's steps are the same in both contexts and only the stored code differs: 2015 in context
// 4, 2013 in context 3. Picking "<" has to give operator 3 in both.
TEST_F(RuleRowTest, PresentationCountIsEncodedByContext) {
  for (const auto& [context, code] : {std::pair{4, 2015}, std::pair{3, 2013}}) {
    SCOPED_TRACE(context);
    RuleComponentRowPanel* row = NewRow(context, false);
    Pick(row, {"Number of times this trial has been presented"});
    auto* operators = Named<wxChoice>(Page(row), "rule_rhs_choice1");
    // Stops here if the page lacks the control, before the null pointer is used.
    ASSERT_TRUE(operators);
    testkit::ChooseEntry(operators, "<");
    testkit::TypeInto(Named<wxTextCtrl>(Page(row), "rule_rhs_field1"), "7");
    const ExpressionFromGUI form = ReadCriterion(row);
    EXPECT_EQ(form.leftSideKind, 1);
    EXPECT_EQ(form.leftSideCode, code);
    EXPECT_EQ(form.operatorCode, 3);
    EXPECT_EQ(form.value, 7);
  }
  // Only more than zero is required, because a pick and typed keys may each report a change and
  // their number is not what is tested.
  EXPECT_GT(manager.changes, 0);
}

TEST_F(RuleRowTest, NumberFieldsStoreNumbersOnly) {
  RuleComponentRowPanel* row = NewRow(4, false);
  Pick(row, {"Trial's reaction time"});
  // Whole values set at once: each key typed would be a value of its own.
  auto* field = Named<wxTextCtrl>(Page(row), "rule_rhs_field1");
  ASSERT_TRUE(field);
  // SetValue sends a text event as typing does, so the row takes 30 as its first number, which the
  // cases below rely on.
  field->SetValue("30");
  const struct {
    const char* typed;
    const char* stored;
    bool logged;
  } cases[] = {
      {"12a", "30", true}, {" 42 ", "42", false}, {"-", "30", false}, {"", "30", false}, {"-8", "-8", false}};
  // The cases run on one field and their order matters. After " 42 " has stored 42, "-" and ""
  // store 30 again: a field without a number falls back to the first number typed, not to the
  // latest one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A recorder for each case, so the error logged for "12a" is not counted against the cases
    // after it.
    testkit::LogRecorder log;
    field->SetValue(c.typed);
    EXPECT_EQ(Text(row->GetRecord().fieldText), c.stored);
    EXPECT_EQ(log.Has(wxLOG_Error, "Non-numeric value found in number entry field."), c.logged);
    // The control keeps what was typed even when it is refused: "12a" stays visible while the
    // record holds 30.
    EXPECT_EQ(Text(field->GetValue()), c.typed);
  }
  // The first number typed stays the default.
  EXPECT_EQ(Text(row->GetRecord().defaultText), "30");
}

// The toggle's label names what a pick would do, not the present state. While the row compares
// with a fixed value it reads "Compare to Parameter", and the other way round.
TEST_F(RuleRowTest, GearMenuSwitchesBetweenFixedValueAndParameter) {
  RuleComponentRowPanel* row = NewRow(4, false);
  Pick(row, {"Last text typed by participant"});
  EXPECT_EQ(Kind(row), 5);
  const int toggle = row->GetOperandToggleMenuId();
  // -999 is the id the row gives when the menu has no such entry.
  ASSERT_NE(toggle, -999);
  DropdownButton* gear = row->GetGearButton();
  EXPECT_EQ(Text(gear->FindItemById(toggle)->GetItemLabelText()), "Compare to Parameter");
  Gear(row, "Compare to Parameter");
  // The id is asked for again after each switch instead of reusing `toggle`, so the test does not
  // depend on the entry keeping its id.
  EXPECT_EQ(Text(gear->FindItemById(row->GetOperandToggleMenuId())->GetItemLabelText()), "Compare to Fixed Value");
  // Record, page and stored form have to switch together: operand kind 882, page 0 and detailCode
  // 882. Otherwise the row would show one kind of comparison and save another.
  EXPECT_EQ(row->GetRecord().operandKind, 882);
  EXPECT_EQ(Kind(row), 0);
  EXPECT_EQ(ReadCriterion(row).detailCode, 882);
  Gear(row, "Compare to Fixed Value");
  EXPECT_EQ(Text(gear->FindItemById(row->GetOperandToggleMenuId())->GetItemLabelText()), "Compare to Parameter");
  EXPECT_EQ(row->GetRecord().operandKind, 881);
  EXPECT_EQ(Kind(row), 5);

  // The other entries go to the row manager; a pick the menu never had is reported.
  Gear(row, "Add Criterion");
  Gear(row, "Duplicate");
  Gear(row, "Delete");
  EXPECT_EQ(manager.calls, (std::vector<std::string>{"insert", "duplicate", "remove"}));
  testkit::LogRecorder log;
  ArrivingGearPick(row, 17999);
  EXPECT_TRUE(log.Has(wxLOG_Error, "Row drop-down button produced a command id that we do not recognize."));

  // A plain left-hand choice has no toggle; the placeholder itself changes nothing.
  Pick(row, {"Participant name"});
  // Without the toggle only adding, duplicating and deleting are left.
  EXPECT_EQ(gear->GetMenu()->GetMenuItemCount(), 3u);
  Pick(row, {"Trial's tag set", "Colour"});
  EXPECT_EQ(LeftSide(row), "Tag \"Colour\"");
  // Earlier picks have already raised the count, so the check compares with this value, not with
  // zero.
  const int changes = manager.changes;
  Pick(row, {"Tag \"Colour\""});
  EXPECT_EQ(LeftSide(row), "Tag \"Colour\"");
  EXPECT_EQ(Kind(row), 6);
  EXPECT_EQ(manager.changes, changes);
}

// A criterion row can join with "and" or "or", and the form has to follow the link's label. An
// action row stays at "and" whatever reaches it.
TEST_F(RuleRowTest, ConjunctionOfCriteriaAndActions) {
  RuleComponentRowPanel* criterion = NewRow(4, false);
  EXPECT_EQ(criterion->GetLeadingBook()->GetSelection(), 0);
  rulerowinput::ClickConjunction(criterion);
  EXPECT_EQ(Text(criterion->GetConjunctionLink()->GetLabel()), "or");
  EXPECT_FALSE(ReadCriterion(criterion).joinedWithAnd);
  rulerowinput::ClickConjunction(criterion);
  EXPECT_EQ(Text(criterion->GetConjunctionLink()->GetLabel()), "and");
  EXPECT_TRUE(ReadCriterion(criterion).joinedWithAnd);

  RuleComponentRowPanel* action = NewRow(4, true);
  // Page 2 of the leading book carries the fixed label of action rows; page 0 carries the link of
  // criterion rows. The three calls that follow each try to change the label or the page, and none
  // may succeed.
  EXPECT_EQ(action->GetLeadingBook()->GetSelection(), 2);
  action->UpdateLeadingLabel();
  ArrivingLinkClick(action);
  action->UpdateLeadingLabelToOr();
  EXPECT_EQ(Text(action->GetActionsLabel()->GetLabel()), "and");
  EXPECT_EQ(Text(action->GetConjunctionLink()->GetLabel()), "and");
  EXPECT_EQ(action->GetLeadingBook()->GetSelection(), 2);
}

// A new row's start depends on whether it is a criterion or an action and, for criteria, on
// whether the manager calls it the first. Choosing these defaults must not be reported as an edit.
TEST_F(RuleRowTest, NewRowsStartFromTheirDefaults) {
  manager.firstRow = true;
  RuleComponentRowPanel* first = NewRow(4, false);
  EXPECT_EQ(LeftSide(first), "Always");
  ExpressionFromGUI form;
  first->FillDefaultExpressionForm(form);
  EXPECT_EQ(form.leftSideKind, 801);
  manager.firstRow = false;
  RuleComponentRowPanel* later = NewRow(4, false);
  EXPECT_EQ(LeftSide(later), "Time since start of block");
  EXPECT_EQ(Kind(later), 3);
  RuleComponentRowPanel* action = NewRow(5, true);
  EXPECT_EQ(LeftSide(action), "Reset parameter");
  EXPECT_EQ(Kind(action), 8);
  EXPECT_EQ(manager.changes, 0);
  // The default action takes what the row's page holds.
  Pick(action, {"Set counter value"});
  testkit::TypeInto(Named<wxTextCtrl>(Page(action), "rule_rhs_field1"), "5");
  // The default action stays a reset even though "Set counter value" was picked. Its detail 5 is
  // the reset's and has nothing to do with the 5 typed; only the parameter "Score" and the amount
  // 5 come from the page.
  OrderFormForActionCreation defaults;
  action->FillDefaultActionForm(defaults);
  EXPECT_EQ(defaults.actionCode, 2013);
  EXPECT_EQ(defaults.actionDetail, 5);
  EXPECT_EQ(Text(defaults.parameterName), "Score");
  EXPECT_EQ(defaults.amount, 5);
}

TEST_F(RuleRowTest, CollectionSheetOpensAfterTheUsersPickOnly) {
  RuleComponentRowPanel* row = NewRow(4, false);
  // Has to exist before the pick, so that it is there to answer the sheet when it opens.
  SheetRecorder sheets;
  // Taken before the pick, so the time measured is never shorter than the sheet's real delay.
  const auto picked = std::chrono::steady_clock::now();
  Pick(row, {"Parameter", "Pool"});
  EXPECT_EQ(LeftSide(row), "Collection \"Pool\"");
  EXPECT_EQ(Kind(row), 30);
  // The sheet opens from the event loop some time after the pick, so events have to run here. The
  // assertion also guards the access to the first dialog below.
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return !sheets.Dialogs().empty(); }, std::chrono::seconds(3)));
  EXPECT_GE(std::chrono::steady_clock::now() - picked, std::chrono::milliseconds(250));
  EXPECT_EQ(sheets.Dialogs()[0].className, "SheetDialogCollectionExpression");

  RuleComponentRowPanel* loaded = NewRow(4, false);
  ExpressionFromGUI form = Criterion(4, 1, 0, 3);
  form.parameterName = "Pool";
  form.detailCode = 2;
  form.optionString = "|collmem=T|";
  loaded->PlaceFormStateOntoGUI(form);
  EXPECT_EQ(Kind(loaded), 30);
  // More than twice the 250 milliseconds a pick has to wait at least, so a sheet started by
  // loading would have had time to appear. The count must still be the one from the user's pick.
  testkit::PumpEvents(std::chrono::milliseconds(600));
  EXPECT_EQ(sheets.Dialogs().size(), 1u);
}

// A form without a matching display must not be lost by opening and saving a rule. The row shows
// message page 28 and gives the form back as it was, until a pick replaces it.
TEST_F(RuleRowTest, FormsTheRowCannotShowAreKeptUntilReplaced) {
  RuleComponentRowPanel* action = NewRow(4, true);
  // Code 2122 without a target shows as "Exit block" in the action cases; the target 5 is what
  // makes this form impossible to show.
  OrderFormForActionCreation exitOther = Action(2122);
  exitOther.targetId = 5;
  {
    testkit::LogRecorder log;
    action->PlaceFormStateOntoGUI(exitOther);
    EXPECT_TRUE(log.Has(wxLOG_Error, "Unable to display the stored action using the current GUI."));
  }
  EXPECT_EQ(Kind(action), 28);
  EXPECT_EQ(Text(action->GetRightSideBook()->ExistingPage<28>()->m_message->GetLabel()),
            "Unable to display the stored action using the current GUI.");
  EXPECT_EQ(ReadAction(action), exitOther);
  // Read a second time on purpose: reading must not use up the kept form.
  EXPECT_EQ(ReadAction(action), exitOther);
  Pick(action, {"Exit experiment"});
  EXPECT_EQ(ReadAction(action).actionCode, 2001);
  EXPECT_EQ(Kind(action), 1);

  RuleComponentRowPanel* criterion = NewRow(4, false);
  const ExpressionFromGUI stored = Criterion(1, 14095, 2, 9);
  {
    testkit::LogRecorder log;
    criterion->PlaceFormStateOntoGUI(stored);
    EXPECT_TRUE(log.Has(wxLOG_Error, "Unable to display the stored criterion using the current GUI."));
  }
  EXPECT_EQ(Kind(criterion), 28);
  EXPECT_EQ(ReadCriterion(criterion), stored);
  // Placing and reading add nothing to the count, even for forms that cannot be shown.
  EXPECT_EQ(manager.changes, 1);  // the pick of "Exit experiment"
}

TEST_F(RuleRowTest, StoredReferencesStayUntilTheUserPicks) {
  // A tag that no longer exists: the page shows its first item, the form keeps the tag.
  RuleComponentRowPanel* tagRow = NewRow(4, false);
  ExpressionFromGUI deletedTag = Criterion(1, 2016, 0, Id(QVElementType_TagSet, "Colour"));
  deletedTag.referenceId = 999;
  tagRow->PlaceFormStateOntoGUI(deletedTag);
  EXPECT_EQ(LeftSide(tagRow), "Tag \"Colour\"");
  // Checked on its own before the whole form, so a failure names the field at stake.
  EXPECT_EQ(ReadCriterion(tagRow).referenceId, 999);
  EXPECT_EQ(ReadCriterion(tagRow), deletedTag);

  // "Last level" stays symbolic until a level is picked.
  RuleComponentRowPanel* levelRow = NewRow(4, true);
  OrderFormForActionCreation last = Action(2016, 3019);
  last.targetId = Id(QVElementType_TrialVariable, "Side");
  levelRow->PlaceFormStateOntoGUI(last);
  EXPECT_EQ(ReadAction(levelRow).actionDetail, 3019);
  auto* levels = Named<wxChoice>(Page(levelRow), "rule_rhs_choice2");
  ASSERT_TRUE(levels);
  // Detail 3019 appears as a concrete level, the third of a, b and c, while the form keeps the
  // symbolic code.
  EXPECT_EQ(Text(levels->GetStringSelection()), "Level 3 (c)");
  // A pick turns the symbolic level into a fixed one: detail 3021 with the position 2 as amount.
  testkit::ChooseEntry(levels, "Level 2 (b)");
  EXPECT_EQ(ReadAction(levelRow).actionDetail, 3021);
  EXPECT_EQ(ReadAction(levelRow).amount, 2);
  // The first entry stands for the random level, detail 3020. Its text is taken from the list, so
  // the test does not depend on the wording.
  testkit::ChooseEntry(levels, levels->GetString(0));
  EXPECT_EQ(ReadAction(levelRow).actionDetail, 3020);
}

TEST_F(RuleRowTest, ALockedRowCannotBeEdited) {
  // Locked before the row is made, so the row meets the lock from its first set-up on.
  experiment->SetLocked(true, "Published");
  RuleComponentRowPanel* row = NewRow(4, false);
  ExpressionFromGUI stored = Criterion(1, 2020, 6, 0);
  stored.detailCode = 884;
  stored.textOperand = "yes";
  row->PlaceFormStateOntoGUI(stored);
  EXPECT_EQ(LeftSide(row), "Last text typed by participant");
  // Asks for the row to be enabled; the experiment's lock has to win over this call.
  row->SetRowDisabled(false);
  EXPECT_FALSE(row->GetLeftSideMenu()->IsEnabled());
  EXPECT_FALSE(row->GetGearButton()->IsEnabled());
  EXPECT_FALSE(row->GetConjunctionLink()->IsEnabled());
  EXPECT_FALSE(Named<wxTextCtrl>(Page(row), "rule_rhs_field1")->IsEnabled());

  ArrivingPick(row, 13096);
  ArrivingGearPick(row, row->GetOperandToggleMenuId());
  ArrivingGearPick(row, row->GetAddMenuId());
  ArrivingLinkClick(row);
  // SetValue works on a disabled field and still sends its text event, so the row itself has to
  // ignore it. The form read at the end must hold "yes", not "no".
  Named<wxTextCtrl>(Page(row), "rule_rhs_field1")->SetValue("no");
  EXPECT_EQ(LeftSide(row), "Last text typed by participant");
  EXPECT_EQ(Text(row->GetConjunctionLink()->GetLabel()), "and");
  EXPECT_EQ(Kind(row), 5);
  EXPECT_TRUE(manager.calls.empty());
  EXPECT_EQ(manager.changes, 0);
  EXPECT_EQ(ReadCriterion(row), stored);
}

// Makes the row directly, since NewRow would initialize it at once. Until InitializeForExperiment
// is called, placing a form, setting an experiment and refilling the menu must leave the row empty
// and cause no failure.
TEST_F(RuleRowTest, RowsWaitForTheirExperiment) {
  auto* row = new RuleComponentRowPanel(&manager, 4, false, frame);
  const ExpressionFromGUI form = Criterion(1, 2019, 3, 700);
  row->PlaceFormStateOntoGUI(form);
  row->SetExperiment(experiment.get());
  row->RefillLeftHandSideMenu();
  EXPECT_EQ(LeftSide(row), "");
  EXPECT_EQ(Text(row->GetRecord().fieldText), "");
  EXPECT_EQ(row->GetAddMenuId(), -999);
  // The controls and their ids exist from construction on; only their contents wait for the
  // experiment.
  EXPECT_EQ(row->GetLeftSideMenu()->GetId(), 10105);
  EXPECT_EQ(Text(row->GetLeftSideMenu()->GetName()), "ChoiceDropdownExtendedMenu");
  EXPECT_EQ(row->GetRightSideBook()->GetId(), 10106);
  EXPECT_EQ(row->GetGearButton()->GetId(), 10244);

  row->InitializeForExperiment(experiment.get());
  row->PlaceFormStateOntoGUI(form);
  EXPECT_EQ(LeftSide(row), "Trial's reaction time");
  // A second experiment replaces the menus; the row keeps what it shows.
  auto other = rulerowtest::LoadRowFixture();
  // Loaded from the same description, so the new experiment has what the row refers to. The second
  // initialization that follows must not reset the row to a default.
  row->SetExperiment(other.get());
  row->InitializeForExperiment(experiment.get());  // only once
  EXPECT_EQ(LeftSide(row), "Trial's reaction time");
  EXPECT_EQ(ReadCriterion(row), form);
}
