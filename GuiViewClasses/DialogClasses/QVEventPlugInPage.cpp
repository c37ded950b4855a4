/*
 * Links a plug-in's settings page to the event being edited and runs previews of that event. The
 * constructor collects the stimulus controls, Activate refills them and loads the event's files,
 * and StorePage writes the page into the plug-in instance. The loaded files in m_usedFiles and the
 * list given to m_instance describe the same set, so they are filled and cleared together. An
 * event uses either a stimulus list or files, and switching to a list drops the files. A preview
 * adds temporary elements to the real experiment, which PreviewScope removes again.
 */
#include "GuiViewClasses/DialogClasses/QVEventPlugInPage.h"

#include "GuiViewClasses/DialogClasses/IntensiveTasksSwitch.h"
#include "GuiViewClasses/DialogClasses/QVEditEventDlg.h"
#include "GuiViewClasses/DialogClasses/RememberedStimFileFilter.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/UtilityClasses/WindowDestroyerAtScopeExit.h"

#include "DynamicRuntimeEnvironment.h"
#include "PerExperimentParameterCollection.h"
#include "QVBlock.h"
#include "QVCompiledExperiment.h"
#include "QVDeletionMgr.h"
#include "QVEvent.h"
#include "QVException.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVPlugIn.h"
#include "QVStimList.h"
#include "QVTrial.h"
#include "QVTrialVariable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <boost/make_shared.hpp>

#include <map>

namespace Quorvel {

namespace {

// Null both when the id is not found and when the element found is not a variable.
QVVarBase* VariableElement(QVExperiment* experiment, int kind, int id) {
  return dynamic_cast<QVVarBase*>(experiment->FindElement(kind, id));
}

// Everything a preview changes in the experiment, put back when the preview
// ends, however it ends.
class PreviewScope {
 public:
  // The modified flag and the lock state are read before anything changes, so the destructor has
  // the values from before the preview.
  explicit PreviewScope(QVExperiment& experiment)
      : m_experiment(experiment),
        m_wasModified(experiment.IsModified()),
        m_wasLocked(experiment.IsLocked(&m_lockReason)) {
    for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(QVElementType_Block)) {
      auto* block = static_cast<QVElement*>(element);
      // Remembered by id, then cleared, so that the block RunPreview selects is the only one
      // selected.
      m_selectedBlocks[block->GetID()] = block->IsSelected();
      block->SetSelected(false);
    }
    m_experiment.SetLockStateMinimal_forUseInPreview(false);
    AllowIntensiveTasks(false, false);
  }
  ~PreviewScope() {
    AllowIntensiveTasks(true, false);
    // Deletion comes first, while the lock is still lifted. The list is empty if the preview ended
    // before its first Add, and then there is nothing to hand to the deletion manager.
    if (!m_temporaries.empty())
      QVDeletionMgr(nullptr, &m_experiment, m_temporaries).HandleDeletion(QVDeletionMgr::RemovalType_Element, false,
                                                                          true);
    for (Minimal_QVElement* element : m_experiment.GetReadOnlyElementsOfType(QVElementType_Block)) {
      // Looked up with find, because operator[] would add a false entry for a block that was not
      // recorded and so deselect it.
      auto found = m_selectedBlocks.find(element->GetID());
      if (found != m_selectedBlocks.end()) static_cast<QVElement*>(element)->SetSelected(found->second);
    }
    m_experiment.SetLockStateMinimal_forUseInPreview(m_wasLocked);
    // Comes after the deletion and the reselection, so a modified mark left by those steps is
    // replaced by the saved one.
    m_experiment.Modify(m_wasModified);
    m_experiment.GetRunOptions().RevertPreviewSettings();
  }
  // A copy would restore the state and delete the temporaries a second time.
  PreviewScope(const PreviewScope&) = delete;
  PreviewScope& operator=(const PreviewScope&) = delete;

  // A new element of the experiment, named and listed, deleted with the scope.
  template <class Element>
  Element* Add(const char* name) {
    auto* element = new Element(&m_experiment);
    element->SetName(name);
    element->AddSelfToExperimentList();
    m_temporaries.push_back(element);
    return element;
  }
  // For elements made some other way, such as a clone. Unlike Add, it neither names nor lists the
  // element; it only has it deleted with the scope.
  void Adopt(Minimal_QVElement* element) { m_temporaries.push_back(element); }

