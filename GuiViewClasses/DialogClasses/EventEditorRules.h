#pragma once
// The event editor's rules that need no window: the end options, the time
// limit's label and value, and the label of the correct-response pool.
#include <wx/string.h>

namespace Quorvel {

// The four options that end an event, as the Input page shows them.
struct EndOptions {
  bool immediately = false;
  bool anyResponse = false;
  bool correctResponse = false;
  bool timeLimit = false;

  bool AnyTicked() const { return immediately || anyResponse || correctResponse || timeLimit; }
};

// Which box the user clicked.
enum class EndOption { Immediately, AnyResponse, CorrectResponse, TimeLimit };

// The options after the user clicked `clicked` to its new state in
// `options`: false when that would leave none ticked (the click is then
// undone in `options`). A newly ticked box unticks those it excludes:
// "immediately" every other, either response option the other response
// option and "immediately", the time limit "immediately".
bool ApplyEndOptionClick(EndOptions& options, EndOption clicked);

// The label of the time-limit box for the ticked response options.
wxString TimeLimitLabel(const EndOptions& options);

// The fixed limit in milliseconds that a typed text gives: the whole number
// it begins with (after blanks, with a sign), never below 0 and at most the
// largest 32-bit number; 0 when it begins with no number.
int ParseFixedTimeLimitMs(const wxString& text);

// "For the following ... :" for the items of a list of that plug-in.
wxString PoolLabelForListItems(int plugInId);

}  // namespace Quorvel
