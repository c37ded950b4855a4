// The simple asynchronous download, against a server on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Kit/FakeCloudService.h"
#include "Kit/LoopbackHttpServer.h"
#include "Kit/TempFolder.h"
#include "Kit/TestCertificates.h"
#include "QVSdkNetConnectionInfo.h"

using HalvornSDK::QVSdkNetConnectionInfo;
using namespace std::chrono_literals;

namespace {

// What the one callback of a download said.
struct Outcome {
  // Held by the callback while it writes the fields below and by Wait while it looks at calls, so
  // the result is seen whole even when the callback runs on another thread.
  std::mutex mutex;
  std::condition_variable arrived;
  int calls = 0;
  bool success = false;
  std::string message, text;

  // The returned function keeps a pointer to this object, so the Outcome has to outlive the
  // download. The tests declare it before the handle, which makes it the last of the two to be
  // destroyed.
  QVSdkNetConnectionInfo::DownloadCallback Callback() {
    return [this](bool ok, const std::string& msg, const std::string& body) {
      std::lock_guard<std::mutex> lock(mutex);
      ++calls;
      success = ok;
      message = msg;
      text = body;
      arrived.notify_all();
    };
  }
  bool Wait(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex);
    // Testing calls rather than the bare notification means a callback that came before Wait still
    // counts and a spurious wakeup does not. False means that no call came within the timeout.
    return arrived.wait_for(lock, timeout, [this] { return calls > 0; });
  }
};

}  // namespace

TEST(SimpleFileDownload, DeliversTheTextOnce) {
  testkit::LoopbackHttpServer server;
  server.Answer(200, "6.5.2||pro_file_separator||Fixes.");
  Outcome outcome;
  auto handle = QVSdkNetConnectionInfo::AsyncSimpleFileDownload(server.Host(), "/quorvel/update/qv6ver?a=1",
                                                               outcome.Callback(), 9000, 10000, 2);
  ASSERT_TRUE(outcome.Wait(10s));
  // The first callback ends the wait above; this pause leaves room for a second one, which would
  // raise calls to 2.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(outcome.text, "6.5.2||pro_file_separator||Fixes.");
  ASSERT_FALSE(server.Targets().empty());
  EXPECT_EQ(server.Targets()[0], "/quorvel/update/qv6ver?a=1");
}

// An error status is a failure that names the status, after every attempt.
TEST(SimpleFileDownload, ErrorStatusFailsAfterItsAttempts) {
  testkit::LoopbackHttpServer server;
  server.Answer(404, "not here");
  Outcome outcome;
  auto handle =
      QVSdkNetConnectionInfo::AsyncSimpleFileDownload(server.Host(), "/x", outcome.Callback(), 9000, 10000, 2);
  ASSERT_TRUE(outcome.Wait(10s));
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.message, "HTTP status 404");
  // The last argument of the call, 2, is the number of attempts, and the server sees one request
  // for each.
  EXPECT_EQ(server.Targets().size(), 2u);
}

// A download given up by its owner never calls back.
TEST(SimpleFileDownload, StoppedDownloadNeverCallsBack) {
  testkit::LoopbackHttpServer server;
  server.Stall();
  Outcome outcome;
  auto handle = QVSdkNetConnectionInfo::AsyncSimpleFileDownload(server.Host(), "/slow", outcome.Callback(), 2000,
                                                               3000, 1);
  // Lets the request get under way, so that Stop meets a running download.
  std::this_thread::sleep_for(200ms);
  handle->Stop();
  // Here the timeout is the expected end: the result is false only if four seconds pass without a
  // call.
  EXPECT_FALSE(outcome.Wait(4s));
  EXPECT_EQ(outcome.calls, 0);
}

// Downloads verify TLS against the CA bundle the application sets, as the
// cloud client does; without it, the system store does not know the test CA.
TEST(SimpleFileDownload, VerifiesTlsWithTheConfiguredCaBundle) {
  testkit::TempFolder folder;
  const testkit::TestCertificates certificates = testkit::MakeTestCertificates(folder.Sub("ca"));
  testkit::FakeCloudOptions options;
  options.tls = certificates;
  options.credentialsText = "6.5.2||pro_file_separator||Fixes.";
  const testkit::FakeCloudService server(options);
  const std::string url = server.CredentialsUrl();
  const std::size_t pathStart = url.find('/', url.find("://") + 3);
  const std::string host = url.substr(0, pathStart), path = url.substr(pathStart);

  for (const bool withCa : {true, false}) {
    QVSdkNetConnectionInfo::SetTlsCaFile(withCa ? certificates.caFile : std::string());
    Outcome outcome;
    auto handle = QVSdkNetConnectionInfo::AsyncSimpleFileDownload(host, path, outcome.Callback(), 9000, 10000, 1);
    ASSERT_TRUE(outcome.Wait(15s));
    EXPECT_EQ(outcome.success, withCa) << outcome.message;
    EXPECT_EQ(outcome.text, withCa ? "6.5.2||pro_file_separator||Fixes." : "");
  }
  // The bundle is set on the class and not on one download, so it is reset here for tests that run
  // later in this process.
  QVSdkNetConnectionInfo::SetTlsCaFile({});
}
