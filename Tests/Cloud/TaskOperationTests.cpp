// The wizard's requests against the fake cloud service.
#include "CloudServiceFixture.h"

#include "Cloud/CloudWizardState.h"
#include "Cloud/TaskCode.h"

#include <QJsonDocument>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using testkit::FakeFault;

class TaskOperations : public CloudServiceTest {};

TEST_F(TaskOperations, ExperimentDetailsFillTheRecord) {
  testkit::FakeExperiment e;
  e.code = 1234;
  e.name = "Stroop";
  e.expiryDate = "2031-05-06";
  Service().AddExperiment(e);
  CloudApiClient client(ClientSetup());
  CloudExperimentRecord record;
  record.researcherEmail = "kept";
  ASSERT_TRUE(client.GetExperimentDetails(1234, record));
  EXPECT_EQ(record.experimentId, 1234);
  EXPECT_EQ(record.taskCode, 60806361);
  EXPECT_EQ(record.name, "Stroop");
  EXPECT_EQ(record.expiryDate, "2031-05-06");
  EXPECT_FALSE(record.terminated);
  EXPECT_EQ(record.researcherEmail, "kept");
  const auto request = OnlyRequest();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/api/user/v1/get-experiment-details/1234");
  EXPECT_EQ(request.body, "");
}

// Numbers are read as JSON numbers; a refusal leaves the record as it was.
TEST_F(TaskOperations, ExperimentDetailsReadFieldsByTheirJsonType) {
  const struct {
    const char* reply;
    bool success;
    int id;
    bool terminated;
  } cases[] = {
      {R"({"success": true, "data": {"code": 9, "is_terminated": 1}})", true, 9, true},
      {R"({"success": true, "data": {"code": 9, "is_terminated": true}})", true, 9, false},
      {R"({"success": true, "data": {"code": "9", "is_terminated": 0}})", true, 0, false},
      {R"({"success": true, "data": {"code": 9, "is_terminated": 2}})", true, 9, false},
      {R"({"success": false, "data": {"code": 9, "is_terminated": 1}})", false, 5, false},
      {R"({"success": 1, "data": {"code": 9}})", false, 5, false},
      {"not json", false, 5, false},
  };
  for (const auto& c : cases) {
    Service().ClearFaults();
    Service().SetFault("user/v1/get-experiment-details", FakeFault{.mode = "reply", .status = 200, .body = c.reply});
    CloudApiClient client(ClientSetup());
    CloudExperimentRecord record;
    record.experimentId = 5;
    EXPECT_EQ(client.GetExperimentDetails(5, record), c.success) << c.reply;
    EXPECT_EQ(record.experimentId, c.id) << c.reply;
    EXPECT_EQ(record.terminated, c.terminated) << c.reply;
  }
}

TEST_F(TaskOperations, UnknownExperimentIsRefused) {
  CloudApiClient client(ClientSetup());
  CloudExperimentRecord record;
  EXPECT_FALSE(client.GetExperimentDetails(31337, record));
  EXPECT_FALSE(client.HasError());
}

TEST_F(TaskOperations, TaskFilesAreDownloadedIntoTheTaskFolder) {
  testkit::FakeExperiment e;
  e.code = 42;
  e.expInfo = "qv_ver=6.5.1\nr_email=r@uni.example\nmax_prtcpnt=3\nrun_once=1\n";
  e.rtInfo = "'group_id':'1'\n'group_id':'2'\n";
  Service().AddExperiment(e);
  CloudApiClient client(ClientSetup());
  ASSERT_TRUE(client.DownloadExpInfo(42));
  ASSERT_TRUE(client.DownloadRtInfo(42));
  const std::string folder = client.GetTaskFolder(42).utf8_string();
  EXPECT_EQ(folder, Temp("prefs/cloud/42"));
  EXPECT_EQ(testkit::ReadFile(folder + "/exp_info"), e.expInfo);
  EXPECT_EQ(testkit::ReadFile(folder + "/rt_info"), e.rtInfo);
  CloudExperimentRecord record;
  ASSERT_TRUE(client.ReadExpInfo(42, record));
  EXPECT_EQ(record.researcherEmail, "r@uni.example");
  EXPECT_EQ(record.participantLimit, 3);
  EXPECT_TRUE(record.runOnce);

  const auto requests = Service().Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/api/user/v1/download-info-file/42");
  EXPECT_EQ(requests[1].path, "/api/user/v1/download-rtinfo-file/42");
}

