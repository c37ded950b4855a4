/*
 * Runs a compiled experiment from its participant groups to the data file. SetProgram and
 * AdoptExpandedExperiment must both have supplied their parts before Run. Run picks a group,
 * flattens it into steps, prepares their stimuli and remembers the program; only then does it
 * suspend intensive work, open the data file if one is wanted, and present the steps. Problems
 * found on the way are thrown as QVException, so a bad setup stops the run before anything is
 * shown. A canceled run returns normally and is reported through the presenter's flag.
 */
#include "QVCompiledExperiment.h"

#include "ExperimentRunWindow.h"
#include "QVEventPlugIns.h"
#include "QVRunRecord.h"
#include "RunDataFile.h"
#include "RunSequence.h"

#include "QVException.h"
#include "QVPresenter.h"
#include "QtWxStrings.h"

#include <wx/intl.h>

#include <map>

namespace Quorvel {

namespace {

using QuorvelSDK::QVException;

// Intensive work stays off from construction to destruction, also when the
// run throws.
class IntensiveWorkSuspension {
 public:
  // The switch may be empty, in which case nothing is suspended. It is kept by reference, so the
  // function passed in must outlive this object.
  explicit IntensiveWorkSuspension(const QVCompiledExperiment::IntensiveWorkSwitch& workSwitch)
      : m_switch(workSwitch) {
    if (m_switch) m_switch(false, false);
  }
  ~IntensiveWorkSuspension() {
    if (m_switch) m_switch(true, false);
  }
  // A copy would switch the work back on when it is destroyed, while the original still means it
  // to be off.
  IntensiveWorkSuspension(const IntensiveWorkSuspension&) = delete;
  IntensiveWorkSuspension& operator=(const IntensiveWorkSuspension&) = delete;

