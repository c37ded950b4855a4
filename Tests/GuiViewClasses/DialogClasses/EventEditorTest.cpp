// The event editor opened on fixture experiments as an events list opens it,
// with the engine's built-in event plug-ins, driven through its controls;
// the model is checked afterwards.
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <QJsonArray>
#include <QJsonObject>

#include "AppMain/QVApp.h"
#include "EditorTestSupport.h"
#include "GuiViewClasses/DialogClasses/QVEditEventDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditResponseDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditStimListDlg.h"
#include "GuiViewClasses/DialogClasses/participantinputdlg.h"
#include "GuiViewClasses/DialogClasses/QVEventPlugInPage.h"
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/EditTextBasedList.h"
#include "GuiViewClasses/DialogClasses/RememberedStimFileFilter.h"
#include "GuiViewClasses/ListCtrlClasses/QVManageAllStimListsDlg.h"
#include "GuiViewClasses/ListCtrlClasses/QVListCtrlResponses.h"
#include "GuiViewClasses/MiscGui/BTEDlgHeadingPanelWithNote.h"
#include "GuiViewClasses/MiscGui/QVTagsGrid.h"
#include "GuiViewClasses/RulesCriteriaActions/EventFeedbackPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/PanelForActionsRows.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h"
#include "Kit/ProcessRunner.h"
#include "Kit/RealInput.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"
#include "QVBlock.h"
#include "QVEventPlugIns.h"
#include "QVFeedback.h"
#include "QVPanelSwitcher.h"
#include "QVParticipantGroup.h"
#include "QVPlugIn.h"
#include "QVPresenter.h"
#include "QVResponse.h"
#include "QVRunRecord.h"
#include "QVStimList.h"
#include "QVTrial.h"

using namespace Quorvel;
using namespace editortest;

namespace testkit {
// The application has to be a QVApp, because the preview test casts wxTheApp to that class to ask
// whether intensive tasks are allowed.
wxApp* CreateTestApplication() { return new QVApp; }
// Loads the built-in plug-ins that the type choice is filled from. A test that swaps them with
// LoadAll has to call LocateAll again before it ends, or the tests after it would run with its
// set.
bool InitTestApplication() { return QVPlugIn::LocateAll(nullptr); }
}  // namespace testkit

namespace {

using Step = std::function<void()>;

// Builds an experiment from a JSON description and has its events listed in owner.list, the list
// the editor is opened on. Event looks into the model and Row into that list, so a test can check
// the two separately.
class Fixture : public MadeExperiment {
 public:
  explicit Fixture(const std::string& description) : MadeExperiment(description, QVElementType_Event) {}
  // Searches the model by the present name, so an event renamed in the editor has to be asked for
  // by its new name. ADD_FAILURE is used since an ASSERT macro cannot stand in a function that
  // returns a value; the caller then gets null.
  QVEvent* Event(const char* name) {
    for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(QVElementType_Event))
      if (element->GetName() == name) return static_cast<QVEvent*>(element);
    ADD_FAILURE() << "no event " << name;
    return nullptr;
  }
  // Compares the text shown in the list, not the model's names, and gives -1 when no row has it.
  int Row(const char* name) {
    for (int row = 0; row < owner.list->GetCount(); ++row)
      if (owner.list->GetItemText(row) == name) return row;
    return -1;
  }
  size_t Count(int type) { return experiment.GetReadOnlyElementsOfType(type).size(); }
};

// Answers what the editor opens: event editors are shown and driven by the
// steps, message boxes get `answer`, anything else goes to `other`.
class Session : public testkit::ModalDialogRecorder {
 public:
  // The base class is built before m_steps, yet the handler reads m_steps. That works because the
  // handler only captures this and runs later, when a dialog opens and the members have their
  // values.
  explicit Session(std::vector<Step> steps, int answer = wxID_OK)
      : ModalDialogRecorder([this, answer](wxDialog* dialog) -> int {
          if (auto* editor = dynamic_cast<QVEditEventDlg*>(dialog)) {
            // Stored before the steps are started, since they reach the dialog through
            // session.editor.
            this->editor = editor;
            DriveModal(editor, m_steps);
            // In this file wxID_NONE is the answer for a dialog that is really shown and closes
            // through its own steps; another value answers the dialog without showing it.
            return wxID_NONE;
          }
          // One answer serves all message boxes of the session, so a test that needs both Yes and
          // No runs two sessions.
          if (dynamic_cast<wxMessageDialogBase*>(dialog)) return answer;
          return other ? other(dialog) : wxID_CANCEL;
        }),
        m_steps(std::move(steps)) {}

  // Null until an event editor opens. The steps capture the session by reference while it is still
  // being constructed, so they may read this only when they run. Open destroys the editor at its
  // end, after which the pointer must not be used.
  QVEditEventDlg* editor = nullptr;
  // Left empty, other dialogs are cancelled. A handler that returns wxID_NONE must also arrange
  // for the dialog to be closed, or its modal loop would not end.
  std::function<int(wxDialog*)> other;

 private:
  std::vector<Step> m_steps;
};

// Opens the editor on the row as an events list does; the result is the
// editor's modal result.
int Open(Fixture& f, int row, Session& /*answering*/) {
  // The Session parameter is not used here; it makes the caller have a recorder alive while
  // ShowModal runs. The editor works on the list's selected row, so the selection comes first. The
  // two false flags mean editing a stored event; the keep-inserting test passes true for both.
  f.owner.list->SetSelection(row);
  auto* editor = new QVEditEventDlg(nullptr, &f.experiment, f.owner.list, false, false);
  editor->InitDialog();
  const int result = editor->ShowModal();
  // wxWidgets puts off the deletion of a top-level window until events are handled. Pumping them
  // here lets the editor go while the fixture and the session it refers to still exist.
  editor->Destroy();
  testkit::PumpEvents();
  return result;
}

template <class T>
T* Named(wxWindow* dialog, const char* name) {
  // Gives null both when no child has the name and when the child is of another class. Passing a
  // plug-in page's panel instead of the dialog limits the search to that page.
  return dynamic_cast<T*>(QVEditEventDlg::FindChildWindowByNameOrXRCID(dialog, name));
}

void ClickBox(wxWindow* dialog, const char* name) {
  auto* box = Named<wxCheckBox>(dialog, name);
  // A failed ASSERT leaves only this helper; the test that called it goes on.
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return box->IsShownOnScreen(); }));
  // The value before the click tells when the click has arrived. If the editor puts the tick back,
  // as it does for the only end option, the value ends up unchanged and the wait runs its full
  // second. That is no failure here; the caller checks the state it expects.
  const bool before = box->GetValue();
  testkit::ClickMark(box);
  testkit::RunEventsUntil([&] { return box->GetValue() != before; }, std::chrono::milliseconds(1000));
  testkit::PumpEvents();
}

void ChooseType(wxWindow* dialog, const char* plugInName) {
  // Types are picked by the display name the plug-in gives, such as "Digital Output", not by its
  // number.
  testkit::ChooseEntry(Named<wxChoice>(dialog, "ID_MN_EVENT_TYPE"), plugInName);
}

// Looks inside the window that hosts the current plug-in page, and gives null if that page has no
// host. The current page changes with the event and its type, so a control has to be fetched again
// after OK-Next or a change of type.
wxWindow* PageControl(QVEditEventDlg* editor, int id) {
  const QVEditEventDlg::PageRecord& page = editor->GetCurrentPageRecord();
  return page.host ? page.host->GetParentWindow()->FindWindow(id) : nullptr;
}

// The event's name field; the Feedback page reuses its window id.
wxTextCtrl* EventNameField(wxWindow* window) {
  // Goes through the windows depth first and takes the name field of the first heading panel
  // found. Searching by class avoids the id that the Feedback page uses as well.
  if (auto* heading = dynamic_cast<BTEDlgHeadingPanelWithNote*>(window)) return heading->GetNameField();
  for (wxWindow* child : window->GetChildren())
    if (wxTextCtrl* field = EventNameField(child)) return field;
  return nullptr;
}

// Returns the fixed limit in milliseconds; the kind of limit and the variable's id are written
// only if the caller passes a place for them. The getter fills all its settings at once, so the
// seven flags are received and dropped.
int FixedLimitOf(const QVEvent* event, int* kind = nullptr, int* variable = nullptr) {
  bool b[7];
  int limitKind = 0, fixed = 0, variableId = 0;
  event->GetCopiedInputSettingsForEditor(b[0], b[1], b[2], b[3], b[4], b[5], b[6], limitKind, fixed, variableId);
  if (kind) *kind = limitKind;
  if (variable) *variable = variableId;
  return fixed;
}

// "Limited" starts with the time limit as its only end option and 500 ms as its value, which the
// tests below rely on. "Waits" has no limit.
const char* kBasic = R"({"name": "E",
  "groups": [{"id": 1, "name": "Main Group", "blocks": ["B1"]}],
  "blocks": [{"name": "B1", "trials": ["T1"]}],
  "trials": [{"name": "T1", "events": ["Limited", "Waits"]}],
  "events": [{"name": "Limited", "text": "Hello", "time_limit_ms": 500}, {"name": "Waits", "text": "Press"}]})";

