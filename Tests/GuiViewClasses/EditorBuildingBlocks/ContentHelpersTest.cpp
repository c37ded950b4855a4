// Submenus and choices filled from the experiment's elements, levels and
// parameters.
#include "Kit/GuiTestSupport.h"

#include "GuiViewClasses/MiscGui/HelpersToPopulateGuiUsingExperimentContent.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubmenusMadnessHelper.h"

#include "QVExperiment.h"
#include "QVTagSet.h"
#include "QVTrialVariable.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>

#include <boost/make_shared.hpp>

#include <cstdint>
#include <memory>

using namespace Quorvel;
using namespace ExperimentContentGuiHelpers;

namespace {

// Acts as the active log target for as long as it lives and puts the earlier target back when
// destroyed, so it belongs in a local scope.
class ErrorCounter : public wxLog {
 public:
  // SetActiveTarget returns the target it replaces. That pointer is only kept for the destructor
  // and is not deleted here.
  ErrorCounter() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~ErrorCounter() override { wxLog::SetActiveTarget(m_previous); }
  std::vector<wxString> errors;

 protected:
  // Records below or above error level are dropped, and nothing is passed on to the earlier
  // target, so expected errors do not show up elsewhere.
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
    if (level == wxLOG_Error) errors.push_back(msg);
  }

 private:
  wxLog* m_previous;
};

// Creates each level through the variable itself, names it and adds it in the order given, so the
// first name becomes level 1. Inserting at -1 appends, which keeps list positions equal to the
// order of the calls. The tests use the returned pointer but do not delete it.
QVTrialVariable* AddVariable(QVExperiment& experiment, const wxString& name, std::vector<wxString> levels = {}) {
  auto* variable = new QVTrialVariable(&experiment);
  variable->SetName(name);
  for (const wxString& name : levels) {
    Halvorn::Var::SingleLevel* level = variable->GetVariable()->CreateLevel(0);
    level->SetName(name);
    variable->GetVariable()->AddLevel(level);
  }
  experiment.GetElementsOfType(QVElementType_TrialVariable)->InsertElement(variable, -1);
  return variable;
}

// Looks at the first item only, so each filling under test needs a parent menu of its own.
wxMenu* OnlySubmenu(wxMenu& parent) { return parent.FindItemByPosition(0)->GetSubMenu(); }

// Members are initialised in the order of their declaration, so frame must stay ahead of choice,
// which is created as its child. Each test gets a new fixture and with it an empty experiment and
// registry.
struct Fixture : testing::Test {
  Fixture() : frame(new wxFrame(nullptr, wxID_ANY, "Choices")), choice(new wxChoice(frame, wxID_ANY)) {}
  // Destroying the frame also destroys its children, which covers choice and any further choice
  // that a test creates on the frame.
  ~Fixture() override { frame->Destroy(); }
  QVExperiment experiment;
  wxFrame* frame;
  wxChoice* choice;
  boost::shared_ptr<RulesSubmenusMadnessHelper> registry = boost::make_shared<RulesSubmenusMadnessHelper>();
};

}  // namespace

// Entry ids are the first id plus the list position, so a filtered element
// leaves a gap; every entry is registered with its element id.
TEST_F(Fixture, ElementSubmenuNumbersByPositionAndRegistersEntries) {
  std::vector<QVTrialVariable*> variables;
  for (const char* name : {"A", "B", "C", "D"}) variables.push_back(AddVariable(experiment, name));
  wxMenu parent;
  // The filter returns true for elements to show. C, at list position 2, is turned away.
  ExperimentElementsSubmenu(QVElementType_TrialVariable, "variable", 500,
                            [&](const Minimal_QVElement* e) { return e != variables[2]; }, &experiment, &parent,
                            registry, "Variables", 77);
  ASSERT_EQ(parent.FindItemByPosition(0)->GetId(), 77);
  EXPECT_EQ(parent.FindItemByPosition(0)->GetItemLabelText(), "Variables");
  wxMenu* submenu = OnlySubmenu(parent);
  ASSERT_EQ(submenu->GetMenuItemCount(), 3u);
  // D is the third entry but has list position 3, so its id is 500 + 3, and 502 stays unused.
  EXPECT_EQ(submenu->FindItemByPosition(2)->GetId(), 503);
  EXPECT_EQ(submenu->FindItemByPosition(2)->GetItemLabelText(), "D");
  // A lookup takes the registry key, here the element type, together with the menu id, and gives
  // null when nothing matches.
  const auto* entry = registry->FindEntry(QVElementType_TrialVariable, 503);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->extra, variables[3]->GetID());
  EXPECT_EQ(registry->GetEntries(QVElementType_TrialVariable).size(), 3u);
}

