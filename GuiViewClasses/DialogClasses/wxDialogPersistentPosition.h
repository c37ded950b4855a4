#pragma once
// A dialog that remembers where the user left it: its rectangle is written to
// the preferences group that GetPersistenceName names when it is hidden, and
// put back when it is shown, as long as it lies wholly inside the work area.
// The rectangle is the one the screen shows, the window manager's frame
// included; a dialog is never shown partly off the work area.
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
  // Places the dialog so that its frame covers `frame` on screen.
  void PlaceFrame(const wxRect& frame);
  void ForgetPendingFrame();
  // Moves and shrinks the dialog into the work area when its frame would
  // reach beyond it.
  void KeepWithinWorkArea();
  wxSize Decoration() const;
  void LearnDecoration();
  void OnIdleUntilDecorationKnown(wxIdleEvent& event);

  // Set by ShowModal until its Show(true) has run.
  bool m_enteringModal = false;
  // The frame the window manager drew around this dialog when it was last
  // seen; the toolkit forgets it while the dialog is hidden. (-1, -1) until known.
  wxSize m_decoration{-1, -1};
  // Where the frame was meant to go while the decoration was still a guess.
  wxRect m_pendingFrame;
};

}  // namespace Quorvel

// Selects the first item whose client data is `data`; returns its index, or
// -1 (selecting nothing) when no item carries it.
int SelectItemWithClientData(wxControlWithItems* control, void* data);
