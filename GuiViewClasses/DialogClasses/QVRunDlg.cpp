/*
 * Collects the choices for one run of an experiment and writes them into the QVRunOptions object
 * given by the caller. Construction builds the controls and fills the group list from the
 * experiment; TransferDataToWindow then loads the options, which needs that list in place. The
 * selected group decides whether a message about its block count appears, and the message is
 * refreshed on loading, on a new choice and after editing. Both run buttons lead to one handler,
 * which records whether to skip calibration, stores the other choices and closes with wxID_OK.
 */
#include "GuiViewClasses/DialogClasses/QVRunDlg.h"

#include "GuiViewClasses/DialogClasses/wxDialogPersistentPosition.h"
#include "GuiViewClasses/MiscGui/EditQVElementT.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include "QVExperiment.h"
#include "QVParticipantGroup.h"
#include "QVRunOptions.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Quorvel {

namespace {

const wxColour kMessageGrey(80, 80, 80);

// A panel of labels only: with nothing to type into, it takes no focus
// itself, so the keyboard never stops on it.
class LabelsOnlyPanel : public wxPanel {
 public:
  LabelsOnlyPanel(wxWindow* parent, wxWindowID id)
      : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER) {
    // m_container is a protected member of wxPanel, so this call has to come from a derived class.
    m_container.DisableSelfFocus();
  }
};

}  // namespace

// The wxID_OK entry takes the place of wxDialog's own OK handling, so closing the dialog is up to
// OnEitherAcceptanceButton. Cancel has no entry and keeps the default behaviour.
wxBEGIN_EVENT_TABLE(QVRunDlg, wxDialog)
  EVT_BUTTON(QVRunDlg::ID_EDIT_GROUP, QVRunDlg::OnEditGroupButton)
  EVT_CHOICE(QVRunDlg::ID_GROUP, QVRunDlg::OnGroupChoice)
  EVT_BUTTON(wxID_OK, QVRunDlg::OnEitherAcceptanceButton)
  EVT_BUTTON(QVRunDlg::ID_RUN_WITHOUT_CALIBRATION, QVRunDlg::OnEitherAcceptanceButton)
wxEND_EVENT_TABLE()

QVRunDlg::QVRunDlg(wxWindow* parent, QVExperiment* experiment, QVRunOptions* options, wxWindowID id,
                   const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_options(options), m_experiment(experiment) {
  // Init must run before Create, because it would otherwise wipe the control pointers that Create
  // has just set. The experiment is stored earlier still, in the initializer list, since Create
  // reads it.
  Init();
  Create(parent, id, title, pos, size, style);
}

void QVRunDlg::Init() {
  m_topGrid = nullptr;
  m_session = nullptr;
  m_participant = nullptr;
  m_groupChoice = nullptr;
  m_messageBook = nullptr;
  m_messagePage = nullptr;
  m_blockCount = nullptr;
  m_blockTotal = nullptr;
  m_middleColumn = nullptr;
  m_saveData = nullptr;
  m_screenshotRow = nullptr;
  m_screenshots = nullptr;
  m_screenshotNote = nullptr;
  m_selectedBlocksOnly = nullptr;
  m_noInputWarning = nullptr;
  m_buttonRow = nullptr;
  m_runWithoutCalibration = nullptr;
  m_run = nullptr;
}

bool QVRunDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                      long style) {
  // On failure no control has been made, and the pointers stay null from Init.
  if (!wxDialog::Create(parent, id, title, pos, size, style, wxDialogNameStr)) return false;
  CreateControls();
  // Fits the dialog to its contents and makes that its minimum size. It has to follow
  // CreateControls, which installs the sizer and decides which buttons are shown.
  GetSizer()->SetSizeHints(this);
  FillGroupChoice();
  return true;
}

wxBitmap QVRunDlg::GetBitmapResource(const wxString& name) { return LookupBuiltInArtworkByFileName(name); }

void QVRunDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  // Zero rows means the sizer counts them itself from two columns. Cells fill from left to right,
  // so each row must add exactly two items, or all later labels and fields shift by one column.
  m_topGrid = new wxFlexGridSizer(0, 2, 0, 5);
  m_topGrid->AddGrowableCol(1);
  top->Add(m_topGrid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  // The grid has no vertical gap of its own, so these rows make the spacing: 5 pixels plus a
  // border of 2 above and below gives 9.
  auto addSpacerRow = [this] {
    m_topGrid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 2);
    m_topGrid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 2);
  };

  m_topGrid->Add(new wxStaticText(this, wxID_ANY, _("Session ID:")), 0, wxALIGN_CENTER_VERTICAL);
  auto* sessionRow = new wxBoxSizer(wxHORIZONTAL);
  m_session = new wxTextCtrl(this, ID_SESSION, wxString());
  sessionRow->Add(m_session, 0, wxALIGN_CENTER_VERTICAL);
  m_topGrid->Add(sessionRow, 0, wxALIGN_CENTER_VERTICAL);
  addSpacerRow();

  m_topGrid->Add(new wxStaticText(this, wxID_ANY, _("Participant Name:")), 0, wxALIGN_CENTER_VERTICAL);
  m_participant = new wxTextCtrl(this, ID_GROUP, wxString());
  m_topGrid->Add(m_participant, 0, wxEXPAND);
  addSpacerRow();

  m_topGrid->Add(new wxStaticText(this, ID_GROUP, _("Participant Group:")), 0, wxALIGN_CENTER_VERTICAL);
  auto* groupRow = new wxBoxSizer(wxHORIZONTAL);
  m_groupChoice = new wxChoice(this, ID_GROUP);
  groupRow->Add(m_groupChoice, 0, wxALIGN_CENTER_VERTICAL);
  groupRow->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* editGroup = new wxBitmapButton(this, ID_EDIT_GROUP, GetBitmapResource("icon_lb_edit_std.png"),
                                       wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  editGroup->SetBitmapDisabled(GetBitmapResource("icon_lb_edit_disabled.png"));
  groupRow->Add(editGroup, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  m_topGrid->Add(groupRow, 0, wxEXPAND);

  // Fills the label column so that the message lands in the second column, beneath the group
  // choice.
  m_topGrid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 2);
  m_messageBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, wxID_ANY);
  m_messagePage = new LabelsOnlyPanel(m_messageBook, ID_MESSAGE_PAGE);
  auto* messageRow = new wxBoxSizer(wxHORIZONTAL);
  m_messagePage->SetSizer(messageRow);
  const wxFont normal = GetFont();
  const wxFont bold(normal.GetPointSize(), normal.GetFamily(), normal.GetStyle(), wxFONTWEIGHT_BOLD, false,
                    normal.GetFaceName());
  // Adds one piece of a sentence made of five labels, so that the numbers can be bold and replaced
  // separately. extraBorder pads just the outer ends: wxLEFT for the first piece, wxRIGHT for the
  // last and 0 between, so the pieces join up.
  auto addMessageLabel = [&](wxWindowID id, const wxString& text, int extraBorder, bool isNumber) {
    auto* label = new wxStaticText(m_messagePage, id, text);
    label->SetForegroundColour(kMessageGrey);
    if (isNumber) label->SetFont(bold);
    messageRow->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | extraBorder, 3);
    return label;
  };
  addMessageLabel(wxID_STATIC, _("Group contains only "), wxLEFT, false);
  // Placeholder digits give the label an initial width, here for three digits and below for four.
  // UpdateBlockCountMessage puts in the real numbers before it relies on them.
  m_blockCount = addMessageLabel(ID_BLOCK_COUNT, "111", 0, true);
  addMessageLabel(wxID_STATIC, _(" (out of "), 0, false);
  m_blockTotal = addMessageLabel(ID_BLOCK_TOTAL, "5555", 0, true);
  addMessageLabel(wxID_STATIC, _(") blocks."), wxRIGHT, false);
  // Pages are indexed in the order they are added, so this one is 0 and the empty one 1.
  // PAGE_MESSAGE and PAGE_EMPTY must agree with that order.
  m_messageBook->AddPage(m_messagePage, _("showing message"), false);
  auto* emptyPage = new wxPanel(m_messageBook, wxID_ANY);
  auto* emptyRow = new wxBoxSizer(wxHORIZONTAL);
  emptyPage->SetSizer(emptyRow);
  // Uses the same vertical border as the message labels, so the empty page also has the height of
  // a line of text.
  auto* blank = new wxStaticText(emptyPage, wxID_STATIC, "          ");
  blank->SetForegroundColour(kMessageGrey);
  emptyRow->Add(blank, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 3);
  m_messageBook->AddPage(emptyPage, _("empty"), false);
  m_topGrid->Add(m_messageBook, 0, wxALIGN_CENTER_VERTICAL);

  top->Add(new wxStaticLine(this, ID_GROUP, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
           wxEXPAND | wxLEFT | wxRIGHT, 5);

  m_middleColumn = new wxBoxSizer(wxVERTICAL);
  top->Add(m_middleColumn, 0, wxALL, 5);
  auto* saveBox = new wxBoxSizer(wxVERTICAL);
  m_middleColumn->Add(saveBox, 0, wxEXPAND | wxALL, 5);
  m_saveData = new wxCheckBox(this, ID_SAVE_DATA, _("Save collected data"), wxDefaultPosition, wxDefaultSize,
                              wxCHK_2STATE);
  // A starting value only; TransferDataToWindow replaces it with the one from the options.
  m_saveData->SetValue(true);
  saveBox->Add(m_saveData, 0, wxEXPAND);

  auto* screenshotBox = new wxBoxSizer(wxVERTICAL);
  m_middleColumn->Add(screenshotBox, 0, wxEXPAND | wxALL, 5);
  m_screenshotRow = new wxBoxSizer(wxHORIZONTAL);
  screenshotBox->Add(m_screenshotRow, 0);
  m_screenshots = new wxCheckBox(this, ID_SCREENSHOTS, _("Save screenshots of all trials"), wxDefaultPosition,
                                 wxDefaultSize, wxCHK_2STATE);
  m_screenshots->SetValue(true);
  // A hidden window takes no room in its sizer. The box and its note stay hidden unless
  // ArrangeForCalibration shows them.
  m_screenshots->Hide();
  m_screenshotRow->Add(m_screenshots, 1, wxALIGN_CENTER_VERTICAL);
  m_screenshotNote = new wxStaticText(this, wxID_STATIC, _("(Use with care. Lag will occur.)"));
  m_screenshotNote->SetForegroundColour(kMessageGrey);
  m_screenshotNote->Hide();
  m_screenshotRow->Add(m_screenshotNote, 0, wxALIGN_CENTER_VERTICAL);

  auto* selectedBox = new wxBoxSizer(wxVERTICAL);
  m_middleColumn->Add(selectedBox, 0, wxALL, 5);
  m_selectedBlocksOnly = new wxCheckBox(this, ID_SELECTED_BLOCKS_ONLY, _("Run selected blocks only"),
                                        wxDefaultPosition, wxDefaultSize, wxCHK_2STATE);
  selectedBox->Add(m_selectedBlocksOnly, 0, wxBOTTOM, 3);
  selectedBox->Add(new wxStaticText(this, wxID_STATIC, _("(overrides the blocks specified in the participant group)")),
                   0, wxLEFT | wxRIGHT, 20);

  m_noInputWarning = new wxStaticText(
      this, ID_NO_INPUT_WARNING,
      _("Warning:\nNo input device has been selected for this experiment.\nEvents that do not end on a time limit "
        "will fly through."));
  m_noInputWarning->SetForegroundColour(wxColour(255, 0, 0));
  // Whether this appears is decided in TransferDataToWindow, which asks the experiment about its
  // input device.
  m_noInputWarning->Hide();
  top->Add(m_noInputWarning, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);

  m_buttonRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(m_buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
  m_buttonRow->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxLEFT | wxRIGHT, 5);
  // Shares its label with the button below, but the two never show the same text together: this
  // one is hidden without calibration, and with it the other is relabelled.
  m_runWithoutCalibration = new wxButton(this, ID_RUN_WITHOUT_CALIBRATION, _("Run"));
  m_buttonRow->Add(m_runWithoutCalibration, 0, wxLEFT | wxRIGHT, 5);
  m_run = new wxButton(this, wxID_OK, _("Run"));
  // Enter triggers this button, so where calibration is in use the default is to calibrate first.
  m_run->SetDefault();
  m_buttonRow->Add(m_run, 0, wxLEFT | wxRIGHT, 5);
  top->Add(5, 7, 0, wxALIGN_CENTER_HORIZONTAL);

  // Must come last, as it works on the buttons, the screenshot controls and their sizers made
  // above.
  ArrangeForCalibration();
}

