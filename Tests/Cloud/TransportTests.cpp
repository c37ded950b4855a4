// The four transports against the fake cloud service: what goes on the wire,
// how replies are read, and how failures, stalls and cancels end.
#include "CloudServiceFixture.h"

#include "Kit/TestCertificates.h"

#include <QJsonDocument>
#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <type_traits>

using testkit::FakeExperiment;
using testkit::FakeFault;
using Headers = std::vector<std::pair<std::string, std::string>>;

// Copying is ruled out at compile time for construction and for assignment, so a copy constructor
// or an assignment operator that slips in stops the build here, not at run time.
static_assert(!std::is_copy_constructible_v<CloudApiClient>, "a client owns its transfer state");
static_assert(!std::is_copy_assignable_v<CloudApiClient>, "a client owns its transfer state");

namespace {

// Byte i is (i * 7 + 3) % 256, so the content starts 3, 10, 17. As 7 and 256 share no factor, 256
// bytes in a row hold each byte value once, zero included; text handling, truncation or shifted
// pieces therefore show in a comparison.
std::string Package(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 256);
  return bytes;
}

// Replaces standard input by a pipe holding text while it lives.
class StandardInputWithText {
 public:
  // The duplicate made first keeps the real standard input reachable for the destructor. The text
  // is written before anyone reads, so it must fit in the pipe's buffer or the write would block.
  explicit StandardInputWithText(const std::string& text) : m_saved(dup(0)) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    if (write(fds[1], text.data(), text.size()) < 0) throw std::runtime_error("write");
    // With the write end closed, a reader gets the text and then end of file; left open, it would
    // wait for more input.
    close(fds[1]);
    // Descriptor 0 now refers to the pipe's read end, so the original read descriptor is spare and
    // can be closed.
    dup2(fds[0], 0);
    close(fds[0]);
  }
  // Putting the saved descriptor back on 0 also closes the pipe's read end that stood there.
  ~StandardInputWithText() {
    dup2(m_saved, 0);
    close(m_saved);
  }

 private:
  int m_saved;
};

}  // namespace

class Transport : public CloudServiceTest {};

// The comparison is between vectors of pairs, so a header that is missing, added, repeated or out
// of order fails the case, not only a wrong value.
TEST_F(Transport, EachTransportSendsItsHeadersInOrder) {
  Service().AddExperiment({.code = 42, .package = "PK"});
  const std::string key = Service().ApiKey();
  // X-CSRF-TOKEN is expected with an empty value, which is not the same as absent. libcurl leaves
  // out a custom header given as a name and colon with nothing after it, so an empty one needs its
  // special semicolon form.
  const Headers json{{"accept", "application/json"},
                     {"X-Authorization", key},
                     {"Content-Type", "application/json"},
                     {"X-CSRF-TOKEN", ""}};
  const Headers plain{{"accept", "application/json"}, {"X-Authorization", key}, {"X-CSRF-TOKEN", ""}};
  // Of the four transports, only the download with progress sends no accept header.
  const Headers progressOnly{{"X-Authorization", key}, {"X-CSRF-TOKEN", ""}};
  testkit::WriteFile(Temp("data.txt"), "data");

  const struct {
    const char* name;
    std::function<void(CloudApiClient&)> send;
    Headers expected;
  } cases[] = {
      {"json", [](CloudApiClient& c) { c.SendJsonRequest("user/v1/x", {{"a", "b", false}}, kCloudPost, nullptr); },
       json},
      {"json get", [](CloudApiClient& c) { c.SendJsonRequest("user/v1/x", {}, kCloudGet, nullptr); }, json},
      {"multipart",
       [&](CloudApiClient& c) { c.SendMultipartRequest("user/v1/x", {{"f", Temp("data.txt"), true}}, nullptr); },
       plain},
      {"download", [&](CloudApiClient& c) { c.DownloadToFile("user/v1/download-experiment", 42, Temp("a")); }, plain},
      {"download with progress",
       [&](CloudApiClient& c) {
         TransferProgress progress;
         c.DownloadToFileWithProgress("user/v1/download-experiment", 42, &progress, Temp("b"));
       },
       progressOnly},
  };
  for (const auto& c : cases) {
    // The log is emptied for each case, so that OnlyRequest speaks of the request this case sent.
    Service().ClearRequests();
    // A new client for each case keeps headers set by one transport from reaching the next.
    CloudApiClient client(ClientSetup());
    c.send(client);
    EXPECT_EQ(OnlyRequest().ClientHeaders(), c.expected) << c.name;
  }
}

