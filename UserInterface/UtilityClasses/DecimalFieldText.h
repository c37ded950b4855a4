#pragma once
// Decimal numbers in text fields, written and read in the user's convention:
// the locale's decimal separator, the one the toolkit's number validators let
// the user type and rewrite a field with. A field written by one and read by
// the other reads back what was written under every locale.
#include <wx/string.h>

#include <optional>

namespace Quorvel {

// The value with exactly `decimals` decimals, without thousands separators.
wxString DecimalFieldText(double value, int decimals);

// The whole text as a number, or none when it is not one.
std::optional<double> ReadDecimalField(const wxString& text);

}  // namespace Quorvel
