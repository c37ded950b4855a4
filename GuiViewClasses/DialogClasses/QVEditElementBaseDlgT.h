#pragma once
// The twin of QVEditElementBaseDlgNoXRCT for element editors whose layout is
// loaded from the XRC database. It finds its controls by their XRC names
// ("text_name", "notebook", "edit_notes", "wxID_OK", "wxID_CANCEL",
// "ID_OK_PREV", "ID_OK_NEXT"), also edits the element's notes, and has a few
// switches of its own (constructor arguments below).
#include "GuiViewClasses/DialogClasses/Interface_MasterQVObjectEditor.h"
#include "GuiViewClasses/DialogClasses/QVDialogBase.h"
#include "NonPersistentHelpers/IQVListCtrl.h"
#include "NonPersistentHelpers/ReplaceControlCharactersInName.h"

#include "QVElementType.h"
#include "QVExperiment.h"
#include "QVSimpleListView.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <memory>

namespace Quorvel {

// The fixed ids of OK-Prev and OK-Next buttons built in code by editors of
// this family (they also carry the names "ID_OK_PREV" and "ID_OK_NEXT").
enum { ID_CODE_BUILT_OK_PREV = 29810, ID_CODE_BUILT_OK_NEXT = 29811 };

template <class T>
class QVEditElementBaseDlgT : public QVDialogBase, public Interface_MasterQVObjectEditor {
 public:
  // noPageMemory: the notebook page is neither remembered nor restored.
  // derivedSuppliesNameControl: the derived editor sets m_nameText itself.
  // deferAfterCreatingControls: the derived editor builds its controls and
  //   calls AfterCreatingControls itself.
  // skipModelUpdate: OK neither inserts a new element into the experiment
  //   nor updates the stored one; the owner list still gets its row.
  QVEditElementBaseDlgT(wxWindow* parent, QVExperiment* experiment, const wxString& xrcName, wxWindow* ownerList,
                        bool creatingNew, bool keepInserting, bool noPageMemory, bool derivedSuppliesNameControl,
                        bool deferAfterCreatingControls, bool skipModelUpdate)
      : m_creatingNew(creatingNew),
        m_keepInserting(keepInserting),
        m_noPageMemory(noPageMemory),
        m_skipModelUpdate(skipModelUpdate),
        m_derivedSuppliesNameControl(derivedSuppliesNameControl) {
    m_experiment = experiment;
    m_listCtrl = CreateOwnerListAdaptor(ownerList);
    m_index = m_listCtrl ? m_listCtrl->GetSelection() : -1;
    if (!m_creatingNew) m_originalElement = m_listCtrl ? static_cast<T*>(m_listCtrl->GetClientData(m_index)) : nullptr;
    // Without an element to edit the editor makes a new one rather than
    // working on nothing.
    if (m_creatingNew || !m_originalElement) {
      m_creatingNew = true;
      m_workingCopy = new T(experiment);
    } else {
      m_workingCopy = T::CreateTemporary_CallerMustDelete(m_originalElement, nullptr);
    }
    m_workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);

    Bind(wxEVT_BUTTON, &QVEditElementBaseDlgT::OnOk, this, wxID_OK);
    Bind(wxEVT_UPDATE_UI, &QVEditElementBaseDlgT::OnUpdateUIOkButton, this, wxID_OK);
    for (int id : {static_cast<int>(XRCID("ID_OK_NEXT")), static_cast<int>(ID_CODE_BUILT_OK_NEXT)})
      Bind(wxEVT_BUTTON, &QVEditElementBaseDlgT::OnOkNext, this, id);
    for (int id : {static_cast<int>(XRCID("ID_OK_PREV")), static_cast<int>(ID_CODE_BUILT_OK_PREV)})
      Bind(wxEVT_BUTTON, &QVEditElementBaseDlgT::OnOkPrev, this, id);
    for (int id : {static_cast<int>(XRCID("ID_OK_NEXT")), static_cast<int>(ID_CODE_BUILT_OK_NEXT),
                   static_cast<int>(XRCID("ID_OK_PREV")), static_cast<int>(ID_CODE_BUILT_OK_PREV)})
      Bind(wxEVT_UPDATE_UI, &QVEditElementBaseDlgT::OnUpdateUIPrevNextButtons, this, id);

