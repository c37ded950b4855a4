/*
 * Builds the editing dialog for one trial: a heading with name and note, five notebook pages, and
 * a bottom bar that shows either the dialog's own buttons or those for a rule being edited. The
 * constructor creates the controls, SetDialogValues fills them from a trial, and GetDialogValues
 * writes them back. List access also reaches the working copy during editing, because the number
 * of presentations is computed from that copy. Page and item positions in the books and in the
 * event choice carry meaning, so their order must agree with the code that tests or maps them.
 */
#include "GuiViewClasses/DialogClasses/QVEditTrialDlg.h"

#include "Cloud/ServiceSettings.h"
#include "GuiViewClasses/DialogClasses/BlockTrialEditorRules.h"
#include "GuiViewClasses/DialogClasses/DigitsOnlyValidator.h"
#include "GuiViewClasses/ListCtrlClasses/QVManageAllTagSetsDlg.h"
#include "GuiViewClasses/ListCtrlClasses/QVParticipantGroupsDlg.h"
#include "GuiViewClasses/MiscGui/BTEDlgHeadingPanelWithNote.h"
#include "GuiViewClasses/MiscGui/QVTagsGrid.h"
#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"
#include "UserInterface/UtilityClasses/UpdateStaticTextLabelIfChanged.h"
#include "UserInterface/UtilityClasses/WindowDestroyerAtScopeExit.h"

#include "ListAccessHelper.h"
#include "QVRule.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <functional>

