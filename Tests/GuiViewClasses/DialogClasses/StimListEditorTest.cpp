// The stimulus-list editor opened through its launcher on fixture
// experiments and driven through its controls; the model is checked after
// OK and Cancel.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/numformatter.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/tokenzr.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "EditorTestSupport.h"
#include "GuiViewClasses/DialogClasses/QVEditStimListDlg.h"
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/EditDigOutStimlist.h"
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/EditFileStimlist.h"
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/EditTextBasedList.h"
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimListSublistPanel.h"
#include "GuiViewClasses/ListCtrlClasses/QVManageAllStimListsDlg.h"
#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "Kit/ProcessRunner.h"
#include "Kit/RealInput.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "QVEvent.h"
#include "QVPlugIn.h"
#include "QVResponse.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVUsedElements.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

using namespace Quorvel;
using namespace editortest;

namespace {

using Step = std::function<void()>;

// An experiment made by the fixture tool from the description.
class Fixture : public MadeExperiment {
 public:
  explicit Fixture(const std::string& description) : MadeExperiment(description, QVElementType_StimList) {}
  // Positions count from 0 in the experiment's own order, so a newly created list is found at the
  // end. The experiment keeps ownership of the list.
  QVStimList* List(int position) {
    return static_cast<QVStimList*>(experiment.GetElementsOfType(QVElementType_StimList)->GetAt(position));
  }
  int ListCount() { return experiment.GetElementsOfType(QVElementType_StimList)->GetCount(); }
};

// Answers the dialogs the editor opens: the editor itself is shown and
// driven by the steps, message boxes get `messageAnswer`, file and folder
// dialogs go to `answerFileDialog`.
class EditorSession : public testkit::ModalDialogRecorder {
 public:
  // The steps usually capture the session they are passed to. That works because they run only
  // once Launch opens the editor, when the session is fully constructed. For the same reason the
  // callback may read m_steps, which is initialised after the base class.
  EditorSession(std::vector<Step> steps, int messageAnswer = wxID_OK)
      : ModalDialogRecorder([this, messageAnswer](wxDialog* dialog) -> int {
          // The order of the tests matters: the editor is recognised first, then message boxes,
          // and whatever remains goes to answerFileDialog or is cancelled. Returning wxID_NONE
          // lets the editor really open, while another id answers the dialog without showing it.
          if (auto* editor = dynamic_cast<QVEditStimListDlg*>(dialog)) {
            this->editor = editor;
            DriveModal(editor, m_steps);
            return wxID_NONE;
          }
          if (dynamic_cast<wxMessageDialogBase*>(dialog)) return messageAnswer;
          if (answerFileDialog) return answerFileDialog(dialog);
          return wxID_CANCEL;
        }),
        m_steps(std::move(steps)) {}

  // Stays null until the editor opens, which is also how a test can tell that none did.
  QVEditStimListDlg* editor = nullptr;
  // Set after construction and before Launch. It receives every dialog that is neither the editor
  // nor a message box, so it must cope with types other than a file dialog.
  std::function<int(wxDialog*)> answerFileDialog;

