#pragma once
#include <cstdint>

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

  // The top-level window is mapped and viewable on the display.
  bool IsOnScreen(wxWindow& window) const;
  // Draws what the window has pending and returns the display's time once
  // the display has carried the drawing out.
  std::uint32_t DrawAndReadTime(wxWindow& window);

 private:
  void* m_display = nullptr;        // the toolkit's X display; null on any other
  unsigned long m_timeWindow = 0;   // unmapped; its property changes carry the time
};

// Whether a time of that clock lies before another, across its wrap.
inline bool IsEarlierOnScreenClock(std::uint32_t time, std::uint32_t reference) {
  return static_cast<std::int32_t>(time - reference) < 0;
}

}  // namespace Quorvel
