/*
 * Drives wx from inside a test, without a running main loop or real input. PumpEvents is the core:
 * RunEventsUntil repeats it until a condition holds, and ShowPage calls it after turning the page.
 * ModalDialogRecorder hooks into wx so that code which opens a modal dialog gets an answer at once
 * instead of blocking the test.
 */
#include "Kit/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/bookctrl.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>

#include <thread>

namespace testkit {

bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    // Asked once more at the deadline, since the last pump may have made the condition true.
    if (std::chrono::steady_clock::now() >= deadline) return done();
    PumpEvents(std::chrono::milliseconds(10));
  }
  return true;
}

void PumpEvents(std::chrono::milliseconds forHowLong) {
  const auto until = std::chrono::steady_clock::now() + forHowLong;
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  std::unique_ptr<wxEventLoopBase> own;
  std::unique_ptr<wxEventLoopActivator> activate;
  // Outside a running loop a temporary one is made active. The activator is declared after its
  // loop and so destroyed first, which restores the previous loop before this one is deleted.
  if (!loop) {
    own.reset(wxTheApp->GetTraits()->CreateEventLoop());
    activate = std::make_unique<wxEventLoopActivator>(own.get());
    loop = own.get();
  }
  // The body runs at least once, so even a duration of zero dispatches what is pending.
  do {
    while (loop->Pending()) loop->Dispatch();
    if (wxTheApp) wxTheApp->ProcessPendingEvents();
    loop->ProcessIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < until);
}

void SendButtonEvent(wxWindow* button) {
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

void ShowPage(wxBookCtrlBase* book, int page) {
  ASSERT_NE(book, nullptr);
  // SetSelection sends the page-change events; ChangeSelection would turn the page silently.
  book->SetSelection(static_cast<size_t>(page));
  PumpEvents();
}

ModalDialogRecorder::ModalDialogRecorder(Responder responder) : m_responder(std::move(responder)) { Register(); }

ModalDialogRecorder::~ModalDialogRecorder() { Unregister(); }

int ModalDialogRecorder::Enter(wxDialog* dialog) {
  Shown shown;
  shown.className = dialog->GetClassInfo() ? std::string(wxString(dialog->GetClassInfo()->GetClassName()).utf8_str()) : "";
  shown.title = std::string(dialog->GetTitle().utf8_str());
  // Other dialogs leave the message empty, and Messages() passes over them.
  if (auto* message = dynamic_cast<wxMessageDialogBase*>(dialog))
    shown.message = std::string(message->GetMessage().utf8_str());
  m_shown.push_back(shown);
  // An answer other than wxID_NONE keeps wx from showing the dialog and becomes the result of
  // ShowModal; a responder that returns wxID_NONE lets the dialog appear.
  return m_responder ? m_responder(dialog) : wxID_OK;
}

void ModalDialogRecorder::Exit(wxDialog*) {}

}  // namespace testkit
