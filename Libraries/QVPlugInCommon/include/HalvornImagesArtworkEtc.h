/*
 * Hands out ready-made bitmaps for buttons, lists and editor pages through static calls, so
 * callers need no object and hold no image of their own. The state of a control is part of the
 * getter's name and not an argument: a control that changes state calls a different getter and
 * sets the bitmap it returns. Toolbar pictures are the exception, as they are looked up at run
 * time by a file name. Since a getter may have to draw on its first call, and wxBitmap needs a
 * running GUI, wxWidgets must be started before any of them is used, which rules out static
 * initialisers.
 */
#pragma once
// The kit's built-in pictures. Each getter returns a bitmap the kit keeps for
// the whole run; the first call draws it.
#include <wx/bitmap.h>
#include <wx/string.h>

namespace Halvorn {

// The getters return const references to bitmaps owned by the kit, so a caller must not delete
// one. Copying the result into a wxBitmap is cheap, because wxWidgets shares the pixel data
// between copies by reference count.
class HalvornImagesArtworkEtc {
 public:
  // One button in four states. The caller chooses the state and swaps the bitmap; nothing here
  // follows the mouse or the enabled flag.
  static const wxBitmap& GetGearsArrowButton_Clicked();
  static const wxBitmap& GetGearsArrowButton_Disabled();
  static const wxBitmap& GetGearsArrowButton_Hover();
  static const wxBitmap& GetGearsArrowButton_Standard();
  static const wxBitmap& GetIcon_BlueArrowUp();
  static const wxBitmap& GetIcon_BlueArrowDown();
  // The plus has no hover picture, unlike the edit and delete pictures after it, so code that
  // handles the three alike needs another choice for a hovered plus.
  static const wxBitmap& GetIcon_GreenPlusNotRoundAddNormal();
  static const wxBitmap& GetIcon_GreenPlusNotRoundAddDisabled();
  static const wxBitmap& GetIcon_NotePadNotRoundEditNormal();
  static const wxBitmap& GetIcon_NotePadNotRoundEditDisabled();
  static const wxBitmap& GetIcon_NotePadNotRoundEditHover();
  static const wxBitmap& GetIcon_RedXNotRoundDeleteNormal();
  static const wxBitmap& GetIcon_RedXNotRoundDeleteDisabled();
  static const wxBitmap& GetIcon_RedXNotRoundDeleteHover();
  // The number is fixed in the name and runs from 1 to 4. A caller that holds it in a variable
  // must branch: 3 leads to GetIcon_CircleNumberButton_3, or to its _Hover partner, and 5 has no
  // picture.
  static const wxBitmap& GetIcon_CircleNumberButton_1();
  static const wxBitmap& GetIcon_CircleNumberButton_2();
  static const wxBitmap& GetIcon_CircleNumberButton_3();
  static const wxBitmap& GetIcon_CircleNumberButton_4();
  static const wxBitmap& GetIcon_CircleNumberButton_1_Hover();
  static const wxBitmap& GetIcon_CircleNumberButton_2_Hover();
  static const wxBitmap& GetIcon_CircleNumberButton_3_Hover();
  static const wxBitmap& GetIcon_CircleNumberButton_4_Hover();
  static const wxBitmap& GetIcon_CircleButton_OpenFile();
  static const wxBitmap& GetIcon_CircleButton_OpenFile_Hover();
  static const wxBitmap& GetIcon_CircleButton_QuestionLink();
  static const wxBitmap& GetIcon_CircleButton_QuestionLink_Hover();
  static const wxBitmap& GetIcon_YellowTriangleExclamationWarning();
  static const wxBitmap& GetIcon_YellowTriangleExclamationWarningTiny();
  static const wxBitmap& GetIcon_YellowTriangleExclamationWarningTiny_Blank();
  static const wxBitmap& LargeStimlistsIcon();
  static const wxBitmap& LargeRulesIcon();
  static const wxBitmap& GetIcon_LoopingBig();
  static const wxBitmap& GetIcon_RandomizeBig();
  // On and Off are separate pictures, so a toggle picks one of the pair from its current value
  // each time that value changes.
  static const wxBitmap& GetIcon_AaGLoopingOn();
  static const wxBitmap& GetIcon_AaGLoopingOff();
  static const wxBitmap& GetIcon_AaGRandomizeOn();
  static const wxBitmap& GetIcon_AaGRandomizeOff();
  static const wxBitmap& GetIcon_AaGTagsOn();
  static const wxBitmap& GetIcon_AaGTagsOff();
  static const wxBitmap& GetIcon_TransparentColorSquare();
  static const wxBitmap& GetIcon_TransparentColorSquareSelected();
  static const wxBitmap& GetIcon_MediumSizeTagImage();
  static const wxBitmap& GetIcon_FeedbackGraphic();
  // The same four states as the gears button, but the normal one ends in _Std here and in
  // _Standard there.
  static const wxBitmap& GetIcon_SmallArrowListMovementUp_Std();
  static const wxBitmap& GetIcon_SmallArrowListMovementUp_Clicked();
  static const wxBitmap& GetIcon_SmallArrowListMovementUp_Disabled();
  static const wxBitmap& GetIcon_SmallArrowListMovementUp_Hover();
  static const wxBitmap& GetIcon_SmallArrowListMovementDown_Std();
  static const wxBitmap& GetIcon_SmallArrowListMovementDown_Clicked();
  static const wxBitmap& GetIcon_SmallArrowListMovementDown_Disabled();
  static const wxBitmap& GetIcon_SmallArrowListMovementDown_Hover();
  static const wxBitmap& GetIconDigitalIO_SendPulse();
  static const wxBitmap& GetIconDigitalIO_SendPulseSelected();
  static const wxBitmap& GetIconDigitalIO_RaiseLines();
  static const wxBitmap& GetIconDigitalIO_RaiseLinesSelected();
  static const wxBitmap& GetIconDigitalIO_LowerLines();
  static const wxBitmap& GetIconDigitalIO_LowerLinesSelected();
  // Two choices make one picture: three ways of access, each with or without shuffle, give 3 x 2 =
  // 6 getters. Another way of access would need two more.
  static const wxBitmap& GetIconListAccess_CrossedNoShuffle();
  static const wxBitmap& GetIconListAccess_CrossedWithShuffle();
  static const wxBitmap& GetIconListAccess_PairedNoShuffle();
  static const wxBitmap& GetIconListAccess_PairedWithShuffle();
  static const wxBitmap& GetIconListAccess_UnpairedNoShuffle();
  static const wxBitmap& GetIconListAccess_UnpairedWithShuffle();
  static const wxBitmap& MediumStimlistsIcon_NoLists();
  static const wxBitmap& MediumStimlistsIcon();
  static const wxBitmap& GetSmallBlueArrowPointingLeftward();
  // Delete is the only picture of this listbox group with a hover state; the normal state is
  // called Basic.
  static const wxBitmap& GetListboxSupportIcon_Delete_Disabled();
  static const wxBitmap& GetListboxSupportIcon_Delete_Hover();
  static const wxBitmap& GetListboxSupportIcon_Delete_Basic();
  static const wxBitmap& GetListboxSupportIcon_Edit_Disabled();
  static const wxBitmap& GetListboxSupportIcon_Edit_Basic();
  static const wxBitmap& GetListboxSupportIcon_Gears_Disabled();
  static const wxBitmap& GetListboxSupportIcon_Gears_Basic();
  static const wxBitmap& GetListboxSupportIcon_New_NoDrop_Disabled();
  static const wxBitmap& GetListboxSupportIcon_New_NoDrop_Basic();
  static const wxBitmap& GetListboxSupportIcon_New_DropDown_Disabled();
  static const wxBitmap& GetListboxSupportIcon_New_DropDown_Basic();
  static const wxBitmap& GetIcon_MinusButton();
  static const wxBitmap& GetIcon_RoughDraft_Standin_EditGears();
  static const wxBitmap& GetIcon_TrialLvlColor();
  static const wxBitmap& GetIcon_TrialLvlLocation();
  static const wxBitmap& GetIcon_TrialLvlTimeLimit();
  static const wxBitmap& GetLeftwardBlueArrow();
  static const wxBitmap& GetRightwardBlueArrow();
  static const wxBitmap& GetListboxSupportIcon_MoveDownDisabled();
  static const wxBitmap& GetListboxSupportIcon_MoveDownBasic();
  static const wxBitmap& GetListboxSupportIcon_MoveUpDisabled();
  static const wxBitmap& GetListboxSupportIcon_MoveUpBasic();
  static const wxBitmap& GetListboxSupportIcon_FileIcon();
  static const wxBitmap& GetListboxSupportIcon_DuplicateFileIcon();
  // The enabled picture carries no suffix; only the disabled one is marked.
  static const wxBitmap& GetIcon_ToolCopy();
  static const wxBitmap& GetIcon_ToolCopyDisabled();
  static const wxBitmap& GetIcon_ToolPaste();
  static const wxBitmap& GetIcon_ToolPasteDisabled();
  static const wxBitmap& GetInputIcon_KeyboardSingleKey();
  static const wxBitmap& GetInputIcon_StandardMouse();
  static const wxBitmap& GetAboutPopupBigImage();
  static const wxBitmap& GetQV5AboutLogo();
  static const wxBitmap& GetIconEventPropertiesPosition();
  static const wxBitmap& GetIconEventPropertiesSize();
  static const wxBitmap& GetIconEventPropertiesFont();
  static const wxBitmap& GetIconEventPropertiesColor();
  static const wxBitmap& GetIconSMILogo();
  static const wxBitmap& GetIconTobiiLogo();
  // Four variants by position, with the same endings as the rules set below, so one choice of
  // position can serve both sets.
  static const wxBitmap& GetIcon_AaGChildrenLeft();
  static const wxBitmap& GetIcon_AaGChildrenMid();
  static const wxBitmap& GetIcon_AaGChildrenRight();
  static const wxBitmap& GetIcon_AaGChildrenZero();
  static const wxBitmap& GetIcon_AaGRulesLeft();
  static const wxBitmap& GetIcon_AaGRulesMid();
  static const wxBitmap& GetIcon_AaGRulesRight();
  static const wxBitmap& GetIcon_AaGRulesZero();

  // Toolbar pictures by file name ("icon_open.png", "qv_nav_up_disabled.png", ...);
  // an unknown name gives the null bitmap.
  static const wxBitmap& GetIcon_ToolBarIcon(const wxString& name);

  // Draws every picture once; logs an error naming the first one that fails
  // and returns false then.
  static bool TestAllImages();
};

}  // namespace Halvorn
