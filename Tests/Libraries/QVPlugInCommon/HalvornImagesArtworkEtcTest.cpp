/*
 * Checks the shared picture getters: pictures draw without logging an error, repeated calls return
 * the same object, tab pieces have matching heights and toolbar icons are found by file name.
 * Getters are static, so no test needs set-up. Where two pictures must look different, SamePixels
 * compares their contents.
 */
#include "HalvornImagesArtworkEtc.h"

#include <gtest/gtest.h>

#include "Kit/LogRecorder.h"
#include <wx/image.h>
#include <wx/log.h>

#include <cstring>

namespace {

using Art = Halvorn::HalvornImagesArtworkEtc;

// The size check comes first, so memcmp cannot read past the smaller picture. Three bytes per
// pixel cover RGB only: pictures that differ just in alpha count as the same.
bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
  const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
  return ia.GetSize() == ib.GetSize() &&
         std::memcmp(ia.GetData(), ib.GetData(), static_cast<size_t>(ia.GetWidth()) * ia.GetHeight() * 3) == 0;
}

TEST(HalvornImagesArtworkEtc, EveryPictureDrawsAtItsSize) {
  testkit::LogRecorder log;
  EXPECT_TRUE(Art::TestAllImages());
  EXPECT_EQ(log.Count(wxLOG_Error), 0u);
}

TEST(HalvornImagesArtworkEtc, GettersHandOutOnePictureForTheWholeRun) {
  // Equal addresses prove one shared object, which equal pixels could not.
  EXPECT_EQ(&Art::GetIcon_AaGTagsOn(), &Art::GetIcon_AaGTagsOn());
  EXPECT_FALSE(SamePixels(Art::GetIcon_AaGTagsOn(), Art::GetIcon_AaGTagsOff())) << "on and off look different";
}

TEST(HalvornImagesArtworkEtc, AtAGlanceTabPiecesFitTogether) {
  EXPECT_EQ(Art::GetIcon_AaGChildrenLeft().GetHeight(), Art::GetIcon_AaGChildrenMid().GetHeight());
  EXPECT_EQ(Art::GetIcon_AaGChildrenRight().GetHeight(), Art::GetIcon_AaGChildrenMid().GetHeight());
  EXPECT_EQ(Art::GetIcon_AaGRulesLeft().GetHeight(), Art::GetIcon_AaGRulesMid().GetHeight());
  EXPECT_GT(Art::GetIcon_AaGRulesMid().GetWidth(), 0);
}

TEST(HalvornImagesArtworkEtc, ToolbarIconsByNameWithDisabledVariants) {
  for (const char* base : {"icon_new", "icon_open", "icon_save", "icon_cut", "icon_copy", "icon_paste", "qv_add",
                           "qv_edit", "qv_delete", "qv_nav_down", "qv_nav_up", "icon_run"}) {
    const wxBitmap& normal = Art::GetIcon_ToolBarIcon(wxString(base) + ".png");
    const wxBitmap& disabled = Art::GetIcon_ToolBarIcon(wxString(base) + "_disabled.png");
    ASSERT_TRUE(normal.IsOk()) << base;
    ASSERT_TRUE(disabled.IsOk()) << base;
    EXPECT_EQ(normal.GetSize(), wxSize(24, 24)) << base;
    EXPECT_FALSE(SamePixels(normal, disabled)) << base;
  }
  // An unknown name gives an invalid bitmap, and the lookup is case sensitive.
  EXPECT_FALSE(Art::GetIcon_ToolBarIcon("icon_unknown.png").IsOk());
  EXPECT_FALSE(Art::GetIcon_ToolBarIcon("ICON_OPEN.png").IsOk());
}

}  // namespace
