#pragma once
// How rule rows reach the builder that holds them, and how a builder reports
// to the panel or editor that hosts it.
#include <wx/string.h>

class RuleComponentRowPanel;
class wxPanel;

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
