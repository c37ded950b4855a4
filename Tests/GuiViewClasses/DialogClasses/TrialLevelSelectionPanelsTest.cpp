// The level-selection pages, each loaded from a variable, shown, perhaps
// changed through its controls, and saved into a variable again.
#include "GuiViewClasses/DialogClasses/TrialLevelSelectionPanels.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"

#include "HalvornVariable.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/radiobut.h>

#include <functional>
#include <memory>

using namespace Quorvel;
using Halvorn::Var::Variable;

namespace {

// The three level-selection settings of a variable, in the order of the setters in VariableWith. A
// row of the table uses it both for what is loaded and for what must come out again.
struct Stored {
  int order;
  int scope;
  bool flag;
};

// The caller owns the result, a fresh integer variable that differs from a newly created one only
// in these three settings.
std::unique_ptr<Variable> VariableWith(const Stored& stored) {
  std::unique_ptr<Variable> variable(Halvorn::Var::VarType::CreateNewVariable(Halvorn::Var::VarTypeId_Integer, "V"));
  variable->SetLevelSelectionOrder(stored.order);
  variable->SetLevelSelectionScope(stored.scope);
  variable->SetLevelSelectionFlag(stored.flag);
  return variable;
}

// Looks the control up by id among the panel's descendants. If it is missing or of another class,
// a failure naming the id is recorded and null is returned; the test itself goes on.
template <class Control>
Control* Find(wxWindow* panel, int id) {
  auto* control = dynamic_cast<Control*>(panel->FindWindow(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}

// Shows the panel on screen, filling its frame, for a user to work it.
void ShowOnScreen(wxWindow* panel) {
  wxWindow* frame = panel->GetParent();
  // The frame is sized first and the panel then takes the client area the frame really got, which
  // the window system may have made different from the request.
  frame->SetClientSize(panel->GetBestSize());
  panel->SetSize(frame->GetClientSize());
  frame->Show();
}

// The radio button of that label among the panel's descendants.
wxRadioButton* Radio(wxWindow* window, const wxString& label) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* radio = dynamic_cast<wxRadioButton*>(child); radio && radio->GetLabel() == label) return radio;
    // Searches depth first, because the radio buttons may sit inside other child windows. Null
    // comes back only when the whole subtree has no such label.
    if (wxRadioButton* found = Radio(child, label)) return found;
  }
  return nullptr;
}

// Each test gets its own frame, which is the parent of the panels it makes.
class Panels : public testing::Test {
 protected:
  Panels() : frame(new wxFrame(nullptr, wxID_ANY, "Level selection")) {}
  // A top-level window is destroyed through wxWidgets, not deleted, so that events still pending
  // for it are dealt with first. Panels left in the frame go with it.
  ~Panels() override { frame->Destroy(); }
  wxFrame* frame;
};

}  // namespace