// The end options exclude each other as the user clicks them, the only one
// cannot be unticked, the time-limit box says whether a response may end
// the event first, and the fixed limit saves the number the field begins
// with, never below 0.
TEST(EventEditor, InputPageEndOptionsLabelAndFixedLimit) {
  {
    Fixture f(kBasic);
    // Three labels are taken: with the time limit alone, after any response has joined it, and at
    // the end with any response alone.
    std::vector<std::string> labels;
    Session session({[&] { ShowPage(Notebook(session.editor), 1); },
                     [&] {
                       wxDialog* d = session.editor;
                       auto* limit = Named<wxCheckBox>(d, "check_time_limit");
                       labels.push_back(limit->GetLabel().ToStdString());
                       // From here the ticks go T, refused and kept; then any response gives A and
                       // T; the correct response replaces A and keeps T; immediately clears the
                       // other three; and any response at last clears immediately. What gets saved
                       // is therefore any response without a time limit.
                       ClickBox(d, "check_time_limit");
                       EXPECT_TRUE(limit->GetValue());
                       ClickBox(d, "check_any_response");
                       labels.push_back(limit->GetLabel().ToStdString());
                       ClickBox(d, "check_correct_response");
                       EXPECT_FALSE(Named<wxCheckBox>(d, "check_any_response")->GetValue());
                       EXPECT_TRUE(limit->GetValue());
                       ClickBox(d, "check_immediately");
                       for (const char* name : {"check_any_response", "check_correct_response", "check_time_limit"})
                         EXPECT_FALSE(Named<wxCheckBox>(d, name)->GetValue()) << name;
                       ClickBox(d, "check_any_response");
                       EXPECT_FALSE(Named<wxCheckBox>(d, "check_immediately")->GetValue());
                       // The time limit is no longer ticked here, yet the label still has the
                       // "whichever happens first" wording, because it follows the response
                       // options.
                       labels.push_back(limit->GetLabel().ToStdString());
                     },
                     [&] { Press(ButtonNamed(session.editor, "wxID_OK")); }});
    EXPECT_EQ(Open(f, f.Row("Limited"), session), wxID_OK);
    // One message for the whole series: unticking the only option is reported, while the options
    // that push each other out do so silently.
    EXPECT_EQ(session.Messages(), std::vector<std::string>{"At least one event ending option must be selected."});
    EXPECT_EQ(labels, (std::vector<std::string>{"Only after a time limit. The time limit is:",
                                                "...or a time limit, whichever happens first. The time limit is:",
                                                "...or a time limit, whichever happens first. The time limit is:"}));
    const QVEvent* event = f.Event("Limited");
    EXPECT_TRUE(event->GetEndEventOption(EndEvent_AnyResponse));
    EXPECT_FALSE(event->GetEndEventOption(EndEvent_TimeLimit));
  }

  // A case fills either typed or pasted; the empty one is skipped. The two are kept apart because
  // the field filters keystrokes but takes pasted text as it is.
  struct Case {
    const char* what;
    wxString typed;  // through the keyboard
    wxString pasted;  // through the clipboard
    int saved;
  };
  // Typing "250 ms" leaves 250 in the field, since the blank and the letters never get in, and
  // "-40" leaves 40. Pasted text stays whole and is read on saving: "75 ms" gives 75, while "abc"
  // and "-250" give 0.
  const Case cases[] = {
      {"typed letters are refused", "250 ms", "", 250},
      {"pasted letters", "", "abc", 0},
      {"a pasted number and its unit", "", "75 ms", 75},
      {"a typed minus is refused", "-40", "", 40},
      {"a pasted negative number", "", "-250", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new experiment for each case, because OK writes the limit into the event and the next case
    // has to start from 500 again.
    Fixture f(kBasic);
    Session session({[&] { ShowPage(Notebook(session.editor), 1); },
                     [&] {
                       auto* field = Named<wxTextCtrl>(session.editor, "text_limit_fixed");
                       ASSERT_NE(field, nullptr);
                       if (!c.typed.empty()) testkit::TypeInto(field, c.typed);
                       if (!c.pasted.empty()) {
                         ASSERT_TRUE(wxTheClipboard->Open());
                         // The clipboard takes ownership of the data object, so it is not deleted
                         // here.
                         wxTheClipboard->SetData(new wxTextDataObject(c.pasted));
                         wxTheClipboard->Close();
                         field->SetFocus();
                         // Selecting the whole text makes the paste replace the 500 already there;
                         // otherwise the new text would be joined to it.
                         field->SelectAll();
                         field->Paste();
                         testkit::PumpEvents();
                         // Shows that the paste really got past the key filter, without which the
                         // saved number would say nothing about how odd text is read.
                         EXPECT_EQ(field->GetValue(), c.pasted);
                       }
                     },
                     [&] { Press(ButtonNamed(session.editor, "wxID_OK")); }});
    EXPECT_EQ(Open(f, f.Row("Limited"), session), wxID_OK);
    EXPECT_EQ(FixedLimitOf(f.Event("Limited")), c.saved);
  }
}

// Without a time-limit variable the variable choice explains itself, its
// button is off, and saving falls back to a fixed limit.
TEST(EventEditor, VariableLimitWithoutVariablesRevertsToFixed) {
  Fixture f(kBasic);
  Session session({[&] {
                     wxDialog* d = session.editor;
                     ShowPage(Notebook(d), 1);
                     // Entry 1 is the variable limit, and the panel switcher has to follow it to
                     // its own page 1.
                     testkit::ChooseEntry(Named<wxChoice>(d, "choice_time_limit"), 1);
                     auto* variables = Named<wxChoice>(d, "choice_limit_variable");
                     EXPECT_EQ(variables->GetStringSelection(), "(No time limit trial variable created yet)");
                     EXPECT_FALSE(Named<wxWindow>(d, "ID_EDIT_VARIABLES")->IsEnabled());
                     EXPECT_EQ(Named<QVPanelSwitcher>(d, "panel_time_limit")->GetSelection(), 1);
                   },
                   [&] { Press(ButtonNamed(session.editor, "wxID_OK")); }});
  // The message only informs: the editor still closes with OK and the event is saved.
  EXPECT_EQ(Open(f, f.Row("Limited"), session), wxID_OK);
  EXPECT_EQ(session.Messages(),
            std::vector<std::string>{"You have selected a variable time limit. This option requires a trial variable "
                                     "for it to work. \n\nQuorvel will now revert to a fixed time limit instead."});
  // Both start at -9, a value not expected from either, so an output that was never written cannot
  // pass as the fixed kind or as the -1 for no variable.
  int kind = -9, variable = -9;
  // Falling back keeps the fixed limit the event had, 500, instead of resetting it.
  EXPECT_EQ(FixedLimitOf(f.Event("Limited"), &kind, &variable), 500);
  EXPECT_EQ(kind, TimeLimit_Fixed);
  EXPECT_EQ(variable, -1);
}

// An event whose plug-in is not loaded has no type, also after OK-Next
// from one that had one, and cannot be saved; a type switched and
// cancelled changes nothing, switched and confirmed gives the event that
// plug-in's settings from its page.
TEST(EventEditor, EventTypesSwitchOnlyWhenSaving) {
  // No plug-in with the id 4242 is loaded, so the second event has a type the editor cannot show.
  const char* description = R"({"name": "E",
    "trials": [{"name": "T1", "events": ["Known", "Unknown"]}],
    "events": [{"name": "Known", "text": "Hello"}, {"name": "Unknown", "plug_in": 4242}]})";
  {
    Fixture f(description);
    testkit::LogRecorder log;
    Session session({[&] {
                       EXPECT_EQ(Named<wxChoice>(session.editor, "ID_MN_EVENT_TYPE")->GetStringSelection(), "Text");
                       // Saves the first event and loads the second into the same dialog. The type
                       // choice still stands at "Text" from the first and has to be cleared, or
                       // the second event would seem to be a text event and could be saved as one.
                       Press(ButtonNamed(session.editor, "ID_OK_NEXT"));
                     },
                     [&] {
                       EXPECT_EQ(Named<wxChoice>(session.editor, "ID_MN_EVENT_TYPE")->GetSelection(), wxNOT_FOUND);
                       Press(ButtonNamed(session.editor, "wxID_OK"));
                     },
                     [&] {
                       // The OK before this was refused, so the dialog is still modal. Cancel is
                       // needed to end it, or Open would not return.
                       EXPECT_TRUE(session.editor->IsModal());
                       Press(ButtonNamed(session.editor, "wxID_CANCEL"));
                     }});
    EXPECT_EQ(Open(f, f.Row("Known"), session), wxID_CANCEL);
    EXPECT_TRUE(log.Has(wxLOG_Error,
                        "Invalid selection for event type. Unable to save event object. Try re-selecting the type."));
    // The unknown id survives the refused save, so opening such an event does not change its type.
    EXPECT_EQ(f.Event("Unknown")->GetPlugInID(), 4242);
  }
  // Both rounds make the same changes in the editor and differ only in the closing button, so a
  // difference in the stored event comes from that button alone.
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "OK" : "Cancel");
    Fixture f(description);
    Session session({[&] {
                       ShowPage(Notebook(session.editor), 0);
                       ChooseType(session.editor, "Digital Output");
                     },
                     [&] {
                       // The page is looked up in a step of its own, after the type has changed,
                       // so the current page record is that of Digital Output. The code field is
                       // then sought beside the page's other controls.
                       auto* code = Named<wxTextCtrl>(PageControl(session.editor, ID_STIM_USE_LIST_OR_FILE)->GetParent(),
                                                      "ID_TEXT_CODE");
                       ASSERT_NE(code, nullptr);
                       testkit::TypeInto(code, "7");
                     },
                     [&] { Press(ButtonNamed(session.editor, confirm ? "wxID_OK" : "wxID_CANCEL")); }});
    Open(f, f.Row("Known"), session);
    const QVEvent* event = f.Event("Known");
    EXPECT_EQ(event->GetPlugInID(), confirm ? PLUGIN_DIGITAL_OUTPUT_EVENT : PLUGIN_TEXT_EVENT);
    // -1 is the default for a setting that is not there. After Cancel the event is still a text
    // event without a code; after OK it holds the typed 7.
    EXPECT_EQ(event->GetSettings().GetInt(kEventSettingCode, -1), confirm ? 7 : -1);
  }
}

