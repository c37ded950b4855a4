/*
 * Checks the lookup that turns a picture's file name into a built-in bitmap. One table of names is
 * run through it to see that each gives a usable picture, and smaller tables pin down sizes, names
 * that share one picture, and names that must not match. The tests keep no state between them and
 * need no window. The size and sharing tests rely on the first one for the validity of the names
 * they use, since all of those names are in its table.
 */
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include "HalvornImagesArtworkEtc.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {

using Art = Halvorn::HalvornImagesArtworkEtc;

// Every legacy name the program asks for.
const char* const kAllNames[] = {
    "icon_popup_menu_clicked.png", "icon_popup_menu_disabled.png", "icon_popup_menu_hover.png",
    "icon_popup_menu_std.png", "qv_nav_up.png", "qv_nav_down.png", "icon_add_normal.gif", "icon_add_hover.gif",
    "icon_add_disabled.gif", "icon_edit_normal.gif", "icon_edit_disabled.gif", "icon_edit_hover.gif",
    "icon_delete_normal.gif", "icon_delete_disabled.gif", "icon_delete_hover.gif", "icon_plus_std.png",
    "icon_plus_disabled.png", "icon_plus_hover.png", "icon_minus_std.png", "icon_minus_disabled.png",
    "icon_minus_hover.png", "icon_mru1_std.png", "icon_mru2_std.png", "icon_mru3_std.png", "icon_mru4_std.png",
    "icon_mru1_hover.png", "icon_mru2_hover.png", "icon_mru3_hover.png", "icon_mru4_hover.png",
    "icon_open_file_std.png", "icon_open_file_hover.png", "icon_question_mark_std.png",
    "icon_question_mark_hover.png", "icon_warning_std.png", "icon_warning_h12_std.png",
    "icon_warning_h12_blank.png", "icon_stimulus_lists_w100.png", "icon_rules.png", "icon_looping.png",
    "icon_randomize.png", "icon_looping_on.png", "icon_looping_off.png", "icon_randomize_on.png",
    "icon_randomize_off.png", "icon_tags_on.png", "icon_tags_off.png", "btn_select_color_normal.png",
    "btn_select_color_sel.png", "icon_tags_w100.png", "icon_feedback.png", "icon_move_listitem_up_std.png",
    "icon_move_listitem_up_clicked.png", "icon_move_listitem_up_disabled.png", "icon_move_listitem_up_hovered.png",
    "icon_move_listitem_down_std.png", "icon_move_listitem_down_clicked.png",
    "icon_move_listitem_down_disabled.png", "icon_move_listitem_down_hovered.png", "icon_send_pulse.png",
    "icon_send_pulse_sel.png", "icon_raise_lines.png", "icon_raise_lines_sel.png", "icon_lower_lines.png",
    "icon_lower_lines_sel.png", "stimlist_list_access/crossed_no_shuffle.png",
    "stimlist_list_access/crossed_with_shuffle.png", "stimlist_list_access/paired_no_shuffle.png",
    "stimlist_list_access/paired_with_shuffle.png", "stimlist_list_access/unpaired_no_shuffle.png",
    "stimlist_list_access/unpaired_with_shuffle.png", "icon_no_stimulus_list_w60.png",
    "icon_stimulus_lists_w60.png", "pic_condition_moved.png", "icon_lb_delete_disabled.png",
    "icon_lb_delete_hover.png", "icon_lb_delete_std.png", "icon_lb_edit_disabled.png", "icon_lb_edit_std.png",
    "icon_lb_gears_disabled.png", "icon_lb_gears_std.png", "icon_lb_new_disabled.png", "icon_lb_new_std.png",
    "icon_lb_new_dropdown_disabled.png", "icon_lb_new_dropdown_std.png", "icon_delete_bw.gif",
    "standin_gears_edit.png", "icon_trial_level_color.png", "icon_trial_level_location.png",
    "icon_trial_level_time_limit.png", "icon_edit.png", "pic_leftward_arrow.png", "pic_rightward_arrow.png",
    "icon_lb_move_dn_disabled.png", "icon_lb_move_dn_std.png", "icon_lb_move_up_disabled.png",
    "icon_lb_move_up_std.png", "icon_file.png", "icon_file_duplicate.png", "icon_copy.png", "icon_copy_disabled.png",
    "icon_paste.png", "icon_paste_disabled.png", "keyboardkey.jpg", "in-Standard Mouse/standard_mouse.png",
    "qv4_about.gif", "qv5_logo.png", "icon_position_w20.png", "icon_size_w20.png", "icon_text_font_w20.png",
    "icon_color_w20.png", "smi_logo.png", "tobiipro_logo.png"};

