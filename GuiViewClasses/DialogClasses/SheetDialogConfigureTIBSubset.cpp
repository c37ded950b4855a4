/*
 * Drives a sheet that edits a TrialSubsetDescription through radio buttons, a spin control and a
 * tag choice. ReinitializeWithData must run before each showing: it replaces the working copy
 * m_subset and sets the controls from it. After that the handlers write each change into the copy
 * at once, the range through ReadRangeOptions and the tag through ProcessTagRelatedSettings. OK
 * runs the completion, which can fetch the result from GetTrialSubsetDescription; Cancel closes
 * without running it.
 */
#include "GuiViewClasses/DialogClasses/SheetDialogConfigureTIBSubset.h"

#include "GuiViewClasses/DialogClasses/SheetDialogSupport.h"
#include "UserInterface/CustomizedButtonControls/WindowModalLifetime.h"

#include "QVTagSet.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

using namespace Quorvel;

namespace {

// The event table connects handlers to controls by these ids, so each must stay unique within the
// sheet.
constexpr int kAllTrialsId = 10000;
constexpr int kLastTrialsId = 10130;
constexpr int kCountId = 10131;
constexpr int kUseTagId = 10133;
constexpr int kTagsId = 10116;

}  // namespace

// Creation by class name uses the default constructor, which only runs Init; Create must follow
// before the controls exist.
wxIMPLEMENT_DYNAMIC_CLASS(SheetDialogConfigureTIBSubset, wxDialog);

wxBEGIN_EVENT_TABLE(SheetDialogConfigureTIBSubset, wxDialog)
  EVT_BUTTON(wxID_OK, SheetDialogConfigureTIBSubset::OnOK)
  EVT_BUTTON(wxID_CANCEL, SheetDialogConfigureTIBSubset::OnCancel)
  EVT_RADIOBUTTON(kAllTrialsId, SheetDialogConfigureTIBSubset::OnRangeRadioButton)
  EVT_RADIOBUTTON(kLastTrialsId, SheetDialogConfigureTIBSubset::OnRangeRadioButton)
  EVT_SPINCTRL(kCountId, SheetDialogConfigureTIBSubset::OnCountSpin)
  EVT_CHECKBOX(kUseTagId, SheetDialogConfigureTIBSubset::OnTagCheckBox)
  EVT_CHOICE(kTagsId, SheetDialogConfigureTIBSubset::OnTagChoice)
wxEND_EVENT_TABLE()

SheetDialogConfigureTIBSubset::SheetDialogConfigureTIBSubset() { Init(); }

SheetDialogConfigureTIBSubset::SheetDialogConfigureTIBSubset(wxWindow* parent, wxWindowID id, const wxString& title,
                                                             const wxPoint& pos, const wxSize& size, long style) {
  // Init has to come first: it nulls the pointers that Create then fills, so the other order would
  // lose the controls.
  Init();
  Create(parent, id, title, pos, size, style);
}

bool SheetDialogConfigureTIBSubset::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style) {
  // On failure no control has been made and the pointers remain null.
  if (!wxDialog::Create(parent, id, title, pos, size, style)) return false;
  CreateControls();
  // Fits the sheet to its contents and makes that its smallest size.
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  return true;
}

// Only raw pointers need this; the completion and the shared pointer start out empty by
// themselves.
void SheetDialogConfigureTIBSubset::Init() {
  m_allTrials = nullptr;
  m_lastTrials = nullptr;
  m_count = nullptr;
  m_useTag = nullptr;
  m_tags = nullptr;
  m_experiment = nullptr;
}