 private:
  std::vector<Step> m_steps;
};

// Returns true when the editor was closed with OK and its changes were committed. The kind matters
// for a new list; when editing, callers pass 0 and the list is the one selected in f.owner.list.
bool Launch(Fixture& f, bool creatingNew, int kind) {
  return FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVStimList>(
      nullptr, &f.experiment, f.owner.list, creatingNew, false, kind, 0, {});
}

template <class T>
T* Child(wxWindow* dialog, int id) {
  // Gives null both when no child has the id and when the child is of another class.
  return dynamic_cast<T*>(dialog->FindWindow(id));
}

bool OkEnabled(wxDialog* dialog) {
  // The button's state comes from update-UI handlers, which normally run in idle time. Running
  // them here makes the answer match the text typed just before.
  dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return dialog->FindWindow(wxID_OK)->IsEnabled();
}

void SelectNotebookPage(wxDialog* dialog, int page) {
  // The pages are numbered 0 for items, 1 for tags and 2 for sublists. SetSelection sends the
  // page-change events, as a click on the tab would.
  Child<wxNotebook>(dialog, QVEditStimListDlg::ID_NOTEBOOK)->SetSelection(page);
}

// A decimal written with a point, as the user's locale writes it.
std::string InUsersConvention(std::string decimal) {
  // Where the separator is a comma, "33.33%" becomes "33,33%"; where it is a point, the text stays
  // as it is.
  std::replace(decimal.begin(), decimal.end(), '.', static_cast<char>(wxNumberFormatter::GetDecimalSeparator()));
  return decimal;
}

std::vector<wxString> ItemTexts(const QVStimList* list) {
  std::vector<PublicDataSummaryForListItem> summaries;
  list->GuiHelper_GetAllListItems(summaries);
  std::vector<wxString> texts;
  for (const auto& s : summaries) texts.push_back(s.text);
  return texts;
}

// Each kind gets its title prefix and item page; a new list of a typed kind
// is made with the internal text type before it takes its kind.
TEST(StimListEditor, KindsChooseTitleItemPageAndWatcher) {
  struct Case {
    int kind;
    // The title is this prefix followed by "Stimulus List Editor", for example "Picture Stimulus
    // List Editor".
    const char* prefix;
    int page;
    // True when the items are edited as text; the file kinds show a page without a text control.
    bool typed;
  };
  // The three file kinds share page 0, and 340 and 341 share both title and page. Only the stored
  // plug-in id tells those two apart, which is why it is checked after OK.
  const Case cases[] = {{300, "Picture ", 0, false},       {311, "Audio ", 0, false},
                        {320, "Movie ", 0, false},         {330, "Text ", 1, true},
                        {340, "SPR and RSVP ", 3, true},   {341, "SPR and RSVP ", 3, true},
                        {1000, "Digital Output ", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Fixture f(R"({"name": "Kinds"})");
    wxString title;
    // No page has the index -1, so the check fails if the steps did not run.
    int page = -1;
    bool hasText = false;
    EditorSession session({[&] {
      title = session.editor->GetTitle();
      auto* book = Child<wxChoicebook>(session.editor, QVEditStimListDlg::ID_ITEM_PAGE_BOOK);
      page = book->GetSelection();
      auto* shown = dynamic_cast<Interface_StimlistDisplayingPanel*>(book->GetCurrentPage());
      hasText = shown && shown->GetTextCtrlIfAny();
      // A name has to be given, as OK stays disabled without one.
      testkit::TypeInto(NameField(session.editor), "New list");
      Press(session.editor->FindWindow(wxID_OK));
    }});
    EXPECT_TRUE(Launch(f, true, c.kind));
    EXPECT_EQ(title, wxString(c.prefix) + "Stimulus List Editor");
    EXPECT_EQ(page, c.page);
    EXPECT_EQ(hasText, c.typed);
    ASSERT_EQ(f.ListCount(), 1);
    EXPECT_EQ(f.List(0)->GetFilePlugInID(), c.kind);
    // A typed kind must end with the text item type and a file kind must not, whatever type the
    // list was first made with.
    EXPECT_EQ(f.List(0)->GetListItemType() == QVStimList::ListItemType_Text, c.typed);
  }
}

// A new Text list typed with real keys: after a quiet spell and an idle
// event the count shows; OK appends the list with its items and a row.
TEST(StimListEditor, NewTextListTypedWithRealKeys) {
  // The list "Old" is there so that the new one must be appended at position 1 and get the second
  // row.
  Fixture f(R"({"name": "Typing", "stimulus_lists": [{"name": "Old", "kind": 330, "items": ["x"]}]})");
  std::vector<bool> okStates;
  wxString countShown;
  EditorSession session({[&] {
    QVEditStimListDlg* dialog = session.editor;
    wxTextCtrl* name = NameField(dialog);
    // Three states are collected: an empty name and a name of blanks leave OK disabled, and a name
    // with a visible character enables it.
    okStates.push_back(OkEnabled(dialog));
    testkit::TypeInto(name, "   ");
    okStates.push_back(OkEnabled(dialog));
    testkit::TypeInto(name, "   Words");
    okStates.push_back(OkEnabled(dialog));
    auto* items = Child<wxTextCtrl>(dialog, EditTextStimlist::kTextId);
    // The kit types one line; Return starts the next.
    testkit::TypeInto(items, "apple");
    for (const char* line : {"banana", "cherry"}) {
      testkit::PressKey(WXK_RETURN);
      wxUIActionSimulator().Text(line);
    }
    auto* page = Child<EditTextStimlist>(dialog, QVEditStimListDlg::ID_TEXT_PAGE);
    // The count is updated with a delay after the last key, so the label is awaited before it is
    // read.
    testkit::RunEventsUntil([&] { return page->GetItemCountLabel()->GetLabel() == "3 items"; });
    countShown = page->GetItemCountLabel()->GetLabel();
    Press(dialog->FindWindow(wxID_OK));
  }});
  EXPECT_TRUE(Launch(f, true, 330));
  EXPECT_EQ(okStates, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(countShown, "3 items");
  ASSERT_EQ(f.ListCount(), 2);
  // Leading blanks do not count when OK decides whether there is a name, but they are stored with
  // it.
  EXPECT_EQ(f.List(1)->GetName(), "   Words");
  EXPECT_EQ(ItemTexts(f.List(1)), (std::vector<wxString>{"apple", "banana", "cherry"}));
  EXPECT_EQ(f.owner.list->GetItemCount(), 2);
  EXPECT_EQ(f.owner.list->GetItemText(1), "   Words");
  EXPECT_TRUE(f.experiment.IsModified());
}

TEST(StimListEditor, ALockedExperimentOpensNothingForANewList) {
  Fixture f(R"({"name": "Locked"})");
  f.experiment.SetLocked(true, "Checked out by Ann");
  // No steps are needed because no editor may open. The null pointer below proves it, and the
  // reason given with the lock must be the only error logged.
  EditorSession session({});
  testkit::LogRecorder log;
  EXPECT_FALSE(Launch(f, true, 330));
  EXPECT_EQ(session.editor, nullptr);
  EXPECT_EQ(log.Texts(wxLOG_Error), (std::vector<std::string>{"Checked out by Ann"}));
}

// Typed text becomes items through the model and back; refusals leave the
// list, the control and the dialog as they were.
TEST(StimListEditor, TextPagesConvertThroughTheModel) {
  Fixture f(
      R"({"name": "Pages", "stimulus_lists": [{"name": "Codes", "kind": 1000, "items": ["7", "18"]},
                                                   {"name": "Words", "kind": 330, "items": ["a"]}]})");
  struct Case {
    int row;
    const char* typed;
    bool accepted;
    // Compared for accepted cases only; a refused list is compared with what it held before.
    std::vector<wxString> items;
    // Compared for refused cases only, where the control must still hold what was typed.
    const char* shown;
  };
  // Row 1 is the text list. Blank lines at its end are dropped, a lone line break gives one empty
  // item, and a line holding just a point ends an item of several lines, so "x", "y", ".", "z"
  // become the two items "x\ny" and "z". Points with nothing before them are refused. Row 0 holds
  // digital codes, where an empty line between others counts as 0, and -3 and 3.5 are refused.
  const Case cases[] = {
      {1, "a\nb\n\n\n", true, {"a", "b"}, "a\nb\n"},
      {1, "\n", true, {""}, "\n"},
      {1, "x\ny\n.\nz", true, {"x\ny", "z"}, "x\ny\n.\nz\n.\n"},
      {1, ".\n.\n", false, {"a"}, ".\n.\n"},
      {0, "7\n\n18", true, {"7", "0", "18"}, "7\n\n18"},
      {0, "-3\n3.5", false, {"7", "18"}, "-3\n3.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The launcher edits the selected list, so the row decides which of the two is opened.
    f.owner.list->SetSelection(c.row);
    QVStimList* stored = f.List(c.row);
    const std::vector<wxString> before = ItemTexts(stored);
    testkit::LogRecorder log;
    // Only the second step sets this, and that step is reached only if OK left the editor open.
    bool stayedOpen = false;
    wxString shown;
    std::vector<wxString> copyItems;
    EditorSession session({
        [&] {
          auto* book = Child<wxChoicebook>(session.editor, QVEditStimListDlg::ID_ITEM_PAGE_BOOK);
          auto* text = dynamic_cast<Interface_StimlistDisplayingPanel*>(book->GetCurrentPage())->GetTextCtrlIfAny();
          // ChangeValue sends no text event, so the page is not told of a change and the text has
          // to be taken in when OK is pressed.
          text->ChangeValue(wxString::FromUTF8(c.typed));
          Press(session.editor->FindWindow(wxID_OK));
        },
        [&] {
          stayedOpen = true;
          auto* book = Child<wxChoicebook>(session.editor, QVEditStimListDlg::ID_ITEM_PAGE_BOOK);
          shown =
              dynamic_cast<Interface_StimlistDisplayingPanel*>(book->GetCurrentPage())->GetTextCtrlIfAny()->GetValue();
          // A refused editor is still modal; ending it as cancelled lets Launch return false.
          session.editor->EndModal(wxID_CANCEL);
        },
    });
    const bool committed = Launch(f, false, 0);
    EXPECT_EQ(committed, c.accepted);
    EXPECT_EQ(stayedOpen, !c.accepted);
    EXPECT_EQ(ItemTexts(stored), c.accepted ? c.items : before);
    if (!c.accepted) {
      EXPECT_EQ(shown, wxString::FromUTF8(c.shown));
    }
    // A refusal must be explained to the user: two messages for the codes, which have two bad
    // lines, and one for the text list. Accepted text logs nothing.
    EXPECT_EQ(log.Count(wxLOG_Error) + log.Count(wxLOG_Warning), c.accepted ? 0u : (c.row == 0 ? 2u : 1u));
    // Put the stored lists back for the next case.
    if (c.accepted) {
      wxString original;
      // Each item is followed by a line break, so the codes become "7\n18\n". With
      // wxTOKEN_RET_EMPTY an empty item in the middle is kept, while the final break adds no extra
      // item.
      for (const wxString& item : before) original << item << "\n";
      wxStringTokenizer tokens(original, "\n", wxTOKEN_RET_EMPTY);
      stored->ReconcileItemsAgainstTokenSequence(tokens);
    }
  }
}

// What a user's edit may not lose of an item: its text, id, tags and sublist.
std::vector<std::string> ItemStates(QVStimList* list) {
  std::vector<PublicDataSummaryForListItem> summaries;
  list->GuiHelper_GetAllListItems(summaries);
  std::vector<std::string> states;
  for (const auto& item : summaries) {
    QVUsedElements tags = list->GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(item.itemId);
    wxString tagNames;
    for (int t = 0; t < tags.GetCount(); ++t) tagNames += tags.GetElementAt(t)->GetName() + " ";
    // A state reads like "cherry #N [A ] in 0", with N the item's id, the tag names each followed
    // by a blank, and the sublist counted from 0. Comparing such texts checks all four properties
    // at once.
    states.push_back(wxString::Format("%s #%d [%s] in %d", item.text, item.itemId, tagNames,
                                      list->GetSublistIndexOfItem(item.itemId))
                         .utf8_string());
  }
  return states;
}

// A line cut with the keyboard and, after a pause long enough for the editor
// to take the text in, pasted at the top stays the same item: id, tag and
// sublist, and the correct response that an event of the list gives it. The
// other lines keep theirs, although the list was one item short meanwhile.
TEST(StimListEditor, ALineCutAndPastedAfterAPauseStaysTheSameItem) {
  Fixture f(R"({"name": "Move", "tag_sets": [{"name": "Kind", "context": 1, "tags": ["A", "B", "C"]}],
    "responses": [{"name": "Left"}],
    "stimulus_lists": [{"name": "Fruit", "kind": 330, "items": ["apple", "banana", {"item": "cherry", "tags": ["Kind: A"]},
      {"item": "fig", "tags": ["Kind: C"]}, "kiwi"], "sublists": [{"name": "S1", "share": 50}, {"name": "S2", "share": 50}]}],
    "trials": [{"name": "T1", "events": ["Show"]}],
    "events": [{"name": "Show", "plug_in": 330, "list": "Fruit"}]})");
  QVStimList* list = f.List(0);
  // Taken before the edit, so the ids are those the items had when the editor opened.
  std::vector<std::string> expected = ItemStates(list);
  ASSERT_EQ(expected.size(), 5u);
  ASSERT_EQ(expected[3].substr(0, 3), "fig");
  // Fig is last but one in the list and in S2, cherry last of the three in S1.
  ASSERT_EQ(list->GetSublistIndexOfItem(list->ItemIdsInOrder()[3]), 1);
  // Moves the fourth entry to the front and shifts the first three down, giving fig, apple,
  // banana, cherry, kiwi. Each state keeps its sublist number. If sublists were dealt out again by
  // position, three and two, fig would land in S1 and cherry in S2, and the comparison would fail.
  std::rotate(expected.begin(), expected.begin() + 3, expected.begin() + 4);
  const int fig = list->ItemIdsInOrder()[3];
  auto* event = static_cast<QVEvent*>(f.experiment.GetReadOnlyElementsOfType(QVElementType_Event)[0]);
  auto* left = static_cast<QVResponse*>(f.experiment.GetReadOnlyElementsOfType(QVElementType_Response)[0]);
  // The response type and the link are both keyed by the item's id, so they survive the move only
  // if fig comes back under the same id.
  event->SetResponseType(ResponseBasis_ListItem, fig, ScoreType_ChosenResponses);
  event->LinkCorrectResponse(ResponseBasis_ListItem, fig, left);

  // This test goes through the dialog that manages all lists instead of Launch. It is shown
  // without being modal, so the test goes on running and can press its buttons.
  auto* lists = new QVManageAllStimListsDlg(nullptr, &f.experiment, wxID_ANY, "Stimulus Lists", wxDefaultPosition,
                                            wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
  lists->Show();
  auto* rows = dynamic_cast<QVSimpleListView*>(lists->FindWindow(QVManageAllStimListsDlg::ID_LIST));
  // The row is awaited before it is selected, since Edit needs a selected list to work on.
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return rows->GetCount() == 1; }));
  rows->SetSelection(0);
  wxString countWhileCut;
  EditorSession session({[&] {
    auto* text = Child<wxTextCtrl>(session.editor, EditTextStimlist::kTextId);
    auto* page = Child<EditTextStimlist>(session.editor, QVEditStimListDlg::ID_TEXT_PAGE);
    // Keys go to the focused window, so the click is followed by a wait until the text control
    // really has the focus.
    testkit::Click(text);
    ASSERT_TRUE(testkit::RunEventsUntil([&] { return wxWindow::FindFocus() == text; }));
    // Ctrl+Home puts the caret at the top and three Downs take it to the start of the "fig" line.
    // Shift+Down then selects that line with its line break, so cutting leaves four whole lines
    // and pasting at the top puts back a whole line.
    testkit::PressKey(WXK_HOME, wxMOD_CONTROL);
    for (int line = 0; line < 3; ++line) testkit::PressKey(WXK_DOWN);
    testkit::PressKey(WXK_DOWN, wxMOD_SHIFT);
    testkit::PressKey('x', wxMOD_CONTROL);
    // The pause: the editor puts the text without fig into the list.
    testkit::RunEventsUntil([&] { return page->GetItemCountLabel()->GetLabel() == "4 items"; });
    countWhileCut = page->GetItemCountLabel()->GetLabel();
    testkit::PressKey(WXK_HOME, wxMOD_CONTROL);
    testkit::PressKey('v', wxMOD_CONTROL);
    Press(session.editor->FindWindow(wxID_OK));
  }});
  // The session exists by now, so its callback catches the editor. The press returns after the
  // editor has closed.
  Press(lists->FindWindow(QVManageAllStimListsDlg::ID_EDIT));
  // Deletion is deferred, and pumping events completes it before the fixture with the experiment
  // goes away.
  lists->Destroy();
  testkit::PumpEvents();
  // Shows that the list really was one item short in between; without that the test would only
  // cover a plain reordering.
  EXPECT_EQ(countWhileCut, "4 items");
  EXPECT_EQ(ItemTexts(list), (std::vector<wxString>{"fig", "apple", "banana", "cherry", "kiwi"}));
  EXPECT_EQ(ItemStates(list), expected);
  EXPECT_EQ(event->GetResponseType(ResponseBasis_ListItem, fig), ScoreType_ChosenResponses);
  EXPECT_TRUE(event->IsCorrectResponse(ResponseBasis_ListItem, fig, left->GetID()));
}

