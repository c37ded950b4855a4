#pragma once
// A rule row edited as a user edits it, through the X server: picks from its
// left-hand menu and its gear menu, entries chosen and numbers typed on its
// value page, clicks on its conjunction.
#include "Kit/GuiTestSupport.h"
#include "Kit/RealInput.h"

#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace rulerowinput {

// `path` names an entry inside a submenu, outermost first.
inline void PickLeftSide(RuleComponentRowPanel* row, const std::vector<wxString>& path) {
  ChoiceDropdownExtendedMenu* menu = row->GetLeftSideMenu();
  const wxSize size = menu->GetClientSize();
  testkit::ClickAndPickFromMenu(menu, wxPoint(size.x / 2, size.y / 2), path);
}
inline void PickLeftSide(RuleComponentRowPanel* row, const wxString& label) {
  PickLeftSide(row, std::vector<wxString>{label});
}

inline void Gear(RuleComponentRowPanel* row, const wxString& item) {
  testkit::ClickAndPickFromMenu(row->GetGearButton()->GetBitmapButton(), item);
}

inline void ClickConjunction(RuleComponentRowPanel* row) {
  wxHyperlinkCtrl* link = row->GetConjunctionLink();
  testkit::ClickAt(link, wxPoint(4, link->GetClientSize().y / 2));
}

template <typename Control>
Control* OnPage(RuleComponentRowPanel* row, const char* name) {
  return dynamic_cast<Control*>(wxWindow::FindWindowByName(name, row->GetRightSideBook()->GetCurrentPage()));
}

// The row compares the time since the start of the block with a number of
// milliseconds: the left-hand choice when the row shows another, then the
// operator and the number; a later row's conjunction is clicked over when it
// is not the one wanted.
inline void EditTimeInBlock(RuleComponentRowPanel* row, const wxString& op, int milliseconds, bool andJoined = true) {
  const wxString timeInBlock = "Time since start of block";
  if (row->GetLeftSideMenu()->GetValue() != timeInBlock) PickLeftSide(row, timeInBlock);
  ASSERT_EQ(row->GetLeftSideMenu()->GetValue(), timeInBlock);
  auto* operators = OnPage<wxChoice>(row, "rule_rhs_choice1");
  ASSERT_NE(operators, nullptr);
  testkit::ChooseEntry(operators, op);
  auto* number = OnPage<wxTextCtrl>(row, "rule_rhs_field1");
  ASSERT_NE(number, nullptr);
  testkit::TypeInto(number, wxString::Format("%d", milliseconds));
  EXPECT_EQ(number->GetValue(), wxString::Format("%d", milliseconds));
  const wxString conjunction = row->GetConjunctionLink()->GetLabel();
  if (!conjunction.empty() && (conjunction == "and") != andJoined) ClickConjunction(row);
}

// What a host was told, without the row edits (each typed key is one).
inline std::vector<std::string> Announcements(const std::vector<std::string>& told) {
  std::vector<std::string> announced;
  for (const std::string& what : told)
    if (what != "edited") announced.push_back(what);
  return announced;
}

}  // namespace rulerowinput
