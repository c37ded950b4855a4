#pragma once
// The right-hand side of a rule row: a book of value pages that only code
// switches, one page per page kind, each made the first time its kind is
// asked for. Every book of the process answers one size, kept in the
// preferences.
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrlPanels.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesHelperMappingsLHS_To_RHS_AndMore.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include "RuleForms.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class wxChoice;
class wxColourPickerCtrl;
class wxHyperlinkCtrl;
class wxIdleEvent;
class wxHyperlinkEvent;
class wxBookCtrlEvent;
class SheetDialogCollectionExpression;
class SheetDialogConfigureTIBSubset;

namespace Quorvel {
class QVExperiment;
struct GUIDataNeededByRulesHelper;
}  // namespace Quorvel

// Which panel class makes the page of each kind, with the caption the page
// gets when all pages are made at once.
template <int Kind>
struct RuleRowRHSPageKind;

#define RULE_ROW_RHS_PAGE_KIND(kind, PanelClass, captionText) \
  template <>                                                 \
  struct RuleRowRHSPageKind<kind> {                           \
    using Panel = PanelClass;                                 \
    static constexpr const char* caption = captionText;       \
  }

RULE_ROW_RHS_PAGE_KIND(0, RuleRowRHSPanel01, "Compare to Parameter");
RULE_ROW_RHS_PAGE_KIND(1, RuleRowRHSPanel02, "No RHS Operand");
RULE_ROW_RHS_PAGE_KIND(2, RuleRowRHSPanel03, "Compare to Number");
RULE_ROW_RHS_PAGE_KIND(3, RuleRowRHSPanel04, "Compare to Reaction Time");
RULE_ROW_RHS_PAGE_KIND(4, RuleRowRHSPanel05, "Compare to Percentage");
RULE_ROW_RHS_PAGE_KIND(5, RuleRowRHSPanel06, "Compare to String");
RULE_ROW_RHS_PAGE_KIND(6, RuleRowRHSPanel07, "Compare to Trial's Tag");
RULE_ROW_RHS_PAGE_KIND(7, RuleRowRHSPanel08, "Compare to Trial Variable Level");
RULE_ROW_RHS_PAGE_KIND(8, RuleRowRHSPanel09, "Reset parameter");
RULE_ROW_RHS_PAGE_KIND(9, RuleRowRHSPanel10, "Store participant's response");
RULE_ROW_RHS_PAGE_KIND(10, RuleRowRHSPanel11, "Store participant's typed text");
RULE_ROW_RHS_PAGE_KIND(11, RuleRowRHSPanel12, "Set text parameter");
RULE_ROW_RHS_PAGE_KIND(12, RuleRowRHSPanel13, "Append to text parameter");
RULE_ROW_RHS_PAGE_KIND(13, RuleRowRHSPanel14, "Set counter value");
RULE_ROW_RHS_PAGE_KIND(14, RuleRowRHSPanel15, "Increment counter");
RULE_ROW_RHS_PAGE_KIND(15, RuleRowRHSPanel16, "Decrement counter");
RULE_ROW_RHS_PAGE_KIND(16, RuleRowRHSPanel18, "Assign random number");
RULE_ROW_RHS_PAGE_KIND(17, RuleRowRHSPanel19, "Clear collection");
RULE_ROW_RHS_PAGE_KIND(18, RuleRowRHSPanel20, "Add trial to collection");
RULE_ROW_RHS_PAGE_KIND(19, RuleRowRHSPanel21, "Exit block");
RULE_ROW_RHS_PAGE_KIND(20, RuleRowRHSPanel22, "Present block");
RULE_ROW_RHS_PAGE_KIND(21, RuleRowRHSPanel23, "Present event");
RULE_ROW_RHS_PAGE_KIND(22, RuleRowRHSPanel25, "Increment trial level");
RULE_ROW_RHS_PAGE_KIND(23, RuleRowRHSPanel26, "Decrement trial level");
RULE_ROW_RHS_PAGE_KIND(24, RuleRowRHSPanel27, "Set trial level");
RULE_ROW_RHS_PAGE_KIND(25, RuleRowRHSPanel28, "Change background color");
RULE_ROW_RHS_PAGE_KIND(26, RuleRowRHSPanel29, "Set trial's tag (event level only)");
RULE_ROW_RHS_PAGE_KIND(27, RuleRowRHSPanel30, "Set tag on all trials in block");
RULE_ROW_RHS_PAGE_KIND(28, RuleRowRHSPanel31, "MULTI-Purpose Error Text panel");
RULE_ROW_RHS_PAGE_KIND(29, RuleRowRHSPanel38, "Compare to Response");
RULE_ROW_RHS_PAGE_KIND(30, RuleRowRHSPanel39, "RHS for Collections Parameters");
RULE_ROW_RHS_PAGE_KIND(31, RuleRowRHSPanel40, "Set text parameter");
RULE_ROW_RHS_PAGE_KIND(32, RuleRowRHSPanel41, "Append to text parameter");
RULE_ROW_RHS_PAGE_KIND(33, RuleRowRHSPanel42, "Set counter value");
RULE_ROW_RHS_PAGE_KIND(34, RuleRowRHSPanel43, "Increment counter");
RULE_ROW_RHS_PAGE_KIND(35, RuleRowRHSPanel44, "Decrement counter");
RULE_ROW_RHS_PAGE_KIND(36, RuleRowRHSPanel45, "Timer Parameter");