// Tells whether at least one pixel is not fully transparent. A picture without an alpha channel
// counts as visible without a look at its colours, so an opaque picture of a single colour passes
// too. The bitmap has to be valid, because it is converted to an image first.
bool HasVisiblePixels(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  if (!image.HasAlpha()) return true;
  // One byte for each pixel, row after row, so width times height covers the whole picture; 0 is
  // fully transparent.
  const unsigned char* alpha = image.GetAlpha();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
    if (alpha[i] > 0) return true;
  return false;
}

TEST(ArtworkLookup, EveryLegacyNameGivesADrawnPicture) {
  // The division gives the number of entries. Adding or removing a name makes this fail until the
  // number is changed with it.
  EXPECT_EQ(sizeof(kAllNames) / sizeof(kAllNames[0]), 112u);
  for (const char* name : kAllNames) {
    const wxBitmap bitmap = LookupBuiltInArtworkByFileName(name);
    // A fatal check, because the pixel test below needs a valid bitmap. It ends the whole test at
    // the first name without a picture, so the names after it are not tried in that run.
    ASSERT_TRUE(bitmap.IsOk()) << name;
    // The blank warning keeps the place of the tiny warning without showing it.
    if (wxString(name) != "icon_warning_h12_blank.png") {
      EXPECT_TRUE(HasVisiblePixels(bitmap)) << name;
    }
  }
  // HasVisiblePixels is true for a picture without alpha, so this holds only if the blank picture
  // has an alpha channel and every value in it is 0.
  EXPECT_FALSE(HasVisiblePixels(LookupBuiltInArtworkByFileName("icon_warning_h12_blank.png")));
}

// Sizes the windows that show these pictures are laid out for.
TEST(ArtworkLookup, PicturesHaveTheSizesTheirWindowsExpect) {
  struct Case {
    const char* name;
    int width, height;
  };
  // The on and off pictures of one switch need equal sizes, or the layout would shift when it is
  // toggled; looping is listed in both states, 22 by 16 each.
  for (const Case& c : {Case{"icon_mru1_std.png", 28, 28}, Case{"icon_mru4_hover.png", 28, 28},
                        Case{"icon_open_file_hover.png", 28, 28}, Case{"icon_randomize_off.png", 22, 15},
                        Case{"icon_tags_off.png", 22, 15}, Case{"icon_looping_off.png", 22, 16},
                        Case{"icon_looping_on.png", 22, 16}, Case{"qv4_about.gif", 313, 384},
                        Case{"icon_tags_w100.png", 100, 100}, Case{"icon_warning_std.png", 21, 18},
                        Case{"icon_file.png", 16, 16}, Case{"icon_file_duplicate.png", 16, 16},
                        Case{"icon_position_w20.png", 20, 20}, Case{"icon_color_w20.png", 20, 20}}) {
    const wxBitmap bitmap = LookupBuiltInArtworkByFileName(c.name);
    // A non-fatal check, so one run reports every picture of the wrong size, each with its name.
    EXPECT_EQ(bitmap.GetSize(), wxSize(c.width, c.height)) << c.name;
  }
  // Just one dimension is fixed for these four: the width of the three list pictures and the
  // height of the small warning. The other may change without breaking this test.
  EXPECT_EQ(LookupBuiltInArtworkByFileName("icon_stimulus_lists_w100.png").GetWidth(), 100);
  EXPECT_EQ(LookupBuiltInArtworkByFileName("icon_stimulus_lists_w60.png").GetWidth(), 60);
  EXPECT_EQ(LookupBuiltInArtworkByFileName("icon_no_stimulus_list_w60.png").GetWidth(), 60);
  EXPECT_EQ(LookupBuiltInArtworkByFileName("icon_warning_h12_std.png").GetHeight(), 12);
}

