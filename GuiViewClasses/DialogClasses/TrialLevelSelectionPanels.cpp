/*
 * Four panels that each edit one way of choosing a variable's level: sequential, random without
 * replacement, random with replacement and manual. Each is built by Init and then Create, which
 * makes the controls; LoadFromVariable and SaveToVariable use those controls and so must come
 * after Create. The panels keep no pointer to the variable: loading copies its settings into the
 * controls, and nothing is written back until saving. Saving also sets the selection order, so the
 * panel that is asked to save decides the variable's order. The variable's single flag means
 * something different in each panel that uses it.
 */
#include "GuiViewClasses/DialogClasses/TrialLevelSelectionPanels.h"

#include "GuiViewClasses/DialogClasses/TrialVariableRules.h"

#include "HalvornVariable.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace Quorvel {

namespace Scopes = LevelSelectionScopes;

namespace {

// The parent window owns the note and deletes it, so callers need not keep the pointer.
wxStaticText* GreyNote(wxWindow* parent, wxWindowID id, const wxString& text) {
  auto* note = new wxStaticText(parent, id, text);
  note->SetForegroundColour(wxColour(80, 80, 80));
  return note;
}

// The panel's explanation on top, then a little space.
wxBoxSizer* StartPanelLayout(wxPanel* panel, wxWindowID noteId, const wxString& note) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The sizer is attached before it is filled. Each panel's Create later reaches it through
  // GetSizer to fit the panel to its contents.
  panel->SetSizer(top);
  top->Add(GreyNote(panel, noteId, note), 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  top->Add(5, 5);
  return top;
}

// The label and the scope choice of sequential and of random without
// replacement, "Each trial" chosen.
wxChoice* AddScopeChoice(wxPanel* panel, wxSizer* sizer, const wxString& label, wxWindowID id) {
  sizer->Add(new wxStaticText(panel, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // The order of the entries matters beyond display, since the panels save and load the scope by
  // its index here. Moving or inserting an entry would change what stored scopes mean.
  const wxString entries[] = {_("A new group (between subjects)"), _("Each experiment (within subjects)"),
                              _("Each block"), _("Each trial")};
  auto* scope = new wxChoice(panel, id, wxDefaultPosition, wxDefaultSize, 4, entries);
  scope->SetSelection(Scopes::kEachTrialIndex);
  sizer->Add(scope, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  return scope;
}

// Leaves the current selection alone when there is no index or the index is outside the list. With
// four entries, 3 is selected and 4 is ignored, so a scope the panel cannot show does not leave
// the choice blank.
void SelectIfKnown(wxChoice* choice, std::optional<int> index) {
  if (index && *index >= 0 && static_cast<unsigned>(*index) < choice->GetCount()) choice->SetSelection(*index);
}

// wxTRANSLATE only marks these texts for the message catalogue. They are translated by
// wxGetTranslation when a panel is built, because constants are set up before the program has
// chosen its language.
const char* const kPerRunTip = wxTRANSLATE("Trials will be randomized every time you run the experiment");
const char* const kPerGroupTip = wxTRANSLATE(
    "Trials are randomized only once per group.  All participants in the same group will see trials in the same "
    "randomized order.");
const char* const kPerGroupNote =
    wxTRANSLATE("The selected level will be in the same order for all \nparticipants within a group");

}  // namespace

// Sequential

wxIMPLEMENT_DYNAMIC_CLASS(TLSPSequential, wxPanel);
// The table is empty because the two controls do not affect each other; their state is simply read
// on saving.
wxBEGIN_EVENT_TABLE(TLSPSequential, wxPanel)
wxEND_EVENT_TABLE()

TLSPSequential::TLSPSequential(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  Init();
  Create(parent, id, pos, size, style);
}

// The control pointers stay null until CreateControls sets them.
void TLSPSequential::Init() {
  m_scope = nullptr;
  m_restart = nullptr;
}

bool TLSPSequential::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  wxPanel::Create(parent, id, pos, size, style);
  CreateControls();
  // Needs the finished controls, as the panel takes its size from them. It replaces the size
  // passed to Create.
  GetSizer()->Fit(this);
  return true;
}

void TLSPSequential::CreateControls() {
  wxBoxSizer* top = StartPanelLayout(
      this, ID_NOTE, _("Levels are chosen sequentially, in the\nsame order as they appear in the \"Levels\" tab."));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  top->Add(row, 0, wxALL, 5);
  m_scope = AddScopeChoice(this, row, _("Restart sequence before start of:"), ID_SCOPE);
  m_restart = new wxCheckBox(this, ID_FLAG, _("Restart at first level when all levels have been picked"));
  // A new panel starts with the restart on; loading a variable replaces this with the variable's
  // flag.
  m_restart->SetValue(true);
  top->Add(m_restart, 0, wxALL, 10);
}

void TLSPSequential::LoadFromVariable(Halvorn::Var::Variable* variable) {
  // The mapping may give no index, in which case the scope shown before stays.
  SelectIfKnown(m_scope, Scopes::SequentialChoiceIndex(variable->GetLevelSelectionScope()));
  m_restart->SetValue(variable->GetLevelSelectionFlag());
}

void TLSPSequential::SaveToVariable(Halvorn::Var::Variable* variable) {
  variable->SetLevelSelectionOrder(Halvorn::Var::LevelSelectionOrder_Sequential);
  // The index of the chosen entry is itself the scope number stored. Random without replacement,
  // by contrast, passes its index through a conversion.
  variable->SetLevelSelectionScope(m_scope->GetSelection());
  variable->SetLevelSelectionFlag(m_restart->GetValue());
}

// Random without replacement

wxIMPLEMENT_DYNAMIC_CLASS(TLSPRandNoRepl, wxPanel);
wxBEGIN_EVENT_TABLE(TLSPRandNoRepl, wxPanel)
  EVT_CHOICE(TLSPRandNoRepl::ID_SCOPE, TLSPRandNoRepl::OnScopeChoice)
wxEND_EVENT_TABLE()

TLSPRandNoRepl::TLSPRandNoRepl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  Init();
  Create(parent, id, pos, size, style);
}

void TLSPRandNoRepl::Init() {
  m_scope = nullptr;
  m_feedbackRepeat = nullptr;
  m_randomizeAgain = nullptr;
}

bool TLSPRandNoRepl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  wxPanel::Create(parent, id, pos, size, style);
  CreateControls();
  GetSizer()->Fit(this);
  // Brings the repeat choice in line with the initial scope, since no choice event is sent for a
  // selection made by code.
  EnableFeedbackRepeatForScopeShown();
  return true;
}

