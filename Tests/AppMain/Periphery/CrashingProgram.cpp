// A program that installs the crash handling and then crashes. Modal dialogs
// are played by a user who presses OK (or Cancel, with the argument
// "cancel"); what they showed goes to standard output:
//   PREVIEW <title>, FILE <name> for each file offered, MESSAGE <text>.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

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
      wxWindow* button = dialog->FindWindow(answer);
      wxCommandEvent press(wxEVT_BUTTON, answer);
      press.SetEventObject(button);
      button->ProcessWindowEvent(press);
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
