#pragma once
// The criterion rows of a rule or of an element's own condition, turned into
// a predicate and loaded back from one. The negation shows on the host's
// "are met" link.
#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"

#include "MetaTFPredicate.h"
#include "RuleForms.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

class wxBoxSizer;

class CriteriaExpressionPanel : public RulesSubpanelBuilderOfManyRows<Quorvel::ExpressionFromGUI> {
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

  // The two labels of the negation link; the rules panel shows the same.
  static wxString GetAreMetText() { return "are met"; }
  static wxString GetAreNotMetText() { return "are not met"; }

  // `experiment` is not used; the rows have theirs from SetExperiment.
  void LoadExpression(const Quorvel::MetaTFPredicatePtr& predicate, Quorvel::QVExperiment* experiment,
                      wxWindow* negationLink, wxSizer* hostSizer);
  void ToggleNegation();
  void ApplyNegation(bool negated) override;
  // Hosts commit first.
  Quorvel::MetaTFPredicatePtr BuildMetaPredicate(Quorvel::QVExperiment* experiment, const wxString& name);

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
  wxWindow* m_negationLink;
  wxSizer* m_hostSizer;

  wxDECLARE_EVENT_TABLE();
};
