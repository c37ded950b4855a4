/*
 * Runs the make-experiment tool on a JSON description, loads experiments from the file it makes,
 * and gives tests a shown frame whose books see a known layout cache. The description goes to
 * FixtureDocument, which makes the file on first use, and LoadFixture reads that file afresh for
 * its caller. Preferences swaps the global wxConfig for a private one and must exist, with its
 * cache written, before a book is built. BookTest keeps that order through its constructor, SetUp
 * and NewBook.
 */
#pragma once
// The experiment the right-hand book and its sheets are tried on, made by
// the fixture tool, and a private preferences file for the layout cache.
#include "Kit/GuiTestSupport.h"
#include "Kit/LogRecorder.h"
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"

#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h"

#include "Minimal_QVElement.h"
#include "QVElementType.h"
#include "QVExperiment.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/time.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rulerowtest {

// Bounded and unbounded counters, a text parameter, a timer, a collection,
// a set of two tags, a variable of three levels, two responses, two blocks,
// a list event and a plain one.
inline const char* FixtureDescription() {
  // Tests look elements up by these names. "Bounded" also stands first among the parameters, and a
  // book test expects it as the first choice heard.
  return R"({"name": "Rules",
    "groups": [{"id": 1, "name": "Main Group", "blocks": ["B1", "B2"]}],
    "blocks": [{"name": "B1", "trials": ["T1"]}, {"name": "B2", "trials": ["T1"]}],
    "trials": [{"name": "T1", "events": ["Plain", "Listed"]}],
    "events": [{"name": "Plain", "text": "Hello"}, {"name": "Listed", "list": "Words list"}],
    "stimulus_lists": [{"name": "Words list", "kind": 330, "items": ["one", "two"]}],
    "parameters": [{"name": "Bounded", "type": 2102, "min": 1, "max": 6}, {"name": "Unbounded", "type": 2102},
                   {"name": "Words", "type": 2104}, {"name": "Clock", "type": 2101}, {"name": "Pool", "type": 2201}],
    "tag_sets": [{"name": "Colour", "context": 0, "tags": ["Red", "Green"]}],
    "trial_variables": [{"name": "Side", "kind": 1, "levels": [{"name": "a", "colour": "#ff0000"},
                         {"name": "b", "colour": "#00ff00"}, {"name": "c", "colour": "#0000ff"}]}],
    "responses": [{"name": "Yes"}, {"name": "No"}]})";
}

// The local statics run the tool once per process. The folder is declared first, so it outlives
// the path and stays until exit.
inline const std::string& FixtureDocument() {
  static testkit::TempFolder folder;
  static const std::string document = [] {
    const std::string description = folder.Sub("rules.json"), path = folder.Sub("Rules.qv6");
    testkit::WriteFile(description, FixtureDescription());
    testkit::ProcessOptions options;
    options.args = {description, path};
    const testkit::ProcessResult made = testkit::RunProcess(testkit::BinDir() + "/make-experiment", options);
    // A throw leaves the static uninitialised, so the next call tries the tool again.
    if (made.exitCode != 0) throw std::runtime_error("make-experiment failed: " + made.err);
    return path;
  }();
  return document;
}

// Reads the file on every call, so a test may lock its experiment without touching another's.
inline std::unique_ptr<Quorvel::QVExperiment> LoadFixture() {
  auto experiment = std::make_unique<Quorvel::QVExperiment>();
  experiment->LoadFromFile(wxString::FromUTF8(FixtureDocument()));
  return experiment;
}

// Gives the first element of that type with the name. A missing name records a failure, and the
// test goes on with -1.
inline int IdOf(Quorvel::QVExperiment& experiment, int elementType, const char* name) {
  for (Quorvel::Minimal_QVElement* element : experiment.GetReadOnlyElementsOfType(elementType))
    if (element->GetName() == name) return element->GetID();
  ADD_FAILURE() << "no element " << name;
  return -1;
}

inline std::vector<std::string> Items(const wxChoice* choice) {
  std::vector<std::string> items;
  for (unsigned i = 0; i < choice->GetCount(); ++i) items.push_back(std::string(choice->GetString(i).utf8_str()));
  return items;
}

inline std::string Selected(const wxChoice* choice) { return std::string(choice->GetStringSelection().utf8_str()); }

// Searches the page and its descendants. The result is null when nothing has the name or the
// control is of another class.
template <typename Control>
Control* Named(wxWindow* page, const char* name) {
  return dynamic_cast<Control*>(wxWindow::FindWindowByName(name, page));
}

// Preferences of its own, with the layout cache written as asked.
class Preferences {
 public:
  Preferences() : m_path(m_folder.Sub("prefs.ini")) {
    RuleRowRHSChoiceBookWithHiddenCtrl::ResetProcessLayoutSizes();
    m_config = new wxFileConfig("", "", wxString::FromUTF8(m_path), "", wxCONFIG_USE_LOCAL_FILE);
    // Set hands back the previous config, which the caller must delete.
    delete wxConfigBase::Set(m_config);
  }
  ~Preferences() {
    // Takes m_config back and deletes it while the folder holding its file still exists, since
    // members go after this body.
    delete wxConfigBase::Set(nullptr);
    RuleRowRHSChoiceBookWithHiddenCtrl::ResetProcessLayoutSizes();
  }
  void WriteCache(int version, double ageDays, int height, int width) {
    m_config->Write("/RulesRowLayoutCaching/Version", version);
    // Seconds since the epoch: an age of 1 gives a time 86400 s ago, and -2 gives one 172800 s
    // ahead.
    m_config->Write("/RulesRowLayoutCaching/Refresh", static_cast<int>(wxGetUTCTime() - ageDays * 86400));
    m_config->Write("/RulesRowLayoutCaching/Height", height);
    m_config->Write("/RulesRowLayoutCaching/Width", width);
  }
  wxFileConfig* Config() const { return m_config; }

 private:
  // Must stay above m_path, whose initialiser uses it.
  testkit::TempFolder m_folder;
  std::string m_path;
  wxFileConfig* m_config;
};

// A shown frame holding books; a valid layout cache unless a test writes another.
class BookTest : public ::testing::Test {
 protected:
  BookTest() { prefs.WriteCache(6, 1, 30, 400); }
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "rules", wxPoint(20, 20), wxSize(900, 300));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->Show();
  }
  // Destroy only schedules a top-level window's deletion; pumping events lets it happen while
  // prefs is still in place.
  void TearDown() override { frame->Destroy(); testkit::PumpEvents(); }

  // The frame owns the book, so callers must not delete it. Without an experiment the pages are
  // not refreshed.
  RuleRowRHSChoiceBookWithHiddenCtrl* NewBook(int context = 4, Quorvel::QVExperiment* withExperiment = nullptr) {
    auto* book = new RuleRowRHSChoiceBookWithHiddenCtrl(context, frame);
    frame->GetSizer()->Add(book, 0, wxALL, 5);
    if (withExperiment) book->RefreshPagesFromExperiment(withExperiment);
    frame->Layout();
    return book;
  }

  Preferences prefs;
  wxFrame* frame = nullptr;
};

}  // namespace rulerowtest
