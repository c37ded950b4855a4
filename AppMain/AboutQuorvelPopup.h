/*
 * Declares a dialog whose fixed parts are built once by Create, while its changing texts are
 * reached through three label getters. Either the long constructor or the default one followed by
 * Create makes the window.
 */
#pragma once
// The product's About box: artwork, name, tagline, credits, the build's
// version and the result of a fresh version check.
#include <wx/dialog.h>
#include <wx/intl.h>

class wxStaticText;

namespace Quorvel {

class AboutQuorvelPopup : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(AboutQuorvelPopup);
  wxDECLARE_EVENT_TABLE();

 public:
  // The artwork, the edition label and the bottom notice share one id, so a search by id cannot
  // tell them apart; use the getters.
  enum {
    ID_VERSION_LABEL = 10000,
    ID_VERSION_CHECK_LABEL = 10001,
    ID_CREDITS = 10002,
    ID_TAGLINE = 10004,
    ID_PRODUCT_NAME = 10005,
    ID_ARTWORK_EDITION_AND_NOTICE = 10009,
  };

  AboutQuorvelPopup();
  AboutQuorvelPopup(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("About Quorvel"),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxSIMPLE_BORDER | wxTAB_TRAVERSAL);
  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("About Quorvel"),
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxSIMPLE_BORDER | wxTAB_TRAVERSAL);

  // Null until Create has succeeded. The label belongs to the dialog, so a pointer kept by the
  // caller must be dropped before the dialog is destroyed.
  wxStaticText* GetVersionLabel() const { return m_versionLabel; }
  wxStaticText* GetVersionCheckLabel() const { return m_versionCheckLabel; }
  wxStaticText* GetBottomNotice() const { return m_bottomNotice; }

  // Pictures by legacy file name, from the built-in artwork.
  static wxBitmap GetBitmapResource(const wxString& name);
  static wxIcon GetIconResource(const wxString& name);
  static bool ShowToolTips() { return true; }

 private:
  // Call once per window: a second call would add a second set of controls.
  void CreateControls();

  wxStaticText* m_editionLabel = nullptr;
  wxStaticText* m_versionLabel = nullptr;
  wxStaticText* m_versionCheckLabel = nullptr;
  wxStaticText* m_bottomNotice = nullptr;
};

}  // namespace Quorvel