 private:
  QVExperiment& m_experiment;
  bool m_wasModified;
  // Has to be declared before m_wasLocked: members are initialised in declaration order, and the
  // call that sets m_wasLocked is given a pointer to this string.
  wxString m_lockReason;
  bool m_wasLocked;
  std::map<int, bool> m_selectedBlocks;
  std::vector<Minimal_QVElement*> m_temporaries;
};

}  // namespace

// Appends to ids without clearing it, so a caller that reuses a vector has to empty it first.
// Elements without a variable are skipped.
void QVVarValueProviderImpl::GetVariableIdsOfType(int typeId, std::vector<int>& ids) const {
  for (Minimal_QVElement* element : m_experiment->GetReadOnlyElementsOfType(m_elementKind)) {
    const auto* variable = dynamic_cast<const QVVarBase*>(element);
    if (variable && variable->GetVariable() && variable->GetVariable()->GetTypeId() == typeId)
      ids.push_back(element->GetID());
  }
}

bool QVVarValueProviderImpl::HasVariablesOfType(int typeId) const {
  std::vector<int> ids;
  GetVariableIdsOfType(typeId, ids);
  return !ids.empty();
}

// Searches the trial variables first and then the experiment variables, whatever kind this
// provider lists. An unknown id gives an empty string.
wxString QVVarValueProviderImpl::GetVariableName(int id) const {
  QVVarBase* element = VariableElement(m_experiment, QVElementType_TrialVariable, id);
  if (!element) element = VariableElement(m_experiment, QVElementType_ExperimentVariable, id);
  return element && element->GetVariable() ? element->GetVariable()->GetName() : wxString();
}

// Null when the id is unknown or the variable has no values. The result is untyped, so the caller
// has to know the variable's type to read it.
const void* QVVarValueProviderImpl::GetVariableFirstValue(int id) const {
  QVVarBase* element = VariableElement(m_experiment, QVElementType_TrialVariable, id);
  if (!element) element = VariableElement(m_experiment, QVElementType_ExperimentVariable, id);
  if (!element || !element->GetVariable() || element->GetVariable()->GetValueList().empty()) return nullptr;
  return element->GetVariable()->GetValueList().front();
}

QVEventPlugInPage::QVEventPlugInPage(QVEditEventDlg* editor, QVExperiment* experiment,
                                     QuorvelSDK::QVSdkEventInstance* instance, wxWindow* configPanel,
                                     wxXmlResource* resources)
    : m_editor(editor),
      m_experiment(experiment),
      m_instance(instance),
      m_configPanel(configPanel),
      m_resources(resources) {
  // A hidden choice that passes a list to and from the page: GetCurrentListChoice fills it, and
  // RefillListChoice looks in it for a list just made.
  m_privateList = new wxChoice(configPanel, ID_PRIVATE_LIST_CHOICE);
  m_privateList->Hide();
  // The plug-in receives this object while it is still being built: the private choice exists by
  // now, but m_runtime and the stimulus controls are not set yet.
  m_page = PlugIn()->CreateEditorPage(this);
  m_runtime = m_experiment->FactoryFunction_CreateNewRuntimeEnvironment(false);
  if (PlugIn()->HasStimulusControls() && m_page) {
    if (boost::shared_ptr<QuorvelSDK::StimulusControls> controls = m_page->GetStimulusControls()) {
      m_listOrFile = controls->listOrFile;
      m_list = controls->list;
      m_editListButton = controls->editList;
      m_createListButton = controls->createList;
      m_fileButton = controls->selectFile;
      m_showGrid = controls->showGrid;
    }
  }
  // Pages from XRC are found by their names.
  if (auto* listOrFile = dynamic_cast<wxChoice*>(QVEditEventDlg::FindChildWindowByNameOrXRCID(
          configPanel, "ID_MN_USE_LIST_OR_FILE"))) {
    // Controls found by name replace those the page reported. A name that is not found leaves its
    // pointer null, which is why later code checks each one before use.
    m_listOrFile = listOrFile;
    m_list = dynamic_cast<wxChoice*>(QVEditEventDlg::FindChildWindowByNameOrXRCID(configPanel, "ID_MN_SELECT_LIST"));
    m_editListButton = QVEditEventDlg::FindChildWindowByNameOrXRCID(configPanel, "ID_BT_EDIT_STIM_LIST");
    m_createListButton = QVEditEventDlg::FindChildWindowByNameOrXRCID(configPanel, "ID_BT_CREATE_LIST");
    m_fileButton =
        dynamic_cast<wxButton*>(QVEditEventDlg::FindChildWindowByNameOrXRCID(configPanel, "ID_BT_SELECT_FILE"));
    // Entries that came with the resource carry no list id; RefillListChoice adds the real ones.
    if (m_list) m_list->Clear();
  }
  if (auto* grid = dynamic_cast<wxCheckBox*>(QVEditEventDlg::FindChildWindowByNameOrXRCID(configPanel, "ID_CB_SHOW_GRID")))
    m_showGrid = grid;
  if (m_showGrid) m_showGrid->SetValue(true);
  // Last, so the page starts with all its controls in place. This is also the one time it is given
  // the XRC resources; reloads pass null.
  if (m_page) m_page->Initialize(MakePageData(true));
}

