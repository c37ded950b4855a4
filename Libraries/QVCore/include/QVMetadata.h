#pragma once
#include <wx/string.h>

#include <utility>
#include <vector>

namespace Quorvel {

// The experiment's metadata: an ordered list of name/value texts. Five names
// are predefined; the information dialog edits those, the metadata dialog
// every entry.
class QVMetadata {
 public:
  using Entry = std::pair<wxString, wxString>;

  // The predefined names, in the order the information dialog shows them
  // ("Contrubutors" is the stored key, spelled so).
  static const std::vector<wxString>& PredefinedNames();
  static bool IsPredefinedName(const wxString& name);

  // The value of the first entry with that name; empty when there is none.
  wxString GetValue(const wxString& name) const;
  // Changes the first entry with that name, or appends one.
  void SetValue(const wxString& name, const wxString& value);

  const std::vector<Entry>& GetEntries() const { return m_entries; }
  void Clear() { m_entries.clear(); }
  // Entries may repeat a name.
  void Append(const wxString& name, const wxString& value) { m_entries.emplace_back(name, value); }

 private:
  std::vector<Entry> m_entries;
};

}  // namespace Quorvel
