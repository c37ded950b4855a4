/*
 * Drives the GUI under test with simulated pointer and keyboard input, pumping the event loop
 * between steps so that the program's handlers run before the caller looks at the result. Every
 * click ends in ClickAt, which waits for the window, moves the pointer and then presses. A popup
 * menu blocks the code that opened it, so a MenuWatch filter notes menus opening and closing while
 * a MenuPicker timer sends the keys from inside the menu's loop; both must exist before the click.
 * The list of a choice is followed from outside instead, by comparing the popup windows on the
 * display before and after the click. Problems are reported as test failures.
 */
#include "Kit/RealInput.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/X11Windows.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/eventfilter.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace testkit {

// The move and the click are separate steps with the loop pumped between them, so the window has
// handled the pointer's arrival before the button goes down. A failed ASSERT leaves only this
// function; a caller that must not go on has to ask HasFatalFailure, as ClickAndPickFromMenu does.
void ClickAt(wxWindow* window, const wxPoint& client) {
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunEventsUntil([&] { return window->IsShownOnScreen(); })) << "the window is not on screen";
  wxUIActionSimulator mouse;
  mouse.MouseMove(window->ClientToScreen(client));
  PumpEvents();
  mouse.MouseClick();
  PumpEvents(std::chrono::milliseconds(150));
}

wxPoint ItemPoint(const wxListBox* list, int item, int x) {
  int top = -1, bottom = -1;
  if (list) {
    const wxSize size = list->GetClientSize();
    // Probes the middle column pixel by pixel and keeps the first and last y that hit the item:
    // hits from 40 to 59 give (40 + 59) / 2 = 49. For a row partly in view this is the middle of
    // the visible part. With a null list or a hidden row both ends stay -1, and the failed
    // expectation still lets the caller go on.
    for (int y = 0; y < size.y; ++y) {
      if (list->HitTest(wxPoint(size.x / 2, y)) != item) continue;
      if (top < 0) top = y;
      bottom = y;
    }
  }
  EXPECT_GE(top, 0) << "item " << item << " of the list is not in view";
  return wxPoint(x, (top + bottom) / 2);
}

void Click(wxWindow* window) {
  ASSERT_NE(window, nullptr);
  const wxSize size = window->GetClientSize();
  ClickAt(window, wxPoint(size.x / 2, size.y / 2));
}

void ClickMark(wxWindow* window) {
  ASSERT_NE(window, nullptr);
  // The middle of a wide control can lie past its label, so the click goes 8 pixels in from the
  // left edge.
  ClickAt(window, wxPoint(8, window->GetClientSize().y / 2));
}

void Press(wxWindow* button) {
  ASSERT_NE(button, nullptr);
  // Label and name are read now, because the button may be gone when the last message is written.
  const std::string what = "the button \"" + std::string(button->GetLabel().utf8_str()) + "\" (" +
                           std::string(button->GetName().utf8_str()) + ")";
  wxWindow* top = wxGetTopLevelParent(button);
  // The result is not checked here: if the wait runs out, the test of the button itself below
  // reports it.
  RunEventsUntil([&] { return top && top->IsShownOnScreen(); });
  PumpEvents();
  if (!button->IsShownOnScreen()) {
    ADD_FAILURE() << what << " is not on screen";
    return;
  }
  if (!button->IsEnabled()) {
    ADD_FAILURE() << what << " is disabled";
    return;
  }
  // The handler may end the dialog or destroy the button before it returns.
  bool clicked = false;
  auto seen = [&clicked](wxCommandEvent& event) {
    clicked = true;
    // Without Skip this handler would swallow the click, since the handler bound last is called
    // first.
    event.Skip();
  };
  wxWeakRef<wxWindow> alive(button);
  button->Bind(wxEVT_BUTTON, seen);
  Click(button);
  RunEventsUntil([&] { return clicked; });
  // The handler refers to the local `clicked`, so it must not stay bound after this call. Unbind
  // needs the same object that was given to Bind, hence the named lambda.
  if (alive) button->Unbind(wxEVT_BUTTON, seen);
  EXPECT_TRUE(clicked) << "the click did not reach " << what << ": is another window over it?";
}

void Press(wxWindow* window, int id) {
  ASSERT_NE(window, nullptr);
  // An id that is not found gives a null pointer, which the other Press reports as a failure.
  Press(window->FindWindow(id));
}

