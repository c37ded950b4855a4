#pragma once
#include <wx/dialog.h>

// A sheet is never destroyed when it ends: run modally it ends its loop with
// the code; shown window-modally it keeps the code as its return code and hides.
inline void EndModalOrHide(wxDialog* sheet, int code) {
  if (sheet->IsModal()) {
    sheet->EndModal(code);
  } else {
    sheet->SetReturnCode(code);
    sheet->Hide();
  }
}

// A window-modal dialog shown by a launcher is nobody's to delete: once its
// closed event has gone on to the parent, it destroys itself.
inline void DestroyAfterWindowModalClose(wxDialog* dialog) {
  dialog->Bind(wxEVT_WINDOW_MODAL_DIALOG_CLOSED, [dialog](wxWindowModalDialogEvent& event) {
    event.Skip();
    if (event.GetEventObject() == dialog) dialog->CallAfter([dialog] { dialog->Destroy(); });
  });
}
