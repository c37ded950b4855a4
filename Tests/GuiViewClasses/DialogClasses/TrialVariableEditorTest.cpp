// The trial-variable editor opened through its launcher on a fixture
// experiment, driven through its controls and the value dialogs it opens;
// the experiment is checked afterwards.
#include "EditorTestSupport.h"

#include "GuiViewClasses/DialogClasses/QVEditColorValueDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditLocationValueDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditTrialVariableDlg.h"
#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "Kit/ProcessRunner.h"
#include "Kit/RealInput.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include "QVDocumentFormat.h"
#include "QVTrialVariable.h"

#include <QDataStream>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

using namespace Quorvel;
using namespace editortest;
using Halvorn::Var::Variable;

namespace {

using Dlg = QVEditTrialVariableDlg;

// Where (locations), Ink (colours) and Deadline (time limits), in this order.
const char* const kDescription = R"({"name": "Variables", "groups": [{"id": 1, "name": "Main Group", "blocks": ["B1"]}],
  "blocks": [{"name": "B1", "trials": ["T1"]}], "trials": [{"name": "T1", "events": ["E1"]}],
  "events": [{"name": "E1", "text": "Hello"}],
  "trial_variables": [
    {"name": "Where", "kind": 0, "levels": [{"name": "Centre", "x": 0, "y": 0}, {"name": "Right", "x": 300, "y": 0}],
     "order": 1},
    {"name": "Ink", "kind": 1, "levels": [{"name": "Red", "colour": "#ff0000"}]},
    {"name": "Deadline", "kind": 2, "levels": [250, 500, 1000], "order": 2, "save": true}]})";

// Builds the fixture once per process by running make-experiment on kDescription, with the input
// path and then the output path as arguments. Later calls return the same path, so tests must not
// write to that file.
const std::string& FixtureDocument() {
  // Declared before the document path and static like it, so the folder stays in place for as long
  // as tests may read from it.
  static testkit::TempFolder folder;
  static const std::string document = [] {
    testkit::WriteFile(folder.Sub("variables.json"), kDescription);
    testkit::ProcessOptions options;
    options.args = {folder.Sub("variables.json"), folder.Sub("Variables.qv6")};
    const testkit::ProcessResult made = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
    // An EXPECT, since an ASSERT returns void and cannot be used in a lambda that returns a
    // string.
    EXPECT_EQ(made.exitCode, 0) << made.err;
    return folder.Sub("Variables.qv6");
  }();
  return document;
}

// A level and a variable of a type this program does not know.
class OddLevel : public Halvorn::Var::SingleLevel {
 public:
  // The same id as OddVariable, and not that of a variable type the editor has a values page for.
  int GetTypeId() const override { return 2002; }
  OddLevel* Clone() const override { return new OddLevel(*this); }
  wxString GetValueAsText() const override { return "odd"; }

 protected:
  // Levels of this type carry no value, so any two count as equal in value. In the same way
  // nothing is written to a stream and nothing read back, which keeps the two in step.
  bool SameValue(const SingleLevel&) const override { return true; }
  void WriteValue(QDataStream&) const override {}
  void ReadValue(QDataStream&) override {}
};

// Stands in for a variable whose type the editor cannot edit. Its levels are OddLevel whatever
// index is asked for.
class OddVariable : public Variable {
 public:
  OddVariable() : Variable("Odd") {}
  int GetTypeId() const override { return 2002; }
  Halvorn::Var::SingleLevel* CreateLevel(int) const override { return new OddLevel; }
  Variable* Clone() const override { return new OddVariable(*this); }
};

// Runs the driver of each dialog that opens, in order, inside its modal loop;
// message boxes are answered with OK and noted.
class Drivers {
 public:
  using Driver = std::function<void(wxDialog*)>;
  // The recorder calls this function for each dialog about to be shown modally. A returned button
  // id answers the dialog at once; wxID_NONE lets it run its own modal loop, in which the queued
  // driver then works it.
  Drivers()
      : m_recorder([this](wxDialog* dialog) {
          if (dynamic_cast<wxMessageDialogBase*>(dialog)) return static_cast<int>(wxID_OK);
          // A dialog nobody expected is cancelled and reported, because it would otherwise wait
          // for a user for ever.
          if (m_queue.empty()) {
            ADD_FAILURE() << "no driver for " << dialog->GetTitle();
            return static_cast<int>(wxID_CANCEL);
          }
          // Taken off the queue before it runs, so a driver can queue another one for a dialog it
          // is about to open, and that one is then next in line.
          Driver drive = m_queue.front();
          m_queue.pop_front();
          // Posted rather than called, since the modal loop has not started yet; the loop runs it
          // among its first pending events.
          dialog->CallAfter([dialog, drive] {
            drive(dialog);
            // A driver that returns early, for instance through a failed ASSERT, leaves the dialog
            // open. Ending the loop here turns that into a failure instead of a hang.
            if (dialog->IsModal()) {
              ADD_FAILURE() << "still open after its driver: " << dialog->GetTitle();
              dialog->EndModal(wxID_ABORT);
            }
          });
          return static_cast<int>(wxID_NONE);
        }) {}
  void Then(Driver drive) { m_queue.push_back(std::move(drive)); }
  std::vector<std::string> Messages() const { return m_recorder.Messages(); }
  // True once each queued driver has been taken for a dialog, which shows that all the expected
  // dialogs opened.
  bool AllRan() const { return m_queue.empty(); }

