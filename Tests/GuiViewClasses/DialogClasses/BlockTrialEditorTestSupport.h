#pragma once
// The block and trial editors opened through their launchers on fixture
// experiments, and the controls a user works them with.
#include "EditorTestSupport.h"
#include "GuiViewClasses/DialogClasses/QVEditBlockDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditTrialDlg.h"
#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "GuiViewClasses/RulesCriteriaActions/CriteriaExpressionPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesPanel.h"
#include "UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"
#include "Kit/LogRecorder.h"
#include "Kit/RealInput.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

namespace editortest {

// An experiment made by the fixture tool; the kept editors let go of it
// when it goes, as a caller does after its modal run.
class ExperimentFixture : public MadeExperiment {
 public:
  ExperimentFixture(const std::string& description, int ownerType) : MadeExperiment(description, ownerType) {}
  ~ExperimentFixture() {
    if (auto* block = Quorvel::LaunchBlockEditor(nullptr, nullptr, false, false, false)) block->ReleaseWorkingCopy();
    if (auto* trial = Quorvel::LaunchTrialEditor(nullptr, nullptr, false, false, false)) trial->ReleaseWorkingCopy();
    EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<std::string>());
  }

  template <class T>
  T* Element(int type, const char* name) {
    Quorvel::QVElementsList* list = experiment.GetElementsOfType(type);
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->GetAt(i)->GetName() == name) return static_cast<T*>(list->GetAt(i));
    ADD_FAILURE() << "no element " << name;
    return nullptr;
  }
  // Selects the element's row of the owner list.
  void SelectRow(const char* name) {
    for (int row = 0; row < owner.list->GetCount(); ++row)
      if (owner.list->GetItemText(row) == name) owner.list->SetSelection(row);
  }
  std::vector<wxString> Names(int type) {
    std::vector<wxString> names;
    Quorvel::QVElementsList* list = experiment.GetElementsOfType(type);
    for (int i = 0; i < list->GetCount(); ++i) names.push_back(list->GetAt(i)->GetName());
    return names;
  }

  // Errors would show as pop-ups; none is expected.
  testkit::LogRecorder log;
};

template <class T>
T* Child(wxWindow* dialog, int id) {
  auto* child = dynamic_cast<T*>(dialog->FindWindow(id));
  EXPECT_NE(child, nullptr) << "no control " << id;
  return child;
}

using testkit::Click;
using testkit::ClickAt;
using testkit::ClickMark;
using testkit::TypeInto;

// The real row panel that a page holds, found among its windows.
template <class T>
T* FindIn(wxWindow* window) {
  if (auto* found = dynamic_cast<T*>(window)) return found;
  for (wxWindow* child : window->GetChildren())
    if (T* found = FindIn<T>(child)) return found;
  return nullptr;
}

// The editor's "Rules" page.
inline RulesPanel* RulesPage(wxWindow* editor, int id) {
  auto* panel = dynamic_cast<RulesPanel*>(editor->FindWindow(id));
  EXPECT_NE(panel, nullptr) << "no rules panel " << id;
  return panel;
}

// Ticks or unticks a listed rule by a click on its box, through the X server.
inline void ClickRuleBox(RulesPanel* panel, int row) {
  QVListCtrlCheckableSimple* list = panel->GetRulesList();
  testkit::PumpEvents(std::chrono::milliseconds(100));
  wxRect bounds;
  list->GetItemRect(row, bounds, wxLIST_RECT_BOUNDS);
  ClickAt(list, bounds.GetPosition() + wxPoint(8, bounds.height / 2));
}

// Whether the user can work the first criterion row of the panel.
inline bool FirstRowEnabled(CriteriaExpressionPanel* panel) {
  return panel->GetFirstRowPanel()->GetLeftSideMenu()->IsEnabled();
}

inline bool IsOkEnabled(wxDialog* dialog) {
  dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return dialog->FindWindow(wxID_OK)->IsEnabled();
}

}  // namespace editortest
