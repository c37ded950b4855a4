/*
 * Looks at and acts on the display as a separate X client: it finds windows by title, reads their
 * geometry and pixels, asks for them to be closed or iconified, and fakes keys and clicks through
 * XTest. The functions that talk to X open a connection for one call through Display_ and close it
 * on return. MapWatcher keeps its own connection, because events go only to the connection that
 * selected them. Faked input ends with XSync, so the server has processed it before the connection
 * closes, but the program that receives it may still have to handle it.
 */
#include "Kit/X11Windows.h"

#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <signal.h>

#include <algorithm>

#include <thread>

namespace testkit {
namespace {

// Windows of the program come and go while they are looked at; a request
// about one that has just gone is no error of the test's.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// Holds a connection for one scope. `d` is null when the display cannot be opened, so users check
// it before any request. The error handler applies to the whole process and stays set afterwards;
// Xlib's default one would end the program at the first request about a vanished window.
struct Display_ {
  Display_() { XSetErrorHandler(IgnoreXErrors); }
  Display* d = XOpenDisplay(nullptr);
  ~Display_() {
    if (d) XCloseDisplay(d);
  }
};

// Prefers the UTF-8 title and falls back to the older WM_NAME; a window with neither gives an
// empty string.
std::string TitleOf(Display* d, Window w) {
  Atom netName = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  // The length counts 32-bit units, so up to 4096 bytes are read. A missing property also returns
  // Success, but with null data, hence the second test.
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return title;
  }
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

// GTK puts the client window directly under the root when no window manager runs.
void Collect(Display* d, Window w, std::vector<TopLevelWindow>& out, int depth) {
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &n)) return;
  for (unsigned int i = 0; i < n; ++i) {
    XWindowAttributes attributes;
    // The window may have gone since the tree was read; it is then passed over.
    if (!XGetWindowAttributes(d, children[i], &attributes)) continue;
    // A titled window is taken and not searched further. An untitled one, such as a window
    // manager's frame, is searched in its place, so titles are found up to three levels below the
    // root.
    const std::string title = TitleOf(d, children[i]);
    if (!title.empty())
      out.push_back({children[i], title, attributes.map_state == IsViewable});
    else if (depth < 2)
      Collect(d, children[i], out, depth + 1);
  }
  if (children) XFree(children);
}

}  // namespace

std::vector<TopLevelWindow> ListTopLevelWindows() {
  Display_ display;
  std::vector<TopLevelWindow> windows;
  // An unreachable display gives the same empty list as a display without titled windows.
  if (!display.d) return windows;
  Collect(display.d, DefaultRootWindow(display.d), windows, 0);
  return windows;
}

