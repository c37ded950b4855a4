// Every dialog on an ordinary screen: its minimum size fits a 1024x768 work
// area, and on every page of every notebook no label, box heading, link or
// button shows narrower or lower than its text needs, so that a cut text is
// caught wherever it appears; the rows of a list show whole.
#include "AppMain/AboutQuorvelPopup.h"
#include "AppMain/QVApp.h"
#include "AppMain/VersionCheckChangeLogWindow.h"
#include "EditorTestSupport.h"

#include "GuiViewClasses/DialogClasses/ExperimentSelectLaunchDialog.h"
#include "GuiViewClasses/DialogClasses/InputSelectLaunchDialog.h"
#include "GuiViewClasses/DialogClasses/MultipleParentRuleLinkDlg.h"
#include "GuiViewClasses/DialogClasses/Parameters/ParametersDialog.h"
#include "GuiViewClasses/DialogClasses/QVEditColorValueDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditLocationValueDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditResponseDlg.h"
#include "GuiViewClasses/DialogClasses/QVExperimentMetadataDlgs.h"
#include "GuiViewClasses/DialogClasses/QVRunDlg.h"
#include "GuiViewClasses/DialogClasses/SheetDialogCollectionExpression.h"
#include "GuiViewClasses/DialogClasses/SheetDialogConfigureTIBSubset.h"
#include "GuiViewClasses/DialogClasses/SheetDialogObjectNameOrRename.h"
#include "GuiViewClasses/DialogClasses/QVEditBlockDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditEventDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditGroupDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditStimListDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditTagSetDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditTrialDlg.h"
#include "GuiViewClasses/DialogClasses/QVOptionsDlg.h"
#include "GuiViewClasses/DialogClasses/participantinputdlg.h"
#include "GuiViewClasses/ListCtrlClasses/QVElementsListDlg.h"
#include "GuiViewClasses/ListCtrlClasses/QVManageAllStimListsDlg.h"
#include "GuiViewClasses/ListCtrlClasses/QVManageAllTagSetsDlg.h"
#include "GuiViewClasses/ListCtrlClasses/QVManageAllTrialLevelsDlg.h"
#include "GuiViewClasses/ListCtrlClasses/QVParticipantGroupsDlg.h"
#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "QVPlugIn.h"
#include "QVResponse.h"
#include "QVRule.h"
#include "QVStimList.h"
#include "UserInterface/UtilityClasses/GlobalXrcResourceAtScope.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/hyperlink.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Quorvel;
using namespace editortest;

namespace testkit {
// Hands out the program's own QVApp instead of a plain wxApp, so the dialogs run under the
// application class they run under in use.
wxApp* CreateTestApplication() { return new QVApp; }
// The result of locating the plug-ins is passed on as the result of the initialisation. The
// dialogs test below looks up the keyboard plug-in by its ID and uses it at once, so this has to
// have run first.
bool InitTestApplication() { return QVPlugIn::LocateAll(nullptr); }
}  // namespace testkit

namespace {

// A researcher's experiment: rules on blocks and trials, a list event, a
// text event, responses of two devices, tags, trial variables of every
// kind, parameters and metadata.
const char* const kExperiment = R"({"name": "Realistic",
  "metadata": [["Author", "A. Researcher"], ["P.I.", "B. Principal"]],
  "parameters": [{"name": "Score", "type": 2102, "min": 0, "max": 10}],
  "tag_sets": [{"name": "Colour", "context": 0, "tags": ["Red", "Green"]},
               {"name": "Angle", "context": 1, "tags": ["0", "90"]}],
  "trial_variables": [{"name": "Where", "kind": 0, "levels": [{"name": "Centre", "x": 0, "y": 0}, {"name": "Right", "x": 300, "y": 0}]},
                      {"name": "Ink", "kind": 1, "levels": [{"name": "Red", "colour": "#ff0000"}]},
                      {"name": "Deadline", "kind": 2, "levels": [250, 500, 1000], "order": 2, "save": true}],
  "input_devices": [2001, 2411],
  "groups": [{"id": 1, "name": "Main Group", "blocks": ["Practice", "Test"]}],
  "stimulus_lists": [{"name": "Words", "kind": 330, "items": ["apple", "river", "lantern"]},
                     {"name": "Pictures", "kind": 300, "items": ["house.png", "tree.png"]},
                     {"name": "Pulses", "kind": 1000, "items": ["1", "2"]},
                     {"name": "Sentences", "kind": 340, "items": ["The cat sat on the mat."]}],
  "responses": [{"name": "Yes"}, {"name": "No"}, {"name": "Touch", "device": 2411}],
  "rules": [{"name": "Leave", "for": "blocks", "actions": [{"actionCode": 2001}]},
            {"name": "Bonus", "for": "trials", "actions": [{"actionCode": 2122}]}],
  "events": [{"name": "Word", "list": "Words"}, {"name": "Welcome", "text": "Welcome to the study"}],
  "trials": [{"name": "Read", "events": ["Welcome", "Word"], "rules": ["Bonus"], "tags": ["Colour: Red"]}],
  "blocks": [{"name": "Practice", "trials": ["Read"], "rules": ["Leave"]}, {"name": "Test", "trials": ["Read"]}]})";

