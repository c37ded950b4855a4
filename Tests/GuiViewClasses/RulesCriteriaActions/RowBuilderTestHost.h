#pragma once
// A stand-in for the element editors that host rule rows: it owns a working
// copy, reports itself shown, and records what the row builders tell it.
#include "Kit/GuiTestSupport.h"

#include "GuiViewClasses/DialogClasses/Interface_MasterQVObjectEditor.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"

#include "Minimal_QVElement.h"
#include "QVElement.h"
#include "QVExperiment.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include <memory>
#include <string>
#include <vector>

namespace rowbuildertest {

class TestHost : public Quorvel::Interface_MasterQVObjectEditor, public Interface_OuterContainerForExpressions {
 public:
  explicit TestHost(Quorvel::QVExperiment* experiment = nullptr) : m_experiment(experiment) {
    frame = new wxFrame(nullptr, wxID_ANY, "rule rows", wxPoint(20, 20), wxSize(900, 600));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
  }
  ~TestHost() override {
    frame->Destroy();
    testkit::PumpEvents();
  }
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  // The working copy, which the host owns, of the experiment's `original`.
  void SetWorkingCopy(Quorvel::Minimal_QVElement* element, Quorvel::Minimal_QVElement* original = nullptr) {
    m_workingCopy.reset(element);
    m_original = original;
  }
  void Show() {
    frame->Layout();
    frame->Show();
    testkit::PumpEvents();
  }
  // Lets idle events reach the builders.
  static void Idle() { testkit::PumpEvents(std::chrono::milliseconds(100)); }

  // Interface_MasterQVObjectEditor
  bool IsCreatingNewElement() override { return false; }
  Quorvel::QVExperiment* GetExperiment() override { return m_experiment; }
  Quorvel::Minimal_QVElement* GetWorkingCopy() override { return m_workingCopy.get(); }
  Quorvel::Minimal_QVElement* GetOriginalElement() override { return m_original; }
  IQVListCtrl* GetListCtrl() override { return nullptr; }
  Quorvel::Interface_UsesRules* GetWorkingCopyRulesInterface() override {
    return dynamic_cast<Quorvel::Interface_UsesRules*>(m_workingCopy.get());
  }
  bool IsEditorShownOnScreen() override { return shown; }
  bool IsExperimentLocked() override { return false; }

  // Interface_OuterContainerForExpressions: "changed", "started:<text>", "edited".
  // Rows shown or hidden get their room as an editor gives it, by a layout.
  void OnSubpanelChanged(wxPanel* subpanel) override {
    told.push_back("changed");
    changedPanels.push_back(subpanel);
    frame->Layout();
  }
  void OnEditingStarted(wxString text) override { told.push_back("started:" + std::string(text.utf8_str())); }
  void OnRowEdited() override { told.push_back("edited"); }

  size_t Count(const std::string& what) const {
    size_t n = 0;
    for (const std::string& t : told) n += t == what;
    return n;
  }

  wxFrame* frame;
  bool shown = true;
  std::vector<std::string> told;
  std::vector<wxPanel*> changedPanels;

 private:
  Quorvel::QVExperiment* m_experiment;
  std::unique_ptr<Quorvel::Minimal_QVElement> m_workingCopy;
  Quorvel::Minimal_QVElement* m_original = nullptr;
};

// The rows a builder shows, in the order the user sees them.
inline std::vector<RuleComponentRowPanel*> ShownRows(wxSizer* rowsSizer) {
  std::vector<RuleComponentRowPanel*> rows;
  for (wxSizerItem* item : rowsSizer->GetChildren())
    if (item->IsShown())
      if (auto* row = dynamic_cast<RuleComponentRowPanel*>(item->GetWindow())) rows.push_back(row);
  return rows;
}

// The forms the shown rows hold.
template <typename T>
std::vector<T> FormsOnRows(wxSizer* rowsSizer) {
  std::vector<T> forms;
  for (RuleComponentRowPanel* row : ShownRows(rowsSizer)) {
    T form;
    row->PlaceGUIStateOntoForm(form);
    forms.push_back(form);
  }
  return forms;
}

}  // namespace rowbuildertest
