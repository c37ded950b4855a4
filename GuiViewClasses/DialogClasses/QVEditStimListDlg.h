#pragma once
// The stimulus-list editor: a list's name, its items on the page its kind
// needs, the tags of its items, its sublists and its description. It edits a
// working copy that OK hands to the list in the experiment, or appends as a
// new list to the experiment and the owner list.
#include "GuiViewClasses/DialogClasses/QVEditElementBaseDlgNoXRCT.h"
#include "GuiViewClasses/MiscGui/QVTagsGrid.h"

#include "QVStimList.h"

class wxBookCtrlEvent;
class wxBoxSizer;
class wxListEvent;
class wxNotebook;
class wxStaticText;
class wxWindowModalDialogEvent;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
class WindowSurveillorThatWaitsForInactivity;
}  // namespace Halvorn

namespace Quorvel {

class EditDigOutStimlist;
class EditFileStimlist;
class EditSPRStimlist;
class EditTextStimlist;
class Interface_StimlistDisplayingPanel;
class SublistPanel;

class QVEditStimListDlg : public QVEditElementEndInsertDlgNoXRCT<QVStimList>, public Interface_TagsGridListener {
 public:
  enum {
    ID_NAME_LABEL = 10100,
    ID_NOTEBOOK = 10110,
    ID_ITEMS_PAGE = 10111,
    ID_ITEM_PAGE_BOOK = 10112,
    ID_FILE_PAGE = 10116,
    ID_TEXT_PAGE = 10149,
    ID_DIGITAL_OUTPUT_PAGE = 10153,
    ID_SPR_PAGE = 10156,
    ID_TAGS_PAGE = 10163,
    ID_ITEM_LIST = 10167,
    ID_TAGS_HINT = 10168,
    ID_TAGS_BUTTON = 10203,
    ID_SUBLISTS_PAGE = 10204,
    ID_DESCRIPTION_PAGE = 10226,
  };
  // Typing settles into items after this long without keys or clicks.
  static constexpr int kInactivityMilliseconds = 200;

  QVEditStimListDlg(wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew,
                    bool keepInserting, int listKind, wxWindowID id, const wxString& title, const wxPoint& pos,
                    const wxSize& size, long style);
  ~QVEditStimListDlg() override;

  bool Destroy() override;
  wxString GetPersistenceName() override { return "QVEditStimListDlg"; }
  bool GetDialogValues(QVStimList* list) override;
  void SetDerivedDialogValues() override;
  void OnTagChanged(int tagSetId, int column) override;

 private:
  void CreateControls();
  // The kind's set-up of a new list.
  void PrepareNewList(QVStimList* list) const;
  void UpdateItemCountLabels(bool blank);
  void OnItemsTextInactive();
  // The list's items from the items page; the tags page shows them once it
  // is shown, so that a list of thousands of items costs nothing before.
  void SyncItemsAndRefreshTagsPage();
  void RefreshTagsPageItems();
  void FillTagsPageItemList();
  void ShowTagControlsOrHint();
  // The grid shows the tags that all selected items share.
  void ShowTagsOfSelectedItems();
  int ItemIdOfRow(int row) const;

  void OnTagsButton(wxCommandEvent& event);
  void OnListItemSelectionChanged(wxListEvent& event);
  void OnNotebookPageChanging(wxBookCtrlEvent& event);
  void OnNotebookPageChanged(wxBookCtrlEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnWindowModalDialogClosed(wxWindowModalDialogEvent& event);

  wxTextCtrl* m_name = nullptr;
  wxNotebook* m_notebookCtrl = nullptr;
  wxPanel* m_itemsPage = nullptr;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_itemPageBook = nullptr;
  EditFileStimlist* m_filePage = nullptr;
  EditTextStimlist* m_textPage = nullptr;
  EditDigOutStimlist* m_digitalOutputPage = nullptr;
  EditSPRStimlist* m_sprPage = nullptr;
  wxPanel* m_tagsPage = nullptr;
  wxBoxSizer* m_tagsPageSizer = nullptr;
  wxBoxSizer* m_tagsRow = nullptr;
  QVSimpleListView* m_itemList = nullptr;
  wxStaticText* m_tagsHint = nullptr;
  SublistPanel* m_sublists = nullptr;
  wxTextCtrl* m_description = nullptr;
  wxButton* m_cancelButton = nullptr;
  wxButton* m_okButton = nullptr;
  QVTagsGrid* m_tagsGrid = nullptr;
  Interface_StimlistDisplayingPanel* m_currentItemPage = nullptr;
  Halvorn::WindowSurveillorThatWaitsForInactivity* m_watcher = nullptr;
  int m_listKind;
  // The tags page's item list does not show the list's items yet.
  bool m_tagsPageItemsStale = false;
  bool m_showingTagsPending = false;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
