#pragma once
// The participant's road in this process: the program's application object,
// its task views and wizards, against the fake cloud service and SMTP relay
// on 127.0.0.1. Wizards are driven through their controls.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

#include "GuiViewClasses/MiscGui/CloudExperimentPanel.h"
#include "Kit/FakeCloudService.h"
#include "Kit/FakeSmtpRelay.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"
#include "Kit/TempFolder.h"
#include "TaskFixtures.h"

namespace wizardtest {

using testkit::Press;

// Control ids of the wizard.
enum : int {
  kTaskIdField = 10001,
  kNameField = 10006,
  kNextButton = 10008,
  kGetStartedButton = 10011,
  kExitButton = 10013,
  kDownloadButton = 10016,
  kEmailField = 10019,
  kCopyEmailButton = 10022,
  kErrorLine = 10065,
};

class WizardRoad : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  testkit::FakeCloudService& Service() { return *s_service; }
  testkit::FakeSmtpRelay& Relay() { return *s_relay; }

  void AddTask(const std::string& expInfo, const std::string& rtInfo = "", const std::string& package = "");
  // A new wizard of a new task document, as the program shows one at start.
  CloudExperimentPanel* OpenWizard();
  // The ready wizard of the downloaded experiment, once the first view is gone.
  CloudExperimentPanel* WaitForReadyWizard(std::chrono::milliseconds timeout = std::chrono::seconds(30));
  CloudExperimentPanel* ReadyWizardIfAny();
  static wxString Label(wxWindow* panel, int id);
  static void Type(wxWindow* panel, int fieldId, const wxString& text);

  // Types the code and presses Next.
  void EnterCode(CloudExperimentPanel* panel, const wxString& code);
  // From code entry to the ready wizard's end, with no name asked for.
  CloudExperimentPanel* RunWholeRoad();
  // The same, with the key typed into the run window once it shows, and
  // again while it still shows two seconds later (a key typed before the
  // window took the keyboard is lost on a busy machine).
  struct TypedRoad {
    CloudExperimentPanel* ready;
    bool typed;
  };
  TypedRoad RunWholeRoadTyping(const char* key);
  // The upload and the relay's credentials are dropped: data reaches neither
  // the service nor the researcher.
  void ReachNoOne();

  std::string TaskFolder() const;
  std::string Desktop(const std::string& name = "Task Data.txt") const;
  std::string LastRunId() const;
  int CountRequests(const std::string& pathPrefix) const;
  testkit::ModalDialogRecorder& Dialogs() { return *m_dialogs; }
  bool DialogShown(const std::string& message) const;
  // The mails the relay received since the test began.
  std::vector<testkit::RelayedMail> NewMails() const;

 private:
  static inline std::unique_ptr<testkit::TempFolder> s_certificates;
  static inline std::unique_ptr<testkit::FakeCloudService> s_service;
  static inline std::unique_ptr<testkit::FakeSmtpRelay> s_relay;
  std::unique_ptr<testkit::ModalDialogRecorder> m_dialogs;
  std::size_t m_mailsBefore = 0;
};

}  // namespace wizardtest
