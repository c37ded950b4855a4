#pragma once
// The base of element editors whose controls are built in code. It keeps a
// working copy of the element, checks the name, commits the copy on OK (into
// the element, or as a new element into the experiment and the owner list),
// walks the owner list with OK-Prev / OK-Next, can keep inserting new
// elements, and shows a locked experiment read-only.
//
// The owner list shows the experiment's elements of type T in list order,
// each row holding its element as client data, so a row number is also a
// position in the experiment's list.
#include "GuiViewClasses/DialogClasses/Interface_MasterQVObjectEditor.h"
#include "GuiViewClasses/DialogClasses/wxDialogPersistentPosition.h"
#include "NonPersistentHelpers/IQVListCtrl.h"
#include "NonPersistentHelpers/ReplaceControlCharactersInName.h"

#include "QVElement.h"
#include "QVExperiment.h"
#include "QVRule.h"
#include "QVSimpleListView.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <boost/shared_ptr.hpp>

namespace Quorvel {

template <class T>
class QVEditElementBaseDlgNoXRCT : public wxDialogPersistentPosition, public Interface_MasterQVObjectEditor {
 public:
  using ElementType = T;

  struct Pimpl {
    bool ownsWorkingCopy = true;
    bool creatingNew = false;
    bool keepInserting = false;
    bool showPrevNext = false;
    boost::shared_ptr<IQVListCtrl> listCtrl;
    int index = -1;
    T* workingCopy = nullptr;
    T* originalElement = nullptr;
    QVExperiment* experiment = nullptr;
    bool locked = false;
  };

  QVEditElementBaseDlgNoXRCT(QVExperiment* experiment, wxWindow* ownerList, bool creatingNew, bool keepInserting) {
    InitializeState(experiment, ownerList, creatingNew, keepInserting);
  }
  // Derived editors that clean up their pages call ReleaseWorkingCopy in
  // their own destructor, while their override still runs.
  ~QVEditElementBaseDlgNoXRCT() override { ReleaseWorkingCopy(); }

  // Interface_MasterQVObjectEditor
  bool IsCreatingNewElement() override { return m_state->creatingNew; }
  QVExperiment* GetExperiment() override { return m_state->experiment; }
  Minimal_QVElement* GetWorkingCopy() override { return m_state->workingCopy; }
  Minimal_QVElement* GetOriginalElement() override { return m_state->originalElement; }
  IQVListCtrl* GetListCtrl() override { return m_state->listCtrl.get(); }
  Interface_UsesRules* GetWorkingCopyRulesInterface() override {
    return dynamic_cast<Interface_UsesRules*>(m_state->workingCopy);
  }
  bool IsEditorShownOnScreen() override { return IsShownOnScreen(); }
  bool IsExperimentLocked() override { return m_state->locked; }

  virtual void CleanUpBeforeDestruction() {}

  virtual bool CheckElementName_PossiblyEditingTheTextControl() {
    if (!m_state->experiment || !m_state->workingCopy || !m_nameText) {
      wxLogError("Please double-check the name of this item.  The name cannot be empty, nor can it be a duplicate.");
      if (m_nameText) m_nameText->SetFocus();
      return false;
    }
    wxString name = m_nameText->GetValue();
    ReplaceControlCharactersInName(name);
    if (name != m_nameText->GetValue()) {
      m_nameText->ChangeValue(name);
      m_nameText->Refresh();
    }
    const bool accepted = m_state->experiment->CheckElementName_ShowMessageIfDuplicate(
        m_state->workingCopy->GetElementType(), name, m_state->creatingNew ? nullptr : m_state->originalElement);
    if (!accepted) m_nameText->SetFocus();
    return accepted;
  }

  virtual bool GetDialogValues(T* element) {
    if (!CheckElementName_PossiblyEditingTheTextControl()) return false;
    element->SetName(m_nameText->GetValue());
    return true;
  }

