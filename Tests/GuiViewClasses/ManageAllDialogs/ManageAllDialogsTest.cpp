// The dialogs that manage all tag sets, participant groups, stimulus lists
// and trial variables, driven through their buttons and menus on a small
// experiment; the model is checked afterwards.
#include "DialogDriver.h"

#include "GuiViewClasses/ListCtrlClasses/QVManageAllStimListsDlg.h"
#include "GuiViewClasses/ListCtrlClasses/QVManageAllTagSetsDlg.h"
#include "GuiViewClasses/ListCtrlClasses/QVManageAllTrialLevelsDlg.h"
#include "GuiViewClasses/ListCtrlClasses/QVParticipantGroupsDlg.h"
#include "UserInterface/CustomizedButtonControls/AugmentedListBox.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include "QVClipboard.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVSimpleListView.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVTrialVariable.h"

#include <wx/choice.h>
#include <wx/xrc/xmlres.h>

using namespace Quorvel;
using namespace managetest;

namespace {

// Appends a named element to the experiment's list for its own type; -1 means at the end, so the
// order of calls is the order of rows the tests expect. The returned pointer serves further setup,
// such as adding tags, and is not deleted by the tests.
template <class Element>
Element* Add(QVExperiment& experiment, const wxString& name) {
  auto* element = new Element(&experiment);
  element->SetName(name);
  experiment.GetElementsOfType(element->GetElementType())->InsertElement(element, -1);
  return element;
}

// Texts as the user sees them, which can differ from the model: a tag named "Crimson  " shows as
// "Crimson", and a stimulus list of unknown kind gets an error prefix. Names() below reads the
// model instead.
std::vector<wxString> Rows(QVSimpleListView* list) {
  std::vector<wxString> rows;
  for (int row = 0; row < list->GetCount(); ++row) rows.push_back(list->GetItemText(row));
  return rows;
}

std::vector<wxString> Names(QVExperiment& experiment, int type) {
  std::vector<wxString> names;
  for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(type)) names.push_back(element->GetName());
  return names;
}

// A list dialog shown modelessly, filled on its first idle event.
template <class Dialog>
struct Shown {
  // Takes a dialog made with new and destroys it at the end of the scope. The rows arrive with an
  // idle event, so construction waits for the first one; the experiment therefore needs at least
  // one element of the dialog's type, or the wait fails.
  explicit Shown(Dialog* d) : dialog(d) {
    dialog->Show();
    list = dynamic_cast<QVSimpleListView*>(dialog->FindWindow(XRCID("list")));
    // EXPECT rather than ASSERT, as googletest's fatal assertions return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(testkit::RunEventsUntil([&] { return list->GetCount() > 0; }));
  }
  // The pump lets the queued deletion happen here, while the experiment the dialog works on is
  // still alive. Tests must therefore declare the experiment before this object.
  ~Shown() {
    dialog->Destroy();
    testkit::PumpEvents(std::chrono::milliseconds(20));
  }
  // Works for the main list and for the list of values alike. What depends on the selection, such
  // as the tags of a set, is up to date only after the pump.
  void Select(QVSimpleListView* which, int row) {
    which->SetSelection(row);
    testkit::PumpEvents(std::chrono::milliseconds(20));
  }
  void Click(const char* name) { Press(dialog, XRCID(name)); }
  // Button states follow update-UI events that normally come in idle time. Sending them now,
  // through all children, makes the answer match the current selection.
  bool Enabled(const char* name) {
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return dialog->FindWindow(XRCID(name))->IsEnabled();
  }
  Dialog* dialog;
  QVSimpleListView* list;
};

