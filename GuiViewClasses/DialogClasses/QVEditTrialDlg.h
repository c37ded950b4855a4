/*
 * Declares a dialog that edits one QVTrial: SetDialogValues and GetDialogValues carry values
 * between the trial and the controls, and the Load/Store and Assign/Propagate pairs split that
 * work up. List access exists twice, with one set of radio groups, count label and sizer for each
 * of two pages, so a change to one set usually needs its twin. The controls are plain pointers
 * that start null and belong to their wxWidgets parents, while the when-to-present page, the rules
 * page and the button bars are objects the dialog owns itself.
 */
#pragma once
// The trial editor: name and note, when the trial is presented, how it
// walks through its stimulus lists, its tags, its rules and its options
// (restarts, pacing, the shuffling of its events).
#include "GuiViewClasses/DialogClasses/BlockTrialEditorParts.h"
#include "GuiViewClasses/DialogClasses/CodedRadioGroup.h"
#include "GuiViewClasses/DialogClasses/QVEditElementBaseDlgNoXRCT.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"

#include "QVTrial.h"

#include <memory>

class BTEDlgHeadingPanelWithNote;
class QVTagsGrid;
class wxCheckBox;
class wxChoice;
class wxHyperlinkEvent;
class wxNotebook;
class wxStaticBox;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {

class QVEditTrialDlg : public QVEditElementBaseDlgNoXRCT<QVTrial>, public Interface_OuterContainerForExpressions {
 public:
  // Ids need to be unique within this dialog only: 10097 is ID_NO_TAG_SETS here and ID_NAME in
  // QVEditTrialVariableDlg.
  enum {
    ID_DIALOG = 10163,
    ID_NOTEBOOK = 10166,
    ID_WHEN_PAGE = 10167,
    ID_ALWAYS = 10153,
    ID_ONLY_IF = 10154,
    ID_ARE_MET = 10039,
    ID_LIST_ACCESS_PAGE = 10191,
    ID_LIST_ACCESS_BOOK = 10198,
    ID_NO_LISTS_PAGE = 10199,
    ID_ONE_LIST_PAGE = 10200,
    ID_LISTS_PAGE = 10207,
    ID_NO_LISTS_TEXT = 10043,
    ID_ONE_NEVER = 10003,
    ID_ONE_ONCE_PER_RUN = 10004,
    ID_ONE_ONCE_PER_GROUP = 10005,
    ID_ONE_EVERY_TIME = 10006,
    ID_ONE_PAIRED = 10007,
    ID_ONE_UNPAIRED = 10008,
    ID_ONE_CROSSED = 10009,
    ID_TWO_NEVER = 10211,
    ID_TWO_ONCE_PER_RUN = 10212,
    ID_TWO_ONCE_PER_GROUP = 10213,
    // Out of sequence with its neighbours: the three ids before it are 10211 to 10213 and this is
    // 10001, so a range of ids over page two would miss it. Page one does run unbroken, from 10003
    // to 10009.
    ID_TWO_EVERY_TIME = 10001,
    ID_TWO_PAIRED = 10208,
    ID_TWO_UNPAIRED = 10209,
    ID_TWO_CROSSED = 10210,
    ID_TAGS_PAGE = 10217,
    ID_NO_TAG_SETS = 10097,
    ID_TAGS_BUTTON = 10221,
    ID_RULES_PAGE = 10216,
    ID_OPTIONS_PAGE = 10225,
    ID_LIMIT_RESTARTS = 10252,
    ID_RESTARTS = 10255,
    ID_NEW_LEVEL = 10256,
    ID_PRESENT_NEXT = 10257,
    ID_PACING = 10299,
    ID_SUPPORT_NOTE = 10302,
    ID_RANDOMIZE_EVENTS = 10304,
    ID_EVENT_RANDOMIZATION = 10305,
    ID_GROUPS = 10306,
    ID_EXCEPT_FIRST = 10307,
    ID_EXCEPT_LAST = 10308,
    ID_OK_PREV = 10313,
    ID_OK_NEXT = 10314,
    ID_RULE_MESSAGE = 10316,
    ID_CANCEL_RULE_CHANGES = 10317,
    ID_APPLY = 10418,
  };

