/*
 * Compares the editor's menu bar and tool bar, position by position, with tables written out here.
 * The menu check walks the bar and descends into submenus through a recursive helper; the tool
 * check also compares each tool's picture with the one the tool bar class returns for that name.
 * Labels, ids and order are all literal, so an intended change to a command has to be made in
 * these tables too. Tests that create a frame destroy it and pump events before they end.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stockitem.h>

#include <memory>

#include "AppMain/DummyWindowForMainMenuBarCode.h"
#include "AppMain/QVToolBar.h"
#include "Kit/GuiTestSupport.h"

using Quorvel::DummyWindowForMainMenuBarCode;
using Quorvel::QVToolBar;

namespace {

// One expected menu item. A non-empty submenu means that the real item must open a submenu with
// exactly those entries.
struct Entry {
  int id;  // wxID_SEPARATOR for a separator
  const char* label;
  const char* help;
  bool check;
  std::vector<Entry> submenu;
};

// Only the id matters here, because the comparison skips the other fields for a separator.
const Entry kSeparator{wxID_SEPARATOR, "", "", false, {}};

struct Menu {
  const char* title;
  std::vector<Entry> items;
};

// Built on the first call and shared afterwards. Labels keep the "&" mnemonics and the tab before
// the accelerator, because the comparison uses the raw label and not the displayed text.
const std::vector<Menu>& ExpectedMenus() {
  static const std::vector<Menu> menus = {
      {"&File",
       {{wxID_NEW, "&New", "Opens a new window", false, {}},
        {wxID_OPEN, "&Open\tCtrl-O", "", false, {}},
        {wxID_CLOSE, "&Close\tCtrl-W", "", false, {}},
        {wxID_SAVE, "&Save\tCtrl-S", "", false, {}},
        {wxID_SAVEAS, "Save &As...", "", false, {}},
        {10002, "Create an Experiment Pac&kage...\tCtrl-K", "", false, {}},
        kSeparator,
        {10032, "Publish...", "", false, {}},
        {10033, "Cloud Dashboard...", "", false, {}},
        kSeparator,
        {wxID_EXIT, "E&xit", "", false, {}}}},
      {"&Edit",
       {{wxID_UNDO, "&Undo\tCtrl-Z", "", false, {}},
        kSeparator,
        {wxID_CUT, "Cu&t\tCtrl-X", "", false, {}},
        {wxID_COPY, "&Copy\tCtrl-C", "", false, {}},
        {wxID_PASTE, "&Paste\tCtrl-V", "", false, {}},
        {wxID_CLEAR, "Delete", "", false, {}},
        kSeparator,
        {10004, "One &New Block...\tCtrl-N", "", false, {}},
        {10005, "&Many New Blocks...\tCtrl-M", "", false, {}},
        {10007, "&Edit Block...\tCtrl-E", "", false, {}},
        {10008, "&Select", "", false, {{10009, "&All\tCtrl-A", "", false, {}}, {10010, "&None", "", false, {}}}}}},
      {"E&xperiment",
       {{10011, "&Tag Sets...", "", false, {}},
        {10012, "Participant &Input...", "", false, {}},
        {10013, "Participant &Groups...", "", false, {}},
        {10014, "&Parameters...", "", false, {}},
        {10015, "Trial Le&vels...", "", false, {}},
        {10067,
         "Event Marking",
         "",
         false,
         {{10034, "TTL...", "", false, {}}, {10036, "BIOPAC AcqKnowledge...", "", false, {}}}},
        kSeparator,
        {10016, "&Stimulus Lists...", "", false, {}},
        {10017, "&Expand Events That Use Lists...", "", false, {}},
        kSeparator,
        {10018, "&Options...", "", false, {}},
        {10019, "&About This Experiment...", "", false, {}},
        {10020, "&Lock", "Lock experiment to prevent accidental editing", true, {}},
        kSeparator,
        {10021, "&Run...\tCtrl-R", "", false, {}}}},
      {"&View",
       {{10022, "&Toolbar", "", true, {}},
        {10023, "&Status Bar", "", true, {}},
        {10024,
         "&Icon Size",
         "",
         false,
         {{10025, "Normal\tCtrl-*", "", false, {}},
          {10026, "Increase\tCtrl-+", "", false, {}},
          {10027, "Decrease\tCtrl--", "", false, {}}}}}},
      {"&Help",
       {{wxID_HELP_CONTENTS, "&Download Quorvel Manual...\tF1", "", false, {}},
        {10028, "Send Us &Feedback...", "", false, {}},
        kSeparator,
        {10029, "Experiments on the Web", "", false, {}},
        kSeparator,
        {wxID_ABOUT, "&About Ambrix...", "", false, {}}}},
  };
  return menus;
}

// Checks one menu level and calls itself for submenus. `where` grows on the way down, so a wrong
// "All" entry under Select is reported as "&Edit item 10 item 0". The count is asserted first
// because the loop indexes the real menu by the table's positions; a failed assertion leaves only
// this call, and the remaining menus are still checked.
void ExpectItems(const wxMenu* menu, const std::vector<Entry>& expected, const std::string& where) {
  ASSERT_EQ(menu->GetMenuItemCount(), expected.size()) << where;
  for (size_t i = 0; i < expected.size(); ++i) {
    const wxMenuItem* item = menu->FindItemByPosition(i);
    const Entry& e = expected[i];
    const std::string at = where + " item " + std::to_string(i);
    if (e.id == wxID_SEPARATOR) {
      EXPECT_TRUE(item->IsSeparator()) << at;
      continue;
    }
    EXPECT_EQ(item->GetId(), e.id) << at;
    EXPECT_EQ(item->GetItemLabel(), e.label) << at;
    // wx gives standard ids without a help text its own.
    const wxString help = *e.help || !wxIsStockID(e.id) ? wxString(e.help) : wxGetStockHelpString(e.id);
    // For example, wxID_NEW must keep its own "Opens a new window", wxID_OPEN must show the stock
    // text, and 10002, which is no stock id, must have exactly what the table gives.
    EXPECT_EQ(item->GetHelp(), help) << at;
    EXPECT_EQ(item->IsCheckable(), e.check) << at;
    EXPECT_EQ(item->IsSubMenu(), !e.submenu.empty()) << at;
    if (item->IsSubMenu()) ExpectItems(item->GetSubMenu(), e.submenu, at);
  }
}

// Every menu, id, label, accelerator, help text and check item of the editor's menu bar.
TEST(EditorMenuBarTest, HoldsEveryCommand) {
  // Set before the bar is built, since the expected About label contains this name.
  wxTheApp->SetAppDisplayName("Ambrix");
  // No frame takes this bar over, so the pointer here has to delete it.
  std::unique_ptr<wxMenuBar> menuBar(DummyWindowForMainMenuBarCode::CreateMainMenuBar());
  const auto& menus = ExpectedMenus();
  ASSERT_EQ(menuBar->GetMenuCount(), menus.size());
  for (size_t m = 0; m < menus.size(); ++m) {
    EXPECT_EQ(menuBar->GetMenuLabel(m), menus[m].title);
    ExpectItems(menuBar->GetMenu(m), menus[m].items, menus[m].title);
  }
}

TEST(EditorMenuBarTest, TheFrameCarriesTheMenuBarWhenInstalled) {
  auto* frame = new DummyWindowForMainMenuBarCode(nullptr);
  // The frame owns the bar from here on and deletes it, so no smart pointer holds it.
  frame->SetMenuBar(DummyWindowForMainMenuBarCode::CreateMainMenuBar());
  // GetItemLabelText drops the mnemonic and the accelerator: "&Open\tCtrl-O" reads "Open".
  EXPECT_EQ(frame->GetMenuBar()->FindItem(wxID_OPEN)->GetItemLabelText(), "Open");
  EXPECT_EQ(wxString(frame->GetClassInfo()->GetClassName()), "DummyWindowForMainMenuBarCode");
  frame->Destroy();
  // Destroy() only schedules the deletion of a top-level window; pumping events lets it happen
  // before the next test.
  testkit::PumpEvents();
}

// One expected tool. `picture` is the resource name without ".png", which the test appends.
struct Tool {
  int id;  // wxID_SEPARATOR for a separator
  const char* label;
  const char* shortHelp;
  const char* longHelp;
  const char* picture;
};

// Separators count as tools in wxToolBar, so they stand in the table at their own positions and
// take part in the count.
TEST(EditorToolBarTest, HoldsEveryToolWithItsPictures) {
  const std::vector<Tool> expected = {
      {wxID_OPEN, "Open", "Open Experiment", "Open Experiment", "icon_open"},
      {wxID_SAVE, "Save", "Save Experiment", "Save Experiment", "icon_save"},
      {wxID_SEPARATOR, "", "", "", ""},
      {wxID_CUT, "Cut", "Cut", "Cut the selection and put it on the clipboard", "icon_cut"},
      {wxID_COPY, "Copy", "Copy", "Copy the selection and put it on the clipboard", "icon_copy"},
      {wxID_PASTE, "Paste", "Paste", "Insert Clipboard contents", "icon_paste"},
      {wxID_SEPARATOR, "", "", "", ""},
      {10117, "New Item", "New Item", "New Item", "qv_add"},
      {10118, "Edit Item", "Edit Item", "Edit selected item", "qv_edit"},
      {10119, "Delete Item", "Delete Item", "Delete selected item(s)", "qv_delete"},
      {wxID_SEPARATOR, "", "", "", ""},
      {10144, "Move Down", "Move Down", "Move selected item(s) down", "qv_nav_down"},
      {10145, "Move Up", "Move Up", "Move selected item(s) up", "qv_nav_up"},
      {wxID_SEPARATOR, "", "", "", ""},
      {10146, "Run", "Run", "Run experiment", "icon_run"},
  };
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Editor");
  auto* toolBar = new QVToolBar(frame, wxID_ANY);
  toolBar->CreateTools();
  frame->SetToolBar(toolBar);
  frame->Show();
  testkit::PumpEvents();

  EXPECT_EQ(toolBar->GetToolPacking(), 0);
  ASSERT_EQ(toolBar->GetToolsCount(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const wxToolBarToolBase* tool = toolBar->GetToolByPos(static_cast<int>(i));
    const Tool& e = expected[i];
    if (e.id == wxID_SEPARATOR) {
      EXPECT_TRUE(tool->IsSeparator()) << i;
      continue;
    }
    EXPECT_EQ(tool->GetId(), e.id) << i;
    EXPECT_EQ(tool->GetLabel(), e.label) << i;
    EXPECT_EQ(tool->GetShortHelp(), e.shortHelp) << i;
    EXPECT_EQ(tool->GetLongHelp(), e.longHelp) << i;
    EXPECT_EQ(tool->GetKind(), wxITEM_NORMAL) << i;
    const wxString picture = e.picture;
    // Both bitmaps must exist, but only the normal one is compared with the picture of the kit.
    EXPECT_TRUE(tool->GetNormalBitmap().IsOk()) << i;
    EXPECT_TRUE(tool->GetDisabledBitmap().IsOk()) << i;
    const wxImage normal = tool->GetNormalBitmap().ConvertToImage();
    const wxImage kit = QVToolBar::GetToolBarIcon(picture + ".png").ConvertToImage();
    EXPECT_EQ(normal.GetSize(), kit.GetSize()) << i;
    // wxImage keeps three bytes of RGB per pixel, so a 16 by 16 picture compares 768 bytes.
    // Transparency is stored apart from this data and is not compared.
    EXPECT_EQ(0, memcmp(normal.GetData(), kit.GetData(), kit.GetWidth() * kit.GetHeight() * 3)) << i;
  }
  frame->Destroy();
  testkit::PumpEvents();
}

// A failed lookup must give an invalid object that the caller can test with IsOk(). The last case
// uses a name that the tool bar lookup does know, which shows that icons are looked up separately.
TEST(EditorToolBarTest, UnknownPicturesAreNull) {
  EXPECT_FALSE(QVToolBar::GetToolBarIcon("no_such_icon.png").IsOk());
  EXPECT_FALSE(QVToolBar::GetBitmapResource("no_such_icon.png").IsOk());
  EXPECT_FALSE(QVToolBar::GetIconResource("icon_open.png").IsOk());
}

}  // namespace
