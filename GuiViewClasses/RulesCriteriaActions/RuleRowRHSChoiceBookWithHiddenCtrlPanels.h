/*
 * Builds the interchangeable value pages of a rule row on one template, which calls into each page
 * by its static type instead of through virtual methods. A page constructed with a parent runs a
 * fixed sequence: Init, creation of window and controls, registration with the book, operator
 * refill, refresh from the experiment, final fit. Empty defaults in the template stand in for the
 * steps a page leaves out. The fields are raw pointers that creation sets and the later steps
 * read, so the order matters. Macros write the repeated constructors and the pages that share one
 * shape.
 */
#pragma once
// The value pages of a rule row's right-hand book. Each page only builds and
// holds controls; the row and the book find them by id and window name.
#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include <wx/icon.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <cstdint>
#include <vector>

// The pages hold only pointers to these types, so declarations are enough here. Code that turns
// such a pointer into a wxWindow pointer, as a LockableControls list needs, must include the full
// wx header, because the base class is unknown until then. wxSizer has to be complete already,
// since the template calls Fit on it.
class wxChoice;
class wxColourPickerCtrl;
class wxHyperlinkCtrl;
class wxStaticText;
class wxTextCtrl;
class RuleRowRHSChoiceBookWithHiddenCtrl;

namespace Quorvel {
class QVExperiment;
}

// The book under a page, or null when the page was given another parent.
RuleRowRHSChoiceBookWithHiddenCtrl* RuleRowBookOfPage(wxWindow* parent);
// Adds the page's controls to the book's lockable list; they take the book's
// present lock state at once.
void RegisterLockableControls(RuleRowRHSChoiceBookWithHiddenCtrl* book, const std::vector<wxWindow*>& controls);

// What every page shares: the two-step creation and the construction steps.
// A page supplies Init and CreateControls, and where it has them its
// lockable controls, its operator refill and its refresh from the experiment.
template <class Page>
class RuleRowRHSPanelT : public wxPanel {
 public:
  // Hides wxPanel::Create, which is not virtual, so two-step creation has to go through the page's
  // own type; through a wxPanel pointer the window would come up without controls. This call does
  // not register lockable controls, refill operators or refresh from an experiment. After default
  // construction and Create, those steps are left to the caller.
  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER) {
    // The controls need an existing window as their parent, so a failure ends here and the fields
    // keep what Init gave them.
    if (!wxPanel::Create(parent, id, pos, size, style)) return false;
    Self().CreateControls();
    if (GetSizer()) GetSizer()->Fit(this);
    return true;
  }

  // A page replaces this by hiding the name, not by overriding: Self() has the page's type, so its
  // own version is found first. A misspelt name in a page still compiles and silently leaves this
  // empty list in use, and the page's controls would then not be registered for locking.
  std::vector<wxWindow*> LockableControls() const { return {}; }
  void RefillOperators() {}
  // A page's version must accept the same two arguments, because it hides this one and Construct
  // passes both. A different parameter list fails to compile.
  void RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl*, Quorvel::QVExperiment*) {}

  // This helper and the next two are static and need no page object. Only the bitmap one looks
  // anything up; the icon one ignores its name and returns the null icon.
  static wxBitmap GetBitmapResource(const wxString& name) { return LookupBuiltInArtworkByFileName(name); }
  static wxIcon GetIconResource(const wxString&) { return wxNullIcon; }
  static bool ShowToolTips() { return true; }

 protected:
  // Must be called from the body of the page's constructor, as the macro below does. From the
  // template's own constructor the page's fields would not exist yet, and Self() could not be used
  // as a Page.
  void Construct(Quorvel::QVExperiment* experiment, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                 const wxSize& size, long style) {
    // Init comes before Create because CreateControls runs inside Create. In the other order, any
    // field Init resets would lose the control just stored in it.
    Self().Init();
    Create(parent, id, pos, size, style);
    // Null under a parent that is not such a book. The pointer is handed on as it is, so the
    // registration and a page's refresh both have to accept null.
    RuleRowRHSChoiceBookWithHiddenCtrl* book = RuleRowBookOfPage(parent);
    // The list is read from the fields CreateControls has just set, so this cannot move ahead of
    // Create.
    RegisterLockableControls(book, Self().LockableControls());
    Self().RefillOperators();
    // Operators are refilled with or without an experiment, but a null experiment skips the
    // refresh, and the lists then stay as creation left them.
    if (experiment) Self().RefreshFromExperiment(book, experiment);
    // The fit inside Create measured the controls before the refill and refresh. New entries can
    // change a choice's best width, so the page is fitted again.
    if (GetSizer()) GetSizer()->Fit(this);
  }

 private:
  // Valid only if Page is the class that derives from this same instantiation. A page that names
  // another page as its template argument can still compile, and the cast would then treat it as
  // the wrong type.
  Page& Self() { return static_cast<Page&>(*this); }
};