void TLSPRandNoRepl::CreateControls() {
  wxBoxSizer* top = StartPanelLayout(this, ID_NOTE,
                                     _("A level is picked at random. Given enough trials, every\nlevel is picked once "
                                       "before Quorvel will use the same level again."));
  auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
  top->Add(grid, 0, wxALL, 5);
  m_scope = AddScopeChoice(this, grid, _("Randomize levels before start of:"), ID_SCOPE);
  grid->Add(new wxStaticText(this, wxID_STATIC, _("If trial is repeated due to feedback:")), 0,
            wxALIGN_CENTER_VERTICAL | wxALL, 5);
  wxArrayString repeats;
  repeats.Add(_("Do not randomize again"));
  repeats.Add(_("Randomize again"));
  m_feedbackRepeat = new wxChoice(this, ID_FEEDBACK_REPEAT, wxDefaultPosition, wxDefaultSize, repeats);
  // An entry's position carries the meaning: index 1 stands for randomizing again, both when
  // loading and when saving.
  m_feedbackRepeat->SetSelection(0);
  grid->Add(m_feedbackRepeat, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_randomizeAgain = new wxCheckBox(this, ID_FLAG, _("Randomize again when all levels have been picked"));
  top->Add(m_randomizeAgain, 0, wxALL, 10);
}

void TLSPRandNoRepl::LoadFromVariable(Halvorn::Var::Variable* variable) {
  // One scope number carries two settings, the entry of the scope choice and whether a repeated
  // trial is randomized again, so it is read twice below.
  const int scope = variable->GetLevelSelectionScope();
  SelectIfKnown(m_scope, Scopes::RandNoReplChoiceIndex(scope));
  m_feedbackRepeat->SetSelection(Scopes::RandNoReplRandomizesAgain(scope) ? 1 : 0);
  // Must follow the selection of the scope, which it reads. Setting the choice from code does not
  // run OnScopeChoice.
  EnableFeedbackRepeatForScopeShown();
  m_randomizeAgain->SetValue(variable->GetLevelSelectionFlag());
}

void TLSPRandNoRepl::SaveToVariable(Halvorn::Var::Variable* variable) {
  variable->SetLevelSelectionOrder(Halvorn::Var::LevelSelectionOrder_RandomNoReplacement);
  // Both choices are folded back into one scope number. The repeat choice is passed on even while
  // it is disabled, so the conversion receives whatever it last showed.
  variable->SetLevelSelectionScope(Scopes::RandNoReplScopeToSave(m_scope->GetSelection(),
                                                                 m_feedbackRepeat->GetSelection() == 1));
  variable->SetLevelSelectionFlag(m_randomizeAgain->GetValue());
}

void TLSPRandNoRepl::OnScopeChoice(wxCommandEvent& event) {
  EnableFeedbackRepeatForScopeShown();
  // Lets handlers further up, such as those of the parent window, see the event as well.
  event.Skip();
}

void TLSPRandNoRepl::EnableFeedbackRepeatForScopeShown() {
  // The choice is only greyed out, not reset, so its selection is still there when the user goes
  // back to "Each trial".
  m_feedbackRepeat->Enable(m_scope->GetSelection() == Scopes::kEachTrialIndex);
}

// The radio buttons of random with replacement and manual

void TLSPPerRunOrPerGroup::LoadScope(int scope) {
  // A scope that stands for neither button gives no value, and the buttons then stay as they are.
  // Otherwise, switching one on switches the other off, since they form one radio group.
  const std::optional<bool> perRun = Scopes::PerRunFromScope(scope);
  if (!perRun) return;
  (*perRun ? m_perRun : m_perGroup)->SetValue(true);
}

// Asking one button is enough, because exactly one of the two is on.
int TLSPPerRunOrPerGroup::ScopeToSave() const { return Scopes::ScopeOfPerRun(m_perRun->GetValue()); }

namespace {

// The static box with its two radio buttons and the note under the second.
wxStaticBoxSizer* PerRunOrPerGroupBox(wxPanel* panel, const wxString& title, wxWindowID perRunId,
                                      wxWindowID perGroupId, wxWindowID noteId, wxRadioButton** perRun,
                                      wxRadioButton** perGroup) {
  // The buttons and the note are children of the static box, not of the panel, as wxWidgets
  // advises for controls inside a wxStaticBoxSizer. The two buttons come back through the pointer
  // arguments, so the calling panel can load and save them.
  auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, title);
  wxWindow* parent = box->GetStaticBox();
  *perRun = new wxRadioButton(parent, perRunId, _("For each experiment run"), wxDefaultPosition, wxDefaultSize,
                              wxRB_GROUP);
  (*perRun)->SetToolTip(wxGetTranslation(kPerRunTip));
  (*perRun)->SetValue(true);
  // The second button must be created after the first and without wxRB_GROUP: that style starts a
  // group, and the buttons that follow join it.
  box->Add(*perRun, 0, wxALL, 5);
  *perGroup = new wxRadioButton(parent, perGroupId, _("Once per group of participants"));
  (*perGroup)->SetToolTip(wxGetTranslation(kPerGroupTip));
  box->Add(*perGroup, 0, wxALL, 5);
  // The wide left border sets the note in beneath its button's label.
  box->Add(GreyNote(parent, noteId, wxGetTranslation(kPerGroupNote)), 0, wxLEFT, 23);
  return box;
}

}  // namespace