// The task files are bounded as the package is: a reply at the bound is the
// file, one byte more is a failed download however it arrives, and a
// redirect is never the file.
TEST_F(TaskOperations, TaskFilesPastTheirBoundOrRedirectedAreFailedDownloads) {
  const std::string expInfoHead = "qv_ver=6.5.1\n";
  const auto padded = [](const std::string& head, std::uint64_t size) {
    return head + std::string(size - head.size() - 1, 'x') + "\n";
  };
  struct Case {
    const char* what;
    std::string expInfo, rtInfo;
    FakeFault fault;
    bool expInfoOk, rtInfoOk;
  };
  const std::vector<Case> cases = {
      {"both at their bounds", padded(expInfoHead, kMaxExpInfoBytes), padded("", kMaxRtInfoBytes), {}, true, true},
      {"both a byte past", padded(expInfoHead, kMaxExpInfoBytes + 1), padded("", kMaxRtInfoBytes + 1), {}, false,
       false},
      {"a byte past, sent in pieces", padded(expInfoHead, kMaxExpInfoBytes + 1), "'group_id':'1'\n",
       FakeFault{.mode = "drip", .chunk = 16 << 10, .delay = 0.001}, false, true},
      {"redirected with the file as the body", "qv_ver=6.5.1\n", "'group_id':'1'\n",
       FakeFault{.mode = "redirect", .status = 302, .withReply = true}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Service().Reset();
    Service().AddExperiment({.code = 42, .expInfo = c.expInfo, .rtInfo = c.rtInfo});
    if (!c.fault.mode.empty()) {
      Service().SetFault("user/v1/download-info-file", c.fault);
      if (c.fault.mode == "redirect") Service().SetFault("user/v1/download-rtinfo-file", c.fault);
    }
    CloudApiClient client(ClientSetup());
    EXPECT_EQ(client.DownloadExpInfo(42), c.expInfoOk);
    EXPECT_EQ(client.HasError(), !c.expInfoOk);
    EXPECT_EQ(client.DownloadRtInfo(42), c.rtInfoOk);
    EXPECT_EQ(client.HasError(), !c.rtInfoOk);
  }
}

// A refused download is not a task file: the result is false and the record is untouched.
TEST_F(TaskOperations, RefusedExpInfoDownloadIsAFailure) {
  CloudApiClient client(ClientSetup());
  EXPECT_FALSE(client.DownloadExpInfo(404404));
  EXPECT_TRUE(client.HasError());
  CloudExperimentRecord record;
  EXPECT_FALSE(client.ReadExpInfo(404404, record));
}

TEST_F(TaskOperations, RtInfoEntriesAreItsLineFeeds) {
  const struct {
    const char* rtInfo;
    unsigned int count;
  } cases[] = {{"a\nb\nc\n", 3}, {"a\nb\nc", 2}, {"", 0}, {"\n", 1}, {"'group_id':'1''group_id':'2'\n", 1}};
  int code = 500;
  for (const auto& c : cases) {
    testkit::FakeExperiment e;
    e.code = ++code;
    e.rtInfo = c.rtInfo;
    Service().AddExperiment(e);
    CloudApiClient client(ClientSetup());
    EXPECT_EQ(client.CountRtInfoEntries(code), c.count) << c.rtInfo;
  }
  CloudApiClient client(ClientSetup());
  EXPECT_EQ(client.CountRtInfoEntries(999999), 0u);
}

TEST_F(TaskOperations, PackageLiesBesideTheTaskFolder) {
  testkit::FakeExperiment e;
  e.code = 42;
  e.package = std::string("PK\x03\x04 zipped bytes \0\xff", 20);
  Service().AddExperiment(e);
  CloudApiClient client(ClientSetup());
  TransferProgress progress;
  wxString path = "stale";
  const wxString result = client.DownloadPackageWithProgress(42, &progress, path);
  EXPECT_EQ(path.utf8_string(), Temp("prefs/cloud/42.zip"));
  EXPECT_EQ(result, path);
  EXPECT_EQ(testkit::ReadFile(path.utf8_string()), e.package);
  EXPECT_EQ(progress.percent.load(), 100);
  EXPECT_EQ(OnlyRequest().path, "/api/user/v1/download-experiment/42");

  EXPECT_EQ(client.DownloadPackage(42).utf8_string(), Temp("prefs/cloud/42.zip"));
  EXPECT_EQ(client.DownloadPackageTo(42, Temp("elsewhere.zip")).utf8_string(), Temp("elsewhere.zip"));
  EXPECT_EQ(testkit::ReadFile(Temp("elsewhere.zip")), e.package);
}

// Only a finished download publishes a path: a failure or a cancel leaves it empty.
TEST_F(TaskOperations, FailedOrCancelledPackageDownloadLeavesNoPath) {
  testkit::FakeExperiment e;
  e.code = 42;
  e.package = std::string(4000, 'z');
  Service().AddExperiment(e);
  CloudApiClient client(ClientSetup());

  Service().SetFault("user/v1/download-experiment", FakeFault{.mode = "reply", .status = 500, .body = "{}"});
  TransferProgress progress;
  wxString path = "stale";
  EXPECT_TRUE(client.DownloadPackageWithProgress(42, &progress, path).empty());
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(client.DownloadPackage(42).empty());
  EXPECT_TRUE(client.DownloadPackageTo(42, Temp("x.zip")).empty());
  Service().ClearFaults();

  TransferProgress cancelled;
  cancelled.cancel = true;
  EXPECT_TRUE(client.DownloadPackageWithProgress(42, &cancelled, path).empty());
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(client.HasError());
}

// What a download's completion was told, and where.
struct DownloadEnd {
  std::mutex mutex;
  std::condition_variable told;
  int calls = 0;
  bool offTheCallingThread = false;
  PackageDownload::Status status = PackageDownload::Status::Running;
  wxString packagePath;

  PackageDownloader::Finished Callback() {
    const std::thread::id caller = std::this_thread::get_id();
    return [this, caller](const std::shared_ptr<PackageDownload>& download) {
      std::lock_guard<std::mutex> lock(mutex);
      ++calls;
      offTheCallingThread = std::this_thread::get_id() != caller;
      status = download->GetStatus();
      packagePath = download->GetPackagePath();
      told.notify_all();
    };
  }
  bool Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    return told.wait_for(lock, std::chrono::seconds(20), [this] { return calls > 0; });
  }
};