// The RSVP page lists the SPR lists too; with no list of the kind the list
// mode offers only the create button; a list made from the page becomes the
// event's, and the next event keeps its own.
TEST(EventEditor, StimulusListsOfThePage) {
  // The lists stand in the order Reading, Words, and the checks at the end use these places as
  // indexes 0 and 1. No list of kind 311 exists, which is what brings the second event, "Plain",
  // to the create button.
  const char* description = R"({"name": "E",
    "stimulus_lists": [{"name": "Reading", "kind": 340, "items": ["a b c"]},
                       {"name": "Words", "kind": 330, "items": ["cat", "dog"]}],
    "trials": [{"name": "T1", "events": ["Fast", "Plain", "Worded"]}],
    "events": [{"name": "Fast", "plug_in": 341, "text": "x"}, {"name": "Plain", "plug_in": 311},
               {"name": "Worded", "plug_in": 330, "list": "Words"}]})";
  Fixture f(description);
  Session session({[&] {
                     QVEditEventDlg* d = session.editor;
                     ShowPage(Notebook(d), 0);
                     auto* lists = dynamic_cast<wxChoice*>(PageControl(d, ID_STIM_SELECT_LIST));
                     ASSERT_NE(lists, nullptr);
                     // Entry 0 of this choice is the file or text of the event itself and entry 1
                     // is the list mode.
                     testkit::ChooseEntry(dynamic_cast<wxChoice*>(PageControl(d, ID_STIM_USE_LIST_OR_FILE)), 1);
                     // "Words" is of kind 330 and must be left out here; "Reading" is of kind 340
                     // and is offered to the event of kind 341.
                     ASSERT_EQ(lists->GetCount(), 1u);
                     EXPECT_EQ(lists->GetString(0), "Reading");
                     EXPECT_TRUE(lists->IsShown());
                     EXPECT_FALSE(PageControl(d, ID_STIM_CREATE_LIST)->IsShown());
                     // No list was picked by hand. The one on show, "Reading", is what gets
                     // stored, as the last check of the test confirms.
                     Press(ButtonNamed(d, "ID_OK_NEXT"));
                   },
                   [&] {
                     QVEditEventDlg* d = session.editor;
                     EXPECT_EQ(Named<wxChoice>(d, "ID_MN_EVENT_TYPE")->GetStringSelection(), "Audio");
                     testkit::ChooseEntry(dynamic_cast<wxChoice*>(PageControl(d, ID_STIM_USE_LIST_OR_FILE)), 1);
                     EXPECT_FALSE(PageControl(d, ID_STIM_SELECT_LIST)->IsShown());
                     EXPECT_FALSE(PageControl(d, ID_STIM_EDIT_LIST)->IsShown());
                     EXPECT_TRUE(PageControl(d, ID_STIM_CREATE_LIST)->IsShown());
                     // Opens the stimulus-list editor, which session.other names "Sounds" and
                     // confirms. The result is looked at in the next step.
                     Press(PageControl(d, ID_STIM_CREATE_LIST));
                   },
                   [&] {
                     QVEditEventDlg* d = session.editor;
                     // A new list goes to the end, so back() is the one just made. It takes the
                     // kind of the page it was made from, and the editor's working copy of the
                     // event already points to it before anything is saved.
                     const QVStimList* made = f.experiment.GetVectorOfAllLists().back();
                     EXPECT_EQ(made->GetFilePlugInID(), PLUGIN_AUDIO_EVENT);
                     EXPECT_EQ(d->GetEventCopy()->GetStimListID(), made->GetID());
                     EXPECT_TRUE(PageControl(d, ID_STIM_SELECT_LIST)->IsShown());
                     Press(ButtonNamed(d, "ID_OK_NEXT"));
                   },
                   [&] { Press(ButtonNamed(session.editor, "wxID_OK")); }});
  // The stimulus-list editor gets a name and OK.
  session.other = [&](wxDialog* dialog) -> int {
    // CallAfter queues the work, so it runs once the dialog's own modal loop is going. Pressing OK
    // directly here would come before the dialog is shown.
    dialog->CallAfter([dialog] {
      if (auto* name = NameField(dialog)) name->SetValue("Sounds");
      Press(dialog->FindWindow(wxID_OK));
    });
    return wxID_NONE;
  };
  EXPECT_EQ(Open(f, f.Row("Fast"), session), wxID_OK);
  // Two lists from the description and the one made from the page. "Plain" must have the last,
  // while "Worded", loaded after it in the same dialog, still has the list at index 1.
  ASSERT_EQ(f.experiment.GetVectorOfAllLists().size(), 3u);
  EXPECT_EQ(f.Event("Plain")->GetStimListID(), f.experiment.GetVectorOfAllLists().back()->GetID());
  EXPECT_EQ(f.Event("Worded")->GetStimListID(), f.experiment.GetVectorOfAllLists()[1]->GetID());
  EXPECT_EQ(f.Event("Fast")->GetStimListID(), f.experiment.GetVectorOfAllLists()[0]->GetID());
}

// A long list's items all show in the pool in the list's order, the first
// selected; a click on one far down selects it, and OK scores that item
// alone.
TEST(EventEditor, LongListPoolShowsEveryItemAndScoresTheClickedOne) {
  // Row 250 lies far below what the pool shows at first, and there must be at least two rows after
  // it, because the selection is later widened to 252.
  constexpr int kItems = 300, kClicked = 250;
  std::string items;
  // Puts the comma before each item but the first, giving "word 0", "word 1" and so on as a valid
  // JSON array.
  for (int i = 0; i < kItems; ++i) items += (i ? ", \"word " : "\"word ") + std::to_string(i) + "\"";
  Fixture f(R"({"name": "E", "responses": [{"name": "Left"}],
    "stimulus_lists": [{"name": "Words", "kind": 330, "items": [)" + items + R"(]}],
    "trials": [{"name": "T1", "events": ["Worded"]}],
    "events": [{"name": "Worded", "plug_in": 330, "list": "Words"}]})");
  // Fetched before the editor opens and read after it closes, so the test counts on OK updating
  // this object rather than putting another in its place.
  QVEvent* event = f.Event("Worded");
  std::vector<PublicDataSummaryForListItem> listItems;
  // Scores are stored by item id, not by row, so the ids are collected in list order to translate
  // each row into its key.
  dynamic_cast<QVStimList*>(f.experiment.GetStimListIfacePtr(event->GetStimListID()))->GuiHelper_GetAllListItems(listItems);
  ASSERT_EQ(listItems.size(), static_cast<size_t>(kItems));
  Session session({[&] {
                     wxDialog* d = session.editor;
                     ShowPage(Notebook(d), 2);
                     auto* pool = Named<QVSimpleListView>(d, "listbox_stim_list_items");
                     ASSERT_EQ(pool->GetCount(), kItems);
                     for (int row = 0; row < kItems; ++row) {
                       EXPECT_EQ(pool->GetItemText(row), wxString::Format("word %d", row)) << row;
                       // The pool keeps the item's id as the row's user data. If it belonged to
                       // another row, a click would score the wrong item even though the texts
                       // looked right.
                       EXPECT_EQ(static_cast<int>(pool->GetUserData(row)), listItems[static_cast<size_t>(row)].itemId)
                           << row;
                     }
                     EXPECT_EQ(pool->GetSelection(), 0);
                     // The row has to be scrolled into view before its rectangle is asked for,
                     // since the click needs a point that lies inside the visible list.
                     pool->EnsureVisible(kClicked);
                     testkit::PumpEvents(std::chrono::milliseconds(100));
                     wxRect bounds;
                     pool->GetItemRect(kClicked, bounds, wxLIST_RECT_BOUNDS);
                     // The middle of the row, well away from its neighbours.
                     const wxPoint clicked = bounds.GetPosition() + wxPoint(bounds.width / 2, bounds.height / 2);
                     testkit::ClickAt(pool, clicked);
                     // Reads all selected rows in their order, so a test for one row also shows
                     // that the first row, selected at the start, has been let go.
                     const auto selected = [pool] {
                       wxArrayInt rows;
                       pool->GetSelections(rows);
                       return std::vector<int>(rows.begin(), rows.end());
                     };
                     EXPECT_EQ(selected(), std::vector<int>{kClicked});
                     auto* choice = Named<wxChoice>(d, "choice_correct_response");
                     // The score type serves as the entry's index, so the choice must list the
                     // types in the order of their numbers.
                     testkit::ChooseEntry(choice, ScoreType_NoResponse);
                     // Widened with the keyboard over items scored otherwise,
                     // the selection shows no single score.
                     testkit::ClickAt(pool, clicked);
                     // Clicking the row again moved the focus from the choice back to the pool,
                     // which is why these keys reach it. Shift with Down twice stretches the
                     // selection from row 250 to rows 250, 251 and 252.
                     testkit::PressKey(WXK_DOWN, wxMOD_SHIFT);
                     testkit::PressKey(WXK_DOWN, wxMOD_SHIFT);
                     testkit::PumpEvents(std::chrono::milliseconds(100));
                     EXPECT_EQ(selected(), (std::vector<int>{kClicked, kClicked + 1, kClicked + 2}));
                     // Row 250 is scored as no response and the two below it as any response, so
                     // there is no common entry to show.
                     EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
                   },
                   [&] { Press(ButtonNamed(session.editor, "wxID_OK")); }});
  EXPECT_EQ(Open(f, 0, session), wxID_OK);
  EXPECT_TRUE(session.Messages().empty());
  // Goes through all 300 rows, because widening the selection must only display the scores of rows
  // 251 and 252 and not write the first one's score to them.
  for (int row = 0; row < kItems; ++row)
    EXPECT_EQ(event->GetResponseType(ResponseBasis_ListItem, listItems[static_cast<size_t>(row)].itemId),
              row == kClicked ? ScoreType_NoResponse : ScoreType_AnyResponse)
        << row;
}

