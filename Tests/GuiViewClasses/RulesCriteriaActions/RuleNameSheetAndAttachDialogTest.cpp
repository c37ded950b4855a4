// The rule name sheet and the attach-rule-to-many dialog, shown as the rules
// panel shows them and driven inside their modal loops with keys and clicks
// through the X server; the experiment is checked afterwards.
#include "RulesFixture.h"

#include "GuiViewClasses/DialogClasses/EditorTestSupport.h"
#include "GuiViewClasses/DialogClasses/MultipleParentRuleLinkDlg.h"
#include "GuiViewClasses/DialogClasses/SheetDialogObjectNameOrRename.h"
#include "Kit/RealInput.h"

#include "QVBlock.h"
#include "QVTrial.h"

#include <wx/uiaction.h>

using namespace Quorvel;
using namespace rulestest;
using editortest::DriveModal;
using editortest::Press;

namespace {

constexpr long kSheetStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

bool OkEnabled(wxDialog* dialog) {
  dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return dialog->FindWindow(wxID_OK)->IsEnabled();
}

// Types into whatever holds the keyboard and waits until the field shows it.
void Type(wxTextCtrl* field, const char* text, const wxString& expected) {
  wxUIActionSimulator keys;
  keys.Text(text);
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return field->GetValue() == expected; }))
      << "the field reads \"" << field->GetValue() << "\"";
}

class NameSheet : public testing::Test {
 protected:
  NameSheet() : frame(new wxFrame(nullptr, wxID_ANY, "Editor")) {
    frame->Show();
    sheet = new SheetDialogObjectNameOrRename(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                              kSheetStyle);
  }
  ~NameSheet() override {
    sheet->Destroy();
    frame->Destroy();
    testkit::PumpEvents();
  }
  void Prepare(const wxString& name) {
    sheet->ReinitializeWithData(name, "Changes made affect all trials using this rule.", [this] {
      ++completions;
      nameAtCompletion = sheet->GetTrimmedName();
    });
  }
  // Shows the sheet window-modally, as the rules panel does, driven by the steps.
  int Show(std::vector<std::function<void()>> steps) {
    DriveModal(sheet, std::move(steps));
    sheet->ShowWindowModal();
    return sheet->GetReturnCode();
  }
  void WaitForFocus() {
    wxUIActionSimulator().MouseMove(sheet->GetNameField()->GetScreenRect().GetPosition() + wxPoint(5, 5));
    EXPECT_TRUE(testkit::RunEventsUntil([&] { return wxWindow::FindFocus() == sheet->GetNameField(); }));
  }

  wxFrame* frame;
  SheetDialogObjectNameOrRename* sheet;
  int completions = 0;
  wxString nameAtCompletion;
};

}  // namespace

TEST_F(NameSheet, IsRegisteredWithItsLabelsAndButtons) {
  std::unique_ptr<wxObject> made(wxCreateDynamicObject("SheetDialogObjectNameOrRename"));
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(wxDialog)));
  auto* label = dynamic_cast<wxStaticText*>(sheet->FindWindow(SheetDialogObjectNameOrRename::ID_NAME_LABEL));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetLabel(), "Rule Name:");
  EXPECT_EQ(label->GetName(), "Description Label");
  EXPECT_EQ(sheet->FindWindow(wxID_CANCEL)->GetName(), "Cancel Button");
  EXPECT_EQ(sheet->FindWindow(wxID_OK)->GetName(), "Okay Button");
  EXPECT_EQ(sheet->GetDescriptionLabel()->GetLabel(), "Once created, a rule can be used with any trial.");
  EXPECT_TRUE(sheet->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
  Prepare("Speed");
  EXPECT_EQ(sheet->GetDescriptionLabel()->GetLabel(), "Changes made affect all trials using this rule.");
}