// Two sets with three tags in all: "Colour" with Red and Green, "Size" with Big. The driver is the
// first member, so the XRC resources are loaded before a test builds its dialog, and it answers
// the modal dialogs for the whole test.
class TagSetsDialog : public testing::Test {
 protected:
  TagSetsDialog() {
    colour = Add<QVTagSet>(experiment, "Colour");
    colour->AddTag("Red", -1);
    colour->AddTag("Green", -1);
    Add<QVTagSet>(experiment, "Size")->AddTag("Big", -1);
    // Clears the flag after the setup, so that a later IsModified() tells what the dialog did.
    experiment.Modify(false);
  }
  QVSimpleListView* Values(wxDialog* dialog) {
    return dynamic_cast<QVSimpleListView*>(dialog->FindWindow(XRCID("ID_LISTVALS")));
  }
  DialogDriver driver;
  QVExperiment experiment;
  QVTagSet* colour;
};

}  // namespace

TEST_F(TagSetsDialog, ShowsTheSelectedSetsTagsAndClearsThemOnDeselection) {
  Shown<QVManageAllTagSetsDlg> shown(new QVManageAllTagSetsDlg(nullptr, &experiment));
  EXPECT_EQ(shown.dialog->GetTitle(), "Tag Sets");
  EXPECT_EQ(Rows(shown.list), (std::vector<wxString>{"Colour", "Size"}));
  // Nothing was clicked yet: the dialog opens with its first set selected, which other tests rely
  // on when they press a button straight away.
  EXPECT_EQ(Rows(Values(shown.dialog)), (std::vector<wxString>{"Red", "Green"}));
  EXPECT_TRUE(shown.Enabled("ID_VAL_NEW"));
  // A new tag needs only a selected set, whereas editing needs a selected tag.
  EXPECT_FALSE(shown.Enabled("ID_VAL_EDIT"));
  shown.Select(Values(shown.dialog), 0);
  EXPECT_TRUE(shown.Enabled("ID_VAL_DELETE"));
  // Takes the selection off row 0, which the Select helper cannot do as it only sets one.
  shown.list->Select(0, false);
  testkit::PumpEvents(std::chrono::milliseconds(20));
  EXPECT_EQ(Values(shown.dialog)->GetCount(), 0);
  EXPECT_FALSE(shown.Enabled("ID_VAL_NEW"));
}

// A confirmed new set is selected with one tag, named in the dialog that
// opens by itself; the document is marked modified.
TEST_F(TagSetsDialog, ANewSetGetsItsFirstTagNamed) {
  Shown<QVManageAllTagSetsDlg> shown(new QVManageAllTagSetsDlg(nullptr, &experiment));
  // One click on New opens two dialogs in turn: the set's editor takes "Shape" from this queue,
  // then the text entry for its first tag takes "Round" from the other.
  driver.editorNames = {"Shape"};
  driver.entries = {"Round"};
  shown.Click("ID_NEW");
  EXPECT_EQ(Names(experiment, QVElementType_TagSet), (std::vector<wxString>{"Colour", "Size", "Shape"}));
  auto* shape = static_cast<QVTagSet*>(experiment.GetElementsOfType(QVElementType_TagSet)->GetAt(2));
  ASSERT_EQ(shape->GetNumberOfUsedTags(), 1);
  EXPECT_EQ(shape->GetCollectionOfUsedTags_deprecated().GetElementAt(0)->GetName(), "Round");
  EXPECT_EQ(shown.list->GetSelection(), 2);
  EXPECT_EQ(Rows(Values(shown.dialog)), (std::vector<wxString>{"Round"}));
  EXPECT_TRUE(experiment.IsModified());

  // Cancelling the name keeps "Tag 1"; cancelling the editor adds nothing.
  driver.editorNames = {"Weight"};
  // "Round" has used up the text entries, so the driver cancels the tag's name dialog. The set is
  // kept all the same, with its default tag.
  shown.Click("ID_NEW");
  auto* weight = static_cast<QVTagSet*>(experiment.GetElementsOfType(QVElementType_TagSet)->GetAt(3));
  EXPECT_EQ(weight->GetCollectionOfUsedTags_deprecated().GetElementAt(0)->GetName(), "Tag 1");
  driver.editorAnswer = wxID_CANCEL;
  // Remembered so that the count can show that a cancelled editor is not followed by the dialog
  // for the tag's name. The sets stay at four: the two of the fixture, "Shape" and "Weight".
  const int entries = driver.textEntries;
  shown.Click("ID_NEW");
  EXPECT_EQ(experiment.GetElementsOfType(QVElementType_TagSet)->GetCount(), 4);
  EXPECT_EQ(driver.textEntries, entries);
}