// The file page with the file dialogs answered by the test.
class FilePage : public testing::Test {
 protected:
  // Runs before each test, and tests with several cases call it again to get a fresh experiment.
  // The pictures are then written again to the same paths.
  void SetUp() override {
    ASSERT_TRUE(QVPlugIn::LocateAll(nullptr));
    for (const char* name : {"a.png", "b.png", "c.png"}) {
      wxImage picture(4, 4);
      ASSERT_TRUE(picture.SaveFile(files.Sub(name), wxBITMAP_TYPE_PNG));
    }
    const std::string description =
        R"({"name": "Files", "stimulus_lists": [{"name": "Pictures", "kind": 300,
      "items": [")" +
        files.Sub("a.png") + R"(", ")" + files.Sub("b.png") + R"("]}]})";
    // The list starts with a.png and b.png; c.png is only in the folder, so a test can add it as a
    // new file.
    fixture = std::make_unique<Fixture>(description);
  }

  // Chooses every file of the folder with the keyboard, as a user would.
  static int ChooseAllFilesOf(wxDialog* dialog, const std::string& folder) {
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    // A dialog of another type is cancelled, so an unexpected one does not leave the test waiting.
    if (!files) return wxID_CANCEL;
    files->SetDirectory(folder);
    // This function returns before the file dialog opens, so the timer and its tick count live on
    // the heap and work while the dialog is up.
    auto* timer = new wxTimer();
    auto ticks = std::make_shared<int>(0);
    timer->Bind(wxEVT_TIMER, [timer, ticks](wxTimerEvent&) {
      wxUIActionSimulator keys;
      switch (++*ticks) {
        case 1:
          // Keys go to the window under the pointer: the file chooser, centred
          // on the screen, rather than the editor where Add was clicked.
          keys.MouseMove(wxGetDisplaySize().x / 2, wxGetDisplaySize().y / 2);
          keys.Char(WXK_HOME);
          break;
        // After Home has gone to the first file, Shift+End extends the selection to the last. The
        // third tick accepts it with Return.
        case 2:
          keys.Char(WXK_END, wxMOD_SHIFT);
          break;
        default:
          keys.Char(WXK_RETURN);
          timer->Stop();
          // The timer is still inside its own handler here, so deleting it has to wait until the
          // handler has returned.
          timer->CallAfter([timer] { delete timer; });
      }
    });
    // Repeats every 700 milliseconds, which leaves the chooser time to open and to take in one key
    // before the next.
    timer->Start(700);
    // Lets the real dialog open, since the keys need a window to go to.
    return wxID_NONE;
  }

  // Sets the path on the dialog object without opening it and answers OK, so the caller then reads
  // the choice as if a user had made it. A negative filter leaves the dialog's own filter alone.
  static int ChooseOne(wxDialog* dialog, const wxString& path, int filter = -1) {
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    if (!files) return wxID_CANCEL;
    files->SetDirectory(wxFileName(path).GetPath());
    files->SetFilename(wxFileName(path).GetFullName());
    if (filter >= 0) files->SetFilterIndex(filter);
    // Gives the chooser time to take in the folder and the name before they are read back.
    testkit::PumpEvents(std::chrono::milliseconds(300));
    return wxID_OK;
  }

  std::vector<int> RowImages(QVSimpleListView* list) {
    std::vector<int> images;
    for (int row = 0; row < list->GetItemCount(); ++row) {
      wxListItem item;
      item.SetId(row);
      // GetItem fills in only what the mask asks for, so the image has to be requested.
      item.SetMask(wxLIST_MASK_IMAGE);
      list->GetItem(item);
      images.push_back(item.GetImage());
    }
    return images;
  }

  testkit::TempFolder files;
  std::unique_ptr<Fixture> fixture;
};