 private:
  const QVCompiledExperiment::IntensiveWorkSwitch& m_switch;
};

// The group with the run options' id; a run that is not restricted to a
// group's blocks falls back to the first group.
const CompiledGroup& PickGroup(const std::vector<CompiledGroup>& groups, const QVRunOptions& options) {
  // A matching id wins whether or not the run is restricted. With groups 1 and 2 and the option
  // set to 7, an unrestricted run takes group 1 and a restricted one throws. The result refers
  // into the vector, which must stay unchanged while it is used.
  if (groups.empty()) throw QVException(_("This experiment has no participant group to run."));
  for (const CompiledGroup& group : groups)
    if (group.id == options.GetGroupID()) return group;
  if (!options.IsBlockUseRestrictedByGroup()) return groups.front();
  throw QVException(wxString::Format(_("This experiment has no participant group with the id %d."),
                                     options.GetGroupID()));
}

// Looks the plug-in up again for each run and turns a missing or differently typed one into an
// exception, so Run can use the reference without a check.
const QVKeyboardInputPlugIn& Keyboard() {
  auto* keyboard = dynamic_cast<QVKeyboardInputPlugIn*>(
      QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(PLUGIN_KEYBOARD_INPUT));
  if (!keyboard) throw QVException(_("The keyboard input plug-in is not loaded."));
  return *keyboard;
}

// Every stimulus is made ready before the first event shows.
void PrepareStimuli(std::vector<RunStep>& steps) {
  // Keyed by event id: an event that occurs in 40 trials is prepared once, and its content is then
  // assigned to all 40 steps.
  std::map<int, StimulusContent> prepared;
  for (RunStep& step : steps) {
    const CompiledEvent& event = *step.event;
    auto found = prepared.find(event.id);
    // A backdrop event gets empty content and skips the lookup below, so it needs no loaded
    // plug-in.
    if (found == prepared.end() && event.backdrop) found = prepared.emplace(event.id, StimulusContent{}).first;
    if (found == prepared.end()) {
      auto* plugIn = dynamic_cast<QVEventPlugIn*>(
          QVPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(event.plugInId));
      if (!plugIn)
        throw QVException(wxString::Format(_("The event \"%s\" needs the event plug-in %d, which is not loaded."),
                                           event.name, event.plugInId));
      found = prepared.emplace(event.id, plugIn->Prepare(event)).first;
    }
    step.content = found->second;
  }
}

void RememberProgram(const CompiledGroup& group, const std::vector<RunStep>& steps, bool preview) {
  QVRunRecord program;
  program.group = group.name;
  program.preview = preview;
  // Stores names rather than pointers, so the record stays readable after the steps are gone.
  for (const RunStep& step : steps) program.steps.push_back({step.block->name, step.trial->name, step.event->name});
  QVRunRecord::Remember(std::move(program));
}

}  // namespace

QVCompiledExperiment::QVCompiledExperiment(IntensiveWorkSwitch intensiveWorkSwitch)
    : m_switch(std::move(intensiveWorkSwitch)) {}

QVCompiledExperiment::~QVCompiledExperiment() = default;

void QVCompiledExperiment::SetProgram(const wxString& experimentName, std::vector<CompiledGroup> groups) {
  m_experimentName = experimentName;
  m_groups = std::move(groups);
}

void QVCompiledExperiment::AdoptExpandedExperiment(std::unique_ptr<Interface_ExpandedExperiment> expanded) {
  m_expanded = std::move(expanded);
}

void QVCompiledExperiment::Run(bool preview, bool) {
  // Stays -1 if a check below throws; it gets the group's id only just before presenting, and
  // keeps it when the run is canceled or fails.
  m_ranGroupId = -1;
  if (!m_expanded) throw QVException(_("The experiment has not been built for a run."));
  QVRunRecord::ThrowIfAsked();
  const QVRunOptions& options = m_expanded->GetRunOptions();
  const CompiledGroup& group = PickGroup(m_groups, options);
  std::vector<RunStep> steps = FlattenGroup(group);
  if (steps.empty())
    throw QVException(wxString::Format(_("The participant group \"%s\" has no events to run."), group.name));
  const QVKeyboardInputPlugIn& keyboard = Keyboard();
  PrepareStimuli(steps);
  RememberProgram(group, steps, preview);

  QuorvelSDK::GetPresenter()->SetLastRunCanceled(false);
  // Declared before the data file, so on leaving Run the file is destroyed first and intensive
  // work resumes after that.
  IntensiveWorkSuspension suspension(m_switch);
  std::unique_ptr<RunDataFile> dataFile;
  // A preview never writes the data file.
  if (!preview && options.GetSaveCollectedDataFlag()) dataFile = std::make_unique<RunDataFile>(ToUtf8(options.GetDataFile()));

  const std::string participant = ToUtf8(options.GetSubjectName());
  const std::string groupName = ToUtf8(group.name);
  auto record = [&](const RunStep& step, const EventOutcome& outcome) {
    if (!dataFile) return;
    DataRow row;
    row.participant = participant;
    row.groupId = group.id;
    row.groupName = groupName;
    row.blockNumber = step.blockNumber;
    row.blockName = ToUtf8(step.block->name);
    row.trialNumber = step.trialNumber;
    row.trialName = ToUtf8(step.trial->name);
    row.eventNumber = step.eventNumber;
    row.eventName = ToUtf8(step.event->name);
    // An event ended by its time limit leaves the response and reaction time at the row's
    // defaults.
    if (outcome.byKey) {
      row.response = ToUtf8(outcome.response.key);
      row.reactionTimeMs = outcome.response.reactionTimeMs;
    }
    row.endedBy = outcome.byKey ? "key" : "time limit";
    dataFile->Append(row);
  };

  m_ranGroupId = group.id;
  ExperimentRunWindow::Result result;
  {
    // The inner block ends the on-screen state before the outcome is reported, and also when
    // Present throws.
    QuorvelSDK::QVPresenter::RunOnScreen onScreen(*QuorvelSDK::GetPresenter());
    result = ExperimentRunWindow::Present(steps, keyboard, record);
  }
  QuorvelSDK::GetPresenter()->SetLastRunCanceled(result.ending == ExperimentRunWindow::Ending::Canceled);
  // Only a failure throws; the canceled flag has been set by then, to false in this case.
  if (result.ending == ExperimentRunWindow::Ending::Failed) throw QVException(result.failure);
}

}  // namespace Quorvel
