#pragma once
// The kinds of stimulus list the editor edits. A list's kind is the id of the
// plug-in that presents its items; it decides the editor's title and the
// page that edits the items.
#include <wx/string.h>

#include <vector>

namespace Quorvel {

// The pages of the editor's item book, in book order.
enum StimListItemPage { kFileItemPage = 0, kTextItemPage = 1, kDigitalOutputItemPage = 2, kSprRsvpItemPage = 3 };

// The internal list type of lists whose items are typed as text.
constexpr int kInternalTextListType = 2002;

struct StimListKind {
  int kind;
  const char* titlePrefix;  // untranslated, ends in a blank
  StimListItemPage itemPage;
  bool typedAsText;  // a new list is made with the internal text list type first
};

// Picture, audio, movie, text, digital output, SPR and RSVP.
const std::vector<StimListKind>& EditableStimListKinds();
// Null for a kind the editor has no item page for.
const StimListKind* FindEditableStimListKind(int kind);
// The translated prefix that goes before the editor's title.
wxString StimListTitlePrefix(const StimListKind& kind);

}  // namespace Quorvel
