/*
 * Declares a dialog made either in one step, by the constructor that takes a parent, or in two, by
 * the default constructor and then Create. Until Create has succeeded the control pointers are
 * null and the setters must not be called.
 */
#pragma once
// Shows the change log of the latest version, with a way to the download page.
#include <wx/dialog.h>
#include <wx/intl.h>

class wxButton;
class wxFlexGridSizer;
class wxStaticText;
class wxTextCtrl;

namespace Quorvel {

class VersionCheckChangeLogWindow : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(VersionCheckChangeLogWindow);
  wxDECLARE_EVENT_TABLE();

 public:
  // The OK button has no id here because it uses the stock wxID_CANCEL.
  enum {
    ID_CHANGELOG_TEXT = 10028,
    ID_CHANGELOG_HEADER = 10030,
    ID_DOWNLOAD_PAGE_BUTTON = 10031,
  };

  // wxWidgets needs this constructor to make the dialog from its class name.
  VersionCheckChangeLogWindow();
  // websiteUrl: the maker's web site, whose download page the button opens.
  VersionCheckChangeLogWindow(wxWindow* parent, const wxString& websiteUrl, wxWindowID id = wxID_ANY,
                              const wxString& caption = _("Quorvel Update"),
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  // False means that the native window was not made and there are no controls.
  bool Create(wxWindow* parent, const wxString& websiteUrl, wxWindowID id = wxID_ANY,
              const wxString& caption = _("Quorvel Update"), const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

  void SetChangeLogText(const wxString& text);
  void SetVersionInHeader(const wxString& version);
  // The page the download button opens.
  wxString GetDownloadPageUrl() const;

  static wxBitmap GetBitmapResource(const wxString& name);
  static wxIcon GetIconResource(const wxString& name);
  static bool ShowToolTips() { return true; }

 private:
  void CreateControls();
  void OnOkClick(wxCommandEvent& event);
  void OnDownloadPageClick(wxCommandEvent& event);

  wxString m_websiteUrl;
  // The dialog owns its sizers and child windows and deletes them itself; these pointers only
  // refer to them.
  wxFlexGridSizer* m_mainSizer = nullptr;
  wxStaticText* m_header = nullptr;
  wxTextCtrl* m_changeLogText = nullptr;
  wxFlexGridSizer* m_buttonRow = nullptr;
  wxButton* m_downloadButton = nullptr;
  wxButton* m_okButton = nullptr;
};

}  // namespace Quorvel