// OK follows the typed name: never for an empty or blank one; Enter presses
// it once it is enabled, and the completion reads the name before the sheet closes.
TEST_F(NameSheet, OkNeedsANonBlankNameAndEnterPressesIt) {
  Prepare(wxEmptyString);
  bool okWhenEmpty = true, okWhenBlank = true, okAfterOneCharacter = false;
  const int result = Show({
      [&] {
        WaitForFocus();
        okWhenEmpty = OkEnabled(sheet);
        Type(sheet->GetNameField(), "   ", "   ");
        okWhenBlank = OkEnabled(sheet);
        Type(sheet->GetNameField(), "k", "   k");
        okAfterOneCharacter = OkEnabled(sheet);
        wxUIActionSimulator().Char(WXK_RETURN);
        testkit::RunEventsUntil([&] { return !sheet->IsModal(); });
      },
  });
  EXPECT_FALSE(okWhenEmpty);
  EXPECT_FALSE(okWhenBlank);
  EXPECT_TRUE(okAfterOneCharacter);
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(nameAtCompletion, "k");
}

// Shown, the prepared name has the focus and is selected whole, so typing replaces it.
TEST_F(NameSheet, ShowingSelectsThePreparedNameForRetyping) {
  Prepare("  Rule 1 ");
  wxString selected;
  const int result = Show({
      [&] {
        WaitForFocus();
        selected = sheet->GetNameField()->GetStringSelection();
        Type(sheet->GetNameField(), "Speed", "Speed");
        Press(sheet->FindWindow(wxID_OK));
      },
  });
  EXPECT_EQ(selected, "Rule 1");
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(nameAtCompletion, "Speed");
}

// The prepared name is kept trimmed; blanks around the same name are no
// change, a change of case is one.
TEST_F(NameSheet, ComparesTheTrimmedNameCaseSensitively) {
  Prepare(" Rule 1  ");
  EXPECT_EQ(sheet->GetNameField()->GetValue(), "Rule 1");
  EXPECT_EQ(sheet->GetTrimmedName(), "Rule 1");
  EXPECT_FALSE(sheet->NameHasChanged());
  struct Case {
    const char* typed;
    bool changed;
  };
  for (const Case& c : {Case{"   Rule 1 ", false}, Case{"rule 1", true}, Case{"Rule 12", true}, Case{"", true}}) {
    sheet->GetNameField()->ChangeValue(c.typed);
    EXPECT_EQ(sheet->NameHasChanged(), c.changed) << c.typed;
  }
}

// Cancel (and Escape) after typing end the sheet without the completion.
TEST_F(NameSheet, CancelAndEscapeRunNoCompletion) {
  Prepare("Rule 1");
  EXPECT_EQ(Show({[&] {
              WaitForFocus();
              Type(sheet->GetNameField(), "Other", "Other");
              Press(sheet->FindWindow(wxID_CANCEL));
            }}),
            wxID_CANCEL);
  Prepare("Rule 1");
  EXPECT_EQ(Show({[&] {
              WaitForFocus();
              Type(sheet->GetNameField(), "Other", "Other");
              wxUIActionSimulator().Char(WXK_ESCAPE);
              testkit::RunEventsUntil([&] { return !sheet->IsModal(); });
            }}),
            wxID_CANCEL);
  EXPECT_EQ(completions, 0);
}

namespace {

// Blocks B1 and B2 with the block rule Leave on B1; trials T1, T2 and T3 with
// the trial rule Speedy on T1 and T3.
const char* const kTwoKinds = R"({"name": "Attach",
  "groups": [{"id": 1, "name": "Main Group", "blocks": ["B1", "B2"]}],
  "blocks": [{"name": "B1", "trials": ["T1", "T2"], "rules": ["Leave"]}, {"name": "B2", "trials": ["T3"]}],
  "trials": [{"name": "T1", "events": ["E1"], "rules": ["Speedy"]}, {"name": "T2", "events": ["E1"]},
             {"name": "T3", "events": ["E1"], "rules": ["Speedy"]}],
  "events": [{"name": "E1", "text": "Hello"}],
  "rules": [{"name": "Speedy", "for": "trials"}, {"name": "Leave", "for": "blocks", "actions": [{"actionCode": 2122}]}]})";

