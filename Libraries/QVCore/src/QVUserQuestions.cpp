/*
 * Passes the library's questions and notices to the one installed answerer, or to the wx log when
 * there is none.
 */
#include "QVUserQuestions.h"

#include <wx/log.h>

namespace Quorvel {

namespace {
IUserQuestions* g_answerer = nullptr;
}  // namespace

// The answerer is only pointed to, not owned; the returned previous one lets a caller restore it.
IUserQuestions* InstallUserQuestions(IUserQuestions* answerer) {
  IUserQuestions* previous = g_answerer;
  g_answerer = answerer;
  return previous;
}

bool AskUserYesNo(const wxString& question, const wxString& caption, wxWindow* parent) {
  if (!g_answerer) {
    wxLogMessage("%s: %s (no one to ask; taken as no)", caption, question);
    return false;
  }
  return g_answerer->AskYesNo(question, caption, parent);
}

void TellUser(const wxString& notice, const wxString& caption) {
  if (!g_answerer) {
    wxLogMessage("%s: %s", caption, notice);
    return;
  }
  g_answerer->Tell(notice, caption);
}

}  // namespace Quorvel
