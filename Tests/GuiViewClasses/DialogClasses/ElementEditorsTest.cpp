// A code-built editor (blocks) and an XRC-built one (participant groups),
// each driven through its controls inside its modal loop.
#include "EditorTestSupport.h"

#include "GuiViewClasses/DialogClasses/QVEditBlockDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditGroupDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditTagSetDlg.h"
#include "QVBlock.h"
#include "QVParticipantGroup.h"
#include "QVTagSet.h"
#include "QVTrial.h"

#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>

using namespace Quorvel;
using namespace editortest;

namespace {

struct BlockEditor {
  using Dialog = QVEditBlockDlg;
  using Element = QVBlock;
  static constexpr int kType = QVElementType_Block;
  static constexpr bool kInsertsAtSelectedRow = true;
  static Dialog* Make(QVExperiment* experiment, wxWindow* owner, bool creating, bool keepInserting) {
    return new QVEditBlockDlg(nullptr, experiment, owner, creating, keepInserting);
  }
};

struct GroupEditor {
  using Dialog = QVEditGroupDlg;
  using Element = QVParticipantGroup;
  static constexpr int kType = QVElementType_ParticipantGroup;
  static constexpr bool kInsertsAtSelectedRow = false;  // the end-insert variant
  static Dialog* Make(QVExperiment* experiment, wxWindow* owner, bool creating, bool keepInserting) {
    return new QVEditGroupDlg(nullptr, experiment, owner, creating, keepInserting);
  }
};

template <class Editor>
class ElementEditor : public testing::Test {
 protected:
  using Element = typename Editor::Element;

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
  Element* At(int position) { return static_cast<Element*>(List().GetAt(position)); }

  typename Editor::Dialog* Open(int selectedRow, bool creating = false, bool keepInserting = false) {
    owner.Fill(experiment, Editor::kType, selectedRow);
    return Editor::Make(&experiment, owner.list, creating, keepInserting);
  }

  int Run(wxDialog* dialog, std::vector<std::function<void()>> steps) {
    const int result = RunModal(dialog, std::move(steps));
    dialog->Destroy();
    return result;
  }

