// The parameters dialog and its pages: kinds created from the drop-down,
// names typed and rows clicked through the X server, what OK-less commits
// store and what the list shows.
#include "EditorTestSupport.h"
#include "FixtureDocuments.h"
#include "Kit/RealInput.h"

#include "GuiViewClasses/DialogClasses/Parameters/ParamEditPanels.h"
#include "GuiViewClasses/DialogClasses/Parameters/ParametersDialog.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>
#include <wx/htmllbox.h>

using namespace Quorvel;
using namespace editortest;

namespace {

// Works the parameters dialog with real mouse and key input and compares the stored parameters
// with what its list, pages and log show. Parameters are put into the experiment before Open,
// which builds the dialog and looks up the controls that the helpers share. Clicking another row
// or pressing Done commits the selected parameter first, and a refused commit keeps both the
// selection and the dialog. Done is the button with the cancel id, so Run ends with wxID_CANCEL
// even when changes were stored. A refused Done logs the broken rules and then this heading.
const std::string kCounterHeading = "Unable to commit changes to currently-selected parameter.";

OrderFormForParameterCreation Param(const char* name, int type) { return OrderFormForParameterCreation(name, type); }

class ParametersDialogTest : public testing::Test {
 protected:
  void Open() {
    dialog = new ParametersDialog(&experiment, nullptr);
    // The three controls belong to the dialog and stay valid after Run, because the dialog is
    // destroyed only in TearDown. A failed assertion below leaves Open only, not the test that
    // called it.
    list = dynamic_cast<wxSimpleHtmlListBox*>(dialog->FindWindow(ParametersDialog::ID_LIST));
    create = dynamic_cast<DropdownButton*>(dialog->FindWindow(ParametersDialog::ID_CREATE));
    remove = dialog->FindWindow(ParametersDialog::ID_DELETE);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(create, nullptr);
    ASSERT_NE(remove, nullptr);
  }
  void TearDown() override {
    // The dialog holds a pointer to the experiment, so it is destroyed here, before the fixture's
    // members go.
    if (dialog) dialog->Destroy();
    testkit::PumpEvents();
  }

  // Runs the steps inside the dialog's modal loop; the result it ended with.
  int Run(std::function<void()> steps) { return RunModal(dialog, {std::move(steps)}); }

  // Picks the kind from the drop-down's menu, as a user does.
  void CreateKind(const wxString& kind) { testkit::ClickAndPickFromMenu(create->GetBitmapButton(), kind); }

  wxTextCtrl* NameField() { return dynamic_cast<wxTextCtrl*>(dialog->GetCurrentPage()->FindWindow(NameId())); }
  // Each kind of page has its own id for the name field, so the id follows the class of the page
  // shown. A page that matches none of the four tests is taken for the timer page.
  int NameId() {
    ParamEditPanelBase* page = dialog->GetCurrentPage();
    if (dynamic_cast<TextParamEditPanel*>(page)) return TextParamEditPanel::ID_NAME;
    if (dynamic_cast<CounterParamEditPanel*>(page)) return CounterParamEditPanel::ID_NAME;
    if (dynamic_cast<ResponseParamEditPanel*>(page)) return ResponseParamEditPanel::ID_NAME;
    if (dynamic_cast<CollOfTrialsEditPanel*>(page)) return CollOfTrialsEditPanel::ID_NAME;
    return TimerParamEditPanel::ID_NAME;
  }
  template <class T>
  T* Control(int id) {
    // The search starts at the current page, so the control is found only while its kind of
    // parameter is selected. The result is null otherwise.
    return dynamic_cast<T*>(dialog->GetCurrentPage()->FindWindow(id));
  }

  // Replaces the field's text by typing; `shown` is what it then reads.
  void Type(wxTextCtrl* field, const wxString& text, const wxString& shown) {
    ASSERT_NE(field, nullptr);
    testkit::TypeInto(field, text);
    // Typing nothing sends no key, so Backspace clears the field.
    if (text.empty()) testkit::PressKey(WXK_BACK);
    // The keys arrive as later events. Waiting for `shown` and not for `text` lets a test type
    // characters that the field drops.
    EXPECT_TRUE(testkit::RunEventsUntil([&] { return field->GetValue() == shown; }))
        << "the field reads \"" << field->GetValue() << "\" instead of \"" << shown << "\"";
  }
  void Type(wxTextCtrl* field, const wxString& text) { Type(field, text, text); }

  // Clicks the row with the mouse and waits for the dialog's answer to it.
  void ClickRow(int row) {
    const wxRect rect = list->GetItemRect(row);
    // The point lies 20 pixels in from the left edge and halfway down the row, so it hits the row
    // whatever its text.
    testkit::ClickAt(list, rect.GetPosition() + wxPoint(20, rect.height / 2));
    testkit::PumpEvents();
  }