// The window style given to the dialogs whose constructor takes one from the caller, from the
// rule-attach window to the rule name sheet. The stimulus-list manager is given a shorter set of
// its own.
constexpr long kCallerStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// Both bounds are inclusive, as CheckDialog compares with EXPECT_LE: a dialog 1024 wide passes,
// one of 1025 fails.
constexpr int kWorkWidth = 1024, kWorkHeight = 768;

// Copies the bytes into a std::string, because the buffer utf8_str returns may be a temporary that
// is gone after the statement.
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// What a user sees of the window: the texts shown that do not get the room
// their text needs.
void CollectCutTexts(wxWindow* window, std::vector<std::string>& cut) {
  // Depth first over the children; the window passed in is not measured itself. Each entry added
  // to `cut` is one finished message with the room given and the room needed.
  for (wxWindow* child : window->GetChildren()) {
    // Skipping a child skips what is inside it too. The hidden pages of a notebook therefore add
    // nothing here, which is why CheckDialog turns to each page and collects again. A top-level
    // child is a window of its own and not part of this dialog.
    if (!child->IsShownOnScreen() || child->IsTopLevel()) continue;
    wxString text;
    // Picks the text by the kind of control. For any other kind `text` stays empty, so the control
    // is not measured, but its children are still visited.
    if (auto* label = dynamic_cast<wxStaticText*>(child))
      text = label->GetLabel();
    else if (dynamic_cast<wxHyperlinkCtrl*>(child) || dynamic_cast<wxButton*>(child) ||
             dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child))
      text = child->GetLabel();
    else if (dynamic_cast<wxStaticBox*>(child))
      text = "box: " + child->GetLabel();
    // The rows are drawn by the list and are not child windows with labels, so they are measured
    // here. Without a column there is no column 0 to ask for its width.
    if (auto* list = dynamic_cast<wxListCtrl*>(child); list && list->InReportView() && list->GetColumnCount() > 0) {
      // A row shows in the first column as far as the list shows that column.
      int imageWidth = 0, imageHeight = 0;
      // The images of a wxImageList share one size, so image 0 stands for the icon of every row.
      // An empty image list has no image 0, and the width then stays 0.
      if (wxImageList* images = list->GetImageList(wxIMAGE_LIST_SMALL); images && images->GetImageCount() > 0)
        images->GetSize(0, imageWidth, imageHeight);
      // The narrower of the two limits what is seen: a column 300 wide in a list whose client area
      // is 180 wide shows 180.
      const int shown = std::min(list->GetColumnWidth(0), list->GetClientSize().x);
      for (long row = 0; row < list->GetItemCount(); ++row) {
        const wxString rowText = list->GetItemText(row);
        // The icon takes its room from the same column. With a text of 150 and an icon of 16, a
        // row needs 166; in a column of 160 it is reported as "160 of 166".
        const int needed = list->GetTextExtent(rowText).x + imageWidth;
        if (needed > shown)
          cut.push_back("row \"" + Utf8(rowText) + "\" " + std::to_string(shown) + " of " + std::to_string(needed));
      }
    }
    // Blanks go from the right end and then from the left, so a label of nothing but blanks counts
    // as empty and is not measured.
    text.Trim().Trim(false);
    if (!text.empty()) {
      // Being short in one direction is enough. A label that needs 120x17 and got 100x17 is
      // reported; one larger than its best size passes.
      const wxSize size = child->GetSize(), best = child->GetBestSize();
      if (size.x < best.x || size.y < best.y)
        cut.push_back("\"" + Utf8(text) + "\" " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                      " of " + std::to_string(best.x) + "x" + std::to_string(best.y));
    }
    // Goes down even when the child itself was reported, since panels and boxes hold further
    // controls.
    CollectCutTexts(child, cut);
  }
}

