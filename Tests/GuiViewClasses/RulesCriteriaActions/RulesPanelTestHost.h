#pragma once
// A test host for the rules panel as the block and trial editors will host
// it: it owns a working copy of a block or trial (or of a new one), attaches
// and detaches rules through the attachment callback, records what the panel
// tells it and reports itself shown. The panel's row panels are stand-ins
// that keep their rows as forms and turn them into predicates and action
// lists with the model's factories.
#include "GuiViewClasses/DialogClasses/Interface_MasterQVObjectEditor.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesHelperMappingsLHS_To_RHS_AndMore.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesPanel.h"

#include "QVBlock.h"
#include "QVExperiment.h"
#include "QVRule.h"
#include "QVTrial.h"

#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

namespace rulestest {

// Rows of forms as a row builder keeps them: current and saved, with the
// first change announced once to the container.
template <class Form, class Interface>
class StandInRows : public wxPanel, public Interface {
 public:
  StandInRows(wxWindow* parent, int id, long style, int context) : wxPanel(parent, id, wxDefaultPosition, wxSize(200, 40), style), context(context) {}

  wxWindow* GetPanelWindow() override { return this; }
  void CreateInitialRows() override { ++initialRowsCreated; }
  void SetOuterContainer(Interface_OuterContainerForExpressions* c) override { container = c; }
  void SetExperiment(Quorvel::QVExperiment* e) override { experiment = e; }
  void SetRowsDisabled(bool d) override { disabled = d; }
  void CommitAllAndMarkModified() override {
    saved = current;
    announced = false;
    if (experiment) experiment->Modify(true);
  }
  void DiscardUncommittedChanges() override {
    announced = false;
    current = saved;
  }
  void GotoNullState() override {
    // Both lists become the same single default row, so nothing counts as uncommitted; unlike
    // Loaded, this does not notify the container.
    current = saved = {DefaultForm()};
  }

  // A user's change of the rows, announced as a builder announces it in the rules panels.
  void Edit(const std::vector<Form>& rows) {
    // The rows are replaced on each call, but only the first call since a commit or discard is
    // announced: after Edit({a}) and Edit({b}), the container has had one OnEditingStarted and
    // current is {b}. Without a container the flag stays false, so a later Edit can still
    // announce.
    current = rows;
    if (announced || !container) return;
    announced = true;
    // The text is empty here; wording such as "Changes made apply to all 2 blocks using this
    // rule." is filled in by the panel before it reaches the host.
    container->OnEditingStarted(wxString());
    container->OnSubpanelChanged(this);
  }
  // Compares rows and ignores the announced flag, so changing a value from 1 to 7 and back to 1
  // leaves nothing uncommitted.
  bool HasUncommittedChanges() const { return current != saved; }

  int context;
  int initialRowsCreated = 0;
  Interface_OuterContainerForExpressions* container = nullptr;
  Quorvel::QVExperiment* experiment = nullptr;
  bool disabled = false;
  bool announced = false;
  std::vector<Form> current{DefaultForm()}, saved{DefaultForm()};

