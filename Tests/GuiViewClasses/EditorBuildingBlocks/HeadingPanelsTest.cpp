// The editors' heading: name, note links and sheet, and the at-a-glance
// icons and counters that follow the editor's state functions.
#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"
#include "Kit/X11Windows.h"
#include "UserInterface/CustomizedButtonControls/ModalDriver.h"

#include "GuiViewClasses/DialogClasses/Interface_MasterQVObjectEditor.h"
#include "GuiViewClasses/MiscGui/AtAGlancePanel.h"
#include "GuiViewClasses/MiscGui/BTEDlgHeadingPanelWithNote.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/WindowModalSheets.h"

#include "QVExperiment.h"
#include "QVTrial.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace Quorvel;

namespace {

// Stands in for the editor that the heading consults through its interface. The element and list
// getters return null, so these tests feed the heading through its own setters; only locked
// varies, and a test may flip it after the heading is built because the heading was given a
// pointer to this object.
struct Editor : Interface_MasterQVObjectEditor {
  bool locked = false;
  bool IsCreatingNewElement() override { return false; }
  QVExperiment* GetExperiment() override { return nullptr; }
  Minimal_QVElement* GetWorkingCopy() override { return nullptr; }
  Minimal_QVElement* GetOriginalElement() override { return nullptr; }
  IQVListCtrl* GetListCtrl() override { return nullptr; }
  Interface_UsesRules* GetWorkingCopyRulesInterface() override { return nullptr; }
  bool IsEditorShownOnScreen() override { return true; }
  bool IsExperimentLocked() override { return locked; }
};

const wxColour kBlue(0, 0, 255);
const wxColour kBlack(0, 0, 0);
// Expected for a count whose text is exactly "0"; the caption beside it is expected in plain
// black.
const wxColour kZeroGrey(76, 76, 76);

class Panels : public testing::Test {
 protected:
  // The at-a-glance panel is looked up by its id inside the heading, and the cast gives null if it
  // is missing or of another type; the first test asserts on that. Events are pumped so that the
  // frame is on screen before a test clicks or polls.
  Panels() : frame(new wxFrame(nullptr, wxID_ANY, "Editor")) {
    heading = new BTEDlgHeadingPanelWithNote("Trial", 1, frame, &editor, wxID_ANY);
    glance = dynamic_cast<AtAGlancePanel*>(heading->FindWindow(BTEDlgHeadingPanelWithNote::ID_AT_A_GLANCE));
    frame->Show();
    testkit::PumpEvents();
  }
  // wxWidgets only queues a top-level window for deletion in Destroy(). The pump carries the
  // deletion out while the editor member, which the heading points to, still exists.
  ~Panels() override {
    frame->Destroy();
    testkit::PumpEvents();
  }
  wxStaticText* Text(int id) const { return dynamic_cast<wxStaticText*>(glance->FindWindow(id)); }
  wxWindow* Window(int id) const { return glance->FindWindow(id); }
  // State getters are read while events run, not when a test changes a variable, so each change
  // needs this wait before labels or colours are checked.
  void Idle() { testkit::PumpEvents(std::chrono::milliseconds(60)); }
  int Page(int bookId) const {
    return dynamic_cast<wxChoicebook*>(heading->FindWindow(bookId))->GetSelection();
  }
  void ClickLink(int id) { testkit::Click(heading->FindWindow(id)); }
  // Searches all top-level windows, since a sheet is one of its own rather than a child found in
  // the heading. A sheet that is closed but not yet deleted is passed over by the IsShown test;
  // null means none is open.
  NoteModalSheet* OpenSheet() {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* sheet = dynamic_cast<NoteModalSheet*>(window))
        if (sheet->IsShown()) return sheet;
    return nullptr;
  }

  Editor editor;
  wxFrame* frame;
  BTEDlgHeadingPanelWithNote* heading;
  AtAGlancePanel* glance;
};

}  // namespace

// Nothing given, nothing shown: the event editor's panel stays empty.
TEST_F(Panels, WithoutStateFunctionsTheAtAGlancePanelShowsNothing) {
  ASSERT_NE(glance, nullptr);
  // Walks the children instead of a list of ids, so an icon or caption added later is covered too.
  for (wxWindow* child : glance->GetChildren()) EXPECT_FALSE(child->IsShown()) << child->GetId();
  EXPECT_EQ(dynamic_cast<wxStaticText*>(heading->FindWindow(BTEDlgHeadingPanelWithNote::ID_NAME_LABEL))->GetLabel(),
            "Trial Name:");
}

