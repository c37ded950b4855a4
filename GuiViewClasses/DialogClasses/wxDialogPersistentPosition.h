#pragma once
// A dialog that remembers where the user left it: its rectangle is written to
// the preferences group that GetPersistenceName names when it is hidden, and
// put back when it is shown, as long as it lies wholly inside the work area.
#include <wx/ctrlsub.h>
#include <wx/dialog.h>

namespace Quorvel {

class wxDialogPersistentPosition : public wxDialog {
 public:
  wxDialogPersistentPosition() = default;

  bool Show(bool show = true) override;
  int ShowModal() override;

  virtual wxString GetPersistenceName() = 0;

 private:
  bool ShowRememberingPosition(bool show);
  void EndModalAfterFailedShow();

  // Set by ShowModal until its Show(true) has run.
  bool m_enteringModal = false;
};

}  // namespace Quorvel

// Selects the first item whose client data is `data`; returns its index, or
// -1 (selecting nothing) when no item carries it.
int SelectItemWithClientData(wxControlWithItems* control, void* data);
