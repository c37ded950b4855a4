/*
 * Converts between numbers and field text through wxNumberFormatter, in both directions.
 */
#include "UserInterface/UtilityClasses/DecimalFieldText.h"

#include <wx/numformatter.h>

namespace Quorvel {

wxString DecimalFieldText(double value, int decimals) {
  // Style_None also keeps trailing zeros: 2.5 with 3 decimals ends in 500.
  return wxNumberFormatter::ToString(value, decimals, wxNumberFormatter::Style_None);
}

std::optional<double> ReadDecimalField(const wxString& text) {
  double value = 0;
  if (!wxNumberFormatter::FromString(text, &value)) return std::nullopt;
  return value;
}

}  // namespace Quorvel
