#pragma once
// The look that rule rows, their value pages and the frames around the rows
// share.
#include <wx/colour.h>
#include <wx/hyperlink.h>

inline const wxColour kRuleRowBackground(230, 239, 247);
inline const wxColour kRuleRowFrame(200, 200, 200);
inline const wxColour kRuleRowHintGrey(80, 80, 80);

// A rule link stays pure blue, visited or hovered alike.
inline void ColourRuleLink(wxHyperlinkCtrl* link) {
  const wxColour blue(0, 0, 255);
  link->SetNormalColour(blue);
  link->SetVisitedColour(blue);
  link->SetHoverColour(blue);
}