// Sets up the dialog for one of two cases. Without calibration a single Run button remains and the
// screenshot controls stay hidden. With it there are two buttons, one running directly and one
// calibrating first, and the screenshot box appears unticked.
void QVRunDlg::ArrangeForCalibration() {
  m_runWithoutCalibration->Hide();
  if (!m_experiment->UsesEyeTrackerCalibration()) return;
  m_runWithoutCalibration->Show();
  // The doubled ampersand shows as a single one; alone it would mark a keyboard shortcut.
  m_run->SetLabel(_("Calibrate && Run"));
  m_buttonRow->Layout();
  m_screenshots->Show();
  m_screenshotNote->Show();
  m_screenshots->SetValue(false);
  m_middleColumn->Layout();
}

// Each entry carries an untyped pointer to its element, which the choice does not own.
// GetSelectedGroup casts it back, so both places must agree on the pointer type.
void QVRunDlg::FillGroupChoice() {
  m_groupChoice->Clear();
  QVElementsList* groups = m_experiment->GetElementsOfType(QVElementType_ParticipantGroup);
  // The list may be null, which the loop condition tests on each pass; the choice is then left
  // empty.
  for (int i = 0; groups && i < groups->GetCount(); ++i)
    m_groupChoice->Append(groups->GetAt(i)->GetName(), static_cast<void*>(groups->GetAt(i)));
}