TEST_F(Fixture, ElementSubmenuWithoutElementsHoldsOneDisabledEntry) {
  // A null experiment and one without blocks must give the same menu. The cast lets both entries
  // of the list share one pointer type.
  for (QVExperiment* source : {static_cast<QVExperiment*>(nullptr), &experiment}) {
    wxMenu parent;
    ExperimentElementsSubmenu(QVElementType_Block, "block", 600, ElementFilter(), source, &parent, registry, "Blocks", 78);
    wxMenu* submenu = OnlySubmenu(parent);
    ASSERT_EQ(submenu->GetMenuItemCount(), 1u);
    EXPECT_EQ(submenu->FindItemByPosition(0)->GetItemLabelText(), "No blocks available");
    // The placeholder takes the first id of the range, so that id can belong to a disabled entry.
    EXPECT_EQ(submenu->FindItemByPosition(0)->GetId(), 600);
    EXPECT_FALSE(submenu->FindItemByPosition(0)->IsEnabled());
  }
}

TEST_F(Fixture, ElementSubmenuStopsAtAThousandWithOneError) {
  // 1001 is the smallest number of variables that exceeds the limit.
  for (int i = 0; i < 1001; ++i) AddVariable(experiment, wxString::Format("V%d", i));
  // Set up after the variables are added, so that only errors from filling the menu are counted.
  ErrorCounter log;
  wxMenu parent;
  // A default ElementFilter hides nothing, so all the variables count towards the limit.
  ExperimentElementsSubmenu(QVElementType_TrialVariable, "variable", 1, ElementFilter(), &experiment, &parent, registry,
                            "Variables", 79);
  EXPECT_EQ(OnlySubmenu(parent)->GetMenuItemCount(), 1000u);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0], "Menu cannot support more than 1000 variables.");
}

// Plain parameters from 27000 by collection position; trial collections after
// a separator from 28000; registry keys 72 and 73.
TEST_F(Fixture, ParametersSubmenuSeparatesTrialCollections) {
  PerExperimentParameterCollection& parameters = experiment.GetParameters();
  // Plain parameters sit at positions 0 and 2 and trial collections at 1 and 3, so the two ways of
  // numbering give different ids.
  parameters.AddNewItem({"Score", ParameterType_Counter});
  parameters.AddNewItem({"Hard", ParameterType_TrialCollection});
  parameters.AddNewItem({"Clock", ParameterType_Timer});
  parameters.AddNewItem({"Easy", ParameterType_TrialCollection});
  wxMenu parent;
  ParametersSubmenu(&experiment, &parent, registry, "Parameters", 80);
  wxMenu* submenu = OnlySubmenu(parent);
  ASSERT_EQ(submenu->GetMenuItemCount(), 5u);
  EXPECT_EQ(submenu->FindItemByPosition(0)->GetId(), 27000);
  // Clock keeps its position in the whole collection, 27000 + 2, although it is the second plain
  // entry.
  EXPECT_EQ(submenu->FindItemByPosition(1)->GetId(), 27002);
  EXPECT_TRUE(submenu->FindItemByPosition(2)->IsSeparator());
  // Trial collections are counted among themselves: Hard, at position 1 of the collection, gets
  // 28000 + 0, and Easy, at position 3, gets 28000 + 1.
  EXPECT_EQ(submenu->FindItemByPosition(3)->GetId(), 28000);
  EXPECT_EQ(submenu->FindItemByPosition(4)->GetItemLabelText(), "Easy");
  EXPECT_EQ(submenu->FindItemByPosition(4)->GetId(), 28001);
  EXPECT_EQ(registry->GetEntries(72).size(), 2u);
  ASSERT_EQ(registry->GetEntries(73).size(), 2u);
  // Element entries carry an element id in this field; a trial collection carries -1 instead.
  EXPECT_EQ(registry->GetEntries(73)[1].extra, -1);
}

TEST_F(Fixture, OnlyTrialCollectionsGetNoSeparatorAndNoParametersAnEntry) {
  experiment.GetParameters().AddNewItem({"Hard", ParameterType_TrialCollection});
  wxMenu parent;
  ParametersSubmenu(&experiment, &parent, registry, "Parameters", 80);
  ASSERT_EQ(OnlySubmenu(parent)->GetMenuItemCount(), 1u);
  // Without plain parameters the collection still starts at 28000, so its id range does not depend
  // on what else is listed.
  EXPECT_EQ(OnlySubmenu(parent)->FindItemByPosition(0)->GetId(), 28000);

  wxMenu empty;
  // A null experiment is treated as one without parameters.
  ParametersSubmenu(nullptr, &empty, registry, "Parameters", 81);
  EXPECT_EQ(OnlySubmenu(empty)->FindItemByPosition(0)->GetItemLabelText(), "No parameters available");
  EXPECT_FALSE(OnlySubmenu(empty)->FindItemByPosition(0)->IsEnabled());
}

