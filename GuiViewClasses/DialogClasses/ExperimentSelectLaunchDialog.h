#pragma once
// The welcome dialog: start a new experiment with a chosen input device, or
// open a recent or another experiment. It only records the choice; the
// opener carries it out after the modal loop.
#include <wx/dialog.h>
#include <wx/filename.h>

#include <memory>

class PanelWithHoverActions;
class wxBoxSizer;
class wxButton;
class wxChoice;
class wxDocManager;
class wxEventBlocker;
class wxPanel;
class wxStaticText;

namespace Quorvel {

class InputPluginLaunchDialogHelper;

// "In "…"" with the file's folder, its outer folders replaced by "..." once
// the text passes 30 characters; the volume leads only a whole folder that
// has one.
wxString AbbreviateFolderForDisplay(const wxString& fileName, wxPathFormat format = wxPATH_NATIVE);

class ExperimentSelectLaunchDialog : public wxDialog {
 public:
  enum {
    ID_PANEL = 10003,
    ID_INPUT_CHOICE = 10004,
    ID_WARNING_PANEL = 10006,
    ID_START_NEW = 10007,
    ID_SEPARATOR = 10008,
    ID_RECENT_1 = 10009,
    ID_RECENT_2 = 10014,
    ID_RECENT_3 = 10118,
    ID_RECENT_4 = 10150,
    ID_OPEN_OTHER = 10157,
    ID_TECH_NOTE_LINK = 10192,
  };
  static constexpr size_t kRecentRows = 4;

  ExperimentSelectLaunchDialog();
  ExperimentSelectLaunchDialog(wxWindow* parent, wxDocManager* documents, wxWindowID id = wxID_ANY,
                               const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize,
                               long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
  ~ExperimentSelectLaunchDialog() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
              long style);
  void Init();
  // Creates or opens the chosen document; nothing when no choice was made.
  void CarryOutUserRequest();

  wxChoice* GetInputChoice() const { return m_inputChoice; }
  wxPanel* GetWarningPanel() const { return m_warningPanel; }
  wxStaticText* GetConflictText() const { return m_conflictText; }
  wxButton* GetStartButton() const { return m_startButton; }
  PanelWithHoverActions* GetRecentRow(size_t index) const { return m_recentRows[index]; }
  PanelWithHoverActions* GetOpenRow() const { return m_openRow; }

  static wxBitmap GetBitmapResource(const wxString& name);
  static wxIcon GetIconResource(const wxString& name);
  static bool ShowToolTips() { return true; }

 private:
  void CreateControls();
  void FillRecentRows();
  void InstallAccelerators();
  void BlockAllEvents();
  static void FlashHoverRow(PanelWithHoverActions* row);

  void OnStartNew(wxCommandEvent& event);
  void OnOpenOther(wxCommandEvent& event);
  void OnRecentExperiment(wxCommandEvent& event);
  void OnInputChoice(wxCommandEvent& event);

  wxChoice* m_inputChoice = nullptr;
  wxPanel* m_warningPanel = nullptr;
  wxBoxSizer* m_warningRowSizer = nullptr;
  wxStaticText* m_conflictText = nullptr;
  wxButton* m_startButton = nullptr;
  wxBoxSizer* m_rightColumnSizer = nullptr;
  PanelWithHoverActions* m_recentRows[kRecentRows] = {};
  PanelWithHoverActions* m_openRow = nullptr;
  wxDocManager* m_documents = nullptr;
  std::shared_ptr<InputPluginLaunchDialogHelper> m_choiceSource;
  bool m_startNew = false;
  wxString m_chosenPath;
  wxEventBlocker* m_blocker = nullptr;

  wxDECLARE_DYNAMIC_CLASS(ExperimentSelectLaunchDialog);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
