/*
 * Attaches one rule to many elements, or detaches it, in a single step. The constructor adds a row
 * for each element, ticked where the element already uses the rule. Ticking changes only the list
 * box; OnOK then compares each row with its element, adds or removes the rule and marks the
 * experiment modified if anything differed. Cancel closes without touching the elements or calling
 * the completion.
 */
#include "GuiViewClasses/DialogClasses/MultipleParentRuleLinkDlg.h"

#include "UserInterface/CustomizedButtonControls/WindowModalLifetime.h"
#include "UserInterface/UtilityClasses/UpdateStaticTextLabelIfChanged.h"

#include "QVElementsList.h"
#include "QVExperiment.h"
#include "QVRule.h"

#include <wx/sizer.h>

using namespace Quorvel;

wxIMPLEMENT_DYNAMIC_CLASS(MultipleParentRuleLinkDlg, wxDialog);

wxBEGIN_EVENT_TABLE(MultipleParentRuleLinkDlg, wxDialog)
  EVT_CHECKLISTBOX(MultipleParentRuleLinkDlg::ID_CHECK_LIST, MultipleParentRuleLinkDlg::OnListCheck)
  EVT_BUTTON(wxID_OK, MultipleParentRuleLinkDlg::OnOK)
  EVT_BUTTON(wxID_CANCEL, MultipleParentRuleLinkDlg::OnCancel)
  EVT_BUTTON(MultipleParentRuleLinkDlg::ID_SELECT_ALL, MultipleParentRuleLinkDlg::OnSelectAll)
wxEND_EVENT_TABLE()

MultipleParentRuleLinkDlg::MultipleParentRuleLinkDlg(QVElementsList* elements, QVRule* rule, Completion completion,
                                                     wxWindow* parent, wxWindowID id, const wxString& title,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : m_elements(elements), m_rule(rule), m_completion(std::move(completion)) {
  wxDialog::Create(parent, id, title, pos, size, style);
  CreateControls();
  GetSizer()->SetSizeHints(this);
  // Row i stands for element i, because the box is unsorted and gets one row per element. OnOK
  // relies on this, so the element list must not be reordered while the dialog is open. A null
  // list gives an empty box.
  for (int i = 0; m_elements && i < m_elements->GetCount(); ++i) {
    const Minimal_QVElement* element = m_elements->GetAt(i);
    const int item = m_checkList->Append(element->GetName());
    m_checkList->Check(item, element->IsUsing(m_rule));
  }
  Layout();
}

void MultipleParentRuleLinkDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  m_prompt = new wxStaticText(this, wxID_STATIC, _("Check the trials that you want to apply this rule to:"));
  top->Add(m_prompt, 0, wxLEFT | wxRIGHT | wxTOP, 18);

  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(listRow, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  auto* listColumn = new wxBoxSizer(wxVERTICAL);
  listRow->Add(listColumn, 12, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  // Extended selection lets the user mark several rows, which OnListCheck then ticks or clears
  // together.
  m_checkList = new wxCheckListBox(this, ID_CHECK_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   wxLB_EXTENDED | wxBORDER_NONE);
  listColumn->Add(m_checkList, 1, wxEXPAND | wxALL, 5);
  m_selectAllButton = new wxButton(this, ID_SELECT_ALL, _("Select All"));
  listColumn->Add(m_selectAllButton, 0, wxLEFT, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
  m_cancelButton->SetDefault();
  buttons->Add(m_cancelButton, 1, wxALL, 10);
  m_okButton = new wxButton(this, wxID_OK, _("OK"));
  m_okButton->SetDefault();
  buttons->Add(m_okButton, 1, wxALL, 10);

  // The prompt is created with the wording for trials and replaced only for a list of blocks, so a
  // null list keeps the trial wording.
  if (m_elements && m_elements->GetElementType() == QVElementType_Block)
    UpdateStaticTextLabelIfChanged(m_prompt, top, nullptr, _("Check the blocks that you want to apply this rule to:"),
                                   kNoLabelWrapping);
}

void MultipleParentRuleLinkDlg::EndWith(int code) { EndModalOrHide(this, code); }

// A tick on a selected row spreads to the whole selection: with rows 0, 1 and 3 selected, ticking
// row 1 ticks 0 and 3 as well. A tick on an unselected row changes that row alone. Check sends no
// event, so the loop doesn't call this handler again.
void MultipleParentRuleLinkDlg::OnListCheck(wxCommandEvent& event) {
  const int toggled = event.GetInt();
  if (!m_checkList->IsSelected(toggled)) {
    event.Skip();
    return;
  }
  const bool ticked = m_checkList->IsChecked(toggled);
  wxArrayInt selected;
  m_checkList->GetSelections(selected);
  for (int item : selected) m_checkList->Check(item, ticked);
}

void MultipleParentRuleLinkDlg::OnOK(wxCommandEvent&) {
  QVExperiment* experiment = m_rule ? m_rule->GetOwnerExperiment() : nullptr;
  // A locked experiment keeps every element as it is.
  const bool locked = experiment && experiment->IsLocked(nullptr);
  bool changed = false;
  for (int i = 0; !locked && m_rule && m_elements && i < m_elements->GetCount(); ++i) {
    QVElement* element = m_elements->GetElementAt(i);
    // Elements that don't implement the rules interface are passed over, whatever their row shows.
    auto* usesRules = dynamic_cast<Interface_UsesRules*>(element);
    if (!usesRules) continue;
    // Read before the rule is added or removed, as it decides whether the row counts as a change.
    // An element already using the rule and still ticked gets AddChildRule but leaves changed
    // alone; a newly ticked or newly cleared one sets it.
    const bool wasUsing = element->IsUsing(m_rule);
    if (i < static_cast<int>(m_checkList->GetCount()) && m_checkList->IsChecked(i)) {
      usesRules->AddChildRule(m_rule);
      changed = changed || !wasUsing;
    } else if (wasUsing) {
      usesRules->RemoveUsedRule(m_rule);
      changed = true;
    }
  }
  // Marked once after the loop, and only for a real difference, so pressing OK on untouched rows
  // doesn't flag the experiment as modified.
  if (changed && experiment) experiment->Modify(true);
  // Runs before the dialog closes, and also when the experiment was locked or nothing changed. It
  // must hold a callable, since calling an empty std::function throws.
  m_completion();
  EndWith(wxID_OK);
}

void MultipleParentRuleLinkDlg::OnCancel(wxCommandEvent&) { EndWith(wxID_CANCEL); }

// Selects the rows without ticking them; ticking or clearing any one of them afterwards applies to
// all through OnListCheck.
void MultipleParentRuleLinkDlg::OnSelectAll(wxCommandEvent&) {
  for (unsigned int item = 0; item < m_checkList->GetCount(); ++item) m_checkList->SetSelection(static_cast<int>(item));
}