// The page's pool, score types and marks follow the event's correct
// responses; a problem on saving asks first.
TEST(EventEditor, CorrectResponses) {
  {
    SCOPED_TRACE("no responses, a text list");
    // With no input devices and no responses, there is nothing that could be chosen as a correct
    // response.
    Fixture f(R"({"name": "E", "input_devices": [],
      "stimulus_lists": [{"name": "Words", "kind": 330, "items": ["cat", "dog"]}],
      "trials": [{"name": "T1", "events": ["Worded"]}],
      "events": [{"name": "Worded", "plug_in": 330, "list": "Words"}]})");
    std::vector<std::string> labels;
    Session session({[&] {
                       wxDialog* d = session.editor;
                       ShowPage(Notebook(d), 2);
                       auto* choice = Named<wxChoice>(d, "choice_correct_response");
                       // Entry 2 asks for chosen responses. The editor explains why it cannot be
                       // taken and puts the choice back to entry 0.
                       testkit::ChooseEntry(choice, 2);
                       EXPECT_EQ(choice->GetSelection(), 0);
                       labels.push_back(Named<wxStaticText>(d, "label_tag_value_list")->GetLabel().ToStdString());
                       EXPECT_TRUE(Named<wxWindow>(d, "listbox_stim_list_items")->IsShown());
                       // Switches the pool from the list's items to tag values; label and list box
                       // both have to change with it.
                       ClickBox(d, "check_use_tag_values");
                       labels.push_back(Named<wxStaticText>(d, "label_tag_value_list")->GetLabel().ToStdString());
                       EXPECT_TRUE(Named<wxWindow>(d, "listbox_tag_values")->IsShown());
                     },
                     [&] { Press(ButtonNamed(session.editor, "wxID_CANCEL")); }});
    Open(f, 0, session);
    EXPECT_EQ(session.Messages(),
              std::vector<std::string>{"This option cannot be selected because no responses have been created yet."});
    EXPECT_EQ(labels, (std::vector<std::string>{"For the following text item(s):", "For the following tags:"}));
  }
  {
    SCOPED_TRACE("two items with different settings");
    Fixture f(R"({"name": "E", "responses": [{"name": "Left"}, {"name": "Right"}],
      "stimulus_lists": [{"name": "Words", "kind": 330, "items": ["cat", "dog"]}],
      "trials": [{"name": "T1", "events": ["Worded"]}],
      "events": [{"name": "Worded", "plug_in": 330, "list": "Words"}]})");
    QVEvent* event = f.Event("Worded");
    std::vector<PublicDataSummaryForListItem> items;
    dynamic_cast<QVStimList*>(f.experiment.GetStimListIfacePtr(event->GetStimListID()))->GuiHelper_GetAllListItems(items);
    ASSERT_EQ(items.size(), 2u);
    auto* left = static_cast<QVResponse*>(f.experiment.GetReadOnlyElementsOfType(QVElementType_Response)[0]);
    // Written straight to the model before the editor opens: "cat" gets chosen responses with
    // "Left" as the correct one, while "dog" keeps the default score. The page thus has two items
    // that disagree.
    event->SetResponseType(ResponseBasis_ListItem, items[0].itemId, ScoreType_ChosenResponses);
    event->LinkCorrectResponse(ResponseBasis_ListItem, items[0].itemId, left);
    Session session({[&] {
                       wxDialog* d = session.editor;
                       ShowPage(Notebook(d), 2);
                       auto* pool = Named<QVSimpleListView>(d, "listbox_stim_list_items");
                       ASSERT_EQ(pool->GetCount(), 2);
                       // Each call adds its row to the selection, so both items are selected when
                       // the events are handled.
                       pool->Select(0);
                       pool->Select(1);
                       testkit::PumpEvents();
                       EXPECT_EQ(Named<wxChoice>(d, "choice_correct_response")->GetSelection(), wxNOT_FOUND);
                       auto* responses = Named<QVListCtrlResponses>(d, "checklist_responses");
                       // A plain check test cannot tell a partial mark from the others, so the
                       // row's image is read instead. Row 0 is "Left", correct for "cat" but not
                       // for "dog", hence partly checked; "Right" in row 1 belongs to neither.
                       wxListItem mark;
                       mark.SetId(0);
                       mark.SetMask(wxLIST_MASK_IMAGE);
                       ASSERT_TRUE(responses->GetItem(mark));
                       EXPECT_EQ(mark.GetImage(), QVListCtrlResponses::IMAGE_PARTLY_CHECKED);
                       EXPECT_FALSE(responses->IsChecked(1));
                       // With "dog" let go only "cat" is left, and the page goes back to one
                       // definite answer: entry 2 with "Left" fully checked.
                       pool->Select(1, false);
                       testkit::PumpEvents();
                       EXPECT_EQ(Named<wxChoice>(d, "choice_correct_response")->GetSelection(), 2);
                       EXPECT_TRUE(responses->IsChecked(0));
                     },
                     [&] { Press(ButtonNamed(session.editor, "wxID_CANCEL")); }});
    Open(f, 0, session);
  }
  for (int answer : {wxID_NO, wxID_YES}) {
    SCOPED_TRACE(answer == wxID_YES ? "Yes saves" : "No stays");
    Fixture f(R"({"name": "E", "responses": [{"name": "Left"}],
      "trials": [{"name": "T1", "events": ["Plain"]}], "events": [{"name": "Plain", "text": "x"}]})");
    // Stays -1 if the second step never runs, which is how the Yes round shows that the editor
    // closed at once.
    int pageWhenAsked = -1;
    Session session({[&] {
                       ShowPage(Notebook(session.editor), 2);
                       // Chosen responses with none of them checked is the problem that the editor
                       // asks about.
                       testkit::ChooseEntry(Named<wxChoice>(session.editor, "choice_correct_response"), 2);
                       // Moves away from the responses page, so that finding page 2 in front
                       // afterwards shows that the editor went there by itself.
                       ShowPage(Notebook(session.editor), 0);
                       Press(ButtonNamed(session.editor, "wxID_OK"));
                     },
                     [&] {
                       // Reached after No, with the editor still open. It has to be closed here,
                       // or Open would keep waiting.
                       pageWhenAsked = Notebook(session.editor)->GetSelection();
                       if (session.editor->IsModal()) Press(ButtonNamed(session.editor, "wxID_CANCEL"));
                     }},
                    answer);
    const int result = Open(f, 0, session);
    ASSERT_EQ(session.Messages().size(), 1u);
    EXPECT_NE(session.Messages()[0].find("Click on \"Yes\" to close the editor anyway"), std::string::npos);
    EXPECT_EQ(pageWhenAsked, answer == wxID_YES ? -1 : 2);
    EXPECT_EQ(result, answer == wxID_YES ? wxID_OK : wxID_CANCEL);
    // The stored event is without the problem in both rounds. After No and Cancel the change was
    // dropped, and after Yes the saved event is expected to pass the same check.
    wxString problem;
    EXPECT_FALSE(f.Event("Plain")->CorrectResponseProblemsExistThatMeritWarningTheUser(problem));
  }
}

// Two blocks share one trial, so a block can be selected that is not the first. The limit of 100
// ms keeps the previews short.
const char* kPreview = R"({"name": "E",
  "groups": [{"id": 1, "name": "Main Group", "blocks": ["B1", "B2"]}],
  "blocks": [{"name": "B1", "trials": ["T1"]}, {"name": "B2", "trials": ["T1"]}],
  "trials": [{"name": "T1", "events": ["Sound"]}],
  "events": [{"name": "Sound", "plug_in": 311, "time_limit_ms": 100}]})";

// The parts of an experiment that a preview might disturb: how many elements it has, the lock, the
// modified flag and which blocks are selected. Two of these are compared, one from before the
// preview and one from after.
struct ExperimentShape {
  size_t groups, blocks, trials, events;
  bool locked, modified;
  std::vector<bool> selected;
  // Compares the members by hand, so a member added to the struct has to be added here too, or a
  // change in it would go unseen.
  bool operator==(const ExperimentShape& o) const {
    return groups == o.groups && blocks == o.blocks && trials == o.trials && events == o.events &&
           locked == o.locked && modified == o.modified && selected == o.selected;
  }
};

ExperimentShape ShapeOf(Fixture& f) {
  // The values are given by position and must follow the order of the struct's members. The
  // selection starts empty and gets one entry for each block, in the experiment's order.
  ExperimentShape shape{f.Count(QVElementType_ParticipantGroup), f.Count(QVElementType_Block),
                        f.Count(QVElementType_Trial), f.Count(QVElementType_Event), f.experiment.IsLocked(nullptr),
                        f.experiment.IsModified(), {}};
  for (Minimal_QVElement* block : f.experiment.GetReadOnlyElementsOfType(QVElementType_Block))
    shape.selected.push_back(static_cast<QVElement*>(block)->IsSelected());
  return shape;
}