// Starts and ends with public because the template is no friend of the page: it must reach Init,
// CreateControls and whatever the page declares after the macro. The dynamic class macro needs the
// default constructor, with which wxWidgets creates objects by class name; that constructor
// therefore stops after Init and leaves the window to Create. Each page also needs the matching
// implementation and event table macros in a source file.
#define RULE_ROW_RHS_PANEL_DECLARATIONS(Name)                                                                     \
 public:                                                                                                          \
  Name() { Init(); }                                                                                              \
  Name(Quorvel::QVExperiment* experiment, wxWindow* parent, wxWindowID id = wxID_ANY,                            \
       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,                               \
       long style = wxTAB_TRAVERSAL | wxNO_BORDER) {                                                              \
    Construct(experiment, parent, id, pos, size, style);                                                          \
  }                                                                                                               \
  void Init();                                                                                                    \
  void CreateControls();                                                                                          \
                                                                                                                  \
 private:                                                                                                         \
  wxDECLARE_DYNAMIC_CLASS(Name);                                                                                  \
  wxDECLARE_EVENT_TABLE();                                                                                        \
                                                                                                                  \
 public:

// Pages of one label and nothing else.
#define RULE_ROW_RHS_LABEL_PANEL(Name)                                                                            \
  class Name : public RuleRowRHSPanelT<Name> {                                                                    \
    RULE_ROW_RHS_PANEL_DECLARATIONS(Name)                                                                         \
  }

// Kind 0: operator and a parameter of the compared type.
class RuleRowRHSPanel01 : public RuleRowRHSPanelT<RuleRowRHSPanel01> {
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel01)
  std::vector<wxWindow*> LockableControls() const;
  void RefillOperators();
  wxChoice* m_operators;
  // The page declares no RefreshFromExperiment, so passing an experiment to the constructor does
  // not fill this list. The tags and levels of RuleRowRHSPanel07 and RuleRowRHSPanel08 are in the
  // same position.
  wxChoice* m_parameters;
};

// Kind 1: only the settings link.
class RuleRowRHSPanel02 : public RuleRowRHSPanelT<RuleRowRHSPanel02> {
  // With no refill or refresh of its own, the page is complete once its controls are created and
  // registered.
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel02)
  std::vector<wxWindow*> LockableControls() const;
  wxHyperlinkCtrl* m_link;
};

// Kind 2: settings link, operator, number.
class RuleRowRHSPanel03 : public RuleRowRHSPanelT<RuleRowRHSPanel03> {
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel03)
  std::vector<wxWindow*> LockableControls() const;
  void RefillOperators();
  wxHyperlinkCtrl* m_link;
  wxChoice* m_operators;
  // A text control, so the number is held as a string that can be empty, and whoever reads it has
  // to convert it.
  wxTextCtrl* m_number;
};

// Kind 3: settings link, operator, number, then the time unit as a choice or
// as the fixed "milliseconds".
class RuleRowRHSPanel04 : public RuleRowRHSPanelT<RuleRowRHSPanel04> {
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel04)
  std::vector<wxWindow*> LockableControls() const;
  void RefillOperators();
  // Not one of the construction steps: the template does not call it, so the unit controls stay as
  // CreateControls leaves them until other code calls this.
  void ShowUnitsChoice(bool show);
  wxHyperlinkCtrl* m_link;
  wxChoice* m_operators;
  wxTextCtrl* m_number;
  wxChoice* m_unitsChoice;
  wxStaticText* m_unitsLabel;
};

