#pragma once
// The sheet in which a rule gets its name or a new one. Its user prepares it
// before every showing and reads the name back inside the completion, which
// OK runs while the sheet is still shown; the sheet neither checks nor stores
// names.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <boost/function.hpp>

class SheetDialogObjectNameOrRename : public wxDialog {
 public:
  using Completion = boost::function<void()>;

  static constexpr int ID_NAME_LABEL = 10184;

  SheetDialogObjectNameOrRename() { Init(); }
  SheetDialogObjectNameOrRename(wxWindow* parent, wxWindowID id, const wxString& title,
                                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                             wxTAB_TRAVERSAL);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);

  // The name is shown and kept trimmed; the completion replaces the last one.
  void ReinitializeWithData(const wxString& name, const wxString& description, Completion completion);
  // Focuses the name with all of its text selected, then shows the sheet.
  void ShowWindowModal() override;

  wxString GetTrimmedName() const;
  // Against the prepared name, case-sensitive.
  bool NameHasChanged() const;

  wxTextCtrl* GetNameField() const { return m_nameField; }
  wxStaticText* GetDescriptionLabel() const { return m_descriptionLabel; }

 private:
  void Init();
  void CreateControls();
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnUpdateOK(wxUpdateUIEvent& event);

  wxStaticText* m_nameLabel;
  wxTextCtrl* m_nameField;
  wxBoxSizer* m_descriptionRow;
  wxStaticText* m_descriptionLabel;
  wxButton* m_cancelButton;
  wxButton* m_okButton;
  wxString m_preparedName;
  Completion m_completion;

  wxDECLARE_DYNAMIC_CLASS(SheetDialogObjectNameOrRename);
  wxDECLARE_EVENT_TABLE();
};