// Loaded, shown, changed, saved: one row per panel and situation.
TEST_F(Panels, LoadShowAndSave) {
  struct Case {
    const char* what;
    // A factory, since each row names its own panel class and window id.
    std::function<TLSPBase*(wxWindow*)> make;
    std::optional<Stored> loaded;  // none: a new panel
    // Runs between loading and saving. It checks what the controls show and may work them, so the
    // saved values reflect those changes.
    std::function<void(TLSPBase*)> shownAndChanged;
    Stored saved;
  };
  // The state of each save target beforehand. Its flag is true, so a row that expects false passes
  // only if the panel writes the flag, and a row that loads false but expects true shows that the
  // panel left it alone.
  const Stored setFlag{0, 3, true};
  const Case cases[] = {
      {"random without replacement, scope 4",
       [](wxWindow* p) { return new TLSPRandNoRepl(p, 10009); }, Stored{1, 4, false},
       [](TLSPBase* panel) {
         // Scopes 3 and 4 both show as "Each trial"; the second choice tells them apart, 4 being
         // "Randomize again" and 3 "Do not randomize again".
         EXPECT_EQ(Find<wxChoice>(panel, 10011)->GetStringSelection(), "Each trial");
         auto* repeat = Find<wxChoice>(panel, 10176);
         EXPECT_EQ(repeat->GetStringSelection(), "Randomize again");
         EXPECT_TRUE(repeat->IsEnabled());
       },
       {1, 4, false}},
      {"random without replacement, scope 3 saved unchanged",
       [](wxWindow* p) { return new TLSPRandNoRepl(p, 10009); }, Stored{1, 3, true},
       [](TLSPBase* panel) {
         EXPECT_EQ(Find<wxChoice>(panel, 10176)->GetStringSelection(), "Do not randomize again");
         EXPECT_TRUE(Find<wxChoice>(panel, 10176)->IsEnabled());
         EXPECT_TRUE(Find<wxCheckBox>(panel, 10175)->GetValue());
       },
       {1, 3, true}},
      {"random without replacement, each block chosen",
       [](wxWindow* p) { return new TLSPRandNoRepl(p, 10009); }, Stored{1, 4, false},
       [](TLSPBase* panel) {
         ShowOnScreen(panel);
         // Moves the scope from 4 to 2. The repeat choice is then disabled but keeps its text, so
         // "Randomize again" must not turn the saved scope back into 4.
         testkit::ChooseEntry(Find<wxChoice>(panel, 10011), "Each block");
         EXPECT_FALSE(Find<wxChoice>(panel, 10176)->IsEnabled());
         EXPECT_EQ(Find<wxChoice>(panel, 10176)->GetStringSelection(), "Randomize again");
       },
       {1, 2, false}},
      {"new random without replacement",
       [](wxWindow* p) { return new TLSPRandNoRepl(p, 10009); }, std::nullopt,
       [](TLSPBase* panel) {
         // Nothing was loaded, so these are the panel's own defaults, and they save as scope 3
         // with the flag off.
         EXPECT_EQ(Find<wxChoice>(panel, 10011)->GetStringSelection(), "Each trial");
         EXPECT_EQ(Find<wxChoice>(panel, 10176)->GetStringSelection(), "Do not randomize again");
         EXPECT_TRUE(Find<wxChoice>(panel, 10176)->IsEnabled());
         EXPECT_FALSE(Find<wxCheckBox>(panel, 10175)->GetValue());
       },
       {1, 3, false}},
      {"random with replacement, scope 3, flag kept",
       [](wxWindow* p) { return new TLSPRandWithRepl(p, 10013); }, Stored{2, 3, true},
       [](TLSPBase* panel) {
         // This page offers no per-trial scope: a loaded 3 shows as "For each experiment run" and
         // is saved as 1. The flag stays true.
         EXPECT_TRUE(Radio(panel, "For each experiment run")->GetValue());
         EXPECT_FALSE(Radio(panel, "Once per group of participants")->GetValue());
       },
       {2, 1, true}},
      {"random with replacement, scope 0",
       [](wxWindow* p) { return new TLSPRandWithRepl(p, 10013); }, Stored{2, 0, false},
       [](TLSPBase* panel) { EXPECT_TRUE(Radio(panel, "Once per group of participants")->GetValue()); },
       {2, 0, true}},
      {"new sequential",
       [](wxWindow* p) { return new TLSPSequential(p, 10172); }, std::nullopt,
       [](TLSPBase* panel) {
         // Unlike the random page, a new sequential page starts with its check box ticked, hence
         // the saved flag of true.
         EXPECT_EQ(Find<wxChoice>(panel, 10011)->GetStringSelection(), "Each trial");
         EXPECT_TRUE(Find<wxCheckBox>(panel, 10175)->GetValue());
       },
       {0, 3, true}},
      {"sequential, each block, no restart",
       [](wxWindow* p) { return new TLSPSequential(p, 10172); }, Stored{0, 2, false},
       [](TLSPBase* panel) { EXPECT_EQ(Find<wxChoice>(panel, 10011)->GetStringSelection(), "Each block"); },
       {0, 2, false}},
      {"untouched manual",
       [](wxWindow* p) { return new TLSPManual(p, 10001); }, std::nullopt,
       [](TLSPBase* panel) {
         // The untouched page stands for scope 1 with the flag off; button 10059 in the next row
         // stands for scope 0.
         EXPECT_TRUE(Find<wxRadioButton>(panel, 10056)->GetValue());
         EXPECT_FALSE(Find<wxCheckBox>(panel, 10161)->GetValue());
       },
       {3, 1, false}},
      {"manual, once per group, wraparound",
       [](wxWindow* p) { return new TLSPManual(p, 10001); }, Stored{3, 0, true},
       [](TLSPBase* panel) {
         EXPECT_TRUE(Find<wxRadioButton>(panel, 10059)->GetValue());
         EXPECT_TRUE(Find<wxCheckBox>(panel, 10161)->GetValue());
       },
       {3, 0, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLSPBase* panel = c.make(frame);
    // The variable lives only until the end of this statement, so whatever is shown and saved
    // later must already have been taken from it.
    if (c.loaded) panel->LoadFromVariable(VariableWith(*c.loaded).get());
    c.shownAndChanged(panel);
    // Saved into a variable that another order left with its flag set.
    std::unique_ptr<Variable> target = VariableWith(setFlag);
    panel->SaveToVariable(target.get());
    EXPECT_EQ(target->GetLevelSelectionOrder(), c.saved.order);
    EXPECT_EQ(target->GetLevelSelectionScope(), c.saved.scope);
    EXPECT_EQ(target->GetLevelSelectionFlag(), c.saved.flag);
    // Removed before the next row, so that only one panel at a time occupies the frame.
    panel->Destroy();
  }
}

// The texts and tooltips a user reads, and the dynamic classes the panels
// are registered as.
TEST_F(Panels, TextsTooltipsAndClasses) {
  auto* manual = new TLSPManual(frame, 10001);
  EXPECT_EQ(Find<wxRadioButton>(manual, 10056)->GetToolTipText(),
            "Trials will be randomized every time you run the experiment");
  EXPECT_EQ(Find<wxRadioButton>(manual, 10059)->GetToolTipText(),
            "Trials are randomized only once per group.  All participants in the same group will see trials in the "
            "same randomized order.");
  EXPECT_EQ(Find<wxWindow>(manual, 10002)->GetForegroundColour(), wxColour(80, 80, 80));
  auto* random = new TLSPRandNoRepl(frame, 10009);
  EXPECT_EQ(Find<wxChoice>(random, 10011)->GetCount(), 4u);
  EXPECT_EQ(Find<wxChoice>(random, 10011)->GetString(0), "A new group (between subjects)");
  // wxWidgets makes the object by class name with its default constructor, and gives null for a
  // name that is not registered. No parent owns it, so the unique_ptr deletes it.
  for (const char* name : {"TLSPSequential", "TLSPRandNoRepl", "TLSPRandWithRepl", "TLSPManual"}) {
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
    EXPECT_NE(dynamic_cast<TLSPBase*>(made.get()), nullptr) << name;
  }
}
