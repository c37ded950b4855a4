#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

// What another process shows on the X display, seen as a window manager
// would: top-level windows with their titles, and a close request that works
// like the title bar's close button (WM_DELETE_WINDOW).
struct TopLevelWindow {
  unsigned long id = 0;
  std::string title;
  bool mapped = false;
};

std::vector<TopLevelWindow> ListTopLevelWindows();
// Waits until a mapped window with this title shows; its id, or 0.
unsigned long WaitForWindow(const std::string& title, std::chrono::milliseconds timeout);
bool RequestClose(unsigned long window);
// Minimises the window, as its title bar's button does under a window manager.
bool Iconify(unsigned long window);

// Sees top-level windows appear from the moment it is made, through the X
// server's own notifications, so the instant a window is mapped is known to
// the event rather than to the next poll. Make it before the program starts.
class MapWatcher {
 public:
  MapWatcher();
  ~MapWatcher();
  MapWatcher(const MapWatcher&) = delete;
  MapWatcher& operator=(const MapWatcher&) = delete;
  // Waits for a window with this title to be mapped (or, mapped untitled,
  // to get the title); the instant it happened, or nothing on timeout.
  std::optional<std::chrono::steady_clock::time_point> WaitForMapped(const std::string& title,
                                                                    std::chrono::milliseconds timeout);
  unsigned long MappedWindow() const { return m_window; }

 private:
  struct Connection;
  std::unique_ptr<Connection> m_connection;
  unsigned long m_window = 0;
};

// A rectangle of the screen, in root-window pixels.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};
// The rectangle of a top-level window as the screen shows it: the frame a
// window manager drew around it when there is one (the outermost window under
// the root that holds it), else the window itself. Empty when it is gone.
ScreenRect FrameRectOf(unsigned long window);
// The work area a window manager announces (_NET_WORKAREA of the first
// desktop), else the whole screen.
ScreenRect WorkArea();
// A PNG of the whole screen (through ImageMagick's import).
bool SaveScreenshot(const std::string& path);

// Types one key through the X server (XTest), as a keyboard does: it goes to
// whichever window has the input focus. The key is named by its keysym
// ("k", "7", "space", "Return", "Escape", "Tab", "Left", "Shift_L", ...).
// False when there is no display or no such key. With `shift`, Shift is held
// ("Tab" then goes backwards).
bool TypeKey(const std::string& keysym, bool shift = false);
// Types a text of printable ASCII characters key by key, holding Shift where
// the keyboard needs it ("A", "@").
bool TypeText(const std::string& text);
// Types the keys one after the other, as fast as the display takes them.
bool TypeKeys(const std::vector<std::string>& keysyms);
// A left click at a point of the screen and, at once behind it, the keys.
bool ClickAndType(int x, int y, const std::vector<std::string>& keysyms);
// The colour the screen shows at a point, as 0xRRGGBB.
unsigned long ScreenPixel(int x, int y);
// The colours the screen shows in a rectangle, row by row, as 0xRRGGBB;
// empty when it cannot be read.
std::vector<unsigned long> ScreenPixels(const ScreenRect& rect);
// Holds the keys down in order and lets them go in reverse, as a shortcut
// is typed ({"Alt_L", "F4"}).
bool TypeChord(const std::vector<std::string>& keysyms);

// The popup windows shown over a point of the screen: menus and lists that
// the toolkit maps straight under the root, out of any window manager's hands
// (override-redirect).
std::vector<unsigned long> ListPopupWindowsAt(int x, int y);

class RunningProcess;
class TempFolder;

// A window manager (openbox) on the display while it lives, for what a
// desktop session changes: reparented windows, focus handed out by the
// manager, full screen through its protocol.
class WindowManager {
 public:
  // Returns once the manager has taken the display.
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  bool IsManaging() const { return m_managing; }

 private:
  std::unique_ptr<TempFolder> m_home;  // its log and settings, never the user's
  std::unique_ptr<RunningProcess> m_process;
  bool m_managing = false;
};

}  // namespace testkit
