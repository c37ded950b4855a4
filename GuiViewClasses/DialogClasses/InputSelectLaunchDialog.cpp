/*
 * Builds a dialog with a device list above a two-page book and applies the pick to an experiment
 * on OK. The full constructor makes the choice source, creates the controls, fills the list from
 * the source and runs OnInputChoice once, so the visible page fits the initial selection. Later
 * picks go through that same handler, which shows either the plain note or the conflict warning.
 * OnDone hands the selected row back to the source, which commits it unless the experiment is
 * locked.
 */
#include "GuiViewClasses/DialogClasses/InputSelectLaunchDialog.h"

#include "GuiViewClasses/DialogClasses/LaunchDialogInputChoice.h"
#include "GuiViewClasses/MiscGui/InputPluginLaunchDialogHelper.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include "QVExperiment.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Quorvel {

wxIMPLEMENT_DYNAMIC_CLASS(InputSelectLaunchDialog, wxDialog);

wxBEGIN_EVENT_TABLE(InputSelectLaunchDialog, wxDialog)
  EVT_BUTTON(wxID_OK, InputSelectLaunchDialog::OnDone)
  EVT_CHOICE(InputSelectLaunchDialog::ID_INPUT_CHOICE, InputSelectLaunchDialog::OnInputChoice)
wxEND_EVENT_TABLE()

InputSelectLaunchDialog::InputSelectLaunchDialog() { Init(); }

InputSelectLaunchDialog::InputSelectLaunchDialog(bool skipDefaultResponses, wxWindow* parent,
                                                 QVExperiment* experiment, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : m_choiceSource(std::make_shared<InputPluginLaunchDialogHelper>()),
      m_experiment(experiment),
      m_skipDefaultResponses(skipDefaultResponses) {
  // Init clears just the control pointers, so the source, experiment and flag set in the
  // initializer list survive it. It has to come before Create, which fills those pointers.
  Init();
  Create(parent, id, caption, pos, size, style);
  // Rows are appended in the source's own order because OnDone passes the bare row number back to
  // it. The selection is set afterwards, since a row must exist before it can be selected.
  for (const wxString& label : m_choiceSource->GetChoices()) m_inputChoice->Append(label);
  m_inputChoice->SetSelection(m_choiceSource->GetInitialSelection());
  // SetSelection sends no choice event, so the handler is called by hand. It ignores its argument,
  // and an empty event is enough.
  wxCommandEvent none;
  OnInputChoice(none);
}

InputSelectLaunchDialog::~InputSelectLaunchDialog() = default;

void InputSelectLaunchDialog::Init() {
  m_inputChoice = nullptr;
  m_conflictBook = nullptr;
  m_warningRowSizer = nullptr;
  m_conflictText = nullptr;
}

bool InputSelectLaunchDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style) {
  SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
  wxDialog::Create(parent, id, caption, pos, size, style);
  CreateControls();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

void InputSelectLaunchDialog::CreateControls() {
  auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(dialogSizer);
  auto* column = new wxBoxSizer(wxVERTICAL);
  dialogSizer->Add(column, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

  column->Add(new wxStaticText(this, wxID_STATIC, _("Please select an input device:")), 0, wxALIGN_LEFT | wxALL, 5);
  m_inputChoice = new wxChoice(this, ID_INPUT_CHOICE, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                               wxDefaultValidator, "Input Plugin Choice");
  column->Add(m_inputChoice, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

  m_conflictBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, ID_CONFLICT_BOOK, wxDefaultPosition,
                                                                wxDefaultSize, 0);
  column->Add(m_conflictBook, 0, wxEXPAND, 0);

  auto* notePage = new wxPanel(m_conflictBook, ID_NOTE_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* noteSizer = new wxBoxSizer(wxVERTICAL);
  notePage->SetSizer(noteSizer);
  auto* note = new wxStaticText(notePage, wxID_STATIC,
                                _("An experiment requires at least one input device.  You can change your settings "
                                  "at any time by cliking on Experiment menu and choosing Participant Input."));
  note->SetForegroundColour(wxColour(64, 64, 64));
  // Wrapping at 400 pixels keeps this long sentence from stretching the dialog to its full width.
  note->Wrap(400);
  noteSizer->Add(note, 0, wxALIGN_LEFT | wxALL, 5);
  // Pages are addressed by position: this one must be added first to match kNotePage (0), and the
  // warning second to match kConflictPage (1).
  m_conflictBook->AddPage(notePage, _("No input devices conflict"), false);

  auto* conflictPage =
      new wxPanel(m_conflictBook, ID_CONFLICT_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  m_warningRowSizer = AddConflictWarning(conflictPage, ID_TECH_NOTE_LINK, &m_conflictText);
  m_conflictBook->AddPage(conflictPage, _("We have input devices conflict"), false);

  auto* ok = new wxButton(this, wxID_OK, _("OK"));
  ok->SetDefault();
  column->Add(ok, 0, wxALIGN_RIGHT | wxALL, 5);
}

// With three rows, the last being a remembered set of two conflicting devices, picking row 2 shows
// the warning page and picking row 0 or 1 shows the note. Without a source, as after the default
// constructor, the book is left as it is.
void InputSelectLaunchDialog::OnInputChoice(wxCommandEvent&) {
  if (!m_choiceSource) return;
  m_conflictBook->ChangeSelection(IsConflictingSetupSelected(m_inputChoice, *m_choiceSource) ? kConflictPage
                                                                                             : kNotePage);
}

void InputSelectLaunchDialog::OnDone(wxCommandEvent& event) {
  const int selection = SelectedDeviceOrFirst(m_inputChoice, _("Unknown selection of input device."));
  wxString reason;
  // Both pointers may be null, and then OK just closes the dialog. IsLocked supplies the reason
  // shown in the log message.
  if (m_experiment && m_choiceSource) {
    if (!m_experiment->IsLocked(&reason))
      m_choiceSource->CommitPluginSelection(selection, m_experiment, m_skipDefaultResponses);
    else
      wxLogError(_("Unable to select the input plugin.  Experiment is locked. %s"), reason);
  }
  // The result is wxID_OK in the locked case too, so a caller can't read from it whether a device
  // was committed.
  EndModal(wxID_OK);
  event.Skip();
}

wxBitmap InputSelectLaunchDialog::GetBitmapResource(const wxString& name) {
  return LookupBuiltInArtworkByFileName(name);
}

// The name is ignored and every request gets the null icon.
wxIcon InputSelectLaunchDialog::GetIconResource(const wxString&) { return wxNullIcon; }

}  // namespace Quorvel