TEST_F(TagSetsDialog, TagNamesMustHaveMoreThanBlanksAndShowWithoutTrailingOnes) {
  Shown<QVManageAllTagSetsDlg> shown(new QVManageAllTagSetsDlg(nullptr, &experiment));
  testkit::LogRecorder log;
  QVElement* red = colour->GetCollectionOfUsedTags_deprecated().GetElementAt(0);
  shown.Select(Values(shown.dialog), 0);
  driver.entries = {"   "};
  shown.Click("ID_VAL_EDIT");
  EXPECT_TRUE(log.Has(wxLOG_Message, "Sorry, a tag must have characters other than spaces in it."));
  EXPECT_EQ(red->GetName(), "Red");
  // A refused name must not leave the document marked, or the user would be asked to save nothing.
  EXPECT_FALSE(experiment.IsModified());

  driver.entries = {"Crimson  "};
  shown.Click("ID_VAL_EDIT");
  // Trailing blanks are cut for display only; the model keeps the name as it was typed.
  EXPECT_EQ(red->GetName(), "Crimson  ");
  EXPECT_EQ(Values(shown.dialog)->GetItemText(0), "Crimson");
  EXPECT_TRUE(experiment.IsModified());

  // Showing an unnamed tag names nothing in the model.
  red->SetName("");
  // The name was changed behind the dialog's back, so the other set is selected and then this one
  // again to have the rows built anew.
  shown.Select(shown.list, 1);
  shown.Select(shown.list, 0);
  EXPECT_EQ(Values(shown.dialog)->GetItemText(0), "(empty)");
  EXPECT_EQ(red->GetName(), "");
}

TEST_F(TagSetsDialog, NewTagsAreAddedAndMarkTheDocument) {
  Shown<QVManageAllTagSetsDlg> shown(new QVManageAllTagSetsDlg(nullptr, &experiment));
  testkit::LogRecorder log;
  // A single blank is refused as for editing, so the set still has its two tags.
  driver.entries = {" "};
  shown.Click("ID_VAL_NEW");
  EXPECT_EQ(colour->GetNumberOfUsedTags(), 2);
  driver.entries = {"Blue"};
  shown.Click("ID_VAL_NEW");
  EXPECT_EQ(Rows(Values(shown.dialog)), (std::vector<wxString>{"Red", "Green", "Blue"}));
  // Tags are also held in a list of the experiment across all sets: the three of the fixture plus
  // "Blue" make four.
  EXPECT_EQ(experiment.GetElementsOfType(QVElementType_Tag)->GetCount(), 4);
  EXPECT_TRUE(experiment.IsModified());
}

