#pragma once
// The item page of picture, audio and movie lists: the list's files in
// order, added one by one, by folder or from text files of paths, deleted
// and moved; beside them the selected file's folders or its preview, drawn
// by the event plug-in that presents the list. Every action changes the
// editor's working copy at once.
#include "GuiViewClasses/DialogClasses/StimlistEditorPanels/Interface_StimlistDisplayingPanel.h"
#include "NonPersistentHelpers/IListEditor.h"
#include "NonPersistentHelpers/IQVListCtrl.h"

#include "QVStimList.h"

#include <wx/panel.h>

#include <vector>

class DropdownButton;
class QVSimpleListView;
class wxBitmapButton;
class wxBoxSizer;
class wxChoice;
class wxListEvent;
class wxStaticText;
class wxTreeCtrl;
class wxTreeEvent;
class wxWindowModalDialogEvent;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}
namespace QuorvelSDK {
class QVSdkEventPlugin;
class QVSdkPicturePreviewControl;
}  // namespace QuorvelSDK

namespace Quorvel {

class QVPlugIn;

class EditFileStimlist : public wxPanel, public Interface_StimlistDisplayingPanel {
 public:
  enum {
    ID_LIST = 10120,
    ID_UP = 10121,
    ID_DOWN = 10122,
    ID_DELETE = 10124,
    ID_ADD = 10125,
    ID_DROPDOWN = 10128,
    ID_SHOW_CHOICE = 10144,
    ID_BOOK = 10145,
    ID_PREVIEW_PAGE = 10146,
    ID_LOCATION_PAGE = 10147,
    ID_LOCATION_TREE = 10148,
  };
  // The id of the import question's window-modal alert.
  static constexpr int kImportQuestionId = 32401;

  class FilesEditorAdapter : public IOrderedListEditor {
   public:
    explicit FilesEditorAdapter(EditFileStimlist* page) : m_page(page) {}
    bool EditItem(int row) override;
    void DeleteItem(int row) override;
    void FillList() override;
    IQVListCtrl* GetListCtrl() override;
    void MoveItemUp(int row) override;
    void MoveItemDown(int row) override;

   private:
    EditFileStimlist* m_page;
  };

  EditFileStimlist(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
  ~EditFileStimlist() override;

  // The page has changed the list already.
  bool PutItemsInProvidedList(QVStimList*, bool) override { return true; }
  void LoadItemsFromProvidedList(QVStimList* list) override;
  wxTextCtrl* GetTextCtrlIfAny() override { return nullptr; }

  // Once, after the list is loaded.
  void InitListEditing();
  // The answer to "Clear the existing list items first?".
  void OnImportQuestionAnswered(wxWindowModalDialogEvent& event);

  wxStaticText* GetItemCountLabel() const { return m_itemCount; }
  wxBoxSizer* GetBottomRowSizer() const { return m_bottomRow; }

 private:
  void CreateControls();
  void FindListPlugIn();
  void FillListView();
  bool AddFiles();
  // The paths to add after asking about those the list holds already.
  wxArrayString LeaveOutDuplicatesUnlessWanted(const wxArrayString& paths);
  void DeleteItem(int row);
  void SwapAndRefill(int first, int second);
  void OnAddFolder();
  void OnImportFiles();
  void ClearList();
  void SyncBookWithShowChoice();
  void ShowLocationAndPreview();
  void ClearLocationAndPreview();
  void ShowPreviewOfFile(const wxString& path);

  void OnDropdownPick(wxCommandEvent& event);
  void OnListItemSelected(wxListEvent& event);
  void OnListItemDeselected(wxListEvent& event);
  void OnTreeItemCollapsing(wxTreeEvent& event);
  void OnShowChoice(wxCommandEvent& event);

  QVSimpleListView* m_listView = nullptr;
  wxBitmapButton* m_up = nullptr;
  wxBitmapButton* m_down = nullptr;
  wxBoxSizer* m_bottomRow = nullptr;
  wxBitmapButton* m_delete = nullptr;
  wxStaticText* m_itemCount = nullptr;
  DropdownButton* m_dropdown = nullptr;
  wxChoice* m_showChoice = nullptr;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_book = nullptr;
  wxTreeCtrl* m_locationTree = nullptr;
  wxPanel* m_previewPage = nullptr;
  QuorvelSDK::QVSdkPicturePreviewControl* m_preview = nullptr;
  wxString m_wildcard;
  int m_filterIndex = -999;
  int m_addFolderMenuId = -999;
  int m_importMenuId = -999;
  int m_clearMenuId = -999;
  std::vector<PublicDataSummaryForListItem> m_summaries;
  wxString m_plugInName;
  QuorvelSDK::QVSdkEventPlugin* m_plugIn = nullptr;
  std::vector<QVPlugIn*> m_eventPlugIns;
  QVStimList* m_list = nullptr;
  bool m_handlerPushed = false;
  FilesEditorAdapter m_adapter;
  IQVListCtrlImplForListCtrl m_listAdaptor;

  wxDECLARE_EVENT_TABLE();
};

// What the progress of adding a folder shows for a path: the path, or its
// last 35 characters after "..." when it is longer.
wxString ShortenedProgressPath(const wxString& path);

}  // namespace Quorvel
