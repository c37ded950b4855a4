#pragma once
// The two rule panels that the block and trial editors host, as the editors
// drive them: the criteria rows of the element's when-to-present condition,
// and the page of the rules the element uses.
#include "MetaTFPredicate.h"

#include <wx/string.h>

#include <functional>
#include <memory>

class Interface_OuterContainerForExpressions;
class wxHyperlinkCtrl;
class wxSizer;
class wxWindow;

namespace Quorvel {

class Interface_MasterQVObjectEditor;
class Interface_UsesRules;
class QVExperiment;
class QVRule;

class Interface_WhenToPresentRows {
 public:
  virtual ~Interface_WhenToPresentRows() = default;
  virtual wxWindow* GetWindow() = 0;
  virtual void SetExperiment(QVExperiment* experiment) = 0;
  // Current and saved rows from the predicate (none: one default row); the
  // link reads "are met" or "are not met" with the negation.
  virtual void LoadExpression(const MetaTFPredicatePtr& predicate, QVExperiment* experiment, wxHyperlinkCtrl* link,
                              wxSizer* linkSizer) = 0;
  virtual void SyncNegationFromChoice() = 0;
  virtual void SetRowsDisabled(bool disabled) = 0;
  virtual void CommitAllAndMarkModified() = 0;
  virtual MetaTFPredicatePtr BuildMetaPredicate(QVExperiment* experiment, const wxString& name) = 0;
  // Uncommitted rows go back to the saved ones, then the panel is emptied.
  virtual void RevertAndEmpty() = 0;
};

class Interface_ElementRulesPage {
 public:
  using AttachmentCallback = std::function<void(QVRule* rule, bool attach)>;

  virtual ~Interface_ElementRulesPage() = default;
  virtual wxWindow* GetWindow() = 0;
  virtual void SetRuleAttachmentCallback(AttachmentCallback callback) = 0;
  virtual void SetOuterContainer(Interface_OuterContainerForExpressions* container) = 0;
  virtual void RefreshFromExperiment(Interface_UsesRules* workingCopy) = 0;
  virtual void CommitCurrentEdits() = 0;
  virtual void DiscardUncommittedEdits() = 0;
  virtual void ClearAll() = 0;
};

// Criteria contexts 1 (blocks) and 3 (trials); rules contexts 2 and 4.
std::unique_ptr<Interface_WhenToPresentRows> MakeWhenToPresentRows(Interface_MasterQVObjectEditor* editor, int context,
                                                                   wxWindow* parent,
                                                                   Interface_OuterContainerForExpressions* container);
std::unique_ptr<Interface_ElementRulesPage> MakeElementRulesPage(Interface_MasterQVObjectEditor* editor, int context,
                                                                 wxWindow* parent, int id, long style);

}  // namespace Quorvel
