#include "GuiViewClasses/RulesCriteriaActions/CriteriaExpressionPanel.h"

#include "GuiViewClasses/RulesCriteriaActions/RuleComponentRowPanel.h"
#include "GuiViewClasses/RulesCriteriaActions/RuleRowColours.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesPanel.h"
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include <wx/hyperlink.h>
#include <wx/sizer.h>

using Quorvel::ExpressionFromGUI;

wxBEGIN_EVENT_TABLE(CriteriaExpressionPanel, wxPanel)
  EVT_IDLE(CriteriaExpressionPanel::OnIdle)
wxEND_EVENT_TABLE()

CriteriaExpressionPanel::CriteriaExpressionPanel() : RuleRowsBuilderPanel(-1, false, nullptr) {
  Init();
  m_contextCode = -1;
}

CriteriaExpressionPanel::CriteriaExpressionPanel(Quorvel::Interface_MasterQVObjectEditor* editor, int contextCode,
                                                 wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : RuleRowsBuilderPanel(contextCode, false, editor) {
  Init();
  m_contextCode = contextCode;
  Create(parent, id, pos, size, style);
}

void CriteriaExpressionPanel::Init() {
  m_rowsParent = nullptr;
  m_rowsSizer = nullptr;
  m_firstRow = nullptr;
  m_negationLink = nullptr;
  m_hostSizer = nullptr;
}

bool CriteriaExpressionPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style) {
  if (!wxPanel::Create(parent, id, pos, size, style)) return false;
  CreateControls();
  if (GetSizer()) GetSizer()->Fit(this);
  return true;
}

void CriteriaExpressionPanel::CreateControls() {
  SetBackgroundColour(kRuleRowFrame);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  SetSizer(outer);
  auto* frame = new wxBoxSizer(wxHORIZONTAL);
  outer->Add(frame, 0, wxEXPAND | wxALL, 1);

  m_rowsParent = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  m_rowsParent->SetBackgroundColour(kRuleRowBackground);
  frame->Add(m_rowsParent, 1, wxALL, 0);
  m_rowsSizer = new wxBoxSizer(wxVERTICAL);
  m_rowsParent->SetSizer(m_rowsSizer);

  m_firstRow = new RuleComponentRowPanel(this, m_contextCode, false, m_rowsParent, ID_FIRST_ROW, wxDefaultPosition,
                                         wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  m_firstRow->SetBackgroundColour(kRuleRowBackground);
  m_rowsSizer->Add(m_firstRow, 0, wxEXPAND | wxALL, 0);
}

wxSizer* CriteriaExpressionPanel::GetRowsSizer() { return m_rowsSizer; }

void CriteriaExpressionPanel::LoadExpression(const Quorvel::MetaTFPredicatePtr& predicate, Quorvel::QVExperiment*,
                                             wxHyperlinkCtrl* negationLink, wxSizer* hostSizer) {
  SetRowsLive();
  m_negationLink = negationLink;
  m_hostSizer = hostSizer;
  if (m_negationLink) m_negationLink->SetLabel(RulesPanel::GetAreMetText());
  if (predicate) {
    boost::shared_ptr<std::vector<ExpressionFromGUI>> rows(new std::vector<ExpressionFromGUI>);
    predicate->RetrieveSafeCopyOfExpression(*rows);
    LoadRows(rows, predicate->ExpressionSetToBeNegated());
  } else {
    GotoNullState();
  }
}

void CriteriaExpressionPanel::ApplyNegation(bool negated) {
  if (!m_negationLink) return;
  m_negationLink->SetLabel(negated ? RulesPanel::GetAreNotMetText() : RulesPanel::GetAreMetText());
  SetNegated(negated);
  if (m_hostSizer) m_hostSizer->Layout();
}

void CriteriaExpressionPanel::ToggleNegation() {
  if (!m_negationLink) return;
  ApplyNegation(m_negationLink->GetLabel() == RulesPanel::GetAreMetText());
}

Quorvel::MetaTFPredicatePtr CriteriaExpressionPanel::BuildMetaPredicate(Quorvel::QVExperiment* experiment,
                                                                        const wxString& name) {
  const std::vector<ExpressionFromGUI> forms = GetFormsForModel();
  return Quorvel::MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(experiment, forms, IsNegated(), name,
                                                                           static_cast<int>(forms.size()));
}

wxBitmap CriteriaExpressionPanel::GetBitmapResource(const wxString& name) {
  return LookupBuiltInArtworkByFileName(name);
}

wxIcon CriteriaExpressionPanel::GetIconResource(const wxString&) { return wxNullIcon; }
