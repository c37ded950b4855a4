/*
 * Takes a participant through a cloud task in one panel: a typed code is checked with the service,
 * the package is fetched and unpacked, the experiment is run and its data is sent. The step book
 * and the button book hold the pages and are switched together. Opening the unpacked experiment
 * asks the view to close, so the task id, participant details, package and folder claim live in
 * GetCloudWizardState(), not in the panel. A panel built while that state holds a task id starts
 * at the ready step. Timer, idle and completion callbacks move a download along, and the sending
 * runs on a worker under a nested event loop.
 */
#include "GuiViewClasses/MiscGui/CloudExperimentPanel.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <system_error>
#include <thread>

#include "Cloud/TaskCode.h"
#include "Cloud/WxQtConversions.h"
#include "Cloud/CloudTaskRules.h"
#include "Cloud/CloudWizardState.h"
#include "Cloud/RunGroupChoice.h"
#include "Cloud/TaskDataDelivery.h"
#include "Cloud/TaskPackageUnpacker.h"
#include "GuiViewClasses/MiscGui/TaskWizardHost.h"
#include "QVElementType.h"
#include "QVElementsList.h"
#include "QVParticipantGroup.h"
#include "RandomNumbers.h"
#include "UserInterface/UtilityClasses/DesktopFolder.h"
#include "UserInterface/UtilityClasses/DocManagerOutsideHistory.h"
#include "UserInterface/UtilityClasses/GuiCompletion.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