void TypeInto(wxTextCtrl* field, const wxString& text) {
  Click(field);
  // Keys go to whichever window has the focus, so typing before the field has it would put the
  // text elsewhere.
  ASSERT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == field; })) << "the field took no focus";
  // With everything selected, the first character typed replaces the old contents. An empty text
  // sends no key and leaves them as they were.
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

// Popup menus

namespace {

using Clock = std::chrono::steady_clock;

// Trim changes the string in place, so it works on a copy; true trims the right end, false the
// left.
wxString Bare(const wxString& label) { return wxString(label).Trim(true).Trim(false); }

// The item's place among those the keyboard stops at: separators and
// disabled items are passed over. -1 when no enabled item has the label.
int KeyboardPosition(wxMenu* menu, const wxString& label, wxMenuItem** found) {
  // With Open, a separator, a disabled Save and Close, the item Close gets position 1, which is
  // one Down after Home. Of two enabled items with the same label the first is taken, and `found`
  // is written only on a match.
  int position = 0;
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator() || !item->IsEnabled()) continue;
    if (Bare(item->GetItemLabelText()) == Bare(label)) {
      *found = item;
      return position;
    }
    ++position;
  }
  return -1;
}

// Lists the entries for a failure message, with disabled ones marked, so the reader can tell a
// missing label from a greyed one.
std::string Describe(wxMenu* menu) {
  std::string entries;
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    if (!entries.empty()) entries += ", ";
    std::string label(Bare(item->GetItemLabelText()).utf8_str());
    entries += item->IsEnabled() ? "\"" + label + "\"" : "(\"" + label + "\" disabled)";
  }
  return entries;
}

// The menus that open and the closing of the first, as the toolkit reports
// them while it lives.
class MenuWatch : public wxEventFilter {
 public:
  // A registered filter sees events before their handlers do, including those handled in a menu's
  // nested loop.
  MenuWatch() { wxEvtHandler::AddFilter(this); }
  ~MenuWatch() override { wxEvtHandler::RemoveFilter(this); }
  // A copy would not be registered, yet its destructor would still try to remove it.
  MenuWatch(const MenuWatch&) = delete;
  MenuWatch& operator=(const MenuWatch&) = delete;

  // Only observes: Event_Skip lets each event go on to its normal handling. A menu reported open
  // twice is recorded once, and the closing of a submenu leaves `closed` false, because only the
  // first menu counts.
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MENU_OPEN || type == wxEVT_MENU_CLOSE) {
      wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu();
      if (type == wxEVT_MENU_OPEN && menu && !HasOpened(menu)) opened.push_back(menu);
      if (type == wxEVT_MENU_CLOSE && !opened.empty() && menu == opened.front()) closed = true;
    }
    return Event_Skip;
  }
  bool HasOpened(wxMenu* menu) const { return std::find(opened.begin(), opened.end(), menu) != opened.end(); }

  // In order of first opening: the popup itself, then its submenus. The pointers are borrowed.
  std::vector<wxMenu*> opened;
  bool closed = false;
};

// Types into the menu from inside its own loop (the popup blocks the code
// that opened it), one step each time the menu it waits for shows.
class MenuPicker : public wxTimer {
 public:
  MenuPicker(const MenuWatch& watch, std::vector<wxString> path)
      : m_watch(watch), m_path(std::move(path)), m_since(Clock::now()) {
    // Timer events are also delivered while the popup's loop runs, which lets the picker act
    // although the opener is blocked. The wait for the menu counts from construction, so it
    // includes the time the click takes.
    Start(25);
  }

  bool IsDone() const { return m_stage == Stage::Done; }
  const std::string& Failure() const { return m_failure; }

