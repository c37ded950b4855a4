#pragma once
// The input-device choice of the two launch dialogs: when the remembered
// devices it offers conflict, and the warning that says so.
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

// The last entry, a remembered set of two or more devices, is selected and
// those devices conflict.
inline bool IsConflictingSetupSelected(const wxChoice* choice, const InputPluginLaunchDialogHelper& source) {
  const int last = static_cast<int>(choice->GetCount()) - 1;
  return source.GetLastKnownSetupCount() >= 2 && last >= 0 && choice->GetSelection() == last &&
         source.HasLastKnownSetupConflict();
}

// The selected entry; with none, `error` is logged and the first is taken.
inline int SelectedDeviceOrFirst(const wxChoice* choice, const wxString& error) {
  const int selection = choice->GetSelection();
  if (selection != wxNOT_FOUND) return selection;
  wxLogError("%s", error);
  return 0;
}

// The warning icon beside the conflict text and its "More Information..."
// link, as the sizer of `page`.
inline wxBoxSizer* AddConflictWarning(wxWindow* page, int linkId, wxStaticText** conflictText) {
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
  texts->Add(new wxHyperlinkCtrl(page, linkId, _("More Information..."), SingleKeyStringsTechNoteAddress()), 0,
             wxALIGN_LEFT | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  return row;
}

}  // namespace Quorvel
