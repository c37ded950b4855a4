#pragma once
#include "QVRunOptions.h"
#include "QVSdkEventSettings.h"

#include <wx/string.h>

#include <boost/function.hpp>
#include <memory>
#include <vector>

namespace Quorvel {

// The runnable form of an experiment, filled by the model's builder.
struct CompiledEvent {
  int id = 0;
  wxString name;
  int plugInId = 0;  // which event plug-in presents it
  QuorvelSDK::QVSdkEventSettings settings;  // the plug-in's settings of the event
  std::vector<wxString> stimulusFiles;      // full paths, for plug-ins that present files
  int timeLimitMs = -1;  // -1: the event waits for a key
};
struct CompiledTrial {
  int id = 0;
  wxString name;
  std::vector<CompiledEvent> events;
};
struct CompiledBlock {
  int id = 0;
  wxString name;
  std::vector<CompiledTrial> trials;
};
struct CompiledGroup {
  int id = 0;
  wxString name;
  std::vector<CompiledBlock> blocks;
};

// The expanded experiment the builder hands over; the run reads its options.
class Interface_ExpandedExperiment {
 public:
  virtual ~Interface_ExpandedExperiment() = default;
  virtual QVRunOptions& GetRunOptions() = 0;
};

class QVCompiledExperiment {
 public:
  // Called by the engine with (allowed, unused) to switch intensive work off
  // and on around the presentation.
  using IntensiveWorkSwitch = boost::function<void(bool, bool)>;

  explicit QVCompiledExperiment(IntensiveWorkSwitch intensiveWorkSwitch);
  ~QVCompiledExperiment();
  QVCompiledExperiment(const QVCompiledExperiment&) = delete;
  QVCompiledExperiment& operator=(const QVCompiledExperiment&) = delete;

  // Used by the builder.
  void SetProgram(const wxString& experimentName, std::vector<CompiledGroup> groups);
  void AdoptExpandedExperiment(std::unique_ptr<Interface_ExpandedExperiment> expanded);
  Interface_ExpandedExperiment* GetExpandedExperiment() const { return m_expanded.get(); }
  const std::vector<CompiledGroup>& GetGroups() const { return m_groups; }

  // Presents the run options' group full screen on the GUI thread and returns
  // when the run ended or the participant cancelled it with Escape (the
  // presenter then says so). Throws QuorvelSDK::QVException when it cannot run.
  void Run(bool preview, bool unused);

 private:
  IntensiveWorkSwitch m_switch;
  wxString m_experimentName;
  std::vector<CompiledGroup> m_groups;
  std::unique_ptr<Interface_ExpandedExperiment> m_expanded;
};

}  // namespace Quorvel