TEST_F(FilePage, AddingFilesAsksAboutDuplicates) {
  for (const int answer : {wxID_NO, wxID_YES}) {
    SCOPED_TRACE(answer);
    // The framework has already called this once; the second call discards what an earlier answer
    // added to the list.
    SetUp();
    std::vector<int> images;
    std::vector<std::string> questions;
    EditorSession session({[&] {
                            Press(session.editor->FindWindow(EditFileStimlist::ID_ADD));
                            auto* list = Child<QVSimpleListView>(session.editor, EditFileStimlist::ID_LIST);
                            // Read while the editor is open, because the rows belong to its
                            // window.
                            images = RowImages(list);
                            Press(session.editor->FindWindow(wxID_OK));
                          }},
                          answer);
    session.answerFileDialog = [&](wxDialog* d) { return ChooseAllFilesOf(d, files.Path()); };
    EXPECT_TRUE(Launch(*fixture, false, 0));
    for (const std::string& message : session.Messages()) questions.push_back(message);
    // The folder holds three pictures and two of them are already listed. One question covers both
    // duplicates.
    EXPECT_EQ(questions, (std::vector<std::string>{"2 of the files being added are already in this "
                                                   "list of stimuli.  Are you sure you want "
                                                   "to add them again?"}));
    const std::vector<wxString> paths = ItemTexts(fixture->List(0));
    std::vector<PublicDataSummaryForListItem> summaries;
    fixture->List(0)->GuiHelper_GetAllListItems(summaries);
    // With No only c.png is added, 2 + 1 = 3 rows, and no row carries the duplicate mark. With Yes
    // all three are added, 2 + 3 = 5 rows: both copies of a.png and b.png get image 1, and c.png,
    // present once, keeps image 0.
    if (answer == wxID_NO) {
      EXPECT_EQ(summaries.size(), 3u);
      EXPECT_EQ(images, (std::vector<int>{0, 0, 0}));
    } else {
      EXPECT_EQ(summaries.size(), 5u);
      EXPECT_EQ(images, (std::vector<int>{1, 1, 1, 1, 0}));
    }
  }
}