  virtual void CommitEditsAndClose() {
    Pimpl& s = *m_state;
    RememberNotebookPage();
    // A locked experiment takes no edits: OK only closes, as Cancel does.
    if (IsLockedNow()) {
      EndModal(wxID_CANCEL);
      return;
    }
    if (!Validate() || !TransferDataFromWindow()) {
      s.workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
      return;
    }
    s.experiment->Modify(true);
    if (!s.creatingNew) {
      s.originalElement->UpdateStateToReflectTheseNewEditsFromTheEditorWindow(s.workingCopy);
      s.originalElement->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(false);
      if (s.listCtrl) s.listCtrl->SetString(s.index, s.originalElement->GetName());
      EndModal(wxID_OK);
      return;
    }
    s.workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(false);
    if (QVElementsList* list = s.experiment->GetElementsOfType(s.workingCopy->GetElementType()))
      list->InsertElement(s.workingCopy, s.index);
    InsertIntoOwnerList(s.index, s.workingCopy);
    s.ownsWorkingCopy = false;
    // The next new element goes after this one, so they keep the order they
    // were made in.
    if (s.index >= 0) ++s.index;
    if (!s.keepInserting) {
      EndModal(wxID_OK);
      return;
    }
    s.workingCopy = new T(s.experiment);
    s.workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
    s.ownsWorkingCopy = true;
    SetDialogValues(s.workingCopy);
  }

  virtual void CommitEditsAndMoveToAdjacentItem(int buttonId) {
    Pimpl& s = *m_state;
    auto* view = dynamic_cast<QVSimpleListView*>(s.listCtrl ? s.listCtrl->GetWindow() : nullptr);
    if (s.creatingNew || !view) return;
    RememberNotebookPage();
    if (!Validate() || !TransferDataFromWindow()) return;
    if (!IsLockedNow()) {
      s.originalElement->UpdateStateToReflectTheseNewEditsFromTheEditorWindow(s.workingCopy);
      s.originalElement->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(false);
      s.experiment->Modify(true);
    }
    s.listCtrl->SetString(s.index, s.originalElement->GetName());
    // Step from the edited row, whatever the list shows selected now; at
    // either end the editor stays on the element it shows.
    view->SetSelection(s.index);
    const int row = (m_okNext && buttonId == m_okNext->GetId()) ? view->SelectNextItem() : view->SelectPreviousItem();
    T* next = row >= 0 ? static_cast<T*>(s.listCtrl->GetClientData(row)) : nullptr;
    if (!next) {
      view->SetSelection(s.index);
      next = s.originalElement;
    } else {
      s.index = row;
    }
    s.originalElement = next;
    delete s.workingCopy;
    s.workingCopy = new T(*next, nullptr);
    s.workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
    s.ownsWorkingCopy = true;
    TransferDataToWindow();
  }

  virtual void UpdateNavigationButtons() {
    if (m_okPrev) {
      const bool show = m_state->showPrevNext;
      m_okPrev->Show(show);
      if (m_okNext) m_okNext->Show(show);
      if (m_buttonSizer) m_buttonSizer->Layout();
    }
    if (m_cancel) m_cancel->SetLabel(m_state->keepInserting ? _("Done") : _("Cancel"));
  }

  virtual void SetDialogValues(T* element) {
    GuiInitialization(false);
    UpdateNavigationButtons();
    if (m_nameText) {
      m_nameText->SetValue(element->GetName());
      m_nameText->SelectAll();
    }
    SetDerivedDialogValues();
  }

  // The derived editor fills its own pages from the working copy.
  virtual void SetDerivedDialogValues() = 0;

  bool Validate() override {
    if (!CheckElementName_PossiblyEditingTheTextControl()) return false;
    if (m_nameText->GetValue().empty()) return false;
    return wxDialogPersistentPosition::Validate();
  }

  // An editor made ahead of use shows nothing before it has an element.
  int ShowModal() override {
    if (!m_state->workingCopy) return wxID_CANCEL;
    return wxDialogPersistentPosition::ShowModal();
  }

  bool TransferDataToWindow() override {
    if (!m_state->workingCopy) return false;
    SetDialogValues(m_state->workingCopy);
    return wxDialogPersistentPosition::TransferDataToWindow();
  }

