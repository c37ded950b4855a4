#pragma once
#include <chrono>
#include <memory>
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
// False when there is no display or no such key.
bool TypeKey(const std::string& keysym);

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
