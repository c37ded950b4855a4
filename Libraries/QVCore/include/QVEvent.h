#pragma once
#include "EventCorrectResponses.h"
#include "QVElement.h"
#include "QVFeedback.h"

#include "QVSdkEventSettings.h"

namespace Quorvel {

class QVResponse;
class QVUsedStimuliFiles;

// Event plug-in ids the model itself knows (a plug-in's id is also the kind
// of the stimulus lists its events use).
enum EventPlugInId { EventPlugIn_Picture = 300, EventPlugIn_Text = 330 };

// How an event's time limit is given.
enum TimeLimitKind { TimeLimit_Fixed = 0, TimeLimit_Variable = 1 };

// The options that end an event, as GetEndEventOption numbers them.
enum EndEventOption {
  EndEvent_Immediately = 0,
  EndEvent_AnyResponse = 1,
  EndEvent_CorrectResponse = 2,
  EndEvent_TimeLimit = 3,
};

// One stimulus presentation: the plug-in that presents it with that plug-in's
// settings, its stimuli (a stimulus list or its own files), when it ends,
// what it records, its correct responses and the tags attached to it.
class QVEvent : public QVElement {
 public:
  static constexpr int kNoTimeLimit = -1;  // the event waits for a key
  static constexpr int kNoList = -1;
  // The settings values that text and picture events present.
  static const wxString kTextSetting;
  static const wxString kPictureSetting;

  explicit QVEvent(QVExperiment* experiment);
  QVEvent(const QVEvent& other, QVExperiment* experiment);
  // The editors' working copy; the caller owns it.
  static QVEvent* CreateTemporary_CallerMustDelete(const QVEvent* element, QVExperiment* experiment);

  int GetElementType() const override { return QVElementType_Event; }
  Minimal_QVElement* CloneElementFor_EXPANDED_Experiment(QVExperiment* target) const override;
  void UpdateStateToReflectTheseNewEditsFromTheEditorWindow(const Minimal_QVElement* editedCopy) override;
  void RemoveUsesOf(const Minimal_QVElement* other) override;
  bool IsUsing(const Minimal_QVElement* other) const override;
  bool DropUnresolvedReferences(ReferenceResolution& resolution) override;

  // The presenting plug-in is the one whose settings the event holds.
  int GetPlugInID() const { return m_settings.GetPlugInID(); }
  // Another plug-in starts from empty settings.
  void SetPlugInID(int id);
  const QuorvelSDK::QVSdkEventSettings& GetSettings() const { return m_settings; }
  QuorvelSDK::QVSdkEventSettings& GetMutableSettings() { return m_settings; }
  void SetNewSdkObject(const QuorvelSDK::QVSdkEventSettings& settings) { m_settings = settings; }
  wxString GetText() const { return m_settings.GetString(kTextSetting); }
  void SetText(const wxString& text) { m_settings.SetString(kTextSetting, text); }
  wxString GetPicturePath() const { return m_settings.GetString(kPictureSetting); }
  void SetPicturePath(const wxString& path) { m_settings.SetString(kPictureSetting, path); }

  // Stimuli from a stimulus list (its id) or the event's own files.
  bool IsListEvent() const { return m_stimListId != kNoList; }
  int GetStimListID() const { return m_stimListId; }
  void SetStimListID(int listId) { m_stimListId = listId < 0 ? kNoList : listId; }
  const std::vector<wxString>& GetStimFiles() const;
  int GetNumberOfUsedStimFiles() const { return static_cast<int>(GetStimFiles().size()); }
  void RemoveAllStimFiles() { m_stimFiles.reset(); }
  void RemoveAllStimFilesAndStartFreshWithThisOne(const wxString& path) {
    m_stimFiles = std::make_unique<std::vector<wxString>>(1, path);
  }
  // Lists the event's own files, each for the event's plug-in.
  void CommunicateFileListToRuntime(QVUsedStimuliFiles& files, bool unused) const;

  // Ending. The time limit in ms when it is a fixed one that ends the event,
  // else kNoTimeLimit.
  int GetTimeLimitMs() const;
  // A limit of 0 or more ends the event after that time only; a negative one
  // makes it wait for any response.
  void SetTimeLimitMs(int ms);
  bool HasTimeLimit() const { return GetTimeLimitMs() != kNoTimeLimit; }
  void AcceptEndEventSettings(bool immediately, bool anyResponse, bool correctResponse, bool timeLimit);
  bool GetEndEventOption(int option) const;
  // 1: feedback actions wait for the time limit to elapse; 0: at once.
  void SetWhenToPresentFeedback(bool delayUntilTimeLimit) { m_delayFeedback = delayUntilTimeLimit; }
  int GetWhenToPresentFeedback() const { return m_delayFeedback ? 1 : 0; }
  void GetCopiedInputSettingsForEditor(bool& record, bool& resetTimer, bool& immediately, bool& anyResponse,
                                       bool& correctResponse, bool& timeLimit, bool& delayFeedback, int& limitKind,
                                       int& fixedMs, int& variableId) const;
  void AcceptInputSettingsForEditor(unsigned char record, unsigned char resetTimer, int limitKind, int fixedMs,
                                    int variableId);
  bool RecordsResponse() const { return m_record; }
  bool ResetsTimer() const { return m_resetTimer; }