// The download tells its completion once, from its own thread, with its end
// already settled: a package, a failure, or a cancel that publishes nothing.
TEST_F(TaskOperations, ADownloadTellsItsCompletionOnceItHasEnded) {
  testkit::FakeExperiment e;
  e.code = 42;
  e.package = std::string(4000, 'z');
  Service().AddExperiment(e);
  PackageDownloader downloader;
  {
    DownloadEnd end;
    ASSERT_TRUE(downloader.Start(ClientSetup(), 42, end.Callback()));
    ASSERT_TRUE(end.Wait());
    downloader.CancelAndWaitForAll();
    EXPECT_EQ(end.calls, 1);
    EXPECT_TRUE(end.offTheCallingThread);
    EXPECT_EQ(end.status, PackageDownload::Status::Succeeded);
    EXPECT_EQ(end.packagePath.utf8_string(), Temp("prefs/cloud/42.zip"));
  }
  {
    Service().SetFault("user/v1/download-experiment", FakeFault{.mode = "reply", .status = 500, .body = "{}"});
    DownloadEnd end;
    ASSERT_TRUE(downloader.Start(ClientSetup(), 42, end.Callback()));
    ASSERT_TRUE(end.Wait());
    EXPECT_EQ(end.status, PackageDownload::Status::Failed);
    EXPECT_TRUE(end.packagePath.empty());
  }
  {
    Service().SetFault("user/v1/download-experiment", FakeFault{.mode = "stall", .seconds = 30, .afterBytes = 1});
    DownloadEnd end;
    const auto download = downloader.Start(ClientSetup(), 42, end.Callback());
    ASSERT_TRUE(download);
    download->Cancel();
    ASSERT_TRUE(end.Wait());
    EXPECT_EQ(end.status, PackageDownload::Status::Failed);
    EXPECT_TRUE(end.packagePath.empty());
  }
  downloader.CancelAndWaitForAll();
}