  // wxDECLARE_DYNAMIC_CLASS creates objects through a constructor without arguments, so this one
  // has to stay even if no code calls it directly.
  QVEditTrialDlg();
  // A caller that passes its own style replaces the whole default, so it has to repeat
  // wxRESIZE_BORDER and wxTAB_TRAVERSAL to keep them.
  QVEditTrialDlg(wxWindow* parent, QVExperiment* experiment, bool preCreateOnly, wxWindow* ownerList,
                 bool creatingNew, bool keepInserting, wxWindowID id = ID_DIALOG,
                 const wxString& title = _("Trial Editor"), const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
  ~QVEditTrialDlg() override;

  // A fixed text that differs from the class name, so renaming the class leaves it unchanged.
  wxString GetPersistenceName() override { return "TrialEditDialog"; }
  void CleanUpBeforeDestruction() override;
  bool GetDialogValues(QVTrial* trial) override;
  void SetDialogValues(QVTrial* trial) override;
  void SetDerivedDialogValues() override;

  void OnSubpanelChanged(wxPanel* subpanel) override;
  void OnEditingStarted(wxString text) override;

  // The list access of the page the trial's list count chose.
  int GetWhenListRand_PageOne() const;
  int GetWhenListRand_PageTwo() const;
  int GetListAccType_PageOne() const;
  int GetListAccType_PageTwo() const;
  void SelectListAccessPicture(int whenToShuffle, int listAccessType);

 private:
  void CreateControls();
  wxPanel* CreateListAccessPage(wxWindow* book);
  wxPanel* CreateOneListPage(wxWindow* book);
  wxPanel* CreateListsPage(wxWindow* book);
  wxPanel* CreateTagsPage(wxWindow* book);
  wxPanel* CreateOptionsPage(wxWindow* book);
  void InstallHeadingGetters();

  void AssignListAccessGuiControlStatesFromTrial(QVTrial* trial);
  void PropagateListAccessSettingsOntoTrial(QVTrial* trial);
  void UpdatePresentationCount_PageOne();
  void UpdatePresentationCount_PageTwo();
  // Takes the radio groups, label and sizer as arguments, so one routine can serve either page.
  void UpdatePresentationCount(int page, const CodedRadioGroup& when, const CodedRadioGroup& type,
                               wxStaticText* count, wxSizer* countLine);
  void LoadOptions(QVTrial* trial);
  void LoadRestartOptions(QVTrial* trial);
  void StoreOptions(QVTrial* trial);
  void StoreRestartOptions(QVTrial* trial);

  void CreateTagsGridIfMissing();
  void DestroyTagsGrid();
  void ShowTagsGridOrPlaceholder();
  bool IsAnyRandomizationOn() const;
  bool HasSelectedTags() const;
  void ShowDialogButtonsBar();

  void OnChangeWhenToRun_BLK_TRL(wxCommandEvent& event);
  void OnAreMetLinkClicked(wxHyperlinkEvent& event);
  void OnCancelRuleChanges(wxCommandEvent& event);
  void OnApplyRuleChanges(wxCommandEvent& event);
  void OnListAccessChanged(wxCommandEvent& event);
  void UpdateEventRandomizationControls(wxCommandEvent& event);
  // The overload without an event is for direct calls; the one above has the signature an event
  // table entry needs.
  void UpdateEventRandomizationControls();
  void OnUpdateUIGroupsButton(wxUpdateUIEvent& event);
  void OnGroupsButton(wxCommandEvent& event);
  void OnTagsButton(wxCommandEvent& event);
  void OnSupportNoteClicked(wxHyperlinkEvent& event);

  BTEDlgHeadingPanelWithNote* m_heading = nullptr;
  wxNotebook* m_notebookCtrl = nullptr;
  // The unique_ptr members are destroyed after the destructor body but before the wxDialog base
  // deletes the child windows, so they go while the controls still exist. They go in reverse order
  // of declaration: m_bars, m_rules, then this one.
  std::unique_ptr<WhenToPresentPage> m_whenToPresent;

  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_listAccessBook = nullptr;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_pictures = nullptr;
  CodedRadioGroup m_whenPageOne;
  CodedRadioGroup m_typePageOne;
  CodedRadioGroup m_whenPageTwo;
  CodedRadioGroup m_typePageTwo;
  wxStaticText* m_countPageOne = nullptr;
  wxSizer* m_countLinePageOne = nullptr;
  wxStaticText* m_countPageTwo = nullptr;
  wxSizer* m_countLinePageTwo = nullptr;
  wxStaticBox* m_accessBoxPageTwo = nullptr;
  bool m_listAccessControlsReady = false;

  wxPanel* m_tagsPage = nullptr;
  wxPanel* m_noTagSets = nullptr;
  QVTagsGrid* m_tagsGrid = nullptr;

  std::unique_ptr<Interface_ElementRulesPage> m_rules;

  wxCheckBox* m_limitRestarts = nullptr;
  wxTextCtrl* m_restarts = nullptr;
  wxCheckBox* m_newLevel = nullptr;
  wxCheckBox* m_presentNext = nullptr;
  wxTextCtrl* m_pacing = nullptr;
  wxCheckBox* m_randomizeEvents = nullptr;
  wxChoice* m_eventRandomization = nullptr;
  // Holds -1 until a code is stored in it, which keeps "nothing loaded" apart from a code of 0.
  int m_loadedEventRandomizationCode = -1;
  wxButton* m_groups = nullptr;
  wxCheckBox* m_exceptFirst = nullptr;
  wxCheckBox* m_exceptLast = nullptr;

  std::unique_ptr<EditorButtonBars> m_bars;

  wxDECLARE_DYNAMIC_CLASS(QVEditTrialDlg);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
