#pragma once
// One criterion or one action of a rule, edited in one row: the leading
// conjunction, the left-hand menu, the right-hand value page and the gear
// button; and the row's record of what its right-hand side holds, which the
// value pages write and the mappings between rows and rule forms read.
#include "GuiViewClasses/RulesCriteriaActions/RulesHelperMappingsLHS_To_RHS_AndMore.h"

#include "RuleForms.h"

#include <wx/colour.h>
#include <wx/panel.h>
#include <wx/string.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <optional>

class ChoiceDropdownExtendedMenu;
class DropdownButton;
class Interface_MultiRowManager;
class RuleRowRHSChoiceBookWithHiddenCtrl;
class RulesSubmenusMadnessHelper;
class wxBoxSizer;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxStaticText;
class wxColourPickerEvent;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {

struct GUIDataNeededByRulesHelper {
  GUIDataNeededByRulesHelper() { Reset(); }

  wxString choice1Text;
  wxString choice2Text;
  wxString fieldText;  // untrimmed
  // The first non-blank text the field held; stands in for a non-number
  // typed into a number field.
  wxString defaultText;
  std::int32_t choice1Id;
  std::int32_t choice2Id;
  std::int32_t levelCode;
  std::int32_t operandKind;
  wxColour colour;
  TrialSubsetDescription trialSubset;
  CollectionFunctionInfo collectionInfo;
  std::int32_t submenuId;

  void Reset();
  void SetTextFieldText(const wxString& text);
  wxString GetDefaultTextOr(const wxString& fallback) const { return defaultText.empty() ? fallback : defaultText; }
};

}  // namespace Quorvel

class RuleComponentRowPanel : public wxPanel {
 public:
  // Control ids of the row's own controls.
  static constexpr int kConjunctionLinkId = 10101;
  static constexpr int kLeftSideMenuId = 10105;
  static constexpr int kRightSideBookId = 10106;
  static constexpr int kGearButtonId = 10244;