class RuleRowRHSChoiceBookWithHiddenCtrl : public Halvorn::HalvornChoiceBookWithHiddenCtrl {
 public:
  static constexpr int kPageKindCount = 37;
  // The kind by which a left-hand id says it has no page.
  static constexpr int kNoPageKind = 99999;

  RuleRowRHSChoiceBookWithHiddenCtrl();
  RuleRowRHSChoiceBookWithHiddenCtrl(int contextCode, wxWindow* parent, wxWindowID id = wxID_ANY,
                                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                     long style = 0);
  ~RuleRowRHSChoiceBookWithHiddenCtrl() override;

  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

  // Every book answers the one size of the layout cache.
  wxSize GetMinSize() const override;
  wxSize GetMaxSize() const override;

  // Both take a page kind. While the book adds a page, the toolkit's own
  // calls, which pass positions, go to the base unchanged.
  int SetSelection(size_t kind) override;
  int ChangeSelection(size_t kind) override;

  // The position of the kind's page, made now when it does not exist yet;
  // position 0 for a kind outside 0 to 36.
  int GetPageIndexForKind(int kind);
  // The kind's page, typed, made when needed.
  template <int Kind>
  typename RuleRowRHSPageKind<Kind>::Panel* CreatePage() {
    GetPageIndexForKind(Kind);
    return ExistingPage<Kind>();
  }
  // The kind's page when it exists, its lists filled.
  template <int Kind>
  typename RuleRowRHSPageKind<Kind>::Panel* ExistingPage() const {
    RefreshIfStale(Kind);
    return static_cast<typename RuleRowRHSPageKind<Kind>::Panel*>(m_pages[Kind]);
  }
  // The same page as it is, for the refresh itself.
  template <int Kind>
  typename RuleRowRHSPageKind<Kind>::Panel* PageAsItIs() const {
    return static_cast<typename RuleRowRHSPageKind<Kind>::Panel*>(m_pages[Kind]);
  }
  wxWindow* GetPageOfKind(int kind) const;
  // The kind of the page shown, -1 with none.
  int GetCurrentPageKind() const;

  int GetContextCode() const { return m_contextCode; }
  Quorvel::QVExperiment* GetExperiment() const { return m_experiment; }

  void SetChangeNotifier(std::function<void()> notifier) { m_changeNotifier = std::move(notifier); }
  void SetReemitOnPageChange(bool reemit) { m_reemitOnPageChange = reemit; }
  // The row's left-hand menu or gear button was used since the last idle time.
  void MarkUserInteraction() { m_userInteraction = true; }

  void SetTrialSubsetDescription(const Quorvel::TrialSubsetDescription& subset);
  boost::shared_ptr<Quorvel::TrialSubsetDescription> GetTrialSubsetDescription() const { return m_trialSubset; }
  void SetCollectionFunctionInfo(const CollectionFunctionInfo& info);
  boost::shared_ptr<CollectionFunctionInfo> GetCollectionFunctionInfo() const { return m_collectionInfo; }

  // Page controls that follow the row's lock state; a locked experiment keeps
  // them disabled whatever is asked.
  void AddLockableControls(const std::vector<wxWindow*>& controls);
  void SetPagesDisabled(bool disabled);
  bool CurrentPageHasUnitsLabel() const;

  void ShowOptionalControlsForLeftSide(int leftSideId, int kind, int submenuId);
  void AdjustTIBLink(wxHyperlinkCtrl* link, wxWindow* window);

  // The sheets, made on their first use; null before.
  SheetDialogCollectionExpression* GetCollectionSheet() const { return m_collectionSheet; }
  SheetDialogConfigureTIBSubset* GetTrialSubsetSheet() const { return m_subsetSheet; }

  // Refills every page's lists from the experiment, in kind order; the lists
  // of elements of a page not shown when it is next shown or looked at, so
  // that a row never fills an experiment's thousands of events for nothing.
  void RefreshPagesFromExperiment(Quorvel::QVExperiment* experiment);