namespace Quorvel {

namespace {

const wxColour kNoteColour(80, 80, 80);

// A wrap width of zero or less leaves the text with only its own line breaks. The options page
// passes 600 for its one long note; the other callers rely on the default.
wxStaticText* Note(wxWindow* parent, const wxString& text, int wrap = -1) {
  auto* note = new wxStaticText(parent, 5105, text);
  note->SetForegroundColour(kNoteColour);
  if (wrap > 0) note->Wrap(wrap);
  return note;
}

// The label's width and its wrapping width are separate: the tags placeholder breaks lines at 250
// inside labels 255 wide.
wxStaticText* LargeGreyText(wxWindow* parent, int id, const wxString& text, int width, int wrap) {
  auto* label = new wxStaticText(parent, id, text, wxDefaultPosition, wxSize(width, -1));
  label->SetForegroundColour(wxColour(127, 127, 127));
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // The factor scales the user's system font, so 9 points become 23.4. The font is set before Wrap
  // because Wrap measures the text with the font the label has at that moment.
  font.SetFractionalPointSize(font.GetFractionalPointSize() * 2.6);
  label->SetFont(font);
  label->Wrap(wrap);
  // Its height is that of the large font and the lines of its wrapping.
  label->SetMinSize(wxSize(width, -1));
  return label;
}

// The line of a list-access page that tells how many presentations its
// choice gives, the number in bold between two texts.
wxSizer* AddCountLine(wxWindow* page, wxSizer* column, const wxString& before, const wxString& initialCount,
                      const wxString& after, wxStaticText** count) {
  // The line's own sizer is returned and the number's control is handed out through `count`, which
  // must not be null. UpdatePresentationCount needs both later: when "8" becomes "1200" the label
  // grows and the text after it has to move.
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  column->Add(line, 0, wxALL, 5);
  line->Add(new wxStaticText(page, 5105, before));
  *count = new wxStaticText(page, 5105, initialCount);
  wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  (*count)->SetFont(bold);
  line->Add(*count);
  line->Add(new wxStaticText(page, 5105, after));
  return line;
}

// Zero is the code of "Never", as AddShuffleRadios registers it. A shuffle code added there has to
// be added here too, or loading a trial that uses it logs an error.
bool IsListShuffleCode(int code) {
  return code == 0 || code == WhenToRandomize_OncePerGroup || code == WhenToRandomize_OncePerRun ||
         code == WhenToRandomize_EveryPresentation;
}

// A range test, so it holds only while the paired constant is the lowest access type and the
// crossed one the highest.
bool IsListAccessType(int type) { return type >= ListAccess_Paired && type <= ListAccess_Crossed; }

// The four shuffling radios and the three access radios of one list-access
// page, each with its note, into `box`.
struct ListAccessRadios {
  // Callers fill this with a plain brace list, so the order of the fields decides which id each
  // button gets. Two swapped ids would compile and send events under the wrong button's id.
  int never, oncePerRun, oncePerGroup, everyTime;
};

// Creates the buttons in display order and ties each to the code stored in the trial. The two
// list-access pages each pass their own ids and group, so the same setting can be shown on both.
void AddShuffleRadios(wxStaticBoxSizer* box, const ListAccessRadios& ids, CodedRadioGroup& group) {
  // The buttons and notes are children of the static box, not of the page, as wxWidgets expects
  // for controls laid out by a wxStaticBoxSizer.
  wxWindow* parent = box->GetStaticBox();
  // wxRB_GROUP starts a new exclusive set that the following radio buttons join. Without it on the
  // first button, wxWidgets would not mark where this set begins.
  auto* never = new wxRadioButton(parent, ids.never, _("Never"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  box->Add(never, 0, wxALL, 3);
  auto* oncePerRun = new wxRadioButton(parent, ids.oncePerRun, _("Only once per experiment run"));
  box->Add(oncePerRun, 0, wxALL, 3);
  box->Add(Note(parent, _("The same randomized sequence will be used if trial is repeated")), 0, wxLEFT, 24);
  auto* oncePerGroup = new wxRadioButton(parent, ids.oncePerGroup, _("Once per participant group"));
  box->Add(oncePerGroup, 0, wxALL, 3);
  box->Add(Note(parent, _("Presentation will be in the same order for all participants within a group")), 0, wxLEFT,
           24);
  auto* everyTime = new wxRadioButton(parent, ids.everyTime, _("Randomize every time the trial is presented"));
  box->Add(everyTime, 0, wxALL, 3);
  // From here on the rest of the class works with codes, not with buttons: Select turns a code
  // into a checked button and Code reads it back.
  group.Add(never, 0);
  group.Add(oncePerRun, WhenToRandomize_OncePerRun);
  group.Add(oncePerGroup, WhenToRandomize_OncePerGroup);
  group.Add(everyTime, WhenToRandomize_EveryPresentation);
  group.Close(parent);
}

// Works like AddShuffleRadios, with the access types as codes. The group must be distinct from the
// page's shuffle group, since both settings are chosen independently.
void AddAccessRadios(wxStaticBoxSizer* box, int paired, int unpaired, int crossed, CodedRadioGroup& group) {
  wxWindow* parent = box->GetStaticBox();
  auto* pairedButton = new wxRadioButton(parent, paired, _("Paired"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  box->Add(pairedButton, 0, wxALL, 3);
  box->Add(Note(parent, _("Item 1 from List A will always be used with item 1 from List B")), 0, wxLEFT, 24);
  auto* unpairedButton = new wxRadioButton(parent, unpaired, _("Unpaired"));
  box->Add(unpairedButton, 0, wxALL, 3);
  box->Add(Note(parent, _("An item from List A may be used at random with any item from List B")), 0, wxLEFT, 24);
  auto* crossedButton = new wxRadioButton(parent, crossed, _("Crossed"));
  box->Add(crossedButton, 0, wxALL, 3);
  box->Add(Note(parent, _("Every item from List A is used with every item from List B")), 0, wxLEFT, 24);
  group.Add(pairedButton, ListAccess_Paired);
  group.Add(unpairedButton, ListAccess_Unpaired);
  group.Add(crossedButton, ListAccess_Crossed);
  group.Close(parent);
}

}  // namespace

// Lets wxWidgets create the dialog by class name through the default constructor. Such an object
// has no controls yet, so its pointer to the button bars is still null.
wxIMPLEMENT_DYNAMIC_CLASS(QVEditTrialDlg, wxDialog);

// Both check boxes lead to the overload of UpdateEventRandomizationControls that takes an event.
// The event choice needs no entry of its own for the "Groups..." button, because the update-UI
// handler reads the choice again whenever wxWidgets asks for the button's state.
wxBEGIN_EVENT_TABLE(QVEditTrialDlg, wxDialog)
  EVT_RADIOBUTTON(QVEditTrialDlg::ID_ALWAYS, QVEditTrialDlg::OnChangeWhenToRun_BLK_TRL)
  EVT_RADIOBUTTON(QVEditTrialDlg::ID_ONLY_IF, QVEditTrialDlg::OnChangeWhenToRun_BLK_TRL)
  EVT_HYPERLINK(QVEditTrialDlg::ID_ARE_MET, QVEditTrialDlg::OnAreMetLinkClicked)
  EVT_BUTTON(QVEditTrialDlg::ID_CANCEL_RULE_CHANGES, QVEditTrialDlg::OnCancelRuleChanges)
  EVT_BUTTON(QVEditTrialDlg::ID_APPLY, QVEditTrialDlg::OnApplyRuleChanges)
  EVT_RADIOBUTTON(QVEditTrialDlg::ID_TWO_PAIRED, QVEditTrialDlg::OnListAccessChanged)
  EVT_RADIOBUTTON(QVEditTrialDlg::ID_TWO_UNPAIRED, QVEditTrialDlg::OnListAccessChanged)
  EVT_RADIOBUTTON(QVEditTrialDlg::ID_TWO_CROSSED, QVEditTrialDlg::OnListAccessChanged)
  EVT_RADIOBUTTON(QVEditTrialDlg::ID_TWO_NEVER, QVEditTrialDlg::OnListAccessChanged)
  EVT_RADIOBUTTON(QVEditTrialDlg::ID_TWO_ONCE_PER_RUN, QVEditTrialDlg::OnListAccessChanged)
  EVT_RADIOBUTTON(QVEditTrialDlg::ID_TWO_ONCE_PER_GROUP, QVEditTrialDlg::OnListAccessChanged)
  EVT_RADIOBUTTON(QVEditTrialDlg::ID_TWO_EVERY_TIME, QVEditTrialDlg::OnListAccessChanged)
  EVT_UPDATE_UI(QVEditTrialDlg::ID_GROUPS, QVEditTrialDlg::OnUpdateUIGroupsButton)
  EVT_CHECKBOX(QVEditTrialDlg::ID_EXCEPT_FIRST, QVEditTrialDlg::UpdateEventRandomizationControls)
  EVT_CHECKBOX(QVEditTrialDlg::ID_RANDOMIZE_EVENTS, QVEditTrialDlg::UpdateEventRandomizationControls)
  EVT_BUTTON(QVEditTrialDlg::ID_GROUPS, QVEditTrialDlg::OnGroupsButton)
  EVT_BUTTON(QVEditTrialDlg::ID_TAGS_BUTTON, QVEditTrialDlg::OnTagsButton)
  EVT_HYPERLINK(QVEditTrialDlg::ID_SUPPORT_NOTE, QVEditTrialDlg::OnSupportNoteClicked)
wxEND_EVENT_TABLE()

QVEditTrialDlg::QVEditTrialDlg() = default;

// The first parameter is ignored and the window is created without a parent; the list that opened
// the dialog reaches the base class as `ownerList`.
QVEditTrialDlg::QVEditTrialDlg(wxWindow*, QVExperiment* experiment, bool preCreateOnly, wxWindow* ownerList,
                               bool creatingNew, bool keepInserting, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : QVEditElementBaseDlgNoXRCT(experiment, ownerList, creatingNew, keepInserting) {
  Create(nullptr, id, title, pos, size, style);
  CreateControls();
  GetSizer()->SetSizeHints(this);
  // The base class receives controls that CreateControls has just made, so this call cannot move
  // above it.
  SetCommonControls(m_heading->GetNameField(), m_notebookCtrl, m_bars->GetOk(), m_bars->GetCancel(),
                    m_bars->GetOkNext(), m_bars->GetOkPrev(), m_bars->GetOkRow(), preCreateOnly);
  // Tab goes from the choice of how often to randomize straight to "Groups...", the button whose
  // state depends on that choice.
  m_groups->MoveAfterInTabOrder(m_eventRandomization);
  GetSizer()->SetSizeHints(this);
  Layout();
  CreateTagsGridIfMissing();
  // Restricts the restart limit to digits. The field can still be empty, which StoreRestartOptions
  // handles when it reads the number.
  m_restarts->SetValidator(DigitsOnlyValidator());
  // Taken last, when the tags page already holds its grid or its placeholder, so that the minimum
  // is computed from the complete set of controls.
  SetMinSize(GetBestSize());
}

QVEditTrialDlg::~QVEditTrialDlg() {
  // The button bars are the last thing CreateControls makes, so their presence shows that the full
  // constructor has run. After the default constructor there is nothing to release.
  if (m_bars) ReleaseWorkingCopy();
}

void QVEditTrialDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  m_heading = new BTEDlgHeadingPanelWithNote(_("Trial"), 1, this, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             wxTAB_TRAVERSAL | wxBORDER_NONE);
  m_heading->GetNameField()->SetName("text_name");
  top->Add(m_heading, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  // The getters read controls that are created further down, such as the list-access book and the
  // event check box. The heading must not call them until CreateControls has finished.
  InstallHeadingGetters();

  m_notebookCtrl = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxBK_TOP, "notebook");
  top->Add(m_notebookCtrl, 1, wxEXPAND | wxALL, 10);
  m_whenToPresent = std::make_unique<WhenToPresentPage>(
      m_notebookCtrl, WhenToPresentIds{ID_WHEN_PAGE, ID_ALWAYS, ID_ONLY_IF, ID_ARE_MET}, _("Always present this trial."),
      _("Present trial only if the following criteria "), this, 3, this);
  m_notebookCtrl->AddPage(m_whenToPresent->GetPage(), _("When to Present"));
  m_notebookCtrl->AddPage(CreateListAccessPage(m_notebookCtrl), _("List Access"));
  m_notebookCtrl->AddPage(CreateTagsPage(m_notebookCtrl), _("Tags"));
  m_rules = MakeElementRulesPage(this, 4, m_notebookCtrl, ID_RULES_PAGE, wxTAB_TRAVERSAL | wxBORDER_NONE);
  // The callback holds a plain pointer to this dialog, so it must not be called after the dialog
  // is gone.
  m_rules->SetRuleAttachmentCallback(
      std::bind(&QVEditTrialDlg::OnRuleAttachmentChanged, this, std::placeholders::_1,
                std::placeholders::_2));
  m_rules->SetOuterContainer(this);
  m_notebookCtrl->AddPage(m_rules->GetWindow(), _("Rules"));
  m_notebookCtrl->AddPage(CreateOptionsPage(m_notebookCtrl), _("Options"));

  // Until this line has run, ShowDialogButtonsBar and OnEditingStarted must not be called, since
  // both use the bars without a null check.
  m_bars = std::make_unique<EditorButtonBars>(
      this, ButtonBarIds{wxID_ANY, 10312, ID_OK_PREV, ID_OK_NEXT, 10315, ID_RULE_MESSAGE, ID_CANCEL_RULE_CHANGES,
                         ID_APPLY});
  top->Add(m_bars->GetBook(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
}

wxPanel* QVEditTrialDlg::CreateListAccessPage(wxWindow* book) {
  auto* page = new wxPanel(book, ID_LIST_ACCESS_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  page->SetSizer(row);
  // The left book explains or edits list access and has one page for each case: no list, one list,
  // several lists. AssignListAccessGuiControlStatesFromTrial picks the page from the trial's
  // number of lists, not the user.
  m_listAccessBook = new Halvorn::HalvornChoiceBookWithHiddenCtrl(page, ID_LIST_ACCESS_BOOK);
  row->Add(m_listAccessBook, 1, wxEXPAND | wxALL, 10);

  auto* noLists = new wxPanel(m_listAccessBook, ID_NO_LISTS_PAGE);
  auto* noListsColumn = new wxBoxSizer(wxVERTICAL);
  noLists->SetSizer(noListsColumn);
  auto* noListsRow = new wxBoxSizer(wxHORIZONTAL);
  noListsColumn->Add(noListsRow, 0, wxALL, 10);
  noListsRow->Add(new wxStaticBitmap(noLists, 5105, LookupBuiltInArtworkByFileName("icon_stimulus_lists_w100.png")), 0,
                  wxRIGHT, 10);
  noListsRow->Add(LargeGreyText(noLists, ID_NO_LISTS_TEXT, _("No stimulus lists are used in this trial"), 350, 350), 0,
                  wxALIGN_CENTER_VERTICAL, 0);
  auto* advice = new wxStaticText(
      noLists, 5105,
      _("Using stimulus lists is recommended whenever possible. They greatly reduce the time and effort needed to "
        "create an experiment.\n\nFor example, presenting 25 trials would require that you create 25 events and 25 "
        "trials if not using a stimulus list, but only 1 event and 1 trial when using a list."));
  advice->SetForegroundColour(wxColour(64, 64, 64));
  advice->Wrap(400);
  noListsColumn->Add(advice, 0, wxALIGN_RIGHT | wxALL, 10);
  // Position 0, 1 or 2 is what IsAnyRandomizationOn, PropagateListAccessSettingsOntoTrial and the
  // count updates compare with. A page inserted between these three would make them read the wrong
  // radio group.
  m_listAccessBook->AddPage(noLists, _("Trial does not use any lists"), false);
  m_listAccessBook->AddPage(CreateOneListPage(m_listAccessBook), _("Accessing a single stimulus list"), false);
  m_listAccessBook->AddPage(CreateListsPage(m_listAccessBook), _("Accessing two or more lists"), false);

  // The right book shows the picture that matches the choice on the page for two or more lists,
  // and a blank page in the other cases.
  m_pictures = new Halvorn::HalvornChoiceBookWithHiddenCtrl(page, wxID_ANY);
  const struct {
    const char* name;
    const char* file;
  } pictures[] = {
      {"cr_no_shuffle", "stimlist_list_access/crossed_no_shuffle.png"},
      {"cr_with_shuffle", "stimlist_list_access/crossed_with_shuffle.png"},
      {"paired_no_shuff", "stimlist_list_access/paired_no_shuffle.png"},
      {"paired_w_shuff", "stimlist_list_access/paired_with_shuffle.png"},
      {"unpaired_no_shuff", "stimlist_list_access/unpaired_no_shuffle.png"},
      {"unpaired_w_shuff", "stimlist_list_access/unpaired_with_shuffle.png"},
  };
  // Pages are appended in table order and later selected by index, so the table must keep the
  // order that ListAccessPicturePage counts on: crossed, paired, unpaired, each first without and
  // then with shuffling.
  for (const auto& picture : pictures) {
    auto* panel = new wxPanel(m_pictures, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    sizer->Add(new wxStaticBitmap(panel, 5105, LookupBuiltInArtworkByFileName(picture.file)), 0, wxALL, 5);
    m_pictures->AddPage(panel, picture.name, false);
  }
  // Added after the six pictures, the blank page has index 6, and kBlankListAccessPicture has to
  // name that index. A new picture placed before it would shift it.
  m_pictures->AddPage(new wxPanel(m_pictures, wxID_ANY), "BLANK", false);
  m_pictures->SetSelectionKeepingFocus(kBlankListAccessPicture);
  row->Add(m_pictures, 0, wxALL, 10);
  return page;
}

// Holds the same two settings as the page for several lists, but only the shuffling can be changed
// here.
wxPanel* QVEditTrialDlg::CreateOneListPage(wxWindow* book) {
  auto* page = new wxPanel(book, ID_ONE_LIST_PAGE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(column);
  // "120" is only an initial text; UpdatePresentationCount replaces it once a trial with one list
  // is loaded.
  m_countLinePageOne = AddCountLine(page, column, _("This trial uses a stimulus list; this will result in "), "120",
                                    _(" presentations."), &m_countPageOne);

  auto* shuffle = new wxStaticBoxSizer(wxVERTICAL, page, _("Randomize:"));
  column->Add(shuffle, 0, wxEXPAND | wxALL, 5);
  AddShuffleRadios(shuffle, {ID_ONE_NEVER, ID_ONE_ONCE_PER_RUN, ID_ONE_ONCE_PER_GROUP, ID_ONE_EVERY_TIME},
                   m_whenPageOne);
  column->Add(new wxStaticText(page, 5105,
                               _("The following options are available only when trial\nuses two or more stimulus "
                                 "lists.")),
              0, wxALL, 5);
  auto* access = new wxStaticBoxSizer(wxVERTICAL, page, wxString());
  column->Add(access, 0, wxEXPAND | wxALL, 5);
  AddAccessRadios(access, ID_ONE_PAIRED, ID_ONE_UNPAIRED, ID_ONE_CROSSED, m_typePageOne);
  // The access radios stay visible but disabled. They are still loaded with the trial's type, and
  // PropagateListAccessSettingsOntoTrial reads it back from them, so editing a trial with one list
  // keeps its stored access type.
  m_typePageOne.Enable(false);
  return page;
}

wxPanel* QVEditTrialDlg::CreateListsPage(wxWindow* book) {
  auto* page = new wxPanel(book, ID_LISTS_PAGE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(column);
  auto* shuffle = new wxStaticBoxSizer(wxVERTICAL, page, _("Randomize:"));
  column->Add(shuffle, 0, wxEXPAND | wxALL, 5);
  AddShuffleRadios(shuffle, {ID_TWO_NEVER, ID_TWO_ONCE_PER_RUN, ID_TWO_ONCE_PER_GROUP, ID_TWO_EVERY_TIME},
                   m_whenPageTwo);
  auto* access = new wxStaticBoxSizer(
      wxVERTICAL, page, _("The trial is linked to events that use 2 stimulus lists. List access is:"));
  // Kept so that SetDialogValues can put the real number of lists into the caption, which starts
  // out with 2.
  m_accessBoxPageTwo = access->GetStaticBox();
  column->Add(access, 0, wxEXPAND | wxALL, 5);
  AddAccessRadios(access, ID_TWO_PAIRED, ID_TWO_UNPAIRED, ID_TWO_CROSSED, m_typePageTwo);
  m_countLinePageTwo = AddCountLine(page, column, _("Selected option will result in "), "1000",
                                    _(" presentations of this trial."), &m_countPageTwo);
  return page;
}

// The page starts with just the placeholder and the button. CreateTagsGridIfMissing later inserts
// the grid above them, and ShowTagsGridOrPlaceholder decides which of the two is visible.
wxPanel* QVEditTrialDlg::CreateTagsPage(wxWindow* book) {
  m_tagsPage = new wxPanel(book, ID_TAGS_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* column = new wxBoxSizer(wxVERTICAL);
  m_tagsPage->SetSizer(column);

  m_noTagSets = new wxPanel(m_tagsPage, ID_NO_TAG_SETS);
  auto* placeholder = new wxBoxSizer(wxVERTICAL);
  m_noTagSets->SetSizer(placeholder);
  placeholder->AddStretchSpacer();
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  placeholder->Add(row, 0, wxALIGN_CENTER_HORIZONTAL, 0);
  row->Add(new wxStaticBitmap(m_noTagSets, 5105, LookupBuiltInArtworkByFileName("icon_tags_w100.png"),
                              wxDefaultPosition, wxSize(100, 100)),
           0, wxRIGHT, 10);
  auto* lines = new wxBoxSizer(wxVERTICAL);
  row->Add(lines, 0, wxALIGN_CENTER_VERTICAL, 0);
  // The sentence is split over two labels, so its line break falls after "have" in the English
  // text and each half is translated separately.
  lines->Add(LargeGreyText(m_noTagSets, 5105, _("No tag sets have"), 255, 250));
  lines->Add(LargeGreyText(m_noTagSets, 5105, _("been created yet."), 255, 250));
  auto* about = new wxStaticText(
      m_noTagSets, 5105,
      _("Tags provide a way to describe a trial. Each tag set that you create adds a column in the collected data "
        "file, providing a richer description of the trial and more options when processing the data.\n\nYou also "
        "gain a lot of control when combining tags with rules and collections, e.g. skip certain trials based on "
        "their tags or constrain randomization by preventing two similarly-tagged trials from appearing "
        "consecutively."));
  about->SetForegroundColour(wxColour(64, 64, 64));
  about->Wrap(500);
  placeholder->Add(about, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
  placeholder->AddStretchSpacer();
  column->Add(m_noTagSets, 1, wxALIGN_CENTER_HORIZONTAL, 0);
  column->Add(new wxButton(m_tagsPage, ID_TAGS_BUTTON, _("Tags...")), 0, wxALIGN_RIGHT | wxALL, 5);
  return m_tagsPage;
}

wxPanel* QVEditTrialDlg::CreateOptionsPage(wxWindow* book) {
  auto* page = new wxPanel(book, ID_OPTIONS_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  page->SetMinSize(wxSize(50, 40));
  auto* column = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(column);

  auto* restarts = new wxStaticBoxSizer(wxVERTICAL, page, _("When Trial is Restarted Due to Feedback:"));
  column->Add(restarts, 0, wxEXPAND | wxALL, 5);
  wxWindow* restartsBox = restarts->GetStaticBox();
  auto* limitRow = new wxBoxSizer(wxHORIZONTAL);
  restarts->Add(limitRow, 0, wxALL, 3);
  m_limitRestarts = new wxCheckBox(restartsBox, ID_LIMIT_RESTARTS, _("Limit the number of restarts to"));
  limitRow->Add(m_limitRestarts, 0, wxALIGN_CENTER_VERTICAL, 0);
  m_restarts = new wxTextCtrl(restartsBox, ID_RESTARTS, wxString(), wxDefaultPosition, wxSize(50, -1));
  limitRow->Add(m_restarts, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
  m_newLevel = new wxCheckBox(restartsBox, ID_NEW_LEVEL, _("If using trial variables, get a new level every time"));
  restarts->Add(m_newLevel, 0, wxALL, 3);
  restarts->Add(Note(restartsBox, _("The same trial levels will be used unless this option is checked")), 0, wxLEFT,
                25);

  auto* pacing = new wxStaticBoxSizer(wxVERTICAL, page, _("Trial Pacing:"));
  column->Add(pacing, 0, wxEXPAND | wxALL, 5);
  wxWindow* pacingBox = pacing->GetStaticBox();
  pacing->Add(Note(pacingBox, _("Useful for sequencing trials in fMRI and EEG Experiments.")), 0, wxALL, 3);
  auto* pacingRow = new wxBoxSizer(wxHORIZONTAL);
  pacing->Add(pacingRow, 0, wxALL, 3);
  m_presentNext = new wxCheckBox(pacingBox, ID_PRESENT_NEXT, _("Present next trial"));
  pacingRow->Add(m_presentNext, 0, wxALIGN_CENTER_VERTICAL, 0);
  m_pacing = new wxTextCtrl(pacingBox, ID_PACING, wxString(), wxDefaultPosition, wxSize(75, -1));
  pacingRow->Add(m_pacing, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  pacingRow->Add(new wxStaticText(pacingBox, 10300, _("milliseconds after this trial has started")), 0,
                 wxALIGN_CENTER_VERTICAL, 0);
  pacing->Add(Note(pacingBox, _("This does not provide a hard stop. For more information on sequencing")), 0, wxLEFT,
              25);
  auto* linkRow = new wxBoxSizer(wxHORIZONTAL);
  pacing->Add(linkRow, 0, wxLEFT, 25);
  linkRow->Add(Note(pacingBox, _("and synchronizing trial presentation with fMRI, see this ")), 0,
               wxALIGN_CENTER_VERTICAL, 0);
  // The link is built from the configured website address when the page is created, so a setting
  // changed afterwards does not alter a dialog that already exists.
  const wxString address =
      TrialPacingSupportNoteAddress(wxString::FromUTF8(ReadServiceSettings(*wxConfigBase::Get()).websiteUrl));
  linkRow->Add(new wxHyperlinkCtrl(pacingBox, ID_SUPPORT_NOTE, _("support note"), address), 0,
               wxALIGN_CENTER_VERTICAL, 0);
  auto* stop = new wxStaticText(pacingBox, 5105, ".");
  stop->SetForegroundColour(wxColour(96, 96, 96));
  linkRow->Add(stop, 0, wxALIGN_CENTER_VERTICAL, 0);

  column->Add(new wxStaticLine(page, 10303), 0, wxEXPAND | wxALL, 10);

  auto* randomizeRow = new wxBoxSizer(wxHORIZONTAL);
  column->Add(randomizeRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
  m_randomizeEvents = new wxCheckBox(page, ID_RANDOMIZE_EVENTS, _("Randomize events in this trial"));
  randomizeRow->Add(m_randomizeEvents, 0, wxALIGN_CENTER_VERTICAL, 0);
  // The order differs from that of the list radios: item 1 is every time and item 2 is once per
  // group. OnUpdateUIGroupsButton tests for item 2, and the conversions to and from stored codes
  // depend on the same order.
  const wxString choices[] = {_("Only once per experiment run"), _("Every time the trial is presented"),
                              _("Once per group of participants")};
  m_eventRandomization = new wxChoice(page, ID_EVENT_RANDOMIZATION, wxDefaultPosition, wxDefaultSize, 3, choices);
  randomizeRow->Add(m_eventRandomization, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
  randomizeRow->AddStretchSpacer();
  m_groups = new wxButton(page, ID_GROUPS, _("Groups..."));
  randomizeRow->Add(m_groups, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 20);

  auto* excepts = new wxBoxSizer(wxVERTICAL);
  column->Add(excepts, 0, wxLEFT | wxTOP, 12);
  m_exceptFirst = new wxCheckBox(page, ID_EXCEPT_FIRST, _("Except the first one"));
  m_exceptFirst->SetToolTip(
      _("Turn this option on to prevent the first event in the trial, e.g. a cue, from being included in the "
        "randomization"));
  excepts->Add(m_exceptFirst, 0, wxALL, 3);
  m_exceptLast = new wxCheckBox(page, ID_EXCEPT_LAST, _("Except the last one"));
  m_exceptLast->SetToolTip(
      _("Turn this option on to prevent the last event in the trial, e.g. a mask, from being included in the "
        "randomization"));
  excepts->Add(m_exceptLast, 0, wxALL, 3);
  column->Add(Note(page,
                   _("Randomizing events within a trial is a feature that is useful only to a small number of "
                     "experiments. If your intention is to randomize trials, you can do so in the List Access tab or "
                     "at the block level."),
                   600),
              0, wxALL, 10);
  // Gives the dependent controls their initial state. It needs both "Except" boxes, the choice and
  // the main check box, so it comes after all of them exist.
  UpdateEventRandomizationControls();
  return page;
}

// The heading asks for its figures through these functions instead of being told of each change.
// The counts are empty text while there is no working copy.
void QVEditTrialDlg::InstallHeadingGetters() {
  m_heading->SetRandomizationGetter([this] { return IsAnyRandomizationOn(); });
  m_heading->SetTagsGetter([this] { return HasSelectedTags(); });
  m_heading->SetChildCountGetter(
      [this] { return WorkingCopy() ? wxString::Format("%d", WorkingCopy()->GetNumberOfUsedEvents()) : wxString(); },
      0);
  m_heading->SetRulesCountGetter(
      [this] { return WorkingCopy() ? wxString::Format("%d", WorkingCopy()->GetNumberOfUsedRules()) : wxString(); });
}

// Only the visible list-access page counts, since the hidden one holds a setting too. With page 2
// showing and "Never" selected there, the answer depends on the event check box alone; with no
// list in use, it does as well.
bool QVEditTrialDlg::IsAnyRandomizationOn() const {
  const int page = m_listAccessBook->GetSelection();
  if (page == 1 && !m_whenPageOne.IsOn(0)) return true;
  if (page == 2 && !m_whenPageTwo.IsOn(0)) return true;
  return m_randomizeEvents->GetValue();
}

// Without a grid, as before its creation or after DestroyTagsGrid, the answer is false.
bool QVEditTrialDlg::HasSelectedTags() const { return m_tagsGrid && m_tagsGrid->CountSelectedTags() != 0; }

// Loads a trial into every page. The steps are ordered: the tags grid must exist before tags are
// selected, and the list radios must be set before the count and picture are derived from them.
void QVEditTrialDlg::SetDialogValues(QVTrial* trial) {
  QVEditElementBaseDlgNoXRCT::SetDialogValues(trial);
  CreateTagsGridIfMissing();
  QVExperiment* experiment = GetExperiment();
  m_whenToPresent->Load(trial->GetCopyOfExpressionOrElseNull(experiment), experiment);
  m_rules->RefreshFromExperiment(trial);
  AssignListAccessGuiControlStatesFromTrial(trial);
  // The handlers called below ignore their argument, so one empty event serves them both.
  wxCommandEvent none;
  OnListAccessChanged(none);
  // The cast makes the argument an int, which is what %d expects. A trial with three lists gets a
  // caption that says 3.
  m_accessBoxPageTwo->SetLabel(
      wxString::Format(_("The trial is linked to events that use %d stimulus lists. List access is:"),
                       static_cast<int>(trial->GetReadOnlyReferenceToListAccess().HowManyStimlists())));
  LoadOptions(trial);
  // Child list 1 carries the tags; GetDialogValues writes the selection back into the same list.
  m_tagsGrid->SetSelectedTags(trial->GetListOfChildrenOfThisTrial_deprecated(1));
  ShowTagsGridOrPlaceholder();
  LoadRestartOptions(trial);
  // Setting the controls from code does not run the radio handler, so it is called here to bring
  // the rest of the page into line with the loaded choice.
  OnChangeWhenToRun_BLK_TRL(none);
  Layout();
}

void QVEditTrialDlg::SetDerivedDialogValues() {
  m_heading->SetNameAndNote(WorkingCopy()->GetName(), WorkingCopy()->GetNotes());
  m_heading->SetFocus();
}

// Writes the pages back in one pass. A rejected name does not stop the rest from being stored; the
// base class's verdict is kept and returned at the end.
bool QVEditTrialDlg::GetDialogValues(QVTrial* trial) {
  const bool nameAccepted = QVEditElementBaseDlgNoXRCT::GetDialogValues(trial);
  // A visible rule bar means that a rule edit was neither applied nor cancelled. This is logged,
  // and storing goes on.
  if (m_bars->IsRuleBarShown()) wxLogError("Window is closing prematurely.");
  trial->ReorderRulesToMatchOrderingInOwnerExperiment();
  // Read after the base class has taken over the dialog's values, so that the expression is
  // labelled with the trial's current name.
  const wxString expressionName = wxString::Format("trial \"%s\"", trial->GetName());
  m_heading->TransferNoteToElement(trial);
  trial->ReplaceWhenToPresentExpression(m_whenToPresent->Store(GetExperiment(), expressionName));
  StoreOptions(trial);
  if (m_tagsGrid) m_tagsGrid->GetSelectedTags(trial->GetListOfChildrenOfThisTrial_deprecated(1));
  StoreRestartOptions(trial);
  PropagateListAccessSettingsOntoTrial(trial);
  return nameAccepted;
}

// Takes the dialog back to a state from which SetDialogValues can load another trial: the grid is
// removed here and built again on the next load, and the bottom bar returns to the dialog buttons.
void QVEditTrialDlg::CleanUpBeforeDestruction() {
  DestroyTagsGrid();
  ShowDialogButtonsBar();
  m_rules->ClearAll();
  m_whenToPresent->CleanUp();
}

void QVEditTrialDlg::OnSubpanelChanged(wxPanel* subpanel) {
  if (subpanel == m_whenToPresent->GetCriteriaWindow()) m_whenToPresent->FitCriteria();
}

// Swaps the bottom bar to the rule buttons. Apply, Cancel and the cleanup bring the dialog buttons
// back through ShowDialogButtonsBar.
void QVEditTrialDlg::OnEditingStarted(wxString text) { m_bars->ShowRuleBar(text); }

void QVEditTrialDlg::ShowDialogButtonsBar() {
  // The name is checked again at this moment, because it may have been changed while the rule bar
  // was showing.
  m_bars->ShowDialogButtons(IsNonBlankName(m_heading->GetNameField()->GetValue()));
}

// Both list pages receive the same codes whichever is visible, so the hidden page never keeps
// values from a trial loaded earlier.
void QVEditTrialDlg::AssignListAccessGuiControlStatesFromTrial(QVTrial* trial) {
  m_listAccessBook->SetSelectionKeepingFocus(static_cast<size_t>(ListAccessPageForListCount(trial->CountStimlists())));
  const ListAccessHelper& access = trial->GetReadOnlyReferenceToListAccess();
  // An unknown code is reported but still passed to Select below, and the group hands it back
  // unchanged on saving. Opening and accepting such a trial therefore does not alter its setting.
  if (!IsListShuffleCode(access.WhenToShuffle()))
    wxLogError("Trial contained an invalid setting for when to randomize lists.");
  m_whenPageOne.Select(access.WhenToShuffle());
  m_whenPageTwo.Select(access.WhenToShuffle());
  if (!IsListAccessType(access.ListAccessType())) wxLogError("Trial contained an invalid setting for List Access.");
  m_typePageOne.Select(access.ListAccessType());
  m_typePageTwo.Select(access.ListAccessType());
  // From now on OnListAccessChanged may act. Before the first load the radios hold no trial's
  // values, and counting with them would write meaningless codes into the working copy.
  m_listAccessControlsReady = true;
}

int QVEditTrialDlg::GetWhenListRand_PageOne() const { return m_whenPageOne.Code(); }
int QVEditTrialDlg::GetWhenListRand_PageTwo() const { return m_whenPageTwo.Code(); }
int QVEditTrialDlg::GetListAccType_PageOne() const { return m_typePageOne.Code(); }
int QVEditTrialDlg::GetListAccType_PageTwo() const { return m_typePageTwo.Code(); }

void QVEditTrialDlg::PropagateListAccessSettingsOntoTrial(QVTrial* trial) {
  const int page = m_listAccessBook->GetSelection();
  // With no page selected there is no choice to read, so the trial gets zero for both settings.
  if (page == wxNOT_FOUND) {
    wxLogError("Error while applying List Access settings.");
    trial->SetListAccessConfiguration(0, 0);
    return;
  }
  // A trial without lists keeps whatever configuration it had, since neither page's radios apply
  // to it.
  if (page == 0) return;
  const CodedRadioGroup& type = page == 1 ? m_typePageOne : m_typePageTwo;
  const CodedRadioGroup& when = page == 1 ? m_whenPageOne : m_whenPageTwo;
  // A stored code outside the table is written back as it was.
  if (!type.HasKnownCodeOn()) wxLogError("Error while processing List Access type.");
  if (!when.HasKnownCodeOn()) wxLogError("Error while processing randomization of Stimulus Lists.");
  // SetListAccessConfiguration takes the shuffle code first and the access type second. Both are
  // integers, so swapped arguments would not be caught by the compiler.
  const int accessType = type.Code();
  trial->SetListAccessConfiguration(when.Code(), accessType);
}

// Runs for a click on page two's radios and once for each load. Both updates are called, but each
// returns at once unless its own page is selected, so at most one count changes.
void QVEditTrialDlg::OnListAccessChanged(wxCommandEvent&) {
  if (!m_listAccessControlsReady) return;
  UpdatePresentationCount_PageTwo();
  UpdatePresentationCount_PageOne();
  // With one list or none the pairing has no effect to illustrate, so the picture is cleared. This
  // also removes a picture left from a trial loaded before.
  if (m_listAccessBook->GetSelection() == 2)
    SelectListAccessPicture(GetWhenListRand_PageTwo(), GetListAccType_PageTwo());
  else
    m_pictures->SetSelectionKeepingFocus(kBlankListAccessPicture);
}

void QVEditTrialDlg::UpdatePresentationCount_PageOne() {
  UpdatePresentationCount(1, m_whenPageOne, m_typePageOne, m_countPageOne, m_countLinePageOne);
}

void QVEditTrialDlg::UpdatePresentationCount_PageTwo() {
  UpdatePresentationCount(2, m_whenPageTwo, m_typePageTwo, m_countPageTwo, m_countLinePageTwo);
}

// The working copy takes the page's choice so that it can count.
void QVEditTrialDlg::UpdatePresentationCount(int page, const CodedRadioGroup& when, const CodedRadioGroup& type,
                                             wxStaticText* count, wxSizer* countLine) {
  // The working copy must not take values from a hidden page; this test keeps the two updates from
  // overwriting each other's settings.
  if (!m_listAccessControlsReady || m_listAccessBook->GetSelection() != page) return;
  // The count depends on shuffle code and access type together, so both are set before the number
  // is asked for.
  WorkingCopy()->SetListAccessConfiguration(when.Code(), type.Code());
  const auto items = WorkingCopy()->GetReadOnlyReferenceToListAccess().PostExpansionItemCount();
  // The cast matches %d whatever integer type the count has. The line's sizer goes along so that
  // the text after the number can be moved when the label's width changes.
  UpdateStaticTextLabelIfChanged(count, countLine, nullptr, wxString::Format("%d", static_cast<std::int32_t>(items)),
                                 kNoLabelWrapping);
}

void QVEditTrialDlg::SelectListAccessPicture(int whenToShuffle, int listAccessType) {
  m_pictures->SetSelectionKeepingFocus(static_cast<size_t>(ListAccessPicturePage(whenToShuffle, listAccessType)));
}

void QVEditTrialDlg::LoadOptions(QVTrial* trial) {
  m_presentNext->SetValue(trial->UsingTrialSync());
  // Clear and AppendText send text events, unlike the ChangeValue used for the restart limit. A
  // handler added for this field would therefore also run on loading.
  m_pacing->Clear();
  m_pacing->AppendText(wxString::Format("%d", trial->StartPeriod));
  m_randomizeEvents->SetValue(trial->GetRandomizationFlag());
  // The raw code is remembered because the choice may have no item for it. StoreOptions writes it
  // back if nothing is selected, so an unfamiliar value survives an edit.
  m_loadedEventRandomizationCode = trial->GetWhenToRandomizeParam();
  m_eventRandomization->SetSelection(ChoiceForEventRandomizationCode(m_loadedEventRandomizationCode));
  m_exceptFirst->SetValue(trial->ExcludeFirstEventFromRandomization);
  m_exceptLast->SetValue(trial->ExcludeLastEventFromRandomization);
  UpdateEventRandomizationControls();
}

void QVEditTrialDlg::LoadRestartOptions(QVTrial* trial) {
  m_limitRestarts->SetValue(trial->GetLimitOfRepeatsDueToFeedbackFlag());
  // ChangeValue sets the text without sending a text event, so loading is not mistaken for typing.
  m_restarts->ChangeValue(wxString::Format("%u", trial->GetLimitOfRepeatsDueToFeedback()));
  m_newLevel->SetValue(trial->NewLevelOnFeedbackRestart);
}

void QVEditTrialDlg::StoreOptions(QVTrial* trial) {
  trial->SetTrialSyncEnabledness(m_presentNext->GetValue());
  // Text that gives no whole number, such as an empty field, leaves the trial's period as it was;
  // the check box above is stored either way.
  if (const std::optional<int> period = ReadWholeInt(m_pacing->GetValue())) trial->SetStartPeriod(*period);
  trial->SetRandomizationFlag(m_randomizeEvents->GetValue());
  const int item = m_eventRandomization->GetSelection();
  // No item is chosen only while the stored code has none of its own.
  trial->SetWhenToRandomizeParam(item == wxNOT_FOUND ? m_loadedEventRandomizationCode
                                                     : EventRandomizationCodeForChoice(item));
  // Stored even while randomization is off and the boxes are disabled, so the user's choice is
  // still there when it is turned on again.
  trial->ExcludeFirstEventFromRandomization = m_exceptFirst->GetValue();
  trial->ExcludeLastEventFromRandomization = m_exceptLast->GetValue();
}

void QVEditTrialDlg::StoreRestartOptions(QVTrial* trial) {
  trial->SetLimitOfRepeatsDueToFeedbackFlag(m_limitRestarts->GetValue());
  // An empty or unreadable limit keeps the trial's previous number, while the flag that turns the
  // limit on is stored regardless.
  if (const std::optional<unsigned> restarts = ReadWholeUnsigned(m_restarts->GetValue()))
    trial->SetNumberOfRepeatsDueToFeedback(*restarts);
  trial->NewLevelOnFeedbackRestart = m_newLevel->GetValue();
}

// May be called repeatedly: the constructor and each load call it, and it does nothing while a
// grid exists. Only after DestroyTagsGrid does a new one get built.
void QVEditTrialDlg::CreateTagsGridIfMissing() {
  if (m_tagsGrid) return;
  m_tagsGrid = new QVTagsGrid(m_tagsPage, GetExperiment(), QVTagsGrid::Context_Trial);
  // Position 0 puts the grid before the placeholder and the button. Grid and placeholder both have
  // proportion 1, so whichever is visible takes the height above the button.
  m_tagsPage->GetSizer()->Insert(0, m_tagsGrid, 1, wxEXPAND | wxALL, 5);
  // Tab goes down the page: the grid, then "Tags..." below it.
  if (wxWindow* button = m_tagsPage->FindWindow(ID_TAGS_BUTTON)) m_tagsGrid->MoveBeforeInTabOrder(button);
  m_tagsGrid->RebuildTable();
  ShowTagsGridOrPlaceholder();
}

void QVEditTrialDlg::DestroyTagsGrid() {
  if (!m_tagsGrid) return;
  // Detach takes the grid out of the layout without deleting it, and Destroy then deletes the
  // window. Clearing the pointer lets the next load create a new grid and keeps HasSelectedTags
  // from using the old one.
  m_tagsPage->GetSizer()->Detach(m_tagsGrid);
  m_tagsGrid->Destroy();
  m_tagsGrid = nullptr;
}

// Shows exactly one of grid and placeholder. The grid must exist when this is called.
void QVEditTrialDlg::ShowTagsGridOrPlaceholder() {
  const bool empty = m_tagsGrid->IsEmpty();
  wxSizer* sizer = m_tagsPage->GetSizer();
  sizer->Show(m_tagsGrid, !empty);
  sizer->Show(m_noTagSets, empty);
  // Showing or hiding sizer items does not move anything by itself; the page has to be laid out
  // again. The columns are sized afterwards, and only for a grid that has content.
  m_tagsPage->Layout();
  if (!empty) m_tagsGrid->AutoSize();
}

void QVEditTrialDlg::OnChangeWhenToRun_BLK_TRL(wxCommandEvent&) { m_whenToPresent->ApplyWhenToRunChoice(); }

// The link serves as a switch. Since the event is not skipped, wxWidgets does not go on to open an
// address in the browser.
void QVEditTrialDlg::OnAreMetLinkClicked(wxHyperlinkEvent&) { m_whenToPresent->ToggleNegation(); }

// The event is skipped so that other handlers can see it as well. The dialog buttons return first,
// then the rule's pending edits are dropped.
void QVEditTrialDlg::OnCancelRuleChanges(wxCommandEvent& event) {
  event.Skip();
  ShowDialogButtonsBar();
  m_rules->DiscardUncommittedEdits();
}

// The counterpart of cancelling: the same change of bar, but the rules page commits the current
// edits. The trial itself is written later, by GetDialogValues.
void QVEditTrialDlg::OnApplyRuleChanges(wxCommandEvent& event) {
  event.Skip();
  ShowDialogButtonsBar();
  m_rules->CommitCurrentEdits();
}

void QVEditTrialDlg::UpdateEventRandomizationControls(wxCommandEvent&) { UpdateEventRandomizationControls(); }

// The event choice and both "Except" boxes make sense only with randomization on, so they are
// disabled otherwise but keep their values.
void QVEditTrialDlg::UpdateEventRandomizationControls() {
  const bool on = m_randomizeEvents->GetValue();
  m_exceptFirst->Enable(on);
  m_exceptLast->Enable(on);
  m_eventRandomization->Enable(on);
  // With the first box checked, the two labels read as one phrase: "Except the first one", "...and
  // the last one". Otherwise the second label has to stand alone.
  m_exceptLast->SetLabel(m_exceptFirst->GetValue() ? _("...and the last one") : _("Except the last one"));
}

void QVEditTrialDlg::OnUpdateUIGroupsButton(wxUpdateUIEvent& event) {
  // Item 2 is once per group of participants, the only choice that needs groups. With nothing
  // selected the index is wxNOT_FOUND, and the button stays disabled.
  event.Enable(m_randomizeEvents->GetValue() && m_eventRandomization->GetSelection() == 2);
}

void QVEditTrialDlg::OnGroupsButton(wxCommandEvent&) {
  auto* groups = new QVParticipantGroupsDlg(this, GetExperiment());
  // ShowModal returns without destroying a dialog made with new, so the guard destroys it on every
  // way out of the function.
  WindowDestroyerAtScopeExit destroyer(groups);
  // Only an accepted dialog marks the experiment as modified; closing it in another way leaves the
  // flag alone.
  if (groups->ShowModal() == wxID_OK) GetExperiment()->Modify(true);
}

void QVEditTrialDlg::OnTagsButton(wxCommandEvent&) {
  auto* tagSets = new QVManageAllTagSetsDlg(this, GetExperiment());
  WindowDestroyerAtScopeExit destroyer(tagSets);
  tagSets->ShowModal();
  // Done whatever the dialog returned, with the trial's selected tags kept across the rebuild. The
  // first tag set may have been created or the last one removed, so grid and placeholder may have
  // to change places.
  m_tagsGrid->RefreshKeepingSelection();
  ShowTagsGridOrPlaceholder();
}

void QVEditTrialDlg::OnSupportNoteClicked(wxHyperlinkEvent& event) {
  // Handling the click without skipping it replaces the link control's own opening of the browser.
  // An address that fails the test is therefore not opened at all.
  if (IsBrowsableAddress(event.GetURL())) wxLaunchDefaultBrowser(event.GetURL());
}

}  // namespace Quorvel
