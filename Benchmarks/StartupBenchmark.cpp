// Start-up time of ambrix, from exec until its main window is mapped, against
// the smallest wxWidgets program that shows one frame, measured in the same
// run and given as a ratio. Target: at most 1.25. Beside them, the same frame
// shown after the splash screen that ambrix's start-up shows first (built from
// the application's splash code alone): what no change to the rest of the
// program can take away.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Kit/ProcessRunner.h"
#include "Kit/TempFolder.h"
#include "Kit/X11Windows.h"

using namespace std::chrono;

namespace {

constexpr double kTarget = 1.25;

double TimeToWindow(const std::string& program, const std::string& title) {
  testkit::TempFolder folder;
  testkit::Profile profile(folder.Path());
  testkit::ProcessOptions options;
  options.env = profile.Environment();
  // Watching starts before the program, so its window's map is never missed.
  testkit::MapWatcher watcher;
  const auto start = steady_clock::now();
  testkit::RunningProcess process(program, options);
  const auto mapped = watcher.WaitForMapped(title, seconds(60));
  if (mapped) testkit::RequestClose(watcher.MappedWindow());
  process.Wait(seconds(20));
  return mapped ? duration<double, std::milli>(*mapped - start).count() : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: startup-benchmark AMBRIX MINIMAL_FRAME SPLASH_FLOOR [RUNS]\n");
    return 2;
  }
  const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 15;
  // The first start of each fills the caches (files, fonts, the session's
  // accessibility bus); it is not counted.
  TimeToWindow(argv[2], "Minimal");
  TimeToWindow(argv[3], "Minimal");
  TimeToWindow(argv[1], "Ambrix");
  std::vector<double> ambrix, minimal, afterSplash;
  for (int i = 0; i < runs; ++i) {
    minimal.push_back(TimeToWindow(argv[2], "Minimal"));
    afterSplash.push_back(TimeToWindow(argv[3], "Minimal"));
    ambrix.push_back(TimeToWindow(argv[1], "Ambrix"));
  }
  const bool measured = std::min({*std::min_element(ambrix.begin(), ambrix.end()),
                                  *std::min_element(minimal.begin(), minimal.end()),
                                  *std::min_element(afterSplash.begin(), afterSplash.end())}) > 0;
  const double a = Median(ambrix), m = Median(minimal), f = Median(afterSplash), ratio = a / m;
  const bool met = measured && ratio <= kTarget;
  std::printf("start-up to first window, median of %d runs\n", runs);
  std::printf("  minimal wxWidgets frame:            %8.1f ms\n", m);
  std::printf("  the same after the start-up splash: %8.1f ms  (%.2f x the minimal frame)\n", f, f / m);
  std::printf("  ambrix:                             %8.1f ms  (%.2f x the frame after the splash)\n", a, a / f);
  std::printf("  ratio:                              %8.2f (target <= %.2f) %s\n", ratio, kTarget,
              met ? "met" : "NOT MET");
  return met ? 0 : 1;
}