QVEventPlugInPage::~QVEventPlugInPage() {
  // The plug-in made the page, so the plug-in destroys it. PlugIn() goes through m_instance, which
  // therefore has to outlive this object.
  if (m_page) PlugIn()->DestroyEditorPage(m_page);
  m_instance->SetStimulusFiles(nullptr, 0);
  m_usedFiles.UnloadStimuliFiles();
  m_usedFiles.ClearAll();
}

// Asked of the editor on each call instead of being stored, so it follows the editor's current
// copy.
QVEvent* QVEventPlugInPage::Event() const { return m_editor->GetEventCopy(); }

QuorvelSDK::QVSdkEventPlugin* QVEventPlugInPage::PlugIn() const { return m_instance->GetEventPlugin(); }

QuorvelSDK::PageData QVEventPlugInPage::MakePageData(bool withResources) const {
  QuorvelSDK::PageData data;
  data.instance = m_instance;
  data.resources = withResources ? m_resources : nullptr;
  // A copy: the page may keep it past the experiment's edits and life.
  if (m_experiment)
    data.parameters = boost::make_shared<const PerExperimentParameterCollection>(m_experiment->GetParameters());
  data.miscSettings = m_editor->GetMiscSettingsForm();
  return data;
}

QuorvelSDK::QVSdkVarValueProviderBase* QVEventPlugInPage::GetVarValueProvider(bool experimentVariables) {
  // A reference to the member itself, so the provider made below is kept and later calls return
  // the same one. The page object owns it; callers must not delete it.
  std::unique_ptr<QVVarValueProviderImpl>& provider = experimentVariables ? m_experimentVariables : m_trialVariables;
  if (!provider)
    provider = std::make_unique<QVVarValueProviderImpl>(
        m_experiment, experimentVariables ? QVElementType_ExperimentVariable : QVElementType_TrialVariable);
  return provider.get();
}

void QVEventPlugInPage::StorePage(bool leaving) {
  // When leaving this page, the files are dropped from memory and from the event. Otherwise a list
  // event takes the list shown, or -1 if none is selected.
  if (leaving) {
    UnloadStimuliFiles();
    Event()->RemoveAllStimFiles();
  } else if (Event()->IsListEvent()) {
    Event()->SetStimListID(GetSelectedListId());
  }
  if (m_page) m_page->StoreIntoInstance(m_instance);
}

void QVEventPlugInPage::Activate() {
  // The order matters: the choice must hold its entries before the event's list can be selected in
  // it. ApplyEventListState uses m_listOrFile without a check, so this test protects it too.
  if (m_listOrFile) {
    RefillListChoice();
    ApplyEventListState();
    LoadUsedStimuliFiles();
  }
  if (m_page) m_page->Reload(MakePageData(false));
}

int QVEventPlugInPage::GetSelectedListId() const {
  // Entry 1 of the list-or-file choice means "list"; file mode, a missing control or no selection
  // gives -1.
  if (!m_listOrFile || m_listOrFile->GetSelection() != 1 || !m_list || m_list->GetSelection() == wxNOT_FOUND)
    return -1;
  // The id is stored in the client data pointer itself, so nothing is allocated or freed for it.
  // wxIntPtr is as wide as a pointer, which makes the conversion work both ways.
  return static_cast<int>(reinterpret_cast<wxIntPtr>(m_list->GetClientData(m_list->GetSelection())));
}

