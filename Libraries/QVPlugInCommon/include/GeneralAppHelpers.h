#pragma once
class wxWindow;

namespace Halvorn {
namespace GeneralAppHelpers {

// Pops every handler pushed onto the window and, when asked, deletes them.
void PopRemoveDeleteAllCustomEventHandlers(wxWindow* window, bool deleteHandlers);

}  // namespace GeneralAppHelpers
}  // namespace Halvorn
