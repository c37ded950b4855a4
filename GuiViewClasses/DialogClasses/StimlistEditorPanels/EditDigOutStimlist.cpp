#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/EditDigOutStimlist.h"

#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace Quorvel {

static_assert(EditDigOutStimlist::kImportButtonId == 10155,
              "The button id numbering scheme in the stim list dialog was broken.");

namespace {

// Filters the codes as they are typed; whether the lines are codes is the
// conversion's to judge, so the dialog's validation never refuses them.
class TypedCodesValidator : public wxTextValidator {
 public:
  TypedCodesValidator() : wxTextValidator(wxFILTER_NUMERIC | wxFILTER_EXCLUDE_LIST) {
    wxArrayString excluded;
    for (const char* character : {"-", "+", "e", ",", "."}) excluded.Add(character);
    SetExcludes(excluded);
  }
  wxObject* Clone() const override { return new TypedCodesValidator(*this); }
  bool Validate(wxWindow*) override { return true; }
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(EditDigOutStimlist, wxPanel);
wxBEGIN_EVENT_TABLE(EditDigOutStimlist, EditTextBasedList)
wxEND_EVENT_TABLE()

EditDigOutStimlist::EditDigOutStimlist(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                       long style) {
  CreatePage(parent, id, pos, size, style, _("List of Event Codes:"),
             _("Type one event code per line, e.g.:\n\n    7\n    31\n    18\n \nand so forth."), kTextId);
  GetTextCtrlIfAny()->SetValidator(TypedCodesValidator());
}

}  // namespace Quorvel