  bool TransferDataFromWindow() override {
    if (!GetDialogValues(m_state->workingCopy)) return false;
    return wxDialogPersistentPosition::TransferDataFromWindow();
  }

 protected:
  static inline int LastNotebookPage = 0;

  T* WorkingCopy() const { return m_state->workingCopy; }
  T* OriginalElement() const { return m_state->originalElement; }

  // Registers the controls every editor has and binds OK, OK-Prev and
  // OK-Next; `preCreating` when the editor is built ahead of use.
  void SetCommonControls(wxTextCtrl* nameText, wxBookCtrlBase* notebook, wxButton* ok, wxButton* cancel,
                         wxButton* okNext, wxButton* okPrev, wxSizer* buttonSizer, bool preCreating) {
    m_nameText = nameText;
    m_notebook = notebook;
    m_ok = ok;
    m_cancel = cancel;
    m_okNext = okNext;
    m_okPrev = okPrev;
    m_buttonSizer = buttonSizer;
    if (m_ok) {
      Bind(wxEVT_BUTTON, &QVEditElementBaseDlgNoXRCT::OnOk, this, m_ok->GetId());
      Bind(wxEVT_UPDATE_UI, &QVEditElementBaseDlgNoXRCT::OnUpdateUIOkButton, this, m_ok->GetId());
    }
    for (wxButton* step : {m_okNext, m_okPrev})
      if (step) Bind(wxEVT_UPDATE_UI, &QVEditElementBaseDlgNoXRCT::OnUpdateUIPrevNextButtons, this, step->GetId());
    if (m_okNext) Bind(wxEVT_BUTTON, &QVEditElementBaseDlgNoXRCT::OnOkNext, this, m_okNext->GetId());
    if (m_okPrev) Bind(wxEVT_BUTTON, &QVEditElementBaseDlgNoXRCT::OnOkPrev, this, m_okPrev->GetId());
    GuiInitialization(preCreating);
  }

  void GuiInitialization(bool preCreating) {
    Pimpl& s = *m_state;
    if (s.creatingNew) {
      if (m_ok) m_ok->Disable();
    } else {
      // Only a list view can be stepped through.
      s.showPrevNext = dynamic_cast<QVSimpleListView*>(s.listCtrl ? s.listCtrl->GetWindow() : nullptr) &&
                       s.listCtrl->GetCount() > 1;
    }
    s.locked = IsLockedNow();
    if (!m_notebook) return;
    if (s.locked && s.creatingNew && !preCreating)
      wxLogError("Editor dialog is in a corrupt state.  Please close the window and do not save changes.");
    if (m_nameText) m_nameText->Enable(!s.locked);
    for (size_t page = 0; page < m_notebook->GetPageCount(); ++page) m_notebook->GetPage(page)->Enable(!s.locked);
    if (LastNotebookPage >= 0 && static_cast<size_t>(LastNotebookPage) < m_notebook->GetPageCount())
      m_notebook->SetSelection(static_cast<size_t>(LastNotebookPage));
  }

  int InsertIntoOwnerList(int position, T* element) {
    IQVListCtrl* list = m_state->listCtrl.get();
    if (!list) return position;
    if (position < 0) position = list->GetCount();
    const int row = list->Insert(element->GetName(), position);
    list->SetClientData(row, element);
    return row;
  }

  // Rules are attached to the element in the experiment at once, so Cancel
  // does not undo it.
  void OnRuleAttachmentChanged(QVRule* rule, bool attach) {
    auto* rules = dynamic_cast<Interface_UsesRules*>(m_state->originalElement);
    if (!rules || IsLockedNow()) return;
    if (attach)
      rules->AddChildRule(rule);
    else
      rules->RemoveUsedRule(rule);
    m_state->experiment->Modify(true);
  }

