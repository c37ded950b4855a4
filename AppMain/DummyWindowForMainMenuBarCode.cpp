/*
 * Assembles a five-menu bar, one helper function for each top-level menu, and then rewrites the
 * About item for the running application. Each helper returns a menu that nobody owns yet;
 * appending it to the bar or to a parent menu passes it on. No handlers are bound here: an item
 * carries only its id, and whichever window receives the command must act on it. Labels go through
 * the translation macro whole, so a catalogue entry must keep the tab and the accelerator behind
 * it.
 */
#include "AppMain/DummyWindowForMainMenuBarCode.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/menu.h>

namespace Quorvel {

// Gives run-time type information without creation by name, as the class has no default
// constructor.
wxIMPLEMENT_ABSTRACT_CLASS(DummyWindowForMainMenuBarCode, wxMDIParentFrame);

wxBEGIN_EVENT_TABLE(DummyWindowForMainMenuBarCode, wxMDIParentFrame)
wxEND_EVENT_TABLE()

DummyWindowForMainMenuBarCode::DummyWindowForMainMenuBarCode(wxWindow* parent, wxWindowID id,
                                                             const wxString& title, const wxPoint& pos,
                                                             const wxSize& size, long style)
    : wxMDIParentFrame(parent, id, title, pos, size, style, wxFrameNameStr) {
  Centre(wxBOTH);
}

namespace {

using Ids = DummyWindowForMainMenuBarCode;

// Standard commands use wxWidgets' stock ids and the rest use this class's own. In a label, &
// marks the mnemonic letter and the text after the tab is the accelerator.
wxMenu* FileMenu() {
  auto* menu = new wxMenu;
  // Has no accelerator: Ctrl-N belongs to One New Block in the Edit menu.
  menu->Append(wxID_NEW, _("&New"), _("Opens a new window"));
  menu->Append(wxID_OPEN, _("&Open\tCtrl-O"));
  menu->Append(wxID_CLOSE, _("&Close\tCtrl-W"));
  menu->Append(wxID_SAVE, _("&Save\tCtrl-S"));
  menu->Append(wxID_SAVEAS, _("Save &As..."));
  menu->Append(Ids::ID_CREATE_EXPERIMENT_PACKAGE, _("Create an Experiment Pac&kage...\tCtrl-K"));
  menu->AppendSeparator();
  menu->Append(Ids::ID_PUBLISH, _("Publish..."));
  menu->Append(Ids::ID_CLOUD_DASHBOARD, _("Cloud Dashboard..."));
  menu->AppendSeparator();
  menu->Append(wxID_EXIT, _("E&xit"));
  return menu;
}

wxMenu* EditMenu() {
  auto* menu = new wxMenu;
  menu->Append(wxID_UNDO, _("&Undo\tCtrl-Z"));
  menu->AppendSeparator();
  menu->Append(wxID_CUT, _("Cu&t\tCtrl-X"));
  menu->Append(wxID_COPY, _("&Copy\tCtrl-C"));
  menu->Append(wxID_PASTE, _("&Paste\tCtrl-V"));
  // Shows no shortcut, unlike its neighbours; the stock id is wxID_CLEAR although the label says
  // Delete.
  menu->Append(wxID_CLEAR, _("Delete"));
  menu->AppendSeparator();
  menu->Append(Ids::ID_ONE_NEW_BLOCK, _("One &New Block...\tCtrl-N"));
  menu->Append(Ids::ID_MANY_NEW_BLOCKS, _("&Many New Blocks...\tCtrl-M"));
  menu->Append(Ids::ID_EDIT_BLOCK, _("&Edit Block...\tCtrl-E"));
  auto* select = new wxMenu;
  select->Append(Ids::ID_SELECT_ALL, _("&All\tCtrl-A"));
  select->Append(Ids::ID_SELECT_NONE, _("&None"));
  // The submenu is filled first and then handed to its parent. ID_SELECT names the item that opens
  // it, not a command of its own.
  menu->Append(Ids::ID_SELECT, _("&Select"), select);
  return menu;
}

wxMenu* ExperimentMenu() {
  auto* menu = new wxMenu;
  menu->Append(Ids::ID_TAG_SETS, _("&Tag Sets..."));
  menu->Append(Ids::ID_PARTICIPANT_INPUT, _("Participant &Input..."));
  menu->Append(Ids::ID_PARTICIPANT_GROUPS, _("Participant &Groups..."));
  menu->Append(Ids::ID_PARAMETERS, _("&Parameters..."));
  menu->Append(Ids::ID_TRIAL_LEVELS, _("Trial Le&vels..."));
  auto* marking = new wxMenu;
  marking->Append(Ids::ID_EVENT_MARKING_TTL, _("TTL..."));
  marking->Append(Ids::ID_EVENT_MARKING_BIOPAC, _("BIOPAC AcqKnowledge..."));
  menu->Append(Ids::ID_EVENT_MARKING, _("Event Marking"), marking);
  menu->AppendSeparator();
  menu->Append(Ids::ID_STIMULUS_LISTS, _("&Stimulus Lists..."));
  menu->Append(Ids::ID_EXPAND_EVENTS_THAT_USE_LISTS, _("&Expand Events That Use Lists..."));
  menu->AppendSeparator();
  menu->Append(Ids::ID_EXPERIMENT_OPTIONS, _("&Options..."));
  menu->Append(Ids::ID_ABOUT_THIS_EXPERIMENT, _("&About This Experiment..."));
  // Must be a check item, since wxWidgets allows Check() only on checkable ones. It starts
  // unchecked, so the window that uses the bar has to set it from the experiment's state.
  menu->AppendCheckItem(Ids::ID_LOCK, _("&Lock"), _("Lock experiment to prevent accidental editing"));
  menu->AppendSeparator();
  menu->Append(Ids::ID_RUN, _("&Run...\tCtrl-R"));
  return menu;
}

wxMenu* ViewMenu() {
  auto* menu = new wxMenu;
  // This item and the next also start unchecked, whatever the window shows at first.
  menu->AppendCheckItem(Ids::ID_VIEW_TOOLBAR, _("&Toolbar"));
  menu->AppendCheckItem(Ids::ID_VIEW_STATUS_BAR, _("&Status Bar"));
  auto* iconSize = new wxMenu;
  iconSize->Append(Ids::ID_ICON_SIZE_NORMAL, _("Normal\tCtrl-*"));
  iconSize->Append(Ids::ID_ICON_SIZE_INCREASE, _("Increase\tCtrl-+"));
  // The first hyphen joins the modifier to the key and the second is the key itself, so this is
  // Ctrl with minus.
  iconSize->Append(Ids::ID_ICON_SIZE_DECREASE, _("Decrease\tCtrl--"));
  menu->Append(Ids::ID_ICON_SIZE, _("&Icon Size"), iconSize);
  return menu;
}

wxMenu* HelpMenu() {
  auto* menu = new wxMenu;
  menu->Append(wxID_HELP_CONTENTS, _("&Download Quorvel Manual...\tF1"));
  menu->Append(Ids::ID_SEND_FEEDBACK, _("Send Us &Feedback..."));
  menu->AppendSeparator();
  menu->Append(Ids::ID_EXPERIMENTS_ON_THE_WEB, _("Experiments on the Web"));
  menu->AppendSeparator();
  // Never seen as written: CreateMainMenuBar finds this item by wxID_ABOUT and replaces the whole
  // label, so the id must stay.
  menu->Append(wxID_ABOUT, _("&About Quorvel 5.0..."));
  return menu;
}

}  // namespace

// Static, so a bar can be made without creating a frame. The order of the Append calls is the
// order on screen.
wxMenuBar* DummyWindowForMainMenuBarCode::CreateMainMenuBar() {
  auto* menuBar = new wxMenuBar;
  menuBar->Append(FileMenu(), _("&File"));
  menuBar->Append(EditMenu(), _("&Edit"));
  menuBar->Append(ExperimentMenu(), _("E&xperiment"));
  menuBar->Append(ViewMenu(), _("&View"));
  menuBar->Append(HelpMenu(), _("&Help"));
  // The About item names the application that shows it.
  if (wxMenuItem* about = menuBar->FindItem(wxID_ABOUT)) {
    // With the display name "Ambrix" the label becomes "&About Ambrix...". The same name serves
    // when no application object exists. The label is joined from pieces, so a translation of the
    // first must keep its trailing space.
    const wxString name = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString("Ambrix");
    about->SetItemLabel(_("&About ") + name + _("..."));
  }
  return menuBar;
}

// Ignores the name: the menus carry no pictures, and any caller gets an empty bitmap.
wxBitmap DummyWindowForMainMenuBarCode::GetBitmapResource(const wxString&) { return wxNullBitmap; }

wxIcon DummyWindowForMainMenuBarCode::GetIconResource(const wxString&) { return wxNullIcon; }

}  // namespace Quorvel
