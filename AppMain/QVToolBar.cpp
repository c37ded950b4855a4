/*
 * Fills a wxToolBar with the experiment editor's commands and supplies their pictures. CreateTools
 * gets a normal and a disabled bitmap for each tool from GetToolBarIcon, which copies them out of
 * the artwork kit, and then realises the bar. GetBitmapResource is a separate route that loads PNG
 * files from disk and takes no part in CreateTools.
 */
#include "AppMain/QVToolBar.h"

#include <HalvornImagesArtworkEtc.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/intl.h>

#include <set>

namespace Quorvel {

wxIMPLEMENT_DYNAMIC_CLASS(QVToolBar, wxToolBar);

// The table is empty, so a tool click is not handled here; as a command event it travels on to the
// parent window.
wxBEGIN_EVENT_TABLE(QVToolBar, wxToolBar)
wxEND_EVENT_TABLE()

QVToolBar::QVToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxToolBar(parent, id, pos, size, style, wxToolBarNameStr) {}

// Meant for one call on a created window: the tools are appended, so a second call would add them
// all again.
void QVToolBar::CreateTools() {
  SetToolPacking(0);
  // The picture name is a stem: "icon_open" asks for "icon_open.png" and "icon_open_disabled.png".
  auto add = [this](int id, const wxString& label, const wxString& shortHelp, const wxString& longHelp,
                    const wxString& picture) {
    AddTool(id, label, GetToolBarIcon(picture + ".png"), GetToolBarIcon(picture + "_disabled.png"), wxITEM_NORMAL,
            shortHelp, longHelp);
  };
  add(wxID_OPEN, _("Open"), _("Open Experiment"), _("Open Experiment"), "icon_open");
  add(wxID_SAVE, _("Save"), _("Save Experiment"), _("Save Experiment"), "icon_save");
  AddSeparator();
  add(wxID_CUT, _("Cut"), _("Cut"), _("Cut the selection and put it on the clipboard"), "icon_cut");
  add(wxID_COPY, _("Copy"), _("Copy"), _("Copy the selection and put it on the clipboard"), "icon_copy");
  add(wxID_PASTE, _("Paste"), _("Paste"), _("Insert Clipboard contents"), "icon_paste");
  AddSeparator();
  add(ID_NEW_ITEM, _("New Item"), _("New Item"), _("New Item"), "qv_add");
  add(ID_EDIT_ITEM, _("Edit Item"), _("Edit Item"), _("Edit selected item"), "qv_edit");
  add(ID_DELETE_ITEM, _("Delete Item"), _("Delete Item"), _("Delete selected item(s)"), "qv_delete");
  AddSeparator();
  add(ID_MOVE_DOWN, _("Move Down"), _("Move Down"), _("Move selected item(s) down"), "qv_nav_down");
  add(ID_MOVE_UP, _("Move Up"), _("Move Up"), _("Move selected item(s) up"), "qv_nav_up");
  AddSeparator();
  add(ID_RUN, _("Run"), _("Run"), _("Run experiment"), "icon_run");
  // Has to follow the last AddTool, since wxWidgets lays out the added tools only when the bar is
  // realised.
  Realize();
}

// Going through wxImage makes a new bitmap that shares no pixel data with the kit's. A picture the
// kit cannot supply comes back as the null bitmap.
wxBitmap QVToolBar::GetToolBarIcon(const wxString& name) {
  const wxBitmap& kit = Halvorn::HalvornImagesArtworkEtc::GetIcon_ToolBarIcon(name);
  if (!kit.IsOk()) return wxNullBitmap;
  return wxBitmap(kit.ConvertToImage(), -1);
}

// A name outside the fixed list never reaches the disk. The listed names have no folder, so they
// are looked up in the current working directory.
wxBitmap QVToolBar::GetBitmapResource(const wxString& name) {
  static const std::set<wxString> toolBarFiles = {
      "icon_new.png",      "icon_new_disabled.png",   "icon_open.png",         "icon_open_disabled.png",
      "icon_save.png",     "icon_save_disabled.png",  "icon_cut.png",          "icon_cut_disabled.png",
      "icon_copy.png",     "icon_copy_disabled.png",  "icon_paste.png",        "icon_paste_disabled.png",
      "qv_add.png",        "qv_add_disabled.png",     "qv_edit.png",           "qv_edit_disabled.png",
      "qv_delete.png",     "qv_delete_disabled.png",  "qv_nav_down.png",       "qv_nav_down_disabled.png",
      "qv_nav_up.png",     "qv_nav_up_disabled.png",  "icon_run.png",          "icon_run_disabled.png"};
  if (!toolBarFiles.count(name) || !wxFileName::FileExists(name)) return wxNullBitmap;
  return wxBitmap(name, wxBITMAP_TYPE_PNG);
}

// Gives the null icon whatever the name, so callers must be able to do without one.
wxIcon QVToolBar::GetIconResource(const wxString&) { return wxNullIcon; }

}  // namespace Quorvel
