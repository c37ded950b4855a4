#pragma once
// The experiment editor's toolbar. This configuration installs it nowhere.
#include <wx/toolbar.h>

namespace Quorvel {

class QVToolBar : public wxToolBar {
  wxDECLARE_DYNAMIC_CLASS(QVToolBar);
  wxDECLARE_EVENT_TABLE();

 public:
  enum {
    ID_NEW_ITEM = 10117,
    ID_EDIT_ITEM = 10118,
    ID_DELETE_ITEM = 10119,
    ID_MOVE_DOWN = 10144,
    ID_MOVE_UP = 10145,
    ID_RUN = 10146,
  };

  QVToolBar() = default;
  QVToolBar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);

  // Adds the editor's tools and realises the toolbar.
  void CreateTools();

  // The kit's toolbar picture of that name, as a bitmap of its own.
  static wxBitmap GetToolBarIcon(const wxString& name);
  // The toolbar's PNG file of that name; the null bitmap for any other name.
  static wxBitmap GetBitmapResource(const wxString& name);
  static wxIcon GetIconResource(const wxString& name);
  static bool ShowToolTips() { return true; }
};

}  // namespace Quorvel
