#pragma once
// Names one colour and picks it: a level of a colour trial variable. It edits
// no element; the caller exchanges the name text and the colour with it.
#include <wx/dialog.h>
#include <wx/list.h>

class wxColourPickerCtrl;
class wxTextCtrl;

namespace Quorvel {

class QVEditColorValueDlg : public wxDialog {
 public:
  enum { ID_NAME_LABEL = 10000, ID_NAME = 10001, ID_COLOUR = 10002, ID_COLOUR_LABEL = 5105 };

  QVEditColorValueDlg();
  // The OK button refuses the taken names (exact comparison).
  QVEditColorValueDlg(wxWindow* parent, const wxStringList& takenNames, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);
  void CreateControls();
  // The caller's name arrives selected, ready to be typed over.
  bool TransferDataToWindow() override;

  wxColour GetColour() const;
  void SetColour(const wxColour& colour);

  // Carried into the name field when the dialog is initialised, and back on OK.
  wxString m_nameText;

 private:
  void OnUpdateUIOk(wxUpdateUIEvent& event);

  wxTextCtrl* m_name = nullptr;
  wxColourPickerCtrl* m_colourPicker = nullptr;
  wxStringList m_takenNames;

  wxDECLARE_DYNAMIC_CLASS(QVEditColorValueDlg);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
