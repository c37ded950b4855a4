#pragma once
// The question-and-warning dialog: an icon, a bold message, a detail text and
// up to four buttons with free labels. The answer is the position of the
// pressed button (0 to 3), or wxID_CANCEL when the alert is closed with
// Escape or by the window manager; it arrives as the return code of the
// wxEVT_WINDOW_MODAL_DIALOG_CLOSED that the parent receives under the alert's id.
#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

class wxAlert : public wxDialog {
 public:
  static constexpr int kMaximumButtons = 4;

  wxAlert();
  // An empty label stands for a flexible gap in the button row.
  wxAlert(wxWindow* parent, const wxString& message, const wxString& detail, const wxString& title,
          int defaultButton, const wxArrayString& labels, int id, const wxBitmap& icon,
          const wxPoint& pos = wxDefaultPosition);
  ~wxAlert() override;

 private:
  void CreateControls();
  void CloseWithCode(int code);
  void OnButton(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnClose(wxCloseEvent& event);

  wxStaticText* m_messageText = nullptr;
  wxStaticBitmap* m_iconBitmap = nullptr;
  wxStaticText* m_detailText = nullptr;
  wxString m_message;
  wxString m_detail;
  wxString m_title;
  int m_defaultButton = 0;
  wxArrayString m_labels;
  wxBitmap m_icon;
  int m_buttonCount = 0;

  wxDECLARE_DYNAMIC_CLASS(wxAlert);
  wxDECLARE_EVENT_TABLE();
};

// Each shows the alert window-modally over the parent and returns 5101
// (wxID_CANCEL) at once; the answer comes through the closed event.
int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxArrayString& labels,
                         const wxString& artId);
int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& artId);
int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& artId);
int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& label3, const wxString& artId);
int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& label3, const wxString& label4, const wxString& artId);
int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& label3, const wxString& label4, const wxString& label5,
                         const wxString& artId);
int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& label3, const wxString& label4, const wxString& label5,
                         const wxString& label6, const wxString& artId);
int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& label3, const wxString& label4, const wxString& label5,
                         const wxString& label6, const wxString& label7, const wxString& artId);
int ShowWindowModalAlert(wxWindow* parent, int id, const wxString& message, const wxString& detail,
                         const wxString& title, int defaultButton, const wxString& label1, const wxString& label2,
                         const wxString& label3, const wxString& label4, const wxString& label5,
                         const wxString& label6, const wxString& label7, const wxString& label8,
                         const wxString& artId);