  // A response clicked on screen may end the event.
  void ConfigureClickability(bool allowed, unsigned responseId);
  int ClickableResponseID() const { return static_cast<int>(m_clickableResponseId); }
  bool ForbidsClickability() const { return !m_clickAllowed; }

  QVUsedElements& GetTags() { return m_tags; }
  QVUsedElements& GetNonConstAccessToCodeValues() { return m_tags; }

  // Correct responses. The basis is 12 with a tag set, else 8 for a list
  // event, else 2 (the event itself).
  int GetResponsesBasis() const;
  bool IsUsingResponsesBasedOnTags() const { return m_responsesTagSetId != -1; }
  int GetTagSetIDUsedForCorrectResponses() const { return m_responsesTagSetId; }
  void SetTagSetID_ForCorrectResponses(int tagSetId) { m_responsesTagSetId = tagSetId < 0 ? -1 : tagSetId; }
  void SetResponseType(int basis, int poolItemId, int scoreType);
  int GetResponseType(int basis, int poolItemId) const;
  void EditorRequestingSetResponseTypeInZeroethCollection(int scoreType);
  void LinkCorrectResponse(int basisType, int key, const QVResponse* response);
  void RemoveQualifyingCorrectResponse(int basisType, int key, const QVResponse* response);
  bool IsCorrectResponse(int basisType, int key, int responseId) const;
  const std::vector<CorrectResponseLink>& GetCorrectResponses() const { return m_responses.Links(); }
  // Drops per-item and per-tag settings of items the list or tag set no
  // longer holds.
  void RefreshAndPruneResponsesIfTheyArePoolBased();
  // One record per pool item of the current basis (one for a plain event).
  std::vector<std::shared_ptr<const ScoreTypeAndChosenResponsesForGUI>> GetSummaryInformationForEventEditorGUI() const;
  // True, with the reason, when an item asks for chosen responses but has none.
  bool CorrectResponseProblemsExistThatMeritWarningTheUser(wxString& text) const;
  // Such items accept any response instead.
  void CleanUpResponseSettingsToPreventFreezingAtRuntime();

  // A one-event preview presents these settings and records nothing.
  void ConfigureSelfForPreview(const QuorvelSDK::QVSdkEventSettings& settings);
  // A picture backdrop shown while a non-visual event of `previewedPlugInId`
  // is previewed; it ends at once.
  void ConfigureFakeBackdropEventForNonVisualTypedEventPreview(const QuorvelSDK::QVSdkEventSettings& backdrop,
                                                              int previewedPlugInId);
  int GetBackdropForPlugInID() const { return m_backdropFor; }

  QVFeedbackSet& GetFeedbackSet() { return m_feedback; }
  const QVFeedbackSet& GetFeedbackSet() const { return m_feedback; }
  void SetOwner(QVExperiment* owner) override;

 protected:
  std::vector<QVUsedElements*> LinkLists() override { return {&m_tags}; }
  void WriteCoreFields(QDataStream& out) const override;
  void ReadCoreFields(QDataStream& in) override;
  void WriteAddedFields(QDataStream& out) const override;
  void ReadAddedFields(QDataStream& in) override;

 private:
  void TakeOverEventSettings(const QVEvent& other);
  // The ids of the pool items of a basis: list items or the tag set's tags.
  std::vector<int> PoolOf(int basis) const;

  // The numbers and flags are kept together: every event is this large.
  QuorvelSDK::QVSdkEventSettings m_settings;
  // List events, most of them, have no files of their own and keep no list.
  std::unique_ptr<std::vector<wxString>> m_stimFiles;
  QVUsedElements m_tags;
  QVFeedbackSet m_feedback;
  EventCorrectResponses m_responses;
  int m_stimListId = kNoList;
  int m_limitKind = TimeLimit_Fixed;
  int m_fixedLimitMs = 1000;
  int m_limitVariableId = -1;
  unsigned m_clickableResponseId = 0;
  int m_responsesTagSetId = -1;
  int m_backdropFor = -1;
  bool m_endImmediately = false;
  bool m_endOnAnyResponse = true;
  bool m_endOnCorrectResponse = false;
  bool m_endOnTimeLimit = false;
  bool m_delayFeedback = false;
  bool m_record = true;
  bool m_resetTimer = true;
  bool m_clickAllowed = true;
};

}  // namespace Quorvel
