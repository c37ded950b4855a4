/*
 * Shows the welcome dialog, where the user starts a new experiment, picks a recent one or chooses
 * a file, and records that choice. The constructor builds the controls, then fills the device list
 * and the recent rows and fits the window. The handlers only store a flag or a path and end the
 * modal loop. CarryOutUserRequest afterwards creates or opens the document, so it must run after
 * ShowModal has returned and while the dialog object still exists.
 */
#include "GuiViewClasses/DialogClasses/ExperimentSelectLaunchDialog.h"

#include "GuiViewClasses/DialogClasses/LaunchDialogInputChoice.h"
#include "GuiViewClasses/MiscGui/HoverLabelsAndPanels.h"
#include "GuiViewClasses/MiscGui/InputPluginLaunchDialogHelper.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"
#include "UserInterface/UtilityClasses/UpdateStaticTextLabelIfChanged.h"

#include "QVExperiment.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace Quorvel {

namespace {

constexpr size_t kLabelLimit = 150;
constexpr size_t kFolderTextLimit = 30;

// The dots are added after the cut, so the result can be 153 characters long.
wxString CutToLabelLimit(const wxString& text) {
  return text.length() > kLabelLimit ? text.Left(kLabelLimit) + "..." : text;
}

wxFont ScaledGuiFont(double factor) {
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // The point size is truncated, not rounded: 9 points times 1.8 is 16.2 and gives 16.
  return wxFont(static_cast<int>(gui.GetPointSize() * factor), gui.GetFamily(), gui.GetStyle(), gui.GetWeight(), false,
                gui.GetFaceName());
}

// Entry i is the id of m_recentRows[i]. The rows, the accelerator keys and OnRecentExperiment all
// depend on this pairing.
constexpr int kRecentRowIds[ExperimentSelectLaunchDialog::kRecentRows] = {
    ExperimentSelectLaunchDialog::ID_RECENT_1, ExperimentSelectLaunchDialog::ID_RECENT_2,
    ExperimentSelectLaunchDialog::ID_RECENT_3, ExperimentSelectLaunchDialog::ID_RECENT_4};

}  // namespace

// Builds the text from the innermost folder outwards, so the part nearest the file survives. For
// /data/projects/attention-and-memory/pilot-session-one/x.qv6 the text has 18 characters after one
// folder and 39 after two; that is over 30 with folders left, so it becomes
// ".../attention-and-memory/pilot-session-one".
wxString AbbreviateFolderForDisplay(const wxString& fileName, wxPathFormat format) {
  const wxFileName file(fileName, format);
  wxArrayString folders = file.GetDirs();
  const wxString separator = wxFileName::GetPathSeparator(format);
  wxString text;
  bool shortened = false;
  while (!folders.empty()) {
    // Tested before a folder is added, so whole folder names are kept and the text may exceed the
    // limit. If the outermost folder is already in, the loop ends and no dots appear.
    if (text.length() > kFolderTextLimit) {
      text = "..." + text;
      shortened = true;
      break;
    }
    text = separator + CutToLabelLimit(folders.Last()) + text;
    folders.RemoveAt(folders.size() - 1);
  }
  // The volume is shown only with a complete path; in front of the dots it would suggest that the
  // folders follow it directly.
  if (!shortened && file.HasVolume()) text = file.GetVolume() + ":" + text;
  return wxString::Format(_("In \"%s\""), text);
}

// Lets wxWidgets create the class by name through the default constructor, which leaves the
// control pointers null until Create runs.
wxIMPLEMENT_DYNAMIC_CLASS(ExperimentSelectLaunchDialog, wxDialog);

