#pragma once
// Drives a dialog that blocks in its own modal loop: once a shown, modal
// dialog of type T appears, the action runs on it from inside that loop. A
// dialog that never appears fails the test; one still modal at the deadline
// fails it too and is ended with wxID_CANCEL, so no test hangs.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <chrono>
#include <functional>

namespace testkit {

template <class T>
class WhenModal : public wxTimer {
 public:
  explicit WhenModal(std::function<void(T*)> action, std::chrono::milliseconds timeout = std::chrono::seconds(5))
      : m_action(std::move(action)), m_deadline(std::chrono::steady_clock::now() + timeout) {
    Start(20);
  }
  ~WhenModal() override { Stop(); }

  bool Acted() const { return m_acted; }
  // True when the dialog had to be ended at the deadline: the action did not close it.
  bool TimedOut() const { return m_timedOut; }

  void Notify() override {
    for (wxWindow* window : wxTopLevelWindows) {
      T* dialog = dynamic_cast<T*>(window);
      if (!m_acted && dialog && dialog->IsShown() && dialog->IsModal()) {
        m_acted = true;
        m_action(dialog);
        return;
      }
    }
    if (std::chrono::steady_clock::now() < m_deadline) return;
    Stop();
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog && dialog->IsModal()) {
        m_timedOut = true;
        ADD_FAILURE() << "a modal dialog was still open at the deadline";
        dialog->EndModal(wxID_CANCEL);
      }
    }
    if (!m_acted) ADD_FAILURE() << "no modal dialog of the expected type appeared";
  }

 private:
  std::function<void(T*)> m_action;
  std::chrono::steady_clock::time_point m_deadline;
  bool m_acted = false;
  bool m_timedOut = false;
};

}  // namespace testkit
