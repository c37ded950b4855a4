/*
 * Keeps named text values as a list of pairs, found by an exact, case-sensitive search from the
 * front; setting an unknown name appends it.
 */
#include "QVMetadata.h"

#include <algorithm>

namespace Quorvel {

const std::vector<wxString>& QVMetadata::PredefinedNames() {
  static const std::vector<wxString> names{"Author", "P.I.", "Contrubutors", "Description", "Original Paper"};
  return names;
}

bool QVMetadata::IsPredefinedName(const wxString& name) {
  const std::vector<wxString>& names = PredefinedNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// An absent name and a name stored with an empty value give the same result, an empty string.
wxString QVMetadata::GetValue(const wxString& name) const {
  for (const Entry& entry : m_entries)
    if (entry.first == name) return entry.second;
  return wxString();
}

void QVMetadata::SetValue(const wxString& name, const wxString& value) {
  for (Entry& entry : m_entries)
    if (entry.first == name) {
      entry.second = value;
      return;
    }
  Append(name, value);
}

}  // namespace Quorvel