// The named codes fix the method on the wire, with or without a body. The bare code 7 leaves the
// choice to the fields: GET with none, POST with one. Bodies are compared as text, so even the
// space after the colon in {"k": "v"} counts.
TEST_F(Transport, MethodCodesAndBodies) {
  const struct {
    int method;
    bool withField;
    const char* wireMethod;
    const char* body;
  } cases[] = {
      {kCloudPost, true, "POST", R"({"k": "v"})"},   {kCloudGet, false, "GET", ""},
      {kCloudPut, true, "PUT", R"({"k": "v"})"},     {kCloudPatch, true, "PATCH", R"({"k": "v"})"},
      {kCloudDelete, false, "DELETE", ""},           {kCloudPut, false, "PUT", ""},
      {kCloudPatch, false, "PATCH", ""},             {7, false, "GET", ""},
      {7, true, "POST", R"({"k": "v"})"},
  };
  for (const auto& c : cases) {
    Service().ClearRequests();
    CloudApiClient client(ClientSetup());
    std::vector<CloudRequestField> fields;
    // The third member is false for a literal value; the multipart tests set it to true where the
    // second member is the path of a file to send.
    if (c.withField) fields.push_back({"k", "v", false});
    client.SendJsonRequest("user/v1/probe", fields, c.method, nullptr);
    const auto request = OnlyRequest();
    EXPECT_EQ(request.method, c.wireMethod) << c.method;
    // The client is given only the endpoint; the /api/ in front of it comes from the client's
    // side.
    EXPECT_EQ(request.path, "/api/user/v1/probe");
    EXPECT_EQ(request.body, c.body) << c.method;
  }
}

// libcurl reads a POST body from standard input unless told the size.
TEST_F(Transport, PostWithoutFieldsSendsAnEmptyBodyNotStandardInput) {
  // The pipe stays in place until the test ends, so a client that fell back to standard input
  // would send this text and fail the body check, not wait for a terminal.
  StandardInputWithText stdinText("THIS CAME FROM STDIN");
  CloudApiClient client(ClientSetup());
  client.SendJsonRequest("user/v1/probe", {}, kCloudPost, nullptr);
  const auto request = OnlyRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.body, "");
  // An explicit length of 0 shows that the client announced an empty body, not one of unknown
  // size.
  EXPECT_EQ(request.Header("Content-Length"), "0");
  EXPECT_FALSE(client.HasError());
}

TEST_F(Transport, EscapedValuesArriveUnchanged) {
  CloudApiClient client(ClientSetup());
  // JSON allows no raw control characters inside a string, so newline, tab and the bell byte must
  // each go out escaped, while the two UTF-8 bytes of the last letter must come back as one
  // character.
  const std::string value = "quote \" backslash \\ newline \n tab \t bell \x07 caf\xc3\xa9";
  client.SendJsonRequest("user/v1/probe", {{"name", value, false}}, kCloudPost, nullptr);
  const auto request = OnlyRequest();
  // The body is parsed, not compared as text, because one character may have several valid
  // escapes. A body that is not valid JSON gives an empty object, and the comparison then fails.
  const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
  EXPECT_EQ(sent.value("name").toString().toStdString(), value) << request.body;
}

