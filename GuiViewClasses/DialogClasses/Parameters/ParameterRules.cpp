/*
 * Decides which parameter names and counter values are accepted, reads number fields and prepares
 * names for display. Refusals are returned as message text, with an empty result meaning
 * acceptance, so the caller chooses how to show them. The built-in names come from
 * DynamicRuntimeEnvironment.
 */
#include "GuiViewClasses/DialogClasses/Parameters/ParameterRules.h"

#include "DynamicRuntimeEnvironment.h"

#include <wx/crt.h>

#include <algorithm>
#include <climits>

namespace Quorvel {
namespace ParameterRules {

wxString TrimTrailingWhiteSpace(const wxString& name) {
  wxString trimmed = name;
  trimmed.Trim(true);
  return trimmed;
}

wxString NameRefusal(const wxString& trimmedName) {
  if (trimmedName.empty()) return "A parameter name must have at least one non-whitespace character in it.";
  const std::vector<wxString>& builtIn = DynamicRuntimeEnvironment::GetVectorOfBuiltInParamNames();
  if (std::find(builtIn.begin(), builtIn.end(), trimmedName) != builtIn.end())
    return "Sorry, but this name is reserved for Quorvel use.";
  return wxString();
}

std::vector<wxString> CounterRefusals(int initial, bool hasMinimum, int minimum, bool hasMaximum, int maximum) {
  std::vector<wxString> refusals;
  // The checks are independent, so several can fail at once: initial 5, minimum 10 and maximum 3
  // give all three messages. An initial value equal to a limit passes, but equal limits do not.
  if (hasMinimum && initial < minimum) refusals.push_back("Initial value cannot be smaller than minimum!");
  if (hasMaximum && maximum < initial) refusals.push_back("Initial value cannot be larger than maximum!");
  if (hasMinimum && hasMaximum && minimum >= maximum)
    refusals.push_back("Maximum value must be larger than minimum value!");
  return refusals;
}

int ReadNumberField(const wxString& text) {
  auto at = text.begin();
  while (at != text.end() && wxIsspace(*at)) ++at;
  bool negative = false;
  if (at != text.end() && (*at == '-' || *at == '+')) {
    negative = *at == '-';
    ++at;
  }
  long long value = 0;
  for (; at != text.end() && *at >= '0' && *at <= '9'; ++at) {
    value = value * 10 + (*at - '0');
    // Past the int's range every further digit changes nothing.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  // The magnitude may reach 2147483648, one past INT_MAX, so that INT_MIN can be read exactly;
  // without a minus sign the clamp brings it down to 2147483647.
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

const wxString& ExcludedNameCharacters() {
  static const wxString characters = "`~!@#$%^&*()-=+[{]}\\|;:'\",<.>/?";
  return characters;
}

wxString MakeUniqueParamName(const wxString& text, const std::vector<wxString>& names) {
  size_t stemLength = text.length();
  while (stemLength > 0 && text[stemLength - 1] >= '0' && text[stemLength - 1] <= '9') --stemLength;
  wxString stem = text;
  unsigned long long counter = 1;
  // A run of digits too long for any counter stays part of the stem.
  unsigned long long trailing = 0;
  // Text a007 gives stem a and counter 7, so leading zeros are lost: if a007 is taken, a7 is tried
  // next, then a8.
  if (stemLength < text.length() && text.Mid(stemLength).ToULongLong(&trailing)) {
    stem = text.Left(stemLength);
    counter = trailing;
  }
  wxString candidate = text;
  // The first candidate is the text itself, so a free name comes back unchanged.
  while (std::find(names.begin(), names.end(), candidate) != names.end()) {
    candidate = stem + wxString::Format("%llu", counter);
    ++counter;
  }
  return candidate;
}

wxString ListRowMarkup(const wxString& name) {
  if (name.empty()) return "(empty)";
  wxString markup;
  // Each source character is escaped once, so the ampersands added here are not escaped again.
  for (const wxUniChar c : name) {
    if (c == '&')
      markup += "&amp;";
    else if (c == '<')
      markup += "&lt;";
    else if (c == '>')
      markup += "&gt;";
    else
      markup += c;
  }
  return markup;
}

}  // namespace ParameterRules
}  // namespace Quorvel