  // Each tick does at most one step. A path of two labels goes through WaitingForMenu, Settling, a
  // Step that opens the submenu, WaitingForSubmenu, Settling, a Step that picks the item,
  // WaitingToClose and Done.
  void Notify() override {
    const auto waited = Clock::now() - m_since;
    switch (m_stage) {
      case Stage::WaitingForMenu:
        if (m_watch.opened.empty()) {
          // Nothing is open that would need an Escape, so this ends at once instead of going
          // through Abandon.
          if (waited > std::chrono::seconds(3)) Finish("no popup menu showed after the click");
          return;
        }
        m_menu = m_watch.opened.front();
        Settle();
        return;
      case Stage::WaitingForSubmenu:
        if (!m_watch.HasOpened(m_menu)) {
          // Step has already moved m_level on, so the label that did not open is the one before
          // it.
          if (waited > std::chrono::seconds(3)) Abandon("the submenu \"" + Label(m_level - 1) + "\" did not open");
          return;
        }
        Settle();
        return;
      case Stage::Settling:
        // The menu takes the keyboard once it maps; a moment later it has it.
        if (waited > std::chrono::milliseconds(60)) Step();
        return;
      case Stage::WaitingToClose:
        if (m_watch.closed) {
          m_stage = Stage::Done;
        } else if (waited > std::chrono::seconds(2)) {
          // A menu that will not close would block the test for good.
          if (m_failure.empty()) m_failure = "the menu stayed open after the pick of \"" + Label(m_level) + "\"";
          // Restarting the clock repeats the Escape every two seconds until the menu closes. A
          // failure noted earlier is kept, so the first reason is the one reported.
          Type(WXK_ESCAPE);
          m_since = Clock::now();
        }
        return;
      case Stage::Done:
        return;
    }
  }

 private:
  enum class Stage { WaitingForMenu, WaitingForSubmenu, Settling, WaitingToClose, Done };

  std::string Label(std::size_t level) const { return std::string(m_path[level].utf8_str()); }
  void Settle() {
    m_stage = Stage::Settling;
    m_since = Clock::now();
  }
  void Finish(const std::string& failure) {
    m_failure = failure;
    m_stage = Stage::Done;
  }
  // Closes every level open so far; the test fails with the reason.
  void Abandon(const std::string& failure) {
    m_failure = failure;
    // One Escape closes one level, so level 1 gets two: one for the submenu and one for the popup.
    for (std::size_t level = 0; level <= m_level; ++level) Type(WXK_ESCAPE);
    m_stage = Stage::WaitingToClose;
    m_since = Clock::now();
  }
  static void Type(int key) {
    wxUIActionSimulator keys;
    keys.Char(key);
  }

  void Step() {
    wxMenuItem* item = nullptr;
    const int position = KeyboardPosition(m_menu, m_path[m_level], &item);
    if (position < 0) {
      Abandon("the menu has no enabled item \"" + Label(m_level) + "\"; it shows " + Describe(m_menu));
      return;
    }
    const bool last = m_level + 1 == m_path.size();
    // The last label must be a plain item and the ones before it must be submenus, so equality
    // here catches both kinds of mismatch.
    if (last == item->IsSubMenu()) {
      Abandon(last ? "\"" + Label(m_level) + "\" opens a submenu" : "\"" + Label(m_level) + "\" has no submenu");
      return;
    }
    // Home gives the count a known start, whatever was highlighted before. Position 2 becomes
    // Home, Down, Down.
    Type(WXK_HOME);
    for (int i = 0; i < position; ++i) Type(WXK_DOWN);
    m_since = Clock::now();
    if (last) {
      Type(WXK_RETURN);
      m_stage = Stage::WaitingToClose;
      return;
    }
    // From here on the picker waits for this very submenu to open, and the next Step looks up the
    // next label in it.
    m_menu = item->GetSubMenu();
    ++m_level;
    Type(WXK_RIGHT);
    m_stage = Stage::WaitingForSubmenu;
  }

  // Held by reference, so the watch must outlive the picker.
  const MenuWatch& m_watch;
  const std::vector<wxString> m_path;
  Stage m_stage = Stage::WaitingForMenu;
  // When the current wait began; the time limits are measured from it.
  Clock::time_point m_since;
  // The menu the next label is looked up in; null until the popup has shown.
  wxMenu* m_menu = nullptr;
  std::size_t m_level = 0;
  std::string m_failure;
};

// A window that a layout has just moved takes its place on screen only once
// the toolkit has allocated it; until then a click would land on its old place.
void WaitUntilInPlace(wxWindow* window) {
  wxPoint last = window->GetScreenPosition();
  int unchanged = 0;
  // Two unchanged readings in a row count as settled, and a change starts the count again: 10, 10,
  // 30, 30, 30 ends at the last. After 50 rounds the caller goes on even if the window still
  // moves.
  for (int i = 0; i < 50 && unchanged < 2; ++i) {
    PumpEvents(std::chrono::milliseconds(20));
    const wxPoint now = window->GetScreenPosition();
    unchanged = now == last ? unchanged + 1 : 0;
    last = now;
  }
}

}  // namespace