// Looks every 50 ms for a mapped window with exactly this title and returns 0 when the time is up.
// A timeout of zero returns 0 without looking.
unsigned long WaitForWindow(const std::string& title, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    for (const auto& w : ListTopLevelWindows())
      if (w.mapped && w.title == title) return w.id;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

struct MapWatcher::Connection {
  Display_ display;
};

MapWatcher::MapWatcher() : m_connection(std::make_unique<Connection>()) {
  if (Display* d = m_connection->display.d) {
    // This mask on the root reports windows mapped directly under it. The XSync makes the server
    // act on it before the constructor returns, so a window opened right afterwards is not missed.
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
  }
}

// Defined here because Connection must be a complete type where its owner deletes it.
MapWatcher::~MapWatcher() = default;

// Events queued since construction are examined too, so the window may have been mapped before
// this call. The time returned is when the matching event was read here, not when the server
// mapped the window.
std::optional<std::chrono::steady_clock::time_point> MapWatcher::WaitForMapped(const std::string& title,
                                                                              std::chrono::milliseconds timeout) {
  Display* d = m_connection->display.d;
  if (!d) return std::nullopt;
  const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    // XPending comes first because events already in Xlib's queue would not wake poll.
    if (!XPending(d)) {
      pollfd wait{ConnectionNumber(d), POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      // At least 1 ms: a remainder rounded down to 0 would make the loop spin, and a negative one
      // would make poll wait without end.
      poll(&wait, 1, static_cast<int>(std::max<long long>(1, left.count())));
      continue;
    }
    XEvent event;
    XNextEvent(d, &event);
    // Taken before the title is fetched, so that the round trip to the server does not count.
    const auto now = std::chrono::steady_clock::now();
    Window w = 0;
    if (event.type == MapNotify) {
      w = event.xmap.window;
      // A title set later arrives as a property change.
      XSelectInput(d, w, PropertyChangeMask);
    } else if (event.type == PropertyNotify && (event.xproperty.atom == netName || event.xproperty.atom == XA_WM_NAME)) {
      w = event.xproperty.window;
    }
    if (w && TitleOf(d, w) == title) {
      m_window = w;
      return now;
    }
  }
  return std::nullopt;
}

// Sends the message a window manager sends for its close button, so the program goes through its
// normal closing. True means the message was sent, not that the window has closed.
bool RequestClose(unsigned long window) {
  Display_ display;
  if (!display.d) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display.d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty mask the event goes to the client that created the window, whatever events it
  // selected.
  const bool sent = XSendEvent(display.d, window, False, NoEventMask, &event) != 0;
  XFlush(display.d);
  return sent;
}

bool Iconify(unsigned long window) {
  Display_ display;
  if (!display.d) return false;
  // This is a request to the window manager; without one running the window stays as it is.
  const bool sent = XIconifyWindow(display.d, window, DefaultScreen(display.d)) != 0;
  XFlush(display.d);
  return sent;
}

// Climbs to the ancestor directly under the root, which is the window manager's frame, or the
// window itself when it has none. The rectangle stays at its defaults if the id is 0, the window
// has gone or there is no display.
ScreenRect FrameRectOf(unsigned long window) {
  Display_ display;
  ScreenRect rect;
  if (!display.d || window == 0) return rect;
  const Window root = DefaultRootWindow(display.d);
  Window outer = window;
  for (;;) {
    Window rootReturn, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display.d, outer, &rootReturn, &parent, &children, &n)) return rect;
    if (children) XFree(children);
    if (parent == root || parent == 0) break;
    outer = parent;
  }
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display.d, outer, &attributes)) return rect;
  int x = 0, y = 0;
  Window child;
  // The attributes give a position relative to the parent, so the corner is translated to root
  // coordinates. It is the corner inside the border.
  XTranslateCoordinates(display.d, outer, root, 0, 0, &x, &y, &child);
  // The border belongs to what the screen shows of the window.
  const int border = attributes.border_width;
  // An inner corner at 100, 50 with size 400 x 300 and border 2 gives 98, 48, 404 x 304.
  return {x - border, y - border, attributes.width + 2 * border, attributes.height + 2 * border};
}

ScreenRect WorkArea() {
  Display_ display;
  ScreenRect rect;
  if (!display.d) return rect;
  const Window root = DefaultRootWindow(display.d);
  XWindowAttributes attributes;
  // The whole screen is the answer when no window manager publishes a work area.
  if (XGetWindowAttributes(display.d, root, &attributes)) rect = {0, 0, attributes.width, attributes.height};
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  // The property holds four numbers for each desktop, and only the first desktop's are read.
  if (XGetWindowProperty(display.d, root, XInternAtom(display.d, "_NET_WORKAREA", False), 0, 4, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) == Success &&
      data && count >= 4) {
    // Xlib hands out 32-bit property values as an array of long, even where long has 64 bits.
    const long* values = reinterpret_cast<const long*>(data);
    rect = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
            static_cast<int>(values[3])};
  }
  if (data) XFree(data);
  return rect;
}

bool SaveScreenshot(const std::string& path) {
  ProcessOptions options;
  options.args = {"-window", "root", path};
  // The import tool captures the root window, that is the whole screen; any exit code but 0 gives
  // false.
  return RunProcess("/usr/bin/import", options).exitCode == 0;
}

