// A program that installs the crash handling and then crashes. Modal dialogs
// are played by a user who clicks OK (or Cancel, with the argument
// "cancel"); what they showed goes to standard output:
//   PREVIEW <title>, FILE <name> for each file offered, MESSAGE <text>.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <csignal>
#include <cstdio>
#include <memory>

#include "AppMain/QVDebugReport.h"

namespace {

void Print(const wxString& line) {
  std::printf("%s\n", static_cast<const char*>(line.utf8_str()));
  std::fflush(stdout);
}

void PrintOfferedFiles(wxWindow* window) {
  if (auto* files = dynamic_cast<wxCheckListBox*>(window))
    for (unsigned i = 0; i < files->GetCount(); ++i) Print("FILE " + files->GetString(i));
  for (wxWindow* child : window->GetChildren()) PrintOfferedFiles(child);
}

// Dispatches what the dialog's loop has pending, for a while.
void Pump(int milliseconds) {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  for (int waited = 0; waited < milliseconds; waited += 10) {
    while (loop && loop->Pending()) loop->Dispatch();
    wxMilliSleep(10);
  }
}

// A click through the X server on the button, once it shows.
void ClickWhenShown(wxWindow* button) {
  for (int waited = 0; waited < 10000 && !button->IsShownOnScreen(); waited += 20) Pump(20);
  Pump(100);
  wxUIActionSimulator mouse;
  mouse.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
  Pump(50);
  mouse.MouseClick();
}

class PlayingUser : public wxModalDialogHook {
 public:
  explicit PlayingUser(int answer) : m_answer(answer) { Register(); }

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* message = dynamic_cast<wxMessageDialogBase*>(dialog)) {
      Print("MESSAGE " + message->GetMessage());
      return wxID_OK;
    }
    Print("PREVIEW " + dialog->GetTitle());
    // Press the button once the dialog is up, as a user would.
    const int answer = m_answer;
    dialog->CallAfter([dialog, answer] {
      PrintOfferedFiles(dialog);
      ClickWhenShown(dialog->FindWindow(answer));
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  int m_answer;
};

class CrashingApp : public wxApp {
 public:
  bool OnInit() override {
    SetAppName("Ambrix");
    wxHandleFatalExceptions(true);
    m_user = std::make_unique<PlayingUser>(argc > 1 && wxString(argv[1]) == "cancel" ? wxID_CANCEL : wxID_OK);
    CallAfter([] { std::raise(SIGSEGV); });
    return true;
  }
  void OnFatalException() override {
    Quorvel::GenerateCrashReport(wxDebugReport::Context_Exception, "crashreports@quorvel.invalid");
  }

 private:
  std::unique_ptr<PlayingUser> m_user;
};

}  // namespace

wxIMPLEMENT_APP(CrashingApp);
