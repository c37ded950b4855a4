/*
 * Checks the change log dialog's texts, layout, closing and download button, using real clicks and
 * key presses. The fixture gives every test a new dialog, and the tests reach its controls by
 * window name. Where the dialog runs modally, a driver is set up before ShowModal blocks and acts
 * from inside its loop.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <memory>

#include "AppMain/VersionCheckChangeLogWindow.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"
#include "Kit/TempFolder.h"
#include "UserInterface/CustomizedButtonControls/ModalDriver.h"

using Quorvel::VersionCheckChangeLogWindow;

namespace {

// Gives null both when no window has the name and when it has another type, so one check covers
// both.
template <typename T>
T* Named(wxWindow* parent, const char* name) {
  return dynamic_cast<T*>(wxWindow::FindWindowByName(name, parent));
}

class ChangeLogWindow : public testing::Test {
 protected:
  void SetUp() override { dialog = new VersionCheckChangeLogWindow(nullptr, "https://www.quorvel.invalid"); }
  void TearDown() override {
    // The deletion is deferred, so events are pumped to finish it before the next test creates its
    // dialog.
    dialog->Destroy();
    testkit::PumpEvents();
  }
  VersionCheckChangeLogWindow* dialog = nullptr;
};

TEST_F(ChangeLogWindow, ShowsHeaderAndChangeLog) {
  auto* header = Named<wxStaticText>(dialog, "Changelog Header");
  auto* text = Named<wxTextCtrl>(dialog, "Changelog Text");
  ASSERT_TRUE(header && text);
  EXPECT_EQ(header->GetLabel(), "Changes in Quorvel");
  EXPECT_EQ(text->GetValue(), "Changes to Quorvel in the latest release.");
  EXPECT_FALSE(text->IsEditable());

  int textEvents = 0;
  // Bound before the text is replaced, so the count of 0 shows that setting the change log sends
  // no text event.
  text->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++textEvents; });
  dialog->SetVersionInHeader("6.6.0");
  dialog->SetChangeLogText("Faster start-up.\nFixed a crash.");
  EXPECT_EQ(header->GetLabel(), "Changes in Quorvel 6.6.0");
  EXPECT_EQ(text->GetValue(), "Faster start-up.\nFixed a crash.");
  EXPECT_EQ(textEvents, 0);
  // The OK button carries wxID_CANCEL, the id wxDialog looks for when Escape is pressed.
  EXPECT_EQ(dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL)), Named<wxButton>(dialog, "ok button"));
  // Creation by name works only if the class is registered with wxWidgets' run-time type
  // information and has a default constructor.
  std::unique_ptr<wxObject> byName(wxCreateDynamicObject("VersionCheckChangeLogWindow"));
  EXPECT_NE(dynamic_cast<VersionCheckChangeLogWindow*>(byName.get()), nullptr);
}

// Extra room goes to the change log alone; OK stays at the right edge.
TEST_F(ChangeLogWindow, ResizingGrowsOnlyTheChangeLog) {
  auto* text = Named<wxTextCtrl>(dialog, "Changelog Text");
  auto* download = Named<wxButton>(dialog, "Download Page Button");
  auto* ok = Named<wxButton>(dialog, "ok button");
  dialog->Show();
  testkit::PumpEvents();
  // Measured after showing and pumping events, so the first layout is already done.
  const wxSize textBefore = text->GetSize(), downloadBefore = download->GetSize(), okBefore = ok->GetSize();
  dialog->SetClientSize(dialog->GetClientSize() + wxSize(200, 150));
  dialog->Layout();
  testkit::PumpEvents();
  EXPECT_EQ(text->GetSize(), textBefore + wxSize(200, 150));
  EXPECT_EQ(download->GetSize(), downloadBefore);
  EXPECT_EQ(ok->GetSize(), okBefore);
  // GetRight is the last column inside the button. With a client width of 400 the last column is
  // 399, and a margin of 10 puts the button's edge at 389.
  EXPECT_EQ(ok->GetRect().GetRight(), dialog->GetClientSize().GetWidth() - 1 - 10);
}

// The OK button and Escape both end the dialog with 0.
TEST_F(ChangeLogWindow, OkAndEscapeEndWithZero) {
  {
    testkit::WhenModal<VersionCheckChangeLogWindow> user(
        [](VersionCheckChangeLogWindow* shown) { testkit::Click(Named<wxButton>(shown, "ok button")); });
    // The result is the dialog's own 0, not the wxID_CANCEL that wxWidgets would return by default
    // for this button.
    EXPECT_EQ(dialog->ShowModal(), 0);
    EXPECT_FALSE(user.TimedOut());
  }
  // Escape typed while the change log has the keyboard.
  testkit::WhenModal<VersionCheckChangeLogWindow> user([](VersionCheckChangeLogWindow* shown) {
    auto* text = Named<wxTextCtrl>(shown, "Changelog Text");
    testkit::Click(text);
    // Focus arrives through events, so the key is pressed only once the text control really has
    // it.
    ASSERT_TRUE(testkit::RunEventsUntil([&] { return wxWindow::FindFocus() == text; }));
    testkit::PressKey(WXK_ESCAPE);
  });
  EXPECT_EQ(dialog->ShowModal(), 0);
  EXPECT_FALSE(user.TimedOut());
}

// The download button opens the download page of the configured site in the browser.
TEST_F(ChangeLogWindow, DownloadButtonOpensTheDownloadPage) {
  testkit::TempFolder folder;
  // A script named like the desktop's URL opener, placed first in PATH, is run instead of a
  // browser and writes its first argument to a file.
  const std::string opener = folder.Sub("xdg-open");
  testkit::WriteFile(opener, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + folder.Sub("opened") + "\"\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // Copied into a string because setenv may invalidate the pointer getenv returns.
  const std::string previousPath = getenv("PATH");
  setenv("PATH", (folder.Path() + ":" + previousPath).c_str(), 1);

  dialog->Show();
  testkit::Click(Named<wxButton>(dialog, "Download Page Button"));
  const bool opened =
      testkit::RunEventsUntil([&] { return testkit::FileExists(folder.Sub("opened")); }, std::chrono::seconds(10));
  // Restored before the assertion, which leaves the test on failure and would otherwise pass the
  // changed PATH on to later tests.
  setenv("PATH", previousPath.c_str(), 1);
  ASSERT_TRUE(opened);
  EXPECT_EQ(testkit::ReadFile(folder.Sub("opened")), "https://www.quorvel.invalid/quorvel/download.htm");
}

}  // namespace