  RuleComponentRowPanel();
  RuleComponentRowPanel(Interface_MultiRowManager* manager, std::int32_t contextCode, bool isActionRow,
                        wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
  ~RuleComponentRowPanel() override;

  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
  void CreateControls();

  void InitializeForExperiment(Quorvel::QVExperiment* experiment);
  void SetExperiment(Quorvel::QVExperiment* experiment);
  void RebuildLeftSideMenuData();
  void RefillLeftHandSideMenu();

  // Placing a form shows it; it is no edit of the user's, so the manager is
  // not told of a change.
  void PlaceFormStateOntoGUI(const Quorvel::ExpressionFromGUI& form);
  void PlaceFormStateOntoGUI(const Quorvel::OrderFormForActionCreation& form);
  void PlaceGUIStateOntoForm(Quorvel::ExpressionFromGUI& form);
  void PlaceGUIStateOntoForm(Quorvel::OrderFormForActionCreation& form);
  void FillDefaultExpressionForm(Quorvel::ExpressionFromGUI& form);
  void FillDefaultActionForm(Quorvel::OrderFormForActionCreation& form);

  // A locked experiment keeps the row disabled whatever is asked.
  void SetRowDisabled(bool disabled);
  void ClearLeadingLabel();
  void UpdateLeadingLabel();
  void UpdateLeadingLabelToOr();
  // 882: the row enters or compares with a parameter; the gear menu gets the toggle.
  void RebuildRowMenuForLeftSide(int operandKind);
  void BuildRowMenu(bool withOperandToggle);

  bool IsActionRow() const { return m_isActionRow; }
  std::int32_t GetContextCode() const { return m_contextCode; }
  bool HasParameterOperand() const { return m_parameterOperand; }
  const Quorvel::GUIDataNeededByRulesHelper& GetRecord() const { return *m_record; }
  ChoiceDropdownExtendedMenu* GetLeftSideMenu() const { return m_leftSideMenu; }
  RuleRowRHSChoiceBookWithHiddenCtrl* GetRightSideBook() const { return m_rightSideBook; }
  DropdownButton* GetGearButton() const { return m_gearButton; }
  wxHyperlinkCtrl* GetConjunctionLink() const { return m_conjunctionLink; }
  wxStaticText* GetActionsLabel() const { return m_actionsLabel; }
  Halvorn::HalvornChoiceBookWithHiddenCtrl* GetLeadingBook() const { return m_leadingBook; }
  // The gear menu's entries; -999 until the menu is built.
  int GetAddMenuId() const { return m_addMenuId; }
  int GetDuplicateMenuId() const { return m_duplicateMenuId; }
  int GetDeleteMenuId() const { return m_deleteMenuId; }
  int GetOperandToggleMenuId() const { return m_operandToggleMenuId; }

  static wxBitmap GetBitmapResource(const wxString& name);
  static wxIcon GetIconResource(const wxString& name);
  static bool ShowToolTips() { return true; }

 private:
  void Init();
  // False when the form goes to the page for forms the row cannot show.
  bool FinishPlacingFormState(bool displayable, const wxString& undisplayableText);
  bool PageShowsStoredReferences(const Quorvel::GUIDataNeededByRulesHelper& placed) const;
  void OnLeftSideChosen(int id, bool silent);
  // The page and menus for the left-hand id; a user's pick (not silent) never
  // keeps a parameter operand that no parameter could fill.
  void ShowLeftSide(int id, bool silent);
  // What the page shows becomes the record, as the user's pick.
  void TakeWhatThePageShows();
  // Whether the left-hand id's parameter-operand page would list any parameter.
  bool OffersParameterOperandFor(int id) const;
  void ReportChanged();
  void StoreWhatTheChoicesShow();
  bool IsExperimentLocked() const;
  // Page controls change the record only through the user, or while a form is placed.
  bool IgnoresPageEvents() const;
  void ShowSymbolicLevel();
  void KeepStoredReferences(const Quorvel::GUIDataNeededByRulesHelper& placed);
  void ForgetUndisplayableForms();

  void OnLeftSideMenuCommand(wxCommandEvent& event);
  void OnRowMenuButton(wxCommandEvent& event);
  void OnConjunctionLink(wxHyperlinkEvent& event);
  void OnColourChanged(wxColourPickerEvent& event);
  void OnNumericText(wxCommandEvent& event);
  void OnAlphabeticText(wxCommandEvent& event);
  void OnFirstChoice(wxCommandEvent& event);
  void OnSecondChoiceText(wxCommandEvent& event);
  void OnElementChoice(wxCommandEvent& event);
  void OnSecondChoiceId(wxCommandEvent& event);
  void OnSetTrialLevelChoice(wxCommandEvent& event);

  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_leadingBook;
  wxBoxSizer* m_criteriaPageSizer;
  wxHyperlinkCtrl* m_conjunctionLink;
  wxBoxSizer* m_actionsPageSizer;
  wxStaticText* m_actionsLabel;
  wxBoxSizer* m_sidesSizer;
  ChoiceDropdownExtendedMenu* m_leftSideMenu;
  RuleRowRHSChoiceBookWithHiddenCtrl* m_rightSideBook;
  DropdownButton* m_gearButton;
  Interface_MultiRowManager* m_manager;
  std::int32_t m_contextCode;
  bool m_isActionRow;
  bool m_parameterOperand;
  // False while the left-hand choice has no parameter to enter or compare with.
  bool m_parameterOperandOffered;
  int m_addMenuId;
  int m_duplicateMenuId;
  int m_deleteMenuId;
  int m_operandToggleMenuId;
  boost::shared_ptr<Quorvel::GUIDataNeededByRulesHelper> m_record;
  Quorvel::QVExperiment* m_experiment;
  boost::shared_ptr<RulesSubmenusMadnessHelper> m_leftSideMenuData;
  bool m_notYetInitialised;
  // Above 0 while a stored form is placed.
  int m_placing;
  // A stored form the menus and pages cannot show, given back unchanged
  // until the user picks another left-hand choice.
  std::optional<Quorvel::ExpressionFromGUI> m_undisplayableExpression;
  std::optional<Quorvel::OrderFormForActionCreation> m_undisplayableAction;

  wxDECLARE_DYNAMIC_CLASS(RuleComponentRowPanel);
  wxDECLARE_EVENT_TABLE();
};