// The last tag of a set stays; a declined deletion changes nothing; an
// accepted one removes the tag from set and experiment.
TEST_F(TagSetsDialog, DeletingTagsKeepsOnePerSet) {
  Shown<QVManageAllTagSetsDlg> shown(new QVManageAllTagSetsDlg(nullptr, &experiment));
  testkit::LogRecorder log;
  // "Size" holds only "Big", so this deletion has to be refused although the driver would answer
  // Yes to any question.
  shown.Select(shown.list, 1);
  shown.Select(Values(shown.dialog), 0);
  shown.Click("ID_VAL_DELETE");
  EXPECT_TRUE(log.Has(wxLOG_Message, "Sorry, each tag set must contain at least one tag."));
  EXPECT_EQ(experiment.GetElementsOfType(QVElementType_Tag)->GetCount(), 3);

  shown.Select(shown.list, 0);
  shown.Select(Values(shown.dialog), 1);
  driver.messageAnswer = wxID_NO;
  shown.Click("ID_VAL_DELETE");
  EXPECT_EQ(colour->GetNumberOfUsedTags(), 2);
  // The declined tag stays selected, so the next click on Delete is about the same one, "Green".
  EXPECT_EQ(Values(shown.dialog)->GetSelection(), 1);
  driver.messageAnswer = wxID_YES;
  shown.Click("ID_VAL_DELETE");
  EXPECT_EQ(Rows(Values(shown.dialog)), (std::vector<wxString>{"Red"}));
  // The refused and the declined attempt left three tags; only "Green" is gone, from the set and
  // from the experiment's own list.
  EXPECT_EQ(experiment.GetElementsOfType(QVElementType_Tag)->GetCount(), 2);
}

TEST_F(TagSetsDialog, ALockedExperimentKeepsItsTagsAndSets) {
  experiment.SetLocked(true, "Locked for the run.");
  Shown<QVManageAllTagSetsDlg> shown(new QVManageAllTagSetsDlg(nullptr, &experiment));
  testkit::LogRecorder log;
  // An answer is queued although no dialog is expected: if one did open, a tag would be added and
  // the checks on the model would fail as well.
  driver.entries = {"Blue"};
  shown.Click("ID_VAL_NEW");
  shown.Select(Values(shown.dialog), 0);
  driver.entries = {"Crimson"};
  shown.Click("ID_VAL_EDIT");
  shown.Click("ID_NEW");
  // Both counters at zero show that the lock is checked before the user is asked for a name, not
  // after.
  EXPECT_EQ(driver.textEntries, 0);
  EXPECT_EQ(driver.editors, 0);
  EXPECT_TRUE(log.Has(wxLOG_Error, "Locked for the run."));
  EXPECT_EQ(Names(experiment, QVElementType_Tag), (std::vector<wxString>{"Red", "Green", "Big"}));
  EXPECT_EQ(experiment.GetElementsOfType(QVElementType_TagSet)->GetCount(), 2);
}

TEST_F(TagSetsDialog, DeletingASetTakesItsTags) {
  Shown<QVManageAllTagSetsDlg> shown(new QVManageAllTagSetsDlg(nullptr, &experiment));
  // Acts on "Colour", selected since opening, and the driver's default answer Yes confirms. "Size"
  // then moves up and is selected, so its tag fills the values list.
  shown.Click("ID_DELETE");
  EXPECT_EQ(Names(experiment, QVElementType_TagSet), (std::vector<wxString>{"Size"}));
  EXPECT_EQ(Names(experiment, QVElementType_Tag), (std::vector<wxString>{"Big"}));
  EXPECT_EQ(Rows(Values(shown.dialog)), (std::vector<wxString>{"Big"}));
}