TEST_F(Fixture, ElementFillerGivesIdsAndLabelsAndFillsTheOtherChoicesByName) {
  auto* set = new QVTagSet(&experiment);
  set->SetName("Colour");
  experiment.GetElementsOfType(QVElementType_TagSet)->InsertElement(set, -1);
  QVTag* red = set->AddTag("Red", -1);
  // This set's tag must be filtered out: Big appears in neither choice.
  auto* other = new QVTagSet(&experiment);
  other->SetName("Size");
  experiment.GetElementsOfType(QVElementType_TagSet)->InsertElement(other, -1);
  other->AddTag("Big", -1);
  auto* second = new wxChoice(frame, wxID_ANY);
  // This entry must be gone afterwards, which shows that the further choice is cleared before it
  // is filled.
  second->Append("stale");
  const int setId = set->GetID();
  // The label function serves only the first choice, which reads "Colour: Red"; the second gets
  // the bare name for the same tag.
  PopulateChoiceWithElementsFiltered(&experiment, QVElementType_Tag, TagLongNameLabel,
                                     [setId](const Minimal_QVElement* e) { return TagBelongsToTagSetFilter(e, setId); }, choice,
                                     second);
  ASSERT_EQ(choice->GetCount(), 1u);
  EXPECT_EQ(choice->GetString(0), "Colour: Red");
  // The client data is the id itself stored in a pointer, not an address, so it must be read as an
  // integer and not dereferenced.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(choice->GetClientData(0)), red->GetID());
  ASSERT_EQ(second->GetCount(), 1u);
  EXPECT_EQ(second->GetString(0), "Red");
  // Given an element that is not a tag, the label function returns an error text.
  EXPECT_EQ(TagLongNameLabel(set), "{{ error. invalid tag element. }}");
}

TEST_F(Fixture, LevelsKeepTheirSelectionAcrossARefill) {
  const int id = AddVariable(experiment, "Where", {"left", "right", "up"})->GetID();
  choice->Append("Any level");
  // The entry already at position 0 is kept, so the three levels follow at positions 1 to 3.
  PopulateChoiceWithVariableLevelsAfterFirstItem(&experiment, id, choice);
  ASSERT_EQ(choice->GetCount(), 4u);
  EXPECT_EQ(choice->GetString(2), "Level 2 (right)");
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(choice->GetClientData(2)), 2);
  choice->SetSelection(2);
  // The selection is kept as text because its position changes: "Level 2 (right)" is at 2 behind
  // "Any level" and at 1 once the levels stand alone.
  const wxString kept = GetChoiceSelectionOrSentinel(choice);
  choice->Clear();
  PopulateChoiceWithVariableLevelsOnly(&experiment, id, choice);
  // The client data follows the position in the choice, not the level number: level 2 carried 2
  // behind the first item and carries 1 here.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(choice->GetClientData(1)), 1);
  SelectStringOrFirstItem(choice, kept);
  EXPECT_EQ(choice->GetSelection(), 1);

  choice->SetSelection(wxNOT_FOUND);
  EXPECT_EQ(GetChoiceSelectionOrSentinel(choice), kNothingSelectedSentinel);
  // The sentinel matches no entry, so the selection falls back to the first item.
  SelectStringOrFirstItem(choice, GetChoiceSelectionOrSentinel(choice));
  EXPECT_EQ(choice->GetSelection(), 0);
  // An unknown variable leaves the choice as it is.
  PopulateChoiceWithVariableLevelsOnly(&experiment, id + 100, choice);
  EXPECT_EQ(choice->GetCount(), 3u);
}

// Excluding the only counter leaves the no-parameters text, selected and
// disabled; once there is a counter to show, the choice works again.
TEST_F(Fixture, ParameterChoiceDisablesWithoutParametersAndEnablesAgain) {
  experiment.GetParameters().AddNewItem({"Score", ParameterType_Counter});
  experiment.GetParameters().AddNewItem({"Clock", ParameterType_Timer});
  // Score is excluded by name and Clock by its type, so no parameter is left to show.
  PopulateChoiceWithParameters(&experiment, choice, ParameterType_Counter, "Score", "(none)");
  ASSERT_EQ(choice->GetCount(), 1u);
  EXPECT_EQ(choice->GetString(0), "(none)");
  EXPECT_EQ(choice->GetSelection(), 0);
  EXPECT_FALSE(choice->IsEnabled());
  // The excluded name is compared with case, so "score" does not exclude Score.
  PopulateChoiceWithParameters(&experiment, choice, ParameterType_Counter, "score", "(none)");
  // Still one entry, because the earlier "(none)" text is removed before the choice is filled
  // again.
  ASSERT_EQ(choice->GetCount(), 1u);
  EXPECT_EQ(choice->GetString(0), "Score");
  EXPECT_TRUE(choice->IsEnabled());
}
