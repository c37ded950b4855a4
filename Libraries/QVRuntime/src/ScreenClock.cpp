#include "ScreenClock.h"

#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <chrono>

namespace Quorvel {

namespace {

// GTK's own X window of a top-level window, looked up in the toolkit the
// program runs on (its headers are not needed for two calls).
Window XWindowOf(wxWindow& window) {
  using GetGdkWindow = void* (*)(void*);
  using GetXid = unsigned long (*)(void*);
  static const auto getGdkWindow = reinterpret_cast<GetGdkWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static const auto getXid = reinterpret_cast<GetXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
  if (!getGdkWindow || !getXid || !window.GetHandle()) return 0;
  void* gdkWindow = getGdkWindow(window.GetHandle());
  return gdkWindow ? getXid(gdkWindow) : 0;
}

Bool IsPropertyChangeOf(Display*, XEvent* event, XPointer window) {
  return event->type == PropertyNotify && event->xproperty.window == *reinterpret_cast<Window*>(window);
}

std::uint32_t MonotonicMilliseconds() {
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace

ScreenClock::ScreenClock() {
  const wxDisplayInfo info = wxGetDisplayInfo();
  if (info.type != wxDisplayX11 || !info.dpy) return;
  auto* display = static_cast<Display*>(info.dpy);
  m_display = display;
  m_timeWindow = XCreateSimpleWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, 0);
  XSelectInput(display, m_timeWindow, PropertyChangeMask);
}

ScreenClock::~ScreenClock() {
  if (m_display && m_timeWindow) XDestroyWindow(static_cast<Display*>(m_display), m_timeWindow);
}

bool ScreenClock::IsOnScreen(wxWindow& window) const {
  if (!m_display) return window.IsShownOnScreen();
  const Window xWindow = XWindowOf(window);
  XWindowAttributes attributes;
  return xWindow && XGetWindowAttributes(static_cast<Display*>(m_display), xWindow, &attributes) &&
         attributes.map_state == IsViewable;
}

std::uint32_t ScreenClock::DrawAndReadTime(wxWindow& window) {
  window.Update();
  // Elsewhere than on X events carry the compositor's time, which the usual
  // compositors take from the monotonic clock.
  if (!m_display) return MonotonicMilliseconds();
  // The change goes out behind the drawing on the same connection; the server
  // stamps its notice after it has carried the drawing out.
  auto* display = static_cast<Display*>(m_display);
  static const Atom marker = XInternAtom(display, "_QUORVEL_ONSET", False);
  XChangeProperty(display, m_timeWindow, marker, XA_STRING, 8, PropModeReplace, nullptr, 0);
  XEvent notice;
  XIfEvent(display, &notice, IsPropertyChangeOf, reinterpret_cast<XPointer>(&m_timeWindow));
  return static_cast<std::uint32_t>(notice.xproperty.time);
}

}  // namespace Quorvel