TEST(GroupsDialog, NeverDeletesTheLastGroup) {
  // Declared first so that it outlives the dialog and has loaded the XRC resources before the
  // dialog is built.
  DialogDriver driver;
  QVExperiment experiment;
  Add<QVParticipantGroup>(experiment, "Main Group");
  Shown<QVParticipantGroupsDlg> shown(new QVParticipantGroupsDlg(nullptr, &experiment));
  EXPECT_EQ(shown.dialog->GetTitle(), "Participant Groups");
  EXPECT_EQ(shown.dialog->GetPersistenceName(), "QVElementsListEditDlg_Of_Type_9");
  shown.Click("ID_DELETE");
  // Just the one message: the refusal comes in place of a question whether to delete, not after
  // it.
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].title, "You cannot delete the last group.");
  EXPECT_EQ(driver.Dialogs()[0].message, "A Quorvel experiment needs at least one participant group.");
  EXPECT_EQ(experiment.GetElementsOfType(QVElementType_ParticipantGroup)->GetCount(), 1);

  // Reset so that the cancelled editor below can be shown to leave the document unmarked.
  experiment.Modify(false);
  driver.editorAnswer = wxID_CANCEL;
  shown.Click("ID_NEW");
  EXPECT_FALSE(experiment.IsModified());
  driver.editorAnswer = wxID_OK;
  driver.editorNames = {"Second Group"};
  shown.Click("ID_NEW");
  EXPECT_EQ(Rows(shown.list), (std::vector<wxString>{"Main Group", "Second Group"}));
  EXPECT_EQ(shown.list->GetSelection(), 1);
  EXPECT_TRUE(experiment.IsModified());
  // With two groups the same button deletes. The new group at row 1 was selected, and the
  // selection falls back to row 0.
  shown.Click("ID_DELETE");
  EXPECT_EQ(Names(experiment, QVElementType_ParticipantGroup), (std::vector<wxString>{"Main Group"}));
  EXPECT_EQ(shown.list->GetSelection(), 0);
}

namespace {

// Three stimulus lists, two of known kinds and "Old" with kind 999, which the dialog does not
// know. The dialog finds its controls by its own id constants rather than by XRC names, so the
// Shown helper is not used here.
struct StimListsDialog : testing::Test {
  StimListsDialog() {
    // An RSVP list (kind 341) is as valid as any other known kind.
    Add<QVStimList>(experiment, "Words")->SetFilePlugInID(341);
    auto* pictures = Add<QVStimList>(experiment, "Pictures");
    pictures->SetFilePlugInID(300);
    pictures->SetNotes("Faces and houses");
    Add<QVStimList>(experiment, "Old")->SetFilePlugInID(999);
    experiment.Modify(false);
    dialog = new QVManageAllStimListsDlg(nullptr, &experiment, wxID_ANY, "Stimulus Lists", wxDefaultPosition,
                                         wxDefaultSize, wxCAPTION | wxRESIZE_BORDER);
    dialog->Show();
    list = dynamic_cast<QVSimpleListView*>(dialog->FindWindow(QVManageAllStimListsDlg::ID_LIST));
    // Waits for all three rows, as tests select up to row 2 right after the start.
    EXPECT_TRUE(testkit::RunEventsUntil([&] { return list->GetCount() == 3; }));
  }
  ~StimListsDialog() override {
    dialog->Destroy();
    testkit::PumpEvents(std::chrono::milliseconds(20));
  }
  wxString Notes() {
    return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(QVManageAllStimListsDlg::ID_NOTES))->GetValue();
  }
  DialogDriver driver;
  QVExperiment experiment;
  QVManageAllStimListsDlg* dialog;
  QVSimpleListView* list;
};

}  // namespace

TEST_F(StimListsDialog, ListsEveryListMarkingUnknownKinds) {
  EXPECT_EQ(Rows(list), (std::vector<wxString>{"Words", "Pictures", "##~ERROR~## Old"}));
  list->SetSelection(1);
  testkit::PumpEvents(std::chrono::milliseconds(20));
  EXPECT_EQ(Notes(), "Faces and houses");
  testkit::LogRecorder log;
  list->SetSelection(2);
  Press(dialog, QVManageAllStimListsDlg::ID_EDIT);
  // A list of unknown kind is shown and can be selected, but Edit ends in a logged error before an
  // editor opens.
  EXPECT_EQ(driver.editors, 0);
  EXPECT_TRUE(log.Has(wxLOG_Error, "Unable to display stimulus list. Try updating Quorvel."));
}