// A preview of a sound event runs the picture backdrop before the event and
// leaves the experiment as it was, also when the engine throws; while a
// preview shows, the editor's buttons only say so.
TEST(EventEditor, PreviewLeavesTheExperimentAsItWas) {
  for (bool throwing : {false, true}) {
    SCOPED_TRACE(throwing ? "the engine throws" : "the preview runs");
    Fixture f(kPreview);
    const std::string sound = f.folder.Sub("tone.wav");
    // The event needs an existing file to point to; four bytes are enough for this test.
    testkit::WriteFile(sound, "RIFF");
    f.Event("Sound")->RemoveAllStimFilesAndStartFreshWithThisOne(wxString::FromUTF8(sound));
    // Selecting the second block makes a lost selection visible: clearing it, or selecting the
    // first block instead, would both differ from the state before.
    static_cast<QVElement*>(f.experiment.GetReadOnlyElementsOfType(QVElementType_Block)[1])->SetSelected(true);
    // Taken after all the preparation, since setting the file and the selection may itself change
    // the state being compared.
    const ExperimentShape before = ShapeOf(f);
    auto* app = dynamic_cast<QVApp*>(wxTheApp);
    ASSERT_NE(app, nullptr);
    bool answered = !throwing;
    // Despite its name, true here means that no tick of the timer found intensive tasks allowed.
    // One tick that finds them allowed turns it false for good.
    bool allowedDuring = true;
    Session session({[&] {
                       QVEditEventDlg* d = session.editor;
                       EXPECT_EQ(Named<wxChoice>(d, "ID_MN_EVENT_TYPE")->GetStringSelection(), "Audio");
                       // Set just before the request, so that the run which fails is the one this
                       // preview starts.
                       if (throwing) QVRunRecord::MakeNextRunThrow("The sound device is gone.");
                       // RequestPreview returns only when the preview is over, so the state during
                       // it cannot be read from the lines around the call. The timer looks at it
                       // every 20 ms meanwhile, as long as events are handled.
                       wxTimer watch;
                       watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { allowedDuring = allowedDuring && !app->AreIntensiveTasksAllowed(); });
                       watch.Start(20);
                       answered = d->GetCurrentPageRecord().host->RequestPreview(false);
                       EXPECT_TRUE(allowedDuring);
                       EXPECT_FALSE(d->GetCurrentPageRecord().host->RequestPreview(true));
                     },
                     [&] { Press(ButtonNamed(session.editor, "wxID_CANCEL")); }});
    Open(f, 0, session);
    EXPECT_EQ(answered, !throwing);
    // The application must allow intensive tasks again on both ways out, the normal end and the
    // exception.
    EXPECT_TRUE(app->AreIntensiveTasksAllowed());
    EXPECT_TRUE(ShapeOf(f) == before);
    if (!throwing) {
      const QVRunRecord& record = QVRunRecord::Last();
      EXPECT_TRUE(record.preview);
      EXPECT_EQ(record.group, "Temp Preview Group");
      // The backdrop comes as a trial of its own before the one with the event, so the run has two
      // steps in this order.
      ASSERT_EQ(record.steps.size(), 2u);
      EXPECT_EQ(record.steps[0].trial, "Temp Preview Info Trial");
      EXPECT_EQ(record.steps[1].trial, "Temp Preview Trial");
      EXPECT_EQ(record.steps[1].event, "Sound");
    } else {
      // The text of the exception reaches the user unchanged in one message box.
      EXPECT_EQ(session.Messages(), std::vector<std::string>{"The sound device is gone."});
    }
  }
  {
    Fixture f(kPreview);
    testkit::LogRecorder log;
    // Held outside the step by pointer, so that the step can create the object and end its life at
    // chosen moments.
    std::unique_ptr<QuorvelSDK::QVPresenter::RunOnScreen> onScreen;
    Session session({[&] {
                       // As long as this object exists the editor takes a preview to be on screen,
                       // so no real run is needed.
                       onScreen = std::make_unique<QuorvelSDK::QVPresenter::RunOnScreen>(*QuorvelSDK::GetPresenter());
                       // One event: the walking buttons are hidden.
                       for (const char* button : {"wxID_OK", "wxID_CANCEL"})
                         Press(ButtonNamed(session.editor, button));
                       // Neither OK nor Cancel has closed the editor.
                       EXPECT_TRUE(session.editor->IsModal());
                       // Ends the pretended preview first; the Cancel after it would otherwise be
                       // turned down as well and the editor would stay open.
                       onScreen.reset();
                       Press(ButtonNamed(session.editor, "wxID_CANCEL"));
                     }});
    EXPECT_EQ(Open(f, 0, session), wxID_CANCEL);
    // Two equal messages, one for each button pressed while the preview was up.
    EXPECT_EQ(log.Texts(wxLOG_Message),
              std::vector<std::string>(2, "Looks like you currently have a preview active! Please exit the preview "
                                          "before working in the Event Editor again."));
  }
}

// A list event shows only the linked hint and loses its tags on saving; a
// file event takes the grid's choice; the tab shown at OK opens next time.
TEST(EventEditor, TagsAndRememberedTab) {
  // "Worded" takes its stimuli from a list and still has a tag of its own, the state that saving
  // has to clear. "Filed" has no tags yet.
  const char* description = R"({"name": "E",
    "tag_sets": [{"name": "Angle", "context": 1, "tags": ["0", "90"]}],
    "stimulus_lists": [{"name": "Words", "kind": 330, "items": ["cat"]}],
    "trials": [{"name": "T1", "events": ["Worded", "Filed"]}],
    "events": [{"name": "Worded", "plug_in": 330, "list": "Words", "tags": ["Angle: 0"]},
               {"name": "Filed", "text": "x"}]})";
  Fixture f(description);
  {
    Session session({[&] {
                       wxDialog* d = session.editor;
                       // Page 4 is the tags page. The second step does not ask for it, because
                       // OK-Next stays on the same tab.
                       ShowPage(Notebook(d), 4);
                       EXPECT_TRUE(Named<wxWindow>(d, "tags_hint_linked")->IsShown());
                       EXPECT_FALSE(Named<wxWindow>(d, "tags_hint_unlinked")->IsShown());
                       EXPECT_FALSE(Named<wxWindow>(d, "create_tagsets_btn")->IsShown());
                       Press(ButtonNamed(d, "ID_OK_NEXT"));
                     },
                     [&] {
                       wxDialog* d = session.editor;
                       EXPECT_FALSE(Named<wxWindow>(d, "tags_hint_linked")->IsShown());
                       QVTagsGrid* grid = nullptr;
                       // The grid is found by its class among the children of its panel.
                       for (wxWindow* child : Named<wxWindow>(d, "tagset_panel")->GetChildren())
                         if (auto* found = dynamic_cast<QVTagsGrid*>(child)) grid = found;
                       ASSERT_NE(grid, nullptr);
                       ASSERT_TRUE(grid->IsShown());
                       // Row 1 of column 0 is the tag "90". The grid gives the cell in unscrolled
                       // coordinates, so they are converted to what is visible, and 5 pixels each
                       // way lead inside the cell. The click goes to the inner window, because
                       // that is where a wxGrid draws and handles its cells.
                       const wxRect cell = grid->CellToRect(1, 0);
                       testkit::ClickAt(grid->GetGridWindow(),
                                        grid->CalcScrolledPosition(cell.GetPosition()) + wxPoint(5, 5));
                       EXPECT_EQ(grid->CountSelectedTags(), 1);
                       Press(ButtonNamed(d, "wxID_OK"));
                     }});
    EXPECT_EQ(Open(f, 0, session), wxID_OK);
    EXPECT_EQ(f.Event("Worded")->GetTags().GetCount(), 0);
    QVUsedElements& tags = f.Event("Filed")->GetTags();
    ASSERT_EQ(tags.GetCount(), 1);
    EXPECT_EQ(tags.GetElementAt(0)->GetName(), "90");
  }

  // Only the second session answers the second editor.
  int opened = -1;
  Session again({[&] {
    opened = Notebook(again.editor)->GetSelection();
    Press(ButtonNamed(again.editor, "wxID_CANCEL"));
  }});
  // A new editor object opens at page 4 without being told to, so the tab is remembered outside
  // the dialog that was closed.
  Open(f, 0, again);
  EXPECT_EQ(opened, 4);
}

// Tab and Shift+Tab leave the tags grid for the controls beside it, and
// Return in it presses OK, as on the other pages.
TEST(EventEditor, TheKeyboardLeavesTheTagsGrid) {
  Fixture f(R"({"name": "E", "tag_sets": [{"name": "Angle", "context": 1, "tags": ["0", "90"]}],
    "trials": [{"name": "T1", "events": ["Filed"]}], "events": [{"name": "Filed", "text": "x"}]})");
  // The control that has the focus at each stage: the grid after the click, the "Tags..." button
  // after Tab, the grid again and then the notebook on the way back.
  std::vector<std::string> focus;
  Session session({[&] {
    ShowPage(Notebook(session.editor), 4);
    QVTagsGrid* grid = nullptr;
    for (wxWindow* child : Named<wxWindow>(session.editor, "tagset_panel")->GetChildren())
      if (auto* found = dynamic_cast<QVTagsGrid*>(child)) grid = found;
    ASSERT_NE(grid, nullptr);
    // The step presses no button itself. The Return sent to the grid has to close the editor,
    // which the result wxID_OK confirms.
    focus = TabThroughGridThenReturn(grid, 1, 0);
  }});
  EXPECT_EQ(Open(f, 0, session), wxID_OK);
  EXPECT_EQ(focus, (std::vector<std::string>{"grid", "Tags...", "grid", "notebook"}));
  QVUsedElements& tags = f.Event("Filed")->GetTags();
  ASSERT_EQ(tags.GetCount(), 1);
  EXPECT_EQ(tags.GetElementAt(0)->GetName(), "90");
}

