#pragma once
// The edit pages of the parameters dialog, one per kind of parameter, and the
// page shown when none is selected. Each page edits its own copy of one
// parameter record; the dialog moves records between it and the experiment.
#include "PerExperimentParameterCollection.h"

#include <wx/panel.h>

class wxCheckBox;
class wxTextCtrl;

namespace Quorvel {

class ParamEditPanelBase : public wxPanel {
 public:
  virtual void SetOrderForm(OrderFormForParameterCreation record);
  virtual void TransferOrderFormToGui() = 0;
  virtual wxString GetStoredParamName();
  virtual wxString GetNameFieldText();
  virtual void SetStoredParamName(wxString name);
  // Writes the controls into the page's record as far as they pass the
  // page's checks; `ok` tells whether they all did.
  virtual OrderFormForParameterCreation CommitGuiStateToOrderForm(bool& ok) = 0;

  // Trims the name field's trailing white space (writing the result back)
  // and reports an empty or built-in name. True when the name may be used.
  bool TrimAndCheckIfParamNameIsReserved();
  void AttachNameControl(wxTextCtrl* nameField);
  void SelectAllOfNameField();

  // The second step of every page's creation: the window, the page's own
  // controls, then the size they need.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

 protected:
  virtual void CreateControls() = 0;

  // The name, save box and description, which every parameter's page has.
  void TransferSharedFieldsToGui(wxCheckBox* save, wxTextCtrl* description);
  // Stores the name only when it passes the name check, the save box and the
  // description in any case; the name check's result.
  bool CommitSharedFields(wxCheckBox* save, wxTextCtrl* description);

  OrderFormForParameterCreation m_record;
  wxTextCtrl* m_nameField = nullptr;
};

class NoParamInfoPanel : public ParamEditPanelBase {
 public:
  NoParamInfoPanel() = default;
  NoParamInfoPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  void TransferOrderFormToGui() override {}
  OrderFormForParameterCreation CommitGuiStateToOrderForm(bool& ok) override;

 private:
  void CreateControls() override;

  wxDECLARE_DYNAMIC_CLASS(NoParamInfoPanel);
  wxDECLARE_EVENT_TABLE();
};

class TextParamEditPanel : public ParamEditPanelBase {
 public:
  enum { ID_INNER = 10098, ID_NAME = 10107, ID_INITIAL_TEXT = 10108, ID_SAVE = 10115, ID_DESCRIPTION = 10117 };

  TextParamEditPanel() { Init(); }
  TextParamEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  void TransferOrderFormToGui() override;
  OrderFormForParameterCreation CommitGuiStateToOrderForm(bool& ok) override;

 private:
  void Init() { m_initialText = nullptr; m_save = nullptr; m_description = nullptr; }
  void CreateControls() override;

  wxTextCtrl* m_initialText;
  wxCheckBox* m_save;
  wxTextCtrl* m_description;

  wxDECLARE_DYNAMIC_CLASS(TextParamEditPanel);
  wxDECLARE_EVENT_TABLE();
};

class CounterParamEditPanel : public ParamEditPanelBase {
 public:
  enum {
    ID_INNER = 10016,
    ID_NAME = 10017,
    ID_INITIAL_VALUE = 10018,
    ID_HAS_MINIMUM = 10019,
    ID_MINIMUM = 10020,
    ID_HAS_MAXIMUM = 10022,
    ID_MAXIMUM = 10024,
    ID_SAVE = 10025,
    ID_DESCRIPTION = 10066
  };

  CounterParamEditPanel() { Init(); }
  CounterParamEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  void TransferOrderFormToGui() override;
  OrderFormForParameterCreation CommitGuiStateToOrderForm(bool& ok) override;

 private:
  void Init() {
    m_initialValue = m_minimum = m_maximum = m_description = nullptr;
    m_hasMinimum = m_hasMaximum = m_save = nullptr;
  }
  void CreateControls() override;

  wxTextCtrl* m_initialValue;
  wxCheckBox* m_hasMinimum;
  wxTextCtrl* m_minimum;
  wxCheckBox* m_hasMaximum;
  wxTextCtrl* m_maximum;
  wxCheckBox* m_save;
  wxTextCtrl* m_description;

  wxDECLARE_DYNAMIC_CLASS(CounterParamEditPanel);
  wxDECLARE_EVENT_TABLE();
};

class ResponseParamEditPanel : public ParamEditPanelBase {
 public:
  enum { ID_INNER = 10183, ID_NAME = 10184, ID_SAVE = 10185, ID_DESCRIPTION = 10186 };

  ResponseParamEditPanel() { Init(); }
  ResponseParamEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  void TransferOrderFormToGui() override;
  OrderFormForParameterCreation CommitGuiStateToOrderForm(bool& ok) override;

 private:
  void Init() { m_save = nullptr; m_description = nullptr; }
  void CreateControls() override;

  wxCheckBox* m_save;
  wxTextCtrl* m_description;

  wxDECLARE_DYNAMIC_CLASS(ResponseParamEditPanel);
  wxDECLARE_EVENT_TABLE();
};

class TimerParamEditPanel : public ParamEditPanelBase {
 public:
  enum { ID_NAME = 10182 };

  TimerParamEditPanel() { Init(); }
  TimerParamEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  void TransferOrderFormToGui() override;
  OrderFormForParameterCreation CommitGuiStateToOrderForm(bool& ok) override;

 private:
  void Init() { m_save = nullptr; m_description = nullptr; }
  void CreateControls() override;

  wxCheckBox* m_save;
  wxTextCtrl* m_description;

  wxDECLARE_DYNAMIC_CLASS(TimerParamEditPanel);
  wxDECLARE_EVENT_TABLE();
};

class CollOfTrialsEditPanel : public ParamEditPanelBase {
 public:
  enum { ID_INNER = 10187, ID_NAME = 10177, ID_LIMIT = 10178, ID_SIZE = 10179, ID_SAVE = 10180, ID_DESCRIPTION = 10181 };

  CollOfTrialsEditPanel() { Init(); }
  CollOfTrialsEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

  void TransferOrderFormToGui() override;
  OrderFormForParameterCreation CommitGuiStateToOrderForm(bool& ok) override;

 private:
  void Init() { m_limit = nullptr; m_size = nullptr; m_save = nullptr; m_description = nullptr; }
  void CreateControls() override;

  wxCheckBox* m_limit;
  wxTextCtrl* m_size;
  wxCheckBox* m_save;
  wxTextCtrl* m_description;

  wxDECLARE_DYNAMIC_CLASS(CollOfTrialsEditPanel);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