const char* const kNoBlocks = R"({"name": "Empty", "rules": [{"name": "Leave", "for": "blocks"}]})";

class AttachDialog : public testing::Test {
 protected:
  void Open(const char* description, int elementType, const char* rule) {
    LoadFixture(experiment, description);
    dialog = new MultipleParentRuleLinkDlg(experiment.GetElementsOfType(elementType), RuleNamed(experiment, rule),
                                           [this] { ++completions; }, frame, 10188, "Parameters");
  }
  AttachDialog() : frame(new wxFrame(nullptr, wxID_ANY, "Editor")) { frame->Show(); }
  ~AttachDialog() override {
    if (dialog) dialog->Destroy();
    frame->Destroy();
    testkit::PumpEvents();
  }
  wxCheckListBox* List() const { return dialog->GetCheckList(); }
  std::vector<bool> Ticks() const {
    std::vector<bool> ticks;
    for (unsigned int i = 0; i < List()->GetCount(); ++i) ticks.push_back(List()->IsChecked(i));
    return ticks;
  }
  int Show(std::vector<std::function<void()>> steps) {
    DriveModal(dialog, std::move(steps));
    dialog->ShowWindowModal();
    return dialog->GetReturnCode();
  }
  // The middle of the item's row in the list's client area, found as the list finds rows.
  void Click(int item, bool onBox, bool control = false) {
    wxUIActionSimulator mouse;
    const wxPoint point = testkit::ItemPoint(List(), item, onBox ? 12 : List()->GetClientSize().x / 2);
    mouse.MouseMove(List()->ClientToScreen(point));
    testkit::PumpEvents(std::chrono::milliseconds(50));
    if (control) mouse.KeyDown(WXK_CONTROL);
    mouse.MouseClick();
    if (control) mouse.KeyUp(WXK_CONTROL);
    testkit::PumpEvents(std::chrono::milliseconds(150));
  }

  wxFrame* frame;
  QVExperiment experiment;
  MultipleParentRuleLinkDlg* dialog = nullptr;
  int completions = 0;
};

}  // namespace

TEST_F(AttachDialog, ListsTheElementsTickedByUseWithThePromptOfTheirKind) {
  Open(kTwoKinds, QVElementType_Trial, "Speedy");
  EXPECT_EQ(dialog->GetId(), 10188);
  EXPECT_EQ(dialog->GetTitle(), "Parameters");
  EXPECT_EQ(dialog->GetParent(), frame);
  EXPECT_EQ(dialog->GetPersistenceName(), "AttachRuleToMultipleParentsDialog");
  EXPECT_TRUE(List()->HasFlag(wxLB_EXTENDED));
  EXPECT_EQ(List()->GetId(), MultipleParentRuleLinkDlg::ID_CHECK_LIST);
  EXPECT_EQ(dialog->GetPrompt()->GetLabel(), "Check the trials that you want to apply this rule to:");
  EXPECT_EQ(List()->GetString(1), "T2");
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true}));
  dialog->Destroy();

  Open(kTwoKinds, QVElementType_Block, "Leave");
  EXPECT_EQ(dialog->GetPrompt()->GetLabel(), "Check the blocks that you want to apply this rule to:");
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, false}));
}

