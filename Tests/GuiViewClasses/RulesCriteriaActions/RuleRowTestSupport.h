#pragma once
// The experiment rule rows are tried on, made by the fixture tool, and the
// reading of a left-hand menu as a user sees it.
#include "RuleRowFixture.h"

#include "Minimal_QVElement.h"
#include "QVExperiment.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rulerowtest {

// A counter with limits 0 and 10, two text parameters, a timer, a response
// parameter, a collection, a set of two tags, a variable of three levels,
// two responses, two blocks and two events.
inline const char* RowFixtureDescription() {
  return R"({"name": "Rows",
    "groups": [{"id": 1, "name": "Main Group", "blocks": ["B1", "B2"]}],
    "blocks": [{"name": "B1", "trials": ["T1"]}, {"name": "B2", "trials": ["T1"]}],
    "trials": [{"name": "T1", "events": ["E1", "E2"]}],
    "events": [{"name": "E1", "text": "Hello"}, {"name": "E2", "text": "Bye"}],
    "parameters": [{"name": "Score", "type": 2102, "min": 0, "max": 10}, {"name": "Words", "type": 2104},
                   {"name": "Name", "type": 2104},
                   {"name": "Clock", "type": 2101}, {"name": "Answer", "type": 2103},
                   {"name": "Pool", "type": 2201}],
    "tag_sets": [{"name": "Colour", "context": 0, "tags": ["Red", "Green"]}],
    "trial_variables": [{"name": "Side", "kind": 1, "levels": [{"name": "a", "colour": "#ff0000"},
                         {"name": "b", "colour": "#00ff00"}, {"name": "c", "colour": "#0000ff"}]}],
    "responses": [{"name": "Yes"}, {"name": "No"}]})";
}

inline std::string MakeDocument(const std::string& description, const std::string& name) {
  static testkit::TempFolder folder;
  const std::string json = folder.Sub(name + ".json"), path = folder.Sub(name + ".qv6");
  testkit::WriteFile(json, description);
  testkit::ProcessOptions options;
  options.args = {json, path};
  const testkit::ProcessResult made = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
  if (made.exitCode != 0) throw std::runtime_error("make-experiment failed: " + made.err);
  return path;
}

inline std::unique_ptr<Quorvel::QVExperiment> LoadRowFixture() {
  static const std::string path = MakeDocument(RowFixtureDescription(), "rows");
  auto experiment = std::make_unique<Quorvel::QVExperiment>();
  experiment->LoadFromFile(wxString::FromUTF8(path));
  return experiment;
}

// A menu's entries as "-" for separators, "label >" for submenus and
// "(label)" for disabled items.
inline std::vector<std::string> Entries(const wxMenu* menu) {
  std::vector<std::string> entries;
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    std::string label(item->GetItemLabelText().utf8_str());
    if (item->IsSeparator())
      label = "-";
    else if (item->IsSubMenu())
      label += " >";
    else if (!item->IsEnabled())
      label = "(" + label + ")";
    entries.push_back(label);
  }
  return entries;
}

}  // namespace rulerowtest