// Kind 4: settings link, operator, number, " %".
class RuleRowRHSPanel05 : public RuleRowRHSPanelT<RuleRowRHSPanel05> {
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel05)
  std::vector<wxWindow*> LockableControls() const;
  void RefillOperators();
  wxHyperlinkCtrl* m_link;
  wxChoice* m_operators;
  wxTextCtrl* m_number;
  wxStaticText* m_percentLabel;
};

// Kind 5: string operator and text.
class RuleRowRHSPanel06 : public RuleRowRHSPanelT<RuleRowRHSPanel06> {
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel06)
  std::vector<wxWindow*> LockableControls() const;
  void RefillOperators();
  wxChoice* m_operators;
  wxTextCtrl* m_text;
};

// Kind 6: "is set to" or not, and a tag.
class RuleRowRHSPanel07 : public RuleRowRHSPanelT<RuleRowRHSPanel07> {
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel07)
  std::vector<wxWindow*> LockableControls() const;
  void RefillOperators();
  wxChoice* m_operators;
  wxChoice* m_tags;
};

// Kind 7: "is" or "is not", and a level.
class RuleRowRHSPanel08 : public RuleRowRHSPanelT<RuleRowRHSPanel08> {
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel08)
  std::vector<wxWindow*> LockableControls() const;
  void RefillOperators();
  wxChoice* m_operators;
  wxChoice* m_levels;
};

// Action pages with one parameter choice: kinds 8, 9, 10, 17, 18 and 36.
class RuleRowRHSPanel09 : public RuleRowRHSPanelT<RuleRowRHSPanel09> {
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel09)
  std::vector<wxWindow*> LockableControls() const;
  void RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl* book, Quorvel::QVExperiment* experiment);
  wxChoice* m_parameters;
};

// Has the same fields as RuleRowRHSPanel09 but is a separate type, so its controls and its refresh
// can differ while the construction sequence stays shared.
class RuleRowRHSPanel10 : public RuleRowRHSPanelT<RuleRowRHSPanel10> {
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel10)
  std::vector<wxWindow*> LockableControls() const;
  void RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl* book, Quorvel::QVExperiment* experiment);
  wxChoice* m_parameters;
};

class RuleRowRHSPanel11 : public RuleRowRHSPanelT<RuleRowRHSPanel11> {
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel11)
  std::vector<wxWindow*> LockableControls() const;
  void RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl* book, Quorvel::QVExperiment* experiment);
  wxChoice* m_parameters;
};

// Action pages with a parameter and a value: kinds 11 to 15.
#define RULE_ROW_RHS_PARAMETER_AND_VALUE_PANEL(Name)                                                             \
  class Name : public RuleRowRHSPanelT<Name> {                                                                    \
    RULE_ROW_RHS_PANEL_DECLARATIONS(Name)                                                                         \
    std::vector<wxWindow*> LockableControls() const;                                                              \
    void RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl* book, Quorvel::QVExperiment* experiment);      \
    wxChoice* m_parameters;                                                                                       \
    wxTextCtrl* m_value;                                                                                          \
  }

// Each use makes a complete class with its own Init, CreateControls, LockableControls and refresh
// to define. Adding a field to the macro adds it to all five pages, and each Init then has to
// cover it.
RULE_ROW_RHS_PARAMETER_AND_VALUE_PANEL(RuleRowRHSPanel12);
RULE_ROW_RHS_PARAMETER_AND_VALUE_PANEL(RuleRowRHSPanel13);
RULE_ROW_RHS_PARAMETER_AND_VALUE_PANEL(RuleRowRHSPanel14);
RULE_ROW_RHS_PARAMETER_AND_VALUE_PANEL(RuleRowRHSPanel15);
RULE_ROW_RHS_PARAMETER_AND_VALUE_PANEL(RuleRowRHSPanel16);

