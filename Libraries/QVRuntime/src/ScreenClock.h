#pragma once
#include <cstdint>
#include <functional>

class wxWindow;

namespace Quorvel {

// When a window's content has reached the screen, told on the clock that
// stamps the display's key presses (the X server's time, in milliseconds),
// so that an onset and a key press can be compared.
class ScreenClock {
 public:
  ScreenClock();
  ~ScreenClock();
  ScreenClock(const ScreenClock&) = delete;
  ScreenClock& operator=(const ScreenClock&) = delete;

  // Calls `framePainted` each time the toolkit has drawn a frame of the shown
  // top-level window and handed it to the display, where the toolkit tells.
  void WatchFrames(wxWindow& topLevel, std::function<void()> framePainted);
  // The top-level window is mapped and viewable on the display.
  bool IsOnScreen(wxWindow& topLevel) const;
  // The display's time once it has carried out what was handed to it before.
  std::uint32_t ReadTime();

 private:
  static void OnAfterPaint(void* frameClock, void* clock);

  void* m_display = nullptr;       // the toolkit's X display; null on any other
  unsigned long m_timeWindow = 0;  // unmapped; its property changes carry the time
  void* m_frameClock = nullptr;
  unsigned long m_frameHandler = 0;
  std::function<void()> m_framePainted;
};

// Whether a time of that clock lies before another, across its wrap.
inline bool IsEarlierOnScreenClock(std::uint32_t time, std::uint32_t reference) {
  return static_cast<std::int32_t>(time - reference) < 0;
}

}  // namespace Quorvel
