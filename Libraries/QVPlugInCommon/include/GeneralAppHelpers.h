#pragma once
#include <wx/defs.h>
#include <wx/string.h>

#include <vector>

class wxConfigBase;
class wxItemContainer;
class wxWindow;

namespace Halvorn {
namespace GeneralAppHelpers {

// Pops every handler pushed onto the window and, when asked, deletes them.
void PopRemoveDeleteAllCustomEventHandlers(wxWindow* window, bool deleteHandlers);

// A list of numbers kept under one preference key, as numbers separated by
// ";" in the C locale. Reading answers false, leaving `values` empty, when the
// key is missing; entries that are not numbers are skipped.
bool GetFloatArrayPreferenceValue(wxConfigBase* config, const wxString& key, std::vector<double>& values);
bool SetFloatArrayPreferenceValue(wxConfigBase* config, const wxString& key, const std::vector<double>& values);

}  // namespace GeneralAppHelpers

namespace GuiHelpers {

// The first item whose untyped client data is `data`; wxNOT_FOUND when none.
int FindIndexByClientData(const wxItemContainer& container, wxUIntPtr data);

}  // namespace GuiHelpers
}  // namespace Halvorn