// Gathers the books from the outside in: a book comes before those nested in its pages. Hidden
// children are entered too, unlike in CollectCutTexts, so the caller has to test whether a book is
// on screen.
void CollectBooks(wxWindow* window, std::vector<wxBookCtrlBase*>& books) {
  for (wxWindow* child : window->GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) books.push_back(book);
    CollectBooks(child, books);
  }
}

// Names a page by its tab's text in the report, or by its position counted from 0 where the tab
// has none, so the third page reads "page 2".
std::string PageName(wxBookCtrlBase* book, size_t page) {
  const wxString text = book->GetPageText(page);
  return text.empty() ? "page " + std::to_string(page) : Utf8(text);
}

// Checks the dialog shown: its minimum size, then every page of its
// notebooks (the tabs a user can pick), each shown in turn.
void CheckDialog(wxDialog* dialog, const std::string& what) {
  // Adds the dialog's name to each failure reported below, which is needed because one test checks
  // all the dialogs.
  SCOPED_TRACE(what);
  // Sizes are worth reading once the dialog is on screen and laid out. The further 200 ms of
  // events let a late layout finish before anything is measured.
  testkit::RunEventsUntil([&] { return dialog->IsShownOnScreen(); });
  testkit::PumpEvents(std::chrono::milliseconds(200));
  // A minimum counts when both its width and its height are set. With a minimum of (400, -1) the
  // best size is taken instead.
  const wxSize minimum = dialog->GetMinSize().IsFullySpecified() ? dialog->GetMinSize() : dialog->GetBestSize();
  // These checks are EXPECTs, so a dialog that is too wide still has its height and its texts
  // checked in the same run.
  EXPECT_LE(minimum.x, kWorkWidth) << "minimum width";
  EXPECT_LE(minimum.y, kWorkHeight) << "minimum height";
  // The toolkit clamps a minimum to the screen it runs on; what the content
  // needs is its sizer's.
  if (wxSizer* sizer = dialog->GetSizer()) {
    EXPECT_LE(sizer->GetMinSize().x, kWorkWidth) << "content width";
    EXPECT_LE(sizer->GetMinSize().y, kWorkHeight) << "content height";
  }
  // The first pass takes the dialog as it opened, including the page then showing. A text cut on
  // that page is listed again in the loop below, with the page's name in front.
  std::vector<std::string> cut;
  CollectCutTexts(dialog, cut);
  std::vector<wxBookCtrlBase*> books;
  CollectBooks(dialog, books);
  for (wxBookCtrlBase* book : books) {
    // Only tabs are the user's to pick; the other books follow the dialog's state.
    if (!book->IsShownOnScreen() || !dynamic_cast<wxNotebook*>(book)) continue;
    // Kept so that the page can be put back after the walk; it is wxNOT_FOUND when the book has no
    // page selected.
    const int shown = book->GetSelection();
    for (size_t page = 0; page < book->GetPageCount(); ++page) {
      // SetSelection, unlike ChangeSelection, sends the page-changing events, so the dialog's
      // handlers run as they do when a user picks the tab.
      book->SetSelection(page);
      testkit::PumpEvents(std::chrono::milliseconds(100));
      std::vector<std::string> onPage;
      // Starts at the page and not at the dialog, so that texts outside the notebook are not
      // listed once more for each page.
      CollectCutTexts(book->GetPage(page), onPage);
      for (const std::string& text : onPage) cut.push_back(PageName(book, page) + ": " + text);
    }
    // Brings back the page that was showing, so a notebook nested in that page is on screen again
    // when its own turn comes later in `books`.
    if (shown != wxNOT_FOUND) book->SetSelection(static_cast<size_t>(shown));
  }
  // The findings are joined into one failure, so a single run shows each cut text of the dialog on
  // a line of its own.
  std::string all;
  for (const std::string& text : cut) all += "\n  " + text;
  EXPECT_TRUE(cut.empty()) << "cut off:" << all;
}

