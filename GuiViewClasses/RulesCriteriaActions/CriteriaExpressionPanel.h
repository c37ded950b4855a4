#pragma once
// The criterion rows of a rule or of an element's own condition, turned into
// a predicate and loaded back from one. The negation shows on the host's
// "are met" link.
#include "GuiViewClasses/RulesCriteriaActions/RulesPanelRowPanels.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"

#include "MetaTFPredicate.h"
#include "RuleForms.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

class wxBoxSizer;
class wxHyperlinkCtrl;

class CriteriaExpressionPanel
    : public RuleRowsBuilderPanel<Quorvel::ExpressionFromGUI, Interface_CriteriaRowsPanel> {
 public:
  enum { ID_FIRST_ROW = 10096 };

  CriteriaExpressionPanel();
  CriteriaExpressionPanel(Quorvel::Interface_MasterQVObjectEditor* editor, int contextCode, wxWindow* parent,
                          wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
  void Init();
  void CreateControls();

  // `experiment` is not used; the rows have theirs from SetExperiment. The
  // link reads RulesPanel's "are met" or "are not met".
  void LoadExpression(const Quorvel::MetaTFPredicatePtr& predicate, Quorvel::QVExperiment* experiment,
                      wxHyperlinkCtrl* negationLink, wxSizer* hostSizer) override;
  void ToggleNegation() override;
  void ApplyNegation(bool negated) override;
  // Hosts commit first.
  Quorvel::MetaTFPredicatePtr BuildMetaPredicate(Quorvel::QVExperiment* experiment, const wxString& name) override;

  wxWindow* GetRowsParent() override { return m_rowsParent; }
  wxSizer* GetRowsSizer() override;
  RuleComponentRowPanel* GetFirstRowPanel() override { return m_firstRow; }

  static bool ShowToolTips() { return true; }
  static wxBitmap GetBitmapResource(const wxString& name);
  static wxIcon GetIconResource(const wxString& name);

 private:
  wxPanel* m_rowsParent;
  wxBoxSizer* m_rowsSizer;
  RuleComponentRowPanel* m_firstRow;
  int m_contextCode;
  wxHyperlinkCtrl* m_negationLink;
  wxSizer* m_hostSizer;

  wxDECLARE_EVENT_TABLE();
};
