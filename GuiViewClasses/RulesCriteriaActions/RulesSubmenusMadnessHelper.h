#pragma once
// A rule row's two left-hand menus (the short one first, then the full one)
// and the entries of their submenus, by key (an element type, or 72 for
// parameters and 73 for trial collections), so that a picked menu id can be
// turned back into the element or parameter it stands for.
#include <wx/string.h>

#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

class wxMenu;

namespace Quorvel {
class QVExperiment;
}

class RulesSubmenusMadnessHelper {
 public:
  struct Entry {
    wxString label;
    int menuId;
    int extra;  // the element id; -1 for parameters
  };
  using MenuList = std::vector<wxMenu*>;

  explicit RulesSubmenusMadnessHelper(Quorvel::QVExperiment* experiment = nullptr);
  // Deletes the menus it holds.
  ~RulesSubmenusMadnessHelper();
  RulesSubmenusMadnessHelper(const RulesSubmenusMadnessHelper&) = delete;
  RulesSubmenusMadnessHelper& operator=(const RulesSubmenusMadnessHelper&) = delete;

  Quorvel::QVExperiment* GetExperiment() const { return m_experiment; }
  // The registry owns the menus put into this list.
  const boost::shared_ptr<MenuList>& GetMenus() const { return m_menus; }

  void AddMenuEntryWithExtra(int key, const wxString& label, int menuId, int extra);
  void AddMenuEntry(int key, const wxString& label, int menuId) { AddMenuEntryWithExtra(key, label, menuId, -1); }

  // The first entry with that id over all keys, in ascending key order; empty when none.
  wxString GetLabelForMenuId(int menuId) const;
  // -1 when the key or the id is absent.
  int GetExtraForMenuId(int key, int menuId) const;
  // Labels compare case-sensitively; -1 when none.
  int GetMenuIdForLabel(int key, const wxString& label) const;
  int GetMenuIdForExtra(int key, int extra) const;

  // The key's entries in the order they were added; empty for an unknown key.
  const std::vector<Entry>& GetEntries(int key) const;
  // The entry of that menu id under the key; null when there is none.
  const Entry* FindEntry(int key, int menuId) const;

 private:
  boost::shared_ptr<MenuList> m_menus;
  Quorvel::QVExperiment* m_experiment;
  std::map<int, std::vector<Entry>> m_entries;
};
