/*
 * Checks the minimum size a TextOverImagePanel asks for against picture and text widths measured
 * at run time, so the expected numbers follow the artwork and the font. The fixture shows a frame
 * for each test, since a panel must really paint before its size means anything. Apart from the
 * starting size, the tests set a text, let pending events run and then read the size.
 */
#include "GuiViewClasses/MiscGui/TextOverImagePanel.h"

#include "HalvornImagesArtworkEtc.h"
#include "Kit/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

namespace {

using Art = Halvorn::HalvornImagesArtworkEtc;

class TextOverImagePanelTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "tabs", wxPoint(100, 100), wxSize(400, 200));
    frame->Show();
    testkit::PumpEvents();
  }
  // Destroy only queues a top-level window for deletion; running the events lets the frame and its
  // child panels go before the next test.
  void TearDown() override {
    frame->Destroy();
    testkit::PumpEvents();
  }
  TextOverImagePanel* Make(const wxString& kind) {
    auto* panel = new TextOverImagePanel(kind, frame, wxID_ANY, wxPoint(10, 10));
    testkit::PumpEvents();
    return panel;
  }
  // Measures with the panel's own font, so the result can be compared with its painted width.
  static int TextWidth(wxWindow* window, const wxString& text) {
    wxClientDC dc(window);
    return dc.GetTextExtent(text).x;
  }
  // Paints now and hands back the size the painting asked for.
  static wxSize PaintedSize(TextOverImagePanel* panel, const wxString& text) {
    panel->SetText(text);
    testkit::PumpEvents();
    return panel->GetMinSize();
  }

  wxFrame* frame = nullptr;
};

TEST_F(TextOverImagePanelTest, StartsTwoEndsAndAMiddleWide) {
  TextOverImagePanel* panel = Make("Children");
  const int lw = Art::GetIcon_AaGChildrenLeft().GetWidth(), mw = Art::GetIcon_AaGChildrenMid().GetWidth();
  EXPECT_EQ(panel->GetMinSize(), wxSize(2 * lw + mw, Art::GetIcon_AaGChildrenLeft().GetHeight()));
}

TEST_F(TextOverImagePanelTest, ZeroShowsOnlyTheZeroPicture) {
  TextOverImagePanel* panel = Make("Rules");
  EXPECT_EQ(PaintedSize(panel, "0"), Art::GetIcon_AaGRulesZero().GetSize());
}

TEST_F(TextOverImagePanelTest, MiddleStretchesOnlyForTextTwiceItsWidth) {
  TextOverImagePanel* panel = Make("Children");
  const int lw = Art::GetIcon_AaGChildrenLeft().GetWidth(), mw = Art::GetIcon_AaGChildrenMid().GetWidth(),
            rw = Art::GetIcon_AaGChildrenRight().GetWidth();
  EXPECT_EQ(PaintedSize(panel, "7").x, lw + mw + rw) << "a short text leaves the middle as it is";
  const wxString wide = "12 trials in this block";
  // Whole-number division: a text of 130 pixels over a middle of 50 gives 2, so the middle takes
  // 100 pixels plus 4.
  const int quotient = TextWidth(panel, wide) / mw;
  ASSERT_GT(quotient, 1);
  EXPECT_EQ(PaintedSize(panel, wide).x, lw + mw * quotient + 4 + rw);
}

TEST_F(TextOverImagePanelTest, UnknownKindPaintsItsTextWithoutPictures) {
  TextOverImagePanel* panel = Make("Elsewhere");
  const wxSize painted = PaintedSize(panel, "5 items");
  EXPECT_EQ(painted.x, TextWidth(panel, "5 items") + 2);
  // Without pictures "0" is no special case and is sized like other text.
  EXPECT_EQ(PaintedSize(panel, "0").x, TextWidth(panel, "0") + 2);
}

}  // namespace
