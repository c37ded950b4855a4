// The element list dialog and the launchers it opens editors through.
#include "EditorTestSupport.h"

#include "GuiViewClasses/DialogClasses/QVEditGroupDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditResponseDlg.h"
#include "PICommon/Input/GUIDialogOnScreenResponse.h"
#include "GuiViewClasses/DialogClasses/QVEditStimListDlg.h"
#include "GuiViewClasses/ListCtrlClasses/QVElementsListDlg.h"
#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "UserInterface/UtilityClasses/GlobalXrcResourceAtScope.h"
#include "QVBlock.h"
#include "QVParticipantGroup.h"
#include "QVPlugIn.h"
#include "QVResponse.h"
#include "QVStimList.h"

using namespace Quorvel;
using namespace editortest;

namespace {

// Answers every modal dialog without showing it: editors with `editorAnswer`
// (noting their class and whether their name field was enabled), message
// boxes with `messageAnswer`.
class Answers : public testkit::ModalDialogRecorder {
 public:
  Answers(int editorAnswer, int messageAnswer)
      : ModalDialogRecorder([this, editorAnswer, messageAnswer](wxDialog* dialog) {
          if (dynamic_cast<wxMessageDialogBase*>(dialog)) return messageAnswer;
          ++editors;
          if (auto* name = NameField(dialog)) nameEnabled.push_back(name->IsEnabled());
          if (dynamic_cast<QVEditGroupDlg*>(dialog)) ++groupEditors;
          if (dynamic_cast<GUIDialogOnScreenResponse*>(dialog))
            ++onScreenEditors;
          else if (dynamic_cast<QVEditResponseDlg*>(dialog))
            ++layoutEditors;
          return editorAnswer;
        }) {}
  int editors = 0;
  std::vector<bool> nameEnabled;
  int groupEditors = 0;
  int onScreenEditors = 0;
  int layoutEditors = 0;
};

// The participant groups, edited through their launcher, as the groups
// dialog does.
class GroupsListDlg : public QVElementsListEditDlg {
 public:
  GroupsListDlg(QVExperiment* experiment, const wxString& purpose)
      : QVElementsListEditDlg(nullptr, experiment, "Participant Groups", purpose, QVElementType_ParticipantGroup) {}
  bool EditItem(int row) override {
    if (!FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVParticipantGroup>(
            this, m_experiment, m_list, row == -1, false, 0, 0, {}))
      return false;
    return QVElementsListEditDlg::EditItem(row);
  }
};

class ElementListDialog : public testing::Test {
 protected:
  ElementListDialog() {
    InitXrcResources();
    for (const char* name : {"Alpha", "Beta", "Gamma"}) {
      auto* group = new QVParticipantGroup(&experiment);
      group->SetName(name);
      group->SetNotes(wxString("About ") + name);
      experiment.GetElementsOfType(QVElementType_ParticipantGroup)->InsertElement(group, -1);
    }
    experiment.Modify(false);
  }
  ~ElementListDialog() override {
    if (dialog) dialog->Destroy();
    testkit::PumpEvents(std::chrono::milliseconds(20));
  }

  GroupsListDlg* Show(const wxString& purpose = "Groups of participants") {
    dialog = new GroupsListDlg(&experiment, purpose);
    dialog->Show();
    list = dynamic_cast<QVSimpleListView*>(dialog->FindWindow(XRCID("list")));
    EXPECT_TRUE(testkit::RunEventsUntil([&] { return list->GetCount() == 3; }));
    return dialog;
  }
  std::vector<wxString> Rows() const {
    std::vector<wxString> rows;
    for (int row = 0; row < list->GetCount(); ++row) rows.push_back(list->GetItemText(row));
    return rows;
  }
  wxString Description() const {
    return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(XRCID("text_description")))->GetValue();
  }
  void Select(int row) {
    list->SetSelection(row);
    testkit::PumpEvents(std::chrono::milliseconds(20));
  }
  wxWindow* Button(const char* name) const { return dialog->FindWindow(XRCID(name)); }