// Only the JSON value true is success; whatever is not a JSON object reads as an empty one.
TEST_F(Transport, RepliesAreReadAsTheServerSentThem) {
  // The status plays no part in how a reply is read: a 500 whose body says success is true counts
  // as success, and a 200 with unreadable text does not. The array and the object without its
  // closing brace stand for JSON that is valid but no object, and for JSON that is cut short.
  const struct {
    int status;
    const char* body;
    bool success;
    const char* message;
  } cases[] = {
      {200, R"({"success": true, "data": {}})", true, ""},
      {200, R"({"success": 1})", false, ""},
      {200, R"({"success": "true"})", false, ""},
      {200, "Internal error, please retry", false, ""},
      {200, "", false, ""},
      {200, R"([{"success": true}])", false, ""},
      {200, R"({"success": true)", false, ""},
      {404, R"({"success": false, "message": "Experiment not found."})", false, "Experiment not found."},
      {500, R"({"success": true, "message": "odd but sent"})", true, "odd but sent"},
      {502, "<html>Bad gateway</html>", false, ""},
  };
  for (const auto& c : cases) {
    Service().ClearFaults();
    Service().SetFault("user/v1/probe", FakeFault{.mode = "reply", .status = c.status, .body = c.body});
    CloudApiClient client(ClientSetup());
    const QJsonObject reply = client.SendJsonRequest("user/v1/probe", {}, kCloudGet, nullptr);
    // Qt's toBool gives false for a value that is not a JSON boolean, so 1 and "true" fail without
    // a check of their own.
    EXPECT_EQ(reply.value("success").toBool(), c.success) << c.body;
    EXPECT_EQ(reply.value("message").toString().toStdString(), c.message) << c.body;
    // A reply that arrived is no transfer error, even a 502 with an HTML page. Callers of the JSON
    // transport must look at the reply itself; the downloads differ and treat an error status as
    // failure.
    EXPECT_FALSE(client.HasError()) << c.body;
  }
}

TEST_F(Transport, DownloadWritesTheBodyAndFailsOnAnErrorStatus) {
  Service().AddExperiment({.code = 42, .package = Package(5000)});
  CloudApiClient client(ClientSetup());
  // The rest of the test reuses this client, so it also shows that a success does not hide the
  // failures that follow.
  ASSERT_TRUE(client.DownloadToFile("user/v1/download-experiment", 42, Temp("ok.zip")));
  EXPECT_EQ(testkit::ReadFile(Temp("ok.zip")), Package(5000));
  // The experiment code becomes the last segment of the path.
  EXPECT_EQ(OnlyRequest().path, "/api/user/v1/download-experiment/42");

  const int statuses[] = {400, 401, 404, 500, 503};
  for (int status : statuses) {
    Service().SetFault("user/v1/download-experiment", FakeFault{.mode = "reply", .status = status, .body = "{}"});
    EXPECT_FALSE(client.DownloadToFile("user/v1/download-experiment", 42, Temp("bad.zip"))) << status;
    EXPECT_TRUE(client.HasError()) << status;
    // The status number must appear in the error text, as "404" does for a 404, so that a user's
    // report tells which failure it was.
    EXPECT_NE(client.GetErrorText().find(std::to_string(status)), std::string::npos) << client.GetErrorText();
    EXPECT_EQ(client.GetStatusText(), client.GetErrorText());
    Service().ClearFaults();
  }
  // A redirect's body is no file, even when it is the package itself.
  for (int status : {301, 302, 303, 307}) {
    Service().SetFault("user/v1/download-experiment",
                       FakeFault{.mode = "redirect", .status = status, .withReply = true});
    TransferProgress progress;
    EXPECT_FALSE(client.DownloadToFileWithProgress("user/v1/download-experiment", 42, &progress, Temp("moved.zip")))
        << status;
    EXPECT_NE(client.GetErrorText().find(std::to_string(status)), std::string::npos) << client.GetErrorText();
    // Without this, the last redirect could also answer the request for experiment 77 below, and
    // the service's own error status would go untested.
    Service().ClearFaults();
  }
  // An unknown experiment is an error status of the service itself.
  EXPECT_FALSE(client.DownloadToFile("user/v1/download-experiment", 77, Temp("none.zip")));
  EXPECT_TRUE(client.HasError());
}