wxChoice* QVEventPlugInPage::GetCurrentListChoice() {
  // Rebuilt on each call, so it holds either the one selected list or nothing. Its client data is
  // the list object, whereas m_list stores ids.
  m_privateList->Clear();
  const int listId = GetSelectedListId();
  if (listId != -1)
    if (auto* list = dynamic_cast<QVStimList*>(m_experiment->GetStimListIfacePtr(listId))) {
      m_privateList->Append(list->GetName(), static_cast<void*>(list));
      m_privateList->SetSelection(0);
    }
  return m_privateList;
}

void QVEventPlugInPage::ClearPrivateListChoice() { m_privateList->Clear(); }

void QVEventPlugInPage::RefillListChoice() {
  if (!m_listOrFile || !m_list) return;
  const int plugInId = PlugIn()->GetPlugInID();
  m_list->Clear();
  for (QVStimList* list : m_experiment->GetVectorOfAllLists()) {
    const int kind = list->GetFilePlugInID();
    // A list fits when its plug-in id equals this one's, with one addition: plug-in 341 also takes
    // lists of 340. Plug-in 340 does not take lists of 341.
    if (kind == plugInId || (kind == 340 && plugInId == 341))
      m_list->Append(list->GetName(), reinterpret_cast<void*>(static_cast<wxIntPtr>(list->GetID())));
  }
  // Runs at most twice. If the event has list 7, which is not in the choice, and the private
  // choice holds list 9, the event is set to 9 and the second pass looks for 9; adopted then
  // prevents a third.
  for (bool adopted = false;;) {
    const int eventList = Event()->GetStimListID();
    if (eventList == -1) break;
    for (unsigned entry = 0; entry < m_list->GetCount(); ++entry)
      if (reinterpret_cast<wxIntPtr>(m_list->GetClientData(entry)) == eventList) {
        m_list->SetSelection(static_cast<int>(entry));
        return;
      }
    // A list just made from the page waits in the private choice.
    if (adopted || m_privateList->GetCount() != 1) break;
    auto* made = static_cast<Minimal_QVElement*>(m_privateList->GetClientData(0));
    if (!made || made->GetID() == eventList) break;
    Event()->SetStimListID(made->GetID());
    adopted = true;
  }
  // Selects the first entry for display only; the event keeps its own list id here.
  if (!m_list->IsEmpty()) m_list->SetSelection(0);
}

void QVEventPlugInPage::ApplyEventListState() {
  const bool listEvent = Event()->IsListEvent();
  if (listEvent) UnloadStimuliFiles();
  m_listOrFile->SetSelection(listEvent ? 1 : 0);
  ShowListOrFileControls(listEvent ? 1 : 0);
  if (m_list && !m_list->IsEmpty()) {
    // The first entry is the fallback; the loop overrides it when the event's list is among the
    // entries.
    m_list->SetSelection(0);
    for (unsigned entry = 0; entry < m_list->GetCount(); ++entry)
      if (reinterpret_cast<wxIntPtr>(m_list->GetClientData(entry)) == Event()->GetStimListID())
        m_list->SetSelection(static_cast<int>(entry));
  }
}

void QVEventPlugInPage::ShowListOrFileControls(int mode) {
  // Modes other than 0 (file) and 1 (list) are ignored, including the -1 of a choice without a
  // selection.
  if (!m_listOrFile || (mode != 0 && mode != 1)) return;
  // List mode removes the files from the event itself, not just from memory, so going back to file
  // mode starts without a file.
  if (mode == 1) {
    UnloadStimuliFiles();
    Event()->RemoveAllStimFiles();
  }
  // In list mode with no fitting list, the create button takes the place of the choice and the
  // edit button.
  const bool hasLists = m_list && !m_list->IsEmpty();
  if (m_list) m_list->Show(mode == 1 && hasLists);
  if (m_editListButton) m_editListButton->Show(mode == 1 && hasLists);
  if (m_createListButton) m_createListButton->Show(mode == 1 && !hasLists);
  if (m_fileButton && PlugIn()->UsesStimulusFiles()) m_fileButton->Show(mode == 0);
  UpdateStandardButtons();
  // Showing or hiding a control does not move its neighbours until the sizer runs again.
  m_configPanel->Layout();
}

