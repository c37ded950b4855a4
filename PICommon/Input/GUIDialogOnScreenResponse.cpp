/*
 * Edits one response: which mouse button or area hit counts, and where on the screen. The
 * constructor clears the members, builds the controls and then calls AfterCreatingControls.
 * ApplyResponseValuesToWindow chooses mouse or on-screen mode and loads the fields, and
 * StoreWindowValuesOntoResponse writes them back. Key codes travel as client data of the choice
 * items, apart from the translated labels. Radio buttons and region spins are tied together:
 * touching a spin selects the specific area.
 */
#include "PICommon/Input/GUIDialogOnScreenResponse.h"

#include "GeneralAppHelpers.h"
#include "QVPresenter.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace Quorvel {

// The arrows of a spin send spin events and typing sends text events, so both are needed to notice
// every way of changing a region value.
wxBEGIN_EVENT_TABLE(GUIDialogOnScreenResponse, QVEditResponseDlg)
  EVT_SPINCTRL(GUIDialogOnScreenResponse::ID_HEIGHT, GUIDialogOnScreenResponse::OnRegionSpin)
  EVT_SPINCTRL(GUIDialogOnScreenResponse::ID_WIDTH, GUIDialogOnScreenResponse::OnRegionSpin)
  EVT_SPINCTRL(GUIDialogOnScreenResponse::ID_X, GUIDialogOnScreenResponse::OnRegionSpin)
  EVT_SPINCTRL(GUIDialogOnScreenResponse::ID_Y, GUIDialogOnScreenResponse::OnRegionSpin)
  EVT_TEXT(GUIDialogOnScreenResponse::ID_HEIGHT, GUIDialogOnScreenResponse::OnRegionText)
  EVT_TEXT(GUIDialogOnScreenResponse::ID_WIDTH, GUIDialogOnScreenResponse::OnRegionText)
  EVT_TEXT(GUIDialogOnScreenResponse::ID_X, GUIDialogOnScreenResponse::OnRegionText)
  EVT_TEXT(GUIDialogOnScreenResponse::ID_Y, GUIDialogOnScreenResponse::OnRegionText)
  EVT_CHOICE(GUIDialogOnScreenResponse::ID_KEY_OR_ACTION, GUIDialogOnScreenResponse::OnKeyOrActionChoice)
  EVT_IDLE(GUIDialogOnScreenResponse::OnIdleWatchFocus)
wxEND_EVENT_TABLE()

namespace {

// The code is the pointer value itself, so nothing is allocated or freed. Widening here and
// narrowing in CodeOfItem cancel out, even for a negative code: -1 comes back as -1.
void* CodeAsClientData(int code) { return reinterpret_cast<void*>(static_cast<wxUIntPtr>(code)); }

// The item must exist, so callers rule out wxNOT_FOUND first.
int CodeOfItem(const wxChoice& choice, int item) {
  return static_cast<int>(reinterpret_cast<wxUIntPtr>(choice.GetClientData(static_cast<unsigned>(item))));
}

}  // namespace

GUIDialogOnScreenResponse::GUIDialogOnScreenResponse(
    wxWindow* parent, QVExperiment* experiment, wxWindow* ownerList, bool creatingNew, bool keepInserting,
    boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper> helper, wxWindowID id, const wxString& title,
    const wxPoint& pos, const wxSize& size, long style)
    : QVEditResponseDlg(parent, experiment, ownerList, creatingNew, keepInserting, std::move(helper), wxString()) {
  // Init has to come before Create; run later, it would wipe the control pointers that
  // CreateControls has just set.
  Init();
  Create(parent, id, title, pos, size, style);
  AfterCreatingControls();
}

// The parent argument is not used here; wxDialog receives null in its place.
bool GUIDialogOnScreenResponse::Create(wxWindow*, wxWindowID id, const wxString& title, const wxPoint& pos,
                                       const wxSize& size, long style) {
  wxDialog::Create(nullptr, id, title, pos, size, style);
  CreateControls();
  // Fits the window to its content and makes that the smallest size, so the controls must already
  // be in the sizer.
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  return true;
}

void GUIDialogOnScreenResponse::Init() {
  m_exampleText = nullptr;
  m_actionBox = nullptr;
  m_consistsOfText = nullptr;
  m_keyOrAction = nullptr;
  m_beingText = nullptr;
  m_buttonState = nullptr;
  m_anywhere = m_automatic = m_specific = nullptr;
  m_x = m_y = m_width = m_height = nullptr;
  m_lastFocused = nullptr;
  // False stands for mouse mode and holds until ApplyResponseValuesToWindow sets the real mode.
  m_onScreen = false;
}

