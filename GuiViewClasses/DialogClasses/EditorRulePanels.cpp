#include "GuiViewClasses/DialogClasses/EditorRulePanels.h"

#include "GuiViewClasses/DialogClasses/Interface_MasterQVObjectEditor.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"

#include "QVElement.h"
#include "QVElementType.h"
#include "QVElementsList.h"
#include "QVExperiment.h"
#include "QVRule.h"
#include "QVSimpleListView.h"

#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <vector>

namespace Quorvel {

namespace {

// Until the row panels exist, the criteria are kept as loaded: their
// negation follows the link, and OK stores them under the element's name.
class HeldCriteriaRows : public Interface_WhenToPresentRows {
 public:
  HeldCriteriaRows(Interface_MasterQVObjectEditor* editor, wxWindow* parent,
                   Interface_OuterContainerForExpressions* container)
      : m_editor(editor),
        m_container(container),
        m_panel(new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                            "criteria_rows")) {
    m_panel->SetBackgroundColour(wxColour(230, 239, 247));
    m_panel->SetMinSize(wxSize(-1, 120));
    EmptyRows();
  }

  wxWindow* GetWindow() override { return m_panel; }
  void SetExperiment(QVExperiment*) override {}

  void LoadExpression(const MetaTFPredicatePtr& predicate, QVExperiment*, wxHyperlinkCtrl* link,
                      wxSizer* linkSizer) override {
    m_link = link;
    m_linkSizer = linkSizer;
    if (predicate) {
      predicate->RetrieveSafeCopyOfExpression(m_rows);
      m_negated = predicate->ExpressionSetToBeNegated();
    } else {
      EmptyRows();
    }
    m_savedRows = m_rows;
    ShowNegation();
    if (m_container) m_container->OnSubpanelChanged(m_panel);
  }

  void SyncNegationFromChoice() override {
    if (!m_link) return;
    m_negated = m_link->GetLabel() == _("are met");
    ShowNegation();
  }

  void SetRowsDisabled(bool disabled) override { m_panel->Enable(!disabled); }

  void CommitAllAndMarkModified() override {
    m_savedRows = m_rows;
    if (QVExperiment* experiment = m_editor->GetExperiment()) experiment->Modify(true);
  }

  MetaTFPredicatePtr BuildMetaPredicate(QVExperiment* experiment, const wxString& name) override {
    return MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(experiment, m_savedRows, m_negated, name,
                                                                     static_cast<int>(m_savedRows.size()));
  }

  void RevertAndEmpty() override {
    EmptyRows();
    m_savedRows = m_rows;
    if (m_container) m_container->OnSubpanelChanged(m_panel);
  }

 private:
  void EmptyRows() {
    m_rows.assign(1, ExpressionFromGUI());
    m_negated = false;
  }

  void ShowNegation() {
    if (!m_link) return;
    m_link->SetLabel(m_negated ? _("are not met") : _("are met"));
    if (m_linkSizer) m_linkSizer->Layout();
  }

  Interface_MasterQVObjectEditor* m_editor;
  Interface_OuterContainerForExpressions* m_container;
  wxPanel* m_panel;
  wxHyperlinkCtrl* m_link = nullptr;
  wxSizer* m_linkSizer = nullptr;
  std::vector<ExpressionFromGUI> m_rows;
  std::vector<ExpressionFromGUI> m_savedRows;
  bool m_negated = false;
};

// Until the rules panel exists, the page lists the experiment's rules of its
// context with their check marks; ticking one attaches it.
class RuleAttachmentList : public Interface_ElementRulesPage {
 public:
  RuleAttachmentList(Interface_MasterQVObjectEditor* editor, int context, wxWindow* parent, int id, long style)
      : m_editor(editor),
        m_forBlocks(context == 2),
        m_page(new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, style)),
        m_list(new QVListCtrlCheckableSimple(m_page, wxID_ANY)) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 10);
    m_page->SetSizer(sizer);
    m_list->SetLeftClickObservers([this](long row, bool onBox) { OnClick(row, onBox); }, {});
  }

  wxWindow* GetWindow() override { return m_page; }
  void SetRuleAttachmentCallback(AttachmentCallback callback) override { m_callback = std::move(callback); }
  void SetOuterContainer(Interface_OuterContainerForExpressions*) override {}

  void RefreshFromExperiment(Interface_UsesRules* workingCopy) override {
    m_list->Clear();
    QVExperiment* experiment = m_editor->GetExperiment();
    QVElementsList* rules = experiment ? experiment->GetElementsOfType(QVElementType_Rule) : nullptr;
    int firstChecked = -1;
    for (int i = 0; rules && i < rules->GetCount(); ++i) {
      auto* rule = static_cast<QVRule*>(rules->GetAt(i));
      if (rule->IsUsedWithBlocks() != m_forBlocks) continue;
      const long row = m_list->AppendWithData(rule->GetName(), rule);
      const bool used = workingCopy && workingCopy->ContainsThisRule(rule);
      m_list->Check(static_cast<int>(row), used);
      if (used && firstChecked < 0) firstChecked = static_cast<int>(row);
    }
    if (m_list->GetCount() > 0) m_list->SetSelection(firstChecked >= 0 ? firstChecked : 0);
    if (workingCopy) workingCopy->ReorderRulesToMatchOrderingInOwnerExperiment();
  }

  // Attachments apply at once; nothing else is edited here.
  void CommitCurrentEdits() override {}
  void DiscardUncommittedEdits() override {}
  void ClearAll() override { m_list->Clear(); }

 private:
  void OnClick(long row, bool onBox) {
    if (!onBox) return;
    auto* rule = reinterpret_cast<QVRule*>(m_list->GetUserData(row));
    const bool attach = m_list->IsChecked(static_cast<int>(row));
    if (m_callback) m_callback(rule, attach);
    Interface_UsesRules* workingCopy = m_editor->GetWorkingCopyRulesInterface();
    if (!workingCopy) return;
    if (attach)
      workingCopy->AddChildRule(rule);
    else
      workingCopy->RemoveUsedRule(rule);
  }

  Interface_MasterQVObjectEditor* m_editor;
  bool m_forBlocks;
  wxPanel* m_page;
  QVListCtrlCheckableSimple* m_list;
  AttachmentCallback m_callback;
};

}  // namespace

std::unique_ptr<Interface_WhenToPresentRows> MakeWhenToPresentRows(Interface_MasterQVObjectEditor* editor, int,
                                                                   wxWindow* parent,
                                                                   Interface_OuterContainerForExpressions* container) {
  return std::make_unique<HeldCriteriaRows>(editor, parent, container);
}

std::unique_ptr<Interface_ElementRulesPage> MakeElementRulesPage(Interface_MasterQVObjectEditor* editor, int context,
                                                                 wxWindow* parent, int id, long style) {
  return std::make_unique<RuleAttachmentList>(editor, context, parent, id, style);
}

}  // namespace Quorvel
