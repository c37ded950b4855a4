// Unpacking a task package of 200 MiB in 2,000 files into a task folder,
// against Debian's unzip on the same file, in the same run, given as a ratio
// (unzip's time over ours). Target: at least 3.0.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <wx/init.h>
#include <wx/log.h>

#include "Cloud/TaskPackageUnpacker.h"
#include "GuiViewClasses/MiscGui/ZipBuilder.h"
#include "Kit/TempFolder.h"

using namespace std::chrono;
namespace fs = std::filesystem;

namespace {

// The count includes the one small Study.qv6, so main adds 1,999 media files of 201 * 1024 * 1024
// / 2000 = 105,381 bytes each.
constexpr int kFiles = 2000;
constexpr double kTarget = 3.0;
// Sized so that the package itself is about 200 MiB.
constexpr std::size_t kFileSize = 201u * 1024 * 1024 / kFiles;

// Mostly media-like data that barely compresses, with some text.
std::string MakeContent(std::mt19937& random, std::size_t size) {
  static const char words[][8] = {"stim", "trial", "block", "event", "resp", "rt", "onset", "cue"};
  std::string text;
  text.reserve(size);
  while (text.size() < size) {
    // Seven draws in eight add 32 random bytes, the eighth a word and a space.
    if (random() % 8 != 0) {
      for (int i = 0; i < 32; ++i) text += static_cast<char>(random());
    } else {
      text += words[random() % 8];
      text += ' ';
    }
  }
  // The last piece can overrun the size by up to 31 bytes, so the text is cut back to it.
  text.resize(size);
  return text;
}

// Gives the wall-clock seconds of one run, or -1 when it reports failure; no real duration is
// negative, so main tests for less than zero.
double Seconds(const std::function<bool()>& run) {
  const auto start = steady_clock::now();
  if (!run()) return -1;
  return duration<double>(steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  wxInitializer wx;
  wxLog::SetLogLevel(wxLOG_Warning);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  testkit::TempFolder folder;
  const std::string package = folder.Sub("package.zip");
  {
    // A fixed seed gives the same contents at every start, which keeps results comparable.
    std::mt19937 random(7);
    testkit::ZipBuilder zip;
    zip.AddFile("Study/Study.qv6", MakeContent(random, 4096));
    // Starts at 1 because Study.qv6 is the first of the files; the remainder by 20 spreads the
    // rest over 20 folders.
    for (int i = 1; i < kFiles; ++i)
      zip.AddFile("Study/media/" + std::to_string(i % 20) + "/file" + std::to_string(i) + ".dat",
                  MakeContent(random, kFileSize));
    zip.Write(package);
  }
  std::printf("package: %.1f MiB, %d files\n", fs::file_size(package) / 1048576.0, kFiles);

  // The best time of each side counts, so both start far above any real measurement.
  double ours = 1e9, unzip = 1e9;
  for (int i = 0; i < runs; ++i) {
    // Each round unpacks into new folders and removes them afterwards, so neither side meets files
    // of an earlier round.
    const std::string a = folder.Sub("ours" + std::to_string(i)), b = folder.Sub("unzip" + std::to_string(i));
    fs::create_directories(a);
    fs::create_directories(b);
    const double tOurs = Seconds([&] { return ExtractZip(package, a); });
    const double tUnzip =
        Seconds([&] { return std::system(("unzip -qq -o '" + package + "' -d '" + b + "'").c_str()) == 0; });
    if (tOurs < 0 || tUnzip < 0) {
      std::fprintf(stderr, "unpacking failed\n");
      return 1;
    }
    ours = std::min(ours, tOurs);
    unzip = std::min(unzip, tUnzip);
    fs::remove_all(a);
    fs::remove_all(b);
  }
  // Above 1 means ours is faster: 1.5 s for unzip against 0.5 s gives 3.0, which just meets the
  // target.
  const double ratio = unzip / ours;
  const bool met = ratio >= kTarget;
  std::printf("unpack: ours %.3f s, unzip %.3f s (best of %d), ratio %.2f (target >= %.1f) %s\n", ours, unzip, runs,
              ratio, kTarget, met ? "met" : "NOT MET");
  return met ? 0 : 1;
}
