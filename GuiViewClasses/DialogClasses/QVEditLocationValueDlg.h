#pragma once
// Names one screen location and gives its position in pixels from the centre
// of the screen: a level of a location trial variable. It edits no element;
// the caller exchanges the three texts with it and parses them itself.
#include <wx/dialog.h>
#include <wx/list.h>

class wxTextCtrl;

namespace Quorvel {

class QVEditLocationValueDlg : public wxDialog {
 public:
  enum {
    ID_NAME_LABEL = 10135,
    ID_NAME = 10136,
    ID_X_LABEL = 10137,
    ID_X = 10138,
    ID_X_UNIT = 10139,
    ID_Y_LABEL = 10140,
    ID_Y = 10141,
    ID_Y_UNIT = 10142,
    ID_ORIGIN_NOTE = 10143
  };

  QVEditLocationValueDlg();
  // The OK button refuses the taken names (exact comparison) and coordinates
  // that are not whole signed 32-bit numbers.
  QVEditLocationValueDlg(wxWindow* parent, const wxStringList& takenNames, wxWindowID id, const wxString& title,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);
  void CreateControls();
  // The caller's name arrives selected, ready to be typed over.
  bool TransferDataToWindow() override;

  // Carried into the fields when the dialog is initialised, and back on OK.
  wxString m_xText;
  wxString m_yText;
  wxString m_nameText;

 private:
  void OnUpdateUIOk(wxUpdateUIEvent& event);

  wxTextCtrl* m_name = nullptr;
  wxTextCtrl* m_x = nullptr;
  wxTextCtrl* m_y = nullptr;
  wxStringList m_takenNames;

  wxDECLARE_DYNAMIC_CLASS(QVEditLocationValueDlg);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
