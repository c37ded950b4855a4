// The colour and location value dialogs, opened as the trial-variable editor
// opens them, with names and coordinates typed and pasted through the X
// server.
#include "EditorTestSupport.h"

#include "GuiViewClasses/DialogClasses/QVEditColorValueDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditLocationValueDlg.h"

#include <wx/clipbrd.h>
#include <wx/clrpicker.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

using namespace Quorvel;
using namespace editortest;

namespace {

// Passed explicitly to both dialog constructors, so the two open with the same frame and tab
// traversal.
constexpr long kCallerStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

// Takes wxChar pointers, so callers wrap their literals in wxT to match the character type of the
// build.
wxStringList Names(std::initializer_list<const wxChar*> names) {
  wxStringList list;
  for (const wxChar* name : names) list.Add(name);
  return list;
}

// Typing sends key events for the characters themselves, pasting only a Ctrl+V, so the two reach a
// field's validator by different routes.
enum class Input { Typed, Pasted };

// Empties the field with a backspace over its whole text, then types the
// text or pastes it from the clipboard with Ctrl+V; the field then reads
// `shown` (by default the text).
void Enter(wxTextCtrl* field, const wxString& text, Input how, const wxString& shown) {
  wxUIActionSimulator simulator;
  // MouseMove expects screen coordinates: the field's top left corner plus half its size is its
  // centre.
  simulator.MouseMove(field->GetScreenRect().GetPosition() + field->GetSize() / 2);
  field->SetFocus();
  // Simulated keys go to whichever window has the focus, so none are sent until the field holds
  // it. A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return wxWindow::FindFocus() == field; }));
  field->SelectAll();
  simulator.Char(WXK_BACK);
  // The backspace is handled in the event loop, so new text waits until the old text is gone. A
  // field that was already empty passes at once.
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return field->IsEmpty(); }));
  if (how == Input::Typed) {
    simulator.Text(text.utf8_str());
  } else {
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    // Closed before Ctrl+V is sent, because the field has to open the clipboard itself to read it.
    wxTheClipboard->Close();
    simulator.Char('v', wxMOD_CONTROL);
  }
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return field->GetValue() == shown; }))
      << "the field reads \"" << field->GetValue() << "\" instead of \"" << shown << "\"";
}

void Enter(wxTextCtrl* field, const wxString& text, Input how) { Enter(field, text, how, text); }

// Sends update-UI events to the dialog and its children first, so that a button state decided in
// such handlers reflects the text just entered and not the last idle pass.
bool OkEnabled(wxDialog* dialog) {
  dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return dialog->FindWindow(wxID_OK)->IsEnabled();
}

// Gives null when no child has the id or when the child is not a text control.
wxTextCtrl* Field(wxWindow* dialog, int id) { return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id)); }

TEST(ValueDialogs, AreRegisteredUnderTheirNames) {
  for (const char* name : {"QVEditColorValueDlg", "QVEditLocationValueDlg"}) {
    // wxCreateDynamicObject looks the class up by its name in the wxWidgets class table and
    // returns null for a name that is not registered there.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
    ASSERT_NE(made, nullptr) << name;
    EXPECT_TRUE(made->IsKindOf(wxClassInfo::FindClass("wxDialog"))) << name;
  }
}