void QVEventPlugInPage::UpdateStandardButtons() {
  // Leaves the buttons alone unless the page says it uses the standard ones.
  if (!m_page || !m_page->UsesStandardStimulusButtons(m_instance, 0, Event()->IsListEvent())) return;
  const bool listEvent = Event()->IsListEvent();
  const bool hasFiles = Event()->GetNumberOfUsedStimFiles() > 0;
  const bool usesFiles = PlugIn()->UsesStimulusFiles();
  if (wxWindow* attributes = QVEditEventDlg::FindChildWindowByNameOrXRCID(m_configPanel, "ID_BT_EDIT_VISUAL_ATTRIBUTES"))
    attributes->Enable(listEvent || hasFiles);
  if (m_fileButton) m_fileButton->Enable(!listEvent);
  // Preview needs something to present: a list event needs a list id other than -1, a file event
  // at least one file. A plug-in that uses no files can be previewed at once.
  if (wxWindow* preview = QVEditEventDlg::FindChildWindowByNameOrXRCID(m_configPanel, "ID_BT_PREVIEW"))
    preview->Enable(!usesFiles || (listEvent && Event()->GetStimListID() != -1) || (!listEvent && hasFiles));
  if (auto* about = dynamic_cast<wxChoicebook*>(
          QVEditEventDlg::FindChildWindowByNameOrXRCID(m_configPanel, "choicebook_about_file"))) {
    Halvorn::HalvornChoiceBookWithHiddenCtrl::InstallHiddenChoiceControl(about);
    // Page 1 is shown for a file event with a file, or for a plug-in without files; a list event
    // or a missing file gives page 0.
    about->SetSelection((!usesFiles || (!listEvent && hasFiles)) ? 1 : 0);
  }
}

void QVEventPlugInPage::UnloadStimuliFiles() {
  m_usedFiles.UnloadStimuliFiles();
  m_usedFiles.ClearAll();
  m_instance->SetStimulusFiles(nullptr, 0);
}

void QVEventPlugInPage::LoadUsedStimuliFiles() {
  // Starting from nothing keeps repeated calls from adding the same files again.
  UnloadStimuliFiles();
  Event()->CommunicateFileListToRuntime(m_usedFiles, false);
  // Zero means success here. After a failure everything is unloaded, so the instance does not keep
  // part of a set.
  if (m_usedFiles.LoadStimuliFiles(true, false, false, false) == 0) {
    std::vector<QuorvelSDK::QVSdkBaseStimFile*> files = m_usedFiles.BuildSdkFilesList();
    m_instance->SetStimulusFiles(files.empty() ? nullptr : files.data(), static_cast<int>(files.size()));
    return;
  }
  if (!PlugIn()->SuppressesFileLoadErrors()) wxLogError("Failed to load a stimulus file.");
  UnloadStimuliFiles();
}

wxString QVEventPlugInPage::SelectStimulusFile() {
  // Paired with OnAfterFileSelection at the end; both are called even when the user cancels.
  if (m_page) m_page->OnBeforeFileSelection();
  wxString result;
  const wxString path = AskForStimulusFile();
  if (!path.empty()) {
    // A plug-in that uses no stimulus files still has its page reloaded, but the path is not
    // stored and the result stays empty.
    if (PlugIn()->UsesStimulusFiles()) {
      UnloadStimuliFiles();
      Event()->RemoveAllStimFilesAndStartFreshWithThisOne(path);
      LoadUsedStimuliFiles();
      // The name without folder and extension: pics/cat.png gives cat.
      result = wxFileName(path).GetName();
    }
    if (m_page) m_page->Reload(MakePageData(false));
    UpdateStandardButtons();
  }
  if (m_page) m_page->OnAfterFileSelection();
  return result;
}

