/*
 * Opens window-modal alerts over a real frame and checks the answers, the button row and the text
 * layout. Each test goes through the fixture's Show, which hands a callback to a driver; the
 * callback reads the alert while it is up and then closes it with a click or a key. The answer
 * comes back by another way than Show's return value: the frame's close handler appends it to
 * answers and the alert's id to closedIds. Values read from the alert's windows are copied into
 * locals and compared after Show returns.
 */
#include "UserInterface/CustomizedButtonControls/wxAlert.h"

#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"
#include "UserInterface/CustomizedButtonControls/ModalDriver.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <functional>

namespace {

using testkit::Click;
using testkit::WhenModal;

// Differs from every button position and from wxID_CANCEL, so an id that turned up in place of an
// answer, or the reverse, would be noticed.
const int kAlertId = 24601;

class AlertTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(50, 50), wxSize(600, 400));
    // Id and return code are stored in step, so the same index in both vectors belongs to the same
    // alert.
    frame->Bind(wxEVT_WINDOW_MODAL_DIALOG_CLOSED, [this](wxWindowModalDialogEvent& event) {
      closedIds.push_back(event.GetId());
      answers.push_back(event.GetReturnCode());
    });
    frame->Show();
    testkit::PumpEvents();
  }
  void TearDown() override {
    // Destroy only queues a top-level window for deletion; pumping events lets that happen before
    // the next test opens its own frame.
    frame->Destroy();
    testkit::PumpEvents();
  }

  // Shows the alert and runs `inspect` on it while it is up.
  int Show(const wxArrayString& labels, int defaultButton, std::function<void(wxAlert*)> inspect,
           const wxString& message = "Clear the list?", const wxString& detail = "The items will be replaced.") {
    // Has to exist before the alert is launched, so that it is already waiting when the dialog
    // appears.
    WhenModal<wxAlert> driver(std::move(inspect));
    const int result =
        ShowWindowModalAlert(frame, kAlertId, message, detail, "Question", defaultButton, labels, "wxART_HELP");
    // Without this check a callback that never ran would leave the caller's locals at their
    // starting values, and the later failures would point at the wrong cause.
    EXPECT_TRUE(driver.Acted());
    return result;
  }

  static wxArrayString Labels(std::initializer_list<const char*> labels) {
    wxArrayString array;
    for (const char* label : labels) array.Add(label);
    return array;
  }

  wxFrame* frame = nullptr;
  std::vector<int> closedIds;
  std::vector<int> answers;
};

TEST_F(AlertTest, PressedButtonPositionReachesTheParentUnderTheAlertsId) {
  for (int pressed : {0, 1}) {
    // Both vectors grow with each close, so they are emptied for the size check to count this
    // round alone.
    closedIds.clear();
    answers.clear();
    // The window id of a button is its position in the row, so FindWindow(0) is "No" and
    // FindWindow(1) is "Yes".
    const int result = Show(Labels({"No", "Yes"}), 1, [&](wxAlert* alert) { Click(alert->FindWindow(pressed)); });
    EXPECT_EQ(result, wxID_CANCEL) << "the launcher never carries the answer";
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(closedIds[0], kAlertId);
    EXPECT_EQ(answers[0], pressed);
  }
}

TEST_F(AlertTest, TwoButtonsSitAtTheRightWithTheDefaultOne) {
  wxString first, second;
  size_t rowItems = 0;
  int rightGap = -1;
  bool yesIsDefault = false;
  Show(Labels({"No", "Yes"}), 1, [&](wxAlert* alert) {
    auto* no = dynamic_cast<wxButton*>(alert->FindWindow(0));
    auto* yes = dynamic_cast<wxButton*>(alert->FindWindow(1));
    first = no->GetLabel();
    second = yes->GetLabel();
    rowItems = no->GetContainingSizer()->GetItemCount();
    // The sizer's position and the button's rectangle are both in the alert's client coordinates,
    // which is why their right edges can be subtracted directly.
    const wxRect row(no->GetContainingSizer()->GetPosition(), no->GetContainingSizer()->GetSize());
    rightGap = row.GetRight() - yes->GetRect().GetRight();
    yesIsDefault = alert->GetDefaultItem() == yes;
    Click(no);
  });
  EXPECT_EQ(first, "No");
  EXPECT_EQ(second, "Yes");
  EXPECT_EQ(rowItems, 3u) << "a leading flexible spacer, then the two buttons";
  EXPECT_LE(rightGap, 5) << "buttons pushed to the right edge";
  EXPECT_TRUE(yesIsDefault);
}

