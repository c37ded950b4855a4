// The model's questions and notices as the toolkit's message boxes. The module
// installs them when the toolkit starts, in every program linked with it.
#include "QVUserQuestions.h"

#include <wx/module.h>
#include <wx/msgdlg.h>

namespace {

class UserQuestionDialogs : public Quorvel::IUserQuestions {
 public:
  bool AskYesNo(const wxString& question, const wxString& caption, wxWindow* parent) override {
    return wxMessageBox(question, caption, wxYES_NO | wxICON_QUESTION, parent) == wxYES;
  }
  void Tell(const wxString& notice, const wxString& caption) override {
    wxMessageBox(notice, caption, wxOK | wxICON_INFORMATION);
  }
};

class UserQuestionDialogsModule : public wxModule {
 public:
  bool OnInit() override {
    m_previous = Quorvel::InstallUserQuestions(&m_dialogs);
    return true;
  }
  void OnExit() override { Quorvel::InstallUserQuestions(m_previous); }

 private:
  UserQuestionDialogs m_dialogs;
  Quorvel::IUserQuestions* m_previous = nullptr;

  wxDECLARE_DYNAMIC_CLASS(UserQuestionDialogsModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(UserQuestionDialogsModule, wxModule);

}  // namespace