// The Feedback page lists every condition an event's feedback can have, one
// for each response the experiment has when the page is shown; a condition
// ticked there is a feedback of the event after OK, and Cancel keeps none.
TEST(EventEditor, FeedbackPageConditionsAndAnAddedFeedback) {
  const char* description = R"({"name": "E", "responses": [{"name": "Left"}],
    "trials": [{"name": "T1", "events": ["Timed"]}],
    "events": [{"name": "Timed", "text": "x", "time_limit_ms": 900}]})";
  // The order matters: these seven come first, and the conditions for single responses follow in
  // the order of the experiment's responses.
  const std::vector<std::string> fixed = {
      "The response is correct",
      "The response is not correct",
      "There is no response after the event's time limit has elapsed",
      "The reaction time is too slow",
      "The reaction time is too quick",
      "Always, at the end of the event",
      "When there is a response",
  };
  // Searches below the Feedback page only, and is called after that page has been shown.
  auto conditionList = [](QVEditEventDlg* d) {
    return dynamic_cast<wxCheckListBox*>(
        Notebook(d)->GetPage(QVEditEventDlg::FEEDBACK_PAGE_INDEX)->FindWindow(EventFeedbackPanel::ID_CONDITION_LIST));
  };
  auto items = [](const wxCheckListBox* list) {
    std::vector<std::string> shown;
    for (unsigned i = 0; i < list->GetCount(); ++i) shown.push_back(list->GetString(i).ToStdString());
    return shown;
  };

  for (const int button : {wxID_OK, wxID_CANCEL}) {
    SCOPED_TRACE(button == wxID_OK ? "OK" : "Cancel");
    Fixture f(description);
    std::vector<std::string> firstShown, afterNewResponse;
    Session session({[&] {
                       QVEditEventDlg* d = session.editor;
                       ShowPage(Notebook(d), QVEditEventDlg::FEEDBACK_PAGE_INDEX);
                       wxCheckListBox* list = conditionList(d);
                       ASSERT_NE(list, nullptr);
                       firstShown = items(list);

                       // Added to the experiment directly while the editor is open, so the page is
                       // not told of it. Leaving the page and coming back must be enough to list
                       // it.
                       auto* response = new QVResponse(&f.experiment);
                       response->SetName("Right");
                       f.experiment.GetElementsOfType(QVElementType_Response)->InsertElement(response, -1);
                       ShowPage(Notebook(d), 0);
                       ShowPage(Notebook(d), QVEditEventDlg::FEEDBACK_PAGE_INDEX);
                       // The pointer from before is used again, so coming back must refill the
                       // same list box and not replace it.
                       afterNewResponse = items(list);

                       // A real click on the check mark, because ticking the box by a call to
                       // Check() sends no event and the page would not learn of it.
                       testkit::ClickAt(list, testkit::ItemPoint(list, 0, 12));
                       testkit::RunEventsUntil([&] { return list->IsChecked(0); }, std::chrono::milliseconds(1000));
                       EXPECT_TRUE(list->IsChecked(0));
                       Press(ButtonNamed(d, button == wxID_OK ? "wxID_OK" : "wxID_CANCEL"));
                     }});
    EXPECT_EQ(Open(f, 0, session), button);

    // The same vector grows by one line between the two comparisons, first with "Left" only, then
    // with "Right" after it.
    std::vector<std::string> expected = fixed;
    expected.push_back("When response is \"Left\"");
    EXPECT_EQ(firstShown, expected);
    expected.push_back("When response is \"Right\"");
    EXPECT_EQ(afterNewResponse, expected);
    QVFeedbackSet& feedbacks = f.Event("Timed")->GetFeedbackSet();
    if (button == wxID_OK) {
      // After Cancel the set must be empty, although the box was ticked in the editor as well, so
      // the page works on a copy until OK.
      ASSERT_EQ(feedbacks.Size(), 1);
      EXPECT_EQ(feedbacks[0].condition, QVFeedback::Condition_Correct);
    } else {
      EXPECT_EQ(feedbacks.Size(), 0);
    }
  }
}

// A condition ticked on shows one action row, "Reset parameter | Score",
// and the saved document holds that action for it.
TEST(EventEditor, AFeedbackTickedOnIsSavedWithTheActionItShows) {
  Fixture f(R"({"name": "E", "parameters": [{"name": "Score", "type": 2102}],
    "trials": [{"name": "T1", "events": ["Go"]}], "events": [{"name": "Go", "text": "x"}]})");
  std::vector<std::string> rows;
  Session session({[&] {
    QVEditEventDlg* d = session.editor;
    ShowPage(Notebook(d), QVEditEventDlg::FEEDBACK_PAGE_INDEX);
    auto* page = dynamic_cast<EventFeedbackPanel*>(Notebook(d)->GetPage(QVEditEventDlg::FEEDBACK_PAGE_INDEX));
    ASSERT_NE(page, nullptr);
    auto* list = dynamic_cast<wxCheckListBox*>(page->FindWindow(EventFeedbackPanel::ID_CONDITION_LIST));
    ASSERT_EQ(list->GetString(0), "The response is correct");
    testkit::ClickAt(list, testkit::ItemPoint(list, 0, 12));
    testkit::RunEventsUntil([&] { return list->IsChecked(0); }, std::chrono::milliseconds(1000));
    // Gives the page time to build and lay out the action rows before they are read.
    testkit::PumpEvents(std::chrono::milliseconds(300));
    // Rows that are hidden are passed over, so what is collected is what the user sees.
    for (wxSizerItem* item : page->GetActionRows()->GetRowsSizer()->GetChildren())
      if (auto* row = dynamic_cast<RuleComponentRowPanel*>(item->GetWindow()); row && item->IsShown()) {
        // The choice is sought only within the current page of the row's right-hand side, so that
        // a control of that name on a hidden page is not taken. If the page has none, "?" goes
        // into the text and the comparison fails with a readable value.
        auto* parameter = dynamic_cast<wxChoice*>(
            wxWindow::FindWindowByName("rule_rhs_choice1", row->GetRightSideBook()->GetCurrentPage()));
        rows.push_back(std::string(row->GetLeftSideMenu()->GetValue().utf8_str()) + " | " +
                       std::string(parameter ? parameter->GetStringSelection().utf8_str() : "?"));
      }
    Press(ButtonNamed(d, "wxID_OK"));
  }});
  EXPECT_EQ(Open(f, f.Row("Go"), session), wxID_OK);
  EXPECT_EQ(rows, std::vector<std::string>{"Reset parameter | Score"});
  // Saves to a file and reads the description back, so an action that is only shown, or only held
  // in memory, would not pass.
  const QJsonArray feedback =
      fixturedoc::DescribeSaved(f.experiment, f.folder.Sub("saved.qv6"))["events"].toArray()[0].toObject()["feedback"].toArray();
  ASSERT_EQ(feedback.size(), 1);
  EXPECT_EQ(feedback[0].toObject()["condition"].toInt(), QVFeedback::Condition_Correct);
  const QJsonArray actions = feedback[0].toObject()["actions"].toArray();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0].toObject()["actionCode"].toInt(), 2013);
  EXPECT_EQ(actions[0].toObject()["actionDetail"].toInt(), 5);
  EXPECT_EQ(actions[0].toObject()["parameterName"].toString(), "Score");
}

// The output code field of a Digital Output event takes digits only, and OK
// takes a code from 0 to 255 only: what the field shows is what the saved
// document holds, and anything else is refused with a word before OK.
TEST(EventEditor, TheOutputCodeIsAWholeNumberFrom0To255) {
  const char* description = R"({"name": "E", "trials": [{"name": "T1", "events": ["Pulse"]}],
    "events": [{"name": "Pulse", "plug_in": 1000}]})";
  // Just one of typed and pasted is set and the other is null. The shown text is checked apart
  // from the stored number, since "01" is stored as 1.
  struct Case {
    const char* typed;
    const char* pasted;
    const char* shown;
    int stored;  // -1: refused, then 255 typed
  };
  // Typing drops the characters that are no digits, so "3.7" turns into 37 and "0x1F" into "01".
  // "300" consists of digits and gets in, but lies above 255 and is refused at OK. Pasted text is
  // shown unfiltered, and "3.7" is then refused rather than cut to 3.
  const Case cases[] = {
      {"3.7", nullptr, "37", 37},  {"12abc", nullptr, "12", 12}, {"0x1F", nullptr, "01", 1},
      {"-4", nullptr, "4", 4},     {"300", nullptr, "300", -1},  {nullptr, "3.7", "3.7", -1},
      {nullptr, "0x1F", "0x1F", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? std::string("typed ") + c.typed : std::string("pasted ") + c.pasted);
    Fixture f(description);
    wxString shown;
    bool refused = false;
    Session session({[&] {
                       QVEditEventDlg* d = session.editor;
                       ShowPage(Notebook(d), 0);
                       auto* code = Named<wxTextCtrl>(d->GetCurrentPageRecord().host->GetParentWindow(), "ID_TEXT_CODE");
                       ASSERT_NE(code, nullptr);
                       if (c.typed) {
                         testkit::TypeInto(code, c.typed);
                       } else {
                         ASSERT_TRUE(wxTheClipboard->Open());
                         wxTheClipboard->SetData(new wxTextDataObject(c.pasted));
                         wxTheClipboard->Close();
                         // Typing nothing empties the field and leaves it with the focus, so the
                         // Ctrl+V that follows replaces the old code.
                         testkit::TypeInto(code, "");
                         testkit::PressKey('V', wxMOD_CONTROL);
                       }
                       // Read before OK, because an accepted code closes the editor and the field
                       // with it.
                       shown = code->GetValue();
                       Press(ButtonNamed(d, "wxID_OK"));
                     },
                     [&] {
                       // Runs only when the first OK was refused and the editor is still there. It
                       // enters 255, the highest code allowed, and so tests that end of the range
                       // as well.
                       refused = true;
                       QVEditEventDlg* d = session.editor;
                       testkit::TypeInto(
                           Named<wxTextCtrl>(d->GetCurrentPageRecord().host->GetParentWindow(), "ID_TEXT_CODE"), "255");
                       Press(ButtonNamed(d, "wxID_OK"));
                     }});
    EXPECT_EQ(Open(f, f.Row("Pulse"), session), wxID_OK);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(refused, c.stored < 0);
    EXPECT_EQ(session.Messages(),
              c.stored < 0 ? std::vector<std::string>{"The output code must be a whole number from 0 to 255."}
                           : std::vector<std::string>{});
    const std::string saved = f.folder.Sub("saved.qv6");
    f.experiment.SaveToFile(saved);
    // A second experiment loaded from the file, so the code is checked as the document holds it.
    // If the setting were missing the default -1 would appear, which no case expects.
    QVExperiment reread;
    reread.LoadFromFile(saved);
    const QVEvent* pulse = nullptr;
    for (Minimal_QVElement* element : reread.GetReadOnlyElementsOfType(QVElementType_Event))
      if (element->GetName() == "Pulse") pulse = static_cast<QVEvent*>(element);
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(pulse->GetSettings().GetInt(kEventSettingCode, -1), c.stored < 0 ? 255 : c.stored);
  }
}

