#include "UserInterface/UtilityClasses/UpdateStaticTextLabelIfChanged.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

void UpdateStaticTextLabelIfChanged(wxStaticText* label, wxSizer* sizer, wxSizer* secondSizer, const wxString& text,
                                    int wrapWidth) {
  if (!label || label->GetLabel() == text) return;
  label->SetLabel(text);
  if (wrapWidth != kNoLabelWrapping) {
    label->SetMaxSize(wxSize(wrapWidth, -1));
    label->Wrap(wrapWidth);
  }
  if (sizer) sizer->Layout();
  if (secondSizer) secondSizer->Layout();
}
