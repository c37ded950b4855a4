/*
 * Paints the program's built-in pictures on first request and hands them out as shared bitmaps. A
 * fixed picture goes from its getter through Drawn, which looks up the recipe at the same index,
 * has Draw paint it and keeps the result; a toolbar picture is found by its file-like name and
 * painted from a shorter table. Both kinds live in one Gallery, made on first use and released by
 * a wx module at shutdown, so the references stay good until then. The enum and the recipe table
 * must keep the same order.
 */
#include "HalvornImagesArtworkEtc.h"

#include "../art/ArtworkPainter.h"

#include <wx/log.h>
#include <wx/module.h>

#include <array>
#include <map>
#include <memory>

namespace Halvorn {

namespace {

using Art::Look;
namespace Glyphs = Art::Glyphs;

// A plain aggregate, so that the palette below can be constexpr; Draw turns it into a wxColour
// only when a picture is painted.
struct Rgb {
  unsigned char r, g, b;
};
// The accents follow the meaning of a picture: plus signs are green, crosses red and pencils
// orange in both tables, and the rules pictures are purple. Changing one value recolours every
// recipe that names it.
constexpr Rgb kBlue{40, 95, 205}, kGreen{40, 160, 70}, kRed{215, 50, 50}, kOrange{235, 145, 35},
    kYellow{248, 196, 30}, kGrey{125, 130, 140}, kPurple{125, 70, 180}, kTeal{20, 150, 150};

// One fixed picture. The table fills the fields by position, so a new field in the middle would
// shift the later initialisers of every row.
struct Recipe {
  // Used in the message of TestAllImages alone; pictures are found by index, so a wrong name here
  // misleads the log but not the program.
  const char* name;
  // Size in pixels, width first; TestAllImages expects the finished bitmap to measure exactly
  // this.
  int width;
  int height;
  // The drawing to paint. Rows may share one and differ in look, size or accent: Glyphs::ArrowLeft
  // serves both a 16 by 12 and a 24 by 16 picture.
  Art::Glyph glyph;
  // The state in which the glyph is painted. A button with several states has one row, and so one
  // kept bitmap, for each of them.
  Look look;
  Rgb accent;
  // Lettering for the glyphs that need it, such as the digit in a numbered circle. Draw decodes it
  // as UTF-8, so a letter outside ASCII must be stored in that encoding.
  const char* text;
};

// Each enumerator is a position in both Recipes() and Gallery::pictures, so a new picture needs
// its enumerator and its row at the same place. With an enumerator added after the first one but
// no row for it, GetGearsArrowButton_Disabled would paint the hover row. The name is the getter's
// own with a k before it.
enum PictureIndex {
  // The four gear rows are alike but for the look, in the order clicked, disabled, hover,
  // standard. Other groups order their states differently, so compare each look when copying a
  // group.
  kGetGearsArrowButton_Clicked,
  kGetGearsArrowButton_Disabled,
  kGetGearsArrowButton_Hover,
  kGetGearsArrowButton_Standard,
  kGetIcon_BlueArrowUp,
  kGetIcon_BlueArrowDown,
  kGetIcon_GreenPlusNotRoundAddNormal,
  kGetIcon_GreenPlusNotRoundAddDisabled,
  kGetIcon_NotePadNotRoundEditNormal,
  kGetIcon_NotePadNotRoundEditDisabled,
  kGetIcon_NotePadNotRoundEditHover,
  kGetIcon_RedXNotRoundDeleteNormal,
  kGetIcon_RedXNotRoundDeleteDisabled,
  kGetIcon_RedXNotRoundDeleteHover,
  // One glyph serves all the numbered circles, with the digit taken from the recipe's text. The
  // hover rows repeat the digits 1 to 4, so a digit's standard and hover pictures lie four places
  // apart.
  kGetIcon_CircleNumberButton_1,
  kGetIcon_CircleNumberButton_2,
  kGetIcon_CircleNumberButton_3,
  kGetIcon_CircleNumberButton_4,
  kGetIcon_CircleNumberButton_1_Hover,
  kGetIcon_CircleNumberButton_2_Hover,
  kGetIcon_CircleNumberButton_3_Hover,
  kGetIcon_CircleNumberButton_4_Hover,
  // These circles keep the 28 by 28 size and the blue accent of the numbered ones, so that they
  // can stand in one row of buttons with them.
  kGetIcon_CircleButton_OpenFile,
  kGetIcon_CircleButton_OpenFile_Hover,
  kGetIcon_CircleButton_QuestionLink,
  kGetIcon_CircleButton_QuestionLink_Hover,
  kGetIcon_YellowTriangleExclamationWarning,
  kGetIcon_YellowTriangleExclamationWarningTiny,
  kGetIcon_YellowTriangleExclamationWarningTiny_Blank,
  // This 100 by 80 picture and the 60 by 48 medium one use the same glyph in the same 5 to 4
  // proportion, but each is painted from its own recipe, not scaled from the other.
  kLargeStimlistsIcon,
  kLargeRulesIcon,
  // The big pictures use Glyphs::Loop and Glyphs::Shuffle, while the on and off pairs below name
  // SmallLoop and SmallShuffle, so restyling one size means looking at the other as well.
  kGetIcon_LoopingBig,
  kGetIcon_RandomizeBig,
  // On and off are two looks of one glyph at one size, so a toggle can swap them in place. The
  // looping pair is 22 by 16, one pixel taller than the randomize and tags pairs at 22 by 15.
  kGetIcon_AaGLoopingOn,
  kGetIcon_AaGLoopingOff,
  kGetIcon_AaGRandomizeOn,
  kGetIcon_AaGRandomizeOff,
  kGetIcon_AaGTagsOn,
  kGetIcon_AaGTagsOff,
  kGetIcon_TransparentColorSquare,
  kGetIcon_TransparentColorSquareSelected,
  kGetIcon_MediumSizeTagImage,
  kGetIcon_FeedbackGraphic,
  // Each direction has its states in the order standard, clicked, disabled, hover, unlike the gear
  // button, which starts with clicked and ends with standard.
  kGetIcon_SmallArrowListMovementUp_Std,
  kGetIcon_SmallArrowListMovementUp_Clicked,
  kGetIcon_SmallArrowListMovementUp_Disabled,
  kGetIcon_SmallArrowListMovementUp_Hover,
  kGetIcon_SmallArrowListMovementDown_Std,
  kGetIcon_SmallArrowListMovementDown_Clicked,
  kGetIcon_SmallArrowListMovementDown_Disabled,
  kGetIcon_SmallArrowListMovementDown_Hover,
  // Each picture is followed by its selected twin, so the rows alternate between Look::Standard
  // and Look::Selected and the glyph changes at every second row.
  kGetIconDigitalIO_SendPulse,
  kGetIconDigitalIO_SendPulseSelected,
  kGetIconDigitalIO_RaiseLines,
  kGetIconDigitalIO_RaiseLinesSelected,
  kGetIconDigitalIO_LowerLines,
  kGetIconDigitalIO_LowerLinesSelected,
  // Shuffling is not a look here: crossed, paired and unpaired each have a second glyph for it,
  // which makes six glyphs, all 48 by 32 and blue.
  kGetIconListAccess_CrossedNoShuffle,
  kGetIconListAccess_CrossedWithShuffle,
  kGetIconListAccess_PairedNoShuffle,
  kGetIconListAccess_PairedWithShuffle,
  kGetIconListAccess_UnpairedNoShuffle,
  kGetIconListAccess_UnpairedWithShuffle,
  kMediumStimlistsIcon_NoLists,
  kMediumStimlistsIcon,
  kGetSmallBlueArrowPointingLeftward,
  // These rows repeat the 16 by 16 red cross of the earlier delete pictures, but in the order
  // disabled, hover, basic. Each has its own slot, so the same drawing can be held twice, and a
  // new colour or size has to be given in both groups.
  kGetListboxSupportIcon_Delete_Disabled,
  kGetListboxSupportIcon_Delete_Hover,
  kGetListboxSupportIcon_Delete_Basic,
  kGetListboxSupportIcon_Edit_Disabled,
  kGetListboxSupportIcon_Edit_Basic,
  // The same recipe values as the disabled and standard gear buttons at the top of the list, kept
  // as separate bitmaps.
  kGetListboxSupportIcon_Gears_Disabled,
  kGetListboxSupportIcon_Gears_Basic,
  // The plain plus is 16 pixels wide and the one with a drop-down arrow 26, so a button that
  // changes from one to the other needs ten pixels more.
  kGetListboxSupportIcon_New_NoDrop_Disabled,
  kGetListboxSupportIcon_New_NoDrop_Basic,
  kGetListboxSupportIcon_New_DropDown_Disabled,
  kGetListboxSupportIcon_New_DropDown_Basic,
  kGetIcon_MinusButton,
  kGetIcon_RoughDraft_Standin_EditGears,
  kGetIcon_TrialLvlColor,
  kGetIcon_TrialLvlLocation,
  kGetIcon_TrialLvlTimeLimit,
  kGetLeftwardBlueArrow,
  kGetRightwardBlueArrow,
  // Down comes before up here, the reverse of kGetIcon_BlueArrowUp and kGetIcon_BlueArrowDown. Two
  // swapped rows would still compile and pass TestAllImages, since all these arrows are 16 by 16,
  // and the wrong arrow would show.
  kGetListboxSupportIcon_MoveDownDisabled,
  kGetListboxSupportIcon_MoveDownBasic,
  kGetListboxSupportIcon_MoveUpDisabled,
  kGetListboxSupportIcon_MoveUpBasic,
  kGetListboxSupportIcon_FileIcon,
  kGetListboxSupportIcon_DuplicateFileIcon,
  // Sixteen pixels square; the toolbar has its own 24 pixel versions under the base names
  // icon_copy and icon_paste, painted with the same glyphs and accents.
  kGetIcon_ToolCopy,
  kGetIcon_ToolCopyDisabled,
  kGetIcon_ToolPaste,
  kGetIcon_ToolPasteDisabled,
  kGetInputIcon_KeyboardSingleKey,
  kGetInputIcon_StandardMouse,
  kGetAboutPopupBigImage,
  kGetQV5AboutLogo,
  kGetIconEventPropertiesPosition,
  kGetIconEventPropertiesSize,
  kGetIconEventPropertiesFont,
  kGetIconEventPropertiesColor,
  kGetIconSMILogo,
  kGetIconTobiiLogo,
  kGetIcon_AaGChildrenLeft,
  kGetIcon_AaGChildrenMid,
  kGetIcon_AaGChildrenRight,
  kGetIcon_AaGChildrenZero,
  // The same glyphs and sizes as the four children pieces above, in purple instead of blue. If the
  // two sets are to line up, a new width in one belongs in the other too.
  kGetIcon_AaGRulesLeft,
  kGetIcon_AaGRulesMid,
  kGetIcon_AaGRulesRight,
  // The count after this entry must stay last, as it sizes both the recipe table and the bitmap
  // slots. The pictures run from 0 to 111, so kPictureCount is 112.
  kGetIcon_AaGRulesZero
  , kPictureCount
};

// The table is built at the first call and lives as long as the program, so references into it
// stay valid. Its size is fixed by kPictureCount: a surplus row does not compile, but a missing
// one does, moving the later rows up by one and leaving a zeroed row with null pointers at the
// end.
const std::array<Recipe, kPictureCount>& Recipes() {
  // Rows are matched to PictureIndex by position alone. Row 0 belongs to
  // kGetGearsArrowButton_Clicked; row 4 belongs to kGetIcon_BlueArrowUp and reads as 16 by 16
  // pixels, Glyphs::ArrowUp, standard look, blue accent.
  static const std::array<Recipe, kPictureCount> recipes{{
    {"GetGearsArrowButton_Clicked", 26, 16, &Glyphs::GearWithArrow, Look::Clicked, kGrey, ""},
    {"GetGearsArrowButton_Disabled", 26, 16, &Glyphs::GearWithArrow, Look::Disabled, kGrey, ""},
    {"GetGearsArrowButton_Hover", 26, 16, &Glyphs::GearWithArrow, Look::Hover, kGrey, ""},
    {"GetGearsArrowButton_Standard", 26, 16, &Glyphs::GearWithArrow, Look::Standard, kGrey, ""},
    {"GetIcon_BlueArrowUp", 16, 16, &Glyphs::ArrowUp, Look::Standard, kBlue, ""},
    {"GetIcon_BlueArrowDown", 16, 16, &Glyphs::ArrowDown, Look::Standard, kBlue, ""},
    {"GetIcon_GreenPlusNotRoundAddNormal", 16, 16, &Glyphs::Plus, Look::Standard, kGreen, ""},
    {"GetIcon_GreenPlusNotRoundAddDisabled", 16, 16, &Glyphs::Plus, Look::Disabled, kGreen, ""},
    {"GetIcon_NotePadNotRoundEditNormal", 16, 16, &Glyphs::Pencil, Look::Standard, kOrange, ""},
    {"GetIcon_NotePadNotRoundEditDisabled", 16, 16, &Glyphs::Pencil, Look::Disabled, kOrange, ""},
    {"GetIcon_NotePadNotRoundEditHover", 16, 16, &Glyphs::Pencil, Look::Hover, kOrange, ""},
    {"GetIcon_RedXNotRoundDeleteNormal", 16, 16, &Glyphs::Cross, Look::Standard, kRed, ""},
    {"GetIcon_RedXNotRoundDeleteDisabled", 16, 16, &Glyphs::Cross, Look::Disabled, kRed, ""},
    {"GetIcon_RedXNotRoundDeleteHover", 16, 16, &Glyphs::Cross, Look::Hover, kRed, ""},
    {"GetIcon_CircleNumberButton_1", 28, 28, &Glyphs::CircleWithText, Look::Standard, kBlue, "1"},
    {"GetIcon_CircleNumberButton_2", 28, 28, &Glyphs::CircleWithText, Look::Standard, kBlue, "2"},
    {"GetIcon_CircleNumberButton_3", 28, 28, &Glyphs::CircleWithText, Look::Standard, kBlue, "3"},
    {"GetIcon_CircleNumberButton_4", 28, 28, &Glyphs::CircleWithText, Look::Standard, kBlue, "4"},
    {"GetIcon_CircleNumberButton_1_Hover", 28, 28, &Glyphs::CircleWithText, Look::Hover, kBlue, "1"},
    {"GetIcon_CircleNumberButton_2_Hover", 28, 28, &Glyphs::CircleWithText, Look::Hover, kBlue, "2"},
    {"GetIcon_CircleNumberButton_3_Hover", 28, 28, &Glyphs::CircleWithText, Look::Hover, kBlue, "3"},
    {"GetIcon_CircleNumberButton_4_Hover", 28, 28, &Glyphs::CircleWithText, Look::Hover, kBlue, "4"},
    {"GetIcon_CircleButton_OpenFile", 28, 28, &Glyphs::CircleWithFolder, Look::Standard, kBlue, ""},
    {"GetIcon_CircleButton_OpenFile_Hover", 28, 28, &Glyphs::CircleWithFolder, Look::Hover, kBlue, ""},
    {"GetIcon_CircleButton_QuestionLink", 28, 28, &Glyphs::CircleWithText, Look::Standard, kBlue, "?"},
    {"GetIcon_CircleButton_QuestionLink_Hover", 28, 28, &Glyphs::CircleWithText, Look::Hover, kBlue, "?"},
    {"GetIcon_YellowTriangleExclamationWarning", 21, 18, &Glyphs::Warning, Look::Standard, kYellow, ""},
    {"GetIcon_YellowTriangleExclamationWarningTiny", 14, 12, &Glyphs::Warning, Look::Standard, kYellow, ""},
    {"GetIcon_YellowTriangleExclamationWarningTiny_Blank", 14, 12, &Glyphs::Nothing, Look::Blank, kYellow, ""},
    {"LargeStimlistsIcon", 100, 80, &Glyphs::StackOfCards, Look::Standard, kBlue, ""},
    {"LargeRulesIcon", 64, 64, &Glyphs::RulesBranch, Look::Standard, kPurple, ""},
    {"GetIcon_LoopingBig", 48, 48, &Glyphs::Loop, Look::Standard, kBlue, ""},
    {"GetIcon_RandomizeBig", 48, 48, &Glyphs::Shuffle, Look::Standard, kBlue, ""},
    {"GetIcon_AaGLoopingOn", 22, 16, &Glyphs::SmallLoop, Look::On, kBlue, ""},
    {"GetIcon_AaGLoopingOff", 22, 16, &Glyphs::SmallLoop, Look::Off, kBlue, ""},
    {"GetIcon_AaGRandomizeOn", 22, 15, &Glyphs::SmallShuffle, Look::On, kBlue, ""},
    {"GetIcon_AaGRandomizeOff", 22, 15, &Glyphs::SmallShuffle, Look::Off, kBlue, ""},
    {"GetIcon_AaGTagsOn", 22, 15, &Glyphs::SmallTag, Look::On, kBlue, ""},
    {"GetIcon_AaGTagsOff", 22, 15, &Glyphs::SmallTag, Look::Off, kBlue, ""},
    {"GetIcon_TransparentColorSquare", 20, 20, &Glyphs::ColourSquare, Look::Standard, kGrey, ""},
    {"GetIcon_TransparentColorSquareSelected", 20, 20, &Glyphs::ColourSquare, Look::Selected, kGrey, ""},
    {"GetIcon_MediumSizeTagImage", 100, 100, &Glyphs::Tag, Look::Standard, kOrange, ""},
    {"GetIcon_FeedbackGraphic", 64, 64, &Glyphs::FeedbackBubble, Look::Standard, kGreen, ""},
    {"GetIcon_SmallArrowListMovementUp_Std", 12, 12, &Glyphs::SmallTriangleUp, Look::Standard, kBlue, ""},
    {"GetIcon_SmallArrowListMovementUp_Clicked", 12, 12, &Glyphs::SmallTriangleUp, Look::Clicked, kBlue, ""},
    {"GetIcon_SmallArrowListMovementUp_Disabled", 12, 12, &Glyphs::SmallTriangleUp, Look::Disabled, kBlue, ""},
    {"GetIcon_SmallArrowListMovementUp_Hover", 12, 12, &Glyphs::SmallTriangleUp, Look::Hover, kBlue, ""},
    {"GetIcon_SmallArrowListMovementDown_Std", 12, 12, &Glyphs::SmallTriangleDown, Look::Standard, kBlue, ""},
    {"GetIcon_SmallArrowListMovementDown_Clicked", 12, 12, &Glyphs::SmallTriangleDown, Look::Clicked, kBlue, ""},
    {"GetIcon_SmallArrowListMovementDown_Disabled", 12, 12, &Glyphs::SmallTriangleDown, Look::Disabled, kBlue, ""},
    {"GetIcon_SmallArrowListMovementDown_Hover", 12, 12, &Glyphs::SmallTriangleDown, Look::Hover, kBlue, ""},
    {"GetIconDigitalIO_SendPulse", 32, 24, &Glyphs::SendPulse, Look::Standard, kTeal, ""},
    {"GetIconDigitalIO_SendPulseSelected", 32, 24, &Glyphs::SendPulse, Look::Selected, kTeal, ""},
    {"GetIconDigitalIO_RaiseLines", 32, 24, &Glyphs::RaiseLines, Look::Standard, kTeal, ""},
    {"GetIconDigitalIO_RaiseLinesSelected", 32, 24, &Glyphs::RaiseLines, Look::Selected, kTeal, ""},
    {"GetIconDigitalIO_LowerLines", 32, 24, &Glyphs::LowerLines, Look::Standard, kTeal, ""},
    {"GetIconDigitalIO_LowerLinesSelected", 32, 24, &Glyphs::LowerLines, Look::Selected, kTeal, ""},
    {"GetIconListAccess_CrossedNoShuffle", 48, 32, &Glyphs::AccessCrossed, Look::Standard, kBlue, ""},
    {"GetIconListAccess_CrossedWithShuffle", 48, 32, &Glyphs::AccessCrossedShuffled, Look::Standard, kBlue, ""},
    {"GetIconListAccess_PairedNoShuffle", 48, 32, &Glyphs::AccessPaired, Look::Standard, kBlue, ""},
    {"GetIconListAccess_PairedWithShuffle", 48, 32, &Glyphs::AccessPairedShuffled, Look::Standard, kBlue, ""},
    {"GetIconListAccess_UnpairedNoShuffle", 48, 32, &Glyphs::AccessUnpaired, Look::Standard, kBlue, ""},
    {"GetIconListAccess_UnpairedWithShuffle", 48, 32, &Glyphs::AccessUnpairedShuffled, Look::Standard, kBlue, ""},
    {"MediumStimlistsIcon_NoLists", 60, 48, &Glyphs::EmptyCardOutline, Look::Standard, kRed, ""},
    {"MediumStimlistsIcon", 60, 48, &Glyphs::StackOfCards, Look::Standard, kBlue, ""},
    {"GetSmallBlueArrowPointingLeftward", 16, 12, &Glyphs::ArrowLeft, Look::Standard, kBlue, ""},
    {"GetListboxSupportIcon_Delete_Disabled", 16, 16, &Glyphs::Cross, Look::Disabled, kRed, ""},
    {"GetListboxSupportIcon_Delete_Hover", 16, 16, &Glyphs::Cross, Look::Hover, kRed, ""},
    {"GetListboxSupportIcon_Delete_Basic", 16, 16, &Glyphs::Cross, Look::Standard, kRed, ""},
    {"GetListboxSupportIcon_Edit_Disabled", 16, 16, &Glyphs::Pencil, Look::Disabled, kOrange, ""},
    {"GetListboxSupportIcon_Edit_Basic", 16, 16, &Glyphs::Pencil, Look::Standard, kOrange, ""},
    {"GetListboxSupportIcon_Gears_Disabled", 26, 16, &Glyphs::GearWithArrow, Look::Disabled, kGrey, ""},
    {"GetListboxSupportIcon_Gears_Basic", 26, 16, &Glyphs::GearWithArrow, Look::Standard, kGrey, ""},
    {"GetListboxSupportIcon_New_NoDrop_Disabled", 16, 16, &Glyphs::Plus, Look::Disabled, kGreen, ""},
    {"GetListboxSupportIcon_New_NoDrop_Basic", 16, 16, &Glyphs::Plus, Look::Standard, kGreen, ""},
    {"GetListboxSupportIcon_New_DropDown_Disabled", 26, 16, &Glyphs::PlusWithArrow, Look::Disabled, kGreen, ""},
    {"GetListboxSupportIcon_New_DropDown_Basic", 26, 16, &Glyphs::PlusWithArrow, Look::Standard, kGreen, ""},
    {"GetIcon_MinusButton", 16, 16, &Glyphs::RoundMinus, Look::Standard, kGrey, ""},
    {"GetIcon_RoughDraft_Standin_EditGears", 30, 16, &Glyphs::GearWithPencil, Look::Standard, kGrey, ""},
    {"GetIcon_TrialLvlColor", 32, 32, &Glyphs::Palette_, Look::Standard, kOrange, ""},
    {"GetIcon_TrialLvlLocation", 32, 32, &Glyphs::Crosshair, Look::Standard, kBlue, ""},
    {"GetIcon_TrialLvlTimeLimit", 32, 32, &Glyphs::Stopwatch, Look::Standard, kGreen, ""},
    {"GetLeftwardBlueArrow", 24, 16, &Glyphs::ArrowLeft, Look::Standard, kBlue, ""},
    {"GetRightwardBlueArrow", 24, 16, &Glyphs::ArrowRight, Look::Standard, kBlue, ""},
    {"GetListboxSupportIcon_MoveDownDisabled", 16, 16, &Glyphs::ArrowDown, Look::Disabled, kBlue, ""},
    {"GetListboxSupportIcon_MoveDownBasic", 16, 16, &Glyphs::ArrowDown, Look::Standard, kBlue, ""},
    {"GetListboxSupportIcon_MoveUpDisabled", 16, 16, &Glyphs::ArrowUp, Look::Disabled, kBlue, ""},
    {"GetListboxSupportIcon_MoveUpBasic", 16, 16, &Glyphs::ArrowUp, Look::Standard, kBlue, ""},
    {"GetListboxSupportIcon_FileIcon", 16, 16, &Glyphs::FilePage, Look::Standard, kBlue, ""},
    {"GetListboxSupportIcon_DuplicateFileIcon", 16, 16, &Glyphs::DuplicateFilePage, Look::Standard, kOrange, ""},
    {"GetIcon_ToolCopy", 16, 16, &Glyphs::Copy, Look::Standard, kBlue, ""},
    {"GetIcon_ToolCopyDisabled", 16, 16, &Glyphs::Copy, Look::Disabled, kBlue, ""},
    {"GetIcon_ToolPaste", 16, 16, &Glyphs::Paste, Look::Standard, kOrange, ""},
    {"GetIcon_ToolPasteDisabled", 16, 16, &Glyphs::Paste, Look::Disabled, kOrange, ""},
    {"GetInputIcon_KeyboardSingleKey", 32, 32, &Glyphs::KeyboardKey, Look::Standard, kGrey, "A"},
    {"GetInputIcon_StandardMouse", 32, 32, &Glyphs::Mouse, Look::Standard, kBlue, ""},
    {"GetAboutPopupBigImage", 313, 384, &Glyphs::AboutArt, Look::Standard, kBlue, "Ambrix"},
    {"GetQV5AboutLogo", 200, 60, &Glyphs::Wordmark, Look::Standard, kBlue, "Quorvel"},
    {"GetIconEventPropertiesPosition", 20, 20, &Glyphs::Position, Look::Standard, kRed, ""},
    {"GetIconEventPropertiesSize", 20, 20, &Glyphs::Resize, Look::Standard, kBlue, ""},
    {"GetIconEventPropertiesFont", 20, 20, &Glyphs::Letter, Look::Standard, kGrey, "A"},
    {"GetIconEventPropertiesColor", 20, 20, &Glyphs::Palette_, Look::Standard, kOrange, ""},
    {"GetIconSMILogo", 80, 24, &Glyphs::Eye, Look::Standard, kTeal, ""},
    {"GetIconTobiiLogo", 80, 24, &Glyphs::Eye, Look::Standard, kPurple, ""},
    {"GetIcon_AaGChildrenLeft", 6, 20, &Glyphs::TabLeft, Look::Standard, kBlue, ""},
    {"GetIcon_AaGChildrenMid", 20, 20, &Glyphs::TabMiddle, Look::Standard, kBlue, ""},
    {"GetIcon_AaGChildrenRight", 6, 20, &Glyphs::TabRight, Look::Standard, kBlue, ""},
    {"GetIcon_AaGChildrenZero", 32, 20, &Glyphs::TabZero, Look::Standard, kBlue, ""},
    {"GetIcon_AaGRulesLeft", 6, 20, &Glyphs::TabLeft, Look::Standard, kPurple, ""},
    {"GetIcon_AaGRulesMid", 20, 20, &Glyphs::TabMiddle, Look::Standard, kPurple, ""},
    {"GetIcon_AaGRulesRight", 6, 20, &Glyphs::TabRight, Look::Standard, kPurple, ""},
    {"GetIcon_AaGRulesZero", 32, 20, &Glyphs::TabZero, Look::Standard, kPurple, ""},
  }};
  return recipes;
}

// One toolbar tool, which stands for two pictures, normal and disabled. Size and look are not
// stored, because GetIcon_ToolBarIcon gives every tool kToolSize and takes the look from the
// requested name.
struct ToolRecipe {
  // The picture's name without its ending: "icon_new" answers to both "icon_new.png" and
  // "icon_new_disabled.png".
  const char* base;
  Art::Glyph glyph;
  Rgb accent;
};

// Unlike the fixed pictures, these are found by name, so their order is free. The 12 is written
// out in both the return type and the static, and all of them, the loops included, follow the
// array, so a new tool means raising both numbers.
const std::array<ToolRecipe, 12>& ToolRecipes() {
  static const std::array<ToolRecipe, 12> tools{{
      {"icon_new", &Glyphs::FilePage, kBlue},       {"icon_open", &Glyphs::Folder, kOrange},
      {"icon_save", &Glyphs::Disk, kBlue},          {"icon_cut", &Glyphs::Scissors, kRed},
      {"icon_copy", &Glyphs::Copy, kBlue},          {"icon_paste", &Glyphs::Paste, kOrange},
      {"qv_add", &Glyphs::Plus, kGreen},            {"qv_edit", &Glyphs::Pencil, kOrange},
      {"qv_delete", &Glyphs::Cross, kRed},          {"qv_nav_down", &Glyphs::ArrowDown, kBlue},
      {"qv_nav_up", &Glyphs::ArrowUp, kBlue},       {"icon_run", &Glyphs::Play, kGreen},
  }};
  return tools;
}

// Width and height of a toolbar picture in pixels. The glyphs shared with the 16 by 16 buttons,
// such as Plus and Cross, are painted anew at this size.
constexpr int kToolSize = 24;

// The one way from a recipe to a bitmap, used for fixed and toolbar pictures alike. It keeps
// nothing: storing the result is left to Drawn and GetIcon_ToolBarIcon. As it makes a wxBitmap,
// the toolkit must be running.
wxBitmap Draw(int width, int height, Art::Glyph glyph, Look look, Rgb accent, const char* text) {
  const wxImage image =
      Art::PaintPicture(width, height, glyph, look, wxColour(accent.r, accent.g, accent.b), wxString::FromUTF8(text));
  // A failed painting gives an invalid bitmap instead of an attempt to convert an invalid image.
  // The callers store it as it is, and TestAllImages finds it through IsOk.
  return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

// The drawn bitmaps, released by the module below while the toolkit still runs.
struct Gallery {
  // Indexed by PictureIndex. A null slot means that the picture has not been asked for yet.
  std::array<std::unique_ptr<wxBitmap>, kPictureCount> pictures;
  // Keyed by the full requested name, ending included, so a tool's normal and disabled pictures
  // are separate entries. Adding one does not move the bitmaps already handed out, since each is
  // owned through its own pointer.
  std::map<wxString, std::unique_ptr<wxBitmap>> tools;
};
// Null before the first request and again after ArtworkModule::OnExit. Left to the destruction of
// globals, the bitmaps would outlive the toolkit they depend on.
std::unique_ptr<Gallery> g_gallery;

// Makes the gallery on demand. There is no lock, so pictures are to be asked for from the GUI
// thread, as with other wx drawing objects. A request after OnExit would make a second gallery
// that the module no longer releases, so none should come that late.
Gallery& TheGallery() {
  if (!g_gallery) g_gallery = std::make_unique<Gallery>();
  return *g_gallery;
}

// Returns the kept bitmap, painting it on the first request only. The reference points into the
// gallery and is good until the module's OnExit; code that needs the picture for longer should
// copy the bitmap.
const wxBitmap& Drawn(PictureIndex index) {
  // A reference to the slot itself, so that the assignment below fills the gallery and not a local
  // pointer.
  std::unique_ptr<wxBitmap>& slot = TheGallery().pictures[index];
  // The test is for a slot never filled, not for a valid bitmap: after a failed painting the slot
  // holds an invalid bitmap, which later calls return without trying again.
  if (!slot) {
    // The same index picks the slot and the recipe; this is where the order of the enum and the
    // order of the table have to agree.
    const Recipe& recipe = Recipes()[index];
    slot = std::make_unique<wxBitmap>(
        Draw(recipe.width, recipe.height, recipe.glyph, recipe.look, recipe.accent, recipe.text));
  }
  return *slot;
}

// Ties the gallery's end to the toolkit's. wxWidgets finds module classes through its run-time
// class information and makes them itself, so no code here creates one or calls it.
class ArtworkModule : public wxModule {
 public:
  // Nothing is painted at start-up. The answer must be true, because a module that returns false
  // makes the start of wxWidgets fail.
  bool OnInit() override { return true; }
  // Destroys all the bitmaps at once, so every reference given out by the getters is dead from
  // here on. With no picture ever requested the pointer is null and the reset does nothing.
  void OnExit() override { g_gallery.reset(); }

 private:
  wxDECLARE_DYNAMIC_CLASS(ArtworkModule);
};
// Enters the class into wx's class table. Without this line the module would not be found and
// OnExit would not run.
wxIMPLEMENT_DYNAMIC_CLASS(ArtworkModule, wxModule);

}  // namespace

// From here to GetIcon_AaGRulesZero each getter passes the enumerator of its own name to Drawn.
// The first call paints and later calls return the same bitmap, so a getter may be called wherever
// the picture is needed instead of keeping a copy. A new picture takes an enumerator, a row at the
// same place and a getter.
const wxBitmap& HalvornImagesArtworkEtc::GetGearsArrowButton_Clicked() { return Drawn(kGetGearsArrowButton_Clicked); }
const wxBitmap& HalvornImagesArtworkEtc::GetGearsArrowButton_Disabled() { return Drawn(kGetGearsArrowButton_Disabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetGearsArrowButton_Hover() { return Drawn(kGetGearsArrowButton_Hover); }
const wxBitmap& HalvornImagesArtworkEtc::GetGearsArrowButton_Standard() { return Drawn(kGetGearsArrowButton_Standard); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_BlueArrowUp() { return Drawn(kGetIcon_BlueArrowUp); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_BlueArrowDown() { return Drawn(kGetIcon_BlueArrowDown); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_GreenPlusNotRoundAddNormal() { return Drawn(kGetIcon_GreenPlusNotRoundAddNormal); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_GreenPlusNotRoundAddDisabled() { return Drawn(kGetIcon_GreenPlusNotRoundAddDisabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_NotePadNotRoundEditNormal() { return Drawn(kGetIcon_NotePadNotRoundEditNormal); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_NotePadNotRoundEditDisabled() { return Drawn(kGetIcon_NotePadNotRoundEditDisabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_NotePadNotRoundEditHover() { return Drawn(kGetIcon_NotePadNotRoundEditHover); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_RedXNotRoundDeleteNormal() { return Drawn(kGetIcon_RedXNotRoundDeleteNormal); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_RedXNotRoundDeleteDisabled() { return Drawn(kGetIcon_RedXNotRoundDeleteDisabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_RedXNotRoundDeleteHover() { return Drawn(kGetIcon_RedXNotRoundDeleteHover); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_CircleNumberButton_1() { return Drawn(kGetIcon_CircleNumberButton_1); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_CircleNumberButton_2() { return Drawn(kGetIcon_CircleNumberButton_2); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_CircleNumberButton_3() { return Drawn(kGetIcon_CircleNumberButton_3); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_CircleNumberButton_4() { return Drawn(kGetIcon_CircleNumberButton_4); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_CircleNumberButton_1_Hover() { return Drawn(kGetIcon_CircleNumberButton_1_Hover); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_CircleNumberButton_2_Hover() { return Drawn(kGetIcon_CircleNumberButton_2_Hover); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_CircleNumberButton_3_Hover() { return Drawn(kGetIcon_CircleNumberButton_3_Hover); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_CircleNumberButton_4_Hover() { return Drawn(kGetIcon_CircleNumberButton_4_Hover); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_CircleButton_OpenFile() { return Drawn(kGetIcon_CircleButton_OpenFile); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_CircleButton_OpenFile_Hover() { return Drawn(kGetIcon_CircleButton_OpenFile_Hover); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_CircleButton_QuestionLink() { return Drawn(kGetIcon_CircleButton_QuestionLink); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_CircleButton_QuestionLink_Hover() { return Drawn(kGetIcon_CircleButton_QuestionLink_Hover); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_YellowTriangleExclamationWarning() { return Drawn(kGetIcon_YellowTriangleExclamationWarning); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_YellowTriangleExclamationWarningTiny() { return Drawn(kGetIcon_YellowTriangleExclamationWarningTiny); }
// Paints Glyphs::Nothing at the 14 by 12 of the tiny warning, so a window can put it in the
// warning's place and keep its layout when there is nothing to warn of.
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_YellowTriangleExclamationWarningTiny_Blank() { return Drawn(kGetIcon_YellowTriangleExclamationWarningTiny_Blank); }
const wxBitmap& HalvornImagesArtworkEtc::LargeStimlistsIcon() { return Drawn(kLargeStimlistsIcon); }
const wxBitmap& HalvornImagesArtworkEtc::LargeRulesIcon() { return Drawn(kLargeRulesIcon); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_LoopingBig() { return Drawn(kGetIcon_LoopingBig); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_RandomizeBig() { return Drawn(kGetIcon_RandomizeBig); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGLoopingOn() { return Drawn(kGetIcon_AaGLoopingOn); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGLoopingOff() { return Drawn(kGetIcon_AaGLoopingOff); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGRandomizeOn() { return Drawn(kGetIcon_AaGRandomizeOn); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGRandomizeOff() { return Drawn(kGetIcon_AaGRandomizeOff); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGTagsOn() { return Drawn(kGetIcon_AaGTagsOn); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGTagsOff() { return Drawn(kGetIcon_AaGTagsOff); }
// The plain and the selected square share glyph, size and grey accent; only the look tells them
// apart, so they can be exchanged in place.
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_TransparentColorSquare() { return Drawn(kGetIcon_TransparentColorSquare); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_TransparentColorSquareSelected() { return Drawn(kGetIcon_TransparentColorSquareSelected); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_MediumSizeTagImage() { return Drawn(kGetIcon_MediumSizeTagImage); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_FeedbackGraphic() { return Drawn(kGetIcon_FeedbackGraphic); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_SmallArrowListMovementUp_Std() { return Drawn(kGetIcon_SmallArrowListMovementUp_Std); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_SmallArrowListMovementUp_Clicked() { return Drawn(kGetIcon_SmallArrowListMovementUp_Clicked); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_SmallArrowListMovementUp_Disabled() { return Drawn(kGetIcon_SmallArrowListMovementUp_Disabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_SmallArrowListMovementUp_Hover() { return Drawn(kGetIcon_SmallArrowListMovementUp_Hover); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_SmallArrowListMovementDown_Std() { return Drawn(kGetIcon_SmallArrowListMovementDown_Std); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_SmallArrowListMovementDown_Clicked() { return Drawn(kGetIcon_SmallArrowListMovementDown_Clicked); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_SmallArrowListMovementDown_Disabled() { return Drawn(kGetIcon_SmallArrowListMovementDown_Disabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_SmallArrowListMovementDown_Hover() { return Drawn(kGetIcon_SmallArrowListMovementDown_Hover); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconDigitalIO_SendPulse() { return Drawn(kGetIconDigitalIO_SendPulse); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconDigitalIO_SendPulseSelected() { return Drawn(kGetIconDigitalIO_SendPulseSelected); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconDigitalIO_RaiseLines() { return Drawn(kGetIconDigitalIO_RaiseLines); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconDigitalIO_RaiseLinesSelected() { return Drawn(kGetIconDigitalIO_RaiseLinesSelected); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconDigitalIO_LowerLines() { return Drawn(kGetIconDigitalIO_LowerLines); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconDigitalIO_LowerLinesSelected() { return Drawn(kGetIconDigitalIO_LowerLinesSelected); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconListAccess_CrossedNoShuffle() { return Drawn(kGetIconListAccess_CrossedNoShuffle); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconListAccess_CrossedWithShuffle() { return Drawn(kGetIconListAccess_CrossedWithShuffle); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconListAccess_PairedNoShuffle() { return Drawn(kGetIconListAccess_PairedNoShuffle); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconListAccess_PairedWithShuffle() { return Drawn(kGetIconListAccess_PairedWithShuffle); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconListAccess_UnpairedNoShuffle() { return Drawn(kGetIconListAccess_UnpairedNoShuffle); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconListAccess_UnpairedWithShuffle() { return Drawn(kGetIconListAccess_UnpairedWithShuffle); }
// A red empty outline at the 60 by 48 of MediumStimlistsIcon, so the two can be exchanged without
// moving what stands around them.
const wxBitmap& HalvornImagesArtworkEtc::MediumStimlistsIcon_NoLists() { return Drawn(kMediumStimlistsIcon_NoLists); }
const wxBitmap& HalvornImagesArtworkEtc::MediumStimlistsIcon() { return Drawn(kMediumStimlistsIcon); }
const wxBitmap& HalvornImagesArtworkEtc::GetSmallBlueArrowPointingLeftward() { return Drawn(kGetSmallBlueArrowPointingLeftward); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_Delete_Disabled() { return Drawn(kGetListboxSupportIcon_Delete_Disabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_Delete_Hover() { return Drawn(kGetListboxSupportIcon_Delete_Hover); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_Delete_Basic() { return Drawn(kGetListboxSupportIcon_Delete_Basic); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_Edit_Disabled() { return Drawn(kGetListboxSupportIcon_Edit_Disabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_Edit_Basic() { return Drawn(kGetListboxSupportIcon_Edit_Basic); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_Gears_Disabled() { return Drawn(kGetListboxSupportIcon_Gears_Disabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_Gears_Basic() { return Drawn(kGetListboxSupportIcon_Gears_Basic); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_New_NoDrop_Disabled() { return Drawn(kGetListboxSupportIcon_New_NoDrop_Disabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_New_NoDrop_Basic() { return Drawn(kGetListboxSupportIcon_New_NoDrop_Basic); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_New_DropDown_Disabled() { return Drawn(kGetListboxSupportIcon_New_DropDown_Disabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_New_DropDown_Basic() { return Drawn(kGetListboxSupportIcon_New_DropDown_Basic); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_MinusButton() { return Drawn(kGetIcon_MinusButton); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_RoughDraft_Standin_EditGears() { return Drawn(kGetIcon_RoughDraft_Standin_EditGears); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_TrialLvlColor() { return Drawn(kGetIcon_TrialLvlColor); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_TrialLvlLocation() { return Drawn(kGetIcon_TrialLvlLocation); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_TrialLvlTimeLimit() { return Drawn(kGetIcon_TrialLvlTimeLimit); }
// The same glyph and blue as GetSmallBlueArrowPointingLeftward, at 24 by 16 instead of 16 by 12.
// It pairs with the rightward arrow, which has the same size.
const wxBitmap& HalvornImagesArtworkEtc::GetLeftwardBlueArrow() { return Drawn(kGetLeftwardBlueArrow); }
const wxBitmap& HalvornImagesArtworkEtc::GetRightwardBlueArrow() { return Drawn(kGetRightwardBlueArrow); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_MoveDownDisabled() { return Drawn(kGetListboxSupportIcon_MoveDownDisabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_MoveDownBasic() { return Drawn(kGetListboxSupportIcon_MoveDownBasic); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_MoveUpDisabled() { return Drawn(kGetListboxSupportIcon_MoveUpDisabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_MoveUpBasic() { return Drawn(kGetListboxSupportIcon_MoveUpBasic); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_FileIcon() { return Drawn(kGetListboxSupportIcon_FileIcon); }
const wxBitmap& HalvornImagesArtworkEtc::GetListboxSupportIcon_DuplicateFileIcon() { return Drawn(kGetListboxSupportIcon_DuplicateFileIcon); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_ToolCopy() { return Drawn(kGetIcon_ToolCopy); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_ToolCopyDisabled() { return Drawn(kGetIcon_ToolCopyDisabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_ToolPaste() { return Drawn(kGetIcon_ToolPaste); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_ToolPasteDisabled() { return Drawn(kGetIcon_ToolPasteDisabled); }
const wxBitmap& HalvornImagesArtworkEtc::GetInputIcon_KeyboardSingleKey() { return Drawn(kGetInputIcon_KeyboardSingleKey); }
const wxBitmap& HalvornImagesArtworkEtc::GetInputIcon_StandardMouse() { return Drawn(kGetInputIcon_StandardMouse); }
// At 313 by 384 the largest of the fixed pictures. It too is painted on first request, so a run
// that never shows it does not pay for it.
const wxBitmap& HalvornImagesArtworkEtc::GetAboutPopupBigImage() { return Drawn(kGetAboutPopupBigImage); }
const wxBitmap& HalvornImagesArtworkEtc::GetQV5AboutLogo() { return Drawn(kGetQV5AboutLogo); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconEventPropertiesPosition() { return Drawn(kGetIconEventPropertiesPosition); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconEventPropertiesSize() { return Drawn(kGetIconEventPropertiesSize); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconEventPropertiesFont() { return Drawn(kGetIconEventPropertiesFont); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconEventPropertiesColor() { return Drawn(kGetIconEventPropertiesColor); }
// This picture and the next share the eye glyph and the 80 by 24 size, and differ in accent alone:
// teal here, purple there.
const wxBitmap& HalvornImagesArtworkEtc::GetIconSMILogo() { return Drawn(kGetIconSMILogo); }
const wxBitmap& HalvornImagesArtworkEtc::GetIconTobiiLogo() { return Drawn(kGetIconTobiiLogo); }
// The left, middle and right pieces are 6, 20 and 6 pixels wide and all 20 high. Side by side they
// measure 6 + 20 + 6 = 32, the width of the single zero piece, so either form fills the same
// space.
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGChildrenLeft() { return Drawn(kGetIcon_AaGChildrenLeft); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGChildrenMid() { return Drawn(kGetIcon_AaGChildrenMid); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGChildrenRight() { return Drawn(kGetIcon_AaGChildrenRight); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGChildrenZero() { return Drawn(kGetIcon_AaGChildrenZero); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGRulesLeft() { return Drawn(kGetIcon_AaGRulesLeft); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGRulesMid() { return Drawn(kGetIcon_AaGRulesMid); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGRulesRight() { return Drawn(kGetIcon_AaGRulesRight); }
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_AaGRulesZero() { return Drawn(kGetIcon_AaGRulesZero); }

// Finds a toolbar picture by a name that looks like a file's, though no file is read. The gallery
// is searched first, then the tool table; a picture painted here is kept under the requested name.
// The comparison is exact, so a different case or ending counts as an unknown name.
const wxBitmap& HalvornImagesArtworkEtc::GetIcon_ToolBarIcon(const wxString& name) {
  auto& tools = TheGallery().tools;
  const auto found = tools.find(name);
  if (found != tools.end()) return *found->second;
  for (const ToolRecipe& tool : ToolRecipes()) {
    const wxString base = wxString::FromUTF8(tool.base);
    // For the base "qv_add", "qv_add.png" makes this true and gives the standard look;
    // "qv_add_disabled.png" passes the next test instead and gives the disabled one. Any other
    // name moves on to the next tool.
    const bool normal = name == base + ".png";
    if (!normal && name != base + "_disabled.png") continue;
    auto bitmap = std::make_unique<wxBitmap>(
        Draw(kToolSize, kToolSize, tool.glyph, normal ? Look::Standard : Look::Disabled, tool.accent, ""));
    // The assignment yields the map's own pointer, so the reference returned is to the kept bitmap
    // and not to the local one, which has been moved from.
    return *(tools[name] = std::move(bitmap));
  }
  // An unknown name gives wx's shared invalid bitmap, and nothing is stored for it. Callers can
  // tell by IsOk.
  return wxNullBitmap;
}

// Paints every fixed and toolbar picture and checks the results, stopping with a logged error at
// the first failure. It goes through the same paths as ordinary requests, so a full run leaves the
// gallery filled with 112 fixed and 24 toolbar bitmaps. It needs a running toolkit.
bool HalvornImagesArtworkEtc::TestAllImages() {
  for (int index = 0; index < kPictureCount; ++index) {
    const Recipe& recipe = Recipes()[index];
    const wxBitmap& bitmap = Drawn(static_cast<PictureIndex>(index));
    // IsOk comes first because an invalid bitmap has no size to ask for. The size test catches a
    // painting of the wrong measure, but not two rows of equal size in the wrong order.
    if (!bitmap.IsOk() || bitmap.GetWidth() != recipe.width || bitmap.GetHeight() != recipe.height) {
      wxLogError("Built-in picture %s could not be drawn.", recipe.name);
      return false;
    }
  }
  for (const ToolRecipe& tool : ToolRecipes()) {
    // The two endings that GetIcon_ToolBarIcon accepts; a further variant there would have to be
    // added here to be tested.
    for (const char* suffix : {".png", "_disabled.png"}) {
      const wxString name = wxString::FromUTF8(tool.base) + suffix;
      // A name the lookup does not know fails here as well, since it comes back as the null
      // bitmap. Only validity is tested, as all these pictures are painted at kToolSize.
      if (!GetIcon_ToolBarIcon(name).IsOk()) {
        wxLogError("Built-in picture %s could not be drawn.", name);
        return false;
      }
    }
  }
  return true;
}

}  // namespace Halvorn