  void PressDone() { Press(dialog->FindWindow(wxID_CANCEL)); }

  // The row as the list shows it: its markup rendered to text.
  wxString RowText(int row) {
    // The list box stores HTML, so a throwaway HTML window turns the row's markup into the text a
    // user reads. It is a child of the dialog only for as long as the conversion takes.
    auto* html = new wxHtmlWindow(dialog);
    html->SetPage(list->GetString(row));
    const wxString text = html->ToText();
    html->Destroy();
    return text;
  }

  std::vector<wxString> StoredNames() { return experiment.GetParameters().GetVisibleParamNamesVector(); }
  int ShownPage() { return dialog->GetBook()->GetSelection(); }

  QVExperiment experiment;
  ParametersDialog* dialog = nullptr;
  wxSimpleHtmlListBox* list = nullptr;
  DropdownButton* create = nullptr;
  wxWindow* remove = nullptr;
  // Collects log messages from before Open until the end of the test. A test that wants the errors
  // of a single step has to clear the records first.
  testkit::LogRecorder log;
};

TEST_F(ParametersDialogTest, DialogAndPagesAreRegisteredUnderTheirNames) {
  for (const char* name : {"ParametersDialog", "NoParamInfoPanel", "TextParamEditPanel", "CounterParamEditPanel",
                           "ResponseParamEditPanel", "TimerParamEditPanel", "CollOfTrialsEditPanel"}) {
    wxClassInfo* info = wxClassInfo::FindClass(name);
    ASSERT_NE(info, nullptr) << name;
    // The base class is checked too: the dialog must be registered over wxDialog and the pages
    // over wxPanel, or creating one by name and casting it would go wrong.
    EXPECT_EQ(wxString(info->GetBaseClassName1()), name == std::string("ParametersDialog") ? "wxDialog" : "wxPanel");
  }
  // Creates the dialog by name alone, with no experiment or parent. It is never shown, so the
  // smart pointer may delete it directly.
  std::unique_ptr<ParametersDialog> blank(static_cast<ParametersDialog*>(wxCreateDynamicObject("ParametersDialog")));
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->GetPersistenceName(), "ParametersDialog");
}

TEST_F(ParametersDialogTest, WithoutParametersOpensOnTheEmptyPageAndDoneClosesAtOnce) {
  Open();
  EXPECT_EQ(ShownPage(), ParametersDialog::PAGE_NONE);
  EXPECT_FALSE(remove->IsEnabled());
  EXPECT_EQ(list->GetCount(), 0u);
  // Done ends the loop on the first press, since there is no selected parameter that a commit
  // could refuse.
  EXPECT_EQ(Run([&] { PressDone(); }), wxID_CANCEL);
  EXPECT_FALSE(experiment.IsModified()) << "nothing was selected, so nothing was committed";
  EXPECT_TRUE(log.Texts(wxLOG_Error).empty());
}

TEST_F(ParametersDialogTest, CountersCreatedFromTheDropDownGetUniqueNames) {
  Open();
  wxString selectedName;
  Run([&] {
    CreateKind("Counter");
    CreateKind("Counter");
    // Read while the second counter's page is still shown, because creating the timer moves on to
    // another page.
    selectedName = NameField()->GetStringSelection();
    CreateKind("Timer");
    PressDone();
  });
  EXPECT_EQ(StoredNames(), (std::vector<wxString>{"Untitled Counter Parameter", "Untitled Counter Parameter1",
                                                  "Untitled Timer Parameter"}));
  EXPECT_EQ(selectedName, "Untitled Counter Parameter1") << "typing replaces the whole default name";
  EXPECT_EQ(experiment.GetParameters().ItemDataAtIndex(1).paramType, ParameterType_Counter);
  EXPECT_EQ(experiment.GetParameters().ItemDataAtIndex(2).paramType, ParameterType_Timer);
  // The parameter created last is the selected one: index 2, the timer, with its own page.
  EXPECT_EQ(list->GetSelection(), 2);
  EXPECT_EQ(ShownPage(), ParametersDialog::PAGE_TIMER);
  EXPECT_TRUE(remove->IsEnabled());
  EXPECT_TRUE(experiment.IsModified());
}