TEST_F(Panels, StatesSwitchIconsCaptionsAndColours) {
  bool randomised = false, tagged = false;
  // Both getters capture by reference, so flipping the local variables is all it takes to change
  // what the next poll sees.
  heading->SetRandomizationGetter([&] { return randomised; });
  heading->SetTagsGetter([&] { return tagged; });
  Idle();
  EXPECT_TRUE(Window(AtAGlancePanel::ID_RANDOMIZE_ICON)->IsShown());
  EXPECT_TRUE(Window(AtAGlancePanel::ID_TAGS_CAPTION)->IsShown());
  // No looping getter was given: an icon appears only for a state that has one, even when its
  // neighbours are showing.
  EXPECT_FALSE(Window(AtAGlancePanel::ID_LOOPING_ICON)->IsShown());
  EXPECT_EQ(Text(AtAGlancePanel::ID_RANDOMIZE_CAPTION)->GetLabel(), "OFF");
  randomised = tagged = true;
  Idle();
  EXPECT_EQ(Text(AtAGlancePanel::ID_RANDOMIZE_CAPTION)->GetLabel(), "ON");
  EXPECT_EQ(Text(AtAGlancePanel::ID_RANDOMIZE_CAPTION)->GetForegroundColour(), kBlue);
  EXPECT_EQ(Text(AtAGlancePanel::ID_TAGS_CAPTION)->GetLabel(), "HAS TAGS");
  tagged = false;
  Idle();
  EXPECT_EQ(Text(AtAGlancePanel::ID_TAGS_CAPTION)->GetLabel(), "NO TAGS");
  EXPECT_EQ(Text(AtAGlancePanel::ID_TAGS_CAPTION)->GetForegroundColour(), kBlack);
}

// Counts compare as text: "1" singular, "01" plural, "0" grey and black,
// "00" blue; an empty text keeps the initial "0" and "3".
TEST_F(Panels, CountsAreComparedAsText) {
  wxString rules, children;
  heading->SetRulesCountGetter([&] { return rules; });
  heading->SetChildCountGetter([&] { return children; }, 0);
  Idle();
  EXPECT_EQ(Text(AtAGlancePanel::ID_RULES_COUNT)->GetLabel(), "0");
  EXPECT_EQ(Text(AtAGlancePanel::ID_CHILDREN_COUNT)->GetLabel(), "3");
  // The caption stays at its initial "TRIALS" for as long as the text is empty; the first real
  // count below replaces it with "EVENT".
  EXPECT_EQ(Text(AtAGlancePanel::ID_CHILDREN_CAPTION)->GetLabel(), "TRIALS");

  // One row gives the same text to both getters. The captions are checked for rules and children,
  // the colours for rules only.
  struct Case {
    const char* text;
    const char* ruleCaption;
    const char* childCaption;
    wxColour countColour;
    wxColour captionColour;
  };
  const Case cases[] = {
      {"1", "RULE", "EVENT", kBlue, kBlue},
      {"01", "RULES", "EVENTS", kBlue, kBlue},
      {"0", "RULES", "EVENTS", kZeroGrey, kBlack},
      {"00", "RULES", "EVENTS", kBlue, kBlue},
  };
  // All rows run on one panel, so each also tests the way back from the row before: "01" must
  // restore the plural after "1", and "00" must turn blue again after "0" made the count grey and
  // the caption black.
  for (const Case& c : cases) {
    rules = children = c.text;
    Idle();
    EXPECT_EQ(Text(AtAGlancePanel::ID_RULES_COUNT)->GetLabel(), c.text);
    EXPECT_EQ(Text(AtAGlancePanel::ID_RULES_CAPTION)->GetLabel(), c.ruleCaption) << c.text;
    EXPECT_EQ(Text(AtAGlancePanel::ID_CHILDREN_CAPTION)->GetLabel(), c.childCaption) << c.text;
    EXPECT_EQ(Text(AtAGlancePanel::ID_RULES_COUNT)->GetForegroundColour(), c.countColour) << c.text;
    EXPECT_EQ(Text(AtAGlancePanel::ID_RULES_CAPTION)->GetForegroundColour(), c.captionColour) << c.text;
  }
}