// Each menu item creates a list of its kind at the end, selected.
TEST_F(StimListsDialog, CreatesListsByKindFromTheMenu) {
  struct Case {
    int menuId;
    int kind;
  };
  // Pairs each menu item with the kind it must create. The kinds do not follow the order of the
  // ids, so a changed menu needs its pair changed here.
  const Case cases[] = {{17015, 311}, {17016, 1000}, {17017, 320}, {17018, 300}, {17019, 340}, {17020, 330}};
  int count = 3;
  for (const Case& c : cases) {
    driver.editorNames = {wxString::Format("List %d", c.kind)};
    Choose(dialog, QVManageAllStimListsDlg::ID_NEW_LIST, c.menuId);
    ++count;
    QVElementsList* lists = experiment.GetElementsOfType(QVElementType_StimList);
    // Fatal, because the next line reads the element at count - 1. The count runs from 3 to 9 over
    // the six items.
    ASSERT_EQ(lists->GetCount(), count);
    EXPECT_EQ(static_cast<QVStimList*>(lists->GetAt(count - 1))->GetFilePlugInID(), c.kind);
    EXPECT_EQ(list->GetSelection(), count - 1);
  }
  EXPECT_TRUE(experiment.IsModified());
  auto* menu = dynamic_cast<DropdownButton*>(dialog->FindWindow(QVManageAllStimListsDlg::ID_NEW_LIST));
  ASSERT_NE(menu, nullptr);
  // The first item is only a heading: it is disabled, and the items below it are set off by
  // leading blanks in their labels.
  EXPECT_EQ(menu->FindItemById(17014)->GetItemLabel(), "Create a Stimulus List of Type:");
  EXPECT_FALSE(menu->FindItemById(17014)->IsEnabled());
  EXPECT_EQ(menu->FindItemById(17019)->GetItemLabel(), "   Self Paced Reading or RSVP");
}

TEST_F(StimListsDialog, EditsAndDeletesTheSelectedList) {
  list->SetSelection(0);
  driver.editorNames = {"Nouns"};
  Press(dialog, QVManageAllStimListsDlg::ID_EDIT);
  EXPECT_EQ(Names(experiment, QVElementType_StimList), (std::vector<wxString>{"Nouns", "Pictures", "Old"}));
  EXPECT_EQ(list->GetSelection(), 0);

  driver.messageAnswer = wxID_NO;
  Press(dialog, QVManageAllStimListsDlg::ID_DELETE);
  EXPECT_EQ(experiment.GetElementsOfType(QVElementType_StimList)->GetCount(), 3);
  // Row 2 is "Old", so a list of unknown kind can be deleted although it cannot be edited. As it
  // was the last row, the selection moves up to row 1, "Pictures".
  list->SetSelection(2);
  driver.messageAnswer = wxID_YES;
  Press(dialog, QVManageAllStimListsDlg::ID_DELETE);
  EXPECT_EQ(Rows(list), (std::vector<wxString>{"Nouns", "Pictures"}));
  // The row that takes the deleted one's place shows its own notes.
  EXPECT_EQ(list->GetSelection(), 1);
  EXPECT_EQ(Notes(), "Faces and houses");
}

namespace {

// Opening is a separate step, not part of the constructor, so that a test can first add variables
// or lock the experiment and see how the dialog starts with them. Open() does not wait for rows,
// since the list may rightly be empty.
struct TrialVariablesDialog : testing::Test {
  void Open() {
    dialog = new QVManageAllTrialLevelsDlg(nullptr, &experiment, wxID_ANY, "Trial Variables");
    dialog->Show();
    testkit::PumpEvents(std::chrono::milliseconds(20));
    list = dynamic_cast<AugmentedListBox*>(dialog->FindWindow(QVManageAllTrialLevelsDlg::ID_LIST));
    pages = dynamic_cast<wxChoicebook*>(dialog->FindWindow(QVManageAllTrialLevelsDlg::ID_PAGES));
  }
  ~TrialVariablesDialog() override {
    // Null if the test ended before Open().
    if (dialog) dialog->Destroy();
    testkit::PumpEvents(std::chrono::milliseconds(20));
    // The clipboard is shared by the whole process, so a copy made by one test would otherwise
    // still be there in the next.
    QVClipboard::GetRef().Clear();
  }
  // Needs at least one variable, since with an empty list the index would be -1. New variables go
  // to the end, so this is the one just created.
  int KindOfLast() {
    QVElementsList* variables = experiment.GetElementsOfType(QVElementType_TrialVariable);
    return static_cast<QVTrialVariable*>(variables->GetAt(variables->GetCount() - 1))->GetKind();
  }
  DialogDriver driver;
  QVExperiment experiment;
  QVManageAllTrialLevelsDlg* dialog = nullptr;
  AugmentedListBox* list = nullptr;
  wxChoicebook* pages = nullptr;
};

}  // namespace

