#include "Kit/RealInput.h"

#include "Kit/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/window.h>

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

}  // namespace testkit
