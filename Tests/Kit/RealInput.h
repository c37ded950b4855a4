#pragma once
// Input as a user gives it: pointer and keyboard events sent through the X
// server (XTest, by wxUIActionSimulator), so they reach the windows the way
// GTK delivers them, focus and grabs included. Each call returns once the
// program has had the time to handle what it sent.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxChoice;
class wxListBox;
class wxTextCtrl;
class wxWindow;

namespace testkit {

// A left click at a point of the window, in its client coordinates, once the
// window shows on screen.
void ClickAt(wxWindow* window, const wxPoint& client);
// Where to click an item of a list box (a check list's too): the middle of
// its row, `x` pixels from the left, in the list's client coordinates. Fails
// the test when the item's row is not in view.
wxPoint ItemPoint(const wxListBox* list, int item, int x);
// A left click in the middle of the window.
void Click(wxWindow* window);
// A left click at the left of a check box or radio button, on its mark.
void ClickMark(wxWindow* window);
// Clicks the button as a user presses it, once its window shows and its
// update-UI handlers have run. A button that shows nowhere, is greyed or does
// not get the click fails the test: a user could not press it.
void Press(wxWindow* button);
// The same for the button of the id within the window.
void Press(wxWindow* window, int id);
// Clicks into the field, waits for the focus, selects what it holds and types
// the text over it.
void TypeInto(wxTextCtrl* field, const wxString& text);
// One key (a wxKeyCode or a character), with wxMOD_* modifiers held, to
// whichever window has the focus.
void PressKey(int keyCode, int modifiers = 0);

// Popup menus

// A left click at a point of the opener (its client coordinates) that opens a
// popup menu, then the pick of the item with this label (mnemonics and
// leading or trailing blanks aside) with the keyboard, while the menu's own
// loop runs: Home, Down to the item among the enabled ones, Return. `path`
// names an item inside submenus, outermost first. The test fails when no
// menu shows, or the menu has no enabled item of that label; the menu is then
// dismissed. Returns once the menu has closed and its pick was delivered.
void ClickAndPickFromMenu(wxWindow* opener, const wxPoint& where, const std::vector<wxString>& path);
void ClickAndPickFromMenu(wxWindow* opener, const wxPoint& where, const wxString& itemLabel);
// The same with the click in the middle of the opener.
void ClickAndPickFromMenu(wxWindow* opener, const wxString& itemLabel);

// Choices

// Picks an entry of a choice as a user does with its list: a click opens the
// list, the keys move to the entry there and Return takes it. The entries on
// the way are only highlighted, so the choice tells of one change at most.
// Returns once the pick has been handled (its handler may have put another
// entry back); fails the test when the list does not open or the choice does
// not take the entry.
void ChooseEntry(wxChoice* choice, int entry);
// The same, by the entry's text.
void ChooseEntry(wxChoice* choice, const wxString& entry);

}  // namespace testkit
