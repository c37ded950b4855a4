#pragma once
// The pages of the trial-variable editor's "Level Selection" tab, one per
// level-selection order: each shows the options of its order and moves them
// between its controls and a variable.
#include <wx/panel.h>

class wxCheckBox;
class wxChoice;
class wxRadioButton;

namespace Halvorn {
namespace Var {
class Variable;
}
}  // namespace Halvorn

namespace Quorvel {

class TLSPBase : public wxPanel {
 public:
  // Reads the scope and the flag; never the order.
  virtual void LoadFromVariable(Halvorn::Var::Variable* variable) = 0;
  // Writes the panel's own order code first, then its settings.
  virtual void SaveToVariable(Halvorn::Var::Variable* variable) = 0;
};

class TLSPSequential : public TLSPBase {
 public:
  enum { ID_NOTE = 10008, ID_SCOPE = 10011, ID_FLAG = 10175 };

  TLSPSequential() { Init(); }
  TLSPSequential(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
  void CreateControls();

  void LoadFromVariable(Halvorn::Var::Variable* variable) override;
  void SaveToVariable(Halvorn::Var::Variable* variable) override;

 private:
  void Init();

  wxChoice* m_scope;
  wxCheckBox* m_restart;

  wxDECLARE_DYNAMIC_CLASS(TLSPSequential);
  wxDECLARE_EVENT_TABLE();
};

class TLSPRandNoRepl : public TLSPBase {
 public:
  enum { ID_NOTE = 10010, ID_SCOPE = 10011, ID_FEEDBACK_REPEAT = 10176, ID_FLAG = 10175 };

  TLSPRandNoRepl() { Init(); }
  TLSPRandNoRepl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
  void CreateControls();

  void LoadFromVariable(Halvorn::Var::Variable* variable) override;
  void SaveToVariable(Halvorn::Var::Variable* variable) override;

  // The feedback-repeat choice applies to "Each trial" only.
  void OnScopeChoice(wxCommandEvent& event);

 private:
  void Init();
  void EnableFeedbackRepeatForScopeShown();

  wxChoice* m_scope;
  wxChoice* m_feedbackRepeat;
  wxCheckBox* m_randomizeAgain;

  wxDECLARE_DYNAMIC_CLASS(TLSPRandNoRepl);
  wxDECLARE_EVENT_TABLE();
};

// The two radio buttons shared by random with replacement and manual:
// "For each experiment run" and "Once per group of participants".
class TLSPPerRunOrPerGroup {
 protected:
  void LoadScope(int scope);
  int ScopeToSave() const;

  wxRadioButton* m_perRun = nullptr;
  wxRadioButton* m_perGroup = nullptr;
};

class TLSPRandWithRepl : public TLSPBase, private TLSPPerRunOrPerGroup {
 public:
  enum { ID_NOTE = 10014, ID_GROUP_NOTE = 10005 };

  TLSPRandWithRepl() { Init(); }
  TLSPRandWithRepl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
  void CreateControls();

  void LoadFromVariable(Halvorn::Var::Variable* variable) override;
  // The flag belongs to the other orders and is left as it is.
  void SaveToVariable(Halvorn::Var::Variable* variable) override;

 private:
  void Init();

  wxDECLARE_DYNAMIC_CLASS(TLSPRandWithRepl);
  wxDECLARE_EVENT_TABLE();
};

class TLSPManual : public TLSPBase, private TLSPPerRunOrPerGroup {
 public:
  enum {
    ID_NOTE = 10002,
    ID_PER_RUN = 10056,
    ID_PER_GROUP = 10059,
    ID_GROUP_NOTE = 10060,
    ID_WRAPAROUND = 10161,
    ID_WRAP_NOTE = 10007,
    ID_WRAP_BACK_NOTE = 10006
  };

  TLSPManual() { Init(); }
  TLSPManual(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
  void CreateControls();

  void LoadFromVariable(Halvorn::Var::Variable* variable) override;
  void SaveToVariable(Halvorn::Var::Variable* variable) override;

 private:
  void Init();

  wxCheckBox* m_wraparound;

  wxDECLARE_DYNAMIC_CLASS(TLSPManual);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
