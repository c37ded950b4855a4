// Start-up time of ambrix, from exec until its main window is on screen,
// against the smallest wxWidgets program that shows one frame, measured in
// the same run and given as a ratio. Target: at most 2.0.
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

double TimeToWindow(const std::string& program, const std::string& title) {
  testkit::TempFolder folder;
  testkit::Profile profile(folder.Path());
  testkit::ProcessOptions options;
  options.env = profile.Environment();
  options.env["HALVORN_QUORVEL_DISABLE_VERSION_UPDATE_CHECKING"] = "1";
  const auto start = steady_clock::now();
  testkit::RunningProcess process(program, options);
  const unsigned long window = testkit::WaitForWindow(title, seconds(60));
  const double ms = duration<double, std::milli>(steady_clock::now() - start).count();
  if (window) testkit::RequestClose(window);
  process.Wait(seconds(20));
  return window ? ms : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup-benchmark AMBRIX MINIMAL_FRAME [RUNS]\n");
    return 2;
  }
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
  std::vector<double> ambrix, minimal;
  for (int i = 0; i < runs; ++i) {
    minimal.push_back(TimeToWindow(argv[2], "Minimal"));
    ambrix.push_back(TimeToWindow(argv[1], "Ambrix"));
  }
  const double a = Median(ambrix), m = Median(minimal);
  std::printf("start-up to first window, median of %d runs\n", runs);
  std::printf("  minimal wxWidgets frame: %8.1f ms\n", m);
  std::printf("  ambrix:                  %8.1f ms\n", a);
  std::printf("  ratio:                   %8.2f (target <= 2.00) %s\n", a / m, a / m <= 2.0 ? "met" : "NOT MET");
  return a > 0 && m > 0 ? 0 : 1;
}
