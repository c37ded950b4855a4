/*
 * Lets the user pick what to evaluate about a collection of trials and keeps the pick in one
 * record as a function code, a tag id and a "does not contain" flag. ReinitializeWithData has to
 * run before the controls are used: it copies the caller's record, sets the controls from it and
 * lets ReadOptions write their state back. After that, each click or choice selects the radio
 * button it belongs to and ends in ReadOptions, so the record follows the controls at once. OK
 * calls the completion before closing; Cancel closes without it.
 */
#include "GuiViewClasses/DialogClasses/SheetDialogCollectionExpression.h"

#include "GuiViewClasses/DialogClasses/SheetDialogSupport.h"
#include "UserInterface/CustomizedButtonControls/WindowModalLifetime.h"

#include "QVTagSet.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

using namespace Quorvel;

namespace {

// These ids tie the controls to the event table, and the two text ids let OnClickableTextClicked
// tell which text was clicked, so they must stay distinct within the dialog.
constexpr int kTaggedOptionId = 10083;
constexpr int kCountKindId = 10084;
constexpr int kTaggedTextId = 10112;
constexpr int kTagsId = 10085;
constexpr int kReactionTimeOptionId = 10003;
constexpr int kMembershipOptionId = 10005;
constexpr int kMembershipId = 10001;
constexpr int kCurrentTrialTextId = 10115;
constexpr int kFullOptionId = 10004;

constexpr int kRowFlags = wxLEFT | wxRIGHT | wxTOP;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(SheetDialogCollectionExpression, wxDialog);

wxBEGIN_EVENT_TABLE(SheetDialogCollectionExpression, wxDialog)
  EVT_BUTTON(wxID_OK, SheetDialogCollectionExpression::OnOK)
  EVT_BUTTON(wxID_CANCEL, SheetDialogCollectionExpression::OnCancel)
  EVT_RADIOBUTTON(kTaggedOptionId, SheetDialogCollectionExpression::OnRangeRadioButton)
  EVT_RADIOBUTTON(kReactionTimeOptionId, SheetDialogCollectionExpression::OnRangeRadioButton)
  EVT_RADIOBUTTON(kMembershipOptionId, SheetDialogCollectionExpression::OnRangeRadioButton)
  EVT_RADIOBUTTON(kFullOptionId, SheetDialogCollectionExpression::OnRangeRadioButton)
  EVT_CHOICE(kCountKindId, SheetDialogCollectionExpression::OnChoiceTagFunction)
  EVT_CHOICE(kTagsId, SheetDialogCollectionExpression::OnChoiceTagName)
  EVT_CHOICE(kMembershipId, SheetDialogCollectionExpression::OnChoiceDoesDoesnt)
wxEND_EVENT_TABLE()

SheetDialogCollectionExpression::SheetDialogCollectionExpression() { Init(); }

SheetDialogCollectionExpression::SheetDialogCollectionExpression(wxWindow* parent, wxWindowID id,
                                                                 const wxString& title, const wxPoint& pos,
                                                                 const wxSize& size, long style) {
  // Init goes first because it nulls the control pointers that Create then fills; the other way
  // round they would be lost.
  Init();
  Create(parent, id, title, pos, size, style);
}

// A sheet made with the default constructor has no window or controls until this is called. If the
// window cannot be created, it returns before building any control.
bool SheetDialogCollectionExpression::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style) {
  if (!wxDialog::Create(parent, id, title, pos, size, style)) return false;
  CreateControls();
  // Fits the window to its contents and makes that its smallest size, so it has to follow
  // CreateControls.
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  return true;
}

void SheetDialogCollectionExpression::Init() {
  m_heading = nullptr;
  m_taggedOption = nullptr;
  m_countKind = nullptr;
  m_taggedText = nullptr;
  m_tags = nullptr;
  m_reactionTimeOption = nullptr;
  m_membershipOption = nullptr;
  m_membership = nullptr;
  m_currentTrialText = nullptr;
  m_fullOption = nullptr;
  m_experiment = nullptr;
  // -1 matches neither of the contexts, 3 and 4, for which ReadOptions has a membership code.
  m_context = -1;
}

