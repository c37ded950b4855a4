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

constexpr long kCallerStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

wxStringList Names(std::initializer_list<const wxChar*> names) {
  wxStringList list;
  for (const wxChar* name : names) list.Add(name);
  return list;
}

enum class Input { Typed, Pasted };

// Empties the field with a backspace over its whole text, then types the
// text or pastes it from the clipboard with Ctrl+V.
void Enter(wxTextCtrl* field, const wxString& text, Input how) {
  wxUIActionSimulator simulator;
  simulator.MouseMove(field->GetScreenRect().GetPosition() + field->GetSize() / 2);
  field->SetFocus();
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return wxWindow::FindFocus() == field; }));
  field->SelectAll();
  simulator.Char(WXK_BACK);
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return field->IsEmpty(); }));
  if (how == Input::Typed) {
    simulator.Text(text.utf8_str());
  } else {
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    simulator.Char('v', wxMOD_CONTROL);
  }
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return field->GetValue() == text; }))
      << "the field reads \"" << field->GetValue() << "\" instead of \"" << text << "\"";
}

bool OkEnabled(wxDialog* dialog) {
  dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return dialog->FindWindow(wxID_OK)->IsEnabled();
}

wxTextCtrl* Field(wxWindow* dialog, int id) { return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id)); }

TEST(ValueDialogs, AreRegisteredUnderTheirNames) {
  for (const char* name : {"QVEditColorValueDlg", "QVEditLocationValueDlg"}) {
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
    ASSERT_NE(made, nullptr) << name;
    EXPECT_TRUE(made->IsKindOf(wxClassInfo::FindClass("wxDialog"))) << name;
  }
}

TEST(ColourValueDialog, OkRefusesAnEmptyOrTakenName) {
  auto* dialog = new QVEditColorValueDlg(nullptr, Names({wxT("Red"), wxT("Blue")}), 10096, "Dialog",
                                         wxDefaultPosition, wxSize(400, 300), kCallerStyle);
  EXPECT_EQ(dialog->GetColour(), *wxBLACK);
  dialog->SetColour(wxColour(0, 128, 64));
  auto* name = Field(dialog, QVEditColorValueDlg::ID_NAME);
  struct Case {
    const char* name;
    bool ok;
  };
  const Case cases[] = {{"Red", false}, {"red", true}, {"Blue", false}, {"   ", true}, {"", false}, {"Lime", true}};
  bool okAtOpening = true;
  std::vector<bool> seen;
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
  MessageBoxes messages;
  auto* dialog = new QVEditLocationValueDlg(nullptr, Names({wxT("Left"), wxT("Right")}), 10114,
                                            "Enter New Location", wxDefaultPosition, wxDefaultSize, kCallerStyle);
  dialog->m_nameText = "Centre";
  dialog->m_xText = "-120";
  dialog->m_yText = "35";
  wxTextCtrl* name = Field(dialog, QVEditLocationValueDlg::ID_NAME);
  wxTextCtrl* x = Field(dialog, QVEditLocationValueDlg::ID_X);
  wxTextCtrl* y = Field(dialog, QVEditLocationValueDlg::ID_Y);
  struct Case {
    const char* name;
    const char* x;
    const char* y;
    Input how;
    bool ok;
  };
  const Case cases[] = {
      {"Left", "-120", "35", Input::Typed, false},
      {"left", "-120", "35", Input::Typed, true},
      {"left", "-120", "", Input::Typed, false},
      {"left", "12px", "35", Input::Pasted, false},
      {"left", "12px", "35", Input::Typed, false},
      {"left", "1.5", "35", Input::Typed, false},
      {"left", "-120", "3e2", Input::Pasted, false},
      {"left", "99999999999", "35", Input::Typed, false},
      {"   ", "-2147483648", "35", Input::Pasted, true},
      {"left", "-2147483648", "2147483647", Input::Typed, true},
  };
  std::vector<wxString> opened;
  bool okAtOpening = false;
  std::vector<bool> seen;
  bool validatedWithUnit = true;
  const int result = RunModal(dialog, {
      [&] {
        opened = {name->GetValue(), x->GetValue(), y->GetValue()};
        okAtOpening = OkEnabled(dialog);
        for (const Case& c : cases) {
          for (auto [field, text] : {std::pair{name, c.name}, std::pair{x, c.x}, std::pair{y, c.y}})
            if (field->GetValue() != text || c.how == Input::Pasted) Enter(field, text, c.how);
          seen.push_back(OkEnabled(dialog));
          // The validators refuse what OK would: a unit is never stored.
          if (wxString(c.x) == "12px") validatedWithUnit = dialog->Validate();
        }
        Press(dialog->FindWindow(wxID_OK));
      },
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(opened, (std::vector<wxString>{"Centre", "-120", "35"}));
  EXPECT_TRUE(okAtOpening);
  for (size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], cases[i].ok) << "case " << i << ": \"" << cases[i].name << "\" at " << cases[i].x << ", "
                                    << cases[i].y;
  EXPECT_FALSE(validatedWithUnit);
  EXPECT_EQ(messages.Messages(), (std::vector<std::string>{"'12px' should be numeric.", "'12px' should be numeric."}));
  EXPECT_EQ(dialog->m_nameText, "left");
  EXPECT_EQ(dialog->m_xText, "-2147483648");
  EXPECT_EQ(dialog->m_yText, "2147483647");
  auto* note = dynamic_cast<wxStaticText*>(dialog->FindWindow(QVEditLocationValueDlg::ID_ORIGIN_NOTE));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetForegroundColour(), wxColour(92, 92, 192));
  dialog->Destroy();
}

}  // namespace