 private:
  // Declared before the recorder and so destroyed after it, because the recorder's callback uses
  // the queue.
  std::deque<Driver> m_queue;
  testkit::ModalDialogRecorder m_recorder;
};

// Searches below the given parent only, which matters where several pages use the same ids. A
// failure to find the control is recorded and gives null.
template <class Control>
Control* Find(wxWindow* parent, int id) {
  auto* control = dynamic_cast<Control*>(parent->FindWindow(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}

// Clicks the box unless it shows that state already.
void Tick(wxCheckBox* box, bool on) {
  ASSERT_NE(box, nullptr);
  // A click toggles the box, so clicking one that already shows the wanted state would undo it.
  if (box->GetValue() == on) return;
  testkit::ClickMark(box);
  // The click arrives as an event, so the new state is there only after events have run.
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return box->GetValue() == on; }));
}

// Found by window name rather than by id. Null if the dialog has no such text control, without a
// failure being recorded here.
wxTextCtrl* Notes(wxDialog* dialog) {
  return dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("edit_notes", dialog));
}

// wxWidgets normally sends its update events when idle. They are sent here at once, so that the
// answer reflects what was just typed or selected.
bool Enabled(wxDialog* dialog, wxWindow* control) {
  dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return control->IsEnabled();
}

// One values page of the editor: its list and the buttons beside it, on the
// "Levels" tab, brought forward as a user would before using them.
struct LevelsPage {
  LevelsPage(wxDialog* dialog, int pageId) : dialog(dialog), page(Find<wxWindow>(dialog, pageId)) {
    // The tab comes forward before anything on it is used, as the last editor may have left
    // another page remembered.
    ShowPage(Find<wxNotebook>(dialog, Dlg::ID_NOTEBOOK), Dlg::Page_Levels);
    // Searched below the page, not the dialog, since the locations page and the colours page give
    // their lists and buttons the same ids.
    list = Find<QVSimpleListView>(page, Dlg::ID_LEVELS_LIST);
  }
  wxWindow* Button(int id) const { return Find<wxWindow>(page, id); }
  void Click(int id) const { Press(Button(id)); }
  bool CanClick(int id) const { return Enabled(dialog, Button(id)); }
  // The list is filled on the page's first idle event.
  std::vector<wxString> Rows() const {
    // An empty list never meets the condition, so for one the full half second passes and the
    // result is empty. A test that expects no rows relies on this.
    testkit::RunEventsUntil([&] { return list->GetCount() > 0; }, std::chrono::milliseconds(500));
    std::vector<wxString> rows;
    for (int row = 0; row < list->GetCount(); ++row) rows.push_back(list->GetItemText(row));
    return rows;
  }
  // Sets the selection directly, without mouse input; the buttons follow at the next CanClick,
  // which refreshes their state.
  void Select(int row) const { list->SetSelection(row); }
  // None of the three is owned, and they are valid only while the dialog exists, so a LevelsPage
  // belongs inside a driver.
  wxDialog* dialog;
  wxWindow* page;
  QVSimpleListView* list;
};