// The target's folder does not exist. The empty request log shows that the file is opened before
// anything is sent, so a bad path costs no transfer.
TEST_F(Transport, DownloadIntoAFileThatCannotBeOpenedFailsWithoutTransfer) {
  Service().AddExperiment({.code = 42, .package = "PK"});
  CloudApiClient client(ClientSetup());
  EXPECT_FALSE(client.DownloadToFile("user/v1/download-experiment", 42, Temp("no/such/folder/x.zip")));
  EXPECT_TRUE(client.HasError());
  EXPECT_TRUE(Service().Requests().empty());
}

TEST_F(Transport, ASuccessfulTransferClearsTheLastError) {
  Service().AddExperiment({.code = 42, .package = "PK"});
  CloudApiClient client(ClientSetup());
  // The fault is used up by one request, so the same call on the same client fails first and then
  // succeeds.
  Service().SetFault("user/v1/download-experiment", FakeFault{.mode = "drop", .times = 1});
  EXPECT_FALSE(client.DownloadToFile("user/v1/download-experiment", 42, Temp("a.zip")));
  EXPECT_TRUE(client.HasError());
  EXPECT_FALSE(client.GetErrorText().empty());
  EXPECT_TRUE(client.DownloadToFile("user/v1/download-experiment", 42, Temp("a.zip")));
  EXPECT_FALSE(client.HasError());
  // Both the flag and the text must be reset; a stale text would be shown for a transfer that
  // worked.
  EXPECT_EQ(client.GetErrorText(), "");
}

// A connection that goes away is a transfer failure for every transport.
TEST_F(Transport, DroppedConnectionFailsEveryTransport) {
  Service().AddExperiment({.code = 42, .package = "PK"});
  testkit::WriteFile(Temp("data.txt"), "data");
  // The fault is set on the common prefix "user/v1/", so it covers the probe and the download
  // endpoints alike.
  Service().SetFault("user/v1/", FakeFault{.mode = "drop"});
  CloudApiClient client(ClientSetup());

  const QJsonObject json = client.SendJsonRequest("user/v1/probe", {{"a", "b", false}}, kCloudPost, nullptr);
  EXPECT_TRUE(json.isEmpty());
  EXPECT_TRUE(client.HasError());

  const QJsonObject multipart = client.SendMultipartRequest("user/v1/probe", {{"f", Temp("data.txt"), true}}, nullptr);
  EXPECT_TRUE(multipart.isEmpty());
  EXPECT_TRUE(client.HasError());

  EXPECT_FALSE(client.DownloadToFile("user/v1/download-experiment", 42, Temp("x")));
  EXPECT_TRUE(client.HasError());
  TransferProgress progress;
  EXPECT_FALSE(client.DownloadToFileWithProgress("user/v1/download-experiment", 42, &progress, Temp("y")));
  EXPECT_TRUE(client.HasError());
}

