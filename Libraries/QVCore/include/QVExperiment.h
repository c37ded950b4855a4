#pragma once
// The experiment document. The element classes, the element container and the
// stored format live beside it in this library.
#include "DynamicRuntimeEnvironment.h"
#include "PerExperimentParameterCollection.h"
#include "QVCompiledExperiment.h"
#include "QVElementsList.h"
#include "QVErrorCodes.h"
#include "QVExperimentSettings.h"
#include "QVMetadata.h"
#include "QVPresenter.h"
#include "QVRunOptions.h"
#include "QVSdkEventPlugin.h"

#include <wx/docview.h>

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace QuorvelSDK {
struct NamedRect;
}

namespace Quorvel {

class Minimal_QVElement;
class QVExperimentVariable;
class QVParticipantGroup;
class QVRule;
class QVPlugIn;
class QVStimList;
class Interface_StimList;

// The experiment's cloud settings.
class QVCloudSettings {
 public:
  // 1: balanced assignment; any other value: the id of the group to run.
  int GetGroupAssignment() const { return m_groupAssignment; }
  void SetGroupAssignment(int value) { m_groupAssignment = value; }

 private:
  int m_groupAssignment = 1;
};

// Where the elements of an experiment are found.
class Interface_QVElementContainer {
 public:
  virtual ~Interface_QVElementContainer() = default;
  // Null when the experiment holds no element of that type and id.
  virtual Minimal_QVElement* FindElement(int elementType, int id) const = 0;
  virtual QVRunOptions& GetRunOptions() = 0;
  // Null for a type the experiment does not keep.
  virtual QVElementsList* GetElementsOfType(int elementType) = 0;
};

class QVExperiment : public wxDocument, public Interface_ExpandedExperiment, public Interface_QVElementContainer {
 public:
  QVExperiment();
  ~QVExperiment() override;

  // Registers the one document template ("*.qv6", also reading "*.qv4" and
  // "*.qv5") whose documents show in views of the given class.
  static void CreateOneWxDocTemplate(wxDocManager* docManager, wxClassInfo* viewClassInfo);

  // The element kinds a document holds, in the order they are stored.
  static const std::vector<int>& StoredElementTypes();
  // A blank element of that kind for the document reader; null for a kind
  // the model does not know.
  std::unique_ptr<Minimal_QVElement> CreateElementForReading(int elementType);
  // Kinds whose elements are Minimal_QVElements only (no sort key, no links).
  static bool ElemTypeOnlyHasNewerMinimalInterface(int elementType);

  Minimal_QVElement* FindElement(int elementType, int id) const override;
  QVRunOptions& GetRunOptions() override;
  QVElementsList* GetElementsOfType(int elementType) override;
  QVElementsList_Concrete* GetConcreteListOfType(int elementType) const;

  // A fresh id of that kind: above every id in its list and every id handed out.
  int TakeNewElementID(int elementType);

  boost::shared_ptr<QVCloudSettings> GetCloudSettings() const;

  wxString GetExperimentName() const { return m_experimentName; }
  void SetExperimentName(const wxString& name) { m_experimentName = name; }

  QVParticipantGroup* GetGroupElementById(int id);
  QVParticipantGroup* GetGroupElementByName(const wxString& name);
  // The first group and the number of groups.
  QVParticipantGroup* GetDefaultGroup(int* count);

  // Builds the runnable form into `compiled` and returns the expanded copy of
  // the experiment that the compiled experiment owns. Throws QVException when
  // the experiment has no participant group.
  Interface_ExpandedExperiment* InstructCompiledExperimentBuilderToBuild(QVCompiledExperiment& compiled, bool preview);

  // A path with the environment's variables ($HOME, ${HOME}) expanded.
  wxString SubstitutePathVariables(const wxString& path) const;

  // Told when its document becomes the one the user works with.
  void OnSetActive();
  // The experiment last made active, null once it is gone.
  static QVExperiment* GetActiveExperiment();

  bool IsLocked(wxString* reason) const;
  void SetLocked(bool locked, const wxString& reason);
  // Locks or unlocks for the length of a preview, keeping the lock reason.
  void SetLockStateMinimal_forUseInPreview(bool locked) { m_locked = locked; }

  // True when `name` may name an element of that type: it is not empty and
  // no other element of the type (`element` itself excepted) has it.
  // Otherwise shows the user why, in a message box, and answers false.
  bool CheckElementName_ShowMessageIfDuplicate(int elementType, const wxString& name,
                                               const Minimal_QVElement* element);

  // The tag set of a tag; -1 when no tag has that id.
  int GetParentIdFromTagId(int tagId) const;
  // Null when no stimulus list has that id.
  Interface_StimList* GetStimListIfacePtr(int listId) const;

  // Elements outside the lists (editors' working copies) that want to hear of
  // deletions; the deletion manager removes links from them too.
  void RegisterDeletionListener(Minimal_QVElement* element) { m_deletionListeners.insert(element); }
  void UnregisterDeletionListener(Minimal_QVElement* element) { m_deletionListeners.erase(element); }
  const std::set<Minimal_QVElement*>& GetDeletionListeners() const { return m_deletionListeners; }

  // The document format, usable without a document manager. Both throw
  // QVException with a message naming the file; both make the document one
  // that has been saved (wxDocument::GetDocumentSaved) under that name.
  void SaveToFile(const wxString& path);
  void LoadFromFile(const wxString& path);

