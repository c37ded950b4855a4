#pragma once
#include <chrono>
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
// A PNG of the whole screen (through ImageMagick's import).
bool SaveScreenshot(const std::string& path);

}  // namespace testkit