TEST_F(FilePage, PathListsImportAllOrNothingAndResolveBesideTheList) {
  testkit::MakeFolders(files.Sub("lists"));
  // Mixes a valid relative path with blanks around it, an empty line and a path to no file. The
  // valid line makes the case meaningful: it must not be imported when another line fails.
  testkit::WriteFile(files.Sub("lists/bad.txt"), "  ../c.png  \n\n" + files.Sub("missing.png") + "\n");
  testkit::WriteFile(files.Sub("lists/good.txt"), "../c.png\n");
  for (const std::string& listFile : {std::string("bad.txt"), std::string("good.txt")}) {
    SCOPED_TRACE(listFile);
    SetUp();
    testkit::LogRecorder log;
    EditorSession session({[&] {
                             auto* dropdown = Child<DropdownButton>(session.editor, EditFileStimlist::ID_DROPDOWN);
                             testkit::ClickAndPickFromMenu(dropdown->GetBitmapButton(), "Import From Text File...");
                             // Ends early if the editor closes or the stored list changes size;
                             // otherwise it goes on after 1.5 seconds, which gives the import time
                             // to finish.
                             testkit::RunEventsUntil(
                                 [&] { return !session.editor->IsModal() || ItemTexts(fixture->List(0)).size() != 2; },
                                 std::chrono::milliseconds(1500));
                           },
                           [&] { Press(session.editor->FindWindow(wxID_OK)); }});
    // "No": the imported files are added to those listed.
    session.answerFileDialog = [&](wxDialog* d) -> int {
      if (dynamic_cast<wxFileDialog*>(d)) return ChooseOne(d, files.Sub("lists/" + listFile));
      return 0;
    };
    EXPECT_TRUE(Launch(*fixture, false, 0));
    const std::vector<wxString> items = ItemTexts(fixture->List(0));
    // Still two items although one line was valid, and a single error that names the missing file.
    // OK commits the unchanged list, so Launch returns true here as well.
    if (listFile == "bad.txt") {
      EXPECT_EQ(items.size(), 2u);
      EXPECT_EQ(log.Texts(wxLOG_Error), (std::vector<std::string>{"\"" + files.Sub("missing.png") +
                                                                  "\" is either not a valid file path "
                                                                  "or this file does not exist!"}));
    } else {
      ASSERT_EQ(items.size(), 3u);
      std::vector<PublicDataSummaryForListItem> summaries;
      fixture->List(0)->GuiHelper_GetAllListItems(summaries);
      // The path "../c.png" is resolved from the folder "lists" that holds the text file, which
      // gives c.png one level up, stored without the dots.
      EXPECT_EQ(summaries[2].filePath, wxString(files.Sub("c.png")));
      EXPECT_EQ(log.Count(wxLOG_Error), 0u);
    }
  }
}

TEST_F(FilePage, TheChosenFilterIsRememberedUnderThePlugInsGroup) {
  // Forgets any remembered filter, so the first file dialog starts at filter 0.
  wxConfigBase::Get()->DeleteGroup("/EventEditDialog/Picture");
  std::vector<int> filters;
  {
    // The inner block ends the first session before the second is made, so two recorders are not
    // active together.
    EditorSession first({[&] {
                          Press(first.editor->FindWindow(EditFileStimlist::ID_ADD));
                          Press(first.editor->FindWindow(wxID_OK));
                        }},
                        wxID_NO);
    first.answerFileDialog = [&](wxDialog* d) {
      // The index is noted before ChooseOne switches to filter 1; it therefore shows what the
      // editor itself had preset.
      filters.push_back(dynamic_cast<wxFileDialog*>(d)->GetFilterIndex());
      return ChooseOne(d, files.Sub("c.png"), 1);
    };
    EXPECT_TRUE(Launch(*fixture, false, 0));
  }
  wxString stored;
  EXPECT_TRUE(wxConfigBase::Get()->Read("/EventEditDialog/Picture/DefaultStimFileFilter", &stored));
  EXPECT_FALSE(stored.empty());
  EditorSession second({[&] {
    Press(second.editor->FindWindow(EditFileStimlist::ID_ADD));
    second.editor->EndModal(wxID_CANCEL);
  }});
  second.answerFileDialog = [&](wxDialog* d) {
    filters.push_back(dynamic_cast<wxFileDialog*>(d)->GetFilterIndex());
    // The second file dialog is only looked at: its preset filter is noted, then it is cancelled
    // and so is the editor.
    return static_cast<int>(wxID_CANCEL);
  };
  EXPECT_FALSE(Launch(*fixture, false, 0));
  // 0 was the default after the group was deleted; 1 is the filter used in the first session, read
  // back by the second editor.
  EXPECT_EQ(filters, (std::vector<int>{0, 1}));
}

