#pragma once
// Attaches one rule to many blocks (or trials) at once: every element of the
// list with a check box, ticked when it already uses the rule. OK attaches
// the rule to the ticked elements, takes it from the unticked ones that used
// it, then runs the completion.
#include "GuiViewClasses/DialogClasses/wxDialogPersistentPosition.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/stattext.h>

#include <boost/function.hpp>

namespace Quorvel {
class QVElementsList;
class QVRule;
}  // namespace Quorvel

class MultipleParentRuleLinkDlg : public Quorvel::wxDialogPersistentPosition {
 public:
  using Completion = boost::function<void()>;

  static constexpr int ID_CHECK_LIST = 10189;
  static constexpr int ID_SELECT_ALL = 10190;

  MultipleParentRuleLinkDlg() = default;
  // The completion is required. Shown window-modally, the dialog tells its parent when it closes.
  MultipleParentRuleLinkDlg(Quorvel::QVElementsList* elements, Quorvel::QVRule* rule, Completion completion,
                            wxWindow* parent, wxWindowID id, const wxString& title,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

  wxString GetPersistenceName() override { return "AttachRuleToMultipleParentsDialog"; }

  wxStaticText* GetPrompt() const { return m_prompt; }
  wxCheckListBox* GetCheckList() const { return m_checkList; }

 private:
  void CreateControls();
  void EndWith(int code);
  void OnListCheck(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnSelectAll(wxCommandEvent& event);

  wxStaticText* m_prompt = nullptr;
  wxCheckListBox* m_checkList = nullptr;
  wxButton* m_selectAllButton = nullptr;
  wxButton* m_cancelButton = nullptr;
  wxButton* m_okButton = nullptr;
  Quorvel::QVElementsList* m_elements = nullptr;
  Quorvel::QVRule* m_rule = nullptr;
  Completion m_completion;

  wxDECLARE_DYNAMIC_CLASS(MultipleParentRuleLinkDlg);
  wxDECLARE_EVENT_TABLE();
};