// A hidden panel is not polled; it catches up once shown.
TEST_F(Panels, AHiddenPanelPollsNothing) {
  int calls = 0;
  heading->SetLoopingGetter([&] {
    ++calls;
    return true;
  });
  // Hidden before any event runs, so the zero below also shows that setting a getter does not call
  // it.
  heading->Hide();
  Idle();
  EXPECT_EQ(calls, 0);
  heading->Show();
  Idle();
  // How often the panel polls within the wait is not fixed, so only "at least once" can be
  // expected.
  EXPECT_GT(calls, 0);
  EXPECT_EQ(Text(AtAGlancePanel::ID_LOOPING_CAPTION)->GetLabel(), "ON");
}

TEST_F(Panels, NoteBooksFollowTheNote) {
  heading->SetNameAndNote("Trial 1", "");
  EXPECT_EQ(heading->GetNameField()->GetValue(), "Trial 1");
  EXPECT_EQ(Page(BTEDlgHeadingPanelWithNote::ID_NOTE_LINK_BOOK), 0);
  EXPECT_EQ(Page(BTEDlgHeadingPanelWithNote::ID_NOTE_TEXT_BOOK), 0);
  // Both books turn in the call itself, without an idle wait: page 0 without a note, page 1 with
  // one.
  heading->SetNameAndNote("Trial 1", "Watch the timing");
  EXPECT_EQ(Page(BTEDlgHeadingPanelWithNote::ID_NOTE_LINK_BOOK), 1);
  EXPECT_EQ(Page(BTEDlgHeadingPanelWithNote::ID_NOTE_TEXT_BOOK), 1);
  QVExperiment experiment;
  QVTrial trial(&experiment);
  heading->TransferNoteToElement(&trial);
  EXPECT_EQ(trial.GetNotes(), "Watch the timing");
}

// The sheet's note loses trailing blanks, keeps leading ones; a note of
// blanks only is no note.
TEST_F(Panels, TheNoteSheetEditsTheNote) {
  // The frame holds the keyboard; a desktop's manager hands it to the sheet.
  testkit::WindowManager manager;
  ASSERT_TRUE(manager.IsManaging());
  heading->SetNameAndNote("Trial 1", "");
  struct Case {
    const char* typed;
    const char* kept;
    int page;
  };
  // The order matters, as the second case starts from the first one's result. First an empty note
  // becomes "  indented" and the books go to page 1; then blanks replace that note, which leaves
  // "" and page 0.
  for (const Case& c : {Case{"  indented \n ", "  indented", 1}, Case{"  \n  ", "", 0}}) {
    // The sheet runs its own loop on this platform: it is answered from inside.
    bool answered = false;
    // Must exist before the link is clicked, because the sheet's loop starts from that click and
    // only this handler ends it.
    testkit::WhenModal<NoteModalSheet> user([&](NoteModalSheet* sheet) {
      testkit::TypeInto(sheet->GetNoteText(), c.typed);
      testkit::Click(sheet->FindWindow(wxID_OK));
      answered = true;
    });
    // The expected page also tells which link is there to click: the case ending on page 1 starts
    // without a note and uses the add link, the case ending on page 0 starts with one and uses the
    // note link.
    ClickLink(c.page == 1 ? BTEDlgHeadingPanelWithNote::ID_ADD_NOTE_LINK : BTEDlgHeadingPanelWithNote::ID_NOTE_LINK);
    // Both conditions are needed. No sheet is open before the click takes effect either, and
    // answered is set while the sheet may still be closing.
    ASSERT_TRUE(testkit::RunEventsUntil([&] { return answered && OpenSheet() == nullptr; }));
    EXPECT_EQ(heading->GetNote(), c.kept);
    EXPECT_EQ(Page(BTEDlgHeadingPanelWithNote::ID_NOTE_TEXT_BOOK), c.page);
    QVExperiment experiment;
    QVTrial trial(&experiment);
    heading->TransferNoteToElement(&trial);
    EXPECT_EQ(trial.GetNotes(), c.kept);
  }
}

TEST_F(Panels, ALockedExperimentOpensNoSheet) {
  editor.locked = true;
  heading->SetNameAndNote("Trial 1", "Fixed");
  // The note is not empty, so this is the link that would open the sheet in an unlocked
  // experiment.
  ClickLink(BTEDlgHeadingPanelWithNote::ID_NOTE_LINK);
  // Gives a sheet the time to appear; without it the null below would prove nothing.
  testkit::PumpEvents();
  EXPECT_EQ(OpenSheet(), nullptr);
  EXPECT_EQ(heading->GetNote(), "Fixed");
}