// Fills the location dialog's fields and presses OK.
Drivers::Driver EnterLocation(const wxString& name, const wxString& x, const wxString& y) {
  // Captures by copy, because the driver runs long after this function has returned and its
  // arguments are gone.
  return [=](wxDialog* dialog) {
    // On a wrong dialog the driver stops here and leaves it open; Drivers then reports it and
    // closes it.
    ASSERT_NE(dynamic_cast<QVEditLocationValueDlg*>(dialog), nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Enter New Location");
    Find<wxTextCtrl>(dialog, QVEditLocationValueDlg::ID_NAME)->SetValue(name);
    Find<wxTextCtrl>(dialog, QVEditLocationValueDlg::ID_X)->SetValue(x);
    Find<wxTextCtrl>(dialog, QVEditLocationValueDlg::ID_Y)->SetValue(y);
    Press(dialog->FindWindow(wxID_OK));
  };
}

// Gives each test a freshly read fixture experiment, an owner list to launch from and an empty
// queue of drivers. A test queues its drivers, calls Launch, which returns when the editor has
// closed, and then examines the experiment.
class TrialVariableEditor : public testing::Test {
 protected:
  TrialVariableEditor() {
    InitXrcResources();
    QVDocumentFormat::Read(experiment, QString::fromStdString(FixtureDocument()));
    // Cleared after reading, so that IsModified later tells only of changes made through the
    // editor.
    experiment.Modify(false);
  }

  // The index follows the fixture's order: 0 is Where, 1 is Ink, 2 is Deadline, and a newly added
  // variable is 3. The element is looked up on each call, so the result is current after an edit.
  QVTrialVariable* Stored(int index) {
    return static_cast<QVTrialVariable*>(experiment.GetElementsOfType(QVElementType_TrialVariable)->GetAt(index));
  }
  // Opens the editor on the row (-1: a new variable of the kind).
  bool Launch(int row, int kind) {
    // The list is filled from the experiment each time, so a second launch in one test sees what
    // the first one stored. The result is true when the editor committed and false after Cancel or
    // on a locked experiment.
    owner.Fill(experiment, QVElementType_TrialVariable, row);
    return LaunchTrialVariableEditor(nullptr, &experiment, owner.list, row == -1, false, kind);
  }
  // For variables with integer levels only, as the cast is unchecked; in the fixture that is
  // Deadline.
  static std::vector<int> Numbers(const QVTrialVariable* variable) {
    std::vector<int> numbers;
    for (const Halvorn::Var::SingleLevel* level : variable->GetVariable()->GetValueList())
      numbers.push_back(static_cast<const Halvorn::Var::IntSingleLevel*>(level)->GetValue());
    return numbers;
  }

  // Members are destroyed in reverse order, so the experiment outlasts the owner list that was
  // filled from it.
  QVExperiment experiment;
  OwnerFrame owner;
  Drivers drivers;
};

}  // namespace

// The notebook page is remembered for the whole process, so this test must
// be the binary's first to see the first opening.
TEST_F(TrialVariableEditor, OpensOnThePageThePreviousEditorShowedLast) {
  std::vector<int> openedOn;
  auto openShowAndClose = [&](int show, int button) {
    drivers.Then([&, show, button](wxDialog* dialog) {
      auto* tabs = Find<wxNotebook>(dialog, Dlg::ID_NOTEBOOK);
      // Read before the page is changed, so it records where this opening started.
      openedOn.push_back(tabs->GetSelection());
      tabs->SetSelection(show);
      // Lets the page change be handled before the dialog closes.
      testkit::PumpEvents(std::chrono::milliseconds(100));
      Press(dialog->FindWindow(button));
    });
    Launch(0, 0);
  };
  // The first opening starts on Levels and leaves Options showing, the second starts on Options
  // and leaves Level Selection, and the third starts there. One closes with Cancel and one with
  // OK, so both ways of closing remember the page.
  openShowAndClose(Dlg::Page_Options, wxID_CANCEL);
  openShowAndClose(Dlg::Page_LevelSelection, wxID_OK);
  openShowAndClose(Dlg::Page_Levels, wxID_CANCEL);
  EXPECT_EQ(openedOn, (std::vector<int>{Dlg::Page_Levels, Dlg::Page_Options, Dlg::Page_LevelSelection}));
}

// A stored variable opens on its own kind whatever kind the caller passed.
TEST_F(TrialVariableEditor, OpensOnTheStoredKind) {
  drivers.Then([&](wxDialog* dialog) {
    EXPECT_EQ(Find<wxStaticText>(dialog, Dlg::ID_KIND_LABEL)->GetLabel(), "Location on the Screen");
    auto* values = Find<wxChoicebook>(dialog, Dlg::ID_VALUES_BOOK);
    EXPECT_EQ(values->GetPageText(values->GetSelection()), "Locations");
    EXPECT_EQ(LevelsPage(dialog, Dlg::ID_LOCATIONS_PAGE).Rows(), (std::vector<wxString>{"Centre", "Right"}));
    EXPECT_EQ(Find<wxChoice>(dialog, Dlg::ID_ORDER)->GetStringSelection(), "Random with no replacement");
    Press(dialog->FindWindow(wxID_CANCEL));
  });
  // Row 0 is a location variable, but kind 2, a time limit, is passed: the stored kind must win.
  // The second launch does the reverse, with the time limit in row 2 and kind 0.
  EXPECT_FALSE(Launch(0, 2));
  drivers.Then([&](wxDialog* dialog) {
    EXPECT_EQ(Find<wxStaticText>(dialog, Dlg::ID_KIND_LABEL)->GetLabel(), "Time Limit");
    auto* values = Find<wxChoicebook>(dialog, Dlg::ID_VALUES_BOOK);
    EXPECT_EQ(values->GetPageText(values->GetSelection()), "Numbers");
    // The stored levels 250, 500 and 1000 appear as one text, joined by commas without blanks.
    EXPECT_EQ(Find<wxTextCtrl>(dialog, Dlg::ID_NUMBERS_TEXT)->GetValue(), "250,500,1000");
    EXPECT_TRUE(Find<wxCheckBox>(dialog, Dlg::ID_SAVE_TO_DATA)->GetValue());
    Press(dialog->FindWindow(wxID_CANCEL));
  });
  EXPECT_FALSE(Launch(2, 0));
  EXPECT_TRUE(drivers.AllRan());
}

