#pragma once
// Sets up one run of an experiment before it starts: session, participant,
// participant group, what is saved, whether only the selected blocks run and,
// for an experiment that calibrates an eye tracker, whether to calibrate
// first. It edits the experiment's run options in place; it ends with OK
// when the run should go ahead.
#include <wx/dialog.h>

class wxBitmap;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {

class QVExperiment;
class QVParticipantGroup;
class QVRunOptions;

class QVRunDlg : public wxDialog {
 public:
  enum {
    ID_SAVE_DATA = 10000,
    ID_SCREENSHOTS = 10001,
    ID_SELECTED_BLOCKS_ONLY = 10002,
    ID_BLOCK_COUNT = 10006,
    ID_BLOCK_TOTAL = 10007,
    ID_GROUP = 10011,
    ID_SESSION = 10012,
    ID_EDIT_GROUP = 10034,
    ID_MESSAGE_PAGE = 10043,
    ID_RUN_WITHOUT_CALIBRATION = 10081,
    ID_NO_INPUT_WARNING = 10105,
  };
  // The message book's pages.
  enum { PAGE_MESSAGE, PAGE_EMPTY };

  QVRunDlg(wxWindow* parent, QVExperiment* experiment, QVRunOptions* options, wxWindowID id, const wxString& title,
           const wxPoint& pos, const wxSize& size, long style);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  // The controls, for the code that drives the dialog as a person would.
  wxTextCtrl* GetSessionField() const { return m_session; }
  wxTextCtrl* GetParticipantField() const { return m_participant; }
  wxChoice* GetGroupChoice() const { return m_groupChoice; }
  Halvorn::HalvornChoiceBookWithHiddenCtrl* GetMessageBook() const { return m_messageBook; }
  wxStaticText* GetBlockCountLabel() const { return m_blockCount; }
  wxStaticText* GetBlockTotalLabel() const { return m_blockTotal; }
  wxCheckBox* GetSaveDataBox() const { return m_saveData; }
  wxCheckBox* GetScreenshotsBox() const { return m_screenshots; }
  wxStaticText* GetScreenshotNote() const { return m_screenshotNote; }
  wxCheckBox* GetSelectedBlocksOnlyBox() const { return m_selectedBlocksOnly; }
  wxStaticText* GetNoInputDeviceWarning() const { return m_noInputWarning; }
  wxButton* GetRunWithoutCalibrationButton() const { return m_runWithoutCalibration; }
  wxButton* GetRunButton() const { return m_run; }

 private:
  void Init();
  void CreateControls();
  void ArrangeForCalibration();
  void FillGroupChoice();
  QVParticipantGroup* GetSelectedGroup() const;
  void UpdateBlockCountMessage();
  wxBitmap GetBitmapResource(const wxString& name);

  void OnGroupChoice(wxCommandEvent& event);
  void OnEditGroupButton(wxCommandEvent& event);
  void OnEitherAcceptanceButton(wxCommandEvent& event);

  wxFlexGridSizer* m_topGrid;
  wxTextCtrl* m_session;
  wxTextCtrl* m_participant;
  wxChoice* m_groupChoice;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_messageBook;
  wxPanel* m_messagePage;
  wxStaticText* m_blockCount;
  wxStaticText* m_blockTotal;
  wxBoxSizer* m_middleColumn;
  wxCheckBox* m_saveData;
  wxBoxSizer* m_screenshotRow;
  wxCheckBox* m_screenshots;
  wxStaticText* m_screenshotNote;
  wxCheckBox* m_selectedBlocksOnly;
  wxStaticText* m_noInputWarning;
  wxBoxSizer* m_buttonRow;
  wxButton* m_runWithoutCalibration;
  wxButton* m_run;
  QVRunOptions* m_options;
  QVExperiment* m_experiment;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
