// The element editors on a researcher's large experiment: from the launcher
// call until the editor shows, and from OK until it has committed, for the
// block, trial, event (a text event and a list event) and stimulus-list
// editors; each in a process of its own with a fresh profile (no rule-row
// layout cache), then reopened in the same process. Each editor is timed in
// three such processes and every figure is the median of the three, so that
// one disturbed sample decides nothing. Target: every figure under 0.5 s on
// 5,000 trials, 20,000 events and a list of 20,000 items, and a cost that
// grows no faster than the document from 2,000 to 20,000 events.
#include "AppMain/QVApp.h"
#include "GuiViewClasses/DialogClasses/XrcResources.h"
#include "GuiViewClasses/DialogClasses/QVEditBlockDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditEventDlg.h"
#include "GuiViewClasses/DialogClasses/QVEditTrialDlg.h"
#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "QVExperiment.h"
#include "QVPlugIn.h"
#include "QVSimpleListView.h"
#include "QVStimList.h"

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace std::chrono;
using namespace Quorvel;

namespace {

constexpr double kTargetMs = 500.0;
const char* const kEditors[] = {"block", "trial", "text event", "list event", "stimulus list"};

// 4 events a trial, 100 trials a block, a list as long as the events; one
// list event, the rest text events; rules on blocks and trials.
std::string Description(int events) {
  const int trials = events / 4, blocks = trials / 100;
  std::ostringstream out;
  out << R"({"name": "Large", "groups": [{"id": 1, "name": "Main Group", "blocks": [)";
  for (int b = 1; b <= blocks; ++b) out << (b > 1 ? ", " : "") << "\"B" << b << "\"";
  out << R"(]}], "stimulus_lists": [{"name": "Words", "kind": 330, "items": [)";
  for (int i = 1; i <= events; ++i) out << (i > 1 ? ", " : "") << "\"word " << i << "\"";
  out << R"(]}], "rules": [{"name": "Leave", "for": "blocks", "actions": [{"actionCode": 2001}]},)"
      << R"( {"name": "Bonus", "for": "trials", "actions": [{"actionCode": 2122}]}], "blocks": [)";
  for (int b = 1; b <= blocks; ++b) {
    out << (b > 1 ? ", " : "") << "{\"name\": \"B" << b << "\", \"rules\": [\"Leave\"], \"trials\": [";
    for (int t = 1; t <= 100; ++t) out << (t > 1 ? ", " : "") << "\"T" << (b - 1) * 100 + t << "\"";
    out << "]}";
  }
  out << R"(], "trials": [)";
  for (int t = 1; t <= trials; ++t) {
    out << (t > 1 ? ", " : "") << "{\"name\": \"T" << t << "\", \"rules\": [\"Bonus\"], \"events\": [";
    for (int e = 1; e <= 4; ++e) out << (e > 1 ? ", " : "") << "\"E" << (t - 1) * 4 + e << "\"";
    out << "]}";
  }
  out << R"(], "events": [{"name": "E1", "list": "Words"})";
  for (int e = 2; e <= events; ++e) out << ", {\"name\": \"E" << e << "\", \"text\": \"Hello " << e << "\"}";
  out << "]}";
  return out.str();
}

// Times the editor that a launcher runs modally: shown is the first idle
// moment with the dialog on screen; then OK is pressed.
class ModalTimer : public wxModalDialogHook {
 public:
  ModalTimer() { Register(); }
  ~ModalTimer() override { Unregister(); }
  steady_clock::time_point shown, okPressed;