// The page number is not a fixed step from the kind. Kind 0 is RuleRowRHSPanel01, one ahead, but
// this label page comes in between, so kind 16 is RuleRowRHSPanel18, two ahead.
RULE_ROW_RHS_LABEL_PANEL(RuleRowRHSPanel17);

// Kind 16: a counter with both limits, and the range it draws from.
class RuleRowRHSPanel18 : public RuleRowRHSPanelT<RuleRowRHSPanel18> {
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel18)
  std::vector<wxWindow*> LockableControls() const;
  void RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl* book, Quorvel::QVExperiment* experiment);
  wxChoice* m_counters;
  // A sizer is not a window, so it cannot go into the lockable list or be found by window id as
  // the controls are. This pointer gives direct access to it.
  wxBoxSizer* m_rangeSizer;
  wxStaticText* m_minimum;
  wxStaticText* m_maximum;
  // Has no initialiser here, so its first value has to come from Init, before anything compares or
  // counts with it.
  std::int32_t m_boundedCounterCount;
};

// Expands to a page with one choice that is filled from the experiment. The macro leaves out the
// final semicolon, which each use supplies to end the class.
#define RULE_ROW_RHS_ONE_CHOICE_PANEL(Name)                                                                       \
  class Name : public RuleRowRHSPanelT<Name> {                                                                    \
    RULE_ROW_RHS_PANEL_DECLARATIONS(Name)                                                                         \
    std::vector<wxWindow*> LockableControls() const;                                                              \
    void RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl* book, Quorvel::QVExperiment* experiment);      \
    wxChoice* m_choice;                                                                                           \
  }

RULE_ROW_RHS_ONE_CHOICE_PANEL(RuleRowRHSPanel19);
RULE_ROW_RHS_ONE_CHOICE_PANEL(RuleRowRHSPanel20);

// Kind 19: a label only.
RULE_ROW_RHS_LABEL_PANEL(RuleRowRHSPanel21);

// Kinds 20 to 23: one element of the experiment.
RULE_ROW_RHS_ONE_CHOICE_PANEL(RuleRowRHSPanel22);
RULE_ROW_RHS_ONE_CHOICE_PANEL(RuleRowRHSPanel23);
// A label page amid the element pages: it has no choice and no refresh, so code that treats the
// neighbouring pages alike cannot expect m_choice here.
RULE_ROW_RHS_LABEL_PANEL(RuleRowRHSPanel24);
RULE_ROW_RHS_ONE_CHOICE_PANEL(RuleRowRHSPanel25);
RULE_ROW_RHS_ONE_CHOICE_PANEL(RuleRowRHSPanel26);

// Kinds 24, 26 and 27: a trial variable or tag set, and one of its levels or tags.
#define RULE_ROW_RHS_TWO_LINKED_CHOICES_PANEL(Name)                                                               \
  class Name : public RuleRowRHSPanelT<Name> {                                                                    \
    RULE_ROW_RHS_PANEL_DECLARATIONS(Name)                                                                         \
    std::vector<wxWindow*> LockableControls() const;                                                              \
    void RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl* book, Quorvel::QVExperiment* experiment);      \
    wxChoice* m_first;                                                                                            \
    wxChoice* m_second;                                                                                           \
  }

// The entries of m_second belong to the selection in m_first, so a refresh has to settle the first
// list before it fills the second.
RULE_ROW_RHS_TWO_LINKED_CHOICES_PANEL(RuleRowRHSPanel27);

// Kind 25: a colour.
class RuleRowRHSPanel28 : public RuleRowRHSPanelT<RuleRowRHSPanel28> {
  // Nothing on this page comes from the experiment, so the template's empty refill and refresh
  // both apply.
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel28)
  std::vector<wxWindow*> LockableControls() const;
  wxColourPickerCtrl* m_colour;
};

RULE_ROW_RHS_TWO_LINKED_CHOICES_PANEL(RuleRowRHSPanel29);
RULE_ROW_RHS_TWO_LINKED_CHOICES_PANEL(RuleRowRHSPanel30);

