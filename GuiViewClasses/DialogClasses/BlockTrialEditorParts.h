#pragma once
// The parts the block and trial editors share: the "When to Present" page
// around the criteria rows, and the book of the two button bars (the
// dialog's OK / Cancel, and the bar of a pending rule edit).
#include "GuiViewClasses/DialogClasses/EditorRulePanels.h"

#include <wx/string.h>

#include <memory>

class Interface_OuterContainerForExpressions;
class wxButton;
class wxHyperlinkCtrl;
class wxPanel;
class wxRadioButton;
class wxScrolledWindow;
class wxSizer;
class wxStaticText;
class wxWindow;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {

class Interface_MasterQVObjectEditor;
class QVExperiment;

struct WhenToPresentIds {
  int page;
  int always;
  int onlyIf;
  int link;
};

class WhenToPresentPage {
 public:
  WhenToPresentPage(wxWindow* notebook, const WhenToPresentIds& ids, const wxString& alwaysLabel,
                    const wxString& onlyIfLabel, Interface_MasterQVObjectEditor* editor, int criteriaContext,
                    Interface_OuterContainerForExpressions* container);

  wxPanel* GetPage() const { return m_page; }
  wxWindow* GetCriteriaWindow() const { return m_rows->GetWindow(); }

  void Load(const MetaTFPredicatePtr& predicate, QVExperiment* experiment);
  // The rows follow the radios; neither on is logged and leaves them enabled.
  void ApplyWhenToRunChoice();
  // The link toggles the negation and chooses the criteria.
  void ToggleNegation();
  // Commits the rows; the predicate to store, none while "always" is on.
  MetaTFPredicatePtr Store(QVExperiment* experiment, const wxString& expressionName);
  void CleanUp();
  void FitCriteria();

 private:
  wxPanel* m_page = nullptr;
  wxRadioButton* m_always = nullptr;
  wxRadioButton* m_onlyIf = nullptr;
  wxHyperlinkCtrl* m_link = nullptr;
  wxSizer* m_linkRow = nullptr;
  wxScrolledWindow* m_scrolled = nullptr;
  std::unique_ptr<Interface_WhenToPresentRows> m_rows;
};

struct ButtonBarIds {
  int book;
  int dialogPage;
  int okPrev;
  int okNext;
  int rulePage;
  int message;
  int cancelRuleChanges;
  int apply;
};

class EditorButtonBars {
 public:
  EditorButtonBars(wxWindow* parent, const ButtonBarIds& ids);

  Halvorn::HalvornChoiceBookWithHiddenCtrl* GetBook() const { return m_book; }
  wxButton* GetOk() const { return m_ok; }
  wxButton* GetCancel() const { return m_cancel; }
  wxButton* GetOkPrev() const { return m_okPrev; }
  wxButton* GetOkNext() const { return m_okNext; }
  wxSizer* GetOkRow() const { return m_okRow; }

  // The bar of a pending rule edit with its message; "Apply" is the default.
  void ShowRuleBar(const wxString& message);
  // The dialog's bar; "OK" enabled for a name that is not blank.
  void ShowDialogButtons(bool nameIsNonBlank);
  bool IsRuleBarShown() const;

 private:
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_book = nullptr;
  wxButton* m_okPrev = nullptr;
  wxButton* m_cancel = nullptr;
  wxButton* m_ok = nullptr;
  wxButton* m_okNext = nullptr;
  wxSizer* m_okRow = nullptr;
  wxStaticText* m_message = nullptr;
  wxSizer* m_ruleRow = nullptr;
  wxButton* m_apply = nullptr;
};

// Whether a name field's text is not blank, trailing white space trimmed.
bool IsNonBlankName(const wxString& name);

}  // namespace Quorvel
