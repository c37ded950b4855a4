#pragma once
// The event editor: which event plug-in presents the event, with that
// plug-in's own page; how and when the event ends; its correct responses,
// feedback and tags. Each plug-in's page works through a host of its own,
// which can also preview the one event.
#include "GuiViewClasses/DialogClasses/QVEditElementBaseDlgT.h"

#include "QVEvent.h"
#include "QVSdkEventPlugin.h"

#include <memory>
#include <vector>

class BTEDlgHeadingPanelWithNote;
class EventFeedbackPanel;
class QVPanelSwitcher;
class QVSimpleListView;
class QVTagsGrid;
class wxBookCtrlEvent;
class wxCheckBox;
class wxChoice;
class wxListEvent;
class wxNotebook;
class wxStaticText;

namespace Quorvel {

class QVEventPlugInPage;
class QVListCtrlResponses;
class QVPlugIn;

class QVEditEventDlg : public QVEditElementBaseDlgT<QVEvent> {
 public:
  enum { ID_FEEDBACK_PAGE = 10013, FEEDBACK_PAGE_INDEX = 3, CORRECT_RESPONSE_PAGE_INDEX = 2 };

  QVEditEventDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                 bool keepInserting);
  ~QVEditEventDlg() override;

  bool GetDialogValues(QVEvent* event) override;
  void SetDialogValues(QVEvent* event) override;
  void CommitEditsAndClose() override;
  void CommitEditsAndMoveToAdjacentItem(int buttonId) override;

  // True, after saying so in the log, while a run or preview is on screen.
  static bool IsAPreviewActiveIfSoWarn();

  // What the plug-in page hosts read.
  QVEvent* GetEventCopy() const { return WorkingCopy(); }
  QuorvelSDK::MiscEventSettingsOrderForm* GetMiscSettingsForm() const { return m_miscSettings.get(); }

  // One plug-in's page: its settings instance and the host it works through.
  struct PageRecord {
    PageRecord() = default;
    PageRecord(PageRecord&&) = default;
    PageRecord& operator=(PageRecord&&) = default;
    ~PageRecord();
    QVPlugIn* plugIn = nullptr;
    std::unique_ptr<QuorvelSDK::QVSdkEventInstance> instance;
    std::unique_ptr<QVEventPlugInPage> host;
  };
  // The current type's record; an empty one without a current type.
  const PageRecord& GetCurrentPageRecord() const;

 private:
  // Construction, in order; each answers false at a missing control, which
  // ends construction there.
  void BuildHeading();
  bool FindPlugInControls();
  void CreatePlugInPages();
  bool BuildInputPage();
  bool BuildCorrectResponsePage();
  bool BuildFeedbackPage();
  bool BuildTagsPage();
  void FinishLayout();

  void SwitchToEventType(int index);
  void ApplyListOrFileMode(int mode);
  void UpdateTagsPage();
  void FillTimeLimitVariableChoice();
  void UpdateTimeLimitLabel();
  void StoreEndOptions(QVEvent* event);
  void LoadMiscSettings(const QVEvent* event);

  // The correct-response page.
  void FillResponsesList();
  void FillTagSetChoice();
  void PopulateTagValuesListBox(bool selectFirst);
  void LoadTagBasedResponseSettings();
  void RefillStimListItems();
  void UpdateResponsePoolDisplay();
  void StoreTagSetForCorrectResponses();
  void UpdateCorrectResponseEnabling();
  void RefreshCorrectResponses();
  void SetCorrectResponsesOntoGUI_SimpleCase();
  void SetCorrectResponsesOntoGUI_WhenTagOrStimListBased();
  bool IsTagPoolActive() const;
  QVSimpleListView* GetResponsePoolList() const;
  void RebaseResponsesList();
  // True when the editor must stay open.
  bool CheckCorrectResponsesBeforeClosing();

  // Handlers.
  void OnCancel(wxCommandEvent& event);
  void OnEventType(wxCommandEvent& event);
  void OnUseListOrFile(wxCommandEvent& event);
  void OnSelectStimList(wxCommandEvent& event);
  void OnEditStimList(wxCommandEvent& event);
  void OnCreateStimList(wxCommandEvent& event);
  void OnSelectStimulusFile(wxCommandEvent& event);
  void OnEndOptionChanged(wxCommandEvent& event);
  void OnUpdateUITimeLimitControls(wxUpdateUIEvent& event);
  void OnEditTimeLimitVariable(wxCommandEvent& event);
  void OnManageTagSets(wxCommandEvent& event);
  void OnNotebookPageChanged(wxBookCtrlEvent& event);
  void OnCorrectResponseChoice(wxCommandEvent& event);
  void OnEditResponses(wxCommandEvent& event);
  void OnPoolRowChanged(wxListEvent& event);
  void OnPoolFocusMoved(wxListEvent& event);
  void OnTagSetChoice(wxCommandEvent& event);
  void OnUseTagValuesChanged(wxCommandEvent& event);
  void OnUpdateUITagList(wxUpdateUIEvent& event);
  void OnUpdateUITagSetChoice(wxUpdateUIEvent& event);
  void LaunchStimListEditor(bool creating);
  void BindHandlers();

  static int s_rememberedTab;

  std::vector<QVPlugIn*> m_plugIns;
  std::vector<PageRecord> m_pages;
  int m_currentType = -1;
  bool m_initialised = false;
  std::shared_ptr<QuorvelSDK::MiscEventSettingsOrderForm> m_miscSettings;
  BTEDlgHeadingPanelWithNote* m_heading = nullptr;
  wxNotebook* m_notebook = nullptr;

  wxChoice* m_eventType = nullptr;
  QVPanelSwitcher* m_plugInSwitcher = nullptr;

  wxCheckBox* m_immediately = nullptr;
  wxCheckBox* m_anyResponse = nullptr;
  wxCheckBox* m_correctResponse = nullptr;
  wxCheckBox* m_timeLimit = nullptr;
  wxCheckBox* m_delayFeedback = nullptr;
  wxCheckBox* m_record = nullptr;
  wxCheckBox* m_resetTimer = nullptr;
  wxChoice* m_limitKind = nullptr;
  QVPanelSwitcher* m_limitSwitcher = nullptr;
  wxTextCtrl* m_limitFixed = nullptr;
  wxChoice* m_limitVariable = nullptr;
  wxWindow* m_editVariables = nullptr;

  wxChoice* m_correctChoice = nullptr;
  QVSimpleListView* m_itemList = nullptr;
  QVSimpleListView* m_tagList = nullptr;
  wxChoice* m_tagSetChoice = nullptr;
  wxCheckBox* m_useTags = nullptr;
  wxStaticText* m_poolLabel = nullptr;
  QVListCtrlResponses* m_responses = nullptr;

  EventFeedbackPanel* m_feedbackPage = nullptr;
  QVTagsGrid* m_tagsGrid = nullptr;
  wxWindow* m_tagsPanel = nullptr;
};

}  // namespace Quorvel
