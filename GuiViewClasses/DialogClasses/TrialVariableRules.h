#pragma once
// What the trial-variable editor reads from its controls and writes back,
// kept apart from the windows: the time-limit text and the level-selection
// scope codes of each order.
#include <wx/string.h>

#include <optional>
#include <vector>

namespace Quorvel {

// The whole-number levels of a time-limit variable as typed: pieces split at
// the separator and at line breaks, blanks around a piece ignored, empty
// pieces skipped. Every other piece must be a base-10 signed 32-bit number
// with an optional "+" or "-".
struct IntegerLevelsReading {
  std::vector<int> values;
  // The first piece that is not such a number (as typed, without its blanks);
  // empty when every piece reads.
  wxString refusedPiece;
  bool Accepted() const { return refusedPiece.empty(); }
};
IntegerLevelsReading ReadIntegerLevels(const wxString& text, wxUniChar separator = ',');

// One signed 32-bit number, the whole text: an optional "+" or "-", then
// ASCII digits only. `value` is set only on success.
bool ReadWholeSigned32(const wxString& text, int* value);

// The scope codes the level-selection panels load and save.
namespace LevelSelectionScopes {

// Sequential and random without replacement: the scope choice's entries
// "A new group", "Each experiment", "Each block", "Each trial".
constexpr int kEachTrialIndex = 3;
// Random without replacement: "Each trial", randomised again when the trial
// is repeated due to feedback.
constexpr int kEachTrialAgainOnFeedback = 4;

// The scope choice's entry for a stored scope; none for a code the choice
// has no entry for.
std::optional<int> SequentialChoiceIndex(int scope);
std::optional<int> RandNoReplChoiceIndex(int scope);
// Whether the feedback-repeat choice applies, and whether it shows
// "Randomize again", for a stored scope.
bool RandNoReplFeedbackApplies(int scope);
bool RandNoReplRandomizesAgain(int scope);
// The scope saved from the scope choice's entry and the feedback-repeat
// choice (which counts only for "Each trial").
int RandNoReplScopeToSave(int choiceIndex, bool randomizeAgain);

// Random with replacement and manual: "For each experiment run" (true) or
// "Once per group of participants" (false) for a stored scope; none for a
// code of neither.
std::optional<bool> PerRunFromScope(int scope);
int ScopeOfPerRun(bool perRun);

}  // namespace LevelSelectionScopes
}  // namespace Quorvel
