/*
 * Lets a user edit a working copy of a QVBlock that the base class holds, so the stored block
 * stays as it was until OK or a step to a neighbour commits it. The base drives the data both
 * ways: SetDialogValues and then SetDerivedDialogValues fill the pages, and GetDialogValues reads
 * them back before a commit. The handlers declared here serve the pages in between.
 */
#pragma once
// The block editor: name and note, when the block is presented, how its
// trials are shuffled and repeated, its extra actions and its rules.
#include "GuiViewClasses/DialogClasses/BlockTrialEditorParts.h"
#include "GuiViewClasses/DialogClasses/CodedRadioGroup.h"
#include "GuiViewClasses/DialogClasses/QVEditElementBaseDlgNoXRCT.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"

#include "QVBlock.h"

#include <memory>
#include <vector>

class BTEDlgHeadingPanelWithNote;
class wxBookCtrlEvent;
class wxCheckBox;
class wxChoice;
class wxHyperlinkEvent;
class wxNotebook;
class wxSpinCtrl;
class wxSpinEvent;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {

class QVEditBlockDlg : public QVEditElementBaseDlgNoXRCT<QVBlock>, public Interface_OuterContainerForExpressions {
 public:
  // The base binds OK-Prev and OK-Next by id and tells the direction of a step by comparing ids,
  // so these values must stay distinct within the dialog.
  enum {
    ID_DIALOG = 10007,
    ID_HEADING = 10008,
    ID_NOTEBOOK = 10045,
    ID_WHEN_PAGE = 10046,
    ID_ALWAYS = 10047,
    ID_ONLY_IF = 10048,
    ID_ARE_MET = 10049,
    ID_RANDOMIZE_PAGE = 10053,
    ID_RANDOMIZE_TRIALS = 10054,
    ID_JUMBLE_LISTS = 10055,
    ID_ONCE_PER_RUN = 10056,
    ID_EVERY_PRESENTATION = 10057,
    ID_ONCE_PER_GROUP = 10059,
    ID_GROUPS = 10061,
    ID_EXPLANATION_BOOK = 10081,
    ID_LOOPING_PAGE = 10062,
    ID_NO_LOOPING = 10063,
    ID_LOOP_N_TIMES = 10064,
    ID_LOOP_COUNT = 10065,
    ID_LOOP_FOREVER = 10068,
    ID_EXTRA_PAGE = 10069,
    ID_TIME_LIMIT_ON = 10070,
    ID_TIME_LIMIT = 10071,
    ID_TIME_UNIT = 10072,
    ID_TRIAL_LIMIT_ON = 10073,
    ID_TRIAL_LIMIT = 10074,
    ID_PAUSE_ON = 10075,
    ID_PAUSE_EVERY = 10076,
    ID_PAUSE_MESSAGE = 10077,
    ID_RULES_PAGE = 10078,
    ID_BAR_BOOK = 10258,
    ID_OK_PREV = 10260,
    ID_OK_NEXT = 10261,
    ID_RULE_MESSAGE = 10263,
    ID_CANCEL_RULE_CHANGES = 10264,
    ID_APPLY = 10265,
  };
  // Notebook pages count from zero, so 2 is the third page; inserting or moving a page before it
  // means changing this value.
  enum { kLoopingPage = 2 };

  // Needed by the wx class registry. With the base's default state there is no working copy, and
  // ShowModal answers wxID_CANCEL at once.
  QVEditBlockDlg();
  // Passing creatingNew as false is only a request: if the owner list yields no element for its
  // selection, the base makes a new block instead.
  QVEditBlockDlg(wxWindow* parent, QVExperiment* experiment, bool preCreateOnly, wxWindow* ownerList,
                 bool creatingNew, bool keepInserting, wxWindowID id = ID_DIALOG,
                 const wxString& title = _("Block Editor"), const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
  // Once the base destructor runs, virtual calls no longer reach this class, so the
  // CleanUpBeforeDestruction override takes effect only if ReleaseWorkingCopy is called from here
  // or earlier.
  ~QVEditBlockDlg() override;

  wxString GetPersistenceName() override { return "BlockEditDialog"; }
  void CleanUpBeforeDestruction() override;
  // Answering false makes the transfer fail, and the base then keeps the editor open without
  // touching the stored block.
  bool GetDialogValues(QVBlock* block) override;
  // Runs again for each further block, after a step or a repeated insert, so no control may keep a
  // value from the block shown before.
  void SetDialogValues(QVBlock* block) override;
  void SetDerivedDialogValues() override;

  void OnSubpanelChanged(wxPanel* subpanel) override;
  void OnEditingStarted(wxString text) override;

 private:
  void CreateControls();
  wxPanel* CreateRandomizePage(wxWindow* book);
  wxPanel* CreateLoopingPage(wxWindow* book);
  wxPanel* CreateExtraActionsPage(wxWindow* book);
  void InstallHeadingGetters();

  void EnableRandomizationControls(bool on);
  void RefreshRandomizationExplanation();
  void ShowDialogButtonsBar();

  void OnChangeWhenToRun_BLK_TRL(wxCommandEvent& event);
  void OnAreMetLinkClicked(wxHyperlinkEvent& event);
  void OnCancelRuleChanges(wxCommandEvent& event);
  void OnApplyRuleChanges(wxCommandEvent& event);
  void OnTimeLimitUnitChanged(wxCommandEvent& event);
  void OnUpdateUIGroupsButton(wxUpdateUIEvent& event);
  void OnGroupsButton(wxCommandEvent& event);
  void OnRandomizeTrialsChecked(wxCommandEvent& event);
  void OnJumbleListsChecked(wxCommandEvent& event);
  // wxNotebook also sends page events for SetSelection, which the base calls to restore the last
  // page, so a page change need not come from a click.
  void OnNotebookPageChanging(wxBookCtrlEvent& event);
  void OnLoopCountSpin(wxSpinEvent& event);

  // The raw pointers here are child windows, deleted by their parent window and not by this class.
  BTEDlgHeadingPanelWithNote* m_heading = nullptr;
  wxNotebook* m_notebookCtrl = nullptr;
  std::unique_ptr<WhenToPresentPage> m_whenToPresent;
  wxCheckBox* m_randomizeTrials = nullptr;
  wxCheckBox* m_jumbleLists = nullptr;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_explanation = nullptr;
  CodedRadioGroup m_whenToRandomize;
  wxButton* m_groups = nullptr;
  CodedRadioGroup m_looping;
  wxSpinCtrl* m_loopCount = nullptr;
  bool m_spinConnected = false;
  wxCheckBox* m_timeLimitOn = nullptr;
  wxTextCtrl* m_timeLimit = nullptr;
  wxChoice* m_timeUnit = nullptr;
  wxCheckBox* m_trialLimitOn = nullptr;
  wxTextCtrl* m_trialLimit = nullptr;
  wxCheckBox* m_pauseOn = nullptr;
  wxTextCtrl* m_pauseEvery = nullptr;
  wxTextCtrl* m_pauseMessage = nullptr;
  std::unique_ptr<Interface_ElementRulesPage> m_rules;
  std::unique_ptr<EditorButtonBars> m_bars;

  // A choice event arrives when the new selection is already in place, so the unit it replaced can
  // only come from a stored value.
  int m_rememberedTimeUnit = 0;
  std::vector<wxString> m_trialsUsingListAccessRandomization;

  wxDECLARE_DYNAMIC_CLASS(QVEditBlockDlg);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
