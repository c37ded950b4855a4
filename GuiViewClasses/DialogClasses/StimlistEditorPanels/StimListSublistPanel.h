#pragma once
// The "Sublists" page of the stimulus-list editor: the list divided into
// named sublists, each a share of its items and optionally tagged, chosen
// at random per experiment or per group, or following another list's
// sublists. Every change goes into the editor's working copy at once; the
// randomisation is written on commit.
#include <wx/panel.h>

class QVSimpleListView;
class wxCheckBox;
class wxListEvent;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace Halvorn {
class HalvornChoiceBookWithHiddenCtrl;
}

namespace Quorvel {

class QVStimList;

// The share each of `count` equal sublists takes: 100 / count percent
// rounded to two decimals, as a fraction.
double EqualSublistShare(int count);

// The pages of the status book, in book order.
enum SublistStatusPage { kSublistsOverFull = 0, kSublistsRoundingOverflow = 1, kSublistsLeaveItems = 2, kSublistsUseAll = 3 };

struct SublistStatus {
  SublistStatusPage page;
  unsigned count;  // the items missing (rounding overflow) or left unused
};
// What the status book shows for a list of `items` items whose sublists
// take `used` items; `sizesFit` is false when the shares exceed the list.
SublistStatus JudgeSublistSizes(bool sizesFit, unsigned items, unsigned used);

class SublistPanel : public wxPanel {
 public:
  enum {
    ID_SYNCHRONIZE = 10205,
    ID_SYNCHRONIZE_CHOICE = 10206,
    ID_DIVIDE_ROW = 10207,
    ID_DIVIDE = 10208,
    ID_DIVIDE_COUNT = 10209,
    ID_RANDOMIZATION = 10210,
    ID_STATUS_BOOK = 10211,
    ID_ROUNDING_COUNT = 10215,
    ID_UNUSED_COUNT = 10217,
    ID_TABLE = 10220,
    ID_NAME = 10221,
    ID_CONTAINS = 10222,
    ID_PERCENTAGE = 10223,
    ID_TAG = 10224,
    ID_TAG_CHOICE = 10225,
  };

  SublistPanel() { Init(); }
  SublistPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  void SetStimList(QVStimList* list);
  void CommitToStimList();
  // Tag sets and item counts may have changed on other pages.
  void RefreshTagsAndSublists();
  void ReapplyDivision();

 private:
  void Init();
  void CreateControls();
  void PopulateSynchronizeChoice();
  void PopulateTagChoice();
  void PopulateSublistTable();
  void PopulateRightSideWithSubList(int index);
  void StoreCurrentSublist();
  void EnableRightSide(bool enable);
  void UpdateStatusPage();
  // Sets a field without a text event.
  static void SetQuietly(wxTextCtrl* field, const wxString& text);

  void OnSublistSelected(wxListEvent& event);
  void OnDivideChanged(wxCommandEvent& event);
  void OnSynchronizeChanged(wxCommandEvent& event);
  void OnTagChoice(wxCommandEvent& event);
  void OnSublistDetailsEdited(wxCommandEvent& event);

  wxCheckBox* m_synchronize;
  wxChoice* m_synchronizeChoice;
  wxPanel* m_divideRow;
  wxCheckBox* m_divide;
  wxChoice* m_divideCount;
  wxChoice* m_randomization;
  Halvorn::HalvornChoiceBookWithHiddenCtrl* m_statusBook;
  wxStaticText* m_roundingCount;
  wxStaticText* m_unusedCount;
  QVSimpleListView* m_table;
  wxTextCtrl* m_name;
  wxStaticText* m_contains;
  wxTextCtrl* m_percentage;
  wxCheckBox* m_tag;
  wxChoice* m_tagChoice;

  QVStimList* m_list;
  int m_currentSublist;
  // The percentage field holds what the user typed rather than the shown
  // share, which is rounded to hundredths of a percent.
  bool m_percentageEdited;

  wxDECLARE_DYNAMIC_CLASS(SublistPanel);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