    if (!xrcName.empty()) LoadFromXrc(parent, experiment, xrcName);
    if (!deferAfterCreatingControls) AfterCreatingControls();
  }

  ~QVEditElementBaseDlgT() override {
    if (m_ownsWorkingCopy) delete m_workingCopy;
  }

  // Interface_MasterQVObjectEditor
  bool IsCreatingNewElement() override { return m_creatingNew; }
  QVExperiment* GetExperiment() override { return m_experiment; }
  Minimal_QVElement* GetWorkingCopy() override { return m_workingCopy; }
  Minimal_QVElement* GetOriginalElement() override { return m_originalElement; }
  IQVListCtrl* GetListCtrl() override { return m_listCtrl.get(); }
  Interface_UsesRules* GetWorkingCopyRulesInterface() override { return nullptr; }
  bool IsEditorShownOnScreen() override { return IsShownOnScreen(); }
  bool IsExperimentLocked() override { return m_locked; }

  wxString GetPersistenceName() override { return m_workingCopy->GetElementTypeName(NounForm_Singular) + "EditDialog"; }

  virtual bool CheckElementName_PossiblyEditingTheTextControl() {
    if (!m_nameText || !m_experiment) return false;
    wxString name = m_nameText->GetValue();
    ReplaceControlCharactersInName(name);
    if (name != m_nameText->GetValue()) {
      m_nameText->ChangeValue(name);
      m_nameText->Refresh();
    }
    const bool accepted = m_experiment->CheckElementName_ShowMessageIfDuplicate(
        m_workingCopy->GetElementType(), name, m_creatingNew ? nullptr : m_originalElement);
    if (!accepted) m_nameText->SetFocus();
    return accepted;
  }

  virtual bool GetDialogValues(T* element) {
    if (!CheckElementName_PossiblyEditingTheTextControl()) return false;
    element->SetName(m_nameText->GetValue());
    if (wxTextCtrl* notes = FindTextCtrl(this, "edit_notes")) element->SetNotes(notes->GetValue());
    return true;
  }

  virtual void CommitEditsAndClose() {
    // A locked experiment takes no edits: OK only closes, as Cancel does.
    if (IsLockedNow()) {
      EndModal(wxID_CANCEL);
      return;
    }
    if (!Validate() || !TransferDataFromWindow()) {
      m_workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
      return;
    }
    m_experiment->Modify(true);
    if (m_creatingNew) {
      m_workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(false);
      if (!m_skipModelUpdate)
        if (QVElementsList* list = m_experiment->GetElementsOfType(m_workingCopy->GetElementType()))
          list->InsertElement(m_workingCopy, m_index);
      InsertIntoOwnerList(m_index, m_workingCopy);
      m_ownsWorkingCopy = false;
      // The next new element goes after this one, so they keep the order they
      // were made in, as in the code-built editors.
      if (m_index >= 0) ++m_index;
      if (m_keepInserting) {
        m_workingCopy = new T(m_experiment);
        m_workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
        m_ownsWorkingCopy = true;
        SetDialogValues(m_workingCopy);
        m_workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
        return;
      }
    } else {
      if (!m_skipModelUpdate) m_originalElement->UpdateStateToReflectTheseNewEditsFromTheEditorWindow(m_workingCopy);
      m_originalElement->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(false);
      if (m_listCtrl) m_listCtrl->SetString(m_index, m_originalElement->GetName());
    }
    if (!m_noPageMemory)
      if (wxBookCtrlBase* book = FindBookCtrl(this, "notebook"))
        LastNotebookPage = std::max(book->GetSelection(), 0);
    EndModal(wxID_OK);
  }

