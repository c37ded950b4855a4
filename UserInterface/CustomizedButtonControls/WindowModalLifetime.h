#pragma once
#include <wx/dialog.h>

// A window-modal dialog shown by a launcher is nobody's to delete: once its
// closed event has gone on to the parent, it destroys itself.
inline void DestroyAfterWindowModalClose(wxDialog* dialog) {
  dialog->Bind(wxEVT_WINDOW_MODAL_DIALOG_CLOSED, [dialog](wxWindowModalDialogEvent& event) {
    event.Skip();
    if (event.GetEventObject() == dialog) dialog->CallAfter([dialog] { dialog->Destroy(); });
  });
}
