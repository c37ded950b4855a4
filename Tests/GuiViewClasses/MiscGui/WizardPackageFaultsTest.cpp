// Packages and task files that must not become a task, met as a participant
// meets them: the wizard never reaches the ready step, says why on the code
// step, leaves no part of the package behind, and the next try with a good
// package on the service works.
#include <filesystem>
#include <functional>

#include "Cloud/CloudApiClient.h"
#include "Cloud/TaskPackageUnpacker.h"
#include "GuiViewClasses/MiscGui/ZipBuilder.h"
#include "Kit/FileSizeLimit.h"
#include "WizardRoadFixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace wizardtest;

namespace {

const char* const kUnpackFailed =
    "The downloaded task could not be unpacked. Try again, or contact the researcher if you have questions.";

std::string Packed(const std::function<void(testkit::ZipBuilder&)>& build) {
  testkit::TempFolder folder;
  testkit::ZipBuilder zip;
  build(zip);
  zip.Write(folder.Sub("p.zip"));
  return testkit::ReadFile(folder.Sub("p.zip"));
}

}  // namespace

TEST_F(WizardRoad, PackagesThatFailNeverReachTheReadyStepAndLeaveNothing) {
  const std::string document = DefaultDocument();
  std::string deep;
  for (int i = 0; i < 2000; ++i) deep += "d/";
  struct Case {
    const char* what;
    std::string package;
    std::string rtInfo;
    std::string faultEndpoint;
    testkit::FakeFault fault;
    bool fullDisk;
    std::string reason;
    std::string popUp;  // a part of the error message shown; empty: none asked for
  };
  const std::vector<Case> cases = {
      {"checksum mismatch after the document",
       Packed([&](testkit::ZipBuilder& z) {
         z.AddFile("Study/Study.qv6", document);
         z.AddFile("Study/media/a.png", std::string(5000, 'p'), testkit::ZipBuilder::Options{true, 0100644, -1, true});
       }),
       "", "", {}, false, kUnpackFailed, "Couldn't read the zip entry 'Study/media/a.png'."},
      {"entries sharing one stream",
       Packed([&](testkit::ZipBuilder& z) {
         z.AddFile("Study/Study.qv6", document);
         z.AddFile("Study/big.bin", std::string(1 << 20, '\0'));
         for (int i = 0; i < 50; ++i) z.AddAlias("Study/copy" + std::to_string(i) + ".bin", 1);
       }),
       "", "", {}, false, kUnpackFailed, "its entries share their data"},
      {"deep folders",
       Packed([&](testkit::ZipBuilder& z) {
         z.AddFile("Study/Study.qv6", document);
         for (int i = 0; i < 90; ++i) z.AddFile(deep + "f" + std::to_string(i), "x");
       }),
       "", "", {}, false, kUnpackFailed, "its folders are nested more than 64 deep"},
      {"a later name that is a folder already",
       Packed([&](testkit::ZipBuilder& z) {
         z.AddFile("Study/Study.qv6", document);
         z.AddFile("Study/media/a.png", "x");
         z.AddFile("Study/media", "x");
       }),
       "", "", {}, false, kUnpackFailed, "'Study/media' is both a file and a folder in it"},
      {"a full disk after the document",
       Packed([&](testkit::ZipBuilder& z) {
         z.AddFile("Study/Study.qv6", document);
         z.AddFile("Study/media/film.bin", std::string(4 << 20, 'f'));
       }),
       "", "", {}, true, kUnpackFailed, "/Study/media/film.bin' to the disk: File too large."},
      {"a redirect carrying the package", DefaultPackage(), "", "user/v1/download-experiment",
       testkit::FakeFault{.mode = "redirect", .status = 302, .withReply = true}, false,
       "Unable to download the task. Try again.", ""},
      {"rt_info past its bound", DefaultPackage(), std::string(kMaxRtInfoBytes + 1, '\n'), "", {}, false,
       "Unable to retrieve additional experiment info. Try again.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    AddTask(ExpInfo(""), c.rtInfo, c.package);
    if (!c.faultEndpoint.empty()) Service().SetFault(c.faultEndpoint, c.fault);
    CloudExperimentPanel* first = OpenWizard();
    ASSERT_NE(first, nullptr);
    {
      std::optional<testkit::FileSizeLimit> fullDisk;
      if (c.fullDisk) fullDisk.emplace(1 << 20);
      EnterCode(first, kTaskCode);
      testkit::RunEventsUntil(
          [&] { return ReadyWizardIfAny() || first->GetStep() == CloudExperimentPanel::kCodeStep; }, 30s);
    }
    EXPECT_EQ(ReadyWizardIfAny(), nullptr);
    ASSERT_EQ(first->GetStep(), CloudExperimentPanel::kCodeStep);
    EXPECT_EQ(Label(first, kErrorLine), c.reason);
    if (!c.popUp.empty()) {
      testkit::RunEventsUntil([&] { return !Dialogs().Messages().empty(); }, 5s);  // errors show when idle
      std::string shown;
      for (const std::string& message : Dialogs().Messages()) shown += message + "\n";
      EXPECT_NE(shown.find(c.popUp), std::string::npos) << shown;
    }
    EXPECT_FALSE(HasExperimentFile(wxString::FromUTF8(TaskFolder())));
    EXPECT_FALSE(fs::exists(TaskFolder() + "/Study"));
    EXPECT_FALSE(fs::exists(TaskFolder() + "/d"));
    // A failed download may leave its partial file, as the transport does; an
    // unpacked package goes with what it brought.
    if (c.reason == kUnpackFailed) EXPECT_FALSE(fs::exists(TaskFolder() + ".zip"));

    // The participant tries again once the researcher has mended the task.
    Service().ClearFaults();
    AddTask(ExpInfo(""));
    Press(first, kNextButton);
    EXPECT_NE(WaitForReadyWizard(), nullptr);
  }
}
