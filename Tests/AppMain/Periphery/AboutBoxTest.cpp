/*
 * Opens the about box through its launcher and reads back what a user would see, with a loopback
 * HTTP server standing in for the host the version check asks. A fixture test first sets the
 * server's answer or makes it stall, then calls ShowAndClose, which queues a driver function
 * before the modal call blocks. The driver finds the box, optionally waits for the check's text,
 * copies the labels into a Seen and clicks OK so that the blocked call can return. The last test
 * builds the popup directly, without a launcher, to look at its initial texts and artwork.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "AppMain/AboutQuorvelPopup.h"
#include "AppMain/QVAboutBoxLauncher.h"
#include "Kit/LogRecorder.h"
#include "Kit/GuiTestSupport.h"
#include "Kit/LoopbackHttpServer.h"
#include "Kit/RealInput.h"

using Quorvel::AboutQuorvelPopup;
using Quorvel::QVAboutBoxLauncher;

namespace {

// The comma expression runs setenv during static initialisation, so the variable is in place
// before the first test starts. The tests' expected "[OBTRUSIVE]" log lines carry the same word.
const bool kObtrusive = (setenv("HALVORN_OBTRUSIVE_DIAGNOSTIC_LOGGING", "1", 1), true);
const char* const kWebsite = "https://www.quorvel.invalid";

// Returns the box only while its modal loop runs. Null therefore doubles as the sign that the box
// has been closed.
AboutQuorvelPopup* OpenBox() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* box = dynamic_cast<AboutQuorvelPopup*>(window); box && box->IsModal()) return box;
  return nullptr;
}

// The id must belong to a wxStaticText inside the box, since neither the lookup nor the cast is
// checked.
wxString Label(wxWindow* box, int id) { return static_cast<wxStaticText*>(box->FindWindow(id))->GetLabel(); }

// Copies of the box's texts, taken while it is shown, so the checks can run after it has closed.
struct Seen {
  wxString version;
  wxString versionCheck;
  wxString caption;
  int id = 0;
};

// Opens the box and, while it is shown, waits for the version check's text
// (or gives up at once when waitForCheck is false), then presses OK.
Seen ShowAndClose(QVAboutBoxLauncher& launcher, bool waitForCheck) {
  Seen seen;
  // Must be queued before ShowAboutBox, which does not return until the box closes. The captures
  // by reference hold because this function's frame stays alive during that call.
  wxTheApp->CallAfter([&] {
    testkit::RunEventsUntil([] { return OpenBox() != nullptr; }, std::chrono::seconds(10));
    AboutQuorvelPopup* box = OpenBox();
    if (!box) return;
    // If the wait times out the label is read as it stands, and the caller's comparison fails on
    // the empty text.
    if (waitForCheck)
      testkit::RunEventsUntil([&] { return !box->GetVersionCheckLabel()->GetLabel().empty(); },
                              std::chrono::seconds(20));
    seen.version = box->GetVersionLabel()->GetLabel();
    // Long texts wrap; what is read is the text, line breaks aside.
    seen.versionCheck = box->GetVersionCheckLabel()->GetLabel();
    // Only the check's text is joined up; the version text keeps its line break, which the first
    // test expects after "6.5.1".
    seen.versionCheck.Replace("\n", " ");
    seen.caption = box->GetTitle();
    seen.id = box->GetId();
    testkit::Click(box->FindWindow(wxID_OK));
  });
  launcher.ShowAboutBox(nullptr);
  return seen;
}

class AboutBox : public testing::Test {
 protected:
  testkit::LoopbackHttpServer server;
  testkit::LogRecorder log;
};

TEST_F(AboutBox, ShowsTheBuildAndThatItIsTheMostRecentVersion) {
  // The reply holds a version, the separator and the change text. Here the version equals the
  // running build's 6.5.1, so no update is announced.
  server.Answer(200, "6.5.1||pro_file_separator||Nothing new.");
  QVAboutBoxLauncher launcher(server.Host(), kWebsite);
  const Seen seen = ShowAndClose(launcher, true);
  EXPECT_EQ(seen.id, 10008);
  EXPECT_EQ(seen.caption, "About Quorvel");
  EXPECT_EQ(seen.version, "Version 6.5.1\nApril 26, 2024 release (build 3ca4bc2c)");
  EXPECT_EQ(seen.versionCheck, "You are using the most recent version.");
  // One opening of the box makes exactly one request.
  EXPECT_EQ(server.Targets().size(), 1u);
  EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(AboutBox, ShowsANewerVersion) {
  server.Answer(200, "6.6.0||pro_file_separator||More.");
  QVAboutBoxLauncher launcher(server.Host(), kWebsite);
  EXPECT_EQ(ShowAndClose(launcher, true).versionCheck, "Version 6.6.0 is now available.");
}

// A reply without the separator points to the update page and logs only a diagnostic.
TEST_F(AboutBox, AnUnexpectedReplyPointsToTheUpdatePage) {
  server.Answer(200, "<html>moved</html>");
  QVAboutBoxLauncher launcher(server.Host(), kWebsite);
  EXPECT_EQ(ShowAndClose(launcher, true).versionCheck, "Visit https://www.quorvel.invalid/quorvel/update/ for news.");
  EXPECT_EQ(log.Texts(wxLOG_Error),
            (std::vector<std::string>{
                "[OBTRUSIVE] Web version-update file is missing expected flag content.",
                "[OBTRUSIVE] Version update routine produced neither a success message nor an error message."}));
}

// With the server unreachable the label shows the download's error message.
TEST_F(AboutBox, AnUnreachableServerShowsTheError) {
  // Finds a port with no listener: the zeroed address asks for port 0, so bind picks a free one,
  // and getsockname then reads which it was.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);  // nothing listens there now
  // The port is stored in network byte order, hence ntohs before it goes into the URL.
  QVAboutBoxLauncher launcher("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), kWebsite);
  const wxString shown = ShowAndClose(launcher, true).versionCheck;
  EXPECT_TRUE(shown.Contains("connect")) << shown;
}

// Closing the box before the check ends leaves nothing acting on it.
TEST_F(AboutBox, ClosingBeforeTheCheckEndsStopsIt) {
  // Stalling first keeps the check pending while the box is read and closed, so its label is still
  // empty.
  server.Stall();
  QVAboutBoxLauncher launcher(server.Host(), kWebsite);
  const Seen seen = ShowAndClose(launcher, false);
  EXPECT_TRUE(seen.versionCheck.empty());
  // The answer is released only after the box has gone, and the event pumping gives a late reply
  // time to do damage if the check were still running.
  server.Answer(200, "6.6.0||pro_file_separator||x");
  testkit::PumpEvents(std::chrono::milliseconds(300));
  EXPECT_EQ(OpenBox(), nullptr);

  // The launcher opens the box again with a new check.
  const Seen again = ShowAndClose(launcher, true);
  EXPECT_EQ(again.versionCheck, "Version 6.6.0 is now available.");
}

TEST(AboutQuorvelPopupTest, HeadingArtworkAndTexts) {
  // No launcher has filled in the labels, so the version still shows its placeholder and the
  // check's text is empty.
  auto* box = new AboutQuorvelPopup(nullptr);
  EXPECT_EQ(Label(box, AboutQuorvelPopup::ID_PRODUCT_NAME), "Quorvel");
  EXPECT_EQ(Label(box, AboutQuorvelPopup::ID_TAGLINE), "Stimulus Presentation Software");
  EXPECT_EQ(box->GetVersionLabel()->GetLabel(), "(looking up detailed version...)");
  EXPECT_TRUE(box->GetVersionCheckLabel()->GetLabel().empty());
  EXPECT_EQ(box->GetBackgroundColour(), wxColour(255, 255, 255));
  EXPECT_EQ(box->GetVersionCheckLabel()->GetForegroundColour(), wxColour(100, 100, 100));

  auto* name = static_cast<wxStaticText*>(box->FindWindow(AboutQuorvelPopup::ID_PRODUCT_NAME));
  EXPECT_EQ(name->GetForegroundColour(), wxColour(0, 33, 255));
  const int basePoints = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize();
  // The cast drops the fraction: a default font of 11 points gives 19.8, so 19 is expected.
  EXPECT_EQ(name->GetFont().GetPointSize(), static_cast<int>(basePoints * 1.8));

  wxStaticBitmap* artwork = nullptr;
  for (wxWindow* child : box->GetChildren())
    if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(child)) artwork = bitmap;
  ASSERT_NE(artwork, nullptr);
  EXPECT_TRUE(artwork->GetBitmap().IsOk());
  EXPECT_TRUE(AboutQuorvelPopup::GetBitmapResource("qv4_about.gif").IsOk());
  EXPECT_FALSE(box->HasFlag(wxCAPTION));
  // Destroy only schedules the deletion of a top-level window; pumping events lets it happen
  // within this test.
  box->Destroy();
  testkit::PumpEvents();
}

}  // namespace
