/*
 * Small helpers that strip a window's pushed event handlers, keep lists of numbers in the
 * preferences as text, and find an item by its client data.
 */
#include "GeneralAppHelpers.h"

#include <wx/config.h>
#include <wx/ctrlsub.h>
#include <wx/tokenzr.h>
#include <wx/window.h>

namespace Halvorn {
namespace GeneralAppHelpers {

// Pops until the window is its own handler again; handlers not deleted here are left for the
// caller to free.
void PopRemoveDeleteAllCustomEventHandlers(wxWindow* window, bool deleteHandlers) {
  if (!window) return;
  while (window->GetEventHandler() != window) window->PopEventHandler(deleteHandlers);
}

bool GetFloatArrayPreferenceValue(wxConfigBase* config, const wxString& key, std::vector<double>& values) {
  values.clear();
  wxString stored;
  if (!config || !config->Read(key, &stored)) return false;
  wxStringTokenizer entries(stored, ";");
  while (entries.HasMoreTokens()) {
    double value = 0;
    // An entry that is not a number is skipped: "1.5;x;2" gives 1.5 and 2, and still true.
    if (entries.GetNextToken().Trim().Trim(false).ToCDouble(&value)) values.push_back(value);
  }
  return true;
}

bool SetFloatArrayPreferenceValue(wxConfigBase* config, const wxString& key, const std::vector<double>& values) {
  if (!config) return false;
  wxString stored;
  for (double value : values) {
    if (!stored.empty()) stored += ";";
    // Written with the C locale's decimal point, which ToCDouble expects whatever the user's
    // locale.
    stored += wxString::FromCDouble(value);
  }
  return config->Write(key, stored);
}

}  // namespace GeneralAppHelpers

namespace GuiHelpers {

int FindIndexByClientData(const wxItemContainer& container, wxUIntPtr data) {
  if (!container.HasClientUntypedData()) return wxNOT_FOUND;
  for (unsigned i = 0; i < container.GetCount(); ++i)
    if (reinterpret_cast<wxUIntPtr>(container.GetClientData(i)) == data) return static_cast<int>(i);
  return wxNOT_FOUND;
}

}  // namespace GuiHelpers
}  // namespace Halvorn
