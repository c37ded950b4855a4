#pragma once
// The dialog in which a researcher chooses the experiment's input devices,
// sets each up on the device's own page and manages its responses.
#include "GuiViewClasses/DialogClasses/QVDialogBase.h"
#include "NonPersistentHelpers/IListEditor.h"
#include "NonPersistentHelpers/IQVListCtrl.h"

#include <vector>

class QVListCtrlCheckableSimple;
class QVModelChangedEvent;
class QVOrderedListEditorEvtHandler;
class QVPanelSwitcher;
class wxBitmap;
class wxListEvent;

namespace Quorvel {

class Minimal_QVElement;
class QVPlugIn;
class QVParticipantInputDlg;

// Sees clicks on the device list's rows first: a click on a row's box asks
// the dialog to toggle the device, and a refusal keeps the box as it was.
class QVCheckedChangedEvtHandler : public wxEvtHandler {
 public:
  QVCheckedChangedEvtHandler(QVParticipantInputDlg* dialog, QVListCtrlCheckableSimple* list)
      : m_dialog(dialog), m_list(list) {}

 private:
  void OnLeftDown(wxMouseEvent& event);

  QVParticipantInputDlg* m_dialog;
  QVListCtrlCheckableSimple* m_list;
  wxDECLARE_EVENT_TABLE();
};

class QVParticipantInputDlg : public QVDialogBase {
 public:
  QVParticipantInputDlg(wxWindow* parent, QVExperiment* experiment);
  ~QVParticipantInputDlg() override;

  wxString GetPersistenceName() override { return "QVParticipantInputDlg"; }
  bool Destroy() override;
  // Saves the checked devices' pages and lets the pages go; runs once.
  void PseudoDestructor();

  // The responses list on the device's page; null without one.
  wxWindow* GetResponsesListControl(int plugInIndex);
  bool IsResponseUsedByEvents(const Minimal_QVElement* response) const;
  // False, changing nothing, when the device cannot be put in use or taken
  // out of it.
  bool TogglePlugin(int index, bool check);

  void FillResponsesList();
  bool EditResponse(int row);
  void DeleteSelectedResponse();
  void MoveSelectedResponse(int step);

  // The list editor of the shown device's responses.
  class ResponsesEditorAdapter : public IOrderedListEditor {
   public:
    explicit ResponsesEditorAdapter(QVParticipantInputDlg* dialog) : m_dialog(dialog) {}
    bool EditItem(int row) override { return m_dialog->EditResponse(row); }
    void DeleteItem(int) override { m_dialog->DeleteSelectedResponse(); }
    void FillList() override { m_dialog->FillResponsesList(); }
    IQVListCtrl* GetListCtrl() override { return &m_dialog->m_responsesList; }
    void MoveItemUp(int) override { m_dialog->MoveSelectedResponse(-1); }
    void MoveItemDown(int) override { m_dialog->MoveSelectedResponse(+1); }

   private:
    QVParticipantInputDlg* m_dialog;
  };

 private:
  int FillPluginList(const std::vector<int>& idsInUse);
  void BuildPluginPages();
  void HookListEditorsOntoPages();
  void PrepareHelpTextBooks();
  void ShowConfigurationOrPicture(bool configuration);
  void ShowPluginPages(int index, bool checked);
  void ShowHelpTextForResponseCount(int rows);
  void PreparePanel(QVPlugIn* plugIn);
  void WarnIfPluginConflicts(int index);
  int CurrentDeviceIndex() const;
  QVPlugIn* CurrentDevice() const;
  bool IsLocked() const;

  void OnPluginListItemSelected(wxListEvent& event);
  void OnPluginModelChanged(QVModelChangedEvent& event);
  void OnDoneButton(wxCommandEvent& event);
  void OnUpdatePreviewButton(wxUpdateUIEvent& event);
  void OnPreviewOnScreenResponses(wxCommandEvent& event);

  QVPanelSwitcher* m_mainSwitcher = nullptr;
  QVPanelSwitcher* m_pictureSwitcher = nullptr;
  QVListCtrlCheckableSimple* m_deviceList = nullptr;
  std::vector<QVPlugIn*> m_plugIns;
  QVCheckedChangedEvtHandler* m_checkHandler = nullptr;
  wxWindow* m_checkHandlerTarget = nullptr;
  IQVListCtrlImplForListCtrl m_responsesList;
  ResponsesEditorAdapter m_adapter{this};
  // This dialog's list handler on each page, by page.
  std::vector<QVOrderedListEditorEvtHandler*> m_pageHandlers;
  bool m_tornDown = false;

  wxDECLARE_EVENT_TABLE();
};

// Opens the dialog modally for the experiment, which is marked modified
// whatever the outcome.
void ShowParticipantInputDialog(wxWindow* parent, QVExperiment* experiment);

// Reads an image of any type from the virtual file system into `bitmap`.
void LoadBitmapFromFileSystem(const wxString& path, wxBitmap& bitmap);

}  // namespace Quorvel
