#pragma once
// Answers the modal dialogs that a managing dialog opens: element editors
// get a name typed and OK (or Cancel) clicked from inside their loop, text
// entries the next queued text, message boxes a fixed answer.
#include "GuiViewClasses/DialogClasses/EditorTestSupport.h"
#include "Kit/LogRecorder.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"

#include "GuiViewClasses/DialogClasses/XrcResources.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/menu.h>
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
            testkit::Press(dialog, answer);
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

using testkit::Press;

// Opens the drop-down button's menu with a click and picks the item of the id
// there, through the X server.
inline void Choose(wxWindow* dialog, int dropdownId, int itemId) {
  ASSERT_NE(dialog, nullptr);
  auto* dropdown = dynamic_cast<DropdownButton*>(dialog->FindWindow(dropdownId));
  ASSERT_NE(dropdown, nullptr) << "no drop-down button " << dropdownId;
  wxMenuItem* item = dropdown->FindItemById(itemId);
  ASSERT_NE(item, nullptr) << "no menu item " << itemId;
  testkit::ClickAndPickFromMenu(dropdown->GetBitmapButton(), item->GetItemLabelText());
}

// The pick of the item of the id as the button reports it, for a menu a user
// cannot open (the button is greyed): what the dialog does if a pick comes anyway.
inline void SendMenuPick(wxWindow* dialog, int dropdownId, int itemId) {
  ASSERT_NE(dialog, nullptr);
  wxCommandEvent chosen(wxEVT_BUTTON, dropdownId);
  chosen.SetInt(itemId);
  chosen.SetEventObject(dialog->FindWindow(dropdownId));
  dialog->GetEventHandler()->ProcessEvent(chosen);
}

}  // namespace managetest