TEST(ColourValueDialog, OkRefusesAnEmptyOrTakenName) {
  auto* dialog = new QVEditColorValueDlg(nullptr, Names({wxT("Red"), wxT("Blue")}), 10096, "Dialog",
                                         wxDefaultPosition, wxSize(400, 300), kCallerStyle);
  EXPECT_EQ(dialog->GetColour(), *wxBLACK);
  // Set before opening and compared after OK, which shows that editing the name leaves the colour
  // alone.
  dialog->SetColour(wxColour(0, 128, 64));
  auto* name = Field(dialog, QVEditColorValueDlg::ID_NAME);
  struct Case {
    const char* name;
    bool ok;
  };
  // The last case has to be an acceptable name: it stays in the field, lets OK be pressed and is
  // what m_nameText must hold afterwards.
  const Case cases[] = {{"Red", false}, {"red", true}, {"Blue", false}, {"   ", true}, {"", false}, {"Lime", true}};
  // Starts at the value the later check rejects, so the test fails if the step never runs.
  bool okAtOpening = true;
  std::vector<bool> seen;
  // The step runs while the dialog is modal and ends by pressing OK, which ends the modal loop and
  // lets RunModal return the button's id.
  const int result = RunModal(dialog, {
      [&] {
        okAtOpening = OkEnabled(dialog);
        for (const Case& c : cases) {
          Enter(name, c.name, Input::Typed);
          seen.push_back(OkEnabled(dialog));
        }
        Press(dialog->FindWindow(wxID_OK));
      },
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_FALSE(okAtOpening);
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cases[i].ok) << "name \"" << cases[i].name << "\"";
  EXPECT_EQ(dialog->m_nameText, "Lime");
  EXPECT_EQ(dialog->GetColour(), wxColour(0, 128, 64));
  dialog->Destroy();
}

TEST(LocationValueDialog, OkNeedsAFreeNameAndWholeSigned32BitCoordinates) {
  // Created ahead of the dialog, so the message raised by the validator is recorded for the
  // comparison at the end.
  MessageBoxes messages;
  auto* dialog = new QVEditLocationValueDlg(nullptr, Names({wxT("Left"), wxT("Right")}), 10114,
                                            "Enter New Location", wxDefaultPosition, wxDefaultSize, kCallerStyle);
  // These members work both ways: the fields open with their texts, and OK writes the edited texts
  // back into them.
  dialog->m_nameText = "Centre";
  dialog->m_xText = "-120";
  dialog->m_yText = "35";
  wxTextCtrl* name = Field(dialog, QVEditLocationValueDlg::ID_NAME);
  wxTextCtrl* x = Field(dialog, QVEditLocationValueDlg::ID_X);
  wxTextCtrl* y = Field(dialog, QVEditLocationValueDlg::ID_Y);
  // Each case enters one field, then that field goes back to its text of
  // "left" at -120, 35.
  // A typed character that belongs to no number is dropped; a pasted one
  // stays for OK to refuse.
  struct Case {
    wxTextCtrl* field;
    const char* text;
    Input how;
    bool ok;
    // Null means that the field shows the entered text itself. It is set where typing drops
    // characters, as when "12px" leaves "12".
    const char* shown = nullptr;
  };
  // The same "12px" gives both results: typed, it shrinks to 12 and OK is enabled; pasted, it
  // stays whole and OK is disabled. A typed full stop is kept, so "1.5" stays in the field and is
  // refused.
  const Case cases[] = {
      {name, "Left", Input::Typed, false},         {name, "left", Input::Typed, true},
      {name, "   ", Input::Typed, true},           {y, "", Input::Typed, false},
      {x, "12px", Input::Pasted, false},           {x, "12px", Input::Typed, true, "12"},
      {y, "12a", Input::Typed, true, "12"},        {x, "1.5", Input::Typed, false},
      {y, "3e2", Input::Pasted, false},            {x, "99999999999", Input::Typed, false},
      {x, "2147483648", Input::Pasted, false},     {x, "-2147483648", Input::Pasted, true},
      {y, "2147483647", Input::Typed, true},
  };
  std::vector<wxString> opened;
  wxString selectedAtOpening;
  bool okAtOpening = false;
  std::vector<bool> seen;
  // Starts as true, so the final check fails unless the pasted unit case really reached Validate.
  bool validatedWithUnit = true;
  const int result = RunModal(dialog, {
      [&] {
        opened = {name->GetValue(), x->GetValue(), y->GetValue()};
        selectedAtOpening = name->GetStringSelection();
        okAtOpening = OkEnabled(dialog);
        Enter(name, "left", Input::Typed);
        for (const Case& c : cases) {
          // Read before the entry so that a refused text can be undone; left in place, it would
          // keep OK disabled for the cases that follow.
          const wxString before = c.field->GetValue();
          Enter(c.field, c.text, c.how, c.shown ? c.shown : c.text);
          seen.push_back(OkEnabled(dialog));
          // Past a disabled OK, the validator still refuses a unit.
          if (c.how == Input::Pasted && wxString(c.text) == "12px") validatedWithUnit = dialog->Validate();
          Enter(c.field, before, Input::Typed);
        }
        // Both ends of the 32-bit range stay in the fields when OK is pressed, and the members
        // must then hold the same texts.
        Enter(x, "-2147483648", Input::Typed);
        Enter(y, "2147483647", Input::Typed);
        Press(dialog->FindWindow(wxID_OK));
      },
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(opened, (std::vector<wxString>{"Centre", "-120", "35"}));
  EXPECT_EQ(selectedAtOpening, "Centre");
  EXPECT_TRUE(okAtOpening);
  // The step records one state for each case in order, so the index pairs a state with its case.
  for (size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], cases[i].ok) << "case " << i << ": \"" << cases[i].text << "\"";
  EXPECT_FALSE(validatedWithUnit);
  // One message in all: the texts that merely disable OK raise no box, and only the direct
  // Validate call does.
  EXPECT_EQ(messages.Messages(), (std::vector<std::string>{"'12px' contains invalid character(s)"}));
  EXPECT_EQ(dialog->m_nameText, "left");
  EXPECT_EQ(dialog->m_xText, "-2147483648");
  EXPECT_EQ(dialog->m_yText, "2147483647");
  auto* note = dynamic_cast<wxStaticText*>(dialog->FindWindow(QVEditLocationValueDlg::ID_ORIGIN_NOTE));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetLabel(), "The origin point (0,0) is the center of the screen.");
  EXPECT_EQ(note->GetForegroundColour(), wxColour(92, 92, 192));
  dialog->Destroy();
}

}  // namespace