TEST_F(FilePage, ClearListEmptiesTheListTheTreeAndThePreview) {
  // The row count starts at 9, so the check for 0 fails if the steps did not run.
  size_t treeItemsBefore = 0, treeItemsAfter = 0, rowsAfter = 9;
  wxString countAfter;
  EditorSession session({[&] {
                           auto* list = Child<QVSimpleListView>(session.editor, EditFileStimlist::ID_LIST);
                           // Wait until the editor has selected its first row, so that the list is
                           // cleared from its settled state.
                           testkit::RunEventsUntil([&] { return list->GetSelection() == 0; });
                           auto* tree = Child<wxTreeCtrl>(session.editor, EditFileStimlist::ID_LOCATION_TREE);
                           treeItemsBefore = tree->GetCount();
                           auto* dropdown = Child<DropdownButton>(session.editor, EditFileStimlist::ID_DROPDOWN);
                           testkit::ClickAndPickFromMenu(dropdown->GetBitmapButton(), "Clear List");
                           treeItemsAfter = tree->GetCount();
                           rowsAfter = list->GetItemCount();
                           auto* page = Child<EditFileStimlist>(session.editor, QVEditStimListDlg::ID_FILE_PAGE);
                           // The count label follows with a delay, unlike the tree and the rows,
                           // which are read directly after the menu choice.
                           testkit::RunEventsUntil([&] { return page->GetItemCountLabel()->GetLabel() == "0 items"; });
                           countAfter = page->GetItemCountLabel()->GetLabel();
                         },
                         [&] { Press(session.editor->FindWindow(wxID_OK)); }});
  EXPECT_TRUE(Launch(*fixture, false, 0));
  // Makes sure the tree showed something beforehand, so that finding it empty afterwards means
  // something.
  EXPECT_GT(treeItemsBefore, 1u);
  EXPECT_EQ(treeItemsAfter, 0u);
  EXPECT_EQ(rowsAfter, 0u);
  EXPECT_EQ(countAfter, "0 items");
  EXPECT_EQ(fixture->List(0)->GetCountOfValues(), 0);
}

// Tags of items are given through the grid and shown for the selected items.
TEST(StimListEditorTags, TheGridTagsTheSelectedItemsAndShowsWhatTheyShare) {
  // The three items cover one tag, the other tag and no tag. Context 1 makes the set one for list
  // items; with 0, as in the last tags test, the grid stays hidden.
  Fixture f(
      R"({"name": "Tags", "tag_sets": [{"name": "Angle", "context": 1, "tags": ["0", "90"]}],
    "stimulus_lists": [{"name": "Words", "kind": 330,
      "items": [{"item": "a", "tags": ["Angle: 0"]}, {"item": "b", "tags": ["Angle: 90"]}, "c"]}]})");
  int sharedShown = -1;
  bool hintShown = true;
  EditorSession session({[&] {
    QVEditStimListDlg* dialog = session.editor;
    SelectNotebookPage(dialog, 1);
    hintShown = Child<wxStaticText>(dialog, QVEditStimListDlg::ID_TAGS_HINT)->IsShown();
    auto* items = Child<QVSimpleListView>(dialog, QVEditStimListDlg::ID_ITEM_LIST);
    items->Select(0);
    items->Select(1);
    testkit::PumpEvents();
    auto* grid = dynamic_cast<QVTagsGrid*>(wxWindow::FindWindowByName("grid", dialog));
    // The grid is found by its class among the children of the tags page.
    for (wxWindow* child : Child<wxPanel>(dialog, QVEditStimListDlg::ID_TAGS_PAGE)->GetChildren())
      if (auto* g = dynamic_cast<QVTagsGrid*>(child)) grid = g;
    ASSERT_NE(grid, nullptr);
    // Item a has "0" and b has "90", so the two share no tag.
    sharedShown = grid->CountSelectedTags();
    // Rows 0 and 1 now both get "90": a click on its cell.
    const wxRect cell = grid->CellToRect(1, 0);
    // The cell rectangle is relative to the window inside the grid that holds the cells, so the
    // click goes to that window, at the middle of the cell.
    testkit::ClickAt(grid->GetGridWindow(), cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
    Press(dialog->FindWindow(wxID_OK));
  }});
  EXPECT_TRUE(Launch(f, false, 0));
  EXPECT_FALSE(hintShown);
  EXPECT_EQ(sharedShown, 0);
  QVStimList* list = f.List(0);
  std::vector<PublicDataSummaryForListItem> summaries;
  list->GuiHelper_GetAllListItems(summaries);
  // Exactly one tag each: for item a the new "90" has replaced "0", and for b it was already
  // there.
  for (int i = 0; i < 2; ++i) {
    QVUsedElements tags = list->GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(summaries[i].itemId);
    ASSERT_EQ(tags.GetCount(), 1) << i;
    EXPECT_EQ(tags.GetElementAt(0)->GetName(), "90") << i;
  }
}

// A range of rows chosen with the keyboard arrives as one selection event
// per row: the grid shows what the whole range shares, and a tag clicked
// then goes to every row of it.
TEST(StimListEditorTags, ARangeChosenWithShiftShowsAndTakesTheTagOfTheWholeRange) {
  // The first three items share "90" and the fourth has "0", so the shared count must drop from 1
  // to 0 when the range grows to the last row.
  Fixture f(
      R"({"name": "Tags", "tag_sets": [{"name": "Angle", "context": 1, "tags": ["0", "90"]}],
    "stimulus_lists": [{"name": "Words", "kind": 330, "items": [{"item": "a", "tags": ["Angle: 90"]},
      {"item": "b", "tags": ["Angle: 90"]}, {"item": "c", "tags": ["Angle: 90"]}, {"item": "d", "tags": ["Angle: 0"]}]}]})");
  int sharedByFirstThree = -1, sharedByAll = -1, selectedRows = -1;
  EditorSession session({[&] {
    QVEditStimListDlg* dialog = session.editor;
    SelectNotebookPage(dialog, 1);
    testkit::PumpEvents();
    auto* items = Child<QVSimpleListView>(dialog, QVEditStimListDlg::ID_ITEM_LIST);
    QVTagsGrid* grid = nullptr;
    for (wxWindow* child : Child<wxPanel>(dialog, QVEditStimListDlg::ID_TAGS_PAGE)->GetChildren())
      if (auto* g = dynamic_cast<QVTagsGrid*>(child)) grid = g;
    ASSERT_NE(grid, nullptr);
    wxRect first;
    ASSERT_TRUE(items->GetItemRect(0, first, wxLIST_RECT_BOUNDS));
    // A real click near the left edge of the first row gives the list the focus and fixes the row
    // from which Shift extends the range.
    testkit::ClickAt(items, first.GetPosition() + wxPoint(8, first.height / 2));
    testkit::PressKey(WXK_DOWN, wxMOD_SHIFT);
    testkit::PressKey(WXK_DOWN, wxMOD_SHIFT);
    testkit::PumpEvents();
    sharedByFirstThree = grid->CountSelectedTags();
    // Extends the range from three rows to all four.
    testkit::PressKey(WXK_END, wxMOD_SHIFT);
    testkit::PumpEvents();
    selectedRows = items->GetSelectedItemCount();
    sharedByAll = grid->CountSelectedTags();
    const wxRect cell = grid->CellToRect(1, 0);
    testkit::ClickAt(grid->GetGridWindow(), cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
    Press(dialog->FindWindow(wxID_OK));
  }});
  EXPECT_TRUE(Launch(f, false, 0));
  EXPECT_EQ(sharedByFirstThree, 1);
  EXPECT_EQ(selectedRows, 4);
  EXPECT_EQ(sharedByAll, 0);
  QVStimList* list = f.List(0);
  std::vector<PublicDataSummaryForListItem> summaries;
  list->GuiHelper_GetAllListItems(summaries);
  ASSERT_EQ(summaries.size(), 4u);
  // The last item shows that the whole range was tagged: its "0" has become "90". The first three
  // had "90" already and must not lose it, so the click sets the tag for all rows instead of
  // toggling it row by row.
  for (int i = 0; i < 4; ++i) {
    QVUsedElements tags = list->GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(summaries[i].itemId);
    ASSERT_EQ(tags.GetCount(), 1) << i;
    EXPECT_EQ(tags.GetElementAt(0)->GetName(), "90") << i;
  }
}

