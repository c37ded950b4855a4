/*
 * Supplies the keyboard and mouse input plug-ins: their configuration panels, device pictures,
 * responses and the helpers that move a response into and out of its editor window. The keyboard
 * takes its layouts from XRC, read by Load, while the mouse plug-in builds the same set of
 * controls in code with matching names and ids. For a run, the keyboard also decides which keys
 * count and turns a key press into a key name with a reaction time. Names typed in the editor and
 * names recorded in a run must be spelled alike to be comparable.
 */
#include "QVInputPlugIns.h"

#include "KeyboardResources.h"

#include "KitXmlHandlers.h"

#include "QVSimpleListView.h"

#include <wx/button.h>
#include <wx/choicebk.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

namespace Quorvel {

namespace {

// These spellings are the ones Record produces. IsValidKeyName compares them exactly, so "space"
// is refused where "Space" is accepted.
const wxString kNamedKeys[] = {"Space", "Return", "Tab", "Backspace", "Left", "Right", "Up", "Down"};

// Tries the window name first, then the XRC id. Returns null if neither leads to a text control.
wxTextCtrl* KeyField(const wxWindow& window) {
  wxWindow* found = window.FindWindow("text_key");
  if (!found) found = window.FindWindow(XRCID("text_key"));
  return dynamic_cast<wxTextCtrl*>(found);
}

// Fills "dlg_edit_response" of the keyboard's resources.
class KeyboardResponseWindowHelper : public QuorvelSDK::Interface_EditResponseWindowHelper {
 public:
  void ApplyResponseToWindow(wxWindow& window, QuorvelSDK::QVSdkBaseResponse& response) const override {
    auto* key = dynamic_cast<QuorvelSDK::QVSdkKeyResponse*>(&response);
    // A response of another type shows as an empty field. ChangeValue sends no text event, so
    // filling the window does not look like an edit.
    if (wxTextCtrl* field = KeyField(window)) field->ChangeValue(key ? key->GetKeyName() : wxString());
  }

  // Returns false and leaves the response as it was when the name is refused, so the caller can
  // tell that nothing was stored.
  bool StoreWindowIntoResponse(const wxWindow& window, QuorvelSDK::QVSdkBaseResponse& response) const override {
    auto* key = dynamic_cast<QuorvelSDK::QVSdkKeyResponse*>(&response);
    wxTextCtrl* field = KeyField(window);
    if (!key || !field) return false;
    wxString name = field->GetValue();
    // Trims both ends, so a field holding only blanks becomes empty and stands for any key.
    name.Trim().Trim(false);
    // Record writes letters in upper case, so a typed "a" has to be stored as "A" to equal it.
    // Longer names keep their case.
    if (name.length() == 1) name.MakeUpper();
    if (!QVKeyboardInputPlugIn::IsValidKeyName(name)) {
      wxMessageBox(wxString::Format(_("\"%s\" is not a key. Type one character, or one of Space, Return, Tab, "
                                      "Backspace, Left, Right, Up and Down; leave it empty for any key."),
                                    name),
                   _("Quorvel"), wxOK | wxICON_EXCLAMATION);
      field->SetFocus();
      return false;
    }
    key->SetKeyName(name);
    return true;
  }
};

// Hands the response to the on-screen and mouse editor window, which shows
// a region response (code 14) in on-screen mode and any other in mouse mode.
class OnScreenResponseWindowHelper : public QuorvelSDK::Interface_EditResponseWindowHelper {
 public:
  void ApplyResponseToWindow(wxWindow& window, QuorvelSDK::QVSdkBaseResponse& response) const override {
    auto* target = dynamic_cast<QuorvelSDK::Interface_ResponseWindow*>(&window);
    auto* onScreen = dynamic_cast<QuorvelSDK::QVSdkOnScreenResp*>(&response);
    // Does nothing unless the window offers the response interface and the response is an
    // on-screen one.
    if (target && onScreen) target->ApplyResponseValuesToWindow(onScreen, onScreen->m_keyOrAction == kRegionCode);
  }

