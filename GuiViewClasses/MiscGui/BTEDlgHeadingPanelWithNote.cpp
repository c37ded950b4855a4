/*
 * Builds the heading strip as a two-column grid, with the name label and field in the first row
 * and the note in the second. Two books with matching pages show either an "Add Note..." link or a
 * "Note:" link beside the text, depending on whether m_note is empty. A click on either link opens
 * the note sheet on m_note; when the sheet completes, the text is trimmed, copied to the display
 * and the pages are chosen again. The getters go straight to the at-a-glance panel, and the note
 * reaches the element only when a transfer method is called.
 */
#include "GuiViewClasses/MiscGui/BTEDlgHeadingPanelWithNote.h"

#include "GuiViewClasses/DialogClasses/Interface_MasterQVObjectEditor.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"
#include "UserInterface/CustomizedButtonControls/WindowModalSheets.h"

#include "QVBlock.h"
#include "QVEvent.h"
#include "QVTrial.h"

#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

wxIMPLEMENT_DYNAMIC_CLASS(BTEDlgHeadingPanelWithNote, wxPanel);

wxBEGIN_EVENT_TABLE(BTEDlgHeadingPanelWithNote, wxPanel)
  EVT_HYPERLINK(BTEDlgHeadingPanelWithNote::ID_NOTE_LINK, BTEDlgHeadingPanelWithNote::OnNoteLinkClicked)
  EVT_HYPERLINK(BTEDlgHeadingPanelWithNote::ID_ADD_NOTE_LINK, BTEDlgHeadingPanelWithNote::OnNoteLinkClicked)
wxEND_EVENT_TABLE()

