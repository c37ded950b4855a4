// The version check of the built program, run in a fresh profile against a
// version server on 127.0.0.1 that speaks HTTPS with the test kit's CA.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "Kit/FakeCloudService.h"
#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/TestCertificates.h"
#include "Kit/TestPaths.h"
#include "Kit/X11Windows.h"

using namespace std::chrono_literals;

namespace {

const char* const kVersionPath = "/quorvel/update/qv6ver";

bool VersionFileAsked(const testkit::FakeCloudService& server) {
  const auto requests = server.Requests();
  return std::any_of(requests.begin(), requests.end(), [](const testkit::RecordedRequest& request) {
    return request.method == "GET" && request.path.rfind(kVersionPath, 0) == 0;
  });
}

}  // namespace

// tls_ca_file holds for the version check as for every TLS connection: the
// check reaches a server whose certificate only that CA vouches for.
TEST(VersionCheckProcess, VerifiesTheServerWithTheConfiguredCa) {
  testkit::TempFolder folder;
  const testkit::TestCertificates certificates = testkit::MakeTestCertificates(folder.Sub("ca"));
  testkit::FakeCloudOptions options;
  options.tls = certificates;
  options.credentialsPath = kVersionPath;
  options.credentialsText = "6.5.1||pro_file_separator||Nothing new.";
  const testkit::FakeCloudService server(options);
  const std::string base = server.BaseUrl();
  const std::string origin = base.substr(0, base.find("/api/"));

  testkit::Profile profile(folder.Sub("profile"));
  testkit::WriteFile(profile.PreferencesFolder() + "/Ambrix 6 Preferences.ini",
                     "[Settings]\nversion_check_host=" + origin + "\ntls_ca_file=" + certificates.caFile + "\n");
  testkit::ProcessOptions run;
  run.env = profile.Environment();
  run.env.erase("HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING");
  run.unsetEnv = {"HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING"};
  run.timeout = 60s;
  testkit::RunningProcess ambrix(testkit::BinDir() + "/ambrix", run);
  const unsigned long window = testkit::WaitForWindow("Ambrix", 30s);
  ASSERT_NE(window, 0u) << "no main window";

  bool asked = false;
  for (int i = 0; i < 100 && !asked; ++i) {
    asked = VersionFileAsked(server);
    if (!asked) std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(asked) << "the version file was never asked for over TLS";

  ASSERT_TRUE(testkit::RequestClose(window));
  const auto result = ambrix.Wait(30s);
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0) << result.err;
}
