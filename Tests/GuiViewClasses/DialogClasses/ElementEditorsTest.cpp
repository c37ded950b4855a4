// A code-built editor (of blocks) and an XRC-built one (participant groups),
// each driven through its controls inside its modal loop.
#include "EditorTestSupport.h"

#include "GuiViewClasses/DialogClasses/CodeBuiltEditorLayout.h"
#include "GuiViewClasses/DialogClasses/QVEditElementBaseDlgNoXRCT.h"
#include "GuiViewClasses/DialogClasses/QVEditGroupDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditResponseDlg.h"
#include "PICommon/Input/GUIDialogOnScreenResponse.h"
#include "GuiViewClasses/DialogClasses/QVEditTagSetDlg.h"
#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "Kit/TempFolder.h"
#include "UserInterface/UtilityClasses/GlobalXrcResourceAtScope.h"
#include "QVBlock.h"
#include "QVParticipantGroup.h"
#include "QVPlugIn.h"
#include "QVSdkInputPlugin.h"
#include "QVResponse.h"
#include "QVTagSet.h"
#include "QVTrial.h"

#include <map>

#include <gtest/gtest-spi.h>

#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

using namespace Quorvel;
using namespace editortest;

namespace {

// The least code-built editor: the name, and a notebook whose one page holds
// the description.
class NotesEditor : public QVEditElementBaseDlgNoXRCT<QVBlock> {
 public:
  // The window has to be created before controls can be placed in it. The layout builder makes the
  // controls, this class keeps the notes field, and the base class is given the rest to run the
  // name, the pages and the buttons.
  NotesEditor(QVExperiment* experiment, wxWindow* owner, bool creatingNew, bool keepInserting)
      : QVEditElementBaseDlgNoXRCT(experiment, owner, creatingNew, keepInserting) {
    Create(nullptr, wxID_ANY, "Notes editor");
    const CodeBuiltEditorLayout layout = BuildCodeBuiltEditorLayout(this, "Block Name:", 10260, 10261);
    m_notes = layout.notes;
    SetCommonControls(layout.name, layout.notebook, layout.ok, layout.cancel, layout.okNext, layout.okPrev,
                      layout.buttons, false);
  }
  wxString GetPersistenceName() override { return "NotesEditor"; }
  // Filled from the working copy and not from the stored block. ChangeValue sends no text event,
  // so filling the field does not look like typing.
  void SetDerivedDialogValues() override { m_notes->ChangeValue(WorkingCopy()->GetNotes()); }
  // The base class reads its own fields first. When it refuses, the notes are not written and the
  // false result is passed on to the caller.
  bool GetDialogValues(QVBlock* block) override {
    if (!QVEditElementBaseDlgNoXRCT::GetDialogValues(block)) return false;
    block->SetNotes(m_notes->GetValue());
    return true;
  }

 private:
  wxTextCtrl* m_notes = nullptr;
};

// Tells the shared tests below what they need to know of one editor: its dialog and element
// classes, the element type, how to construct it, and where a new element goes. Another editor
// joins the tests by a struct of this form and an entry in `Editors`.
struct BlockEditor {
  using Dialog = NotesEditor;
  using Element = QVBlock;
  static constexpr int kType = QVElementType_Block;
  // True where a new element takes the place of the selected row and pushes that row down; false
  // where it goes to the end. KeepsInsertingNewElements picks its expected order by this.
  static constexpr bool kInsertsAtSelectedRow = true;
  static Dialog* Make(QVExperiment* experiment, wxWindow* owner, bool creating, bool keepInserting) {
    return new NotesEditor(experiment, owner, creating, keepInserting);
  }
};

// The same description for the XRC-built editor. Make hides that this constructor takes a parent
// window in front, where NotesEditor takes none.
struct GroupEditor {
  using Dialog = QVEditGroupDlg;
  using Element = QVParticipantGroup;
  static constexpr int kType = QVElementType_ParticipantGroup;
  static constexpr bool kInsertsAtSelectedRow = false;  // the end-insert variant
  static Dialog* Make(QVExperiment* experiment, wxWindow* owner, bool creating, bool keepInserting) {
    return new QVEditGroupDlg(nullptr, experiment, owner, creating, keepInserting);
  }
};

// Common ground of the typed tests: an experiment with three named elements, an owner list to open
// the editor from, and message boxes answered with OK. A test calls Open, then Run with its steps,
// and then looks at the elements.
template <class Editor>
class ElementEditor : public testing::Test {
 protected:
  using Element = typename Editor::Element;

  // Inserting at -1 appends, so positions 0, 1 and 2 are First, Second and Third. The modified
  // mark is cleared at the end, so that a later IsModified speaks of the editor alone.
  ElementEditor() {
    for (const char* name : {"First", "Second", "Third"}) {
      auto* element = new Element(&experiment);
      element->SetName(name);
      element->SetNotes(wxString(name) + " notes");
      List().InsertElement(element, -1);
    }
    experiment.Modify(false);
  }

  QVElementsList& List() { return *experiment.GetElementsOfType(Editor::kType); }
  // The cast is unchecked; it holds because the list asked for is the one of the editor's own
  // element type.
  Element* At(int position) { return static_cast<Element*>(List().GetAt(position)); }

  // The owner list is filled before the editor is made, since the editor finds its element through
  // the selected row.
  typename Editor::Dialog* Open(int selectedRow, bool creating = false, bool keepInserting = false) {
    owner.Fill(experiment, Editor::kType, selectedRow);
    return Editor::Make(&experiment, owner.list, creating, keepInserting);
  }

  // The steps have run by the time ShowModal returns. The dialog is destroyed here, so a test must
  // not touch it after Run.
  int Run(wxDialog* dialog, std::vector<std::function<void()>> steps) {
    const int result = RunModal(dialog, std::move(steps));
    dialog->Destroy();
    return result;
  }

