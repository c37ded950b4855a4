#pragma once
// What the rules panel asks of the two row panels it hosts, the criteria rows
// and the action rows of the selected rule, and how it has them made. The row
// builders' criteria and action panels implement these interfaces.
#include "MetaTFPredicate.h"
#include "QVActionList.h"
#include "RuleForms.h"

#include <wx/string.h>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

class Interface_OuterContainerForExpressions;
class wxHyperlinkCtrl;
class wxSizer;
class wxWindow;

namespace Quorvel {
class Interface_MasterQVObjectEditor;
class QVExperiment;
}  // namespace Quorvel

// The commands both row panels take.
class Interface_RuleRowsPanel {
 public:
  virtual ~Interface_RuleRowsPanel() = default;
  // The panel's window, owned by its wx parent.
  virtual wxWindow* GetPanelWindow() = 0;
  virtual void CreateInitialRows() = 0;
  virtual void SetOuterContainer(Interface_OuterContainerForExpressions* container) = 0;
  virtual void SetExperiment(Quorvel::QVExperiment* experiment) = 0;
  virtual void SetRowsDisabled(bool disabled) = 0;
  // The current rows become the saved rows; the document is marked modified.
  virtual void CommitAllAndMarkModified() = 0;
  // Back to the saved rows, the changes no longer announced.
  virtual void DiscardUncommittedChanges() = 0;
  // One default row.
  virtual void GotoNullState() = 0;
};

class Interface_CriteriaRowsPanel : public Interface_RuleRowsPanel {
 public:
  // An empty predicate empties the panel. The link shows the negation; its row is laid out again.
  virtual void LoadExpression(const Quorvel::MetaTFPredicatePtr& predicate, Quorvel::QVExperiment* experiment,
                              wxHyperlinkCtrl* negationLink, wxSizer* linkRow) = 0;
  virtual void ToggleNegation() = 0;
  virtual Quorvel::MetaTFPredicatePtr BuildMetaPredicate(Quorvel::QVExperiment* experiment, const wxString& name) = 0;
};

class Interface_ActionRowsPanel : public Interface_RuleRowsPanel {
 public:
  // No forms, or none at all, shows one default row.
  virtual void LoadActionRows(const boost::shared_ptr<std::vector<Quorvel::OrderFormForActionCreation>>& forms) = 0;
  virtual Quorvel::QVActionListPtr BuildActionList(Quorvel::QVExperiment* experiment, const wxString& name) = 0;
};

// Makes the row panels of a rules panel: (the editor, the context, the parent
// window, the id, the style). Context 999 makes an inactive panel that only sizes a layout.
struct RuleRowPanelMakers {
  using CriteriaMaker = boost::function<Interface_CriteriaRowsPanel*(Quorvel::Interface_MasterQVObjectEditor*, int,
                                                                     wxWindow*, int, long)>;
  using ActionsMaker =
      boost::function<Interface_ActionRowsPanel*(Quorvel::Interface_MasterQVObjectEditor*, int, wxWindow*, int, long)>;
  CriteriaMaker criteria;
  ActionsMaker actions;
};