  virtual void CommitEditsAndMoveToAdjacentItem(int buttonId) {
    auto* view = dynamic_cast<QVSimpleListView*>(m_listCtrl ? m_listCtrl->GetWindow() : nullptr);
    if (m_creatingNew || !view) return;
    if (!Validate() || !TransferDataFromWindow()) return;
    if (!IsLockedNow()) {
      m_originalElement->UpdateStateToReflectTheseNewEditsFromTheEditorWindow(m_workingCopy);
      m_originalElement->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(false);
      m_experiment->Modify(true);
    }
    m_listCtrl->SetString(m_index, m_originalElement->GetName());
    // Step from the edited row, whatever the list shows selected now; at
    // either end the editor stays on the element it shows.
    view->SetSelection(m_index);
    wxButton* next = FindButton(this, "ID_OK_NEXT");
    const int row = (next && buttonId == next->GetId()) ? view->SelectNextItem() : view->SelectPreviousItem();
    T* element = row >= 0 ? static_cast<T*>(m_listCtrl->GetClientData(row)) : nullptr;
    if (!element) {
      view->SetSelection(m_index);
      element = m_originalElement;
    } else {
      m_index = row;
    }
    m_originalElement = element;
    if (m_ownsWorkingCopy) delete m_workingCopy;
    m_workingCopy = T::CreateTemporary_CallerMustDelete(element, nullptr);
    m_workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
    m_ownsWorkingCopy = true;
    TransferDataToWindow();
  }

  virtual void UpdateNavigationButtons() {
    if (!m_showPrevNext) {
      for (const char* name : {"ID_OK_PREV", "ID_OK_NEXT"})
        if (wxButton* button = FindButton(this, name)) button->Hide();
      Layout();
    }
    if (m_keepInserting)
      if (wxButton* cancel = FindButton(this, "wxID_CANCEL")) cancel->SetLabel(_("Done"));
    m_navigationInitialised = true;
  }

  virtual void SetDialogValues(T* element) {
    if (!m_navigationInitialised) UpdateNavigationButtons();
    if (m_nameText) m_nameText->SetValue(element->GetName());
    if (wxTextCtrl* notes = FindTextCtrl(this, "edit_notes")) notes->SetValue(element->GetNotes());
    if (m_nameText) m_nameText->SetFocus();
  }

  bool Validate() override {
    if (!CheckElementName_PossiblyEditingTheTextControl()) return false;
    if (m_nameText->GetValue().empty()) return false;
    return QVDialogBase::Validate();
  }

  bool TransferDataToWindow() override {
    SetDialogValues(m_workingCopy);
    return QVDialogBase::TransferDataToWindow();
  }

  bool TransferDataFromWindow() override {
    if (!GetDialogValues(m_workingCopy)) return false;
    return QVDialogBase::TransferDataFromWindow();
  }

  void SwitchToTab(int page) {
    wxBookCtrlBase* book = FindBookCtrl(this, "notebook");
    if (!book) {
      wxLogError("Request to switch tabs, but no book-tabs are found.");
      return;
    }
    if (page >= 0 && static_cast<size_t>(page) < book->GetPageCount()) book->SetSelection(static_cast<size_t>(page));
  }

  // The descendant whose window name is `name`, else the one whose id is the
  // XRC id of `name`; null when there is none.
  static wxWindow* FindChildWindowByNameOrXRCID(wxWindow* parent, const wxString& name) {
    if (!parent) return nullptr;
    if (wxWindow* named = wxWindow::FindWindowByName(name, parent)) return named;
    return parent->FindWindow(wxXmlResource::GetXRCID(name));
  }
  static wxBookCtrlBase* FindBookCtrl(wxWindow* parent, const wxString& name) {
    return dynamic_cast<wxBookCtrlBase*>(FindChildWindowByNameOrXRCID(parent, name));
  }
  static wxTextCtrl* FindTextCtrl(wxWindow* parent, const wxString& name) {
    return dynamic_cast<wxTextCtrl*>(FindChildWindowByNameOrXRCID(parent, name));
  }
  static wxButton* FindButton(wxWindow* parent, const wxString& name) {
    return dynamic_cast<wxButton*>(FindChildWindowByNameOrXRCID(parent, name));
  }

 protected:
  static inline int LastNotebookPage = 0;

  T* WorkingCopy() const { return m_workingCopy; }
  T* OriginalElement() const { return m_originalElement; }

