#pragma once
// Destroys a window made on the heap (a dialog shown modally, for instance)
// when the scope that holds it ends, however it ends.
#include <wx/window.h>

class WindowDestroyerAtScopeExit {
 public:
  explicit WindowDestroyerAtScopeExit(wxWindow* window) : m_window(window) {}
  ~WindowDestroyerAtScopeExit() {
    if (m_window) m_window->Destroy();
  }
  WindowDestroyerAtScopeExit(const WindowDestroyerAtScopeExit&) = delete;
  WindowDestroyerAtScopeExit& operator=(const WindowDestroyerAtScopeExit&) = delete;

 private:
  wxWindow* m_window;
};
