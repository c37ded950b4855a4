/*
 * Builds two parts of an editor dialog: a page choosing between "always" and "only if these
 * criteria are met", and a pair of button bars of which one shows at a time. On the page the radio
 * buttons hold the choice and m_rows the criteria. Load fills both from a predicate,
 * ApplyWhenToRunChoice disables or enables the rows to match, and Store turns them back into a
 * predicate, null meaning always. The bars are two pages of one book, whose selection is the
 * record of which bar is up; switching also moves the default button between OK and Apply.
 */
#include "GuiViewClasses/DialogClasses/BlockTrialEditorParts.h"

#include "UserInterface/CustomizedButtonControls/HalvornChoiceBookWithHiddenCtrl.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Quorvel {

WhenToPresentPage::WhenToPresentPage(wxWindow* notebook, const WhenToPresentIds& ids, const wxString& alwaysLabel,
                                     const wxString& onlyIfLabel, Interface_MasterQVObjectEditor* editor,
                                     int criteriaContext, Interface_OuterContainerForExpressions* container) {
  m_page = new wxPanel(notebook, ids.page, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  m_page->SetSizer(column);
  // wxRB_GROUP starts a group that m_onlyIf, the next radio button on this panel, joins. Selecting
  // either one clears the other, so the code below only ever sets a button to true.
  m_always = new wxRadioButton(m_page, ids.always, alwaysLabel, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_always->SetValue(true);
  column->Add(m_always, 0, wxLEFT | wxRIGHT | wxTOP, 10);

  m_linkRow = new wxBoxSizer(wxHORIZONTAL);
  column->Add(m_linkRow, 0, wxALL, 10);
  m_onlyIf = new wxRadioButton(m_page, ids.onlyIf, onlyIfLabel);
  m_linkRow->Add(m_onlyIf, 0, wxALIGN_CENTER_VERTICAL, 0);
  m_link = new wxHyperlinkCtrl(m_page, ids.link, _("are met"), wxString(), wxDefaultPosition, wxDefaultSize,
                               wxHL_ALIGN_LEFT | wxBORDER_NONE);
  const wxColour blue(0, 0, 255);
  m_link->SetNormalColour(blue);
  m_link->SetVisitedColour(blue);
  m_link->SetHoverColour(blue);
  wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  m_link->SetFont(bold);
  m_linkRow->Add(m_link, 0, wxALIGN_CENTER_VERTICAL, 0);
  m_linkRow->Add(new wxStaticText(m_page, 5105, ":"), 0, wxALIGN_CENTER_VERTICAL, 0);

  m_scrolled = new wxScrolledWindow(m_page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxBORDER_NONE);
  m_scrolled->SetScrollRate(1, 1);
  column->Add(m_scrolled, 1, wxEXPAND, 0);
  auto* scrolledSizer = new wxBoxSizer(wxVERTICAL);
  m_scrolled->SetSizer(scrolledSizer);
  auto* frame = new wxPanel(m_scrolled, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  frame->SetBackgroundColour(wxColour(200, 200, 200));
  scrolledSizer->Add(frame, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  frame->SetSizer(frameSizer);
  // The rows' window is laid out with a margin of 1 inside the grey panel, which therefore shows
  // as a thin frame around it.
  m_rows = MakeWhenToPresentRows(editor, criteriaContext, frame, container);
  frameSizer->Add(m_rows->GetWindow(), 1, wxEXPAND | wxALL, 1);
}

void WhenToPresentPage::Load(const MetaTFPredicatePtr& predicate, QVExperiment* experiment) {
  m_rows->SetExperiment(experiment);
  m_rows->LoadExpression(predicate, experiment, m_link, m_linkRow);
  // SetValue sends no radio button event, so a handler that calls ApplyWhenToRunChoice does not
  // run because of this.
  if (predicate)
    m_onlyIf->SetValue(true);
  else
    m_always->SetValue(true);
}

void WhenToPresentPage::ApplyWhenToRunChoice() {
  if (m_always->GetValue()) {
    m_rows->SetRowsDisabled(true);
    return;
  }
  // With neither button set the error is logged and the rows stay editable, as for "only if".
  if (!m_onlyIf->GetValue()) wxLogError("Neither of the two expected values for when-to-run were detected.");
  m_rows->SetRowsDisabled(false);
}

void WhenToPresentPage::ToggleNegation() {
  m_rows->SyncNegationFromChoice();
  // Changing the negation implies that the criteria count, so "only if" is selected here, and the
  // rows are then updated by an explicit call.
  m_onlyIf->SetValue(true);
  ApplyWhenToRunChoice();
}

MetaTFPredicatePtr WhenToPresentPage::Store(QVExperiment* experiment, const wxString& expressionName) {
  // Pending edits are committed before the choice is looked at, so this happens even when "always"
  // is selected and the result is null.
  m_rows->CommitAllAndMarkModified();
  if (m_always->GetValue()) return {};
  return m_rows->BuildMetaPredicate(experiment, expressionName);
}

void WhenToPresentPage::CleanUp() { m_rows->RevertAndEmpty(); }

void WhenToPresentPage::FitCriteria() {
  // The sizer lays out the rows first; FitInside then resizes the scrollable area to the sizer's
  // minimum size without resizing the window itself.
  m_scrolled->GetSizer()->Layout();
  m_scrolled->FitInside();
}

EditorButtonBars::EditorButtonBars(wxWindow* parent, const ButtonBarIds& ids) {
  m_book = new Halvorn::HalvornChoiceBookWithHiddenCtrl(parent, ids.book);

  auto* dialogPage = new wxPanel(m_book, ids.dialogPage, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* dialogColumn = new wxBoxSizer(wxVERTICAL);
  dialogPage->SetSizer(dialogColumn);
  m_okRow = new wxBoxSizer(wxHORIZONTAL);
  dialogColumn->Add(m_okRow, 0, wxALIGN_CENTER_HORIZONTAL, 0);
  m_okPrev = new wxButton(dialogPage, ids.okPrev, _("<< OK, Prev"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "ID_OK_PREV");
  m_okRow->Add(m_okPrev, 0, wxALIGN_CENTER_VERTICAL, 0);
  m_okRow->AddSpacer(10);
  m_cancel = new wxButton(dialogPage, wxID_CANCEL, _("Cancel"));
  m_okRow->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  m_ok = new wxButton(dialogPage, wxID_OK, _("OK"));
  m_ok->SetDefault();
  m_okRow->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL, 0);
  m_okRow->AddSpacer(10);
  m_okNext = new wxButton(dialogPage, ids.okNext, _("OK, Next >>"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "ID_OK_NEXT");
  m_okRow->Add(m_okNext, 0, wxALIGN_CENTER_VERTICAL, 0);
  // The order of the AddPage calls matters: this page gets index 0 and the rule page index 1, the
  // numbers used by the methods below.
  m_book->AddPage(dialogPage, _("Dialog's OK / Cancel"), false);

  auto* rulePage = new wxPanel(m_book, ids.rulePage, wxDefaultPosition, wxDefaultSize,
                               wxTAB_TRAVERSAL | wxBORDER_SIMPLE);
  rulePage->SetBackgroundColour(wxColour(255, 255, 223));
  m_ruleRow = new wxBoxSizer(wxHORIZONTAL);
  rulePage->SetSizer(m_ruleRow);
  m_message = new wxStaticText(rulePage, ids.message, wxString());
  m_message->SetForegroundColour(wxColour(64, 64, 64));
  m_ruleRow->Add(m_message, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_ruleRow->AddStretchSpacer();
  m_ruleRow->Add(new wxButton(rulePage, ids.cancelRuleChanges, _("Cancel Rule Changes")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // Apply becomes the default button when its bar shows; OK stays it until then.
  m_apply = new wxButton(rulePage, ids.apply, _("Apply"));
  m_ruleRow->Add(m_apply, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_book->AddPage(rulePage, _("Rule Editing OK / Cancel"), false);
}

void EditorButtonBars::ShowRuleBar(const wxString& message) {
  m_message->SetLabel(message);
  // The new message can have another width, so the row is laid out again to place the text and the
  // buttons after it.
  m_ruleRow->Layout();
  m_book->SetSelection(1);
  m_ok->Disable();
  m_apply->Enable();
  m_apply->SetDefault();
}

void EditorButtonBars::ShowDialogButtons(bool nameIsNonBlank) {
  m_book->SetSelection(0);
  m_apply->Disable();
  // OK comes back only with a usable name; while the rule bar is up it is disabled whatever the
  // name.
  m_ok->Enable(nameIsNonBlank);
  m_ok->SetDefault();
}

bool EditorButtonBars::IsRuleBarShown() const { return m_book->GetSelection() == 1; }

// Trim changes the string in place, hence the copy. Trimming the right end is enough: "   "
// becomes empty, while "  a " becomes "  a" and counts as a name.
bool IsNonBlankName(const wxString& name) { return !wxString(name).Trim(true).empty(); }

}  // namespace Quorvel
