#pragma once
#include <thread>

namespace Quorvel {

// The first text the program draws (the splash screen's) waits for
// fontconfig to read its configuration and for the interface font to be
// found and loaded: some ten milliseconds. Done on a thread of its own while
// GTK connects to the display, the caches are warm by the time the text is
// drawn.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

 private:
  std::thread m_thread;
};

}  // namespace Quorvel