// A code typed on the Digital Output page of an event that then goes back
// to being a text event is no code of it: OK takes the text event.
TEST(EventEditor, ACodeOnThePageOfAnotherTypeIsNoRefusal) {
  Fixture f(R"({"name": "E", "trials": [{"name": "T1", "events": ["Known"]}],
    "events": [{"name": "Known", "text": "Hello"}]})");
  Session session({[&] {
                     ShowPage(Notebook(session.editor), 0);
                     ChooseType(session.editor, "Digital Output");
                   },
                   [&] {
                     QVEditEventDlg* d = session.editor;
                     // 300 would be refused if this page still counted at OK. The type goes back
                     // to "Text" before that, so the code must be neither checked nor stored.
                     testkit::TypeInto(Named<wxTextCtrl>(d->GetCurrentPageRecord().host->GetParentWindow(),
                                                         "ID_TEXT_CODE"),
                                       "300");
                     ChooseType(d, "Text");
                   },
                   [&] { Press(ButtonNamed(session.editor, "wxID_OK")); }});
  EXPECT_EQ(Open(f, f.Row("Known"), session), wxID_OK);
  EXPECT_EQ(session.Messages(), std::vector<std::string>{});
  EXPECT_EQ(f.Event("Known")->GetPlugInID(), PLUGIN_TEXT_EVENT);
}

// A locked experiment's event feedback cannot be edited.
TEST(EventEditor, FeedbackPageIsDisabledWhenLocked) {
  Fixture f(kBasic);
  f.experiment.SetLocked(true, "Data was collected");
  // Starts as true, so the test fails if the step that reads the page never runs.
  bool enabled = true;
  Session session({[&] {
    ShowPage(Notebook(session.editor), QVEditEventDlg::FEEDBACK_PAGE_INDEX);
    enabled = Notebook(session.editor)->GetPage(QVEditEventDlg::FEEDBACK_PAGE_INDEX)->IsEnabled();
    Press(ButtonNamed(session.editor, "wxID_CANCEL"));
  }});
  Open(f, 0, session);
  EXPECT_FALSE(enabled);
}

// The file button of a page built in code opens the file dialog on the
// filter last chosen for the plug-in and remembers the new one; the chosen
// file becomes the event's only file and names an unnamed event. The
// picture page comes from its own layout, found by the controls' names.
TEST(EventEditor, StimulusFilesAndThePagesOfThePlugIns) {
  Fixture f(R"({"name": "E",
    "stimulus_lists": [{"name": "Faces", "kind": 300, "items": ["/stimuli/a.png"]}],
    "trials": [{"name": "T1", "events": ["Sound", "Face"]}],
    "events": [{"name": "Sound", "plug_in": 311}, {"name": "Face", "plug_in": 300, "list": "Faces"}]})");
  const std::string tone = f.folder.Sub("tone.wav");
  testkit::WriteFile(tone, "RIFF");
  // The remembered filter is looked up by the plug-in's name together with its wildcard text, so
  // the wildcard has to come from the plug-in itself to match what the editor uses.
  wxString wildcard;
  QVPlugIn::GetSdkBaseEventPtr(PLUGIN_AUDIO_EVENT)->GetInfoString(QuorvelSDK::QVSdkEventPlugin::INFO_FILE_WILDCARD, wildcard);
  // Stores 1 beforehand. The dialog must then open on 1, and choosing 0 in it must replace the
  // stored value, so reading and writing are both seen.
  WriteRememberedStimFileFilter("Audio", wildcard, 1);
  int filterShown = -1;
  wxString fileLabel;
  Session session({[&] {
                     QVEditEventDlg* d = session.editor;
                     ShowPage(Notebook(d), 0);
                     // A file gives its name only to an event without one, so the name "Sound" has
                     // to go first. "tone.wav" then yields "tone".
                     EventNameField(d)->Clear();
                     // Opens the file dialog, which session.other answers, so the chosen file is
                     // already in place on the next line.
                     Press(PageControl(d, ID_STIM_SELECT_FILE));
                     fileLabel = Named<wxStaticText>(PageControl(d, ID_STIM_SELECT_FILE)->GetParent(), "ID_LABEL_FILE")
                                     ->GetLabel();
                     EXPECT_EQ(EventNameField(d)->GetValue(), "tone");
                     Press(ButtonNamed(d, "ID_OK_NEXT"));
                   },
                   [&] {
                     QVEditEventDlg* d = session.editor;
                     EXPECT_EQ(Named<wxChoice>(d, "ID_MN_EVENT_TYPE")->GetStringSelection(), "Picture");
                     // This page is searched by control names from its own panel, not by the ids
                     // that PageControl uses for the pages built in code.
                     wxWindow* panel = d->GetCurrentPageRecord().host->GetParentWindow();
                     auto* source = Named<wxChoice>(panel, "ID_MN_USE_LIST_OR_FILE");
                     auto* lists = Named<wxChoice>(panel, "ID_MN_SELECT_LIST");
                     ASSERT_NE(source, nullptr);
                     // The event came with a list, so the page opens in list mode, entry 1, with
                     // the edit button showing and the file button hidden.
                     EXPECT_EQ(source->GetSelection(), 1);
                     EXPECT_EQ(lists->GetStringSelection(), "Faces");
                     EXPECT_TRUE(Named<wxWindow>(panel, "ID_BT_EDIT_STIM_LIST")->IsShown());
                     EXPECT_FALSE(Named<wxWindow>(panel, "ID_BT_SELECT_FILE")->IsShown());
                     // Switching to the file mode without choosing a file is enough: after OK the
                     // event no longer counts as a list event.
                     testkit::ChooseEntry(source, 0);
                     EXPECT_TRUE(Named<wxWindow>(panel, "ID_BT_SELECT_FILE")->IsShown());
                     EXPECT_FALSE(lists->IsShown());
                     Press(ButtonNamed(d, "wxID_OK"));
                   }});
  session.other = [&](wxDialog* dialog) -> int {
    auto* files = dynamic_cast<wxFileDialog*>(dialog);
    if (!files) return wxID_CANCEL;
    // Read before the index is changed below, so it is the filter the editor opened the dialog
    // with.
    filterShown = files->GetFilterIndex();
    files->SetDirectory(f.folder.Path());
    files->SetFilename("tone.wav");
    files->SetFilterIndex(0);
    // Lets the dialog take in the folder, name and filter before it is answered with OK.
    testkit::PumpEvents(std::chrono::milliseconds(300));
    return wxID_OK;
  };
  EXPECT_EQ(Open(f, f.Row("Sound"), session), wxID_OK);
  EXPECT_EQ(filterShown, 1);
  EXPECT_EQ(ReadRememberedStimFileFilterIndex("Audio", wildcard), 0);
  EXPECT_EQ(fileLabel, "tone.wav");
  // The event was renamed by the file, so it is looked up as "tone".
  const QVEvent* sound = f.Event("tone");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetStimFiles(), std::vector<wxString>{wxString::FromUTF8(tone)});
  EXPECT_FALSE(f.Event("Face")->IsListEvent());
}

// An event plug-in that gives no panel is not offered as a type.
TEST(EventEditor, PlugInsWithoutAPanelAreLeftOut) {
  // Behaves as the text plug-in except for its name, its id and the missing panel, so the missing
  // panel is what keeps it out.
  class NoPanel : public QVTextEventPlugIn {
   public:
    wxString GetName() const override { return "Silent"; }
    int GetPlugInID() const override { return 4343; }

   protected:
    wxWindow* CreateConfigPanel(wxWindow*) override { return nullptr; }
  };
  // Loads a set of just these two, with the one without a panel first, so that leaving it out must
  // not disturb the entry after it.
  ASSERT_TRUE(QVPlugIn::LoadAll({[] { return std::unique_ptr<QVPlugIn>(new NoPanel); },
                                 [] { return std::unique_ptr<QVPlugIn>(new QVTextEventPlugIn); }},
                                nullptr));
  Fixture f(kBasic);
  std::vector<wxString> types;
  Session session({[&] {
    for (const wxString& type : Named<wxChoice>(session.editor, "ID_MN_EVENT_TYPE")->GetStrings()) types.push_back(type);
    Press(ButtonNamed(session.editor, "wxID_CANCEL"));
  }});
  Open(f, 0, session);
  // Brings back the full set of plug-ins for the tests that follow. It stands before the
  // comparison and is itself checked.
  EXPECT_TRUE(QVPlugIn::LocateAll(nullptr));
  EXPECT_EQ(types, std::vector<wxString>{"Text"});
}

// The plug-in's page is handed the experiment's parameters each time it is
// filled, through the kit's interface.
TEST(EventEditor, PlugInPagesGetTheExperimentsParameters) {
  // Static because a member function of a local class cannot use the automatic variables of the
  // function around it.
  static std::vector<std::vector<wxString>> handed;
  class RecordingPage : public StimulusEventPage {
   public:
    using StimulusEventPage::StimulusEventPage;
    void Reload(const QuorvelSDK::PageData& data) override {
      // Notes the names before the normal filling takes place. Missing parameters are recorded as
      // a text of their own, so they show up as a mismatch instead of a crash.
      handed.push_back(data.parameters ? data.parameters->GetVisibleParamNamesVector()
                                       : std::vector<wxString>{"<no parameters>"});
      StimulusEventPage::Reload(data);
    }
  };
  class RecordingText : public QVTextEventPlugIn {
   public:
    // The only change from the text plug-in: it hands out the recording page, which otherwise
    // works like the normal one.
    QuorvelSDK::QVSdkEditorPage* CreateEditorPage(QuorvelSDK::QVSdkBaseEditorPageHost* host) override {
      return new RecordingPage(host, StimulusValue::Text, true);
    }
  };
  // The vector outlives the test, so a repeated run in the same process would otherwise begin with
  // the old entries.
  handed.clear();
  ASSERT_TRUE(QVPlugIn::LoadAll({[] { return std::unique_ptr<QVPlugIn>(new RecordingText); }}, nullptr));
  Fixture f(R"({"name": "E", "parameters": [{"name": "Score", "type": 2102}, {"name": "Words", "type": 2104}],
    "events": [{"name": "Shown", "text": "Hello"}]})");
  Session session({[&] { Press(ButtonNamed(session.editor, "wxID_CANCEL")); }});
  Open(f, 0, session);
  EXPECT_TRUE(QVPlugIn::LocateAll(nullptr));
  // The loop below would pass with nothing recorded, so at least one filling is demanded first.
  ASSERT_FALSE(handed.empty());
  for (const std::vector<wxString>& names : handed) EXPECT_EQ(names, (std::vector<wxString>{"Score", "Words"}));
}