TEST_F(ParametersDialogTest, CounterLimitsAreCheckedOnDone) {
  experiment.GetParameters().AddNewItem(Param("Score", ParameterType_Counter));
  Open();
  // A copy taken before the dialog runs, for comparison with the record after the last commit.
  const OrderFormForParameterCreation before = experiment.GetParameters().ItemDataAtIndex(0);
  std::vector<std::vector<std::string>> refusals;
  bool openAfterRefusals = false;
  const int result = Run([&] {
    testkit::ClickMark(Control<wxCheckBox>(CounterParamEditPanel::ID_HAS_MINIMUM));
    testkit::ClickMark(Control<wxCheckBox>(CounterParamEditPanel::ID_HAS_MAXIMUM));
    Type(Control<wxTextCtrl>(CounterParamEditPanel::ID_INITIAL_VALUE), "100");
    Type(Control<wxTextCtrl>(CounterParamEditPanel::ID_MINIMUM), "100");
    Type(Control<wxTextCtrl>(CounterParamEditPanel::ID_MAXIMUM), "100");
    // With both limits at 100, an initial value of 100 breaks only the order rule, since the
    // maximum is not larger than the minimum. An initial value of 0 is also below the minimum, and
    // that refusal comes first.
    for (const char* initial : {"100", "0"}) {
      Type(Control<wxTextCtrl>(CounterParamEditPanel::ID_INITIAL_VALUE), initial);
      // Cleared before each Done so that the errors of one press are not counted with those of the
      // next.
      log.records.clear();
      PressDone();
      refusals.push_back(log.Texts(wxLOG_Error));
    }
    openAfterRefusals = dialog->IsModal();
    // The field drops the e, the plus sign and the full stop, which leaves 15. That is why the
    // expected text is given separately.
    Type(Control<wxTextCtrl>(CounterParamEditPanel::ID_MAXIMUM), "1e+5.", "15");
    Type(Control<wxTextCtrl>(CounterParamEditPanel::ID_INITIAL_VALUE), "-3", "-3");
    // With the minimum of 100 still on, -3 would be refused, and so would a maximum of 15.
    // Unticking it before Done leaves only the maximum to check, and -3 is below 15.
    testkit::ClickMark(Control<wxCheckBox>(CounterParamEditPanel::ID_HAS_MINIMUM));
    PressDone();
  });
  EXPECT_EQ(refusals, (std::vector<std::vector<std::string>>{
                          {"Maximum value must be larger than minimum value!", kCounterHeading},
                          {"Initial value cannot be smaller than minimum!",
                           "Maximum value must be larger than minimum value!", kCounterHeading}}));
  EXPECT_TRUE(openAfterRefusals);
  EXPECT_EQ(result, wxID_CANCEL);
  const OrderFormForParameterCreation after = experiment.GetParameters().ItemDataAtIndex(0);
  EXPECT_FALSE(after == before);
  EXPECT_EQ(after.initialValue, -3);
  EXPECT_FALSE(after.hasMinimum);
  EXPECT_EQ(after.minimum, 100) << "an unticked limit's number is stored all the same";
  EXPECT_TRUE(after.hasMaximum);
  EXPECT_EQ(after.maximum, 15) << "the number field refuses '+', 'e', ',' and '.'";
}

TEST_F(ParametersDialogTest, BlankNameIsRefusedAndDoneKeepsTheDialogOpen) {
  experiment.GetParameters().AddNewItem(Param("Greeting", ParameterType_Text));
  Open();
  wxString rowWhileEmpty;
  std::vector<std::string> refusals;
  wxString fieldAfterRefusal;
  bool stillOpen = false;
  Run([&] {
    Type(NameField(), "");
    // Read while the field is empty: the row follows each change of the name before anything is
    // committed.
    rowWhileEmpty = RowText(0);
    Type(NameField(), "   ");
    PressDone();
    refusals = log.Texts(wxLOG_Error);
    // The refused commit still writes the trimmed name back, so the three blanks have become an
    // empty field.
    fieldAfterRefusal = NameField()->GetValue();
    stillOpen = dialog->IsModal();
    Type(NameField(), "  Hello  ");
    PressDone();
  });
  EXPECT_EQ(rowWhileEmpty, "(empty)");
  EXPECT_EQ(refusals, (std::vector<std::string>{
                          "A parameter name must have at least one non-whitespace character in it.", kCounterHeading}));
  EXPECT_EQ(fieldAfterRefusal, "");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(StoredNames(), (std::vector<wxString>{"  Hello"})) << "only the trailing blanks go";
}