  // Members go in reverse order: first the message box answers, then the owner list, and the
  // experiment last, because the rows hold pointers to its elements.
  QVExperiment experiment;
  OwnerFrame owner;
  MessageBoxes messages;
};

using Editors = testing::Types<BlockEditor, GroupEditor>;
// Each TYPED_TEST below runs once for blocks and once for participant groups.
TYPED_TEST_SUITE(ElementEditor, Editors);

// The controls edit a working copy; only OK writes it into the element and
// marks the document modified. A tab typed into the name becomes a blank.
TYPED_TEST(ElementEditor, CommitsTheWorkingCopyOnOk) {
  auto* dialog = this->Open(1);
  const int result = this->Run(dialog, {
      [&] {
        // Row 1 is "Second". The stored name is compared again after the field has changed, which
        // shows that typing alone does not reach the element.
        EXPECT_EQ(NameField(dialog)->GetValue(), "Second");
        NameField(dialog)->SetValue("Re\tnamed");
        EXPECT_EQ(this->At(1)->GetName(), "Second");
        Press(dialog->FindWindow(wxID_OK));
      },
  });
  EXPECT_EQ(result, wxID_OK);
  // The tab in "Re\tnamed" has become a blank. The notes were not touched in the editor and come
  // back as they were loaded.
  EXPECT_EQ(this->At(1)->GetName(), "Re named");
  EXPECT_EQ(this->At(1)->GetNotes(), "Second notes");
  EXPECT_TRUE(this->experiment.IsModified());
  EXPECT_TRUE(this->messages.Messages().empty());
}

// Changes the name and the notes, so the test would notice if either were written before OK.
TYPED_TEST(ElementEditor, CancelLeavesTheElementUntouched) {
  auto* dialog = this->Open(0);
  const int result = this->Run(dialog, {
      [&] {
        NameField(dialog)->SetValue("Changed");
        dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("edit_notes", dialog))->SetValue("changed notes");
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(this->At(0)->GetName(), "First");
  EXPECT_EQ(this->At(0)->GetNotes(), "First notes");
  EXPECT_FALSE(this->experiment.IsModified());
}

// A name another element carries is refused with the model's message, and
// the editor stays open on its working copy.
TYPED_TEST(ElementEditor, RefusesADuplicateNameAndStaysOpen) {
  // Row 2 is "Third"; giving it the name of row 0 makes the clash.
  auto* dialog = this->Open(2);
  bool stillOpen = false;
  const int result = this->Run(dialog, {
      [&] {
        NameField(dialog)->SetValue("First");
        Press(dialog->FindWindow(wxID_OK));
      },
      [&] {
        // This step runs only if OK left the dialog modal, as DriveModal stops otherwise.
        // `stillOpen` starts as false and so also records that the step was reached.
        stillOpen = dialog->IsModal();
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(result, wxID_CANCEL);
  // An ASSERT, because the next line reads the first message and there has to be one.
  ASSERT_EQ(this->messages.Messages().size(), 1u);
  EXPECT_NE(this->messages.Messages()[0].find("\"First\""), std::string::npos);
  EXPECT_EQ(this->At(2)->GetName(), "Third");
  EXPECT_FALSE(this->experiment.IsModified());
}

// OK-Next and OK-Prev commit and move along the owner list, and stop at its
// ends on the element they show.
TYPED_TEST(ElementEditor, WalksTheOwnerListWithOkNextAndOkPrev) {
  // The walk starts at First. OK-Next leads to Second, then to Third, and a further press stays on
  // Third; OK-Prev leads back to Second. `shown` holds the name seen after each press.
  auto* dialog = this->Open(0);
  std::vector<wxString> shown;
  auto next = [&] { Press(ButtonNamed(dialog, "ID_OK_NEXT")); };
  auto note = [&] { shown.push_back(NameField(dialog)->GetValue()); };
  const int result = this->Run(dialog, {
      [&] {
        EXPECT_TRUE(ButtonNamed(dialog, "ID_OK_NEXT")->IsShown());
        EXPECT_TRUE(ButtonNamed(dialog, "ID_OK_PREV")->IsShown());
        // Changed just before OK-Next, so finding "First walked" later proves that stepping
        // commits the element being left.
        NameField(dialog)->SetValue("First walked");
        next();
        note();
      },
      [&] {
        next();
        note();
        next();  // at the end: stays on the last element
        note();
      },
      [&] {
        NameField(dialog)->SetValue("Third walked");
        Press(ButtonNamed(dialog, "ID_OK_PREV"));
        note();
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  });
  // The last button is Cancel, yet the two renamed elements keep their new names: each was
  // committed by the step that left it, and Cancel drops only the copy then showing.
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(shown, (std::vector<wxString>{"Second", "Third", "Third", "Second"}));
  EXPECT_EQ(this->At(0)->GetName(), "First walked");
  EXPECT_EQ(this->At(2)->GetName(), "Third walked");
  // The selection in the owner list has moved with the editor and ends on Second, row 1.
  EXPECT_EQ(this->owner.list->GetSelection(), 1);
  EXPECT_TRUE(this->experiment.IsModified());
}

// With one row, or an owner that is a plain list box, there is nothing to
// walk: the navigation buttons are hidden.
TYPED_TEST(ElementEditor, HidesNavigationWithoutAListViewToWalk) {
  // Made by hand and passed to Make directly, because Open works on the owner frame's own list
  // view. The frame is its parent and destroys it along with itself.
  auto* box = new wxListBox(this->owner.Frame(), wxID_ANY);
  for (int i = 0; i < 3; ++i) box->Append(this->At(i)->GetName(), this->At(i));
  box->SetSelection(1);
  auto* onBox = TypeParam::Make(&this->experiment, box, false, false);
  this->Run(onBox, {
      [&] {
        EXPECT_FALSE(ButtonNamed(onBox, "ID_OK_NEXT")->IsShown());
        EXPECT_FALSE(ButtonNamed(onBox, "ID_OK_PREV")->IsShown());
        NameField(onBox)->SetValue("From the box");
        Press(onBox->FindWindow(wxID_OK));
      },
  });
  EXPECT_EQ(this->At(1)->GetName(), "From the box");
  // With a list box the row's text follows the new name as well, and the row stays selected.
  EXPECT_EQ(box->GetString(1), "From the box");
  EXPECT_EQ(box->GetSelection(), 1);

  // Deletes at position 1 until one element is left, which keeps the first. Open then fills the
  // owner list anew, so that it has a single row.
  QVElementsList& list = this->List();
  while (list.GetCount() > 1) static_cast<QVElementsList_Concrete&>(list).DeleteElementAt(1);
  auto* single = this->Open(0);
  this->Run(single, {
      [&] {
        EXPECT_FALSE(ButtonNamed(single, "ID_OK_NEXT")->IsShown());
        Press(single->FindWindow(wxID_CANCEL));
      },
  });
}

// Keep-inserting: each OK inserts one new element after the one before it
// and starts over with a fresh one; Cancel reads "Done" and drops the
// uncommitted one.
TYPED_TEST(ElementEditor, KeepsInsertingNewElements) {
  // Opened with row 1 selected, to create and to keep inserting. For blocks "New A" takes position
  // 1 and "New B" position 2, ahead of Second; for groups they become positions 3 and 4.
  auto* dialog = this->Open(1, true, true);
  bool okDisabledWhileUnnamed = false;
  const int result = this->Run(dialog, {
      [&] {
        EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "Done");
        // Brings the buttons up to date at once instead of at the next idle time, so the state of
        // OK read next fits the empty name.
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        okDisabledWhileUnnamed = !dialog->FindWindow(wxID_OK)->IsEnabled();
        NameField(dialog)->SetValue("New A");
        Press(dialog->FindWindow(wxID_OK));
      },
      [&] {
        // The first OK left the dialog open and emptied the name for the next element. Cancel in
        // the last step drops that third, unnamed one.
        EXPECT_EQ(NameField(dialog)->GetValue(), "");
        NameField(dialog)->SetValue("New B");
        Press(dialog->FindWindow(wxID_OK));
      },
      [&] { Press(dialog->FindWindow(wxID_CANCEL)); },
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_TRUE(okDisabledWhileUnnamed);
  // The elements and the rows are collected separately and compared with the same order, since the
  // editor has to insert into both at matching positions.
  std::vector<wxString> names;
  for (int i = 0; i < this->List().GetCount(); ++i) names.push_back(this->At(i)->GetName());
  std::vector<wxString> rows;
  for (int i = 0; i < this->owner.list->GetCount(); ++i) rows.push_back(this->owner.list->GetItemText(i));
  const std::vector<wxString> expected =
      TypeParam::kInsertsAtSelectedRow ? std::vector<wxString>{"First", "New A", "New B", "Second", "Third"}
                                       : std::vector<wxString>{"First", "Second", "Third", "New A", "New B"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(rows, expected);
  // The row's data has to be the new element itself and not merely carry its name. Row 1 is "New
  // A" for blocks, row 4 is "New B" for groups.
  EXPECT_EQ(this->owner.list->GetUserData(TypeParam::kInsertsAtSelectedRow ? 1 : 4),
            reinterpret_cast<wxUIntPtr>(this->List().GetAt(TypeParam::kInsertsAtSelectedRow ? 1 : 4)));
}

// A locked experiment opens read-only; OK then commits nothing and leaves
// the document unmodified.
TYPED_TEST(ElementEditor, OpensReadOnlyWhenLocked) {
  // Locked before the editor is opened, since it is the opening that the test looks at.
  this->experiment.SetLocked(true, "Published");
  auto* dialog = this->Open(0);
  const int result = this->Run(dialog, {
      [&] {
        EXPECT_FALSE(NameField(dialog)->IsEnabled());
        auto* book = dynamic_cast<wxBookCtrlBase*>(wxWindow::FindWindowByName("notebook", dialog));
        // An ASSERT inside a step leaves that step alone. OK is then not pressed, and DriveModal
        // reports the editor as still open and ends it.
        ASSERT_NE(book, nullptr);
        EXPECT_FALSE(book->GetPage(0)->IsEnabled());
        // Puts a text into the disabled field, which a user could not do, so that the field and
        // the element differ and a commit would show.
        NameField(dialog)->ChangeValue("Sneaky");
        Press(dialog->FindWindow(wxID_OK));
      },
  });
  // The result differs from wxID_OK, so the caller can tell that nothing was stored.
  EXPECT_NE(result, wxID_OK);
  EXPECT_EQ(this->At(0)->GetName(), "First");
  EXPECT_FALSE(this->experiment.IsModified());
}

// The group editor's own page: the checked blocks, in the order the user
// set, become the group's blocks.
TEST(GroupEditor, StoresTheCheckedBlocksInListOrder) {
  // The group starts out using C alone. The editor lists the used blocks first and the others
  // after them in the experiment's order, which gives C, A, B.
  QVExperiment experiment;
  std::vector<QVBlock*> blocks;
  for (const char* name : {"A", "B", "C"}) {
    auto* block = new QVBlock(&experiment);
    block->SetName(name);
    experiment.GetElementsOfType(QVElementType_Block)->InsertElement(block, -1);
    blocks.push_back(block);
  }
  auto* group = new QVParticipantGroup(&experiment);
  group->SetName("G");
  group->AddUsedBlock(blocks[2]);
  experiment.GetElementsOfType(QVElementType_ParticipantGroup)->InsertElement(group, -1);
  OwnerFrame owner;
  owner.Fill(experiment, QVElementType_ParticipantGroup, 0);
  auto* dialog = new QVEditGroupDlg(nullptr, &experiment, owner.list, false, false);
  // The control exists as soon as the dialog is built, so it can be looked up before the modal
  // loop; its rows arrive later, at the first idle time.
  auto* list = dynamic_cast<QVListCtrlCheckableSimple*>(dialog->FindWindow(XRCID("ID_LISTBLOCKS")));
  std::vector<wxString> firstRows;
  RunModal(dialog, {
      [] { testkit::PumpEvents(); },  // the first idle event fills the list
      [&] {
        for (int row = 0; row < list->GetCount(); ++row) firstRows.push_back(list->GetItemText(row));
        EXPECT_TRUE(list->IsChecked(0));
        EXPECT_FALSE(list->IsChecked(1));
        // B is checked at row 2 and moved up past A, giving C, B, A with C and B checked.
        list->Check(2, true);  // B
        list->SetSelection(2);
        Press(dialog->FindWindow(XRCID("ID_UP")));
      },
      [&] {
        // The check mark and the selection have moved with the row and not stayed at row 2.
        EXPECT_EQ(list->GetItemText(1), "B");
        EXPECT_TRUE(list->IsChecked(1));
        EXPECT_EQ(list->GetSelection(), 1);
        Press(dialog->FindWindow(wxID_OK));
      },
  });
  dialog->Destroy();
  EXPECT_EQ(firstRows, (std::vector<wxString>{"C", "A", "B"}));
  QVUsedElements& used = group->GetBlocksUsedByTheGroup();
  // The blocks are stored as C, B, in the order of the list. The experiment has B before C, so the
  // test would notice if its order were used.
  ASSERT_EQ(used.GetCount(), 2);
  EXPECT_EQ(used.GetElementAt(0), blocks[2]);
  EXPECT_EQ(used.GetElementAt(1), blocks[1]);
  EXPECT_FALSE(group->m_RunAllBlocks);
}

// The page shown when OK closed a group editor is the page the next one
// opens on.
TEST(GroupEditor, ReopensOnThePageLastConfirmed) {
  // Two editors are opened in turn on the same group. The first is confirmed on page 1, and the
  // second has to start there.
  QVExperiment experiment;
  auto* group = new QVParticipantGroup(&experiment);
  group->SetName("G");
  experiment.GetElementsOfType(QVElementType_ParticipantGroup)->InsertElement(group, -1);
  OwnerFrame owner;
  owner.Fill(experiment, QVElementType_ParticipantGroup, 0);
  // Looks the book up by name as a wxBookCtrlBase, so the test does not depend on which kind of
  // book the layout uses.
  auto book = [](wxWindow* dialog) { return dynamic_cast<wxBookCtrlBase*>(wxWindow::FindWindowByName("notebook", dialog)); };
  auto* first = new QVEditGroupDlg(nullptr, &experiment, owner.list, false, false);
  RunModal(first, {[&] {
             book(first)->SetSelection(1);
             Press(first->FindWindow(wxID_OK));
           }});
  first->Destroy();
  auto* second = new QVEditGroupDlg(nullptr, &experiment, owner.list, false, false);
  int page = -1;
  RunModal(second, {[&] {
             page = book(second)->GetSelection();
             // The page remembered outlives the editor, so this one is confirmed on page 0 to
             // leave later editors starting on the first page.
             book(second)->SetSelection(0);
             Press(second->FindWindow(wxID_OK));
           }});
  second->Destroy();
  EXPECT_EQ(page, 1);
}

// The group editor opened on the first of its groups, in an experiment with
// the named blocks.
class GroupEditorCase {
 public:
  // `blocks` names the blocks the group uses, in their order. Each has to be among the
  // experiment's blocks, as the constructor looks them up with at(), which throws on an unknown
  // name.
  struct GroupSpec {
    const char* name;
    bool runAll;
    std::vector<const char*> blocks;
  };

  // The blocks are made before the groups, because a group's blocks are found by name in the map
  // filled here.
  GroupEditorCase(const std::vector<const char*>& blocks, const std::vector<GroupSpec>& groups) {
    for (const char* name : blocks) {
      auto* block = new QVBlock(&experiment);
      block->SetName(name);
      experiment.GetElementsOfType(QVElementType_Block)->InsertElement(block, -1);
      m_blocks[name] = block;
    }
    for (const GroupSpec& spec : groups) {
      auto* group = new QVParticipantGroup(&experiment);
      group->SetName(spec.name);
      // The flag is set apart from the blocks, so a group can be marked to run all and still carry
      // blocks of its own, as the first case below needs.
      group->m_RunAllBlocks = spec.runAll;
      for (const char* block : spec.blocks) group->AddUsedBlock(m_blocks.at(block));
      experiment.GetElementsOfType(QVElementType_ParticipantGroup)->InsertElement(group, -1);
    }
    // The first group is selected, so the editor opens on it and OK-Next leads to the second.
    owner.Fill(experiment, QVElementType_ParticipantGroup, 0);
  }

  QVParticipantGroup* Group(int position) {
    return static_cast<QVParticipantGroup*>(experiment.GetElementsOfType(QVElementType_ParticipantGroup)->GetAt(position));
  }
  // Gives the names in the stored order, which lets a test compare the choice of blocks and their
  // order in one step.
  std::vector<wxString> UsedBlocks(int position) {
    std::vector<wxString> names;
    QVUsedElements& used = Group(position)->GetBlocksUsedByTheGroup();
    for (int i = 0; i < used.GetCount(); ++i) names.push_back(used.GetElementAt(i)->GetName());
    return names;
  }

  QVExperiment experiment;
  OwnerFrame owner;

 private:
  // Keyed by std::string so that names are compared by their text; the const char* from two places
  // need not be the same pointer.
  std::map<std::string, QVBlock*> m_blocks;
};

// The blocks page as a user sees it once the list has been filled.
struct BlocksPage {
  // Finds the controls, lets the list fill and brings the enabled states up to date, so it belongs
  // inside a step, with the dialog open. After OK-Next a new one is needed, since the list is
  // filled again for the next group.
  explicit BlocksPage(wxDialog* dialog)
      : runAll(dynamic_cast<wxRadioButton*>(dialog->FindWindow(XRCID("ID_RADIO_RUNALLBLOCKS")))),
        runSome(dynamic_cast<wxRadioButton*>(dialog->FindWindow(XRCID("ID_RADIO_RUNSOMEBLOCKS")))),
        list(dynamic_cast<QVListCtrlCheckableSimple*>(dialog->FindWindow(XRCID("ID_LISTBLOCKS")))),
        up(dialog->FindWindow(XRCID("ID_UP"))),
        down(dialog->FindWindow(XRCID("ID_DOWN"))) {
    testkit::PumpEvents();  // the idle fill
    Update(dialog);
  }
  // Asks the controls for their state now instead of at the next idle time. Call it after changing
  // the selection and before reading whether an arrow is enabled.
  static void Update(wxDialog* dialog) {
    // Twice: the arrows follow the list's own state.
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }
  std::vector<wxString> Rows() const {
    std::vector<wxString> rows;
    for (int row = 0; row < list->GetCount(); ++row) rows.push_back(list->GetItemText(row));
    return rows;
  }
  // Keeps the order of the list, so the result can be compared with the blocks the group stores.
  std::vector<wxString> CheckedRows() const {
    std::vector<wxString> rows;
    for (int row = 0; row < list->GetCount(); ++row)
      if (list->IsChecked(row)) rows.push_back(list->GetItemText(row));
    return rows;
  }

  wxRadioButton* runAll;
  wxRadioButton* runSome;
  QVListCtrlCheckableSimple* list;
  wxWindow* up;
  wxWindow* down;
};

// Each row of the table gives the blocks, the groups, what to do inside the editor and what has to
// hold after it closes.
TEST(GroupEditor, RunAllGroupsEmptyExperimentsAndOkNext) {
  // `drive` runs as the single step in the modal loop and has to close the dialog itself, or
  // DriveModal counts a failure. `check` runs after the dialog is gone and sees the experiment
  // alone.
  struct Case {
    const char* what;
    std::vector<const char*> blocks;
    std::vector<GroupEditorCase::GroupSpec> groups;
    std::function<void(wxDialog*, GroupEditorCase&)> drive;
    std::function<void(GroupEditorCase&)> check;
  };
  const Case cases[] = {
      {"a group that runs all blocks",
       {"A", "B", "C"},
       {{"G", true, {"B"}}},
       [](wxDialog* dialog, GroupEditorCase&) {
         BlocksPage page(dialog);
         page.list->SetSelection(1);  // a row either arrow could otherwise move
         BlocksPage::Update(dialog);
         EXPECT_EQ(page.runAll->GetLabel(), "Run all blocks in the experiment");
         EXPECT_TRUE(page.runAll->GetValue());
         EXPECT_FALSE(page.list->IsEnabled());
         // The row is still selected, so the arrows are greyed because the list is disabled and
         // not for want of a selection.
         EXPECT_EQ(page.list->GetSelection(), 1);
         EXPECT_FALSE(page.up->IsEnabled());
         EXPECT_FALSE(page.down->IsEnabled());
         // All three rows are checked although the group was made with B alone; B still comes
         // first as the block in use.
         EXPECT_EQ(page.CheckedRows(), (std::vector<wxString>{"B", "A", "C"}));
         Press(dialog->FindWindow(wxID_OK));
       },
       [](GroupEditorCase& c) {
         EXPECT_TRUE(c.Group(0)->m_RunAllBlocks);
         // Confirming a group that runs all blocks leaves it with no blocks of its own: the B it
         // was made with is gone.
         EXPECT_TRUE(c.UsedBlocks(0).empty());
       }},
      {"an experiment without blocks",
       {},
       {{"G", false, {}}},
       [](wxDialog* dialog, GroupEditorCase&) {
         BlocksPage page(dialog);
         EXPECT_EQ(page.runSome->GetLabel(), "Run only the following blocks:");
         // With no blocks to choose from, the choice of running some of them is disabled.
         EXPECT_FALSE(page.runSome->IsEnabled());
         EXPECT_EQ(page.list->GetCount(), 0);
         Press(dialog->FindWindow(wxID_CANCEL));
       },
       [](GroupEditorCase& c) { EXPECT_TRUE(c.UsedBlocks(0).empty()); }},
      {"OK-Next to a group with blocks of its own order",
       {"A", "B", "C", "D"},
       {{"G1", false, {"B"}}, {"G2", false, {"D", "A"}}},
       [](wxDialog* dialog, GroupEditorCase&) {
         // G1 uses B, which therefore comes before A, C and D.
         EXPECT_EQ(BlocksPage(dialog).Rows(), (std::vector<wxString>{"B", "A", "C", "D"}));
         Press(ButtonNamed(dialog, "ID_OK_NEXT"));
         // Made after the press, so that its constructor waits for the list to be filled for G2.
         BlocksPage page(dialog);
         EXPECT_EQ(NameField(dialog)->GetValue(), "G2");
         // G2 uses D and then A, so these two lead in that order, and B and C follow unchecked.
         EXPECT_EQ(page.Rows(), (std::vector<wxString>{"D", "A", "B", "C"}));
         EXPECT_EQ(page.CheckedRows(), (std::vector<wxString>{"D", "A"}));
         EXPECT_TRUE(page.list->IsEnabled());
         Press(dialog->FindWindow(wxID_CANCEL));
       },
       [](GroupEditorCase& c) {
         // OK-Next stored G1 with the same single block it had, and cancelling on G2 left its own
         // order alone.
         EXPECT_EQ(c.UsedBlocks(0), (std::vector<wxString>{"B"}));
         EXPECT_EQ(c.UsedBlocks(1), (std::vector<wxString>{"D", "A"}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new experiment for each case, so that what one case commits does not reach the next.
    GroupEditorCase fixture(c.blocks, c.groups);
    auto* dialog = new QVEditGroupDlg(nullptr, &fixture.experiment, fixture.owner.list, false, false);
    RunModal(dialog, {[&] { c.drive(dialog, fixture); }});
    dialog->Destroy();
    c.check(fixture);
  }
}

// Two tag sets of trials; the first one's tag tags a trial.
struct TagSetsFixture {
  // "Difficulty" is set 0 and holds the tag "Hard", which is attached to trial "T"; "Speed" is set
  // 1 and serves as the name to clash with. The owner list has set 0 selected.
  TagSetsFixture() {
    for (const char* name : {"Difficulty", "Speed"}) {
      auto* set = new QVTagSet(&experiment);
      set->SetName(name);
      experiment.GetElementsOfType(QVElementType_TagSet)->InsertElement(set, -1);
    }
    tag = new QVTag(&experiment);
    tag->SetName("Hard");
    experiment.GetElementsOfType(QVElementType_Tag)->InsertElement(tag, -1);
    Set(0)->AdoptTag(tag);
    trial = new QVTrial(&experiment);
    trial->SetName("T");
    experiment.GetElementsOfType(QVElementType_Trial)->InsertElement(trial, -1);
    // This is the one use of the tag. The tests count the trial's tags to see whether it was
    // removed: 1 means kept, 0 means gone.
    trial->GetTags().AddElement(tag, 0);
    owner.Fill(experiment, QVElementType_TagSet, 0);
  }

  QVTagSet* Set(int position) {
    return static_cast<QVTagSet*>(experiment.GetElementsOfType(QVElementType_TagSet)->GetAt(position));
  }

  QVExperiment experiment;
  // Owned by the experiment's lists, not by this struct; valid as long as the experiment is.
  QVTag* tag;
  QVTrial* trial;
  OwnerFrame owner;
};

// Only a context change of an existing set asks to remove its tags' uses,
// and only once its name has passed.
TEST(TagSetEditor, AsksNothingUnlessAnExistingSetChangesContext) {
  // One run of the editor: what is entered, the messages expected in order, the result, and what
  // is stored afterwards.
  struct Case {
    const char* what;
    bool creating;
    const char* name;
    bool toEvents;
    std::vector<std::string> messages;
    int result;
    int editedSet;  // where the edited or new set is in the experiment
    const char* storedName;
    bool storedInEvents;
  };
  // A new set lands behind the two existing ones, hence position 2. In the last case OK is refused
  // over the name, so the Cancel of the second step gives the result and set 0 keeps its name and
  // context.
  const Case cases[] = {
      {"a new set of events", true, "Colour", true, {}, wxID_OK, 2, "Colour", true},
      {"a rename that keeps the context", false, "Level", false, {}, wxID_OK, 0, "Level", false},
      {"a duplicate name with a context change",
       false,
       "Speed",
       true,
       {"Sorry, another tag set is already named \"Speed\".  Please choose a different name."},
       wxID_CANCEL,
       0,
       "Difficulty",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TagSetsFixture f;
    MessageBoxes messages;
    auto* dialog = new QVEditTagSetDlg(nullptr, &f.experiment, f.owner.list, c.creating);
    const int result = RunModal(dialog, {
        [&] {
          NameField(dialog)->SetValue(c.name);
          // XRCID looks the name up at run time, so the radio button can be chosen by a variable.
          const char* context = c.toEvents ? "radio_attach_to_event" : "radio_attach_to_trial";
          testkit::ClickMark(dialog->FindWindow(XRCID(context)));
          // If OK closes the editor, the step after it is not run, as DriveModal finds the dialog
          // no longer modal. It is there for the case in which OK is refused.
          Press(dialog->FindWindow(wxID_OK));
        },
        [&] { Press(dialog->FindWindow(wxID_CANCEL)); },
    });
    dialog->Destroy();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(messages.Messages(), c.messages);
    // Ends this test before a set is read from a position that does not exist, should the new set
    // not have been added.
    ASSERT_GT(f.experiment.GetElementsOfType(QVElementType_TagSet)->GetCount(), c.editedSet);
    EXPECT_EQ(f.Set(c.editedSet)->GetName(), c.storedName);
    EXPECT_EQ(f.Set(c.editedSet)->ContextIsEvent(), c.storedInEvents);
    // None of the cases removes a use, not even the refused one that asked for a change of
    // context.
    EXPECT_EQ(f.trial->GetTags().GetCount(), 1);
  }
}

// The values are read in an order where nothing can refuse after the uses
// of the set's tags have gone: the name first, the deletion manager last.
TEST(TagSetEditor, ChecksTheNameBeforeAskingToRemoveUses) {
  TagSetsFixture f;
  // A question about removing the uses would be answered with Yes. If it came before the name
  // check, the trial would lose its tag and a second message would show up.
  MessageBoxes messages(wxID_YES);
  auto* dialog = new QVEditTagSetDlg(nullptr, &f.experiment, f.owner.list, false);
  // Starts as true, so the test also fails if the step does not run.
  bool transferred = true;
  RunModal(dialog, {
      [&] {
        NameField(dialog)->SetValue("Speed");
        testkit::ClickMark(dialog->FindWindow(XRCID("radio_attach_to_event")));
        // Called directly and not through OK, so that its result can be looked at; the dialog
        // stays open and is then cancelled.
        transferred = dialog->TransferDataFromWindow();
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  });
  dialog->Destroy();
  EXPECT_FALSE(transferred);
  EXPECT_EQ(messages.Messages(),
            (std::vector<std::string>{"Sorry, another tag set is already named \"Speed\".  Please choose a different name."}));
  EXPECT_EQ(f.trial->GetTags().GetCount(), 1);
  EXPECT_FALSE(f.Set(0)->ContextIsEvent());
}

// Switching an existing tag set's context removes its tags' uses through
// the deletion manager, which asks first; a "No" keeps the editor open and
// the set as it was.
TEST(TagSetEditor, ContextChangeGoesThroughTheDeletionManager) {
  TagSetsFixture f;
  QVTagSet* set = f.Set(0);
  QVTrial* trial = f.trial;

  // The recorder below reads this by reference, so a step can change the answer between two
  // presses of OK. MessageBoxes keeps a copy and could not do that.
  int answer = wxID_NO;
  testkit::ModalDialogRecorder questions([&](wxDialog* dialog) {
    return dynamic_cast<wxMessageDialogBase*>(dialog) ? answer : static_cast<int>(wxID_NONE);
  });
  auto* dialog = new QVEditTagSetDlg(nullptr, &f.experiment, f.owner.list, false);
  bool openAfterNo = false;
  const int result = RunModal(dialog, {
      [&] {
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dialog->FindWindow(XRCID("radio_attach_to_trial")))->GetValue());
        testkit::ClickMark(dialog->FindWindow(XRCID("radio_attach_to_event")));
        // The question is asked and answered with No while this press is being handled.
        Press(dialog->FindWindow(wxID_OK));
      },
      [&] {
        openAfterNo = dialog->IsModal();
        // After the No both the set and the trial's tag are as before. The radio button was not
        // clicked again, so the next OK asks for the same change, this time answered with Yes.
        EXPECT_FALSE(set->ContextIsEvent());
        EXPECT_EQ(trial->GetTags().GetCount(), 1);
        answer = wxID_YES;
        Press(dialog->FindWindow(wxID_OK));
      },
  });
  dialog->Destroy();
  EXPECT_TRUE(openAfterNo);
  EXPECT_EQ(result, wxID_OK);
  EXPECT_TRUE(set->ContextIsEvent());
  EXPECT_EQ(trial->GetTags().GetCount(), 0);
  // The removal took the tag off the trial but left the tag in its set.
  EXPECT_EQ(set->GetNumberOfUsedTags(), 1);
}

// The launcher opens the code-built editor for plug-in 2250's responses; its
// controls are found by window name, and OK-Next commits the name.
TEST(OnScreenResponseEditor, OpensThroughTheLauncherAndCommitsItsName) {
  QVExperiment experiment;
  for (const char* name : {"Left", "Right"}) {
    auto* response = new QVResponse(&experiment);
    response->SetName(name);
    experiment.GetElementsOfType(QVElementType_Response)->InsertElement(response, -1);
  }
  QVElementsList* responses = experiment.GetElementsOfType(QVElementType_Response);
  OwnerFrame owner;
  owner.Fill(experiment, QVElementType_Response, 0);
  std::vector<std::string> editors;
  wxString shownAfterNext;
  // The launcher builds the dialog itself, so the test gets hold of it here as it is about to
  // show. The steps are queued, and wxID_NONE lets it go on into its modal loop.
  testkit::ModalDialogRecorder driver([&](wxDialog* dialog) {
    if (dynamic_cast<wxMessageDialogBase*>(dialog)) return static_cast<int>(wxID_OK);
    // Records each dialog shown, so the comparison below fails for an editor of another class as
    // well as for a second dialog.
    editors.push_back(dynamic_cast<GUIDialogOnScreenResponse*>(dialog) ? "on-screen" : "other");
    DriveModal(dialog, {
        [=, &shownAfterNext] {
          EXPECT_EQ(dialog->GetTitle(), "Mouse Response");
          EXPECT_EQ(NameField(dialog)->GetValue(), "Left");
          NameField(dialog)->SetValue("Left click");
          // Commits "Left click" to the first response and moves to "Right". The OK after it
          // closes the editor on "Right", and the launcher returns true.
          Press(ButtonNamed(dialog, "ID_OK_NEXT"));
          shownAfterNext = NameField(dialog)->GetValue();
          Press(dialog->FindWindow(wxID_OK));
        },
    });
    return static_cast<int>(wxID_NONE);
  });
  EXPECT_TRUE(FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVResponse>(
      nullptr, &experiment, owner.list, false, false, 2250, 0, {}));
  EXPECT_EQ(editors, (std::vector<std::string>{"on-screen"}));
  EXPECT_EQ(shownAfterNext, "Right");
  EXPECT_EQ(responses->GetAt(0)->GetName(), "Left click");
  // Editing added no response.
  EXPECT_EQ(responses->GetCount(), 2);
  EXPECT_TRUE(experiment.IsModified());
}


// The keyboard's responses, edited in its own "dlg_edit_response", made the
// global layout while the editor is open, as the participant-input dialog
// does; the editor is opened through the response launcher.
class ResponseEditor : public testing::Test {
 protected:
  // Failed ASSERTs here keep the test body from running, so the tests can use `keyboard` without
  // checking it.
  void SetUp() override {
    ASSERT_TRUE(QVPlugIn::LocateAll(nullptr));
    keyboard = QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(PLUGIN_KEYBOARD_INPUT);
    ASSERT_NE(keyboard, nullptr);
    // Two responses, "Left" on key L and "Right" on key R, each with notes, so a test can tell the
    // edited one from its neighbour.
    for (const auto& [name, key] : {std::pair<const char*, const char*>{"Left", "L"}, {"Right", "R"}}) {
      auto* response = new QVResponse(&experiment);
      response->SetName(name);
      response->SetNotes(wxString(name) + " notes");
      SetKey(*response, key);
      Responses().InsertElement(response, -1);
    }
    // Making the responses is not to count as a modification, as the tests read IsModified after
    // the editor closes.
    experiment.Modify(false);
  }

  QVElementsList& Responses() { return *experiment.GetElementsOfType(QVElementType_Response); }
  QVResponse* At(int position) { return static_cast<QVResponse*>(Responses().GetAt(position)); }
  // Takes the response's settings as an SDK object, sets the key there and hands the object back
  // to the response. The cast to a reference throws if the settings are not those of a key.
  static void SetKey(QVResponse& response, const char* key) {
    auto settings = response.CreateSdkResponse();
    dynamic_cast<QuorvelSDK::QVSdkKeyResponse&>(*settings).SetKeyName(key);
    response.TakeSdkResponse(*settings);
  }
  static wxString KeyOf(const QVResponse& response) {
    auto settings = response.CreateSdkResponse();
    auto* key = dynamic_cast<QuorvelSDK::QVSdkKeyResponse*>(settings.get());
    return key ? key->GetKeyName() : "<none>";
  }
  // Found by window name, which the plug-in's layout and the bare layout below both give to the
  // key field. Null if the layout has no such text field.
  static wxTextCtrl* KeyField(wxWindow* dialog) {
    return dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("text_key", dialog));
  }

  // Opens the editor through the launcher on `row` (creating with -1), runs
  // the steps inside it, answers message boxes with OK.
  bool Launch(int row, std::vector<std::function<void(wxDialog*)>> steps,
              boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper> helper = {},
              wxXmlResource* layouts = nullptr) {
    // A test that passes no helper gets the one of the keyboard plug-in.
    if (!helper) helper = keyboard->GetSdkBaseInputPtr()->GetEditResponseWindowHelper();
    // A row of -1 means creating, but the list still needs a valid selection, so row 0 is selected
    // then.
    owner.Fill(experiment, QVElementType_Response, std::max(row, 0));
    testkit::ModalDialogRecorder driver([&](wxDialog* dialog) {
      if (dynamic_cast<wxMessageDialogBase*>(dialog)) {
        // The text is kept before the box is answered, so a test can check which messages came or
        // that none did.
        messages.push_back(std::string(dynamic_cast<wxMessageDialogBase*>(dialog)->GetMessage().utf8_str()));
        return static_cast<int>(wxID_OK);
      }
      std::vector<std::function<void()>> bound;
      // Ties each step to the dialog now being shown, since the test wrote its steps before the
      // dialog existed. Both are copied, as the steps run later.
      for (auto& step : steps) bound.push_back([dialog, step] { step(dialog); });
      DriveModal(dialog, bound);
      return static_cast<int>(wxID_NONE);
    });
    // In effect until this function returns, which covers the whole modal loop. A layout passed by
    // the test takes the place of the plug-in's own.
    GlobalXrcResourceAtScope global(layouts ? layouts : keyboard->GetResources());
    // A negative row makes the launcher create a response. The tests below get true after OK and
    // false after Cancel.
    return FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVResponse>(
        nullptr, &experiment, owner.list, row < 0, false, PLUGIN_KEYBOARD_INPUT, 0, helper);
  }

  QVExperiment experiment;
  OwnerFrame owner;
  QVPlugIn* keyboard = nullptr;
  std::vector<std::string> messages;
};

// The plug-in's control shows the stored key; OK hands the new one to the
// stored response through the mediation and adds no response.
TEST_F(ResponseEditor, EditingCarriesThePlugInsControlIntoTheStoredResponse) {
  // Held to show further down that the same object is still in the list: the edit changed the
  // response and did not replace it.
  QVResponse* left = At(0);
  EXPECT_TRUE(Launch(0, {
      [](wxDialog* dialog) {
        ASSERT_NE(KeyField(dialog), nullptr);
        EXPECT_EQ(KeyField(dialog)->GetValue(), "L");
        EXPECT_EQ(NameField(dialog)->GetValue(), "Left");
        NameField(dialog)->SetValue("Left hand");
        KeyField(dialog)->SetValue("k");
        Press(dialog->FindWindow(wxID_OK));
      },
  }));
  EXPECT_EQ(Responses().GetCount(), 2);
  EXPECT_EQ(At(0), left);
  // The field was given a small "k", and the stored key reads "K".
  EXPECT_EQ(KeyOf(*left), "K");
  EXPECT_EQ(left->GetName(), "Left hand");
  EXPECT_EQ(KeyOf(*At(1)), "R");
  EXPECT_TRUE(experiment.IsModified());
  EXPECT_TRUE(messages.empty());
}

// A new response joins the experiment through the mediation and the owner
// list gets its row at the end; the document keeps it.
TEST_F(ResponseEditor, CreatingAppendsTheNewResponseThatTheDocumentKeeps) {
  EXPECT_TRUE(Launch(-1, {
      [](wxDialog* dialog) {
        // Nothing has been typed yet, and OK is disabled for the empty name.
        EXPECT_FALSE(dialog->FindWindow(wxID_OK)->IsEnabled());
        NameField(dialog)->SetValue("Jump");
        KeyField(dialog)->SetValue("Space");
        Press(dialog->FindWindow(wxID_OK));
      },
  }));
  // ASSERTs, because the lines below read position 2 in both lists.
  ASSERT_EQ(Responses().GetCount(), 3);
  ASSERT_EQ(owner.list->GetCount(), 3);
  EXPECT_EQ(owner.list->GetItemText(2), "Jump");
  // The new row carries the stored response itself as its data, not a copy of it.
  EXPECT_EQ(reinterpret_cast<QVResponse*>(owner.list->GetUserData(2)), At(2));
  EXPECT_EQ(At(2)->GetName(), "Jump");
  EXPECT_EQ(At(2)->GetPlugInID(), PLUGIN_KEYBOARD_INPUT);
  EXPECT_EQ(KeyOf(*At(2)), "Space");

  testkit::TempFolder folder;
  experiment.SaveToFile(folder.Sub("responses.qv6"));
  // Loaded into a second experiment, so that the name and the key can only come from the saved
  // file.
  QVExperiment reopened;
  reopened.LoadFromFile(folder.Sub("responses.qv6"));
  QVElementsList* kept = reopened.GetElementsOfType(QVElementType_Response);
  ASSERT_EQ(kept->GetCount(), 3);
  EXPECT_EQ(kept->GetAt(2)->GetName(), "Jump");
  EXPECT_EQ(KeyOf(*static_cast<QVResponse*>(kept->GetAt(2))), "Space");
}

// A helper that refuses the window's values, telling nobody.
class RefusingHelper : public QuorvelSDK::Interface_EditResponseWindowHelper {
 public:
  // Leaves the window as it is, so the key field is not filled when this helper is in use.
  void ApplyResponseToWindow(wxWindow&, QuorvelSDK::QVSdkBaseResponse&) const override {}
  // The method is const, so the count is kept behind a pointer and can still go up.
  bool StoreWindowIntoResponse(const wxWindow&, QuorvelSDK::QVSdkBaseResponse&) const override {
    ++*refusals;
    return false;
  }
  // Shared, so that the test can read the count even after the helper has been destroyed.
  std::shared_ptr<int> refusals = std::make_shared<int>(0);
};

TEST_F(ResponseEditor, ARefusingMediationKeepsTheEditorOpenWithoutAMessage) {
  auto* helper = new RefusingHelper;
  // Copied before the helper is handed to a shared_ptr that owns it; from then on the test does
  // not use the raw pointer.
  const auto refusals = helper->refusals;
  // Set up before the editor opens, so that anything logged while it is open is caught.
  testkit::LogRecorder log;
  bool openAfterOk = false;
  EXPECT_FALSE(Launch(1, {
      [](wxDialog* dialog) {
        NameField(dialog)->SetValue("Right hand");
        Press(dialog->FindWindow(wxID_OK));
      },
      [&](wxDialog* dialog) {
        // Reached only if the refused OK left the dialog modal; Cancel then ends it, which is why
        // Launch returns false.
        openAfterOk = dialog->IsModal();
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  }, boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper>(helper)));
  EXPECT_TRUE(openAfterOk);
  // One press of OK asked the helper once. The new name was valid in itself, yet it is not stored
  // either, as the refusal stops the whole commit.
  EXPECT_EQ(*refusals, 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(log.records.empty());
  EXPECT_EQ(At(1)->GetName(), "Right");
  EXPECT_FALSE(experiment.IsModified());
}

// A layout of a plug-in with neither a description nor a notebook.
std::unique_ptr<wxXmlResource> BareResponseLayout() {
  // Keeps the names by which the fields and buttons are looked up: the name, the key, and the four
  // buttons. The name field has a fixed width, while the other controls take their default size.
  static const char kXrc[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxDialog" name="dlg_edit_response">
    <title>Bare Response</title>
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem"><object class="wxTextCtrl" name="text_name"><size>200,-1</size></object></object>
      <object class="sizeritem"><object class="wxTextCtrl" name="text_key"/></object>
      <object class="sizeritem">
        <object class="wxBoxSizer">
          <orient>wxHORIZONTAL</orient>
          <object class="sizeritem"><object class="wxButton" name="ID_OK_PREV"><label>Prev</label></object></object>
          <object class="sizeritem"><object class="wxButton" name="wxID_CANCEL"><label>Cancel</label></object></object>
          <object class="sizeritem"><object class="wxButton" name="wxID_OK"><label>OK</label></object></object>
          <object class="sizeritem"><object class="wxButton" name="ID_OK_NEXT"><label>Next</label></object></object>
        </object>
      </object>
    </object>
  </object>
</resource>)";
  // A resource object of its own, apart from the global one. Its handlers have to be registered
  // before a dialog can be built from the layout.
  auto resources = std::make_unique<wxXmlResource>(wxXRC_USE_LOCALE);
  resources->InitAllHandlers();
  wxStringInputStream stream(wxString::FromUTF8(kXrc));
  auto document = std::make_unique<wxXmlDocument>();
  // LoadDocument takes over the document, hence the release(). A text that cannot be parsed or
  // loaded gives a null result, which the test asserts against.
  if (!document->Load(stream) || !resources->LoadDocument(document.release(), "bare.xrc")) return nullptr;
  return resources;
}

// Without "edit_notes" and "notebook" the notes stay as they were. OK needs
// a name that is not blank; stepping on only needs one that is not empty.
TEST_F(ResponseEditor, ABareLayoutWorksAndTheNameRulesTheButtons) {
  // Launch gets a plain pointer to it, so it has to live until Launch has returned.
  std::unique_ptr<wxXmlResource> bare = BareResponseLayout();
  ASSERT_NE(bare, nullptr);
  // A name to enter, whether OK is enabled for it, and whether the two stepping buttons are.
  struct Case {
    const char* name;
    bool ok;
    bool stepping;
  };
  // Three blanks tell the two rules apart: OK is disabled, stepping is enabled. " x" shows that a
  // leading blank does no harm.
  const Case cases[] = {{"", false, false}, {"   ", false, true}, {" x", true, true}, {"Left foot", true, true}};
  EXPECT_TRUE(Launch(0, {
      [&](wxDialog* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "Bare Response");
        EXPECT_EQ(KeyField(dialog)->GetValue(), "L");
        // The last case leaves "Left foot" in the field, and that is the name the OK below
        // commits.
        for (const Case& c : cases) {
          SCOPED_TRACE(c.name);
          NameField(dialog)->SetValue(c.name);
          // The enabled states are read right after this, without waiting for idle time.
          dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
          EXPECT_EQ(dialog->FindWindow(wxID_OK)->IsEnabled(), c.ok);
          EXPECT_EQ(ButtonNamed(dialog, "ID_OK_PREV")->IsEnabled(), c.stepping);
          EXPECT_EQ(ButtonNamed(dialog, "ID_OK_NEXT")->IsEnabled(), c.stepping);
        }
        KeyField(dialog)->SetValue("f");
        Press(dialog->FindWindow(wxID_OK));
      },
  }, {}, bare.get()));
  EXPECT_EQ(At(0)->GetName(), "Left foot");
  // The layout has no notes field, so there was nothing to read them from, and the stored notes
  // were kept.
  EXPECT_EQ(At(0)->GetNotes(), "Left notes");
  EXPECT_EQ(KeyOf(*At(0)), "F");
}

// The editor is fitted to its sizer each time it is shown, whatever size
// the preferences remember.
TEST_F(ResponseEditor, ARememberedLargerSizeIsNotUsed) {
  testkit::TempFolder folder;
  // Preferences in a temporary file, made the global configuration while the editor is open, so
  // that the size written here is the one it could find.
  auto* config = new wxFileConfig("ResponseTest", "Halvorn", wxString::FromUTF8(folder.Sub("prefs.ini")),
                                  wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
  wxConfigBase* previous = wxConfigBase::Set(config);
  // The group's path is put together from the type name of a response and not written out, so it
  // follows a change of that name.
  const wxString group = "/" + QVResponse(nullptr).GetElementTypeName(NounForm_Singular) + "EditDialog/";
  for (const auto& [key, value] : {std::pair<const char*, int>{"window_x", 40}, {"window_y", 30},
                                   {"window_width", 900}, {"window_height", 800}})
    config->Write(group + key, value);
  wxSize shown, fitted;
  EXPECT_FALSE(Launch(0, {
      [&](wxDialog* dialog) {
        // The size the layout needs, worked out from the dialog itself, so the test holds for
        // other fonts and themes.
        fitted = dialog->GetSizer()->ComputeFittingWindowSize(dialog);
        // A size asked of the window manager may arrive late, so the test waits up to two seconds
        // for it. The comparison below is what decides.
        testkit::RunEventsUntil([&] { return dialog->GetSize() == fitted; }, std::chrono::milliseconds(2000));
        shown = dialog->GetSize();
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  }));
  // The former configuration goes back before the test's own is deleted, so the global pointer
  // does not dangle.
  wxConfigBase::Set(previous);
  delete config;
  EXPECT_EQ(shown, fitted);
  // If the layout needed 900x800 or more, a fitted size would not show that the remembered one was
  // passed over, so the test insists that it is smaller.
  EXPECT_LT(fitted.GetWidth(), 900);
  EXPECT_LT(fitted.GetHeight(), 800);
}

}  // namespace

// A press is a click through the X server: where a user could not press the
// button (greyed, hidden, under another window) the test fails and no
// handler runs.
TEST(PressingAButton, FailsWhereAUserCouldNotPressIt) {
  // The buttons lie 50 pixels apart at fixed places, so a click meant for one does not land on
  // another.
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Buttons", wxPoint(100, 100), wxSize(300, 200));
  auto* greyed = new wxButton(dialog, wxID_ANY, "Greyed", wxPoint(10, 10));
  auto* hidden = new wxButton(dialog, wxID_ANY, "Hidden", wxPoint(10, 60));
  auto* covered = new wxButton(dialog, wxID_ANY, "Covered", wxPoint(10, 110));
  int presses = 0;
  // A button's event travels up to the dialog, so this single handler counts the presses of all
  // three.
  dialog->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++presses; });
  greyed->Disable();
  hidden->Hide();
  dialog->Show();
  // Expects one non-fatal failure containing the given text and takes it out of this test's
  // result, so the failing press counts as a pass here.
  EXPECT_NONFATAL_FAILURE(Press(greyed), "is disabled");
  EXPECT_NONFATAL_FAILURE(Press(hidden), "is not on screen");
  // The same button is first pressed uncovered. The count of 1 shows that this press works and
  // that the two before it ran no handler.
  Press(covered);
  EXPECT_EQ(presses, 1);

  // Starts 20 pixels above and to the left of the button and is 200x80 in size, so that it lies
  // over the button.
  auto* cover = new wxFrame(nullptr, wxID_ANY, "Cover", covered->GetScreenPosition() - wxPoint(20, 20), wxSize(200, 80));
  cover->Show();
  // Gives the frame time to appear on screen before the click; until then the button below could
  // still be reached.
  testkit::PumpEvents(std::chrono::milliseconds(200));
  EXPECT_NONFATAL_FAILURE(Press(covered), "did not reach");
  EXPECT_EQ(presses, 1);
  // Both windows are deleted when the events are pumped, so that neither stays on screen for a
  // later test.
  cover->Destroy();
  dialog->Destroy();
  testkit::PumpEvents();
}
