// The left-hand menus of rule rows, built from the tables and the
// experiment, and their registry of submenu entries.
#include "RuleRowTestSupport.h"

#include "GuiViewClasses/RulesCriteriaActions/RulesConfigMultidimensionalStructures.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesHelperMappingsLHS_To_RHS_AndMore.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubmenusMadnessHelper.h"

#include "QVElementType.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

using namespace Quorvel;
using namespace RulesHelperMappingsFromLeftSideToRightSideAndMore;
using rulerowtest::Entries;

namespace {

using Labels = std::vector<std::string>;

// Compares whole entry sequences, separators included, so a moved or missing entry fails as surely
// as a renamed one. The order of the registry's two menus matters: the short one is at 0 and the
// full one at 1.
TEST(RuleRowMenus, ByContext) {
  const auto experiment = rulerowtest::LoadRowFixture();
  const Labels parameterActions = {"Reset parameter"};
  const Labels actions2 = {"Reset parameter", "-", "Set text parameter", "Append to text parameter", "-",
                           "Set counter value", "Increment counter", "Decrement counter",
                           "Assign random number (to counter)", "-", "Start timer", "Pause timer", "-",
                           "Clear collection", "Clear built-in trials collection", "-", "Exit experiment", "-",
                           "Go back to previous block", "Present block", "-", "Repeat current block",
                           "Present event", "-", "Move to next trial level", "Move to previous trial level",
                           "Set trial level", "-", "Change background color", "-",
                           "Set tag on all trials in block"};
  const Labels actions5 = {"Reset parameter", "Store participant's response", "Store participant's typed text",
                           "-", "Set text parameter", "Append to text parameter", "-", "Set counter value",
                           "Increment counter", "Decrement counter", "Assign random number (to counter)", "-",
                           "Start timer", "Pause timer", "-", "Add trial to collection", "-", "Present event",
                           "Restart trial", "Skip remaining events in trial", "-", "Move to next trial level",
                           "Move to previous trial level", "Set trial level", "-", "Set trial's tag"};
  const Labels conditions1 = {"Always", "-", "Last participant response", "Last text typed by participant",
                              "Participant name", "-", "Parameter >", "Trial Level >", "-",
                              "Percentage of trials presented in block", "Number of trials presented in block",
                              "Average RT of trials presented in this block", "-", "Time since start of block",
                              "Time since start of experiment"};
  // Compared with context 1, this adds the count of the trial's own presentations and the tag set
  // submenu.
  Labels conditions3 = {"Always", "-", "Last participant response", "Last text typed by participant",
                        "Number of times this trial has been presented", "Participant name", "-",
                        "Trial's tag set >", "Parameter >", "Trial Level >", "-",
                        "Percentage of trials presented in block", "Number of trials presented in block",
                        "Average RT of trials presented in this block", "-", "Time since start of block",
                        "Time since start of experiment"};
  Labels conditions3Full = conditions3;
  // Index 7 is "Trial's tag set >", so the new entry lands just after the separator at 6 and heads
  // the submenus.
  conditions3Full.insert(conditions3Full.begin() + 7, "(Dynamic Element)");
  Labels conditions1Full = conditions1;
  // This list lacks the count of presentations, so the separator is at 5 and the entry goes in at
  // 6, before "Parameter >".
  conditions1Full.insert(conditions1Full.begin() + 6, "(Dynamic Element)");
  // Action rows expect the same entries in both menus; condition rows differ by "(Dynamic
  // Element)" alone.
  const struct {
    int context;
    bool actionRow;
    Labels shortMenu;
    Labels fullMenu;
  } cases[] = {
      {2, true, actions2, actions2},
      {5, true, actions5, actions5},
      {1, false, conditions1, conditions1Full},
      {3, false, conditions3, conditions3Full},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "context " << c.context << (c.actionRow ? " actions" : " conditions"));
    const auto registry = BuildLeftSideMenuItems(experiment.get(), c.context, c.actionRow);
    // Fatal, because the at() calls below would throw on a shorter list.
    ASSERT_EQ(registry->GetMenus()->size(), 2u);
    // The registry answers with the very experiment it was built from, not a copy.
    EXPECT_EQ(registry->GetExperiment(), experiment.get());
    EXPECT_EQ(Entries(registry->GetMenus()->at(0)), c.shortMenu);
    EXPECT_EQ(Entries(registry->GetMenus()->at(1)), c.fullMenu);
  }
}

