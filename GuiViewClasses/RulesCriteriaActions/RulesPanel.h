#pragma once
// The "Rules" page of the block and trial editors: the experiment's rules of
// one kind, ticked where the edited element uses them, the gears menu that
// creates, renames, deletes, moves and attaches them, and the selected rule's
// criteria and actions, edited until the host commits or discards them.
#include "GuiViewClasses/RulesCriteriaActions/RulesPanelRowPanels.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"

#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <boost/function.hpp>

#include <optional>
#include <vector>

class DropdownButton;
class QVListCtrlCheckableSimple;
class SheetDialogObjectNameOrRename;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {
class Interface_UsesRules;
class QVRule;
}  // namespace Quorvel

class RulesPanel : public wxPanel, public Interface_OuterContainerForExpressions {
 public:
  using AttachmentCallback = boost::function<void(Quorvel::QVRule*, bool)>;

  static constexpr int ID_RULES_LIST = 10079;
  static constexpr int ID_GEARS = 10080;
  static constexpr int ID_EDITING_BOOK = 10081;
  static constexpr int ID_EDITING_AREA = 10086;
  static constexpr int ID_NEGATION_LINK = 10088;
  static constexpr int ID_CRITERIA_PANEL = 10093;
  static constexpr int ID_NO_RULES_PAGE = 10109;
  static constexpr int ID_RULES_PAGE = 10111;
  static constexpr int ID_ACTIONS_PANEL = 10250;
  static constexpr int ID_SIZING_CRITERIA_PANEL = 10254;
  static constexpr int ID_ATTACH_DIALOG = 10188;

  // The texts of the criteria heading's link, which the criteria panel shows.
  static wxString GetAreMetText();
  static wxString GetAreNotMetText();

  RulesPanel();
  // Context 2 lists block rules, 4 trial rules.
  RulesPanel(const RuleRowPanelMakers& makers, Quorvel::Interface_MasterQVObjectEditor* owner, int context,
             wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
  bool Create(const RuleRowPanelMakers& makers, wxWindow* parent, wxWindowID id, const wxPoint& pos,
              const wxSize& size, long style);

  // Told of every tick and untick, before the panel applies it to the working copy.
  void SetRuleAttachmentCallback(AttachmentCallback callback) { m_attachmentCallback = std::move(callback); }
  // Told when an edit of the rows starts.
  void SetOuterContainer(Interface_OuterContainerForExpressions* container) { m_outerContainer = container; }
  // The argument is the owner's working-copy rules interface, which the panel reaches through the owner.
  void RefreshFromExperiment(Quorvel::Interface_UsesRules* workingCopyRules);
  void CommitCurrentEdits();
  void DiscardUncommittedEdits();
  void ClearAll();

  void OnSubpanelChanged(wxPanel* subpanel) override;
  void OnEditingStarted(wxString text) override;

  // Rules of other elements use the rule, plus the edited element when its working copy does.
  int CountElementsUsingRule(Quorvel::QVRule* rule);
  void FillRulesList();
  void SyncToSelection();
  void UpdateGearsMenuState();
  void RuleWasClicked(int row, bool ticked);
  void RuleWasDoubleClicked(int row);

  QVListCtrlCheckableSimple* GetRulesList() const { return m_rulesList; }
  DropdownButton* GetGearsButton() const { return m_gearsButton; }
  wxStaticText* GetUsageLabel() const { return m_usageLabel; }
  wxHyperlinkCtrl* GetNegationLink() const { return m_negationLink; }
  Halvorn::HalvornChoiceBookWithHiddenCtrl* GetMainBook() const { return m_mainBook; }
  Interface_CriteriaRowsPanel* GetCriteriaPanel() const { return m_criteriaPanel; }
  Interface_ActionRowsPanel* GetActionsPanel() const { return m_actionsPanel; }
  // The ids of the gears menu's items, in menu order.
  enum GearsItem { Gears_Create, Gears_Delete, Gears_Rename, Gears_MoveUp, Gears_MoveDown, Gears_Attach, Gears_Count };
  int GetGearsItemId(GearsItem item) const { return m_gearsIds[item]; }
  // Null until the first gears command.
  SheetDialogObjectNameOrRename* GetNameSheet() const { return m_nameSheet; }

 private:
  void Init();
  void CreateControls(const RuleRowPanelMakers& makers);
  wxBitmap GetBitmapResource(const wxString& name);

  bool IsLocked() const;
  Quorvel::QVExperiment* Experiment() const;
  Quorvel::Interface_UsesRules* WorkingCopyRules() const;
  // The selected row's rule, null without a valid selection.
  Quorvel::QVRule* SelectedRule() const;
  int SelectedRow() const;
  bool IsListedRow(int row) const { return row >= 0 && row < static_cast<int>(m_rules.size()); }
  wxString UsageText(Quorvel::QVRule* rule);
  void LoadRuleIntoRows(Quorvel::QVRule* rule);
  void EmptyRows();
  // The gears stay disabled in a locked experiment.
  void EnableListAndGears(bool enable);
  void SelectAndShow(int row);
  SheetDialogObjectNameOrRename* NameSheet();

  void OnIdle(wxIdleEvent& event);
  void OnListSelectionChanged(wxListEvent& event);
  void OnGearsMenuSelection(wxCommandEvent& event);
  void OnNegationLinkClicked(wxHyperlinkEvent& event);
  void OnRuleListClick(long row, bool onBox);

  void MoveRuleWithinTheList(bool down);
  void OpenAttachToMultipleParentsDialog();
  void OnNewRuleNameOK();
  void OnRenameRuleOK();
  void SortSelfOutAfterLinkingRuleToMultipleParents();
  void PrepareRenameSheet(Quorvel::QVRule* rule);

  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_mainBook;
  wxBoxSizer* m_listPageSizer;
  QVListCtrlCheckableSimple* m_rulesList;
  wxBoxSizer* m_usageRowSizer;
  wxStaticText* m_usageLabel;
  DropdownButton* m_gearsButton;
  wxBoxSizer* m_editingPageSizer;
  wxScrolledWindow* m_editingArea;
  wxBoxSizer* m_editingAreaSizer;
  wxBoxSizer* m_headingRowSizer;
  wxHyperlinkCtrl* m_negationLink;
  Interface_CriteriaRowsPanel* m_criteriaPanel;
  wxBoxSizer* m_actionsSizer;
  Interface_ActionRowsPanel* m_actionsPanel;
  Quorvel::Interface_MasterQVObjectEditor* m_owner;
  int m_context;
  std::vector<Quorvel::QVRule*> m_rules;
  int m_lastShownRuleId;
  bool m_dirty;
  int m_gearsIds[Gears_Count];
  AttachmentCallback m_attachmentCallback;
  Interface_OuterContainerForExpressions* m_outerContainer;
  bool m_hadSelection;
  bool m_refreshPending;
  // Unset until the rows show a rule or none; set to null for none.
  std::optional<Quorvel::QVRule*> m_currentRule;
  SheetDialogObjectNameOrRename* m_nameSheet;

  wxDECLARE_DYNAMIC_CLASS(RulesPanel);
  wxDECLARE_EVENT_TABLE();
};
