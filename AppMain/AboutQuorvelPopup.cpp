/*
 * Builds the About box in code rather than from a resource. Create makes the native dialog, lets
 * CreateControls fill it, then fits the window to the sizer. CreateControls nests sizers with the
 * artwork on the left and a column of texts above the OK button on the right. Several labels start
 * empty or with placeholder text, and the caller sets them through the getters before or while the
 * dialog runs. Child windows belong to the dialog and go with it, so the members are plain
 * pointers that are never deleted here.
 */
#include "AppMain/AboutQuorvelPopup.h"

#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include <wx/button.h>
#include <wx/icon.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace Quorvel {

wxIMPLEMENT_DYNAMIC_CLASS(AboutQuorvelPopup, wxDialog);

wxBEGIN_EVENT_TABLE(AboutQuorvelPopup, wxDialog)
wxEND_EVENT_TABLE()

namespace {

// Shared by the product name and the edition label, so the two read as one heading.
const wxColour kHeadingColour(0, 33, 255);
const wxColour kVersionCheckColour(100, 100, 100);

// Asked for at call time, not held in a constant like the colours, because system fonts need a
// running GUI. The size is 1.8 times the default, cut to a whole number: 10 points give 18, and 11
// give 19.8 and so 19.
wxFont HeadingFont() {
  const wxFont base = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  return wxFont(static_cast<int>(base.GetPointSize() * 1.8), base.GetFamily(), base.GetStyle(), base.GetWeight(),
                base.GetUnderlined(), base.GetFaceName());
}

}  // namespace

// For two-step creation, as wxWidgets' dynamic class needs: there is no window, and the label
// pointers stay null, until Create is called.
AboutQuorvelPopup::AboutQuorvelPopup() = default;

AboutQuorvelPopup::AboutQuorvelPopup(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style) {
  Create(parent, id, caption, pos, size, style);
}

// On failure it returns before any control is made, so the label getters still give null.
// SetSizeHints comes last because it measures the finished contents; it also resizes the window to
// them, so the size passed in does not survive.
bool AboutQuorvelPopup::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style) {
  if (!wxDialog::Create(parent, id, caption, pos, size, style, wxDialogNameStr)) return false;
  CreateControls();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  return true;
}

void AboutQuorvelPopup::CreateControls() {
  SetBackgroundColour(wxColour(255, 255, 255));
  // SetSizer hands this sizer to the dialog, and each Add of an inner sizer hands that one to its
  // parent, so none is deleted by hand.
  auto* dialogSizer = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(dialogSizer);

  // The control keeps this fixed size whatever the bitmap measures, so the layout does not depend
  // on the picture.
  auto* artwork = new wxStaticBitmap(this, ID_ARTWORK_EDITION_AND_NOTICE, GetBitmapResource("qv4_about.gif"),
                                     wxDefaultPosition, wxSize(313, 384), 0);
  dialogSizer->Add(artwork, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);

  auto* rightColumn = new wxBoxSizer(wxVERTICAL);
  dialogSizer->Add(rightColumn, 1, wxGROW | wxALL, 10);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  rightColumn->Add(texts, 1, wxGROW | wxALL, 5);

  auto* heading = new wxBoxSizer(wxHORIZONTAL);
  texts->Add(heading, 0, wxLEFT | wxRIGHT, 7);
  auto* productName = new wxStaticText(this, ID_PRODUCT_NAME, _("Quorvel"));
  productName->SetForegroundColour(kHeadingColour);
  productName->SetFont(HeadingFont());
  heading->Add(productName, 0, wxALL, 3);
  m_editionLabel = new wxStaticText(this, ID_ARTWORK_EDITION_AND_NOTICE, _("6"));
  m_editionLabel->SetForegroundColour(kHeadingColour);
  m_editionLabel->SetFont(HeadingFont());
  heading->Add(m_editionLabel, 0, wxTOP | wxBOTTOM, 3);

  texts->Add(new wxStaticText(this, ID_TAGLINE, _("Stimulus Presentation Software")), 0,
             wxLEFT | wxRIGHT | wxBOTTOM, 10);
  texts->Add(new wxStaticText(this, ID_CREDITS,
                              _("Made by Halvorn with wxWidgets, Qt, Boost, libcurl and OpenSSL.")),
             0, wxGROW | wxALL, 10);
  m_versionLabel = new wxStaticText(this, ID_VERSION_LABEL, _("(looking up detailed version...)"));
  texts->Add(m_versionLabel, 0, wxGROW | wxALL, 10);
  // Empty until the version check reports. The text arrives while the box is open, so whoever sets
  // it must lay the dialog out again.
  m_versionCheckLabel = new wxStaticText(this, ID_VERSION_CHECK_LABEL, wxEmptyString);
  m_versionCheckLabel->SetForegroundColour(kVersionCheckColour);
  texts->Add(m_versionCheckLabel, 0, wxGROW | wxALL, 10);
  m_bottomNotice = new wxStaticText(this, ID_ARTWORK_EDITION_AND_NOTICE, wxEmptyString);
  // Proportion 1 gives the notice the spare height of the column, which keeps the other texts
  // together at the top.
  texts->Add(m_bottomNotice, 1, wxGROW | wxALL, 10);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  rightColumn->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  // wxID_OK is handled by wxDialog itself, which ends the modal loop; that is why the event table
  // can stay empty.
  auto* ok = new wxButton(this, wxID_OK, _("OK"));
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 10);

  // Only the product name shows in the heading.
  m_editionLabel->SetLabel(wxEmptyString);
}

wxBitmap AboutQuorvelPopup::GetBitmapResource(const wxString& name) { return LookupBuiltInArtworkByFileName(name); }

// Ignores the name and gives an empty icon; callers must expect IsOk() to be false.
wxIcon AboutQuorvelPopup::GetIconResource(const wxString&) { return wxNullIcon; }

}  // namespace Quorvel