  void AfterCreatingControls() {
    wxButton* ok = FindButton(this, "wxID_OK");
    if (m_creatingNew) {
      if (ok) ok->Disable();
    } else {
      // Only a list view can be stepped through.
      m_showPrevNext =
          dynamic_cast<QVSimpleListView*>(m_listCtrl ? m_listCtrl->GetWindow() : nullptr) && m_listCtrl->GetCount() > 1;
    }
    m_locked = IsLockedNow();
    if (!m_derivedSuppliesNameControl) m_nameText = FindTextCtrl(this, "text_name");
    wxBookCtrlBase* book = FindBookCtrl(this, "notebook");
    if (m_locked) {
      if (m_creatingNew)
        wxLogError("Editor window is in a corrupt state.  Please close the window and do not save changes.");
      if (!m_derivedSuppliesNameControl && m_nameText) m_nameText->Disable();
      if (book)
        for (size_t page = 0; page < book->GetPageCount(); ++page) book->GetPage(page)->Disable();
    }
    if (!m_noPageMemory && book && LastNotebookPage >= 0 && static_cast<size_t>(LastNotebookPage) < book->GetPageCount())
      book->SetSelection(static_cast<size_t>(LastNotebookPage));
  }

  int InsertIntoOwnerList(int position, T* element) {
    if (!m_listCtrl) return position;
    if (position < 0) position = m_listCtrl->GetCount();
    const int row = m_listCtrl->Insert(element->GetName(), position);
    m_listCtrl->SetClientData(row, element);
    return row;
  }

  void OnOk(wxCommandEvent&) { CommitEditsAndClose(); }
  void OnOkNext(wxCommandEvent&) {
    wxButton* next = FindButton(this, "ID_OK_NEXT");
    CommitEditsAndMoveToAdjacentItem(next ? next->GetId() : -1);
  }
  void OnOkPrev(wxCommandEvent&) {
    wxButton* previous = FindButton(this, "ID_OK_PREV");
    CommitEditsAndMoveToAdjacentItem(previous ? previous->GetId() : -1);
  }
  void OnUpdateUIOkButton(wxUpdateUIEvent& event) {
    event.Enable(m_nameText && !m_nameText->GetValue().Strip(wxString::trailing).empty());
  }
  // Stepping on keeps a name of blanks; only an empty one stops it.
  void OnUpdateUIPrevNextButtons(wxUpdateUIEvent& event) { event.Enable(m_nameText && !m_nameText->GetValue().empty()); }

  wxTextCtrl* m_nameText = nullptr;
  int m_index = -1;
  std::unique_ptr<IQVListCtrl> m_listCtrl;

 private:
  bool IsLockedNow() const {
    wxString reason;
    return m_experiment && m_experiment->IsLocked(&reason);
  }

  bool m_navigationInitialised = false;
  bool m_ownsWorkingCopy = true;
  bool m_creatingNew;
  bool m_keepInserting;
  bool m_showPrevNext = false;
  bool m_noPageMemory;
  bool m_skipModelUpdate;
  T* m_workingCopy = nullptr;
  T* m_originalElement = nullptr;
  bool m_locked = false;
  bool m_derivedSuppliesNameControl;
};

// The variant that always appends a new element at the end of the
// experiment's list and of the owner list.
template <class T>
class QVEditElementEndInsertDlgT : public QVEditElementBaseDlgT<T> {
 public:
  QVEditElementEndInsertDlgT(wxWindow* parent, QVExperiment* experiment, const wxString& xrcName, wxWindow* ownerList,
                             bool creatingNew, bool keepInserting, bool noPageMemory, bool derivedSuppliesNameControl,
                             bool deferAfterCreatingControls, bool skipModelUpdate)
      : QVEditElementBaseDlgT<T>(parent, experiment, xrcName, ownerList, creatingNew, keepInserting, noPageMemory,
                                 derivedSuppliesNameControl, deferAfterCreatingControls, skipModelUpdate) {
    if (this->IsCreatingNewElement()) this->m_index = -1;
  }

  // Appends the element as the owner list's last row and selects it; the
  // position is ignored. Answers -1.
  virtual int AppendNewElementToList(int, T* element) {
    IQVListCtrl* list = this->m_listCtrl.get();
    if (!list) return -1;
    const int row = list->Insert(element->GetName(), list->GetCount());
    list->SetClientData(row, element);
    list->SetSelection(row);
    return -1;
  }
};

}  // namespace Quorvel