// A location added through the value dialog appends a row; editing it shows
// its coordinates and refuses the other levels' names; OK stores it.
TEST_F(TrialVariableEditor, AddsAndEditsALocationThroughTheValueDialog) {
  drivers.Then([&](wxDialog* dialog) {
    LevelsPage page(dialog, Dlg::ID_LOCATIONS_PAGE);
    ASSERT_EQ(page.Rows().size(), 2u);
    // Queued before the click that opens the value dialog; otherwise Drivers would find the queue
    // empty, report a failure and cancel the dialog.
    drivers.Then(EnterLocation("Left", "-300", "0"));
    page.Click(Dlg::ID_LEVEL_NEW);
    EXPECT_EQ(page.Rows(), (std::vector<wxString>{"Centre", "Right", "Left"}));
    EXPECT_EQ(page.list->GetSelection(), 2);

    drivers.Then([&](wxDialog* location) {
      auto* name = Find<wxTextCtrl>(location, QVEditLocationValueDlg::ID_NAME);
      EXPECT_EQ(name->GetValue(), "Left");
      EXPECT_EQ(Find<wxTextCtrl>(location, QVEditLocationValueDlg::ID_X)->GetValue(), "-300");
      EXPECT_EQ(Find<wxTextCtrl>(location, QVEditLocationValueDlg::ID_Y)->GetValue(), "0");
      wxWindow* ok = location->FindWindow(wxID_OK);
      // Each of the other levels' names turns OK off, while the level's own name "Left" turns it
      // on again.
      for (const char* taken : {"Centre", "Right"}) {
        name->SetValue(taken);
        EXPECT_FALSE(Enabled(location, ok)) << taken;
      }
      name->SetValue("Left");
      EXPECT_TRUE(Enabled(location, ok));
      // The lowest value a 32-bit int can hold, which must survive the way from text to stored
      // coordinate.
      Find<wxTextCtrl>(location, QVEditLocationValueDlg::ID_Y)->SetValue("-2147483648");
      Press(ok);
    });
    page.Click(Dlg::ID_LEVEL_EDIT);
    EXPECT_EQ(page.Rows(), (std::vector<wxString>{"Centre", "Right", "Left"}));
    // The editor already lists three locations, but the variable still has two, since OK has not
    // been pressed.
    EXPECT_EQ(Stored(0)->GetLevelNames().size(), 2u);
    Press(dialog->FindWindow(wxID_OK));
  });
  EXPECT_TRUE(Launch(0, 0));
  EXPECT_TRUE(drivers.AllRan());
  const auto& levels = Stored(0)->GetVariable()->GetValueList();
  ASSERT_EQ(levels.size(), 3u);
  const auto* left = static_cast<const Halvorn::Var::LocationSingleLevel*>(levels[2]);
  EXPECT_EQ(left->GetName(), "Left");
  EXPECT_EQ(left->GetX(), -300);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would give a wider type.
  EXPECT_EQ(left->GetY(), -2147483647 - 1);
  EXPECT_TRUE(experiment.IsModified());
}

// New, Delete, Up and Down change the editor's levels only; the variable
// takes them on OK. Up on the first row and Down on the last do nothing.
TEST_F(TrialVariableEditor, ListButtonsChangeTheVariableOnOkOnly) {
  drivers.Then([&](wxDialog* dialog) {
    LevelsPage page(dialog, Dlg::ID_LOCATIONS_PAGE);
    ASSERT_EQ(page.Rows(), (std::vector<wxString>{"Centre", "Right"}));
    page.Select(0);
    EXPECT_FALSE(page.CanClick(Dlg::ID_LEVEL_UP));
    EXPECT_TRUE(page.CanClick(Dlg::ID_LEVEL_DOWN));
    page.Click(Dlg::ID_LEVEL_DOWN);
    EXPECT_EQ(page.Rows(), (std::vector<wxString>{"Right", "Centre"}));
    // The selection follows the moved row, so pressing a button repeatedly keeps moving the same
    // level.
    EXPECT_EQ(page.list->GetSelection(), 1);
    EXPECT_FALSE(page.CanClick(Dlg::ID_LEVEL_DOWN));
    // Up gives Centre, Right with row 0 selected, and Down gives Right, Centre again with row 1
    // selected. The pair shows that both buttons act on the selection that the move before left.
    page.Click(Dlg::ID_LEVEL_UP);
    page.Click(Dlg::ID_LEVEL_DOWN);
    drivers.Then(EnterLocation("Top", "0", "-200"));
    page.Click(Dlg::ID_LEVEL_NEW);
    EXPECT_EQ(page.Rows(), (std::vector<wxString>{"Right", "Centre", "Top"}));
    page.Select(0);
    page.Click(Dlg::ID_LEVEL_DELETE);
    EXPECT_EQ(page.Rows(), (std::vector<wxString>{"Centre", "Top"}));
    // Deleting the first of three rows keeps row 0 selected, which now holds the next level.
    EXPECT_EQ(page.list->GetSelection(), 0);
    page.Select(1);
    page.Click(Dlg::ID_LEVEL_DELETE);
    // Deleting the last row leaves no row at that index, so the selection moves back to the new
    // last row, here 0.
    EXPECT_EQ(page.list->GetSelection(), 0);
    // With nothing selected there is no level to edit or delete, so both buttons must be off.
    page.list->SetSelection(-1);
    EXPECT_FALSE(page.CanClick(Dlg::ID_LEVEL_EDIT));
    EXPECT_FALSE(page.CanClick(Dlg::ID_LEVEL_DELETE));
    // Nothing reaches the variable before OK.
    EXPECT_EQ(Stored(0)->GetLevelNames(), (std::vector<wxString>{"Centre", "Right"}));
    Press(dialog->FindWindow(wxID_OK));
  });
  EXPECT_TRUE(Launch(0, 0));
  // Of the levels Right, Centre and Top, the first and the last were deleted, so OK stores just
  // Centre.
  EXPECT_EQ(Stored(0)->GetLevelNames(), (std::vector<wxString>{"Centre"}));
}