// Takes just the id from the stored pointer and looks the group up again in the experiment. The
// result is null when nothing is selected, the entry has no data, the id is not found or the
// element is of another type, so callers must test it. Reading the id still needs the stored
// element to be alive.
QVParticipantGroup* QVRunDlg::GetSelectedGroup() const {
  const int selected = m_groupChoice->GetSelection();
  if (selected == wxNOT_FOUND) return nullptr;
  auto* element = static_cast<Minimal_QVElement*>(m_groupChoice->GetClientData(selected));
  return element ? dynamic_cast<QVParticipantGroup*>(
                       m_experiment->FindElement(QVElementType_ParticipantGroup, element->GetID()))
                 : nullptr;
}

bool QVRunDlg::TransferDataToWindow() {
  m_saveData->SetValue(m_options->IsDataSaved());
  // Always starts unticked, whatever the options hold. When the box is hidden the user cannot tick
  // it, so the run is stored without screenshots.
  m_screenshots->SetValue(false);
  // This and the next call change the options themselves, not the window, so neither flag carries
  // over from an earlier run.
  m_options->SetSkipEyeTrackerCalibration(false);
  m_options->SetBlockUseRestrictedByGroup(false);
  m_selectedBlocksOnly->SetValue(m_options->IsRunningSelectedBlocksOnly());
  // The first group is the fallback, and a stored id then overrides it. With three groups and an
  // id of -1, the first stays selected.
  if (!m_groupChoice->IsEmpty()) m_groupChoice->SetSelection(0);
  const int groupId = m_options->GetGroupID_CanReturnNegativeOne();
  if (groupId != -1)
    SelectItemWithClientData(m_groupChoice, m_experiment->FindElement(QVElementType_ParticipantGroup, groupId));
  const bool lacking = m_experiment->IsLackingAnInputDevice();
  // Resizes only when the visibility really changes, so loading again with the same state leaves
  // the dialog's size alone.
  if (m_noInputWarning->IsShown() != lacking) {
    m_noInputWarning->Show(lacking);
    // The warning must be read whole, so the dialog grows to hold it.
    GetSizer()->SetSizeHints(this);
    Layout();
  }
  // Has to follow the selection above, and must be called directly because SetSelection sends no
  // choice event.
  UpdateBlockCountMessage();
  // What is typed first is the session id.
  m_session->SetFocus();
  return true;
}