namespace {

// The event table routes buttons, Enter and the timer by these numbers, so two controls of the
// panel must not share one.
enum ControlId {
  ID_DOWNLOAD_GAUGE = 10000,
  ID_TASK_ID = 10001,
  ID_BUTTON_BOOK = 10002,
  ID_STEP_BOOK = 10003,
  ID_STEP1_PAGE = 10004,
  ID_STEP2_PAGE = 10005,
  ID_NAME = 10006,
  ID_DOWNLOAD_PAGE = 10007,
  ID_NEXT = 10008,
  ID_BUTTON_PAGE1 = 10009,
  ID_THANK_YOU_PAGE = 10010,
  ID_GET_STARTED = 10011,
  ID_BUTTON_PAGE2 = 10012,
  ID_EXIT = 10013,
  ID_BUTTON_PAGE3 = 10014,
  ID_FOOTER = 10015,
  ID_DOWNLOAD_BUTTON = 10016,
  ID_BUTTON_PAGE4 = 10017,
  ID_WEB_LINK = 10018,
  ID_EMAIL = 10019,
  ID_STEP2_INNER = 10020,
  ID_ERROR_PAGE = 10021,
  ID_COPY_EMAIL = 10022,
  ID_ERROR_TEXT = 10065,
  ID_DOWNLOAD_TICK = 10066,
};

const char* const kReadyText = "The task is ready, click button below to proceed.";
const char* const kSendingText = "The data is being sent...";
const char* const kDownloadFailedText = "Unable to download the task. Try again.";
const char* const kNoExperimentText =
    "The downloaded task holds no experiment that can be opened. Try again, or contact the researcher if you have "
    "questions.";
const char* const kUnpackFailedText =
    "The downloaded task could not be unpacked. Try again, or contact the researcher if you have questions.";
const char* const kTaskInUseText = "This task is open in another Ambrix. Finish or close it there, then try again.";
const wxColour kWhite(255, 255, 255);

// The lookup happens at the call, so a label made before the locale is set stays as it was. A text
// with no entry in the catalogue comes back unchanged.
wxString Tr(const char* text) { return wxGetTranslation(text); }

// The book gives each page the next index, and ShowStep, GetStep and RunExperiment select or
// compare pages by constants such as kCodeStep. The calls in CreateControls must therefore keep
// their order. The page belongs to the book, as its child window.
wxPanel* AddPage(Halvorn::HalvornChoiceBookWithHiddenCtrl* book, wxWindowID id, const char* pageText) {
  auto* page = new wxPanel(book, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  page->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
  page->SetBackgroundColour(kWhite);
  // AddTitle, AddRule and AddStepHeading add to page->GetSizer(), so the sizer has to exist before
  // any of them is called.
  page->SetSizer(new wxBoxSizer(wxVERTICAL));
  book->AddPage(page, Tr(pageText), false);
  return page;
}

// The border of 5 applies above and below as well, so a height of 10 takes up 20 pixels in a
// vertical sizer.
void AddSpacer(wxSizer* sizer, int height) { sizer->Add(5, height, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5); }

// The page needs its sizer already. The label is returned for the texts that change later, such as
// the download status and the closing note; other callers ignore it.
wxStaticText* AddTitle(wxWindow* page, const wxString& text, long style = 0) {
  auto* label = new wxStaticText(page, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, style);
  page->GetSizer()->Add(label, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  return label;
}

void AddRule(wxWindow* page) {
  page->GetSizer()->Add(new wxStaticLine(page, wxID_STATIC, wxDefaultPosition, wxSize(400, -1), wxLI_HORIZONTAL), 0,
                        wxBOTTOM | wxLEFT | wxRIGHT | wxALIGN_CENTER_HORIZONTAL, 5);
}

void AddStepHeading(wxWindow* page, const char* title, int spaceBelow) {
  AddSpacer(page->GetSizer(), 10);
  AddTitle(page, Tr(title));
  AddRule(page);
  AddSpacer(page->GetSizer(), spaceBelow);
}

// Puts a single button on its own page, so OnFieldEnter can take the first keyboard stop of the
// visible page as the button to press.
wxButton* AddButtonPage(Halvorn::HalvornChoiceBookWithHiddenCtrl* book, wxWindowID pageId, const char* pageText,
                        wxWindowID buttonId, const char* label) {
  wxPanel* page = AddPage(book, pageId, pageText);
  auto* button = new wxButton(page, buttonId, Tr(label));
  page->GetSizer()->Add(button, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  return button;
}

// The controls under `root` that take the keyboard, in their order, those on
// hidden pages left out.
void CollectKeyboardStops(wxWindow* root, std::vector<wxWindow*>& stops) {
  // IsShown reports a window's own flag, not whether its parents are visible. Testing it at each
  // level before going deeper is what drops a hidden page together with its fields.
  for (wxWindow* child : root->GetChildren()) {
    if (!child->IsShown() || !child->IsEnabled()) continue;
    // A window with children counts as a container: its children are searched, and it is not a
    // stop itself even if it could take the focus.
    if (!child->GetChildren().empty())
      CollectKeyboardStops(child, stops);
    else if (child->AcceptsFocusFromKeyboard())
      stops.push_back(child);
  }
}

// Gives 0 when there is no config object or no stored value, the number this panel uses for no
// experiment. Get(false) keeps a config from being created just for this read.
long ReadLastRunExperimentId() {
  wxConfigBase* config = wxConfigBase::Get(false);
  long id = 0;
  if (config) config->Read("/QVCloudSettings/last_exp_id", wxString()).ToLong(&id, 10);
  return id;
}

}  // namespace

// Runs in the initializer lists of both constructors, before any control exists. Without a config
// object the settings and the stall window keep the defaults of CloudClientSetup, while the
// preferences folder is set in either case.
CloudClientSetup MakeCloudClientSetup() {
  CloudClientSetup setup;
  if (wxConfigBase* config = wxConfigBase::Get(false)) {
    setup.settings = ReadServiceSettings(*config);
    setup.timeouts.lowSpeedWindow = std::chrono::seconds(setup.settings.transferStallSeconds);
  }
  setup.preferencesFolder = DefaultPreferencesFolder();
  return setup;
}

wxIMPLEMENT_DYNAMIC_CLASS(CloudExperimentPanel, wxPanel);

// The Enter events arrive because the three fields are created with wxTE_PROCESS_ENTER. The char
// hook gets a key before the focused control does, which lets the panel decide where Tab goes.
wxBEGIN_EVENT_TABLE(CloudExperimentPanel, wxPanel)
  EVT_BUTTON(ID_NEXT, CloudExperimentPanel::OnNext)
  EVT_BUTTON(ID_GET_STARTED, CloudExperimentPanel::OnGetStarted)
  EVT_BUTTON(ID_DOWNLOAD_BUTTON, CloudExperimentPanel::OnCancelDownloadOrRunTask)
  EVT_BUTTON(ID_EXIT, CloudExperimentPanel::OnExit)
  EVT_BUTTON(ID_COPY_EMAIL, CloudExperimentPanel::OnCopyEmailAddress)
  EVT_IDLE(CloudExperimentPanel::OnIdle)
  EVT_TIMER(ID_DOWNLOAD_TICK, CloudExperimentPanel::OnDownloadTick)
  EVT_CHAR_HOOK(CloudExperimentPanel::OnCharHook)
  EVT_TEXT_ENTER(ID_TASK_ID, CloudExperimentPanel::OnFieldEnter)
  EVT_TEXT_ENTER(ID_NAME, CloudExperimentPanel::OnFieldEnter)
  EVT_TEXT_ENTER(ID_EMAIL, CloudExperimentPanel::OnFieldEnter)
wxEND_EVENT_TABLE()

CloudExperimentPanel::CloudExperimentPanel() : m_client(MakeCloudClientSetup()), m_downloadTick(this, ID_DOWNLOAD_TICK) {}

// The view must not be null, as its host frame becomes the parent. The experiment may be null and
// is tested where it is used. The validator, the focus and the cleared error text come after
// Create, because the controls do not exist earlier.
CloudExperimentPanel::CloudExperimentPanel(Quorvel::ITaskWizardHost* view, Quorvel::QVExperiment* experiment,
                                           DocManagerOutsideHistory* manager, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : m_docManager(manager),
      m_view(view),
      m_experiment(experiment),
      m_client(MakeCloudClientSetup()),
      m_downloadTick(this, ID_DOWNLOAD_TICK) {
  Create(view->GetHostFrame(), id, pos, size, style);
  Layout();
  taskIdCtrl->SetValidator(wxTextValidator(wxFILTER_DIGITS));
  taskIdCtrl->SetFocus();
  errorText->SetLabel(wxString());
  // A task id left in the shared state means that the code was checked and the package opened
  // before this panel was made, so the wizard goes straight to Run Task.
  if (GetCloudWizardState().currentExperimentId != 0) ShowReadyStep();
}

// The controls are built before the size hints are set, because the sizer works out the smallest
// size from them.
bool CloudExperimentPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                  long style) {
  wxPanel::Create(parent, id, pos, size, style);
  CreateControls();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

// Builds every page up front; later steps only select pages and change labels. The order of the
// AddPage and AddButtonPage calls fixes the indices behind the step and button constants, so a new
// page in the middle would shift the later ones.
void CloudExperimentPanel::CreateControls() {
  SetBackgroundColour(kWhite);
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  stepBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, ID_STEP_BOOK, wxDefaultPosition, wxDefaultSize, 0);
  stepBook->SetBackgroundColour(kWhite);
  // Height beyond the minimum is shared 4:1:1 between the step book, the button book and the
  // footer.
  top->Add(stepBook, 4, wxEXPAND | wxALL, 5);
  buttonBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(this, ID_BUTTON_BOOK, wxDefaultPosition, wxDefaultSize, 0);
  buttonBook->SetBackgroundColour(kWhite);
  top->Add(buttonBook, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  auto* footer = new wxPanel(this, ID_FOOTER, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  footer->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
  footer->SetBackgroundColour(wxColour(239, 244, 254));
  top->Add(footer, 1, wxEXPAND | wxTOP, 5);

  // Step 1: the task code.
  wxPanel* codePage = AddPage(stepBook, ID_STEP1_PAGE, "Step 1 - task id");
  wxSizer* codeSizer = codePage->GetSizer();
  AddStepHeading(codePage, "Step 1 of 4", 30);
  codeSizer->Add(new wxStaticText(codePage, wxID_STATIC, Tr("Task ID:")), 0,
                 wxTOP | wxLEFT | wxRIGHT | wxALIGN_CENTER_HORIZONTAL, 5);
  taskIdCtrl = new wxTextCtrl(codePage, ID_TASK_ID, wxString(), wxDefaultPosition, wxSize(250, -1),
                              wxTE_CENTRE | wxTE_PROCESS_ENTER);
  codeSizer->Add(taskIdCtrl, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  auto* codeHint = new wxStaticText(codePage, wxID_STATIC,
                                    Tr("This is an 8 digit code provided to you by the researcher."),
                                    wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
  codeHint->SetForegroundColour(wxColour(121, 121, 121));
  codeSizer->Add(codeHint, 0, wxBOTTOM | wxLEFT | wxRIGHT | wxALIGN_CENTER_HORIZONTAL, 5);
  AddSpacer(codeSizer, 5);
  // The constructor blanks this placeholder. Refusals and ReturnToCodeStep write here later and
  // lay the page out again, since a new text has another width and would sit off centre.
  errorText = new wxStaticText(codePage, ID_ERROR_TEXT, Tr("Error messages go here..."), wxDefaultPosition,
                               wxSize(400, 40), wxALIGN_CENTRE);
  errorText->SetForegroundColour(wxColour(200, 0, 0));
  codeSizer->Add(errorText, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  AddSpacer(codeSizer, 25);

  // Step 2: name and e-mail, when the researcher asks for them.
  wxPanel* infoPage = AddPage(stepBook, ID_STEP2_PAGE, "Step 2 - user info");
  AddStepHeading(infoPage, "Step 2 of 4", 10);
  auto* inner = new wxPanel(infoPage, ID_STEP2_INNER, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  inner->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
  inner->SetBackgroundColour(kWhite);
  auto* innerSizer = new wxBoxSizer(wxVERTICAL);
  inner->SetSizer(innerSizer);
  infoPage->GetSizer()->Add(inner, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  innerSizer->Add(new wxStaticText(inner, wxID_STATIC,
                                   Tr("The researcher has requested the following information\nbut it is NOT required.")),
                  0, wxALL, 5);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  innerSizer->Add(row, 0, wxALL, 0);
  // Two columns, filled in order: a label, its field, then the next label and field on the row
  // below. An extra control added between them would shift the pairs.
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  row->Add(grid, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxRIGHT, 10);
  grid->Add(new wxStaticText(inner, wxID_STATIC, Tr("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  nameCtrl = new wxTextCtrl(inner, ID_NAME, wxString(), wxDefaultPosition, wxSize(250, -1), wxTE_PROCESS_ENTER);
  grid->Add(nameCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  grid->Add(new wxStaticText(inner, wxID_STATIC, Tr("Email:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  emailCtrl = new wxTextCtrl(inner, ID_EMAIL, wxString(), wxDefaultPosition, wxSize(250, -1), wxTE_PROCESS_ENTER);
  grid->Add(emailCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  AddSpacer(infoPage->GetSizer(), 20);

  // Step 3: the download, later the ready step.
  downloadPage = AddPage(stepBook, ID_DOWNLOAD_PAGE, "Step 3 - downloading");
  AddStepHeading(downloadPage, "Step 3 of 4", 15);
  downloadStatusText = AddTitle(downloadPage, Tr("The task is being downloaded..."), wxALIGN_CENTRE);
  AddSpacer(downloadPage->GetSizer(), 5);
  // The range of 100 lets OnDownloadTick pass GetPercent() straight to the gauge.
  downloadGauge = new wxGauge(downloadPage, ID_DOWNLOAD_GAUGE, 100, wxDefaultPosition, wxSize(300, 15), wxGA_HORIZONTAL);
  downloadGauge->SetValue(1);
  downloadPage->GetSizer()->Add(downloadGauge, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  AddSpacer(downloadPage->GetSizer(), 40);

  // Step 4: thank you.
  wxPanel* thanksPage = AddPage(stepBook, ID_THANK_YOU_PAGE, "Step 4 - thank you");
  AddStepHeading(thanksPage, "Step 4 of 4", 30);
  AddTitle(thanksPage, Tr("Thank you for participating in the study."));
  // RunExperiment replaces this promise when the task folder still exists after the clean-up.
  closingNoteText = AddTitle(thanksPage,
                             Tr("The task files will be automatically\ndeleted from your computer. You can\nuninstall "
                                "this app as well if you want."),
                             wxALIGN_CENTRE);
  AddSpacer(thanksPage->GetSizer(), 40);

  // The participant's help when the data reached no one.
  wxPanel* errorPage = AddPage(stepBook, ID_ERROR_PAGE, "Error uploading data file");
  AddSpacer(errorPage->GetSizer(), 10);
  AddTitle(errorPage, Tr("Ambrix needs your help!"));
  AddRule(errorPage);
  AddSpacer(errorPage->GetSizer(), 15);
  AddTitle(errorPage, Tr("We encountered an error while trying to upload the data."), wxALIGN_CENTRE);
  // ShowHelpPage sets the whole label before it selects this page, so the participant does not see
  // the bare %1.
  helpText = AddTitle(errorPage,
                      Tr("We have placed the data file on the desktop. Please send it\nto the researcher at %1."),
                      wxALIGN_CENTRE);
  copyEmailButton = new wxButton(errorPage, ID_COPY_EMAIL, Tr("Copy Email Address"));
  errorPage->GetSizer()->Add(copyEmailButton, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  AddSpacer(errorPage->GetSizer(), 15);

  AddButtonPage(buttonBook, ID_BUTTON_PAGE1, "Step 1", ID_NEXT, "  Next  >  ");
  AddButtonPage(buttonBook, ID_BUTTON_PAGE2, "Step 2", ID_GET_STARTED, "  Get Started  >  ");
  // One button for two jobs: it cancels the download until ShowReadyStep relabels it, and from
  // then on it runs the task.
  downloadButton = AddButtonPage(buttonBook, ID_BUTTON_PAGE3, "Step 3", ID_DOWNLOAD_BUTTON, "   Cancel Download   ");
  AddButtonPage(buttonBook, ID_BUTTON_PAGE4, "Step 4", ID_EXIT, "   Exit   ");

  auto* footerSizer = new wxBoxSizer(wxHORIZONTAL);
  footer->SetSizer(footerSizer);
  footerSizer->Add(new wxStaticText(footer, wxID_STATIC, Tr("This task is built with Quorvel - ")), 0,
                   wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, 12);
  const wxString website = wxString::FromUTF8(m_client.GetSetup().settings.websiteUrl);
  auto* link = new wxHyperlinkCtrl(footer, ID_WEB_LINK, wxGetTranslation(website), website, wxDefaultPosition,
                                   wxDefaultSize, wxNO_BORDER | wxHL_ALIGN_CENTRE);
  link->SetNormalColour(wxColour(58, 126, 246));
  footerSizer->Add(link, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 12);
}

int CloudExperimentPanel::GetStep() const { return stepBook->GetSelection(); }

// Worked out from the visible page, with no status stored apart. The info and download pages count
// as a task in hand, because they are reached only after the code was accepted; the error page
// counts as finished, because the run itself is over by then.
CloudExperimentPanel::TaskStatus CloudExperimentPanel::GetTaskStatus() const {
  const int step = GetStep();
  if (step == kThankYouStep || step == kErrorStep) return TaskStatus::Finished;
  return step == kCodeStep && !m_readyWizard ? TaskStatus::AwaitingCode : TaskStatus::InHand;
}
int CloudExperimentPanel::GetButtonPage() const { return buttonBook->GetSelection(); }

// Both indices are page positions in their books. On a page without a text field the loop finds
// nothing to focus, and the focus stays where the button book put it.
void CloudExperimentPanel::ShowStep(int step, int buttons) {
  stepBook->SetSelection(static_cast<size_t>(step));
  buttonBook->SetSelection(static_cast<size_t>(buttons));
  // Each book moves the focus into its page, the button book last: a step
  // with a field takes it back, so that typing lands there and a blank does
  // not press the button.
  std::vector<wxWindow*> stops;
  CollectKeyboardStops(stepBook->GetCurrentPage(), stops);
  for (wxWindow* stop : stops)
    if (wxDynamicCast(stop, wxTextCtrl)) {
      stop->SetFocus();
      return;
    }
}

// Collected afresh at each Tab, since the stops change with the visible pages and with hidden or
// disabled controls. Starting at the panel takes in the step page, the button page and the footer
// link.
std::vector<wxWindow*> CloudExperimentPanel::KeyboardStops() {
  std::vector<wxWindow*> stops;
  CollectKeyboardStops(this, stops);
  return stops;
}

void CloudExperimentPanel::OnCharHook(wxKeyEvent& event) {
  // The toolkit's own order was set when the pages were made and misses the
  // controls of a page shown later, so Tab would leave the wizard: it goes
  // through the controls on screen instead, round and round.
  if (event.GetKeyCode() != WXK_TAB || event.HasModifiers()) {
    // Skipping hands the key on to the focused control; without it no typing would reach the
    // fields. HasModifiers does not count Shift, so Shift+Tab passes this test and goes backwards
    // below.
    event.Skip();
    return;
  }
  const std::vector<wxWindow*> stops = KeyboardStops();
  if (stops.empty()) {
    event.Skip();
    return;
  }
  const auto count = static_cast<std::ptrdiff_t>(stops.size());
  // When the focus is on none of the stops, find returns the end and `at` equals count. With 4
  // stops, Tab goes from 3 to (3 + 1) % 4 = 0 and Shift+Tab from 0 to 3; with the focus elsewhere
  // `at` is 4, and Tab starts at 0, Shift+Tab at 3.
  const std::ptrdiff_t at = std::find(stops.begin(), stops.end(), FindFocus()) - stops.begin();
  std::ptrdiff_t next;
  if (event.ShiftDown())
    next = at == 0 || at == count ? count - 1 : at - 1;
  else
    next = at == count ? 0 : (at + 1) % count;
  stops[static_cast<size_t>(next)]->SetFocusFromKbd();
}

// Enter in any of the fields presses the button now on show, by sending the event a click would
// send. It therefore runs the same handler and checks. With the button hidden or disabled there is
// no stop, and Enter does nothing.
void CloudExperimentPanel::OnFieldEnter(wxCommandEvent&) {
  std::vector<wxWindow*> stops;
  CollectKeyboardStops(buttonBook->GetCurrentPage(), stops);
  auto* button = stops.empty() ? nullptr : wxDynamicCast(stops.front(), wxButton);
  if (!button) return;
  wxCommandEvent press(wxEVT_BUTTON, button->GetId());
  press.SetEventObject(button);
  // Command events travel up from the button to its parents, which is how this one reaches the
  // panel's event table.
  button->ProcessWindowEvent(press);
}

// Setting m_readyWizard turns the shared button from cancelling to running, stops OnIdle from
// looking for a package, and makes GetTaskStatus report a task in hand even on the code page.
void CloudExperimentPanel::ShowReadyStep() {
  m_readyWizard = true;
  const CloudWizardState& state = GetCloudWizardState();
  ShowStep(kDownloadStep, kDownloadButton);
  downloadGauge->SetValue(100);
  downloadGauge->Hide();
  downloadStatusText->SetLabel(kReadyText);
  downloadButton->SetLabel("   Run Task   ");
  downloadPage->Layout();
  // The name and e-mail were typed into an earlier panel's fields and come from the shared state;
  // this panel's own fields are empty.
  if (m_experiment)
    m_experiment->GetRunOptions().SetSubjectName(ComposeParticipantName(state.participantName, state.participantEmail));
}

// The one way back after a cancel or a failure. It clears all that belongs to the task, so that
// OnIdle finds no package to open and the next try starts from nothing, and it gives up the folder
// claim so that another program may take the task.
void CloudExperimentPanel::ReturnToCodeStep(const wxString& reason) {
  CloudWizardState& state = GetCloudWizardState();
  state.currentExperimentId = 0;
  state.packageReady = false;
  state.packagePath.clear();
  // With the pointer gone, a completion still on its way no longer matches state.download, and
  // OnDownloadFinished ignores it.
  state.download.reset();
  state.taskFolderClaim.reset();
  m_downloadTick.Stop();
  errorText->SetLabel(reason);
  ShowStep(kCodeStep, kNextButton);
  stepBook->GetPage(kCodeStep)->Layout();
}

// Does nothing when a task is already in hand, so a panel that starts at the ready step is not
// sent back to the beginning. The code is put into the field and Next is called, so it passes the
// same checks as a typed one. noUpload goes into the shared state because a later panel runs the
// task.
void CloudExperimentPanel::StartWithTaskIdFromCommandLine(int taskCode, bool noUpload) {
  CloudWizardState& state = GetCloudWizardState();
  if (state.currentExperimentId != 0) return;
  state.noUpload = noUpload;
  taskIdCtrl->SetValue(wxString::Format("%d", taskCode));
  wxCommandEvent none;
  OnNext(none);
}

// LoadExperimentInfo has already told the participant why when it fails. If the researcher wants
// no details, the info page is skipped and the download starts at once.
void CloudExperimentPanel::OnNext(wxCommandEvent&) {
  if (!LoadExperimentInfo()) return;
  if (promptForInfo) {
    ShowStep(kInfoStep, kGetStartedButton);
    return;
  }
  wxCommandEvent none;
  OnGetStarted(none);
}

// The checks run from cheap to costly: the text itself, the service's details, the folder claim,
// then the two files downloaded into that folder. On success the claim stays held and the id is
// stored; a refusal releases the claim and leaves the id at 0, so no later step takes the task for
// accepted.
bool CloudExperimentPanel::LoadExperimentInfo() {
  CloudWizardState& state = GetCloudWizardState();
  // A task is in hand only once every check has passed.
  state.currentExperimentId = 0;
  state.taskFolderClaim.reset();
  wxString text = taskIdCtrl->GetValue();
  // Blanks around a pasted code are dropped first. A field that is empty, holds no task code or
  // reads as 0 ends below, before anything is asked of the service.
  text.Trim(true).Trim(false);
  long code = 0;
  if (!IsTaskCodeText(text.utf8_str()) || !text.ToLong(&code, 10) || code == 0) {
    wxLogMessage("Please enter an experiment ID.");
    return false;
  }
  // The code is what people type, the id what the service calls, the folder and the shared state
  // use. The two must not be mixed up.
  const int experimentId = static_cast<int>(TaskCodeToExperimentId(code));
  // Always returns false, so each check can refuse in one statement. Its text replaces whatever
  // GetExpInfo or GetRTInfo wrote to the label just before.
  auto refuse = [this, &state](const char* reason) {
    state.taskFolderClaim.reset();
    errorText->SetLabel(reason);
    stepBook->GetPage(kCodeStep)->Layout();
    return false;
  };
  if (!m_client.GetExperimentDetails(experimentId, m_task))
    return refuse("Invalid experiment ID. Contact the researcher if you have questions.");
  if (IsExpiryDatePassed(m_task.expiryDate.toStdString()))
    return refuse("This experiment has expired. Contact the researcher if you have questions.");
  if (m_task.terminated) return refuse("This experiment was deleted. Contact the researcher if you have questions.");
  // Claimed before its first file is written.
  if (!state.ClaimTaskFolder(m_client.GetTaskFolder(experimentId))) return refuse(kTaskInUseText);
  if (!GetExpInfo(experimentId)) return refuse("Unable to retrieve experiment info. Try again.");
  const long lastRunId = ReadLastRunExperimentId();
  // Read only after GetExpInfo, which fills m_task again from the downloaded file; runOnce and the
  // participant limit below rest on the same data.
  promptForInfo = m_task.promptInfo;
  if (m_task.runOnce && lastRunId == m_task.experimentId)
    return refuse(
        "This experiment can only be run once per participant! Contact the researcher if you have questions.");
  if (!GetRTInfo(experimentId)) return refuse("Unable to retrieve additional experiment info. Try again.");
  // A limit of 0 means no limit. With a limit of 20, a count of 19 lets this participant in and a
  // count of 20 refuses.
  if (m_task.participantLimit != 0 && participantCount >= static_cast<unsigned>(m_task.participantLimit))
    return refuse("Maximum number of participants reached. Contact the researcher if you have questions.");
  state.currentExperimentId = experimentId;
  return true;
}

bool CloudExperimentPanel::GetExpInfo(int experimentId) {
  if (!m_client.DownloadExpInfo(experimentId)) {
    errorText->SetLabel("Failed to retrieve experiment information");
    return false;
  }
  // A reply that is no task file (an error text of the service) is a failure too.
  return m_client.ReadExpInfo(experimentId, m_task);
}

// Leaves rt_info in the task folder, where its line feeds give the participant count here and
// DetermineRunGroup later reads it again for the group entries.
bool CloudExperimentPanel::GetRTInfo(int experimentId) {
  if (!m_client.DownloadRtInfo(experimentId)) {
    errorText->SetLabel("Failed to retrieve experiment information");
    return false;
  }
  participantCount = CountLineFeeds(m_client.GetTaskFolder(experimentId) + wxFILE_SEP_PATH + "rt_info");
  return true;
}

void CloudExperimentPanel::OnGetStarted(wxCommandEvent&) {
  CloudWizardState& state = GetCloudWizardState();
  ShowStep(kDownloadStep, kDownloadButton);
  // Kept in the shared state because this panel closes when the experiment opens, and the panel
  // that runs the task needs them for the subject name.
  state.participantName = nameCtrl->GetValue();
  state.participantEmail = emailCtrl->GetValue();
  const wxString folder = m_client.GetTaskFolder(state.currentExperimentId);
  if (HasExperimentFile(folder)) {
    // Unpacked by an earlier run (no_delete): nothing to download.
    downloadGauge->SetValue(100);
    // The folder stands in for the package path: OnIdle needs a path that is not empty, then finds
    // the experiment file in the folder and goes on to open it without unpacking.
    state.packageReady = true;
    state.packagePath = folder;
    return;
  }
  StartDownload();
}

// Gauge, text and button are set afresh each time, since an earlier try may have left them
// changed.
void CloudExperimentPanel::StartDownload() {
  CloudWizardState& state = GetCloudWizardState();
  downloadGauge->Show();
  downloadGauge->SetValue(0);
  downloadStatusText->SetLabel("The task is being downloaded...");
  downloadButton->SetLabel("   Cancel Download   ");
  downloadPage->Layout();
  state.packagePath.clear();
  // The callback only posts the result on to the panel, so no control is touched from inside it.
  // The download is passed along so that OnDownloadFinished can tell it from a newer one.
  const GuiCompletion<CloudExperimentPanel> completion(this);
  state.download = state.downloader.Start(
      m_client.GetSetup(), state.currentExperimentId, [completion](const std::shared_ptr<PackageDownload>& download) {
        completion.Post([download](CloudExperimentPanel& wizard) { wizard.OnDownloadFinished(download); });
      });
  // No download object means that it did not even start, so no completion will follow and the
  // failure is handled here.
  if (!state.download) {
    ReturnToCodeStep(kDownloadFailedText);
    return;
  }
  m_downloadTick.Start(100);
}

// m_readyWizard decides which of its two jobs the button does.
void CloudExperimentPanel::OnCancelDownloadOrRunTask(wxCommandEvent&) {
  if (m_readyWizard) {
    RunExperiment();
    return;
  }
  // Also a package already handed over but not yet opened is given up.
  if (CloudWizardState& state = GetCloudWizardState(); state.download) state.download->Cancel();
  // The present error text is passed back in, so a cancel adds no message of its own. Clearing
  // packageReady there is what gives up a package that has arrived, since state.download is
  // already empty by then.
  ReturnToCodeStep(errorText->GetLabel());
}

// Unpacks and opens the package once it has arrived. Idle events keep coming, so each test must
// turn away the ones with nothing to do: the task is ready, the package has only just arrived, or
// there is no path.
void CloudExperimentPanel::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (m_readyWizard) return;
  if (m_packageJustArrived) {
    m_packageJustArrived = false;
    return;
  }
  CloudWizardState& state = GetCloudWizardState();
  if (!state.packageReady || state.packagePath.empty()) return;
  const wxString folder = m_client.GetTaskFolder(state.currentExperimentId);
  if (!HasExperimentFile(folder) && !ExtractZip(state.packagePath, folder)) {
    // A task unpacked in part is no task: nothing of it is opened or kept.
    RemoveUnpackedTask(folder);
    ReturnToCodeStep(kUnpackFailedText);
    return;
  }
  // packageReady stays true, so the empty path is what keeps the next idle event from opening the
  // same task again. It is cleared before the opening, which may itself let events through.
  state.packagePath.clear();
  OpenDownloadedExperiment(folder);
}

void CloudExperimentPanel::OnDownloadTick(wxTimerEvent&) {
  if (const CloudWizardState& state = GetCloudWizardState(); state.download)
    downloadGauge->SetValue(state.download->GetPercent());
}

// Success only records the package and sets the flags; the unpacking is left to OnIdle. A failure
// goes back to the code step, where the participant can start again.
void CloudExperimentPanel::OnDownloadFinished(const std::shared_ptr<PackageDownload>& download) {
  CloudWizardState& state = GetCloudWizardState();
  // A download given up meanwhile has nothing more to say.
  if (state.download != download) return;
  m_downloadTick.Stop();
  if (download->GetStatus() != PackageDownload::Status::Succeeded) {
    downloadGauge->SetValue(download->GetPercent());
    ReturnToCodeStep(kDownloadFailedText);
    return;
  }
  downloadGauge->SetValue(100);
  // The path is taken before the download is let go. From here on, Cancel finds no download to
  // stop and works through the cleared state alone.
  state.packagePath = download->GetPackagePath();
  state.download.reset();
  state.packageReady = true;
  // The full gauge stays a moment; the unpacking follows at the next idle
  // event, not at the one that comes with this result.
  m_packageJustArrived = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
}

// Returns true on both paths, as a failure has been dealt with here by going back to the code
// step. A missing document manager takes the same path as a package without an experiment.
bool CloudExperimentPanel::OpenDownloadedExperiment(const wxString& taskFolder) {
  const wxArrayString found = FindExperimentFiles(taskFolder);
  wxDocument* opened = nullptr;
  // The task's document goes with its folder: nothing of it stays in the
  // history for the next user of the machine to see.
  if (!found.IsEmpty() && m_docManager)
    opened = m_docManager->CreateDocumentOutsideHistory(found.Last(), wxDOC_SILENT);
  if (!opened) {
    // This wizard stays, so the participant is told and can try again; what
    // came with the package goes, so that the next try downloads it anew.
    RemoveUnpackedTask(taskFolder);
    ReturnToCodeStep(kNoExperimentText);
    return true;
  }
  // The task id and the folder claim are left in the shared state on purpose: they make the next
  // panel start at the ready step with the folder still held.
  m_view->RequestClose();
  m_view->RaiseChildFrame();
  return true;
}

// Empty when there is no experiment or it has no participant groups; DetermineRunGroup has to cope
// with both.
std::vector<int> CloudExperimentPanel::GroupIds() const {
  std::vector<int> ids;
  if (!m_experiment) return ids;
  if (Quorvel::QVElementsList* groups = m_experiment->GetElementsOfType(Quorvel::QVElementType_ParticipantGroup))
    for (int i = 0; i < groups->GetCount(); ++i) ids.push_back(groups->GetAt(i)->GetID());
  return ids;
}

// The assignment setting is either the marker for balancing or the id of one fixed group. With
// groups 12 and 15, a setting of 15 picks 15, while 20 matches nothing, logs an error and leaves
// runGroupId as it was.
bool CloudExperimentPanel::DetermineRunGroup() {
  const int mode = m_cloudSettings.GetGroupAssignment();
  const std::vector<int> groups = GroupIds();
  if (mode != kBalancedGroupAssignment) {
    if (std::find(groups.begin(), groups.end(), mode) == groups.end()) {
      wxLogError("Couldn't find the necessary group in the experiment!");
      return false;
    }
    runGroupId = mode;
    return true;
  }
  const CloudWizardState& state = GetCloudWizardState();
  std::ifstream rtInfo(
      std::string((m_client.GetTaskFolder(state.currentExperimentId) + wxFILE_SEP_PATH + "rt_info").fn_str()));
  // Balancing works on the entries already in rt_info for each group, as downloaded when the code
  // was checked; it is not fetched again for the run.
  groupEntryCounts = CountGroupEntries(groups, rtInfo);
  auto random = Halvorn::RNG_Wrapper::GetRandomNumberStream_NoConcernForAnySeed();
  // With no candidate at all the group stays unset and the task view takes
  // the experiment's only group.
  if (const auto chosen =
          ChooseBalancedGroup(groupEntryCounts, [&random](int low, int high) { return random->Draw(low, high); }))
    runGroupId = *chosen;
  return true;
}

// The order matters: settings before the group, the claim before any data file is touched,
// delivery before the clean-up. A refused or failed run returns early with the task still ready
// and the claim still held, so Run Task can be pressed again.
void CloudExperimentPanel::RunExperiment() {
  CloudWizardState& state = GetCloudWizardState();
  const int experimentId = state.currentExperimentId;
  if (experimentId == 0) {
    wxLogMessage("Missing an experiment ID for some reason. Try loading an experiment again.");
    return;
  }
  const wxString taskFolder = m_client.GetTaskFolder(experimentId);
  const wxString dataFile = TaskDataFilePath(taskFolder);
  // m_task belongs to the panel, and the one that checked the code has closed by now. Reading the
  // file again gives this panel noDelete, the researcher's address and the rest that delivery and
  // clean-up need.
  m_client.ReadExpInfo(experimentId, m_task);
  // Copied before DetermineRunGroup, which reads the group assignment from this copy.
  if (m_experiment) m_cloudSettings = *m_experiment->GetCloudSettings();
  DetermineRunGroup();
  // Held since Next; the data of another program's run is never set aside.
  if (!state.ClaimTaskFolder(taskFolder)) {
    downloadStatusText->SetLabel(kTaskInUseText);
    downloadPage->Layout();
    return;
  }
  // An earlier run's data may never have reached anyone (the program was
  // stopped before it could send it): it is sent after this run's.
  SetAsideEarlierDataFile(taskFolder);

  const Quorvel::RunTaskResult run = m_view->RunTask(dataFile, runGroupId, !state.noUpload);
  if (run.outcome == Quorvel::RunTaskOutcome::Refused) return;  // another run is in progress; this one may start later
  if (run.outcome == Quorvel::RunTaskOutcome::Failed) {
    // Nothing is sent: a data file with answers stays for the next run to
    // send, one without goes, and the task stays ready for when the cause (a
    // full disk) is mended.
    if (!DataFileHoldsAnswers(dataFile)) wxRemoveFile(dataFile);
    return;
  }

  // All three must hold: the run went to its end, uploading is on, and there is a data file. A
  // completed run with noUpload set therefore also takes the branch below.
  const bool sendsThisRun =
      run.outcome == Quorvel::RunTaskOutcome::Completed && !state.noUpload && wxFileName::FileExists(dataFile);
  // A cancelled run's data is never sent, neither now nor by a later run;
  // with no_delete it stays with the task, as the rest of the task does.
  if (!sendsThisRun && wxFileName::FileExists(dataFile)) {
    if (m_task.noDelete)
      KeepDataFileAs(taskFolder, "Cancelled Task Data.txt");
    else
      wxRemoveFile(dataFile);
  }
  DeliveryReport delivery;
  if (!state.noUpload) {
    // The run is recorded under the group the engine ran, as its data file is.
    delivery = SendDataFiles(FinishedRun{experimentId, taskFolder, run.ranGroupId, m_task}, sendsThisRun);
  }
  // Recorded whether or not the delivery got through, so a run whose data has to be sent by hand
  // still counts for a task that may be run once only.
  if (sendsThisRun) RecordLastRunExperiment(experimentId);
  if (delivery.NeedsParticipantHelp())
    ShowHelpPage(delivery);
  else
    stepBook->SetSelection(kThankYouStep);
  buttonBook->SetSelection(kExitButton);

  // Tells the clean-up to spare this run's data file when the delivery had to leave it for the
  // participant.
  const bool keepsOwnData = delivery.run && !delivery.run->keptDataFile.empty();
  // Done before the clean-up, which would otherwise meet the sent data under its working name.
  if (m_task.noDelete && delivery.run && delivery.run->Delivered()) KeepDataFileAs(taskFolder, "Sent Task Data.txt");
  CleanUpTaskFiles(taskFolder, m_task.noDelete, keepsOwnData);
  // Whatever kept the task folder (no_delete, a data file kept for the
  // participant, a removal that failed), the note promises no deletion.
  if (wxFileName::DirExists(taskFolder)) closingNoteText->SetLabel("You can uninstall this app if you want.");
  stepBook->GetPage(kThankYouStep)->Layout();
  // Released last, once no file in the folder is read, renamed or removed any more, so another
  // program cannot take the folder in the middle of that.
  state.taskFolderClaim.reset();
}

// Sends this run's data and any set aside earlier, and returns only when both are done. The work
// goes to a worker thread while a nested loop keeps the window drawn; if no thread can be started,
// it is done right here.
DeliveryReport CloudExperimentPanel::SendDataFiles(const FinishedRun& run, bool sendsThisRun) {
  TaskDataDelivery deliverer(m_client, Quorvel::GetDesktopDataFile(), GetEmailTemplatePath("sending_data_file.html"));
  auto deliver = [&deliverer, &run, sendsThisRun] {
    DeliveryReport report;
    // report.run stays empty when this run is not sent, and RunExperiment tests for that before it
    // reads the result.
    if (sendsThisRun) report.run = deliverer.Deliver(run);
    report.earlier = deliverer.DeliverSetAsideFiles(run);
    return report;
  };
  // With nothing to send, the page is left as it is and no thread or loop is started.
  if (!sendsThisRun && SetAsideDataFiles(run.taskFolder).empty()) return DeliveryReport();
  downloadStatusText->SetLabel(kSendingText);
  downloadButton->Hide();
  downloadPage->Layout();
  // The transfers take up to their time bounds. Meanwhile the wizard is drawn
  // and read out as usual, but nothing may close it or start anything else:
  // the client is the worker's until the delivery is over.
  wxGUIEventLoop loop;
  // Set by the posted function and not by the worker itself, so the thread that runs the loop is
  // the one that writes and reads it.
  bool over = false;
  // Leaving from inside another nested loop (a log message's dialog) would
  // end that one instead: then the leaving waits for an idle moment of this one.
  const auto leaveWhenOver = [&loop, &over] {
    if (over && wxEventLoopBase::GetActive() == &loop) loop.Exit();
  };
  const GuiCompletion<CloudExperimentPanel> completion(this);
  std::future<DeliveryReport> sent;
  try {
    // The captured references point to locals of this function. That holds because sent.get()
    // below waits for the worker before they go out of scope.
    sent = std::async(std::launch::async, [&deliver, completion, &over, &leaveWhenOver] {
      const auto tellOver = [&] {
        completion.Post([&over, &leaveWhenOver](CloudExperimentPanel&) {
          over = true;
          leaveWhenOver();
        });
      };
      try {
        DeliveryReport report = deliver();
        // Both paths must tell that the work is over, or the loop would run on for good. The
        // report follows through the future, so get() may still wait a moment after the loop has
        // ended.
        tellOver();
        return report;
      } catch (...) {
        tellOver();  // the failure itself reaches the GUI thread through the future
        throw;
      }
    });
  } catch (const std::system_error&) {
    // std::async throws this when it cannot start a thread. The sending then blocks the wizard,
    // but the data still goes out.
    return deliver();
  }
  // Disables the program's top-level windows until this function returns, also when get() throws.
  wxWindowDisabler noInput;
  const auto leaveAtIdle = [&leaveWhenOver](wxIdleEvent& event) {
    event.Skip();
    leaveWhenOver();
  };
  wxTheApp->Bind(wxEVT_IDLE, leaveAtIdle);
  loop.Run();
  // The handler refers to the loop and the flag, both local, so it must be gone before they are.
  // Unbind finds it because it gets the same object that was bound.
  wxTheApp->Unbind(wxEVT_IDLE, leaveAtIdle);
  // Throws here whatever the delivery threw on the worker.
  return sent.get();
}

// The text is set before the page is selected, and the layout follows because its length depends
// on the report and the address. The caller selects the Exit button.
void CloudExperimentPanel::ShowHelpPage(const DeliveryReport& delivery) {
  helpText->SetLabel(ParticipantHelpText(delivery, ToWxString(m_task.researcherEmail)));
  stepBook->SetSelection(kErrorStep);
  stepBook->GetPage(kErrorStep)->Layout();
}

void CloudExperimentPanel::OnExit(wxCommandEvent&) {
  if (m_view) m_view->CloseTopWindow();
}

void CloudExperimentPanel::OnCopyEmailAddress(wxCommandEvent&) {
  // The desktop's clipboard, where a mail program finds it; Qt runs off
  // screen here and its clipboard reaches no other program.
  wxClipboardLocker clipboard;
  // The locker holds no open clipboard when another program has it at that moment; the click then
  // does nothing and can be repeated.
  if (!clipboard) return;
  // Chooses the clipboard that Paste reads, not the X11 selection that a middle click pastes.
  wxTheClipboard->UsePrimarySelection(false);
  // The clipboard takes over the data object, so it must not be deleted here.
  if (wxTheClipboard->SetData(new wxTextDataObject(ToWxString(m_task.researcherEmail))))
    wxTheClipboard->Flush();  // a clipboard manager keeps it after the program ends
}