// Several names may lead to one picture. For example, "icon_plus_hover.png",
// "icon_plus_disabled.png" and "qv_nav_up.png" all give the blue up arrow, so those states look
// alike on screen. Giving one of them its own artwork means changing its row here.
TEST(ArtworkLookup, SharedNamesGiveTheSamePicture) {
  struct Case {
    const char* name;
    // A plain function pointer, which works because the artwork getters are static members. They
    // return a reference, so no copy is made on the getter's side of the comparison.
    const wxBitmap& (*getter)();
  };
  for (const Case& c : {Case{"icon_add_hover.gif", &Art::GetIcon_GreenPlusNotRoundAddNormal},
                        Case{"icon_add_normal.gif", &Art::GetIcon_GreenPlusNotRoundAddNormal},
                        Case{"icon_plus_hover.png", &Art::GetIcon_BlueArrowUp},
                        Case{"icon_plus_disabled.png", &Art::GetIcon_BlueArrowUp},
                        Case{"qv_nav_up.png", &Art::GetIcon_BlueArrowUp},
                        Case{"icon_minus_std.png", &Art::GetIcon_BlueArrowDown},
                        Case{"icon_minus_hover.png", &Art::GetIcon_BlueArrowDown},
                        Case{"icon_edit.png", &Art::GetListboxSupportIcon_Edit_Basic},
                        Case{"icon_lb_edit_std.png", &Art::GetListboxSupportIcon_Edit_Basic},
                        Case{"icon_mru3_std.png", &Art::GetIcon_CircleNumberButton_3},
                        Case{"icon_lb_new_dropdown_std.png", &Art::GetListboxSupportIcon_New_DropDown_Basic},
                        Case{"tobiipro_logo.png", &Art::GetIconTobiiLogo}}) {
    // IsSameAs compares the shared data behind the two objects, not their pixels. It holds only
    // while the lookup hands out a bitmap that shares its data with the getter's; an equal but
    // separately decoded picture would fail. Two invalid bitmaps would also count as the same,
    // which the first test rules out for these names.
    EXPECT_TRUE(LookupBuiltInArtworkByFileName(c.name).IsSameAs(c.getter())) << c.name;
  }
  // The opposite case: the standard and the hover picture of one button are separate bitmaps, so
  // the comparison above can also come out false.
  EXPECT_FALSE(LookupBuiltInArtworkByFileName("icon_mru1_std.png")
                   .IsSameAs(LookupBuiltInArtworkByFileName("icon_mru1_hover.png")));
}

// The name is compared as a whole and with regard to case. A changed capital, an added folder, a
// leading space, a missing extension, a backslash for the slash or a dropped folder each leads to
// no match. The result is then an invalid bitmap and no substitute picture, so a caller that may
// pass an unknown name has to check IsOk.
TEST(ArtworkLookup, OnlyTheExactNameMatches) {
  for (const char* name : {"", "Icon_rules.png", "icon_rules.PNG", "art/icon_rules.png", " icon_rules.png",
                           "icon_rules", "stimlist_list_access\\paired_no_shuffle.png", "paired_no_shuffle.png",
                           "icon_open.png"}) {
    // The quotes in the message make leading spaces in the failing name visible.
    EXPECT_FALSE(LookupBuiltInArtworkByFileName(name).IsOk()) << "'" << name << "'";
  }
}

}  // namespace
