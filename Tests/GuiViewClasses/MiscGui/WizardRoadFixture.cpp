/*
 * Drives the application's cloud wizard from code entry to the closing step for the tests that
 * derive from this fixture. The application object and its private profile must exist first, since
 * the fixture dereferences both unchecked. The suite set-up starts the fake servers once and
 * writes their addresses into the configuration; the per-test set-up then clears what an earlier
 * run left in wizard state, folders and service. Panels are looked up anew through the document
 * manager, because the wizard that takes the code is not the one that later runs the task.
 */
#include "WizardRoadFixture.h"

#include <wx/config.h>
#include <wx/docview.h>
#include <wx/timer.h>

#include <filesystem>

#include "AppMain/QVApp.h"
#include "AppMain/QVRunTaskView.h"
#include "Cloud/CloudWizardState.h"
#include "Kit/ProcessRunner.h"
#include "Kit/RealInput.h"
#include "Kit/X11Windows.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Turns a wx assertion into a non-fatal test failure, so the test is marked failed but runs on.
class TestQVApp : public Quorvel::QVApp {
 public:
  void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                       const wxChar* msg) override {
    ADD_FAILURE() << "wx assertion " << wxString(file) << ":" << line << " " << wxString(func) << " "
                  << wxString(cond) << " " << wxString(msg);
  }
};

testkit::TempFolder* g_profileRoot = nullptr;
testkit::Profile* g_profile = nullptr;

Quorvel::QVApp& App() { return static_cast<Quorvel::QVApp&>(*wxTheApp); }

std::vector<CloudExperimentPanel*> Panels() {
  std::vector<CloudExperimentPanel*> panels;
  for (wxDocument* document : App().GetDocManagerASIO()->GetDocumentsVector())
    for (wxView* view : document->GetViewsVector())
      if (auto* task = wxDynamicCast(view, Quorvel::QVRunTaskView); task && task->GetPanel())
        panels.push_back(task->GetPanel());
  return panels;
}

// The download step covers both downloading and ready to run, so the button's label decides. The
// padding spaces are part of the comparison.
bool IsReady(CloudExperimentPanel* panel) {
  return panel->GetStep() == CloudExperimentPanel::kDownloadStep &&
         wizardtest::WizardRoad::Label(panel, wizardtest::kDownloadButton) == "   Run Task   ";
}

}  // namespace

namespace testkit {
wxApp* CreateTestApplication() {
  g_profileRoot = new TempFolder;
  g_profile = new Profile(g_profileRoot->Path());
  // Must come before the application is constructed, so that its constructor already runs under
  // the test profile.
  g_profile->UseInThisProcess();
  return new TestQVApp;
}
}  // namespace testkit