// Gives the dialogs preferences of their own in a temporary folder for the length of a test, so
// that sizes or choices saved on the machine do not change what is measured. OpenAndCheck serves
// dialogs that block in a modal loop, ShowAndCheck those that can be shown beside the test; both
// end in CheckDialog.
class DialogsFit : public testing::Test {
 protected:
  void SetUp() override {
    // wxCONFIG_USE_LOCAL_FILE with an empty global name means that prefs.ini in the folder is the
    // one file read and written.
    config = new wxFileConfig("FitTest", "Halvorn", wxString::FromUTF8(folder.Sub("prefs.ini")), wxEmptyString,
                              wxCONFIG_USE_LOCAL_FILE);
    // Set returns the configuration it replaces; TearDown needs it to restore the global one.
    previous = wxConfigBase::Set(config);
  }
  void TearDown() override {
    // The block and trial editors come from launchers and are not destroyed by the test body, so
    // this is done here. It goes first, while the test's configuration is still the global one.
    DestroyKeptElementEditors();
    // Restored before the delete, or the global pointer would be left pointing at a deleted
    // object. `folder` is a member and still exists when the deleted configuration writes its
    // file.
    wxConfigBase::Set(previous);
    delete config;
    testkit::PumpEvents();
  }

  // Runs `open`, which shows a dialog modally; the first dialog it shows is
  // checked and cancelled, message boxes are answered.
  void OpenAndCheck(const std::string& what, const std::function<void()>& open) {
    bool checked = false;
    // The number returned decides what becomes of a dialog: wxID_NONE lets it show, another value
    // answers it without showing it. A second dialog opened from the first is cancelled, so it
    // cannot hold up the test.
    testkit::ModalDialogRecorder recorder([&](wxDialog* dialog) -> int {
      if (dynamic_cast<wxMessageDialogBase*>(dialog)) return wxID_OK;
      if (checked) return wxID_CANCEL;
      checked = true;
      // The dialog is not in its modal loop yet, so the check is queued to run inside it. The step
      // holds copies of `dialog` and `what`, as it runs after this callback has returned. After
      // EndModal, DriveModal finds the dialog no longer modal and stops.
      DriveModal(dialog, {[dialog, what] {
                            CheckDialog(dialog, what);
                            dialog->EndModal(wxID_CANCEL);
                          }});
      return wxID_NONE;
    });
    // Blocks until the dialog has been checked and closed.
    open();
    testkit::PumpEvents();
    // Without this a launcher that opens nothing would pass, as no check would have run.
    EXPECT_TRUE(checked) << what << " did not show";
  }

  // Shows the dialog modeless, as the lists, sheets and windows are shown,
  // checks it and destroys it.
  void ShowAndCheck(const std::string& what, wxDialog* dialog) {
    dialog->Show();
    CheckDialog(dialog, what);
    // Destroy on a top-level window only marks it for deletion; the events pumped next carry that
    // out before the following dialog is made.
    dialog->Destroy();
    testkit::PumpEvents();
  }

  // Declared as a member so that it outlives TearDown, where the configuration file inside it is
  // still in use.
  testkit::TempFolder folder;
  wxFileConfig* config = nullptr;
  wxConfigBase* previous = nullptr;
};

