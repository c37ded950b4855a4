/*
 * Lays out a dialog with a heading, a read-only text box and two buttons, and handles their
 * clicks. Create makes the native window first, then the controls inside it, then fits and centres
 * the result. The two setters replace the placeholder texts through control pointers that
 * CreateControls fills, so they need a successful Create before them.
 */
#include "AppMain/VersionCheckChangeLogWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace Quorvel {

wxIMPLEMENT_DYNAMIC_CLASS(VersionCheckChangeLogWindow, wxDialog);

// The button labelled OK carries wxID_CANCEL, so Escape and the close box, which wxDialog turns
// into a click on that id, also end in OnOkClick.
wxBEGIN_EVENT_TABLE(VersionCheckChangeLogWindow, wxDialog)
  EVT_BUTTON(wxID_CANCEL, VersionCheckChangeLogWindow::OnOkClick)
  EVT_BUTTON(VersionCheckChangeLogWindow::ID_DOWNLOAD_PAGE_BUTTON, VersionCheckChangeLogWindow::OnDownloadPageClick)
wxEND_EVENT_TABLE()

VersionCheckChangeLogWindow::VersionCheckChangeLogWindow() = default;

VersionCheckChangeLogWindow::VersionCheckChangeLogWindow(wxWindow* parent, const wxString& websiteUrl,
                                                         wxWindowID id, const wxString& caption, const wxPoint& pos,
                                                         const wxSize& size, long style) {
  Create(parent, websiteUrl, id, caption, pos, size, style);
}

bool VersionCheckChangeLogWindow::Create(wxWindow* parent, const wxString& websiteUrl, wxWindowID id,
                                         const wxString& caption, const wxPoint& pos, const wxSize& size,
                                         long style) {
  m_websiteUrl = websiteUrl;
  // Keeps the buttons' command events from travelling on to the parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, id, caption, pos, size, style, wxDialogNameStr)) return false;
  CreateControls();
  // Fits the dialog to its controls and makes that its minimum size, so the size passed in gives
  // way. Centring follows because it needs the final size.
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

void VersionCheckChangeLogWindow::CreateControls() {
  m_mainSizer = new wxFlexGridSizer(3, 1, 0, 0);
  SetSizer(m_mainSizer);

  m_header = new wxStaticText(this, ID_CHANGELOG_HEADER, _("Changes in Quorvel"), wxDefaultPosition,
                              wxDefaultSize, 0, "Changelog Header");
  m_mainSizer->Add(m_header, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);

  m_changeLogText = new wxTextCtrl(this, ID_CHANGELOG_TEXT, _("Changes to Quorvel in the latest release."),
                                   wxDefaultPosition, wxSize(425, 450), wxTE_MULTILINE | wxTE_READONLY,
                                   wxDefaultValidator, "Changelog Text");
  m_mainSizer->Add(m_changeLogText, 0, wxGROW | wxALL, 5);

  m_buttonRow = new wxFlexGridSizer(1, 3, 0, 0);
  m_mainSizer->Add(m_buttonRow, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL, 5);

  m_downloadButton = new wxButton(this, ID_DOWNLOAD_PAGE_BUTTON, _("Go to download page"), wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "Download Page Button");
  m_buttonRow->Add(m_downloadButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_buttonRow->Add(5, 5, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_okButton = new wxButton(this, wxID_CANCEL, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "ok button");
  m_okButton->SetDefault();
  m_buttonRow->Add(m_okButton, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, 5);

  // Indices count from zero. Column 1 is the spacer, which takes the spare width and pushes OK to
  // the right; row 1 is the text box, which takes the spare height between heading and buttons.
  m_buttonRow->AddGrowableCol(1);
  m_mainSizer->AddGrowableRow(1);
  m_mainSizer->AddGrowableCol(0);

  m_downloadButton->SetFocus();
}

// ChangeValue, unlike SetValue, sends no text event.
void VersionCheckChangeLogWindow::SetChangeLogText(const wxString& text) { m_changeLogText->ChangeValue(text); }

void VersionCheckChangeLogWindow::SetVersionInHeader(const wxString& version) {
  // A translation of this format must keep its single %s.
  m_header->SetLabel(wxString::Format(_("Changes in Quorvel %s"), version));
}

// The site address should come without a final slash, as the path added here begins with one.
wxString VersionCheckChangeLogWindow::GetDownloadPageUrl() const { return m_websiteUrl + "/quorvel/download.htm"; }

wxBitmap VersionCheckChangeLogWindow::GetBitmapResource(const wxString&) { return wxNullBitmap; }

wxIcon VersionCheckChangeLogWindow::GetIconResource(const wxString&) { return wxNullIcon; }

// EndModal needs a dialog shown with ShowModal, which then returns 0 rather than wxID_CANCEL.
void VersionCheckChangeLogWindow::OnOkClick(wxCommandEvent&) { EndModal(0); }

// Leaves the dialog open.
void VersionCheckChangeLogWindow::OnDownloadPageClick(wxCommandEvent&) { wxLaunchDefaultBrowser(GetDownloadPageUrl()); }

}  // namespace Quorvel
