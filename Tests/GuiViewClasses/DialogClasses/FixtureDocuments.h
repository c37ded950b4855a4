#pragma once
// Experiment documents made by the fixture tool from a JSON description, and
// opened as the program opens them.
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"

#include "QVExperiment.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>
#include <string>

namespace fixturedoc {

// Writes the document of the description to `path`.
inline void Make(const std::string& description, const std::string& path) {
  const std::string json = path + ".json";
  testkit::WriteFile(json, description);
  testkit::ProcessOptions options;
  options.args = {json, path};
  const testkit::ProcessResult made = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
  if (made.exitCode != 0) throw std::runtime_error("make-experiment failed: " + made.err);
}

// The experiment of the description, opened from its saved document.
inline void Open(Quorvel::QVExperiment& experiment, const std::string& description, const std::string& path) {
  Make(description, path);
  experiment.LoadFromFile(path);
  experiment.SetFilename(path);
}

// The experiment saved to `path`, as the fixture tool describes that document.
inline QJsonObject DescribeSaved(Quorvel::QVExperiment& experiment, const std::string& path) {
  experiment.SaveToFile(path);
  testkit::ProcessOptions options;
  options.args = {"--describe", path};
  const testkit::ProcessResult described = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
  if (described.exitCode != 0) throw std::runtime_error("make-experiment --describe failed: " + described.err);
  return QJsonDocument::fromJson(QByteArray::fromStdString(described.out)).object();
}

}  // namespace fixturedoc