wxString QVEventPlugInPage::AskForStimulusFile() {
  wxString message, wildcard, key;
  PlugIn()->GetInfoString(QuorvelSDK::QVSdkEventPlugin::INFO_FILE_DIALOG_MESSAGE, message);
  PlugIn()->GetInfoString(QuorvelSDK::QVSdkEventPlugin::INFO_FILE_WILDCARD, wildcard);
  PlugIn()->GetInfoString(QuorvelSDK::QVSdkEventPlugin::INFO_PREFERENCE_KEY, key);
  const int filter = ReadRememberedStimFileFilterIndex(key, wildcard);
  auto* dialog = new wxFileDialog(m_editor, message, wxString(), wxString(), wildcard, wxFD_OPEN);
  // Destroys the dialog on both ways out. The returned path is copied before this object goes out
  // of scope.
  WindowDestroyerAtScopeExit destroyer(dialog);
  dialog->SetFilterIndex(filter);
  if (dialog->ShowModal() != wxID_OK) return wxString();
  // Reached only after OK, so cancelling keeps the filter remembered before.
  WriteRememberedStimFileFilter(key, wildcard, dialog->GetFilterIndex());
  return dialog->GetPath();
}

void QVEventPlugInPage::NotifyTabChanged(int page) {
  if (m_page) m_page->OnTabChanged(page);
}

bool QVEventPlugInPage::RequestPreview(bool listPreview) {
  if (QVEditEventDlg::IsAPreviewActiveIfSoWarn()) return false;
  if (listPreview && !Event()->IsListEvent()) return false;
  // If RunPreview throws, its PreviewScope is unwound before the handler runs, so the experiment
  // is already restored when the message appears.
  try {
    return RunPreview();
  } catch (const QuorvelSDK::QVException& error) {
    error.DisplayErrorMessage();
    return false;
  }
}

bool QVEventPlugInPage::RunPreview() {
  // Declared before the scope and so destroyed after it: the temporaries are removed while the
  // compiled experiment still exists.
  QVCompiledExperiment compiled(&AllowIntensiveTasks);
  PreviewScope scope(*m_experiment);

  auto* group = scope.Add<QVParticipantGroup>("Temp Preview Group");
  m_experiment->GetRunOptions().ApplyPreviewSettings(group->GetID());
  auto* block = scope.Add<QVBlock>("Temp Preview Block");
  block->SetSelected(true);
  // The group runs just the preview's block.
  group->AddChildElement(block, 0);
  // An event that is not visual gets an extra trial with a backdrop, which is added to the block
  // before the trial under test.
  if (!PlugIn()->IsVisual()) {
    auto* infoTrial = scope.Add<QVTrial>("Temp Preview Info Trial");
    auto* backdrop = new QVEvent(m_experiment);
    backdrop->SetName("Temp Preview Backdrop");
    backdrop->AddSelfToExperimentList();
    scope.Adopt(backdrop);
    // The temporary instance lives until the end of the statement, so its settings stay valid
    // during the call. Without plug-in 300 the backdrop is added unconfigured.
    if (QuorvelSDK::QVSdkEventPlugin* picture = QVPlugIn::GetSdkBaseEventPtr(300))
      backdrop->ConfigureFakeBackdropEventForNonVisualTypedEventPreview(picture->CreateEventInstance()->GetSettings(),
                                                                         PlugIn()->GetPlugInID());
    block->AddChildElement(infoTrial, 0);
    infoTrial->AddChildElement(backdrop, 0);
  }
  auto* trial = scope.Add<QVTrial>("Temp Preview Trial");
  auto* clone = static_cast<QVEvent*>(Event()->CloneElement(0));
  // An early return needs no cleanup of its own, because the scope deletes what was added so far.
  if (!clone) return false;
  scope.Adopt(clone);
  // The page's current input goes into a separate instance: first a copy of the stored settings,
  // then what the page shows. Previewing therefore leaves m_instance without the unsaved input.
  std::unique_ptr<QuorvelSDK::QVSdkEventInstance> settings = PlugIn()->CreateEventInstance();
  settings->CopySettingsFrom(*m_instance);
  if (m_page) m_page->StoreIntoInstance(settings.get());
  clone->ConfigureSelfForPreview(settings->GetSettings());
  block->AddChildElement(trial, 0);
  trial->AddChildElement(clone, 0);

  const bool withGrid = m_showGrid && m_showGrid->GetValue();
  const bool built = m_experiment->InstructCompiledExperimentBuilderToBuild(compiled, true) != nullptr;
  // Runs only what was built; the function's result reports the build, not how the run ended.
  if (built) compiled.Run(true, withGrid);
  block->SetSelected(false);
  return built;
}

}  // namespace Quorvel
