/*
 * Declares a dialog whose long constructor does the whole setup: it creates the controls, fills
 * the list and picks the page to show. The window owns its controls, the choice source is held by
 * shared pointer, and the experiment is only pointed to.
 */
#pragma once
// Asks for the input device of an experiment that has none yet and loads
// the chosen device, or the remembered set of devices, on OK.
#include <wx/dialog.h>

#include <memory>

class wxBoxSizer;
class wxChoice;
class wxStaticText;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {

class InputPluginLaunchDialogHelper;
class QVExperiment;

class InputSelectLaunchDialog : public wxDialog {
 public:
  // The link's number is the same as in ExperimentSelectLaunchDialog; the event table here binds
  // only the choice's ID and wxID_OK.
  enum {
    ID_CONFLICT_BOOK = 10193,
    ID_NOTE_PAGE = 10194,
    ID_CONFLICT_PAGE = 10195,
    ID_TECH_NOTE_LINK = 10192,
    ID_INPUT_CHOICE = 10280,
  };
  // Positions in the conflict book, which must follow the order in which CreateControls adds the
  // pages.
  enum { kNotePage = 0, kConflictPage = 1 };

  // Needed for wxWidgets' dynamic creation. It leaves the source and experiment null, and a later
  // Create builds the controls but adds no devices.
  InputSelectLaunchDialog();
  InputSelectLaunchDialog(bool skipDefaultResponses, wxWindow* parent, QVExperiment* experiment,
                          wxWindowID id = wxID_ANY, const wxString& caption = wxEmptyString,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
  ~InputSelectLaunchDialog() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
              long style);
  void Init();

  wxChoice* GetInputChoice() const { return m_inputChoice; }
  Halvorn::HalvornChoiceBookWithHiddenCtrl* GetConflictBook() const { return m_conflictBook; }
  wxStaticText* GetConflictText() const { return m_conflictText; }

  static wxBitmap GetBitmapResource(const wxString& name);
  static wxIcon GetIconResource(const wxString& name);
  static bool ShowToolTips() { return true; }

 private:
  void CreateControls();
  void OnDone(wxCommandEvent& event);
  void OnInputChoice(wxCommandEvent& event);

  // The control pointers are null until CreateControls runs; wxWidgets destroys the controls
  // together with the dialog.
  wxChoice* m_inputChoice = nullptr;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_conflictBook = nullptr;
  wxBoxSizer* m_warningRowSizer = nullptr;
  wxStaticText* m_conflictText = nullptr;
  std::shared_ptr<InputPluginLaunchDialogHelper> m_choiceSource;
  // Not owned, and may be null; it must outlive the dialog, since OnDone uses it.
  QVExperiment* m_experiment = nullptr;
  bool m_skipDefaultResponses = false;

  wxDECLARE_DYNAMIC_CLASS(InputSelectLaunchDialog);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
