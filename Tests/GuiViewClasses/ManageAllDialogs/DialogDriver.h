#pragma once
// Answers the modal dialogs that a managing dialog opens: element editors
// get a name typed and OK (or Cancel) clicked from inside their loop, text
// entries the next queued text, message boxes a fixed answer.
#include "GuiViewClasses/DialogClasses/EditorTestSupport.h"
#include "Kit/LogRecorder.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"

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
            if (!name.empty()) testkit::TypeInto(editortest::NameField(dialog), name);
            editortest::Press(dialog->FindWindow(answer));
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

// Clicks the dialog's button of the id through the X server.
inline void Press(wxWindow* dialog, int id) {
  ASSERT_NE(dialog, nullptr);
  editortest::Press(dialog->FindWindow(id));
}

// The item of a drop-down button's menu, as the button reports the choice.
inline void Choose(wxWindow* dialog, int dropdownId, int itemId) {
  ASSERT_NE(dialog, nullptr);
  wxCommandEvent chosen(wxEVT_BUTTON, dropdownId);
  chosen.SetInt(itemId);
  chosen.SetEventObject(dialog->FindWindow(dropdownId));
  dialog->GetEventHandler()->ProcessEvent(chosen);
}

}  // namespace managetest