void ClickAndPickFromMenu(wxWindow* opener, const wxPoint& where, const std::vector<wxString>& path) {
  ASSERT_FALSE(path.empty());
  ASSERT_NE(opener, nullptr);
  WaitUntilInPlace(opener);
  // The opener may run the menu's loop inside its click handler, so the watch and the timer must
  // be working before ClickAt, which may return only after the menu has closed.
  MenuWatch watch;
  MenuPicker picker(watch, path);
  ClickAt(opener, where);
  // Without a click no menu will come, so waiting would only lose time. This also holds after an
  // earlier fatal failure in the same test.
  if (testing::Test::HasFatalFailure()) return;
  const bool finished = RunEventsUntil([&] { return picker.IsDone(); }, std::chrono::seconds(15));
  picker.Stop();
  // The opener may pass the pick on later, as a pending event.
  PumpEvents(std::chrono::milliseconds(150));
  ASSERT_TRUE(finished) << "the popup menu was still being handled";
  if (!picker.Failure().empty()) ADD_FAILURE() << "picking \"" << path.back().utf8_str() << "\": " << picker.Failure();
}

void ClickAndPickFromMenu(wxWindow* opener, const wxPoint& where, const wxString& itemLabel) {
  ClickAndPickFromMenu(opener, where, std::vector<wxString>{itemLabel});
}

void ClickAndPickFromMenu(wxWindow* opener, const wxString& itemLabel) {
  ASSERT_NE(opener, nullptr);
  const wxSize size = opener->GetClientSize();
  ClickAndPickFromMenu(opener, wxPoint(size.x / 2, size.y / 2), itemLabel);
}

// Choices

void ChooseEntry(wxChoice* choice, int entry) {
  ASSERT_NE(choice, nullptr);
  ASSERT_TRUE(entry >= 0 && entry < static_cast<int>(choice->GetCount()))
      << "the choice has no entry " << entry << " (it has " << choice->GetCount() << ")";
  ASSERT_TRUE(RunEventsUntil([&] { return choice->IsShownOnScreen(); })) << "the choice is not on screen";
  ASSERT_TRUE(choice->IsEnabled()) << "the choice is disabled";
  // Read before the pick, since a handler may change the entries before the message is written.
  const wxString wanted = choice->GetString(static_cast<unsigned int>(entry));
  // Picking the entry that is already selected may send no event, so none is demanded in that
  // case.
  const bool shownAlready = choice->GetSelection() == entry;
  // A handler may put another entry back or even replace the choice, so the
  // pick counts as taken once its event has been told.
  wxWeakRef<wxChoice> alive(choice);
  bool told = false;
  const auto recordPick = [&](wxCommandEvent& event) {
    // Once set it stays set: a later event for another entry, as when a handler puts the old one
    // back, does not undo it.
    told = told || event.GetInt() == entry;
    event.Skip();
  };
  choice->Bind(wxEVT_CHOICE, recordPick);

  const wxSize size = choice->GetClientSize();
  const wxPoint middle = choice->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
  // Popups already over this point are noted first, so that only a new window is taken for the
  // list.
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
    // Entry 3 takes Home, three Downs and Return.
    for (int step = 0; step < entry; ++step) TypeKey("Down");
    PumpEvents();
    TypeKey("Return");
  }
  // Both are needed: the list must be gone before other input can reach its window, and the event
  // shows that the pick was handled.
  const bool taken = opened && RunEventsUntil([&] { return listGone() && (told || shownAlready); });
  if (opened && !listGone()) {
    // A list left open would catch the input of whatever the test does next.
    TypeKey("Escape");
    RunEventsUntil(listGone);
  }
  // This comes before the assertions, because a failed ASSERT returns at once and would leave a
  // handler bound that refers to locals of this call.
  if (alive) choice->Unbind(wxEVT_CHOICE, recordPick);
  PumpEvents(std::chrono::milliseconds(100));
  ASSERT_TRUE(opened) << "the list of the choice did not open";
  ASSERT_TRUE(taken) << "the choice did not take entry " << entry << " (\"" << wanted << "\")"
                     << (alive ? " and shows \"" + alive->GetStringSelection() + "\"" : wxString());
}

void ChooseEntry(wxChoice* choice, const wxString& entry) {
  ASSERT_NE(choice, nullptr);
  // The `true` makes the match case-sensitive.
  const int found = choice->FindString(entry, true);
  ASSERT_NE(found, wxNOT_FOUND) << "the choice has no entry \"" << entry << "\"";
  ChooseEntry(choice, found);
}

}  // namespace testkit
