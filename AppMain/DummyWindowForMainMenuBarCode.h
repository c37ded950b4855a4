/*
 * Pairs a bare MDI frame class with the command ids of a menu bar that a static function builds.
 * The ids can be used, and the bar made, without an instance of the frame.
 */
#pragma once
// Carries the experiment editor's main menu bar, which fixes the editor's
// command ids, labels and accelerators. This configuration installs it nowhere.
#include <wx/mdi.h>

class wxMenuBar;

namespace Quorvel {

class DummyWindowForMainMenuBarCode : public wxMDIParentFrame {
  wxDECLARE_ABSTRACT_CLASS(DummyWindowForMainMenuBarCode);
  wxDECLARE_EVENT_TABLE();

 public:
  // The values lie above wxWidgets' stock range, which ends at 5999, so they cannot clash with the
  // wxID_ items in the same menus. Some equal ids in AboutQuorvelPopup, such as 10002; the names
  // are scoped by class, so qualify them.
  enum {
    ID_CREATE_EXPERIMENT_PACKAGE = 10002,
    ID_ONE_NEW_BLOCK = 10004,
    ID_MANY_NEW_BLOCKS = 10005,
    ID_EDIT_BLOCK = 10007,
    // Names the entry that opens a submenu, as do ID_ICON_SIZE and ID_EVENT_MARKING.
    ID_SELECT = 10008,
    ID_SELECT_ALL = 10009,
    ID_SELECT_NONE = 10010,
    ID_TAG_SETS = 10011,
    ID_PARTICIPANT_INPUT = 10012,
    ID_PARTICIPANT_GROUPS = 10013,
    ID_PARAMETERS = 10014,
    ID_TRIAL_LEVELS = 10015,
    ID_STIMULUS_LISTS = 10016,
    ID_EXPAND_EVENTS_THAT_USE_LISTS = 10017,
    ID_EXPERIMENT_OPTIONS = 10018,
    ID_ABOUT_THIS_EXPERIMENT = 10019,
    ID_LOCK = 10020,
    ID_RUN = 10021,
    ID_VIEW_TOOLBAR = 10022,
    ID_VIEW_STATUS_BAR = 10023,
    ID_ICON_SIZE = 10024,
    ID_ICON_SIZE_NORMAL = 10025,
    ID_ICON_SIZE_INCREASE = 10026,
    ID_ICON_SIZE_DECREASE = 10027,
    ID_SEND_FEEDBACK = 10028,
    ID_EXPERIMENTS_ON_THE_WEB = 10029,
    ID_PUBLISH = 10032,
    ID_CLOUD_DASHBOARD = 10033,
    ID_EVENT_MARKING_TTL = 10034,
    ID_EVENT_MARKING_BIOPAC = 10036,
    ID_EVENT_MARKING = 10067,
  };

  // Creates the native frame at once, centred on both axes, so pos does not decide where it ends
  // up. There is no two-step form.
  DummyWindowForMainMenuBarCode(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = "Quorvel",
                                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                long style = wxDEFAULT_FRAME_STYLE);

  // A new menu bar, owned by the caller.
  static wxMenuBar* CreateMainMenuBar();

  // The name is unused here and in GetIconResource; both return null objects.
  static wxBitmap GetBitmapResource(const wxString& name);
  static wxIcon GetIconResource(const wxString& name);
  static bool ShowToolTips() { return true; }
};

}  // namespace Quorvel