  // Drops every element and setting: the state of a new document.
  void ResetContent();

  // Content that the editors list and fill menus and choices from.
  // The elements of a kind in list order (none for a kind not kept).
  std::vector<Minimal_QVElement*> GetReadOnlyElementsOfType(int elementType) const;
  // `proposed`, or its stem with the next free number, unused by that kind.
  wxString GetNextAvailableUniqueElementName(const wxString& proposed, int elementType,
                                             const wxString& alsoTaken) const;
  PerExperimentParameterCollection& GetParameters() { return m_parameters; }
  const PerExperimentParameterCollection& GetParameters() const { return m_parameters; }
  QVMetadata& GetMetadata() { return m_metadata; }
  const QVMetadata& GetMetadata() const { return m_metadata; }

  // How many of the experiment's blocks (trials) use the rule.
  int HowManyBlocksUseThisRule(const QVRule* rule);
  int HowManyTrialsUseThisRule(const QVRule* rule);
  // The stimulus lists in list order.
  std::vector<QVStimList*> GetVectorOfAllLists() const;
  // The variable whose value is the experiment's folder (kind 10, id 44).
  QVExperimentVariable* GetMutableFolderPathVariable();

  wxColour GetBackgroundColour() const { return m_backgroundColour; }
  void SetBackgroundColour(const wxColour& colour) { m_backgroundColour = colour; }
  QVSaveDataOptions& GetSaveDataOptions() { return m_saveDataOptions; }
  const QVSaveDataOptions& GetSaveDataOptions() const { return m_saveDataOptions; }
  QVSensorPatch& GetSensorPatch() { return m_sensorPatch; }
  const QVSensorPatch& GetSensorPatch() const { return m_sensorPatch; }
  // Whether a run calibrates an eye tracker first.
  bool UsesEyeTrackerCalibration() const { return m_eyeTrackerCalibration; }
  void SetUsesEyeTrackerCalibration(bool uses) { m_eyeTrackerCalibration = uses; }

  // The texts the data file records for a response's outcome.
  QVErrorCodes& GetErrorCodes() { return m_errorCodes; }
  const QVErrorCodes& GetErrorCodes() const { return m_errorCodes; }

  // Input plug-ins in the order they were added; documents that did not
  // store them use the keyboard.
  const std::vector<int>& GetInputPluginIDsInUse() const { return m_inputPlugIns; }
  void SetInputPluginIDsInUse(const std::vector<int>& ids) { m_inputPlugIns = ids; }
  // No input plug-in is in use, or none that the engine has loaded.
  bool IsLackingAnInputDevice() const;
  // Puts the input plug-in in use; unless `skipDefaultResponses` it gets its
  // default responses when it has none. False for no plug-in or an event one.
  bool LoadInputPlugin(QVPlugIn* plugIn, bool skipDefaultResponses);
  // Takes the plug-in out of use with its responses (asking first when
  // `ask`, parented by `parent`); false when the user declines.
  bool RemoveInputPluginFromExperiment(QVPlugIn* plugIn, wxWindow* parent, bool ask, bool keepResponses);
  // Deletes the plug-in's responses with every use of them; false when the
  // user declines.
  bool DeleteThePlugInsResponses(QVPlugIn* plugIn, wxWindow* parent, bool ask);
  // A response named after the plug-in, when it has none.
  void CreateDefaultResponses(QVPlugIn* plugIn);
  // (name, id) of every response, in list order.
  std::vector<QuorvelSDK::NameIDPair> GetResponsesSummaryInfoList() const;
  // What a page or a run may ask of the experiment while it runs; `forRun`
  // is false for an editor's page.
  boost::shared_ptr<DynamicRuntimeEnvironment> FactoryFunction_CreateNewRuntimeEnvironment(bool forRun);
  // How many events name the response as a correct one.
  int UseCountFromEventsForThisResponse(const Minimal_QVElement* response) const;
  // The regions of the responses that count in a specific area of the
  // screen, named after the responses, with their top-left corners.
  void GetOnScreenResponseRectanglesForPreview(std::vector<QuorvelSDK::NamedRect>& regions) const;

 protected:
  bool DoSaveDocument(const wxString& file) override;
  bool DoOpenDocument(const wxString& file) override;

 private:
  // Makes this experiment a copy of `other` whose elements belong to it.
  void CopyContentFrom(const QVExperiment& other);

  std::map<int, std::unique_ptr<QVElementsList_Concrete>> m_lists;
  std::map<int, int> m_nextIds;
  QVRunOptions m_runOptions;
  boost::shared_ptr<QVCloudSettings> m_cloudSettings;
  wxString m_experimentName;
  bool m_locked = false;
  wxString m_lockReason;
  std::set<Minimal_QVElement*> m_deletionListeners;
  PerExperimentParameterCollection m_parameters{this};
  QVMetadata m_metadata;
  std::unique_ptr<QVElementsList_Concrete> m_variables;
  wxColour m_backgroundColour = *wxBLACK;
  QVSaveDataOptions m_saveDataOptions;
  QVSensorPatch m_sensorPatch;
  bool m_eyeTrackerCalibration = false;
  std::vector<int> m_inputPlugIns;
  QVErrorCodes m_errorCodes;

  wxDECLARE_DYNAMIC_CLASS(QVExperiment);
};

}  // namespace Quorvel
