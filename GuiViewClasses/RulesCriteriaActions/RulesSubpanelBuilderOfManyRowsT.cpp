/*
 * Keeps a list of rule row panels and the forms behind them in step, in both directions. Loading
 * and reverting put forms onto the rows through RefreshRowSetAtExactlyThisRowCount, which then
 * takes the outcome as the saved state; edits, insertions and removals read the rows back into
 * m_currentRows. One index serves for m_rowPanels, the sizer's items and m_currentRows, so their
 * orders have to agree. Reading all rows back waits for m_live, set by SetRowsLive or by the first
 * idle event with the editor on screen. OnIdle reports the first difference between current and
 * saved state to the host, and a commit or discard arms that report again.
 */
#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"

#include "GuiViewClasses/DialogClasses/Interface_MasterQVObjectEditor.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowColours.h"

#include "QVExperiment.h"
#include "RuleForms.h"

#include <wx/log.h>
#include <wx/sizer.h>

#include <algorithm>

using Quorvel::ExpressionFromGUI;
using Quorvel::OrderFormForActionCreation;

namespace {

// The largest size_t. Test for it before doing arithmetic on an index, as adding 1 wraps it to 0,
// which is a real row.
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Two overloads, picked by the form type, let the template code below ask a row for its defaults
// without knowing which kind of row it holds.
void FillDefaultFormOfRow(RuleComponentRowPanel* row, ExpressionFromGUI& form) { row->FillDefaultExpressionForm(form); }
void FillDefaultFormOfRow(RuleComponentRowPanel* row, OrderFormForActionCreation& form) {
  row->FillDefaultActionForm(form);
}

// Marks the builder as putting forms onto its rows while it lives.
class PlacingForms {
 public:
  // A depth rather than a flag: when a nested scope ends, the outer one still counts as placing.
  explicit PlacingForms(int& depth) : m_depth(depth) { ++m_depth; }
  ~PlacingForms() { --m_depth; }
  // A copy would lower the depth a second time without having raised it.
  PlacingForms(const PlacingForms&) = delete;
  PlacingForms& operator=(const PlacingForms&) = delete;

 private:
  int& m_depth;
};

}  // namespace

template <typename T>
RulesSubpanelBuilderOfManyRows<T>::RulesSubpanelBuilderOfManyRows(int contextCode, bool isAction,
                                                                  Quorvel::Interface_MasterQVObjectEditor* editor)
    : m_contextCode(contextCode), m_isAction(isAction), m_masterEditor(editor) {
  // No row panel exists yet, so this only sets up one default-constructed form in each list. It
  // must stay that way: the reset of a row calls GetFirstRowPanel, which is pure virtual and
  // cannot be called during construction.
  ResetToOneDefaultRow();
}

