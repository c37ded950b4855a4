/*
 * An editor constructs the panel with its type name and mode, fills it with SetNameAndNote and
 * hands in getters for the columns it wants. On saving it reads the name from the name field and
 * calls the transfer overload for its element.
 */
#pragma once
// The strip across the top of the block, trial and event editors: the name
// field with its label, the note (shown, added or edited through two links
// and a note sheet) and the at-a-glance panel.
#include "GuiViewClasses/MiscGui/AtAGlancePanel.h"

#include <wx/panel.h>

class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxStaticText;
class wxTextCtrl;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {
class Interface_MasterQVObjectEditor;
class QVBlock;
class QVEvent;
class QVTrial;
}  // namespace Quorvel

class BTEDlgHeadingPanelWithNote : public wxPanel {
 public:
  enum {
    ID_NAME_LABEL = 10023,
    ID_NAME_FIELD = 10027,
    ID_AT_A_GLANCE = 10028,
    ID_NOTE_LINK_BOOK = 10034,
    ID_NOTE_LINK_EMPTY_PAGE = 10035,
    ID_NOTE_LINK_PAGE = 10036,
    ID_NOTE_LINK = 10037,
    ID_NOTE_TEXT_BOOK = 10038,
    ID_ADD_NOTE_PAGE = 10034,
    ID_NOTE_TEXT_PAGE = 10036,
    ID_ADD_NOTE_LINK = 10041,
    ID_NOTE_TEXT = 10044,
  };

  // Creates neither window nor controls, as wx dynamic creation expects of a default constructor;
  // the setters and transfer methods must not be called in that state.
  BTEDlgHeadingPanelWithNote();
  // The editor may be null, in which case the note links do nothing.
  BTEDlgHeadingPanelWithNote(const wxString& elementTypeName, int atAGlanceMode, wxWindow* parent,
                             Quorvel::Interface_MasterQVObjectEditor* editor, wxWindowID id,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxTAB_TRAVERSAL | wxBORDER_NONE);

  void SetNameAndNote(const wxString& name, const wxString& note);
  void TransferNoteToElement(Quorvel::QVBlock* block);
  void TransferNoteToElement(Quorvel::QVEvent* event);
  void TransferNoteToElement(Quorvel::QVTrial* trial);

  void SetRandomizationGetter(const AtAGlancePanel::StateGetter& getter);
  void SetLoopingGetter(const AtAGlancePanel::StateGetter& getter);
  void SetTagsGetter(const AtAGlancePanel::StateGetter& getter);
  void SetChildCountGetter(const AtAGlancePanel::CountGetter& getter, int childrenAreTrials);
  void SetRulesCountGetter(const AtAGlancePanel::CountGetter& getter);

  wxTextCtrl* GetNameField() const { return m_nameField; }
  // Returns a reference to the live member, so its content changes when the note sheet completes;
  // copy it to keep an old value.
  const wxString& GetNote() const { return m_note; }

  wxBitmap GetBitmapResource(const wxString& name);
  wxIcon GetIconResource(const wxString& name);

 private:
  void CreateControls();
  void UpdateNoteBooks();
  void OnNoteLinkClicked(wxHyperlinkEvent& event);
  void OnNoteSheetCompleted();

  // This and the mode are read only while the controls are built; changing them later has no
  // effect.
  wxString m_elementTypeName;
  int m_atAGlanceMode = 0;
  // Its emptiness decides which page both books show, so call UpdateNoteBooks after changing it.
  wxString m_note;
  // Not owned; it is asked at every link click whether the experiment is locked, so it has to
  // outlive the panel.
  Quorvel::Interface_MasterQVObjectEditor* m_editor = nullptr;
  wxStaticText* m_nameLabel = nullptr;
  wxTextCtrl* m_nameField = nullptr;
  AtAGlancePanel* m_atAGlance = nullptr;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_noteLinkBook = nullptr;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_noteTextBook = nullptr;
  wxHyperlinkCtrl* m_noteLink = nullptr;
  wxHyperlinkCtrl* m_addNoteLink = nullptr;
  wxTextCtrl* m_noteText = nullptr;

  wxDECLARE_DYNAMIC_CLASS(BTEDlgHeadingPanelWithNote);
  wxDECLARE_EVENT_TABLE();
};
