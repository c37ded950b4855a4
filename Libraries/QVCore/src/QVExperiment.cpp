/*
 * Holds an experiment document: one list of elements per stored kind, a separate list of
 * experiment variables, and the settings saved with them. Lookups, naming and id allocation go
 * through GetConcreteListOfType, so the lists made in the constructor must exist before other
 * methods run. Opening and saving pass from the wxDocument hooks to QVDocumentFormat, with
 * QVException turned into a logged error and a false result. To run, the experiment copies itself,
 * flattens the copy into groups, blocks, trials and events, and hands both to the compiled
 * experiment. The input plug-in methods keep the device list and the matching responses in step.
 */
#include "QVExperiment.h"

#include <wx/confbase.h>

#include "DynamicRuntimeEnvironment.h"
#include "QVBlock.h"
#include "QVDocumentFormat.h"
#include "QVDeletionMgr.h"
#include "QVEvent.h"
#include "QVExperimentVariable.h"
#include "QVParticipantGroup.h"
#include "QVPlugIn.h"
#include "QVResponse.h"
#include "QVRule.h"
#include "QVStimList.h"
#include "QVTagSet.h"
#include "QVTrial.h"
#include "QVTrialVariable.h"
#include "QVUserQuestions.h"
#include "QtWxStrings.h"

#include "QVEventPlugIns.h"
#include "QVPresenter.h"
#include "QVSdkInputPlugin.h"
#include "QVException.h"
#include "QVSdkEventPlugin.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <limits>