  bool StoreWindowIntoResponse(const wxWindow& window, QuorvelSDK::QVSdkBaseResponse& response) const override {
    // The window arrives as const, but the interface pointer needed for the call below is not,
    // hence the cast.
    auto* target = dynamic_cast<QuorvelSDK::Interface_ResponseWindow*>(const_cast<wxWindow*>(&window));
    auto* onScreen = dynamic_cast<QuorvelSDK::QVSdkOnScreenResp*>(&response);
    if (!target || !onScreen) return false;
    target->StoreWindowValuesOntoResponse(onScreen);
    return true;
  }

 private:
  static constexpr int kRegionCode = 14;
};

// The page belongs to its parent window, which must be the book itself when the page is added to
// one.
wxWindow* MakeTextPage(wxWindow* parent, const wxString& text) {
  auto* page = new wxPanel(parent, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(page, wxID_ANY, text), 0, wxALL | wxALIGN_CENTER, 20);
  page->SetSizer(sizer);
  return page;
}

}  // namespace

void QVInputPlugIn::PreparePanel(wxWindow* panel, bool editable) {
  // Disabling a panel also blocks the controls inside it, so they need no handling one by one.
  if (panel) panel->Enable(editable);
}

QVKeyboardInputPlugIn::QVKeyboardInputPlugIn() = default;
QVKeyboardInputPlugIn::~QVKeyboardInputPlugIn() = default;

// Reads the layouts once; a further call after success keeps them. The problem text is optional
// and is set only on failure.
bool QVKeyboardInputPlugIn::Load(wxString* problem) {
  if (!m_resources) m_resources = LoadKeyboardResources();
  if (m_resources) return true;
  if (problem) *problem = _("its layouts cannot be read");
  return false;
}

boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper> QVKeyboardInputPlugIn::GetEditResponseWindowHelper() {
  return boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper>(new KeyboardResponseWindowHelper);
}

wxWindow* QVKeyboardInputPlugIn::CreateDevicePicturePage(wxWindow* parent) {
  // Falls back to a plain text page if Load has not succeeded or the layout cannot be created, so
  // the device still gets a page.
  if (m_resources)
    if (wxPanel* picture = m_resources->LoadPanel(parent, "device_picture")) return picture;
  return MakeTextPage(parent, _("Keyboard: the participant answers with key presses."));
}

wxWindow* QVKeyboardInputPlugIn::CreateConfigPanel(wxWindow* parent) {
  // LoadObject needs the class as well as the name, and returns a wxObject, hence the cast. The
  // result is null before Load has succeeded.
  return m_resources ? dynamic_cast<wxWindow*>(m_resources->LoadObject(parent, "panel_config",
                                                                      "Halvorn::PanelWithVisibilityTracking"))
                     : nullptr;
}

std::unique_ptr<QuorvelSDK::QVSdkBaseResponse> QVKeyboardInputPlugIn::CreateResponse() const {
  return std::make_unique<QuorvelSDK::QVSdkKeyResponse>(GetPlugInID());
}

bool QVKeyboardInputPlugIn::IsValidKeyName(const wxString& name) {
  // An empty name stands for any key. A single character must lie above the space, so a blank is
  // refused here and has to be written as "Space".
  if (name.length() <= 1) return name.empty() || static_cast<wxChar>(name[0]) > WXK_SPACE;
  return std::find(std::begin(kNamedKeys), std::end(kNamedKeys), name) != std::end(kNamedKeys);
}

// Modifier and lock keys pressed on their own do not count as an answer. Otherwise Shift would end
// the event before the character it belongs to arrives.
bool QVKeyboardInputPlugIn::IsResponseKey(int keyCode) {
  switch (keyCode) {
    case WXK_NONE:
    case WXK_SHIFT:
    case WXK_CONTROL:
    case WXK_ALT:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_WINDOWS_MENU:
    case WXK_CAPITAL:
    case WXK_NUMLOCK:
    case WXK_SCROLL:
      return false;
    default:
      return true;
  }
}

// Turns a key press into a name that can be compared with the stored ones, and the two clock
// readings into a reaction time.
KeyResponse QVKeyboardInputPlugIn::Record(int keyCode, wxChar unicodeKey, std::uint32_t onsetMs,
                                          std::uint32_t pressedMs) const {
  wxString key;
  // The named keys come first, since Space, Return, Tab and Backspace have codes too low for the
  // character tests below. Enter on the number pad counts as Return.
  switch (keyCode) {
    case WXK_SPACE: key = "Space"; break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: key = "Return"; break;
    case WXK_TAB: key = "Tab"; break;
    case WXK_BACK: key = "Backspace"; break;
    case WXK_LEFT: key = "Left"; break;
    case WXK_RIGHT: key = "Right"; break;
    case WXK_UP: key = "Up"; break;
    case WXK_DOWN: key = "Down"; break;
    default:
      // The Unicode character is preferred, as it follows the keyboard layout; the key code serves
      // only for printable ASCII without one. Whatever is left gets a numbered name: Delete has
      // code 127, fails both tests and becomes "Key 127".
      if (unicodeKey > WXK_SPACE && unicodeKey != WXK_DELETE)
        key = wxString(unicodeKey).Upper();
      else if (keyCode > WXK_SPACE && keyCode < WXK_DELETE)
        key = wxString(static_cast<wxChar>(keyCode)).Upper();
      else
        key = wxString::Format("Key %d", keyCode);
  }
  // Unsigned subtraction survives a wrap of the millisecond counter: onset 4294967290 and press 10
  // give 16. The signed cast turns a press stamped 5 ms before the onset into -5, which is then
  // raised to 0. This holds for distances below 2^31 ms, about 24 days.
  const auto elapsed = static_cast<std::int32_t>(pressedMs - onsetMs);
  return KeyResponse{key, static_cast<long>(elapsed < 0 ? 0 : elapsed)};
}

boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper>
QVOnScreenMouseInputPlugIn::GetEditResponseWindowHelper() {
  return boost::shared_ptr<QuorvelSDK::Interface_EditResponseWindowHelper>(new OnScreenResponseWindowHelper);
}

wxWindow* QVOnScreenMouseInputPlugIn::CreateDevicePicturePage(wxWindow* parent) {
  return MakeTextPage(parent, _("Mouse: the participant clicks, or points into regions of the screen."));
}

// Builds in code what the keyboard's panel_config describes in XRC. Names and XRC ids are kept the
// same, so code that looks up "list" or "ID_NEW" works on either panel.
wxWindow* QVOnScreenMouseInputPlugIn::CreateConfigPanel(wxWindow* parent) {
  // The panel is default-constructed and becomes a real window in Create, which must come before
  // any child is added.
  auto* panel = new Halvorn::PanelWithVisibilityTracking;
  panel->Create(parent, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(panel, wxID_ANY, _("Mouse and on-screen responses:")), 0, wxALL, 5);
  auto* list = new QVSimpleListView(panel, XRCID("list"), wxDefaultPosition, wxSize(220, 150),
                                    wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
  // The constructor call above passes no name, so it is set here for lookups by name.
  list->SetName("list");
  sizer->Add(list, 1, wxGROW | wxALL, 5);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  const std::pair<const char*, wxString> names[] = {
      {"ID_NEW", _("New...")}, {"ID_EDIT", _("Edit...")}, {"ID_DELETE", _("Delete")},
      {"ID_UP", _("Up")},      {"ID_DOWN", _("Down")},    {"ID_PREVIEW", _("Preview")}};
  // One string serves as both the XRC id and the window name of a button, so the two kinds of
  // lookup cannot disagree.
  for (const auto& [name, label] : names)
    buttons->Add(new wxButton(panel, XRCID(name), label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name));
  sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  // The help for several responses, then for one.
  auto* help = new wxChoicebook(panel, XRCID("book_for_helptext"), wxDefaultPosition, wxDefaultSize, 0,
                                "book_for_helptext");
  // The pages are created as children of the book, as wxWidgets requires for AddPage.
  help->AddPage(MakeTextPage(help, _("Each response is a button or a region. Mark the correct ones in each event.")),
                _("Several responses"));
  help->AddPage(MakeTextPage(help, _("Add a response for each button or region the participant may use.")),
                _("One response"));
  sizer->Add(help, 0, wxGROW | wxALL, 5);
  panel->SetSizer(sizer);
  return panel;
}

std::unique_ptr<QuorvelSDK::QVSdkBaseResponse> QVOnScreenMouseInputPlugIn::CreateResponse() const {
  // The response carries the id of the plug-in that made it, as the keyboard's does.
  return std::make_unique<QuorvelSDK::QVSdkOnScreenResp>(GetPlugInID());
}

}  // namespace Quorvel