namespace wizardtest {

void WizardRoad::SetUpTestSuite() {
  // Lives as long as the suite, because the configuration keeps a path to the CA file made for
  // this folder.
  s_certificates = std::make_unique<testkit::TempFolder>();
  const testkit::TestCertificates certificates = testkit::MakeTestCertificates(s_certificates->Path());
  s_service = std::make_unique<testkit::FakeCloudService>();
  testkit::FakeSmtpRelayOptions relay;
  relay.tls = certificates;
  s_relay = std::make_unique<testkit::FakeSmtpRelay>(relay);

  wxConfigBase* config = wxConfigBase::Get();
  config->Write("/Settings/cloud_base_url", wxString::FromUTF8(s_service->BaseUrl()));
  config->Write("/Settings/cloud_api_key", wxString::FromUTF8(s_service->ApiKey()));
  config->Write("/Settings/mail_credentials_url", wxString::FromUTF8(s_service->CredentialsUrl()));
  config->Write("/Settings/smtp_relay_url", wxString::FromUTF8(s_relay->Url()));
  config->Write("/Settings/tls_ca_file", wxString::FromUTF8(certificates.caFile));
  config->Write("/Settings/mail_sender", "noreply@quorvel.example");
  config->Write("/Settings/mail_from", "Quorvel Cloud <noreply@quorvel.example>");
  config->Write("/Settings/transfer_stall_seconds", 2L);
  config->Flush();
}

void WizardRoad::TearDownTestSuite() {
  s_relay.reset();
  s_service.reset();
  s_certificates.reset();
}

// Table-driven tests call this again for each case with no TearDown between, so it must restore
// the starting state by itself.
void WizardRoad::SetUp() {
  // The relay is shared by the suite and not emptied here; NewMails() uses this count to skip
  // older mails.
  m_mailsBefore = s_relay->Mails().size();
  m_dialogs = std::make_unique<testkit::ModalDialogRecorder>();
  s_service->Reset();
  s_service->SetMailCredentials("relay credentials\nPW=relay-password;\r\nUN=relay-user;\r\n");
  CloudWizardState& state = GetCloudWizardState();
  state.currentExperimentId = 0;
  state.packageReady = false;
  state.noUpload = false;
  state.download.reset();
  state.packagePath.clear();
  state.participantName.clear();
  state.participantEmail.clear();
  std::error_code ignored;
  fs::remove_all(g_profile->PreferencesFolder() + "/cloud", ignored);
  // Also removes a plain file that a test put in the desktop folder's place.
  fs::remove_all(g_profile->desktop, ignored);
  // A leftover id would make a run_once task with the same experiment code refuse to start.
  wxConfigBase::Get()->DeleteEntry("/QVCloudSettings/last_exp_id");
}

void WizardRoad::TearDown() {
  App().GetDocManagerASIO()->CloseDocuments(true);
  testkit::PumpEvents(100ms);
  GetCloudWizardState().downloader.CancelAndWaitForAll();
  // Released last, so that dialogs shown while documents close are still recorded.
  m_dialogs.reset();
}

void WizardRoad::AddTask(const std::string& expInfo, const std::string& rtInfo, const std::string& package) {
  testkit::FakeExperiment task;
  task.code = kTaskId;
  task.expInfo = expInfo;
  task.rtInfo = rtInfo;
  task.package = package.empty() ? DefaultPackage() : package;
  s_service->AddExperiment(task);
}

CloudExperimentPanel* WizardRoad::OpenWizard() {
  App().GetDocManagerASIO()->CloseDocuments(true);
  testkit::PumpEvents(50ms);
  // Closes whatever the events handled in between may have opened.
  App().GetDocManagerASIO()->CloseDocuments(true);
  wxDocument* document = App().GetDocManagerASIO()->CreateDocument("Halvorn Ambrix.qv6", wxDOC_NEW | wxDOC_SILENT);
  if (!document) return nullptr;
  auto* view = wxDynamicCast(document->GetFirstView(), Quorvel::QVRunTaskView);
  return view ? view->GetPanel() : nullptr;
}

// Requires exactly one panel, so while the first wizard still exists beside the ready one the
// answer is nullptr.
CloudExperimentPanel* WizardRoad::ReadyWizardIfAny() {
  const auto panels = Panels();
  if (panels.size() != 1 || !IsReady(panels.front())) return nullptr;
  return panels.front();
}

CloudExperimentPanel* WizardRoad::WaitForReadyWizard(std::chrono::milliseconds timeout) {
  testkit::RunEventsUntil([this] { return ReadyWizardIfAny() != nullptr; }, timeout);
  // Looks again instead of relying on the wait, so a timeout yields nullptr.
  return ReadyWizardIfAny();
}

wxString WizardRoad::Label(wxWindow* panel, int id) {
  wxWindow* window = panel->FindWindow(id);
  if (auto* field = wxDynamicCast(window, wxTextCtrl)) return field->GetValue();
  return window ? window->GetLabel() : wxString("<none>");
}

void WizardRoad::Type(wxWindow* panel, int fieldId, const wxString& text) {
  auto* field = wxDynamicCast(panel->FindWindow(fieldId), wxTextCtrl);
  // Leaves only this method; EnterCode() still goes on to press Next.
  ASSERT_NE(field, nullptr);
  field->SetValue(text);
}

void WizardRoad::EnterCode(CloudExperimentPanel* panel, const wxString& code) {
  Type(panel, kTaskIdField, code);
  Press(panel, kNextButton);
  testkit::PumpEvents(20ms);
}

CloudExperimentPanel* WizardRoad::RunWholeRoad() {
  CloudExperimentPanel* first = OpenWizard();
  if (!first) return nullptr;
  EnterCode(first, kTaskCode);
  CloudExperimentPanel* ready = WaitForReadyWizard();
  if (!ready) return nullptr;
  Press(ready, kDownloadButton);
  testkit::PumpEvents(20ms);
  return ready;
}

WizardRoad::TypedRoad WizardRoad::RunWholeRoadTyping(const char* key) {
  // RunWholeRoad() returns only after the run, so the key has to come from a timer that fires
  // inside the event loops it runs.
  wxTimer typer;
  bool typed = false;
  std::chrono::steady_clock::time_point typedAt;
  typer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxWindow* run = wxWindow::FindWindowByName("QVRunWindow");
    // With a key typed at 0 s, ticks up to 2 s do nothing and the next one types again if the
    // window still shows. A failed attempt leaves typed false, so the following tick retries at
    // once.
    if (!run || !run->IsShown() || (typed && std::chrono::steady_clock::now() - typedAt < 2s)) return;
    typed = testkit::TypeKey(key);
    typedAt = std::chrono::steady_clock::now();
  });
  typer.Start(15);
  CloudExperimentPanel* ready = RunWholeRoad();
  typer.Stop();
  return {ready, typed};
}

void WizardRoad::ReachNoOne() {
  testkit::FakeFault drop;
  drop.mode = "drop";
  Service().SetFault("user/v1/upload-result", drop);
  Service().SetFault("credentials", drop);
}

std::string WizardRoad::TaskFolder() const {
  return g_profile->PreferencesFolder() + "/cloud/" + std::to_string(kTaskId);
}

// An empty name gives the desktop path with a trailing slash, which tests cut off to get the
// folder itself.
std::string WizardRoad::Desktop(const std::string& name) const { return g_profile->desktop + "/" + name; }

std::string WizardRoad::LastRunId() const {
  return wxConfigBase::Get()->Read("/QVCloudSettings/last_exp_id", wxString()).utf8_string();
}

// Matches anywhere in the path and accepts longer paths: "user/v1/up" would count both
// upload-result and update-rtinfo-file requests.
int WizardRoad::CountRequests(const std::string& pathPrefix) const {
  int count = 0;
  for (const auto& request : s_service->Requests())
    if (request.path.find("/api/" + pathPrefix) != std::string::npos) ++count;
  return count;
}

std::vector<testkit::RelayedMail> WizardRoad::NewMails() const {
  auto mails = s_relay->Mails();
  // With 3 mails before the test and 4 now, the first 3 go and 1 is returned. The minimum keeps
  // the range inside the vector.
  mails.erase(mails.begin(), mails.begin() + static_cast<long>(std::min(m_mailsBefore, mails.size())));
  return mails;
}

// The whole text must match, and only dialogs recorded since the latest SetUp() count.
bool WizardRoad::DialogShown(const std::string& message) const {
  for (const auto& shown : m_dialogs->Dialogs())
    if (shown.message == message) return true;
  return false;
}

}  // namespace wizardtest