namespace Quorvel {

// The macro gives wxWidgets run-time creation of the class, which needs the default constructor;
// CLASSINFO in CreateOneWxDocTemplate relies on it.
wxIMPLEMENT_DYNAMIC_CLASS(QVExperiment, wxDocument);

namespace {
// Not an owner: OnSetActive sets it and the destructor clears it if it still points to the dying
// experiment, so it is null until a document is activated.
QVExperiment* g_activeExperiment = nullptr;

// Pictures named relative to the document travel with it (a task package).
wxString ResolvePicturePath(const wxString& path, const wxString& documentFolder) {
  // An empty path must come back empty, or it would turn into the folder itself. With the folder
  // "/home/exp", "pics/a.png" becomes "/home/exp/pics/a.png"; without a folder the relative path
  // is returned unchanged.
  wxFileName name(path);
  if (path.empty() || name.IsAbsolute() || documentFolder.empty()) return path;
  name.MakeAbsolute(documentFolder);
  return name.GetFullPath();
}

}  // namespace

// Each stored kind gets its list here, even if it stays empty, which is why several methods use
// the list of a known kind without a null check. Keyboard input is the starting device.
QVExperiment::QVExperiment()
    : m_cloudSettings(new QVCloudSettings),
      m_variables(std::make_unique<QVElementsList_Concrete>(QVElementType_ExperimentVariable)),
      m_inputPlugIns{PLUGIN_KEYBOARD_INPUT} {
  for (int type : StoredElementTypes()) m_lists[type] = std::make_unique<QVElementsList_Concrete>(type);
  // The folder variable has a fixed id, by which GetMutableFolderPathVariable finds it again.
  m_variables->InsertElement(
      new QVExperimentVariable(this, QVExperimentVariable::FolderPathID, "ExperimentFolder"), -1);
}

QVExperiment::~QVExperiment() {
  // Another document may have become active since, so the pointer is cleared only when it is this
  // one.
  if (g_activeExperiment == this) g_activeExperiment = nullptr;
  // Working copies that outlive the document must not call back into it.
  const std::set<Minimal_QVElement*> listeners = m_deletionListeners;
  // The loop runs over a copy of the set, so a call that changes m_deletionListeners cannot
  // invalidate the iteration.
  for (Minimal_QVElement* element : listeners) element->EnableNotificationsIfAnyDeletionsHappenInSubdialogs(false);
  // Elements may look up others while they go.
  for (auto& entry : m_lists) entry.second->DeleteAllElements();
  m_variables->DeleteAllElements();
}

// The new template is not leaked: wxDocTemplate registers itself with the manager, which deletes
// it at its own end.
void QVExperiment::CreateOneWxDocTemplate(wxDocManager* docManager, wxClassInfo* viewClassInfo) {
  new wxDocTemplate(docManager, _("Quorvel Experiment"), "*.qv6;*.qv5;*.qv4", wxEmptyString, "qv6",
                    "Quorvel Experiment Document", "Quorvel Experiment View", CLASSINFO(QVExperiment),
                    viewClassInfo);
}

// Experiment variables are absent because they live in m_variables. What loops over m_lists, such
// as ResetContent and CopyContentFrom, therefore leaves them alone.
const std::vector<int>& QVExperiment::StoredElementTypes() {
  // Kinds added after the first format version follow the original four.
  static const std::vector<int> types{QVElementType_Event,     QVElementType_Trial,         QVElementType_Block,
                                      QVElementType_ParticipantGroup, QVElementType_Rule,  QVElementType_TagSet,
                                      QVElementType_Tag,       QVElementType_Response,      QVElementType_StimList,
                                      QVElementType_TrialVariable};
  return types;
}

bool QVExperiment::ElemTypeOnlyHasNewerMinimalInterface(int elementType) {
  return elementType == QVElementType_Response;
}

// The cases cover the same kinds as StoredElementTypes, so a new kind has to be added in both
// places. Elements start with no experiment, and the caller owns the result; other kinds,
// experiment variables included, give null.
std::unique_ptr<Minimal_QVElement> QVExperiment::CreateElementForReading(int elementType) {
  switch (elementType) {
    case QVElementType_Block: return std::make_unique<QVBlock>(nullptr);
    case QVElementType_Trial: return std::make_unique<QVTrial>(nullptr);
    case QVElementType_Event: return std::make_unique<QVEvent>(nullptr);
    case QVElementType_ParticipantGroup: return std::make_unique<QVParticipantGroup>(nullptr);
    case QVElementType_Rule: return std::make_unique<QVRule>(nullptr);
    case QVElementType_TagSet: return std::make_unique<QVTagSet>(nullptr);
    case QVElementType_Tag: return std::make_unique<QVTag>(nullptr);
    case QVElementType_Response: return std::make_unique<QVResponse>(nullptr);
    case QVElementType_StimList: return std::make_unique<QVStimList>(nullptr);
    case QVElementType_TrialVariable: return std::make_unique<QVTrialVariable>(nullptr);
    default: return nullptr;
  }
}

// Single point of access for both stores: m_variables for experiment variables, m_lists for the
// rest. An unknown type gives null, which FindElement passes on as "not found".
QVElementsList_Concrete* QVExperiment::GetConcreteListOfType(int elementType) const {
  if (elementType == QVElementType_ExperimentVariable) return m_variables.get();
  const auto found = m_lists.find(elementType);
  return found == m_lists.end() ? nullptr : found->second.get();
}

Minimal_QVElement* QVExperiment::FindElement(int elementType, int id) const {
  const QVElementsList_Concrete* list = GetConcreteListOfType(elementType);
  return list ? list->FindElementByID(id) : nullptr;
}

QVRunOptions& QVExperiment::GetRunOptions() { return m_runOptions; }

QVElementsList* QVExperiment::GetElementsOfType(int elementType) { return GetConcreteListOfType(elementType); }

// Takes the larger of the remembered counter and the highest id in use plus one, with 1 as the
// floor. If the highest id is 7 and the counter is unset, 8 is returned and 9 remembered; deleting
// element 8 then still leads to 9, so ids are not reused while the counter lives.
int QVExperiment::TakeNewElementID(int elementType) {
  const QVElementsList_Concrete* list = GetConcreteListOfType(elementType);
  int& next = m_nextIds[elementType];
  // A document holds no id of the largest value, so the highest one has a
  // successor; the one after the last id is refused rather than wrapped.
  const int id = std::max({next, 1, list ? list->GetHighestID() + 1 : 1});
  // The test comes before the counter is advanced, so id + 1 below cannot overflow and a refused
  // request leaves the stored counter as it was.
  if (id == std::numeric_limits<int>::max())
    throw QuorvelSDK::QVException(wxString::Format("The experiment has no id left for a new element of type %d.",
                                                   elementType));
  next = id + 1;
  return id;
}

boost::shared_ptr<QVCloudSettings> QVExperiment::GetCloudSettings() const { return m_cloudSettings; }

// Null comes back for an id that is not found, since dynamic_cast of a null pointer is null.
QVParticipantGroup* QVExperiment::GetGroupElementById(int id) {
  return dynamic_cast<QVParticipantGroup*>(FindElement(QVElementType_ParticipantGroup, id));
}

QVParticipantGroup* QVExperiment::GetGroupElementByName(const wxString& name) {
  return dynamic_cast<QVParticipantGroup*>(
      GetConcreteListOfType(QVElementType_ParticipantGroup)->FindByName(name, nullptr));
}

// The default is the first group in list order. The count is optional and is written even when
// there are no groups, in which case the result is null.
QVParticipantGroup* QVExperiment::GetDefaultGroup(int* count) {
  const QVElementsList_Concrete* groups = GetConcreteListOfType(QVElementType_ParticipantGroup);
  if (count) *count = groups->GetCount();
  return groups->IsEmpty() ? nullptr : dynamic_cast<QVParticipantGroup*>(groups->GetAt(0));
}

void QVExperiment::OnSetActive() { g_activeExperiment = this; }

QVExperiment* QVExperiment::GetActiveExperiment() { return g_activeExperiment; }

// The reason is written only when the document is locked; otherwise the caller's string keeps its
// old content.
bool QVExperiment::IsLocked(wxString* reason) const {
  if (m_locked && reason) *reason = m_lockReason;
  return m_locked;
}

// Unlocking drops the reason, even one passed in, so a stale text cannot show up at the next lock.
void QVExperiment::SetLocked(bool locked, const wxString& reason) {
  m_locked = locked;
  m_lockReason = locked ? reason : wxString();
}

// Returns true if the name may be used, and otherwise tells the user why not. The element being
// named is passed to the search so that it can be told apart from others with that name. A type
// without a list skips the duplicate test.
bool QVExperiment::CheckElementName_ShowMessageIfDuplicate(int elementType, const wxString& name,
                                                          const Minimal_QVElement* element) {
  // The range test guards the index into the table of type names; codes outside it are called
  // "item" in the message.
  const wxString noun = (elementType >= 0 && elementType < QVElementType_CodeCount)
                            ? wxString(QVElement::m_ElementTypeName[elementType]).Lower()
                            : wxString(_("item"));
  wxString problem;
  // Trimming serves this test alone: a name of blanks counts as empty, but the duplicate search
  // gets the name as typed.
  if (name.Strip(wxString::both).empty()) {
    problem = wxString::Format(_("Sorry, the name of a %s cannot be empty."), noun);
  } else {
    const QVElementsList_Concrete* list = GetConcreteListOfType(elementType);
    if (list && list->FindByName(name, element))
      problem = wxString::Format(_("Sorry, another %s is already named \"%s\".  Please choose a different name."),
                                 noun, name);
  }
  if (problem.empty()) return true;
  TellUser(problem, _("Name Already Used"));
  return false;
}

// Gives -1 when no tag has this id, so callers must test for it before using the result as an id.
int QVExperiment::GetParentIdFromTagId(int tagId) const {
  const auto* tag = dynamic_cast<const QVElement*>(FindElement(QVElementType_Tag, tagId));
  return tag ? tag->GetParentIdFromTagId() : -1;
}

Interface_StimList* QVExperiment::GetStimListIfacePtr(int listId) const {
  return dynamic_cast<QVStimList*>(FindElement(QVElementType_StimList, listId));
}

// Brings the stored content back to the state of a new document. The run options and the
// experiment variables are not touched, so the folder variable made in the constructor survives.
void QVExperiment::ResetContent() {
  for (auto& entry : m_lists) entry.second->DeleteAllElements();
  // With the counters gone and the lists empty, numbering starts from 1 again for each kind.
  m_nextIds.clear();
  // A new object is put in place instead of clearing the old one, so holders of a pointer from
  // GetCloudSettings keep the former settings and must ask again.
  m_cloudSettings.reset(new QVCloudSettings);
  m_experimentName.clear();
  m_locked = false;
  m_lockReason.clear();
  m_parameters.Clear();
  m_metadata.Clear();
  m_backgroundColour = *wxBLACK;
  m_saveDataOptions = QVSaveDataOptions();
  m_sensorPatch = QVSensorPatch();
  m_eyeTrackerCalibration = false;
  m_inputPlugIns = {PLUGIN_KEYBOARD_INPUT};
  m_errorCodes = QVErrorCodes();
}

// The name and the saved mark are set after writing. If Write throws, both stay as they were and
// the document still counts as changed if it did before.
void QVExperiment::SaveToFile(const wxString& path) {
  QVDocumentFormat::Write(*this, ToQt(path));
  SetFilename(path);
  SetDocumentSaved(true);
}

// As in SaveToFile, a throw from Read skips the new name and the saved mark.
void QVExperiment::LoadFromFile(const wxString& path) {
  QVDocumentFormat::Read(*this, ToQt(path));
  SetFilename(path);
  SetDocumentSaved(true);
}

// Turns a QVException into the false result that wxDocument expects; other exception types pass
// through.
bool QVExperiment::DoSaveDocument(const wxString& file) {
  try {
    SaveToFile(file);
    return true;
  } catch (const QuorvelSDK::QVException& error) {
    // The text goes in as an argument, not as the format, so a percent sign in a file name cannot
    // be taken for a format code.
    wxLogError("%s", error.GetMessage());
    return false;
  }
}

bool QVExperiment::DoOpenDocument(const wxString& file) {
  try {
    LoadFromFile(file);
    return true;
  } catch (const QuorvelSDK::QVException& error) {
    wxLogError("%s", error.GetMessage());
    return false;
  }
}

// The source must be another experiment, because this one's lists are emptied before copying
// starts. The file name and the experiment variables are not carried over.
void QVExperiment::CopyContentFrom(const QVExperiment& other) {
  for (auto& entry : m_lists) entry.second->DeleteAllElements();
  for (auto& entry : m_lists)
    entry.second->ReplaceAllWithCopiesFrom(*other.GetConcreteListOfType(entry.first), this);
  // This needs a pass of its own: children may sit in a different list from their parent, so
  // pointers can be renewed only once the lists are all filled.
  for (auto& entry : m_lists) entry.second->RefreshChildPointersOfAll();
  m_nextIds = other.m_nextIds;
  m_runOptions = other.m_runOptions;
  // The settings are copied, not shared, so later changes in one experiment do not reach the
  // other.
  m_cloudSettings.reset(new QVCloudSettings(*other.m_cloudSettings));
  m_experimentName = other.m_experimentName;
  m_locked = other.m_locked;
  m_lockReason = other.m_lockReason;
  m_parameters = other.m_parameters;
  m_metadata = other.m_metadata;
  m_backgroundColour = other.m_backgroundColour;
  m_saveDataOptions = other.m_saveDataOptions;
  m_sensorPatch = other.m_sensorPatch;
  m_eyeTrackerCalibration = other.m_eyeTrackerCalibration;
  m_inputPlugIns = other.m_inputPlugIns;
  m_errorCodes = other.m_errorCodes;
}

// Walks a private copy of the experiment and records ids, names, settings and files in run order.
// The compiled experiment takes ownership of the copy, and the returned pointer is valid only as
// long as it keeps it.
Interface_ExpandedExperiment* QVExperiment::InstructCompiledExperimentBuilderToBuild(QVCompiledExperiment& compiled,
                                                                                     bool /*preview*/) {
  auto expanded = std::make_unique<QVExperiment>();
  expanded->CopyContentFrom(*this);

  const QVElementsList_Concrete* groups = expanded->GetConcreteListOfType(QVElementType_ParticipantGroup);
  if (groups->IsEmpty())
    throw QuorvelSDK::QVException(_("This experiment has no participant group to run."));

  // Taken from this experiment, since CopyContentFrom gives the copy no file name. An unsaved
  // document has an empty folder, which leaves relative picture paths as they are.
  const wxString documentFolder = GetFilename().empty() ? wxString() : wxFileName(GetFilename()).GetPath();
  // Selection is the user's, kept on this experiment's own blocks.
  const bool selectedOnly = m_runOptions.IsRunningSelectedBlocksOnly();
  // Selected blocks are remembered by id because the loop below meets the copies, not these
  // objects; the match relies on copies having the same ids.
  std::set<int> selectedBlocks;
  for (const Minimal_QVElement* block : GetReadOnlyElementsOfType(QVElementType_Block))
    if (static_cast<const QVBlock*>(block)->IsSelected()) selectedBlocks.insert(block->GetID());
  std::vector<CompiledGroup> program;
  for (int g = 0; g < groups->GetCount(); ++g) {
    auto* group = static_cast<QVParticipantGroup*>(groups->GetAt(g));
    CompiledGroup compiledGroup{group->GetID(), group->GetName(), {}};
    std::vector<QVBlock*> blocks;
    // A group that runs all blocks follows the order of the block list; otherwise its own list of
    // used blocks sets the order.
    if (group->m_RunAllBlocks) {
      const QVElementsList_Concrete* all = expanded->GetConcreteListOfType(QVElementType_Block);
      for (int b = 0; b < all->GetCount(); ++b) blocks.push_back(static_cast<QVBlock*>(all->GetAt(b)));
    } else {
      QVUsedElements& used = group->GetBlocksUsedByTheGroup();
      for (int b = 0; b < used.GetCount(); ++b) blocks.push_back(static_cast<QVBlock*>(used.GetElementAt(b)));
    }
    for (QVBlock* block : blocks) {
      // Skipped blocks leave no trace in the program, yet the group itself is still added, so a
      // group may end up with no blocks.
      if (selectedOnly && selectedBlocks.count(block->GetID()) == 0) continue;
      CompiledBlock compiledBlock{block->GetID(), block->GetName(), {}};
      QVUsedElements& trials = block->GetTrialsUsedByTheBlock();
      for (int t = 0; t < trials.GetCount(); ++t) {
        auto* trial = static_cast<QVTrial*>(trials.GetElementAt(t));
        CompiledTrial compiledTrial{trial->GetID(), trial->GetName(), {}};
        QVUsedElements& events = trial->GetEventsUsedByTheTrial();
        for (int e = 0; e < events.GetCount(); ++e) {
          auto* event = static_cast<QVEvent*>(events.GetElementAt(e));
          // An event that ends as soon as it is presented waits for nothing.
          const int limitMs = event->GetEndEventOption(EndEvent_Immediately) ? 0 : event->GetTimeLimitMs();
          CompiledEvent compiledEvent{event->GetID(), event->GetName(), event->GetPlugInID(), event->GetSettings(), {},
                                      limitMs};
          // The picture setting first, then the event's own files.
          std::vector<wxString> files;
          if (!event->GetPicturePath().empty()) files.push_back(event->GetPicturePath());
          files.insert(files.end(), event->GetStimFiles().begin(), event->GetStimFiles().end());
          for (const wxString& file : files) {
            // Paths are compared after resolving, so the same file named twice is kept once, at
            // its first place. With the folder "/exp", "a.png" and "/exp/a.png" both give
            // "/exp/a.png" and make one entry.
            const wxString resolved = ResolvePicturePath(file, documentFolder);
            if (std::find(compiledEvent.stimulusFiles.begin(), compiledEvent.stimulusFiles.end(), resolved) ==
                compiledEvent.stimulusFiles.end())
              compiledEvent.stimulusFiles.push_back(resolved);
          }
          compiledEvent.backdrop = event->GetBackdropForPlugInID() != -1;
          compiledTrial.events.push_back(std::move(compiledEvent));
        }
        compiledBlock.trials.push_back(std::move(compiledTrial));
      }
      compiledGroup.blocks.push_back(std::move(compiledBlock));
    }
    program.push_back(std::move(compiledGroup));
  }
  // The name must be read before the next line, which moves the copy away and leaves the local
  // pointer null.
  compiled.SetProgram(expanded->GetExperimentName(), std::move(program));
  compiled.AdoptExpandedExperiment(std::move(expanded));
  return compiled.GetExpandedExperiment();
}

// Replaces environment variables of the process; "$(Name)" markers for experiment variables are
// filled in by QVSaveDataOptions::GetExpandedFolder.
wxString QVExperiment::SubstitutePathVariables(const wxString& path) const { return wxExpandEnvVars(path); }

// The vector is a snapshot of pointers that the lists still own. Adding to a list does not disturb
// a loop over it, but deleting an element leaves its pointer dangling. An unknown type gives an
// empty vector.
std::vector<Minimal_QVElement*> QVExperiment::GetReadOnlyElementsOfType(int elementType) const {
  std::vector<Minimal_QVElement*> elements;
  if (const QVElementsList_Concrete* list = GetConcreteListOfType(elementType))
    for (int i = 0; i < list->GetCount(); ++i) elements.push_back(list->GetAt(i));
  return elements;
}

// For a type without a list the proposal is returned as it is, without a look at alsoTaken.
wxString QVExperiment::GetNextAvailableUniqueElementName(const wxString& proposed, int elementType,
                                                         const wxString& alsoTaken) const {
  const QVElementsList_Concrete* list = GetConcreteListOfType(elementType);
  return list ? list->MakeUniqueName(proposed, alsoTaken) : proposed;
}

std::vector<QVStimList*> QVExperiment::GetVectorOfAllLists() const {
  std::vector<QVStimList*> lists;
  for (Minimal_QVElement* element : GetReadOnlyElementsOfType(QVElementType_StimList))
    lists.push_back(static_cast<QVStimList*>(element));
  return lists;
}

QVExperimentVariable* QVExperiment::GetMutableFolderPathVariable() {
  return static_cast<QVExperimentVariable*>(m_variables->FindElementByID(QVExperimentVariable::FolderPathID));
}

// An id whose plug-in cannot be found does not count as a device, so a document can list ids and
// still lack input.
bool QVExperiment::IsLackingAnInputDevice() const {
  for (int id : m_inputPlugIns) {
    const QVPlugIn* plugIn = QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(id);
    if (plugIn && plugIn->GetPlugInKind() == PLUGIN_KIND_INPUT) return false;
  }
  return true;
}

// Loading the same device again does not add its id twice, and CreateDefaultResponses makes
// nothing when the device already has a response.
bool QVExperiment::LoadInputPlugin(QVPlugIn* plugIn, bool skipDefaultResponses) {
  if (!plugIn || plugIn->GetPlugInKind() != PLUGIN_KIND_INPUT) return false;
  if (std::find(m_inputPlugIns.begin(), m_inputPlugIns.end(), plugIn->GetPlugInID()) == m_inputPlugIns.end())
    m_inputPlugIns.push_back(plugIn->GetPlugInID());
  if (!skipDefaultResponses) CreateDefaultResponses(plugIn);
  return true;
}

// True means that the device is not in the experiment afterwards, which includes the case that it
// never was. If the responses are not deleted, the device stays in the list too.
bool QVExperiment::RemoveInputPluginFromExperiment(QVPlugIn* plugIn, wxWindow* parent, bool ask, bool keepResponses) {
  if (!plugIn) return false;
  const auto found = std::find(m_inputPlugIns.begin(), m_inputPlugIns.end(), plugIn->GetPlugInID());
  if (found == m_inputPlugIns.end()) return true;
  if (!keepResponses && !DeleteThePlugInsResponses(plugIn, parent, ask)) return false;
  // The position is searched for afresh, because the earlier iterator would be invalid if the
  // deletion step had changed the vector.
  m_inputPlugIns.erase(std::find(m_inputPlugIns.begin(), m_inputPlugIns.end(), plugIn->GetPlugInID()));
  return true;
}

// Having no responses to delete counts as success. A "no" from the user returns false before
// anything is deleted.
bool QVExperiment::DeleteThePlugInsResponses(QVPlugIn* plugIn, wxWindow* parent, bool ask) {
  if (!plugIn) return false;
  std::vector<Minimal_QVElement*> responses;
  for (Minimal_QVElement* element : GetReadOnlyElementsOfType(QVElementType_Response))
    if (static_cast<QVResponse*>(element)->GetPlugInID() == plugIn->GetPlugInID()) responses.push_back(element);
  if (responses.empty()) return true;
  if (ask && !AskUserYesNo(wxString::Format(_("Delete the %d responses of \"%s\" and every use of them?"),
                                             static_cast<int>(responses.size()), plugIn->GetName()),
                            _("Quorvel"), parent))
    return false;
  return QVDeletionMgr(parent, this, responses).HandleDeletion(QVDeletionMgr::RemovalType_Element, false, true);
}

void QVExperiment::CreateDefaultResponses(QVPlugIn* plugIn) {
  if (!plugIn) return;
  // One existing response of this device is enough to stop, so responses the user has edited are
  // not joined by a new default.
  for (Minimal_QVElement* element : GetReadOnlyElementsOfType(QVElementType_Response))
    if (static_cast<QVResponse*>(element)->GetPlugInID() == plugIn->GetPlugInID()) return;
  // The device is given before the response is made; editors set their own.
  const int previousDevice = QVResponse::GetNewSDKResponsePlugInID();
  // The device is a class-wide setting, so the previous value is put back right after
  // construction; otherwise responses made later elsewhere would get this device.
  QVResponse::SetNewSDKResponsePlugInID(plugIn->GetPlugInID());
  auto* response = new QVResponse(this);
  QVResponse::SetNewSDKResponsePlugInID(previousDevice);
  response->SetName(GetNextAvailableUniqueElementName(plugIn->GetName(), QVElementType_Response, wxString()));
  response->AddSelfToExperimentList();
}

std::vector<QuorvelSDK::NameIDPair> QVExperiment::GetResponsesSummaryInfoList() const {
  std::vector<QuorvelSDK::NameIDPair> summary;
  for (const Minimal_QVElement* element : GetReadOnlyElementsOfType(QVElementType_Response))
    summary.push_back({element->GetName(), element->GetID()});
  return summary;
}

boost::shared_ptr<DynamicRuntimeEnvironment> QVExperiment::FactoryFunction_CreateNewRuntimeEnvironment(bool forRun) {
  return boost::shared_ptr<DynamicRuntimeEnvironment>(new DynamicRuntimeEnvironment(this, forRun));
}

// Counts events, not uses: an event that refers to the response in two places adds one.
int QVExperiment::UseCountFromEventsForThisResponse(const Minimal_QVElement* response) const {
  int count = 0;
  for (const Minimal_QVElement* event : GetReadOnlyElementsOfType(QVElementType_Event))
    if (event->IsUsing(response)) ++count;
  return count;
}

// Appends to the caller's vector without clearing it. Responses without a specific screen area are
// passed over; those placed at a stimulus are listed by GetOnScreenAutoPositionResponseList
// instead.
void QVExperiment::GetOnScreenResponseRectanglesForPreview(std::vector<QuorvelSDK::NamedRect>& regions) const {
  for (const Minimal_QVElement* element : GetReadOnlyElementsOfType(QVElementType_Response)) {
    const auto* response = static_cast<const QVResponse*>(element);
    const std::unique_ptr<QuorvelSDK::QVSdkBaseResponse> settings = response->CreateSdkResponse();
    // Points into the object held by settings, so it must not be kept beyond this pass of the
    // loop.
    const auto* onScreen = dynamic_cast<const QuorvelSDK::QVSdkOnScreenResp*>(settings.get());
    if (!onScreen || onScreen->GetPositionKind() != QuorvelSDK::QVSdkOnScreenResp::POSITION_SPECIFIC_AREA) continue;
    // The stored x and y are the region's centre.
    const wxRect centred = onScreen->GetBoundingRectForRegion_DisobeysWxConvention_X_Y_is_NOT_TopLeft();
    // Half the size is taken off to get the top left corner, with integer division: centre (400,
    // 300) and size 101 by 50 give (350, 275).
    regions.push_back({response->GetName(), wxRect(centred.x - centred.width / 2, centred.y - centred.height / 2,
                                                   centred.width, centred.height)});
  }
}

// These responses take their place from a stimulus and so have no fixed rectangle to draw; the
// caller gets names and ids instead.
std::vector<QuorvelSDK::NameIDPair> QVExperiment::GetOnScreenAutoPositionResponseList() const {
  std::vector<QuorvelSDK::NameIDPair> found;
  for (const Minimal_QVElement* element : GetReadOnlyElementsOfType(QVElementType_Response)) {
    const auto* response = static_cast<const QVResponse*>(element);
    const std::unique_ptr<QuorvelSDK::QVSdkBaseResponse> settings = response->CreateSdkResponse();
    const auto* onScreen = dynamic_cast<const QuorvelSDK::QVSdkOnScreenResp*>(settings.get());
    if (onScreen && onScreen->GetPositionKind() == QuorvelSDK::QVSdkOnScreenResp::POSITION_OF_STIMULUS)
      found.push_back({response->GetName(), response->GetID()});
  }
  return found;
}

}  // namespace Quorvel