// A new colour variable named with a tab, one colour, manual order and the
// data file ticked; OK stays off until there is a name.
TEST_F(TrialVariableEditor, CommitsANewColourVariable) {
  drivers.Then([&](wxDialog* dialog) {
    EXPECT_EQ(Find<wxStaticText>(dialog, Dlg::ID_KIND_LABEL)->GetLabel(), "Color");
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    EXPECT_FALSE(Enabled(dialog, ok));
    // A name of blanks counts as no name, so OK stays off.
    NameField(dialog)->SetValue("   ");
    EXPECT_FALSE(Enabled(dialog, ok));
    // The tab is accepted while typing but stored as a blank: the element, the list row and the
    // inner variable must all read "Warm Ink".
    NameField(dialog)->SetValue("Warm\tInk");
    EXPECT_TRUE(Enabled(dialog, ok));

    LevelsPage page(dialog, Dlg::ID_COLOURS_PAGE);
    EXPECT_TRUE(page.Rows().empty());
    drivers.Then([](wxDialog* colour) {
      ASSERT_NE(dynamic_cast<QVEditColorValueDlg*>(colour), nullptr);
      EXPECT_EQ(colour->GetTitle(), "Dialog");
      testkit::TypeInto(Find<wxTextCtrl>(colour, QVEditColorValueDlg::ID_NAME), "Amber");
      Find<wxColourPickerCtrl>(colour, QVEditColorValueDlg::ID_COLOUR)->SetColour(wxColour(255, 191, 0));
      Press(colour->FindWindow(wxID_OK));
    });
    page.Click(Dlg::ID_LEVEL_NEW);
    EXPECT_EQ(page.Rows(), (std::vector<wxString>{"Amber"}));
    ShowPage(Find<wxNotebook>(dialog, Dlg::ID_NOTEBOOK), Dlg::Page_LevelSelection);
    testkit::ChooseEntry(Find<wxChoice>(dialog, Dlg::ID_ORDER), "Manual");
    auto* book = Find<wxChoicebook>(dialog, Dlg::ID_LEVEL_SELECTION_BOOK);
    // Choosing an order also brings forward the page with that order's settings.
    EXPECT_EQ(book->GetPageText(book->GetSelection()), "Manual");
    ShowPage(Find<wxNotebook>(dialog, Dlg::ID_NOTEBOOK), Dlg::Page_Options);
    Tick(Find<wxCheckBox>(dialog, Dlg::ID_SAVE_TO_DATA), true);
    Press(ok);
  });
  EXPECT_TRUE(Launch(-1, 1));
  ASSERT_EQ(experiment.GetElementsOfType(QVElementType_TrialVariable)->GetCount(), 4);
  // The fixture has three variables and the new one is appended, so it is at index 3.
  QVTrialVariable* made = Stored(3);
  EXPECT_EQ(made->GetName(), "Warm Ink");
  EXPECT_EQ(owner.list->GetItemText(3), "Warm Ink");
  Variable* variable = made->GetVariable();
  EXPECT_EQ(variable->GetTypeId(), 2006);
  EXPECT_EQ(variable->GetName(), "Warm Ink");
  // Order 3 is manual. The manual page was not touched, so its defaults are stored: scope 1 with
  // the flag off.
  EXPECT_EQ(variable->GetLevelSelectionOrder(), 3);
  EXPECT_EQ(variable->GetLevelSelectionScope(), 1);
  EXPECT_FALSE(variable->GetLevelSelectionFlag());
  EXPECT_TRUE(made->GetSaveToDataFlag());
  ASSERT_EQ(variable->GetLevelCount(), 1);
  const auto* amber = static_cast<const Halvorn::Var::ColorSingleLevel*>(variable->GetValueList()[0]);
  EXPECT_EQ(amber->GetName(), "Amber");
  EXPECT_EQ(amber->GetColour(), wxColour(255, 191, 0));
}

