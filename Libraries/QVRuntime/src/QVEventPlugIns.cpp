/*
 * Supplies the event plug-ins: their editor panels and pages, their file types, and the check or
 * loading of a stimulus before a run. The base class carries the shared behaviour, steered by what
 * each plug-in says of its page value and file wildcard; the picture plug-in replaces the panel
 * and page with its XRC versions. Its Load must succeed before its panel can be created. Prepare
 * turns a compiled event into content to show, and throws a QVException naming the event when the
 * stimulus is unusable.
 */
#include "QVEventPlugIns.h"

#include "QVException.h"
#include "QVSdkPicturePreviewControl.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

namespace Quorvel {

// The editor page stores under these keys and Prepare reads them, so changing one would hide
// values already stored in events.
const char* const kEventSettingText = "text";
const char* const kEventSettingCode = "code";

// Accepts only the characters 0 to 9, so signs, spaces and digits of other scripts fail. An empty
// range passes, so callers must test for emptiness themselves.
bool IsWrittenWithDigitsOnly(const wchar_t* begin, const wchar_t* end) {
  return std::all_of(begin, end, [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

std::optional<long> ReadDigitalOutputCode(const wxString& text) {
  const wchar_t* chars = text.wc_str();
  long code = 0;
  // The tests run in this order because the digit check accepts empty text. ToLong fails on a
  // number too large for a long, and the limit is tested last. "007" gives 7, while "+5" and "5 "
  // give no code.
  if (text.empty() || !IsWrittenWithDigitsOnly(chars, chars + text.length()) || !text.ToLong(&code, 10) ||
      code > kLargestDigitalOutputCode)
    return std::nullopt;
  return code;
}

// Returns false, with the output untouched, for an unknown code or a file question put to a
// plug-in that uses no files.
bool QVEventPlugIn::GetInfoString(int code, wxString& out) const {
  switch (code) {
    case INFO_FILE_WILDCARD:
      if (!UsesStimulusFiles()) return false;
      out = GetFileWildcard();
      return true;
    case INFO_FILE_DIALOG_MESSAGE:
      if (!UsesStimulusFiles()) return false;
      out = wxString::Format(_("Select a %s File"), GetName());
      return true;
    case INFO_PREFERENCE_KEY:
      // The key is the name without its spaces, so "Two Words" gives "TwoWords"; renaming a
      // plug-in therefore changes its key.
      out = GetName();
      out.Replace(" ", "");
      return true;
    default:
      return false;
  }
}

// Judges by existence and extension alone and does not open the file. For "Sounds|*.wav;*.mp3|All
// files|*.*", parts 1 and 3 hold patterns, so "a.MP3" matches "*.mp3" in part 1. The wildcards are
// translated text, and a translation must keep this alternation.
bool QVEventPlugIn::CanLoadStimulusFile(const wxString& path) const {
  if (!UsesStimulusFiles() || !wxFileExists(path)) return false;
  const wxString extension = wxFileName(path).GetExt().Lower();
  // The wildcard alternates descriptions and patterns; "*.*" is not a type.
  wxStringTokenizer parts(GetFileWildcard(), "|");
  for (int part = 0; parts.HasMoreTokens(); ++part) {
    const wxString token = parts.GetNextToken();
    if (part % 2 == 0) continue;
    wxStringTokenizer patterns(token, ";");
    while (patterns.HasMoreTokens()) {
      const wxString pattern = patterns.GetNextToken().Lower();
      if (pattern != "*.*" && pattern == "*." + extension) return true;
    }
  }
  return false;
}

QuorvelSDK::QVSdkEditorPage* QVEventPlugIn::CreateEditorPage(QuorvelSDK::QVSdkBaseEditorPageHost* host) {
  // The last argument says that the panel was built in code, which holds for the CreateConfigPanel
  // of this class. A plug-in that overrides one of the two must override the other to match.
  return new StimulusEventPage(host, GetPageValue(), true);
}

wxString QVEventPlugIn::GetOwnStimulusName() const {
  switch (GetPageValue()) {
    case StimulusValue::Text: return _("Typed text");
    case StimulusValue::Code: return _("A code");
    // Leaves the switch for the return below, which thus also serves any value without a case.
    case StimulusValue::File: break;
  }
  return _("A file");
}

wxWindow* QVEventPlugIn::CreateConfigPanel(wxWindow* parent) {
  return BuildStimulusPanel(parent, GetPageValue(), GetOwnStimulusName());
}

// Checks the first file only, and for existence, not for whether it can be played. Throws if no
// file is listed or the file is missing.
wxString QVEventPlugIn::RequireFile(const CompiledEvent& event) {
  if (event.stimulusFiles.empty())
    throw QuorvelSDK::QVException(wxString::Format(_("The event \"%s\" has no stimulus file."), event.name));
  const wxString& path = event.stimulusFiles.front();
  if (!wxFileExists(path))
    throw QuorvelSDK::QVException(
        wxString::Format(_("The stimulus file \"%s\" of the event \"%s\" cannot be found."), path, event.name));
  return path;
}

wxString QVPictureEventPlugIn::GetFileWildcard() const {
  return _("Pictures (*.png;*.jpg;*.jpeg;*.gif;*.bmp)|*.png;*.jpg;*.jpeg;*.gif;*.bmp|All files (*.*)|*.*");
}

// Can be called again: handlers and layouts already present are kept. BMP is not in the table
// because wxImage installs that handler itself.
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
    // AddHandler returns nothing, so a second lookup tells whether the handler is there. wxImage
    // owns the handlers added to it.
    if (!wxImage::FindHandler(format.type)) {
      if (problem) *problem = wxString::Format(_("no image handler for %s pictures"), format.name);
      return false;
    }
  }
  if (!m_resources) m_resources = LoadPictureEventResources();
  if (m_resources) return true;
  if (problem) *problem = _("its layouts cannot be read");
  return false;
}

QuorvelSDK::QVSdkEditorPage* QVPictureEventPlugIn::CreateEditorPage(QuorvelSDK::QVSdkBaseEditorPageHost* host) {
  // The false marks an XRC panel, which makes the page search by name instead of by id.
  return new StimulusEventPage(host, StimulusValue::File, false);
}

wxWindow* QVPictureEventPlugIn::CreateConfigPanel(wxWindow* parent) {
  // Null until Load has read the layouts.
  return m_resources ? m_resources->LoadPanel(parent, "panel_picture_event") : nullptr;
}

void QVPictureEventPlugIn::ShowStimulusFilePreview(const wxString& path, wxWindow* previewControl) const {
  // A control of another type is ignored, and so is a null one.
  if (auto* preview = dynamic_cast<QuorvelSDK::QVSdkPicturePreviewControl*>(previewControl)) preview->ShowPicture(path);
}

void QVPictureEventPlugIn::ClearStimulusFilePreview(wxWindow* previewControl) const {
  if (auto* preview = dynamic_cast<QuorvelSDK::QVSdkPicturePreviewControl*>(previewControl)) preview->ClearPicture();
}

// Decodes the picture here, before the first event shows. No listed file, a missing file and an
// undecodable one all leave the image invalid and end in the same exception.
StimulusContent QVPictureEventPlugIn::Prepare(const CompiledEvent& event) const {
  const wxString path = event.stimulusFiles.empty() ? wxString() : event.stimulusFiles.front();
  wxImage picture;
  {
    wxLogNull quiet;  // the failure is reported below, once
    if (wxFileExists(path)) picture.LoadFile(path);
  }
  if (!picture.IsOk())
    throw QuorvelSDK::QVException(
        wxString::Format(_("The picture \"%s\" of the event \"%s\" cannot be loaded."), path, event.name));
  return StimulusContent{wxString(), picture};
}

wxString QVAudioEventPlugIn::GetFileWildcard() const {
  return _("Sounds (*.wav;*.mp3;*.ogg)|*.wav;*.mp3;*.ogg|All files (*.*)|*.*");
}

StimulusContent QVAudioEventPlugIn::Prepare(const CompiledEvent& event) const {
  RequireFile(event);
  return StimulusContent{};
}

wxString QVMovieEventPlugIn::GetFileWildcard() const {
  return _("Movies (*.mp4;*.avi;*.mov;*.mkv)|*.mp4;*.avi;*.mov;*.mkv|All files (*.*)|*.*");
}

StimulusContent QVMovieEventPlugIn::Prepare(const CompiledEvent& event) const {
  RequireFile(event);
  return StimulusContent{};
}

StimulusContent QVTextEventPlugIn::Prepare(const CompiledEvent& event) const {
  // Text needs no check: an empty one is passed on as it is.
  return StimulusContent{event.settings.GetString(kEventSettingText), {}};
}

StimulusContent QVDigitalOutputEventPlugIn::Prepare(const CompiledEvent& event) const {
  const long code = event.settings.GetInt(kEventSettingCode, 0);
  // The range is tested again because the settings may hold a code that did not pass through the
  // editor field.
  if (code < 0 || code > kLargestDigitalOutputCode)
    throw QuorvelSDK::QVException(
        wxString::Format(_("The digital output code %ld of the event \"%s\" is not between 0 and 255."), code,
                         event.name));
  return StimulusContent{};
}

}  // namespace Quorvel
