// Uploading a 50 MiB data file to the fake cloud service through the
// program's client, against curl -F to the same endpoint, in the same run,
// given as a ratio (ours over curl's). Target: at most 1.0.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <wx/init.h>

#include "Cloud/CloudApiClient.h"
#include "Kit/FakeCloudService.h"
#include "Kit/TempFolder.h"

using namespace std::chrono;

namespace {

constexpr double kTarget = 1.0;

double Seconds(const std::function<bool()>& run) {
  const auto start = steady_clock::now();
  if (!run()) return -1;
  return duration<double>(steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  wxInitializer wx;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  testkit::TempFolder folder;
  const std::string dataFile = folder.Sub("Task Data.txt");
  {
    std::mt19937 random(3);
    std::string data;
    data.reserve(50u << 20);
    while (data.size() < (50u << 20)) data += "Ada\t1\tMain Group\t1\tB1\t1\tT1\t" + std::to_string(random()) + "\tE1\t\t\ttime limit\n";
    data.resize(50u << 20);
    testkit::WriteFile(dataFile, data);
  }
  testkit::FakeCloudService service;
  CloudClientSetup setup;
  setup.settings.cloudBaseUrl = service.BaseUrl();
  setup.settings.cloudApiKey = service.ApiKey();
  setup.preferencesFolder = folder.Sub("prefs");
  CloudApiClient client(setup);
  const std::string curl = "curl -s -o /dev/null -f -H 'accept: application/json' -H 'X-Authorization: " +
                           service.ApiKey() + "' -F experiment_code=42 -F 'result_file=@" + dataFile + "' '" +
                           service.BaseUrl() + "user/v1/upload-result'";

  std::vector<double> ours, theirs;
  for (int i = 0; i < runs; ++i) {
    service.Reset();
    testkit::FakeExperiment task;
    task.code = 42;
    service.AddExperiment(task);
    // Each goes first in turn, so that neither always meets the service just
    // after its reset (the first upload after it measured up to a fifth slower).
    const auto upload = [&] { ours.push_back(Seconds([&] { return client.UploadResult("42", dataFile); })); };
    const auto curlUpload = [&] { theirs.push_back(Seconds([&] { return std::system(curl.c_str()) == 0; })); };
    if (i % 2 == 0) {
      upload();
      curlUpload();
    } else {
      curlUpload();
      upload();
    }
    if (ours.back() < 0 || theirs.back() < 0) {
      std::fprintf(stderr, "an upload failed\n");
      return 1;
    }
  }
  const double ratio = Median(ours) / Median(theirs);
  const bool met = ratio <= kTarget;
  std::printf("upload of 50 MiB: ours %.3f s, curl -F %.3f s (medians of %d), ratio %.2f (target <= %.1f) %s\n",
              Median(ours), Median(theirs), runs, ratio, kTarget, met ? "met" : "NOT MET");
  return met ? 0 : 1;
}