// Editing a colour passes the other names as taken and may keep its own; a
// cancelled value dialog changes nothing.
TEST_F(TrialVariableEditor, EditedColourMayKeepItsName) {
  drivers.Then([&](wxDialog* dialog) {
    LevelsPage page(dialog, Dlg::ID_COLOURS_PAGE);
    ASSERT_EQ(page.Rows(), (std::vector<wxString>{"Red"}));
    // A new value may not take the name; names compare case-sensitively.
    drivers.Then([](wxDialog* colour) {
      auto* name = Find<wxTextCtrl>(colour, QVEditColorValueDlg::ID_NAME);
      // The dialog for a new value treats all existing names as taken, so "Red" is refused; "red"
      // differs in case and is accepted. The dialog is then cancelled, which must leave the list
      // with one row.
      testkit::TypeInto(name, "Red");
      EXPECT_FALSE(Enabled(colour, colour->FindWindow(wxID_OK)));
      testkit::TypeInto(name, "red");
      EXPECT_TRUE(Enabled(colour, colour->FindWindow(wxID_OK)));
      Press(colour->FindWindow(wxID_CANCEL));
    });
    page.Click(Dlg::ID_LEVEL_NEW);
    EXPECT_EQ(page.Rows(), (std::vector<wxString>{"Red"}));
    drivers.Then([](wxDialog* colour) {
      auto* name = Find<wxTextCtrl>(colour, QVEditColorValueDlg::ID_NAME);
      // The name is left as it is and OK works, so the level being edited is not counted among the
      // names taken.
      EXPECT_EQ(name->GetValue(), "Red");
      EXPECT_EQ(Find<wxColourPickerCtrl>(colour, QVEditColorValueDlg::ID_COLOUR)->GetColour(), wxColour(255, 0, 0));
      Find<wxColourPickerCtrl>(colour, QVEditColorValueDlg::ID_COLOUR)->SetColour(wxColour(200, 0, 0));
      Press(colour->FindWindow(wxID_OK));
    });
    page.Select(0);
    page.Click(Dlg::ID_LEVEL_EDIT);
    Press(dialog->FindWindow(wxID_OK));
  });
  EXPECT_TRUE(Launch(1, 1));
  const auto& levels = Stored(1)->GetVariable()->GetValueList();
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(static_cast<const Halvorn::Var::ColorSingleLevel*>(levels[0])->GetColour(), wxColour(200, 0, 0));
}

// A time limit that is not a whole number keeps the editor open on "Levels"
// with a message naming it, and stores nothing; then line breaks separate
// values like commas.
TEST_F(TrialVariableEditor, RefusesATimeLimitThatIsNotAWholeNumber) {
  drivers.Then([&](wxDialog* dialog) {
    auto* text = Find<wxTextCtrl>(dialog, Dlg::ID_NUMBERS_TEXT);
    auto* tabs = Find<wxNotebook>(dialog, Dlg::ID_NOTEBOOK);
    // The first text fails at "abc". The second is a whole number, but one more than the largest
    // 32-bit int, 2147483647, and is refused in the same way.
    for (const char* typed : {"10, abc, 30", "10,2147483648"}) {
      text->SetValue(typed);
      // Moves off Levels first, so that finding Levels in front afterwards shows the refusal
      // brought it back.
      tabs->SetSelection(Dlg::Page_Options);
      Press(dialog->FindWindow(wxID_OK));
      // The message box has been answered by now, and the editor must still be in its modal loop
      // for the next attempt.
      EXPECT_TRUE(dialog->IsModal());
      EXPECT_EQ(tabs->GetSelection(), Dlg::Page_Levels);
    }
    EXPECT_EQ(Numbers(Stored(2)), (std::vector<int>{250, 500, 1000}));
    // The line break separates the two values, and the comma at the end adds no third one. The
    // result is 10 and the lowest int.
    text->SetValue("10\n-2147483648,");
    Press(dialog->FindWindow(wxID_OK));
  });
  EXPECT_TRUE(Launch(2, 2));
  const std::vector<std::string> messages = drivers.Messages();
  // One message for each refused text, so the third OK raised none.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("\"abc\""), std::string::npos) << messages[0];
  EXPECT_NE(messages[1].find("\"2147483648\""), std::string::npos) << messages[1];
  EXPECT_EQ(Numbers(Stored(2)), (std::vector<int>{10, -2147483647 - 1}));
  // Editing the values leaves the fixture's order of 2 in place.
  EXPECT_EQ(Stored(2)->GetVariable()->GetLevelSelectionOrder(), 2);
}