// Tab and Shift+Tab leave the tags grid for the controls beside it, and
// Return in it presses OK, as on the other pages.
TEST(StimListEditorTags, TheKeyboardLeavesTheTagsGrid) {
  Fixture f(
      R"({"name": "Tags", "tag_sets": [{"name": "Angle", "context": 1, "tags": ["0", "90"]}],
    "stimulus_lists": [{"name": "Words", "kind": 330, "items": ["a", "b"]}]})");
  std::vector<std::string> focus;
  EditorSession session({[&] {
    QVEditStimListDlg* dialog = session.editor;
    SelectNotebookPage(dialog, 1);
    testkit::PumpEvents();
    auto* items = Child<QVSimpleListView>(dialog, QVEditStimListDlg::ID_ITEM_LIST);
    wxRect first;
    ASSERT_TRUE(items->GetItemRect(0, first, wxLIST_RECT_BOUNDS));
    testkit::ClickAt(items, first.GetPosition() + wxPoint(8, first.height / 2));
    QVTagsGrid* grid = nullptr;
    for (wxWindow* child : Child<wxPanel>(dialog, QVEditStimListDlg::ID_TAGS_PAGE)->GetChildren())
      if (auto* g = dynamic_cast<QVTagsGrid*>(child)) grid = g;
    ASSERT_NE(grid, nullptr);
    // The grid can be used once an item is selected, which takes effect some time after the click,
    // so wait for it.
    ASSERT_TRUE(testkit::RunEventsUntil([&] { return grid->IsEnabled(); }));
    // Row 1, column 0 is the cell of tag "90". The helper returns the names of the windows that
    // had the focus in turn, and its final Return is what closes the editor.
    focus = TabThroughGridThenReturn(grid, 1, 0);
  }});
  EXPECT_TRUE(Launch(f, false, 0));
  // One neighbour of the grid is the "Tags..." button and the other the item list; the focus
  // returns to the grid in between.
  EXPECT_EQ(focus, (std::vector<std::string>{"grid", "Tags...", "grid", "listCtrl"}));
  QVStimList* list = f.List(0);
  QVUsedElements tags = list->GetTagsForStimListItem_WhileRemovingOrphansAndDuplicates(list->ItemIdsInOrder()[0]);
  ASSERT_EQ(tags.GetCount(), 1);
  EXPECT_EQ(tags.GetElementAt(0)->GetName(), "90");
}

TEST(StimListEditorTags, WithoutTagSetsOfItemsTheHintShows) {
  // The experiment does have a tag set, but one of context 0, so this checks that the editor goes
  // by the context and not by whether tag sets exist.
  Fixture f(
      R"({"name": "No tags", "tag_sets": [{"name": "Trial kind", "context": 0, "tags": ["x"]}],
    "stimulus_lists": [{"name": "Words", "kind": 330, "items": ["a"]}]})");
  // Both start as the opposite of what is expected, so the checks fail if the steps did not run.
  bool hintShown = false, gridShown = true;
  EditorSession session({[&] {
    SelectNotebookPage(session.editor, 1);
    hintShown = Child<wxStaticText>(session.editor, QVEditStimListDlg::ID_TAGS_HINT)->IsShown();
    for (wxWindow* child : Child<wxPanel>(session.editor, QVEditStimListDlg::ID_TAGS_PAGE)->GetChildren())
      if (dynamic_cast<QVTagsGrid*>(child)) gridShown = child->IsShown();
    session.editor->EndModal(wxID_CANCEL);
  }});
  EXPECT_FALSE(Launch(f, false, 0));
  EXPECT_TRUE(hintShown);
  EXPECT_FALSE(gridShown);
}

