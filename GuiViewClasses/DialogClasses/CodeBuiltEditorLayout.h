#pragma once
// The controls that every code-built element editor starts from: the name
// row, a notebook whose first page holds the element's description, and the
// button row "<< OK, Prev", "Cancel", "OK", "OK, Next >>".
#include <wx/string.h>

class wxBookCtrlBase;
class wxButton;
class wxDialog;
class wxSizer;
class wxTextCtrl;

namespace Quorvel {

struct CodeBuiltEditorLayout {
  wxTextCtrl* name = nullptr;
  wxBookCtrlBase* notebook = nullptr;
  wxTextCtrl* notes = nullptr;
  wxButton* ok = nullptr;
  wxButton* cancel = nullptr;
  wxButton* okNext = nullptr;
  wxButton* okPrev = nullptr;
  wxSizer* buttons = nullptr;
};

// Builds the controls into `dialog` (already created) and fits it.
CodeBuiltEditorLayout BuildCodeBuiltEditorLayout(wxDialog* dialog, const wxString& nameLabel, int okPrevId,
                                                 int okNextId);

}  // namespace Quorvel
