#pragma once
// The event editor's "Feedback" page: every condition an event's feedback can
// have, checked when the working event's feedback set holds it, and the
// actions of the selected one. It edits the working event directly.
#include "GuiViewClasses/RulesCriteriaActions/RulesSubpanelBuilderOfManyRowsT.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/panel.h>

#include <vector>

class PanelForActionsRows;
class wxBitmapButton;
class wxBoxSizer;
class wxCheckBox;
class wxCheckListBox;
class wxCommandEvent;
class wxScrolledWindow;
class wxStaticText;
class wxTextCtrl;
class wxUpdateUIEvent;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {
class QVEvent;
class QVFeedback;
}  // namespace Quorvel

class EventFeedbackPanel : public wxPanel, public Interface_OuterContainerForExpressions {
 public:
  enum {
    ID_CONDITION_LIST = 10008,
    ID_FEEDBACK_BOOK = 10141,
    ID_HINT_BOOK = 10123,
    ID_MOVE_UP = 10022,
    ID_MOVE_DOWN = 10023,
    ID_PARAMETER_BOOK = 10148,
    ID_REACTION_TIME_LABEL = 10113,
    ID_REACTION_TIME = 10160,
    ID_HIDE_UNUSED = 10026,
    ID_TIME_LIMIT_NOTICE = 10092,
    ID_ACTIONS_SCROLLER = 10164,
    ID_ACTION_ROWS = 10250,
    ID_ACTIONS_BOOK = 10169,
  };
  // Pages of the three books.
  enum { PAGE_NO_FEEDBACKS = 0, PAGE_HAVE_FEEDBACKS = 1 };
  enum { PAGE_ONLY_ONE_CONDITION = 0, PAGE_MOVE_ARROWS = 1 };
  enum { PAGE_NO_PARAMETER = 0, PAGE_REACTION_TIME = 1, PAGE_TIME_LIMIT_WARNING = 2 };

  // One condition the list can show; `responseId` is -1 except for condition 6.
  struct ConditionEntry {
    wxString name = "Missing condition name";
    int condition = -1;
    int responseId = -1;
    bool used = false;
  };

  EventFeedbackPanel();
  // `editor` answers the working event and hosts the action rows.
  EventFeedbackPanel(Quorvel::Interface_MasterQVObjectEditor* editor, Quorvel::QVExperiment* experiment,
                     wxWindow* parent, wxWindowID id = 10013, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(100, 80), long style = wxTAB_TRAVERSAL);

  bool Create(wxWindow* parent, wxWindowID id = 10013, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxSize(100, 80), long style = wxTAB_TRAVERSAL);
  void Init();
  void CreateControls();

  // Rebuild the conditions from the working event and the experiment's responses.
  void FillConditionList();
  void RefreshConditionList() { FillConditionList(); }
  void SetExperiment(Quorvel::QVExperiment* experiment) { m_experiment = experiment; }

  // Interface_OuterContainerForExpressions, for the action rows.
  void OnSubpanelChanged(wxPanel* subpanel) override;
  void OnEditingStarted(wxString) override {}
  void OnRowEdited() override { m_rowsEdited = true; }

  PanelForActionsRows* GetActionRows() const { return m_actionRows; }

  static bool ShowToolTips() { return true; }
  static wxBitmap GetBitmapResource(const wxString& name);
  static wxIcon GetIconResource(const wxString& name);

 private:
  // A list item: its entry, and for a used condition its feedback's place in the set.
  struct ListedItem {
    int entry;
    int feedbackIndex;
  };

  Quorvel::QVEvent* WorkingEvent() const;
  Quorvel::QVFeedback* FeedbackOfItem(int item) const;
  void RefillConditionList(int entryToSelect);
  void ShowParameterPageForCondition(int condition, Quorvel::QVFeedback* feedback);
  void MoveCondition(int delta);
  // Writes edited action rows into the item's feedback.
  void CommitActionsToFeedback(int item);

  void OnConditionSelected(wxCommandEvent& event);
  void OnConditionToggled(wxCommandEvent& event);
  void OnUpdateMoveButtons(wxUpdateUIEvent& event);
  void OnMoveConditionUp(wxCommandEvent& event);
  void OnMoveConditionDown(wxCommandEvent& event);
  void OnHideUnusedToggled(wxCommandEvent& event);
  void OnReactionTimeText(wxCommandEvent& event);
  void OnIdle(wxIdleEvent& event);

  wxCheckListBox* m_conditionList;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_feedbackBook;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_hintBook;
  wxBitmapButton* m_moveUp;
  wxBitmapButton* m_moveDown;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_parameterBook;
  wxBoxSizer* m_reactionTimeSizer;
  wxStaticText* m_reactionTimeLabel;
  wxTextCtrl* m_reactionTime;
  wxStaticText* m_timeLimitWarning;
  wxCheckBox* m_hideUnused;
  wxPanel* m_timeLimitNotice;
  wxScrolledWindow* m_actionsScroller;
  wxBoxSizer* m_actionsScrollerSizer;
  PanelForActionsRows* m_actionRows;
  Quorvel::Interface_MasterQVObjectEditor* m_editor;
  Quorvel::QVExperiment* m_experiment;
  std::vector<ConditionEntry> m_entries;
  std::vector<ListedItem> m_listed;
  int m_usedListed;
  int m_selectedIndex;
  bool m_actionRowsDisabled;
  bool m_relayoutPending;
  bool m_rowsEdited;

  wxDECLARE_DYNAMIC_CLASS(EventFeedbackPanel);
  wxDECLARE_EVENT_TABLE();
};
