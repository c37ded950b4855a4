/*
 * Adapts the criteria and rules panels to the two narrow interfaces through which the editors
 * drive them. Each adapter creates its panel as a child window of the given parent and passes
 * nearly every call straight on. The two factory functions at the end are the way in, so callers
 * depend on the interfaces and not on the panel classes.
 */
#include "GuiViewClasses/DialogClasses/EditorRulePanels.h"

#include "GuiViewClasses/RulesCriteriaActions/CriteriaExpressionPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/RowBuilderPanelMakers.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesPanel.h"

namespace Quorvel {

namespace {

// The element's own condition: real criterion rows, their negation on the
// page's "are met" link.
class WhenToPresentCriteria : public Interface_WhenToPresentRows {
 public:
  // Builds the panel ready for use: the initial rows exist before the constructor returns, so the
  // window can be placed in a sizer at once. The expression itself arrives later through
  // LoadExpression.
  WhenToPresentCriteria(Interface_MasterQVObjectEditor* editor, int context, wxWindow* parent,
                        Interface_OuterContainerForExpressions* container)
      : m_panel(new CriteriaExpressionPanel(editor, context, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            wxTAB_TRAVERSAL | wxNO_BORDER)) {
    m_panel->CreateInitialRows();
    m_panel->SetBackgroundColour(wxColour(230, 239, 247));
    m_panel->SetOuterContainer(container);
  }

  wxWindow* GetWindow() override { return m_panel; }
  void SetExperiment(QVExperiment* experiment) override { m_panel->SetExperiment(experiment); }
  void LoadExpression(const MetaTFPredicatePtr& predicate, QVExperiment* experiment, wxHyperlinkCtrl* link,
                      wxSizer* linkSizer) override {
    m_panel->LoadExpression(predicate, experiment, link, linkSizer);
  }
  // Passes on a toggle, not a state: two calls in a row cancel out, so call it once for each user
  // choice.
  void SyncNegationFromChoice() override { m_panel->ToggleNegation(); }
  void SetRowsDisabled(bool disabled) override { m_panel->SetRowsDisabled(disabled); }
  void CommitAllAndMarkModified() override { m_panel->CommitAllAndMarkModified(); }
  MetaTFPredicatePtr BuildMetaPredicate(QVExperiment* experiment, const wxString& name) override {
    return m_panel->BuildMetaPredicate(experiment, name);
  }
  // Two panel steps in one call, so that a caller cannot empty the panel while edits that were
  // never committed are still pending in it.
  void RevertAndEmpty() override {
    m_panel->RevertToSavedRows();
    m_panel->GotoNullState();
  }

 private:
  // Not owned: the parent window destroys the panel, so this adapter must not be used once the
  // parent is gone.
  CriteriaExpressionPanel* m_panel;
};

// The rules panel, as the editors drive their "Rules" page.
class RulesPanelPage : public Interface_ElementRulesPage {
 public:
  // The row builder panels are made here and handed to the rules panel, which keeps the editors
  // free of that dependency. As with the criteria rows, the parent window owns the panel and the
  // adapter only points to it.
  RulesPanelPage(Interface_MasterQVObjectEditor* editor, int context, wxWindow* parent, int id, long style)
      : m_panel(new RulesPanel(MakeRowBuilderPanels(), editor, context, parent, id, wxDefaultPosition,
                               wxDefaultSize, style)) {}

  wxWindow* GetWindow() override { return m_panel; }
  void SetRuleAttachmentCallback(AttachmentCallback callback) override {
    // The callback is taken by value and moved on, so its captured state is not copied a second
    // time.
    m_panel->SetRuleAttachmentCallback(std::move(callback));
  }
  void SetOuterContainer(Interface_OuterContainerForExpressions* container) override {
    m_panel->SetOuterContainer(container);
  }
  void RefreshFromExperiment(Interface_UsesRules* workingCopy) override {
    m_panel->RefreshFromExperiment(workingCopy);
  }
  void CommitCurrentEdits() override { m_panel->CommitCurrentEdits(); }
  void DiscardUncommittedEdits() override { m_panel->DiscardUncommittedEdits(); }
  void ClearAll() override { m_panel->ClearAll(); }

 private:
  RulesPanel* m_panel;
};

}  // namespace

std::unique_ptr<Interface_WhenToPresentRows> MakeWhenToPresentRows(Interface_MasterQVObjectEditor* editor, int context,
                                                                   wxWindow* parent,
                                                                   Interface_OuterContainerForExpressions* container) {
  return std::make_unique<WhenToPresentCriteria>(editor, context, parent, container);
}

std::unique_ptr<Interface_ElementRulesPage> MakeElementRulesPage(Interface_MasterQVObjectEditor* editor, int context,
                                                                 wxWindow* parent, int id, long style) {
  return std::make_unique<RulesPanelPage>(editor, context, parent, id, style);
}

}  // namespace Quorvel
