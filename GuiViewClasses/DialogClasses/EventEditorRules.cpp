/*
 * Decides how the event editor's end options exclude one another and turns typed text and plug-in
 * ids into a time limit and labels. The functions work on values passed in and keep no state, so
 * the editor can call them after any change.
 */
#include "GuiViewClasses/DialogClasses/EventEditorRules.h"

#include <wx/intl.h>

#include <climits>

namespace Quorvel {

// Expects the clicked box to be in its new state already. With "immediately" on, ticking the time
// limit clears "immediately"; ticking "any response" after that keeps the time limit, since the
// two may stand together.
bool ApplyEndOptionClick(EndOptions& options, EndOption clicked) {
  bool* box = nullptr;
  switch (clicked) {
    case EndOption::Immediately: box = &options.immediately; break;
    case EndOption::AnyResponse: box = &options.anyResponse; break;
    case EndOption::CorrectResponse: box = &options.correctResponse; break;
    case EndOption::TimeLimit: box = &options.timeLimit; break;
  }
  if (!options.AnyTicked()) {
    *box = true;
    return false;
  }
  // Unticking a box never affects the others, as long as one is still ticked.
  if (!*box) return true;
  switch (clicked) {
    case EndOption::Immediately:
      options.anyResponse = options.correctResponse = options.timeLimit = false;
      break;
    case EndOption::AnyResponse:
      options.immediately = options.correctResponse = false;
      break;
    case EndOption::CorrectResponse:
      options.immediately = options.anyResponse = false;
      break;
    case EndOption::TimeLimit:
      options.immediately = false;
      break;
  }
  return true;
}

wxString TimeLimitLabel(const EndOptions& options) {
  if (!options.anyResponse && !options.correctResponse) return _("Only after a time limit. The time limit is:");
  return _("...or a time limit, whichever happens first. The time limit is:");
}

int ParseFixedTimeLimitMs(const wxString& text) {
  size_t position = 0;
  while (position < text.length() && (text[position] == ' ' || text[position] == '\t')) ++position;
  bool negative = false;
  if (position < text.length() && (text[position] == '-' || text[position] == '+'))
    negative = text[position++] == '-';
  long long value = 0;
  bool digits = false;
  for (; position < text.length() && text[position] >= '0' && text[position] <= '9'; ++position) {
    digits = true;
    // Stops growing once past INT_MAX, so a long run of digits cannot overflow; the loop still
    // runs to the end of the digits. "12.5" gives 12, and "99999999999" gives INT_MAX.
    if (value <= INT_MAX) value = value * 10 + (text[position] - '0');
  }
  // A limit below zero means nothing to the engine.
  if (!digits || negative) return 0;
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

wxString PoolLabelForListItems(int plugInId) {
  switch (plugInId) {
    case 330: return _("For the following text item(s):");
    case 310: return _("For the following sound file(s):");
    case 311: return _("For the following audio file(s):");
    case 320: return _("For the following movie file(s):");
    // Any other id gets the picture wording.
    default: return _("For the following picture file(s):");
  }
}

}  // namespace Quorvel