template <typename T>
wxString RulesSubpanelBuilderOfManyRows<T>::GetItemNoun() const {
  return m_isAction ? "action" : "expression";
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::FillDefaultForm(T& form) {
  if (!m_rowPanels.empty()) FillDefaultFormOfRow(m_rowPanels.front(), form);
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::CreateInitialRows() {
  // The derived panel must have built its controls by now. Call this once only: a second call
  // would list the same panel twice, and GetShownRowCount would count it twice.
  RuleComponentRowPanel* first = GetFirstRowPanel();
  first->InitializeForExperiment(nullptr);
  m_rowPanels.push_back(first);
  ResetRowToDefaults(first);
}

template <typename T>
RuleComponentRowPanel* RulesSubpanelBuilderOfManyRows<T>::SpareRow() {
  // Hidden panels stand behind the shown ones, so if there are more panels than shown rows, the
  // last one is free for reuse.
  if (m_rowPanels.size() > GetShownRowCount()) return m_rowPanels.back();
  auto* spare = new RuleComponentRowPanel(this, m_contextCode, m_isAction, GetRowsParent(), wxID_ANY,
                                          wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  spare->SetBackgroundColour(kRuleRowBackground);
  m_rowPanels.push_back(spare);
  ResetRowToDefaults(spare);
  // SetRowsDisabled reaches only panels that exist when it is called, so a new one has to pick up
  // the remembered state here.
  spare->SetRowDisabled(m_rowsDisabled);
  GetRowsSizer()->Add(spare, 0, wxEXPAND | wxALL, 0);
  // Being in the sizer but hidden is what marks a panel as spare; IsRowShown reads exactly that.
  GetRowsSizer()->Hide(spare);
  return spare;
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::ResetRowToDefaults(RuleComponentRowPanel* row) {
  // Refilling the menu may make the row emit change events; within this scope OnRowChanged does
  // not report them to the host as edits.
  PlacingForms placing(m_placingForms);
  RuleComponentRowPanel* first = GetFirstRowPanel();
  if (row == first)
    row->ClearLeadingLabel();
  else
    row->UpdateLeadingLabel();
  row->RefillLeftHandSideMenu();
  first->ClearLeadingLabel();
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::SetExperiment(Quorvel::QVExperiment* experiment) {
  m_experiment = experiment;
  // Hidden panels are included, so a reused one does not keep an earlier experiment.
  for (RuleComponentRowPanel* row : m_rowPanels) row->SetExperiment(experiment);
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::SetRowsDisabled(bool disabled) {
  m_rowsDisabled = disabled;
  for (RuleComponentRowPanel* row : m_rowPanels) row->SetRowDisabled(disabled);
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::ResetToOneDefaultRow() {
  T form;
  // The default form is read from a row showing its defaults, not the last
  // form it showed.
  if (!m_rowPanels.empty()) {
    ResetRowToDefaults(m_rowPanels.front());
    FillDefaultFormOfRow(m_rowPanels.front(), form);
  }
  m_currentRows.assign(1, form);
  m_savedRows.assign(1, form);
  m_currentBeyondShown.clear();
  m_savedBeyondShown.clear();
  // The next read of row 0 is also copied into the saved rows, so whatever the controls make of
  // the default form does not count as a change.
  m_firstRowSyncPending = true;
}

template <typename T>
bool RulesSubpanelBuilderOfManyRows<T>::IsRowShown(RuleComponentRowPanel* row) {
  return GetRowsSizer()->GetItem(row) && GetRowsSizer()->IsShown(row);
}

template <typename T>
std::size_t RulesSubpanelBuilderOfManyRows<T>::GetShownRowCount() const {
  // GetRowsSizer is not const, hence the cast. The count is taken from the sizer on each call, so
  // it follows every Show and Hide without a counter to maintain.
  auto* self = const_cast<RulesSubpanelBuilderOfManyRows<T>*>(this);
  return static_cast<std::size_t>(std::count_if(m_rowPanels.begin(), m_rowPanels.end(),
                                                [self](RuleComponentRowPanel* row) { return self->IsRowShown(row); }));
}

template <typename T>
std::size_t RulesSubpanelBuilderOfManyRows<T>::IndexOfRow(RuleComponentRowPanel* row) const {
  const auto found = std::find(m_rowPanels.begin(), m_rowPanels.end(), row);
  return found == m_rowPanels.end() ? kNotFound : static_cast<std::size_t>(found - m_rowPanels.begin());
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::TellContainerSubpanelChanged() {
  if (m_outerContainer) m_outerContainer->OnSubpanelChanged(this);
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::Private_InsertRowFollowing(RuleComponentRowPanel* row, bool synchronise,
                                                                   bool duplicate) {
  if (GetShownRowCount() >= kMaxRows) {
    wxLogError("The maximum limit of rows has been reached.");
    return;
  }
  if (!IsRowShown(row)) {
    wxLogError("Rule panel synchronization error.");
    return;
  }
  const std::size_t shown = GetShownRowCount();
  const std::size_t index = IndexOfRow(row);
  const bool found = index != kNotFound;
  const bool wasLastShown = found && index + 1 == shown;
  // With rows A and B shown and the insertion after A, index is 0 and position 1, which gives A,
  // new, B. A row that is not in the list makes the new one go last.
  const std::size_t position = found ? index + 1 : shown;
  T form;
  // Copied before the lists change, since synchronising later overwrites the form at the new
  // position.
  if (found && index < m_currentRows.size()) form = m_currentRows[index];

  RuleComponentRowPanel* spare = SpareRow();
  spare->InitializeForExperiment(m_experiment);
  // RefreshRowSetAtExactlyThisRowCount passes false: it puts the forms onto the rows itself once
  // the number of rows is right.
  if (synchronise) {
    if (!duplicate) {
      ResetRowToDefaults(spare);
    } else if (found) {
      PlacingForms placing(m_placingForms);
      spare->PlaceFormStateOntoGUI(form);
      spare->UpdateLeadingLabel();
    } else {
      wxLogError("Failed to duplicate row. Using defaults instead.");
      ResetRowToDefaults(spare);
    }
  }

  wxSizer* sizer = GetRowsSizer();
  // The spare is already a sizer item at the end; it has to be detached before it can be inserted
  // elsewhere.
  sizer->Detach(spare);
  if (position < sizer->GetItemCount())
    sizer->Insert(position, spare, 0, wxEXPAND | wxALL, 0);
  else
    sizer->Add(spare, 0, wxEXPAND | wxALL, 0);
  sizer->Show(spare);
  sizer->Layout();

  // SpareRow returns the last panel of the list, so pop_back takes out precisely the one that is
  // put back at its new position.
  m_rowPanels.pop_back();
  m_rowPanels.insert(m_rowPanels.begin() + static_cast<std::ptrdiff_t>(position), spare);
  GetFirstRowPanel()->ClearLeadingLabel();

  if (synchronise) {
    SynchronizeWithStateOfThisRow(spare, position);
    // The rows behind the new one have moved up by one index, so their forms are read again; the
    // last of them is appended to m_currentRows.
    if (!wasLastShown) SynchronizeAllShownRows();
  }
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::Private_RemoveRow(RuleComponentRowPanel* row, bool resynchronise) {
  // The last shown row is not removed but set back to its defaults, so the list does not become
  // empty.
  if (GetShownRowCount() == 1) {
    if (row == GetFirstRowPanel())
      ResetRowToDefaults(row);
    else
      wxLogError("Bad request for row removal.");
  } else {
    const std::size_t index = IndexOfRow(row);
    if (index == kNotFound) {
      wxLogError("Bad request to remove unknown row.");
    } else {
      wxSizer* sizer = GetRowsSizer();
      // The panel is kept for reuse and goes to the end of both the sizer and m_rowPanels:
      // removing B from A, B, C leaves A, C and the hidden B.
      sizer->Detach(row);
      sizer->Add(row, 0, wxEXPAND | wxALL, 0);
      sizer->Hide(row);
      sizer->Layout();
      m_rowPanels.erase(m_rowPanels.begin() + static_cast<std::ptrdiff_t>(index));
      m_rowPanels.push_back(row);
      GetFirstRowPanel()->ClearLeadingLabel();
      TellContainerSubpanelChanged();
    }
  }
  // The rows behind the removed one now have a lower index, so their forms are read again. The
  // surplus form at the end of m_currentRows stays until CommitAll cuts it off.
  if (resynchronise) SynchronizeAllShownRows();
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::SynchronizeWithStateOfThisRow(RuleComponentRowPanel* row, std::size_t index) {
  // The forms may grow only at the end and by one: with 3 forms, index 3 appends and index 4 is
  // refused, as it would leave a gap.
  if (index >= m_currentRows.size()) {
    if (index > m_currentRows.size()) {
      wxLogError("Rows grew by more than one, before the %s panel could catch up.", GetItemNoun());
      return;
    }
    m_currentRows.push_back(T());
  }
  row->PlaceGUIStateOntoForm(m_currentRows[index]);
  // First read after a reset to defaults: what row 0 shows becomes the saved state too.
  if (m_firstRowSyncPending) {
    if (index == 0) {
      if (m_savedRows.empty())
        m_savedRows.push_back(m_currentRows[0]);
      else
        m_savedRows[0] = m_currentRows[0];
    }
    m_firstRowSyncPending = false;
  }
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::SynchronizeAllShownRows() {
  // Until the rows are live, the forms stay as they were loaded instead of being replaced by what
  // the controls show.
  if (!m_live) return;
  for (std::size_t i = 0; i < GetShownRowCount(); ++i) SynchronizeWithStateOfThisRow(m_rowPanels[i], i);
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::PlaceRowFormOntoRow(RuleComponentRowPanel* row, std::size_t index) {
  PlacingForms placing(m_placingForms);
  if (index < m_currentRows.size()) row->PlaceFormStateOntoGUI(m_currentRows[index]);
  if (row == GetFirstRowPanel()) row->ClearLeadingLabel();
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::RefreshRowSetAtExactlyThisRowCount(std::size_t count) {
  // At least one row is shown, even for a count of 0.
  std::size_t target = count == 0 ? 1 : count;
  if (target > kMaxRows) {
    wxLogError("Unable to display %d component rows.", static_cast<int>(target));
    target = kMaxRows;
    if (m_currentRows.size() > kMaxRows) {
      // With 15 forms, the last 3 move here and 12 remain. They go in front of forms already kept,
      // which preserves the overall order.
      m_currentBeyondShown.insert(m_currentBeyondShown.begin(), m_currentRows.begin() + kMaxRows, m_currentRows.end());
      m_currentRows.resize(kMaxRows);
    }
  }
  while (GetShownRowCount() > target) Private_RemoveRow(m_rowPanels[GetShownRowCount() - 1], false);
  while (GetShownRowCount() < target) Private_InsertRowFollowing(m_rowPanels[GetShownRowCount() - 1], false, false);
  if (count != 0) {
    for (std::size_t i = 0; i < GetShownRowCount(); ++i) PlaceRowFormOntoRow(m_rowPanels[i], i);
  } else {
    ResetRowToDefaults(GetFirstRowPanel());
  }
  // The rows as they now show the forms are the saved state.
  SynchronizeAllShownRows();
  m_savedRows = m_currentRows;
  m_savedBeyondShown = m_currentBeyondShown;
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::CommitAll() {
  const std::size_t shown = GetShownRowCount();
  if (m_currentRows.size() < shown)
    wxLogError("Internal %s count differs from visible rows quantity.", GetItemNoun());
  else if (shown >= 1)
    m_currentRows.resize(shown);
  // Cutting the list to the shown rows first drops the forms of removed rows, so they do not enter
  // the saved state.
  m_savedNegation = m_currentNegation;
  m_savedRows = m_currentRows;
  m_savedBeyondShown = m_currentBeyondShown;
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::CommitAllAndMarkModified() {
  // Lets OnIdle announce the next change again.
  m_changesAnnounced = false;
  CommitAll();
  if (m_masterEditor && m_masterEditor->GetExperiment()) m_masterEditor->GetExperiment()->Modify(true);
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::RevertToSavedRows() {
  m_currentNegation = m_savedNegation;
  m_currentRows = m_savedRows;
  m_currentBeyondShown = m_savedBeyondShown;
  ApplyNegation(m_currentNegation);
  // The saved list was already cut to the limit when it was loaded, so this does not split it
  // again, and the forms beyond the twelfth restored above stay as they are.
  RefreshRowSetAtExactlyThisRowCount(m_currentRows.size());
  TellContainerSubpanelChanged();
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::DiscardUncommittedChanges() {
  // Before the rows are live there is nothing of the user's to discard.
  if (!m_live) return;
  m_changesAnnounced = false;
  // Rows that show the saved forms are not put onto the rows again.
  if (HasUncommittedChanges()) RevertToSavedRows();
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::GotoNullState() {
  if (HasUncommittedChanges())
    wxLogError("Emptying the %s despite having uncommitted changes.", GetItemNoun());
  ResetToOneDefaultRow();
  // No rows, no negation: what follows must not inherit the last rule's.
  m_currentNegation = false;
  m_savedNegation = false;
  ApplyNegation(false);
  // The forms are already reset; this hides the surplus rows and puts the default form onto the
  // one that remains.
  RefreshRowSetAtExactlyThisRowCount(1);
  TellContainerSubpanelChanged();
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::LoadRows(const boost::shared_ptr<std::vector<T>>& rows, bool negated) {
  // Forms are shown against their experiment's parameters and elements,
  // even when the host loads before it has passed the experiment on.
  if (!m_experiment && m_masterEditor && m_masterEditor->GetExperiment()) SetExperiment(m_masterEditor->GetExperiment());
  m_currentRows = rows ? *rows : std::vector<T>();
  m_savedRows = m_currentRows;
  m_currentBeyondShown.clear();
  m_savedBeyondShown.clear();
  m_currentNegation = negated;
  m_savedNegation = negated;
  // A null or empty list becomes one default row, so the refresh below gets a count of at least 1.
  if (m_currentRows.empty()) ResetToOneDefaultRow();
  RefreshRowSetAtExactlyThisRowCount(m_currentRows.size());
  ApplyNegation(m_currentNegation);
  TellContainerSubpanelChanged();
}

template <typename T>
bool RulesSubpanelBuilderOfManyRows<T>::HasUncommittedChanges() const {
  return m_currentNegation != m_savedNegation || !CurrentRowsEqualSaved();
}

template <typename T>
bool RulesSubpanelBuilderOfManyRows<T>::CurrentRowsEqualSaved() const {
  // Removing one of 3 rows leaves 3 current and 3 saved forms but only 2 shown rows. The
  // comparison with the shown count is what makes such a removal visible as a change.
  if (m_currentRows.size() != m_savedRows.size() || m_currentRows.size() > GetShownRowCount()) return false;
  return m_currentRows == m_savedRows && m_currentBeyondShown == m_savedBeyondShown;
}

template <typename T>
std::vector<T> RulesSubpanelBuilderOfManyRows<T>::GetFormsForModel() const {
  // Forms left over from removed rows are cut off here too, so the result is right even before a
  // commit. With 12 rows shown and 3 forms beyond them, 15 are returned.
  std::vector<T> forms(m_currentRows.begin(),
                       m_currentRows.begin() + static_cast<std::ptrdiff_t>(std::min(GetShownRowCount(), m_currentRows.size())));
  forms.insert(forms.end(), m_currentBeyondShown.begin(), m_currentBeyondShown.end());
  return forms;
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::InsertNewRowAfter(RuleComponentRowPanel* row) {
  Private_InsertRowFollowing(row, true, false);
  TellContainerSubpanelChanged();
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::DuplicateRowAfter(RuleComponentRowPanel* row) {
  Private_InsertRowFollowing(row, true, true);
  TellContainerSubpanelChanged();
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::RemoveRow(RuleComponentRowPanel* row) {
  Private_RemoveRow(row, true);
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::OnRowChanged(RuleComponentRowPanel* row) {
  const std::size_t index = IndexOfRow(row);
  // Events from hidden or unknown panels are ignored, such as those of a spare being filled before
  // it is shown.
  if (index == kNotFound || index >= GetShownRowCount() || !m_live) return;
  SynchronizeWithStateOfThisRow(row, index);
  // The form is updated in either case, but the host hears of an edit only when the builder is not
  // itself filling rows.
  if (m_outerContainer && m_placingForms == 0) m_outerContainer->OnRowEdited();
}

template <typename T>
bool RulesSubpanelBuilderOfManyRows<T>::IsFirstRow(RuleComponentRowPanel* row) {
  return !m_rowPanels.empty() && m_rowPanels.front() == row;
}

template <typename T>
void RulesSubpanelBuilderOfManyRows<T>::OnIdle(wxIdleEvent& event) {
  // Lets other idle handlers receive the event as well.
  event.Skip();
  if (m_contextCode == 999) return;
  if (!m_masterEditor || !m_masterEditor->IsEditorShownOnScreen()) return;
  // What the first row shows on going live is its starting state, not an edit.
  if (!m_live && m_firstRowSyncPending && !m_rowPanels.empty()) {
    m_live = true;
    SynchronizeWithStateOfThisRow(m_rowPanels.front(), 0);
  }
  m_live = true;
  // The flag keeps this to one announcement per run of edits, although idle events keep coming.
  if (m_changesAnnounced || !HasUncommittedChanges()) return;
  m_changesAnnounced = true;
  if (!m_outerContainer) return;
  // In contexts 1, 3 and 5 the host gets no start of editing, only the subpanel change below.
  if (m_contextCode != 1 && m_contextCode != 3 && m_contextCode != 5) m_outerContainer->OnEditingStarted(wxString());
  m_outerContainer->OnSubpanelChanged(this);
}

// The member definitions are in this source file, so other files can link only against the form
// types instantiated here; a further type needs its own line.
template class RulesSubpanelBuilderOfManyRows<ExpressionFromGUI>;
template class RulesSubpanelBuilderOfManyRows<OrderFormForActionCreation>;
