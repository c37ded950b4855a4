#pragma once
// The icons and counters beside an editor's name field: randomisation,
// tags, looping, rules and children. The editor gives one function per item;
// the panel polls them while idle and on screen, and shows only the items it
// was given.
#include <wx/panel.h>

#include <boost/function.hpp>

class wxStaticBitmap;
class wxStaticText;

class AtAGlancePanel : public wxPanel {
 public:
  using StateGetter = boost::function<bool()>;
  using CountGetter = boost::function<wxString()>;

  enum {
    ID_RANDOMIZE_ICON = 10005,
    ID_RANDOMIZE_CAPTION = 10136,
    ID_TAGS_ICON = 10031,
    ID_TAGS_CAPTION = 10004,
    ID_LOOPING_ICON = 10006,
    ID_LOOPING_CAPTION = 10129,
    ID_RULES_COUNT = 10128,
    ID_RULES_CAPTION = 10143,
    ID_CHILDREN_COUNT = 10127,
    ID_CHILDREN_CAPTION = 10149,
  };

  AtAGlancePanel();
  // Mode 0 words the counters' tool tips for a block, any other for a trial.
  AtAGlancePanel(int mode, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  void SetRandomizationGetter(const StateGetter& getter);
  void SetLoopingGetter(const StateGetter& getter);
  void SetTagsGetter(const StateGetter& getter);
  // `childrenAreTrials` non-zero: the children are trials, else events.
  void SetChildCountGetter(const CountGetter& getter, int childrenAreTrials);
  void SetRulesCountGetter(const CountGetter& getter);

  wxBitmap GetBitmapResource(const wxString& name);
  wxIcon GetIconResource(const wxString& name);

 private:
  void CreateControls();
  void SetModeToolTips();
  void ShowColumn(wxWindow* top, wxWindow* caption);
  // True when the value changed what is shown.
  bool UpdateState(const StateGetter& getter, bool& remembered, wxStaticBitmap* icon, wxStaticText* caption,
                   const wxBitmap& onIcon, const wxBitmap& offIcon, const wxString& onText,
                   const wxString& offText);
  bool UpdateCount(const CountGetter& getter, wxString& remembered, wxStaticText* count, wxStaticText* caption,
                   const wxString& singular, const wxString& plural);
  void OnIdle(wxIdleEvent& event);

  int m_mode = 0;
  StateGetter m_randomization;
  StateGetter m_looping;
  StateGetter m_tags;
  CountGetter m_childCount;
  CountGetter m_rulesCount;
  bool m_randomizationOn = false;
  bool m_loopingOn = false;
  bool m_tagsSet = false;
  bool m_childrenAreTrials = true;
  wxString m_shownChildCount;
  wxString m_shownRulesCount;

  wxStaticBitmap* m_randomizeIcon = nullptr;
  wxStaticBitmap* m_tagsIcon = nullptr;
  wxStaticBitmap* m_loopingIcon = nullptr;
  wxStaticText* m_rulesCountLabel = nullptr;
  wxStaticText* m_childCountLabel = nullptr;
  wxStaticText* m_randomizeCaption = nullptr;
  wxStaticText* m_tagsCaption = nullptr;
  wxStaticText* m_loopingCaption = nullptr;
  wxStaticText* m_rulesCaption = nullptr;
  wxStaticText* m_childCaption = nullptr;

  wxDECLARE_DYNAMIC_CLASS(AtAGlancePanel);
  wxDECLARE_EVENT_TABLE();
};
