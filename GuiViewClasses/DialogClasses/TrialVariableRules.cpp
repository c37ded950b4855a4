/*
 * Turns typed text into numbers, and level-selection scope codes into control states and back,
 * without touching a window. ReadIntegerLevels cuts the text into pieces and passes each to
 * ReadWholeSigned32, so both accept the same number format. The scope functions keep no state, and
 * random without replacement extends the sequential mapping by one code.
 */
#include "GuiViewClasses/DialogClasses/TrialVariableRules.h"

#include <climits>

namespace Quorvel {

namespace {

bool IsBlank(wxUniChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

wxString WithoutBlanksAtEnds(const wxString& text) {
  size_t first = 0, last = text.length();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace

bool ReadWholeSigned32(const wxString& text, int* value) {
  const bool negative = text.StartsWith("-");
  const size_t firstDigit = (negative || text.StartsWith("+")) ? 1 : 0;
  if (text.length() == firstDigit) return false;
  long long magnitude = 0;
  for (size_t i = firstDigit; i < text.length(); ++i) {
    const wxUniChar c = text[i];
    if (c < '0' || c > '9') return false;
    // At most 2147483648 survives the check below, so multiplying by 10 cannot overflow long long.
    // "-2147483648" passes here and at the final range test; "2147483648" passes here but is
    // refused there.
    magnitude = magnitude * 10 + (c.GetValue() - '0');
    // Past every 32-bit value: no need to read further digits.
    if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
  }
  const long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue < INT_MIN || signedValue > INT_MAX) return false;
  *value = static_cast<int>(signedValue);
  return true;
}

IntegerLevelsReading ReadIntegerLevels(const wxString& text, wxUniChar separator) {
  IntegerLevelsReading reading;
  wxString piece;
  auto takePiece = [&] {
    const wxString trimmed = WithoutBlanksAtEnds(piece);
    piece.clear();
    // Once a piece is refused, later ones are ignored, so the first stays reported: "1,,x,2" reads
    // 1, skips the blank piece, refuses x and returns no values.
    if (trimmed.empty() || !reading.Accepted()) return;
    int value = 0;
    if (ReadWholeSigned32(trimmed, &value))
      reading.values.push_back(value);
    else
      reading.refusedPiece = trimmed;
  };
  for (const wxUniChar c : text) {
    if (c == separator || c == '\n' || c == '\r')
      takePiece();
    else
      piece += c;
  }
  // The last piece has no separator after it, so it is taken here.
  takePiece();
  if (!reading.Accepted()) reading.values.clear();
  return reading;
}

namespace LevelSelectionScopes {

std::optional<int> SequentialChoiceIndex(int scope) {
  if (scope < 0 || scope > kEachTrialIndex) return std::nullopt;
  return scope;
}

std::optional<int> RandNoReplChoiceIndex(int scope) {
  // Code 4 has no entry of its own and shares entry 3 with "Each trial"; the feedback-repeat
  // choice tells them apart.
  if (scope == kEachTrialAgainOnFeedback) return kEachTrialIndex;
  return SequentialChoiceIndex(scope);
}

bool RandNoReplFeedbackApplies(int scope) { return scope == kEachTrialIndex || scope == kEachTrialAgainOnFeedback; }

bool RandNoReplRandomizesAgain(int scope) { return scope == kEachTrialAgainOnFeedback; }

int RandNoReplScopeToSave(int choiceIndex, bool randomizeAgain) {
  // (3, true) gives 4, (3, false) gives 3, and (1, true) stays 1.
  return choiceIndex == kEachTrialIndex && randomizeAgain ? kEachTrialAgainOnFeedback : choiceIndex;
}

std::optional<bool> PerRunFromScope(int scope) {
  if (scope == 0) return false;
  if (scope >= 1 && scope <= kEachTrialAgainOnFeedback) return true;
  return std::nullopt;
}

int ScopeOfPerRun(bool perRun) { return perRun ? 1 : 0; }

}  // namespace LevelSelectionScopes
}  // namespace Quorvel