void SheetDialogCollectionExpression::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);

  m_heading = new wxStaticText(this, wxID_STATIC, _("For this collection, I want to evaluate:"));
  column->Add(m_heading, 0, wxTOP | wxLEFT, 10);
  column->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

  auto* taggedRow = new wxBoxSizer(wxHORIZONTAL);
  column->Add(taggedRow, 0, kRowFlags, 10);
  // wxRB_GROUP opens the group, and the radio buttons created later without the flag join it
  // although they sit in other sizers. Giving the flag to a later one would split the group and
  // allow two options at once.
  m_taggedOption = new wxRadioButton(this, kTaggedOptionId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxRB_GROUP);
  taggedRow->Add(m_taggedOption, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // The order matters: an item's index is stored as the function code, 0 for the number and 1 for
  // the percentage.
  const wxString countKinds[] = {_("Number"), _("Percentage")};
  m_countKind = new wxChoice(this, kCountKindId, wxDefaultPosition, wxDefaultSize, 2, countKinds);
  m_countKind->SetSelection(0);
  taggedRow->Add(m_countKind, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);
  m_taggedText = new Halvorn::wxStaticWithEvents(this, kTaggedTextId, _("of trials that are tagged"));
  taggedRow->Add(m_taggedText, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
  // Stands in only until ReinitializeWithData refills the choice with the experiment's tags.
  const wxString tagPlaceholder[] = {_("[List of all tags]")};
  m_tags = new wxChoice(this, kTagsId, wxDefaultPosition, wxDefaultSize, 1, tagPlaceholder);
  m_tags->SetSelection(0);
  taggedRow->Add(m_tags, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  auto* reactionTimeRow = new wxBoxSizer(wxHORIZONTAL);
  column->Add(reactionTimeRow, 0, kRowFlags, 10);
  m_reactionTimeOption = new wxRadioButton(this, kReactionTimeOptionId, _("Average reaction time"));
  reactionTimeRow->Add(m_reactionTimeOption, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  auto* membershipRow = new wxBoxSizer(wxHORIZONTAL);
  column->Add(membershipRow, 0, kRowFlags, 10);
  m_membershipOption = new wxRadioButton(this, kMembershipOptionId, _("If collection"));
  membershipRow->Add(m_membershipOption, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // Index 1 is the negative form; ReinitializeWithData and OnChoiceDoesDoesnt both rely on this
  // order.
  const wxString memberships[] = {_("contains"), _("does not contain")};
  m_membership = new wxChoice(this, kMembershipId, wxDefaultPosition, wxDefaultSize, 2, memberships);
  m_membership->SetSelection(0);
  membershipRow->Add(m_membership, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);
  m_currentTrialText = new Halvorn::wxStaticWithEvents(this, kCurrentTrialTextId, _("the current trial"));
  membershipRow->Add(m_currentTrialText, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);

  auto* fullColumn = new wxBoxSizer(wxVERTICAL);
  column->Add(fullColumn, 0, wxALL, 0);
  auto* fullRow = new wxBoxSizer(wxHORIZONTAL);
  fullColumn->Add(fullRow, 0, kRowFlags, 10);
  m_fullOption = new wxRadioButton(this, kFullOptionId, _("If collection is full"));
  fullRow->Add(m_fullOption, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
  fullColumn->Add(5, 3, 0, 0, 0);
  auto* explanationRow = new wxBoxSizer(wxHORIZONTAL);
  fullColumn->Add(explanationRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  explanationRow->Add(25, 5, 0, 0, 0);
  auto* explanation = new wxStaticText(
      this, wxID_STATIC,
      _("If collection has a fixed size, use this option to determine if enough trials\nhave been added to fill it up."));
  explanation->SetForegroundColour(wxColour(80, 80, 80));
  explanationRow->Add(explanation, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);

  column->Add(5, 5, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  column->Add(buttons, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "Cancel Button"),
               0, wxRIGHT, 10);
  auto* ok = new wxButton(this, wxID_OK, _("OK"));
  ok->SetDefault();
  buttons->Add(ok, 0, 0, 5);

  // The two texts have no entry in the event table; as their owner, the dialog gets their clicks
  // through OnClickableTextClicked.
  m_taggedText->SetOwner(this);
  m_currentTrialText->SetOwner(this);
}

void SheetDialogCollectionExpression::ReinitializeWithData(QVExperiment* experiment,
                                                           const CollectionFunctionInfo& record,
                                                           Completion completion, int context) {
  m_context = context;
  // Only in these two contexts does ReadOptions have a code to store for the membership option, so
  // its controls are disabled in the others.
  const bool trialContext = context == 3 || context == 4;
  m_membershipOption->Enable(trialContext);
  m_membership->Enable(trialContext);
  m_currentTrialText->Enable(trialContext);

  m_experiment = experiment;
  m_completion = std::move(completion);

  // The sheet works on its own copy, so the caller's record does not change while the user tries
  // options.
  m_record.reset(new CollectionFunctionInfo);
  *m_record = record;

  // The refill has to come before the selection below, which finds the tag by its text among the
  // items.
  SheetDialogSupport::RefillTagChoice(experiment, m_tags);

  m_membership->SetSelection(record.doesNotContain ? 1 : 0);

  // An unmatched tag is reported only for codes 0 and 1, the ones that count tagged trials; with
  // another code a stale tag id is passed over quietly. An id of 0 or less means that no tag is
  // looked up.
  const bool countsTaggedTrials = record.functionCode == 0 || record.functionCode == 1;
  if (record.tagId > 0) {
    if (const QVTag* tag = SheetDialogSupport::FindTag(experiment, record.tagId))
      m_tags->SetStringSelection(tag->GetLongName_PrependsTagSetNameToTag());
    else if (countsTaggedTrials)
      wxLogError(_("Tag from collection data does not match any known tag."));
  }

  switch (record.functionCode) {
    case 0:
    case 1:
      m_taggedOption->SetValue(true);
      m_countKind->SetSelection(record.functionCode);
      break;
    // These codes no longer have a control, so the sheet falls back to the "full" option and
    // ReadOptions then replaces the code with 5.
    case 2:
    case 3:
      wxLogError(_("Experiment uses an option from Beta 5 that is now removed. Please contact Halvorn if you need help "
                   "restructuring the experiment."));
      m_fullOption->SetValue(true);
      break;
    case 4: m_reactionTimeOption->SetValue(true); break;
    case 5: m_fullOption->SetValue(true); break;
    // Both codes show the same radio button, since the context and not the user decides between
    // them: a record with code 7 opened in context 4 leaves ReadOptions with code 6.
    case 6:
    case 7: m_membershipOption->SetValue(true); break;
    default:
      wxLogError(_("Unrecognized function."));
      m_fullOption->SetValue(true);
  }
  // Brings the record into line with what the controls now show, such as code 5 after an
  // unrecognized code.
  ReadOptions();
}

// Hands out the sheet's own record, made with default contents if there is none yet. The reference
// is good only until the next ReinitializeWithData, which replaces the record, or until the sheet
// is destroyed.
CollectionFunctionInfo& SheetDialogCollectionExpression::GetCollectionFunctionInfo() {
  if (!m_record) m_record.reset(new CollectionFunctionInfo);
  return *m_record;
}

void SheetDialogCollectionExpression::OnRangeRadioButton(wxCommandEvent&) { ReadOptions(); }

// Before the sheet is prepared there is no record to write a change into.
bool SheetDialogCollectionExpression::HasRecordFor(const wxString& lostChange) const {
  // The text goes in as an argument, so a percent sign in a translation is not taken for a format.
  if (!m_record) wxLogError("%s", lostChange);
  return static_cast<bool>(m_record);
}

// Writes just the fields of the selected option. The tag id therefore survives a switch to another
// option and back, and the "does not contain" flag is left to OnChoiceDoesDoesnt.
void SheetDialogCollectionExpression::ReadOptions() {
  if (!HasRecordFor(_("No function data for attaching radio button selection."))) return;
  if (m_taggedOption->GetValue()) {
    // With nothing selected the index is wxNOT_FOUND, which is neither 0 nor 1, so the former code
    // stays and the problem is logged.
    const int kind = m_countKind->GetSelection();
    if (kind == 0 || kind == 1)
      m_record->functionCode = kind;
    else
      wxLogError(_("Unknown selection for tags function."));
    const int tag = m_tags->GetSelection();
    if (tag != wxNOT_FOUND) m_record->tagId = SheetDialogSupport::TagIdOfItem(m_tags, tag);
  } else if (m_reactionTimeOption->GetValue()) {
    m_record->functionCode = 4;
  } else if (m_membershipOption->GetValue()) {
    // The code follows from where the expression is used: context 4 gives 6 and context 3 gives 7.
    // Any other context leaves the code as it was.
    if (m_context == 4)
      m_record->functionCode = 6;
    else if (m_context == 3)
      m_record->functionCode = 7;
    else
      wxLogError(_("Corrupt expression context."));
  } else if (m_fullOption->GetValue()) {
    m_record->functionCode = 5;
  }
}

void SheetDialogCollectionExpression::OnChoiceTagFunction(wxCommandEvent&) {
  if (!HasRecordFor(_("No function data for attaching tags function selection."))) return;
  // Using the choice implies its option. SetValue sends no radio button event, so
  // OnRangeRadioButton does not run and ReadOptions is called directly below.
  m_taggedOption->SetValue(true);
  const int kind = m_countKind->GetSelection();
  if (kind == 0 || kind == 1)
    m_record->functionCode = kind;
  else
    wxLogError(_("Invalid selection for tags function."));
  ReadOptions();
}

void SheetDialogCollectionExpression::OnChoiceTagName(wxCommandEvent&) {
  if (!HasRecordFor(_("No function data for attaching tag name selection."))) return;
  m_taggedOption->SetValue(true);
  // The item index is only a position in the list; TagIdOfItem turns it into the id that the
  // record keeps.
  const int tag = m_tags->GetSelection();
  if (tag != wxNOT_FOUND)
    m_record->tagId = SheetDialogSupport::TagIdOfItem(m_tags, tag);
  else
    wxLogError(_("Missing selection on tags choice."));
  ReadOptions();
}

void SheetDialogCollectionExpression::OnChoiceDoesDoesnt(wxCommandEvent&) {
  if (!HasRecordFor(_("No function data for attaching collection membership selection."))) return;
  // Selecting the option first makes the closing ReadOptions store the membership code that goes
  // with the flag set here.
  m_membershipOption->SetValue(true);
  const int selected = m_membership->GetSelection();
  if (selected == 0 || selected == 1)
    m_record->doesNotContain = selected == 1;
  else
    wxLogError(_("Invalid selection for collection membership function."));
  ReadOptions();
}

// Makes a text act like the label of its radio button. The membership text works only while its
// button is enabled, as a click would otherwise select an option that has no code in this context.
// With no option changed, ReadOptions just reads the same state again.
void SheetDialogCollectionExpression::OnClickableTextClicked(int textWindowId) {
  if (textWindowId == kTaggedTextId)
    m_taggedOption->SetValue(true);
  else if (textWindowId == kCurrentTrialTextId && m_membershipOption->IsEnabled())
    m_membershipOption->SetValue(true);
  ReadOptions();
}

void SheetDialogCollectionExpression::OnOK(wxCommandEvent&) {
  // Runs while the sheet is still open and its record is complete, so the completion can read the
  // result. An empty completion is allowed.
  if (m_completion) m_completion();
  EndModalOrHide(this, wxID_OK);
}

// The record already holds the choices made so far, because the handlers write them at once; what
// marks a cancel is the wxID_CANCEL result and the completion not being called.
void SheetDialogCollectionExpression::OnCancel(wxCommandEvent&) { EndModalOrHide(this, wxID_CANCEL); }