// Each submenu is built once per menu, so every entry is registered twice
// and the two menus carry the same ids.
TEST(RuleRowMenus, SubmenusOfTheExperiment) {
  const auto experiment = rulerowtest::LoadRowFixture();
  const auto registry = BuildLeftSideMenuItems(experiment.get(), 4, false);
  for (wxMenu* menu : *registry->GetMenus()) {
    const wxMenuItem* parameters = menu->FindItem(13299);
    // Stops the test before GetSubMenu is used on a missing or plain item.
    ASSERT_TRUE(parameters && parameters->IsSubMenu());
    EXPECT_EQ(Entries(parameters->GetSubMenu()), (Labels{"Score", "Words", "Name", "Clock", "Answer", "-", "Pool"}));
    // The five scalar parameters take positions 0 to 4 and the separator 5, so "Pool" is at 6. Its
    // id does not follow on from theirs: collections start a range of their own at 28000.
    EXPECT_EQ(parameters->GetSubMenu()->FindItemByPosition(6)->GetId(), 28000);
    EXPECT_EQ(Entries(menu->FindItem(13199)->GetSubMenu()), (Labels{"Colour"}));
    EXPECT_EQ(Entries(menu->FindItem(13399)->GetSubMenu()), (Labels{"Side"}));
  }
  // Five scalar parameters in each of two menus make ten entries; the single collection and the
  // single tag set make two each.
  EXPECT_EQ(registry->GetEntries(72).size(), 10u);
  EXPECT_EQ(registry->GetEntries(73).size(), 2u);
  EXPECT_EQ(registry->GetEntries(QVElementType_TagSet).size(), 2u);
  // Ids follow the menu order: "Answer" is the fifth scalar parameter, index 4, and has 27004.
  EXPECT_EQ(registry->GetLabelForMenuId(27004), "Answer");
  EXPECT_EQ(registry->GetMenuIdForLabel(73, "Pool"), 28000);
  // The extra value kept with an entry is the element's id in the experiment, which leads from a
  // picked menu id back to the element. The next check goes the other way, from element id to menu
  // id.
  EXPECT_EQ(registry->GetExtraForMenuId(QVElementType_TrialVariable, 26000),
            rulerowtest::IdOf(*experiment, QVElementType_TrialVariable, "Side"));
  EXPECT_EQ(registry->GetMenuIdForExtra(QVElementType_TagSet,
                                        rulerowtest::IdOf(*experiment, QVElementType_TagSet, "Colour")),
            25000);
  // The range test does not ask the experiment.
  EXPECT_TRUE(TheIdBelongsToScalarParameterSubmenu(27500));
  // An id inside the range but without an entry gives an empty label, so passing the range test
  // does not prove that the parameter exists.
  EXPECT_EQ(registry->GetLabelForMenuId(27500), "");
}

// Without elements, each of the three submenus still appears and holds a single entry that says
// so.
TEST(RuleRowMenus, EmptySubmenusSayWhatIsMissing) {
  QVExperiment empty;
  const auto registry = BuildLeftSideMenuItems(&empty, 3, false);
  const wxMenu* tags = registry->GetMenus()->at(0)->FindItem(13199)->GetSubMenu();
  ASSERT_EQ(tags->GetMenuItemCount(), 1u);
  EXPECT_EQ(Entries(tags), (Labels{"(No tags available)"}));
  // The notice takes 25000, the same id that "Colour" has as the first tag set in the test above,
  // so the id alone cannot tell a notice from an element.
  EXPECT_EQ(tags->FindItemByPosition(0)->GetId(), 25000);
  EXPECT_EQ(Entries(registry->GetMenus()->at(0)->FindItem(13299)->GetSubMenu()),
            (Labels{"(No parameters available)"}));
  EXPECT_EQ(Entries(registry->GetMenus()->at(0)->FindItem(13399)->GetSubMenu()),
            (Labels{"(No trial levels available)"}));
  // The notice is not registered, so a lookup among the entries finds no tag set behind its id.
  EXPECT_TRUE(registry->GetEntries(QVElementType_TagSet).empty());
}

// Counts its own destruction. wxMenu has a virtual destructor, so deleting it through a wxMenu
// pointer gets here; the counter must outlive the menu.
struct CountedMenu : wxMenu {
  explicit CountedMenu(int& deleted) : deleted(deleted) {}
  ~CountedMenu() override { ++deleted; }
  int& deleted;
};

// The registry deletes the menus it holds.
TEST(RuleRowMenus, RegistryDeletesItsMenus) {
  // Declared outside the inner block, so it is still there when the registry's destructor deletes
  // the menus.
  int deleted = 0;
  {
    RulesSubmenusMadnessHelper registry(nullptr);
    registry.GetMenus()->push_back(new CountedMenu(deleted));
    // A null among the menus must do no harm and adds nothing to the count, so three entries give
    // two deletions.
    registry.GetMenus()->push_back(nullptr);
    registry.GetMenus()->push_back(new CountedMenu(deleted));
  }
  EXPECT_EQ(deleted, 2);
}

}  // namespace
