#pragma once
// The entries of the rule menus' submenus, by key (an element type, or 72 for
// parameters and 73 for trial collections), so that a picked menu id can be
// turned back into the element or parameter it stands for.
#include <wx/string.h>

#include <map>
#include <vector>

class RulesSubmenusMadnessHelper {
 public:
  struct Entry {
    wxString label;
    int menuId;
    int extra;  // the element id; -1 for parameters
  };

  void AddMenuEntryWithExtra(int key, const wxString& label, int menuId, int extra);
  void AddMenuEntry(int key, const wxString& label, int menuId) { AddMenuEntryWithExtra(key, label, menuId, -1); }

  // The key's entries in the order they were added; empty for an unknown key.
  const std::vector<Entry>& GetEntries(int key) const;
  // The entry of that menu id under the key; null when there is none.
  const Entry* FindEntry(int key, int menuId) const;

 private:
  std::map<int, std::vector<Entry>> m_entries;
};