// With no variable the introduction shows; creating one switches to the list
// with it selected; deleting the last one returns to the introduction.
TEST_F(TrialVariablesDialog, PageFollowsWhetherThereAreVariables) {
  Open();
  EXPECT_EQ(pages->GetSelection(), 0);
  auto* kind = dynamic_cast<wxChoice*>(dialog->FindWindow(QVManageAllTrialLevelsDlg::ID_KIND_CHOICE));
  EXPECT_EQ(kind->GetStringSelection(), "Location");
  // The position in the choice is the kind that gets created: entry 1 gives kind 1.
  kind->SetSelection(1);
  driver.editorNames = {"Ink"};
  Press(dialog, QVManageAllTrialLevelsDlg::ID_CREATE);
  EXPECT_EQ(KindOfLast(), 1);
  EXPECT_EQ(pages->GetSelection(), 1);
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_TRUE(experiment.IsModified());

  Press(dialog, QVManageAllTrialLevelsDlg::ID_DELETE);
  EXPECT_TRUE(experiment.GetElementsOfType(QVElementType_TrialVariable)->IsEmpty());
  EXPECT_EQ(pages->GetSelection(), 0);
}

TEST_F(TrialVariablesDialog, IconsAndMenuCreateTheirKinds) {
  Open();
  // The icon opens the editor first, and cancelling it must leave no variable behind.
  driver.editorAnswer = wxID_CANCEL;
  Press(dialog, QVManageAllTrialLevelsDlg::ID_CREATE_LOCATION);
  EXPECT_TRUE(experiment.GetElementsOfType(QVElementType_TrialVariable)->IsEmpty());
  driver.editorAnswer = wxID_OK;
  driver.editorNames = {"Deadline"};
  Press(dialog, QVManageAllTrialLevelsDlg::ID_CREATE_TIME_LIMIT);
  EXPECT_EQ(KindOfLast(), 2);
  // The ids run in step with the kinds, so the kind is the distance from the first: 17016 - 17015
  // = 1.
  for (int menuId : {17015, 17016, 17017}) {
    driver.editorNames = {wxString::Format("V%d", menuId)};
    Choose(dialog, QVManageAllTrialLevelsDlg::ID_NEW_VARIABLE, menuId);
    EXPECT_EQ(KindOfLast(), menuId - 17015);
    EXPECT_EQ(list->GetSelection(), static_cast<int>(list->GetCount()) - 1);
  }
  // "Deadline" and the three from the menu; the cancelled one left nothing.
  EXPECT_EQ(experiment.GetElementsOfType(QVElementType_TrialVariable)->GetCount(), 4);
}