// The element editors and other modal dialogs come first, then the dialogs in the `makers` table,
// shown modeless one by one. The failures are non-fatal apart from the one for a missing rule, so
// one run reports on all the dialogs.
TEST_F(DialogsFit, EveryDialogFitsTheScreenAndCutsNoText) {
  // Each kind of editor gets its own copy of the experiment, because the owner list holds elements
  // of a single type and the editor opens on the selected row.
  MadeExperiment block(kExperiment, QVElementType_Block);
  OpenAndCheck("block editor", [&] {
    QVEditBlockDlg* editor = LaunchBlockEditor(&block.experiment, block.owner.list, false, false, false);
    // InitDialog comes before ShowModal, in the same order as in RunModal, so the controls have
    // their values when the dialog appears.
    editor->InitDialog();
    editor->ShowModal();
  });
  MadeExperiment trial(kExperiment, QVElementType_Trial);
  OpenAndCheck("trial editor", [&] {
    QVEditTrialDlg* editor = LaunchTrialEditor(&trial.experiment, trial.owner.list, false, false, false);
    editor->InitDialog();
    editor->ShowModal();
  });
  MadeExperiment events(kExperiment, QVElementType_Event);
  // The rows follow the order in kExperiment: row 0 is "Word", which shows a list, and row 1 is
  // "Welcome", which shows a text.
  for (int row : {0, 1}) {
    events.owner.list->SetSelection(row);
    OpenAndCheck(row == 0 ? "event editor, list event" : "event editor, text event", [&] {
      auto* editor = new QVEditEventDlg(nullptr, &events.experiment, events.owner.list, false, false);
      editor->InitDialog();
      editor->ShowModal();
      editor->Destroy();
    });
  }
  MadeExperiment lists(kExperiment, QVElementType_StimList);
  // Runs over the rows of the owner list and not a fixed count, so a stimulus list added to
  // kExperiment is checked as well. At present there are four, each of another kind.
  for (int row = 0; row < lists.owner.list->GetCount(); ++row) {
    lists.owner.list->SetSelection(row);
    OpenAndCheck("stimulus-list editor, " + Utf8(lists.owner.list->GetItemText(row)), [&] {
      FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVStimList>(
          nullptr, &lists.experiment, lists.owner.list, false, false, 0, 0, {});
    });
  }
  MadeExperiment groups(kExperiment, QVElementType_ParticipantGroup);
  OpenAndCheck("participant-group editor", [&] {
    auto* editor = new QVEditGroupDlg(nullptr, &groups.experiment, groups.owner.list, false, false);
    editor->InitDialog();
    editor->ShowModal();
    editor->Destroy();
  });
  // Opened to create a new set, so it does not matter that the owner list holds participant groups
  // and no tag sets.
  OpenAndCheck("tag-set editor", [&] {
    auto* editor = new QVEditTagSetDlg(nullptr, &groups.experiment, groups.owner.list, true);
    editor->InitDialog();
    editor->ShowModal();
    editor->Destroy();
  });
  OpenAndCheck("trial-variable editor",
               [&] { LaunchTrialVariableEditor(nullptr, &groups.experiment, groups.owner.list, true, false, 0); });
  OpenAndCheck("options", [&] {
    auto* dialog = new QVOptionsDlg(nullptr, &groups.experiment);
    dialog->ShowModal();
    dialog->Destroy();
  });
  OpenAndCheck("parameters", [&] {
    auto* dialog = new ParametersDialog(&groups.experiment, nullptr);
    dialog->ShowModal();
    dialog->Destroy();
  });
  OpenAndCheck("participant input", [&] { ShowParticipantInputDialog(nullptr, &groups.experiment); });

  MadeExperiment responses(kExperiment, QVElementType_Response);
  {
    // The keyboard's layout editor is loaded from its plug-in's resources,
    // made global while it is open, as the participant-input dialog does.
    GlobalXrcResourceAtScope keyboardLayouts(
        QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(PLUGIN_KEYBOARD_INPUT)->GetResources());
    // The plug-in's ID is what makes the launcher open one device's editor or the other; the owner
    // list and its selected row stay the same.
    const std::pair<int, const char*> devices[] = {{2411, "on-screen regions"}, {PLUGIN_KEYBOARD_INPUT, "keyboard"}};
    for (const auto& [plugIn, device] : devices)
      OpenAndCheck(std::string("response editor, ") + device, [&] {
        FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVResponse>(
            nullptr, &responses.experiment, responses.owner.list, false, false, plugIn, 0, {});
      });
  }

  // The remaining dialogs share the experiment of the group editor. The makers capture it and the
  // other locals by reference, which holds because they are called before this test returns.
  QVExperiment& experiment = groups.experiment;
  // The parent of the rule-attach window and of the three sheets, shown before they are.
  wxWindow* editor = groups.owner.Frame();
  editor->Show();
  QVElementsList* rules = experiment.GetElementsOfType(QVElementType_Rule);
  QVRule* leave = nullptr;
  // Looks the rule up by name, so its place in the list does not matter. If it is missing, the
  // ASSERT below ends the test before the rule-attach window is given a null rule.
  for (int i = 0; i < rules->GetCount(); ++i)
    if (rules->GetAt(i)->GetName() == "Leave") leave = dynamic_cast<QVRule*>(rules->GetAt(i));
  ASSERT_NE(leave, nullptr);
  wxStringList takenNames;
  takenNames.Add(wxT("Red"));
  wxDocManager documents;

  // Holds a function and not a dialog, so each dialog is built when its turn comes and is
  // destroyed before the next one is built.
  struct Maker {
    std::string what;
    std::function<wxDialog*()> make;
  };
  const std::vector<Maker> makers = {
      {"experiment information", [&] { return new QVExperimentInfoDlg(nullptr, &experiment); }},
      {"metadata", [&] { return new QVMetadataDlg(nullptr, &experiment.GetMetadata()); }},
      {"list of blocks",
       [&] { return new QVElementsListEditDlg(nullptr, &experiment, "Blocks", wxString(), QVElementType_Block); }},
      {"list of trials",
       [&] { return new QVElementsListEditDlg(nullptr, &experiment, "Trials", wxString(), QVElementType_Trial); }},
      {"list of events",
       [&] { return new QVElementsListEditDlg(nullptr, &experiment, "Events", wxString(), QVElementType_Event); }},
      {"list of responses",
       [&] {
         return new QVElementsListEditDlg(nullptr, &experiment, "Responses", wxString(), QVElementType_Response);
       }},
      {"participant groups", [&] { return new QVParticipantGroupsDlg(nullptr, &experiment); }},
      {"all tag sets", [&] { return new QVManageAllTagSetsDlg(nullptr, &experiment); }},
      {"all stimulus lists",
       [&] {
         return new QVManageAllStimListsDlg(nullptr, &experiment, wxID_ANY, "Stimulus Lists", wxDefaultPosition,
                                            wxDefaultSize, wxCAPTION | wxRESIZE_BORDER);
       }},
      {"all trial variables",
       [&] { return new QVManageAllTrialLevelsDlg(nullptr, &experiment, wxID_ANY, "Trial Variables"); }},
      {"rule attach",
       [&] {
         // "Leave" is described in kExperiment as a rule for blocks, so it is offered the list of
         // blocks to attach to.
         return new MultipleParentRuleLinkDlg(experiment.GetElementsOfType(QVElementType_Block), leave, [] {}, editor,
                                              10188, "Parameters", wxDefaultPosition, wxDefaultSize, kCallerStyle);
       }},
      {"colour value",
       [&] {
         return new QVEditColorValueDlg(nullptr, takenNames, 10096, "Dialog", wxDefaultPosition, wxSize(400, 300),
                                        kCallerStyle);
       }},
      {"location value",
       [&] {
         return new QVEditLocationValueDlg(nullptr, takenNames, 10114, "Enter New Location", wxDefaultPosition,
                                           wxDefaultSize, kCallerStyle);
       }},
      {"run",
       [&] {
         return new QVRunDlg(nullptr, &experiment, &experiment.GetRunOptions(), 10010, "Run Experiment",
                             wxDefaultPosition, wxDefaultSize, kCallerStyle);
       }},
      {"experiment select", [&] { return new ExperimentSelectLaunchDialog(nullptr, &documents, wxID_ANY, "Quorvel"); }},
      {"input select", [&] { return new InputSelectLaunchDialog(true, nullptr, &experiment, wxID_ANY, "Input"); }},
      {"collection sheet",
       [&] {
         auto* sheet = new SheetDialogCollectionExpression(editor, 10066, "Select Trial Collection Option",
                                                           wxDefaultPosition, wxDefaultSize, kCallerStyle);
         // The sheets get their content through ReinitializeWithData, which has to come before
         // they are shown and measured. The callback is empty, as the check does not confirm the
         // sheet.
         sheet->ReinitializeWithData(&experiment, CollectionFunctionInfo(), [] {}, 4);
         return sheet;
       }},
      {"subset sheet",
       [&] {
         auto* sheet = new SheetDialogConfigureTIBSubset(editor, 10048, "Subset of Trials", wxDefaultPosition,
                                                         wxDefaultSize, kCallerStyle);
         sheet->ReinitializeWithData(&experiment, TrialSubsetDescription(), [] {});
         return sheet;
       }},
      {"rule name sheet",
       [&] {
         auto* sheet = new SheetDialogObjectNameOrRename(editor, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                         wxDefaultSize, kCallerStyle);
         sheet->ReinitializeWithData("Leave", "Changes made affect all trials using this rule.", [] {});
         return sheet;
       }},
      {"about box", [&] { return new AboutQuorvelPopup(nullptr); }},
      {"change log",
       [&] {
         auto* window = new VersionCheckChangeLogWindow(nullptr, "https://www.quorvel.invalid");
         window->SetVersionInHeader("6.6.0");
         window->SetChangeLogText("Faster start-up.\nFixed a crash.");
         return window;
       }},
  };
  // The dialog is made in the call itself, and ShowAndCheck takes it over and destroys it.
  for (const Maker& maker : makers) ShowAndCheck(maker.what, maker.make());
}

}  // namespace
