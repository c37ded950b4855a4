#include "GeneralAppHelpers.h"

#include <wx/window.h>

namespace Halvorn {
namespace GeneralAppHelpers {

void PopRemoveDeleteAllCustomEventHandlers(wxWindow* window, bool deleteHandlers) {
  if (!window) return;
  while (window->GetEventHandler() != window) window->PopEventHandler(deleteHandlers);
}

}  // namespace GeneralAppHelpers
}  // namespace Halvorn
