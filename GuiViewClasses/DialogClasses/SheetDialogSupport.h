#pragma once
// What the kept sheets do alike: how one ends, and their choice of the
// experiment's tags.
#include <wx/toplevel.h>

class wxChoice;
class wxDialog;

namespace Quorvel {
class QVExperiment;
class QVTag;
}  // namespace Quorvel

namespace SheetDialogSupport {

// The style the sheets are made with by default.
constexpr long kSheetStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// A sheet is never destroyed when it ends: run modally it ends its loop with
// the code, shown window-modally it keeps the code as its return code and hides.
void EndSheet(wxDialog* sheet, int code);

// Every tag of the experiment by its long name, its id as the item's data; the
// text shown before is selected again, else the first item.
void RefillTagChoice(Quorvel::QVExperiment* experiment, wxChoice* tags);
int TagIdOfItem(const wxChoice* tags, int item);
// Null without an experiment or without a tag of that id.
const Quorvel::QVTag* FindTag(const Quorvel::QVExperiment* experiment, int tagId);

}  // namespace SheetDialogSupport
