/*
 * Moves stimulus items between a list and one multi-line text control, and lays out the two pages
 * built around that control. Typed text passes through ConvertStimlistText before the list is
 * reconciled with it; on the way back the list's item texts are joined into one string. The page
 * constructors must call CreatePage, because the base class is default constructed without a
 * window. An import replaces the control's text and leaves writing the list to
 * PutItemsInProvidedList.
 */
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/EditTextBasedList.h"

#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimlistTextConversion.h"
#include "UserInterface/UtilityClasses/WindowDestroyerAtScopeExit.h"

#include "QVStimList.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <utility>

namespace Quorvel {

static_assert(EditTextBasedList::kImportButtonId == 10155,
              "The button id numbering scheme in the stim list dialog was broken.");

namespace {

std::vector<wxString> ItemTexts(const QVStimList* list) {
  std::vector<PublicDataSummaryForListItem> summaries;
  list->GuiHelper_GetAllListItems(summaries);
  std::vector<wxString> texts(summaries.size());
  // wxString has no move: swapping spares a copy of every text.
  for (std::size_t i = 0; i < summaries.size(); ++i) texts[i].swap(summaries[i].text);
  return texts;
}

}  // namespace

// The conversion is given the list's plug-in id, not the page's type, so both pages can share this
// path. Refusal is tested before the first change to list or control.
bool PutTextIntoStimList(wxTextCtrl* text, QVStimList* list, bool quiet) {
  const wxString typed = text->GetValue();
  const StimlistTextConversion conversion = ConvertStimlistText(typed, list->GetFilePlugInID(), quiet);
  if (!conversion.accepted) return false;
  list->ReconcileItemsAgainstTexts(conversion.ItemViews());

  // The conversion can hand back text other than what was typed. Writing it only when it differs
  // leaves caret and selection alone when nothing changed.
  if (conversion.shownText != typed) {
    const long insertion = text->GetInsertionPoint();
    // ChangeValue raises no text event, so this write is not taken for typing. The caret returns
    // to its old place, capped at the new end: from 50 in a text that now ends at 42, it goes to
    // 42.
    text->ChangeValue(conversion.shownText);
    text->SetInsertionPoint(std::min(insertion, text->GetLastPosition()));
  }
  return true;
}

// Equal text is not written again, which keeps the caret and selection.
void ShowStimListInText(const QVStimList* list, wxTextCtrl* text) {
  const wxString shown = StimlistItemsToText(ItemTexts(list));
  if (shown != text->GetValue()) text->ChangeValue(shown);
}

// The button is bound once for both pages. OnImportButton calls the virtual OnImportTextFiles, so
// a derived page can replace the import.
wxBEGIN_EVENT_TABLE(EditTextBasedList, wxPanel)
  EVT_BUTTON(EditTextBasedList::kImportButtonId, EditTextBasedList::OnImportButton)
wxEND_EVENT_TABLE()

void EditTextBasedList::CreatePage(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                                   const wxString& heading, const wxString& hint, int textId) {
  // The controls below take this panel as parent, so its window must exist first.
  wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  top->Add(new wxStaticText(this, wxID_STATIC, heading), 0, wxLEFT | wxRIGHT | wxTOP, 5);
  top->Add(5, 4, 0);

  auto* textRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(textRow, 1, wxEXPAND);
  m_text = new wxTextCtrl(this, textId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  textRow->Add(m_text, 1, wxEXPAND | wxALL, 5);
  auto* hintText = new wxStaticText(this, wxID_STATIC, hint);
  hintText->SetForegroundColour(wxColour(96, 96, 96));
  textRow->Add(hintText, 0, wxALL, 5);

  m_bottomRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(m_bottomRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  m_itemCount = new wxStaticText(this, wxID_STATIC, _("_ items"));
  m_bottomRow->Add(m_itemCount, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // This spacer has the row's only non-zero proportion: it takes the spare width and pushes the
  // import button to the right end.
  m_bottomRow->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_bottomRow->Add(new wxButton(this, kImportButtonId, _("Import...")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  top->Fit(this);
}

bool EditTextBasedList::PutItemsInProvidedList(QVStimList* list, bool quiet) {
  return PutTextIntoStimList(m_text, list, quiet);
}

void EditTextBasedList::LoadItemsFromProvidedList(QVStimList* list) { ShowStimListInText(list, m_text); }

void EditTextBasedList::OnImportTextFiles() {
  auto* dialog = new wxFileDialog(this, _("Select One or More Text Files"), wxString(), wxString(),
                                  _("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"),
                                  wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
  // Declared before the first return, so that it covers cancelling and read errors too.
  WindowDestroyerAtScopeExit destroyer(dialog);
  if (dialog->ShowModal() != wxID_OK) return;
  wxArrayString paths;
  dialog->GetPaths(paths);
  const StimlistTextImport import = ReadStimlistTextFiles(paths);
  // A failed read ends the whole import with the control's text unchanged.
  if (!import.ok) {
    wxMessageBox(wxString::Format(_("Can't read file \"%s\"."), import.unreadablePath), _("Import error"),
                 wxOK | wxICON_ERROR, this);
    return;
  }
  // SetValue, unlike ChangeValue, sends a text event, so a watcher of the control learns of the
  // import as it would of typing. The old text is replaced, not extended.
  m_text->SetValue(import.text);
}

wxIMPLEMENT_DYNAMIC_CLASS(EditTextStimlist, wxPanel);
// The table has no entries of its own but chains to EditTextBasedList, where the import button is
// handled.
wxBEGIN_EVENT_TABLE(EditTextStimlist, EditTextBasedList)
wxEND_EVENT_TABLE()

EditTextStimlist::EditTextStimlist(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
  CreatePage(parent, id, pos, size, style, _("List of Words or Sentences:"),
             _("For presenting words or single line sentences, \nplace one list item per line.\n\nYou can also "
               "present longer passages that span \nmore than one line, in which case you need to \nhave a period, "
               "or dot (\".\") on a line by itself to \nseparate the passages."),
             kTextId);
}

wxIMPLEMENT_DYNAMIC_CLASS(EditSPRStimlist, wxPanel);
wxBEGIN_EVENT_TABLE(EditSPRStimlist, EditTextBasedList)
wxEND_EVENT_TABLE()

EditSPRStimlist::EditSPRStimlist(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
  CreatePage(parent, id, pos, size, style, _("List of Words:"),
             _("For presenting passages that span more\nthan one line, you need to have a dot (\".\")\non a line by "
               "itself to separate the passages.\n\nTo separate segments of text, use a\nbackslash (\"\\\"); this "
               "can also be another\ncharacter if you have changed it in the\nEvent Editor."),
             kTextId);
}

}  // namespace Quorvel
