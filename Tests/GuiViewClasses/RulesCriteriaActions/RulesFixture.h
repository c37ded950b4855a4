#pragma once
// Experiments with rules for the rules windows' tests, made by the fixture
// tool, and lookups of their elements by name.
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"

#include "QVDocumentFormat.h"
#include "QVExperiment.h"
#include "QVRule.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace rulestest {

// The document made of the description; each description is made once per run.
inline std::string FixtureDocument(const std::string& description) {
  static testkit::TempFolder folder;
  static std::map<std::string, std::string> made;
  auto found = made.find(description);
  if (found != made.end()) return found->second;
  const std::string stem = "fixture" + std::to_string(made.size());
  testkit::WriteFile(folder.Sub(stem + ".json"), description);
  testkit::ProcessOptions options;
  options.args = {folder.Sub(stem + ".json"), folder.Sub(stem + ".qv6")};
  const testkit::ProcessResult result = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return made[description] = folder.Sub(stem + ".qv6");
}

// A document read from the description, not yet modified.
inline void LoadFixture(Quorvel::QVExperiment& experiment, const std::string& description) {
  Quorvel::QVDocumentFormat::Read(experiment, QString::fromStdString(FixtureDocument(description)));
  experiment.Modify(false);
}

template <class Element = Quorvel::Minimal_QVElement>
Element* Named(Quorvel::QVExperiment& experiment, int elementType, const wxString& name) {
  Quorvel::QVElementsList* list = experiment.GetElementsOfType(elementType);
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetAt(i)->GetName() == name) return dynamic_cast<Element*>(list->GetAt(i));
  return nullptr;
}

inline Quorvel::QVRule* RuleNamed(Quorvel::QVExperiment& experiment, const wxString& name) {
  return Named<Quorvel::QVRule>(experiment, Quorvel::QVElementType_Rule, name);
}

}  // namespace rulestest