// Builds the window from top to bottom: name, action, position, buttons. The three radio buttons
// must exist before the spins, because a spin may send a text event while it is being created, and
// the handler for it uses all three.
void GUIDialogOnScreenResponse::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  top->Add(5, 5, 0, wxALL, 5);

  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableRow(0);
  grid->AddGrowableCol(1);
  top->Add(grid, 0, wxGROW | wxLEFT | wxRIGHT, 5);
  grid->Add(new wxStaticText(this, ID_NAME_LABEL, _("Response Name:")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  grid->Add(nameRow, 0, wxGROW, 0);
  // No member keeps this field; it can be found by its id or by its window name, so both should
  // stay as they are.
  nameRow->Add(new wxTextCtrl(this, ID_NAME_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "text_name"),
               3, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  nameRow->AddStretchSpacer(1);
  // Fills the label column of the second row, so the example text lands under the name field.
  grid->Add(5, 5, 0, wxALL, 0);
  m_exampleText = new wxStaticText(this, wxID_STATIC, _("(e.g. Mouse key press on stimulus)"));
  m_exampleText->SetForegroundColour(wxColour(128, 128, 128));
  grid->Add(m_exampleText, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxBOTTOM, 5);

  top->Add(5, 5, 0, wxALL, 0);

  // Kept in a member because the two modes show and hide its items and lay it out again.
  m_actionBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Action:"));
  top->Add(m_actionBox, 0, wxGROW | wxALL, 5);
  wxWindow* actionParent = m_actionBox->GetStaticBox();
  m_consistsOfText = new wxStaticText(actionParent, wxID_STATIC, _("This response consists of"));
  m_actionBox->Add(m_consistsOfText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // These first items carry no codes. Both mode methods clear them and append items with client
  // data, which CodeOfItem relies on.
  const wxString mouseItems[] = {_("Any mouse button"), _("Left Button"), _("Middle Button"), _("Right Button")};
  m_keyOrAction = new wxChoice(actionParent, ID_KEY_OR_ACTION, wxDefaultPosition, wxDefaultSize, 4, mouseItems);
  m_actionBox->Add(m_keyOrAction, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_actionBox->Add(5, 5, 0, wxALL, 0);
  m_beingText = new wxStaticText(actionParent, wxID_STATIC, _("being"));
  m_actionBox->Add(m_beingText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // The order is fixed: the index plus one is what gets stored, so Pressed gives 1 and Released
  // gives 2.
  const wxString states[] = {_("Pressed"), _("Released")};
  m_buttonState = new wxChoice(actionParent, ID_BUTTON_STATE, wxDefaultPosition, wxDefaultSize, 2, states);
  m_actionBox->Add(m_buttonState, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

  auto* positionBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Position On The Screen:"));
  top->Add(positionBox, 1, wxGROW | wxALL, 5);
  wxWindow* positionParent = positionBox->GetStaticBox();
  // wxRB_GROUP opens the group and the next two radio buttons join it, so choosing one clears the
  // others.
  m_anywhere = new wxRadioButton(positionParent, ID_ANYWHERE, _("Anywhere on the screen"), wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP);
  m_anywhere->SetValue(false);
  positionBox->Add(m_anywhere, 0, wxALIGN_LEFT | wxALL, 5);
  m_automatic = new wxRadioButton(positionParent, ID_AUTOMATIC,
                                  _("Automatically determined by the position of the visual stimulus "));
  m_automatic->SetValue(false);
  positionBox->Add(m_automatic, 0, wxALIGN_LEFT | wxALL, 5);
  auto* hintRow = new wxBoxSizer(wxHORIZONTAL);
  positionBox->Add(hintRow, 0, wxALIGN_LEFT, 0);
  hintRow->Add(20, 5, 0, 0, 0);
  hintRow->Add(new wxStaticText(positionParent, wxID_STATIC,
                                _("(In the Event Editor, click \"Settings\" to associate a stimulus area with a "
                                  "response)")),
               0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
  positionBox->Add(5, 3, 0, 0, 0);
  m_specific = new wxRadioButton(positionParent, ID_SPECIFIC_AREA, _("Specific area, found at location (in pixels):"));
  m_specific->SetValue(false);
  positionBox->Add(m_specific, 0, wxALIGN_LEFT | wxALL, 5);
  positionBox->Add(5, 3, 0, 0, 0);
  auto* regionRow = new wxBoxSizer(wxHORIZONTAL);
  positionBox->Add(regionRow, 0, wxALIGN_LEFT | wxLEFT, 15);
  const int spinWidth = GetTextExtent("000000000").GetWidth();
  auto addSpin = [&](const wxString& label, int id, int value) {
    regionRow->Add(new wxStaticText(positionParent, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The range from the start value to 100 is provisional; ApplyResponseValuesToWindow sets the
    // final one from the screen size.
    auto* spin = new wxSpinCtrl(positionParent, id, wxString::Format("%d", value), wxDefaultPosition,
                                wxDefaultSize, wxSP_ARROW_KEYS, value, 100, value);
    // Nine digits of text, plus the spin's own buttons.
    spin->SetInitialSize(spin->GetSizeFromTextSize(spinWidth));
    regionRow->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return spin;
  };
  m_x = addSpin(_("X:"), ID_X, 0);
  m_y = addSpin(_("Y:"), ID_Y, 0);
  // Width and height begin at 1, so a region covers at least one pixel each way, while X and Y may
  // be 0.
  m_width = addSpin(_("Width:"), ID_WIDTH, 1);
  m_height = addSpin(_("Height:"), ID_HEIGHT, 1);

  top->Add(5, 5, 0, wxALL, 0);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  buttons->Add(new wxButton(this, ID_CODE_BUILT_OK_PREV, _("<< OK, Prev"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "ID_OK_PREV"),
               0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  buttons->Add(10, 5, 0, 0, 0);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "wxID_CANCEL"),
               0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "wxID_OK");
  // Makes Enter press OK rather than the Prev or Next button beside it.
  ok->SetDefault();
  buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  buttons->Add(10, 5, 0, 0, 0);
  buttons->Add(new wxButton(this, ID_CODE_BUILT_OK_NEXT, _("OK, Next >>"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "ID_OK_NEXT"),
               0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Changes only the title, the example and the action row. The radio buttons and spins are adjusted
// by OnKeyOrActionChoice once the values are loaded.
void GUIDialogOnScreenResponse::SetUpOnScreenMode() {
  SetTitle(_("On-Screen Response"));
  m_exampleText->SetLabel(_("(e.g. AOI hit on stimulus)"));
  m_keyOrAction->Clear();
  m_keyOrAction->Append(_("Enter/Exit AOI (raw data)"), CodeAsClientData(CODE_AREA_OF_INTEREST));
  // An area hit shows no pressed or released state. The hidden choice still holds the loaded
  // state, which is written back on saving.
  m_actionBox->Show(m_beingText, false);
  m_actionBox->Show(m_buttonState, false);
  // The sizer closes the gap of the hidden items only when it is laid out again.
  m_actionBox->Layout();
}

// Also undoes on-screen mode, so one dialog can go from one kind of response to the other:
// OnKeyOrActionChoice disables the "anywhere" button there, and it has to come back here.
void GUIDialogOnScreenResponse::SetUpMouseMode() {
  SetTitle(_("Mouse Response"));
  m_exampleText->SetLabel(_("(e.g. Mouse key press on stimulus)"));
  for (wxRadioButton* radio : {m_anywhere, m_automatic, m_specific}) radio->Enable();
  EnableRegionSpins(true);
  m_keyOrAction->Clear();
  const std::pair<wxString, int> items[] = {{_("Any mouse button"), CODE_ANY_BUTTON},
                                            {_("Left Button"), CODE_LEFT},
                                            {_("Middle Button"), CODE_MIDDLE},
                                            {_("Right Button"), CODE_RIGHT}};
  // Each label is stored with its code, so neither translation nor a new order of the items
  // changes what is saved.
  for (const auto& [label, code] : items) m_keyOrAction->Append(label, CodeAsClientData(code));
  m_actionBox->Show(m_beingText, true);
  m_actionBox->Show(m_buttonState, true);
  m_actionBox->Layout();
}

void GUIDialogOnScreenResponse::EnableRegionSpins(bool enable) {
  for (wxSpinCtrl* spin : {m_x, m_y, m_width, m_height}) spin->Enable(enable);
}

// Asks the presenter for its display area and falls back to the first display when that has no
// size: a presenter area of 0 x 0 with a first display of 1920 x 1080 gives 1920 x 1080.
wxSize GUIDialogOnScreenResponse::PresentationScreenSize() {
  wxSize size = QuorvelSDK::GetPresenter()->GetDisplayRect().GetSize();
  if ((size.x < 1 || size.y < 1) && wxDisplay::GetCount() > 0) size = wxDisplay(0u).GetGeometry().GetSize();
  // At least 1 each way, even without a display, because the sizes become upper limits of ranges
  // that start at 1.
  return wxSize(std::max(size.x, 1), std::max(size.y, 1));
}

// A null response leaves the window unchanged. The order matters: the mode fills the key choice
// before a code is looked up in it, the spins get their ranges before their values, and the radio
// button is set after the spins.
void GUIDialogOnScreenResponse::ApplyResponseValuesToWindow(QuorvelSDK::QVSdkOnScreenResp* response, bool onScreen) {
  if (!response) return;
  m_onScreen = onScreen;
  if (onScreen)
    SetUpOnScreenMode();
  else
    SetUpMouseMode();

  const int code = response->m_keyOrAction;
  int item = Halvorn::GuiHelpers::FindIndexByClientData(*m_keyOrAction, reinterpret_cast<wxUIntPtr>(CodeAsClientData(code)));
  if (item == wxNOT_FOUND) {
    // A new response may still hold a code that this mode does not list, so only an existing one
    // is reported. Either way the first item is selected, and saving then stores its code.
    if (!IsCreatingNewElement()) wxLogError("Unable to locate key/action %d in GUI.", code);
    item = 0;
  }
  m_keyOrAction->SetSelection(item);
  // Only pressed (1) and released (2) exist.
  m_buttonState->SetSelection(response->GetButtonState() == QuorvelSDK::QVSdkOnScreenResp::BUTTON_RELEASED ? 1 : 0);

  const wxSize screen = PresentationScreenSize();
  // Set before the values, since a spin keeps its value within its range and the first range ends
  // at 100. On a screen of 1920 x 1080, X runs from -3839 to 3839 and Y from -2159 to 2159, while
  // the size goes up to 1920 x 1080.
  m_x->SetRange(1 - 2 * screen.x, 2 * screen.x - 1);
  m_y->SetRange(1 - 2 * screen.y, 2 * screen.y - 1);
  m_width->SetRange(1, screen.x);
  m_height->SetRange(1, screen.y);

  const wxRect region = response->GetBoundingRectForRegion_DisobeysWxConvention_X_Y_is_NOT_TopLeft();
  // Any kind but the two tested below shows as "anywhere". X and Y are loaded only for a specific
  // area; width and height are loaded for each kind.
  wxRadioButton* chosen = m_anywhere;
  if (response->GetPositionKind() == QuorvelSDK::QVSdkOnScreenResp::POSITION_SPECIFIC_AREA) {
    chosen = m_specific;
    m_x->SetValue(region.x);
    m_y->SetValue(region.y);
  } else if (response->GetPositionKind() == QuorvelSDK::QVSdkOnScreenResp::POSITION_OF_STIMULUS) {
    chosen = m_automatic;
  }
  // Brought into the spin's range by hand: on a screen 1920 wide, a stored width of 0 becomes 1
  // and one of 5000 becomes 1920.
  m_width->SetValue(std::max(std::min(region.width, screen.x), 1));
  m_height->SetValue(std::max(std::min(region.height, screen.y), 1));
  // Comes after the spins, because a text event from setting their values would select the
  // specific area through OnRegionText. Setting this one clears the rest of the group.
  chosen->SetValue(true);

  // Selecting an item from code sends no event, so the handler is called directly to apply the
  // limits of on-screen mode. It does not read the event.
  wxCommandEvent none;
  OnKeyOrActionChoice(none);
}

// With nothing selected the response keeps its old code. Otherwise the code comes from the item's
// client data, not from its index.
void GUIDialogOnScreenResponse::StoreKeyOrActionOntoResponseObj(QuorvelSDK::QVSdkOnScreenResp* response) {
  const int item = m_keyOrAction->GetSelection();
  if (item == wxNOT_FOUND) {
    wxLogError("Invalid selection for response key.");
    return;
  }
  response->m_keyOrAction = static_cast<qint16>(CodeOfItem(*m_keyOrAction, item));
}

// The counterpart of ApplyResponseValuesToWindow; a null response is ignored. A missing key
// selection is logged, but the other values are still stored.
void GUIDialogOnScreenResponse::StoreWindowValuesOntoResponse(QuorvelSDK::QVSdkOnScreenResp* response) {
  if (!response) return;
  StoreKeyOrActionOntoResponseObj(response);
  const int state = m_buttonState->GetSelection();
  // Index 0 is stored as 1 (pressed) and index 1 as 2 (released). Without a selection the old
  // state stays.
  if (state != wxNOT_FOUND) response->SetButtonState(state + 1);
  if (m_specific->GetValue())
    response->SetPositionKind(QuorvelSDK::QVSdkOnScreenResp::POSITION_SPECIFIC_AREA);
  else if (m_automatic->GetValue())
    response->SetPositionKind(QuorvelSDK::QVSdkOnScreenResp::POSITION_OF_STIMULUS);
  else
    response->SetPositionKind(QuorvelSDK::QVSdkOnScreenResp::POSITION_ANYWHERE);
  // For the other kinds the spins are not read, and the response keeps the rectangle it had.
  if (response->GetPositionKind() == QuorvelSDK::QVSdkOnScreenResp::POSITION_SPECIFIC_AREA)
    response->SetBoundingRectForRegion(m_x->GetValue(), m_y->GetValue(), m_width->GetValue(), m_height->GetValue());
}

// Does nothing in mouse mode, where each position is allowed. Runs on a user's choice and at the
// end of loading, so a response stored as "anywhere" opens with the automatic position in
// on-screen mode.
void GUIDialogOnScreenResponse::OnKeyOrActionChoice(wxCommandEvent&) {
  if (m_keyOrAction->GetSelection() == wxNOT_FOUND || !m_onScreen) return;
  // An area-of-interest response never counts anywhere on the screen.
  if (m_anywhere->GetValue()) {
    // The new button is set before the old one is cleared, so the group is not left without a
    // choice.
    m_automatic->SetValue(true);
    m_anywhere->SetValue(false);
  }
  // Disabled only after the choice has moved away, so the selected button is not a disabled one.
  m_anywhere->Disable();
  m_automatic->Enable();
  m_specific->Enable();
  EnableRegionSpins(true);
}

// Shared by the spin, text and focus handlers, so that working on the region also chooses it.
// Without this, entered values would be dropped on saving while another position is selected.
void GUIDialogOnScreenResponse::SelectSpecificAreaIfEnabled() {
  if (!m_specific->IsEnabled()) return;
  m_specific->SetValue(true);
  m_anywhere->SetValue(false);
  m_automatic->SetValue(false);
}

void GUIDialogOnScreenResponse::OnRegionSpin(wxSpinEvent& event) {
  // Lets the event go on to the spin's own handling and to other handlers.
  event.Skip();
  SelectSpecificAreaIfEnabled();
}

void GUIDialogOnScreenResponse::OnRegionText(wxCommandEvent& event) {
  event.Skip();
  SelectSpecificAreaIfEnabled();
}

// Selects the specific area as soon as the focus enters a region spin, even when no value changes.
// The focus is compared on idle events, so no spin needs a focus handler of its own.
void GUIDialogOnScreenResponse::OnIdleWatchFocus(wxIdleEvent& event) {
  event.Skip();
  wxWindow* focus = wxWindow::FindFocus();
  // A spin's text field may hold the focus rather than the spin itself.
  wxWindow* spin = focus;
  // Climbs from the focused window towards the dialog. It ends at a spin, at the dialog itself, or
  // at null when the focus is elsewhere or nowhere.
  while (spin && spin != m_x && spin != m_y && spin != m_width && spin != m_height && spin != this)
    spin = spin->GetParent();
  // Acts only when the focus has changed. Otherwise each idle event would select the specific area
  // again while the focus rests in a spin, and would undo a radio button set by loading another
  // response.
  if (focus != m_lastFocused && spin && spin != this) SelectSpecificAreaIfEnabled();
  // The pointer is only compared with the next focus and not followed, so the window need not
  // exist any longer.
  m_lastFocused = focus;
}

wxBitmap GUIDialogOnScreenResponse::GetBitmapResource(const wxString&) { return wxNullBitmap; }

wxIcon GUIDialogOnScreenResponse::GetIconResource(const wxString&) { return wxNullIcon; }

}  // namespace Quorvel
