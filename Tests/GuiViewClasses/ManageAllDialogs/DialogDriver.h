#pragma once
// Answers the modal dialogs that a managing dialog opens: element editors
// get a name typed and OK (or Cancel) pressed from inside their loop, text
// entries the next queued text, message boxes a fixed answer.
#include "Kit/LogRecorder.h"
#include "Kit/GuiTestSupport.h"

#include "AppMain/XrcResources.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <deque>
#include <string>
#include <vector>

namespace managetest {

class DialogDriver : public testkit::ModalDialogRecorder {
 public:
  DialogDriver()
      : ModalDialogRecorder([this](wxDialog* dialog) {
          if (dynamic_cast<wxMessageDialogBase*>(dialog)) return messageAnswer;
          if (auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog)) {
            ++textEntries;
            if (entries.empty()) return static_cast<int>(wxID_CANCEL);
            entry->SetValue(entries.front());
            entries.pop_front();
            return static_cast<int>(wxID_OK);
          }
          ++editors;
          const wxString name = editorNames.empty() ? wxString() : editorNames.front();
          if (!editorNames.empty()) editorNames.pop_front();
          const int answer = editorAnswer;
          dialog->CallAfter([dialog, name, answer] {
            if (auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("text_name", dialog)))
              if (!name.empty()) field->SetValue(name);
            wxCommandEvent press(wxEVT_BUTTON, answer);
            dialog->GetEventHandler()->ProcessEvent(press);
            // An editor that refused to close must not hang the test.
            if (dialog->IsModal()) dialog->EndModal(wxID_ABORT);
          });
          return static_cast<int>(wxID_NONE);
        }) {
    InitXrcResources();
  }

  int messageAnswer = wxID_YES;
  int editorAnswer = wxID_OK;
  std::deque<wxString> editorNames;
  std::deque<wxString> entries;
  int editors = 0;
  int textEntries = 0;

};

inline void Press(wxWindow* window, int id, int integer = 0) {
  ASSERT_NE(window, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetInt(integer);
  click.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(click);
}

}  // namespace managetest
