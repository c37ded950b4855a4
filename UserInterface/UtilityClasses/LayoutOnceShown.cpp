/*
 * Repeats a window's layout once, at the first idle event that finds it on screen.
 */
#include "UserInterface/UtilityClasses/LayoutOnceShown.h"

#include <wx/scrolwin.h>
#include <wx/window.h>

#include <memory>

namespace {

void LayOutAll(wxWindow* window) {
  // Drops the cached best size, and children go before their parent's Layout, so that it works
  // with fresh sizes.
  window->InvalidateBestSize();
  for (wxWindow* child : window->GetChildren())
    if (!child->IsTopLevel()) LayOutAll(child);
  if (window->GetSizer()) {
    window->Layout();
    // A scrolled area's room follows what it now holds.
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(window)) scrolled->FitInside();
  }
}

}  // namespace

void LayOutAgainOnceShown(wxWindow* window) {
  auto done = std::make_shared<bool>(false);
  window->Bind(wxEVT_IDLE, [window, done](wxIdleEvent& event) {
    event.Skip();
    // The handler stays bound; the shared flag turns later idle events away.
    if (*done || !window->IsShownOnScreen()) return;
    *done = true;
    LayOutAll(window);
  });
}