// Cancel after changing values, order and description leaves the variable.
TEST_F(TrialVariableEditor, CancelLeavesTheVariableAsItWas) {
  // A copy of its own, because the stored variable could be changed or replaced while the editor
  // is open.
  const std::unique_ptr<Variable> before(Stored(2)->GetVariable()->Clone());
  drivers.Then([&](wxDialog* dialog) {
    ShowPage(Find<wxNotebook>(dialog, Dlg::ID_NOTEBOOK), Dlg::Page_Levels);
    testkit::TypeInto(Find<wxTextCtrl>(dialog, Dlg::ID_NUMBERS_TEXT), "1,2");
    ShowPage(Find<wxNotebook>(dialog, Dlg::ID_NOTEBOOK), Dlg::Page_LevelSelection);
    testkit::ChooseEntry(Find<wxChoice>(dialog, Dlg::ID_ORDER), "Manual");
    ShowPage(Find<wxNotebook>(dialog, Dlg::ID_NOTEBOOK), Dlg::Page_Options);
    testkit::TypeInto(Notes(dialog), "Changed");
    // The fixture has this box ticked, so unticking it is a real change that Cancel has to drop.
    Tick(Find<wxCheckBox>(dialog, Dlg::ID_SAVE_TO_DATA), false);
    Press(dialog->FindWindow(wxID_CANCEL));
  });
  EXPECT_FALSE(Launch(2, 2));
  EXPECT_TRUE(*Stored(2)->GetVariable() == *before);
  EXPECT_EQ(Stored(2)->GetNotes(), "");
  EXPECT_TRUE(Stored(2)->GetSaveToDataFlag());
  EXPECT_FALSE(experiment.IsModified());
}

// A variable of a type without a values page opens on the caller's kind with
// its levels and level selection shown but not editable; OK writes the name,
// description and data-file option and keeps the rest as stored.
TEST_F(TrialVariableEditor, KeepsAVariableOfAnUnknownType) {
  // Takes the place of Ink's colour variable in row 1. The settings given here are the ones that
  // must still be there after OK.
  auto* odd = new OddVariable;
  odd->AddLevel(new OddLevel);
  odd->SetLevelSelectionOrder(2);
  odd->SetLevelSelectionScope(0);
  odd->SetLevelSelectionFlag(false);
  Stored(1)->SetVariable(odd, true);
  drivers.Then([&](wxDialog* dialog) {
    // The type gives the editor no kind, so it shows kind 2 as passed to Launch, although the row
    // held a colour before.
    EXPECT_EQ(Find<wxStaticText>(dialog, Dlg::ID_KIND_LABEL)->GetLabel(), "Time Limit");
    auto* tabs = Find<wxNotebook>(dialog, Dlg::ID_NOTEBOOK);
    EXPECT_FALSE(tabs->GetPage(Dlg::Page_Levels)->IsEnabled());
    EXPECT_FALSE(tabs->GetPage(Dlg::Page_LevelSelection)->IsEnabled());
    EXPECT_TRUE(tabs->GetPage(Dlg::Page_Options)->IsEnabled());
    testkit::TypeInto(NameField(dialog), "Odd one");
    ShowPage(Find<wxNotebook>(dialog, Dlg::ID_NOTEBOOK), Dlg::Page_Options);
    testkit::TypeInto(Notes(dialog), "Kept");
    Tick(Find<wxCheckBox>(dialog, Dlg::ID_SAVE_TO_DATA), true);
    Press(dialog->FindWindow(wxID_OK));
  });
  EXPECT_TRUE(Launch(1, 2));
  QVTrialVariable* kept = Stored(1);
  EXPECT_EQ(kept->GetName(), "Odd one");
  EXPECT_EQ(kept->GetNotes(), "Kept");
  EXPECT_TRUE(kept->GetSaveToDataFlag());
  Variable* variable = kept->GetVariable();
  // Still the odd type: OK has not put a variable of the shown kind, Time Limit, in its place.
  EXPECT_EQ(variable->GetTypeId(), 2002);
  EXPECT_EQ(variable->GetLevelCount(), 1);
  EXPECT_EQ(variable->GetLevelSelectionOrder(), 2);
  EXPECT_EQ(variable->GetLevelSelectionScope(), 0);
  EXPECT_FALSE(variable->GetLevelSelectionFlag());
}

