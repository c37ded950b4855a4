#include "QVEventPlugIns.h"

#include "QVException.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace Quorvel {

StimulusContent QVTextEventPlugIn::Prepare(const CompiledEvent& event) const { return StimulusContent{event.text, {}}; }

bool QVPictureEventPlugIn::Load(wxString* problem) {
  struct Format {
    wxBitmapType type;
    const char* name;
    wxImageHandler* (*make)();
  };
  static const Format formats[] = {
      {wxBITMAP_TYPE_PNG, "PNG", [] { return static_cast<wxImageHandler*>(new wxPNGHandler); }},
      {wxBITMAP_TYPE_JPEG, "JPEG", [] { return static_cast<wxImageHandler*>(new wxJPEGHandler); }},
      {wxBITMAP_TYPE_GIF, "GIF", [] { return static_cast<wxImageHandler*>(new wxGIFHandler); }},
  };
  for (const Format& format : formats) {
    if (!wxImage::FindHandler(format.type)) wxImage::AddHandler(format.make());
    if (!wxImage::FindHandler(format.type)) {
      if (problem) *problem = wxString::Format(_("no image handler for %s pictures"), format.name);
      return false;
    }
  }
  return true;
}

StimulusContent QVPictureEventPlugIn::Prepare(const CompiledEvent& event) const {
  wxImage picture;
  {
    wxLogNull quiet;  // the failure is reported below, once
    if (wxFileExists(event.picturePath)) picture.LoadFile(event.picturePath);
  }
  if (!picture.IsOk())
    throw QuorvelSDK::QVException(
        wxString::Format(_("The picture \"%s\" of the event \"%s\" cannot be loaded."), event.picturePath, event.name));
  return StimulusContent{wxString(), picture};
}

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

KeyResponse QVKeyboardInputPlugIn::Record(int keyCode, wxChar unicodeKey, std::chrono::steady_clock::time_point onset,
                                          std::chrono::steady_clock::time_point pressed) const {
  wxString key;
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
      if (unicodeKey > WXK_SPACE && unicodeKey != WXK_DELETE)
        key = wxString(unicodeKey).Upper();
      else if (keyCode > WXK_SPACE && keyCode < WXK_DELETE)
        key = wxString(static_cast<wxChar>(keyCode)).Upper();
      else
        key = wxString::Format("Key %d", keyCode);
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(pressed - onset).count();
  return KeyResponse{key, static_cast<long>(elapsed < 0 ? 0 : elapsed)};
}

}  // namespace Quorvel