  // Page adjustments for the row's left-hand choice.
  void AdjustParamRHS(int parameterType, const wxString& nameToLeaveOut);
  void AdjustPagesForLeftSideId(int leftSideId);
  void ToggleReactionTimePageItems(bool withUnitChoice);
  void CheckBoundedCounters();
  void ShowCounterRange(const wxString& counterName, bool forced);
  void SetErrorTextPageMessage(const wxString& text);

  void FillTrialTagChoice(int tagSetId);
  void RespondToSelectionForTagBasedCriteria(int tagSetId, Quorvel::GUIDataNeededByRulesHelper& record);
  void RefillTagChoicesForTagSet(int tagSetId, bool forceSetTrialsTagPage, bool forceSetTagOnAllPage);

  void FillSetTrialLevelChoice(int variableId);
  void RespondToSelectionForSetTrialLevel(int variableId, Quorvel::GUIDataNeededByRulesHelper& record);
  void RefillLevelChoiceIfCurrent(int variableId);
  void FillTrialLevelChoice(int variableId);
  void RespondToSelectionForTrialLevelCriteria(int variableId, Quorvel::GUIDataNeededByRulesHelper& record);

  void PlaceRowDataOntoCurrentPage(const Quorvel::GUIDataNeededByRulesHelper& record);
  void ForceCurrentPageToEmitEvents();
  wxChoice* ForceSecondChoiceToEmitEvent(int kind);

  // The layout cache.
  static void ReadLayoutCache();
  static void WriteLayoutCache(const wxSize& size);
  void CreateAllPages();
  wxSize MeasureLayoutSize() const;
  // Forgets the cached and the measured size, as at program start.
  static void ResetProcessLayoutSizes();

  static wxBitmap GetBitmapResource(const wxString&) { return wxNullBitmap; }
  static wxIcon GetIconResource(const wxString&) { return wxNullIcon; }
  static bool ShowToolTips() { return true; }

 protected:
  wxSize DoGetBestSize() const override;

 private:
  static bool IsLayoutSizeKnown();
  void CreateAllPagesWhenNoCachedLayout();
  // Fills the kind's lists when a refresh has left them for later.
  void RefreshIfStale(int kind) const;
  void AddNewPage(int kind, wxPanel* page, const wxString& caption);
  bool IsLockedOrDisabled() const;
  void ApplyLockState(const std::vector<wxWindow*>& controls);
  bool IsCollectionSubmenuId(int submenuId) const;

  void OnPageChanged(wxBookCtrlEvent& event);
  void OnSettingsHyperlink(wxHyperlinkEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OpenSheetForLink(wxWindow* link);
  void OpenCollectionSheet();
  void OpenTrialSubsetSheet();

  std::array<wxPanel*, kPageKindCount> m_pages{};
  std::int32_t m_contextCode = -1;
  std::vector<wxWindow*> m_lockableControls;
  bool m_reemitOnPageChange = true;
  bool m_autoOpenCollectionSheet = false;
  bool m_userInteraction = false;
  int m_lastKindSelected = -1;
  Quorvel::QVExperiment* m_experiment = nullptr;
  SheetDialogConfigureTIBSubset* m_subsetSheet = nullptr;
  SheetDialogCollectionExpression* m_collectionSheet = nullptr;
  std::function<void()> m_changeNotifier;
  std::int32_t m_collectionSubmenuId = -1;
  boost::shared_ptr<Quorvel::TrialSubsetDescription> m_trialSubset;
  boost::shared_ptr<CollectionFunctionInfo> m_collectionInfo;
  // SetPagesDisabled's last request, for pages made afterwards.
  bool m_pagesDisabled = false;
  // The compare-to-parameter page has no parameter to offer.
  bool m_noComparableParameters = false;
  // Above 0 while the book adds a page.
  int m_addingPages = 0;
  // Pages that a refresh from the experiment has not reached yet.
  mutable std::bitset<kPageKindCount> m_staleKinds;

  wxDECLARE_DYNAMIC_CLASS(RuleRowRHSChoiceBookWithHiddenCtrl);
  wxDECLARE_EVENT_TABLE();
};

// Makes the control send its event again, as if the user had picked its item.
void ForceChoiceControlToEmitEvent(wxChoice* choice);
void ForceColourPickerToEmitEvent(wxColourPickerCtrl* picker);
// Selects by client data (ids above 0, or any id when asked), else by text,
// else item 0, logging a reference the choice no longer offers.
void SetSelectionUsingLatestData(wxChoice* choice, int id, const wxString& text, bool matchNonPositiveIds);
// The two choices whose sentinel items carry negative client data.
bool IsChoiceWithSentinelItems(wxWindow* window);