// Only the panel of the chosen order is saved; the others' settings shown
// are not written.
TEST_F(TrialVariableEditor, SavesOnlyThePanelOfTheChosenOrder) {
  // Where is stored with order 1; scope 4 makes its panel show "Each trial" together with
  // "Randomize again".
  Stored(0)->GetVariable()->SetLevelSelectionScope(4);
  drivers.Then([&](wxDialog* dialog) {
    // The order panels share control ids, 10011 for one, so each control is looked up inside its
    // own panel.
    auto* random = Find<wxWindow>(dialog, Dlg::ID_RANDOM_NO_REPLACEMENT);
    EXPECT_EQ(Find<wxChoice>(random, 10011)->GetStringSelection(), "Each trial");
    EXPECT_EQ(Find<wxChoice>(random, 10176)->GetStringSelection(), "Randomize again");
    ShowPage(Find<wxNotebook>(dialog, Dlg::ID_NOTEBOOK), Dlg::Page_LevelSelection);
    // Changes the random panel first and then switches to another order. If this panel were saved
    // too, the order or the scope would not end up as the sequential page has them.
    testkit::ChooseEntry(Find<wxChoice>(random, 10011), "Each block");
    testkit::ChooseEntry(Find<wxChoice>(dialog, Dlg::ID_ORDER), "Sequential");
    auto* sequential = Find<wxWindow>(dialog, Dlg::ID_SEQUENTIAL);
    // The first entry, which stands for scope 0. With the box unticked, the sequential page saves
    // order 0, scope 0 and flag false.
    testkit::ChooseEntry(Find<wxChoice>(sequential, 10011), "A new group (between subjects)");
    Tick(Find<wxCheckBox>(sequential, 10175), false);
    Press(dialog->FindWindow(wxID_OK));
  });
  EXPECT_TRUE(Launch(0, 0));
  Variable* variable = Stored(0)->GetVariable();
  EXPECT_EQ(variable->GetLevelSelectionOrder(), 0);
  EXPECT_EQ(variable->GetLevelSelectionScope(), 0);
  EXPECT_FALSE(variable->GetLevelSelectionFlag());
}

// The editor as the class registry makes it, and the owner-list insertion
// that does not select.
TEST_F(TrialVariableEditor, RegisteredClassAndInsertionWithoutSelecting) {
  std::unique_ptr<wxObject> made(wxCreateDynamicObject("QVEditTrialVariableDlg"));
  EXPECT_NE(dynamic_cast<QVEditTrialVariableDlg*>(made.get()), nullptr);

  owner.Fill(experiment, QVElementType_TrialVariable, 2);
  // Built directly and never shown, so no driver is needed; only its insertion into the owner list
  // is used.
  auto* dialog = new QVEditTrialVariableDlg(nullptr, &experiment, owner.list, true, false, 2, 10095,
                                            "Edit Trial Variable", wxDefaultPosition, wxDefaultSize,
                                            wxDEFAULT_DIALOG_STYLE);
  QVTrialVariable extra(&experiment, QVTrialVariable::Kind_TimeLimit);
  extra.SetName("Extra");
  // Inserts before row 1 and returns the row used. The row's user data is the element's address,
  // which ties the list to the experiment's elements.
  EXPECT_EQ(dialog->AppendNewElementToList(1, &extra), 1);
  EXPECT_EQ(owner.list->GetItemText(1), "Extra");
  EXPECT_EQ(owner.list->GetUserData(1), reinterpret_cast<wxUIntPtr>(&extra));
  // An index of -1 appends. The list had three rows and got one more above, so the new row is 4.
  EXPECT_EQ(dialog->AppendNewElementToList(-1, &extra), 4);
  EXPECT_EQ(owner.list->GetItemText(4), "Extra");
  // Neither insertion may select its row, whether in the middle or at the end.
  EXPECT_FALSE(owner.list->IsSelected(1));
  EXPECT_FALSE(owner.list->IsSelected(4));
  // The dialog was never run modally, so nothing else closes it; wxWidgets deletes a top-level
  // window once pending events are done.
  dialog->Destroy();
}

// On a locked experiment the name and every page are disabled and OK
// commits nothing.
TEST_F(TrialVariableEditor, LockedExperimentIsShownOnly) {
  experiment.SetLocked(true, "Locked for the run.");
  // Copied after locking and before the editor opens, to compare the whole variable at the end.
  const std::unique_ptr<Variable> before(Stored(2)->GetVariable()->Clone());
  drivers.Then([&](wxDialog* dialog) {
    EXPECT_FALSE(NameField(dialog)->IsEnabled());
    auto* tabs = Find<wxNotebook>(dialog, Dlg::ID_NOTEBOOK);
    for (size_t page = 0; page < tabs->GetPageCount(); ++page) EXPECT_FALSE(tabs->GetPage(page)->IsEnabled()) << page;
    // Code can still set the text of a disabled control, so there is a changed value that OK would
    // store if the lock were ignored.
    Find<wxTextCtrl>(dialog, Dlg::ID_NUMBERS_TEXT)->SetValue("1");
    Press(dialog->FindWindow(wxID_OK));
  });
  // OK was pressed, yet the launcher reports that nothing was committed, and the experiment stays
  // unmodified.
  EXPECT_FALSE(Launch(2, 2));
  EXPECT_TRUE(*Stored(2)->GetVariable() == *before);
  EXPECT_FALSE(experiment.IsModified());
}
