#pragma once
// How rule rows reach the builder that holds them, how a builder reports to
// the panel or editor that hosts it, and the builder of a list of rows.
#include <wx/panel.h>
#include <wx/string.h>

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <vector>

class RuleComponentRowPanel;
class wxIdleEvent;
class wxSizer;

namespace Quorvel {
class Interface_MasterQVObjectEditor;
class QVExperiment;
}  // namespace Quorvel

// The builder's side, as its rows call it.
class Interface_MultiRowManager {
 public:
  virtual ~Interface_MultiRowManager() = default;
  virtual void InsertNewRowAfter(RuleComponentRowPanel* row) = 0;
  virtual void DuplicateRowAfter(RuleComponentRowPanel* row) = 0;
  virtual void RemoveRow(RuleComponentRowPanel* row) = 0;
  // After every edit of the row's controls.
  virtual void OnRowChanged(RuleComponentRowPanel* row) = 0;
  virtual bool IsFirstRow(RuleComponentRowPanel* row) = 0;
};

// The host's side, as the builders call it.
class Interface_OuterContainerForExpressions {
 public:
  virtual ~Interface_OuterContainerForExpressions() = default;
  // `subpanel` is the builder whose rows changed.
  virtual void OnSubpanelChanged(wxPanel* subpanel) = 0;
  // At the first uncommitted change of a rule edit; builders pass an empty text.
  virtual void OnEditingStarted(wxString text) = 0;
  virtual void OnRowEdited() {}
};

// A list of up to 12 rule rows of one kind (criteria or actions) and the
// forms behind them: the current forms follow the rows as they are edited,
// the saved ones are the state last loaded or committed. A row panel is made
// when a row is first shown in it and kept, hidden, when the row goes: editing
// then shows, hides and reorders the panels. The first uncommitted change is
// announced to the host once, on idle.
// T is Quorvel::ExpressionFromGUI or Quorvel::OrderFormForActionCreation.
template <typename T>
class RulesSubpanelBuilderOfManyRows : public wxPanel, public Interface_MultiRowManager {
 public:
  static constexpr std::size_t kMaxRows = 12;

  RulesSubpanelBuilderOfManyRows(int contextCode, bool isAction, Quorvel::Interface_MasterQVObjectEditor* editor);
  ~RulesSubpanelBuilderOfManyRows() override = default;

  // Set-up, by the host in this order after the derived panel's Create.
  void CreateInitialRows();
  void SetOuterContainer(Interface_OuterContainerForExpressions* container) { m_outerContainer = container; }
  void SetExperiment(Quorvel::QVExperiment* experiment);

  // Content. Forms beyond the twelfth are kept as they are, after the shown
  // rows, and go back to the model with them.
  void LoadRows(const boost::shared_ptr<std::vector<T>>& rows, bool negated);
  void GotoNullState();
  void RefreshRowSetAtExactlyThisRowCount(std::size_t count);

  void CommitAll();
  void CommitAllAndMarkModified();
  void RevertToSavedRows();
  void DiscardUncommittedChanges();
  void SetRowsDisabled(bool disabled);
  void SetRowsLive() { m_live = true; }

  std::size_t GetShownRowCount() const;
  bool HasUncommittedChanges() const;
  bool CurrentRowsEqualSaved() const;
  const std::vector<T>& GetCurrentRows() const { return m_currentRows; }
  // The forms the factories get: the shown rows, then the forms kept beyond
  // the twelfth.
  std::vector<T> GetFormsForModel() const;
  bool IsNegated() const { return m_currentNegation; }
  void SetNegated(bool negated) { m_currentNegation = negated; }
  wxString GetItemNoun() const;
  void FillDefaultForm(T& form);

  // Interface_MultiRowManager, as the rows call it.
  void InsertNewRowAfter(RuleComponentRowPanel* row) override;
  void DuplicateRowAfter(RuleComponentRowPanel* row) override;
  void RemoveRow(RuleComponentRowPanel* row) override;
  void OnRowChanged(RuleComponentRowPanel* row) override;
  bool IsFirstRow(RuleComponentRowPanel* row) override;