  QVExperiment experiment;
  GroupsListDlg* dialog = nullptr;
  QVSimpleListView* list = nullptr;
};

// The first idle event lists the elements in the experiment's order and
// selects the first; a selected row shows the element's notes.
TEST_F(ElementListDialog, ListsTheElementsAndDescribesTheSelectedOne) {
  Show();
  EXPECT_EQ(Rows(), (std::vector<wxString>{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(list->GetSelection(), 0);
  Select(2);
  EXPECT_EQ(Description(), "About Gamma");
  list->Select(2, false);
  testkit::PumpEvents(std::chrono::milliseconds(20));
  EXPECT_EQ(Description(), "");
  EXPECT_EQ(dialog->GetTitle(), "Participant Groups");
  EXPECT_EQ(dialog->GetPersistenceName(), "QVElementsListEditDlg_Of_Type_9");
  EXPECT_TRUE(dialog->FindWindow(XRCID("text_purpose"))->IsShown());
}

TEST_F(ElementListDialog, AnEmptyPurposeIsHidden) {
  auto* withPurpose = new GroupsListDlg(&experiment, "A purpose\nof two lines");
  const int tallWithPurpose = withPurpose->GetSize().y;
  withPurpose->Destroy();
  Show(wxString());
  EXPECT_FALSE(dialog->FindWindow(XRCID("text_purpose"))->IsShown());
  EXPECT_LT(dialog->GetSize().y, tallWithPurpose);
}

// A declined deletion keeps the list; an accepted one deletes the element
// and refills, keeping the selection on the same row or the new last one.
TEST_F(ElementListDialog, DeletesOnlyWhenTheUserAgrees) {
  Show();
  Select(2);
  {
    Answers no(wxID_CANCEL, wxID_NO);
    Press(Button("ID_DELETE"));
  }
  EXPECT_EQ(Rows(), (std::vector<wxString>{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(list->GetSelection(), 2);
  EXPECT_FALSE(experiment.IsModified());

  Answers yes(wxID_CANCEL, wxID_YES);
  Press(Button("ID_DELETE"));
  EXPECT_EQ(Rows(), (std::vector<wxString>{"Alpha", "Beta"}));
  EXPECT_EQ(list->GetSelection(), 1);
  EXPECT_EQ(experiment.GetElementsOfType(QVElementType_ParticipantGroup)->GetCount(), 2);
  EXPECT_TRUE(experiment.IsModified());
  ASSERT_EQ(yes.Dialogs().size(), 1u);
  EXPECT_NE(yes.Dialogs()[0].message.find("\"Gamma\""), std::string::npos);
}

// A locked experiment refuses the deletion before anything is asked.
TEST_F(ElementListDialog, RefusesDeletionWhenLocked) {
  experiment.SetLocked(true, "Published to the cloud");
  Show();
  Answers yes(wxID_CANCEL, wxID_YES);
  testkit::LogRecorder log;
  Press(Button("ID_DELETE"));
  EXPECT_TRUE(yes.Dialogs().empty());
  EXPECT_EQ(Rows().size(), 3u);
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_EQ(log.records[0].level, wxLOG_Error);
  EXPECT_EQ(log.records[0].text, "Published to the cloud");
}

// Only OK in the editor counts as an edit; a new element refused by the
// lock leaves the list as it is.
TEST_F(ElementListDialog, EditsThroughTheLauncher) {
  Show();
  Select(1);
  {
    Answers cancel(wxID_CANCEL, wxID_OK);
    Press(Button("ID_EDIT"));
    EXPECT_EQ(cancel.groupEditors, 1);
  }
  EXPECT_FALSE(experiment.IsModified());
  EXPECT_EQ(list->GetSelection(), 1);
  {
    Answers ok(wxID_OK, wxID_OK);
    Press(Button("ID_EDIT"));
  }
  EXPECT_TRUE(experiment.IsModified());

  experiment.SetLocked(true, "Locked for the test");
  Answers any(wxID_OK, wxID_OK);
  testkit::LogRecorder log;
  Press(Button("ID_NEW"));
  EXPECT_EQ(any.editors, 0);
  EXPECT_EQ(list->GetSelection(), 1);
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_EQ(log.records[0].text, "Locked for the test");
}

// Lists of kinds the dialog cannot delete say so and delete nothing.
TEST(ElementListDialogOfBlocks, DeletionIsNotOffered) {
  InitXrcResources();
  QVExperiment experiment;
  auto* block = new QVBlock(&experiment);
  block->SetName("B");
  experiment.GetElementsOfType(QVElementType_Block)->InsertElement(block, -1);
  auto* dialog = new QVElementsListEditDlg(nullptr, &experiment, "Blocks", wxString(), QVElementType_Block);
  dialog->Show();
  auto* list = dynamic_cast<QVSimpleListView*>(dialog->FindWindow(XRCID("list")));
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return list->GetCount() == 1; }));
  MessageBoxes messages;
  Press(dialog->FindWindow(XRCID("ID_DELETE")));
  EXPECT_EQ(messages.Messages(), (std::vector<std::string>{"The Delete feature is not implemented in this release."}));
  EXPECT_EQ(experiment.GetElementsOfType(QVElementType_Block)->GetCount(), 1);
  dialog->Destroy();
}

// The response launcher picks the code-built editor for on-screen and mouse
// responses, the layout one otherwise; editing a locked experiment opens
// read-only, creating in one is refused.
TEST(Launchers, ChooseTheEditorAndHonourTheLock) {
  InitXrcResources();
  ASSERT_TRUE(QVPlugIn::LocateAll(nullptr));
  // The layout editor's "dlg_edit_response" is the keyboard's, made global
  // while it is open, as the participant-input dialog does.
  GlobalXrcResourceAtScope keyboardLayouts(
      QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(PLUGIN_KEYBOARD_INPUT)->GetResources());
  QVExperiment experiment;
  auto* response = new QVResponse(&experiment);
  response->SetName("Left");
  experiment.GetElementsOfType(QVElementType_Response)->InsertElement(response, -1);
  OwnerFrame owner;
  owner.Fill(experiment, QVElementType_Response, 0);
  using FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog;
  {
    Answers answers(wxID_OK, wxID_OK);
    EXPECT_TRUE(EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVResponse>(nullptr, &experiment, owner.list,
                                                                                   false, false, 2411, 0, {}));
    EXPECT_TRUE(EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVResponse>(nullptr, &experiment, owner.list,
                                                                                   false, false, 2001, 0, {}));
    EXPECT_EQ(answers.onScreenEditors, 1);
    EXPECT_EQ(answers.layoutEditors, 1);
    EXPECT_EQ(answers.nameEnabled, (std::vector<bool>{true, true}));
  }
  {
    Answers cancel(wxID_CANCEL, wxID_OK);
    EXPECT_FALSE(EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVStimList>(nullptr, &experiment, owner.list,
                                                                                    true, false, 330, 0, {}));
    EXPECT_EQ(cancel.editors, 1);
  }

  experiment.SetLocked(true, "Locked");
  Answers answers(wxID_OK, wxID_OK);
  testkit::LogRecorder log;
  EXPECT_FALSE(LaunchTrialVariableEditor(nullptr, &experiment, owner.list, true, false, 1));
  EXPECT_EQ(answers.editors, 0);
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_EQ(log.records[0].text, "Locked");
  EXPECT_TRUE(EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVResponse>(nullptr, &experiment, owner.list,
                                                                                 false, false, 2001, 0, {}));
  EXPECT_EQ(answers.nameEnabled, (std::vector<bool>{false}));
}

// A new stimulus list committed through its launcher is of the kind asked
// for and goes to the end of the experiment's lists.
TEST(Launchers, NewStimulusListOfTheAskedKindGoesToTheEnd) {
  InitXrcResources();
  QVExperiment experiment;
  auto* existing = new QVStimList(&experiment, 330);
  existing->SetName("Words");
  experiment.GetElementsOfType(QVElementType_StimList)->InsertElement(existing, -1);
  OwnerFrame owner;
  owner.Fill(experiment, QVElementType_StimList, 0);
  auto* dialog = new QVEditStimListDlg(nullptr, &experiment, owner.list, true, false, 300, 10079, "Stimulus List Editor",
                                       wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
  MessageBoxes messages;
  const int result = RunModal(dialog, {
      [&] {
        NameField(dialog)->SetValue("Pictures");
        Press(dialog->FindWindow(wxID_OK));
      },
  });
  dialog->Destroy();
  EXPECT_EQ(result, wxID_OK);
  QVElementsList* lists = experiment.GetElementsOfType(QVElementType_StimList);
  ASSERT_EQ(lists->GetCount(), 2);
  EXPECT_EQ(lists->GetAt(1)->GetName(), "Pictures");
  EXPECT_EQ(static_cast<QVStimList*>(lists->GetAt(1))->GetFilePlugInID(), 300);
  EXPECT_EQ(owner.list->GetItemText(1), "Pictures");
}

// The stimulus-list launcher opens the editor for the seven kinds it has item
// pages for, new or stored, and refuses every other kind with one error,
// leaving the list as it is.
TEST(Launchers, StimulusListsOfKindsWithoutAnItemPageAreNotOpened) {
  InitXrcResources();
  using FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog;
  for (const int kind : {300, 311, 320, 330, 340, 341, 1000, 310, 0, 3001}) {
    SCOPED_TRACE(kind);
    const bool editable = kind != 310 && kind != 0 && kind != 3001;
    QVExperiment experiment;
    auto* stored = new QVStimList(&experiment, kind);
    stored->SetName("Stored");
    stored->AddTextItem("7");
    experiment.GetElementsOfType(QVElementType_StimList)->InsertElement(stored, -1);
    experiment.Modify(false);
    OwnerFrame owner;
    owner.Fill(experiment, QVElementType_StimList, 0);
    for (const bool creatingNew : {true, false}) {
      Answers cancel(wxID_CANCEL, wxID_OK);
      testkit::LogRecorder log;
      EXPECT_FALSE(EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVStimList>(
          nullptr, &experiment, owner.list, creatingNew, false, kind, 0, {}));
      EXPECT_EQ(cancel.editors, editable ? 1 : 0);
      if (editable) {
        EXPECT_TRUE(log.records.empty());
      } else {
        EXPECT_EQ(log.Texts(wxLOG_Error),
                  (std::vector<std::string>{"Stimulus lists of kind " + std::to_string(kind) + " cannot be edited."}));
        EXPECT_EQ(log.records.size(), 1u);
      }
    }
    EXPECT_EQ(experiment.GetElementsOfType(QVElementType_StimList)->GetCount(), 1);
    EXPECT_EQ(stored->GetName(), "Stored");
    EXPECT_EQ(stored->GetFilePlugInID(), kind);
    EXPECT_EQ(stored->GetCountOfValues(), 1);
    EXPECT_FALSE(experiment.IsModified());
  }
}

// Editing decides by the stored list's kind, not by the kind passed in.
TEST(Launchers, AStoredListIsJudgedByItsOwnKind) {
  InitXrcResources();
  QVExperiment experiment;
  auto* stored = new QVStimList(&experiment, 310);
  stored->SetName("From another document");
  experiment.GetElementsOfType(QVElementType_StimList)->InsertElement(stored, -1);
  OwnerFrame owner;
  owner.Fill(experiment, QVElementType_StimList, 0);
  Answers ok(wxID_OK, wxID_OK);
  testkit::LogRecorder log;
  EXPECT_FALSE(FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVStimList>(
      nullptr, &experiment, owner.list, false, false, 330, 0, {}));
  EXPECT_EQ(ok.editors, 0);
  EXPECT_EQ(log.Texts(wxLOG_Error), (std::vector<std::string>{"Stimulus lists of kind 310 cannot be edited."}));
  EXPECT_EQ(stored->GetFilePlugInID(), 310);
}

}  // namespace