// Shows the message only for a group that is limited to some of the blocks. With 3 of 8 used it
// reads "Group contains only 3 (out of 8) blocks."; with 8 of 8, with m_RunAllBlocks set or with
// no group, the empty page shows instead.
void QVRunDlg::UpdateBlockCountMessage() {
  QVParticipantGroup* group = GetSelectedGroup();
  QVElementsList* blocks = m_experiment->GetElementsOfType(QVElementType_Block);
  const int used = group ? group->GetBlocksUsedByTheGroup().GetCount() : 0;
  const int total = blocks ? blocks->GetCount() : 0;
  if (group && !group->m_RunAllBlocks && used < total) {
    m_messageBook->SetSelectionKeepingFocus(PAGE_MESSAGE);
    m_blockCount->SetLabel(wxString::Format("%d", used));
    m_blockTotal->SetLabel(wxString::Format("%d", total));
    // New numbers change the label widths. Both labels sit in the same sizer, so one layout call
    // moves the whole sentence.
    m_blockTotal->GetContainingSizer()->Layout();
  } else {
    m_messageBook->SetSelectionKeepingFocus(PAGE_EMPTY);
  }
}

void QVRunDlg::OnGroupChoice(wxCommandEvent&) { UpdateBlockCountMessage(); }

void QVRunDlg::OnEditGroupButton(wxCommandEvent&) {
  if (FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<QVParticipantGroup>(
          this, m_experiment, m_groupChoice, false, false, -1, 0, nullptr))
    m_experiment->Modify(true);
  // Runs whether or not the edit was accepted, since the helper was handed the choice control and
  // the selection may differ afterwards.
  UpdateBlockCountMessage();
}

// The button that sent the event decides the calibration flag. For any other sender an error is
// logged and the flag keeps its value, but the dialog still stores its data and closes.
void QVRunDlg::OnEitherAcceptanceButton(wxCommandEvent& event) {
  if (event.GetEventObject() == m_run)
    m_options->SetSkipEyeTrackerCalibration(false);
  else if (event.GetEventObject() == m_runWithoutCalibration)
    m_options->SetSkipEyeTrackerCalibration(true);
  else
    wxLogError("Invalid button object.");
  // Must come before closing, so that the options are complete when the caller sees wxID_OK. The
  // result can be ignored because the method below always returns true.
  TransferDataFromWindow();
  // EndModal is valid only for a dialog shown modally; otherwise the return code is set by hand
  // and the window hidden.
  if (IsModal()) {
    EndModal(wxID_OK);
  } else {
    SetReturnCode(wxID_OK);
    Hide();
  }
}

bool QVRunDlg::TransferDataFromWindow() {
  m_options->SetBlockUseRestrictedByGroup(false);
  m_options->SetRunSelBlocksOnlyFlag(m_selectedBlocksOnly->GetValue());
  // An empty name keeps the data file the opener chose.
  m_options->SetSaveCollectedDataFlag(m_saveData->GetValue(), wxString());
  // With no group selected, the id already in the options is left as it was.
  if (QVParticipantGroup* group = GetSelectedGroup()) m_options->SetGroupID(group->GetID());
  m_options->SetSubjectName(m_participant->GetValue());
  m_options->SetSessionID(m_session->GetValue());
  m_options->SetScreenshotFlag(m_screenshots->GetValue());
  return true;
}

}  // namespace Quorvel