  void OnIdle(wxIdleEvent& event);

  virtual wxWindow* GetRowsParent() = 0;
  virtual wxSizer* GetRowsSizer() = 0;
  // The row the derived panel builds in its own controls.
  virtual RuleComponentRowPanel* GetFirstRowPanel() = 0;
  // Shows a negation state; only criteria have one.
  virtual void ApplyNegation(bool) {}

 protected:
  Quorvel::Interface_MasterQVObjectEditor* GetMasterEditor() const { return m_masterEditor; }

 private:
  void Private_InsertRowFollowing(RuleComponentRowPanel* row, bool synchronise, bool duplicate);
  void Private_RemoveRow(RuleComponentRowPanel* row, bool resynchronise);
  void SynchronizeWithStateOfThisRow(RuleComponentRowPanel* row, std::size_t index);
  void SynchronizeAllShownRows();
  void PlaceRowFormOntoRow(RuleComponentRowPanel* row, std::size_t index);
  void ResetRowToDefaults(RuleComponentRowPanel* row);
  void ResetToOneDefaultRow();
  // The hidden row that the next inserted row is shown in, made on first need.
  RuleComponentRowPanel* SpareRow();
  bool IsRowShown(RuleComponentRowPanel* row);
  std::size_t IndexOfRow(RuleComponentRowPanel* row) const;
  void TellContainerSubpanelChanged();

  int m_contextCode;
  bool m_isAction;
  Quorvel::Interface_MasterQVObjectEditor* m_masterEditor;
  Interface_OuterContainerForExpressions* m_outerContainer = nullptr;
  bool m_changesAnnounced = false;
  bool m_live = false;
  std::vector<T> m_currentRows;
  std::vector<T> m_savedRows;
  bool m_currentNegation = false;
  bool m_savedNegation = false;
  bool m_firstRowSyncPending = false;
  Quorvel::QVExperiment* m_experiment = nullptr;
  bool m_rowsDisabled = false;
  // The shown rows in their order, then the hidden ones.
  std::vector<RuleComponentRowPanel*> m_rowPanels;
  // Forms beyond the twelfth, as loaded; never shown, never edited.
  std::vector<T> m_currentBeyondShown;
  std::vector<T> m_savedBeyondShown;
  // Above 0 while the builder itself puts forms onto rows: the rows'
  // re-emitted events are read back, but are no edit of the user's.
  int m_placingForms = 0;
};

// A builder that a rules panel drives through RowsInterface
// (Interface_CriteriaRowsPanel or Interface_ActionRowsPanel): the interface's
// commands are the builder's own.
template <typename T, typename RowsInterface>
class RuleRowsBuilderPanel : public RulesSubpanelBuilderOfManyRows<T>, public RowsInterface {
  using Builder = RulesSubpanelBuilderOfManyRows<T>;

 public:
  RuleRowsBuilderPanel(int contextCode, bool isAction, Quorvel::Interface_MasterQVObjectEditor* editor)
      : Builder(contextCode, isAction, editor) {}

  wxWindow* GetPanelWindow() override { return this; }
  void CreateInitialRows() override { Builder::CreateInitialRows(); }
  void SetOuterContainer(Interface_OuterContainerForExpressions* container) override {
    Builder::SetOuterContainer(container);
  }
  void SetExperiment(Quorvel::QVExperiment* experiment) override { Builder::SetExperiment(experiment); }
  void SetRowsDisabled(bool disabled) override { Builder::SetRowsDisabled(disabled); }
  void CommitAllAndMarkModified() override { Builder::CommitAllAndMarkModified(); }
  void DiscardUncommittedChanges() override { Builder::DiscardUncommittedChanges(); }
  void GotoNullState() override { Builder::GotoNullState(); }
};
