#include "Kit/RealInput.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/X11Windows.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace testkit {

void ClickAt(wxWindow* window, const wxPoint& client) {
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunEventsUntil([&] { return window->IsShownOnScreen(); })) << "the window is not on screen";
  wxUIActionSimulator mouse;
  mouse.MouseMove(window->ClientToScreen(client));
  PumpEvents();
  mouse.MouseClick();
  PumpEvents(std::chrono::milliseconds(150));
}

void Click(wxWindow* window) {
  ASSERT_NE(window, nullptr);
  const wxSize size = window->GetClientSize();
  ClickAt(window, wxPoint(size.x / 2, size.y / 2));
}

void ClickMark(wxWindow* window) {
  ASSERT_NE(window, nullptr);
  ClickAt(window, wxPoint(8, window->GetClientSize().y / 2));
}

void TypeInto(wxTextCtrl* field, const wxString& text) {
  Click(field);
  ASSERT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == field; })) << "the field took no focus";
  field->SelectAll();
  wxUIActionSimulator keys;
  keys.Text(text.utf8_str());
  PumpEvents(std::chrono::milliseconds(150));
}

void PressKey(int keyCode, int modifiers) {
  wxUIActionSimulator keys;
  keys.Char(keyCode, modifiers);
  PumpEvents(std::chrono::milliseconds(150));
}

// Choices

void ChooseEntry(wxChoice* choice, int entry) {
  ASSERT_NE(choice, nullptr);
  ASSERT_TRUE(entry >= 0 && entry < static_cast<int>(choice->GetCount()))
      << "the choice has no entry " << entry << " (it has " << choice->GetCount() << ")";
  ASSERT_TRUE(RunEventsUntil([&] { return choice->IsShownOnScreen(); })) << "the choice is not on screen";
  ASSERT_TRUE(choice->IsEnabled()) << "the choice is disabled";
  const wxString wanted = choice->GetString(static_cast<unsigned int>(entry));
  const bool shownAlready = choice->GetSelection() == entry;
  // A handler may put another entry back or even replace the choice, so the
  // pick counts as taken once its event has been told.
  wxWeakRef<wxChoice> alive(choice);
  bool told = false;
  const auto recordPick = [&](wxCommandEvent& event) {
    told = told || event.GetInt() == entry;
    event.Skip();
  };
  choice->Bind(wxEVT_CHOICE, recordPick);

  const wxSize size = choice->GetClientSize();
  const wxPoint middle = choice->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
  const std::vector<unsigned long> before = ListPopupWindowsAt(middle.x, middle.y);
  unsigned long list = 0;
  const auto listShown = [&] {
    for (unsigned long popup : ListPopupWindowsAt(middle.x, middle.y))
      if (std::find(before.begin(), before.end(), popup) == before.end()) list = popup;
    return list != 0;
  };
  const auto listGone = [&] {
    const std::vector<unsigned long> shown = ListPopupWindowsAt(middle.x, middle.y);
    return std::find(shown.begin(), shown.end(), list) == shown.end();
  };
  Click(choice);
  const bool opened = RunEventsUntil(listShown);
  if (opened) {
    // The list opens on the current entry, or on the first when there is
    // none; from the first, the way down is the same every time.
    PumpEvents();
    TypeKey("Home");
    for (int step = 0; step < entry; ++step) TypeKey("Down");
    PumpEvents();
    TypeKey("Return");
  }
  const bool taken = opened && RunEventsUntil([&] { return listGone() && (told || shownAlready); });
  if (opened && !listGone()) {
    TypeKey("Escape");
    RunEventsUntil(listGone);
  }
  if (alive) choice->Unbind(wxEVT_CHOICE, recordPick);
  PumpEvents(std::chrono::milliseconds(100));
  ASSERT_TRUE(opened) << "the list of the choice did not open";
  ASSERT_TRUE(taken) << "the choice did not take entry " << entry << " (\"" << wanted << "\")"
                     << (alive ? " and shows \"" + alive->GetStringSelection() + "\"" : wxString());
}

void ChooseEntry(wxChoice* choice, const wxString& entry) {
  ASSERT_NE(choice, nullptr);
  const int found = choice->FindString(entry, true);
  ASSERT_NE(found, wxNOT_FOUND) << "the choice has no entry \"" << entry << "\"";
  ChooseEntry(choice, found);
}

}  // namespace testkit