// Accelerator keys arrive as menu events and clicks as button events, so each action is bound
// twice under the same id.
wxBEGIN_EVENT_TABLE(ExperimentSelectLaunchDialog, wxDialog)
  EVT_BUTTON(ExperimentSelectLaunchDialog::ID_START_NEW, ExperimentSelectLaunchDialog::OnStartNew)
  EVT_MENU(ExperimentSelectLaunchDialog::ID_START_NEW, ExperimentSelectLaunchDialog::OnStartNew)
  EVT_BUTTON(ExperimentSelectLaunchDialog::ID_OPEN_OTHER, ExperimentSelectLaunchDialog::OnOpenOther)
  EVT_MENU(ExperimentSelectLaunchDialog::ID_OPEN_OTHER, ExperimentSelectLaunchDialog::OnOpenOther)
  EVT_BUTTON(ExperimentSelectLaunchDialog::ID_RECENT_1, ExperimentSelectLaunchDialog::OnRecentExperiment)
  EVT_MENU(ExperimentSelectLaunchDialog::ID_RECENT_1, ExperimentSelectLaunchDialog::OnRecentExperiment)
  EVT_BUTTON(ExperimentSelectLaunchDialog::ID_RECENT_2, ExperimentSelectLaunchDialog::OnRecentExperiment)
  EVT_MENU(ExperimentSelectLaunchDialog::ID_RECENT_2, ExperimentSelectLaunchDialog::OnRecentExperiment)
  EVT_BUTTON(ExperimentSelectLaunchDialog::ID_RECENT_3, ExperimentSelectLaunchDialog::OnRecentExperiment)
  EVT_MENU(ExperimentSelectLaunchDialog::ID_RECENT_3, ExperimentSelectLaunchDialog::OnRecentExperiment)
  EVT_BUTTON(ExperimentSelectLaunchDialog::ID_RECENT_4, ExperimentSelectLaunchDialog::OnRecentExperiment)
  EVT_MENU(ExperimentSelectLaunchDialog::ID_RECENT_4, ExperimentSelectLaunchDialog::OnRecentExperiment)
  EVT_CHOICE(ExperimentSelectLaunchDialog::ID_INPUT_CHOICE, ExperimentSelectLaunchDialog::OnInputChoice)
wxEND_EVENT_TABLE()

ExperimentSelectLaunchDialog::ExperimentSelectLaunchDialog() { Init(); }

// Create must come first, because everything after it fills controls that CreateControls makes.
ExperimentSelectLaunchDialog::ExperimentSelectLaunchDialog(wxWindow* parent, wxDocManager* documents, wxWindowID id,
                                                           const wxString& caption, const wxPoint& pos,
                                                           const wxSize& size, long style)
    : m_documents(documents), m_choiceSource(std::make_shared<InputPluginLaunchDialogHelper>()) {
  Init();
  Create(parent, id, caption, pos, size, style);

  for (const wxString& label : m_choiceSource->GetChoices()) m_inputChoice->Append(label);
  m_inputChoice->SetSelection(m_choiceSource->GetInitialSelection());
  wxCommandEvent none;
  // SetSelection sends no event, so the handler is called by hand to bring the conflict warning in
  // line with the initial device.
  OnInputChoice(none);

  FillRecentRows();
  m_openRow->SetTexts(_("Choose experiment file to open..."), wxEmptyString, wxEmptyString);
  m_openRow->SetIconKind(5);

  // Create sized the dialog around empty controls; now that the list, the warning and the rows
  // have their content, the minimum size is computed again.
  GetSizer()->SetSizeHints(this);
  Fit();
  m_rightColumnSizer->Layout();
  InstallAccelerators();
}

// The blocker removes itself from the dialog's handler stack when destroyed, so it has to go while
// the dialog is still alive. If no request was made the pointer is null and the delete does
// nothing.
ExperimentSelectLaunchDialog::~ExperimentSelectLaunchDialog() { delete m_blocker; }

// Leaves m_documents and m_choiceSource alone, because the constructor has set them before calling
// this.
void ExperimentSelectLaunchDialog::Init() {
  m_inputChoice = nullptr;
  m_warningPanel = nullptr;
  m_warningRowSizer = nullptr;
  m_conflictText = nullptr;
  m_startButton = nullptr;
  m_rightColumnSizer = nullptr;
  for (PanelWithHoverActions*& row : m_recentRows) row = nullptr;
  m_openRow = nullptr;
  m_startNew = false;
  m_chosenPath.clear();
}

bool ExperimentSelectLaunchDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                          const wxPoint& pos, const wxSize& size, long style) {
  // The controls sit on nested panels and not directly on the dialog, so validation has to descend
  // to reach them.
  SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
  wxDialog::Create(parent, id, caption, pos, size, style);
  CreateControls();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

void ExperimentSelectLaunchDialog::CreateControls() {
  auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(dialogSizer);
  auto* panel = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  dialogSizer->Add(panel, 1, wxEXPAND, 0);
  auto* panelSizer = new wxBoxSizer(wxVERTICAL);
  panel->SetSizer(panelSizer);

  auto* title = new wxStaticText(panel, wxID_STATIC, _("Welcome to Quorvel 6"));
  title->SetForegroundColour(wxColour(0, 0, 215));
  title->SetFont(ScaledGuiFont(2.0));
  panelSizer->Add(title, 0, wxALIGN_LEFT | wxALL, 15);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  panelSizer->Add(row, 1, wxEXPAND, 0);

  auto* left = new wxBoxSizer(wxVERTICAL);
  row->Add(left, 0, wxEXPAND | wxALL, 5);
  auto* startHeading = new wxStaticText(panel, wxID_STATIC, _("Start New"));
  startHeading->SetFont(ScaledGuiFont(1.8));
  left->Add(startHeading, 0, wxALIGN_LEFT | wxALL, 5);
  left->Add(5, 5, 0, 0, 0);
  left->Add(new wxStaticText(panel, wxID_STATIC, _("Using input device:")), 0, wxALIGN_LEFT | wxALL, 5);
  m_inputChoice = new wxChoice(panel, ID_INPUT_CHOICE, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                               wxDefaultValidator, "Input Plugin Choice");
  left->Add(m_inputChoice, 0, wxEXPAND | wxALL, 5);
  left->Add(5, 5, 0, 0, 0);

  m_warningPanel = new wxPanel(panel, ID_WARNING_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  left->Add(m_warningPanel, 1, wxEXPAND, 0);
  // Returns the sizer of the warning row and fills in the text control; OnInputChoice needs both
  // to change the message and lay it out again.
  m_warningRowSizer = AddConflictWarning(m_warningPanel, ID_TECH_NOTE_LINK, &m_conflictText);
  left->Add(5, 5, 0, 0, 0);
  m_startButton = new wxButton(panel, ID_START_NEW, _("Start New Experiment"));
  m_startButton->SetDefault();
  left->Add(m_startButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  left->Add(5, 5, 0, 0, 0);

  // A panel one pixel wide serves as the vertical line; wxEXPAND gives it its height.
  auto* separator = new wxPanel(panel, ID_SEPARATOR, wxDefaultPosition, wxSize(1, -1), wxNO_BORDER);
  separator->SetBackgroundColour(wxColour(128, 128, 128));
  row->Add(separator, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);

  m_rightColumnSizer = new wxBoxSizer(wxVERTICAL);
  row->Add(m_rightColumnSizer, 1, wxEXPAND | wxALL, 5);
  auto* openHeading = new wxStaticText(panel, wxID_STATIC, _("Or Open Experiment"));
  openHeading->SetFont(ScaledGuiFont(1.8));
  m_rightColumnSizer->Add(openHeading, 0, wxALIGN_LEFT | wxALL, 5);
  m_rightColumnSizer->Add(5, 10, 0, 0, 0);
  for (size_t i = 0; i < kRecentRows; ++i) {
    // All rows are created here, empty; FillRecentRows decides which of them are seen.
    m_recentRows[i] = new PanelWithHoverActions(panel, kRecentRowIds[i]);
    m_rightColumnSizer->Add(m_recentRows[i], 0, wxEXPAND, 0);
  }
  m_rightColumnSizer->Add(5, 5, 0, 0, 0);
  m_openRow = new PanelWithHoverActions(panel, ID_OPEN_OTHER);
  m_rightColumnSizer->Add(m_openRow, 0, wxEXPAND, 0);
  m_rightColumnSizer->Add(5, 5, 0, 0, 0);
}

// Hides every row first, so that without a document manager or a history none is left showing. Row
// i takes history entry i, and rows beyond the end of the history stay hidden.
void ExperimentSelectLaunchDialog::FillRecentRows() {
  for (PanelWithHoverActions* row : m_recentRows) row->Hide();
  wxFileHistory* history = m_documents ? m_documents->GetFileHistory() : nullptr;
  if (!history) return;
  for (size_t i = 0; i < kRecentRows && i < history->GetCount(); ++i) {
    const wxString path = history->GetHistoryFile(i);
    // The full path goes along as the third text because the first two are shortened for display;
    // OnRecentExperiment later asks the row for its path.
    m_recentRows[i]->SetTexts(CutToLabelLimit(wxFileName(path).GetFullName()), AbbreviateFolderForDisplay(path), path);
    m_recentRows[i]->SetIconKind(static_cast<int>(i) + 1);
    m_recentRows[i]->Show();
  }
}

void ExperimentSelectLaunchDialog::InstallAccelerators() {
  std::vector<wxAcceleratorEntry> entries;
  for (size_t i = 0; i < kRecentRows; ++i) {
    // Row 0 answers to the key 1, row 3 to the key 4, on the main keys and on the number pad
    // alike.
    entries.emplace_back(wxACCEL_NORMAL, '1' + static_cast<int>(i), kRecentRowIds[i]);
    entries.emplace_back(wxACCEL_NORMAL, WXK_NUMPAD1 + static_cast<int>(i), kRecentRowIds[i]);
  }
  entries.emplace_back(wxACCEL_NORMAL, 'n', ID_START_NEW);
  entries.emplace_back(wxACCEL_NORMAL, 'o', ID_OPEN_OTHER);
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

// Pushes a handler that swallows the dialog's events, so a further click or key cannot start a
// second request while the dialog is closing. An earlier blocker is deleted first, so no more than
// one is on the stack.
void ExperimentSelectLaunchDialog::BlockAllEvents() {
  delete m_blocker;
  m_blocker = new wxEventBlocker(this);
}

// Holds the hover look for 250 ms and the normal look for 50 ms as feedback, mainly for choices
// made by key. The sleeps block the GUI thread, so no event is handled meanwhile.
void ExperimentSelectLaunchDialog::FlashHoverRow(PanelWithHoverActions* row) {
  row->SetForcedHover(true);
  wxMilliSleep(250);
  row->SetForcedHover(false);
  wxMilliSleep(50);
}

void ExperimentSelectLaunchDialog::OnStartNew(wxCommandEvent&) {
  // CarryOutUserRequest tests this flag before the path, so a new experiment takes precedence.
  m_startNew = true;
  BlockAllEvents();
  EndModal(wxID_OK);
}

// Ending the modal loop hides the dialog; on GTK hiding a modal dialog
// first would end it as cancelled.
void ExperimentSelectLaunchDialog::OnRecentExperiment(wxCommandEvent& event) {
  for (size_t i = 0; i < kRecentRows; ++i) {
    if (kRecentRowIds[i] != event.GetId()) continue;
    FlashHoverRow(m_recentRows[i]);
    m_chosenPath = m_recentRows[i]->GetPath();
  }
  EndModal(wxID_OK);
  BlockAllEvents();
}

// EndModal only asks the loop to stop; ShowModal returns to its caller after this handler is done,
// so the path from the chooser is set by then. If the chooser is cancelled the path stays as it
// was, and an empty one makes CarryOutUserRequest do nothing even though the dialog ended with
// wxID_OK.
void ExperimentSelectLaunchDialog::OnOpenOther(wxCommandEvent&) {
  FlashHoverRow(m_openRow);
  EndModal(wxID_OK);
  wxFileDialog chooser(this, _("Select an experiment"), wxEmptyString, wxEmptyString,
                       _("Quorvel Experiment (*.qv4, *.qv5, *.qv6)|*.qv4;*.qv5;*.qv6|All Files (*.*)|*.*||"),
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (chooser.ShowModal() == wxID_OK) m_chosenPath = chooser.GetPath();
  BlockAllEvents();
}

// Refreshes the message only when the warning is due, using the width of the last list item's
// text, and lays out the column only when the panel's visibility changes. A dialog made by the
// default constructor may have no choice source, hence the early return.
void ExperimentSelectLaunchDialog::OnInputChoice(wxCommandEvent&) {
  if (!m_choiceSource) return;
  const bool due = IsConflictingSetupSelected(m_inputChoice, *m_choiceSource);
  if (due)
    UpdateStaticTextLabelIfChanged(
        m_conflictText, m_warningRowSizer, nullptr,
        wxString::Format(_("These %d input devices may conflict. Go to Participant Input to modify the settings."),
                         m_choiceSource->GetLastKnownSetupCount()),
        GetTextExtent(m_inputChoice->GetString(m_inputChoice->GetCount() - 1)).GetWidth());
  if (m_warningPanel->IsShown() != due) {
    m_warningPanel->Show(due);
    if (wxSizer* column = m_warningPanel->GetContainingSizer()) column->Layout();
  }
}

// Reads the device from the choice control before the document is created. If creation fails or
// yields another document type, the cast gives null and no device setting is committed.
void ExperimentSelectLaunchDialog::CarryOutUserRequest() {
  if (!m_documents || !m_choiceSource) return;
  if (m_startNew) {
    const int selection = SelectedDeviceOrFirst(m_inputChoice, _("Invalid selection of input device."));
    if (auto* experiment = dynamic_cast<QVExperiment*>(m_documents->CreateDocument(wxEmptyString, wxDOC_NEW)))
      m_choiceSource->CommitPluginSelection(selection, experiment, true);
  } else if (!m_chosenPath.empty()) {
    // With a path given, wxDOC_SILENT opens that file without asking the user for one.
    m_documents->CreateDocument(m_chosenPath, wxDOC_SILENT);
  }
}

wxBitmap ExperimentSelectLaunchDialog::GetBitmapResource(const wxString& name) {
  return LookupBuiltInArtworkByFileName(name);
}

wxIcon ExperimentSelectLaunchDialog::GetIconResource(const wxString&) { return wxNullIcon; }

}  // namespace Quorvel
