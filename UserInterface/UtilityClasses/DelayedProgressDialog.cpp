/*
 * Keeps the progress of a pass and creates its dialog late. There is no timer: the delay is
 * checked only when Update or SetRange runs, directly or through the methods built on them. Close
 * is final, and later updates change nothing.
 */
#include "UserInterface/UtilityClasses/DelayedProgressDialog.h"

#include "UserInterface/UtilityClasses/GeneralHelperFunctions.h"

#include <wx/app.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <algorithm>

DelayedProgressDialog::DelayedProgressDialog(int kind, int delayMilliseconds, wxWindow* parent,
                                             const wxString& title, int range)
    : m_kind(kind),
      m_created(wxDateTime::UNow()),
      m_delayMilliseconds(delayMilliseconds),
      m_title(title),
      m_parent(parent),
      m_range(std::max(range, 1)) {}

DelayedProgressDialog::~DelayedProgressDialog() { Close(); }

void DelayedProgressDialog::Update(int value, const wxString& message) {
  if (m_closed) return;
  m_value = value;
  m_message = message;
  // Forwarding comes first so that no dialog gets the value twice: an existing one gets it here, a
  // new one inside CreateIfDelayElapsed.
  ForwardToDialog();
  CreateIfDelayElapsed();
}

void DelayedProgressDialog::UpdateValue(int value) { Update(value, m_message); }

void DelayedProgressDialog::UpdateMessage(const wxString& message) { Update(m_value, message); }

void DelayedProgressDialog::Advance(int delta) { Update(m_value + delta, m_message); }

void DelayedProgressDialog::SetRange(int range) {
  if (m_closed) return;
  m_range = std::max(range, 1);
  if (m_dialog) m_dialog->SetRange(m_range);
  ForwardToDialog();
  CreateIfDelayElapsed();
}

void DelayedProgressDialog::ExtendRange(int delta) { SetRange(m_range + delta); }

bool DelayedProgressDialog::WasCancelled() const { return m_closed || (m_dialog && m_dialog->WasCancelled()); }

void DelayedProgressDialog::Close() {
  m_closed = true;
  // Also reached when the destructor follows an explicit Close; the cleared pointer makes the
  // second call harmless.
  if (!m_dialog) return;
  m_dialog->Hide();
  m_dialog->Destroy();
  m_dialog = nullptr;
}

void DelayedProgressDialog::Yield() {
  if (!m_closed) wxSafeYield(m_parent, true);
}

// Clamps just what is sent: 120 in a range of 100 goes out as 100, but m_value stays 120 and
// counts in full after SetRange(200).
void DelayedProgressDialog::ForwardToDialog() {
  // The dialog refuses a value beyond its range.
  if (m_dialog) m_dialog->Update(std::clamp(m_value, 0, m_range), m_message);
}

void DelayedProgressDialog::CreateIfDelayElapsed() {
  if (m_closed || m_dialog) return;
  if ((wxDateTime::UNow() - m_created).GetMilliseconds() < m_delayMilliseconds) return;
  // Automated tests run unattended: no dialog to wait on.
  if (IsAutomatedTestEnvironment_Cached()) return;
  m_dialog = new wxGenericProgressDialog(m_title, m_message, m_range, m_parent,
                                         wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
  ForwardToDialog();
}
