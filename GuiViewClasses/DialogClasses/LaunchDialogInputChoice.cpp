/*
 * Supplies the device choice and the conflict warning as free functions that work on the controls
 * passed in and keep no state of their own. The row order of the choice carries meaning: the
 * conflict test looks at the last row, and the selected row number is what callers get back.
 */
#include "GuiViewClasses/DialogClasses/LaunchDialogInputChoice.h"

#include "GuiViewClasses/MiscGui/InputPluginLaunchDialogHelper.h"
#include "GuiViewClasses/MiscGui/MakerTechNotes.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace Quorvel {

wxChoice* NewInputDeviceChoice(wxWindow* parent, int id) {
  return new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                      "Input Plugin Choice");
}

void FillInputDeviceChoice(wxChoice* choice, const InputPluginLaunchDialogHelper& source) {
  for (const wxString& label : source.GetChoices()) choice->Append(label);
  choice->SetSelection(source.GetInitialSelection());
}

// With three rows, last is 2, and only a selection of 2 can count as a conflict. An empty choice
// gives last = -1, which equals wxNOT_FOUND; the last >= 0 test keeps that from passing as a
// match.
bool IsConflictingSetupSelected(const wxChoice* choice, const InputPluginLaunchDialogHelper& source) {
  const int last = static_cast<int>(choice->GetCount()) - 1;
  return source.GetLastKnownSetupCount() >= 2 && last >= 0 && choice->GetSelection() == last &&
         source.HasLastKnownSetupConflict();
}

int SelectedDeviceOrFirst(const wxChoice* choice, const wxString& error) {
  const int selection = choice->GetSelection();
  if (selection != wxNOT_FOUND) return selection;
  // The message goes through "%s" so that a percent sign in it isn't read as a format code.
  wxLogError("%s", error);
  return 0;
}

// The page takes ownership of the returned row, so callers must not delete it. conflictText must
// not be null, because the new label is written through it. Wrap breaks only the present text; a
// caller that sets another label has to wrap again.
wxBoxSizer* AddConflictWarning(wxWindow* page, int linkId, wxStaticText** conflictText) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  page->SetSizer(row);
  row->Add(new wxStaticBitmap(page, wxID_STATIC, LookupBuiltInArtworkByFileName("icon_warning_std.png"),
                              wxDefaultPosition, wxSize(21, 18), 0),
           0, wxALIGN_TOP | wxALL, 5);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  row->Add(texts, 0, wxALIGN_TOP, 0);
  *conflictText = new wxStaticText(page, wxID_STATIC,
                                   _("These input devices may conflict. You can change settings in Participant Input."),
                                   wxDefaultPosition, wxDefaultSize, 0,
                                   "WARNING:  the text on this label IS CHANGED DYNAMICALLY BY CPP CODE");
  (*conflictText)->Wrap(280);
  texts->Add(*conflictText, 0, wxALIGN_LEFT | wxALL, 5);
  texts->Add(new wxHyperlinkCtrl(page, linkId, _("More Information..."), SingleKeyStringsTechNoteAddress()),
             0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  return row;
}

}  // namespace Quorvel
