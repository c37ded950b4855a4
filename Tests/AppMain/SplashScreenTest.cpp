#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "AppMain/SplashScreen.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"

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
