#pragma once
// The item pages of text, SPR/RSVP and digital-output lists: the items as
// lines of one text control, with a button that imports text files.
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/Interface_StimlistDisplayingPanel.h"

#include <wx/panel.h>

class wxBoxSizer;
class wxStaticText;

namespace Quorvel {

class EditTextBasedList : public wxPanel, public Interface_StimlistDisplayingPanel {
 public:
  static constexpr int kImportButtonId = 10155;

  bool PutItemsInProvidedList(QVStimList* list, bool quiet) override;
  void LoadItemsFromProvidedList(QVStimList* list) override;
  wxTextCtrl* GetTextCtrlIfAny() override { return m_text; }

  virtual void OnImportTextFiles();

  // The editor writes the item count here and lays the row out again.
  wxStaticText* GetItemCountLabel() const { return m_itemCount; }
  wxBoxSizer* GetBottomRowSizer() const { return m_bottomRow; }

 protected:
  EditTextBasedList() = default;
  // Creates the panel and its controls.
  void CreatePage(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                  const wxString& heading, const wxString& hint, int textId);

 private:
  void OnImportButton(wxCommandEvent&) { OnImportTextFiles(); }

  wxTextCtrl* m_text = nullptr;
  wxBoxSizer* m_bottomRow = nullptr;
  wxStaticText* m_itemCount = nullptr;

  wxDECLARE_EVENT_TABLE();
};

// Words or sentences, one a line, or passages separated by lines of ".".
class EditTextStimlist : public EditTextBasedList {
 public:
  static constexpr int kTextId = 10151;
  EditTextStimlist() = default;
  EditTextStimlist(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

 private:
  wxDECLARE_DYNAMIC_CLASS(EditTextStimlist);
  wxDECLARE_EVENT_TABLE();
};

// Passages of self-paced reading and RSVP lists.
class EditSPRStimlist : public EditTextBasedList {
 public:
  static constexpr int kTextId = 10158;
  EditSPRStimlist() = default;
  EditSPRStimlist(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

 private:
  wxDECLARE_DYNAMIC_CLASS(EditSPRStimlist);
  wxDECLARE_EVENT_TABLE();
};

// Ties the items of a text control to the list: the text's items go in,
// reconciled so that items keep their tags, and the list's items come out.
// False, leaving list and control alone, when the text is refused.
bool PutTextIntoStimList(wxTextCtrl* text, QVStimList* list, bool quiet);
void ShowStimListInText(const QVStimList* list, wxTextCtrl* text);

}  // namespace Quorvel
