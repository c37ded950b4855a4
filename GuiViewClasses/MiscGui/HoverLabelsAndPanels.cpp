/*
 * Makes one row of icon, title and detail text act as a single link. The child windows receive the
 * mouse events in their own area, so each keeps its own hover flag and hands clicks to the row it
 * found as its parent at construction. The row does not change its look in those handlers: on idle
 * it combines the children's flags with its own and swaps icon and title colour if the result
 * changed. A click leaves the row as a queued button event.
 */
#include "GuiViewClasses/MiscGui/HoverLabelsAndPanels.h"

#include "UserInterface/CustomizedButtonControls/LookupBuiltInArtworkByFileName.h"

#include <wx/settings.h>

namespace {

// Both icons share this size, so swapping one for the other does not move the texts beside them.
const wxSize kIconSize(28, 28);

// Gives null when the parent is not a row. The child then still tracks its hover flag, but
// ClickRow drops its clicks.
PanelWithHoverActions* OwningRow(wxWindow* parent) { return wxDynamicCast(parent, PanelWithHoverActions); }

// The release of the left button counts, not the press. The second press of a double click arrives
// as a separate event type and counts as well.
bool IsClick(const wxMouseEvent& event) { return event.LeftUp() || event.LeftDClick(); }

void ClickRow(PanelWithHoverActions* row, const wxMouseEvent& event) {
  if (row && IsClick(event)) row->FireClick();
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(LabelOne, wxStaticText);
wxBEGIN_EVENT_TABLE(LabelOne, wxStaticText)
  EVT_MOUSE_EVENTS(LabelOne::OnMouse)
wxEND_EVENT_TABLE()

LabelOne::LabelOne(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                   long style)
    : wxStaticText(parent, id, label, pos, size, style, wxStaticTextNameStr), m_row(OwningRow(parent)) {}

void LabelOne::SetHighlight(bool highlight) {
  SetForegroundColour(highlight ? wxColour(0, 0, 255) : wxColour(0, 0, 0));
  Refresh();
}

// Any mouse event other than a leave proves that the pointer is inside, so there is no need to
// wait for an enter event. Skipping the event leaves the native control its own handling.
void LabelOne::OnMouse(wxMouseEvent& event) {
  event.Skip();
  m_hovered = !event.Leaving();
  ClickRow(m_row, event);
}

wxIMPLEMENT_DYNAMIC_CLASS(LabelTwo, wxStaticText);
wxBEGIN_EVENT_TABLE(LabelTwo, wxStaticText)
  EVT_MOUSE_EVENTS(LabelTwo::OnMouse)
wxEND_EVENT_TABLE()

LabelTwo::LabelTwo(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                   long style)
    : wxStaticText(parent, id, label, pos, size, style, wxStaticTextNameStr), m_row(OwningRow(parent)) {
  ApplySecondaryLook();
}

// Starts from the system GUI font and not from the label's current one, so repeated calls do not
// shrink the text further. The constructor and CreateControls both call it.
void LabelTwo::ApplySecondaryLook() {
  SetForegroundColour(wxColour(80, 80, 80));
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // The cast cuts off the fraction: 10 points give 9.5 and so 9, and 13 points give 12.35 and so
  // 12.
  SetFont(wxFont(static_cast<int>(gui.GetPointSize() * 0.95), gui.GetFamily(), gui.GetStyle(), gui.GetWeight(),
                 gui.GetUnderlined(), gui.GetFaceName()));
}

void LabelTwo::OnMouse(wxMouseEvent& event) {
  event.Skip();
  m_hovered = !event.Leaving();
  ClickRow(m_row, event);
}

wxIMPLEMENT_DYNAMIC_CLASS(StaticBitmapWithHoverNotification, wxStaticBitmap);
wxBEGIN_EVENT_TABLE(StaticBitmapWithHoverNotification, wxStaticBitmap)
  EVT_MOUSE_EVENTS(StaticBitmapWithHoverNotification::OnMouse)
wxEND_EVENT_TABLE()

StaticBitmapWithHoverNotification::StaticBitmapWithHoverNotification(wxWindow* parent, wxWindowID id,
                                                                     const wxBitmap& bitmap, const wxPoint& pos,
                                                                     const wxSize& size, long style)
    : wxStaticBitmap(parent, id, bitmap, pos, size, style, wxStaticBitmapNameStr), m_row(OwningRow(parent)) {}

void StaticBitmapWithHoverNotification::OnMouse(wxMouseEvent& event) {
  event.Skip();
  // An icon that UpdateHoverState has just hidden may still have a mouse event on its way. Testing
  // the visibility keeps that event from setting the flag again, which would hold the row in its
  // hover look.
  m_hovered = IsShownOnScreen() && !event.Leaving();
  ClickRow(m_row, event);
}

// The class information registered here is what wxDynamicCast checks in OwningRow. The default
// constructor that it needs creates no children, so SetTexts, SetIconKind and UpdateHoverState may
// be called only on a row made with the full constructor.
wxIMPLEMENT_DYNAMIC_CLASS(PanelWithHoverActions, wxPanel);
wxBEGIN_EVENT_TABLE(PanelWithHoverActions, wxPanel)
  EVT_IDLE(PanelWithHoverActions::OnIdle)
  EVT_MOUSE_EVENTS(PanelWithHoverActions::OnMouse)
wxEND_EVENT_TABLE()

PanelWithHoverActions::PanelWithHoverActions(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
    : m_rowId(id) {
  // The window has to exist before CreateControls can make children in it, and the sizer set there
  // has to exist before Fit can measure it.
  wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
  CreateControls();
  GetSizer()->Fit(this);
}

void PanelWithHoverActions::CreateControls() {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  SetSizer(top);
  // Both icons sit in this one sizer. A sizer gives hidden windows no room, so the visible icon
  // takes the same place whichever of the two it is.
  m_iconSizer = new wxBoxSizer(wxHORIZONTAL);
  top->Add(m_iconSizer, 0, wxALIGN_CENTER_VERTICAL, 0);
  m_normalIcon = new StaticBitmapWithHoverNotification(this, wxID_ANY, GetBitmapResource("icon_mru1_std.png"),
                                                       wxDefaultPosition, kIconSize, wxNO_BORDER);
  m_iconSizer->Add(m_normalIcon, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
  m_hoverIcon = new StaticBitmapWithHoverNotification(this, wxID_ANY, GetBitmapResource("icon_mru1_hover.png"),
                                                      wxDefaultPosition, kIconSize, wxNO_BORDER);
  m_iconSizer->Add(m_hoverIcon, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);

  auto* texts = new wxBoxSizer(wxVERTICAL);
  top->Add(texts, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_title = new LabelOne(this, kTitleId, _("Letter Rotation.qv4   %s"));
  texts->Add(m_title, 0, wxLEFT | wxRIGHT, 5);
  texts->Add(5, 2, 0, wxALIGN_CENTER_HORIZONTAL, 0);
  m_detail = new LabelTwo(this, kDetailId, _("In \"My Documents/Quorvel Experiments/\" \"%s\""));
  m_detail->ApplySecondaryLook();
  texts->Add(m_detail, 0, wxLEFT | wxRIGHT, 5);

  m_hoverIcon->Hide();
  m_normalIcon->Show();
  m_iconSizer->Layout();
}

// Kind 3, for example, loads icon_mru3_std.png and icon_mru3_hover.png. For a kind outside 1 to 5
// both bitmaps stay empty and replace the earlier ones, so no old icon remains.
void PanelWithHoverActions::SetIconKind(int kind) {
  wxBitmap normal, hover;
  if (kind >= 1 && kind <= 4) {
    normal = GetBitmapResource(wxString::Format("icon_mru%d_std.png", kind));
    hover = GetBitmapResource(wxString::Format("icon_mru%d_hover.png", kind));
  } else if (kind == 5) {
    normal = GetBitmapResource("icon_open_file_std.png");
    hover = GetBitmapResource("icon_open_file_hover.png");
  }
  m_normalIcon->SetBitmap(normal);
  m_hoverIcon->SetBitmap(hover);
}

void PanelWithHoverActions::SetTexts(const wxString& title, const wxString& detail, const wxString& path) {
  m_title->SetLabel(title);
  m_path = path;
  // An empty detail hides the label, which lets the sizer close the gap. Its old text stays in the
  // hidden label until the next detail that is not empty.
  if (detail.empty()) {
    m_detail->Hide();
  } else {
    m_detail->SetLabel(detail);
    m_detail->Show();
  }
  SetToolTip(path);
  // A row outside any sizer still fits its own content.
  if (wxSizer* containing = GetContainingSizer())
    containing->Layout();
  else
    Layout();
}

void PanelWithHoverActions::SetForcedHover(bool hovered) {
  // This is the same flag that the row's own mouse events write, so the next of them replaces the
  // forced value. Clearing it does not end the hover look while a child still reports the pointer.
  m_selfHovered = hovered;
  UpdateHoverState();
}

// Runs on every idle event, so it touches the windows only when the combined state differs from
// the one shown. Since the mouse handlers merely set flags, a leave from the title and an enter
// into the detail that are both handled before the next idle event cause no change in between.
void PanelWithHoverActions::UpdateHoverState() {
  const bool hovered = m_normalIcon->IsHovered() || m_hoverIcon->IsHovered() || m_title->IsHovered() ||
                       m_detail->IsHovered() || m_selfHovered;
  if (hovered != m_hovered) {
    m_title->SetHighlight(hovered);
    StaticBitmapWithHoverNotification* leaving = hovered ? m_normalIcon : m_hoverIcon;
    StaticBitmapWithHoverNotification* coming = hovered ? m_hoverIcon : m_normalIcon;
    // A hidden window gets no leave event to clear its flag.
    leaving->ClearHovered();
    leaving->Hide();
    coming->Show();
    m_iconSizer->Layout();
    Refresh();
    // Refresh only marks the area as dirty. Update paints it now, which SetForcedHover relies on
    // to show the change before it returns.
    Update();
  }
  m_hovered = hovered;
}

// The event carries the id passed to the constructor and travels up the parent windows as a
// command event. Being queued, it is handled after the mouse handler has returned, so a handler
// that closes the dialog does not destroy the row in the middle of OnMouse.
void PanelWithHoverActions::FireClick() {
  wxCommandEvent click(wxEVT_BUTTON, m_rowId);
  click.SetEventObject(this);
  AddPendingEvent(click);
}

wxBitmap PanelWithHoverActions::GetBitmapResource(const wxString& name) { return LookupBuiltInArtworkByFileName(name); }

wxIcon PanelWithHoverActions::GetIconResource(const wxString&) { return wxNullIcon; }

void PanelWithHoverActions::OnIdle(wxIdleEvent& event) {
  event.Skip();
  UpdateHoverState();
}

void PanelWithHoverActions::OnMouse(wxMouseEvent& event) {
  event.Skip();
  m_selfHovered = !event.Leaving();
  ClickRow(this, event);
}