 protected:
  // There is no general definition: a Form without its own specialization, like the two below,
  // fails to link.
  static Form DefaultForm();
  void Loaded() {
    saved = current;
    if (container) container->OnSubpanelChanged(this);
  }
};

// A full specialization is not implicitly inline; without the keyword, including this header in
// several sources would define it more than once.
template <>
inline Quorvel::ExpressionFromGUI StandInRows<Quorvel::ExpressionFromGUI, Interface_CriteriaRowsPanel>::DefaultForm() {
  return RulesHelperMappingsFromLeftSideToRightSideAndMore::GetDefaultExpressionForm(true);
}

template <>
inline Quorvel::OrderFormForActionCreation
StandInRows<Quorvel::OrderFormForActionCreation, Interface_ActionRowsPanel>::DefaultForm() {
  return RulesHelperMappingsFromLeftSideToRightSideAndMore::GetDefaultActionForm();
}

class StandInCriteria : public StandInRows<Quorvel::ExpressionFromGUI, Interface_CriteriaRowsPanel> {
 public:
  using StandInRows::StandInRows;
  void LoadExpression(const Quorvel::MetaTFPredicatePtr& predicate, Quorvel::QVExperiment* e, wxHyperlinkCtrl* link,
                      wxSizer*) override {
    experiment = e;
    negationLink = link;
    // A null predicate gives one default row, not negated. Otherwise the rows are copied into
    // current, and Loaded makes them the saved state as well. The label comes last because it
    // depends on negated.
    if (!predicate) {
      GotoNullState();
      negated = false;
    } else {
      predicate->RetrieveSafeCopyOfExpression(current);
      negated = predicate->ExpressionSetToBeNegated();
      Loaded();
    }
    if (link) link->SetLabel(negated ? RulesPanel::GetAreNotMetText() : RulesPanel::GetAreMetText());
  }
  void ToggleNegation() override {
    negated = !negated;
    if (negationLink) negationLink->SetLabel(negated ? RulesPanel::GetAreNotMetText() : RulesPanel::GetAreMetText());
  }
  Quorvel::MetaTFPredicatePtr BuildMetaPredicate(Quorvel::QVExperiment* e, const wxString& name) override {
    // Builds from current, not saved, so rows that are not yet committed are included.
    return Quorvel::MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(e, current, negated, name,
                                                                             static_cast<int>(current.size()));
  }
  bool negated = false;
  wxHyperlinkCtrl* negationLink = nullptr;
};

class StandInActions : public StandInRows<Quorvel::OrderFormForActionCreation, Interface_ActionRowsPanel> {
 public:
  using StandInRows::StandInRows;
  void LoadActionRows(const boost::shared_ptr<std::vector<Quorvel::OrderFormForActionCreation>>& forms) override {
    // A null or empty list still yields one row, the default action, so current is never empty
    // after loading.
    if (forms && !forms->empty())
      current = *forms;
    else
      current = {DefaultForm()};
    Loaded();
  }
  Quorvel::QVActionListPtr BuildActionList(Quorvel::QVExperiment* e, const wxString& name) override {
    return Quorvel::ActionFactory::MakeActionListFromOrderForms(e, current, name, static_cast<int>(current.size()));
  }
};

inline RuleRowPanelMakers StandInMakers() {
  RuleRowPanelMakers makers;
  makers.criteria = [](Quorvel::Interface_MasterQVObjectEditor*, int context, wxWindow* parent, int id, long style) {
    return new StandInCriteria(parent, id, style, context);
  };
  makers.actions = [](Quorvel::Interface_MasterQVObjectEditor*, int context, wxWindow* parent, int id, long style) {
    return new StandInActions(parent, id, style, context);
  };
  return makers;
}

class TestHost : public Quorvel::Interface_MasterQVObjectEditor, public Interface_OuterContainerForExpressions {
 public:
  // Edits the block or trial of that name, or a new one when the name is empty.
  TestHost(Quorvel::QVExperiment& experiment, int elementType, const wxString& name)
      : experiment(experiment), frame(new wxFrame(nullptr, wxID_ANY, "Editor", wxDefaultPosition, wxSize(700, 600))) {
    Quorvel::QVElementsList* list = experiment.GetElementsOfType(elementType);
    for (int i = 0; i < list->GetCount(); ++i)
      if (!name.empty() && list->GetAt(i)->GetName() == name) original = list->GetElementAt(i);
    // A name that is not in the list leaves original null, just as an empty one does, and a new
    // element is made. An elementType other than block is treated as trial.
    if (elementType == Quorvel::QVElementType_Block)
      workingCopy.reset(original ? new Quorvel::QVBlock(*static_cast<Quorvel::QVBlock*>(original), nullptr)
                                 : new Quorvel::QVBlock(&experiment));
    else
      workingCopy.reset(original ? new Quorvel::QVTrial(*static_cast<Quorvel::QVTrial*>(original), nullptr)
                                 : new Quorvel::QVTrial(&experiment));
    workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
    panel = new RulesPanel(StandInMakers(), this, elementType == Quorvel::QVElementType_Block ? 2 : 4, frame,
                           elementType == Quorvel::QVElementType_Block ? 10078 : 10216);
    panel->SetRuleAttachmentCallback([this](Quorvel::QVRule* rule, bool ticked) {
      // Recorded before the lock check, so a call in a locked experiment would still show;
      // LockedExperimentChangesNothing depends on this when it expects no attachments.
      attachments.push_back({rule, ticked});
      if (IsExperimentLocked()) return;
      if (ticked)
        GetWorkingCopyRulesInterface()->AddChildRule(rule);
      else
        GetWorkingCopyRulesInterface()->RemoveUsedRule(rule);
      // The plain name would mean the constructor's parameter, which the lambda does not capture.
      this->experiment.Modify(true);
    });
    panel->SetOuterContainer(this);
    frame->Show();
  }
  ~TestHost() override {
    // The working copy still exists while this body runs. Destroy only queues the frame for
    // deletion at idle time, so the frame and its child panel can outlast the host until events
    // are pumped.
    panel->ClearAll();
    workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(false);
    frame->Destroy();
  }

  bool IsCreatingNewElement() override { return original == nullptr; }
  Quorvel::QVExperiment* GetExperiment() override { return &experiment; }
  Quorvel::Minimal_QVElement* GetWorkingCopy() override { return workingCopy.get(); }
  Quorvel::Minimal_QVElement* GetOriginalElement() override { return original; }
  IQVListCtrl* GetListCtrl() override { return nullptr; }
  Quorvel::Interface_UsesRules* GetWorkingCopyRulesInterface() override {
    return dynamic_cast<Quorvel::Interface_UsesRules*>(workingCopy.get());
  }
  bool IsEditorShownOnScreen() override { return true; }
  bool IsExperimentLocked() override { return experiment.IsLocked(nullptr); }

  void OnSubpanelChanged(wxPanel*) override {}
  void OnEditingStarted(wxString text) override { editingMessages.push_back(std::string(text.utf8_str())); }

  StandInCriteria* Criteria() const { return dynamic_cast<StandInCriteria*>(panel->GetCriteriaPanel()); }
  StandInActions* Actions() const { return dynamic_cast<StandInActions*>(panel->GetActionsPanel()); }

  struct Attachment {
    Quorvel::QVRule* rule;
    bool ticked;
    // Rules compare by pointer, so a renamed rule still matches its earlier record.
    bool operator==(const Attachment& other) const { return rule == other.rule && ticked == other.ticked; }
  };

  Quorvel::QVExperiment& experiment;
  wxFrame* frame;
  // Belongs to the experiment; null while a new element is being edited.
  Quorvel::QVElement* original = nullptr;
  std::unique_ptr<Quorvel::QVElement> workingCopy;
  RulesPanel* panel;
  std::vector<Attachment> attachments;
  std::vector<std::string> editingMessages;
};

}  // namespace rulestest
