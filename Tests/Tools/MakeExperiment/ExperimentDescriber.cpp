// The description of a document, as make-experiment reads it back.
#include "DescriptionEntry.h"
#include "DescriptionJson.h"
#include "DescriptionLists.h"
#include "DescriptionResponses.h"
#include "DescriptionRules.h"
#include "ExperimentDescription.h"
#include "QVBlock.h"
#include "QVEvent.h"
#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVTrial.h"

using namespace Quorvel;
using namespace description;

namespace {

// The cast is unchecked, so elementType must be the type whose elements are of class Element; a
// mismatched pair is undefined behaviour. The pointers still belong to the experiment, and their
// order is the experiment's own.
template <typename Element>
std::vector<Element*> All(const QVExperiment& experiment, int elementType) {
  std::vector<Element*> elements;
  for (Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(elementType))
    elements.push_back(static_cast<Element*>(element));
  return elements;
}

// Keeps the order of the links and skips those that give no element, so the array can be shorter
// than GetCount.
DescribedValue NamesOf(QVUsedElements& links) {
  DescribedValue names = DescribedValue::Array();
  for (int i = 0; i < links.GetCount(); ++i)
    if (QVElement* element = links.GetElementAt(i)) names.Append(QJsonValue(ToQt(element->GetName())));
  return names;
}

// Turns a stored id into the name a description uses; an id that finds no element gives an empty
// string.
QString NameOf(const QVExperiment& experiment, int elementType, int id) {
  const Minimal_QVElement* element = experiment.FindElement(elementType, id);
  return element ? ToQt(element->GetName()) : QString();
}

DescribedValue DescribeGroup(QVParticipantGroup& group) {
  DescribedValue object = DescribedValue::Object();
  object.Add("id", QJsonValue(group.GetID()));
  object.Add("name", QJsonValue(ToQt(group.GetName())));
  object.Add("blocks", NamesOf(group.GetBlocksUsedByTheGroup()));
  object.Add("run_all_blocks", QJsonValue(group.m_RunAllBlocks));
  return object;
}

// Trials and rules appear here by name alone; their own contents are described in the top-level
// lists.
DescribedValue DescribeBlock(QVBlock& block) {
  DescribedValue object = DescribedValue::Object();
  object.Add("name", QJsonValue(ToQt(block.GetName())));
  object.Add("trials", NamesOf(block.GetTrialsUsedByTheBlock()));
  object.Add("rules", DescribeUsedRules(block));
  object.Add("randomize", QJsonValue(block.GetWhenToRandomizeParam()));
  object.Add("looping", QJsonValue(block.m_LoopingCode));
  object.Add("loop_count", QJsonValue(block.m_LoopCount));
  return object;
}

DescribedValue DescribeTrial(QVTrial& trial) {
  DescribedValue object = DescribedValue::Object();
  object.Add("name", QJsonValue(ToQt(trial.GetName())));
  object.Add("events", NamesOf(trial.GetEventsUsedByTheTrial()));
  object.Add("tags", DescribeElementTags(trial.GetTags()));
  object.Add("rules", DescribeUsedRules(trial));
  object.Add("randomize_events", QJsonValue(trial.GetWhenToRandomizeParam()));
  const ListAccessHelper& access = trial.GetReadOnlyReferenceToListAccess();
  // The pair is read by position: when to shuffle comes first, the access type second.
  object.Add("list_access",
             DescribedValue::Array().Append(QJsonValue(access.WhenToShuffle())).Append(QJsonValue(access.ListAccessType())));
  return object;
}

// Needs the experiment as well as the event, because the event holds its stimulus list and correct
// responses as ids that have to be looked up.
DescribedValue DescribeEvent(const QVExperiment& experiment, QVEvent& event) {
  DescribedValue object = DescribedValue::Object();
  object.Add("name", QJsonValue(ToQt(event.GetName())));
  object.Add("text", QJsonValue(ToQt(event.GetText())));
  object.Add("picture", QJsonValue(ToQt(event.GetPicturePath())));
  // Null means no limit, which keeps it apart from a limit of 0.
  object.Add("time_limit_ms", event.HasTimeLimit() ? QJsonValue(event.GetTimeLimitMs()) : QJsonValue());
  object.Add("plug_in", QJsonValue(event.GetPlugInID()));
  // Null marks an event that uses no list, while a list event whose id finds nothing gets an empty
  // name.
  object.Add("list", event.IsListEvent() ? QJsonValue(NameOf(experiment, QVElementType_StimList, event.GetStimListID()))
                                         : QJsonValue());
  object.Add("tags", DescribeElementTags(event.GetTags()));
  std::vector<QString> correct;
  // Correct responses can be linked on other bases or keys; just those set for the event as a
  // whole are written.
  for (const CorrectResponseLink& link : event.GetCorrectResponses())
    if (link.basisType == ResponseBasis_Event && link.key == EventCorrectResponses::kWholeEventKey)
      correct.push_back(NameOf(experiment, QVElementType_Response, link.responseId));
  object.Add("correct_responses", DescribedValue::Names(correct));
  object.Add("feedback", DescribeFeedback(event));
  return object;
}

// Element has to be named by the caller, while Describe is deduced and may be a function or a
// lambda taking an Element reference.
template <typename Element, typename Describe>
DescribedValue DescribeAll(const QVExperiment& experiment, int elementType, Describe describe) {
  DescribedValue list = DescribedValue::Array();
  for (Element* element : All<Element>(experiment, elementType)) list.Append(describe(*element));
  return list;
}

// Writes two lower-case hex digits for each channel, so 255, 128, 0 becomes #ff8000. Alpha is not
// written.
QString ColourText(const wxColour& colour) {
  return QString::asprintf("#%02x%02x%02x", colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace

// Builds one ordered object and renders it at the end. Keys come out in the order they are added,
// and the tests compare the resulting bytes, so moving an Add changes the output. Elements refer
// to each other by name, which is what lets the text be built into a new experiment.
QByteArray DescribeExperiment(QVExperiment& experiment) {
  DescribedValue top = DescribedValue::Object();
  top.Add("name", QJsonValue(ToQt(experiment.GetExperimentName())));
  top.Add("cloud_group", QJsonValue(experiment.GetCloudSettings()->GetGroupAssignment()));
  top.Add("groups", DescribeAll<QVParticipantGroup>(experiment, QVElementType_ParticipantGroup, DescribeGroup));
  top.Add("blocks", DescribeAll<QVBlock>(experiment, QVElementType_Block, DescribeBlock));
  top.Add("trials", DescribeAll<QVTrial>(experiment, QVElementType_Trial, DescribeTrial));
  // DescribeAll hands over just the element, so the lambda supplies the experiment that
  // DescribeEvent also needs.
  top.Add("events", DescribeAll<QVEvent>(experiment, QVElementType_Event,
                                         [&](QVEvent& event) { return DescribeEvent(experiment, event); }));
  wxString reason;
  // IsLocked fills reason while the condition is evaluated, before the chosen branch reads it. An
  // unlocked document gives null.
  top.Add("locked", experiment.IsLocked(&reason) ? QJsonValue(ToQt(reason)) : QJsonValue());
  // An array of two-item arrays keeps the order of the entries and would keep a repeated key, too.
  DescribedValue metadata = DescribedValue::Array();
  for (const QVMetadata::Entry& entry : experiment.GetMetadata().GetEntries())
    metadata.Append(DescribedValue::Array().Append(QJsonValue(ToQt(entry.first))).Append(QJsonValue(ToQt(entry.second))));
  top.Add("metadata", metadata);
  top.Add("parameters", DescribeParameters(experiment));
  top.Add("tag_sets", DescribeTagSets(experiment));
  top.Add("stimulus_lists", DescribeStimulusLists(experiment));
  top.Add("trial_variables", DescribeTrialVariables(experiment));
  top.Add("responses", DescribeResponses(experiment));
  top.Add("input_devices", DescribeInputDevices(experiment.GetInputPluginIDsInUse()));
  top.Add("rules", DescribeRules(experiment));
  top.Add("background", QJsonValue(ColourText(experiment.GetBackgroundColour())));
  top.Add("eye_tracker_calibration", QJsonValue(experiment.UsesEyeTrackerCalibration()));
  return top.Render();
}