TEST_F(TaskOperations, RunIsRecordedInRtInfo) {
  testkit::FakeExperiment e;
  e.code = 42;
  e.rtInfo = "'group_id':'1'\n";
  Service().AddExperiment(e);
  CloudApiClient client(ClientSetup());
  EXPECT_TRUE(client.UpdateRtInfo(42, "'group_id':'3'"));
  const auto request = OnlyRequest();
  EXPECT_EQ(request.method, "PUT");
  EXPECT_EQ(request.path, "/api/user/v1/update-rtinfo-file/42");
  EXPECT_EQ(request.body, R"({"content": "'group_id':'3'"})");
  EXPECT_EQ(Service().RtInfo(42), "'group_id':'1'\n'group_id':'3'\n");

  Service().SetFault("user/v1/update-rtinfo-file", FakeFault{.mode = "refuse"});
  EXPECT_FALSE(client.UpdateRtInfo(42, "'group_id':'3'"));
}

TEST_F(TaskOperations, ResultIsUploadedAsAMultipartForm) {
  testkit::FakeExperiment e;
  e.code = 42;
  Service().AddExperiment(e);
  const std::string data = "Subject\tTrial\tRT\n1\t1\t512\n\xc3\xa9\x00\xff";
  testkit::WriteFile(Temp("task/Task Data.txt"), data);
  CloudApiClient client(ClientSetup());
  ASSERT_TRUE(client.UploadResult("42", Temp("task/Task Data.txt")));
  const auto request = OnlyRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/api/user/v1/upload-result");
  ASSERT_EQ(request.parts.size(), 2u);
  EXPECT_EQ(request.parts[0].name, "experiment_code");
  EXPECT_EQ(request.parts[0].data, "42");
  EXPECT_EQ(request.parts[1].name, "result_file");
  const auto results = Service().Results(42);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].filename, "Task Data.txt");
  EXPECT_EQ(results[0].data, data);
}

TEST_F(TaskOperations, UploadFailuresReadAsFalse) {
  testkit::FakeExperiment e;
  e.code = 42;
  Service().AddExperiment(e);
  testkit::WriteFile(Temp("Task Data.txt"), "data");
  const FakeFault faults[] = {{.mode = "refuse"},
                              {.mode = "drop"},
                              {.mode = "reply", .status = 500, .body = "Server Error"},
                              {.mode = "reply", .status = 200, .body = R"({"success": "true"})"}};
  for (const FakeFault& fault : faults) {
    Service().ClearFaults();
    Service().SetFault("user/v1/upload-result", fault);
    CloudApiClient client(ClientSetup());
    EXPECT_FALSE(client.UploadResult("42", Temp("Task Data.txt"))) << fault.mode;
  }
  Service().ClearFaults();
  CloudApiClient client(ClientSetup());
  EXPECT_FALSE(client.UploadResult("42", Temp("missing data file.txt")));
  EXPECT_TRUE(client.HasError());
}