  void OnOk(wxCommandEvent&) { CommitEditsAndClose(); }
  void OnOkNext(wxCommandEvent&) { CommitEditsAndMoveToAdjacentItem(m_okNext ? m_okNext->GetId() : -1); }
  void OnOkPrev(wxCommandEvent&) { CommitEditsAndMoveToAdjacentItem(m_okPrev ? m_okPrev->GetId() : -1); }
  // Keeps the page shown also for an editor that is cancelled.
  void OnUpdateUIOkButton(wxUpdateUIEvent& event) {
    RememberNotebookPage();
    event.Enable(m_nameText && !m_nameText->GetValue().Strip(wxString::trailing).empty());
  }
  // Stepping on keeps a name of blanks; only an empty one stops it.
  void OnUpdateUIPrevNextButtons(wxUpdateUIEvent& event) { event.Enable(m_nameText && !m_nameText->GetValue().empty()); }

 public:
  // The pages are reset and the working copy goes, with its deletion
  // notifications; the editor then holds no element.
  void ReleaseWorkingCopy() {
    CleanUpBeforeDestruction();
    if (m_state->ownsWorkingCopy && m_state->workingCopy) {
      m_state->workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(false);
      delete m_state->workingCopy;
    }
    m_state->workingCopy = nullptr;
  }

  // A fresh working state for an element; a kept editor releases its
  // previous working copy first.
  void InitializeState(QVExperiment* experiment, wxWindow* ownerList, bool creatingNew, bool keepInserting) {
    m_state.reset(new Pimpl);
    Pimpl& s = *m_state;
    s.creatingNew = creatingNew;
    s.keepInserting = keepInserting;
    s.experiment = experiment;
    s.listCtrl.reset(CreateOwnerListAdaptor(ownerList).release());
    s.index = s.listCtrl ? s.listCtrl->GetSelection() : -1;
    if (!creatingNew) s.originalElement = s.listCtrl ? static_cast<T*>(s.listCtrl->GetClientData(s.index)) : nullptr;
    // Without an element to edit the editor makes a new one rather than
    // working on nothing.
    if (creatingNew || !s.originalElement) {
      s.creatingNew = true;
      s.workingCopy = new T(experiment);
    } else {
      s.workingCopy = new T(*s.originalElement, nullptr);
    }
    s.workingCopy->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(true);
  }

 private:
  bool IsLockedNow() const {
    wxString reason;
    return m_state->experiment && m_state->experiment->IsLocked(&reason);
  }

  void RememberNotebookPage() {
    if (m_notebook && m_notebook->GetSelection() != wxNOT_FOUND) LastNotebookPage = m_notebook->GetSelection();
  }

 protected:
  // For the class registry's default construction: no experiment, no
  // working copy, never shown.
  QVEditElementBaseDlgNoXRCT() : m_state(new Pimpl) {}

  boost::shared_ptr<Pimpl> m_state;
  wxTextCtrl* m_nameText = nullptr;
  wxBookCtrlBase* m_notebook = nullptr;
  wxButton* m_ok = nullptr;
  wxButton* m_cancel = nullptr;
  wxButton* m_okNext = nullptr;
  wxButton* m_okPrev = nullptr;
  wxSizer* m_buttonSizer = nullptr;
};

// The variant that always appends a new element at the end of the
// experiment's list and of the owner list.
template <class T>
class QVEditElementEndInsertDlgNoXRCT : public QVEditElementBaseDlgNoXRCT<T> {
 public:
  QVEditElementEndInsertDlgNoXRCT(QVExperiment* experiment, wxWindow* ownerList, bool creatingNew, bool keepInserting)
      : QVEditElementBaseDlgNoXRCT<T>(experiment, ownerList, creatingNew, keepInserting) {
    if (this->m_state->creatingNew) this->m_state->index = -1;
  }

  QVEditElementEndInsertDlgNoXRCT() = default;

  // Appends the element as the owner list's last row and selects it; the
  // position is ignored. Answers -1.
  virtual int AppendNewElementToList(int, T* element) {
    IQVListCtrl* list = this->m_state->listCtrl.get();
    if (!list) return -1;
    const int row = list->Insert(element->GetName(), list->GetCount());
    list->SetClientData(row, element);
    list->SetSelection(row);
    return -1;
  }
};

}  // namespace Quorvel
