#pragma once
#include <wx/string.h>

class wxWindow;

namespace Quorvel {

// How the model puts its questions and notices to the user. The model only
// words them; the program's toolkit installs the answerer when it starts, so
// the model itself opens no window and a host without one can answer itself.
class IUserQuestions {
 public:
  virtual ~IUserQuestions() = default;
  // True for yes.
  virtual bool AskYesNo(const wxString& question, const wxString& caption, wxWindow* parent) = 0;
  virtual void Tell(const wxString& notice, const wxString& caption) = 0;
};

// Installs the answerer for the process and returns the one it replaces;
// null takes it away.
IUserQuestions* InstallUserQuestions(IUserQuestions* answerer);
// With no answerer installed a question is answered no, and a notice logged.
bool AskUserYesNo(const wxString& question, const wxString& caption, wxWindow* parent);
void TellUser(const wxString& notice, const wxString& caption);

}  // namespace Quorvel