namespace {

// Shift goes down first and comes up last, so it covers the key and is not left held for later
// input.
void PressAndRelease(Display* d, KeyCode key, bool shift) {
  const KeyCode shiftKey = XKeysymToKeycode(d, XK_Shift_L);
  if (shift) XTestFakeKeyEvent(d, shiftKey, True, CurrentTime);
  XTestFakeKeyEvent(d, key, True, CurrentTime);
  XTestFakeKeyEvent(d, key, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(d, shiftKey, False, CurrentTime);
  XSync(d, False);
}

// Callers resolve every name before they send anything, so an unknown one fails the call with
// nothing typed. Key code 0 stands for no key; on failure `keys` may hold the ones found so far.
bool KeyCodesOf(Display* d, const std::vector<std::string>& keysyms, std::vector<KeyCode>& keys) {
  for (const std::string& keysym : keysyms) {
    const KeySym symbol = XStringToKeysym(keysym.c_str());
    const KeyCode key = symbol == NoSymbol ? 0 : XKeysymToKeycode(d, symbol);
    if (key == 0) return false;
    keys.push_back(key);
  }
  return true;
}

// Only queues the events; the caller's XSync sends them off and waits for the server.
void FakeTyping(Display* d, const std::vector<KeyCode>& keys) {
  for (KeyCode key : keys) {
    XTestFakeKeyEvent(d, key, True, CurrentTime);
    XTestFakeKeyEvent(d, key, False, CurrentTime);
  }
}

}  // namespace

bool TypeKey(const std::string& keysym, bool shift) {
  Display_ display;
  std::vector<KeyCode> keys;
  if (!display.d || !KeyCodesOf(display.d, {keysym}, keys)) return false;
  PressAndRelease(display.d, keys.front(), shift);
  return true;
}

// Characters are looked up and typed one by one, so those before an untypable one have been typed
// when this returns false.
bool TypeText(const std::string& text) {
  Display_ display;
  if (!display.d) return false;
  for (const char c : text) {
    // The keysyms of printable ASCII are the characters' own codes.
    if (c < 0x20 || c > 0x7e) return false;
    const KeySym symbol = static_cast<KeySym>(c);
    // Both cases of a letter give the same key: on a US layout "a" is its plain level and needs no
    // shift, while "A" differs from it and does.
    const KeyCode key = XKeysymToKeycode(display.d, symbol);
    if (key == 0) return false;
    // The key's plain level gives another character: the shifted one is wanted.
    const bool shift = XkbKeycodeToKeysym(display.d, key, 0, 0) != symbol;
    PressAndRelease(display.d, key, shift);
  }
  return true;
}

bool TypeKeys(const std::vector<std::string>& keysyms) {
  Display_ display;
  std::vector<KeyCode> keys;
  if (!display.d || !KeyCodesOf(display.d, keysyms, keys)) return false;
  // The whole sequence goes out without a pause, so later keys can be on their way before the
  // program has handled the first.
  FakeTyping(display.d, keys);
  XSync(display.d, False);
  return true;
}

// Coordinates are those of the screen. The keys follow the click at once, so they are sent before
// the program has had time to react to it.
bool ClickAndType(int x, int y, const std::vector<std::string>& keysyms) {
  Display_ display;
  std::vector<KeyCode> keys;
  if (!display.d || !KeyCodesOf(display.d, keysyms, keys)) return false;
  XTestFakeMotionEvent(display.d, -1, x, y, CurrentTime);
  // Makes the server carry out the move now, so that the pause comes after it.
  XSync(display.d, False);
  // The pointer rests a moment, as a hand does before it clicks.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  XTestFakeButtonEvent(display.d, 1, True, CurrentTime);
  XTestFakeButtonEvent(display.d, 1, False, CurrentTime);
  FakeTyping(display.d, keys);
  XSync(display.d, False);
  return true;
}

// Returns the low 24 bits of the pixel. Failure gives 0, the same as a black pixel.
unsigned long ScreenPixel(int x, int y) {
  Display_ display;
  if (!display.d) return 0;
  XImage* image = XGetImage(display.d, DefaultRootWindow(display.d), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

// Pixels come row by row from the top left: in a rectangle 10 wide, the one at 3, 2 has index 2 *
// 10 + 3 = 23. The result is empty for an empty rectangle or when the image cannot be had, as when
// part of it lies off the screen.
std::vector<unsigned long> ScreenPixels(const ScreenRect& rect) {
  std::vector<unsigned long> pixels;
  Display_ display;
  if (!display.d || rect.width <= 0 || rect.height <= 0) return pixels;
  XImage* image = XGetImage(display.d, DefaultRootWindow(display.d), rect.x, rect.y, static_cast<unsigned>(rect.width),
                            static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
  if (!image) return pixels;
  pixels.reserve(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
  for (int y = 0; y < rect.height; ++y)
    for (int x = 0; x < rect.width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

bool TypeChord(const std::vector<std::string>& keysyms) {
  Display_ display;
  std::vector<KeyCode> keys;
  if (!display.d || !KeyCodesOf(display.d, keysyms, keys)) return false;
  // Keys go down in the given order and up in reverse, so modifiers belong first: Control_L and s
  // give Control down, s down, s up, Control up.
  for (KeyCode key : keys) XTestFakeKeyEvent(display.d, key, True, CurrentTime);
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) XTestFakeKeyEvent(display.d, *key, False, CurrentTime);
  XSync(display.d, False);
  return true;
}

// Menus and drop-down lists bypass the window manager through override_redirect, which sets them
// apart from ordinary windows. As children of the root their positions are screen coordinates. The
// right and bottom edges are outside: 100 wide at x = 50 covers 50 to 149.
std::vector<unsigned long> ListPopupWindowsAt(int x, int y) {
  Display_ display;
  std::vector<unsigned long> popups;
  if (!display.d) return popups;
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(display.d, DefaultRootWindow(display.d), &root, &parent, &children, &n)) return popups;
  for (unsigned int i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display.d, children[i], &a) && a.override_redirect && a.map_state == IsViewable &&
        x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height)
      popups.push_back(children[i]);
  }
  if (children) XFree(children);
  return popups;
}

namespace {

// A window manager that follows the EWMH standard puts the id of a window of its own in this root
// property.
bool IsManaged(Display* d) {
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                        &count, &after, &data) == Success &&
                     data && count == 1;
  if (data) XFree(data);
  return found;
}

}  // namespace

WindowManager::WindowManager() : m_home(std::make_unique<TempFolder>()) {
  ProcessOptions options;
  options.args = {"--sm-disable"};
  // Home and XDG folders of its own keep the user's settings for the manager out of the tests.
  options.env = {{"HOME", m_home->Path()},
                 {"XDG_CONFIG_HOME", m_home->Sub("config")},
                 {"XDG_CACHE_HOME", m_home->Sub("cache")}};
  options.timeout = std::chrono::hours(1);
  m_process = std::make_unique<RunningProcess>("/usr/bin/openbox", options);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // Ends when the manager has announced itself, has exited or 15 seconds have passed. In the last
  // two cases m_managing stays false and nothing is thrown.
  while (!m_managing && std::chrono::steady_clock::now() < deadline && m_process->IsRunning()) {
    {
      Display_ display;
      m_managing = display.d && IsManaged(display.d);
    }
    if (!m_managing) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

WindowManager::~WindowManager() {
  // Asked to go, the manager hands its windows back to the display as they were.
  if (m_process->IsRunning()) kill(m_process->Pid(), SIGTERM);
  // Waiting here lets the process finish before the members, its home folder among them, are
  // destroyed.
  m_process->Wait(std::chrono::seconds(5));
}

}  // namespace testkit