// A server that stops sending mid-reply cannot hold the program: the
// low-speed time-out ends the transfer.
TEST_F(Transport, StalledServerEndsTheTransfer) {
  Service().AddExperiment({.code = 42, .package = Package(4000)});
  // The server goes quiet after one byte for 30 seconds. That is longer than the 20 seconds
  // allowed for the whole test, so a client that waited out even one stall would fail the last
  // check.
  Service().SetFault("user/v1/", FakeFault{.mode = "stall", .seconds = 30, .afterBytes = 1});
  CloudApiClient client(ClientSetup());

  const auto start = std::chrono::steady_clock::now();
  TransferProgress progress;
  EXPECT_FALSE(client.DownloadToFileWithProgress("user/v1/download-experiment", 42, &progress, Temp("s.zip")));
  EXPECT_TRUE(client.HasError());
  EXPECT_TRUE(client.HasTimedOut()) << "the caller may not wait for such a server again";
  // The JSON transport needs the time-out as much as the download; its failure shows as an empty
  // object.
  EXPECT_TRUE(client.SendJsonRequest("user/v1/probe", {}, kCloudGet, nullptr).isEmpty());
  EXPECT_TRUE(client.HasError());
  EXPECT_TRUE(client.HasTimedOut());
  Service().ClearFaults();
  Service().SetFault("user/v1/", FakeFault{.mode = "drop"});
  EXPECT_TRUE(client.SendJsonRequest("user/v1/probe", {}, kCloudGet, nullptr).isEmpty());
  EXPECT_TRUE(client.HasError());
  // The flag describes the latest transfer and must not stick: after two stalls, a dropped
  // connection sets it back to false.
  EXPECT_FALSE(client.HasTimedOut()) << "a dropped connection is no stall";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST_F(Transport, SlowButSteadyPackageCompletesWithRisingProgress) {
  const std::string package = Package(3000);
  Service().AddExperiment({.code = 42, .package = package});
  // 10 pieces over about 3 seconds: longer than the low-speed window, yet steady.
  Service().SetFault("user/v1/download-experiment", FakeFault{.mode = "drip", .chunk = 300, .delay = 0.3});
  CloudApiClient client(ClientSetup());
  TransferProgress progress;
  std::atomic<bool> done{false};
  // Only the watcher touches this set while it runs, and the test reads it after the join, so it
  // needs no lock.
  std::set<int> seen;
  std::thread watcher([&] {
    while (!done) {
      seen.insert(progress.percent.load());
      // Sampling every 20 ms against 300 ms between pieces gives about 15 looks at each step,
      // enough not to miss one.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const bool ok = client.DownloadToFileWithProgress("user/v1/download-experiment", 42, &progress, Temp("d.zip"));
  done = true;
  // The join comes before the ASSERT below, which returns from the test on failure; destroying a
  // thread that is still joinable would end the whole program.
  watcher.join();
  ASSERT_TRUE(ok) << client.GetErrorText();
  EXPECT_EQ(testkit::ReadFile(Temp("d.zip")), package);
  EXPECT_EQ(progress.percent.load(), 100);
  // 0 and 100 are left out because they prove no gradual rise. Ten pieces of 300 out of 3000 bytes
  // suggest steps of 10, 20 and so on to 90; asking for three of them leaves room for uneven
  // scheduling.
  const int between = static_cast<int>(std::count_if(seen.begin(), seen.end(), [](int p) { return p > 0 && p < 100; }));
  EXPECT_GE(between, 3) << "the percentage should rise in steps";
}

TEST_F(Transport, CancelEndsTheDownloadAndKeepsThePartialFile) {
  Service().AddExperiment({.code = 42, .package = Package(6000)});
  // 30 pieces at 0.2 seconds take about 6 seconds, more than the 5 allowed below, so the download
  // must end because of the cancel and not by finishing.
  Service().SetFault("user/v1/download-experiment", FakeFault{.mode = "drip", .chunk = 200, .delay = 0.2});
  CloudApiClient client(ClientSetup());
  TransferProgress progress;
  std::thread canceller([&] {
    // The wait for a first percentage makes sure that some of the package has arrived before the
    // cancel. The deadline keeps the test from hanging if progress never moves; the cancel is then
    // set all the same.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (progress.percent.load() == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    progress.cancel = true;
  });
  const auto start = std::chrono::steady_clock::now();
  const bool ok = client.DownloadToFileWithProgress("user/v1/download-experiment", 42, &progress, Temp("c.zip"));
  canceller.join();
  EXPECT_FALSE(ok);
  EXPECT_TRUE(client.HasError());
  // A cancel reaches the caller as libcurl's own text for a transfer that a callback aborted, so
  // it can be told from a network failure.
  EXPECT_EQ(client.GetErrorText(), curl_easy_strerror(CURLE_ABORTED_BY_CALLBACK));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_TRUE(testkit::FileExists(Temp("c.zip")));
  EXPECT_LT(testkit::ReadFile(Temp("c.zip")).size(), 6000u);
}

TEST_F(Transport, MultipartSendsPartsInOrderWithFileContentAndName) {
  const std::string bytes = Package(2048);
  // The name has a space and the path has folders; the server should see the first unchanged and
  // nothing of the second.
  testkit::WriteFile(Temp("Task Data.txt"), bytes);
  CloudApiClient client(ClientSetup());
  client.SendMultipartRequest("user/v1/probe",
                              {{"experiment_code", "42", false}, {"result_file", Temp("Task Data.txt"), true}}, nullptr);
  const auto request = OnlyRequest();
  EXPECT_EQ(request.method, "POST");
  // Searching backwards from position 0 can match only at the start, so this tests a prefix; the
  // boundary that follows differs from request to request.
  EXPECT_EQ(request.Header("Content-Type").rfind("multipart/form-data", 0), 0u);
  // The checks below index both parts, so a wrong count must stop the test here.
  ASSERT_EQ(request.parts.size(), 2u);
  EXPECT_EQ(request.parts[0].name, "experiment_code");
  EXPECT_EQ(request.parts[0].data, "42");
  // A plain value must carry no file name, since servers take a part with one for an uploaded
  // file.
  EXPECT_FALSE(request.parts[0].filename.has_value());
  EXPECT_EQ(request.parts[1].name, "result_file");
  EXPECT_EQ(request.parts[1].filename.value_or(""), "Task Data.txt");
  EXPECT_EQ(request.parts[1].data, bytes);
}

TEST_F(Transport, MultipartUploadReportsProgress) {
  testkit::WriteFile(Temp("big.bin"), Package(200000));
  Service().SetFault("user/v1/probe", FakeFault{.mode = "reply", .status = 200, .body = R"({"success": true})"});
  CloudApiClient client(ClientSetup());
  TransferProgress progress;
  const QJsonObject reply = client.SendMultipartRequest("user/v1/probe", {{"f", Temp("big.bin"), true}}, &progress);
  EXPECT_TRUE(reply.value("success").toBool());
  // The percentage must stand at 100 once the call returns, even though a short reply follows the
  // large upload.
  EXPECT_EQ(progress.percent.load(), 100);
}

// A redirect is not followed: the data file never goes to another address.
TEST_F(Transport, RedirectIsNotFollowed) {
  Service().AddExperiment({.code = 42});
  testkit::WriteFile(Temp("Task Data.txt"), "data");
  Service().SetFault("user/v1/upload-result",
                     FakeFault{.mode = "redirect", .status = 307, .location = "/api/user/v1/elsewhere"});
  CloudApiClient client(ClientSetup());
  EXPECT_FALSE(client.UploadResult("42", Temp("Task Data.txt")));
  const auto requests = Service().Requests();
  // One logged request proves that the new address was never tried, and not just that the upload
  // was reported as failed.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/api/user/v1/upload-result");
  EXPECT_TRUE(Service().Results(42).empty());
}

// Keys and data never travel in the clear: a base URL that is plain http to a
// host other than loopback is refused before anything is sent.
TEST_F(Transport, PlainHttpBeyondLoopbackIsRefused) {
  Service().AddExperiment({.code = 42, .package = "PK"});
  CloudClientSetup setup = ClientSetup();
  const std::string loopback = "127.0.0.1";
  setup.settings.cloudBaseUrl.replace(setup.settings.cloudBaseUrl.find(loopback), loopback.size(), "0.0.0.0");
  CloudApiClient client(setup);
  EXPECT_TRUE(client.SendJsonRequest("user/v1/probe", {}, kCloudGet, nullptr).isEmpty());
  EXPECT_TRUE(client.HasError());
  EXPECT_FALSE(client.DownloadToFile("user/v1/download-experiment", 42, Temp("x")));
  EXPECT_TRUE(client.HasError());
  EXPECT_TRUE(Service().Requests().empty());
}

// The first client is created before the others and used after they are gone, one of them on
// another thread. Ending a client must therefore not tear down libcurl state that the whole
// process shares.
TEST_F(Transport, OneClientOutlivingAnotherStillWorks) {
  Service().AddExperiment({.code = 42, .package = "PK"});
  CloudApiClient first(ClientSetup());
  for (int i = 0; i < 3; ++i) {
    CloudApiClient second(ClientSetup());
    EXPECT_TRUE(second.DownloadToFile("user/v1/download-experiment", 42, Temp("b")));
  }
  std::thread worker([&] {
    CloudApiClient onWorker(ClientSetup());
    EXPECT_TRUE(onWorker.DownloadToFile("user/v1/download-experiment", 42, Temp("w")));
  });
  worker.join();
  EXPECT_TRUE(first.DownloadToFile("user/v1/download-experiment", 42, Temp("a")));
}

// HTTPS with the test kit's CA verifies; a CA that did not sign the server's
// certificate, or the system store, does not.
class TransportOverTls : public testing::Test {
 protected:
  // The certificates and the service are made once for all the tests of the suite. The order
  // matters: the folder holds the certificates, and the service starts with them.
  static void SetUpTestSuite() {
    s_folder = std::make_unique<testkit::TempFolder>();
    s_certificates = testkit::MakeTestCertificates(s_folder->Sub("ca"));
    s_otherCa = testkit::MakeTestCertificates(s_folder->Sub("other"), "Some Other CA").caFile;
    s_service = std::make_unique<testkit::FakeCloudService>(testkit::FakeCloudOptions{.tls = s_certificates});
    s_service->AddExperiment({.code = 42, .package = "PACKAGE"});
  }
  static void TearDownTestSuite() {
    // The service goes before the folder, so that its certificate files exist for as long as it
    // runs.
    s_service.reset();
    s_folder.reset();
  }
  // Apart from the CA file, clients differ in nothing that affects the connection, so a different
  // outcome is due to the CA alone.
  CloudClientSetup Setup(const std::string& caFile) {
    CloudClientSetup setup;
    setup.settings.cloudBaseUrl = s_service->BaseUrl();
    setup.settings.cloudApiKey = s_service->ApiKey();
    setup.settings.tlsCaFile = caFile;
    setup.preferencesFolder = m_temp.Sub("prefs");
    setup.timeouts.lowSpeedWindow = std::chrono::seconds(5);
    return setup;
  }

  static inline std::unique_ptr<testkit::TempFolder> s_folder;
  static inline testkit::TestCertificates s_certificates;
  static inline std::string s_otherCa;
  static inline std::unique_ptr<testkit::FakeCloudService> s_service;
  // Unlike the static members, this folder is new for each test, so preferences and downloads do
  // not carry over.
  testkit::TempFolder m_temp;
};

TEST_F(TransportOverTls, TestCaVerifies) {
  // Without this check, a service that fell back to plain http would let the test pass with no
  // certificate verified.
  ASSERT_EQ(s_service->BaseUrl().rfind("https://127.0.0.1:", 0), 0u);
  CloudApiClient client(Setup(s_certificates.caFile));
  CloudExperimentRecord record;
  EXPECT_TRUE(client.GetExperimentDetails(42, record)) << client.GetErrorText();
  EXPECT_EQ(record.experimentId, 42);
  EXPECT_TRUE(client.DownloadToFile("user/v1/download-experiment", 42, m_temp.Sub("p.zip")));
  EXPECT_EQ(testkit::ReadFile(m_temp.Sub("p.zip")), "PACKAGE");
}

TEST_F(TransportOverTls, AnotherCaFails) {
  for (const std::string& ca : {s_otherCa, std::string()}) {
    CloudApiClient client(Setup(ca));
    CloudExperimentRecord record;
    EXPECT_FALSE(client.GetExperimentDetails(42, record)) << ca;
    EXPECT_TRUE(client.HasError()) << ca;
    // The API call and the download are checked separately, so that verification switched off in
    // only one of them is noticed.
    EXPECT_FALSE(client.DownloadToFile("user/v1/download-experiment", 42, m_temp.Sub("p.zip"))) << ca;
    EXPECT_TRUE(client.HasError()) << ca;
  }
}
