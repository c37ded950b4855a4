#pragma once
// Labels that are set again and again (on every idle event, say) change, and
// their rows are laid out, only when the text really differs.
#include <wx/string.h>

class wxSizer;
class wxStaticText;

// The wrap width that means "do not wrap".
constexpr int kNoLabelWrapping = -999;

// When the text differs from the label (case-sensitive): sets it, wraps it
// at the wrap width unless that is kNoLabelWrapping (limiting the label's
// width to it), and lays out the sizer and the second sizer when given.
// Nothing happens when the text is unchanged.
void UpdateStaticTextLabelIfChanged(wxStaticText* label, wxSizer* sizer, wxSizer* secondSizer, const wxString& text,
                                    int wrapWidth);
