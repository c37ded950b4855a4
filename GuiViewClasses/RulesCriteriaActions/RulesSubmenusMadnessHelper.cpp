/*
 * Records submenu entries in insertion order under an integer key and finds them again by linear
 * search, from menu id to label or extra and back. The searches within one key go through
 * GetEntries, which turns an unknown key into an empty list, so a missing key and a missing entry
 * give the same result.
 */
#include "GuiViewClasses/RulesCriteriaActions/RulesSubmenusMadnessHelper.h"

#include <wx/menu.h>

RulesSubmenusMadnessHelper::RulesSubmenusMadnessHelper(Quorvel::QVExperiment* experiment)
    : m_menus(new MenuList), m_experiment(experiment) {}

RulesSubmenusMadnessHelper::~RulesSubmenusMadnessHelper() {
  for (wxMenu* menu : *m_menus) delete menu;
  // The list is shared, so another holder may outlive this object; emptying it leaves no pointers
  // to deleted menus behind.
  m_menus->clear();
}

void RulesSubmenusMadnessHelper::AddMenuEntryWithExtra(int key, const wxString& label, int menuId, int extra) {
  m_entries[key].push_back({label, menuId, extra});
}

wxString RulesSubmenusMadnessHelper::GetLabelForMenuId(int menuId) const {
  for (const auto& [key, entries] : m_entries)
    for (const Entry& entry : entries)
      if (entry.menuId == menuId) return entry.label;
  return wxString();
}

int RulesSubmenusMadnessHelper::GetExtraForMenuId(int key, int menuId) const {
  const Entry* entry = FindEntry(key, menuId);
  // AddMenuEntry stores -1 as well, so -1 alone does not tell a parameter from a missing entry;
  // FindEntry does.
  return entry ? entry->extra : -1;
}

int RulesSubmenusMadnessHelper::GetMenuIdForLabel(int key, const wxString& label) const {
  for (const Entry& entry : GetEntries(key))
    if (entry.label == label) return entry.menuId;
  return -1;
}

int RulesSubmenusMadnessHelper::GetMenuIdForExtra(int key, int extra) const {
  for (const Entry& entry : GetEntries(key))
    if (entry.extra == extra) return entry.menuId;
  return -1;
}

const std::vector<RulesSubmenusMadnessHelper::Entry>& RulesSubmenusMadnessHelper::GetEntries(int key) const {
  // Static because a reference to it is returned.
  static const std::vector<Entry> none;
  const auto found = m_entries.find(key);
  return found == m_entries.end() ? none : found->second;
}

const RulesSubmenusMadnessHelper::Entry* RulesSubmenusMadnessHelper::FindEntry(int key, int menuId) const {
  for (const Entry& entry : GetEntries(key))
    if (entry.menuId == menuId) return &entry;
  // A returned pointer points into the key's vector, so adding another entry under that key may
  // invalidate it.
  return nullptr;
}