// Kind 28: one text that says why the left-hand choice cannot be used.
class RuleRowRHSPanel31 : public RuleRowRHSPanelT<RuleRowRHSPanel31> {
  // Declares no LockableControls, so the empty default is registered and the message text takes no
  // part in locking.
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel31)
  wxStaticText* m_message;
};

// This page and the five after it hold no fields of their own and use all three template defaults.
// They widen the gap between kind and page number: kind 29 is RuleRowRHSPanel38, nine ahead.
RULE_ROW_RHS_LABEL_PANEL(RuleRowRHSPanel32);
RULE_ROW_RHS_LABEL_PANEL(RuleRowRHSPanel33);
RULE_ROW_RHS_LABEL_PANEL(RuleRowRHSPanel34);
RULE_ROW_RHS_LABEL_PANEL(RuleRowRHSPanel35);
RULE_ROW_RHS_LABEL_PANEL(RuleRowRHSPanel36);
RULE_ROW_RHS_LABEL_PANEL(RuleRowRHSPanel37);

// Kind 29: "is" or "is not", and a response.
class RuleRowRHSPanel38 : public RuleRowRHSPanelT<RuleRowRHSPanel38> {
  // The one page with both a refill and a refresh. Construct runs the refill first, so the
  // operators are in place before the responses are loaded, and they are filled even when there is
  // no experiment.
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel38)
  std::vector<wxWindow*> LockableControls() const;
  void RefillOperators();
  void RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl* book, Quorvel::QVExperiment* experiment);
  wxChoice* m_operators;
  wxChoice* m_responses;
};

// Kind 30: a collection's function: settings link, operator, number, units.
class RuleRowRHSPanel39 : public RuleRowRHSPanelT<RuleRowRHSPanel39> {
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel39)
  std::vector<wxWindow*> LockableControls() const;
  void RefillOperators();
  wxHyperlinkCtrl* m_link;
  wxChoice* m_operators;
  wxTextCtrl* m_number;
  wxStaticText* m_unitsLabel;
};

// Kinds 31 to 35: a parameter and a second parameter as the operand.
#define RULE_ROW_RHS_TWO_PARAMETERS_PANEL(Name)                                                                   \
  class Name : public RuleRowRHSPanelT<Name> {                                                                    \
    RULE_ROW_RHS_PANEL_DECLARATIONS(Name)                                                                         \
    std::vector<wxWindow*> LockableControls() const;                                                              \
    void RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl* book, Quorvel::QVExperiment* experiment);      \
    wxChoice* m_parameters;                                                                                       \
    wxChoice* m_operand;                                                                                          \
  }

// Both values are picked from lists here, while RuleRowRHSPanel12 to RuleRowRHSPanel16 take the
// second one as typed text. Code that reads the operand therefore has to tell the two groups
// apart.
RULE_ROW_RHS_TWO_PARAMETERS_PANEL(RuleRowRHSPanel40);
RULE_ROW_RHS_TWO_PARAMETERS_PANEL(RuleRowRHSPanel41);
RULE_ROW_RHS_TWO_PARAMETERS_PANEL(RuleRowRHSPanel42);
RULE_ROW_RHS_TWO_PARAMETERS_PANEL(RuleRowRHSPanel43);
RULE_ROW_RHS_TWO_PARAMETERS_PANEL(RuleRowRHSPanel44);

// Kind 36: a timer.
class RuleRowRHSPanel45 : public RuleRowRHSPanelT<RuleRowRHSPanel45> {
  RULE_ROW_RHS_PANEL_DECLARATIONS(RuleRowRHSPanel45)
  std::vector<wxWindow*> LockableControls() const;
  void RefreshFromExperiment(RuleRowRHSChoiceBookWithHiddenCtrl* book, Quorvel::QVExperiment* experiment);
  wxChoice* m_timers;
  // With a null experiment the refresh does not run, so this text and the timer list both stay as
  // CreateControls set them.
  wxStaticText* m_zeroTimerHelp;
};