namespace {

// Each page gets its vertical sizer here because the callers add their content through GetSizer().
wxPanel* NewPage(wxWindow* book, int id) {
  auto* page = new wxPanel(book, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  page->SetSizer(new wxBoxSizer(wxVERTICAL));
  return page;
}

// Equal normal, visited and hover colours keep the link looking the same after a click. The click
// handler does not skip the event, so wx does not go on to launch a browser.
wxHyperlinkCtrl* NewLink(wxWindow* parent, int id, const wxString& label) {
  auto* link = new wxHyperlinkCtrl(parent, id, label, wxString());
  const wxColour blue(0, 0, 255);
  link->SetNormalColour(blue);
  link->SetVisitedColour(blue);
  link->SetHoverColour(blue);
  return link;
}

}  // namespace

BTEDlgHeadingPanelWithNote::BTEDlgHeadingPanelWithNote() = default;

BTEDlgHeadingPanelWithNote::BTEDlgHeadingPanelWithNote(const wxString& elementTypeName, int atAGlanceMode,
                                                       wxWindow* parent,
                                                       Quorvel::Interface_MasterQVObjectEditor* editor,
                                                       wxWindowID id, const wxPoint& pos, const wxSize& size,
                                                       long style)
    : m_elementTypeName(elementTypeName), m_atAGlanceMode(atAGlanceMode), m_editor(editor) {
  // The initialiser list has already stored the type name and the mode, which CreateControls
  // reads.
  wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
  CreateControls();
  GetSizer()->Fit(this);
}

wxBitmap BTEDlgHeadingPanelWithNote::GetBitmapResource(const wxString& name) {
  return LookupBuiltInArtworkByFileName(name);
}

wxIcon BTEDlgHeadingPanelWithNote::GetIconResource(const wxString&) { return wxNullIcon; }

void BTEDlgHeadingPanelWithNote::CreateControls() {
  auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
  // Only the second column grows, so extra width goes to the name row and the note text, not to
  // the labels.
  grid->AddGrowableCol(1);
  SetSizer(grid);

  m_nameLabel = new wxStaticText(this, ID_NAME_LABEL, _("Block Name:"));
  grid->Add(m_nameLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  grid->Add(nameRow, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
  m_nameField = new wxTextCtrl(this, ID_NAME_FIELD, wxString());
  // The field has proportion 3 and the spacer after it 1, so of 400 pixels shared between them the
  // field gets about 300.
  nameRow->Add(m_nameField, 3, wxALIGN_CENTER_VERTICAL, 0);
  nameRow->Add(30, 4, 1, wxALL, 5);
  m_atAGlance = new AtAGlancePanel(m_atAGlanceMode, this, ID_AT_A_GLANCE, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL);
  nameRow->Add(m_atAGlance, 0, wxALIGN_CENTER_VERTICAL, 0);

  m_noteLinkBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, ID_NOTE_LINK_BOOK, wxDefaultPosition,
                                                                wxDefaultSize, 0);
  grid->Add(m_noteLinkBook, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  // Page 0 stands for no note and page 1 for a note in both books. UpdateNoteBooks selects by this
  // index, so the order of the AddPage calls must stay the same in both.
  m_noteLinkBook->AddPage(NewPage(m_noteLinkBook, ID_NOTE_LINK_EMPTY_PAGE), "0", false);
  wxPanel* linkPage = NewPage(m_noteLinkBook, ID_NOTE_LINK_PAGE);
  m_noteLink = NewLink(linkPage, ID_NOTE_LINK, _("Note:"));
  linkPage->GetSizer()->Add(m_noteLink, 0, wxALIGN_RIGHT, 0);
  m_noteLinkBook->AddPage(linkPage, "1", false);

  m_noteTextBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, ID_NOTE_TEXT_BOOK);
  grid->Add(m_noteTextBook, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  wxPanel* addPage = NewPage(m_noteTextBook, ID_ADD_NOTE_PAGE);
  m_addNoteLink = NewLink(addPage, ID_ADD_NOTE_LINK, _("Add Note..."));
  addPage->GetSizer()->Add(m_addNoteLink, 0, 0, 0);
  m_noteTextBook->AddPage(addPage, "0", false);
  wxPanel* textPage = NewPage(m_noteTextBook, ID_NOTE_TEXT_PAGE);
  m_noteText = new wxTextCtrl(textPage, ID_NOTE_TEXT, wxString(), wxDefaultPosition, wxSize(-1, 45),
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP | wxBORDER_SIMPLE);
  m_noteText->SetForegroundColour(wxColour(80, 80, 80));
  m_noteText->SetBackgroundColour(wxColour(255, 255, 239));
  // The text is display only; changes come in through the note sheet or SetNameAndNote.
  m_noteText->Disable();
  textPage->GetSizer()->Add(m_noteText, 0, wxEXPAND, 0);
  m_noteTextBook->AddPage(textPage, "1", false);

  // Replaces the initial label text: a type name of "Trial" gives "Trial Name:".
  m_nameLabel->SetLabel(wxString::Format("%s Name:", m_elementTypeName));
  // Has to come after both books have their pages, since it selects one in each.
  UpdateNoteBooks();
}

void BTEDlgHeadingPanelWithNote::UpdateNoteBooks() {
  const size_t page = m_note.empty() ? 0 : 1;
  m_noteLinkBook->SetSelection(page);
  m_noteTextBook->SetSelection(page);
  Layout();
}

// Sets m_note and the text control together, as the page choice reads the first and the transfer
// methods the second. SetValue sends a text event, so a handler bound to the name field also runs
// for this initial fill.
void BTEDlgHeadingPanelWithNote::SetNameAndNote(const wxString& name, const wxString& note) {
  m_nameField->SetValue(name);
  m_noteText->SetValue(note);
  m_note = note;
  m_nameField->SetFocus();
  UpdateNoteBooks();
}

// This and the two overloads below write only the note, taken from the text control; the name is
// left to the caller. The element must not be null.
void BTEDlgHeadingPanelWithNote::TransferNoteToElement(Quorvel::QVBlock* block) { block->SetNotes(m_noteText->GetValue()); }

void BTEDlgHeadingPanelWithNote::TransferNoteToElement(Quorvel::QVEvent* event) { event->SetNotes(m_noteText->GetValue()); }

void BTEDlgHeadingPanelWithNote::TransferNoteToElement(Quorvel::QVTrial* trial) { trial->SetNotes(m_noteText->GetValue()); }

void BTEDlgHeadingPanelWithNote::SetRandomizationGetter(const AtAGlancePanel::StateGetter& getter) {
  m_atAGlance->SetRandomizationGetter(getter);
}

void BTEDlgHeadingPanelWithNote::SetLoopingGetter(const AtAGlancePanel::StateGetter& getter) {
  m_atAGlance->SetLoopingGetter(getter);
}

void BTEDlgHeadingPanelWithNote::SetTagsGetter(const AtAGlancePanel::StateGetter& getter) {
  m_atAGlance->SetTagsGetter(getter);
}

void BTEDlgHeadingPanelWithNote::SetChildCountGetter(const AtAGlancePanel::CountGetter& getter,
                                                     int childrenAreTrials) {
  m_atAGlance->SetChildCountGetter(getter, childrenAreTrials);
}

void BTEDlgHeadingPanelWithNote::SetRulesCountGetter(const AtAGlancePanel::CountGetter& getter) {
  m_atAGlance->SetRulesCountGetter(getter);
}

void BTEDlgHeadingPanelWithNote::OnNoteLinkClicked(wxHyperlinkEvent&) {
  // Without an editor nothing says whether the note may change.
  if (!m_editor || m_editor->IsExperimentLocked()) return;
  // The sheet reports back through a callback that may run later. The weak reference turns null
  // when the panel is destroyed, and the callback then does nothing.
  wxWeakRef<BTEDlgHeadingPanelWithNote> self(this);
  ShowNoteModalSheet(wxGetTopLevelParent(this), &m_note, [self] {
    if (self) self->OnNoteSheetCompleted();
  });
}

void BTEDlgHeadingPanelWithNote::OnNoteSheetCompleted() {
  // Trimming comes first because the page choice tests for emptiness: a note of only spaces or
  // line breaks becomes empty and brings back the "Add Note..." link. Leading blanks of other
  // notes stay.
  m_note.Trim(true);
  m_noteText->SetValue(m_note);
  UpdateNoteBooks();
}