void SheetDialogConfigureTIBSubset::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);

  auto* range = new wxStaticBoxSizer(wxVERTICAL, this, _("Range of Trials Used:"));
  column->Add(range, 0, wxEXPAND | wxALL, 10);
  // Controls inside a static box take the box as parent, not the sheet, as wxWidgets recommends
  // for wxStaticBoxSizer.
  wxWindow* rangeBox = range->GetStaticBox();
  // wxRB_GROUP starts the group that m_lastTrials joins, so choosing one button releases the
  // other.
  m_allTrials = new wxRadioButton(rangeBox, kAllTrialsId, _("All the presented trials in the block"),
                                  wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  range->Add(m_allTrials, 0, wxALL, 5);
  range->Add(4, 4, 0, 0, 0);
  auto* lastRow = new wxBoxSizer(wxHORIZONTAL);
  range->Add(lastRow, 0, wxALL, 0);
  m_lastTrials = new wxRadioButton(rangeBox, kLastTrialsId, _("Only the last"));
  lastRow->Add(m_lastTrials, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
  lastRow->Add(6, 10, 0, 0, 0);
  // The range 1 to 1000000 keeps zero out of the count. The width is 40 dialog units turned into
  // pixels, so it follows the font; -1 leaves the height to the control.
  m_count = new wxSpinCtrl(rangeBox, kCountId, "10", wxDefaultPosition,
                           wxSize(ConvertDialogToPixels(wxSize(40, -1)).x, -1), wxSP_ARROW_KEYS, 1, 1000000, 10,
                           "wxSpinCtrl");
  lastRow->Add(m_count, 0, wxALIGN_CENTER_VERTICAL, 5);
  lastRow->Add(new wxStaticText(rangeBox, wxID_STATIC, _("presented trials in the block")), 0,
               wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 7);
  range->Add(10, 4, 0, 0, 0);

  auto* filter = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Filter:"));
  column->Add(filter, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  wxWindow* filterBox = filter->GetStaticBox();
  auto* filterColumn = new wxBoxSizer(wxVERTICAL);
  filter->Add(filterColumn, 1, wxEXPAND, 0);
  auto* tagRow = new wxBoxSizer(wxHORIZONTAL);
  filterColumn->Add(tagRow, 0, 0, 0);
  m_useTag = new wxCheckBox(filterBox, kUseTagId, _("Only use trials with tag"));
  tagRow->Add(m_useTag, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_tags = new wxChoice(filterBox, kTagsId);
  tagRow->Add(m_tags, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);

  column->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  column->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxRIGHT, 10);
  auto* ok = new wxButton(this, wxID_OK, _("OK"));
  ok->SetDefault();
  buttons->Add(ok, 0, 0, 5);
}

void SheetDialogConfigureTIBSubset::ReinitializeWithData(QVExperiment* experiment, const TrialSubsetDescription& subset,
                                                         Completion completion) {
  m_experiment = experiment;
  m_completion = std::move(completion);

  // The list must be filled before a tag is looked up in it further down.
  SheetDialogSupport::RefillTagChoice(experiment, m_tags);

  // The previous copy is destroyed here, so a reference obtained from GetTrialSubsetDescription
  // must not be kept from one showing to the next.
  m_subset.reset(new TrialSubsetDescription);
  *m_subset = subset;

  // Range kind 0 means all trials and 1 the last N, the same codes that ReadRangeOptions writes
  // back. Any other value is logged and leaves the buttons as they were.
  if (subset.rangeKind == 0)
    m_allTrials->SetValue(true);
  else if (subset.rangeKind == 1)
    m_lastTrials->SetValue(true);
  else
    wxLogError(_("Unrecognized subset range case."));
  // A count of zero or less lies outside the spin control's range, so the number already shown
  // stays.
  if (subset.count > 0) m_count->SetValue(subset.count);
  m_useTag->SetValue(subset.usesTag);

  if (subset.usesTag) {
    const QVTag* tag = SheetDialogSupport::FindTag(experiment, subset.GetRangeTagID());
    if (!tag) {
      wxLogError(_("Tag from subset data does not match any known tag."));
    } else {
      // The search uses the long name because RefillTagChoice labels the items with it; true makes
      // it case-sensitive.
      const int item = m_tags->FindString(tag->GetLongName_PrependsTagSetNameToTag(), true);
      if (item != wxNOT_FOUND)
        m_tags->SetSelection(item);
      else
        wxLogError(_("Tag \"%s\" not found on drop-down choice control."), tag->GetName());
    }
  }
  // Setting the check box from code raises no event, so the choice's enabled state and the copy
  // are brought into line here.
  ProcessTagRelatedSettings(subset.usesTag);
}

// Makes an empty description if the sheet was never prepared, so the reference is valid in either
// case.
TrialSubsetDescription& SheetDialogConfigureTIBSubset::GetTrialSubsetDescription() {
  if (!m_subset) m_subset.reset(new TrialSubsetDescription);
  return *m_subset;
}

void SheetDialogConfigureTIBSubset::OnRangeRadioButton(wxCommandEvent& event) {
  event.Skip();
  ReadRangeOptions();
}

void SheetDialogConfigureTIBSubset::ReadRangeOptions() {
  const bool all = m_allTrials->GetValue();
  const bool last = m_lastTrials->GetValue();
  // Equal values mean that both buttons are on or neither is. With both on, all trials wins
  // because it is tested first; with neither, the copy keeps its range.
  if (all == last) wxLogError(_("Non unary selection value for radio buttons."));
  if (!m_subset) return;
  if (all) {
    // The count is left alone, since it has no part in this range.
    m_subset->rangeKind = 0;
  } else if (last) {
    m_subset->rangeKind = 1;
    m_subset->count = m_count->GetValue();
  } else {
    wxLogError(_("Unhandled subset range case."));
  }
}

void SheetDialogConfigureTIBSubset::OnCountSpin(wxSpinEvent& event) {
  event.Skip();
  // Changing the number implies the last-N range. With all trials chosen, spinning to 25 selects
  // the other button and stores kind 1 with count 25. SetValue sends no radio event, hence the
  // direct call below.
  m_lastTrials->SetValue(true);
  ReadRangeOptions();
}

void SheetDialogConfigureTIBSubset::OnTagCheckBox(wxCommandEvent& event) {
  event.Skip();
  ProcessTagRelatedSettings(m_useTag->GetValue());
}

void SheetDialogConfigureTIBSubset::OnTagChoice(wxCommandEvent& event) {
  event.Skip();
  // The choice is enabled only while the filter is on, so a pick implies that the tag is used.
  ProcessTagRelatedSettings(true);
}

// Keeps the choice's enabled state and the tag in the copy in step; the check box, the choice and
// the preparation of the sheet all come through here.
void SheetDialogConfigureTIBSubset::ProcessTagRelatedSettings(bool use) {
  m_tags->Enable(use);
  if (!m_subset) return;
  if (!use) {
    m_subset->StopUsingTags();
    return;
  }
  const int selected = m_tags->GetSelection();
  // An experiment without tags leaves nothing to select. The filter is then switched off in the
  // copy, the check box and the choice together, so the sheet doesn't show a filter that the copy
  // lacks.
  if (selected == wxNOT_FOUND) {
    wxLogError(_("Selection error on tag list."));
    m_subset->StopUsingTags();
    m_useTag->SetValue(false);
    m_tags->Disable();
    return;
  }
  m_subset->UseRangeTag(m_experiment, SheetDialogSupport::TagIdOfItem(m_tags, selected));
}

void SheetDialogConfigureTIBSubset::OnOK(wxCommandEvent&) {
  // A count typed without a change event still counts.
  if (m_subset && m_lastTrials->GetValue()) {
    m_subset->rangeKind = 1;
    m_subset->count = m_count->GetValue();
  }
  // Runs before the sheet closes, with the copy already up to date.
  if (m_completion) m_completion();
  EndModalOrHide(this, wxID_OK);
}

// The edited copy is simply left behind; the next ReinitializeWithData replaces it.
void SheetDialogConfigureTIBSubset::OnCancel(wxCommandEvent&) { EndModalOrHide(this, wxID_CANCEL); }