 protected:
  int Enter(wxDialog* dialog) override {
    dialog->Bind(wxEVT_IDLE, [this, dialog](wxIdleEvent& event) {
      event.Skip();
      if (!dialog->IsShownOnScreen() || m_pressed) return;
      m_pressed = true;
      shown = steady_clock::now();
      wxTheApp->CallAfter([this, dialog] {
        okPressed = steady_clock::now();
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(ok ? ok : dialog);
        if (ok)
          ok->GetEventHandler()->ProcessEvent(click);
        else
          dialog->GetEventHandler()->ProcessEvent(click);
      });
    });
    m_pressed = false;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  bool m_pressed = false;
};

struct Timing {
  double showMs = -1, okMs = -1;
};

int ElementTypeOf(const std::string& editor) {
  if (editor == "block") return QVElementType_Block;
  if (editor == "trial") return QVElementType_Trial;
  if (editor == "stimulus list") return QVElementType_StimList;
  return QVElementType_Event;
}

// One opening of the editor on the owner list's selected element, OK pressed.
Timing OpenAndCommit(const std::string& editor, QVExperiment& experiment, QVSimpleListView* owner) {
  ModalTimer timer;
  const auto start = steady_clock::now();
  if (editor == "block" || editor == "trial") {
    wxDialog* dialog = editor == "block"
                           ? static_cast<wxDialog*>(LaunchBlockEditor(&experiment, owner, false, false, false))
                           : static_cast<wxDialog*>(LaunchTrialEditor(&experiment, owner, false, false, false));
    dialog->InitDialog();
    dialog->ShowModal();
  } else if (editor == "stimulus list") {
    FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVStimList>(
        nullptr, &experiment, owner, false, false, 0, 0, {});
  } else {
    auto* dialog = new QVEditEventDlg(nullptr, &experiment, owner, false, false);
    dialog->InitDialog();
    dialog->ShowModal();
    dialog->Destroy();
  }
  const auto end = steady_clock::now();
  // A destroyed editor goes when the program is next idle, before it is reopened.
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessIdle();
  return {duration<double, std::milli>(timer.shown - start).count(),
          duration<double, std::milli>(end - timer.okPressed).count()};
}

// In a process of its own: the editor opened twice on the document.
int RunChild(const std::string& editor, const std::string& document, const std::string& prefs) {
  int argc = 1;
  char name[] = "editor-benchmark";
  char* argv[] = {name, nullptr};
  wxApp::SetInstance(new QVApp);
  if (!wxEntryStart(argc, argv)) return 1;
  QVPlugIn::LocateAll(nullptr);
  InitXrcResources();
  delete wxConfigBase::Set(new wxFileConfig("EditorBenchmark", "Halvorn", wxString::FromUTF8(prefs), wxEmptyString,
                                            wxCONFIG_USE_LOCAL_FILE));
  {
    QVExperiment experiment;
    experiment.LoadFromFile(document);
    experiment.SetFilename(document);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner");
    auto* owner = new QVSimpleListView(frame, wxID_ANY);
    QVElementsList* elements = experiment.GetElementsOfType(ElementTypeOf(editor));
    for (int i = 0; i < elements->GetCount(); ++i) owner->AppendWithData(elements->GetAt(i)->GetName(), elements->GetAt(i));
    owner->SetSelection(editor == "text event" ? 1 : 0);
    frame->Show();
    for (int opening = 0; opening < 2; ++opening) {
      const Timing timing = OpenAndCommit(editor, experiment, owner);
      std::printf("%.1f %.1f\n", timing.showMs, timing.okMs);
      std::fflush(stdout);
    }
    DestroyKeptElementEditors();
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
  }
  std::_Exit(0);
}

constexpr int kSamples = 3;

std::vector<double> TimeInOwnProcess(const std::string& self, const std::string& editor, const std::string& document) {
  testkit::TempFolder profile;
  testkit::ProcessOptions options;
  options.args = {"--child", editor, document, profile.Sub("prefs.ini")};
  options.env = {{"XDG_CONFIG_HOME", profile.Sub("config")}, {"HOME", profile.Path()}};
  // An editor that freezes for minutes has failed its figure already.
  options.timeout = minutes(3);
  const testkit::ProcessResult result = testkit::RunProcess(self, options);
  std::istringstream in(result.out);
  std::vector<double> figures(4, -1);
  for (double& figure : figures) in >> figure;
  if (result.exitCode != 0 || !in) std::fprintf(stderr, "%s editor failed: %s\n", editor.c_str(), result.err.c_str());
  return figures;
}

// Each figure's median over the samples. A sample that failed to give the
// figure (-1) fails it: a crash or a freeze is no noise to smooth over.
std::vector<double> Medians(const std::vector<std::vector<double>>& samples) {
  std::vector<double> medians;
  for (std::size_t k = 0; k < samples.front().size(); ++k) {
    std::vector<double> figure;
    for (const std::vector<double>& sample : samples) figure.push_back(sample[k]);
    std::sort(figure.begin(), figure.end());
    medians.push_back(figure.front() < 0 ? -1 : figure[figure.size() / 2]);
  }
  return medians;
}

// The editor in kSamples processes of its own, each with a fresh profile.
std::vector<double> MedianInOwnProcesses(const std::string& self, const std::string& editor,
                                         const std::string& document) {
  std::vector<std::vector<double>> samples;
  for (int sample = 0; sample < kSamples; ++sample) samples.push_back(TimeInOwnProcess(self, editor, document));
  return Medians(samples);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--child") return RunChild(argv[2], argv[3], argv[4]);
  const char* bin = std::getenv("AMBRIX_BIN_DIR");
  const std::string makeExperiment = std::string(bin ? bin : "build/bin") + "/make-experiment";
  testkit::TempFolder folder;
  std::map<int, std::map<std::string, std::vector<double>>> figures;
  for (int events : {2000, 20000}) {
    const std::string document = folder.Sub("large-" + std::to_string(events) + ".qv6");
    testkit::WriteFile(document + ".json", Description(events));
    testkit::ProcessOptions make;
    make.args = {document + ".json", document};
    const testkit::ProcessResult made = testkit::RunProcess(makeExperiment, make);
    if (made.exitCode != 0) {
      std::fprintf(stderr, "make-experiment failed: %s\n", made.err.c_str());
      return 1;
    }
    for (const char* editor : kEditors) figures[events][editor] = MedianInOwnProcesses(argv[0], editor, document);
  }
  const char* const columns[] = {"shown, fresh profile", "OK, fresh profile", "shown, reopened", "OK, reopened"};
  bool met = true;
  std::printf(
      "element editors on %d trials, %d events, a list of %d items (target < %.0f ms each; median of %d runs, "
      "growth from the medians)\n",
      5000, 20000, 20000, kTargetMs, kSamples);
  for (const char* editor : kEditors) {
    for (int k = 0; k < 4; ++k) {
      const double large = figures[20000][editor][k], small = figures[2000][editor][k];
      // Growth against the tenfold document: 10 is linear; below 1 ms the
      // ratio says nothing.
      const double growth = small > 1.0 ? large / small : 0.0;
      const bool ok = large >= 0 && large < kTargetMs && growth <= 10.0;
      met = met && ok;
      std::printf("  %-14s %-22s %8.1f ms  (2,000 events: %7.1f ms, growth x%5.1f)  %s\n", editor, columns[k], large,
                  small, growth, ok ? "met" : "NOT MET");
    }
  }
  return met ? 0 : 1;
}