// A duplicate takes the next unique name, goes last and is selected; the
// clipboard keeps the copy.
TEST_F(TrialVariablesDialog, DuplicatesTheSelectedVariable) {
  // Built by hand because the levels must be in place to show that the duplicate copies them.
  auto* where = new QVTrialVariable(&experiment, QVTrialVariable::Kind_Location);
  where->SetName("Where 1");
  for (const char* name : {"left", "right"}) {
    Halvorn::Var::SingleLevel* level = where->GetVariable()->CreateLevel(0);
    level->SetName(name);
    where->GetVariable()->AddLevel(level);
  }
  experiment.GetElementsOfType(QVElementType_TrialVariable)->InsertElement(where, -1);
  experiment.Modify(false);
  Open();
  EXPECT_EQ(pages->GetSelection(), 1);
  // Item ids are counted anew for each drop-down: 17015 duplicates here but creates a variable in
  // the New menu, so an item is only known together with its button.
  Choose(dialog, QVManageAllTrialLevelsDlg::ID_GEARS, 17015);
  EXPECT_EQ(Names(experiment, QVElementType_TrialVariable), (std::vector<wxString>{"Where 1", "Where 2"}));
  auto* copy = static_cast<QVTrialVariable*>(experiment.GetElementsOfType(QVElementType_TrialVariable)->GetAt(1));
  // The duplicate is an element of its own with a new id, yet it has the same level names.
  EXPECT_NE(copy->GetID(), where->GetID());
  EXPECT_EQ(copy->GetLevelNames(), where->GetLevelNames());
  // The name is held twice, by the element and by the variable inside it, and both must carry the
  // new one.
  EXPECT_EQ(copy->GetVariable()->GetName(), "Where 2");
  EXPECT_EQ(list->GetSelection(), 1);
  EXPECT_TRUE(experiment.IsModified());
  EXPECT_TRUE(QVClipboard::GetRef().IsPasteEnabledForType(QVElementType_TrialVariable));

  // Edit... through the gears menu opens the editor on the selected row.
  driver.editorNames = {"Where again"};
  Choose(dialog, QVManageAllTrialLevelsDlg::ID_GEARS, 17014);
  EXPECT_EQ(copy->GetName(), "Where again");

  // A declined deletion leaves the list as it was.
  driver.messageAnswer = wxID_NO;
  Press(dialog, QVManageAllTrialLevelsDlg::ID_DELETE);
  EXPECT_EQ(list->GetCount(), 2u);
}

TEST_F(TrialVariablesDialog, NothingSelectedDisablesDeleteAndGearsAndRefusesEdit) {
  Add<QVTrialVariable>(experiment, "Where");
  Open();
  // Opening selects a row when there is one, so the selection has to be taken away explicitly.
  list->SetSelection(wxNOT_FOUND);
  dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(dialog->FindWindow(QVManageAllTrialLevelsDlg::ID_DELETE)->IsEnabled());
  // The gears' button is greyed, so its menu cannot open; a pick sent anyway is refused.
  auto* gears = dynamic_cast<DropdownButton*>(dialog->FindWindow(QVManageAllTrialLevelsDlg::ID_GEARS));
  ASSERT_NE(gears, nullptr);
  EXPECT_FALSE(gears->GetBitmapButton()->IsEnabled());
  testkit::LogRecorder log;
  SendMenuPick(dialog, QVManageAllTrialLevelsDlg::ID_GEARS, 17014);
  EXPECT_TRUE(log.Has(wxLOG_Error, "Invalid selection. Request to edit unknown trial variable id."));
  // The error comes before any editor opens.
  EXPECT_EQ(driver.editors, 0);
}

TEST_F(TrialVariablesDialog, ALockedExperimentGetsNoDuplicate) {
  Add<QVTrialVariable>(experiment, "Where");
  experiment.SetLocked(true, "Locked for the run.");
  Open();
  testkit::LogRecorder log;
  // The gears stay usable in a locked experiment; it is the pick that is refused.
  Choose(dialog, QVManageAllTrialLevelsDlg::ID_GEARS, 17015);
  Press(dialog, QVManageAllTrialLevelsDlg::ID_DELETE);
  EXPECT_TRUE(log.Has(wxLOG_Error, "Locked for the run."));
  // One variable left means neither attempt got through: a duplicate would give two, a deletion
  // none. The driver would have said Yes to the deletion, so the lock is what stops it.
  EXPECT_EQ(experiment.GetElementsOfType(QVElementType_TrialVariable)->GetCount(), 1);
}
