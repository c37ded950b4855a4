#pragma once
// The action rows of a rule or of an event's feedback, turned into an action
// list and loaded back from the forms of one.
#include "GuiViewClasses/RulesCriteriaActions/RulesPanelRowPanels.h"
#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"

#include "QVActionList.h"
#include "RuleForms.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

class wxBoxSizer;

class PanelForActionsRows
    : public RuleRowsBuilderPanel<Quorvel::OrderFormForActionCreation, Interface_ActionRowsPanel> {
 public:
  enum { ID_ROWS_PARENT = 10251 };

  PanelForActionsRows();
  PanelForActionsRows(Quorvel::Interface_MasterQVObjectEditor* editor, int contextCode, wxWindow* parent,
                      wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
  void Init();
  void CreateControls();

  void LoadActionRows(const boost::shared_ptr<std::vector<Quorvel::OrderFormForActionCreation>>& forms) override;
  // Hosts commit first. The list is made for the editor's experiment, or for
  // the one given.
  Quorvel::QVActionListPtr BuildActionList(const wxString& name);
  Quorvel::QVActionListPtr BuildActionList(Quorvel::QVExperiment* experiment, const wxString& name) override;

  wxWindow* GetRowsParent() override { return m_rowsParent; }
  wxSizer* GetRowsSizer() override;
  RuleComponentRowPanel* GetFirstRowPanel() override { return m_firstRow; }

  static bool ShowToolTips() { return true; }
  static wxBitmap GetBitmapResource(const wxString& name);
  static wxIcon GetIconResource(const wxString& name);

 private:
  wxPanel* m_rowsParent;
  wxBoxSizer* m_rowsSizer;
  int m_contextCode;
  Quorvel::Interface_MasterQVObjectEditor* m_masterEditor;
  RuleComponentRowPanel* m_firstRow;

  wxDECLARE_EVENT_TABLE();
};