// A click on the box of a selected item gives every selected item its new
// state; on an unselected item it changes only that item.
TEST_F(AttachDialog, TickingASelectedItemTicksEverySelectedItem) {
  Open(kTwoKinds, QVElementType_Trial, "Speedy");
  std::vector<bool> afterUnselected, afterSelected, afterSelectAllUntick;
  Show({
      [&] {
        testkit::PumpEvents(std::chrono::milliseconds(200));
        List()->Check(0, false);
        List()->Check(2, false);
        List()->SetSelection(0);
        Click(1, true);
        afterUnselected = Ticks();
        List()->Check(1, false);
        Click(1, false);
        Click(2, false, true);
        Click(0, false, true);
        Click(2, true);
        afterSelected = Ticks();
        Press(dialog->FindWindow(MultipleParentRuleLinkDlg::ID_SELECT_ALL));
        Click(1, true);
        afterSelectAllUntick = Ticks();
        Press(dialog->FindWindow(wxID_CANCEL));
      },
  });
  EXPECT_EQ(afterUnselected, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(afterSelected, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(afterSelectAllUntick, (std::vector<bool>{false, false, false}));
}

// OK attaches the rule to the ticked elements and takes it from the unticked
// ones, marks the document modified and runs the completion.
TEST_F(AttachDialog, OkAttachesAndDetachesAsTicked) {
  Open(kTwoKinds, QVElementType_Trial, "Speedy");
  QVRule* rule = RuleNamed(experiment, "Speedy");
  const int result = Show({
      [&] {
        List()->Check(1, true);
        List()->Check(2, false);
        Press(dialog->FindWindow(wxID_OK));
      },
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Named(experiment, QVElementType_Trial, "T1")->IsUsing(rule));
  EXPECT_TRUE(Named(experiment, QVElementType_Trial, "T2")->IsUsing(rule));
  EXPECT_FALSE(Named(experiment, QVElementType_Trial, "T3")->IsUsing(rule));
  EXPECT_EQ(experiment.HowManyTrialsUseThisRule(rule), 2);
  EXPECT_TRUE(experiment.IsModified());
}

// OK with the ticks as they were changes nothing and leaves the document unmodified.
TEST_F(AttachDialog, OkWithoutChangesLeavesTheDocumentUnmodified) {
  Open(kTwoKinds, QVElementType_Block, "Leave");
  EXPECT_EQ(Show({[&] { Press(dialog->FindWindow(wxID_OK)); }}), wxID_OK);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(experiment.IsModified());
  EXPECT_EQ(experiment.HowManyBlocksUseThisRule(RuleNamed(experiment, "Leave")), 1);
}

TEST_F(AttachDialog, OkOnAnEmptyListStillRunsTheCompletion) {
  Open(kNoBlocks, QVElementType_Block, "Leave");
  EXPECT_EQ(List()->GetCount(), 0u);
  EXPECT_EQ(Show({[&] { Press(dialog->FindWindow(wxID_OK)); }}), wxID_OK);
  EXPECT_EQ(completions, 1);
}

TEST_F(AttachDialog, CancelAfterTickingChangesNothing) {
  Open(kTwoKinds, QVElementType_Trial, "Speedy");
  EXPECT_EQ(Show({[&] {
              List()->Check(0, false);
              List()->Check(1, true);
              Press(dialog->FindWindow(wxID_CANCEL));
            }}),
            wxID_CANCEL);
  EXPECT_EQ(completions, 0);
  QVRule* rule = RuleNamed(experiment, "Speedy");
  EXPECT_TRUE(Named(experiment, QVElementType_Trial, "T1")->IsUsing(rule));
  EXPECT_FALSE(Named(experiment, QVElementType_Trial, "T2")->IsUsing(rule));
  EXPECT_FALSE(experiment.IsModified());
}

// In a locked experiment OK changes no element.
TEST_F(AttachDialog, OkInALockedExperimentChangesNoElement) {
  Open(kTwoKinds, QVElementType_Trial, "Speedy");
  experiment.SetLocked(true, "Published");
  experiment.Modify(false);
  EXPECT_EQ(Show({[&] {
              List()->Check(1, true);
              List()->Check(0, false);
              Press(dialog->FindWindow(wxID_OK));
            }}),
            wxID_OK);
  QVRule* rule = RuleNamed(experiment, "Speedy");
  EXPECT_TRUE(Named(experiment, QVElementType_Trial, "T1")->IsUsing(rule));
  EXPECT_FALSE(Named(experiment, QVElementType_Trial, "T2")->IsUsing(rule));
  EXPECT_FALSE(experiment.IsModified());
}