// The sublists page works on the working copy; OK commits it.
TEST(StimListEditorSublists, DivisionSharesAndSynchronisation) {
  Fixture f(R"({"name": "Sublists", "stimulus_lists": [
    {"name": "Six", "kind": 330, "items": ["1", "2", "3", "4", "5", "6"]},
    {"name": "Third", "kind": 330, "items": ["1", "2", "3"], "sublists": [{"name": "A", "share": 33.333333},
                                                                          {"name": "B", "share": 66.666667}]},
    {"name": "Follower", "kind": 330, "items": ["1", "2", "3"]}]})");
  // The third list takes its sublists from the second. Below, the first list is offered "Third"
  // alone: neither itself nor the list that already follows another.
  ASSERT_TRUE(f.List(2)->SyncSublistsToGivenStimList(f.List(1)));
  struct Row {
    std::vector<std::string> texts;
    int page;
    wxString contains;
  };
  std::vector<Row> seen;
  std::vector<wxString> offered;
  // Adds a snapshot of the table to "seen": name and percentage of each row, the page of the
  // status book and the text about the selected sublist's contents.
  auto readTable = [&](wxDialog* dialog) {
    auto* table = Child<QVSimpleListView>(dialog, SublistPanel::ID_TABLE);
    Row row;
    for (int i = 0; i < table->GetItemCount(); ++i)
      row.texts.push_back((table->GetItemText(i, 0) + " " + table->GetItemText(i, 2)).ToStdString());
    row.page = Child<wxChoicebook>(dialog, SublistPanel::ID_STATUS_BOOK)->GetSelection();
    row.contains = Child<wxStaticText>(dialog, SublistPanel::ID_CONTAINS)->GetLabel();
    seen.push_back(row);
  };
  f.owner.list->SetSelection(0);
  {
    EditorSession session({[&] {
      QVEditStimListDlg* dialog = session.editor;
      SelectNotebookPage(dialog, 2);
      auto* choice = Child<wxChoice>(dialog, SublistPanel::ID_SYNCHRONIZE_CHOICE);
      for (unsigned i = 0; i < choice->GetCount(); ++i) offered.push_back(choice->GetString(i));
      auto* divide = Child<wxCheckBox>(dialog, SublistPanel::ID_DIVIDE);
      auto* count = Child<wxChoice>(dialog, SublistPanel::ID_DIVIDE_COUNT);
      // A click toggles the box, so this must be called when it is in the other state. The wait is
      // needed because the click arrives as a real event.
      const auto tick = [&](bool on) {
        testkit::ClickMark(divide);
        EXPECT_TRUE(testkit::RunEventsUntil([&] { return divide->GetValue() == on; }));
      };
      tick(true);
      readTable(dialog);
      for (const int n : {3, 6, 7}) {
        // The choice starts at 2 sublists, so entry n - 2 stands for n: 3 is entry 1 and 7 is
        // entry 5. Seven is more than the six items and is allowed all the same.
        testkit::ChooseEntry(count, n - 2);
        readTable(dialog);
      }
      tick(false);
      readTable(dialog);
      // The count is set back to 2 while the division is off, and the next tick must use it. Those
      // two sublists are what OK commits.
      testkit::ChooseEntry(count, 0);
      tick(true);
      Press(dialog->FindWindow(wxID_OK));
    }});
    EXPECT_TRUE(Launch(f, false, 0));
  }
  EXPECT_EQ(offered, (std::vector<wxString>{"Third"}));
  // In order: 2, 3, 6 and 7 sublists, then the division switched off.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].texts, (std::vector<std::string>{"SubList 1 50%", "SubList 2 50%"}));
  const std::string third = InUsersConvention("33.33%");
  EXPECT_EQ(seen[1].texts, (std::vector<std::string>{"SubList 1 " + third, "SubList 2 " + third, "SubList 3 " + third}));
  EXPECT_EQ(seen[2].texts.size(), 6u);
  EXPECT_EQ(seen[3].texts.size(), 7u);
  // Shares rounded to two decimals can add up to more than the whole: six of 16.67% make 100.02%
  // and seven of 14.29% make 100.03%. Equal divisions must not be reported as over full because of
  // that.
  for (int i = 0; i < 4; ++i) EXPECT_NE(seen[i].page, kSublistsOverFull) << i;
  EXPECT_TRUE(seen[4].texts.empty());
  EXPECT_EQ(seen[4].contains, "Not applicable.");
  const std::vector<GuiInfoForSublist> committed = f.List(0)->GetAllSublists();
  ASSERT_EQ(committed.size(), 2u);
  // The model stores shares as fractions of 1, while the table shows percentages.
  EXPECT_DOUBLE_EQ(committed[0].share, 0.5);
  EXPECT_DOUBLE_EQ(committed[1].share, 0.5);

  // Looking at the rows of a list with finer shares keeps them.
  f.owner.list->SetSelection(1);
  EditorSession look({[&] {
    SelectNotebookPage(look.editor, 2);
    auto* table = Child<QVSimpleListView>(look.editor, SublistPanel::ID_TABLE);
    // Row 1 comes first so that the click on row 0 is a real change as well, and the share of each
    // row passes through the editing field.
    for (const long row : {1, 0}) {
      wxRect bounds;
      table->GetItemRect(row, bounds);
      testkit::ClickAt(table, bounds.GetPosition() + wxPoint(bounds.width / 2, bounds.height / 2));
      EXPECT_TRUE(testkit::RunEventsUntil([&] { return table->GetFirstSelected() == row; })) << row;
    }
    Press(look.editor->FindWindow(wxID_OK));
  }});
  EXPECT_TRUE(Launch(f, false, 0));
  const std::vector<GuiInfoForSublist> kept = f.List(1)->GetAllSublists();
  ASSERT_EQ(kept.size(), 2u);
  // Had the field written back its rounded 33.33%, the share would be 0.3333, about 0.00003 off a
  // third and well outside this tolerance.
  EXPECT_NEAR(kept[0].share, 1.0 / 3, 1e-6);
  EXPECT_NEAR(kept[1].share, 2.0 / 3, 1e-6);
}

// A share is shown and typed in the user's convention for decimals, and
// what is typed is what is stored.
TEST(StimListEditorSublists, SharesAreShownAndTypedInTheUsersConvention) {
  Fixture f(R"({"name": "Shares", "stimulus_lists": [
    {"name": "Four", "kind": 330, "items": ["1", "2", "3", "4"]}]})");
  wxString shown, typed;
  f.owner.list->SetSelection(0);
  EditorSession session({[&] {
    QVEditStimListDlg* dialog = session.editor;
    SelectNotebookPage(dialog, 2);
    auto* divide = Child<wxCheckBox>(dialog, SublistPanel::ID_DIVIDE);
    testkit::ClickMark(divide);
    EXPECT_TRUE(testkit::RunEventsUntil([&] { return divide->GetValue(); }));
    auto* percentage = Child<wxTextCtrl>(dialog, SublistPanel::ID_PERCENTAGE);
    // Two equal sublists have just been made, so the field shows the first one's half with two
    // decimals.
    shown = percentage->GetValue();
    testkit::TypeInto(percentage, wxString::FromUTF8(InUsersConvention("25.5")));
    testkit::PumpEvents();
    // Leaving the field lets its validator rewrite what it holds.
    testkit::Click(Child<wxTextCtrl>(dialog, SublistPanel::ID_NAME));
    testkit::PumpEvents();
    typed = percentage->GetValue();
    Press(dialog->FindWindow(wxID_OK));
  }});
  EXPECT_TRUE(Launch(f, false, 0));
  EXPECT_EQ(shown.utf8_string(), InUsersConvention("50.00"));
  // Only the first four characters are compared, because the validator may add digits, as in
  // "25.50".
  EXPECT_EQ(typed.utf8_string().substr(0, 4), InUsersConvention("25.5"));
  const std::vector<GuiInfoForSublist> committed = f.List(0)->GetAllSublists();
  ASSERT_EQ(committed.size(), 2u);
  // 25.5% is stored as 0.255. The other sublist keeps its half: shares are not adjusted to add up
  // to 1.
  EXPECT_DOUBLE_EQ(committed[0].share, 0.255);
  EXPECT_DOUBLE_EQ(committed[1].share, 0.5);
}

}  // namespace
