/*
 * Answers two yes-or-no questions about typed text, whether a name is still free and whether a
 * number fits in 32 bits, and changes nothing.
 */
#include "GuiViewClasses/DialogClasses/ValueDialogRules.h"

#include <climits>

namespace Quorvel {

bool IsFreeValueName(const wxString& name, const wxStringList& takenNames) {
  if (name.empty()) return false;
  for (wxStringList::compatibility_iterator node = takenNames.GetFirst(); node; node = node->GetNext())
    if (name == wxString(node->GetData())) return false;
  return true;
}

bool ReadsAsSigned32(const wxString& text) {
  const size_t firstDigit = text.StartsWith("-") ? 1 : 0;
  if (text.length() == firstDigit) return false;
  long long value = 0;
  for (size_t i = firstDigit; i < text.length(); ++i) {
    const wxUniChar c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c.GetValue() - '0');
    // Past every 32-bit value: no need to read further digits.
    if (value > static_cast<long long>(INT_MAX) + 1) return false;
  }
  // The two limits differ by one: "-2147483648" is accepted, while "2147483648" gets through the
  // loop and is refused here.
  return firstDigit ? -value >= INT_MIN : value <= INT_MAX;
}

}  // namespace Quorvel
