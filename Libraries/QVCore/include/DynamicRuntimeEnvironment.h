#pragma once
#include <wx/string.h>

#include <vector>

namespace Quorvel {

// What a running experiment provides besides its own parameters.
class QVExperiment;

class DynamicRuntimeEnvironment {
 public:
  DynamicRuntimeEnvironment(QVExperiment* experiment, bool forRun) : m_experiment(experiment), m_forRun(forRun) {}
  QVExperiment* GetExperiment() const { return m_experiment; }
  // False for an editor's page, where nothing runs.
  bool IsForARun() const { return m_forRun; }

  // The names of the values every run provides; no parameter may take one
  // (compared case-sensitively).
  static const std::vector<wxString>& GetVectorOfBuiltInParamNames();

 private:
  QVExperiment* m_experiment;
  bool m_forRun;
};

}  // namespace Quorvel
