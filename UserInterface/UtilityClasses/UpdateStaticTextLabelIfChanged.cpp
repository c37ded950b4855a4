#include "UserInterface/UtilityClasses/UpdateStaticTextLabelIfChanged.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textwrapper.h>

namespace {

// The label a static text shows once the text is wrapped at the width, the
// lines joined as wxStaticText::Wrap joins them.
class LabelAsWrapped : public wxTextWrapper {
 public:
  LabelAsWrapped(wxWindow* label, const wxString& text, int width) { Wrap(label, text, width); }
  wxString text;

 protected:
  void OnOutputLine(const wxString& line) override { text += line; }
  void OnNewLine() override { text += '\n'; }
};

}  // namespace

void UpdateStaticTextLabelIfChanged(wxStaticText* label, wxSizer* sizer, wxSizer* secondSizer, const wxString& text,
                                    int wrapWidth) {
  if (!label) return;
  const bool wraps = wrapWidth != kNoLabelWrapping;
  // A wrapped label holds the line breaks of its wrapping, not the text given.
  const wxString shown = wraps ? LabelAsWrapped(label, text, wrapWidth).text : text;
  if (label->GetLabel() == shown) return;
  label->SetLabel(text);
  if (wraps) {
    label->SetMaxSize(wxSize(wrapWidth, -1));
    label->Wrap(wrapWidth);
  }
  if (sizer) sizer->Layout();
  if (secondSizer) secondSizer->Layout();
}
