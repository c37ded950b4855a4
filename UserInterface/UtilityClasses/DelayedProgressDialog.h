#pragma once
// Progress of a long pass that shows a progress dialog only once the pass has
// taken longer than the delay, so quick passes show nothing.
#include "QVProgressReport.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <memory>

class wxGenericProgressDialog;
class wxWindow;

// The model reports the progress of its long passes to it.
class DelayedProgressDialog : public Quorvel::Interface_ProgressReport {
 public:
  // A range below 1 counts as 1.
  DelayedProgressDialog(int kind, int delayMilliseconds, wxWindow* parent, const wxString& title, int range);
  ~DelayedProgressDialog() override;
  DelayedProgressDialog(const DelayedProgressDialog&) = delete;
  DelayedProgressDialog& operator=(const DelayedProgressDialog&) = delete;

  void Update(int value, const wxString& message);
  void UpdateValue(int value) override;
  void UpdateMessage(const wxString& message);
  void Advance(int delta);
  void SetRange(int range) override;
  void ExtendRange(int delta);
  // True once closed, or when the user pressed Cancel in the dialog.
  bool WasCancelled() const;
  void Close();
  // Lets events through, with only the parent window enabled.
  void Yield();

  int GetRange() const { return m_range; }
  int GetValue() const { return m_value; }
  const wxString& GetMessage() const { return m_message; }
  bool IsDialogShown() const { return m_dialog != nullptr; }

 private:
  void CreateIfDelayElapsed();
  void ForwardToDialog();

  bool m_closed = false;
  wxGenericProgressDialog* m_dialog = nullptr;
  int m_kind;
  wxDateTime m_created;
  int m_delayMilliseconds;
  wxString m_title;
  wxWindow* m_parent;
  int m_range;
  int m_value = 0;
  wxString m_message;
};
