#include "GuiViewClasses/RulesCriteriaActions/RulesSubmenusMadnessHelper.h"

void RulesSubmenusMadnessHelper::AddMenuEntryWithExtra(int key, const wxString& label, int menuId, int extra) {
  m_entries[key].push_back({label, menuId, extra});
}

const std::vector<RulesSubmenusMadnessHelper::Entry>& RulesSubmenusMadnessHelper::GetEntries(int key) const {
  static const std::vector<Entry> none;
  const auto found = m_entries.find(key);
  return found == m_entries.end() ? none : found->second;
}

const RulesSubmenusMadnessHelper::Entry* RulesSubmenusMadnessHelper::FindEntry(int key, int menuId) const {
  for (const Entry& entry : GetEntries(key))
    if (entry.menuId == menuId) return &entry;
  return nullptr;
}
