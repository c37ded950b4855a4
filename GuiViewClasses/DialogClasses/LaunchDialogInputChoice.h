#pragma once
// The input-device choice of the two launch dialogs: the choice and its
// entries, when the remembered devices it offers conflict, and the warning
// that says so.
#include <wx/string.h>

class wxBoxSizer;
class wxChoice;
class wxStaticText;
class wxWindow;

namespace Quorvel {

class InputPluginLaunchDialogHelper;

wxChoice* NewInputDeviceChoice(wxWindow* parent, int id);
// The source's entries, its initial entry selected.
void FillInputDeviceChoice(wxChoice* choice, const InputPluginLaunchDialogHelper& source);
// The last entry, a remembered set of two or more devices, is selected and
// those devices conflict.
bool IsConflictingSetupSelected(const wxChoice* choice, const InputPluginLaunchDialogHelper& source);
// The selected entry; with none, `error` is logged and the first is taken.
int SelectedDeviceOrFirst(const wxChoice* choice, const wxString& error);

// The warning icon beside the conflict text and its "More Information..."
// link, as the sizer of `page`.
wxBoxSizer* AddConflictWarning(wxWindow* page, int linkId, wxStaticText** conflictText);

}  // namespace Quorvel
