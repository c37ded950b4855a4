// Peak memory of ambrix over the whole road (lookup, download and unpacking of
// a 200 MiB package of 2,000 files, run, upload, clean-up), read from the
// kernel's high-water mark of the process. Target: at most 100 MiB.
// Needs a display and a session bus (tools/benchmark runs it so).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "GuiViewClasses/MiscGui/ZipBuilder.h"
#include "Kit/FakeCloudService.h"
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestPaths.h"

using namespace std::chrono_literals;

namespace {

constexpr double kTargetMiB = 100;

// VmHWM of the process in KiB; 0 once it is gone.
long HighWaterMarkKiB(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // The mark is a line such as "VmHWM:   51200 kB"; stol skips the blanks after the colon and
  // stops at the unit. A file that can't be opened fails the first getline, so the loop is skipped
  // and 0 returned.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Returns the bytes of the whole archive, or an empty string when make-experiment fails, which
// main takes as the sign to stop.
std::string MakeBigPackage(const std::string& folder) {
  const std::string description = folder + "/study.json", document = folder + "/Study.qv6";
  testkit::WriteFile(description,
                     R"({"name": "Study", "cloud_group": 1, "groups": [{"id": 1, "name": "Main Group", "blocks": ["B1"]}],)"
                     R"( "blocks": [{"name": "B1", "trials": ["T1"]}], "trials": [{"name": "T1", "events": ["E1"]}],)"
                     R"( "events": [{"name": "E1", "text": "Hello", "time_limit_ms": 200}]})");
  testkit::ProcessOptions make;
  make.args = {description, document};
  if (testkit::RunProcess(testkit::BinDir() + "/make-experiment", make).exitCode != 0) return {};
  // The fixed seed gives the same media bytes on each run, and random bytes hardly compress, so
  // the archive stays near its full size.
  std::mt19937 random(11);
  testkit::ZipBuilder zip;
  zip.AddFile("Study/Study.qv6", testkit::ReadFile(document));
  // 209,715,200 / 2000 gives 104,857 bytes a file. The loop starts at 1 because the document is
  // already the first entry, so 1,999 media files make 2,000 in all.
  std::string media(200u * 1024 * 1024 / 2000, '\0');
  for (int i = 1; i < 2000; ++i) {
    for (char& c : media) c = static_cast<char>(random());
    zip.AddFile("Study/media/m" + std::to_string(i) + ".bin", media, testkit::ZipBuilder::Options{false, 0100644, -1});
  }
  zip.Write(folder + "/package.zip");
  return testkit::ReadFile(folder + "/package.zip");
}

}  // namespace

int main() {
  testkit::TempFolder folder;
  const std::string package = MakeBigPackage(folder.Path());
  if (package.empty()) {
    std::fprintf(stderr, "could not make the package\n");
    return 1;
  }
  std::printf("package: %.1f MiB, 2000 files\n", package.size() / 1048576.0);
  testkit::FakeCloudService service;
  testkit::FakeExperiment task;
  task.code = 42;
  task.expInfo = "qv_ver=6.5.1\nr_email=researcher@example.org\n";
  task.package = package;
  service.AddExperiment(task);

  testkit::Profile profile(folder.Sub("profile"));
  // The preferences must be on disk before ambrix starts below, since they point it at the fake
  // service's addresses and key.
  testkit::WriteFile(profile.PreferencesFolder() + "/Ambrix 6 Preferences.ini",
                     "[Settings]\ncloud_base_url=" + service.BaseUrl() + "\ncloud_api_key=" + service.ApiKey() +
                         "\nmail_credentials_url=" + service.CredentialsUrl() + "\nsmtp_relay_url=smtp://127.0.0.1:9\n");
  testkit::ProcessOptions options;
  options.args = {"--taskid", "61894341"};
  options.env = profile.Environment();
  options.env["HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING"] = "1";
  testkit::RunningProcess ambrix(testkit::BinDir() + "/ambrix", options);

  std::atomic<long> peak{0};
  std::atomic<bool> done{false};
  std::thread watcher([&] {
    while (!done) {
      // The kernel's mark doesn't fall while the program runs, so polling loses only growth
      // between the last reading and the exit. Taking the maximum keeps that reading when a later
      // one gives 0.
      peak = std::max(peak.load(), HighWaterMarkKiB(ambrix.Pid()));
      std::this_thread::sleep_for(20ms);
    }
  });
  testkit::ProcessOptions drive;
  drive.args = {testkit::SourceDir() + "/Tests/GuiViewClasses/MiscGui/atspi_driver.py",
                R"([{"wait": "The task is ready, click button below to proceed."}, {"click": "   Run Task   "},)"
                R"( {"wait": "Thank you for participating in the study."}])"};
  drive.timeout = 300s;
  // Blocks until the driver ends or its 300 seconds run out, while the watcher goes on sampling.
  const testkit::ProcessResult driven = testkit::RunProcess("/usr/bin/python3", drive);
  peak = std::max(peak.load(), HighWaterMarkKiB(ambrix.Pid()));
  // Must come before the join, or the watcher would loop forever and the join never return.
  done = true;
  watcher.join();
  // Exactly one result counts; none or a second one fails the run.
  const bool uploaded = service.Results(42).size() == 1;
  // KiB to MiB: a peak of 102,400 gives 100.0, which still meets the target.
  const double mib = peak / 1024.0;
  // A road that did not reach its end measured less than the whole road.
  const bool met = uploaded && mib <= kTargetMiB;
  std::printf("whole road: peak memory %.1f MiB (target <= %.0f MiB) %s, upload %s, driver: %s", mib, kTargetMiB,
              met ? "met" : "NOT MET", uploaded ? "made" : "MISSING", driven.out.c_str());
  return met ? 0 : 1;
}
