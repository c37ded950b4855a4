#pragma once
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class wxBookCtrlBase;

namespace testkit {

// Dispatches events (timers, idle, paint) until the predicate holds or the
// time runs out; returns the predicate's last answer.
bool RunEventsUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
// Dispatches what is pending now, for a short while.
void PumpEvents(std::chrono::milliseconds forHowLong = std::chrono::milliseconds(50));

// The button's click event, handled at once by the button and the windows
// above it, with no input through the X server: for what a button sets off,
// where how the press arrives is not what is tested.
void SendButtonEvent(wxWindow* button);

// Turns the book to the page, telling of the change as a click on its tab
// does, and dispatches what that brings.
void ShowPage(wxBookCtrlBase* book, int page);

// Answers every modal dialog shown while it lives, without showing it: records
// the dialog's title and message, then ends it with the answer that the
// responder gives (by default wxID_OK).
class ModalDialogRecorder : public wxModalDialogHook {
 public:
  struct Shown {
    std::string className;
    std::string title;
    std::string message;
  };
  using Responder = std::function<int(wxDialog*)>;

  explicit ModalDialogRecorder(Responder responder = {});
  ~ModalDialogRecorder() override;

  const std::vector<Shown>& Dialogs() const { return m_shown; }
  // The messages of the message boxes among them, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const Shown& shown : m_shown)
      if (!shown.message.empty()) messages.push_back(shown.message);
    return messages;
  }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  Responder m_responder;
  std::vector<Shown> m_shown;
};

}  // namespace testkit

class wxApp;
namespace testkit {
// Hooks of the GUI test main: a test binary may define them to run with an
// application object of its own (by default a plain one whose OnInit runs).
wxApp* CreateTestApplication();
bool InitTestApplication();
}  // namespace testkit
