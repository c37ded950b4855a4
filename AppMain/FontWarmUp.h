#pragma once
#include <thread>

namespace Quorvel {

// The first text the program draws (the splash screen's) waits for
// fontconfig to read its configuration and for the interface font to be
// found and loaded: some ten milliseconds. Done on a thread of its own while
// the splash window is made, the caches are warm by the time the text is
// drawn. Like everything that calls fontconfig, the thread reads the
// environment: nothing may change it while the thread runs (a variable added
// to it frees the list getenv walks).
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