  QVExperiment experiment;
  OwnerFrame owner;
  MessageBoxes messages;
};

using Editors = testing::Types<BlockEditor, GroupEditor>;
TYPED_TEST_SUITE(ElementEditor, Editors);

// The controls edit a working copy; only OK writes it into the element and
// marks the document modified. A tab typed into the name becomes a blank.
TYPED_TEST(ElementEditor, CommitsTheWorkingCopyOnOk) {
  auto* dialog = this->Open(1);
  const int result = this->Run(dialog, {
      [&] {
        EXPECT_EQ(NameField(dialog)->GetValue(), "Second");
        NameField(dialog)->SetValue("Re\tnamed");
        EXPECT_EQ(this->At(1)->GetName(), "Second");
        Press(dialog->FindWindow(wxID_OK));
      },
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(this->At(1)->GetName(), "Re named");
  EXPECT_EQ(this->At(1)->GetNotes(), "Second notes");
  EXPECT_TRUE(this->experiment.IsModified());
  EXPECT_TRUE(this->messages.Messages().empty());
}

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
  auto* dialog = this->Open(2);
  bool stillOpen = false;
  const int result = this->Run(dialog, {
      [&] {
        NameField(dialog)->SetValue("First");
        Press(dialog->FindWindow(wxID_OK));
      },
      [&] {
        stillOpen = dialog->IsModal();
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(result, wxID_CANCEL);
  ASSERT_EQ(this->messages.Messages().size(), 1u);
  EXPECT_NE(this->messages.Messages()[0].find("\"First\""), std::string::npos);
  EXPECT_EQ(this->At(2)->GetName(), "Third");
  EXPECT_FALSE(this->experiment.IsModified());
}

// OK-Next and OK-Prev commit and move along the owner list, and stop at its
// ends on the element they show.
TYPED_TEST(ElementEditor, WalksTheOwnerListWithOkNextAndOkPrev) {
  auto* dialog = this->Open(0);
  std::vector<wxString> shown;
  auto next = [&] { Press(ButtonNamed(dialog, "ID_OK_NEXT")); };
  auto note = [&] { shown.push_back(NameField(dialog)->GetValue()); };
  const int result = this->Run(dialog, {
      [&] {
        EXPECT_TRUE(ButtonNamed(dialog, "ID_OK_NEXT")->IsShown());
        EXPECT_TRUE(ButtonNamed(dialog, "ID_OK_PREV")->IsShown());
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
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(shown, (std::vector<wxString>{"Second", "Third", "Third", "Second"}));
  EXPECT_EQ(this->At(0)->GetName(), "First walked");
  EXPECT_EQ(this->At(2)->GetName(), "Third walked");
  EXPECT_EQ(this->owner.list->GetSelection(), 1);
  EXPECT_TRUE(this->experiment.IsModified());
}

// With one row, or an owner that is a plain list box, there is nothing to
// walk: the navigation buttons are hidden.
TYPED_TEST(ElementEditor, HidesNavigationWithoutAListViewToWalk) {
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
  EXPECT_EQ(box->GetString(1), "From the box");
  EXPECT_EQ(box->GetSelection(), 1);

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

// Keep-inserting: each OK inserts one new element and starts over with a
// fresh one; Cancel reads "Done" and drops the uncommitted one.
TYPED_TEST(ElementEditor, KeepsInsertingNewElements) {
  auto* dialog = this->Open(1, true, true);
  bool okDisabledWhileUnnamed = false;
  const int result = this->Run(dialog, {
      [&] {
        EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "Done");
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        okDisabledWhileUnnamed = !dialog->FindWindow(wxID_OK)->IsEnabled();
        NameField(dialog)->SetValue("New A");
        Press(dialog->FindWindow(wxID_OK));
      },
      [&] {
        EXPECT_EQ(NameField(dialog)->GetValue(), "");
        NameField(dialog)->SetValue("New B");
        Press(dialog->FindWindow(wxID_OK));
      },
      [&] { Press(dialog->FindWindow(wxID_CANCEL)); },
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_TRUE(okDisabledWhileUnnamed);
  std::vector<wxString> names;
  for (int i = 0; i < this->List().GetCount(); ++i) names.push_back(this->At(i)->GetName());
  std::vector<wxString> rows;
  for (int i = 0; i < this->owner.list->GetCount(); ++i) rows.push_back(this->owner.list->GetItemText(i));
  const std::vector<wxString> expected =
      TypeParam::kInsertsAtSelectedRow ? std::vector<wxString>{"First", "New B", "New A", "Second", "Third"}
                                       : std::vector<wxString>{"First", "Second", "Third", "New A", "New B"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(this->owner.list->GetUserData(TypeParam::kInsertsAtSelectedRow ? 1 : 4),
            reinterpret_cast<wxUIntPtr>(this->List().GetAt(TypeParam::kInsertsAtSelectedRow ? 1 : 4)));
}

// A locked experiment opens read-only; OK then commits nothing and leaves
// the document unmodified.
TYPED_TEST(ElementEditor, OpensReadOnlyWhenLocked) {
  this->experiment.SetLocked(true, "Published");
  auto* dialog = this->Open(0);
  const int result = this->Run(dialog, {
      [&] {
        EXPECT_FALSE(NameField(dialog)->IsEnabled());
        auto* book = dynamic_cast<wxBookCtrlBase*>(wxWindow::FindWindowByName("notebook", dialog));
        ASSERT_NE(book, nullptr);
        EXPECT_FALSE(book->GetPage(0)->IsEnabled());
        NameField(dialog)->ChangeValue("Sneaky");
        Press(dialog->FindWindow(wxID_OK));
      },
  });
  EXPECT_NE(result, wxID_OK);
  EXPECT_EQ(this->At(0)->GetName(), "First");
  EXPECT_FALSE(this->experiment.IsModified());
}

// The group editor's own page: the checked blocks, in the order the user
// set, become the group's blocks.
TEST(GroupEditor, StoresTheCheckedBlocksInListOrder) {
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
  auto* list = dynamic_cast<QVListCtrlCheckableSimple*>(dialog->FindWindow(XRCID("ID_LISTBLOCKS")));
  std::vector<wxString> firstRows;
  RunModal(dialog, {
      [] { testkit::PumpEvents(); },  // the first idle event fills the list
      [&] {
        for (int row = 0; row < list->GetCount(); ++row) firstRows.push_back(list->GetItemText(row));
        EXPECT_TRUE(list->IsChecked(0));
        EXPECT_FALSE(list->IsChecked(1));
        list->Check(2, true);  // B
        list->SetSelection(2);
        Press(dialog->FindWindow(XRCID("ID_UP")));
      },
      [&] {
        EXPECT_EQ(list->GetItemText(1), "B");
        EXPECT_TRUE(list->IsChecked(1));
        EXPECT_EQ(list->GetSelection(), 1);
        Press(dialog->FindWindow(wxID_OK));
      },
  });
  dialog->Destroy();
  EXPECT_EQ(firstRows, (std::vector<wxString>{"C", "A", "B"}));
  QVUsedElements& used = group->GetBlocksUsedByTheGroup();
  ASSERT_EQ(used.GetCount(), 2);
  EXPECT_EQ(used.GetElementAt(0), blocks[2]);
  EXPECT_EQ(used.GetElementAt(1), blocks[1]);
  EXPECT_FALSE(group->m_RunAllBlocks);
}

// The page shown when OK closed a group editor is the page the next one
// opens on.
TEST(GroupEditor, ReopensOnThePageLastConfirmed) {
  QVExperiment experiment;
  auto* group = new QVParticipantGroup(&experiment);
  group->SetName("G");
  experiment.GetElementsOfType(QVElementType_ParticipantGroup)->InsertElement(group, -1);
  OwnerFrame owner;
  owner.Fill(experiment, QVElementType_ParticipantGroup, 0);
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
             book(second)->SetSelection(0);
             Press(second->FindWindow(wxID_OK));
           }});
  second->Destroy();
  EXPECT_EQ(page, 1);
}

// Switching an existing tag set's context removes its tags' uses through
// the deletion manager, which asks first; a "No" keeps the editor open and
// the set as it was.
TEST(TagSetEditor, ContextChangeGoesThroughTheDeletionManager) {
  QVExperiment experiment;
  auto* set = new QVTagSet(&experiment);
  set->SetName("Difficulty");
  experiment.GetElementsOfType(QVElementType_TagSet)->InsertElement(set, -1);
  auto* tag = new QVTag(&experiment);
  tag->SetName("Hard");
  experiment.GetElementsOfType(QVElementType_Tag)->InsertElement(tag, -1);
  set->AdoptTag(tag);
  auto* trial = new QVTrial(&experiment);
  trial->SetName("T");
  experiment.GetElementsOfType(QVElementType_Trial)->InsertElement(trial, -1);
  trial->GetTags().AddElement(tag, 0);
  OwnerFrame owner;
  owner.Fill(experiment, QVElementType_TagSet, 0);

  int answer = wxID_NO;
  testkit::ModalDialogRecorder questions([&](wxDialog* dialog) {
    return dynamic_cast<wxMessageDialogBase*>(dialog) ? answer : static_cast<int>(wxID_NONE);
  });
  auto* dialog = new QVEditTagSetDlg(nullptr, &experiment, owner.list, false);
  bool openAfterNo = false;
  const int result = RunModal(dialog, {
      [&] {
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dialog->FindWindow(XRCID("radio_attach_to_trial")))->GetValue());
        dynamic_cast<wxRadioButton*>(dialog->FindWindow(XRCID("radio_attach_to_event")))->SetValue(true);
        Press(dialog->FindWindow(wxID_OK));
      },
      [&] {
        openAfterNo = dialog->IsModal();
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
  EXPECT_EQ(set->GetNumberOfUsedTags(), 1);
}

}  // namespace
