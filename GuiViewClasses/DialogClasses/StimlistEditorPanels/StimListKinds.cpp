/*
 * Keeps one fixed table that ties a list's plug-in id to the editor's title prefix and item page,
 * finds rows by id and translates prefixes on request.
 */
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/StimListKinds.h"

#include <wx/intl.h>

#include <algorithm>

namespace Quorvel {

const std::vector<StimListKind>& EditableStimListKinds() {
  // Built once, on the first call, and never changed, so the row pointers that
  // FindEditableStimListKind returns stay valid.
  static const std::vector<StimListKind> kinds{
      {300, wxTRANSLATE("Picture "), kFileItemPage, false},
      {311, wxTRANSLATE("Audio "), kFileItemPage, false},
      {320, wxTRANSLATE("Movie "), kFileItemPage, false},
      {330, wxTRANSLATE("Text "), kTextItemPage, true},
      {1000, wxTRANSLATE("Digital Output "), kDigitalOutputItemPage, true},
      {340, wxTRANSLATE("SPR and RSVP "), kSprRsvpItemPage, true},
      {341, wxTRANSLATE("SPR and RSVP "), kSprRsvpItemPage, true},
  };
  return kinds;
}

const StimListKind* FindEditableStimListKind(int kind) {
  const std::vector<StimListKind>& kinds = EditableStimListKinds();
  const auto found = std::find_if(kinds.begin(), kinds.end(), [kind](const StimListKind& k) { return k.kind == kind; });
  return found == kinds.end() ? nullptr : &*found;
}

// The table's wxTRANSLATE only marks the text for translation; the lookup happens here, in the
// language then active.
wxString StimListTitlePrefix(const StimListKind& kind) { return wxGetTranslation(kind.titlePrefix); }

}  // namespace Quorvel
