#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "AppMain/SplashScreen.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"
#include "Kit/X11Windows.h"

#include <chrono>
#include <thread>
#include <vector>

using Quorvel::CreateSplashScreen;

namespace {
// The band at the picture's foot, as an image.
wxImage Band(Quorvel::QVSplashScreen& splash) {
  const wxBitmap shown = splash.GetSplashWindow()->GetBitmap();
  return shown.ConvertToImage().GetSubImage(wxRect(0, shown.GetHeight() - 35, shown.GetWidth(), 35));
}
}  // namespace

// The picture beside the executable is found and shown with the first text.
TEST(SplashScreen, ShowsThePictureWithProgressTexts) {
  auto owner = CreateSplashScreen(true, "Loading preferences...");
  ASSERT_NE(owner->GetWindow(), nullptr);
  Quorvel::QVSplashScreen& splash = *owner->GetWindow();
  EXPECT_TRUE(splash.IsShown());
  const wxImage first = Band(splash);

  // A second text of the same height replaces the first: drawing the first
  // again gives back the same band.
  splash.ShowProgressMessage("Loading plug-in: Keyboard...");
  const wxImage second = Band(splash);
  EXPECT_NE(std::string(reinterpret_cast<char*>(first.GetData()), first.GetWidth() * first.GetHeight() * 3),
            std::string(reinterpret_cast<char*>(second.GetData()), second.GetWidth() * second.GetHeight() * 3));
  splash.ShowProgressMessage("Loading preferences...");
  const wxImage again = Band(splash);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(first.GetData()), first.GetWidth() * first.GetHeight() * 3),
            std::string(reinterpret_cast<char*>(again.GetData()), again.GetWidth() * again.GetHeight() * 3));
}

namespace {
// Whether the screen shows the band of the picture as the splash holds it,
// within a second and without a turn of the event loop: start-up gives it
// none between its texts.
bool BandReachesTheScreen(Quorvel::QVSplashScreen& splash) {
  wxWindow* picture = splash.GetSplashWindow();
  const wxImage band = Band(splash);
  const wxPoint origin = picture->ClientToScreen(wxPoint(0, 0));
  const testkit::ScreenRect rect{origin.x, origin.y + picture->GetClientSize().y - 35, band.GetWidth(), 35};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  for (;;) {
    const std::vector<unsigned long> shown = testkit::ScreenPixels(rect);
    bool same = shown.size() == static_cast<size_t>(band.GetWidth()) * 35;
    for (size_t i = 0; same && i < shown.size(); ++i) {
      const unsigned char* rgb = band.GetData() + 3 * i;
      const unsigned long at = shown[i];
      same = std::abs(int((at >> 16) & 0xFF) - rgb[0]) <= 2 && std::abs(int((at >> 8) & 0xFF) - rgb[1]) <= 2 &&
             std::abs(int(at & 0xFF) - rgb[2]) <= 2;
    }
    if (same) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
}  // namespace

// Start-up's texts, each read back from the screen (the X server) as soon as
// it was given: the first one with the window's first showing, each plug-in's
// while the next is loading.
TEST(SplashScreen, EachTextReachesTheScreenWhenItIsGiven) {
  auto owner = CreateSplashScreen(true, "Loading preferences...");
  ASSERT_NE(owner->GetWindow(), nullptr);
  Quorvel::QVSplashScreen& splash = *owner->GetWindow();
  EXPECT_TRUE(BandReachesTheScreen(splash)) << "Loading preferences...";
  for (const char* text : {"Loading plug-in: Picture...", "Loading plug-in: Audio...", "Loading plug-in: Keyboard...",
                           "Loading plug-in: Mouse and On-Screen Regions...", "Loading user-interface elements..."}) {
    splash.ShowProgressMessage(text);
    EXPECT_TRUE(BandReachesTheScreen(splash)) << text;
  }
}

// Clicks and key presses do not close it; only its owner does.
TEST(SplashScreen, StaysUntilReleased) {
  auto owner = CreateSplashScreen(true, "Loading preferences...");
  ASSERT_NE(owner->GetWindow(), nullptr);
  testkit::PumpEvents(std::chrono::milliseconds(100));
  testkit::Click(owner->GetWindow());
  testkit::PressKey('x');
  testkit::PumpEvents(std::chrono::milliseconds(200));
  EXPECT_TRUE(owner->GetWindow()->IsShown());
}

TEST(SplashScreen, NoWindowWhenNotWanted) {
  EXPECT_EQ(CreateSplashScreen(false, "x")->GetWindow(), nullptr);
  EXPECT_EQ(CreateSplashScreen(false, "x")->GetProgressDisplay(), nullptr);
}