// "Edit Responses..." opens the input devices and their responses; a
// response added there is offered afterwards.
TEST(EventEditor, EditResponsesOpensTheParticipantInputDialog) {
  Fixture f(R"({"name": "E", "responses": [{"name": "Left"}],
    "trials": [{"name": "T1", "events": ["Plain"]}], "events": [{"name": "Plain", "text": "x"}]})");
  std::vector<std::string> rows;
  bool inputDialogShown = false;
  Session session({[&] {
                     ShowPage(Notebook(session.editor), 2);
                     // Returns when the participant-input dialog has closed. Three dialogs are
                     // nested meanwhile: the event editor, the input dialog and the response
                     // editor, the last two handled by session.other.
                     Press(ButtonNamed(session.editor, "ID_EDIT_RESPONSES"));
                     auto* responses = Named<QVListCtrlResponses>(session.editor, "checklist_responses");
                     for (int row = 0; row < responses->GetCount(); ++row)
                       rows.push_back(responses->GetItemText(row).ToStdString());
                     Press(ButtonNamed(session.editor, "wxID_CANCEL"));
                   }});
  session.other = [&](wxDialog* dialog) -> int {
    if (dynamic_cast<QVParticipantInputDlg*>(dialog)) {
      inputDialogShown = true;
      DriveModal(dialog, {[dialog] {
        testkit::PumpEvents();
        // The switcher holds several pages that can each have a button of this name, so only the
        // one on the page being shown is pressed.
        wxWindow* switcher = dialog->FindWindow(XRCID("panel_switcher_main"));
        for (wxWindow* page : switcher->GetChildren())
          if (page->IsShown()) Press(wxWindow::FindWindowByName("ID_NEW", page));
        testkit::PumpEvents();
        // Closing with Cancel does not take back the new response; "Jump" is still expected in the
        // event editor's list.
        Press(dialog->FindWindow(wxID_CANCEL));
      }});
      return wxID_NONE;
    }
    if (dynamic_cast<QVEditResponseDlg*>(dialog)) {
      DriveModal(dialog, {[dialog] {
        NameField(dialog)->SetValue("Jump");
        Press(dialog->FindWindow(wxID_OK));
      }});
      return wxID_NONE;
    }
    return wxID_CANCEL;
  };
  Open(f, 0, session);
  EXPECT_TRUE(inputDialogShown);
  EXPECT_EQ(rows, (std::vector<std::string>{"Left", "Jump"}));
}

// A list item removed in the dialog of all stimulus lists takes its
// correct responses with it from every event that uses the list.
TEST(EventEditor, ListItemsRemovedThroughTheListsDialogLoseTheirResponses) {
  Fixture f(R"({"name": "E", "responses": [{"name": "Left"}],
    "stimulus_lists": [{"name": "Words", "kind": 330, "items": ["cat", "dog"]}],
    "trials": [{"name": "T1", "events": ["First", "Second"]}],
    "events": [{"name": "First", "plug_in": 330, "list": "Words"}, {"name": "Second", "plug_in": 330, "list": "Words"}]})");
  auto* left = static_cast<QVResponse*>(f.experiment.GetReadOnlyElementsOfType(QVElementType_Response)[0]);
  std::vector<PublicDataSummaryForListItem> items;
  f.experiment.GetVectorOfAllLists()[0]->GuiHelper_GetAllListItems(items);
  ASSERT_EQ(items.size(), 2u);
  // The id is noted while the item still exists, because the events' scores and links are looked
  // up by it after the item has gone.
  const int dog = items[1].itemId;
  for (const char* name : {"First", "Second"}) {
    // Both events get a score and a link for "dog", so a removal that cleans up only one of them
    // would be noticed.
    f.Event(name)->SetResponseType(ResponseBasis_ListItem, dog, ScoreType_ChosenResponses);
    f.Event(name)->LinkCorrectResponse(ResponseBasis_ListItem, dog, left);
  }
  auto* dialog = new QVManageAllStimListsDlg(nullptr, &f.experiment, wxID_ANY, "Stimulus Lists", wxDefaultPosition,
                                             wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
  dialog->Show();
  auto* lists = dynamic_cast<QVSimpleListView*>(dialog->FindWindow(QVManageAllStimListsDlg::ID_LIST));
  // The list is filled while events are handled, not when the dialog is made, so the row has to be
  // waited for before it is selected.
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return lists->GetCount() == 1; }));
  lists->SetSelection(0);
  // A plain recorder is enough, as no event editor opens here: it drives the stimulus-list editor
  // and answers other dialogs with OK.
  testkit::ModalDialogRecorder editor([](wxDialog* shown) -> int {
    if (!dynamic_cast<QVEditStimListDlg*>(shown)) return wxID_OK;
    shown->CallAfter([shown] {
      auto* text = dynamic_cast<wxTextCtrl*>(shown->FindWindow(EditTextStimlist::kTextId));
      // The editor takes the list's items from this text, so leaving "cat" alone in it removes
      // "dog" once OK is pressed.
      if (text) text->SetValue("cat");
      Press(shown->FindWindow(wxID_OK));
    });
    return wxID_NONE;
  });
  Press(dialog->FindWindow(QVManageAllStimListsDlg::ID_EDIT));
  dialog->Destroy();
  std::vector<PublicDataSummaryForListItem> after;
  f.experiment.GetVectorOfAllLists()[0]->GuiHelper_GetAllListItems(after);
  ASSERT_EQ(after.size(), 1u);
  for (const char* name : {"First", "Second"}) {
    for (const CorrectResponseLink& link : f.Event(name)->GetCorrectResponses())
      EXPECT_NE(link.key, dog) << name;
    // With its links gone the item must also fall back to the default score, any response, rather
    // than keep chosen responses with none chosen.
    EXPECT_EQ(f.Event(name)->GetResponseType(ResponseBasis_ListItem, dog), ScoreType_AnyResponse) << name;
  }
}

// XRC layouts make the responses list by its name in the product's namespace.
TEST(EventEditor, ResponsesListIsRegisteredForLayouts) {
  // The class is looked up by a string, so renaming it or its namespace would still compile and
  // only fail when a layout is loaded.
  EXPECT_NE(wxClassInfo::FindClass("Quorvel::QVListCtrlResponses"), nullptr);
}

// Keep-inserting: each new event goes after the one made before it, as new
// blocks and trials do.
TEST(EventEditor, KeepsInsertedEventsInTheOrderMade) {
  Fixture f(R"({"name": "Order", "events": [{"name": "E1", "text": "a"}, {"name": "E2", "text": "b"},
                                            {"name": "E3", "text": "c"}]})");
  // New events go in at the selected row, so the first one lands between "E1" and "E2".
  f.owner.list->SetSelection(f.Row("E2"));
  auto* editor = new QVEditEventDlg(nullptr, &f.experiment, f.owner.list, true, true);
  // Cancel is the expected result, since it is what ends the series after the third event. The
  // name field is found with EventNameField, because its window id is not unique in this editor.
  EXPECT_EQ(InsertEachInTurn(editor, {"New A", "New B", "New C"}, EventNameField), wxID_CANCEL);
  editor->Destroy();
  testkit::PumpEvents();
  std::vector<std::string> names, rows;
  for (Minimal_QVElement* element : f.experiment.GetReadOnlyElementsOfType(QVElementType_Event))
    names.push_back(element->GetName().utf8_string());
  for (int row = 0; row < f.owner.list->GetCount(); ++row) rows.push_back(f.owner.list->GetItemText(row).utf8_string());
  const std::vector<std::string> expected{"E1", "New A", "New B", "New C", "E2", "E3"};
  // Model and list are updated separately, so each is compared with the same expected order.
  EXPECT_EQ(names, expected);
  EXPECT_EQ(rows, expected);
}

// An event editor made while another is still open has plug-in pages of its
// own: its Stimulus page shows in its window, still works after the other
// editor has gone, and OK stores what it shows.
TEST(EventEditor, EachEditorHasItsOwnPlugInPages) {
  Fixture f(R"({"name": "Two editors",
    "stimulus_lists": [{"name": "Words", "kind": 330, "items": ["cat"]}, {"name": "Names", "kind": 330, "items": ["Ann"]}],
    "events": [{"name": "Worded", "plug_in": 330, "list": "Words"}]})");
  f.owner.list->SetSelection(f.Row("Worded"));
  auto* first = new QVEditEventDlg(nullptr, &f.experiment, f.owner.list, false, false);
  // InitDialog fills the editor without showing it, so both can exist side by side before either
  // is run.
  first->InitDialog();
  auto* second = new QVEditEventDlg(nullptr, &f.experiment, f.owner.list, false, false);
  second->InitDialog();
  wxWindow* lists = PageControl(second, ID_STIM_SELECT_LIST);
  ASSERT_NE(lists, nullptr);
  // Worked out while both editors exist. If the page belonged to the first one, it would be gone
  // after the next lines and could not be asked any more.
  const bool ownPage = wxGetTopLevelParent(lists) == second;
  first->Destroy();
  testkit::PumpEvents();
  if (!ownPage) {
    // FAIL leaves the test at once, so the second editor has to be destroyed before it.
    second->Destroy();
    FAIL() << "the second editor shows the first editor's page";
  }
  wxString shownList;
  const int result = RunModal(second, {[&] {
    auto* choice = dynamic_cast<wxChoice*>(PageControl(second, ID_STIM_SELECT_LIST));
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->IsShownOnScreen());
    // "Names" is not the list the event came with, so the stored id shows that the choice made in
    // this editor was saved and not just the old value kept.
    testkit::ChooseEntry(choice, "Names");
    shownList = choice->GetStringSelection();
    Press(second->FindWindow(wxID_OK));
  }});
  second->Destroy();
  testkit::PumpEvents();
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(shownList, "Names");
  EXPECT_EQ(f.Event("Worded")->GetStimListID(), f.experiment.GetVectorOfAllLists()[1]->GetID());
}

}  // namespace