TEST_F(AlertTest, LeadingGapTakesThePlaceOfTheExtraSpacer) {
  size_t rowItems = 0;
  wxString label;
  // The blank label makes a gap and uses up no position, so "OK" is button 0 although it is second
  // in the list.
  Show(Labels({"", "OK"}), 0, [&](wxAlert* alert) {
    auto* ok = dynamic_cast<wxButton*>(alert->FindWindow(0));
    label = ok->GetLabel();
    rowItems = ok->GetContainingSizer()->GetItemCount();
    Click(ok);
  });
  EXPECT_EQ(label, "OK");
  // The gap and the button; a row without a gap of its own has one more item than it has buttons.
  EXPECT_EQ(rowItems, 2u);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], 0) << "the OK after the gap is button 0";
}

TEST_F(AlertTest, NoMoreThanFourButtons) {
  int buttons = 0;
  // Six labels have text but four buttons are expected. The blank one takes no number, so the
  // positions run from 0 to 3 and the click goes to the last button.
  Show(Labels({"A", "B", "", "C", "D", "E", "F"}), 0, [&](wxAlert* alert) {
    for (wxWindow* child : alert->GetChildren()) buttons += dynamic_cast<wxButton*>(child) != nullptr;
    Click(alert->FindWindow(3));
  });
  EXPECT_EQ(buttons, 4);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], 3);
}

TEST_F(AlertTest, EscapeAnswersSomethingNoButtonCanAnswer) {
  Show(Labels({"No", "Yes"}), 1, [&](wxAlert* alert) {
    alert->Raise();
    // Focus is put on "Yes" so that Escape is tried with a button focused that could have answered
    // 1.
    alert->FindWindow(1)->SetFocus();
    // With no window manager the keyboard follows the pointer.
    wxUIActionSimulator().MouseMove(alert->GetScreenRect().GetPosition() + alert->GetSize() / 2);
    testkit::PressKey(WXK_ESCAPE);
  });
  ASSERT_EQ(answers.size(), 1u);
  // Button positions stay between 0 and 3, so the parent can tell this value from a pressed
  // button.
  EXPECT_EQ(answers[0], wxID_CANCEL);
}

TEST_F(AlertTest, MessageIsBoldAndBothTextsWrapAt400Pixels) {
  const wxString longText =
      "This sentence is deliberately long so that it cannot fit on a single line of four hundred pixels and has "
      "to be wrapped onto several lines by the alert.";
  wxFont messageFont;
  int messageWidth = 0, detailWidth = 0, detailHeight = 0, lineHeight = 0;
  Show(
      Labels({"OK"}), 0,
      [&](wxAlert* alert) {
        // Children are listed in the order of their creation, so index 0 is the message and index
        // 1 the detail; at() throws if either is absent.
        std::vector<wxStaticText*> texts;
        for (wxWindow* child : alert->GetChildren())
          if (auto* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(text);
        messageFont = texts.at(0)->GetFont();
        messageWidth = texts.at(0)->GetSize().x;
        detailWidth = texts.at(1)->GetSize().x;
        detailHeight = texts.at(1)->GetSize().y;
        lineHeight = texts.at(1)->GetCharHeight();
        Click(alert->FindWindow(0));
      },
      longText, longText);
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  EXPECT_EQ(messageFont.GetWeight(), wxFONTWEIGHT_BOLD);
  // The cast cuts off the fraction: a 10 point system font gives 11, a 9 point one gives 9.9 and
  // so 9.
  EXPECT_EQ(messageFont.GetPointSize(), static_cast<int>(gui.GetPointSize() * 1.1));
  EXPECT_LE(messageWidth, 400);
  EXPECT_LE(detailWidth, 400);
  // The width limit alone would also hold for a clipped single line; the height shows that the
  // text really went onto further lines.
  EXPECT_GT(detailHeight, lineHeight * 2);
}

}  // namespace
