#pragma once
// What the parameter pages and the parameters dialog accept, kept apart from
// their windows.
#include <wx/string.h>

#include <vector>

namespace Quorvel {
namespace ParameterRules {

// The name with white space removed at its end only.
wxString TrimTrailingWhiteSpace(const wxString& name);

// The message that refuses a (trimmed) parameter name, or nothing when the
// name may be used: not empty and none of the built-in names (compared
// case-sensitively).
wxString NameRefusal(const wxString& trimmedName);

// The messages that refuse a counter's initial value and limits, in the order
// the rules are checked; none when the counter is sound.
std::vector<wxString> CounterRefusals(int initial, bool hasMinimum, int minimum, bool hasMaximum, int maximum);

// A number field's value: leading blanks and a sign, then digits up to the
// first other character; 0 without digits. Beyond the int's range it stays
// at the range's end.
int ReadNumberField(const wxString& text);

// The 31 printable ASCII punctuation characters that names may not hold
// (every one but the underscore).
const wxString& ExcludedNameCharacters();

// The text, or when one of the names equals it, its stem (the text without
// any trailing digits) followed by the first free counter, starting at the
// trailing number or 1.
wxString MakeUniqueParamName(const wxString& text, const std::vector<wxString>& names);

// A name as a row of the HTML list shows it: its characters as text,
// "(empty)" for no name.
wxString ListRowMarkup(const wxString& name);

}  // namespace ParameterRules
}  // namespace Quorvel