TEST_F(ParametersDialogTest, RenamingToATakenNameKeepsTheSelectionUntilFixed) {
  experiment.GetParameters().AddNewItem(Param("Alpha", ParameterType_Response));
  experiment.GetParameters().AddNewItem(Param("Beta", ParameterType_TrialCollection));
  Open();
  int selectedAfterRefusal = -1;
  wxString rowAfterRefusal, storedNameAfterRefusal;
  std::vector<std::string> refusals;
  wxString sizeShown;
  Run([&] {
    Type(NameField(), "Beta");
    // The click first commits row 0, whose new name belongs to row 1. The refusal puts the
    // selection back on row 0.
    ClickRow(1);
    selectedAfterRefusal = list->GetSelection();
    rowAfterRefusal = RowText(0);
    // The page remembers the name under which the parameter is stored, and that stays "Alpha"
    // while the field and the row read "Beta".
    storedNameAfterRefusal = dialog->GetCurrentPage()->GetStoredParamName();
    refusals = log.Texts(wxLOG_Error);
    Type(NameField(), "Gamma_2");
    ClickRow(1);
    // This lookup works only because the second click went through: the size field exists on the
    // collection page, not on the response page shown before.
    sizeShown = Control<wxTextCtrl>(CollOfTrialsEditPanel::ID_SIZE)->GetValue();
    PressDone();
  });
  // A refusal caused by a click on another row is logged without the heading that follows a
  // refused Done.
  EXPECT_EQ(refusals, (std::vector<std::string>{"A parameter with this name already exists! Please choose a "
                                                "different one."}));
  EXPECT_EQ(selectedAfterRefusal, 0);
  EXPECT_EQ(rowAfterRefusal, "Beta") << "the row keeps showing the typed name";
  EXPECT_EQ(storedNameAfterRefusal, "Alpha");
  EXPECT_EQ(StoredNames(), (std::vector<wxString>{"Gamma_2", "Beta"}));
  EXPECT_EQ(RowText(0), "Gamma_2");
  EXPECT_EQ(list->GetSelection(), 1);
  EXPECT_EQ(sizeShown, "20") << "a collection without a limit offers 20";
  // The offered 20 is only shown. Done stores -1 again, so a collection without a limit does not
  // gain one by being looked at.
  EXPECT_EQ(experiment.GetParameters().ItemDataAtIndex(1).maxCollectionSize, -1);
}

TEST_F(ParametersDialogTest, NameFieldsRefuseTypedPunctuationButTheUnderscore) {
  experiment.GetParameters().AddNewItem(Param("Score", ParameterType_Counter));
  Open();
  Run([&] {
    // The #, the full stop, the hyphen and both parentheses are dropped while typing, and the
    // underscore stays, which gives "abc_def".
    Type(NameField(), "a#b.c_d-e(f)", "abc_def");
    PressDone();
  });
  EXPECT_EQ(StoredNames(), (std::vector<wxString>{"abc_def"}));
}

TEST_F(ParametersDialogTest, DeletingTheOnlyParameterReturnsToTheEmptyPage) {
  experiment.GetParameters().AddNewItem(Param("A", ParameterType_Text));
  experiment.GetParameters().AddNewItem(Param("B", ParameterType_Text));
  Open();
  MessageBoxes yes(wxID_YES);
  std::vector<int> selections;
  bool deleteEnabledAtEnd = true;
  int pageAtEnd = -1;
  Run([&] {
    // Starts from the last row. Deleting B moves the selection to A at row 0, and deleting A
    // leaves no row to select.
    ClickRow(1);
    Press(remove);
    selections.push_back(list->GetSelection());
    Press(remove);
    selections.push_back(list->GetSelection());
    // Button and page are read before Done, while the dialog is still running on an empty list.
    deleteEnabledAtEnd = remove->IsEnabled();
    pageAtEnd = ShownPage();
    PressDone();
  });
  EXPECT_EQ(yes.Messages().size(), 2u) << "each deletion is asked";
  EXPECT_EQ(selections, (std::vector<int>{0, wxNOT_FOUND})) << "deleting the last row selects the new last row";
  EXPECT_TRUE(StoredNames().empty());
  EXPECT_FALSE(deleteEnabledAtEnd);
  EXPECT_EQ(pageAtEnd, ParametersDialog::PAGE_NONE);
}

TEST_F(ParametersDialogTest, NamesFromADocumentShowTheirCharactersAsText) {
  testkit::TempFolder folder;
  // These names contain characters that have a meaning in HTML. Put into the row unescaped,
  // "<b>x</b>" would be rendered as a bold "x" and its tags would be lost.
  fixturedoc::Open(experiment,
                   R"({"name": "P", "parameters": [{"name": "a < b & c", "type": 2104}, {"name": "<b>x</b>", "type": 2102}]})",
                   folder.Sub("p.qv6"));
  Open();
  EXPECT_EQ(RowText(0), "a < b & c");
  EXPECT_EQ(RowText(1), "<b>x</b>");
  EXPECT_FALSE(experiment.IsModified()) << "opening commits nothing";
  // Unlike in an empty dialog, a parameter is selected from the start here, so Done has something
  // to commit.
  Run([&] { PressDone(); });
  EXPECT_TRUE(experiment.IsModified()) << "a commit of an unchanged parameter marks the document all the same";
}

}  // namespace