// Random with replacement

wxIMPLEMENT_DYNAMIC_CLASS(TLSPRandWithRepl, wxPanel);
wxBEGIN_EVENT_TABLE(TLSPRandWithRepl, wxPanel)
wxEND_EVENT_TABLE()

TLSPRandWithRepl::TLSPRandWithRepl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style) {
  Init();
  Create(parent, id, pos, size, style);
}

void TLSPRandWithRepl::Init() {
  // LoadScope and ScopeToSave use these two pointers without a null check, so neither may be
  // called before the controls exist.
  m_perRun = nullptr;
  m_perGroup = nullptr;
}

bool TLSPRandWithRepl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  wxPanel::Create(parent, id, pos, size, style);
  CreateControls();
  GetSizer()->Fit(this);
  return true;
}

void TLSPRandWithRepl::CreateControls() {
  wxBoxSizer* top = StartPanelLayout(this, ID_NOTE,
                                     _("A level is picked at random. It is possible for some levels\nto be picked "
                                       "several times while others are never picked."));
  // The buttons get no fixed ids here; the panel reaches them through the two pointers that this
  // call fills.
  top->Add(PerRunOrPerGroupBox(this, _("Randomize Levels Before Start of:"), wxID_ANY, wxID_ANY, ID_GROUP_NOTE,
                               &m_perRun, &m_perGroup),
           0, wxEXPAND | wxALL, 5);
}

