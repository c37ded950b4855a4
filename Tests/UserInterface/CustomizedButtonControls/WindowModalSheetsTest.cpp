/*
 * Opens modal sheets through their Show functions and checks what they display and what they write
 * back to the caller's variables. A Show call blocks in the dialog's own loop, so a WhenModal
 * driver has to exist before it: the driver's timer finds the sheet, copies what it shows into
 * locals, and types and clicks. The checks follow once Show has returned. The returned id is
 * wxID_CANCEL even after OK in the cases compared here, so the targets and the completion tell
 * whether input was accepted.
 */
#include "UserInterface/CustomizedButtonControls/WindowModalSheets.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"
#include "UserInterface/CustomizedButtonControls/ModalDriver.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>

namespace {

using testkit::Click;
using testkit::WhenModal;

class SheetTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(50, 50), wxSize(600, 400));
    frame->Show();
    testkit::PumpEvents();
  }
  void TearDown() override {
    // The frame is deleted later from the event loop, so events are pumped to finish that before
    // the next test.
    frame->Destroy();
    testkit::PumpEvents();
  }
  template <class T>
  static T* Child(wxWindow* sheet, int id) {
    // Gives null when no window below the sheet has the id, or when the one found is of another
    // type.
    return dynamic_cast<T*>(sheet->FindWindow(id));
  }
  // Counts dialogs that still exist, hidden ones included. A sheet that is closed but awaiting
  // deletion therefore counts until events have been pumped.
  int SheetsLeft() const {
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows) count += dynamic_cast<wxDialog*>(window) != nullptr;
    return count;
  }

  wxFrame* frame = nullptr;
};

TEST_F(SheetTest, NoteOkWritesTheTargetThenCallsTheCompletion) {
  wxString note = "old note";
  wxString seenInCompletion;
  int completions = 0;
  wxString shownAtStart;
  // The lambda fills locals by reference because the sheet's controls can't be relied on once Show
  // has returned.
  WhenModal<NoteModalSheet> driver([&](NoteModalSheet* sheet) {
    shownAtStart = sheet->GetNoteText()->GetValue();
    testkit::TypeInto(sheet->GetNoteText(), "new note");
    Click(sheet->FindWindow(wxID_OK));
  });
  const int result = ShowNoteModalSheet(frame, &note, [&] {
    ++completions;
    // Copies the target at the moment the completion runs; checking note only after Show returned
    // could not prove that it was written first.
    seenInCompletion = note;
  });
  EXPECT_TRUE(driver.Acted());
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(shownAtStart, "old note");
  EXPECT_EQ(note, "new note");
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(seenInCompletion, "new note") << "the target is written before the completion runs";
  // Deferred deletion needs a turn of the event loop before the sheets are counted.
  testkit::PumpEvents();
  EXPECT_EQ(SheetsLeft(), 0) << "a closed sheet goes away";
}

