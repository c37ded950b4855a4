/*
 * Tells when a window's content is on screen, on the time scale of the X server. The constructor
 * makes a tiny window that is never mapped, and ReadTime changes a property on it and waits for
 * the server's time-stamped notice. WatchFrames hooks the toolkit's frame clock, so that a
 * callback runs after a painted frame. On a display other than X, m_display stays null, and
 * IsOnScreen and ReadTime fall back to wx and the monotonic clock.
 */
#include "ScreenClock.h"

#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <chrono>

namespace Quorvel {

namespace {

// The few toolkit calls needed, looked up in the toolkit the program runs on.
template <typename Function>
Function Toolkit(const char* name) {
  // Null when the running toolkit lacks the symbol, as GTK built without X11 does; callers test
  // for it and do without the feature.
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

void* GdkWindowOf(wxWindow& window) {
  static const auto getWindow = Toolkit<void* (*)(void*)>("gtk_widget_get_window");
  return getWindow && window.GetHandle() ? getWindow(window.GetHandle()) : nullptr;
}

Window XWindowOf(wxWindow& window) {
  static const auto getXid = Toolkit<unsigned long (*)(void*)>("gdk_x11_window_get_xid");
  void* gdkWindow = GdkWindowOf(window);
  return getXid && gdkWindow ? getXid(gdkWindow) : 0;
}

Bool IsPropertyChangeOf(Display*, XEvent* event, XPointer window) {
  return event->type == PropertyNotify && event->xproperty.window == *reinterpret_cast<Window*>(window);
}

std::uint32_t MonotonicMilliseconds() {
  // Cutting to 32 bits makes the value wrap about every 49.7 days. IsEarlierOnScreenClock allows
  // for that: 5 - 4294967290 is 11 as an unsigned difference, so 5 counts as the later time.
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
  // Without this mask the server sends no PropertyNotify, and ReadTime would wait forever.
  XSelectInput(display, m_timeWindow, PropertyChangeMask);
}

ScreenClock::~ScreenClock() {
  static const auto disconnect = Toolkit<void (*)(void*, unsigned long)>("g_signal_handler_disconnect");
  if (m_frameClock && m_frameHandler && disconnect) disconnect(m_frameClock, m_frameHandler);
  if (m_display && m_timeWindow) XDestroyWindow(static_cast<Display*>(m_display), m_timeWindow);
}

void ScreenClock::WatchFrames(wxWindow& topLevel, std::function<void()> framePainted) {
  using Connect = unsigned long (*)(void*, const char*, void (*)(), void*, void*, int);
  static const auto getFrameClock = Toolkit<void* (*)(void*)>("gdk_window_get_frame_clock");
  static const auto connect = Toolkit<Connect>("g_signal_connect_data");
  void* gdkWindow = GdkWindowOf(topLevel);
  m_frameClock = getFrameClock && connect && gdkWindow ? getFrameClock(gdkWindow) : nullptr;
  if (!m_frameClock) return;
  m_framePainted = std::move(framePainted);
  // The handler holds this object's address, so the destructor has to disconnect it.
  m_frameHandler = connect(m_frameClock, "after-paint", reinterpret_cast<void (*)()>(&ScreenClock::OnAfterPaint), this,
                           nullptr, 0);
}

void ScreenClock::OnAfterPaint(void*, void* clock) {
  auto* self = static_cast<ScreenClock*>(clock);
  if (self->m_framePainted) self->m_framePainted();
}

bool ScreenClock::IsOnScreen(wxWindow& topLevel) const {
  if (!m_display) return topLevel.IsShownOnScreen();
  const Window xWindow = XWindowOf(topLevel);
  XWindowAttributes attributes;
  // IsViewable also requires that the ancestors are mapped, not just the window itself.
  return xWindow && XGetWindowAttributes(static_cast<Display*>(m_display), xWindow, &attributes) &&
         attributes.map_state == IsViewable;
}

std::uint32_t ScreenClock::ReadTime() {
  // Elsewhere than on X events carry the compositor's time, which the usual
  // compositors take from the monotonic clock.
  if (!m_display) return MonotonicMilliseconds();
  // The change goes out behind what was drawn, on the same connection; the
  // server stamps its notice after it has carried the drawing out.
  auto* display = static_cast<Display*>(m_display);
  static const Atom marker = XInternAtom(display, "_QUORVEL_ONSET", False);
  // Replacing the property with empty data still raises a notice, so the value need not change.
  XChangeProperty(display, m_timeWindow, marker, XA_STRING, 8, PropModeReplace, nullptr, 0);
  XEvent notice;
  // XIfEvent blocks until the notice comes, takes out only that one and leaves other events queued
  // for the toolkit.
  XIfEvent(display, &notice, IsPropertyChangeOf, reinterpret_cast<XPointer>(&m_timeWindow));
  return static_cast<std::uint32_t>(notice.xproperty.time);
}

}  // namespace Quorvel