void TLSPRandWithRepl::LoadFromVariable(Halvorn::Var::Variable* variable) {
  // Only the scope is shown in this panel. The flag is neither read here nor written on saving, so
  // a value set earlier survives.
  LoadScope(variable->GetLevelSelectionScope());
}

void TLSPRandWithRepl::SaveToVariable(Halvorn::Var::Variable* variable) {
  variable->SetLevelSelectionOrder(Halvorn::Var::LevelSelectionOrder_RandomWithReplacement);
  variable->SetLevelSelectionScope(ScopeToSave());
}

// Manual

wxIMPLEMENT_DYNAMIC_CLASS(TLSPManual, wxPanel);
wxBEGIN_EVENT_TABLE(TLSPManual, wxPanel)
wxEND_EVENT_TABLE()

TLSPManual::TLSPManual(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  Init();
  Create(parent, id, pos, size, style);
}

void TLSPManual::Init() {
  m_perRun = nullptr;
  m_perGroup = nullptr;
  m_wraparound = nullptr;
}

bool TLSPManual::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  wxPanel::Create(parent, id, pos, size, style);
  CreateControls();
  GetSizer()->Fit(this);
  return true;
}

void TLSPManual::CreateControls() {
  wxBoxSizer* top =
      StartPanelLayout(this, ID_NOTE,
                       _("Level selection is under your control: use Rules or feedback actions\nto pick a level or to "
                         "move current level to the next or previous one."));
  // Same box as in random with replacement, but with fixed ids for the buttons. Here the scope
  // applies only when an action picks a level at random.
  top->Add(PerRunOrPerGroupBox(this, _("When an Action Chooses a Level at Random, Do So:"), ID_PER_RUN, ID_PER_GROUP,
                               ID_GROUP_NOTE, &m_perRun, &m_perGroup),
           0, wxEXPAND | wxALL, 5);
  // Starts unticked, and stays so until a variable is loaded or the user ticks it.
  m_wraparound = new wxCheckBox(this, ID_WRAPAROUND, _("Wraparound"));
  top->Add(m_wraparound, 0, wxALL, 10);
  top->Add(GreyNote(this, ID_WRAP_NOTE,
                    _("When current level is the last one and an action is used to move it to the\nnext one, enabling "
                      "this option will make Quorvel go back to the first level.")),
           0, wxLEFT, 23);
  top->Add(GreyNote(this, ID_WRAP_BACK_NOTE,
                    _("The same applies for when current level is the first one and an action is used\nto move it to "
                      "the previous one: enabling this option will make Quorvel go to\nthe last level.")),
           0, wxLEFT, 23);
}

void TLSPManual::LoadFromVariable(Halvorn::Var::Variable* variable) {
  LoadScope(variable->GetLevelSelectionScope());
  // This panel uses the flag for moving past either end of the levels, where the sequential panel
  // uses it for restarting at the first level.
  m_wraparound->SetValue(variable->GetLevelSelectionFlag());
}

void TLSPManual::SaveToVariable(Halvorn::Var::Variable* variable) {
  variable->SetLevelSelectionOrder(Halvorn::Var::LevelSelectionOrder_Manual);
  variable->SetLevelSelectionScope(ScopeToSave());
  variable->SetLevelSelectionFlag(m_wraparound->GetValue());
}

}  // namespace Quorvel