TEST_F(SheetTest, NoteCancelWritesNothing) {
  wxString note = "keep";
  int completions = 0;
  WhenModal<NoteModalSheet> driver([&](NoteModalSheet* sheet) {
    // Text is entered before cancelling, so the unchanged "keep" shows that edits are dropped
    // rather than that none were made.
    testkit::TypeInto(sheet->GetNoteText(), "discarded");
    Click(sheet->FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(ShowNoteModalSheet(frame, &note, [&] { ++completions; }), wxID_CANCEL);
  EXPECT_TRUE(driver.Acted());
  EXPECT_EQ(note, "keep");
  EXPECT_EQ(completions, 0);
}

TEST_F(SheetTest, NoteWithoutCompletionTakesTheCallersIdAndStillWrites) {
  wxString note;
  int sheetId = 0;
  WhenModal<NoteModalSheet> driver([&](NoteModalSheet* sheet) {
    sheetId = sheet->GetId();
    testkit::TypeInto(sheet->GetNoteText(), "typed");
    Click(sheet->FindWindow(wxID_OK));
  });
  // An integer in the third place selects the form that takes a window id, so there is no
  // completion to call and the written note is the only sign of OK.
  EXPECT_EQ(ShowNoteModalSheet(frame, &note, 22001), wxID_CANCEL);
  EXPECT_EQ(sheetId, 22001);
  EXPECT_EQ(note, "typed");
}

TEST_F(SheetTest, SingleLineNoteHasItsOwnLabelAndASingleLineEntryOfTheSameSize) {
  wxString note = "one line";
  // Starts as true, the opposite of the expected result, so the check cannot pass unless the
  // driver has read the entry.
  bool multiLine = true;
  wxSize entrySize;
  wxString label;
  WhenModal<NoteModalSheet> driver([&](NoteModalSheet* sheet) {
    wxTextCtrl* entry = Child<wxTextCtrl>(sheet, 10185);
    multiLine = entry->IsMultiLine();
    entrySize = entry->GetSize();
    label = sheet->GetCaptionLabel()->GetLabel();
    Click(sheet->FindWindow(wxID_CANCEL));
  });
  // The empty completion only fills its place so that the label and the single-line flag can
  // follow.
  ShowNoteModalSheet(frame, &note, NoteModalSheet::Completion(), "Name:", true);
  EXPECT_TRUE(driver.Acted());
  EXPECT_FALSE(multiLine);
  EXPECT_EQ(entrySize, wxSize(400, 100));
  EXPECT_EQ(label, "Name:");
}

// Reaction-time entry: leading digits count, anything else gives 0.
TEST_F(SheetTest, ReactionTimeOkAndEnterWriteBothTargets) {
  struct Case {
    const char* typed;
    int expected;
    bool byEnter;
  };
  // The targets start at 7 and 9, values no case expects, so a sheet that wrote nothing would fail
  // each round. "12abc" gives 12 from its leading digits, while "abc" has none and gives 0. Two
  // cases end with Return and two with the OK button.
  for (const Case& c : {Case{"250", 250, false}, Case{"", 0, false}, Case{"12abc", 12, true}, Case{"abc", 0, true}}) {
    int value = 7, second = 9;
    wxString title, label;
    WhenModal<FeedbackTimeLimitModalSheet> driver([&](FeedbackTimeLimitModalSheet* sheet) {
      title = sheet->GetTitle();
      label = sheet->GetCaptionLabel()->GetLabel();
      testkit::TypeInto(sheet->GetValueText(), c.typed);
      // An empty text types nothing over the 7 the field starts with, so Backspace has to empty it
      // for the expected 0.
      if (!*c.typed) testkit::PressKey(WXK_BACK);
      if (c.byEnter)
        testkit::PressKey(WXK_RETURN);
      else
        Click(sheet->FindWindow(wxID_OK));
    });
    EXPECT_EQ(ShowFeedbackTimeLimitModalSheet(frame, &value, "Reaction time", 10300, &second), wxID_CANCEL);
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(title, "Enter Reaction time");
    EXPECT_EQ(label, "Reaction time:");
    EXPECT_EQ(value, c.expected) << "typed '" << c.typed << "'";
    EXPECT_EQ(second, c.expected) << "typed '" << c.typed << "'";
  }
}

TEST_F(SheetTest, ReactionTimeShowsTheValueAndCancelLeavesTheTargets) {
  // The two targets differ, so the "321" read from the field shows that the first one supplies the
  // initial value. Typing 999 before Cancel would change both if cancelling wrote anything.
  int value = 321, second = 5;
  wxString shown;
  WhenModal<FeedbackTimeLimitModalSheet> driver([&](FeedbackTimeLimitModalSheet* sheet) {
    shown = sheet->GetValueText()->GetValue();
    testkit::TypeInto(sheet->GetValueText(), "999");
    Click(sheet->FindWindow(wxID_CANCEL));
  });
  ShowFeedbackTimeLimitModalSheet(frame, &value, "Reaction time", 10300, &second);
  EXPECT_EQ(shown, "321");
  EXPECT_EQ(value, 321);
  EXPECT_EQ(second, 5);
}

TEST_F(SheetTest, HyperlinkSheetShowsMessageAsIsWrapsItAndClosesWithOk) {
  const wxString message =
      "Devices A & B may conflict with each other when both are used in one experiment. Choose one of them, or "
      "change the settings of the second device in the participant input set-up before you run the experiment.";
  wxString shownMessage, linkLabel, url;
  int messageWidth = 0, sheetHeight = 0, lineHeight = 0;
  bool hasBitmap = false;
  WhenModal<ModalSheetWHyperlink> driver([&](ModalSheetWHyperlink* sheet) {
    // GetLabelText removes mnemonic markers, so the ampersand in "A & B" survives only if the
    // sheet escaped it when setting the label.
    shownMessage = sheet->GetMessageText()->GetLabelText();
    messageWidth = sheet->GetMessageText()->GetSize().x;
    lineHeight = sheet->GetMessageText()->GetCharHeight();
    // Despite the variable's name this is the height of the message control, not of the sheet; it
    // is compared with the line height below.
    sheetHeight = sheet->GetMessageText()->GetSize().y;
    linkLabel = sheet->GetHyperlink()->GetLabel();
    url = sheet->GetHyperlink()->GetURL();
    hasBitmap = sheet->GetBitmap()->GetBitmap().IsOk();
    Click(sheet->FindWindow(wxID_OK));
  });
  EXPECT_EQ(ShowModalSheetWHyperlink(frame, message, "Click for additional information.",
                                     "https://support.quorvel.invalid/conflicts", 22439, "wxART_HELP"),
            wxID_CANCEL);
  EXPECT_TRUE(driver.Acted());
  // Wrapping puts line breaks where spaces were, so they are turned back before the text is
  // compared with the original.
  shownMessage.Replace("\n", " ");
  EXPECT_EQ(shownMessage, message) << "ampersands are shown, not taken as mnemonics";
  EXPECT_LE(messageWidth, 500);
  // More than two line heights means the text takes up at least part of a third line.
  EXPECT_GT(sheetHeight, 2 * lineHeight) << "the long message wraps onto several lines";
  EXPECT_EQ(linkLabel, "Click for additional information.");
  EXPECT_EQ(url, "https://support.quorvel.invalid/conflicts");
  EXPECT_TRUE(hasBitmap);
}

}  // namespace
